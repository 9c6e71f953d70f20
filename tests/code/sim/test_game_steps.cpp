// The step machine: whole games from first pitch to end, the end-of-game
// rules, targeted steps, automatic walks, balks, the extra-inning runner, a
// game saved in the middle and played on, and weather delays.
#include <string>
#include <vector>

#include "message.h"
#include "test_game_steps_fixture.h"

using namespace step_test;

namespace {

int extra_rule = 0;
int rule_of(const GAME*) { return extra_rule; }
int huge_balk_tendency(const GAME*, const PLAYER*) { return 1000000; }
void always_walk(GAME* game) { game->award_walk(false, false); }
void always_single(GAME* game) { single(game); }
void always_out(GAME* game) { game->put_batter_out(); }
std::vector<int32> events;
void record_event(GAME*, int32 event, int32) { events.push_back(event); }
int credits_runs = 0;
void count_credits(GAME*) { ++credits_runs; }

}  // namespace

class GameStepsTest : public StepGameFixture {
 protected:
  void TearDown() override
  {
    GAME_STEP_SERVICES::extra_inning_rule = nullptr;
    GAME_STEP_SERVICES::balk_tendency = nullptr;
    GAME_STEP_SERVICES::play_event = nullptr;
    GAME_STEP_SERVICES::run_credits = nullptr;
    GAME_STEP_SERVICES::engine_setting = nullptr;
    GAME_STEP_SERVICES::wants_intentional_walk = nullptr;
    StepGameFixture::TearDown();
  }
  // A game standing at the start of a plate appearance in the given half.
  GAME* game_at(int inning, int batting, int runs0, int runs1)
  {
    GAME* game = set_up();
    scheduled.innings = static_cast<uint8>(inning);
    scheduled.runs0 = static_cast<uint8>(runs0);
    scheduled.runs1 = static_cast<uint8>(runs1);
    game->batting_team = static_cast<int16>(batting);
    game->fielding_team = static_cast<int16>(1 - batting);
    game->pitcher = game->sides[1 - batting].defense_by_position[1];
    game->batter = game->lookup_player(game->sides[batting].batting_order[0].player_id);
    game->leading_team = runs0 == runs1 ? 2 : (runs1 > runs0 ? 1 : 0);
    return game;
  }
};

TEST_F(GameStepsTest, WholeGamesEndByTheRules)
{
  // Plate appearances in one draw, and pitch by pitch.
  for (int engine = 0; engine < 2; ++engine) {
    engine == 0 ? install_plate_appearance_engine() : install_pitch_engine();
    for (uint32 seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "engine " << engine << " seed " << seed);
      scheduled.clear();
      scheduled.innings = 1;
      get_thread_rng()->seed(seed);
      GAME* game = set_up();
      play_to_end(game);
      ASSERT_TRUE(game->game_over);
      const int inning = game->get_inning();
      const int diff = game->get_runs(1) - game->get_runs(0);
      EXPECT_GE(inning, 9);
      EXPECT_NE(diff, 0);  // no tie rule: played out
      if (game->batting_team == 0) {
        // Home ahead after the top half: the bottom half is not played.
        EXPECT_GT(diff, 0);
        EXPECT_EQ(game->outs, 3);
      } else if (game->outs < 3) {
        EXPECT_EQ(diff, 1);  // walk-off: the winning run ends it
      } else {
        EXPECT_LT(diff, 0);
      }
      int line[2] = {};
      for (int i = 1; i <= std::min(inning, 39); ++i)
        for (int t = 0; t < 2; ++t)
          line[t] += game->get_inning_runs(i, t);
      EXPECT_EQ(line[0], game->get_runs(0));
      EXPECT_EQ(line[1], game->get_runs(1));
      EXPECT_GE(game->elapsed_seconds, 16 * STEP_SECONDS_CHANGE_SIDES);
      EXPECT_EQ(game->step_state, STEP_PRE_PITCH);
      EXPECT_TRUE(game->credits_done);
      EXPECT_FALSE(GAME::step(game, 0));  // an ended game does not move
      delete game;
    }
  }
}

TEST_F(GameStepsTest, EndOfGameCases)
{
  struct CASE {
    const char* name;
    int inning, batting, outs, runs0, runs1, tie_inning;
    bool runner_on_third;
    void (*play)(GAME*);
    bool over;
    int inning_after, batting_after;
  };
  const CASE cases[] = {
      {"walk-off single", 9, 1, 0, 3, 3, 0, true, always_single, true, 9, 1},
      {"home ahead after the top of the 9th", 9, 0, 2, 2, 3, 0, false, always_out, true, 9, 0},
      {"visitors ahead after the top of the 9th play on", 9, 0, 2, 4, 3, 0, false, always_out, false, 9, 1},
      {"tied after nine: extra innings", 9, 1, 2, 3, 3, 0, false, always_out, false, 10, 0},
      {"home ahead after the top of the 8th play on", 8, 0, 2, 2, 3, 0, false, always_out, false, 8, 1},
      {"tie rule ends the 10th tied", 10, 1, 2, 3, 3, 10, false, always_out, true, 10, 1},
      {"tie rule not yet in the 9th", 9, 1, 2, 3, 3, 10, false, always_out, false, 10, 0},
      {"walk forcing in the winning run", 11, 1, 0, 5, 5, 0, false, always_walk, false, 11, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GAME* game = game_at(c.inning, c.batting, c.runs0, c.runs1);
    game->outs = static_cast<int16>(c.outs);
    game->league_rules.tie_inning = static_cast<uint8>(c.tie_inning);
    if (c.runner_on_third)
      game->runners[2] = game->lookup_player(game->sides[c.batting].batting_order[5].player_id);
    GAME_PITCH_ENGINE::end_plate_appearance = c.play;
    GAME::step(game, 0);
    EXPECT_EQ(game->game_over != 0, c.over);
    EXPECT_EQ(game->get_inning(), c.inning_after);
    EXPECT_EQ(game->batting_team, c.batting_after);
    delete game;
  }
  // Bases loaded in the 11th, tied: the walk forces in the winning run.
  GAME* game = game_at(11, 1, 5, 5);
  for (int b = 0; b < 3; ++b)
    game->runners[b] = game->lookup_player(game->sides[1].batting_order[5 + b].player_id);
  GAME_PITCH_ENGINE::end_plate_appearance = always_walk;
  GAME::step(game, 0);
  EXPECT_TRUE(game->game_over);
  EXPECT_EQ(game->get_runs(1), 6);
  EXPECT_EQ(game->get_inning_runs(11, 1), 1);
  delete game;
}

TEST_F(GameStepsTest, TheRunPastTheLimitEndsTheGame)
{
  GAME* game = game_at(3, 0, 249, 0);
  for (int b = 0; b < 3; ++b)
    game->runners[b] = game->lookup_player(game->sides[0].batting_order[5 + b].player_id);
  GAME_PITCH_ENGINE::end_plate_appearance = always_single;  // runner from third scores: 250
  GAME::step(game, 0);
  EXPECT_EQ(game->get_runs(0), 250);
  EXPECT_FALSE(game->game_over);
  GAME::step(game, 0);  // the next run cannot be counted: the game ends
  EXPECT_EQ(game->get_runs(0), 250);
  EXPECT_TRUE(game->game_over);
  delete game;
}

TEST_F(GameStepsTest, CreditsRunOnceWhenTheGameEnds)
{
  GAME_STEP_SERVICES::run_credits = count_credits;
  credits_runs = 0;
  GAME* game = game_at(9, 1, 3, 3);
  game->runners[2] = game->lookup_player(game->sides[1].batting_order[5].player_id);
  GAME_PITCH_ENGINE::end_plate_appearance = always_single;
  GAME::step(game, 0);
  GAME::step(game, 0);
  EXPECT_EQ(credits_runs, 1);
  delete game;
}

TEST_F(GameStepsTest, TargetedStepsRunTheStatesInOrder)
{
  GAME* game = set_up();
  EXPECT_EQ(game->step_state, STEP_PRE_PITCH);
  EXPECT_TRUE(GAME::step(game, 5));  // states 1-4, then the pitch
  EXPECT_EQ(game->step_state, STEP_AFTER_PLAY);
  EXPECT_EQ(game->outs + (game->runners[0] ? 1 : 0), 1);
  GAME::step(game, -1);  // state 6 alone
  EXPECT_EQ(game->step_state, STEP_NEXT);

  // From state 5, a step to state 2 runs 5, 6, 7, 1, then 2's work.
  game->step_state = STEP_PITCH;
  const int outs_before = game->outs;
  const PLAYER* batter_before = game->batter;
  EXPECT_TRUE(GAME::step(game, 2));
  EXPECT_EQ(game->step_state, STEP_DEFENSE);
  EXPECT_NE(game->batter, batter_before);
  EXPECT_EQ(game->outs_before_play, game->outs);
  EXPECT_GE(game->outs + (game->runners[0] ? 1 : 0), outs_before);

  game->step_state = 42;  // out of range reads as 1
  GAME::step(game, -1);
  EXPECT_EQ(game->step_state, STEP_SNAPSHOT);
  delete game;
}

TEST_F(GameStepsTest, IntentionalWalkIsAutomaticFrom2017)
{
  install_pitch_engine();
  // The league's era (historical_year) decides, as for the pitch itself;
  // the calendar season does not.
  struct CASE {
    int season, era;
    bool automatic;
  };
  const CASE cases[] = {{2016, 2016, false}, {2023, 2016, false}, {2016, 2017, true}, {2023, 2023, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.season) + "/" + std::to_string(c.era));
    league()->season_year = c.season;
    league()->historical_year = static_cast<int16>(c.era);
    GAME* game = game_at(3, 0, 0, 0);
    GAME_STEP_SERVICES::wants_intentional_walk = [](GAME*) { return true; };
    GAME::step(game, 3);
    EXPECT_EQ(game->defense_order, DEFENSE_INTENTIONAL_WALK);
    PLAYER* batter = game->batter;
    const int32 clock = game->elapsed_seconds;
    GAME::step(game, 5);
    const GAME_PLAYER_STATE* ps = game->find_player_state(game->pitcher);
    if (c.automatic) {
      EXPECT_EQ(game->runners[0], batter);
      EXPECT_EQ(game->elapsed_seconds - clock, STEP_SECONDS_SHORT_EVENT);
      EXPECT_EQ(ps->pitch_count, 0);
      EXPECT_EQ(game->get_pitches_this_pa()->count(), 0);
    } else {
      EXPECT_EQ(ps->pitch_count, 1);  // pitched
    }
    GAME_STEP_SERVICES::wants_intentional_walk = nullptr;
    delete game;
  }
  league()->historical_year = 2023;
}

// The batter's entry keeps the inning of his last turn at bat: a pitch or an
// automatic walk marks it, a balk before any pitch to him does not.
TEST_F(GameStepsTest, TurnAtBatMarksItsInning)
{
  install_pitch_engine();
  league()->season_year = 2023;
  struct CASE {
    const char* name;
    bool walk, balk;
    int expected;
  };
  const CASE cases[] = {
      {"a pitch", false, false, 4},
      {"an automatic walk", true, false, 4},
      {"a balk first", false, true, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GAME* game = game_at(4, 1, 0, 0);
    PLAYER* batter = game->batter;
    if (c.walk)
      GAME_STEP_SERVICES::wants_intentional_walk = [](GAME*) { return true; };
    if (c.balk) {
      game->runners[0] = game->lookup_player(game->sides[1].batting_order[5].player_id);
      GAME_STEP_SERVICES::balk_tendency = huge_balk_tendency;
    }
    GAME::step(game, 5);
    const GAME::LINEUP_ENTRY* entry = game->get_lineup_entry(batter);
    EXPECT_EQ(entry ? entry->last_at_bat_inning : 0, c.expected);
    GAME_STEP_SERVICES::wants_intentional_walk = nullptr;
    GAME_STEP_SERVICES::balk_tendency = nullptr;
    delete game;
  }
}

TEST_F(GameStepsTest, BalkMovesEveryRunnerUpOne)
{
  GAME_STEP_SERVICES::balk_tendency = huge_balk_tendency;
  GAME_STEP_SERVICES::play_event = record_event;
  events.clear();
  GAME* game = game_at(4, 0, 0, 0);
  PLAYER* on_first = game->lookup_player(game->sides[0].batting_order[5].player_id);
  PLAYER* on_third = game->lookup_player(game->sides[0].batting_order[6].player_id);
  game->runners[0] = on_first;
  game->runners[2] = on_third;
  PLAYER* batter = game->batter;
  const int32 clock = game->elapsed_seconds;
  EXPECT_TRUE(GAME::step(game, 0));
  EXPECT_EQ(game->get_runs(0), 1);
  EXPECT_EQ(game->runners[0], nullptr);
  EXPECT_EQ(game->runners[1], on_first);
  EXPECT_EQ(game->runners[2], nullptr);
  EXPECT_EQ(game->batter, batter);  // still up
  EXPECT_EQ(game->elapsed_seconds - clock, STEP_SECONDS_LONG_EVENT);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), EVENT_BALK);
  delete game;
}

TEST_F(GameStepsTest, ExtraInningRunnerByRuleAndGameType)
{
  GAME_STEP_SERVICES::extra_inning_rule = rule_of;
  struct CASE {
    int rule;
    uint16 type;
    int inning;
    bool placed;
  };
  const CASE cases[] = {
      {1, GT_REGULAR, 9, true},   {1, GT_PLAYOFF, 9, false}, {2, GT_PLAYOFF, 9, true},
      {3, GT_REGULAR, 9, false},  {3, GT_SPRING, 9, true},   {0, GT_REGULAR, 9, false},
      {2, GT_REGULAR, 8, false},  // the 9th is no extra inning
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "rule " << c.rule << " type " << c.type << " inning " << c.inning);
    extra_rule = c.rule;
    scheduled.game_type = c.type;
    GAME* game = game_at(c.inning, 1, 2, 2);
    game->outs = 2;
    game->batting_order_slot[0] = 4;  // the visitors lead off the next inning with slot 5
    GAME_PITCH_ENGINE::end_plate_appearance = always_out;
    GAME::step(game, 0);
    ASSERT_EQ(game->batting_team, 0);
    PLAYER* previous = game->lookup_player(game->sides[0].batting_order[3].player_id);
    EXPECT_EQ(game->runners[1], c.placed ? previous : nullptr);
    if (c.placed) {
      EXPECT_EQ(game->find_player_state(previous)->responsible_pitcher, game->pitcher);
    }
    delete game;
  }
  scheduled.game_type = GT_REGULAR;
}

TEST_F(GameStepsTest, GameSavedInTheMiddlePlaysOnToTheSameEnd)
{
  install_pitch_engine();
  for (int stop_after : {1, 37, 120}) {
    SCOPED_TRACE(stop_after);
    // Never saved.
    scheduled.clear();
    scheduled.innings = 1;
    get_thread_rng()->seed(99);
    GAME* straight = set_up();
    play_to_end(straight);
    const RESULT expected = result_of(straight);
    delete straight;
    for (int id = 1; id <= 20; ++id)
      clear_game_records(player(id));

    // Saved after some pitches, at a state in the middle of a pitch.
    scheduled.clear();
    scheduled.innings = 1;
    get_thread_rng()->seed(99);
    GAME* game = set_up();
    for (int i = 0; i < stop_after && !game->game_over; ++i)
      GAME::step(game, 0);
    GAME::step(game, 4);
    scheduled.in_progress = true;
    ASSERT_TRUE(save_game_in_progress(game, &folder));
    const RNG draws = *get_thread_rng();
    delete game;
    GAME* restored = construct_game(&scheduled, dh_settings(&scheduled), &db, false);
    ASSERT_TRUE(restore_game(restored, &folder));
    *get_thread_rng() = draws;
    EXPECT_EQ(restored->step_state, STEP_PITCH);
    play_to_end(restored);
    EXPECT_EQ(result_of(restored), expected);
    delete restored;
    for (int id = 1; id <= 20; ++id)
      clear_game_records(player(id));
  }
}

TEST_F(GameStepsTest, RainyGamesAreDelayedCalledOrPlayedToTheirEnd)
{
  for (int m = 0; m < 12; ++m)
    db.get_park(2)->rain[m] = 100;
  int delayed = 0;
  for (uint32 seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    scheduled.clear();
    scheduled.innings = 1;
    get_thread_rng()->seed(seed);
    GAME* game = construct_game(&scheduled, dh_settings(&scheduled), &db, false);
    if (!game->set_up_game(false)) {  // rained out before the first pitch
      delete game;
      continue;
    }
    game->validate_lineups();
    for (int guard = 0; !game->game_over && !game->postponed && guard < 100000; ++guard)
      GAME::step(game, 0);
    EXPECT_TRUE(game->game_over || game->postponed);
    if (game->called_game) {
      EXPECT_TRUE(game->game_over);
    }
    delayed += game->had_delay ? 1 : 0;
    delete game;
  }
  EXPECT_GT(delayed, 0);
}

namespace {

int eager_pickoffs(const char* key) { return std::string(key).find("PICKOFF") != std::string::npos ? 1000000 : 100; }

}  // namespace

TEST_F(GameStepsTest, PickoffThrowToSecondCatchesTheRunner)
{
  GAME_STEP_SERVICES::engine_setting = eager_pickoffs;
  GAME_STEP_SERVICES::play_event = record_event;
  events.clear();
  get_thread_rng()->seed(5);
  GAME* game = game_at(4, 0, 0, 0);
  game->runners[1] = game->lookup_player(game->sides[0].batting_order[5].player_id);
  PLAYER* batter = game->batter;
  GAME::step(game, 3);
  EXPECT_EQ(game->defense_order, DEFENSE_PICKOFF_SECOND);
  const int32 clock = game->elapsed_seconds;
  EXPECT_TRUE(GAME::step(game, 0));
  EXPECT_EQ(game->runners[1], nullptr);
  EXPECT_EQ(game->outs, 1);
  EXPECT_EQ(game->batter, batter);  // his plate appearance goes on
  EXPECT_EQ(game->elapsed_seconds - clock, STEP_SECONDS_LONG_EVENT);
  EXPECT_EQ(game->find_player_state(game->pitcher)->pitch_count, 0);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), EVENT_PICKOFF);
  GAME_STEP_SERVICES::engine_setting = nullptr;
  delete game;
}

TEST_F(GameStepsTest, BatterWithTwoBigHitsIsPitchedAround)
{
  struct CASE {
    const char* name;
    int runners;  // 1: a runner on second; 3: bases loaded
    int doubles, homers;
    int order;
  };
  const CASE cases[] = {
      {"two big hits, runner on second", 1, 1, 1, DEFENSE_PITCH_AROUND},
      {"two big hits, bases loaded", 3, 2, 0, DEFENSE_PITCH},
      {"one big hit", 1, 0, 1, DEFENSE_PITCH},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GAME* game = game_at(4, 0, 0, 0);
    for (int b = 0; b < 3; ++b)
      if (b == 1 || c.runners == 3)
        game->runners[b] = game->lookup_player(game->sides[0].batting_order[5 + b].player_id);
    BASIC_BATTING_STATS line;
    line.d = static_cast<uint8>(c.doubles);
    line.hr = static_cast<uint8>(c.homers);
    PLAYER* batter = game->batter;
    BASIC_BATTING_STATS* kept = batter->current_game_batting_line;
    batter->current_game_batting_line = &line;
    GAME::step(game, 3);
    EXPECT_EQ(game->defense_order, c.order);
    batter->current_game_batting_line = kept;
    delete game;
  }
}
