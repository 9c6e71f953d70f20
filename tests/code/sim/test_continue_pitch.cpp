// Pitches that continue the plate appearance: narration, foul balls, wild
// pitches, passed and blocked balls, the catcher's pickoff throw, the time of
// a pitch, and the pitch through process_play.
#include <map>
#include <vector>

#include "continue_pitch.h"
#include "field_locations.h"
#include "game_steps.h"
#include "league.h"
#include "narration.h"
#include "play_resolution.h"
#include "process_play.h"
#include "random_numbers.h"
#include "support/play_situation.h"
#include "test_game_fixture.h"

namespace {

using EVENT_SEEN = play_test::NAMED_EVENT;
using play_test::events;
std::map<int32, CONTINUE_PITCH_PLAYER> values;
int engine_value = 100;

void player_values(const GAME*, const PLAYER* player, CONTINUE_PITCH_PLAYER* v)
{
  if (player && values.count(player->id))
    *v = values[player->id];
}

int engine_setting(const char*) { return engine_value; }

int cell_mode = -2;
void record_cell(GAME*, int mode) { cell_mode = mode; }

class ContinuePitch : public GameFixture {
 protected:
  // The other parts of the engine install into these hooks; each test here
  // starts and ends without them.
  static void clear_hooks()
  {
    CONTINUE_PITCH_HOOKS::steal_attempt = nullptr;
    CONTINUE_PITCH_HOOKS::set_up_batted_ball = nullptr;
    CONTINUE_PITCH_HOOKS::place_ball_marker = nullptr;
    CONTINUE_PITCH_HOOKS::set_up_fielders = nullptr;
    CONTINUE_PITCH_HOOKS::tell_3d_view = nullptr;
    CONTINUE_PITCH_HOOKS::natural_position_rating = nullptr;
    CONTINUE_PITCH_HOOKS::tempo_values = nullptr;
    GAME_STEP_SERVICES::engine_setting = nullptr;
  }

  void SetUp() override
  {
    GameFixture::SetUp();
    clear_hooks();
    events.clear();
    values.clear();
    engine_value = 100;
    cell_mode = -2;
    NARRATION_HOOKS::generate_movement = play_test::record_event;
    CONTINUE_PITCH_HOOKS::player_values = player_values;
    CONTINUE_PITCH_HOOKS::choose_pitch_cell = record_cell;
    GAME_STEP_SERVICES::engine_setting = engine_setting;

    game = make_game();
    game->view_3d = 1;
    game->batting_team = 0;
    game->fielding_team = 1;
    GAME_SIDE* side = game->get_side(1);
    side->defense_by_position[1] = player(6);
    side->defense_by_position[2] = player(7);
    side->defense_by_position[3] = player(8);
    side->defense_by_position[5] = player(9);
    side->defense_by_position[7] = player(10);
    side->defense_by_position[9] = player(10);
    game->pitcher = player(6);
    game->batter = player(1);
    game->pa_result = 6;
    // Quiet defaults: no wild pitch, a sure-handed catcher, a slow runner.
    values[6].wild_pitch = 0;
    values[7].catcher_ability = 250;
    values[7].catcher_experience = 200;
    values[7].condition = 100;
    for (int id = 1; id <= 5; ++id)
      values[id].speed = 0;
    // The game plays in the fixture's league: the era and the modifiers below
    // are read from it.
    ASSERT_NE(game->league, nullptr) << "the fixture's game has no league";
    game->league->wild_pitch_modifier = 1.0;
    game->league->passed_ball_modifier = 1.0;
    game->league->season_year = 2005;
  }
  void TearDown() override
  {
    delete game;
    NARRATION_HOOKS::generate_movement = nullptr;
    CONTINUE_PITCH_HOOKS::player_values = nullptr;
    CONTINUE_PITCH_HOOKS::choose_pitch_cell = nullptr;
    clear_hooks();
    GameFixture::TearDown();
  }

  const EVENT_SEEN* find(int event) const { return play_test::find_named_event(event); }
  bool saw(int event, int v1 = -1) const
  {
    return v1 < 0 ? play_test::has_event(event) : play_test::has_event(event, v1);
  }

  GAME* game = nullptr;
};

TEST_F(ContinuePitch, NarratesEachPitchAndLeavesTheCount)
{
  struct Case {
    int result, event;
  } cases[] = {{0, PLAY_EVENT_BALL}, {1, PLAY_EVENT_SWINGING_STRIKE}, {2, PLAY_EVENT_CALLED_STRIKE}};
  get_thread_rng()->seed(3);
  for (const Case& c : cases) {
    events.clear();
    game->balls = 2;
    game->strikes = 1;
    game->pitch_result = c.result;
    game->elapsed_seconds = 0;
    EXPECT_FALSE(process_continuing_pitch(game));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0][0], c.event);
    EXPECT_EQ(game->balls, 2);  // the step adds the ball or strike
    EXPECT_EQ(game->strikes, 1);
    // 2005: 17 seconds, plus 1..5, plus 1..5 for a quick pitcher (tempo code 0).
    EXPECT_GE(game->elapsed_seconds, 19);
    EXPECT_LE(game->elapsed_seconds, 27);
  }
}

TEST_F(ContinuePitch, OrdinaryTimeByEraAndTempo)
{
  struct Case {
    int year, tempo, low, high;
  } cases[] = {
      {1970, 0, 15 + 2, 15 + 10},  // 17 - 30/15
      {1850, 0, 11 + 2, 11 + 10},  // at least 11
      {2005, 0, 17 + 2, 17 + 10},
      {2020, 0, 20 + 2, 30 + 10},
      {2005, 6, 23 + 2, 23 + 10},
  };
  get_thread_rng()->seed(5);
  for (const Case& c : cases) {
    game->league->season_year = c.year;
    static int tempo;
    tempo = c.tempo;
    CONTINUE_PITCH_HOOKS::tempo_values = [](const GAME*, int* a, int* b) {
      *a = tempo / 2;
      *b = tempo - tempo / 2;
    };
    for (int i = 0; i < 30; ++i) {
      game->elapsed_seconds = 0;
      add_ordinary_pitch_time(game);
      EXPECT_GE(game->elapsed_seconds, c.low) << c.year;
      EXPECT_LE(game->elapsed_seconds, c.high) << c.year;
    }
  }
  // A slow pitcher (tempo code 7) gets no second draw.
  game->league->season_year = 2005;
  CONTINUE_PITCH_HOOKS::tempo_values = nullptr;
  values[6].tempo_code = 17;
  for (int i = 0; i < 30; ++i) {
    game->elapsed_seconds = 0;
    add_ordinary_pitch_time(game);
    EXPECT_LE(game->elapsed_seconds, 22);
  }
}

TEST_F(ContinuePitch, WildPitchMovesEveryRunner)
{
  values[6].wild_pitch = 500;  // beyond the 430 scale: every ball is wild
  game->runners[0] = player(2);
  game->runners[2] = player(3);
  game->pitch_result = 0;
  game->elapsed_seconds = 0;
  get_thread_rng()->seed(17);
  ASSERT_TRUE(process_continuing_pitch(game));
  EXPECT_TRUE(saw(PLAY_EVENT_WILD_PITCH));
  EXPECT_EQ(cell_mode, 0);
  EXPECT_EQ(game->runners[0], nullptr);
  EXPECT_EQ(game->runners[1], player(2));
  EXPECT_EQ(game->runners[2], nullptr);
  ASSERT_EQ(game->scoring_runners.count, 1);
  EXPECT_EQ(game->scoring_runners.get(0), player(3));
  EXPECT_EQ(game->position_totals.pitching.wp, 1);
  EXPECT_EQ(game->elapsed_seconds, PITCH_SECONDS_WILD_PITCH);
  EXPECT_EQ(game->no_rbi_on_play, 1);

  // The same pitcher with the bases empty, or on a foul, never throws one.
  struct Case {
    bool runners;
    int result;
  } quiet[] = {{false, 0}, {false, 1}, {true, 3}};
  for (const Case& c : quiet) {
    for (int seed = 1; seed <= 40; ++seed) {
      get_thread_rng()->seed(seed);
      events.clear();
      game->runners[0] = c.runners ? player(2) : nullptr;
      game->runners[1] = game->runners[2] = nullptr;
      game->pitch_result = c.result;
      game->long_foul_drive = 0;
      game->error_on_play = 0;
      process_continuing_pitch(game);
      EXPECT_FALSE(saw(PLAY_EVENT_WILD_PITCH)) << seed;
      EXPECT_FALSE(saw(PLAY_EVENT_PASSED_BALL)) << seed;
      EXPECT_FALSE(saw(PLAY_EVENT_CATCHER_PICKOFF_THROW)) << seed;
    }
  }
}

TEST_F(ContinuePitch, WildPitchRateFollowsTheRatingAndOrders)
{
  // Over many seeded balls the wild-pitch share grows with the rating; the
  // "Hit Batter" order makes a third of all pitches wild.
  auto wild_share = [&](int rating, int order, int result) {
    values[6].wild_pitch = rating;
    game->defense_order = order;
    int wild = 0;
    for (int seed = 1; seed <= 3000; ++seed) {
      get_thread_rng()->seed(seed);
      game->runners[0] = player(2);
      game->runners[1] = game->runners[2] = nullptr;
      game->pitch_result = result;
      if (process_continuing_pitch(game) && game->runners[1] == player(2) && game->position_totals.pitching.wp > 0)
        ++wild;
      game->position_totals.pitching.wp = 0;
    }
    return wild;
  };
  const int low = wild_share(5, 1, 0);
  const int high = wild_share(200, 1, 0);
  EXPECT_GT(high, low * 5);
  const int hit_batter = wild_share(0, 9, 2);
  EXPECT_GT(hit_batter, 850);
  EXPECT_LT(hit_batter, 1150);
  EXPECT_EQ(wild_share(200, 1, 2), 0);  // a called strike is never a wild pitch
}

TEST_F(ContinuePitch, PassedBallAndBlockedPitch)
{
  // A passed-ball modifier of 3000 makes the fixed 1-in-(3000/PB) chance sure.
  game->league->passed_ball_modifier = 3000;
  game->runners[1] = player(2);
  game->runners[2] = player(3);
  game->pitch_result = 1;
  game->elapsed_seconds = 0;
  get_thread_rng()->seed(23);
  ASSERT_TRUE(process_continuing_pitch(game));
  EXPECT_TRUE(saw(PLAY_EVENT_PASSED_BALL, 0));
  EXPECT_EQ(cell_mode, 1);
  EXPECT_EQ(game->runners[2], player(2));
  EXPECT_EQ(game->scoring_runners.count, 1);
  EXPECT_EQ(game->get_bases_marks(player(2), false)->bases_to_score, 1);
  EXPECT_EQ(game->position_totals.fielding[2].pb, 1);
  EXPECT_EQ(game->find_player_state(player(7))->get_game_fielding(false)->pb, 1);
  EXPECT_EQ(game->elapsed_seconds, PITCH_SECONDS_WILD_PITCH);

  // A called strike re-draws its cell as a strike.
  game->runners[0] = player(4);
  game->pitch_result = 2;
  for (int seed = 1; seed <= 200 && cell_mode != 3; ++seed) {
    get_thread_rng()->seed(seed);
    process_continuing_pitch(game);
  }
  EXPECT_EQ(cell_mode, 3);

  // Without the fixed chance and with the wild-pitch modifier making the
  // blocked-pitch chance sure: a blocked pitch, nobody moves.
  game->league->passed_ball_modifier = 0;
  game->league->wild_pitch_modifier = 30000;
  game->scoring_runners.remove_all();
  game->runners[0] = nullptr;
  game->runners[1] = player(2);
  game->runners[2] = nullptr;
  game->pitch_result = 0;
  values[6].wild_pitch = 0;
  values[7].catcher_ability = 0;  // no chance of his own, but no wild pitch either
  engine_value = 0;
  events.clear();
  game->elapsed_seconds = 0;
  get_thread_rng()->seed(29);
  ASSERT_TRUE(process_continuing_pitch(game));
  EXPECT_TRUE(saw(PLAY_EVENT_PASSED_BALL, 1));
  EXPECT_EQ(game->runners[1], player(2));
  EXPECT_EQ(game->elapsed_seconds, PITCH_SECONDS_BLOCKED);

  // A runner going turns the blocked pitch into the pickoff check (no throw
  // here: the runner is on second).
  game->runner_going[1] = 1;
  events.clear();
  game->elapsed_seconds = 0;
  EXPECT_FALSE(process_continuing_pitch(game));
  EXPECT_FALSE(saw(PLAY_EVENT_PASSED_BALL));
  EXPECT_GT(game->elapsed_seconds, 0);
}

TEST_F(ContinuePitch, CatcherConditionOnlyBeforeTwoStrikes)
{
  values[7].catcher_ability = 100;
  values[7].condition = 40;
  struct Case {
    int strikes, c;
  } cases[] = {
      {0, (200 - 40 + 100) - 80 + 100},  // both condition steps
      {1, (200 - 40 + 100) - 80 + 100},
      {2, 200},
  };
  for (const Case& c : cases) {
    game->strikes = c.strikes;
    int value = -1;
    wild_pitch_value(game, &value);
    EXPECT_EQ(value, c.c) << c.strikes;
  }
  // A poor, inexperienced catcher counts five times.
  values[7].catcher_ability = 5;
  values[7].catcher_experience = 10;
  EXPECT_EQ(catcher_value(game), 295 * 5);
}

TEST_F(ContinuePitch, CatcherPickoffThrow)
{
  game->defense_order = 10;  // "Pitch Out"
  game->runners[0] = player(2);
  values[2].speed = 300;  // always takes his lead
  // arm, ability, baserunning -> outcome
  struct Case {
    int arm, ability, baserunning;
    int v2, outs, seconds;
    bool on_first, on_second;
  } cases[] = {
      {3000, 260, 0, 1, 1, PITCH_SECONDS_PICKOFF_OUT, false, false},
      {3000, 260, 5000, 0, 0, PITCH_SECONDS_PICKOFF_SAFE, true, false},
      {5000, -2000, 0, 2, 0, PITCH_SECONDS_PICKOFF_ERROR, false, true},
  };
  for (const Case& c : cases) {
    get_thread_rng()->seed(31);
    events.clear();
    game->outs = 0;
    game->runners[0] = player(2);
    game->runners[1] = nullptr;
    game->elapsed_seconds = 0;
    game->half_inning_errors = 0;
    values[7].arm = c.arm;
    values[7].catcher_ability = c.ability;
    values[2].baserunning = c.baserunning;
    game->pitch_result = 2;
    ASSERT_TRUE(process_continuing_pitch(game)) << c.v2;
    const EVENT_SEEN* throw_event = find(PLAY_EVENT_CATCHER_PICKOFF_THROW);
    ASSERT_NE(throw_event, nullptr);
    EXPECT_EQ(throw_event->v1, 0);
    EXPECT_EQ(throw_event->v2, c.v2);
    EXPECT_EQ(game->outs, c.outs);
    EXPECT_EQ(game->elapsed_seconds, c.seconds);
    EXPECT_EQ(game->runners[0] != nullptr, c.on_first);
    EXPECT_EQ(game->runners[1] != nullptr, c.on_second);
    EXPECT_EQ(game->half_inning_errors, c.v2 == 2 ? 1 : 0);
  }
  // The out credits the catcher's assist and the first baseman's putout.
  EXPECT_EQ(game->position_totals.fielding[2].a, 1);
  EXPECT_EQ(game->position_totals.fielding[3].po, 1);
  EXPECT_EQ(game->position_totals.fielding[2].e, 1);

  // With second base taken, or the runner going, no throw.
  for (int going = 0; going < 2; ++going) {
    game->runners[0] = player(2);
    game->runners[1] = going ? nullptr : player(3);
    game->runner_going[0] = static_cast<uint8>(going);
    events.clear();
    get_thread_rng()->seed(37);
    process_continuing_pitch(game);
    EXPECT_FALSE(saw(PLAY_EVENT_CATCHER_PICKOFF_THROW));
  }
}

TEST_F(ContinuePitch, StealHookAnswersForThePitch)
{
  CONTINUE_PITCH_HOOKS::steal_attempt = [](GAME*, int mode) { return mode == 0; };
  game->runners[0] = player(2);
  game->pitch_result = 0;
  game->elapsed_seconds = 0;
  EXPECT_TRUE(process_continuing_pitch(game));
  EXPECT_GE(game->elapsed_seconds, 26);
  EXPECT_LE(game->elapsed_seconds, 35);
  EXPECT_EQ(game->no_rbi_on_play, 1);
}

TEST_F(ContinuePitch, OrdinaryFoulsStayFoul)
{
  game->strikes = 2;
  int near_plate = 0;
  int in_air = 0;
  for (int seed = 1; seed <= 600; ++seed) {
    get_thread_rng()->seed(seed);
    events.clear();
    game->checked_swing = seed % 5 == 0 ? 1 : 0;
    int chased = -1;
    play_ordinary_foul(game, &chased);
    EXPECT_EQ(game->foul_ball_hit, 1);
    EXPECT_EQ(game->play_difficulty, 3);
    EXPECT_GE(game->ball_location, 0);
    EXPECT_LT(game->ball_location, LOCATION_TABLE_SIZE);
    EXPECT_GE(game->batted_ball_type, 0);
    EXPECT_LE(game->batted_ball_type, 3);
    if (game->checked_swing) {
      EXPECT_EQ(chased, 0);  // a checked swing stays near the plate
      EXPECT_EQ(game->fielder, 2);
    }
    (chased ? in_air : near_plate) += 1;
    EXPECT_EQ(game->strikes, 2);
  }
  EXPECT_GT(near_plate, 300);
  EXPECT_GT(in_air, 100);
}

TEST_F(ContinuePitch, DroppedFoulFlyAndLongFoulDrive)
{
  // Fielders with no sure hands: e = 4 x 230 + 200 for everyone.
  values[6].wild_pitch = 500;  // a foul still never turns wild
  game->runners[0] = player(2);
  game->pitch_result = 3;
  game->strikes = 2;
  int seed = 1;
  for (; seed <= 20000; ++seed) {
    get_thread_rng()->seed(seed);
    game->error_on_play = 0;
    game->long_foul_drive = 0;
    game->half_inning_errors = 0;
    game->pa_result_stale = 0;
    events.clear();
    const bool play = process_continuing_pitch(game);
    if (game->error_on_play) {
      EXPECT_TRUE(play);
      break;
    }
    EXPECT_EQ(play, game->long_foul_drive != 0);
  }
  ASSERT_LE(seed, 20000) << "no dropped foul fly";
  EXPECT_TRUE(saw(PLAY_EVENT_ERROR, 2));
  EXPECT_TRUE(saw(PLAY_EVENT_FOUL_BALL, 1));
  EXPECT_FALSE(saw(PLAY_EVENT_WILD_PITCH));
  EXPECT_EQ(game->half_inning_errors, 1);
  EXPECT_EQ(game->pa_result_stale, 1);
  EXPECT_EQ(game->strikes, 2);
  EXPECT_EQ(game->runners[0], player(2));
  EXPECT_EQ(game->get_bases_marks(game->batter, false)->reached_on_error, 1);
  EXPECT_EQ(game->batted_ball_type, game->fielder >= 7 ? 2 : 3);
  EXPECT_EQ(game->position_totals.fielding[game->fielder].e, 1);

  // The batter whose plate appearance the error extended reaches on an
  // error even when he later gets on without one (his run is unearned); the
  // next plate appearance starts clean.
  game->error_on_play = 0;  // cleared before the next pitch
  game->runners[0] = nullptr;
  game->put_batter_on_base(0);
  EXPECT_EQ(game->get_bases_marks(game->batter, false)->reached_on_error, 1);
  game->runners[0] = nullptr;
  game->batter_error_extended = 0;  // a new plate appearance
  game->put_batter_on_base(0);
  EXPECT_EQ(game->get_bases_marks(game->batter, false)->reached_on_error, 0);
  game->runners[0] = player(2);
  game->pa_over = 0;

  // A strong batter's fly ball now and then carries as a long foul drive
  // down the line; it counts as a play.
  values[1].power = 2000;
  bool found = false;
  for (seed = 1; seed <= 2000 && !found; ++seed) {
    get_thread_rng()->seed(seed);
    game->long_foul_drive = 0;
    game->error_on_play = 0;
    const bool play = process_continuing_pitch(game);
    if (game->long_foul_drive && !game->error_on_play) {
      found = true;
      EXPECT_TRUE(play);
      EXPECT_TRUE(game->ball_location == 71 || game->ball_location == 50);
      EXPECT_EQ(game->batted_ball_type, 2);
    }
  }
  EXPECT_TRUE(found);
}

// A dropped foul fly weighs the outfielder's experience with his rating at
// the position without the experience factor (the set-up's second rating),
// not with the rating that already carries it.
TEST_F(ContinuePitch, FoulFlyErrorReadsTheRatingWithoutExperience)
{
  game->pitch_result = 3;
  game->strikes = 2;
  PLAYER* outfielder = player(10);
  GAME_PLAYER_STATE* state = game->find_player_state(outfielder);
  ASSERT_NE(state, nullptr);
  auto dropped_on = [&](int16 with_experience, int16 natural) {
    for (int p : {7, 9}) {
      outfielder->ratings.fielding_experience[p] = 30;
      state->position_ratings[p] = with_experience;
      state->game_values_a[p] = natural;
    }
    std::vector<int> seeds;
    for (int seed = 1; seed <= 20000; ++seed) {
      get_thread_rng()->seed(seed);
      game->error_on_play = 0;
      game->long_foul_drive = 0;
      game->strikes = 2;
      game->runners[0] = nullptr;
      process_continuing_pitch(game);
      if (game->error_on_play && game->fielder >= 7)
        seeds.push_back(seed);
    }
    return seeds;
  };
  const std::vector<int> natural_high = dropped_on(0, 200);
  EXPECT_FALSE(natural_high.empty());
  EXPECT_EQ(dropped_on(200, 200), natural_high);  // the experienced rating plays no part
  EXPECT_NE(dropped_on(200, 0), natural_high);    // the natural one does
}

TEST_F(ContinuePitch, ManyPitchesKeepTheBasesSound)
{
  // Loose hands all round so that every branch happens now and then.
  values[6].wild_pitch = 60;
  values[7] = CONTINUE_PITCH_PLAYER();
  values[7].catcher_ability = 5;
  values[7].arm = 60;
  values[7].condition = 60;
  for (int id = 1; id <= 5; ++id) {
    values[id].speed = 200;
    values[id].power = 400;
  }
  static const int orders[] = {1, 2, 9, 10};
  int plays = 0;
  for (int seed = 1; seed <= 4000; ++seed) {
    get_thread_rng()->seed(static_cast<uint32>(seed));
    RNG setup(static_cast<uint32>(seed) * 7919u);
    game->scoring_runners.remove_all();
    game->outs = static_cast<int16>(setup.uniform(0, 2));
    game->strikes = static_cast<int16>(setup.uniform(0, 2));
    game->pitch_result = setup.uniform(0, 3);
    game->defense_order = orders[setup.uniform(0, 3)];
    game->checked_swing = static_cast<uint8>(setup.uniform(0, 4) == 0);
    for (int base = 0; base < 3; ++base) {
      game->runners[base] = setup.uniform(0, 1) ? player(2 + base) : nullptr;
      game->runners_before_play[base] = game->runners[base];
      game->runner_going[base] = static_cast<uint8>(game->runners[base] && setup.uniform(0, 5) == 0);
    }
    const int before = game->count_runners();
    const int outs_before = game->outs;
    game->elapsed_seconds = 0;
    game->long_foul_drive = game->error_on_play = 0;
    const bool play = process_continuing_pitch(game);
    plays += play;
    EXPECT_GT(game->elapsed_seconds, 0) << seed;
    EXPECT_LE(game->outs, outs_before + 1) << seed;
    // Nobody is lost or doubled: runners on base, scorers and a runner
    // picked off add up to those who were on.
    const int picked_off = game->outs - outs_before;
    EXPECT_EQ(game->count_runners() + game->scoring_runners.count + picked_off, before) << seed;
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b) {
        if (game->runners[a]) {
          EXPECT_NE(game->runners[a], game->runners[b]) << seed;
        }
      }
    }
    if (!play) {
      EXPECT_EQ(game->count_runners(), before) << seed;
    }
  }
  EXPECT_GT(plays, 100);
}

TEST_F(ContinuePitch, CountAndTwoStrikeFoulsThroughProcessPlay)
{
  install_play_resolution();
  // pa_result, balls, strikes, pitch result -> the plate appearance goes on
  // (and the pitch is narrated here), or ends.
  struct Case {
    int pa_result, balls, strikes, pitch, event;
    bool goes_on;
  } cases[] = {
      {1, 1, 2, 3, PLAY_EVENT_FOUL_BALL, true},       // two-strike foul
      {6, 0, 2, 3, PLAY_EVENT_FOUL_BALL, true},
      {1, 1, 1, 1, PLAY_EVENT_SWINGING_STRIKE, true},
      {1, 1, 2, 2, 0, false},                         // strike three
      {2, 3, 1, 2, PLAY_EVENT_CALLED_STRIKE, true},   // 3-1, a strike: no walk yet
      {2, 2, 1, 0, PLAY_EVENT_BALL, true},
      {2, 3, 1, 0, 0, false},                         // ball four
  };
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 20; ++seed) {
      get_thread_rng()->seed(seed);
      events.clear();
      game->outs = 0;
      game->runners[0] = game->runners[1] = game->runners[2] = nullptr;
      game->pa_result = c.pa_result;
      game->balls = static_cast<int16>(c.balls);
      game->strikes = static_cast<int16>(c.strikes);
      game->pitch_result = c.pitch;
      game->start_new_pitch();
      game->pa_over = 0;
      game->pa_complete = 0;
      process_play(game);
      EXPECT_EQ(game->pa_complete == 0, c.goes_on) << c.pa_result << " " << c.pitch;
      if (c.goes_on) {
        EXPECT_TRUE(saw(c.event)) << c.pa_result << " " << c.pitch;
        EXPECT_EQ(game->outs, 0);
        EXPECT_EQ(game->balls, c.balls);
        EXPECT_EQ(game->strikes, c.strikes);
      }
    }
  }
  reset_play_hooks();
}

}  // namespace
