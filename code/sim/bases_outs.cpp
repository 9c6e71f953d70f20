// Bases, outs and runs: runners, outs, fielding credits, walks and the
// catcher's interference, the play record, the plate-appearance streaks and
// the earned-run reconstruction. None of these decides anything by chance.
#include "bases_outs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "field_locations.h"
#include "narration.h"
#include "person.h"
#include "player.h"
#include "scoring_lines.h"
#include "scheduled_game.h"
#include "team.h"

void (*BASES_SERVICES::check_game_records)(GAME*, PLAYER*, int) = nullptr;
void (*BASES_SERVICES::steal_on_pitch)(GAME*, int) = nullptr;
void (*BASES_SERVICES::place_ball_marker)(GAME*, int, int32) = nullptr;
void (*BASES_SERVICES::update_streak)(GAME*, PLAYER*, int, int) = nullptr;
SHORT_BATTING_STATS* (*BASES_SERVICES::make_short_batting_line)(GAME*, PLAYER*, bool) = nullptr;
bool (*BASES_SERVICES::counts_for_achievements)(const GAME*) = nullptr;
void (*BASES_SERVICES::award_manager_achievement)(GAME*, int32, PLAYER*, int, const RUFT_STRING&,
                                                  const RUFT_STRING&) = nullptr;
void (*BASES_SERVICES::developer_tally)(GAME*, int, int, int) = nullptr;
void (*BASES_SERVICES::league_total)(GAME*, int) = nullptr;

namespace {

void scoring_line(GAME* game, int kind, bool flag) { add_scoring_line(game, kind, flag ? 1 : 0); }

void check_records(GAME* game, PLAYER* player, int kind)
{
  if (BASES_SERVICES::check_game_records && player)
    BASES_SERVICES::check_game_records(game, player, kind);
}

void update_streak(GAME* game, PLAYER* player, int kind, int value)
{
  if (BASES_SERVICES::update_streak && player)
    BASES_SERVICES::update_streak(game, player, kind, value);
}

template <class N>
void bump(N& value, int by = 1)
{
  value = static_cast<N>(value + by);
}

// One third of an inning on a line with ip/ipf, carried at three.
template <class LINE>
void add_third(LINE& line)
{
  bump(line.ipf);
  if (line.ipf >= 3) {
    bump(line.ip);
    bump(line.ipf, -3);
  }
}

void add_batting(BASIC_BATTING_STATS& to, const BASIC_BATTING_STATS& from)
{
  bump(to.ab, from.ab);
  bump(to.h, from.h);
  bump(to.k, from.k);
  bump(to.pa, from.pa);
  bump(to.pitches_seen, from.pitches_seen);
  bump(to.r, from.r);
  bump(to.rbi, from.rbi);
  bump(to.bb, from.bb);
  bump(to.sb, from.sb);
  bump(to.g, from.g);
  bump(to.gs, from.gs);
  bump(to.d, from.d);
  bump(to.t, from.t);
  bump(to.hr, from.hr);
  bump(to.cs, from.cs);
  bump(to.ibb, from.ibb);
  bump(to.gdp, from.gdp);
  bump(to.sh, from.sh);
  bump(to.sf, from.sf);
  bump(to.hp, from.hp);
  bump(to.ci, from.ci);
  to.wpa += from.wpa;
}

void add_pitching(BASIC_PITCHING_STATS& to, const BASIC_PITCHING_STATS& from)
{
  const int thirds = (to.ip + from.ip) * 3 + to.ipf + from.ipf;
  to.ip = static_cast<int16>(thirds / 3);
  to.ipf = static_cast<uint8>(thirds % 3);
  bump(to.ab, from.ab);
  bump(to.tb, from.tb);
  bump(to.ha, from.ha);
  bump(to.k, from.k);
  bump(to.bf, from.bf);
  bump(to.rs, from.rs);
  bump(to.bb, from.bb);
  bump(to.r, from.r);
  bump(to.er, from.er);
  bump(to.gb, from.gb);
  bump(to.fb, from.fb);
  bump(to.pi, from.pi);
  bump(to.sh, from.sh);
  bump(to.sf, from.sf);
  bump(to.hra, from.hra);
  bump(to.bk, from.bk);
  bump(to.ci, from.ci);
  bump(to.iw, from.iw);
  bump(to.wp, from.wp);
  bump(to.hp, from.hp);
  bump(to.dp, from.dp);
  bump(to.sb, from.sb);
  bump(to.cs, from.cs);
  bump(to.ir, from.ir);
  bump(to.irs, from.irs);
  to.wpa += from.wpa;
  to.li += from.li;
}

// The work pitching line into the pitcher's game line and the game's total.
void merge_pitching(GAME* game, PLAYER* to_pitcher, bool into_pitcher)
{
  if (into_pitcher && to_pitcher && to_pitcher->current_game_pitching_line)
    add_pitching(*to_pitcher->current_game_pitching_line, game->work_pitching);
  add_pitching(game->position_totals.pitching, game->work_pitching);
}

// A fielding credit for the fielder at a position: his game line, the
// game's line of the position and position_fielding.
template <class APPLY>
bool credit_fielder(GAME* game, int position, APPLY apply)
{
  if (position < 1 || position > 9)
    return false;
  PLAYER* f = game->get_fielder(position);
  if (!f)
    return false;
  if (GAME_PLAYER_STATE* st = game->find_player_state(f)) {
    if (BASIC_FIELDING_STATS* line = st->get_game_fielding(true))
      apply(*line);
  }
  apply(game->position_totals.fielding[position]);
  return true;
}

// The winning run is in: home team batting in the ninth or later and the
// runs of this play already past the visitors' lead.
bool winning_run_in(const GAME* game)
{
  if (game->get_inning() < 9 || game->batting_team != 1)
    return false;
  return game->get_runs(0) - game->get_runs(1) < game->scoring_runners.count;
}

int bases_for_earned_runs(const GAME* game, bool bunt_play)
{
  switch (game->pa_result) {
    case PA_WALK:
    case PA_SINGLE:
    case PA_HIT_BY_PITCH:
      return 1;
    case PA_GROUND_OUT:
      if (game->outs > 2)
        return 0;
      return 1;
    case PA_DOUBLE:
      return 2;
    case PA_TRIPLE:
      return 3;
    case PA_HOME_RUN:
      return 4;
    default:
      return bunt_play ? 1 : 0;
  }
}

}  // namespace

GAME::BASES_MARKS* GAME::get_bases_marks(const PLAYER* player, bool create)
{
  if (!player)
    return nullptr;
  for (BASES_MARKS& m : bases_marks)
    if (m.player_id == player->id)
      return &m;
  if (!create)
    return nullptr;
  bases_marks.emplace_back();
  bases_marks.back().player_id = player->id;
  return &bases_marks.back();
}

// ---- Runners

void GAME::advance_runner(int base, int bases, bool silent)
{
  if (outs >= 3 || base < 0 || base > 2)
    return;
  if (!silent && winning_run_in(this))
    return;
  PLAYER* runner = runners[base];
  if (!runner)
    return;
  // First: 1-3 bases; second: 1-2; third: he scores.
  if (bases < 1 || (base == 0 && bases > 3))
    return;
  bases = std::min(bases, 3 - base);
  // The runners ahead move first, each as far as he must.
  for (int ahead = 2; ahead > base; --ahead) {
    const int need = base + bases - ahead + 1;  // to clear the way to base + bases
    if (need > 0 && runners[ahead])
      advance_runner(ahead, std::min(need, 3 - ahead), false);
  }
  // A runner ahead who stopped (the winning run came in) keeps this one
  // where he is: no runner passes another or shares his base.
  if (!silent && winning_run_in(this))
    return;
  const int to = base + bases;
  for (int b = base + 1; b <= std::min(to, 2); ++b)
    if (runners[b])
      return;
  if (!silent)
    narrate(this, PLAY_EVENT_RUNNER_ADVANCES, base, base == 2 ? 0 : bases);
  runners[base] = nullptr;
  if (to >= 3)
    scoring_runners.add(runner);
  else
    runners[to] = runner;
}

void GAME::put_batter_on_base(int base)
{
  if (!batter)
    return;
  // Runners the walk-off rule left standing (the winning run is in) are
  // forced on by the batter rather than overwritten: nobody is lost.
  if (base >= 0 && base < 3 && runners[base] && runners[base] != batter) {
    int free = base + 1;
    while (free < 3 && runners[free])
      ++free;
    if (free < 3) {
      for (int b = free; b > base; --b)
        runners[b] = runners[b - 1];
      runners[base] = nullptr;
    }
  }
  // A play that made the third out on a runner (a force for the third out)
  // still put the batter on base: he is left there, and counts so.
  if (outs >= 3 && base >= 0 && base < 3 && !runners[base])
    runners[base] = batter;
  if (outs < 3) {
    if (base >= 3)
      scoring_runners.add(batter);
    else if (base >= 0)
      runners[base] = batter;
    if (GAME_PLAYER_STATE* st = find_player_state(batter))
      st->responsible_pitcher = pitcher;
    if (BASES_MARKS* m = get_bases_marks(batter, true)) {
      m->bases_to_score = 4;
      // An error on this play, or a dropped foul fly earlier in his plate
      // appearance, puts him on base through an error.
      m->reached_on_error = error_on_play || batter_error_extended ? 1 : 0;
      if (earned_run_runners.index_of(batter) < 0)
        earned_run_runners.add(batter);
    }
  }
  pa_over = 1;
}

void GAME::put_batter_out()
{
  add_out();
  pa_over = 1;
}

// ---- Outs

void GAME::add_out()
{
  ++outs;
  work_pitching = BASIC_PITCHING_STATS();
  work_pitching.ipf = 1;
  merge_pitching(this, pitcher, true);
  update_streak(this, pitcher, STREAK_HITLESS_INNINGS, 1);
  for (int pos = 1; pos <= 9; ++pos) {
    PLAYER* f = get_fielder(pos);
    if (!f)
      continue;
    GAME_PLAYER_STATE* st = find_player_state(f);
    BASIC_FIELDING_STATS* line = st ? st->get_game_fielding(true) : nullptr;
    if (line)
      add_third(*line);
    add_third(position_totals.fielding[pos]);
    if (BASES_MARKS* m = get_bases_marks(f, true)) {
      if (line) {
        m->position_flags[pos][0] = 0;
        m->position_flags[pos][1] = 0;
      }
      if (m->outs_at_position[pos] < 250)
        ++m->outs_at_position[pos];
    }
    int32* pf = position_fielding[pos];
    if (++pf[PF_THIRDS] >= 3) {
      ++pf[PF_INNINGS];
      pf[PF_THIRDS] -= 3;
    }
  }
}

// ---- Fielding credits

void GAME::credit_putout(int position)
{
  if (!credit_fielder(this, position, [](auto& l) {
        bump(l.tc);
        bump(l.po);
      }))
    return;
  ++position_fielding[position][PF_CHANCES];
  ++position_fielding[position][PF_PUTOUTS];
  if (BASES_SERVICES::developer_tally && pa_result >= 3 && pa_result <= 9 && batted_ball_type >= 0 &&
      batted_ball_type <= 3)
    BASES_SERVICES::developer_tally(this, 0, position, batted_ball_type);
}

void GAME::credit_assist(int position)
{
  if (!credit_fielder(this, position, [](auto& l) {
        bump(l.tc);
        bump(l.a);
      }))
    return;
  ++position_fielding[position][PF_CHANCES];
  ++position_fielding[position][PF_ASSISTS];
  if (position >= 7 && scheduled_game && scheduled_game->game_type == 1 && BASES_SERVICES::league_total)
    BASES_SERVICES::league_total(this, 2);
  if (BASES_SERVICES::developer_tally && pa_result >= 3 && pa_result <= 9 && batted_ball_type >= 0 &&
      batted_ball_type <= 3)
    BASES_SERVICES::developer_tally(this, 1, position, batted_ball_type);
}

void GAME::charge_error(int position, bool batter_reaches)
{
  if (!credit_fielder(this, position, [batter_reaches](auto& l) {
        bump(l.tc);
        bump(l.e);
        if (batter_reaches)
          bump(l.roe);
      }))
    return;
  ++position_fielding[position][PF_CHANCES];
  ++position_fielding[position][PF_ERRORS];
  if (batter_reaches)
    ++position_fielding[position][PF_ERRORS_BATTER_REACHES];
  if (scheduled_game) {
    uint8& errors = fielding_team == 0 ? scheduled_game->errors0 : scheduled_game->errors1;
    if (errors < 255)
      ++errors;
  }
  last_error_position = position;
}

void GAME::credit_double_play(int position)
{
  if (credit_fielder(this, position, [](auto& l) { bump(l.dp); }))
    ++position_fielding[position][PF_DOUBLE_PLAYS];
}

void GAME::credit_triple_play(int position)
{
  if (credit_fielder(this, position, [](auto& l) { bump(l.tp); }))
    ++position_fielding[position][PF_TRIPLE_PLAYS];
}

void GAME::record_fielding_chance(int position, int outcome)
{
  if (position < 1)
    position = beaten_infielder > 0 ? beaten_infielder : fielder;
  const int band = std::clamp(static_cast<int>(play_difficulty), 0, 5);
  const bool chance = outcome == 0 || outcome == 1;
  const bool made = outcome != 0;
  if (!credit_fielder(this, position, [&](auto& l) {
        if (chance)
          bump(l.opps[band]);
        if (made)
          bump(l.opps_made[band]);
      }))
    return;
  if (chance)
    ++position_fielding[position][PF_CHANCES_BY_BAND + band];
  if (made)
    ++position_fielding[position][PF_MADE_BY_BAND + band];
}

namespace {

void append_play_names(GAME* game, RUFT_STRING& text, int p1, int p2, int p3)
{
  bool first = true;
  for (int p : {p1, p2, p3}) {
    PLAYER* f = p > 0 ? game->get_fielder(p) : nullptr;
    if (!f || !f->last_name)
      continue;
    if (!first)
      text += "-";
    text += f->get_last_name_text();
    first = false;
  }
}

}  // namespace

void GAME::append_double_play_text(int p1, int p2, int p3)
{
  if (simulated_copy || fielding_team < 0 || fielding_team > 1)
    return;
  RUFT_STRING& text = double_play_text[fielding_team];
  if (double_plays[fielding_team] > 0)
    text += ", ";
  append_play_names(this, text, p1, p2, p3);
}

void GAME::append_triple_play_text(int p1, int p2, int p3)
{
  if (simulated_copy || fielding_team < 0 || fielding_team > 1)
    return;
  append_play_names(this, triple_play_text[fielding_team], p1, p2, p3);
}

void GAME::count_league_double_play()
{
  if (!scheduled_game || !BASES_SERVICES::league_total)
    return;
  const int type = scheduled_game->game_type;
  if (type == 0 || type == 5)
    BASES_SERVICES::league_total(this, 0);
  else if (type == 1)
    BASES_SERVICES::league_total(this, 1);
}

// ---- The plate appearance

void GAME::start_plate_appearance_lines()
{
  work_batting = BASIC_BATTING_STATS();
  work_pitching = BASIC_PITCHING_STATS();
}

void GAME::credit_plate_appearance()
{
  if (batter && batter->current_game_batting_line)
    add_batting(*batter->current_game_batting_line, work_batting);
  add_batting(position_totals.batting[0], work_batting);
  if (batting_team == 0 || batting_team == 1) {
    const int slot = batting_order_slot[batting_team];
    const int position = slot >= 0 && slot < 9 ? sides[batting_team].batting_order[slot].position : 0;
    if (position >= 1 && position < static_cast<int>(std::size(position_totals.batting)))
      add_batting(position_totals.batting[position], work_batting);
  }
  work_pitching.li = static_cast<float>(leverage_before_play);
  merge_pitching(this, pitcher, true);
}

void GAME::new_short_batting_line()
{
  batter_short_line = BASES_SERVICES::make_short_batting_line
                          ? BASES_SERVICES::make_short_batting_line(this, batter, league_state > 1)
                          : nullptr;
}

void GAME::fill_play_record(int result)
{
  play_record = PLAY_RECORD();
  PLAY_RECORD& r = play_record;
  r.game_id = scheduled_game ? scheduled_game->game_id : 0;
  r.pitcher_id = pitcher ? pitcher->id : 0;
  const TEAM* team = get_team(batting_team);
  r.team_id_low = static_cast<int16>(team ? (team->team_id & 0xFFFF) : 0);
  r.slot_plus_one = static_cast<uint8>(get_batting_order_slot(batting_team) + 1);
  r.balls = static_cast<uint8>(std::clamp<int>(balls, 0, 255));
  r.strikes = static_cast<uint8>(std::clamp<int>(strikes, 0, 255));
  r.result = static_cast<uint8>(std::clamp(result, 0, 255));
  for (int b = 0; b < 3; ++b)
    r.runner_on[b] = runners[b] ? 1 : 0;
  r.close_game = is_score_within(3) ? 1 : 0;
  r.home_minus_away = static_cast<int8>(std::clamp(get_runs(1) - get_runs(0), -128, 127));
  r.inning = static_cast<uint8>(std::clamp(get_inning(), 0, 255));
  r.outs = static_cast<uint8>(std::clamp<int>(outs, 0, 255));
  int32 location = ball_location;
  if (result == PA_HOME_RUN && hit_distance > 0 && location >= 44 && location <= 77)
    location = home_run_zone(location);
  r.location = location < 0 || location > 255 ? PLAY_RECORD_NO_LOCATION : static_cast<uint8>(location);
  if (result != PA_STRIKEOUT && result != PA_WALK && result != PA_HIT_BY_PITCH && result != PA_CATCHER_INTERFERENCE) {
    r.exit_velocity = static_cast<uint8>(std::clamp<int>(exit_velocity, 0, 255));
    r.launch_angle = launch_angle;
  }
  double u = play_random_1;
  if (result == PA_HOME_RUN && play_random_3 >= 0)
    u = u / 10 + play_random_3;
  const double v = play_random_2;
  const int nu = std::clamp(round_half_away(u * 15), 0, 15);
  const int nv = std::clamp(round_half_away(v * 15), 0, 15);
  r.spot = static_cast<uint8>(nu | (nv << 4));
}

void GAME::award_walk(bool intentional, bool silent)
{
  fill_play_record(PA_WALK);
  if (defense_order == 8)
    play_record.intentional_walk = 1;
  new_short_batting_line();
  if (!silent) {
    narrate(this, PLAY_EVENT_WALK, intentional ? 1 : 0);
    if (intentional && BASES_SERVICES::developer_tally)
      BASES_SERVICES::developer_tally(this, 2, 0, 0);
  }
  // The forced runners stop running.
  runner_going[0] = runner_stealing[0] = 0;
  if (runners[0]) {
    runner_going[1] = runner_stealing[1] = 0;
    if (runners[1])
      runner_going[2] = runner_stealing[2] = 0;
  }
  if (!silent && !intentional && BASES_SERVICES::steal_on_pitch &&
      (runner_going[0] || runner_going[1] || runner_going[2]))
    BASES_SERVICES::steal_on_pitch(this, 0);
  advance_runner(0, 1, false);
  put_batter_on_base(0);
  scoring_line(this, PA_WALK, intentional);
  start_plate_appearance_lines();
  work_batting.pa = 1;
  work_batting.bb = 1;
  work_pitching.bf = 1;
  work_pitching.bb = 1;
  if (intentional) {
    work_batting.ibb = 1;
    work_pitching.iw = 1;
  }
  credit_plate_appearance();
  ++half_inning_walks;
  ++half_inning_baserunners;
  if (!silent && !intentional)
    narrate(this, PLAY_EVENT_PLAY_REMARK, 2);
  check_records(this, batter, PA_WALK);
}

void GAME::award_catcher_interference()
{
  fill_play_record(PA_CATCHER_INTERFERENCE);
  new_short_batting_line();
  if (BASES_SERVICES::place_ball_marker)
    BASES_SERVICES::place_ball_marker(this, 1, CATCHER_INTERFERENCE_LOCATION);
  narrate(this, PLAY_EVENT_CATCHER_INTERFERENCE);
  advance_runner(0, 1, false);
  put_batter_on_base(0);
  // He reached on the catcher's error: his run is unearned.
  if (BASES_MARKS* m = get_bases_marks(batter, false))
    m->reached_on_error = 1;
  scoring_line(this, PA_CATCHER_INTERFERENCE, false);
  charge_error(2, true);
  ++half_inning_errors;
  ++half_inning_baserunners;
  start_plate_appearance_lines();
  work_batting.pa = 1;
  work_batting.ci = 1;
  work_pitching.bf = 1;
  work_pitching.ci = 1;
  credit_plate_appearance();
}

// ---- Streaks

void GAME::update_plate_appearance_streaks()
{
  const int result = pa_result;
  const bool hit = result >= PA_SINGLE && result <= PA_HOME_RUN;
  if (batter) {
    if (result != PA_WALK && result != PA_HIT_BY_PITCH && !sacrifice) {
      const int slot = get_batting_order_slot(batting_team);
      const bool pinch = (batting_team == 0 || batting_team == 1) && slot >= 0 && slot < 9 &&
                         sides[batting_team].batting_order[slot].position == 11;
      if (pinch) {
        update_streak(this, batter, STREAK_CONSECUTIVE_PH_HRS, result == PA_HOME_RUN ? 1 : 0);
        update_streak(this, batter, STREAK_CONSECUTIVE_PH_HITS, hit ? 1 : 0);
      }
      update_streak(this, batter, STREAK_CONSECUTIVE_HITS, hit ? 1 : 0);
    }
    if (!sacrifice) {
      const bool on_base =
          hit || result == PA_WALK || result == PA_HIT_BY_PITCH || result == PA_CATCHER_INTERFERENCE;
      update_streak(this, batter, STREAK_CONSECUTIVE_ON_BASE, on_base ? 1 : 0);
    }
  }
  if (pitcher) {
    update_streak(this, pitcher, STREAK_CONSECUTIVE_K, result == PA_STRIKEOUT ? 1 : 0);
    if (hit)
      update_streak(this, pitcher, STREAK_HITLESS_INNINGS, 0);
  }
}

// ---- Earned runs

void GAME::charge_earned_runs(bool bunt_play)
{
  if (half_inning_errors_for_earned_runs > 0 && half_inning_errors_for_earned_runs + outs > 2) {
    earned_run_runners.remove_all();
    return;
  }
  // The plate appearance ended on this pitch (a walk ends on a ball).
  if (pitch_result != PITCH_RESULT_PA_ENDS && !pa_complete)
    return;
  const int gained = bases_for_earned_runs(this, bunt_play);
  if (gained <= 0)
    return;
  for (int i = 0; i < earned_run_runners.count;) {
    auto* runner = static_cast<PLAYER*>(earned_run_runners.get(i));
    BASES_MARKS* m = get_bases_marks(runner, true);
    if (!m) {
      earned_run_runners.remove_at(i);
      continue;
    }
    m->bases_to_score = static_cast<int16>(std::max(0, m->bases_to_score - gained));
    if (m->bases_to_score > 0) {
      ++i;
      continue;
    }
    earned_run_runners.remove_at(i);
    GAME_PLAYER_STATE* st = find_player_state(runner);
    PLAYER* responsible = st ? st->responsible_pitcher : nullptr;
    if (!responsible || m->reached_on_error)
      continue;
    work_pitching = BASIC_PITCHING_STATS();
    work_pitching.er = 1;
    if (PLAYER* catcher = get_fielder(2)) {
      if (GAME_PLAYER_STATE* cs = find_player_state(catcher))
        if (BASIC_FIELDING_STATS* line = cs->get_game_fielding(true))
          bump(line->er);
    }
    const BASIC_PITCHING_STATS* line = responsible->current_game_pitching_line;
    merge_pitching(this, responsible, line && line->er < line->r);
  }
}

void GAME::inherit_runner_responsibility()
{
  if (error_on_play)
    return;
  // The marks are read once per play, before any is written: a runner who
  // moved up has already taken his lead runner's marks when the play's
  // handler and the step's end both hand them on.
  for (int b = 0; b < 3; ++b) {
    RUNNER_RESPONSIBILITY& r = responsibility_before_play[b];
    if (responsibility_taken && r.runner == runners_before_play[b])
      continue;
    r = RUNNER_RESPONSIBILITY();
    r.runner = runners_before_play[b];
    if (!r.runner)
      continue;
    if (const GAME_PLAYER_STATE* from = find_player_state(r.runner)) {
      r.has_state = true;
      r.pitcher = from->responsible_pitcher;
    }
    if (const BASES_MARKS* mf = get_bases_marks(r.runner, true)) {
      r.has_marks = true;
      r.bases_to_score = mf->bases_to_score;
      r.reached_on_error = mf->reached_on_error;
    }
  }
  responsibility_taken = 1;
  for (int b = 0; b < 3; ++b) {
    PLAYER* now = runners[b];
    PLAYER* before = runners_before_play[b];
    if (!now || !before)
      return;
    if (now == before)
      continue;
    const RUNNER_RESPONSIBILITY& from = responsibility_before_play[b];
    GAME_PLAYER_STATE* to = find_player_state(now);
    if (to && from.has_state)
      to->responsible_pitcher = from.pitcher;
    BASES_MARKS* mt = get_bases_marks(now, true);
    if (mt && from.has_marks) {
      mt->bases_to_score = from.bases_to_score;
      mt->reached_on_error = from.reached_on_error;
    }
  }
}

// ---- Feats

void GAME::post_game_note(int side, PLAYER* player, int note_code, const RUFT_STRING& text,
                          const RUFT_STRING& extra_text)
{
  if (!BASES_SERVICES::counts_for_achievements || !BASES_SERVICES::counts_for_achievements(this))
    return;
  const TEAM* team = get_team(side);
  if (!team || !team->get_human_manager() || !BASES_SERVICES::award_manager_achievement)
    return;
  BASES_SERVICES::award_manager_achievement(this, team->human_id, player, note_code, text, extra_text);
}
