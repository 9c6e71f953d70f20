// The runner send question and the run values of baserunning decisions: the
// run-expectancy table, the parts of one decision's value, the credits to
// the runner's ubr and the fielder's arm (also on a wild throw), the
// question's text (depth, runner and arm sentences, the 3D view's pause),
// the asking and the installation into the baserunning decisions.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "baserunning.h"
#include "batting_stats.h"
#include "fielding_stats.h"
#include "play_resolution.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "player.h"
#include "rating_scales.h"
#include "runner_send.h"
#include "support/play_situation.h"

using namespace step_test;

namespace {

// ---- Player values by player (speed, baserunning, outfield arm).
struct VALUES {
  int speed = 100;
  int baserunning = 100;
  int arm = 100;
};
std::map<const PLAYER*, VALUES> values;
void player_values(const GAME*, const PLAYER* player, BASERUNNING_PLAYER_VALUES* v)
{
  auto it = values.find(player);
  const VALUES x = it == values.end() ? VALUES{} : it->second;
  v->speed = x.speed;
  v->baserunning = x.baserunning;
  v->outfield_arm = x.arm;
}

int scale = RATING_SCALE_1_5;
int rating_scale(const GAME*) { return scale; }

// ---- The page's question.
int answer = 1;
std::vector<std::string> asked;  // title, text of each question
int ask_user(GAME*, const char* title, const char* text)
{
  asked.push_back(std::string(title) + "|" + text);
  return answer;
}

std::vector<double> pauses;
void prepare_pause(GAME*, double lean) { pauses.push_back(lean); }

std::string name_of(const PLAYER* p) { return p->get_full_name(false).c_str(); }

}  // namespace

TEST(RunnerSendValues, RunExpectancyTable)
{
  struct CASE {
    int state, outs;
    double re;
  };
  const CASE cases[] = {{0, 0, 0.481}, {1, 1, 0.509}, {2, 2, 0.319}, {3, 0, 1.437}, {4, 1, 0.950},
                        {5, 2, 0.478}, {6, 0, 1.964}, {7, 2, 0.751}, {7, 3, 0.0},   {8, 0, 0.0},
                        {-1, 0, 0.0},  {0, -1, 0.0}};
  for (const CASE& c : cases)
    EXPECT_DOUBLE_EQ(run_expectancy(c.state, c.outs), c.re) << c.state << "/" << c.outs;
}

TEST(RunnerSendValues, PartsOfADecision)
{
  struct CASE {
    const char* what;
    int state, base, outs, attempt, safe_value;
    double h, f, l, t, a;
  };
  const CASE cases[] = {
      // From first to second, nobody out: S1 second, S0 empty with one out.
      {"first to second", 1, 0, 0, 50000, 50000, 1.100, 1.100, 0.254, 0.475, 0.5},
      // From second to third with a runner on first, one out: S1 first and
      // third, S0 first with two outs.
      {"second to third", 3, 1, 1, 20000, 80000, 1.130, 1.130, 0.224, 0.76, 0.2},
      // A runner on third with two outs: h and f at two outs, l is 0.
      {"third, two outs", 6, 2, 2, 30000, 90000, 0.319, 1.319, 0.0, 0.855, 0.3},
      // From third with one out: one run scores, S0 second with two outs.
      {"third, one out", 6, 2, 1, 0, 0, 0.664, 1.664, 0.319, 0.0, 0.0},
      // Reference values above 98,000 count as 98,000; below 0 as 0.
      {"capped", 1, 0, 0, 150000, 200000, 1.100, 1.100, 0.254, 0.98, 0.98},
      {"negative", 1, 0, 0, -5, -5, 1.100, 1.100, 0.254, 0.0, 0.0},
      // Three outs: only the run counts.
      {"three outs", 4, 2, 3, 50000, 50000, 0.0, 1.0, 0.0, 0.475, 0.5},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const RUN_VALUE_PARTS p = compute_run_value_parts(c.state, c.base, c.outs, c.attempt, c.safe_value);
    EXPECT_NEAR(p.hold, c.h, 1e-12);
    EXPECT_NEAR(p.safe, c.f, 1e-12);
    EXPECT_NEAR(p.out, c.l, 1e-12);
    EXPECT_NEAR(p.safe_rate, c.t, 1e-12);
    EXPECT_NEAR(p.attempt_rate, c.a, 1e-12);
    const double expected = (c.l * (1 - c.t) + c.f * c.t) * c.a + c.h * (1 - c.a);
    EXPECT_NEAR(p.expected, expected, 1e-12);
    EXPECT_NEAR(run_value_delta(p, false, false), c.h - expected, 1e-12);
    EXPECT_NEAR(run_value_delta(p, false, true), c.h - expected, 1e-12);
    EXPECT_NEAR(run_value_delta(p, true, true), c.f - expected, 1e-12);
    EXPECT_NEAR(run_value_delta(p, true, false), c.l - expected, 1e-12);
  }
  // trunc(0.95 x safe value) per 100,000.
  EXPECT_DOUBLE_EQ(compute_run_value_parts(1, 0, 0, 0, 33333).safe_rate, 31666 / 100000.0);
}

class RunnerSendTest : public PlaySituationFixture {
 protected:
  void before_game() override
  {
    BASERUNNING_SERVICES::player_values = player_values;
    RUNNER_SEND_SERVICES::ask_user = ask_user;
    RUNNER_SEND_SERVICES::prepare_view_pause = prepare_pause;
    RUNNER_SEND_SERVICES::rating_scale = rating_scale;
    values.clear();
    asked.clear();
    pauses.clear();
    answer = 1;
    scale = RATING_SCALE_1_5;
  }
  void TearDown() override
  {
    BASERUNNING_SERVICES::player_values = nullptr;
    BASERUNNING_SERVICES::ask_send_question = nullptr;
    BASERUNNING_SERVICES::credit_run_value = nullptr;
    BASERUNNING_SERVICES::credit_run_value_on_error = nullptr;
    RUNNER_SEND_SERVICES::ask_user = nullptr;
    RUNNER_SEND_SERVICES::prepare_view_pause = nullptr;
    RUNNER_SEND_SERVICES::rating_scale = nullptr;
    PlaySituationFixture::TearDown();
  }
  void name(PLAYER* p, const char* first, const char* last)
  {
    p->set_first_name(first, &db);
    p->set_last_name(last, &db);
    ASSERT_EQ(name_of(p), std::string(first) + " " + last);
  }
  float ubr(PLAYER* p) { return p->current_game_batting_line->ubr; }
  float arm(int position) { return game_fielding(position)->arm; }
};

TEST_F(RunnerSendTest, CreditsTheRunnerAndTheFielder)
{
  struct CASE {
    const char* what;
    int first, second, third, outs, runner_base;
    bool went, safe;
    int attempt, safe_value, position;
  };
  const CASE cases[] = {
      {"holds at third, two outs", 0, 1, 1, 2, 2, false, false, 30000, 90000, 8},
      {"scores from third", 1, 0, 1, 1, 2, true, true, 60000, 70000, 7},
      {"out at third", 0, 1, 0, 0, 1, true, false, 40000, 98000, 9},
      {"references above the cap", 1, 0, 0, 0, 0, true, true, 400000, 400000, 8},
      {"no fielder", 0, 1, 0, 1, 1, true, true, 50000, 50000, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    start_situation();
    put_runners(c.first, c.second, c.third);
    game->outs = static_cast<decltype(game->outs)>(c.outs);
    PLAYER* runner = game->runners[c.runner_base];
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->current_game_batting_line, nullptr);
    const float ubr0 = ubr(runner);
    float arms0[10] = {};
    for (int p = 1; p <= 9; ++p)
      arms0[p] = arm(p);
    const RUN_VALUE_PARTS parts = compute_run_value_parts(base_state_of(game->runners), c.runner_base, c.outs,
                                                          c.attempt, c.safe_value);
    const double delta = run_value_delta(parts, c.went, c.safe);
    ASSERT_NE(delta, 0.0);
    credit_run_value(game, runner, c.went, c.safe, c.attempt, c.safe_value, c.position);
    EXPECT_NEAR(ubr(runner) - ubr0, delta, 1e-5);
    for (int p = 1; p <= 9; ++p)
      EXPECT_NEAR(arm(p) - arms0[p], p == c.position ? -delta / 2 : 0.0, 1e-5) << p;
  }
  // A runner thrown out on a second look of the hold: nothing when he is
  // not on base.
  start_situation();
  put_runners(0, 1, 0);
  PLAYER* gone = hitter(0, 2);
  const float before = ubr(gone);
  const float arm8 = arm(8);
  credit_run_value(game, gone, true, true, 50000, 50000, 8);
  EXPECT_EQ(ubr(gone), before);
  EXPECT_EQ(arm(8), arm8);
}

TEST_F(RunnerSendTest, WildThrowCreditsFromTheRunnersAtTheStart)
{
  put_runners(1, 0, 1);
  game->outs = 1;
  PLAYER* start[3] = {game->runners[0], game->runners[1], game->runners[2]};
  PLAYER* runner = start[2];
  // The throw moved everybody on: the credit still reads the bases of the
  // start.
  game->runners[2] = nullptr;
  game->runners[1] = start[0];
  game->runners[0] = nullptr;
  const float ubr0 = ubr(runner);
  const float arm0 = arm(9);
  credit_run_value_on_error(game, runner, 60000, 70000, 9, start);
  const RUN_VALUE_PARTS parts = compute_run_value_parts(5, 2, 1, 60000, 70000);
  const double delta = parts.safe - parts.expected;
  EXPECT_NEAR(delta, 1.0 + 0.509 - ((0.224 * (1 - 0.665) + 1.509 * 0.665) * 0.6 + 0.509 * 0.4), 1e-12);
  EXPECT_NEAR(ubr(runner) - ubr0, delta, 1e-5);
  EXPECT_NEAR(arm(9) - arm0, -delta, 1e-5);
}

TEST_F(RunnerSendTest, QuestionText)
{
  struct CASE {
    const char* what;
    bool very_deep;
    int flight, speed, baserunning, arm;
    const char* depth;
    const char* runner_words;
    const char* arm_words;
  };
  // Scale 1-5: ratings 1-40 show 1 (band 1), 41-80 2, 81-120 3, 121-160 4,
  // 161-200 5. The runner's value is round((speed + 2 x baserunning) / 3).
  const CASE cases[] = {
      {"awful, poor and", false, 1, 30, 30, 30, "The ball is shallow", "is an awful runner", ", and %s has a poor arm."},
      {"slow", false, 2, 90, 45, 100, "The ball is in average outfield depth", "is a slow runner",
       ", and %s has a normal arm."},
      {"bad", false, 3, 45, 90, 70, "The ball is deep", "is a bad runner", ", and %s has a below-average arm."},
      {"average, poor but", false, 4, 100, 100, 30, "The ball is very deep", "is an average runner",
       ", but %s has a poor arm."},
      {"fast", false, 0, 160, 120, 150, "The ball is very shallow", "is a fast runner", ", and %s has a great arm."},
      {"good", true, 1, 120, 140, 100, "The ball is very deep", "is a good runner", ", but %s has a normal arm."},
      {"fantastic", false, 7, 190, 190, 190, "The ball is very shallow", "is a fantastic runner",
       ", and %s has a cannon for an arm."},
      {"great but", false, 3, 190, 190, 150, "The ball is deep", "is a fantastic runner", ", but %s has a great arm."},
  };
  put_runners(0, 1, 0);
  PLAYER* runner = game->runners[1];
  game->fielder = 8;
  PLAYER* fielder = game->get_fielder(8);
  name(runner, "Rudy", "Runner");
  name(fielder, "Frank", "Fielder");
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    game->ball_very_deep[1] = c.very_deep ? 1 : 0;
    game->flight_class = c.flight;
    values[runner] = {c.speed, c.baserunning, 100};
    values[fielder] = {100, 100, c.arm};
    RUFT_STRING text;
    build_send_question(game, text, runner, BASERUN_QUESTION_ROUND_SECOND);
    std::string arm_words = c.arm_words;
    arm_words.replace(arm_words.find("%s"), 2, name_of(fielder));
    const std::string want = "Do you want to signal " + name_of(runner) + " to " +
                             BASERUN_QUESTION_ROUND_SECOND + ". " + c.depth + ", " + name_of(runner) + " " +
                             c.runner_words + arm_words;
    EXPECT_EQ(std::string(text.c_str()), want);
  }
  // Without a scale every value shows 0: a normal runner and a normal arm.
  scale = RATING_SCALE_NONE;
  game->ball_very_deep[1] = 0;
  game->flight_class = 3;
  RUFT_STRING text;
  build_send_question(game, text, runner, BASERUN_QUESTION_SCORE);
  EXPECT_NE(std::string(text.c_str()).find(", " + name_of(runner) + " is a normal runner, and " + name_of(fielder) +
                                               " has a normal arm."),
            std::string::npos);
}

TEST_F(RunnerSendTest, NameWithPercentIsNotAFormat)
{
  put_runners(0, 1, 0);
  PLAYER* runner = game->runners[1];
  game->fielder = 7;
  name(runner, "%s%d", "%destination");
  RUFT_STRING text;
  build_send_question(game, text, runner, BASERUN_QUESTION_SCORE);
  EXPECT_EQ(std::string(text.c_str()).rfind("Do you want to signal %s%d %destination to " +
                                                std::string(BASERUN_QUESTION_SCORE) + ". ",
                                            0),
            0u);
  EXPECT_NE(std::string(text.c_str()).find(name_of(runner) + " is an average runner"), std::string::npos);
}

TEST_F(RunnerSendTest, ThreeDViewPause)
{
  struct CASE {
    bool view, very_deep;
    int pa_result;
    std::vector<double> pauses;
    const char* play_text;
  };
  const CASE cases[] = {
      {true, false, 6, {-0.5}, "..."},  {true, true, 6, {-0.75}, "..."}, {true, false, 7, {-0.75}, "..."},
      {true, false, 8, {-0.75}, "..."}, {false, true, 7, {}, "before"},
  };
  put_runners(0, 1, 0);
  game->fielder = 8;
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view << c.very_deep << c.pa_result);
    pauses.clear();
    game->view_3d = c.view ? 1 : 0;
    game->ball_very_deep[0] = c.very_deep ? 1 : 0;
    game->pa_result = c.pa_result;
    game->play_text = "before";
    RUFT_STRING text;
    build_send_question(game, text, game->runners[1], BASERUN_QUESTION_ROUND_SECOND);
    EXPECT_EQ(pauses, c.pauses);
    EXPECT_STREQ(game->play_text.c_str(), c.play_text);
  }
}

TEST_F(RunnerSendTest, Asking)
{
  const RUFT_STRING text("Do you want to signal somebody?");
  struct CASE {
    bool quick;
    bool page;
    int answer;
    bool sent;
    size_t questions;
  };
  const CASE cases[] = {
      {false, true, 1, true, 1},   // YES sends him
      {false, true, 0, false, 1},  // NO holds him
      {false, true, -1, true, 1},  // the game has no page: sent
      {false, false, 0, true, 0},  // no page hook: sent
      {true, true, 0, true, 0},    // a quick game never asks
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quick << c.page << c.answer);
    asked.clear();
    game->quick_sim = c.quick ? 1 : 0;
    RUNNER_SEND_SERVICES::ask_user = c.page ? ask_user : nullptr;
    answer = c.answer;
    EXPECT_EQ(ask_send_question(game, text), c.sent);
    ASSERT_EQ(asked.size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(asked[0], "Question|Do you want to signal somebody?");
    }
  }
  game->quick_sim = 0;
}

TEST_F(RunnerSendTest, InstalledIntoTheBaserunningDecisions)
{
  install_play_resolution();
  EXPECT_EQ(BASERUNNING_SERVICES::credit_run_value, &credit_run_value);
  EXPECT_EQ(BASERUNNING_SERVICES::credit_run_value_on_error, &credit_run_value_on_error);
  ASSERT_NE(BASERUNNING_SERVICES::ask_send_question, nullptr);

  // The decisions' question builds the text and asks the page.
  put_runners(0, 0, 1);
  game->fielder = 9;
  game->flight_class = 3;
  game->view_3d = 0;
  BASERUNNING_SEND_QUESTION q;
  q.runner = game->runners[2];
  name(game->runners[2], "Tom", "Tagger");
  q.destination = BASERUN_QUESTION_TAG_THIRD;
  answer = 0;
  EXPECT_FALSE(BASERUNNING_SERVICES::ask_send_question(game, q));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Question|Do you want to signal " + name_of(q.runner) + " to " +
                               BASERUN_QUESTION_TAG_THIRD + ". The ball is deep, ",
                           0),
            0u);
  // A quick game sends without building or asking.
  game->quick_sim = 1;
  EXPECT_TRUE(BASERUNNING_SERVICES::ask_send_question(game, q));
  EXPECT_EQ(asked.size(), 1u);
  game->quick_sim = 0;
}

namespace {

// The credits the installed engine hands on over whole games, and whether
// each runner stood on a base (else the credit would be lost).
struct CREDITS {
  int calls = 0;
  int off_base = 0;
  double ubr = 0.0;
};
CREDITS seen;
void (*installed_credit)(GAME*, PLAYER*, bool, bool, int, int, int) = nullptr;
void counting_credit(GAME* game, PLAYER* runner, bool went, bool safe, int attempt, int safe_value, int position)
{
  ++seen.calls;
  int base = -1;
  for (int b = 0; b < 3; ++b)
    if (game->runners[b] == runner)
      base = b;
  if (base < 0) {
    ++seen.off_base;
  } else {
    seen.ubr += run_value_delta(
        compute_run_value_parts(base_state_of(game->runners), base, game->outs, attempt, safe_value), went, safe);
  }
  installed_credit(game, runner, went, safe, attempt, safe_value, position);
}
void (*installed_error_credit)(GAME*, PLAYER*, int, int, int, PLAYER* const[3]) = nullptr;
void counting_error_credit(GAME* game, PLAYER* runner, int attempt, int safe_value, int position,
                           PLAYER* const start[3])
{
  ++seen.calls;
  int base = -1;
  for (int b = 0; b < 3; ++b)
    if (start[b] == runner)
      base = b;
  if (base < 0) {
    ++seen.off_base;
  } else {
    const RUN_VALUE_PARTS parts = compute_run_value_parts(base_state_of(start), base, game->outs, attempt, safe_value);
    seen.ubr += parts.safe - parts.expected;
  }
  installed_error_credit(game, runner, attempt, safe_value, position, start);
}

}  // namespace

class RunnerSendGamesTest : public FreshGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    remove_engine();
    saved_open = LINEUP_SERVICES::open_game_line;
    LINEUP_SERVICES::open_game_line = play_test::open_game_line;
    for (int id = 1; player(id); ++id)
      play_test::give_average_ratings(player(id));
    install_play_resolution();
    installed_credit = BASERUNNING_SERVICES::credit_run_value;
    BASERUNNING_SERVICES::credit_run_value = counting_credit;
    installed_error_credit = BASERUNNING_SERVICES::credit_run_value_on_error;
    BASERUNNING_SERVICES::credit_run_value_on_error = counting_error_credit;
    seen = CREDITS();
  }
  void TearDown() override
  {
    uninstall_play_resolution();
    BASERUNNING_SERVICES::ask_send_question = nullptr;
    BASERUNNING_SERVICES::credit_run_value = nullptr;
    BASERUNNING_SERVICES::credit_run_value_on_error = nullptr;
    LINEUP_SERVICES::open_game_line = saved_open;
    StepGameFixture::TearDown();
  }
  void (*saved_open)(PLAYER*, SCHEDULED_GAME*, int, int, bool, TEAM*) = nullptr;
};

TEST_F(RunnerSendGamesTest, WholeGamesCreditEveryDecisionToTheRunnersOnBase)
{
  ASSERT_EQ(installed_credit, &credit_run_value);
  ASSERT_EQ(installed_error_credit, &credit_run_value_on_error);
  double ubr = 0.0;
  for (uint32 seed : {5u, 17u, 29u, 41u}) {
    SCOPED_TRACE(seed);
    for (int id = 1; player(id); ++id) {
      player(id)->current_game_batting_line = nullptr;
      player(id)->current_game_pitching_line = nullptr;
    }
    scheduled.clear();
    scheduled.innings = 9;
    get_thread_rng()->seed(seed);
    GAME* game = set_up();
    play_test::set_rates_between(game->environment, player(1), player(1));
    for (int guard = 0; !game->game_over && guard < 40000; ++guard)
      GAME::step(game, 0);
    EXPECT_TRUE(game->game_over);
    std::set<const PLAYER*> counted;
    for (int t = 0; t < 2; ++t)
      for (int i = 0; i < game->sides[t].game_roster.count; ++i) {
        auto* p = static_cast<const PLAYER*>(game->sides[t].game_roster.get(i));
        if (p && counted.insert(p).second && p->current_game_batting_line)
          ubr += p->current_game_batting_line->ubr;
      }
    delete game;
  }
  EXPECT_GT(seen.calls, 0);
  EXPECT_EQ(seen.off_base, 0);
  // Every credit reached the runners' game lines (float sums).
  EXPECT_NEAR(ubr, seen.ubr, 1e-3);
  EXPECT_NE(ubr, 0.0);
}
