// Games set up whole for the step machine: a league of two (or more) teams of
// ten players each, a park without rain, the set-up's lineup services
// scripted, and a test pitch engine whose plate appearances end in an out, a
// walk or a single drawn from the calling thread's generator.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "folder.h"
#include "game_end.h"
#include "game_setup.h"
#include "game_simulation.h"
#include "game_steps.h"
#include "park.h"
#include "random_numbers.h"
#include "test_game_fixture.h"

namespace step_test {

// Batting order with a designated hitter: the roster after its pitcher.
inline void fill_lineup(GAME* game, int team, bool)
{
  GAME_SIDE* side = game->get_side(team);
  for (int slot = 0; slot < 9 && slot + 1 < side->game_roster.count; ++slot) {
    auto* player = static_cast<PLAYER*>(side->game_roster.get(slot + 1));
    side->batting_order[slot].player_id = player->id;
    side->batting_order[slot].position = static_cast<uint8>(slot == 8 ? 10 : slot + 2);
  }
}
inline bool place_starter(GAME* game, int team, bool)
{
  GAME_SIDE* side = game->get_side(team);
  side->defense_by_position[1] = game->lookup_player(side->starting_pitcher_id);
  return side->defense_by_position[1] != nullptr;
}
inline void no_lineup(GAME*, int, bool) {}
inline int no_rain_out() { return 3; }
inline GAME_SETTINGS dh_settings(SCHEDULED_GAME* game)
{
  GAME_SETTINGS settings;
  settings.designated_hitter = 1;
  settings.simulated = 1;
  settings.park_id = game->park_id;
  return settings;
}

// Runners move up one base; the batter reaches first.
inline void single(GAME* game)
{
  for (int base = 2; base >= 0; --base)
    game->advance_runner(base);
  game->put_batter_on_base(0);
  SCHEDULED_GAME* s = game->scheduled_game;
  uint8& hits = game->batting_team == 0 ? s->hits0 : s->hits1;
  if (hits < 250)
    ++hits;
}

// The whole plate appearance in one draw: 60 % out, 15 % walk, 25 % single.
inline void drawn_plate_appearance(GAME* game)
{
  const int draw = get_thread_rng()->uniform(0, 99);
  if (draw < 60)
    game->put_batter_out();
  else if (draw < 75)
    game->award_walk(false, false);
  else
    single(game);
  game->elapsed_seconds += 120;
}

// Pitch by pitch: balls, strikes, fouls and balls in play.
inline void throw_pitch(GAME*, PITCH_RECORD* pitch) { pitch->pitch_type = 1; }
inline int drawn_pitch_result(GAME*, const PITCH_RECORD*)
{
  const int draw = get_thread_rng()->uniform(0, 99);
  if (draw < 35)
    return PITCH_BALL;
  if (draw < 55)
    return PITCH_CALLED_STRIKE;
  if (draw < 70)
    return PITCH_FOUL;
  if (draw < 72)
    return PITCH_HIT_BY_PITCH;
  return PITCH_IN_PLAY;
}
inline void drawn_ball_in_play(GAME* game)
{
  if (get_thread_rng()->uniform(0, 99) < 70)
    game->put_batter_out();
  else
    single(game);
}

inline void install_plate_appearance_engine()
{
  GAME_PITCH_ENGINE::choose_pitch = nullptr;
  GAME_PITCH_ENGINE::pitch_result = nullptr;
  GAME_PITCH_ENGINE::ball_in_play = nullptr;
  GAME_PITCH_ENGINE::end_plate_appearance = drawn_plate_appearance;
}
inline void install_pitch_engine()
{
  GAME_PITCH_ENGINE::choose_pitch = throw_pitch;
  GAME_PITCH_ENGINE::pitch_result = drawn_pitch_result;
  GAME_PITCH_ENGINE::ball_in_play = drawn_ball_in_play;
  GAME_PITCH_ENGINE::end_plate_appearance = nullptr;
}
inline void remove_engine()
{
  GAME_PITCH_ENGINE::choose_pitch = nullptr;
  GAME_PITCH_ENGINE::pitch_result = nullptr;
  GAME_PITCH_ENGINE::ball_in_play = nullptr;
  GAME_PITCH_ENGINE::end_plate_appearance = nullptr;
}

// What a finished game leaves to compare.
struct RESULT {
  int runs[2] = {};
  int hits[2] = {};
  int innings = 0;
  int32 elapsed = 0;
  bool operator==(const RESULT&) const = default;
};

}  // namespace step_test

class StepGameFixture : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    char pattern[] = "/tmp/game_steps_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_TRUE(folder.set_path(dir.c_str()));
    for (int i = 12; i < 20; ++i)
      db.add_player(new PLAYER);
    league()->league_state = LEAGUE_STATE_REGULAR_SEASON;
    league()->season_year = 2023;
    auto* park = new PARK;
    park->capacity = 40000;
    for (int m = 0; m < 12; ++m) {
      park->temperature[m] = 70;
      park->rain[m] = 0;
    }
    db.add_park(new PARK);
    db.add_park(park);
    set_up_team(0);
    set_up_team(1);
    db.world->current_date = CALENDAR_DATE(15, 6, 2023);
    scheduled.day = 15;
    scheduled.month = 6;
    scheduled.year = 2023;

    saved_select = GAME_SETUP_SERVICES::select_game_lineup;
    saved_rain = GAME_SETUP_SERVICES::rain_out_draw;
    saved_check = GAME_SETUP_SERVICES::check_starting_pitcher;
    saved_prepare = GAME_SETUP_SERVICES::prepare_lineup;
    saved_settings = GAME_SETUP_SERVICES::sim_settings;
    GAME_SETUP_SERVICES::select_game_lineup = step_test::fill_lineup;
    GAME_SETUP_SERVICES::rain_out_draw = step_test::no_rain_out;
    GAME_SETUP_SERVICES::check_starting_pitcher = step_test::place_starter;
    GAME_SETUP_SERVICES::prepare_lineup = step_test::no_lineup;
    GAME_SETUP_SERVICES::sim_settings = step_test::dh_settings;
    step_test::install_plate_appearance_engine();
  }
  void TearDown() override
  {
    step_test::remove_engine();
    GAME_SETUP_SERVICES::select_game_lineup = saved_select;
    GAME_SETUP_SERVICES::rain_out_draw = saved_rain;
    GAME_SETUP_SERVICES::check_starting_pitcher = saved_check;
    GAME_SETUP_SERVICES::prepare_lineup = saved_prepare;
    GAME_SETUP_SERVICES::sim_settings = saved_settings;
    std::filesystem::remove_all(dir);
    GameFixture::TearDown();
  }

  LEAGUE* league() { return db.world->get_league(3); }
  TEAM* team(int t) { return db.get_team(t + 1); }

  // Ten players on the team's roster (ids t*10+1 .. t*10+10), the first a
  // starting pitcher; players are added when missing.
  void set_up_team(int t)
  {
    if (!db.get_team(t + 1)) {
      auto* club = new TEAM;
      club->league_id = 3;
      db.add_team(club, false);
      club->team_id = t + 1;
    }
    TEAM* club = team(t);
    while (!player(t * 10 + 10))
      db.add_player(new PLAYER);
    club->park_id = 2;
    club->rotation_size = 1;
    for (int i = 0; i < 10; ++i)
      club->active_roster[i] = t * 10 + i + 1;
    club->rotation[0] = t * 10 + 1;
    player(t * 10 + 1)->position = 1;
    // The pre-game roster check wants a pitcher with stamina.
    player(t * 10 + 1)->ratings.pitching_misc.stamina = 150;
  }

  // A bench and a bullpen behind the team's ten: relievers (position 1)
  // and hitters for positions 2-9 in turn, on the active roster after the
  // ten. Their ids follow the last player, so call it once every team is
  // set up.
  void add_reserves(int t, int pitchers, int hitters)
  {
    TEAM* club = team(t);
    int at = 10;
    while (club->active_roster[at] != 0)
      ++at;
    for (int i = 0; i < pitchers + hitters; ++i) {
      auto* p = new PLAYER;
      db.add_player(p);
      p->position = static_cast<uint8>(i < pitchers ? 1 : 2 + (i - pitchers) % 8);
      if (i < pitchers)
        p->ratings.pitching_misc.stamina = 60;
      club->active_roster[at++] = p->id;
    }
  }

  GAME* set_up(SCHEDULED_GAME* s = nullptr)
  {
    SCHEDULED_GAME* which = s ? s : &scheduled;
    GAME* game = construct_game(which, GAME_SETUP_SERVICES::sim_settings(which), &db, false);
    EXPECT_TRUE(game->set_up_game(false));
    game->validate_lineups();
    return game;
  }

  static void play_to_end(GAME* game)
  {
    for (int guard = 0; !game->game_over && guard < 100000; ++guard)
      GAME::step(game, 0);
  }

  static step_test::RESULT result_of(const GAME* game)
  {
    step_test::RESULT r;
    for (int t = 0; t < 2; ++t) {
      r.runs[t] = game->get_runs(t);
      r.hits[t] = game->get_hits(t);
    }
    r.innings = game->get_inning();
    r.elapsed = game->elapsed_seconds;
    return r;
  }

  std::string dir;
  FOLDER folder;
  void (*saved_select)(GAME*, int, bool) = nullptr;
  int (*saved_rain)() = nullptr;
  bool (*saved_check)(GAME*, int, bool) = nullptr;
  void (*saved_prepare)(GAME*, int, bool) = nullptr;
  GAME_SETTINGS (*saved_settings)(SCHEDULED_GAME*) = nullptr;
};
