// The plate appearance's day ratings and its drawn result.
#include <cmath>
#include <functional>

#include "pa_ratings.h"
#include "park.h"
#include "stats_context.h"
#include "pa_result.h"
#include "random_numbers.h"
#include "support/play_situation.h"
#include "test_game_fixture.h"

namespace {

void set_batting(BATTING_RATINGS& r, int contact, int gap, int power, int eye, int avoid_k)
{
  r.contact = static_cast<int16>(contact);
  r.gap = static_cast<uint8>(gap);
  r.power = static_cast<int16>(power);
  r.eye = static_cast<uint8>(eye);
  r.strikeouts = static_cast<uint8>(avoid_k);
  r.hp = 5;
  r.babip = 0;
}

void give_batting(PLAYER* p, int contact, int gap, int power, int eye, int avoid_k)
{
  for (BATTING_RATINGS* r : {&p->ratings.batting, &p->ratings.batting_vsr, &p->ratings.batting_vsl,
                             &p->ratings.batting_talent})
    set_batting(*r, contact, gap, power, eye, avoid_k);
}

void give_pitching(PLAYER* p, int stuff, int control, int movement)
{
  for (PITCHING_RATINGS* r : {&p->ratings.pitching, &p->ratings.pitching_vsr, &p->ratings.pitching_vsl,
                              &p->ratings.pitching_talent}) {
    r->stuff = static_cast<int16>(stuff);
    r->control = static_cast<uint8>(control);
    r->movement = static_cast<uint8>(movement);
    r->hp = 5;
  }
  p->ratings.pitching_misc.ground_fly = 54;
  p->ratings.pitches.fastball = 60;
  p->ratings.pitches.slider = 60;
  p->ratings.pitches.changeup = 60;
  p->ratings.pitches.curveball = 60;
}

// A game in the first inning, visitors batting, batter player 1 against the
// home starter player 6 (fresh, not tired), no park; the league's rates are
// measured from an average batter and pitcher.
class PaResultTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    get_thread_rng()->seed(20261217);
    game = make_game();
    game->league = db.world->get_league(3);
    game->park = nullptr;
    batter = player(1);
    pitcher = player(6);
    batter->bats = 1;
    batter->throws = 1;
    pitcher->throws = 2;
    pitcher->position = 1;
    batter->position = 6;
    give_batting(batter, 100, 100, 100, 100, 100);
    give_pitching(pitcher, 100, 100, 100);
    GAME_PLAYER_STATE* ps = game->find_player_state(pitcher);
    ps->started_game = 1;
    ps->energy = 100;
    game->batter = batter;
    game->pitcher = pitcher;
    game->batting_team = 0;
    game->fielding_team = 1;
    scheduled.innings = 1;
    measure_league();
  }
  void TearDown() override
  {
    delete game;
    GameFixture::TearDown();
  }

  // League rates halfway between the average batter's and pitcher's rates,
  // measured the way the drawing measures a player's.
  void measure_league() { play_test::set_rates_between(game->environment, batter, pitcher); }

  GAME* game = nullptr;
  PLAYER* batter = nullptr;
  PLAYER* pitcher = nullptr;
};

// Over 100,000 drawings each result's frequency lies within three standard
// errors of the probability the chances give; the average matchup's chances
// sit near the league's rates, and a strong batter against a weak pitcher
// shifts them the expected way.
TEST_F(PaResultTest, FrequenciesFollowTheComputedChances)
{
  struct ROW {
    const char* name;
    int contact, gap, power, eye, avoid_k;
    int stuff, control, movement;
  };
  const ROW rows[] = {
      {"average batter, average pitcher", 100, 100, 100, 100, 100, 100, 100, 100},
      {"strong batter, weak pitcher", 170, 170, 180, 170, 170, 50, 50, 50},
  };
  const int N = 100000;
  PA_CHANCES average;
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.name);
    give_batting(batter, row.contact, row.gap, row.power, row.eye, row.avoid_k);
    give_pitching(pitcher, row.stuff, row.control, row.movement);
    PA_CHANCES chances;
    ASSERT_TRUE(game->compute_pa_chances(false, 0, &chances));
    const PA_RESULT_PROBABILITIES probs = pa_result_probabilities(chances);
    // At 0-0 a drawing is catcher's interference 9 times in 60,000 first.
    const double ci = 9.0 / 60000.0;
    int counts[12] = {};
    for (int i = 0; i < N; ++i) {
      const int code = game->decide_pa_result(false, 0);
      ASSERT_GE(code, 1);
      ASSERT_LE(code, 11);
      ++counts[code];
    }
    for (int code : {1, 2, 3, 6, 7, 8, 9, 10, 11}) {
      const double p = code == 11 ? ci : probs.p[code] * (1.0 - ci);
      const double se = std::sqrt(p * (1.0 - p) / N);
      EXPECT_NEAR(counts[code] / static_cast<double>(N), p, 3.0 * se + 1e-9) << "result " << code;
    }
    if (row.stuff == 100) {
      average = chances;
      const LEAGUE_ENVIRONMENT& e = game->environment;
      EXPECT_NEAR(chances.walk, e.walk_rate * 1e5, e.walk_rate * 1e5 * 0.3);
      EXPECT_NEAR(chances.strikeout, e.strikeout_rate * 1e5, e.strikeout_rate * 1e5 * 0.3);
      EXPECT_NEAR(chances.home_run, e.home_run_rate * 1e5, e.home_run_rate * 1e5 * 0.35);
      EXPECT_NEAR(chances.hit_in_play, e.babip * 1e5, e.babip * 1e5 * 0.15);
    } else {
      EXPECT_GT(chances.walk, average.walk);
      EXPECT_GT(chances.home_run, average.home_run);
      EXPECT_GT(chances.hit_in_play, average.hit_in_play);
      EXPECT_LT(chances.strikeout, average.strikeout);
      EXPECT_GT(chances.double_per_hit, average.double_per_hit);
    }
  }
}

// Chances worked by hand for a few matchups in a league whose modifiers are
// all 1.0, against the chances the drawing computes; then the drawings'
// frequencies against the probabilities those hand-worked chances give. The
// league: walks 0.08, strikeouts 0.18, home runs 0.03, hit by pitch 0.009 per
// plate appearance, BABIP 0.300, doubles 0.20 and triples 0.02 of the hits.
struct WORKED_CASE {
  const char* name;
  // Batter: gap, eye, avoid-strikeouts, babip, power, hp; bats; DH.
  int gap, eye, avoid_k, babip, power, batter_hp, bats;
  bool designated;
  // Pitcher: stuff, control, movement, hp, ground/fly, BABIP rating; throws;
  // starter, rest level, usable pitches, relief stuff, first random number.
  int stuff, control, movement, pitcher_hp, ground_fly, babip_rating, throws;
  bool starter;
  int rest, usable, relief_stuff, pitcher_random;
  bool home_batting, park;
  int order, times_faced, balls, strikes;  // count-adjusted when balls or strikes
  // Chances per 100,000: walk, hit by pitch, strikeout, home run, hit on a
  // ball in play, double and triple per hit.
  int W, X, K, R, B, D, E;
};

// The working (rates per 550 at-bats from the rating scales; Db and Dp the
// plate appearances less walks and hit batsmen plus 0.1 at-bats; blend(b, p, l)
// with f the damping, A the additive and L the odds-ratio estimate, w the
// weight; every triples share of the batter is 0.1 of his extra-base hits):
//
// 1. Batter gap 70, eye 100, avoid-K 100, babip 110, power 100, hp 5, bats
//    right; starter throws left, stuff 100, control 100, movement 110, hp 5,
//    ground/fly 0, BABIP rating 110, rested, random 109: noise
//    (109 x 131) mod 171 = 86, factor 1.0; visitors bat, first meeting.
//    Batter: 2B 18, 3B 2, HR 16, BB 50, K 100, BABIP 0.31, PA 605,
//    H 434 x 0.31 + 16 = 150.54; Db 605. Pitcher: BB 50, HR 10, K 100,
//    BABIP 0.3, BF 605, Dp 605.
//    Away batting: b BB 50/605 x 0.97 = 0.080165, K 100/605 x 1.04 = 0.171901,
//    HR 16/605 x 0.98 = 0.025917, BABIP 0.31 x 0.98 = 0.3038; pitcher first
//    meeting: BB 50/605 x 0.97 = 0.080165, K 100/605 x 1.04 x 1.05 = 0.180496,
//    HR 10/605 x 0.97 = 0.016033, BABIP 0.297.
//    W: b = p > 2l: f 1, A = L = 0.080331, w 0.05: 8033.06 -> 8033.
//    X: 5/605 both, f 1.033852, A 0.007577, L 0.007589, w 0.081726: 758.
//    K: f 1.008748, A 0.172463, L 0.172379, w 0.05: 17245.85 -> 17246.
//    R: f 1.124606, A 0.013950, L 0.013824, w 0.136088: 1393.31 -> 1393.
//    B: f 1, A 0.300800, L 0.300778, w 0.05: 30079.89 -> 30080.
//    D: 18/150.54 = 0.119570 against 0.2: A 0.125753, L 0.119570: 12544.
//    E: 2/150.54 = 0.013286 against 0.02: A 0.013722, L 0.013286: 1370.
// 2. Power hitter bats left (gap 105, eye 140, avoid-K 60, babip 130, power
//    150, hp 8) at home against a left-handed fly-ball starter (stuff 140,
//    control 80, movement 90, hp 4, ground/fly 25, BABIP rating 150) at rest
//    level 75, random 1; park: average x 1.05, home runs x 1.2, doubles x 1.1,
//    triples x 0.8 for left-handed batters.
//    Noise (131 + 0) mod 171 = 131: factor 1.045: gap 105 + 5 = 110, avoid-K
//    60 + 3 = 63, power 156.75 -> 157, eye 140 + 3 = 143, babip 130 + 3 = 133.
//    Pitcher factor 1 - 20/100 x 0.25 = 0.95: stuff 133, control 80 - 4 = 76,
//    movement 90 - 2 = 88.
//    Batter: x 110/3.5 = 31.428571, 2B 28.285714, 3B 3.142857, HR 35.38,
//    BB 71.5, K 146.25, BABIP 0.333, PA 629.5, H 368.37 x 0.333 + 35.38 =
//    158.047210. Pitcher: BB 74, HR (10 + 22/10) x 4 x 0.5 = 24.4, K 133,
//    BABIP 0.3 - 40 x 0.6/900 = 0.273333, BF 628, Dp 605.
//    Park: HR 42.456, AB and PA + 7.076 (557.076, 636.576), H 122.667210 x 1.05
//    + 42.456 = 171.256570, 2B 33.714773, 3B 2.724426; BABIP 128.80057 /
//    368.369 = 0.34965, Db 612.7836.
//    Home batting: b BB 71.5/636.576 x 1.03 = 0.118581, K 146.25/612.7836 x 0.97
//    = 0.231505, HR 42.456/612.7836 x 1.02 = 0.070670, BABIP 0.356643, HBP
//    8/612.7836 = 0.013055, 2B per hit 0.196867, 3B per hit 0.015908.
//    Pitcher, first meeting and same side (1.025 as a float, strikeouts x
//    0.92592591): BB 74/628 x 0.97 = 0.114299, K 133/605 x 0.97 x 1.05 x
//    0.92592591 = 0.207316, HR 24.4/605 x 0.97 x 1.025 = 0.040099, BABIP
//    0.2706, HBP 4/605.
//    W: f 1, A 0.152881, L 0.166430, w 0.300084: 15694.67 -> 15695.
//    X: f 1, A 0.010667, L 0.009601, w 0.265381: 1038.
//    K: f 1, A 0.258821, L 0.264120, w 0.131762: 25951.96 -> 25952.
//    R: f 1, A 0.080768, L 0.093144, w 0.251846: 8388.495 -> 8388.
//    B: f 1, A 0.327243, L 0.324263, w 0.098: 32695.
//    D: f 1.003244, A 0.196877, L 0.196867: 19687.67 -> 19688. E: 1607.
// 3. Case 1's batter as designated hitter, visitors batting, at 2-1 (count
//    adjusted), his third meeting with case 1's starter who has three usable
//    pitches: stuff 100 x 0.9 = 90, movement 110 - 11 = 99.
//    Pitcher: K 90, HR 10 + 11/10 = 11.1, BB 50.
//    b BB 50/605 x 0.97 (away) x 0.97 (DH) x 1.5 x 1.5 x 0.8 = 0.139969;
//    K 100/605 x 1.04 x 1.03 x 0.8 x 0.8 x 1.5 = 0.169976; HR 0.025917;
//    BABIP 0.31 x 0.98 x 0.97 = 0.294686. Pitcher, third meeting once:
//    BB 50/605 x 1.05 = 0.086777, K 90/605 x 1.04 x 0.95 x 0.98 = 0.144036,
//    HR 11.1/605 x 1.03 = 0.018898, BABIP 0.309.
//    W: f 1, A 0.146745, L 0.150992, w 0.078095: 14707.71 -> 14708.
//    X: as case 1, 758. K: f 1.052914, A 0.136322, L 0.135683, w 0.055691:
//    13628.68 -> 13629. R: f 1.104831, A 0.016256, L 0.016300, w 0.136088:
//    1626.18 -> 1626. B: A 0.303686, L 0.303596: 30368.15 -> 30368.
//    D 12544, E 1370 as case 1.
// 4. Contact hitter bats right (gap 50, eye 60, avoid-K 180, babip 90, power
//    40, hp 2) against a right-handed reliever on his first meeting (stuff
//    100, relief stuff 150: stuff 150; control 120, movement 130, hp 3,
//    ground/fly 60, BABIP rating 90, random 109), visitors batting, "Pitch to
//    Contact".
//    Batter: x 14.285714, 2B 12.857143, 3B 1.428571, HR 6.4, BB 30,
//    K (210 - 180) x 60/110 + 40 = 56.363636, BABIP 90/666 + 0.15 = 0.285135,
//    PA 582, H 145.328206, Db 605. Pitcher: BB 50 - 20 x 0.3 = 44,
//    HR (5 + 70/18) x 4 x 40/100 x 2/3 = 9.481481, K 150, BABIP 0.3 + 20/1500
//    = 0.313333, BF 597, Dp 605.
//    b BB 30/582 x 0.97 x 0.25 = 0.012813, K 56.363636/605 x 1.04 x 0.25 =
//    0.024222, HR 6.4/605 x 0.98 x 1.15 = 0.011922, HBP 2/605 x 0.25 =
//    0.000826, BABIP 0.285135 x 0.98 x 1.15 = 0.321347; pitcher (first
//    meeting, same side): BB 44/597 x 0.97 = 0.071491, K 150/605 x 1.04 x
//    1.05 x 0.92592591 = 0.250689, HR 9.481481/605 x 0.97 x 1.025 = 0.015582,
//    BABIP 0.3102.
//    W: f 1.195966, A 0.016707, L 0.011361, w 0.106365: 1613.81 -> 1614.
//    X: A -0.000535, L 0.000454, w 0.449036: -9.09 -> 1, raised to 10.
//    K: f 1.097903, A 0.102499, L 0.036455, w 0.281978: 8387.57 -> 8388.
//    R: f 1.224340, A 0.003458, L 0.006137, w 0.480608: 474.57 -> 475.
//    B: A 0.331547, L 0.331929: 33156.64 -> 33157. D: 0.088470: 9944.
//    E: 0.009830: 1075.
const WORKED_CASE worked_cases[] = {
    {"average batter, left-handed starter, visitors", 70, 100, 100, 110, 100, 5, 1, false,  //
     100, 100, 110, 5, 0, 110, 2, true, 100, 4, 0, 109, false, false, 1, 0, 0, 0,  //
     8033, 758, 17246, 1393, 30080, 12544, 1370},
    {"power hitter at home, tired fly-ball left-hander, hitters' park", 105, 140, 60, 130, 150, 8, 2, false,  //
     140, 80, 90, 4, 25, 150, 2, true, 75, 4, 0, 1, true, true, 1, 0, 0, 0,  //
     15695, 1038, 25952, 8388, 32695, 19688, 1607},
    {"designated hitter at 2-1, third meeting, three pitches", 70, 100, 100, 110, 100, 5, 1, true,  //
     100, 100, 110, 5, 0, 110, 2, true, 100, 3, 0, 109, false, false, 1, 2, 2, 1,  //
     14708, 758, 13629, 1626, 30368, 12544, 1370},
    {"contact hitter, reliever's first meeting, pitch to contact", 50, 60, 180, 90, 40, 2, 1, false,  //
     100, 120, 130, 3, 60, 90, 1, false, 100, 4, 150, 109, false, false, 3, 0, 0, 0,  //
     1614, 10, 8388, 475, 33157, 9944, 1075},
};

PARK worked_park;
bool worked_park_factors(const PARK* park, PARK_FACTORS* out)
{
  if (park != &worked_park)
    return false;
  out->avg_l = 1.05;
  out->avg_r = 0.95;
  out->hr_l = 1.2;
  out->hr_r = 0.9;
  out->d = 1.1;
  out->t = 0.8;
  return true;
}

class WorkedChancesTest : public PaResultTest {
 protected:
  void SetUp() override
  {
    PaResultTest::SetUp();
    LEAGUE_ENVIRONMENT& e = game->environment;
    e = LEAGUE_ENVIRONMENT();  // every modifier 1.0
    e.walk_rate = 0.08;
    e.strikeout_rate = 0.18;
    e.home_run_rate = 0.03;
    e.hit_by_pitch_rate = 0.009;
    e.babip = 0.3;
    e.double_share = 0.2;
    e.triple_share = 0.02;
    saved_park_factors = PA_RESULT_SERVICES::park_factors;
    PA_RESULT_SERVICES::park_factors = worked_park_factors;
  }
  void TearDown() override
  {
    PA_RESULT_SERVICES::park_factors = saved_park_factors;
    PaResultTest::TearDown();
  }

  // Sets up the matchup of the case: the visitors' player 1 bats against the
  // home team's player 6, or the home team's player 7 against player 2.
  void set_up(const WORKED_CASE& k)
  {
    game->batting_team = k.home_batting ? 1 : 0;
    game->fielding_team = 1 - game->batting_team;
    batter = player(k.home_batting ? 7 : 1);
    pitcher = player(k.home_batting ? 2 : 6);
    give_batting(batter, 100, k.gap, k.power, k.eye, k.avoid_k);
    for (BATTING_RATINGS* r : {&batter->ratings.batting, &batter->ratings.batting_vsr,
                               &batter->ratings.batting_vsl, &batter->ratings.batting_talent}) {
      r->hp = static_cast<uint8>(k.batter_hp);
      r->babip = static_cast<uint8>(k.babip);
    }
    batter->ratings.triples_share = 0.1;
    batter->random_numbers[0] = 0;
    give_pitching(pitcher, k.stuff, k.control, k.movement);
    for (PITCHING_RATINGS* r : {&pitcher->ratings.pitching, &pitcher->ratings.pitching_vsr,
                                &pitcher->ratings.pitching_vsl, &pitcher->ratings.pitching_talent})
      r->hp = static_cast<uint8>(k.pitcher_hp);
    batter->bats = k.bats;
    batter->position = 6;
    pitcher->throws = k.throws;
    pitcher->position = 1;
    pitcher->ratings.pitching_misc.ground_fly = static_cast<uint8>(k.ground_fly);
    pitcher->ratings.pitching_ratings_babip = static_cast<uint8>(k.babip_rating);
    pitcher->random_numbers[0] = k.pitcher_random;
    GAME_PLAYER_STATE* ps = game->find_player_state(pitcher);
    ps->started_game = k.starter ? 1 : 0;
    ps->starter_like = 0;
    ps->energy = 100;  // pitch limit
    ps->pitch_count = 0;
    ps->condition_now = static_cast<uint8>(k.rest);
    ps->game_values_b[0] = static_cast<int16>(k.relief_stuff);
    ps->game_values_b[2] = static_cast<int16>(k.usable);
    GAME_PLAYER_STATE* bs = game->find_player_state(batter);
    bs->condition_now = 100;
    bs->game_position = k.designated ? 10 : 0;
    game->get_sub_marks(batter, true)->times_faced_pitcher = k.times_faced;
    game->batter = batter;
    game->pitcher = pitcher;
    game->batter_bats_left = k.bats == 2 ? 1 : 0;
    game->park = k.park ? &worked_park : nullptr;
    game->defense_order = k.order;
    game->balls = k.balls;
    game->strikes = k.strikes;
    game->no_home_run = 0;
  }
  static bool count_adjusted(const WORKED_CASE& k) { return k.balls > 0 || k.strikes > 0; }

  bool (*saved_park_factors)(const PARK*, PARK_FACTORS*) = nullptr;
};

TEST_F(WorkedChancesTest, ChancesMatchTheWorkedTable)
{
  for (const WORKED_CASE& k : worked_cases) {
    SCOPED_TRACE(k.name);
    set_up(k);
    PA_CHANCES c;
    ASSERT_TRUE(game->compute_pa_chances(count_adjusted(k), 0, &c));
    EXPECT_EQ(c.walk, k.W);
    EXPECT_EQ(c.hit_by_pitch, k.X);
    EXPECT_EQ(c.strikeout, k.K);
    EXPECT_EQ(c.home_run, k.R);
    EXPECT_EQ(c.hit_in_play, k.B);
    EXPECT_EQ(c.double_per_hit, k.D);
    EXPECT_EQ(c.triple_per_hit, k.E);
  }
}

// 200,000 seeded drawings per case: each result's share lies within four
// standard errors of the probability the worked chances give (the first draw
// in bands W, X, K, R; then B for a hit; then D and E per hit; at 0-0 catcher's
// interference comes first, 9 in 60,000).
TEST_F(WorkedChancesTest, DrawingsFollowTheWorkedChances)
{
  const int N = 200000;
  for (const WORKED_CASE& k : worked_cases) {
    SCOPED_TRACE(k.name);
    set_up(k);
    get_thread_rng()->seed(777);
    const double ci = count_adjusted(k) ? 0.0 : 9.0 / 60000.0;
    const double w = k.W / 1e5, x = k.X / 1e5, so = k.K / 1e5, hr = k.R / 1e5;
    const double in_play = 1.0 - w - x - so - hr;
    const double hits = in_play * k.B / 1e5;
    double expected[12] = {};
    expected[PA_WALK] = w;
    expected[PA_HIT_BY_PITCH] = x;
    expected[PA_STRIKEOUT] = so;
    expected[PA_HOME_RUN] = hr;
    expected[PA_OUT_IN_PLAY] = in_play - hits;
    expected[PA_DOUBLE] = hits * k.D / 1e5;
    expected[PA_TRIPLE] = hits * k.E / 1e5;
    expected[PA_SINGLE] = hits * (1.0 - (k.D + k.E) / 1e5);
    for (double& p : expected)
      p *= 1.0 - ci;
    expected[PA_CATCHER_INTERFERENCE] = ci;
    int counts[12] = {};
    for (int i = 0; i < N; ++i) {
      const int code = game->decide_pa_result(count_adjusted(k), 0);
      ASSERT_GE(code, 1);
      ASSERT_LE(code, 11);
      ++counts[code];
    }
    for (int code : {1, 2, 3, 6, 7, 8, 9, 10, 11}) {
      const double p = expected[code];
      const double se = std::sqrt(p * (1.0 - p) / N);
      EXPECT_NEAR(counts[code] / static_cast<double>(N), p, 4.0 * se + 1e-9) << "result " << code;
    }
  }
}

// The drawing's rules around the chances.
TEST_F(PaResultTest, SituationRules)
{
  // Hit Batter always hits him, without a draw.
  game->defense_order = 9;
  EXPECT_EQ(game->decide_pa_result(false, 0), PA_HIT_BY_PITCH);
  game->defense_order = 1;

  // Blowout: a lead of 26 turns half the drawings into outs in play, 25 none.
  auto outs_in_play = [&](int lead) {
    scheduled.runs0 = static_cast<int16>(lead);
    scheduled.runs1 = 0;
    int n = 0;
    for (int i = 0; i < 2000; ++i)
      n += game->decide_pa_result(false, 0) == PA_OUT_IN_PLAY;
    scheduled.runs0 = 0;
    return n / 2000.0;
  };
  const double normal = outs_in_play(0);
  EXPECT_NEAR(outs_in_play(25), normal, 0.05);
  EXPECT_NEAR(outs_in_play(26), 0.5 + 0.5 * normal, 0.05);

  // Without a batter: a strikeout.
  game->batter = nullptr;
  EXPECT_EQ(game->decide_pa_result(false, 0), PA_STRIKEOUT);
  PA_CHANCES none;
  EXPECT_FALSE(game->compute_pa_chances(false, 0, &none));
  game->batter = batter;

  // Count: 3-0 walks more, 0-2 fewer walks and more strikeouts; framing.
  PA_CHANCES even, ahead, behind, framed;
  game->compute_pa_chances(false, 0, &even);
  game->balls = 3;
  game->compute_pa_chances(true, 0, &ahead);
  game->balls = 0;
  game->strikes = 2;
  game->compute_pa_chances(true, 0, &behind);
  game->strikes = 0;
  game->compute_pa_chances(false, +1, &framed);
  EXPECT_GT(ahead.walk, even.walk * 2);
  EXPECT_LT(behind.walk, even.walk);
  EXPECT_GT(behind.strikeout, even.strikeout * 2);
  EXPECT_LT(behind.home_run, even.home_run);
  EXPECT_GT(framed.strikeout, even.strikeout);
  EXPECT_LT(framed.walk, even.walk);

  // Pitch around and pitch to contact.
  PA_CHANCES around, contact;
  game->defense_order = 2;
  game->compute_pa_chances(false, 0, &around);
  game->defense_order = 3;
  game->compute_pa_chances(false, 0, &contact);
  game->defense_order = 1;
  EXPECT_GT(around.walk, even.walk * 2);
  EXPECT_LT(contact.strikeout, even.strikeout / 2);
  EXPECT_GT(contact.hit_in_play, even.hit_in_play);

  // A reliever who has not warmed up under the warm-up rule walks more and
  // strikes out fewer; his warm-up flag ends it.
  PA_CHANCES cold, warm;
  game->game_settings.pitcher_warmup_rule = 1;
  game->compute_pa_chances(false, 0, &cold);
  game->find_player_state(pitcher)->game_flags[7] = 1;
  game->compute_pa_chances(false, 0, &warm);
  game->game_settings.pitcher_warmup_rule = 0;
  EXPECT_GT(cold.walk, even.walk);
  EXPECT_LT(cold.strikeout, even.strikeout);
  EXPECT_EQ(warm.walk, even.walk);
  EXPECT_EQ(warm.strikeout, even.strikeout);

  // The third time through the order favours the batter.
  PA_CHANCES third;
  game->get_sub_marks(batter, true)->times_faced_pitcher = 2;
  game->compute_pa_chances(false, 0, &third);
  game->get_sub_marks(batter, true)->times_faced_pitcher = 0;
  EXPECT_GT(third.walk, even.walk);
  EXPECT_GT(third.hit_in_play, even.hit_in_play);
  EXPECT_LT(third.strikeout, even.strikeout);
}

TEST_F(PaResultTest, HomeRunFloorAndWalkOffRules)
{
  // A batter without power: the chance becomes 10 and no_home_run is set;
  // in the bottom of the 9th, one run down with a runner on, it is 0 and a
  // later drawing of the plate appearance keeps it so.
  give_batting(batter, 100, 100, 1, 100, 100);
  give_pitching(pitcher, 250, 250, 250);
  PA_CHANCES c;
  game->compute_pa_chances(false, 0, &c);
  EXPECT_EQ(c.home_run, 10);
  EXPECT_EQ(game->no_home_run, 1);
  game->no_home_run = 0;
  game->batting_team = 1;
  game->fielding_team = 0;
  std::swap(game->batter, game->pitcher);
  give_batting(pitcher, 100, 100, 1, 100, 100);
  give_pitching(batter, 250, 250, 250);
  batter->position = 1;
  game->find_player_state(batter)->energy = 100;
  scheduled.innings = 9;
  scheduled.runs0 = 3;
  scheduled.runs1 = 2;
  game->runners[0] = player(7);
  game->compute_pa_chances(false, 0, &c);
  EXPECT_EQ(c.home_run, 0);
  game->compute_pa_chances(false, 0, &c);
  EXPECT_EQ(c.home_run, 0);
  // Two runs down with one runner: a home run would not win.
  scheduled.runs0 = 4;
  game->compute_pa_chances(false, 0, &c);
  EXPECT_EQ(c.home_run, 10);

  struct CASE {
    int code;
    bool home_batting;
    int inning, away, home, runners;
    bool third;
    int expected;
  };
  const CASE cases[] = {
      {PA_DOUBLE, true, 9, 3, 3, 1, true, PA_SINGLE},    // tie, runner on third
      {PA_TRIPLE, true, 9, 3, 3, 1, true, PA_SINGLE},
      {PA_TRIPLE, true, 10, 4, 3, 2, false, PA_DOUBLE},  // down 1, first and second
      {PA_TRIPLE, true, 9, 5, 3, 0, false, PA_TRIPLE},   // bases empty
      {PA_DOUBLE, true, 9, 3, 2, 3, false, PA_SINGLE},   // bases loaded, down 1: a - h - n = -2
      {PA_DOUBLE, false, 9, 3, 3, 1, true, PA_DOUBLE},   // visitors batting
      {PA_TRIPLE, true, 8, 3, 3, 1, true, PA_TRIPLE},    // before the 9th
      {PA_SINGLE, true, 9, 3, 3, 1, true, PA_SINGLE},
  };
  for (const CASE& k : cases)
    EXPECT_EQ(adjust_walk_off_hit(k.code, k.home_batting, k.inning, k.away, k.home, k.runners, k.third), k.expected)
        << k.code << " " << k.inning << " " << k.away << "-" << k.home << " n=" << k.runners;
}

TEST(BlendEventRate, Cases)
{
  struct CASE {
    bool old_rules;
    double b, c, d;
    int expected;
  };
  const CASE cases[] = {
      {false, 0.08, 0.08, 0.08, 8000},  // all equal: the league's rate
      {false, 0.2, 0.2, 0.2, 20000},
      {true, 0.03, 0.03, 0.03, 3000},
      {false, 0.0, 0.1, 0.1, 0},        // a rate of 0: never
      {false, 0.1, 0.1, 0.0, 0},
      {false, 1.0, 0.1, 0.1, 100000},   // certain
      {false, 0.999999, 0.999999, 0.001, 99999},
  };
  for (const CASE& k : cases)
    EXPECT_EQ(blend_event_rate(k.old_rules, k.b, k.c, k.d), k.expected) << k.b << " " << k.c << " " << k.d;
  // A better batter raises the chance; old rules weigh the odds ratio less.
  EXPECT_GT(blend_event_rate(false, 0.12, 0.08, 0.08), 8000);
  EXPECT_NE(blend_event_rate(false, 0.2, 0.02, 0.08), blend_event_rate(true, 0.2, 0.02, 0.08));
}

// The day's adjustments of the ratings.
TEST(PaRatings, Adjustments)
{
  PLAYER_RATINGS bat;
  set_batting(bat.batting, 100, 100, 100, 100, 100);
  set_batting(bat.batting_vsr, 90, 90, 90, 90, 90);
  set_batting(bat.batting_vsl, 110, 110, 110, 110, 110);
  set_batting(bat.batting_talent, 120, 120, 120, 120, 120);
  bat.batting_vsr.babip = 100;
  PLAYER_RATINGS pit;
  pit.pitching = {100, 100, 100, 3, 5, 3};
  pit.pitching_vsr = {90, 90, 90, 3, 5, 3};
  pit.pitching_vsl = {80, 80, 80, 3, 5, 3};
  pit.pitching_talent = {130, 130, 130, 3, 5, 3};

  struct CASE {
    const char* name;
    std::function<void(PA_PLAYER_VALUES& b, PA_PLAYER_VALUES& p, PA_RATING_CONTEXT& c)> setup;
    int stuff, control, movement;   // expected pitcher's; -1 not checked
    double batter_factor;           // expected; -1 not checked
    int power, eye;                 // expected batter's; -1 not checked
  };
  const CASE cases[] = {
      {"neutral starter: split set unchanged", [](auto&, auto&, auto&) {}, 90, 90, 90, 1.0, 90, 90},
      {"batter against a left-hander, batter bats left",
       [](auto&, auto& p, auto& c) { p.throws = 2; c.batter_bats_left = true; }, 80, 80, 80, 1.0, 110, 110},
      {"two usable pitches", [](auto&, auto& p, auto&) { p.usable_pitches = 2; }, 72, 90, 72, -1, -1, -1},
      {"historical lineups keep the repertoire",
       [](auto&, auto& p, auto& c) { p.usable_pitches = 2; c.real_historical_lineups = true; }, 90, 90, 90, -1, -1,
       -1},
      {"tired rusty pitcher: factor 0.2",
       [](auto&, auto& p, auto&) { p.rust = 70; p.rest_level = 0; }, 18, 18, 54, -1, -1, -1},
      {"strong day capped at 1.1",
       [](auto&, auto& p, auto& c) {
         c.use_morale = true;
         p.morale = 100;
         c.use_coaches = true;
         c.coaching_effect = 10;
         p.manager_coaching = p.staff_coaching = 200;
       },
       99, 99, 95, -1, -1, -1},
      {"position player mound, trailing by 13",
       [](auto&, auto& p, auto& c) { p.position = 6; c.run_deficit = 13; p.rust = 70; p.rest_level = 0; }, 76, 18, 76,
       -1, -1, -1},
      {"two-way player is not helped",
       [](auto&, auto& p, auto& c) { p.position = 6; p.two_way = true; c.run_deficit = 13; p.rust = 70; p.rest_level = 0; },
       18, 18, 54, -1, -1, -1},
      {"reliever, first meeting: relief stuff",
       [](auto&, auto& p, auto&) { p.started = false; p.relief_stuff = 120; }, 108, 90, 90, -1, -1, -1},
      {"reliever, second meeting: split stuff",
       [](auto& b, auto& p, auto&) {
         p.started = false;
         p.relief_stuff = 120;
         b.times_faced_pitcher = 1;
       },
       90, 90, 90, -1, -1, -1},
      {"feeding league: talent sets, hands ignored",
       [](auto&, auto& p, auto& c) { c.feeding_league = true; p.throws = 2; c.batter_bats_left = true; }, 130, 130,
       130, -1, 120, 120},
      {"card tournament, temporary pitcher",
       [](auto&, auto& p, auto& c) { c.card_mode = c.card_tournament = true; p.temporary = true; }, 1, 1, 1, -1, -1,
       -1},
      {"tired batter: 0.15 becomes 0.2",
       [](auto& b, auto&, auto&) { b.fatigue_level = 40; b.rust = 50; }, -1, -1, -1, 0.2, 18, -1},
      {"tired batter: 0.05 becomes 0.1",
       [](auto& b, auto&, auto&) { b.fatigue_level = 40; b.rust = 60; }, -1, -1, -1, 0.1, 9, -1},
      {"matchup noise",
       [](auto&, auto& p, auto& c) { c.matchup_noise = true; p.random_1 = 1; }, -1, -1, -1, 1.045, 94, 92},
      {"team grades in a feeding league",
       [](auto&, auto&, auto& c) { c.feeding_league = true; c.batter_team_grade = 1; }, -1, -1, -1, 1.04, 125, 122},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.name);
    PA_PLAYER_VALUES b, p;
    p.started = true;
    p.position = 1;
    b.position = 6;
    PA_RATING_CONTEXT c;
    c.matchup_noise = false;
    k.setup(b, p, c);
    const PA_RATINGS_OUT out = compute_pa_ratings(bat, b, pit, p, c);
    if (k.stuff >= 0) {
      EXPECT_EQ(out.pitcher.stuff, k.stuff);
      EXPECT_EQ(out.pitcher.control, k.control);
      EXPECT_EQ(out.pitcher.movement, k.movement);
    }
    if (k.batter_factor >= 0) {
      EXPECT_NEAR(out.batter_factor, k.batter_factor, 1e-9);
    }
    if (k.power >= 0) {
      EXPECT_EQ(out.batter.power, k.power);
    }
    if (k.eye >= 0) {
      EXPECT_EQ(out.batter.eye, k.eye);
    }
    EXPECT_EQ(out.pitcher.balk, 3);
    EXPECT_EQ(out.batter.contact, c.feeding_league ? 120 : (p.throws == 2 ? 110 : 90));
  }
}

TEST(PaRatings, HelpersAndTeamGrade)
{
  EXPECT_EQ(pa_scaled_rating(100, 0.004, 1, 550), 1);   // a product of 0 becomes 1
  EXPECT_EQ(pa_scaled_rating(500, 1.2, 1, 550), 550);
  EXPECT_EQ(pa_changed_rating(200, 0.5), 250);
  EXPECT_EQ(pa_changed_rating(1, -0.9), 1);
  EXPECT_EQ(pa_changed_rating(5, 0.1), 6);            // 0.5 rounds away from zero
  EXPECT_DOUBLE_EQ(pa_round(-2.5), -3.0);
  for (int32 a : {0, 1, 255, 1000000, 9999999, -7})
    for (int32 b : {0, 3, 256, 7777777}) {
      const int g = get_team_grade(a, b);
      EXPECT_GE(g, 1);
      EXPECT_LE(g, 5);
    }
  EXPECT_EQ(get_team_grade(0, 0), 1);
  EXPECT_EQ(get_team_grade(128, 0), 3);
  EXPECT_EQ(get_team_grade(255, 0), 5);
  EXPECT_EQ(get_team_grade(127, 1), 1);  // 127 - 127 = 0
}

}  // namespace
