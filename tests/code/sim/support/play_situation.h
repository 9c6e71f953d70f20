// A game in the middle of an inning for the play-resolution tests: the play
// events the narration hands to the 3D view, the engine settings a test
// chooses, players with average ratings and named players, and the fixture
// that opens the top of the third with the visitors batting.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "crowd.h"
#include "database.h"
#include "fielding_stats.h"
#include "game_lineups.h"
#include "game_steps.h"
#include "narration.h"
#include "pitch_selection.h"
#include "player.h"
#include "rating_rates.h"
#include "test_game_steps_fixture.h"
#include "test_play_support.h"

namespace play_test {

// ---- Play events: the kind and its five values, as the narration hands
// them to the movement hook.
inline std::vector<std::vector<int>> events;
inline void record_event(GAME*, int event, int v1, int v2, int v3, int v4, int v5)
{
  events.push_back({event, v1, v2, v3, v4, v5});
}
constexpr int ANY_VALUE = -999;
// The skip-th event of a kind (0 the first), null when none.
inline const std::vector<int>* find_event(int kind, int skip = 0)
{
  for (const auto& e : events)
    if (e[0] == kind && skip-- == 0)
      return &e;
  return nullptr;
}
// The five values of the first event of a kind, empty when none.
inline std::vector<int> event_values(int kind)
{
  const std::vector<int>* e = find_event(kind);
  return e ? std::vector<int>(e->begin() + 1, e->end()) : std::vector<int>();
}
// The first n numbers (kind first) of the i-th event.
inline std::vector<int> event_head(size_t i, int n) { return {events[i].begin(), events[i].begin() + n}; }
inline int count_events(int kind, int v1 = ANY_VALUE)
{
  int n = 0;
  for (const auto& e : events)
    n += e[0] == kind && (v1 == ANY_VALUE || e[1] == v1) ? 1 : 0;
  return n;
}
inline bool has_event(int kind, int v1 = ANY_VALUE) { return count_events(kind, v1) > 0; }
// An event by its values' names.
struct NAMED_EVENT {
  int event, v1, v2, v3, v4, v5;
};
inline NAMED_EVENT named_event(const std::vector<int>& e) { return {e[0], e[1], e[2], e[3], e[4], e[5]}; }
// The first event of a kind by its values' names, null when none; the
// answer holds until the next call.
inline const NAMED_EVENT* find_named_event(int kind)
{
  static NAMED_EVENT found;
  const std::vector<int>* e = find_event(kind);
  if (!e)
    return nullptr;
  found = named_event(*e);
  return &found;
}

// ---- Pitches: the count of the plate appearance from its pitch records
// (the current pitch included): balls, strikes, and the fouls with two
// strikes.
inline void count_pitches(const GAME* game, int* balls, int* strikes, int* two_strike_fouls)
{
  *balls = *strikes = *two_strike_fouls = 0;
  std::vector<PITCH_RECORD> pitches = game->pitches.this_pa.records;
  if (game->pitches.has_current)
    pitches.push_back(game->pitches.current);
  for (const PITCH_RECORD& p : pitches) {
    switch (pitch_result_of(p)) {
      case PITCH_RESULT_BALL:
        ++*balls;
        break;
      case PITCH_RESULT_SWINGING_STRIKE:
      case PITCH_RESULT_CALLED_STRIKE:
        ++*strikes;
        break;
      case PITCH_RESULT_FOUL:
        if (*strikes < 2)
          ++*strikes;
        else
          ++*two_strike_fouls;
        break;
      default:
        break;
    }
  }
}

// ---- Engine settings by key ("... Frequency" percents); a key not set
// reads 100.
inline std::map<std::string, int> percents;
inline int engine_setting(const char* key)
{
  auto it = percents.find(key);
  return it == percents.end() ? 100 : it->second;
}

// ---- Players.

// Players 1..10 named "Al Ace" .. "Jo Jett".
inline void name_players(DATABASE& db)
{
  const char* first[] = {"Al", "Bo", "Cy", "Di", "Ed", "Fay", "Gus", "Hal", "Ike", "Jo"};
  const char* last[] = {"Ace", "Bell", "Cole", "Dunn", "Eck", "Fox", "Gray", "Hunt", "Irwin", "Jett"};
  for (int id = 1; id <= 10; ++id) {
    PLAYER* p = db.get_player_by_id(id);
    p->set_first_name(first[id - 1], &db);
    p->set_last_name(last[id - 1], &db);
  }
}

// The visitors bat against the home side's fielders of a ten-player world:
// players 6..10 at positions 1..5, player 6 at 6..9 as well.
inline void field_home_defense(GAME* game, DATABASE& db)
{
  game->batting_team = 0;
  game->fielding_team = 1;
  GAME_SIDE* side = game->get_side(1);
  for (int position = 1; position <= 9; ++position)
    side->defense_by_position[position] = db.get_player_by_id(position <= 5 ? 5 + position : 6);
}

// Batting and pitching ratings at the scale's middle, the pitches of an
// average arm.
inline void give_average_ratings(PLAYER* p)
{
  for (BATTING_RATINGS* r : {&p->ratings.batting, &p->ratings.batting_vsr, &p->ratings.batting_vsl,
                             &p->ratings.batting_talent}) {
    r->contact = 100;
    r->gap = 100;
    r->power = 100;
    r->eye = 100;
    r->strikeouts = 100;
    r->hp = 5;
  }
  for (PITCHING_RATINGS* r : {&p->ratings.pitching, &p->ratings.pitching_vsr, &p->ratings.pitching_vsl,
                              &p->ratings.pitching_talent}) {
    r->stuff = 100;
    r->control = 100;
    r->movement = 100;
    r->hp = 5;
  }
  p->ratings.pitching_misc.ground_fly = 54;
  p->ratings.pitches.fastball = 60;
  p->ratings.pitches.slider = 60;
  p->ratings.pitches.changeup = 60;
  p->ratings.pitches.curveball = 60;
}

// League rates halfway between the batter's and the pitcher's rates,
// measured the way the drawing measures a player's (BABIP rating 120,
// ground/fly 54).
inline void set_rates_between(LEAGUE_ENVIRONMENT& e, PLAYER* batter, PLAYER* pitcher)
{
  BATTING_RATES b;
  const RATE_PLAYER_TRAITS traits = batter->get_rate_traits();
  batting_ratings_to_rates(&b, batter->ratings.batting, 550, &traits);
  PITCHING_RATES p;
  pitching_ratings_to_rates(&p, pitcher->ratings.pitching, 120, 54);
  const double db = b.pa - b.bb - b.hp + 0.1 * b.ab;
  const double dp = p.bf - p.bb - p.hp + 0.1 * p.ab;
  e.walk_rate = (b.bb / b.pa + p.bb / p.bf) / 2;
  e.strikeout_rate = (b.k / db + p.k / dp) / 2;
  e.home_run_rate = (b.hr / db + p.hr / dp) / 2;
  e.hit_by_pitch_rate = (b.hp / db + p.hp / dp) / 2;
  b.calc_babip();
  e.babip = (b.babip + p.babip) / 2;
  e.double_share = b.d / b.h;
  e.triple_share = b.t / b.h;
}

}  // namespace play_test

// A whole game set up and stopped in the top of the third: the visitors bat
// (their lead-off man up, slots 5, 6 and 7 the runners put on), the home
// starter pitches, every game line is open, play events land in
// play_test::events. A test's own services go in before_game (the game is
// set up right after); its own tear-down clears them and calls this one's.
class PlaySituationFixture : public StepGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    saved_movement = NARRATION_HOOKS::generate_movement;
    NARRATION_HOOKS::generate_movement = play_test::record_event;
    saved_open = LINEUP_SERVICES::open_game_line;
    LINEUP_SERVICES::open_game_line = play_test::open_game_line;
    saved_setting = GAME_STEP_SERVICES::engine_setting;
    play_test::events.clear();
    play_test::percents.clear();
    before_game();
    start_situation();
  }
  void TearDown() override
  {
    NARRATION_HOOKS::generate_movement = saved_movement;
    LINEUP_SERVICES::open_game_line = saved_open;
    GAME_STEP_SERVICES::engine_setting = saved_setting;
    delete game;
    game = nullptr;
    StepGameFixture::TearDown();
  }
  virtual void before_game() {}

  // A fresh game in the situation (the last one is dropped).
  void start_situation()
  {
    delete game;
    game = set_up();
    game->view_3d = 1;  // every play event goes to the movement hook
    scheduled.innings = 3;
    game->batting_team = 0;
    game->fielding_team = 1;
    game->pitcher = game->sides[1].defense_by_position[1];
    game->batter = hitter(0, 0);
    if (!game->pitcher->current_game_pitching_line)
      game->start_pitcher_game(game->pitcher, game->teams[1]);
    for (int t = 0; t < 2; ++t)
      for (int slot = 0; slot < 9; ++slot)
        if (!hitter(t, slot)->current_game_batting_line)
          game->start_batter_game(hitter(t, slot));
  }

  PLAYER* hitter(int team, int slot) { return game->lookup_player(game->sides[team].batting_order[slot].player_id); }
  // Runners from the visitors' slots 5, 6, 7 on the bases given (1 = on),
  // the same before the play.
  void put_runners(int first, int second, int third)
  {
    const int on[3] = {first, second, third};
    for (int b = 0; b < 3; ++b) {
      game->runners[b] = on[b] ? hitter(0, 5 + b) : nullptr;
      game->runners_before_play[b] = game->runners[b];
    }
  }
  // Who is on a base: 0 nobody, 9 the batter, else the visitor's slot + 1
  // (the runners put on are 6, 7 and 8).
  int on_base(int base)
  {
    PLAYER* r = game->runners[base];
    if (!r)
      return 0;
    if (r == game->batter)
      return 9;
    for (int slot = 0; slot < 9; ++slot)
      if (hitter(0, slot) == r)
        return slot + 1;
    return -1;
  }
  // The game fielding line of the fielder at a position (null when none).
  BASIC_FIELDING_STATS* game_fielding(int position)
  {
    GAME_PLAYER_STATE* st = game->find_player_state(game->get_fielder(position));
    return st ? st->get_game_fielding(true) : nullptr;
  }

  GAME* game = nullptr;
  void (*saved_movement)(GAME*, int, int, int, int, int, int) = nullptr;
  void (*saved_open)(PLAYER*, SCHEDULED_GAME*, int, int, bool, TEAM*) = nullptr;
  int (*saved_setting)(const char*) = nullptr;
};

// Whole games played by the installed engine.
class FreshGameFixture : public StepGameFixture {
 protected:
  // A new one-inning game of the schedule with every player's game lines
  // opened afresh and the generator seeded.
  GAME* fresh_game(uint32 seed)
  {
    for (int id = 1; player(id); ++id) {
      player(id)->current_game_batting_line = nullptr;
      player(id)->current_game_pitching_line = nullptr;
    }
    scheduled.clear();
    scheduled.innings = 1;
    get_thread_rng()->seed(seed);
    return set_up();
  }
};
