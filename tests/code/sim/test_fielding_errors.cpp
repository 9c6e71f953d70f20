// Fielding and throwing errors: the chance of each check from the fielder's
// ratings, experience, fatigue and the ball, and the play an error carries
// out (runners, batter, credits, events, earned-run marks).
#include <vector>

#include "bases_outs.h"
#include "fielding_errors.h"
#include "league.h"
#include "narration.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "support/play_situation.h"

using namespace step_test;
using play_test::events;

namespace {

ERROR_FIELDER_VALUES by_position[10];
void fielder_values(const GAME*, const PLAYER*, int position, ERROR_FIELDER_VALUES* v)
{
  *v = by_position[position >= 0 && position < 10 ? position : 0];
}
int fielding_percent = 100;
int throwing_percent = 100;
int fielding_frequency() { return fielding_percent; }
int throwing_frequency() { return throwing_percent; }
bool card_on = false;
bool card_mode() { return card_on; }
std::vector<int> record_kinds;
void record_check(GAME*, PLAYER*, int kind) { record_kinds.push_back(kind); }

// A percent that turns any value above a ten-thousandth of the scale into a
// sure error.
constexpr int SURE = 1000000;

}  // namespace

class FieldingErrorsTest : public PlaySituationFixture {
 protected:
  void before_game() override
  {
    FIELDING_ERROR_SERVICES::fielder_values = fielder_values;
    FIELDING_ERROR_SERVICES::fielding_error_frequency = fielding_frequency;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = throwing_frequency;
    FIELDING_ERROR_SERVICES::card_mode = card_mode;
    BASES_SERVICES::check_game_records = record_check;
    record_kinds.clear();
    card_on = false;
    fielding_percent = throwing_percent = 100;
    for (ERROR_FIELDER_VALUES& v : by_position) {
      v = ERROR_FIELDER_VALUES();
      v.infield_error = v.outfield_error = 150;
      v.catcher_ability = 110;
      v.catcher_arm = 150;
    }
  }
  void SetUp() override
  {
    PlaySituationFixture::SetUp();
    for (int p = 1; p <= 9; ++p)
      ASSERT_NE(game->get_fielder(p), nullptr) << p;
    game->batted_ball_type = 0;
    game->ball_location = 38;
    game->ball_speed_class = 1;
    game->play_difficulty = 0;
    get_thread_rng()->seed(7);
  }
  void TearDown() override
  {
    FIELDING_ERROR_SERVICES::fielder_values = nullptr;
    FIELDING_ERROR_SERVICES::fielding_error_frequency = nullptr;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = nullptr;
    FIELDING_ERROR_SERVICES::card_mode = nullptr;
    BASES_SERVICES::check_game_records = nullptr;
    PlaySituationFixture::TearDown();
  }
  int errors_of(int position)
  {
    BASIC_FIELDING_STATS* line = game_fielding(position);
    return line ? line->e : -1;
  }
  std::vector<int> error_events() { return play_test::event_values(PLAY_EVENT_ERROR); }
};

TEST_F(FieldingErrorsTest, FumbleChanceFromRatingsExperienceFatigueAndBall)
{
  struct CASE {
    const char* name;
    int position;
    int rating;  // infield or outfield error rating
    int experience;
    int natural;
    int fatigue;
    int ball_type;
    int speed_class;
    int difficulty;
    int rain;
    bool holding;
    int on[2];  // runners on first and second
    int outs;
    bool possible;
    int value;
    int scale;
  };
  const CASE cases[] = {
      {"shortstop, rested, experienced", 6, 150, 200, 200, 100, 0, 1, 0, 0, false, {0, 0}, 0, true, 518, 50000},
      {"fatigue 40 adds 5x60 + 10x10", 6, 150, 200, 200, 40, 0, 1, 0, 0, false, {0, 0}, 0, true, 1078, 50000},
      {"fatigue 95 adds nothing", 6, 150, 200, 200, 95, 0, 1, 0, 0, false, {0, 0}, 0, true, 518, 50000},
      {"raw second baseman: 4v + 200", 4, 150, 10, 10, 100, 0, 1, 0, 0, false, {0, 0}, 0, true, 2016, 50000},
      {"experience 10, natural 30: 3v + 150", 5, 100, 10, 30, 100, 0, 2, 0, 0, false, {0, 0}, 0, true, 2828, 50000},
      {"mix 5 x round(100 x 50 / 200)", 6, 150, 150, 100, 100, 0, 1, 0, 0, false, {0, 0}, 0, true, 693, 50000},
      {"held to a tenth of the scale", 5, 1, 0, 0, 100, 0, 2, 0, 0, false, {0, 0}, 0, true, 5000, 50000},
      {"rain 5 doubles", 6, 150, 200, 200, 100, 0, 1, 0, 5, false, {0, 0}, 0, true, 1036, 50000},
      {"hard play doubles the scale", 6, 150, 200, 200, 100, 0, 1, 3, 0, false, {0, 0}, 0, true, 518, 100000},
      {"first baseman holding", 3, 150, 200, 200, 100, 0, 1, 0, 0, true, {0, 0}, 0, true, 470, 50000},
      {"first baseman off the bag", 3, 150, 200, 200, 100, 0, 1, 0, 0, false, {0, 0}, 0, true, 410, 50000},
      {"pitcher on a line drive", 1, 150, 200, 200, 100, 1, 1, 0, 0, false, {0, 0}, 0, true, 370, 500000},
      {"infield fly, one out", 4, 150, 200, 200, 100, 3, 0, 0, 0, false, {1, 1}, 1, false, 0, 1},
      {"pop-up with two outs", 4, 150, 200, 200, 100, 3, 0, 0, 0, false, {1, 1}, 2, true, 444, 1000000},
      {"out of reach", 6, 150, 200, 200, 100, 0, 1, 4, 0, false, {0, 0}, 0, false, 0, 1},
      {"left fielder on a fly", 7, 110, 200, 200, 100, 2, 1, 0, 0, false, {0, 0}, 0, true, 288, 150000},
      {"center fielder worn out, pop-up", 8, 110, 200, 200, 40, 3, 1, 0, 0, false, {0, 0}, 0, true, 510, 1500000},
      {"raw outfielder", 9, 110, 10, 10, 100, 2, 1, 0, 0, false, {0, 0}, 0, true, 1352, 150000},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    ERROR_FIELDER_VALUES& f = by_position[c.position];
    f.infield_error = f.outfield_error = c.rating;
    f.experience = c.experience;
    f.natural_rating = c.natural;
    f.fatigue = c.fatigue;
    game->batted_ball_type = c.ball_type;
    game->ball_speed_class = c.speed_class;
    game->play_difficulty = c.difficulty;
    game->weather.precipitation = static_cast<uint8>(c.rain);
    game->holding_runner = c.holding ? 1 : 0;
    game->outs = static_cast<int16>(c.outs);
    put_runners(c.on[0], c.on[1], 0);
    const ERROR_CHANCE chance = fielding_error_chance(game, c.position);
    EXPECT_EQ(chance.possible, c.possible);
    if (c.possible) {
      EXPECT_EQ(chance.value, c.value);
      EXPECT_EQ(chance.scale, c.scale);
      EXPECT_EQ(chance.percent, 100);
    }
    f = ERROR_FIELDER_VALUES();
    f.infield_error = f.outfield_error = 150;
  }
}

TEST_F(FieldingErrorsTest, FumbleChanceOnFoulGroundModifiersAndCardMode)
{
  // A fly in foul ground is never a fielding error; a grounder there is.
  game->ball_location = 34;
  game->batted_ball_type = 2;
  EXPECT_FALSE(fielding_error_chance(game, 5).possible);
  game->batted_ball_type = 0;
  EXPECT_TRUE(fielding_error_chance(game, 5).possible);
  game->ball_location = 38;

  // The modifier times the league's factor of the position, rounded.
  fielding_percent = 90;
  game->league->position_error_modifiers[6] = 1.25;
  EXPECT_EQ(fielding_error_chance(game, 6).percent, 113);  // 112.5
  game->league->position_error_modifiers[6] = 1.0;
  fielding_percent = 100;

  // The card mode adds the league's average; its tournament level skips the
  // experience term and gives a card player the capped value.
  card_on = true;
  game->league->avg_rating_fielding[6] = 30;
  by_position[6].experience = 10;
  by_position[6].natural_rating = 10;
  EXPECT_EQ(fielding_error_chance(game, 6).value, round_half_away((4 * 400 + 200) * 1.4));
  game->league->league_level = 12;
  EXPECT_EQ(fielding_error_chance(game, 6).value, 560);
  by_position[6].card_player = true;
  EXPECT_EQ(fielding_error_chance(game, 6).value, 5000);
  // No fielder: no error.
  game->sides[1].defense_by_position[6] = nullptr;
  EXPECT_FALSE(fielding_error_chance(game, 6).possible);
  EXPECT_FALSE(check_fielding_error(game, 6));
}

TEST_F(FieldingErrorsTest, ThrowAndDropChances)
{
  struct CASE {
    const char* name;
    int position;
    int base;
    bool batter_play;
    int experience;
    int natural;
    int fatigue;
    int sector;
    bool bunt;
    bool possible;
    int value;
    int scale;
  };
  const CASE throws[] = {
      {"shortstop to first", 6, 0, true, 200, 200, 100, 3, false, true, 650, 56500},
      {"first baseman", 3, 1, true, 200, 200, 100, 3, false, true, 250, 56500},
      {"second baseman", 4, 0, true, 200, 200, 100, 3, false, true, 375, 56500},
      {"pitcher to first, middle", 1, 0, true, 200, 200, 100, 3, false, true, 500, 113000},
      {"pitcher to first, left side", 1, 0, true, 200, 200, 100, 1, false, true, 1000, 56500},
      {"pitcher to second", 1, 1, true, 200, 200, 100, 1, false, true, 500, 56500},
      {"catcher on a batted ball", 2, 0, true, 200, 200, 100, 3, false, true, 250, 56500},
      {"catcher on the runners", 2, 1, false, 200, 200, 100, 3, false, true, 650, 56500},
      {"bunt doubles", 6, 0, true, 200, 200, 100, 3, true, true, 1300, 56500},
      {"raw shortstop", 6, 0, true, 10, 10, 100, 3, false, true, 5200, 56500},
      {"mix with divisor 20", 6, 0, true, 150, 100, 100, 3, false, true, 975, 56500},
      {"worn out: 10x60 + 20x10", 6, 0, true, 200, 200, 40, 3, false, true, 1450, 56500},
      {"outfielders are the baserunning's", 8, 3, true, 200, 200, 100, 3, false, false, 0, 1},
      {"no such base", 6, 4, true, 200, 200, 100, 3, false, false, 0, 1},
  };
  for (const CASE& c : throws) {
    SCOPED_TRACE(c.name);
    ERROR_FIELDER_VALUES& f = by_position[c.position];
    f.experience = c.experience;
    f.natural_rating = c.natural;
    f.fatigue = c.fatigue;
    game->ball_sector = c.sector;
    game->bunt_on_play = c.bunt ? 1 : 0;
    const ERROR_CHANCE chance = throwing_error_chance(game, c.position, c.base, c.batter_play);
    EXPECT_EQ(chance.possible, c.possible);
    if (c.possible) {
      EXPECT_EQ(chance.value, c.value);
      EXPECT_EQ(chance.scale, c.scale);
    }
    f = ERROR_FIELDER_VALUES();
    f.infield_error = 150;
    f.catcher_ability = 110;
    f.catcher_arm = 150;
  }
  game->bunt_on_play = 0;

  struct DROP {
    const char* name;
    int receiver;
    int thrower;
    int base;
    int on[3];
    int receiver_rating;
    bool possible;
    int value;
    int scale;
  };
  const DROP drops[] = {
      {"first baseman from the shortstop", 3, 6, 0, {0, 0, 0}, 150, true, 120, 58000},
      {"shortstop at second, two aboard", 6, 4, 1, {1, 1, 0}, 150, true, 80, 18125},
      {"second with only the runner on first", 6, 4, 1, {1, 0, 0}, 150, false, 0, 1},
      {"pitcher covering first", 1, 3, 0, {0, 0, 0}, 150, true, 240, 14500},
      {"catcher at the plate", 2, 6, 3, {0, 0, 1}, 150, true, 80, 14500},
      {"sure hands: at least 20", 4, 6, 1, {1, 1, 0}, 250, true, 20, 18125},
      {"from an outfielder", 6, 8, 1, {1, 1, 0}, 150, false, 0, 1},
      {"to himself", 3, 3, 0, {0, 0, 0}, 150, false, 0, 1},
  };
  for (const DROP& d : drops) {
    SCOPED_TRACE(d.name);
    put_runners(d.on[0], d.on[1], d.on[2]);
    by_position[d.receiver].infield_error = d.receiver_rating;
    const ERROR_CHANCE chance = dropped_throw_chance(game, d.receiver, d.thrower, d.base);
    EXPECT_EQ(chance.possible, d.possible);
    if (d.possible) {
      EXPECT_EQ(chance.value, d.value);
      EXPECT_EQ(chance.scale, d.scale);
    }
    by_position[d.receiver].infield_error = 150;
  }
}

TEST_F(FieldingErrorsTest, EveryoneErrsOnceInTenThousand)
{
  // With the modifier at 0 the scaled roll never comes up; the fallback does.
  ERROR_CHANCE chance;
  chance.possible = true;
  chance.value = 5000;
  chance.scale = 50000;
  chance.percent = 0;
  int errors = 0;
  for (int i = 0; i < 100000; ++i)
    errors += roll_error(chance) ? 1 : 0;
  EXPECT_GE(errors, 1);
  EXPECT_LE(errors, 30);
  chance.percent = SURE;
  EXPECT_TRUE(roll_error(chance));
  chance.possible = false;
  EXPECT_FALSE(roll_error(chance));
}

TEST_F(FieldingErrorsTest, NoErrorLeavesTheGameAlone)
{
  fielding_percent = throwing_percent = 0;
  put_runners(1, 1, 1);
  game->runner_breaks[0] = game->runner_breaks[1] = game->runner_breaks[2] = 1;
  int found = 0;
  for (int i = 0; i < 200; ++i) {
    if (check_fielding_error(game, 6) || check_throwing_error(game, 6, 0, true, true) ||
        check_dropped_throw(game, 3, 6, 0))
      ++found;
  }
  // Seeded: none of the one-in-10,000 errors comes up in these draws.
  ASSERT_EQ(found, 0);
  EXPECT_EQ(on_base(0), 6);
  EXPECT_EQ(on_base(1), 7);
  EXPECT_EQ(on_base(2), 8);
  EXPECT_EQ(game->error_on_play, 0);
  EXPECT_EQ(game->half_inning_errors, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(errors_of(6), 0);
}

TEST_F(FieldingErrorsTest, InfieldFumbleMovesRunnersOnTheMoveAndTheBatter)
{
  struct CASE {
    const char* name;
    int on[3];
    int breaks[3];
    int outs;
    int after[3];  // slot + 1 on each base, 9 the batter
    int runs;
    int no_rbi;
  };
  const CASE cases[] = {
      {"second and third, only second running", {0, 1, 1}, {0, 1, 0}, 0, {9, 7, 8}, 0, 0},
      {"bases loaded push everybody", {1, 1, 1}, {1, 1, 0}, 1, {9, 6, 7}, 1, 0},
      {"runner on third running scores", {0, 0, 1}, {0, 0, 1}, 0, {9, 0, 0}, 1, 0},
      {"runner on third holding stays", {0, 0, 1}, {0, 0, 0}, 1, {9, 0, 8}, 0, 0},
      {"two outs: no RBI", {1, 0, 0}, {1, 0, 0}, 2, {9, 6, 0}, 0, 1},
  };
  fielding_percent = SURE;
  by_position[6].infield_error = 1;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    record_kinds.clear();
    put_runners(c.on[0], c.on[1], c.on[2]);
    for (int b = 0; b < 3; ++b) {
      game->runner_breaks[b] = static_cast<uint8>(c.breaks[b]);
      if (game->runners[b])
        game->get_bases_marks(game->runners[b], true)->bases_to_score = 3 - b;
    }
    game->outs = static_cast<int16>(c.outs);
    game->scoring_runners.remove_all();
    game->error_on_play = 0;
    game->no_rbi_on_play = 0;
    game->half_inning_errors = 0;
    game->half_inning_baserunners = 0;
    game->half_inning_errors_for_earned_runs = 0;
    const int errors_before = errors_of(6);
    const BASIC_BATTING_STATS before = *game->batter->current_game_batting_line;
    const int bf_before = game->pitcher->current_game_pitching_line->bf;

    ASSERT_TRUE(check_fielding_error(game, 6));
    for (int b = 0; b < 3; ++b)
      EXPECT_EQ(on_base(b), c.after[b]) << "base " << b;
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    EXPECT_EQ(game->outs, c.outs);
    EXPECT_EQ(game->error_on_play, 1);
    EXPECT_EQ(game->no_rbi_on_play, c.no_rbi);
    EXPECT_EQ(error_events(), (std::vector<int>{ERROR_KIND_FIELDING, 6, 0, 0, 0}));
    EXPECT_EQ(errors_of(6), errors_before + 1);
    EXPECT_EQ(game->half_inning_errors, 1);
    EXPECT_EQ(game->half_inning_baserunners, 1);
    EXPECT_EQ(game->half_inning_errors_for_earned_runs, 1);
    EXPECT_EQ(game->last_error_position, 6);
    EXPECT_EQ(game->batter->current_game_batting_line->ab, before.ab + 1);
    EXPECT_EQ(game->batter->current_game_batting_line->pa, before.pa + 1);
    EXPECT_EQ(game->batter->current_game_batting_line->h, before.h);
    EXPECT_EQ(game->pitcher->current_game_pitching_line->bf, bf_before + 1);
    EXPECT_EQ(record_kinds, std::vector<int>{-2});
    EXPECT_EQ(game->get_bases_marks(game->batter, false)->reached_on_error, 1);
    // Each runner aboard owes the reconstruction one base more.
    for (int b = 0; b < 3; ++b) {
      if (c.on[b]) {
        EXPECT_EQ(game->get_bases_marks(hitter(0, 5 + b), false)->bases_to_score, 3 - b + 1) << b;
      }
    }
  }
}

TEST_F(FieldingErrorsTest, OutfieldFumbleOneOrTwoBases)
{
  struct CASE {
    const char* name;
    int on[3];
    int outs;
    int ball_type;
    bool hold;
    int after[3];
    int runs;
    int extra;
  };
  const CASE cases[] = {
      {"two outs: two bases always", {1, 0, 0}, 2, 3, false, {0, 9, 6}, 0, 1},
      {"two outs, runner on second: no RBI", {0, 1, 0}, 2, 2, false, {0, 9, 0}, 1, 1},
      {"pop-up: one base", {1, 1, 0}, 0, 3, false, {9, 6, 7}, 0, 0},
      {"runners held with first occupied", {1, 0, 0}, 1, 1, true, {9, 6, 0}, 0, 0},
  };
  fielding_percent = SURE;
  by_position[8].outfield_error = 1;
  by_position[8].experience = 0;
  by_position[8].natural_rating = 0;
  game->ball_location = 61;
  game->flight_class = 4;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    put_runners(c.on[0], c.on[1], c.on[2]);
    game->outs = static_cast<int16>(c.outs);
    game->batted_ball_type = c.ball_type;
    game->runners_hold = c.hold ? 1 : 0;
    game->scoring_runners.remove_all();
    game->no_rbi_on_play = 0;
    ASSERT_TRUE(check_fielding_error(game, 8));
    for (int b = 0; b < 3; ++b)
      EXPECT_EQ(on_base(b), c.after[b]) << "base " << b;
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    EXPECT_EQ(error_events(), (std::vector<int>{ERROR_KIND_FIELDING, 8, c.extra, 0, 0}));
    EXPECT_EQ(game->infield_hit, 1);
    EXPECT_EQ(game->no_rbi_on_play, c.outs == 2 ? 1 : 0);
    for (int b = 0; b < 3; ++b) {
      if (c.on[b]) {
        EXPECT_GE(game->get_bases_marks(hitter(0, 5 + b), false)->bases_to_score, c.extra ? 2 : 1);
      }
    }
  }
}

TEST_F(FieldingErrorsTest, WildThrows)
{
  throwing_percent = SURE;
  fielding_percent = 0;
  by_position[2].catcher_ability = 1;
  by_position[2].catcher_arm = 250;
  by_position[2].experience = 0;
  by_position[2].natural_rating = 0;

  // The catcher's throw on a steal: runners two bases, no RBI, no plate
  // appearance, the batter stays at the plate.
  put_runners(1, 0, 0);
  const BASIC_BATTING_STATS before = *game->batter->current_game_batting_line;
  ASSERT_TRUE(check_throwing_error(game, 2, 1, false, false));
  EXPECT_EQ(on_base(0), 0);
  EXPECT_EQ(on_base(1), 0);
  EXPECT_EQ(on_base(2), 6);
  EXPECT_EQ(game->no_rbi_on_play, 1);
  EXPECT_EQ(error_events(), (std::vector<int>{ERROR_KIND_CATCHER_THROW, 2, 1, 0, 0}));
  EXPECT_EQ(game->batter->current_game_batting_line->pa, before.pa);
  EXPECT_EQ(game->batter->current_game_batting_line->ab, before.ab);
  EXPECT_EQ(game->half_inning_errors, 1);
  EXPECT_EQ(game->half_inning_baserunners, 0);
  EXPECT_EQ(errors_of(2), 1);
  EXPECT_EQ(game->get_bases_marks(hitter(0, 5), false)->bases_to_score, 2);

  // An infielder's throw to first: the batter reaches, one base or two.
  by_position[6].infield_error = 1;
  by_position[6].experience = 0;
  by_position[6].natural_rating = 0;
  int two_bases = 0;
  int one_base = 0;
  for (uint32 seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    get_thread_rng()->seed(seed);
    events.clear();
    put_runners(0, 1, 0);
    game->runner_breaks[1] = 1;
    game->no_rbi_runners.remove_all();
    game->scoring_runners.remove_all();
    game->no_rbi_on_play = 0;
    game->outs = 0;
    ASSERT_TRUE(check_throwing_error(game, 6, 0, true, true));
    const std::vector<int> e = error_events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0], ERROR_KIND_THROWING);
    EXPECT_EQ(e[1], 6);
    EXPECT_EQ(e[2], 0);
    ++(e[3] ? two_bases : one_base);
    if (e[3]) {
      // Two bases: the runner from second scores without an RBI.
      EXPECT_EQ(on_base(1), 9);
      EXPECT_EQ(game->scoring_runners.count, 1);
      EXPECT_GE(game->no_rbi_runners.index_of(hitter(0, 6)), 0);
      EXPECT_EQ(game->no_rbi_on_play, 1);
    } else {
      EXPECT_EQ(on_base(0), 9);
      EXPECT_EQ(on_base(2), 7);
      EXPECT_EQ(game->no_rbi_on_play, 0);
    }
    EXPECT_TRUE(game->hit_description == 1 || game->hit_description == 2);
  }
  EXPECT_GT(two_bases, 0);
  EXPECT_GT(one_base, 0);
}

TEST_F(FieldingErrorsTest, DroppedThrowPutsTheBatterOnFirst)
{
  fielding_percent = SURE;
  by_position[3].infield_error = 1;
  by_position[3].experience = 0;
  by_position[3].natural_rating = 0;
  put_runners(1, 0, 1);
  game->runner_breaks[0] = 1;
  game->outs = 1;
  ASSERT_TRUE(check_dropped_throw(game, 3, 6, 0));
  EXPECT_EQ(on_base(0), 9);
  EXPECT_EQ(on_base(1), 6);
  EXPECT_EQ(on_base(2), 8);  // not running, not forced
  EXPECT_EQ(error_events(), (std::vector<int>{ERROR_KIND_DROPPED_THROW, 3, 0, 0, 6}));
  EXPECT_EQ(game->hit_description, 2);
  EXPECT_EQ(errors_of(3), 1);
  EXPECT_EQ(game->half_inning_errors, 1);
  EXPECT_EQ(game->half_inning_baserunners, 0);
  EXPECT_EQ(record_kinds, std::vector<int>{-2});

  // The three checks in order: the first error ends the play.
  events.clear();
  put_runners(0, 0, 0);
  game->error_on_play = 0;
  fielding_percent = 0;
  throwing_percent = SURE;
  by_position[6].infield_error = 1;
  ASSERT_TRUE(check_play_errors(game, 6, 3, 0));
  EXPECT_EQ(error_events().at(0), ERROR_KIND_THROWING);
  int error_count = 0;
  for (const auto& e : events)
    error_count += e[0] == PLAY_EVENT_ERROR ? 1 : 0;
  EXPECT_EQ(error_count, 1);
}

namespace {

PLAYER* error_batter = nullptr;
int rbi_before = -1;
void wild_throw_single(GAME* game)
{
  // Runners on second and third, the one on second running: the catcher's
  // wild throw on the batted ball sends both home.
  game->runners[0] = nullptr;
  game->runners[1] = game->lookup_player(game->sides[game->batting_team].batting_order[6].player_id);
  game->runners[2] = game->lookup_player(game->sides[game->batting_team].batting_order[7].player_id);
  game->runner_breaks[1] = 1;
  error_batter = game->batter;
  rbi_before = game->batter->current_game_batting_line->rbi;
  check_throwing_error(game, 2, THROW_TO_FIRST, true, true);
}
void single_every_time(GAME* game, bool, int) { game->pa_result = PA_SINGLE; }
void pitch_ends_it(GAME* game)
{
  PITCH_RECORD* pitch = game->start_new_pitch();
  game->pitch_result = PITCH_RESULT_PA_ENDS;
  set_pitch_result(*pitch, PITCH_RESULT_PA_ENDS);
}

}  // namespace

TEST_F(FieldingErrorsTest, RunnerTakingTwoBasesOnAWildThrowDrivesInNoRun)
{
  install_process_play();
  reset_play_hooks();
  PLAY_HOOKS::decide_pa_result = single_every_time;
  PLAY_HOOKS::throw_pitch = pitch_ends_it;
  PLAY_HOOKS::result_handlers[PA_SINGLE] = wild_throw_single;
  throwing_percent = SURE;
  by_position[2].catcher_ability = 1;
  GAME* fresh = set_up();
  error_batter = nullptr;
  for (int guard = 0; guard < 20 && !error_batter; ++guard)
    GAME::step(fresh, 0);
  ASSERT_NE(error_batter, nullptr);
  EXPECT_EQ(fresh->get_runs(fresh->batting_team), 2);
  // The first run is the play's (no RBI on a wild throw with the batter
  // taking two bases), the second the runner's own.
  EXPECT_EQ(error_batter->current_game_batting_line->rbi, rbi_before);
  uninstall_play_resolution();
  delete fresh;
}
