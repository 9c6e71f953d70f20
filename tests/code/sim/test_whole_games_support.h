// Whole games through the step machine with the whole pitch and play engine:
// a league of average players (two teams with a bench and a bullpen), the
// league's totals made from those players' own rates, and a watcher that
// steps a game pitch by pitch and checks what every play and every finished
// game must keep: runners are conserved, runs are the runners who crossed
// the plate, the count is sound, the books balance.
#pragma once

#include <stdlib.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bases_outs.h"
#include "crowd.h"
#include "fielding_stats.h"
#include "pa_result.h"
#include "pitch_selection.h"
#include "play_resolution.h"
#include "process_play.h"
#include "rating_rates.h"
#include "support/play_situation.h"

namespace whole_games {

// The middle of the position-rating scale the play code rates fielders on
// (50 poor .. 160 excellent).
constexpr int AVERAGE_POSITION_RATING = 105;

// Every rating at the scale's middle, and what the league's average player
// has besides: he throws right, his wild-pitch and balk bytes are 3, his
// velocity 10, ground/fly 54, speed 100 (his stamina, 120, is set on the
// pitchers of the roster). Batters switch-hit, so that no matchup gets the
// same-side adjustment and the league's rates hold for every plate
// appearance.
inline void give_average_ratings(PLAYER* p)
{
  play_test::give_average_ratings(p);
  for (PITCHING_RATINGS* r : {&p->ratings.pitching, &p->ratings.pitching_vsr, &p->ratings.pitching_vsl,
                              &p->ratings.pitching_talent}) {
    r->balk = 3;  // the league's average pitcher: both bytes 3
    r->wild_pitch = 3;
  }
  p->ratings.pitching_misc.velocity = 10;
  p->ratings.pitching_misc.hold = 100;
  FIELDING_RATINGS& f = p->ratings.fielding;
  f.infield_range = f.infield_arm = f.turn_double_play = 100;
  f.outfield_range = f.outfield_arm = 100;
  f.catcher_arm = f.catcher_ability = 100;
  f.infield_error = f.outfield_error = 100;
  p->ratings.running.speed = p->ratings.running.stealing = p->ratings.running.baserunning = 100;
  p->ratings.batting_misc.bunt = p->ratings.batting_misc.bunt_for_hit = 50;
  for (uint8& x : p->ratings.fielding_experience)
    x = 200;  // full experience everywhere
  // The persistent random numbers a created player draws (1..10,000,000;
  // the matchup noise comes from them): spread by the id, not all alike.
  for (int k = 0; k < 2; ++k)
    p->random_numbers[k] =
        static_cast<int32>(1 + (static_cast<uint32>(p->id) * 2654435761u + 40503u * k) % 10000000u);
  p->bats = 3;
  p->throws = 1;
}

// An average fielder at every position, with or without his experience.
// The league has no average position ratings, so the range and error code
// rate fielders on the plain scale, whose middle this is. The player's own
// rating is no such middle: one set of fielding ratings rates very
// differently by position (all 100 give 33 in centre field, 170 at first).
// VARO_POSITION_RATING sets another rating for every fielder (a poor
// defence stresses the error and extra-base paths).
inline int average_position_rating(const PLAYER*, int, bool)
{
  static const int rating = [] {
    const char* v = getenv("VARO_POSITION_RATING");
    return v && *v ? atoi(v) : AVERAGE_POSITION_RATING;
  }();
  return rating;
}

// The league's batting environment of the average player: each rate the
// mean of the average batter's and the average pitcher's, as the plate
// appearance measures them.
struct LEAGUE_RATES {
  double walk = 0, strikeout = 0, home_run = 0, hit_by_pitch = 0, babip = 0, double_share = 0, triple_share = 0;
};
inline LEAGUE_RATES average_player_league_rates(PLAYER* p)
{
  BATTING_RATES b;
  const RATE_PLAYER_TRAITS traits = p->get_rate_traits();
  batting_ratings_to_rates(&b, p->ratings.batting, 550, &traits);
  b.calc_babip();
  PITCHING_RATES r;
  const int babip_rating = PA_RESULT_SERVICES::pitcher_babip_rating(p, 3, false);
  pitching_ratings_to_rates(&r, p->ratings.pitching, babip_rating, p->ratings.pitching_misc.ground_fly);
  if (r.ab <= 0)
    r.ab = 550;
  if (r.ab - r.k - r.hr > 0)
    r.babip = (r.h - r.hr) / (r.ab - r.k - r.hr);
  const double db = b.pa - b.bb - b.hp + 0.1 * b.ab;
  const double dp = r.bf - r.bb - r.hp + 0.1 * r.ab;
  LEAGUE_RATES e;
  e.walk = (b.bb / b.pa + r.bb / r.bf) / 2;
  e.strikeout = (b.k / db + r.k / dp) / 2;
  e.home_run = (b.hr / db + r.hr / dp) / 2;
  e.hit_by_pitch = (b.hp / db + r.hp / dp) / 2;
  e.babip = (b.babip + r.babip) / 2;
  e.double_share = b.d / b.h;
  e.triple_share = b.t / b.h;
  return e;
}

// League totals whose environment (compute_league_environment) is exactly
// these rates: at-bats A, plate appearances A + BB + HBP, so that the
// strikeout base A/10 + PA - BB - HBP is 1.1 A.
inline void set_league_totals(LEAGUE* league, const LEAGUE_RATES& e)
{
  const double A = 16500000.0;
  const double E = 1.1 * A;
  const double K = e.strikeout * E, HR = e.home_run * E, HP = e.hit_by_pitch * E;
  const double BB = e.walk * (A + HP) / (1.0 - e.walk);
  const double H = e.babip * (A - K - HR) + HR;
  league->league_totals_ab = static_cast<int32>(A);
  league->league_totals_k = static_cast<int32>(K + 0.5);
  league->league_totals_hr = static_cast<int32>(HR + 0.5);
  league->league_totals_hp = static_cast<int32>(HP + 0.5);
  league->league_totals_bb = static_cast<int32>(BB + 0.5);
  league->league_totals_h = static_cast<int32>(H + 0.5);
  league->league_totals_d = static_cast<int32>(e.double_share * H + 0.5);
  league->league_totals_t = static_cast<int32>(e.triple_share * H + 0.5);
  league->league_totals_pa = league->league_totals_ab + league->league_totals_bb + league->league_totals_hp;
  league->league_totals_babip = e.babip;
}

// Batting totals of a league or of a run of games: the counts the league's
// stats-settings calculation compares (plate appearances AB + BB + HBP).
struct BATTING_TOTALS {
  double ab = 0, h = 0, d = 0, t = 0, hr = 0, bb = 0, hp = 0, k = 0;
  double pa() const { return ab + bb + hp; }
};
inline BATTING_TOTALS league_targets(const LEAGUE* league)
{
  BATTING_TOTALS t;
  t.ab = league->league_totals_ab;
  t.h = league->league_totals_h;
  t.d = league->league_totals_d;
  t.t = league->league_totals_t;
  t.hr = league->league_totals_hr;
  t.bb = league->league_totals_bb;
  t.hp = league->league_totals_hp;
  t.k = league->league_totals_k;
  return t;
}

// One correction of the league's seven event modifiers by target over
// simulated (hits on the balls that are not strikeouts, doubles and
// triples per hit, the rest per plate appearance); the hit modifier takes
// half the step except in the last pass.
inline void correct_total_modifiers(LEAGUE* league, const BATTING_TOTALS& target, const BATTING_TOTALS& sim,
                                    bool last_pass)
{
  auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
  const double sim_h = ratio(sim.h, sim.ab - sim.k);
  if (sim_h > 0) {
    const double b = ratio(target.h, target.ab - target.k) / sim_h;
    league->league_totals_mod_h *= last_pass ? b : (b + 1) / 2;
  }
  auto correct = [](double& modifier, double target_rate, double sim_rate) {
    if (sim_rate > 0)
      modifier *= target_rate / sim_rate;
  };
  correct(league->league_totals_mod_d, ratio(target.d, target.h), ratio(sim.d, sim.h));
  correct(league->league_totals_mod_t, ratio(target.t, target.h), ratio(sim.t, sim.h));
  correct(league->league_totals_mod_hr, ratio(target.hr, target.pa()), ratio(sim.hr, sim.pa()));
  correct(league->league_totals_mod_k, ratio(target.k, target.pa()), ratio(sim.k, sim.pa()));
  correct(league->league_totals_mod_bb, ratio(target.bb, target.pa()), ratio(sim.bb, sim.pa()));
  correct(league->league_totals_mod_hp, ratio(target.hp, target.pa()), ratio(sim.hp, sim.pa()));
  league->clamp_total_modifiers();
}

// A team's totals of one game from its players' game lines (batting, the
// fielding of its players, the pitching of its pitchers).
struct SIDE_TOTALS {
  int pa = 0, ab = 0, h = 0, d = 0, t = 0, hr = 0, bb = 0, ibb = 0, k = 0, hp = 0, ci = 0, sf = 0, sh = 0;
  int r = 0, sb = 0, cs = 0, gdp = 0;
  int po = 0, a = 0, e = 0;                        // its fielders
  int thirds = 0, runs_allowed = 0, earned = 0;     // its pitchers
  int bf = 0, pitcher_k = 0, pitcher_bb = 0, w = 0, l = 0, saves = 0, wp = 0, bk = 0;
  bool earned_above_runs = false;
};
inline SIDE_TOTALS side_totals(const GAME* game, int t)
{
  SIDE_TOTALS s;
  std::set<const PLAYER*> seen;
  const GAME_SIDE& side = game->sides[t];
  for (int i = 0; i < side.game_roster.count; ++i) {
    auto* p = static_cast<const PLAYER*>(side.game_roster.get(i));
    if (!p || !seen.insert(p).second)
      continue;
    if (const BASIC_BATTING_STATS* b = p->current_game_batting_line) {
      s.pa += b->pa;
      s.ab += b->ab;
      s.h += b->h;
      s.d += b->d;
      s.t += b->t;
      s.hr += b->hr;
      s.bb += b->bb;
      s.ibb += b->ibb;
      s.k += b->k;
      s.hp += b->hp;
      s.ci += b->ci;
      s.sf += b->sf;
      s.sh += b->sh;
      s.r += b->r;
      s.sb += b->sb;
      s.cs += b->cs;
      s.gdp += b->gdp;
    }
    if (GAME_PLAYER_STATE* st = game->find_player_state(p)) {
      if (const BASIC_FIELDING_STATS* f = st->game_fielding) {
        s.po += f->po;
        s.a += f->a;
        s.e += f->e;
      }
    }
  }
  std::set<const PLAYER*> pitchers;
  for (int i = 0; i < game->pitchers_used[t].count; ++i) {
    auto* p = static_cast<const PLAYER*>(game->pitchers_used[t].get(i));
    if (!p || !pitchers.insert(p).second || !p->current_game_pitching_line)
      continue;
    const BASIC_PITCHING_STATS& line = *p->current_game_pitching_line;
    s.thirds += line.ip * 3 + line.ipf;
    s.runs_allowed += line.r;
    s.earned += line.er;
    s.bf += line.bf;
    s.pitcher_k += line.k;
    s.pitcher_bb += line.bb;
    s.wp += line.wp;
    s.bk += line.bk;
    s.w += line.w;
    s.l += line.l;
    s.saves += line.s;
    if (line.er > line.r)
      s.earned_above_runs = true;
  }
  return s;
}

// What the watcher saw over a run of games.
struct TALLY {
  long games = 0, pitches = 0, plays_checked = 0, plays_unchecked = 0;
  long plate_appearances = 0, walks_on_four = 0, strikeouts_on_three = 0, fouls_with_two_strikes = 0;
  long half_innings = 0, short_halves = 0, walk_offs = 0, extra_innings = 0, auto_runners = 0;
  long errors = 0, reached_on_error_plays = 0;
  long engine_reports = 0;
  std::vector<std::string> faults;  // the first three of each kind
  std::map<std::string, long> fault_kinds;  // kind (the text before its first number) -> count
  long fault_count = 0;
  void fault(const std::string& what)
  {
    ++fault_count;
    const std::string kind = what.substr(0, what.find_first_of("0123456789["));
    if (++fault_kinds[kind] <= 3)
      faults.push_back(what);
  }
};

// The situation after a step, compared pitch for pitch between two runs.
using SNAPSHOT = std::tuple<int, int, int, int, int, int, int, int, int, int, int, int32, int>;
inline SNAPSHOT snapshot(const GAME* game)
{
  auto id = [](const PLAYER* p) { return p ? p->id : 0; };
  return {game->balls,          game->strikes,        game->outs,         id(game->runners[0]), id(game->runners[1]),
          id(game->runners[2]), game->get_runs(0),    game->get_runs(1),  game->pitch_result,   game->pa_result,
          id(game->batter),     game->elapsed_seconds, id(game->pitcher)};
}

// The watcher's hooks: the result handlers are wrapped to check the count
// of every plate appearance that ends through them.
namespace detail {
inline TALLY* current = nullptr;
inline const GAME* current_game = nullptr;
inline PLAY_HOOKS::HANDLER handlers[PA_RESULT_KINDS] = {};
inline int auto_runner_events = 0;
inline void (*chained_play_event)(GAME*, int32, int32) = nullptr;

inline std::string where(const GAME* game)
{
  return " [seed game " + std::to_string(game->scheduled_game ? game->scheduled_game->game_id : 0) + ", inning " +
         std::to_string(game->get_inning()) + (game->batting_team ? " bottom" : " top") + ", outs " +
         std::to_string(game->outs) + ", result " + std::to_string(game->pa_result) + ", pitch " +
         std::to_string(game->pitch_result) + ", count " + std::to_string(game->balls) + "-" +
         std::to_string(game->strikes) + "]";
}

// The play just made, for a fault's message: its fielders, the ball and its
// play-by-play lines when the game tells them.
inline std::string play_details(const GAME* game)
{
  std::string d = " {fielder " + std::to_string(game->fielder) + ", receiver " + std::to_string(game->receiver) +
                  ", relay " + std::to_string(game->relay_fielder) + ", ball type " +
                  std::to_string(game->batted_ball_type) + ", zone " + std::to_string(game->ball_zone) +
                  ", difficulty " + std::to_string(game->play_difficulty) + ", double plays " +
                  std::to_string(game->double_plays[0] + game->double_plays[1]) + ", error " +
                  std::to_string(game->error_on_play) + ", bunt " + std::to_string(game->bunt_on_play) + ", orders " +
                  std::to_string(game->defense_order) + "/" + std::to_string(game->offense_order);
  for (int i = 0; i < game->pbp_lines.count; ++i)
    if (const GAME_PBP* line = game->pbp_lines.line(i))
      d += std::string(" | ") + line->text.c_str();
  return d + "}";
}

inline void checking_handler(GAME* game)
{
  const int result = game->pa_result;
  TALLY& t = *current;
  int balls, strikes, fouls;
  play_test::count_pitches(game, &balls, &strikes, &fouls);
  ++t.plate_appearances;
  t.fouls_with_two_strikes += fouls;
  if (result == PA_WALK) {
    // A walk ends on ball four: three balls before it, the pitch a ball.
    ++t.walks_on_four;
    if (balls != 4 || game->pitch_result != PITCH_RESULT_BALL || game->balls != 3)
      t.fault("walk without ball four" + where(game));
  } else if (result == PA_STRIKEOUT) {
    ++t.strikeouts_on_three;
    const bool strike = game->pitch_result == PITCH_RESULT_SWINGING_STRIKE ||
                        game->pitch_result == PITCH_RESULT_CALLED_STRIKE;
    if (strikes != 3 || !strike || game->strikes != 2)
      t.fault("strikeout without strike three" + where(game));
  } else if (game->pitch_result != PITCH_RESULT_PA_ENDS) {
    // Above all: a foul (with two strikes or not) never ends one.
    t.fault("plate appearance ended by a pitch that continues it" + where(game));
  }
  if (balls > 4 || strikes > 3)
    t.fault("count past its end" + where(game));
  handlers[result](game);
}

inline void watch_play_event(GAME* game, int32 event, int32 value)
{
  if (event == EVENT_EXTRA_INNING_RUNNER)
    ++auto_runner_events;
  if (chained_play_event)
    chained_play_event(game, event, value);
}
}  // namespace detail

// Wraps the installed result handlers and the step's play events.
inline void start_watching(TALLY* tally)
{
  detail::current = tally;
  for (int r = 0; r < PA_RESULT_KINDS; ++r) {
    detail::handlers[r] = PLAY_HOOKS::result_handlers[r];
    if (detail::handlers[r])
      PLAY_HOOKS::result_handlers[r] = detail::checking_handler;
  }
  detail::chained_play_event = GAME_STEP_SERVICES::play_event;
  GAME_STEP_SERVICES::play_event = detail::watch_play_event;
}
inline void stop_watching()
{
  for (int r = 0; r < PA_RESULT_KINDS; ++r)
    if (detail::handlers[r])
      PLAY_HOOKS::result_handlers[r] = detail::handlers[r];
  GAME_STEP_SERVICES::play_event = detail::chained_play_event;
  detail::current = nullptr;
}

// Runners on base (ids).
inline int runners_on(const GAME* game)
{
  return (game->runners[0] ? 1 : 0) + (game->runners[1] ? 1 : 0) + (game->runners[2] ? 1 : 0);
}

// Plays the game to its end pitch by pitch and checks every play; the
// snapshots after each pitch go to seen when given. Per-game checks follow
// in check_finished_game.
struct GAME_WATCH {
  int scored[2] = {};        // runners seen crossing the plate
  int auto_runners[2] = {};  // runners placed by the extra-inning rule
  int thirds_at_half_start[2] = {};
  int last_half_outs = 0;
};

// The putouts of a side's fielders so far.
inline int side_putouts(const GAME* game, int side)
{
  int po = 0;
  const PTRARRAY& roster = game->sides[side].game_roster;
  for (int i = 0; i < roster.count; ++i) {
    auto* p = static_cast<const PLAYER*>(roster.get(i));
    if (roster.index_of(roster.get(i)) != i)
      continue;  // listed twice
    if (GAME_PLAYER_STATE* st = p ? game->find_player_state(p) : nullptr)
      if (st->game_fielding)
        po += st->game_fielding->po;
  }
  return po;
}

inline int team_thirds(const GAME* game, int fielding)
{
  return side_totals(game, fielding).thirds;
}

inline void play_watched(GAME* game, TALLY& t, GAME_WATCH& w, std::vector<SNAPSHOT>* seen = nullptr)
{
  for (int guard = 0; !game->game_over && guard < 40000; ++guard) {
    if (game->step_state != STEP_PRE_PITCH) {
      GAME::step(game, 0);
      ++t.plays_unchecked;
      continue;
    }
    const int half_before = 2 * game->get_inning() + game->batting_team;
    const int batting = game->batting_team;
    const int auto_before = detail::auto_runner_events;
    GAME::step(game, STEP_OFFENSE);
    if (game->game_over)
      break;
    if (game->step_state != STEP_PITCH) {
      // An event the pitch checks cannot frame: play it out plainly.
      GAME::step(game, 0);
      ++t.plays_unchecked;
    } else {
      // The pitch (or pickoff, balk, weather) alone.
      PLAYER* before[3] = {game->runners[0], game->runners[1], game->runners[2]};
      PLAYER* batter = game->batter;
      const int outs_before = game->outs;
      const int on_before = runners_on(game);
      const int runs_before = game->get_runs(batting);
      const int putouts_before = side_putouts(game, 1 - batting);
      GAME::step(game, STEP_PITCH);
      ++t.plays_checked;
      const int scored = game->scoring_runners.count;
      const int on_after = runners_on(game);
      const int outs_made = game->outs - outs_before;
      const bool still_up = game->pa_over == 0;
      // Everybody who was on base or at bat is now on base, at bat, across
      // the plate or out: nobody vanishes, nobody appears.
      if (batter && on_before + 1 != on_after + (still_up ? 1 : 0) + scored + outs_made)
        t.fault("runners not conserved: " + std::to_string(on_before) + " on + batter -> " +
                std::to_string(on_after) + " on, " + std::to_string(scored) + " scored, " +
                std::to_string(outs_made) + " out, batter " + (still_up ? "up" : "done") + detail::where(game) +
                detail::play_details(game));
      if (outs_made < 0 || outs_made > 3 || game->outs > 3)
        t.fault("outs went from " + std::to_string(outs_before) + " to " + std::to_string(game->outs) +
                detail::where(game));
      // Every out is one fielder's putout.
      const int putouts = side_putouts(game, 1 - batting) - putouts_before;
      if (putouts != outs_made)
        t.fault("a play made " + std::to_string(outs_made) + " outs and " + std::to_string(putouts) + " putouts" +
                detail::where(game) + detail::play_details(game) + " runners before " +
                std::to_string(before[0] != nullptr) + std::to_string(before[1] != nullptr) +
                std::to_string(before[2] != nullptr) + " after " + std::to_string(game->runners[0] != nullptr) +
                std::to_string(game->runners[1] != nullptr) + std::to_string(game->runners[2] != nullptr) +
                " scored " + std::to_string(game->scoring_runners.count));
      std::set<const PLAYER*> distinct;
      for (int b = 0; b < 3; ++b) {
        if (game->runners[b] && !distinct.insert(game->runners[b]).second)
          t.fault("one runner on two bases" + detail::where(game));
        if (game->runners[b] && still_up && game->runners[b] == batter)
          t.fault("the batter on base while still at bat" + detail::where(game));
      }
      for (int i = 0; i < scored; ++i) {
        auto* p = static_cast<const PLAYER*>(game->scoring_runners.get(i));
        const bool was_on = p && (p == before[0] || p == before[1] || p == before[2] || p == batter);
        if (!was_on)
          t.fault("a run scored by a player who was neither on base nor at bat" + detail::where(game));
      }
      w.scored[batting] += scored;
      GAME::step(game, 0);
      // The runs the step added are the runners who crossed the plate.
      if (game->get_runs(batting) - runs_before != scored)
        t.fault("runs added " + std::to_string(game->get_runs(batting) - runs_before) + " for " +
                std::to_string(scored) + " runners across the plate" + detail::where(game));
    }
    ++t.pitches;
    if (detail::auto_runner_events != auto_before) {
      w.auto_runners[game->batting_team] += detail::auto_runner_events - auto_before;
      t.auto_runners += detail::auto_runner_events - auto_before;
    }
    if (seen)
      seen->push_back(snapshot(game));
    if (game->balls < 0 || game->balls > 3 || game->strikes < 0 || game->strikes > 2 || game->outs > 3)
      t.fault("count out of range between pitches" + detail::where(game));
    // A half-inning that ended: three outs, only the game's last half may
    // have fewer (a walk-off, a called game).
    const int half_now = 2 * game->get_inning() + game->batting_team;
    if (half_now != half_before && !game->game_over) {
      ++t.half_innings;
      const int fielding = 1 - batting;
      const int thirds = team_thirds(game, fielding);
      const int outs_in_half = thirds - w.thirds_at_half_start[fielding];
      if (outs_in_half != 3)
        t.fault("half-inning ended with " + std::to_string(outs_in_half) + " outs" + detail::where(game));
      w.thirds_at_half_start[fielding] = thirds;
    }
  }
  if (game->game_over) {
    const int fielding = 1 - game->batting_team;
    w.last_half_outs = team_thirds(game, fielding) - w.thirds_at_half_start[fielding];
  }
}

// The checks of a finished game; the faults go to the tally.
inline void check_finished_game(const GAME* game, TALLY& t, const GAME_WATCH& w, bool expect_played_out)
{
  auto fault = [&](const std::string& what) { t.fault(what + detail::where(game)); };
  ++t.games;
  if (!game->game_over) {
    fault("game did not end");
    return;
  }
  const int r0 = game->get_runs(0), r1 = game->get_runs(1);
  const bool called = game->called_game != 0;
  const bool suspended = game->postponed != 0;
  // The last half-inning: three outs unless the home team won in it or the
  // game was called.
  const bool home_won_batting = game->batting_team == 1 && r1 > r0;
  if (home_won_batting)
    ++t.walk_offs;
  if (w.last_half_outs != 3 && !home_won_batting && !called && !suspended)
    fault("last half-inning ended with " + std::to_string(w.last_half_outs) + " outs");
  if (w.last_half_outs > 3)
    fault("last half-inning has " + std::to_string(w.last_half_outs) + " outs");
  if (game->get_inning() > 9)
    ++t.extra_innings;
  if (expect_played_out && !called && !suspended) {
    if (game->get_inning() < 9)
      fault("a game that was not called ended before the 9th");
    if (r0 == r1)
      fault("a played-out game ended tied");
  }
  // The outs each side made: three in every half it finished, and those of
  // the half the game ended in.
  const int inning = game->get_inning();
  int outs_made[2];
  for (int b = 0; b < 2; ++b) {
    const int finished = b == 0 ? (game->batting_team == 0 ? inning - 1 : inning) : inning - 1;
    outs_made[b] = 3 * finished + (game->batting_team == b ? w.last_half_outs : 0);
  }
  SIDE_TOTALS s[2] = {side_totals(game, 0), side_totals(game, 1)};
  int wins = 0, losses = 0;
  for (int b = 0; b < 2; ++b) {
    const SIDE_TOTALS& bat = s[b];
    const SIDE_TOTALS& field = s[1 - b];
    const std::string team = b == 0 ? "visitors" : "home team";
    int by_inning = 0;
    for (int i = 0; i < SCHEDULED_GAME_SCORE_INNINGS; ++i)
      by_inning += game->get_inning_runs(i, b);
    const int runs = game->get_runs(b);
    if (by_inning != runs)
      fault(team + ": line score " + std::to_string(by_inning) + " runs, total " + std::to_string(runs));
    if (w.scored[b] != runs)
      fault(team + ": " + std::to_string(w.scored[b]) + " runners crossed the plate, " + std::to_string(runs) +
            " runs");
    if (bat.r != runs)
      fault(team + ": batters' runs " + std::to_string(bat.r) + " != " + std::to_string(runs));
    if (field.runs_allowed != runs)
      fault(team + ": runs charged to pitchers " + std::to_string(field.runs_allowed) + " != " +
            std::to_string(runs));
    if (field.earned_above_runs)
      fault(team + ": a pitcher with more earned runs than runs");
    if (bat.h != game->get_hits(b))
      fault(team + ": batters' hits " + std::to_string(bat.h) + " != line score " +
            std::to_string(game->get_hits(b)));
    if (field.e != game->get_errors(1 - b))
      fault(team + " batting: fielders' errors " + std::to_string(field.e) + " != line score " +
            std::to_string(game->get_errors(1 - b)));
    if (field.bf != bat.pa)
      fault(team + ": batters faced " + std::to_string(field.bf) + " != plate appearances " +
            std::to_string(bat.pa));
    if (field.pitcher_k != bat.k || field.pitcher_bb != bat.bb)
      fault(team + ": pitchers' strikeouts/walks differ from the batters'");
    // Outs: the pitchers' thirds, the fielders' putouts and the innings agree.
    if (field.thirds != outs_made[b])
      fault(team + ": pitchers recorded " + std::to_string(field.thirds) + " outs, innings make " +
            std::to_string(outs_made[b]));
    if (field.po != field.thirds)
      fault(team + " batting: putouts " + std::to_string(field.po) + " != outs " + std::to_string(field.thirds));
    // Every batter who came up ended his turn out, or on base and then
    // across the plate, left on base or put out on the bases (caught
    // stealing, picked off, forced, doubled off); catcher's interference,
    // errors and fielder's choices put him on base like a hit. Runners the
    // extra-inning rule placed came up without a plate appearance:
    //   PA = R + LOB + outs made - runners placed.
    const int lob = game->left_on_base[b];
    const int identity = runs + lob + field.thirds - w.auto_runners[b];
    if (bat.pa != identity)
      fault(team + ": PA " + std::to_string(bat.pa) + " != R " + std::to_string(runs) + " + LOB " +
            std::to_string(lob) + " + outs " + std::to_string(field.thirds) + " - placed runners " +
            std::to_string(w.auto_runners[b]));
    // At-bats: PA less walks, hit batsmen, catcher's interference and
    // sacrifices.
    if (bat.ab != bat.pa - bat.bb - bat.hp - bat.ci - bat.sf - bat.sh)
      fault(team + ": AB " + std::to_string(bat.ab) + " != PA - BB - HBP - CI - SF - SH");
    wins += bat.w + field.w;
    losses += bat.l + field.l;
  }
  wins /= 2;
  losses /= 2;
  // The pitchers of record.
  if (r0 != r1 && !suspended) {
    const int winner = r0 > r1 ? 0 : 1;
    if (!game->winning_pitcher || game->pitchers_used[winner].index_of(game->winning_pitcher) < 0)
      fault("no winning pitcher of the winning team");
    if (!game->losing_pitcher || game->pitchers_used[1 - winner].index_of(game->losing_pitcher) < 0)
      fault("no losing pitcher of the losing team");
    if (wins != 1 || losses != 1)
      fault("pitching lines hold " + std::to_string(wins) + " wins and " + std::to_string(losses) + " losses");
  } else if (game->winning_pitcher || game->losing_pitcher || wins != 0 || losses != 0) {
    fault("a tied or suspended game has a pitcher of record");
  }
}

}  // namespace whole_games

// A league of two teams of average players, each with a bench of five and a
// bullpen of six, the whole engine installed, the league's totals made from
// the average player's rates. Games are the fixture's scheduled game played
// again and again; each opens fresh game lines.
class AverageLeagueFixture : public StepGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    add_reserves(0, 6, 5);
    add_reserves(1, 6, 5);
    step_test::remove_engine();
    saved_open = LINEUP_SERVICES::open_game_line;
    LINEUP_SERVICES::open_game_line = play_test::open_game_line;
    saved_position_rating = GAME_SETUP_SERVICES::position_rating;
    GAME_SETUP_SERVICES::position_rating = whole_games::average_position_rating;
    for (int id = 1; player(id); ++id)
      whole_games::give_average_ratings(player(id));
    for (int t = 0; t < 2; ++t) {
      for (int i = 0; i < 40 && team(t)->active_roster[i]; ++i) {
        PLAYER* p = player(team(t)->active_roster[i]);
        if (p && p->position == 1)
          p->ratings.pitching_misc.stamina = 120;
      }
    }
    rates = whole_games::average_player_league_rates(player(1));
    whole_games::set_league_totals(league(), rates);
    // A league of this season that calibrates its modifiers on its totals
    // (the in-game engine is not controlled from the average ratings).
    league()->historical_year = static_cast<int16>(league()->season_year);
    league()->auto_calc_modifiers = 1;
    league()->auto_in_game_engine = 0;
    install_play_resolution();
  }
  void TearDown() override
  {
    uninstall_play_resolution();
    LINEUP_SERVICES::open_game_line = saved_open;
    GAME_SETUP_SERVICES::position_rating = saved_position_rating;
    StepGameFixture::TearDown();
  }

  // A fresh game of the fixture's schedule with the calling thread's
  // generator seeded.
  GAME* new_game(uint32 seed)
  {
    // Every game opens fresh game lines; the players come to it rested,
    // healthy and eligible (one starter pitches every game, and an injury
    // or a suspension of an earlier game would thin the rosters).
    for (int id = 1; player(id); ++id) {
      PLAYER* p = player(id);
      p->current_game_batting_line = nullptr;
      p->current_game_pitching_line = nullptr;
      p->clear_injuries();
      p->is_suspended = 0;
      p->games_suspended = 0;
      for (uint16& f : p->fatigue_pitches)
        f = 0;
      p->fatigue_value = 0;
      p->fatigue_points = 0;
      p->fatigue_played_today = 0;
      p->fatigue_counter = 0;
      p->fatigue_state = 0;
    }
    scheduled.clear();
    scheduled.game_id = static_cast<int32>(seed);
    scheduled.league_id = 3;
    scheduled.away_team = 1;
    scheduled.home_team = 2;
    scheduled.time = 1905;
    scheduled.day = 15;
    scheduled.month = 6;
    scheduled.year = 2023;
    get_thread_rng()->seed(seed);
    return set_up();
  }

  // The league's stats-settings calculation on its own totals: four passes
  // of simulated seasons (one season in each of the first two passes, two in
  // the last), the modifiers corrected after each pass; after the last the
  // home-run modifier x 0.96 (0.98 for a year before 1994).
  void calibrate_total_modifiers(int games_per_season)
  {
    LEAGUE* lg = league();
    for (double* m : {&lg->league_totals_mod_h, &lg->league_totals_mod_d, &lg->league_totals_mod_t,
                      &lg->league_totals_mod_hr, &lg->league_totals_mod_bb, &lg->league_totals_mod_hp,
                      &lg->league_totals_mod_k})
      *m = 1.0;
    const whole_games::BATTING_TOTALS target = whole_games::league_targets(lg);
    uint32 seed = 900000u;
    constexpr int passes = 4;
    for (int n = 0; n < passes; ++n) {
      whole_games::BATTING_TOTALS sim;
      const int seasons = n < 2 ? 1 : 2;
      for (int season = 0; season < seasons; ++season) {
        if (season == 1)
          ++n;
        for (int g = 0; g < games_per_season; ++g) {
          GAME* game = new_game(seed++);
          play_to_end(game);
          for (int t = 0; t < 2; ++t) {
            const whole_games::SIDE_TOTALS s = whole_games::side_totals(game, t);
            sim.ab += s.ab;
            sim.h += s.h;
            sim.d += s.d;
            sim.t += s.t;
            sim.hr += s.hr;
            sim.bb += s.bb;
            sim.hp += s.hp;
            sim.k += s.k;
          }
          delete game;
        }
      }
      whole_games::correct_total_modifiers(lg, target, sim, n == passes - 1);
    }
    lg->league_totals_mod_hr *= lg->historical_year < 1994 ? 0.98 : 0.96;
  }

  // Games to play: the default, or more from the environment variable.
  static int game_count(const char* variable, int fallback)
  {
    const char* v = getenv(variable);
    const int n = v ? atoi(v) : 0;
    return n > 0 ? n : fallback;
  }

  whole_games::LEAGUE_RATES rates;
  void (*saved_open)(PLAYER*, SCHEDULED_GAME*, int, int, bool, TEAM*) = nullptr;
  int (*saved_position_rating)(const PLAYER*, int, bool) = nullptr;
};
