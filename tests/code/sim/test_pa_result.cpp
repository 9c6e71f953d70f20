// The plate appearance's day ratings and its drawn result.
#include <cmath>
#include <functional>

#include "pa_ratings.h"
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
