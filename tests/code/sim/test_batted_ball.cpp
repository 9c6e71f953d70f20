// The batted ball: spray tables, type draws, the whole set-up by result, the
// batter's tendencies and power at the wall, the home-run direction, the
// measurements and the ball marker on the park drawing.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "batted_ball.h"
#include "bases_outs.h"
#include "continue_pitch.h"
#include "field_locations.h"
#include "game_pbp.h"
#include "league.h"
#include "pa_result.h"
#include "park.h"
#include "play_resolution.h"
#include "process_play.h"
#include "random_numbers.h"
#include "test_game_fixture.h"

namespace {

int no_babip(const PLAYER*, int, bool) { return 0; }

}  // namespace

class BattedBallTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    saved_babip = PA_RESULT_SERVICES::pitcher_babip_rating;
    PA_RESULT_SERVICES::pitcher_babip_rating = no_babip;
    game = make_game();
    game->batter = player(1);
    game->pitcher = player(6);
    game->league = db.world->get_league(3);
    game->park = &park;
    game->quick_sim = 1;  // no marker unless a test asks for it
    // Ratings equal to the averages and this seed give the neutral profile.
    player(1)->random_numbers[1] = 39668;
    get_thread_rng()->seed(20261217);
  }
  void TearDown() override
  {
    PA_RESULT_SERVICES::pitcher_babip_rating = saved_babip;
    delete game;
    GameFixture::TearDown();
  }
  // Sets up n balls of a result and counts what comes out.
  template <typename F>
  void run(int n, int result, F&& each)
  {
    for (int i = 0; i < n; ++i) {
      game->pa_result = result;
      set_up_batted_ball(game, 0);
      each();
    }
  }

  GAME* game = nullptr;
  PARK park;
  int (*saved_babip)(const PLAYER*, int, bool) = nullptr;
};

TEST(SprayTables, EveryTableSumsAndDrawsInListedOrder)
{
  for (int t = 1; t <= SPRAY_TABLE_COUNT; ++t) {
    EXPECT_EQ(spray_table_total(t), 100000) << t;
    EXPECT_NE(spray_table_location(t, 1), -1) << t;
    EXPECT_NE(spray_table_location(t, 100000), -1) << t;
    EXPECT_EQ(spray_table_location(t, 100001), -1) << t;
    EXPECT_EQ(spray_table_location(t, 0), -1) << t;
  }
  EXPECT_EQ(spray_table_total(0), 0);
  EXPECT_EQ(spray_table_location(25, 1), -1);

  // table, draw, location: the edges of the cumulative ranges.
  struct CASE {
    int table, draw, location;
  } cases[] = {
      {SPRAY_DOUBLE_GROUND_RIGHT, 88026, 35}, {SPRAY_DOUBLE_GROUND_RIGHT, 88027, 19},
      {SPRAY_DOUBLE_GROUND_LEFT, 31009, 35},  {SPRAY_DOUBLE_GROUND_LEFT, 31010, 19},
      {SPRAY_OUT_LINE_DRIVE_INFIELD, 1, 35},  {SPRAY_OUT_LINE_DRIVE_INFIELD, 100000, 87},
      {SPRAY_HOME_RUN, 100000, 60},           {SPRAY_GROUND_SINGLE_RIGHT, 100000, 25},
      {SPRAY_OUT_POP_UP_LEFT, 100000, 0},     {SPRAY_SINGLE_POP_UP, 27 * 680, 19},
      {SPRAY_SINGLE_POP_UP, 27 * 680 + 1, 32},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(spray_table_location(c.table, c.draw), c.location) << c.table << " " << c.draw;

  EXPECT_EQ(ground_ball_location(1, false), 8);
  EXPECT_EQ(ground_ball_location(1, true), 8);
  EXPECT_EQ(ground_ball_location(100000, true), 16);
  EXPECT_EQ(ground_single_location(1, false, false), 32);
  EXPECT_EQ(ground_single_location(100000, true, false), 16);
  EXPECT_EQ(ground_single_location(1, true, true), 8);
  EXPECT_EQ(ground_single_location(100000, false, true), 16);
}

TEST(SprayTables, OppositeFieldAndPullSide)
{
  struct CASE {
    bool left;
    int32 in;
    int32 opposite, pull;
  } cases[] = {
      {true, 22, 38, 22}, {false, 22, 22, 38}, {true, 38, 38, 22}, {false, 38, 22, 38},
      {true, 87, 87, 87}, {false, 47, 60, 47}, {true, 47, 47, 60},
  };
  for (const CASE& c : cases) {
    int32 a = c.in;
    to_opposite_field(c.left, a);
    EXPECT_EQ(a, c.opposite) << c.in;
    int32 b = c.in;
    to_pull_side(c.left, b);
    EXPECT_EQ(b, c.pull) << c.in;
  }
}

TEST(BattedBallTypes, WeightsAndFactors)
{
  get_thread_rng()->seed(7);
  struct CASE {
    int w[4];
    float f[4];
    int only;  // the one type that can come out
  } cases[] = {
      {{0, 0, 0, 0}, {1, 1, 1, 1}, BATTED_GROUND_BALL},
      {{5, 0, 0, 0}, {0, 1, 1, 1}, BATTED_GROUND_BALL},  // total 0
      {{0, 3, 0, 0}, {1, 1, 1, 1}, BATTED_FLY_BALL},
      {{0, 0, 3, 0}, {1, 1, 1, 1}, BATTED_LINE_DRIVE},
      {{0, 0, 0, 3}, {1, 1, 1, 1}, BATTED_POP_UP},
      {{0, 1, 0, 1}, {1, 1, 1, 0.4f}, BATTED_FLY_BALL},  // 0.4 rounds to 0
  };
  for (const CASE& c : cases)
    for (int i = 0; i < 200; ++i)
      ASSERT_EQ(draw_batted_ball_type(c.w[0], c.w[1], c.w[2], c.w[3], c.f[0], c.f[1], c.f[2], c.f[3]), c.only);

  // 1:1:1:1 after the factors: each type about a quarter.
  std::map<int, int> seen;
  const int n = 40000;
  for (int i = 0; i < n; ++i)
    ++seen[draw_batted_ball_type(100, 50, 200, 100, 1.0f, 2.0f, 0.5f, 1.0f)];
  for (int t = 0; t < 4; ++t)
    EXPECT_NEAR(seen[t] / static_cast<double>(n), 0.25, 0.015) << t;
}

TEST_F(BattedBallTest, ProfileFromTalentAgainstTheLeague)
{
  LEAGUE* league = db.world->get_league(3);
  league->avg_rating_babip = 90;
  league->avg_rating_gap = 60;
  league->avg_rating_power = 100;
  PLAYER* b = player(1);
  b->ratings.batting_talent.babip = 100;
  b->ratings.batting_talent.gap = 50;
  PLAYER* p = player(6);
  struct CASE {
    int power, seed, ground_fly;
    bool with_pitcher;
    float gb, fb, ld;
  } cases[] = {
      {120, 0, 0, false, 94.5f, 88.0f, 88.5f},
      {120, -50, 0, false, 90.0f, 81.0f, 86.0f},  // remainders keep the seed's sign
      {400, 0, 0, false, 94.5f, 200.0f, 88.5f},   // clamped
      {120, 0, 81, true, 141.75f, 88.0f, 88.5f},  // a ground-ball pitcher
      {120, 0, 0, true, 94.5f, 88.0f, 88.5f},     // no rating: neutral
  };
  for (const CASE& c : cases) {
    b->ratings.batting_talent.power = static_cast<int16>(c.power);
    b->random_numbers[1] = c.seed;
    p->ratings.pitching_misc.ground_fly = static_cast<uint8>(c.ground_fly);
    float gb = 0, fb = 0, ld = 0, pu = 0;
    batted_ball_profile(b, c.with_pitcher ? p : nullptr, league, &gb, &fb, &ld, &pu);
    EXPECT_FLOAT_EQ(gb, c.gb) << c.power << " " << c.seed;
    EXPECT_FLOAT_EQ(fb, c.fb) << c.power << " " << c.seed;
    EXPECT_FLOAT_EQ(ld, c.ld) << c.power << " " << c.seed;
    EXPECT_FLOAT_EQ(pu, fb);
  }
  // Without a league the player's own ratings are the averages.
  b->random_numbers[1] = 39668;
  float gb = 0, fb = 0, ld = 0, pu = 0;
  batted_ball_profile(b, nullptr, nullptr, &gb, &fb, &ld, &pu);
  EXPECT_FLOAT_EQ(gb, 100.0f);
  EXPECT_FLOAT_EQ(fb, 100.0f);
  EXPECT_FLOAT_EQ(ld, 100.0f);
}

TEST_F(BattedBallTest, ResultsSettleTypesAndLocations)
{
  const std::set<int32> ground_out_spots = [] {
    std::set<int32> s;
    for (int d = 1; d <= 100000; d += 1) {
      s.insert(ground_ball_location(d, false));
      s.insert(mirror_location(ground_ball_location(d, false)));
    }
    return s;
  }();
  // An out in play: a ground ball always becomes a ground out, anything
  // else a fly out.
  int ground = 0;
  run(5000, PA_OUT_IN_PLAY, [&] {
    if (game->batted_ball_type == BATTED_GROUND_BALL) {
      ++ground;
      ASSERT_EQ(game->pa_result, PA_GROUND_OUT);
      ASSERT_TRUE(ground_out_spots.count(game->ball_location)) << game->ball_location;
      ASSERT_EQ(game->flight_class, -1);
      ASSERT_GE(game->ball_depth, 0);
    } else {
      ASSERT_EQ(game->pa_result, PA_FLY_OUT);
      ASSERT_EQ(game->ball_depth, -1);
      ASSERT_EQ(game->ball_zone, 0);
    }
  });
  EXPECT_NEAR(ground / 5000.0, 13388.0 / 26300.0, 0.03);

  // A fly out is never a ground ball; one fly ball in fifty is caught in
  // foul territory along a line.
  const std::set<int32> foul_flies = {54, 75, 52, 73, 50, 71};
  int flies = 0;
  int foul = 0;
  run(40000, PA_FLY_OUT, [&] {
    ASSERT_NE(game->batted_ball_type, BATTED_GROUND_BALL);
    if (game->batted_ball_type == BATTED_FLY_BALL) {
      ++flies;
      foul += foul_flies.count(game->ball_location) ? 1 : 0;
    }
  });
  EXPECT_NEAR(foul / static_cast<double>(flies), 0.02, 0.004);

  // A home run is a line drive or a fly ball; one that must stay in the park
  // uses the triple's weights (ground balls down a line).
  run(3000, PA_HOME_RUN, [&] {
    ASSERT_TRUE(game->batted_ball_type == BATTED_LINE_DRIVE || game->batted_ball_type == BATTED_FLY_BALL);
    ASSERT_GE(game->ball_location, 44);
    ASSERT_LE(game->ball_location, 77);
  });
  game->no_home_run = 1;
  int in_park_grounders = 0;
  run(6000, PA_HOME_RUN, [&] {
    ASSERT_EQ(game->pa_result, PA_HOME_RUN);
    ASSERT_NE(game->batted_ball_type, BATTED_POP_UP);
    if (game->batted_ball_type == BATTED_GROUND_BALL) {
      ++in_park_grounders;
      ASSERT_TRUE(game->ball_location == 35 || game->ball_location == 19) << game->ball_location;
      ASSERT_EQ(game->ball_depth, 2);
    }
  });
  EXPECT_NEAR(in_park_grounders / 6000.0, 600.0 / 8830.0, 0.015);
}

TEST_F(BattedBallTest, GroundBallDoublesGoDownTheLines)
{
  // A neutral batter keeps the table's split; without a pitcher the hard
  // class stays.
  game->pitcher = nullptr;
  struct CASE {
    bool left;
    double third_base_line;
  } cases[] = {{false, 0.88026}, {true, 0.31009}};
  for (const CASE& c : cases) {
    game->batter_bats_left = c.left ? 1 : 0;
    int grounders = 0;
    int third = 0;
    run(30000, PA_DOUBLE, [&] {
      if (game->batted_ball_type != BATTED_GROUND_BALL)
        return;
      ++grounders;
      ASSERT_TRUE(game->ball_location == 35 || game->ball_location == 19);
      ASSERT_EQ(game->ball_speed_class, BALL_HARD);
      third += game->ball_location == 35 ? 1 : 0;
    });
    ASSERT_GT(grounders, 2000);
    EXPECT_NEAR(third / static_cast<double>(grounders), c.third_base_line, 0.02) << c.left;
  }
}

TEST_F(BattedBallTest, PowerShortOfTheWallMovesTheBallIn)
{
  db.world->get_league(3)->avg_rating_power = 100;
  const std::set<int32> wall = {47, 60, 64, 68};
  struct CASE {
    int power;
    double at_wall;  // share of fly-ball doubles at the four wall spots
  } cases[] = {{120, 0.735}, {80, 0.735}, {50, 0.735 * (1 - 31.0 / 80)}};
  for (const CASE& c : cases) {
    player(1)->ratings.batting.power = static_cast<int16>(c.power);
    player(1)->ratings.batting_talent.power = 100;
    int flies = 0;
    int at_wall = 0;
    run(30000, PA_DOUBLE, [&] {
      if (game->batted_ball_type != BATTED_FLY_BALL)
        return;
      ++flies;
      at_wall += wall.count(game->ball_location) ? 1 : 0;
    });
    EXPECT_NEAR(at_wall / static_cast<double>(flies), c.at_wall, 0.025) << c.power;
  }
}

TEST_F(BattedBallTest, PullHittersPullGroundBalls)
{
  // Share of ground-ball outs on the pull side (left side for a right-handed
  // batter) by hitter type: spray hitters move some the other way, pull
  // hitters the reverse.
  auto pull_share = [&](int type) {
    player(1)->ratings.batting_misc.gb_hitter_type = static_cast<uint8>(type);
    int pulled = 0;
    int sided = 0;
    run(20000, PA_GROUND_OUT, [&] {
      const int s = location_sector(game->ball_location);
      if (game->ball_location > 77 || s == 3)
        return;
      ++sided;
      pulled += s < 3 ? 1 : 0;
    });
    return pulled / static_cast<double>(sided);
  };
  const double normal = pull_share(HITTER_NORMAL);
  const double spray = pull_share(HITTER_SPRAY);
  const double pull = pull_share(HITTER_PULL);
  const double extreme = pull_share(HITTER_EXTREME_PULL);
  EXPECT_LT(spray, normal - 0.05);
  EXPECT_GT(pull, normal + 0.05);
  EXPECT_GT(extreme, pull + 0.05);
  EXPECT_GT(extreme, 0.9);
}

TEST_F(BattedBallTest, InfieldHitCandidatesBySpeed)
{
  struct CASE {
    int speed;
    bool left;
    double chance;
  } cases[] = {{250, true, 0.630}, {1, false, 0.005}, {100, false, 0.300}, {50, true, 0.180}};
  for (const CASE& c : cases) {
    player(1)->ratings.running.speed = static_cast<uint8>(c.speed);
    game->batter_bats_left = c.left ? 1 : 0;
    int yes = 0;
    for (int i = 0; i < 20000; ++i) {
      const bool r = check_infield_hit_candidate(game);
      ASSERT_EQ(r, game->infield_hit_candidate != 0);
      yes += r ? 1 : 0;
    }
    EXPECT_NEAR(yes / 20000.0, c.chance, 0.012) << c.speed;
  }
}

TEST_F(BattedBallTest, GivenLocationDrawsOnlyTheBallsData)
{
  // Pop-up at a deep spot ends as a fly ball; a grounder takes its column
  // and depth; type and result stay.
  struct CASE {
    int type, result;
    int32 location;
    int type_after, zone, flight;
  } cases[] = {
      {BATTED_POP_UP, PA_STRIKEOUT, 47, BATTED_FLY_BALL, 0, 4},
      {BATTED_POP_UP, PA_STRIKEOUT, 8, BATTED_POP_UP, 0, 0},
      {BATTED_GROUND_BALL, PA_WALK, 21, BATTED_GROUND_BALL, 9, -1},
      {BATTED_LINE_DRIVE, PA_SINGLE, 71, BATTED_LINE_DRIVE, 0, -2},
  };
  for (const CASE& c : cases) {
    game->batted_ball_type = c.type;
    game->pa_result = c.result;
    game->play_roll = 0;
    set_up_batted_ball(game, c.location);
    EXPECT_EQ(game->ball_location, c.location);
    EXPECT_EQ(game->pa_result, c.result);
    EXPECT_EQ(game->batted_ball_type, c.type_after) << c.location;
    EXPECT_EQ(game->ball_zone, c.zone) << c.location;
    if (c.flight != -2) {
      EXPECT_EQ(game->flight_class, c.flight) << c.location;
    }
    EXPECT_EQ(game->ball_sector, location_sector(c.location));
    EXPECT_GE(game->play_roll, 1);
    EXPECT_LE(game->play_roll, 100000);
    for (float r : {game->play_random_1, game->play_random_2, game->play_random_3}) {
      EXPECT_GE(r, 0.0f);
      EXPECT_LT(r, 1.0f);
    }
    EXPECT_GT(game->exit_velocity, 0);
  }
}

TEST_F(BattedBallTest, SpeedClassAndThePitcher)
{
  // Pop-ups are soft; a pitcher's BABIP rating of 0 lowers one class in 40
  // of the rest; without a pitcher nothing changes.
  game->pitcher = nullptr;
  run(2000, PA_FLY_OUT, [&] {
    if (game->batted_ball_type == BATTED_POP_UP) {
      ASSERT_EQ(game->ball_speed_class, BALL_SOFT);
    }
  });
  game->pitcher = player(6);
  int hard_doubles = 0;
  int lowered = 0;
  run(20000, PA_DOUBLE, [&] {
    if (game->batted_ball_type != BATTED_GROUND_BALL)
      return;
    ++hard_doubles;
    lowered += game->ball_speed_class == BALL_MEDIUM ? 1 : 0;
  });
  EXPECT_NEAR(lowered / static_cast<double>(hard_doubles), 0.025, 0.012);
}

TEST_F(BattedBallTest, HomeRunDirectionFromTheFences)
{
  // Equal fences, neutral power, a right-handed normal hitter: weights
  // 17, 33, 33, 20, 20, 20, 10 (the foul-line sectors at half weight, the
  // pull side times 5/3), drawn with r < weight.
  for (int s = 0; s < 7; ++s) {
    park.fence_distance[s] = 380;
    park.wall_height[s] = 10;
  }
  player(1)->ratings.batting_talent.power = 100;
  player(1)->ratings.batting_misc.gb_hitter_type = HITTER_NORMAL;
  game->batter_bats_left = 0;
  std::map<int32, int> seen;
  const int n = 60000;
  for (int i = 0; i < n; ++i)
    ++seen[home_run_direction(game, BATTED_FLY_BALL)];
  auto share = [&](int32 c) { return seen[c] / static_cast<double>(n); };
  EXPECT_NEAR(share(49), 16.0 / 153, 0.006);
  EXPECT_NEAR(share(48), 33.0 / 153, 0.008);
  EXPECT_NEAR(share(64) + share(68), 20.0 / 153, 0.008);
  EXPECT_NEAR(share(64), share(68), 0.01);
  EXPECT_NEAR(share(69), 20.0 / 153, 0.008);
  EXPECT_GT(share(70), 8.0 / 153);
  EXPECT_LT(share(70), 12.0 / 153);

  // A park whose center is far deeper still gives every sector a chance.
  park.fence_distance[3] = 480;
  park.wall_height[3] = 40;
  seen.clear();
  for (int i = 0; i < 20000; ++i)
    ++seen[home_run_direction(game, BATTED_LINE_DRIVE)];
  for (int32 c : {49, 48, 47, 60, 69, 70})
    EXPECT_GT(seen[c], 0) << c;
  EXPECT_GT(seen[64] + seen[68], 0);

  // Without a park: the fixed table, mirrored for a right-handed batter.
  game->park = nullptr;
  std::set<int32> right;
  for (int i = 0; i < 2000; ++i)
    right.insert(home_run_direction(game, BATTED_FLY_BALL));
  for (int32 c : right)
    EXPECT_TRUE(c == 70 || c == 69 || c == 68 || c == 60 || c == 64 || c == 47 || c == 49 || c == 48) << c;
  EXPECT_TRUE(right.count(49));  // the left-handed view's 70 mirrored
}

TEST(ParkTriples, DeepSpotsWeightedByTheFences)
{
  get_thread_rng()->seed(11);
  PARK park;
  // Equal 400-foot fences: weights 70, 17, 70, 25, 100, 25, 100 (left side
  // 30 less, the gaps and center a quarter); r equal to the total picks none.
  for (int s = 0; s < 7; ++s)
    park.fence_distance[s] = 400;
  std::map<int, int> seen;
  const int n = 80000;
  for (int i = 0; i < n; ++i)
    ++seen[park.pick_triple_location()];
  const double total = 407.0;
  EXPECT_NEAR(seen[49] / double(n), 69 / total, 0.01);
  EXPECT_NEAR(seen[48] / double(n), 17 / total, 0.006);
  EXPECT_NEAR((seen[64] + seen[68]) / double(n), 25 / total, 0.006);
  EXPECT_NEAR(seen[60] / double(n), 100 / total, 0.01);
  EXPECT_NEAR(seen[70] / double(n), 99 / total, 0.01);
  EXPECT_NEAR(seen[-1] / double(n), 1 / total, 0.002);

  // Short fences everywhere: the left side has no weight left.
  for (int s = 0; s < 7; ++s)
    park.fence_distance[s] = 300;
  seen.clear();
  for (int i = 0; i < 5000; ++i)
    ++seen[park.pick_triple_location()];
  EXPECT_EQ(seen[49] + seen[48] + seen[47], 0);
  EXPECT_GT(seen[60], 0);
  EXPECT_GT(seen[70], 0);
}

TEST_F(BattedBallTest, MeasurementsStayInTheirRanges)
{
  // Bunt order: 80..90 km/h whatever the roll.
  game->offense_order = 3;
  game->batted_ball_type = BATTED_POP_UP;
  for (int r = 1; r <= 100000; r += 37) {
    game->play_roll = r;
    const int v = compute_exit_velocity(game);
    ASSERT_GE(v, 80);
    ASSERT_LE(v, 90);
  }
  game->offense_order = 1;

  // A home-run line drive leaves at 20.1..29.9 degrees.
  game->batted_ball_type = BATTED_LINE_DRIVE;
  game->pa_result = PA_HOME_RUN;
  game->ball_location = 64;
  for (int r = 1; r <= 100000; r += 13) {
    game->play_roll = r;
    const float a = compute_launch_angle(game);
    ASSERT_GE(a, 20.09f);
    ASSERT_LE(a, 29.91f);
  }

  // Hard ground-ball hits: at most 189.9 before the squeeze above 176, so
  // never above 183; soft grounders of an infield-hit candidate keep their
  // own range; ground balls come out flat or downward.
  game->batted_ball_type = BATTED_GROUND_BALL;
  game->pa_result = PA_SINGLE;
  game->ball_speed_class = BALL_HARD;
  game->ball_depth = 4;
  int top = 0;
  for (int r = 1; r <= 100000; r += 7) {
    game->play_roll = r;
    top = std::max<int>(top, compute_exit_velocity(game));
    ASSERT_LE(compute_launch_angle(game), 9.0f);
  }
  EXPECT_LE(top, 183);
  EXPECT_GT(top, 176);
  game->infield_hit_candidate = 1;
  game->ball_speed_class = BALL_SOFT;
  game->ball_depth = 0;
  game->fielder = 2;
  for (int r = 1; r <= 100000; r += 101) {
    game->play_roll = r;
    const int v = compute_exit_velocity(game);
    ASSERT_GE(v, 85);  // 95.2 less the rare 10
    ASSERT_LE(v, 125);
    ASSERT_LT(compute_launch_angle(game), 0.1f);  // catcher: 5 less
  }
  game->infield_hit_candidate = 0;
  game->fielder = 0;

  // Every ball in play of the whole set-up: 0..200 km/h, a stored angle
  // equal to the computed one truncated.
  for (int result : {PA_OUT_IN_PLAY, PA_SINGLE, PA_DOUBLE, PA_TRIPLE, PA_HOME_RUN}) {
    run(2000, result, [&] {
      ASSERT_LE(game->exit_velocity, 200);
      ASSERT_GT(game->exit_velocity, 0);
      if (game->batted_ball_type == BATTED_GROUND_BALL) {
        ASSERT_LE(game->launch_angle, 9);
      }
    });
  }
}

TEST_F(BattedBallTest, GroundBallsCanLeaveDownward)
{
  // A soft grounder at the plate that the catcher fields: the angle is stored
  // negative, not wrapped into a large unsigned value.
  int below = 0;
  for (int i = 0; i < 200; ++i) {
    game->batted_ball_type = BATTED_GROUND_BALL;
    game->pa_result = PA_GROUND_OUT;
    game->fielder = 2;
    set_up_batted_ball(game, 1);
    ASSERT_EQ(game->ball_speed_class, BALL_SOFT);
    ASSERT_LE(game->launch_angle, 0);
    ASSERT_GE(game->launch_angle, -5);
    below += game->launch_angle < 0 ? 1 : 0;
  }
  EXPECT_GT(below, 100);
}

TEST_F(BattedBallTest, OnlyABuntOnThisPlayFlattensAPopUp)
{
  // A bunt earlier in the game leaves a swung pop-up's angle alone; a pop-up
  // of a bunt on this play is halved.
  game->batted_ball_type = BATTED_POP_UP;
  game->pa_result = PA_FLY_OUT;
  game->ball_location = 8;
  game->flight_class = 0;
  struct CASE {
    uint8 attempted, on_play;
    double factor;
  } cases[] = {{0, 0, 1.0}, {1, 0, 1.0}, {1, 1, 0.5}, {0, 1, 0.5}};
  for (const CASE& c : cases) {
    game->bunt_attempted = 0;
    game->bunt_on_play = 0;
    get_thread_rng()->seed(99);
    const float plain = compute_launch_angle(game);
    game->bunt_attempted = c.attempted;
    game->bunt_on_play = c.on_play;
    get_thread_rng()->seed(99);
    EXPECT_FLOAT_EQ(compute_launch_angle(game), static_cast<float>(plain * c.factor));
    EXPECT_GT(plain, 0.0f);
    EXPECT_LE(plain, 88.5f);
  }
}

TEST_F(BattedBallTest, HomeRunDistanceFromFenceAndWall)
{
  park.fence_distance[3] = 400;
  const float low[3] = {0.5f, 0.0f, 0.5f};
  const float high[3] = {0.5f, 1.0f, 0.5f};
  struct CASE {
    int wall, type;
    const float* fractions;
    int low, high;
  } cases[] = {
      {8, BATTED_FLY_BALL, low, 404, 404},      // 400 + 4
      {8, BATTED_LINE_DRIVE, low, 412, 412},    // 400 + 12
      {8, BATTED_FLY_BALL, high, 454, 454},     // + 50 x play_random_2
      {19, BATTED_LINE_DRIVE, low, 430, 439},   // 400 + 29 + up to 10
      {19, BATTED_FLY_BALL, low, 411, 420},     // 400 + 10 + up to 10
      {0, BATTED_FLY_BALL, low, 400, 400},
  };
  for (const CASE& c : cases) {
    park.wall_height[3] = static_cast<int16>(c.wall);
    for (int i = 0; i < 50; ++i) {
      const int d = home_run_distance(game, &park, c.fractions, c.type, 64);
      ASSERT_GE(d, c.low) << c.wall;
      ASSERT_LE(d, c.high) << c.wall;
    }
  }
  // A short fence: the landing point beyond it decides.
  park.fence_distance[3] = 250;
  park.wall_height[3] = 0;
  EXPECT_GT(home_run_distance(game, &park, low, BATTED_FLY_BALL, 64), 300);
}

TEST_F(BattedBallTest, InfieldHitSwingOnThe3DView)
{
  MOVEMENT_ENTRY* entry = add_movement_entry(game);
  game->pitch_entry_index = 0;
  game->contact_entry_index = -1;
  BATTED_BALL_SERVICES::frames_till_key_frame = [](int animation) { return animation == 312 ? 30 : 0; };
  player(1)->ratings.running.speed = 250;
  game->batter_bats_left = 1;
  bool swung = false;
  for (int i = 0; i < 400 && !swung; ++i) {
    game->pa_result = PA_SINGLE;
    set_up_batted_ball(game, 0);
    if (game->infield_hit_candidate) {
      swung = true;
      EXPECT_EQ(entry->batter_animation, INFIELD_HIT_SWING_LEFT);
      EXPECT_FLOAT_EQ(entry->start_time, -0.5f);
      EXPECT_EQ(game->contact_entry_index, 0);
    } else {
      EXPECT_EQ(game->contact_entry_index, -1);
    }
  }
  BATTED_BALL_SERVICES::frames_till_key_frame = nullptr;
  EXPECT_TRUE(swung);
  // An index outside the entries is left alone.
  game->pitch_entry_index = 5;
  for (int i = 0; i < 200; ++i) {
    game->pa_result = PA_SINGLE;
    set_up_batted_ball(game, 0);
  }
}

// ---- The ball marker.

class BallMarkerTest : public BattedBallTest {
 protected:
  void SetUp() override
  {
    BattedBallTest::SetUp();
    game->quick_sim = 0;
    // One drawn diagram: plate at (240, 440), fences on a flat arc.
    park.diagram_count = 1;
    for (int c = 0; c < PARK::DIAGRAM_POINTS; ++c) {
      int x = 0;
      int y = 0;
      diagram_point(nullptr, 0, c, &x, &y);
      park.diagrams[0][c].x = static_cast<int16>(x);
      park.diagrams[0][c].y = static_cast<int16>(y);
    }
    park.diagrams[0][78] = {240, 440};
    for (int s = 0; s < 7; ++s)
      park.diagrams[0][79 + s] = {static_cast<int16>(60 + 60 * s), 100};
    for (int s = 0; s < 7; ++s)
      park.fence_distance[s] = 400;
  }
  void sentinel()
  {
    for (int16* p : {game->diagram_plate_point, game->diagram_marker_origin, game->diagram_ball_point})
      p[0] = p[1] = -77;
  }
};

TEST_F(BallMarkerTest, QuickGameWithoutRecordingLeavesTheDiagramAlone)
{
  struct CASE {
    uint8 quick, replay, highlights;
    bool drawn;
  } cases[] = {{1, 0, 0, false}, {1, 1, 0, true}, {1, 0, 1, true}, {0, 0, 0, true}};
  for (const CASE& c : cases) {
    game->quick_sim = c.quick;
    game->save_replay = c.replay;
    game->generate_highlights = c.highlights;
    sentinel();
    place_ball_marker(game, true, 44);
    EXPECT_EQ(game->diagram_plate_point[0] != -77, c.drawn);
    EXPECT_EQ(game->diagram_ball_point[0] != -77, c.drawn);
  }
}

TEST_F(BallMarkerTest, HomeRunsBeyondTheFence)
{
  game->pa_result = PA_HOME_RUN;
  game->ball_sector = 3;
  struct CASE {
    int distance, diagram, beyond;
  } cases[] = {{402, 0, 2}, {442, 0, 12}, {442, 2, 23}, {400, 0, 2}};
  for (const CASE& c : cases) {
    game->field_view = c.diagram;
    game->hit_distance = c.distance;
    sentinel();
    place_ball_marker(game, false, 0);
    int x = 0;
    int fence_y = 0;
    diagram_point(&park, c.diagram, 82, &x, &fence_y);
    EXPECT_EQ(game->diagram_ball_point[1], fence_y - c.beyond) << c.distance;
    int px = 0;
    int py = 0;
    diagram_point(&park, c.diagram, 78, &px, &py);
    EXPECT_EQ(game->diagram_plate_point[0], px);
    EXPECT_EQ(game->diagram_plate_point[1], py);
    EXPECT_EQ(game->diagram_marker_origin[0], px - 6);
    EXPECT_EQ(game->diagram_marker_origin[1], py - 6);
  }
  // Where the fence points lie at different depths, each end of the box is
  // pushed along its own line from the plate: sector 1 spans x 90..150 at
  // y 100 and 200; 12 units out the ends move to 95 and 154.
  park.diagrams[0][79] = {60, 250};
  park.diagrams[0][80] = {120, 200};
  park.diagrams[0][81] = {180, 100};
  game->field_view = 0;
  game->ball_sector = 1;
  game->hit_distance = 442;
  int lowest = 1000;
  int highest = -1000;
  for (int i = 0; i < 3000; ++i) {
    place_ball_marker(game, false, 0);
    lowest = std::min<int>(lowest, game->diagram_ball_point[0]);
    highest = std::max<int>(highest, game->diagram_ball_point[0]);
  }
  EXPECT_EQ(lowest, 96);
  EXPECT_EQ(highest, 154);
  for (int s = 0; s < 3; ++s)
    park.diagrams[0][79 + s] = {static_cast<int16>(60 + 60 * s), 100};
  game->ball_sector = 3;

  // A fouled pitch of a home-run plate appearance is drawn where it went.
  game->field_view = 0;
  game->foul_ball_hit = 1;
  game->ball_location = 9;
  place_ball_marker(game, false, 0);
  EXPECT_GT(game->diagram_ball_point[1], 300);
}

TEST_F(BallMarkerTest, SpecialCodesAndBoxes)
{
  game->pa_result = PA_SINGLE;
  // Codes without a box: ball point (0, 0), origin shifted.
  for (int32 c : {78, 79, 82, 85, 87, 90}) {
    sentinel();
    place_ball_marker(game, true, c);
    EXPECT_EQ(game->diagram_ball_point[0], 0) << c;
    EXPECT_EQ(game->diagram_ball_point[1], 0) << c;
    EXPECT_EQ(game->diagram_marker_origin[0], 234) << c;
    EXPECT_EQ(game->diagram_marker_origin[1], 434) << c;
  }
  // Above 90: only the plate points, unshifted; also for the ball's own
  // location and for none.
  for (int32 c : {91, 120}) {
    sentinel();
    place_ball_marker(game, true, c);
    EXPECT_EQ(game->diagram_plate_point[1], 440);
    EXPECT_EQ(game->diagram_marker_origin[1], 440);
    EXPECT_EQ(game->diagram_ball_point[0], -77);
  }
  game->ball_location = 130;
  sentinel();
  place_ball_marker(game, false, 0);
  EXPECT_EQ(game->diagram_marker_origin[0], 240);
  EXPECT_EQ(game->diagram_ball_point[0], -77);

  // Every field code lands near its own point, never on a far spot.
  for (int32 c = 0; c <= 77; ++c) {
    int x = 0;
    int y = 0;
    diagram_point(&park, 0, c, &x, &y);
    for (int i = 0; i < 20; ++i) {
      place_ball_marker(game, true, c);
      EXPECT_LE(std::abs(game->diagram_ball_point[0] - x), 60) << c;
      EXPECT_LE(std::abs(game->diagram_ball_point[1] - y), 60) << c;
    }
  }
  // Behind the plate: down to halfway to the bottom edge.
  int x86 = 0;
  int y86 = 0;
  diagram_point(&park, 0, 86, &x86, &y86);
  for (int i = 0; i < 50; ++i) {
    place_ball_marker(game, true, 86);
    EXPECT_GE(game->diagram_ball_point[1], y86);
    EXPECT_LE(game->diagram_ball_point[1], (y86 + 480) / 2);
  }
}

// ---- Installed in the play resolution.

TEST_F(BattedBallTest, InstalledIntoThePlayHooks)
{
  install_play_resolution();
  EXPECT_EQ(PLAY_HOOKS::set_up_ball_in_play, &set_up_ball_in_play_order);
  ASSERT_NE(CONTINUE_PITCH_HOOKS::set_up_batted_ball, nullptr);
  ASSERT_NE(BASES_SERVICES::place_ball_marker, nullptr);

  // The foul-ball hook sets up the chosen location; the marker hooks draw it.
  game->quick_sim = 0;
  game->batted_ball_type = BATTED_FLY_BALL;
  game->pa_result = PA_SINGLE;
  CONTINUE_PITCH_HOOKS::set_up_batted_ball(game, 71);
  EXPECT_EQ(game->ball_location, 71);
  EXPECT_EQ(game->ball_sector, 6);
  game->diagram_ball_point[0] = -77;
  BASES_SERVICES::place_ball_marker(game, 1, CATCHER_INTERFERENCE_LOCATION);
  EXPECT_NE(game->diagram_ball_point[0], -77);
  uninstall_play_resolution();
  reset_play_hooks();
}
