// Alignment tables, fielder placement in a 3D scene, the set-up before a play
// and the computer's choice of alignments.
#include <cmath>
#include <cstring>

#include "defense_alignment.h"
#include "test_game_fixture.h"

namespace {

constexpr float kDeg = 0.017453292f;

// A field model with a known quadrilateral per zone: front edge at distance
// zone, back edge at zone + 10; first side at 40 degrees, second at 20.
// Locations and fixed spots come back as recognisable points.
class TestScene : public FIELD_SCENE {
 public:
  bool get_zone_quad(int32 zone, FIELD_ZONE_QUAD* quad) const override
  {
    if (zone <= 0 || zone >= 100)
      return false;
    const float z = static_cast<float>(zone);
    quad->front_first = {z, 40};
    quad->front_second = {z, 20};
    quad->back_first = {z + 10, 40};
    quad->back_second = {z + 10, 20};
    return true;
  }
  bool fixed_spot_to_position(int32 spot, FIELD_POINT* point) const override
  {
    if (!has_spots || (spot != 4 && (spot < 13 || spot > 15)))
      return false;
    *point = FIELD_POINT{static_cast<float>(spot), 0, 0};
    return true;
  }
  FIELD_POINT field_location_to_position(int32 location, float a, float b, float c) const override
  {
    return FIELD_POINT{static_cast<float>(location), a + b, c};
  }
  FIELD_POINT point_between_locations(int32 from, int32 to, float fraction) const override
  {
    return FIELD_POINT{static_cast<float>(from), static_cast<float>(to), fraction};
  }
  void refresh_actor(int actor) override { ++refreshes[actor]; }
  void turn_actors_to_home() override { turned = true; }
  void start_sequence(int sequence) override { started = sequence; }
  void place_batter(PLAYER* batter, bool left_box, bool quick) override
  {
    FIELD_SCENE::place_batter(batter, left_box, quick);
    batter_left_box = left_box;
  }

  bool has_spots = true;
  int refreshes[SCENE_ACTOR_COUNT] = {};
  bool turned = false;
  int started = -1;
  bool batter_left_box = false;
};

void expect_point(const FIELD_POINT& p, float x, float y, float z)
{
  EXPECT_NEAR(p.x, x, 1e-3f);
  EXPECT_NEAR(p.y, y, 1e-3f);
  EXPECT_NEAR(p.z, z, 1e-3f);
}

TEST(AlignmentTables, NamesInIndexOrderAndKeyRows)
{
  const char* infield[] = {"Infield Normal",   "Infield In",       "Corners In",        "Third In",
                           "First In",         "Guard Lines",      "IF Deep",           "DP Depth",
                           "Weak Shift Left",  "Shift Left",       "Hard Shift Left",   "IF In Shift Left",
                           "Weak Shift Right", "Shift Right",      "Shift R. Guard 3B", "Hard Shift Right",
                           "IF In Shift Right", "Deep Shift Right"};
  const char* outfield[] = {"Outfield Normal", "Outfield In",    "Outfield Shallow", "Outfield Deep",
                            "OF Very Deep",    "OF Shift Left", "OF Shift Right"};
  const INFIELD_ALIGNMENT* in = get_infield_alignments();
  const OUTFIELD_ALIGNMENT* out = get_outfield_alignments();
  ASSERT_EQ(in, get_infield_alignments());  // built once
  for (int i = 0; i < INFIELD_ALIGNMENT_COUNT; ++i)
    EXPECT_STREQ(in[i].name.c_str(), infield[i]) << i;
  for (int i = 0; i < OUTFIELD_ALIGNMENT_COUNT; ++i)
    EXPECT_STREQ(out[i].name.c_str(), outfield[i]) << i;

  for (const ALIGNMENT_SPOT& spot : in[IF_IN].spots)
    EXPECT_EQ(spot.depth, 0.0f);
  // Hard Shift Right moves the second baseman to zone 13 and the shortstop to 24.
  EXPECT_EQ(in[IF_HARD_SHIFT_RIGHT].spots[1].zone, 13);
  EXPECT_EQ(in[IF_HARD_SHIFT_RIGHT].spots[3].zone, 24);
  EXPECT_FLOAT_EQ(in[IF_DP_DEPTH].spots[1].depth, 0.675f);
  EXPECT_EQ(out[OF_VERY_DEEP].spots[1].zone, 64);
  EXPECT_FLOAT_EQ(out[OF_DEEP].spots[0].depth, 0.1875f);
}

TEST(AlignmentPlacement, SpotToPointInterpolatesTheZone)
{
  TestScene scene;
  struct Case {
    ALIGNMENT_SPOT spot;
    float distance;
    float angle;
  } cases[] = {
      {{12, 0, 0}, 12, 20},         // front edge, second side
      {{12, 1, 0}, 12, 40},         // front edge, first side
      {{12, 1, 1}, 22, 40},         // back edge, first side
      {{12, 0.625f, 0.5f}, 17, 32.5f},
      {{61, 0, 1}, 71, 20},
  };
  for (const Case& c : cases) {
    FIELD_POINT p;
    ASSERT_TRUE(alignment_spot_to_position(&scene, c.spot, &p));
    expect_point(p, std::cos(c.angle * kDeg) * c.distance, 0, -std::sin(c.angle * kDeg) * c.distance);
  }

  // Rotation, the park's and the scene's scales, the ground height.
  scene.park_rotation = 0.5f;
  scene.distance_scale = 2;
  scene.scene_scale = 3;
  scene.ground_height = 1.5f;
  FIELD_POINT p;
  ASSERT_TRUE(alignment_spot_to_position(&scene, {12, 1, 0}, &p));
  expect_point(p, std::cos(40 * kDeg + 0.5f) * 72, 4.5f, -std::sin(40 * kDeg + 0.5f) * 72);

  // An unknown zone leaves the origin.
  p = FIELD_POINT{5, 5, 5};
  EXPECT_FALSE(alignment_spot_to_position(&scene, {0, 0.5f, 0.5f}, &p));
  expect_point(p, 0, 0, 0);
}

TEST(AlignmentPlacement, PlaceFieldersHoldingRunnerPitcherAndCatcher)
{
  TestScene scene;
  for (SCENE_FIGURE& f : scene.fielders)
    f.moving = 1;
  place_fielders(true, &scene, IF_GUARD_LINES, OF_NORMAL);
  // The first baseman holds the runner even in Guard Lines.
  expect_point(scene.fielders[3].position, 19, 0.25f, -1.0f);
  // The other infielders take their Guard Lines spots (second baseman: 22, 0.35, 0.75).
  const float d2 = 22 + 7.5f;
  const float a2 = 0.65f * 20 + 0.35f * 40;
  expect_point(scene.fielders[4].position, std::cos(a2 * kDeg) * d2, 0, -std::sin(a2 * kDeg) * d2);
  // Pitcher on the line through the mound, catcher on his fixed spot.
  expect_point(scene.fielders[1].position, 3.03f, 0, 0);
  expect_point(scene.fielders[2].position, 4, 0, 0);
  for (int pos = 1; pos <= 9; ++pos) {
    EXPECT_EQ(scene.fielders[pos].moving, 0) << pos;
    expect_point(scene.fielders[pos].home, scene.fielders[pos].position.x, scene.fielders[pos].position.y,
                 scene.fielders[pos].position.z);
  }

  // Not holding: the first baseman uses his spot (Guard Lines: 12, 0.2, 0.5).
  place_fielders(false, &scene, IF_GUARD_LINES, OF_NORMAL);
  const float a1 = 0.8f * 20 + 0.2f * 40;
  expect_point(scene.fielders[3].position, std::cos(a1 * kDeg) * 17, 0, -std::sin(a1 * kDeg) * 17);

  // Without fixed spot 4 the catcher stays; an index outside the table is the normal alignment.
  TestScene bare;
  bare.has_spots = false;
  bare.fielders[2].position = FIELD_POINT{7, 7, 7};
  place_fielders(false, &bare, 99, -1);
  expect_point(bare.fielders[2].position, 7, 7, 7);
  TestScene normal;
  place_fielders(false, &normal, IF_NORMAL, OF_NORMAL);
  for (int pos = 3; pos <= 9; ++pos)
    expect_point(bare.fielders[pos].position, normal.fielders[pos].position.x, normal.fielders[pos].position.y,
                 normal.fielders[pos].position.z);
}

class FielderSetup : public GameFixture {};

TEST_F(FielderSetup, WithoutASceneNothingHappens)
{
  std::unique_ptr<GAME> game(make_game());
  game->infield_alignment = IF_IN;
  game->init_fielder_positions();  // no engine
  game->apply_alignments();
  EXPECT_EQ(game->engine_3d, nullptr);
  EXPECT_EQ(game->infield_alignment, IF_IN);
}

TEST_F(FielderSetup, DressesFieldersBatterAndLeadsRunnersOff)
{
  std::unique_ptr<GAME> game(make_game());
  auto* scene = new TestScene;
  game->engine_3d = scene;
  game->batting_team = 0;
  game->fielding_team = 1;
  for (int pos = 1; pos <= 9; ++pos)
    game->sides[1].defense_by_position[pos] = player(pos == 1 ? 6 : 7);
  game->batter = player(1);
  game->batter_bats_left = 1;
  game->runners_before_play[0] = player(2);
  game->runners_before_play[2] = player(3);
  game->save_movements = 1;
  game->sim_output = 0;
  game->holding_runner = 1;
  scene->sequence_running = 1;
  game->init_fielder_positions();

  EXPECT_EQ(scene->actors[3].player, player(6));
  EXPECT_EQ(scene->actors[11].player, player(7));
  EXPECT_EQ(scene->refreshes[3], 1);
  EXPECT_EQ(scene->actors[SCENE_BATTER_ACTOR].player, player(1));
  EXPECT_TRUE(scene->batter_left_box);
  EXPECT_EQ(scene->home_team_batting, 0);
  EXPECT_FLOAT_EQ(scene->step_value, 0.0072f);
  // Held runner on first: 0.10 of the way to second; third: 0.2 toward home.
  expect_point(scene->actors[13].position, 106, 107, 0.10f);
  EXPECT_EQ(scene->actors[13].player, player(2));
  expect_point(scene->actors[15].position, 108, 78, 0.2f);
  // No runner on second: hidden at -1.
  EXPECT_EQ(scene->actors[14].hidden, 1);
  expect_point(scene->actors[14].position, -1, -1, -1);
  EXPECT_EQ(scene->update_needed, 1);
  EXPECT_TRUE(scene->turned);
  EXPECT_EQ(scene->started, SCENE_SEQUENCE_NEW_PLAY);
  // The holding first baseman is placed too.
  expect_point(scene->fielders[3].position, 19, 0.25f, -1.0f);

  // Not held: 0.15. Without recorded movements: the fixed runner spots.
  game->holding_runner = 0;
  game->init_fielder_positions();
  expect_point(scene->actors[13].position, 106, 107, 0.15f);
  game->save_movements = 0;
  game->sim_output = 1;
  scene->turned = false;
  scene->started = -1;
  game->init_fielder_positions();
  expect_point(scene->actors[13].position, 13, 0, 0);
  expect_point(scene->actors[15].position, 15, 0, 0);
  EXPECT_FALSE(scene->turned);
  EXPECT_EQ(scene->started, -1);
}

// ---- The choice.

ALIGNMENT_BATTER g_batter;
ALIGNMENT_BATTER test_batter(const GAME*, PLAYER*) { return g_batter; }
int32 test_manager(const GAME*, int) { return 0; }

class AlignmentChoice : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    alignment_batter_hook = test_batter;
    alignment_manager_number_hook = test_manager;
    g_batter = ALIGNMENT_BATTER();
    g_batter.power = 100;
    g_batter.game_speed = 120;
    g_batter.random_number_1 = 10;  // the fixed draw is 10
    g_batter.random_number_2 = 50;
    game.reset(make_game());
    game->batter = player(1);
  }
  void TearDown() override
  {
    alignment_batter_hook = nullptr;
    alignment_manager_number_hook = nullptr;
    game.reset();
    GameFixture::TearDown();
  }
  LEAGUE* league() { return db.world->get_league(3); }

  struct Situation {
    const char* what;
    int inning;
    int home_batting;
    int outs;
    int runs_visitor;
    int runs_home;
    bool first, second, third;
  };
  void set(const Situation& s)
  {
    scheduled.innings = static_cast<uint8>(s.inning);
    game->batting_team = static_cast<int16>(s.home_batting);
    game->fielding_team = static_cast<int16>(1 - s.home_batting);
    game->outs = static_cast<int16>(s.outs);
    scheduled.runs0 = static_cast<uint8>(s.runs_visitor);
    scheduled.runs1 = static_cast<uint8>(s.runs_home);
    game->runners[0] = s.first ? player(2) : nullptr;
    game->runners[1] = s.second ? player(3) : nullptr;
    game->runners[2] = s.third ? player(4) : nullptr;
  }

  std::unique_ptr<GAME> game;
};

TEST_F(AlignmentChoice, SituationsTable)
{
  struct Case {
    Situation s;
    ALIGNMENT_BATTER batter;
    int bats_left;
    int shifts;  // league setting
    bool banned;
    int infield;
    int outfield;
  };
  ALIGNMENT_BATTER normal = g_batter;
  ALIGNMENT_BATTER pitcher = normal;
  pitcher.pitcher_batting = true;
  pitcher.power = 50;
  ALIGNMENT_BATTER pull = normal;
  pull.groundball_type = 3;
  pull.power = 150;
  ALIGNMENT_BATTER weak = normal;
  weak.power = 50;
  ALIGNMENT_BATTER weak_fly = weak;
  weak_fly.batter_type = 2;
  ALIGNMENT_BATTER slugger = normal;
  slugger.power = 130;
  slugger.game_speed = 40;
  slugger.random_number_2 = 0;
  ALIGNMENT_BATTER fly_pull = normal;
  fly_pull.flyball_type = 2;
  fly_pull.batter_type = 2;
  ALIGNMENT_BATTER fly_spray = fly_pull;
  fly_spray.flyball_type = 1;
  ALIGNMENT_BATTER bunter = normal;
  bunter.bunt_for_hit = 200;
  ALIGNMENT_BATTER sacrificer = normal;
  sacrificer.sacrifice_bunting = 90;

  const Case cases[] = {
      {{"pitcher bats, runner on first, none out", 3, 0, 0, 0, 0, true, false, false}, pitcher, 0, 0, false,
       IF_CORNERS_IN, OF_NORMAL},
      {{"lefty extreme pull, extreme shifts", 1, 0, 0, 0, 0, false, false, false}, pull, 1, 3, false,
       IF_HARD_SHIFT_RIGHT, OF_NORMAL},
      {{"lefty extreme pull, shifts banned", 1, 0, 0, 0, 0, false, false, false}, pull, 1, 3, true,
       IF_WEAK_SHIFT_RIGHT, OF_NORMAL},
      {{"righty extreme pull, extreme shifts", 1, 0, 0, 0, 0, false, false, false}, pull, 0, 3, false,
       IF_SHIFT_LEFT, OF_NORMAL},
      {{"runner on third, one out, tie, 8th", 8, 0, 1, 2, 2, false, false, true}, normal, 0, 0, false, IF_IN,
       OF_NORMAL},
      {{"infield in and a lefty shift", 8, 0, 1, 2, 2, false, false, true}, pull, 1, 3, false, IF_IN_SHIFT_RIGHT,
       OF_NORMAL},
      {{"infield in and a righty shift", 8, 0, 1, 2, 2, false, false, true}, pull, 0, 3, false, IF_IN_SHIFT_LEFT,
       OF_NORMAL},
      {{"infield in, shift banned", 8, 0, 1, 2, 2, false, false, true}, pull, 1, 3, true, IF_IN, OF_NORMAL},
      {{"first and third, none out, 5th: normal", 5, 0, 0, 2, 2, true, false, true}, normal, 0, 0, false,
       IF_NORMAL, OF_NORMAL},
      {{"first and third, none out, 6th: corners", 6, 0, 0, 2, 2, true, false, true}, normal, 0, 0, false,
       IF_CORNERS_IN, OF_NORMAL},
      {{"first and third, none out, 7th: all in", 7, 0, 0, 2, 2, true, false, true}, normal, 0, 0, false, IF_IN,
       OF_NORMAL},
      {{"bottom 9th tie, winning run on third", 9, 1, 1, 3, 3, false, false, true}, normal, 0, 0, false, IF_IN,
       OF_IN},
      {{"runner on first, none out, 7th: double play", 7, 0, 0, 1, 1, true, false, false}, normal, 0, 0, false,
       IF_DP_DEPTH, OF_NORMAL},
      {{"lead by one, bases empty, 9th: guard lines", 9, 0, 0, 2, 3, false, false, false}, normal, 0, 0, false,
       IF_GUARD_LINES, OF_DEEP},
      {{"guard lines against a slugger", 9, 0, 0, 2, 3, false, false, false}, slugger, 0, 0, false,
       IF_GUARD_LINES, OF_VERY_DEEP},
      {{"lead by one, bases empty, 7th: no guard", 7, 0, 0, 2, 3, false, false, false}, normal, 0, 0, false,
       IF_NORMAL, OF_NORMAL},
      {{"slow slugger, bases empty, 5th: deep", 5, 0, 0, 0, 0, false, false, false}, slugger, 0, 0, false,
       IF_DEEP, OF_NORMAL},
      {{"weak hitter, bases empty", 3, 0, 0, 0, 0, false, false, false}, weak, 0, 0, false, IF_NORMAL,
       OF_SHALLOW},
      {{"weak flyball hitter stays normal", 3, 0, 0, 0, 0, false, false, false}, weak_fly, 0, 0, false, IF_NORMAL,
       OF_NORMAL},
      {{"righty flyball pull hitter", 3, 0, 0, 0, 0, false, false, false}, fly_pull, 0, 0, false, IF_NORMAL,
       OF_SHIFT_LEFT},
      {{"lefty flyball pull hitter", 3, 0, 0, 0, 0, false, false, false}, fly_pull, 1, 0, false, IF_NORMAL,
       OF_SHIFT_RIGHT},
      {{"righty flyball spray hitter", 3, 0, 0, 0, 0, false, false, false}, fly_spray, 0, 0, false, IF_NORMAL,
       OF_SHIFT_RIGHT},
      {{"lead by one, runner on first, 9th: guard lines", 9, 0, 0, 2, 3, true, false, false}, normal, 0, 0, false,
       IF_GUARD_LINES, OF_DEEP},
      {{"trailing by the runners on, 9th: deep", 9, 0, 0, 1, 3, true, true, false}, normal, 0, 0, false, IF_NORMAL,
       OF_DEEP},
      {{"bunter leading off", 1, 0, 0, 0, 0, false, false, false}, bunter, 0, 0, false, IF_THIRD_IN, OF_NORMAL},
      {{"sacrifice bunter, 6th", 6, 0, 0, 1, 1, true, false, false}, sacrificer, 0, 0, false, IF_CORNERS_IN,
       OF_NORMAL},
      {{"sacrifice bunter, 5th", 5, 0, 0, 1, 1, true, false, false}, sacrificer, 0, 0, false, IF_NORMAL,
       OF_NORMAL},
  };
  for (const Case& c : cases) {
    set(c.s);
    g_batter = c.batter;
    game->batter_bats_left = static_cast<uint8>(c.bats_left);
    league()->infield_shifts = static_cast<int8>(c.shifts);
    league()->ban_infield_shifts = c.banned ? 1 : 0;
    game->infield_alignment = 9;
    game->outfield_alignment = 9;
    game->choose_defensive_alignment();
    EXPECT_EQ(game->infield_alignment, c.infield) << c.s.what;
    EXPECT_EQ(game->outfield_alignment, c.outfield) << c.s.what;
  }
}

TEST_F(AlignmentChoice, BallInPlayCountAndBatterlessGame)
{
  set({"", 1, 0, 0, 0, 0, false, false, false});
  game->ball_put_in_play = 1;
  game->choose_defensive_alignment();
  EXPECT_EQ(game->infield_alignment, IF_THIRD_IN);
  game->runners[0] = player(2);
  game->choose_defensive_alignment();
  EXPECT_EQ(game->infield_alignment, IF_CORNERS_IN);
  game->strikes = 2;
  game->choose_defensive_alignment();
  EXPECT_EQ(game->infield_alignment, IF_NORMAL);

  // No batter: reset alignments, the hold flag decided, no fielders moved.
  auto* scene = new TestScene;
  game->engine_3d = scene;
  scene->fielders[3].position = FIELD_POINT{9, 9, 9};
  player(2)->ratings.running.speed = 90;
  game->batter = nullptr;
  game->infield_alignment = IF_IN;
  game->choose_defensive_alignment();
  EXPECT_EQ(game->infield_alignment, IF_NORMAL);
  EXPECT_EQ(game->outfield_alignment, OF_NORMAL);
  EXPECT_EQ(game->holding_runner, 1);
  expect_point(scene->fielders[3].position, 9, 9, 9);

  // With a batter the scene follows the choice.
  game->batter = player(1);
  game->choose_defensive_alignment();
  expect_point(scene->fielders[3].position, 19, 0.25f, -1.0f);
}

TEST_F(AlignmentChoice, HoldingTheRunner)
{
  struct Case {
    const char* what;
    int inning;
    int runs_visitor;
    int runs_home;
    bool second;
    int speed;
    bool held;
  } cases[] = {
      {"fast runner on first", 3, 0, 0, false, 50, true},
      {"slow runner on first", 3, 0, 0, false, 30, false},
      {"runner on second too", 3, 0, 0, true, 90, false},
      {"blowout before the 10th", 5, 0, 10, false, 90, false},
      {"blowout in the 10th, lead above the runners", 10, 0, 10, false, 90, true},
  };
  for (const Case& c : cases) {
    set({c.what, c.inning, 0, 0, c.runs_visitor, c.runs_home, true, c.second, false});
    player(2)->ratings.running.speed = static_cast<uint8>(c.speed);
    player(2)->ratings.running.stealing = 0;
    EXPECT_EQ(game->should_hold_runner(), c.held) << c.what;
  }
  set({"", 3, 0, 0, 0, 0, false, false, false});
  EXPECT_FALSE(game->should_hold_runner());
}

}  // namespace
