// The fielder of a ball in play and his difficulty band, the retrieving
// outfielder, infield plays against the alignment, and the range and wind
// checks. A flat test field model puts the ball at the origin and each
// fielder at a chosen distance, so the nearest fielder and his distance are
// known exactly.
#include <cstring>
#include <map>
#include <string>

#include "bases_outs.h"
#include "batted_ball.h"
#include "continue_pitch.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_stats.h"
#include "game_steps.h"
#include "league.h"
#include "pa_result.h"
#include "play_resolution.h"
#include "process_play.h"
#include "random_numbers.h"
#include "support/play_situation.h"
#include "test_game_fixture.h"

namespace {

double fielder_distance[10];
FIELD_MODEL_POINT ball_point(const GAME*, int32, double, double, double) { return {}; }
FIELD_MODEL_POINT fielder_point(const GAME*, int position)
{
  FIELD_MODEL_POINT p;
  p.x = position >= 0 && position < 10 ? fielder_distance[position] : 500;
  return p;
}


FIELDING_PLAYER_VALUES batter_values;
FIELDING_PLAYER_VALUES fielder_values;
const PLAYER* test_batter = nullptr;
void player_values(const GAME*, const PLAYER* player, FIELDING_PLAYER_VALUES* v)
{
  *v = player == test_batter ? batter_values : fielder_values;
}
int rating_value = 100;
int position_rating(const GAME*, int, bool) { return rating_value; }
int wall = 10;
int wall_height(const GAME*, int) { return wall; }
bool card_on = false;
bool card_mode() { return card_on; }
int errors_reported = 0;
void count_error(const char*) { ++errors_reported; }
bool parallel = false;
bool parallel_job() { return parallel; }
int markers_placed = 0;
void count_marker(GAME*, int, int32) { ++markers_placed; }

}  // namespace

class FielderChoiceTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    game = make_game();
    play_test::field_home_defense(game, db);
    game->batter = player(1);
    test_batter = game->batter;
    game->play_random_1 = game->play_random_2 = game->play_random_3 = 0.5f;
    game->ball_speed_class = BALL_MEDIUM;
    game->exit_velocity = 100;
    for (double& d : fielder_distance)
      d = 500;
    saved_location = FIELD_MODEL::location_point;
    saved_fielder = FIELD_MODEL::fielder_point;
    saved_setting = GAME_STEP_SERVICES::engine_setting;
    saved_marker = BASES_SERVICES::place_ball_marker;
    FIELD_MODEL::location_point = ball_point;
    FIELD_MODEL::fielder_point = fielder_point;
    GAME_STEP_SERVICES::engine_setting = play_test::engine_setting;
    BASES_SERVICES::place_ball_marker = count_marker;
    FIELDER_CHOICE_SERVICES::player_values = player_values;
    FIELDER_CHOICE_SERVICES::position_rating = position_rating;
    FIELDER_CHOICE_SERVICES::wall_height = wall_height;
    FIELDER_CHOICE_SERVICES::card_mode = card_mode;
    FIELDER_CHOICE_SERVICES::report_error = count_error;
    play_test::percents.clear();
    batter_values = FIELDING_PLAYER_VALUES();
    fielder_values = FIELDING_PLAYER_VALUES();
    rating_value = 100;
    wall = 10;
    card_on = false;
    errors_reported = 0;
    markers_placed = 0;
    get_thread_rng()->seed(7);
  }
  void TearDown() override
  {
    FIELD_MODEL::location_point = saved_location;
    FIELD_MODEL::fielder_point = saved_fielder;
    GAME_STEP_SERVICES::engine_setting = saved_setting;
    BASES_SERVICES::place_ball_marker = saved_marker;
    FIELDER_CHOICE_SERVICES::player_values = nullptr;
    FIELDER_CHOICE_SERVICES::position_rating = nullptr;
    FIELDER_CHOICE_SERVICES::wall_height = nullptr;
    FIELDER_CHOICE_SERVICES::card_mode = nullptr;
    FIELDER_CHOICE_SERVICES::report_error = nullptr;
    delete game;
    GameFixture::TearDown();
  }

  // Only the given fielder stands near the ball.
  void only_near(int position, double distance)
  {
    for (double& d : fielder_distance)
      d = 500;
    fielder_distance[position] = distance;
  }
  void ball(int type, int32 location, int pa)
  {
    game->batted_ball_type = type;
    game->ball_location = location;
    game->ball_sector = location_sector(location);
    game->pa_result = pa;
    game->foul_ball_hit = 0;
    game->infield_hit_candidate = 0;
  }

  GAME* game = nullptr;
  decltype(FIELD_MODEL::location_point) saved_location = nullptr;
  decltype(FIELD_MODEL::fielder_point) saved_fielder = nullptr;
  decltype(GAME_STEP_SERVICES::engine_setting) saved_setting = nullptr;
  decltype(BASES_SERVICES::place_ball_marker) saved_marker = nullptr;
};

TEST_F(FielderChoiceTest, DefaultFielderOfLocationsAndBaseCovers)
{
  const int cases[][2] = {{-5, 0}, {0, 1},  {3, 1},  {4, 2},  {11, 2}, {86, 2}, {87, 1}, {12, 3},
                          {21, 3}, {22, 4}, {27, 4}, {28, 5}, {37, 5}, {38, 6}, {43, 6}, {44, 7},
                          {56, 7}, {57, 8}, {68, 8}, {69, 9}, {77, 9}, {78, 0}, {88, 0}, {106, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(default_fielder_for_location(c[0]), c[1]) << c[0];

  // Second base: a right-handed batter's pivot is the second baseman, a
  // left-handed batter's the shortstop. Third base: the third baseman.
  game->infield_alignment = IF_NORMAL;
  game->batter_bats_left = 0;
  EXPECT_TRUE(is_covering_base(game, 4, COVER_SECOND_BASE));
  EXPECT_FALSE(is_covering_base(game, 6, COVER_SECOND_BASE));
  game->batter_bats_left = 1;
  EXPECT_TRUE(is_covering_base(game, 6, COVER_SECOND_BASE));
  EXPECT_TRUE(is_covering_base(game, 5, COVER_THIRD_BASE));
  EXPECT_FALSE(is_covering_base(game, 6, COVER_THIRD_BASE));
  EXPECT_FALSE(is_covering_base(game, 5, 2));
  EXPECT_FALSE(is_covering_base(nullptr, 5, COVER_THIRD_BASE));
}

TEST_F(FielderChoiceTest, AirBallsAndPopUps)
{
  struct CASE {
    const char* name;
    int type, location, pa, flight, speed_class, outfield, near, distance;
    int fielder, band, pa_after;
  } cases[] = {
      // A home run is out of reach for the nearest outfielder; the right
      // fielder on the left side is the left fielder.
      {"home run", BATTED_FLY_BALL, 44, PA_HOME_RUN, 4, BALL_HARD, OF_NORMAL, 9, 1, 7, 5, PA_HOME_RUN},
      // Far beyond a normal outfielder: a hard fly drawn as an out falls in.
      {"falls in", BATTED_FLY_BALL, 61, PA_FLY_OUT, 2, BALL_HARD, OF_NORMAL, 8, 100, 8, 5, PA_SINGLE},
      // With flight class 3 and a slow batter it is a double.
      {"falls in deep", BATTED_FLY_BALL, 61, PA_FLY_OUT, 3, BALL_HARD, OF_NORMAL, 8, 100, 8, 5, PA_DOUBLE},
      // Right at him: a drawn single is caught.
      {"caught", BATTED_FLY_BALL, 61, PA_SINGLE, 1, BALL_MEDIUM, OF_NORMAL, 8, 2, 8, 0, PA_FLY_OUT},
      // Played back, a flight class 2 double loses a base.
      {"shallow", BATTED_FLY_BALL, 61, PA_DOUBLE, 2, BALL_MEDIUM, OF_DEEP, 8, 30, 8, 3, PA_SINGLE},
      // The same ball against a normal outfield stays a double.
      {"not shallow", BATTED_FLY_BALL, 61, PA_DOUBLE, 2, BALL_MEDIUM, OF_NORMAL, 8, 30, 8, 3, PA_DOUBLE},
      // Pop-ups: at the plate the catcher, foul always a fly out, a hit
      // caught when an infielder stands close.
      {"catcher pop", BATTED_POP_UP, 9, PA_SINGLE, 0, BALL_SOFT, OF_NORMAL, 6, 1, 2, 1, PA_SINGLE},
      {"foul pop", BATTED_POP_UP, 17, PA_DOUBLE, 0, BALL_SOFT, OF_NORMAL, 3, 5, 3, 0, PA_FLY_OUT},
      {"close pop", BATTED_POP_UP, 24, PA_SINGLE, 0, BALL_SOFT, OF_NORMAL, 6, 2, 6, 0, PA_FLY_OUT},
      {"far pop", BATTED_POP_UP, 24, PA_FLY_OUT, 0, BALL_SOFT, OF_NORMAL, 6, 40, 6, 1, PA_FLY_OUT},
      // A fly in foul territory by the third-base line that gets past a
      // drawn-in third baseman is still no hit.
      {"foul fly past", BATTED_FLY_BALL, 33, PA_FLY_OUT, 0, BALL_MEDIUM, OF_NORMAL, 5, 3, 5, 4, PA_FLY_OUT},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    ball(c.type, c.location, c.pa);
    game->flight_class = c.flight;
    game->ball_speed_class = c.speed_class;
    game->outfield_alignment = c.outfield;
    game->infield_alignment = std::strcmp(c.name, "foul fly past") == 0 ? IF_IN : IF_NORMAL;
    only_near(c.near, c.distance);
    batter_values.speed = 0;
    set_up_fielder(game);
    EXPECT_EQ(game->fielder, c.fielder);
    EXPECT_EQ(game->play_difficulty, c.band);
    EXPECT_EQ(game->pa_result, c.pa_after);
    EXPECT_EQ(game->receiver, 0);
    EXPECT_EQ(game->relay_fielder, 0);
  }

  // A foul fly keeps band 2 and its result.
  ball(BATTED_FLY_BALL, 50, PA_SINGLE);
  game->foul_ball_hit = 1;
  only_near(7, 3);
  set_up_fielder(game);
  EXPECT_EQ(game->fielder, 7);
  EXPECT_EQ(game->play_difficulty, 2);
  EXPECT_EQ(game->pa_result, PA_SINGLE);
}

TEST_F(FielderChoiceTest, OutOfReachDeepBallsAndPopUpsThatDropIn)
{
  // A fast batter turns about one such ball in 2,000 into a home run; the
  // rest are triples (U(1..1500) below his speed).
  int counts[10] = {};
  batter_values.speed = 1600;
  only_near(8, 100);
  for (int i = 0; i < 20000; ++i) {
    ball(BATTED_FLY_BALL, 61, PA_FLY_OUT);
    game->flight_class = 3;
    game->ball_speed_class = BALL_HARD;
    set_up_fielder(game);
    ++counts[game->pa_result];
  }
  EXPECT_GT(counts[PA_HOME_RUN], 0);
  EXPECT_LT(counts[PA_HOME_RUN], 35);
  EXPECT_EQ(counts[PA_TRIPLE] + counts[PA_HOME_RUN], 20000);

  // A far pop-up drawn as an out drops in when the defence counts for
  // nothing (the draw's range is 1); a fast, smart runner with the bases
  // empty makes it a double.
  play_test::percents["GAME_DEFENSE_INFLUENCE"] = 200;
  rating_value = 0;
  only_near(6, 50);
  struct CASE {
    int speed, baserunning, runner_on_first, pa_after;
  } drops[] = {{100, 100, 0, PA_SINGLE}, {130, 160, 0, PA_DOUBLE}, {130, 160, 1, PA_SINGLE}};
  for (const CASE& c : drops) {
    ball(BATTED_POP_UP, 24, PA_FLY_OUT);
    batter_values.speed = c.speed;
    batter_values.baserunning = c.baserunning;
    game->runners[0] = c.runner_on_first ? player(2) : nullptr;
    set_up_fielder(game);
    EXPECT_EQ(game->pa_result, c.pa_after) << c.speed << "/" << c.runner_on_first;
    EXPECT_EQ(game->play_difficulty, 1);
  }
  game->runners[0] = nullptr;

  // A pop-up at the mound: the pitcher one time in six.
  int pitcher = 0;
  only_near(5, 3);
  for (int i = 0; i < 600; ++i) {
    ball(BATTED_POP_UP, 0, PA_FLY_OUT);
    set_up_fielder(game);
    if (game->fielder == 1) {
      ++pitcher;
      EXPECT_EQ(game->play_difficulty, 1);
    }
  }
  EXPECT_GT(pitcher, 60);
  EXPECT_LT(pitcher, 145);
}

TEST_F(FielderChoiceTest, RetrievingAndBackupOutfielders)
{
  struct CASE {
    int type, fielder, pa, sector, candidate;
    int retriever, beaten, backup;
  } cases[] = {
      {BATTED_FLY_BALL, 8, PA_FLY_OUT, 2, 0, 8, 0, 7},     // left fielder (sector 1) backs up
      {BATTED_FLY_BALL, 8, PA_SINGLE, 3, 0, 8, 0, -1},     // nobody within a sector
      {BATTED_LINE_DRIVE, 7, PA_SINGLE, 2, 0, 7, 0, 8},
      {BATTED_GROUND_BALL, 6, PA_SINGLE, 0, 0, 7, 6, -1},  // through the left side
      {BATTED_GROUND_BALL, 4, PA_SINGLE, 3, 0, 8, 4, -1},
      {BATTED_GROUND_BALL, 3, PA_DOUBLE, 6, 0, 9, 3, -1},
      {BATTED_GROUND_BALL, 6, PA_SINGLE, 1, 1, 0, 0, -1},  // an infield hit stays in
      {BATTED_GROUND_BALL, 6, PA_GROUND_OUT, 1, 0, 0, 0, -1},
      {BATTED_POP_UP, 6, PA_SINGLE, 3, 0, 0, 0, 9},        // the backup keeps its value
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.fielder << "/" << c.sector);
    game->batted_ball_type = c.type;
    game->fielder = c.fielder;
    game->pa_result = c.pa;
    game->ball_sector = c.sector;
    game->infield_hit_candidate = static_cast<uint8>(c.candidate);
    game->retrieving_outfielder = 5;
    game->beaten_infielder = 5;
    game->backup_outfielder = 9;
    set_up_retrieving_outfielder(game);
    EXPECT_EQ(game->retrieving_outfielder, c.retriever);
    EXPECT_EQ(game->beaten_infielder, c.beaten);
    EXPECT_EQ(game->backup_outfielder, c.backup);
  }
  // Sector 2 past the infield: the center fielder two times in three.
  int center = 0;
  game->batted_ball_type = BATTED_GROUND_BALL;
  game->fielder = 6;
  game->pa_result = PA_SINGLE;
  game->ball_sector = 2;
  game->infield_hit_candidate = 0;
  for (int i = 0; i < 600; ++i) {
    set_up_retrieving_outfielder(game);
    ASSERT_TRUE(game->retrieving_outfielder == 7 || game->retrieving_outfielder == 8);
    center += game->retrieving_outfielder == 8;
  }
  EXPECT_GT(center, 340);
  EXPECT_LT(center, 460);
}

TEST_F(FielderChoiceTest, BatteryPlaysByLocationSpeedAndDistance)
{
  struct CASE {
    int fielder, location, speed_class;
    double d;
    int band;
  } cases[] = {
      {2, 4, BALL_SOFT, 5, 0},    {2, 9, BALL_HARD, 5, 1},    {2, 6, BALL_MEDIUM, 20, 2},
      {2, 86, BALL_SOFT, 20, 1},  {1, 87, BALL_SOFT, 5, 0},   {1, 15, BALL_MEDIUM, 5, 1},
      {1, 12, BALL_HARD, 5, 3},   {1, 8, BALL_SOFT, 20, 2},   {1, 40, BALL_SOFT, 10, 2},
  };
  for (const CASE& c : cases) {
    game->fielder = c.fielder;
    game->ball_location = c.location;
    game->ball_speed_class = c.speed_class;
    game->pa_result = PA_GROUND_OUT;
    game->play_difficulty = 4;
    rate_infield_play(game, c.d);
    EXPECT_EQ(game->play_difficulty, c.band) << c.fielder << "/" << c.location;
    EXPECT_EQ(game->pa_result, PA_GROUND_OUT);
  }
}

TEST_F(FielderChoiceTest, InfieldPlaysAgainstTheAlignment)
{
  struct CASE {
    const char* name;
    int alignment, start, fielder, location, zone, depth, speed_class, pa, candidate, speed;
    int band_after, pa_after, candidate_after, beaten_after;
  } cases[] = {
      // A deep grounder past a drawn-in shortstop: a single whatever was
      // drawn, the shortstop beaten, the center fielder retrieving.
      {"past drawn-in", IF_IN, 2, 6, 40, 4, 3, BALL_MEDIUM, PA_DOUBLE, 0, 0, 5, PA_SINGLE, 0, 6},
      {"past drawn-in out", IF_IN, 2, 6, 40, 4, 3, BALL_MEDIUM, PA_GROUND_OUT, 0, 0, 5, PA_SINGLE, 0, 6},
      // The same ball by the line (a deep corner) goes for two with a slow
      // batter.
      {"corner", IF_IN, 2, 5, 32, 2, 3, BALL_MEDIUM, PA_GROUND_OUT, 0, 0, 5, PA_DOUBLE, 0, 5},
      // A grounder right at a drawn-in third baseman: a drawn single is an
      // out.
      {"at him", IF_IN, 2, 5, 30, 2, 0, BALL_MEDIUM, PA_SINGLE, 0, 0, 0, PA_GROUND_OUT, 0, 0},
      // A hard grounder far from a normal shortstop by the line is beaten
      // out: an infield hit, nobody beaten; one band easier it stays an out.
      {"beaten out", IF_NORMAL, 3, 6, 30, 1, 2, BALL_HARD, PA_GROUND_OUT, 0, 0, 5, PA_SINGLE, 1, 0},
      {"made", IF_NORMAL, 2, 6, 30, 1, 2, BALL_HARD, PA_GROUND_OUT, 0, 0, 4, PA_GROUND_OUT, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    ball(BATTED_GROUND_BALL, c.location, c.pa);
    game->ball_sector = 3;
    game->infield_alignment = c.alignment;
    game->fielder = c.fielder;
    game->ball_zone = c.zone;
    game->ball_depth = c.depth;
    game->ball_speed_class = c.speed_class;
    game->infield_hit_candidate = static_cast<uint8>(c.candidate);
    game->beaten_infielder = 0;
    game->play_difficulty = c.start;
    batter_values.speed = c.speed;
    rate_infield_play(game, 10);
    EXPECT_EQ(game->play_difficulty, c.band_after);
    EXPECT_EQ(game->pa_result, c.pa_after);
    EXPECT_EQ(game->infield_hit_candidate, c.candidate_after);
    EXPECT_EQ(game->beaten_infielder, c.beaten_after);
    if (c.beaten_after) {
      EXPECT_EQ(game->retrieving_outfielder, 8);
    }
  }
}

TEST_F(FielderChoiceTest, ShiftRollsOnlyMoveTheBandWithTheirModifiers)
{
  // A grounder drawn as an out far from the shortstop by the third-base
  // line: its hit chance is certain, so the roll raises the band unless
  // the modifier is 0. A hit right at the drawn-in second baseman: its out
  // chance is certain, so the roll lowers the band by two.
  struct CASE {
    int shift_hit, shift_out;
  } settings[] = {{100, 100}, {0, 0}};
  int band_out[2], band_hit[2];
  for (int i = 0; i < 2; ++i) {
    play_test::percents["GAME_SHIFT_HIT_FREQUENCY"] = settings[i].shift_hit;
    play_test::percents["GAME_SHIFT_OUT_FREQUENCY"] = settings[i].shift_out;
    ball(BATTED_GROUND_BALL, 30, PA_GROUND_OUT);
    game->infield_alignment = IF_NORMAL;
    game->fielder = 6;
    game->ball_zone = 1;
    game->ball_depth = 2;
    game->play_difficulty = 1;
    rate_infield_play(game, 10);
    band_out[i] = game->play_difficulty;
    EXPECT_EQ(game->pa_result, PA_GROUND_OUT);

    ball(BATTED_GROUND_BALL, 22, PA_SINGLE);
    game->infield_alignment = IF_IN;
    game->fielder = 4;
    game->ball_zone = 6;
    game->ball_depth = 1;
    game->ball_speed_class = BALL_MEDIUM;
    game->play_difficulty = 3;
    rate_infield_play(game, 10);
    band_hit[i] = game->play_difficulty;
  }
  EXPECT_EQ(band_out[0], band_out[1] + 1);
  EXPECT_EQ(band_hit[1], band_hit[0] + 2);
  EXPECT_EQ(band_hit[0], 0);
}

TEST_F(FielderChoiceTest, RangeChecksThatDoNotRun)
{
  play_test::percents["GAME_DEFENSE_INFLUENCE"] = 200;  // every check that runs changes the result
  struct CASE {
    const char* name;
    int type, fielder, location, pa, band;
  } cases[] = {
      {"infield pop-up", BATTED_POP_UP, 6, 24, PA_FLY_OUT, 2},
      {"foul ground", BATTED_FLY_BALL, 9, 71, PA_FLY_OUT, 2},
      {"out of reach", BATTED_FLY_BALL, 8, 61, PA_SINGLE, 5},
      {"no fielder", BATTED_GROUND_BALL, 0, 40, PA_GROUND_OUT, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    ball(c.type, c.location, c.pa);
    game->fielder = c.fielder;
    game->play_difficulty = c.band;
    game->pa_result_before_range = c.pa;
    game->range_checked = 0;
    game->range_changed_result = 1;
    range_and_wind_checks(game);
    EXPECT_EQ(game->pa_result, c.pa);
    EXPECT_EQ(game->range_checked, 0);
    EXPECT_EQ(game->range_changed_result, 0);
  }
  // Nobody at the position.
  game->get_side(1)->defense_by_position[7] = nullptr;
  ball(BATTED_FLY_BALL, 55, PA_FLY_OUT);
  game->fielder = 7;
  game->play_difficulty = 2;
  game->pa_result_before_range = PA_FLY_OUT;
  range_and_wind_checks(game);
  EXPECT_EQ(game->pa_result, PA_FLY_OUT);
  EXPECT_EQ(game->range_checked, 0);

  EXPECT_EQ(range_base_scale(100), 1000);
  EXPECT_EQ(range_base_scale(0), 2000);
  EXPECT_EQ(range_base_scale(200), 1);
  EXPECT_EQ(range_base_scale(350), 1);
}

TEST_F(FielderChoiceTest, RangeTurnsOutsAndHitsAndKeepsZoneCounters)
{
  struct CASE {
    const char* name;
    int influence, type, fielder, beaten, retriever, location, pa, band, arm;
    int pa_after, fielder_after, beaten_after, retriever_after, changed, candidate, infield_hit;
    int plays, plays_base;
  } cases[] = {
      // The defence counts for nothing: every check changes the result.
      {"grounder through", 200, BATTED_GROUND_BALL, 6, 0, 0, 38, PA_GROUND_OUT, 2, 120,
       PA_SINGLE, 6, 0, 0, 1, 1, 1, 0, 1},
      {"grounder by the line", 200, BATTED_GROUND_BALL, 5, 0, 0, 16, PA_GROUND_OUT, 2, 0,
       PA_DOUBLE, 5, 5, 8, 1, 0, 0, 0, 1},
      {"single caught", 200, BATTED_FLY_BALL, 7, 0, 7, 55, PA_SINGLE, 3, 0,
       PA_FLY_OUT, 7, 0, 0, 1, 0, 0, 1, 0},
      {"beaten infielder takes it", 200, BATTED_GROUND_BALL, 8, 6, 8, 40, PA_SINGLE, 4, 0,
       PA_GROUND_OUT, 6, 0, 0, 1, 0, 0, 1, 0},
      // A fine fielder at band 0 under full defence: the out stays an out.
      {"out stays", 0, BATTED_GROUND_BALL, 6, 0, 0, 40, PA_GROUND_OUT, 0, 0,
       PA_GROUND_OUT, 6, 0, 0, 0, 0, 0, 1, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    play_test::percents["GAME_DEFENSE_INFLUENCE"] = c.influence;
    rating_value = c.influence == 0 ? 400 : 100;
    ball(c.type, c.location, c.pa);
    game->fielder = c.fielder;
    game->beaten_infielder = c.beaten;
    game->retrieving_outfielder = c.retriever;
    game->play_difficulty = c.band;
    game->pa_result_before_range = c.pa;
    game->range_checked = 0;
    game->infield_hit = 0;
    game->ball_sector = 3;
    fielder_values.infield_arm = c.arm;
    batter_values.speed = 0;
    std::memset(game->position_fielding, 0, sizeof game->position_fielding);
    const FIELDING_STATS before = game->position_totals.fielding[c.fielder_after];
    const int markers = markers_placed;
    range_and_wind_checks(game);
    EXPECT_EQ(game->pa_result, c.pa_after);
    EXPECT_EQ(game->fielder, c.fielder_after);
    EXPECT_EQ(game->beaten_infielder, c.beaten_after);
    EXPECT_EQ(game->retrieving_outfielder, c.retriever_after);
    EXPECT_EQ(game->range_checked, 1);
    EXPECT_EQ(game->range_changed_result, c.changed);
    EXPECT_EQ(markers_placed - markers, c.changed);
    EXPECT_EQ(game->infield_hit_candidate, c.candidate);
    EXPECT_EQ(game->infield_hit, c.infield_hit);
    const int f = c.fielder_after;
    EXPECT_EQ(game->position_totals.fielding[f].plays - before.plays, c.plays);
    EXPECT_EQ(game->position_totals.fielding[f].plays_base - before.plays_base, c.plays_base);
    EXPECT_EQ(game->position_fielding[f][PF_ZONE_PLAYS], c.plays);
    EXPECT_EQ(game->position_fielding[f][PF_ZONE_PLAYS_BASE], c.plays_base);
  }
}

TEST_F(FielderChoiceTest, RangePlayBalanceOfSimulatedCopies)
{
  ASSERT_NE(game->league, nullptr);
  play_test::percents["GAME_DEFENSE_INFLUENCE"] = 200;
  const int before = game->league->range_play_balance[6];
  struct CASE {
    int simulated_copy, alignment, pa, delta;
  } cases[] = {{1, IF_NORMAL, PA_GROUND_OUT, -1}, {1, IF_NORMAL, PA_SINGLE, 1}, {1, IF_IN, PA_SINGLE, 0},
               {0, IF_NORMAL, PA_SINGLE, 0}};
  int expected = before;
  for (const CASE& c : cases) {
    ball(BATTED_GROUND_BALL, 40, c.pa);
    game->simulated_copy = static_cast<uint8>(c.simulated_copy);
    game->infield_alignment = c.alignment;
    game->fielder = 6;
    game->beaten_infielder = 0;
    game->play_difficulty = 2;
    game->pa_result_before_range = c.pa;
    range_and_wind_checks(game);
    EXPECT_NE(game->pa_result, c.pa);
    expected += c.delta;
    EXPECT_EQ(game->league->range_play_balance[6], expected);
  }
  game->simulated_copy = 0;
}

TEST_F(FielderChoiceTest, WindAndWallOnDeepFlies)
{
  // With one home run per at bat in the league the wind's odds shrink so
  // far that a strong wind always decides.
  game->league->league_totals_ab = 1;
  game->league->league_totals_hr = 1;
  struct CASE {
    const char* name;
    bool card;
    int pa, flight, direction, speed, wall_feet, influence;
    int pa_after, band_after, wind, changed, checked;
  } cases[] = {
      {"blown out", false, PA_FLY_OUT, 4, 1, 120, 10, 100, PA_HOME_RUN, 4, 1, 0, 0},
      {"blown out in card mode", true, PA_FLY_OUT, 4, 1, 120, 10, 100, PA_HOME_RUN, 4, 1, 0, 0},
      {"held in", false, PA_HOME_RUN, 4, 5, 120, 10, 100, PA_FLY_OUT, 2, 1, 0, 0},
      {"not held in card mode", true, PA_HOME_RUN, 4, 5, 120, 10, 200, PA_HOME_RUN, 5, 0, 0, 0},
      {"wind across", false, PA_HOME_RUN, 4, 3, 120, 10, 100, PA_HOME_RUN, 5, 0, 0, 0},
      {"caught at a low wall", false, PA_HOME_RUN, 4, 0, 0, 8, 200, PA_FLY_OUT, 5, 0, 1, 1},
      {"high wall", false, PA_HOME_RUN, 4, 0, 0, 10, 200, PA_HOME_RUN, 5, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    card_on = c.card;
    play_test::percents["GAME_DEFENSE_INFLUENCE"] = c.influence;
    wall = c.wall_feet;
    ball(BATTED_FLY_BALL, 61, c.pa);
    game->flight_class = c.flight;
    game->weather.wind_direction = static_cast<int8>(c.direction);
    game->weather.wind_speed = static_cast<int8>(c.speed);
    game->wind_decided = 0;
    game->fielder = 8;
    game->play_difficulty = c.pa == PA_HOME_RUN ? 5 : 3;
    game->pa_result_before_range = c.pa;
    game->range_checked = 0;
    std::memset(game->position_fielding, 0, sizeof game->position_fielding);
    range_and_wind_checks(game);
    EXPECT_EQ(game->pa_result, c.pa_after);
    EXPECT_EQ(game->play_difficulty, c.band_after);
    EXPECT_EQ(game->wind_decided, c.wind);
    EXPECT_EQ(game->range_changed_result, c.changed);
    EXPECT_EQ(game->range_checked, c.checked);
    // A wind decision is no range play: no zone counters.
    if (c.wind) {
      EXPECT_EQ(game->position_fielding[8][PF_ZONE_PLAYS] + game->position_fielding[8][PF_ZONE_PLAYS_BASE], 0);
    }
  }
  card_on = false;
  game->weather.wind_speed = 0;
}

TEST_F(FielderChoiceTest, CardPlayersHitsAreNeverRechecked)
{
  card_on = true;
  play_test::percents["GAME_DEFENSE_INFLUENCE"] = 200;
  for (bool card_player : {true, false}) {
    fielder_values.card_player = card_player;
    ball(BATTED_FLY_BALL, 55, PA_SINGLE);
    game->fielder = 7;
    game->play_difficulty = 2;
    game->pa_result_before_range = PA_SINGLE;
    game->range_checked = 0;
    range_and_wind_checks(game);
    EXPECT_EQ(game->pa_result, card_player ? PA_SINGLE : PA_FLY_OUT) << card_player;
    EXPECT_EQ(game->range_checked, card_player ? 0 : 1);
  }
  card_on = false;
}

// Without a rating service the fielder's ratings come from the game set-up:
// with experience the adjusted one, without it the natural one.
TEST_F(FielderChoiceTest, PositionRatingsOfTheSetUpWithAndWithoutExperience)
{
  FIELDER_CHOICE_SERVICES::position_rating = nullptr;
  PLAYER* shortstop = game->get_fielder(6);
  ASSERT_NE(shortstop, nullptr);
  GAME_PLAYER_STATE* state = game->find_player_state(shortstop);
  ASSERT_NE(state, nullptr);
  state->position_ratings[6] = 60;
  state->game_values_a[6] = 120;
  EXPECT_EQ(fielding_position_rating(game, 6, true), 60);
  EXPECT_EQ(fielding_position_rating(game, 6, false), 120);
}

TEST_F(FielderChoiceTest, InstalledWithThePlayResolution)
{
  install_play_resolution();
  EXPECT_EQ(PLAY_HOOKS::range_and_wind_checks, &range_and_wind_checks);
  EXPECT_NE(CONTINUE_PITCH_HOOKS::set_up_fielders, nullptr);
  reset_play_hooks();
  uninstall_play_resolution();
}

TEST_F(FielderChoiceTest, WholeSetUpKeepsTheBallInPlayConsistent)
{
  // The real batted balls, field model and player values.
  FIELD_MODEL::location_point = saved_location;
  FIELD_MODEL::fielder_point = saved_fielder;
  FIELDER_CHOICE_SERVICES::player_values = nullptr;
  FIELDER_CHOICE_SERVICES::position_rating = nullptr;
  install_play_resolution();
  ASSERT_NE(PLAY_HOOKS::set_up_ball_in_play, nullptr);
  game->pitcher = game->get_fielder(1);
  int hits = 0, outs = 0;
  for (int i = 0; i < 3000; ++i) {
    get_thread_rng()->seed(1000 + i);
    game->pa_result = 3 + i % 7;
    game->infield_alignment = i % INFIELD_ALIGNMENT_COUNT;
    game->outfield_alignment = i % OUTFIELD_ALIGNMENT_COUNT;
    game->foul_ball_hit = 0;
    game->infield_hit_candidate = 0;
    game->weather.wind_speed = static_cast<int8>(i % 30);
    game->weather.wind_direction = static_cast<int8>(i % 8);
    PLAY_HOOKS::set_up_ball_in_play(game);
    game->range_checked = 0;
    game->pa_result_before_range = game->pa_result;
    range_and_wind_checks(game);
    SCOPED_TRACE(i);
    ASSERT_GE(game->fielder, 1);
    ASSERT_LE(game->fielder, 9);
    ASSERT_GE(game->play_difficulty, 0);
    ASSERT_LE(game->play_difficulty, 5);
    ASSERT_GE(game->pa_result, PA_GROUND_OUT);
    ASSERT_LE(game->pa_result, PA_HOME_RUN);
    const int retriever = game->retrieving_outfielder;
    ASSERT_TRUE(retriever == 0 || (retriever >= 7 && retriever <= 9));
    ASSERT_GE(game->beaten_infielder, 0);
    ASSERT_LE(game->beaten_infielder, 6);
    if (game->pa_result <= PA_FLY_OUT) {
      ++outs;
      ASSERT_EQ(game->beaten_infielder, 0);
    } else {
      ++hits;
    }
  }
  EXPECT_GT(outs, 300);
  EXPECT_GT(hits, 300);
  EXPECT_EQ(errors_reported, 0);
  reset_play_hooks();
  uninstall_play_resolution();
}

TEST_F(FielderChoiceTest, LineDrivesToTheInfieldAreFiveTimesHarderToChange)
{
  // A fielder at the bottom of the reference range at band 0: the smallest
  // chance (one in the scale) takes the hit away.
  play_test::percents["GAME_DEFENSE_INFLUENCE"] = 200;
  rating_value = 50;
  int taken[2] = {};
  const int types[2] = {BATTED_GROUND_BALL, BATTED_LINE_DRIVE};
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 1000; ++i) {
      ball(types[k], 38, PA_SINGLE);
      game->fielder = 6;
      game->beaten_infielder = 0;
      game->play_difficulty = 0;
      game->pa_result_before_range = PA_SINGLE;
      range_and_wind_checks(game);
      taken[k] += game->pa_result != PA_SINGLE;
    }
  }
  EXPECT_EQ(taken[0], 1000);
  EXPECT_GT(taken[1], 150);
  EXPECT_LT(taken[1], 250);
}

TEST_F(FielderChoiceTest, NoFielderFallsBackToTheShortstop)
{
  FIELDER_CHOICE_SERVICES::parallel_job_running = parallel_job;
  for (bool job : {false, true}) {
    parallel = job;
    errors_reported = 0;
    ball(BATTED_NONE, 100, PA_FLY_OUT);  // no ball type, beyond the wall
    set_up_fielder(game);
    EXPECT_EQ(game->fielder, 6);
    EXPECT_EQ(errors_reported, job ? 0 : 1);
    // A location with a default fielder takes him.
    ball(BATTED_NONE, 50, PA_FLY_OUT);
    set_up_fielder(game);
    EXPECT_EQ(game->fielder, 7);
  }
  FIELDER_CHOICE_SERVICES::parallel_job_running = nullptr;
  parallel = false;
}
