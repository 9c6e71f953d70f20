// Singles and walk-off singles, and what the hit handlers share: player
// values, crediting the hit, the walk-off notes and the services.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bases_outs.h"
#include "database.h"
#include "date_texts.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "force_plays.h"
#include "game_setup.h"
#include "game_steps.h"
#include "ground_outs.h"
#include "hits.h"
#include "league.h"
#include "narration.h"
#include "park.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "team.h"
#include "translation.h"
#include "world.h"

void (*HITS_SERVICES::player_values)(const GAME*, const PLAYER*, HIT_PLAYER_VALUES*) = nullptr;
void (*HITS_SERVICES::position_values)(const GAME*, const PLAYER*, int, int*, int*) = nullptr;
bool (*HITS_SERVICES::advance_base_close)(GAME*, int) = nullptr;
bool (*HITS_SERVICES::run_odd_play)(GAME*, int) = nullptr;
void (*HITS_SERVICES::add_game_achievement)(GAME*, PLAYER*, int, const RUFT_STRING&, int32) = nullptr;
void (*HITS_SERVICES::record_batter_vs_pitcher)(GAME*, PLAYER*, int, int32, int) = nullptr;
RUFT_STRING (*HITS_SERVICES::batter_game_line)(GAME*, PLAYER*, int) = nullptr;
RUFT_STRING (*HITS_SERVICES::team_name_tag)(const GAME*, int) = nullptr;
int (*HITS_SERVICES::database_game_mode)(const GAME*) = nullptr;
int (*HITS_SERVICES::card_error_adjustment)(const GAME*, int) = nullptr;
int (*HITS_SERVICES::league_level)(const GAME*) = nullptr;
int (*HITS_SERVICES::league_year)(const GAME*) = nullptr;
bool (*HITS_SERVICES::artificial_turf)(const GAME*) = nullptr;
bool (*HITS_SERVICES::home_run_animation)(GAME*, int) = nullptr;
void (*HITS_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

HIT_PLAYER_VALUES get_hit_player_values(const GAME* game, const PLAYER* player)
{
  return play_player_values(HITS_SERVICES::player_values, game, player, [&](HIT_PLAYER_VALUES& v) {
    const FIELDING_PLAYER_VALUES f = get_fielding_player_values(game, player);
    v.speed = f.speed;
    v.baserunning = f.baserunning;
    v.power = f.power;
    v.baserunning_rating = player->ratings.running.baserunning;
    v.outfield_arm = player->ratings.fielding.outfield_arm;
    v.outfield_range = player->ratings.fielding.outfield_range;
    v.outfield_error = player->ratings.fielding.outfield_error;
    v.infield_error = player->ratings.fielding.infield_error;
  });
}

// ---- Shared helpers

namespace hits_detail {

constexpr int CARD_TOURNAMENT_LEVEL = 12;

int draw(int low, int high) { return random_int_in_range(low, high); }

bool card_mode_on() { return play_card_mode(); }

void tally(GAME* game, const char* name, int key)
{
  play_tally(HITS_SERVICES::developer_tally, nullptr, game, name, key);
}

int league_level(const GAME* game)
{
  if (HITS_SERVICES::league_level)
    return HITS_SERVICES::league_level(game);
  return game && game->league ? game->league->league_level : 0;
}

int league_year(const GAME* game)
{
  if (HITS_SERVICES::league_year)
    return HITS_SERVICES::league_year(game);
  if (game && game->league)
    return game->league->season_year;
  return game && game->scheduled_game ? game->scheduled_game->year : 2000;
}

int fence_distance(const GAME* game, int sector)
{
  if (!game || !game->park || sector < 0 || sector > 6)
    return 400;
  return game->park->fence_distance[sector];
}

int wall_height(const GAME* game, int sector)
{
  if (FIELDER_CHOICE_SERVICES::wall_height)
    return FIELDER_CHOICE_SERVICES::wall_height(game, sector);
  if (!game || !game->park || sector < 0 || sector > 6)
    return 10;
  return game->park->wall_height[sector];
}

bool counts_for_achievements(const GAME* game)
{
  return BASES_SERVICES::counts_for_achievements && BASES_SERVICES::counts_for_achievements(game);
}

bool manager_note_allowed(const GAME* game)
{
  const int mode = HITS_SERVICES::database_game_mode ? HITS_SERVICES::database_game_mode(game)
                                                      : DATABASE::protection_mode;
  return (!game->quick_sim || card_mode_on()) && (game->managed_steps > 19 || mode != 1);
}

bool is_walk_off(const GAME* game)
{
  if (game->get_inning() < 9 || game->batting_team != 1)
    return false;
  const int home = game->get_runs(1);
  const int away = game->get_runs(0);
  return home <= away && game->scoring_runners.count > away - home;
}

RUFT_STRING team_tag(const GAME* game, int side)
{
  if (HITS_SERVICES::team_name_tag)
    return HITS_SERVICES::team_name_tag(game, side);
  return play_team_tag(game, side, GROUND_OUT_SERVICES::team_name_tag);
}

RUFT_STRING today_text(const GAME* game)
{
  RUFT_STRING text;
  const WORLD* world = game && game->database ? game->database->world : nullptr;
  if (world)
    text.set(get_date_string(&world->current_date, 18));
  return text;
}

RUFT_STRING batter_game_line(GAME* game)
{
  if (HITS_SERVICES::batter_game_line)
    return HITS_SERVICES::batter_game_line(game, game->batter, game->fielding_team);
  return RUFT_STRING();
}

void replace_once(RUFT_STRING& text, const char* pattern, const char* value)
{
  int position = 0;
  text.replace_next(pattern, value, &position);
}

void walk_off_note(GAME* game, int bases)
{
  if (!game->batter || !counts_for_achievements(game))
    return;
  const int runs = game->scoring_runners.count;
  const int inning = game->get_inning();
  const RUFT_STRING note =
      walk_off_sentence(bases, runs, team_tag(game, game->fielding_team), today_text(game),
                        game->get_runs(game->batting_team) + runs, game->get_runs(game->fielding_team), inning);
  const int32 league_id = game->scheduled_game ? game->scheduled_game->league_id : 0;
  if (HITS_SERVICES::add_game_achievement)
    HITS_SERVICES::add_game_achievement(game, game->batter, 1, note, league_id);
  if (!manager_note_allowed(game))
    return;
  int code = WALK_OFF_NOTE_CODE;
  if (bases >= 4)
    code = runs >= 4 ? WALK_OFF_GRAND_SLAM_ACHIEVEMENT : WALK_OFF_HOME_RUN_ACHIEVEMENT;
  game->post_game_note(game->batting_team, game->batter, code, batter_game_line(game), RUFT_STRING());
}

void credit_hit(GAME* game, int bases, bool with_versus)
{
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_batting.ab = 1;
  game->work_batting.h = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.ab = 1;
  game->work_pitching.ha = 1;
  game->work_pitching.tb = static_cast<int16>(bases);
  switch (bases) {
    case 2:
      game->work_batting.d = 1;
      game->work_pitching.da = 1;
      break;
    case 3:
      game->work_batting.t = 1;
      game->work_pitching.ta = 1;
      break;
    case 4:
      game->work_batting.hr = 1;
      game->work_pitching.hra = 1;
      break;
    default:
      break;
  }
  game->credit_plate_appearance();
  auto* record = HITS_SERVICES::record_batter_vs_pitcher ? HITS_SERVICES::record_batter_vs_pitcher
                                                         : GROUND_OUT_SERVICES::record_batter_vs_pitcher;
  if (with_versus && game->league_state > 2 && record && game->batter)
    record(game, game->batter, game->scheduled_game ? game->scheduled_game->game_type : 0,
           game->pitcher ? game->pitcher->id : 0, PA_SINGLE + bases - 1);
}

void count_hit(GAME* game)
{
  ++game->half_inning_hits;
  ++game->half_inning_baserunners;
  if (SCHEDULED_GAME* s = game->scheduled_game) {
    uint8& hits = game->batting_team == 0 ? s->hits0 : s->hits1;
    if (hits < 255)
      ++hits;
  }
}

void check_records(GAME* game, int kind)
{
  if (BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, kind);
}

void injury_check(GAME* game, PLAYER* player, int kind)
{
  if (PLAY_HOOKS::check_in_game_injury && player)
    PLAY_HOOKS::check_in_game_injury(game, player, kind);
}

void ball_marker(GAME* game, bool explicit_location, int32 location)
{
  if (BASES_SERVICES::place_ball_marker)
    BASES_SERVICES::place_ball_marker(game, explicit_location ? 1 : 0, location);
}

void seat_batter(GAME* game, int base)
{
  // Once the winning run is in the game is over: the batter takes first
  // only, so the runners in his way always have a base to move up to.
  if (base > 0 && base <= 2 && game->is_game_over())
    base = 0;
  bool blocked = false;
  for (int b = 0; b <= std::min(base, 2); ++b)
    blocked = blocked || game->runners[b] != nullptr;
  if (game->outs < 3 && base <= 2 && blocked) {
    // The advances stop once the winning run is in: the runners in the
    // batter's way move up without a play, in order and never sharing a
    // base; one with no base left leaves the bases without a run.
    PLAYER* placed[3] = {};
    int next = base + 1;
    for (int b = 0; b <= 2; ++b) {
      if (!game->runners[b])
        continue;
      const int to = std::max(b, next);
      if (to > 2)
        break;
      placed[to] = game->runners[b];
      next = to + 1;
    }
    for (int b = 0; b <= 2; ++b)
      game->runners[b] = placed[b];
  }
  game->put_batter_on_base(base);
}

bool offer_next_base(GAME* game, int base)
{
  if (!game->runners[base] || !HITS_SERVICES::advance_base_close)
    return false;
  return HITS_SERVICES::advance_base_close(game, base);
}

}  // namespace hits_detail

using namespace hits_detail;

// ---- Pure parts

int single_outfield_error_value(int error_rating, int card_adjustment, bool skip_experience, int experience,
                                int position_rating, bool hard_ball, bool runners_on)
{
  int e = 260 - error_rating + card_adjustment;
  if (!skip_experience) {
    const int x = experience;
    const int y = position_rating;
    const int mixed = e + round_half_away((200.0 - y) * (200.0 - x) / 200.0);
    if (x < 20) {
      if (y < 20)
        e = 4 * e + 200;
      else if (y < 50)
        e = 3 * e + 150;
      else
        e = mixed;
    } else if (x < 50) {
      e = y < 50 ? 3 * e + 150 : mixed;
    } else if (x < 100) {
      e = y >= 50 ? mixed : 2 * e + 100;
    } else if (x < 200) {
      e = mixed;
    }
  }
  if (hard_ball)
    e = static_cast<int>(e * 1.25);
  if (runners_on)
    e *= 2;
  return std::max(e, 10);
}

RUFT_STRING walk_off_sentence(int bases, int runs, const RUFT_STRING& team_tag, const RUFT_STRING& date,
                              int winner_runs, int loser_runs, int inning)
{
  RUFT_STRING note;
  const int forms = std::clamp(runs, 1, 3);
  if (bases == 2) {
    static const char* const texts[3] = {
        "Walk-off RBI double versus the %team on %date, final score %wr-%lr%xi.",
        "Walk-off 2-RBI double versus the %team on %date, final score %wr-%lr%xi.",
        "Walk-off 3-RBI double versus the %team on %date, final score %wr-%lr%xi."};
    note.set(translate(1, texts[forms - 1]));
    RUFT_STRING extra;
    if (inning > 9)
      extra.format(translate(1, " (%d)"), inning);
    RUFT_STRING w, l;
    w.set_int(winner_runs);
    l.set_int(loser_runs);
    replace_once(note, "%team", team_tag.c_str());
    replace_once(note, "%date", date.c_str());
    replace_once(note, "%wr", w.c_str());
    replace_once(note, "%lr", l.c_str());
    replace_once(note, "%xi", extra.c_str());
    return note;
  }
  RUFT_STRING walk;
  if (bases == 1) {
    static const char* const texts[4] = {"Walk-off single", " Walk-off RBI single", " Walk-off 2-RBI single",
                                         " Walk-off 3-RBI single"};
    walk.set(translate(1, texts[runs >= 1 && runs <= 3 ? runs : 0]));
  } else if (bases == 3) {
    static const char* const texts[3] = {"Walk-off RBI triple", "Walk-off 2-RBI triple", "Walk-off 3-RBI triple"};
    walk.set(translate(1, texts[forms - 1]));
  } else {
    static const char* const texts[4] = {"Walk-off solo home run", "Walk-off 2-run home run",
                                         "Walk-off 3-run home run", "Walk-off GRAND SLAM"};
    walk.set(translate(1, texts[std::clamp(runs, 1, 4) - 1]));
  }
  note.set(translate(1, "%walkstr versus the %teamname on %date , final score %number1-%number2 ",
                     "EX: Walk-off single versus the AAA team on 1/25/2021 , final score 3-5 "));
  RUFT_STRING w, l;
  w.set_int(winner_runs);
  l.set_int(loser_runs);
  replace_once(note, "%walkstr", walk.c_str());
  replace_once(note, "%teamname", team_tag.c_str());
  replace_once(note, "%date", date.c_str());
  replace_once(note, "%number1", w.c_str());
  replace_once(note, "%number2", l.c_str());
  if (inning > 9)
    note.append_format(" (%d)", inning);
  if (bases != 3)
    note += ".";
  return note;
}

// ---- The single

namespace {

bool is_outfielder(int position) { return position >= 7 && position <= 9; }

// The description code of the single (hit_description), changed only where
// a rule applies.
void describe_single(GAME* game)
{
  const int f = game->fielder;
  const bool infield_single = game->infield_hit_candidate != 0;
  const ALIGNMENT_SPOT spot = alignment_spot(game, f);
  const int a = location_depth_band(game, spot.zone, spot.depth);
  const int b = location_depth_band(game, game->ball_location, -1.0);
  if (infield_single && f >= 3 && f <= 6) {
    PLAYER* fielder = game->get_fielder(f);
    const int spot_zone = location_column(spot.zone);
    if (game->ball_speed_class == 0) {
      if (f >= 4) {
        if (f == 5 && b <= a && spot_zone >= location_column(game->ball_location) && draw(0, 99) < 50)
          game->hit_description = HIT_DESC_BARE_HAND;
        else if (game->batted_ball_type == 0 && b < a - 1)
          game->hit_description = HIT_DESC_SLOW_ROLLER;
        else if (b < a) {
          if (draw(0, 99) < 50)
            game->hit_description = HIT_DESC_SLOW_ROLLER;
          else if (game->infield_hit)
            game->hit_description = HIT_DESC_CHARGING;
        }
      }
    } else {
      if (std::abs(spot_zone - game->ball_zone) <= 1 && draw(0, 99) < 50)
        game->hit_description = HIT_DESC_NEAR_FIELDER;
      else if (spot_zone != game->ball_zone)
        game->hit_description = HIT_DESC_DIVING;
      else if (f >= 4 && b < a && game->infield_hit)
        game->hit_description = HIT_DESC_CHARGING;
      if (game->infield_hit) {
        bool beat = game->ball_speed_class == 2;
        if (game->ball_speed_class == 1) {
          const int error = get_hit_player_values(game, fielder).infield_error;
          beat = draw(1, 400) > error || f == 3;
        }
        if (beat)
          game->hit_description = game->hit_description == HIT_DESC_HARD_OFF_PITCHER ||
                                          game->hit_description == HIT_DESC_DIVING
                                      ? HIT_DESC_BEAT_THROW_DIVING
                                      : HIT_DESC_BEAT_THROW;
      }
    }
  } else if (infield_single && f == 1) {
    if (game->ball_speed_class == 1)
      game->hit_description = HIT_DESC_NEAR_FIELDER;
    else if (game->ball_speed_class == 2)
      game->hit_description = HIT_DESC_HARD_OFF_PITCHER;
  }

  // The outfielder's catch that nearly was, and the balls out of reach.
  if (!is_outfielder(f))
    return;
  const int x = outfield_zone_of_ball(game, spot.zone, spot.depth);
  const int w = location_sector(spot.zone);
  const int sector = game->ball_sector;
  const int fc = game->flight_class;
  const bool line_drive = game->batted_ball_type == 1;
  if (line_drive && !infield_single && game->play_difficulty <= 4 &&
      ((fc == x - 1 && w == sector) || (fc == x && std::abs(w - sector) == 1))) {
    const int range = get_hit_player_values(game, game->get_fielder(f)).outfield_range;
    if (draw(1, 500) < range * game->play_difficulty + 50)
      game->hit_description = draw(0, 99) < 50 ? HIT_DESC_HARD_OFF_PITCHER : HIT_DESC_SHOESTRING;
    return;
  }
  if (game->play_difficulty != PLAY_OUT_OF_REACH)
    return;
  const bool empty_or_third_only = !game->runners[0] && !game->runners[1];
  if (line_drive && fc < x && std::abs(w - sector) <= 1 && empty_or_third_only) {
    game->hit_description = HIT_DESC_NEAR_FIELDER;
    return;
  }
  if ((game->batted_ball_type == 0 || line_drive) &&
      outfield_zone_of_ball(game, game->ball_location, game->play_random_2) == 0 && game->runners_before_play[1])
    game->hit_description = HIT_DESC_CHARGING;
}

int error_percent(const GAME* game, int position)
{
  int modifier = 100;
  if (FIELDING_ERROR_SERVICES::fielding_error_frequency)
    modifier = FIELDING_ERROR_SERVICES::fielding_error_frequency();
  else
    modifier = play_engine_percent("GAME_FIELDING_ERROR_FREQUENCY");
  double factor = 1.0;
  if (FIELDING_ERROR_SERVICES::error_factor)
    factor = FIELDING_ERROR_SERVICES::error_factor(game, position);
  else if (game->league && position >= 0 && position < 10)
    factor = game->league->position_error_modifiers[position];
  return round_half_away(modifier * factor);
}

// The outfielder lets the single get by him; true when he did and the play
// is booked (runners, batter on second, the error).
bool outfield_error_on_single(GAME* game)
{
  const int of = game->retrieving_outfielder;
  if (game->hit_description == HIT_DESC_CHARGING || !is_outfielder(of) || game->batted_ball_type == 3)
    return false;
  if (game->batted_ball_type == 2 && draw(1, 10) != 1)
    return false;
  PLAYER* player = game->get_fielder(of);
  if (!player)
    return false;
  const HIT_PLAYER_VALUES v = get_hit_player_values(game, player);
  const bool card = card_mode_on();
  const int adjustment =
      card && HITS_SERVICES::card_error_adjustment ? HITS_SERVICES::card_error_adjustment(game, of) : 0;
  int experience = player->ratings.fielding_experience[of];
  int rating = fielding_position_rating(game, of, true);
  if (HITS_SERVICES::position_values)
    HITS_SERVICES::position_values(game, player, of, &experience, &rating);
  const bool skip = card && league_level(game) == CARD_TOURNAMENT_LEVEL;
  const int e = single_outfield_error_value(v.outfield_error, adjustment, skip, experience, rating,
                                            game->ball_speed_class == 2, game->count_runners() > 0);
  ERROR_CHANCE chance;
  chance.possible = true;
  chance.value = e;
  chance.scale = 25000;
  chance.percent = error_percent(game, of);
  if (!roll_error(chance))
    return false;

  game->error_on_play = 1;
  narrate(game, PLAY_EVENT_ERROR, SINGLE_ERROR_KIND, of);
  game->advance_runner(2, 1);
  // The earned-run reconstruction moves everybody by the single's one base
  // (charge_earned_runs), so the error's extra base is not counted for the
  // runners; the batter reached on a hit, not on the error.
  game->advance_runner(1, 2);
  game->advance_runner(0, 2);
  seat_batter(game, 1);
  if (GAME::BASES_MARKS* m = game->get_bases_marks(game->batter, false))
    m->reached_on_error = 0;
  ++game->half_inning_errors;
  game->charge_error(of, false);
  tally(game, TALLY_OUTFIELD_ERRORS_ON_SINGLES, of);
  return true;
}

// A runner hit by the batted ball is out; the batter gets the single.
void runner_hit_by_ball(GAME* game, int base)
{
  PLAYER* runner = game->runners[base];
  game->infield_hit_candidate = 1;
  narrate(game, PLAY_EVENT_SINGLE, base == 0 ? SINGLE_EVENT_FIRST_RUNNER_HIT : SINGLE_EVENT_SECOND_RUNNER_HIT);
  game->runners[base] = nullptr;
  // An out runner no longer takes part in the earned-run reconstruction.
  const int index = game->earned_run_runners.index_of(runner);
  if (index >= 0)
    game->earned_run_runners.remove_at(index);
  // The putout goes to the fielder nearest the ball.
  game->credit_putout(game->fielder);
  game->add_out();
  if (base == 1 && game->outs < 3)
    game->advance_runner(0, 1);
  seat_batter(game, 0);
  add_scoring_line(game, PA_SINGLE, 2, 0);
}

// The clean single with the runners' extra bases.
void clean_single(GAME* game)
{
  const bool infield_single = game->infield_hit_candidate != 0;
  if (game->fielder >= 1 && game->fielder <= 6 && game->batted_ball_type == 1 && !infield_single &&
      game->retrieving_outfielder > 0)
    game->fielder = game->retrieving_outfielder;
  narrate(game, PLAY_EVENT_SINGLE, SINGLE_EVENT_CLEAN);
  if (infield_single && (game->fielder == 1 || game->fielder == 2) && game->outs < 2) {
    if (!game->runners[2])
      game->advance_runner(1, 1);
  } else {
    game->advance_runner(2, 1);
    game->advance_runner(1, 1);
  }
  game->advance_runner(0, 1);
  seat_batter(game, 0);
  if (game->retrieving_outfielder > 0)
    game->fielder = game->retrieving_outfielder;

  if (!infield_single && (game->batted_ball_type != 3 || game->outs == 2) && game->outs < 3) {
    PLAYER* from_first = game->runners_before_play[0];
    PLAYER* from_second = game->runners_before_play[1];
    if (from_first && game->runner_going[0] && game->runners[1] == from_first) {
      game->advance_runner(1, 1);
    } else if (from_second && game->runner_going[1] && game->runners[2] == from_second) {
      game->advance_runner(2, 1);
    } else {
      const int lead = game->runners[2] ? 2 : (game->runners[1] ? 1 : -1);
      if (lead >= 0 && !offer_next_base(game, lead))
        narrate(game, PLAY_EVENT_RUNNER_HOLDS, lead);
    }
  }
  add_scoring_line(game, PA_SINGLE, 0, 0);
}

void single_walk_off_note(GAME* game)
{
  if (counts_for_achievements(game) && is_walk_off(game))
    walk_off_note(game, 1);
}

}  // namespace

void handle_single(GAME* game, bool forced)
{
  if (!game || !game->batter)
    return;
  game->fill_play_record(PA_SINGLE);
  game->new_short_batting_line();
  describe_single(game);

  if (game->batted_ball_type == 0 && game->ball_location >= 0 && game->ball_location < 11 &&
      !game->infield_hit_candidate) {
    game->infield_hit_candidate = 1;
    game->play_difficulty = PLAY_VERY_HARD;
  }
  if (game->infield_hit_candidate && game->batted_ball_type == 0)
    decide_ground_ball_breaks(game);
  else
    decide_runner_breaks(game);

  bool remark = true;
  const bool infield_single = game->infield_hit_candidate != 0;
  bool ordinary = false;
  if (forced) {
    game->advance_runner(0, 1);
    seat_batter(game, 0);
    remark = false;
  } else if (infield_single) {
    if (game->runners[2] && game->get_runs(0) == game->get_runs(1) && game->batting_team == 1 &&
        game->get_inning() >= 9) {
      game->receiver = 2;
      game->close_play = 1;
      narrate(game, PLAY_EVENT_SINGLE, SINGLE_EVENT_WALK_OFF_INFIELD);
      game->advance_runner(2, 1);
      // The winning run is in; the others take their base without a play.
      game->advance_runner(1, 1, true);
      game->advance_runner(0, 1, true);
      seat_batter(game, 0);
      add_scoring_line(game, PA_SINGLE, 0, 0);
    } else {
      game->receiver = game->fielder == 3 ? 1 : 3;
      ordinary = true;
    }
  } else if (outfield_error_on_single(game)) {
    remark = false;
  } else {
    ordinary = true;
  }

  if (ordinary) {
    const int of = game->retrieving_outfielder;
    const bool can_stretch = !game->runners[0] && is_outfielder(of) && game->batted_ball_type == 2;
    if (can_stretch && draw(1, 5000) < 220 - get_hit_player_values(game, game->batter).baserunning &&
        !(game->get_inning() >= 9 && game->is_score_within(game->count_runners()))) {
      game->fielder = of;
      game->receiver = second_base_cover(game, false, -1);
      game->close_play = draw(0, 99) < 50 ? 1 : 0;
      narrate(game, PLAY_EVENT_SINGLE, SINGLE_EVENT_OUT_STRETCHING);
      game->advance_runner(2, 1);
      game->advance_runner(1, 2);
      game->credit_assist(of);
      game->credit_putout(game->receiver);
      add_outfield_assist_note(game, of, game->batter, 1);
      game->put_batter_out();
      add_scoring_line(game, PA_SINGLE, 1, 0);
      remark = false;
    } else if (game->ball_speed_class == 2 && game->batted_ball_type == 0 && game->ball_zone == 7 &&
               game->runners[0] && draw(1, 150) == 1) {
      runner_hit_by_ball(game, 0);
      remark = false;
    } else if (game->ball_speed_class == 2 && game->batted_ball_type == 0 && game->ball_zone == 3 &&
               game->runners[1] && draw(1, 150) == 1) {
      runner_hit_by_ball(game, 1);
      remark = false;
    } else if (HITS_SERVICES::run_odd_play && HITS_SERVICES::run_odd_play(game, 2)) {
      remark = false;
    } else {
      clean_single(game);
    }
  }

  // Singles join the batter-versus-pitcher record like every other result.
  credit_hit(game, 1, true);
  game->record_fielding_chance(0, 0);
  count_hit(game);
  if (remark)
    narrate(game, PLAY_EVENT_PLAY_REMARK, 6);
  check_records(game, PA_SINGLE);
  single_walk_off_note(game);
  if (game->infield_hit_candidate && game->runners[0] == game->batter)
    injury_check(game, game->batter, 1);
}

// ---- Installation

void install_hits()
{
  PLAY_HOOKS::result_handlers[PA_SINGLE] = [](GAME* game) { handle_single(game, false); };
  PLAY_HOOKS::result_handlers[PA_DOUBLE] = handle_double;
  PLAY_HOOKS::result_handlers[PA_TRIPLE] = handle_triple;
  PLAY_HOOKS::result_handlers[PA_HOME_RUN] = handle_home_run;
}
