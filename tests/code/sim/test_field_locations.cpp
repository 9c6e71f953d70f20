// Location tables, the alignment rows and the fielder tests built on them.
#include <cmath>
#include <set>

#include "field_locations.h"
#include "league.h"
#include "random_numbers.h"
#include "support/play_situation.h"
#include "test_game_fixture.h"

namespace {

TEST(LocationTables, ClassifyCodes)
{
  // code, sector, column, band at x 0.25, band at x 0.75, zone shallow, zone deep
  struct Case {
    int code, sector, column, band_lo, band_hi, zone, zone_deep;
  } cases[] = {
      {0, 5, 7, 1, 1, 0, 0},      {1, 5, 7, 0, 0, 0, 0},      {2, 1, 3, 1, 1, 0, 0},
      {5, 5, 9, 1, 1, 0, 0},      {7, 1, 1, 1, 1, 0, 0},      {10, 5, 8, 0, 0, 0, 0},
      {12, 6, 8, 2, 2, 0, 0},     {13, 5, 7, 2, 3, 0, 0},     {14, 5, 7, 3, 4, 0, 0},
      {17, 6, 8, 3, 3, 0, 0},     {19, 6, 9, 2, 2, 0, 0},     {22, 4, 6, 2, 2, 0, 0},
      {24, 3, 5, 2, 3, 0, 0},     {25, 3, 5, 3, 4, 0, 0},     {26, 3, 5, 1, 1, 0, 0},
      {28, 0, 2, 2, 2, 0, 0},     {29, 1, 3, 2, 3, 0, 0},     {33, 0, 1, 4, 4, 0, 0},
      {38, 2, 4, 2, 2, 0, 0},     {39, 2, 4, 3, 4, 0, 0},     {43, 2, 4, 1, 1, 0, 0},
      {44, 2, 0, 2, 2, 3, 3},     {47, 2, 0, 2, 2, 4, 4},     {48, 1, 0, 2, 2, 3, 4},
      {51, 0, 0, 2, 2, 2, 3},     {54, 0, 0, 2, 2, 1, 1},     {55, 1, 0, 2, 2, 2, 2},
      {60, 4, 0, 2, 2, 4, 4},     {61, 3, 0, 2, 2, 3, 3},     {64, 3, 0, 2, 2, 4, 4},
      {69, 5, 0, 2, 2, 3, 4},     {72, 6, 0, 2, 2, 2, 3},     {76, 5, 0, 2, 2, 2, 2},
      {77, 5, 0, 2, 2, 1, 1},     {78, 3, 0, 2, 2, 0, 0},     {86, 3, 0, 0, 0, 0, 0},
      {87, 3, 5, 1, 1, 0, 0},     {106, 3, 8, 2, 2, 0, 0},    {107, 3, 5, 2, 2, 0, 0},
      {108, 3, 2, 2, 2, 0, 0},    {121, 3, 0, 2, 2, 3, 4},    {124, 3, 0, 4, 4, 0, 0},
      {126, 3, 0, 1, 1, 0, 0},    {129, 3, 0, 0, 0, 0, 0},    {134, 3, 0, 3, 3, 0, 0},
      {136, 3, 0, 2, 2, 2, 3},    {-1, 3, 0, 2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(location_sector(c.code), c.sector) << c.code;
    EXPECT_EQ(location_column(c.code), c.column) << c.code;
    EXPECT_EQ(location_depth_band(c.code, 0.25), c.band_lo) << c.code;
    EXPECT_EQ(location_depth_band(c.code, 0.75), c.band_hi) << c.code;
    EXPECT_EQ(outfield_zone(c.code, false), c.zone) << c.code;
    EXPECT_EQ(outfield_zone(c.code, true), c.zone_deep) << c.code;
  }
}

TEST(LocationTables, FoulSpotsAndHomeRunZones)
{
  const std::set<int> foul = {5, 7, 9, 11, 17, 18, 21, 33, 34, 37, 50, 52, 54, 71, 73, 75, 86};
  for (int code = -2; code < 140; ++code)
    EXPECT_EQ(is_foul_location(code), foul.count(code) == 1) << code;

  struct Case {
    int code, zone;
  } zones[] = {{44, 100}, {47, 100}, {48, 99}, {49, 98}, {54, 98}, {55, 99}, {56, 99}, {57, 103},
               {60, 103}, {61, 101}, {64, 101}, {65, 102}, {68, 102}, {69, 104}, {70, 105},
               {75, 105}, {76, 104}, {77, 104}, {43, 101}, {78, 101}};
  for (const Case& c : zones)
    EXPECT_EQ(home_run_zone(c.code), c.zone) << c.code;
}

TEST(LocationTables, MirrorImagesArePairs)
{
  for (int code = 0; code < LOCATION_TABLE_SIZE; ++code)
    EXPECT_EQ(mirror_location(mirror_location(code)), code) << code;
  struct Case {
    int code, image;
  } cases[] = {{0, 2},    {1, 3},    {4, 6},    {5, 7},    {8, 10},   {9, 11},   {12, 28},
               {22, 38},  {27, 43},  {44, 57},  {47, 60},  {48, 69},  {56, 77},  {61, 65},
               {64, 68},  {121, 137}, {122, 136}, {128, 130}, {129, 129}, {78, 78}, {87, 87},
               {100, 100}, {106, 106}, {200, 200}};
  for (const Case& c : cases)
    EXPECT_EQ(mirror_location(c.code), c.image) << c.code;
}

TEST(LocationTables, NeighbourSpots)
{
  struct Case {
    int code, line, plate;
  } cases[] = {
      {0, 15, 1},    {2, 87, 3},    {5, 131, 11},  {8, 10, 8},    {12, 19, 20},  {17, 134, 18},
      {26, 27, 87},  {27, 15, 0},   {35, 28, 36},  {43, 42, 2},   {44, 61, 45},  {53, 56, 32},
      {60, 69, 57},  {71, 137, 73}, {77, 74, 14},  {78, 10, 10},  {81, 82, 10},  {86, 129, 10},
      {87, 0, 1},    {88, 121, 10}, {89, 89, 10},  {95, 96, 10},  {104, 105, 10}, {106, 18, 10},
      {108, 35, 10}, {111, 5, 10},  {116, 117, 10}, {120, 86, 10}, {121, 50, 10}, {129, 86, 10},
      {130, 130, 10}, {137, 137, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(location_toward_line(c.code), c.line) << c.code;
    EXPECT_EQ(location_toward_plate(c.code), c.plate) << c.code;
  }
  // Toward the nearer line on either half: a left-half code goes through
  // its mirror image; codes beyond the table give 10.
  EXPECT_EQ(location_toward_foul_line(18), 133);
  EXPECT_EQ(location_toward_foul_line(34), 125);  // 34 -> 18 -> 133 -> 125
  EXPECT_EQ(location_toward_foul_line(54), mirror_location(location_toward_line(75)));
  EXPECT_EQ(location_toward_foul_line(7), mirror_location(131));
  EXPECT_EQ(location_toward_foul_line(150), 10);
  EXPECT_EQ(location_toward_foul_line(-1), 10);
}

TEST(LocationTables, OppositeFieldAndPullSide)
{
  struct Case {
    bool left;
    int code, opposite, pull;
  } cases[] = {
      {true, 22, 38, 22},  {false, 22, 22, 38}, {true, 38, 38, 22}, {false, 38, 22, 38},
      {true, 75, 54, 75},  {false, 54, 75, 54}, {true, 5, 5, 5},    {false, 86, 86, 86},
  };
  for (const Case& c : cases) {
    int32 a = c.code;
    to_opposite_field(c.left, a);
    EXPECT_EQ(a, c.opposite) << c.code << " left " << c.left;
    int32 b = c.code;
    to_pull_side(c.left, b);
    EXPECT_EQ(b, c.pull) << c.code << " left " << c.left;
  }
}

TEST(AlignmentRows, EveryRowOfBothTables)
{
  struct Row {
    const char* name;
    ALIGNMENT_SPOT spots[4];
  };
  const Row infield[INFIELD_ALIGNMENT_COUNT] = {
      {"Infield Normal", {{12, 0.625f, 0.5f}, {22, 0.5f, 0.75f}, {28, 0.375f, 0.5f}, {38, 0.5f, 0.75f}}},
      {"Infield In", {{12, 0.625f, 0}, {22, 0.5f, 0}, {28, 0.375f, 0}, {38, 0.5f, 0}}},
      {"Corners In", {{12, 0.625f, 0}, {22, 0.5f, 0.75f}, {28, 0.375f, 0}, {38, 0.5f, 0.75f}}},
      {"Third In", {{12, 0.625f, 0.5f}, {22, 0.5f, 0.75f}, {28, 0.375f, 0}, {38, 0.5f, 0.75f}}},
      {"First In", {{12, 0.625f, 0}, {22, 0.5f, 0.75f}, {28, 0.375f, 0.5f}, {38, 0.5f, 0.75f}}},
      {"Guard Lines", {{12, 0.2f, 0.5f}, {22, 0.35f, 0.75f}, {28, 0.8f, 0.5f}, {38, 0.65f, 0.75f}}},
      {"IF Deep", {{12, 0.625f, 1}, {23, 0.5f, 0.15f}, {28, 0.375f, 1}, {39, 0.5f, 0.15f}}},
      {"DP Depth", {{12, 0.625f, 0.5f}, {22, 0.75f, 0.675f}, {28, 0.375f, 0.5f}, {38, 0.25f, 0.675f}}},
      {"Weak Shift Left", {{12, 1, 0.5f}, {24, 0, 0.75f}, {28, 0.375f, 0.5f}, {38, 0.65f, 0.75f}}},
      {"Shift Left", {{12, 1, 0.5f}, {24, 1, 0.75f}, {28, 0.5f, 0.5f}, {38, 0.8f, 0.75f}}},
      {"Hard Shift Left", {{12, 1, 0.5f}, {40, 0.5f, 0.75f}, {28, 0.65f, 0.5f}, {38, 1, 1}}},
      {"IF In Shift Left", {{12, 1, 0}, {40, 0.5f, 0}, {28, 0.5f, 0}, {38, 1, 0}}},
      {"Weak Shift Right", {{12, 0.5f, 0.5f}, {22, 0.25f, 0.75f}, {29, 0.5f, 0.5f}, {38, 0, 0.75f}}},
      {"Shift Right", {{12, 0.5f, 0.5f}, {22, 0, 0.75f}, {29, 0.5f, 0.5f}, {40, 0.25f, 0.75f}}},
      {"Shift R. Guard 3B", {{12, 0.5f, 0.5f}, {22, 0, 0.75f}, {29, 1, 0.25f}, {40, 0.75f, 0.75f}}},
      {"Hard Shift Right", {{12, 0.5f, 0.5f}, {13, 0.75f, 1}, {38, 0.75f, 0.5f}, {24, 0.75f, 0.75f}}},
      {"IF In Shift Right", {{12, 0.5f, 0}, {13, 1, 0}, {29, 0.5f, 0}, {24, 0.5f, 0}}},
      {"Deep Shift Right", {{12, 0.5f, 0.75f}, {14, 0.25f, 0.5f}, {38, 0.75f, 0.5f}, {24, 0.25f, 0.75f}}},
  };
  const Row outfield[OUTFIELD_ALIGNMENT_COUNT] = {
      {"Outfield Normal", {{55, 0.5f, 0.75f}, {61, 0, 0.5f}, {76, 0.5f, 0.75f}}},
      {"Outfield In", {{55, 0.5f, 0}, {62, 0, 0.5f}, {76, 0.5f, 0}}},
      {"Outfield Shallow", {{55, 0.5f, 0.375f}, {61, 0, 0}, {76, 0.5f, 0.375f}}},
      {"Outfield Deep", {{48, 0.5f, 0.1875f}, {61, 0, 1}, {69, 0.5f, 0.1875f}}},
      {"OF Very Deep", {{48, 0.5f, 0.375f}, {64, 0, 0.375f}, {69, 0.5f, 0.375f}}},
      {"OF Shift Left", {{55, 0.75f, 0.75f}, {61, 0.5f, 0.5f}, {58, 0.25f, 0.75f}}},
      {"OF Shift Right", {{45, 0.75f, 0.75f}, {65, 0.5f, 0.5f}, {76, 0.25f, 0.75f}}},
  };
  const DEFENSIVE_ALIGNMENT_TABLES& tables = get_defensive_alignment_names();
  ASSERT_EQ(&tables, &get_defensive_alignment_names());  // built once
  ASSERT_EQ(get_infield_alignments(), tables.infield);
  for (int i = 0; i < INFIELD_ALIGNMENT_COUNT; ++i) {
    EXPECT_STREQ(tables.infield[i].name.c_str(), infield[i].name);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(tables.infield[i].spots[s].zone, infield[i].spots[s].zone) << i << "/" << s;
      EXPECT_EQ(tables.infield[i].spots[s].across, infield[i].spots[s].across) << i << "/" << s;
      EXPECT_EQ(tables.infield[i].spots[s].depth, infield[i].spots[s].depth) << i << "/" << s;
    }
  }
  for (int i = 0; i < OUTFIELD_ALIGNMENT_COUNT; ++i) {
    EXPECT_STREQ(tables.outfield[i].name.c_str(), outfield[i].name);
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(tables.outfield[i].spots[s].zone, outfield[i].spots[s].zone) << i << "/" << s;
      EXPECT_EQ(tables.outfield[i].spots[s].across, outfield[i].spots[s].across) << i << "/" << s;
      EXPECT_EQ(tables.outfield[i].spots[s].depth, outfield[i].spots[s].depth) << i << "/" << s;
    }
  }
  // An index outside a table reads its first row.
  EXPECT_EQ(&infield_alignment_row(18), &tables.infield[0]);
  EXPECT_EQ(&outfield_alignment_row(-1), &tables.outfield[0]);
}

class FielderTests : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    game = make_game();
    play_test::field_home_defense(game, db);
  }
  void TearDown() override
  {
    delete game;
    GameFixture::TearDown();
  }
  GAME* game = nullptr;
};

TEST_F(FielderTests, SpotsAndPlayingInDeepBack)
{
  // alignment, holding, position -> spot, in, very deep, back
  struct Case {
    int infield, outfield;
    bool holding;
    int position, spot;
    bool in, very_deep, back;
  } cases[] = {
      {IF_NORMAL, OF_NORMAL, false, 1, 87, true, false, false},
      {IF_NORMAL, OF_NORMAL, false, 2, 78, true, false, false},
      {IF_NORMAL, OF_NORMAL, false, 0, 78, false, false, false},
      {IF_NORMAL, OF_NORMAL, false, 3, 12, false, false, false},
      {IF_NORMAL, OF_NORMAL, false, 6, 38, false, false, false},
      {IF_IN, OF_NORMAL, false, 3, 12, true, false, false},
      {IF_IN, OF_NORMAL, false, 4, 22, true, false, false},
      {IF_IN, OF_NORMAL, false, 5, 28, true, false, false},
      {IF_IN, OF_NORMAL, false, 6, 38, true, false, false},
      {IF_DEEP, OF_NORMAL, false, 3, 12, false, false, true},
      {IF_DEEP, OF_NORMAL, false, 4, 23, false, false, true},
      {IF_DEEP, OF_NORMAL, false, 5, 28, false, false, true},
      {IF_DEEP, OF_NORMAL, false, 6, 39, false, false, true},
      {IF_DEEP_SHIFT_RIGHT, OF_NORMAL, false, 4, 14, false, true, true},
      {IF_HARD_SHIFT_LEFT, OF_NORMAL, false, 6, 38, false, false, true},
      {IF_IN, OF_NORMAL, true, 3, 19, false, false, false},
      {IF_DEEP, OF_NORMAL, true, 3, 19, false, false, false},
      {IF_NORMAL, OF_IN, false, 8, 62, true, false, false},
      {IF_NORMAL, OF_SHALLOW, false, 7, 55, true, false, false},
      {IF_NORMAL, OF_DEEP, false, 9, 69, false, false, true},
      {IF_NORMAL, OF_VERY_DEEP, false, 8, 64, false, true, true},
      {IF_NORMAL, OF_NORMAL, false, 12, 87, false, false, false},
  };
  for (const Case& c : cases) {
    game->infield_alignment = c.infield;
    game->outfield_alignment = c.outfield;
    game->holding_runner = c.holding ? 1 : 0;
    EXPECT_EQ(fielder_spot(game, c.position), c.spot) << c.infield << "/" << c.position;
    EXPECT_EQ(is_playing_in(game, c.position), c.in) << c.infield << "/" << c.position;
    EXPECT_EQ(is_playing_very_deep(game, c.position), c.very_deep) << c.infield << "/" << c.position;
    EXPECT_EQ(is_playing_back(game, c.position), c.back) << c.infield << "/" << c.position;
  }
  // With "Infield In" no infielder is back; position -1 reads the play's
  // fielder.
  game->infield_alignment = IF_IN;
  game->outfield_alignment = OF_NORMAL;
  game->holding_runner = 0;
  for (int position = 3; position <= 6; ++position)
    EXPECT_FALSE(is_playing_back(game, position));
  game->fielder = 5;
  EXPECT_TRUE(is_playing_in(game, -1));
  game->infield_alignment = IF_NORMAL;
  EXPECT_FALSE(is_playing_in(game, -1));
}

TEST_F(FielderTests, BallDepthAndOutfieldZoneReadThePlay)
{
  game->play_random_2 = 0.75f;
  EXPECT_EQ(location_depth_band(game, 13, -1), 3);
  EXPECT_EQ(location_depth_band(game, 13, 0.25), 2);
  game->play_random_2 = 0.25f;
  EXPECT_EQ(location_depth_band(game, 13, -1), 2);

  game->ball_location = 48;
  game->play_random_2 = 0.6f;
  EXPECT_EQ(outfield_zone_of_ball(game, -1, -1), 4);
  EXPECT_EQ(outfield_zone_of_ball(game, 51, 0.5), 2);
  game->play_random_2 = 0.5f;
  EXPECT_EQ(outfield_zone_of_ball(game, -1, -1), 3);
  // With no fraction at all the deep half is a 35 % draw.
  game->play_random_2 = -1.0f;
  get_thread_rng()->seed(19);
  int deep = 0;
  for (int i = 0; i < 2000; ++i)
    deep += outfield_zone_of_ball(game, -1, -1) == 4;
  EXPECT_GT(deep, 560);
  EXPECT_LT(deep, 800);
}

TEST_F(FielderTests, FielderColumns)
{
  struct Case {
    int infield;
    bool holding;
    int position;
    double column;
  } cases[] = {
      {IF_NORMAL, false, 3, (0.625 - 0.25) * (-4.0 / 3.0) + 8.5},
      {IF_NORMAL, false, 4, 6.0},                        // 22: column 6, u 0.5
      {IF_NORMAL, false, 5, (0.75 - 0.375) * 4.0 / 3.0 + 1.5},
      {IF_NORMAL, false, 6, 4.0},
      {IF_GUARD_LINES, false, 3, 9.5 - 4 * 0.2},         // u below 0.25
      {IF_GUARD_LINES, false, 5, (1 - 0.8) * 4.0 + 0.5}, // u above 0.75
      {IF_SHIFT_LEFT, false, 4, 5.5 - 0.5},              // 24, u 1
      {IF_HARD_SHIFT_LEFT, false, 4, 5.0 - 0.25},        // 40, u 0.5
      {IF_HARD_SHIFT_RIGHT, false, 4, 7 - 0.25},         // 13, u 0.75
      {IF_NORMAL, true, 3, 9 - (0.25 - 0.5)},            // holding: 19, u 0.25
  };
  for (const Case& c : cases) {
    game->infield_alignment = c.infield;
    game->holding_runner = c.holding ? 1 : 0;
    EXPECT_NEAR(fielder_column(game, c.position), c.column, 1e-6) << c.infield << "/" << c.position;
  }
}

TEST_F(FielderTests, SecondBaseCoverAndRelay)
{
  struct Case {
    int infield;
    bool pivot, bunt, bats_left;
    int sector, ball, fielder, cover;
  } cases[] = {
      // Balls to the right side: the shortstop covers; to the left side the
      // second baseman.
      {IF_NORMAL, false, false, false, 5, 13, 4, 6},
      {IF_NORMAL, false, false, false, 1, 29, 6, 4},
      {IF_NORMAL, true, false, false, 0, 33, 5, 4},
      // A bunt counts as a ball to the right side.
      {IF_NORMAL, false, true, false, 1, 29, 1, 6},
      // Straight away: a deep ball by the side of its spot, a ball at the
      // plate by the batter's side.
      {IF_NORMAL, false, false, false, 3, 61, 8, 4},
      {IF_NORMAL, false, false, false, 3, 24, 4, 6},
      {IF_NORMAL, false, false, false, 3, 1, 2, 4},
      {IF_NORMAL, false, false, true, 3, 1, 2, 6},
      // Double-play pivot on a ball at 24 or 40.
      {IF_NORMAL, true, false, false, 3, 24, 4, 4},
      {IF_NORMAL, true, false, false, 3, 40, 6, 6},
      {IF_SHIFT_LEFT, true, false, false, 3, 24, 4, 4},
      // Shifts: the third baseman covers when he plays at short.
      {IF_HARD_SHIFT_RIGHT, false, false, true, 6, 13, 4, 6},
      {IF_HARD_SHIFT_RIGHT, false, false, true, 1, 29, 5, 6},
      {IF_HARD_SHIFT_LEFT, false, false, false, 5, 13, 3, 6},
      {IF_HARD_SHIFT_LEFT, false, false, false, 1, 29, 5, 4},
  };
  for (const Case& c : cases) {
    game->infield_alignment = c.infield;
    game->bunt_on_play = c.bunt ? 1 : 0;
    game->batter_bats_left = c.bats_left ? 1 : 0;
    game->ball_location = c.ball;
    game->ball_sector = c.sector;
    game->fielder = c.fielder;
    game->play_random_2 = 0.25f;
    EXPECT_EQ(second_base_cover(game, c.pivot, -1), c.cover)
        << c.infield << " ball " << c.ball << " sector " << c.sector;
    EXPECT_EQ(second_base_cover(game, c.pivot, c.sector), c.cover);
  }

  // relay_infielder: 5 covering -> SS below sector 4; 6 -> SS below 3.
  struct Relay {
    int infield, sector, ball, relay;
  } relays[] = {
      {IF_NORMAL, 0, 49, 6},  // 2B covers: the shortstop relays
      {IF_NORMAL, 5, 69, 4},  // SS covers from sector 4 on: the second baseman relays
      {IF_NORMAL, 4, 57, 4},
      {IF_HARD_SHIFT_RIGHT, 5, 69, 4},  // the shortstop (at 24) covers
      {IF_HARD_SHIFT_RIGHT, 1, 48, 6},
      {IF_NORMAL, 2, 45, 6},
  };
  game->bunt_on_play = 0;
  game->fielder = 8;
  for (const Relay& r : relays) {
    game->infield_alignment = r.infield;
    game->ball_sector = r.sector;
    game->ball_location = r.ball;
    EXPECT_EQ(relay_infielder(game), r.relay) << r.infield << " sector " << r.sector;
  }
}

TEST_F(FielderTests, NearestFielderOnGroundBalls)
{
  get_thread_rng()->seed(7);
  struct Case {
    int ball, zone, depth, fielder;
  } cases[] = {
      {38, 4, 2, 6},  // at the shortstop's spot
      {22, 6, 2, 4},  // at the second baseman's
      {28, 2, 2, 5},
      {12, 8, 2, 3},
  };
  game->batted_ball_type = 0;
  game->ball_speed_class = 1;
  for (const Case& c : cases) {
    game->ball_location = c.ball;
    game->ball_zone = c.zone;
    game->ball_depth = c.depth;
    game->ball_sector = location_sector(c.ball);
    game->play_random_1 = game->play_random_2 = game->play_random_3 = 0.5f;
    double distance = -1;
    EXPECT_EQ(nearest_fielder(game, &distance, false), c.fielder) << c.ball;
    EXPECT_GE(distance, 0.0);
    EXPECT_LT(distance, 20.0);
  }
  // The first baseman never takes a grounder left of column 7.
  game->ball_location = 24;
  game->ball_zone = 5;
  for (int i = 0; i < 50; ++i)
    EXPECT_NE(nearest_fielder(game, nullptr, false), 3);
}

TEST_F(FielderTests, NearestFielderOnPopUpsAndWhenNobodyCanReach)
{
  get_thread_rng()->seed(11);
  game->batted_ball_type = 3;
  game->play_random_1 = game->play_random_2 = game->play_random_3 = 0.5f;
  // A fair pop-up beyond band 0: never the catcher.
  game->ball_location = 24;
  game->ball_sector = 3;
  for (int i = 0; i < 100; ++i)
    EXPECT_NE(nearest_fielder(game, nullptr, false), 2);
  // A fair pop-up at the plate: the catcher when he is not skipped, the
  // pitcher only when the catcher is.
  game->ball_location = 1;
  game->ball_sector = 5;
  int counts[10] = {};
  for (int i = 0; i < 400; ++i)
    ++counts[nearest_fielder(game, nullptr, false)];
  EXPECT_GT(counts[2], 140);
  EXPECT_LT(counts[2], 260);
  EXPECT_GT(counts[1], 0);
  EXPECT_LT(counts[1], counts[2]);
  EXPECT_EQ(counts[5] + counts[6], 0);  // sector 5: third baseman and shortstop stay out

  // A fly ball into the outfield with nobody in the outfield of a league
  // that knows its average ratings: 6 and 100.
  LEAGUE own_league;
  LEAGUE* league = game->league ? game->league : &own_league;
  LEAGUE* const saved_league = game->league;
  for (int p = 0; p < 10; ++p)
    league->avg_rating_fielding[p] = 50;
  game->league = league;
  GAME_SIDE* side = game->get_side(1);
  for (int position = 7; position <= 9; ++position)
    side->defense_by_position[position] = nullptr;
  game->batted_ball_type = 2;
  game->ball_location = 61;
  game->ball_sector = 3;
  double distance = 0;
  EXPECT_EQ(nearest_fielder(game, &distance, true), 6);
  EXPECT_EQ(distance, 100.0);
  for (int p = 0; p < 10; ++p)
    league->avg_rating_fielding[p] = 0;
  game->league = saved_league;
}

}  // namespace
