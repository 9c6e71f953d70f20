// The fly-out handler: description of the catch, the tag-up question, the
// line-drive triple play, runners doubled off, the hard catch's injury
// chance and the plate appearance (an at-bat or a sacrifice fly).
#include "fly_outs.h"


#include "bases_outs.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "game_steps.h"
#include "hits.h"
#include "league.h"
#include "narration.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scoring_lines.h"
#include "team.h"
#include "translation.h"

bool (*FLY_OUT_SERVICES::advance_base_close)(GAME*, int) = nullptr;
void (*FLY_OUT_SERVICES::decide_runner_breaks)(GAME*) = nullptr;
void (*FLY_OUT_SERVICES::player_values)(const GAME*, const PLAYER*, FLY_OUT_PLAYER_VALUES*) = nullptr;
double (*FLY_OUT_SERVICES::line_double_play_factor)(const GAME*) = nullptr;
RUFT_STRING (*FLY_OUT_SERVICES::team_name_tag)(const GAME*, int) = nullptr;
bool (*FLY_OUT_SERVICES::developer_tools)() = nullptr;
void (*FLY_OUT_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

namespace {

using SERVICES = FLY_OUT_SERVICES;

int draw(int low, int high) { return random_int_in_range(low, high); }


int engine_percent(const char* key) { return play_engine_percent(key); }

void tally(GAME* game, const char* name, int key)
{
  play_tally(SERVICES::developer_tally, SERVICES::developer_tools, game, name, key);
}

bool is_outfielder(int position) { return position >= 7 && position <= 9; }
bool is_infielder(int position) { return position >= 1 && position <= 6; }

int baserunning_of(const GAME* game, const PLAYER* runner)
{
  return get_fly_out_player_values(game, runner).baserunning;
}

int count_on_base(const GAME* game)
{
  int n = 0;
  for (PLAYER* r : game->runners)
    n += r ? 1 : 0;
  return n;
}

RUFT_STRING team_tag(const GAME* game, int side) { return play_team_tag(game, side, SERVICES::team_name_tag); }

// Step 2: the description code of the catch.
void describe_catch(GAME* game)
{
  const int t = game->batted_ball_type;
  const int d = game->play_difficulty;
  const bool r = game->range_changed_result != 0;
  const int f = game->fielder;
  if ((r || game->wind_decided) && game->pa_result_before_range == PA_HOME_RUN) {
    game->hit_description = FLY_DESC_AT_THE_WALL;
    game->play_random_2 = static_cast<float>(draw(1, 5)) / 100.0f;
    game->ball_location = wall_location_of(game->ball_location);
    return;
  }
  if (t == 3)
    game->hit_description = FLY_DESC_ROUTINE;
  else if (t == 2 && d < 2 && !r)
    game->hit_description = FLY_DESC_ROUTINE;

  if (is_outfielder(f) && (t == 2 || (t == 1 && (d > 1 || r)))) {
    bool apply = true;
    if (d < 3 && !r)
      apply = (d == 2 && draw(0, 99) < 50) || (t == 2 && game->flight_class == 4);
    if (!apply)
      return;
    const ALIGNMENT_SPOT spot = alignment_spot(game, f);
    if (t == 2 && game->flight_class == 4) {
      game->hit_description = FLY_DESC_AT_THE_WALL;
    } else if (t == 2 && d > 2 && game->flight_class <= outfield_zone_of_ball(game, spot.zone, spot.depth)) {
      game->hit_description = FLY_DESC_RUNNING;
    } else if (t == 1) {
      if (draw(1, 100) < d + 5)
        game->hit_description = FLY_DESC_SHOESTRING;
      else
        game->hit_description = draw(1, 4) == 1 ? FLY_DESC_DIVING : FLY_DESC_RUNNING;
    } else if (r && (t == 1 || d > 2) && location_sector(spot.zone) != game->ball_sector && d > 1) {
      // The catch-type rule: a range play away from his spot.
      game->hit_description = draw(1, 4) == 1 ? FLY_DESC_DIVING : FLY_DESC_RUNNING;
    }
    return;
  }
  if (f >= 3 && f <= 6 && t == 1 && (d > 1 || r)) {
    const ALIGNMENT_SPOT spot = alignment_spot(game, f);
    if (location_column(spot.zone) == location_column(game->ball_location)) {
      if (spot.zone == location_toward_plate(game->ball_location)) {
        game->hit_description = FLY_DESC_AT_THE_WALL;
        game->ball_location = spot.zone;
        game->play_random_1 = (game->play_random_1 + 3.0f) / 4.0f;
      }
    } else {
      game->hit_description = FLY_DESC_RUNNING;
    }
  }
}

// Step 3: the lead runner may tag up with no play made on him.
void decide_free_tag_up(GAME* game)
{
  game->infield_hit = 0;
  const int fc = game->flight_class;
  const int d = game->play_difficulty;
  if (game->runners[2]) {
    if (fc < 2)
      return;
    if (fc == 4 || d > 2) {
      game->infield_hit = 1;
      return;
    }
    const int side = game->batting_team;
    if (game->get_inning() >= 9 && fc == 3 && (side == 0 || side == 1) &&
        game->get_runs(1 - side) - game->get_runs(side) > count_on_base(game)) {
      game->infield_hit = 1;
      return;
    }
    const FLY_OUT_PLAYER_VALUES runner = get_fly_out_player_values(game, game->runners[2]);
    const int s = round_half_away(1.5 * round_half_away((runner.speed + 2.0 * runner.baserunning) / 3.0));
    const int a = get_fly_out_player_values(game, game->get_fielder(game->fielder)).outfield_arm;
    if (random_chance(400, s - a, 100))
      game->infield_hit = 1;
  } else if (game->runners[1]) {
    if (fc == 4 || (fc == 3 && (game->ball_sector > 2 || d > 2)))
      game->infield_hit = 1;
  }
}

// A runner for the triple play: going, or caught off the base by a draw.
bool caught_off_base(const GAME* game, int base)
{
  if (game->runner_going[base])
    return true;
  return random_int_1_to_n(baserunning_of(game, game->runners[base]) + 200) < 101;
}

// Step 5; true when the line drive became a triple play.
bool try_triple_play(GAME* game, int rating)
{
  if (game->outs != 0 || game->batted_ball_type != 1 || !game->runners[0] || !game->runners[1])
    return false;
  if (!caught_off_base(game, 0) || !caught_off_base(game, 1))
    return false;
  const bool first_going = game->runner_going[0] != 0;
  const bool second_going = game->runner_going[1] != 0;
  const int f = game->fielder;
  const TRIPLE_PLAY_CHANCE chance =
      triple_play_chance(rating, first_going, second_going, game->flight_class, is_infielder(f));
  if (!random_chance(chance.scale, chance.value, engine_percent(SETTING_TRIPLE_PLAY_FREQUENCY)))
    return false;

  bool unassisted = false;
  if (first_going && second_going && is_infielder(f) && game->ball_sector >= 2 && game->ball_sector <= 4 &&
      location_depth_band(game, game->ball_location, -1.0) == 2)
    unassisted = draw(1, 10) == 1;
  if (unassisted) {
    game->receiver = f;
    game->relay_fielder = f;
  } else {
    game->receiver = second_base_cover(game, true, -1);
    game->relay_fielder = 3;
  }
  const int receiver = game->receiver;
  const int relay = game->relay_fielder;
  const int kind = unassisted ? FLY_TP_UNASSISTED : FLY_TP_ASSISTED;
  narrate(game, PLAY_EVENT_TRIPLE_PLAY, kind);
  // A fielder who makes more than one of the outs is named once.
  game->append_triple_play_text(f, receiver != f ? receiver : 0, relay != receiver ? relay : 0);
  game->credit_putout(f);
  game->put_batter_out();
  if (receiver != f)
    game->credit_assist(f);
  game->credit_putout(receiver);
  if (relay != receiver)
    game->credit_assist(receiver);
  game->add_out();
  game->credit_putout(relay);
  game->add_out();
  game->credit_triple_play(f);
  if (receiver != f)
    game->credit_triple_play(receiver);
  if (relay != receiver)
    game->credit_triple_play(relay);
  const int side = game->fielding_team;
  if (side == 0 || side == 1)
    ++game->triple_plays[side];
  game->play_happened = 1;

  const RUFT_STRING team = team_tag(game, game->batting_team);
  int at = 0;
  if (unassisted) {
    RUFT_STRING note(translate(1, "Unassisted Triple Play by %playername vs. %teamname !!!",
                               "EX: Unassisted Triple Play by Jone vs. AAA team !!!"));
    PLAYER* player = game->get_fielder(f);
    note.replace_next("%playername", player ? player->get_last_name_text().c_str() : "", &at);
    note.replace_next("%teamname", team.c_str(), &at);
    game->post_game_note(side, player, NOTE_UNASSISTED_TRIPLE_PLAY, note, RUFT_STRING());
  } else {
    RUFT_STRING note(translate(1, "Flyball Triple Play! %bpstr vs. %teamname",
                               "EX: Flyball Triple Play! 5-4-3 vs. AAA team"));
    note.replace_next("%bpstr", triple_play_positions_text(f, receiver, relay).c_str(), &at);
    note.replace_next("%teamname", team.c_str(), &at);
    game->post_game_note(side, nullptr, NOTE_TRIPLE_PLAY, note, RUFT_STRING());
  }
  game->count_league_double_play();
  game->runners[0] = nullptr;
  game->runners[1] = nullptr;
  add_scoring_line(game, PA_FLY_OUT, 2, 0);
  tally(game, TALLY_FLY_TRIPLE_PLAYS, f);
  return true;
}

// The runner on base is doubled off: credits, texts, the out.
void double_off(GAME* game, int base)
{
  const int f = game->fielder;
  const int receiver = game->receiver;
  PLAYER* runner = game->runners[base];
  if (f != receiver)
    game->credit_assist(f);
  game->credit_putout(receiver);
  game->credit_double_play(f);
  if (receiver != f)
    game->credit_double_play(receiver);
  game->append_double_play_text(f, receiver != f ? receiver : 0, 0);
  const int side = game->fielding_team;
  if (side == 0 || side == 1)
    ++game->double_plays[side];
  if (game->half_inning_left_on_base > 0)
    --game->half_inning_left_on_base;
  if (is_outfielder(f) && f != receiver)
    add_outfield_assist_note(game, f, runner, base);
  narrate(game, PLAY_EVENT_DOUBLE_PLAY, f == receiver ? FLY_DP_UNASSISTED : FLY_DP_ASSISTED, base + 1);
  game->add_out();
  game->count_league_double_play();
  game->runners[base] = nullptr;
  tally(game, TALLY_FLY_DOUBLE_OFFS, 10 * f + receiver);
}

void got_back(GAME* game, int base)
{
  narrate(game, PLAY_EVENT_DOUBLE_PLAY, game->fielder == game->receiver ? FLY_DP_UNASSISTED : FLY_DP_ASSISTED,
          base + 1, 1);
}

// The outfielder's own double play: a rare catch-and-run to the base.
void maybe_unassisted(GAME* game, int base)
{
  const int f = game->fielder;
  const int own[3] = {9, 8, 7};  // first: right fielder, second: center, third: left
  const int odds[3] = {500, 300, 500};
  if (f == own[base] && game->flight_class == 1 && game->runner_going[base] && draw(1, odds[base]) == 1)
    game->receiver = f;
}

// Step 7 after an outfielder's catch; true when a case decided the play.
bool outfield_double_off(GAME* game, int rating, int percent)
{
  const bool line = game->batted_ball_type == 1;
  const int shallow = game->flight_class == 1 ? 100 : 0;
  // The scale of a going runner on second: 10000 behind a runner on third
  // who stayed (or was not tried), 1000 with third empty.
  const int scale_second = game->runners[2] ? 10000 : 1000;
  if (PLAYER* runner = game->runners[2]) {
    const bool going = game->runner_going[2] != 0;
    const int br = baserunning_of(game, runner);
    if (going || br <= 50) {
      int v = rating + (going ? 150 : 0) + (line ? 200 : 0) + shallow - (game->ball_sector < 3 ? 300 : 0) - 2 * br;
      game->receiver = 5;
      if (random_chance(going ? 1000 : 10000, v, percent)) {
        maybe_unassisted(game, 2);
        double_off(game, 2);
        return true;
      }
      if (going) {
        got_back(game, 2);
        return true;
      }
    }
  }
  if (PLAYER* runner = game->runners[1]) {
    const bool going = game->runner_going[1] != 0;
    const int br = baserunning_of(game, runner);
    if (going || random_int_1_to_n(br + 200) <= 50) {
      int v = rating + (going ? 300 : 0) + (line ? 200 : 0) + shallow - 2 * br;
      game->receiver = second_base_cover(game, false, -1);
      if (random_chance(going ? scale_second : 3000, v, percent)) {
        maybe_unassisted(game, 1);
        double_off(game, 1);
        return true;
      }
      if (going || draw(1, 100) == 1) {
        got_back(game, 1);
        return true;
      }
    }
  }
  if (PLAYER* runner = game->runners[0]) {
    const bool going = game->runner_going[0] != 0;
    const int br = baserunning_of(game, runner);
    if (going || random_int_1_to_n(br + 200) <= 50) {
      int v = rating + (going ? 300 : 0) + (line ? 200 : 0) + shallow - (game->ball_sector < 4 ? 0 : 300) - 2 * br;
      game->receiver = 3;
      if (random_chance(going ? 5000 : 10000, v, percent)) {
        maybe_unassisted(game, 0);
        double_off(game, 0);
        return true;
      }
      if (going || draw(1, 100) == 1) {
        got_back(game, 0);
        return true;
      }
    }
  }
  game->receiver = 0;
  return false;
}

// Step 7 after an infielder's catch of a line drive.
bool infield_double_off(GAME* game, int rating, int percent)
{
  const int f = game->fielder;
  if (PLAYER* runner = game->runners[2]) {
    const int32 third_spot = alignment_spot(game, 5).zone;
    const bool guarding = third_spot == 29 || third_spot == 30 || third_spot == 31 || third_spot == 38;
    if (!guarding) {
      const bool going = game->runner_going[2] != 0;
      const int v = going ? 3000 : 2 * rating - baserunning_of(game, runner) + (f == 5 ? 200 : 0);
      game->receiver = 5;
      if (random_chance(3000, v, percent)) {
        double_off(game, 2);
        return true;
      }
      if (going || draw(1, 30) == 1) {
        got_back(game, 2);
        return true;
      }
    }
  }
  if (PLAYER* runner = game->runners[1]) {
    const bool going = game->runner_going[1] != 0;
    const int v = going ? 2000
                        : 2 * (rating - baserunning_of(game, runner)) + (f == 6 ? 300 : 0) + (f == 4 ? 300 : 0);
    game->receiver = second_base_cover(game, true, -1);
    if (random_chance(2000, v, percent)) {
      double_off(game, 1);
      return true;
    }
    if (going || draw(1, 30) == 1) {
      got_back(game, 1);
      return true;
    }
  }
  if (PLAYER* runner = game->runners[0]) {
    const bool going = game->runner_going[0] != 0;
    int v = rating - baserunning_of(game, runner);
    if (f == 3)
      v += 500;
    else if (f == 1)
      v += 200;
    else if (f == 5)
      v -= 150;
    else if (f == 6)
      v -= 100;
    if (going)
      v = 1000;
    game->receiver = 3;
    if (random_chance(1000, v, percent)) {
      double_off(game, 0);
      return true;
    }
    if (going || draw(1, 30) == 1) {
      got_back(game, 0);
      return true;
    }
  }
  game->receiver = 0;
  return false;
}

// Step 8: the lead runner may tag up.
void offer_tag_up(GAME* game)
{
  if (game->outs >= 3)
    return;
  const int lead = game->runners[2] ? 2 : (game->runners[1] ? 1 : (game->runners[0] ? 0 : -1));
  if (lead < 0)
    return;
  PLAYER* runner = game->runners[lead];
  bool (*decide)(GAME*, int) = SERVICES::advance_base_close ? SERVICES::advance_base_close
                                                             : HITS_SERVICES::advance_base_close;
  const bool advanced = decide && decide(game, lead);
  if (!advanced) {
    narrate(game, PLAY_EVENT_RUNNER_HOLDS, lead);
    return;
  }
  // A run scored on the tag-up is a sacrifice fly.
  if (lead == 2 && game->scoring_runners.index_of(runner) >= 0)
    game->sacrifice = 1;
}

}  // namespace

// ---- Pure parts

int32 wall_location_of(int32 location)
{
  static const int32 walls[34] = {92, 92, 92, 92, 91, 90, 90, 90, 90, 90, 90, 91, 91, 95, 95, 95, 95,
                                  93, 93, 93, 93, 94, 94, 94, 94, 96, 97, 97, 97, 97, 97, 97, 96, 96};
  if (location >= 44 && location <= 77)
    return walls[location - 44];
  return 93;
}

TRIPLE_PLAY_CHANCE triple_play_chance(int rating, bool first_going, bool second_going, int flight_class,
                                      bool infielder)
{
  TRIPLE_PLAY_CHANCE c;
  c.value = rating + (first_going ? 600 : 100);
  if (second_going)
    c.value += 500;
  if (flight_class == 1)
    c.value += 100;
  if (infielder)
    c.value += 1000;
  c.scale = first_going ? 2000 : 10000;
  return c;
}

RUFT_STRING triple_play_positions_text(int fielder, int receiver, int relay)
{
  RUFT_STRING text;
  text.format("%d", fielder);
  if (receiver != fielder)
    text.append_format("-%d", receiver);
  if (relay != receiver)
    text.append_format("-%d", relay);
  return text;
}

int line_double_play_percent(int frequency, double league_factor)
{
  return round_half_away(frequency * league_factor);
}

FLY_OUT_PLAYER_VALUES get_fly_out_player_values(const GAME* game, const PLAYER* player)
{
  return play_player_values(SERVICES::player_values, game, player, [&](FLY_OUT_PLAYER_VALUES& v) {
    const FIELDING_PLAYER_VALUES f = get_fielding_player_values(game, player);
    v.speed = f.speed;
    v.baserunning = f.baserunning;
    v.outfield_arm = player->ratings.fielding.outfield_arm;
  });
}

// ---- The handler

void handle_fly_out(GAME* game)
{
  if (!game)
    return;
  // Step 1.
  game->fill_play_record(PA_FLY_OUT);
  game->new_short_batting_line();
  if (game->play_difficulty == 5)
    game->play_difficulty = 4;
  if (game->fielder < 1 || game->fielder > 9)
    game->fielder = 8;  // a catch nobody placed goes to the center fielder

  describe_catch(game);
  decide_free_tag_up(game);
  (SERVICES::decide_runner_breaks ? SERVICES::decide_runner_breaks : decide_runner_breaks)(game);
  if (check_fielding_error(game, game->fielder))
    return;

  const int catcher_position = game->fielder;  // before the left/right exchange
  const int rating = fielding_position_rating(game, game->fielder, true);
  if (!try_triple_play(game, rating)) {
    // Step 6: the catch credited to the fielder on the ball's side.
    if (game->ball_sector < 3 && game->fielder == 9)
      game->fielder = 7;
    else if (game->ball_sector > 3 && game->fielder == 7)
      game->fielder = 9;
    narrate(game, PLAY_EVENT_FLY_OUT);
    game->credit_putout(game->fielder);
    game->put_batter_out();

    // Step 7: a runner doubled off.
    game->receiver = 0;
    game->relay_fielder = 0;
    bool decided = false;
    if (game->outs < 3 && count_on_base(game) > 0) {
      double factor = game->league ? game->league->ldp_modifier : 1.0;
      if (SERVICES::line_double_play_factor)
        factor = SERVICES::line_double_play_factor(game);
      const int percent = line_double_play_percent(engine_percent(SETTING_LINE_DOUBLE_PLAY_FREQUENCY), factor);
      const int f = game->fielder;
      if (is_outfielder(f) && game->batted_ball_type != 3 && game->flight_class <= 2)
        decided = outfield_double_off(game, rating, percent);
      else if (is_infielder(f) && game->batted_ball_type == 1)
        decided = infield_double_off(game, rating, percent);
    }
    if (decided) {
      add_scoring_line(game, PA_FLY_OUT, 1, 0);
    } else {
      // Step 8.
      offer_tag_up(game);
      add_scoring_line(game, PA_FLY_OUT, 0, game->sacrifice ? 1 : 0);
    }
  }

  // Step 9: the hard catch.
  if (game->play_difficulty > 1 &&
      (game->hit_description == FLY_DESC_RUNNING || game->hit_description == FLY_DESC_DIVING) &&
      PLAY_HOOKS::check_in_game_injury)
    if (PLAYER* player = game->get_fielder(catcher_position))
      PLAY_HOOKS::check_in_game_injury(game, player, 4);

  // Step 10: the plate appearance.
  const bool sacrifice = game->sacrifice != 0;
  if (game->batter_short_line)
    game->batter_short_line->sac = sacrifice;
  game->start_plate_appearance_lines();
  game->work_batting.pa = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.fb = 1;
  if (sacrifice) {
    game->work_batting.sf = 1;
    game->work_pitching.sf = 1;
  } else {
    game->work_batting.ab = 1;
    game->work_pitching.ab = 1;
  }
  game->credit_plate_appearance();
  if (!sacrifice && BASES_SERVICES::check_game_records && game->batter)
    BASES_SERVICES::check_game_records(game, game->batter, -2);
  game->record_fielding_chance(game->fielder, 1);
  game->sacrifice = 0;
}

void install_fly_outs() { PLAY_HOOKS::result_handlers[PA_FLY_OUT] = handle_fly_out; }
