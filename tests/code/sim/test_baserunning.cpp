// Baserunning decisions: the pure values (aggressiveness blend, extra-base
// factor, effective arm, throwing-error value, safe value), the cases where
// no decision is made, the outcome of every case (runners, outs, runs,
// credits, play events), the trailing runners on the throw, the
// outfielder's wild throw, the user's send question and the installation
// into the hits, the fly outs and the fielding errors.
#include <map>
#include <string>
#include <vector>

#include "baserunning.h"
#include "bases_outs.h"
#include "fielding_errors.h"
#include "fly_outs.h"
#include "game_steps.h"
#include "hits.h"
#include "narration.h"
#include "pa_result.h"
#include "play_resolution.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "support/play_situation.h"

using namespace step_test;
using play_test::events;
using play_test::find_event;
using play_test::percents;

namespace {

constexpr int SURE = 1000000;

// Runner speed and baserunning by player; every fielder's arms are `arm`
// unless set in arms.
struct RUNNING {
  int speed = 100;
  int baserunning = 100;
};
std::map<const PLAYER*, RUNNING> running;
std::map<const PLAYER*, int> arms;
int arm = 100;
int outfield_error = 125;
void player_values(const GAME*, const PLAYER* player, BASERUNNING_PLAYER_VALUES* v)
{
  auto r = running.find(player);
  if (r != running.end()) {
    v->speed = r->second.speed;
    v->baserunning = r->second.baserunning;
  }
  auto a = arms.find(player);
  const int value = a == arms.end() ? arm : a->second;
  v->outfield_arm = v->infield_arm = v->catcher_arm = value;
  v->outfield_error = outfield_error;
}
int experience = 200;
void position_values(const GAME*, const PLAYER*, int, int* x, int* g, int* h)
{
  *x = experience;
  *g = 200;
  *h = 100;
}
double oa = 0.01;  // the "Outfield Assists" modifier: tiny, so safe plays are never close
double outfield_assists(const GAME*) { return oa; }
double sf = 1.0;
double sac_flies(const GAME*) { return sf; }

struct CREDIT {
  PLAYER* runner;
  bool went, safe;
};
std::vector<CREDIT> credits;
void credit_run_value(GAME*, PLAYER* runner, bool went, bool safe, int, int, int)
{
  credits.push_back({runner, went, safe});
}
int error_credits = 0;
void credit_on_error(GAME*, PLAYER*, int, int, int, PLAYER* const[3]) { ++error_credits; }

int questions = 0;
bool answer = true;
bool ask(GAME*, const BASERUNNING_SEND_QUESTION& q)
{
  ++questions;
  EXPECT_NE(q.destination, nullptr);
  return answer;
}

std::vector<std::string> reports;
void report(const char* text) { reports.push_back(text); }

std::vector<std::pair<PLAYER*, int>> injuries;
void record_injury(GAME*, PLAYER* player, int kind) { injuries.push_back({player, kind}); }

}  // namespace

class BaserunningTest : public PlaySituationFixture {
 protected:
  void before_game() override
  {
    GAME_STEP_SERVICES::engine_setting = play_test::engine_setting;
    BASERUNNING_SERVICES::player_values = player_values;
    BASERUNNING_SERVICES::position_values = position_values;
    BASERUNNING_SERVICES::outfield_assist_modifier = outfield_assists;
    BASERUNNING_SERVICES::sac_fly_modifier = sac_flies;
    BASERUNNING_SERVICES::credit_run_value = credit_run_value;
    BASERUNNING_SERVICES::credit_run_value_on_error = credit_on_error;
    BASERUNNING_SERVICES::ask_send_question = ask;
    PLAY_HOOKS::report_error = report;
    PLAY_HOOKS::check_in_game_injury = record_injury;
    running.clear();
    arms.clear();
    arm = 100;
    outfield_error = 125;
    experience = 200;
    oa = 0.01;
    sf = 1.0;
    answer = true;
  }
  void SetUp() override
  {
    PlaySituationFixture::SetUp();
    scheduled.runs0 = scheduled.runs1 = 0;
    for (int p = 1; p <= 9; ++p)
      ASSERT_NE(game->get_fielder(p), nullptr) << p;
  }
  void TearDown() override
  {
    BASERUNNING_SERVICES::player_values = nullptr;
    BASERUNNING_SERVICES::position_values = nullptr;
    BASERUNNING_SERVICES::outfield_assist_modifier = nullptr;
    BASERUNNING_SERVICES::sac_fly_modifier = nullptr;
    BASERUNNING_SERVICES::credit_run_value = nullptr;
    BASERUNNING_SERVICES::credit_run_value_on_error = nullptr;
    BASERUNNING_SERVICES::ask_send_question = nullptr;
    PLAY_HOOKS::report_error = nullptr;
    PLAY_HOOKS::check_in_game_injury = nullptr;
    PlaySituationFixture::TearDown();
  }
  PLAYER* on(int slot) { return slot < 0 ? nullptr : slot == 9 ? game->batter : hitter(0, slot); }

  struct PLAY {
    int pa = PA_SINGLE;
    int fielder = 7;
    int type = 2;  // fly ball
    int flight = 3;
    int sector = 3;
    int speed_class = 1;
    int outs = 0;
    int on[3] = {-1, -1, -1};  // visitors' slot on each base; 9 the batter
    bool breaks = true;        // runner_breaks on every base
  };
  // A fresh play with fast runners (speed and baserunning 250).
  void prepare(const PLAY& p, uint32 seed = 11)
  {
    events.clear();
    credits.clear();
    error_credits = 0;
    questions = 0;
    reports.clear();
    injuries.clear();
    game->pa_result = p.pa;
    game->outs = p.outs;
    game->outs_before_play = static_cast<int16>(p.pa == PA_FLY_OUT ? std::max(0, p.outs - 1) : p.outs);
    game->fielder = p.fielder;
    game->receiver = game->relay_fielder = 0;
    game->batted_ball_type = p.type;
    game->flight_class = p.flight;
    game->ball_sector = p.sector;
    game->ball_speed_class = p.speed_class;
    game->ball_location = 57;
    game->ball_very_deep[0] = game->ball_very_deep[1] = 0;
    game->play_difficulty = 1;
    game->runners_hold = 0;
    game->infield_hit = game->infield_hit_candidate = 0;
    game->sacrifice = 0;
    game->error_on_play = 0;
    game->no_rbi_on_play = 0;
    game->double_plays[0] = game->double_plays[1] = 0;
    game->half_inning_errors = 0;
    game->scoring_runners.remove_all();
    for (auto& row : game->position_fielding)
      for (int& v : row)
        v = 0;
    for (int b = 0; b < 3; ++b) {
      game->runners[b] = on(p.on[b]);
      game->runners_before_play[b] = game->runners[b];
      game->runner_going[b] = 0;
      game->runner_breaks[b] = p.breaks ? 1 : 0;
      if (game->runners[b])
        running[game->runners[b]] = {250, 250};
    }
    get_thread_rng()->seed(seed);
  }
  int slot_on(int base)
  {
    PLAYER* r = game->runners[base];
    if (!r)
      return -1;
    if (r == game->batter)
      return 9;
    for (int s = 0; s < 9; ++s)
      if (hitter(0, s) == r)
        return s;
    return -2;
  }
  int pf(int pos, int index) { return game->position_fielding[pos][index]; }

};

TEST_F(BaserunningTest, PureParts)
{
  // a, b, c -> result.
  const int blends[][4] = {
      {50000, 30000, 10, 50000},    // c = 10 returns a
      {50000, 30000, 100, 50000},   // neutral
      {50000, 30000, 120, 59000},   // e = 5000, f = 5000 + 0.2 x 20000
      {20000, 30000, 80, 16000},    // e = -2000, f = -2000 - 0.2 x 10000
      {98000, 30000, 150, 100000},  // g = 100 x 2000 / 100 caps the raise
      {30000, 30000, 120, 33000},   // a = b: f = e
  };
  for (const auto& b : blends)
    EXPECT_EQ(blend_aggressiveness(b[0], b[1], b[2]), b[3]) << b[0] << " " << b[1] << " " << b[2];

  EXPECT_DOUBLE_EQ(extra_base_factor(42), 1.0);
  EXPECT_NEAR(extra_base_factor(40), 0.9047619, 1e-6);
  EXPECT_NEAR(extra_base_factor(80), 2.8095238, 1e-6);
  // Outside 20..80 the factor is that of 40 percent.
  EXPECT_NEAR(extra_base_factor(10), 0.9047619, 1e-6);
  EXPECT_NEAR(extra_base_factor(95), 0.9047619, 1e-6);

  EXPECT_EQ(running_value(100, 100), 100);
  EXPECT_EQ(running_value(100, 101), 101);  // 100.67 rounds up
  EXPECT_EQ(running_value(0, 0), 0);

  // Little experience: the arm is (x + 200) / 2, so at least 100.
  EXPECT_EQ(effective_arm(180, 200, false), 180);
  EXPECT_EQ(effective_arm(180, 0, false), 100);
  EXPECT_EQ(effective_arm(40, 150, false), 175);
  EXPECT_EQ(effective_arm(40, 0, true), 40);  // the card level keeps the arm

  struct ERR {
    int rating, adjustment;
    bool skip;
    int x, g, h, d;
  };
  const ERR errs[] = {
      {160, 0, false, 200, 300, 100, 100},          // seasoned: d
      {160, 0, false, 10, 10, 100, 600},            // new at the position: 4d + 200
      {160, 0, false, 60, 40, 100, 300},            // 2d + 100
      {160, 0, false, 150, 100, 100, 125},          // + round(100 x 50 / 200)
      {160, 0, false, 200, 300, 70, 130},           // tired: + 100 - h
      {160, 0, false, 200, 300, 40, 180},           // very tired: + 200 - 3h
      {160, 50, true, 10, 10, 100, 110},            // card level: + adjustment / 5, no experience rule
  };
  for (const ERR& e : errs)
    EXPECT_EQ(outfield_throw_error_value(e.rating, e.adjustment, e.skip, e.x, e.g, e.h), e.d)
        << e.rating << " " << e.x << " " << e.g << " " << e.h;
}

TEST_F(BaserunningTest, SafeValue)
{
  PLAY p;
  p.on[1] = 6;
  p.on[2] = 7;
  prepare(p);
  running[on(6)] = {100, 100};  // RV 100
  running[on(7)] = {100, 100};
  const int s = game->get_strategy_value(0, on(7), 2);
  oa = 1.0;

  // No runner: base comes back unchanged.
  int base = 90000;
  EXPECT_EQ(runner_safe_value(game, nullptr, base, 100, 3, true, 60), 90000);
  EXPECT_EQ(base, 90000);

  struct CASE {
    int runner_slot;  // 7 on third, 6 on second
    int sector, percent, depth, coach;
    bool hold;
    int relay;
    double oa;
    int expect_f, expect_base;
  };
  const int f0 = round_half_away(90000 * (100 - 3.0 * s) / 100.0);
  const int f50 = round_half_away(90000 * (50 - 3.0 * s) / 100.0);
  // f0 + 5000 x 3 + 50 x 100 - 100 x 100 - 15000 = f0 - 5000.
  const CASE cases[] = {
      {7, 3, 100, 3, -1, false, 0, 1.0, f0 - 5000, 90000},
      {7, 6, 100, 3, -1, false, 0, 1.0, f0 - 5000, 90000},             // sector counts only on second
      {6, 6, 100, 3, -1, false, 0, 1.0, f0 + 5000, 100000},            // far side: +10,000 to both
      {6, 1, 100, 3, -1, false, 0, 1.0, f0 - 10000, 85000},            // near side: -5,000
      {7, 3, 50, 3, -1, true, 0, 1.0, f50 - 15000, 90000},             // holding: -10,000
      {7, 3, 100, 3, 80, false, 0, 1.0, f0 - 5000 - 2000, 90000},      // coach 80: +4,000 - 6,000
      {7, 3, 100, 3, -1, false, 6, 1.0, f0 - 5000, 90000},             // relay arm 100 as well
      {7, 3, 100, 4, -1, false, 0, 1.0, std::min(f0 + 0, 98000), 95000},
      {7, 3, 100, 3, -1, false, 0, 0.5, 100000 - round_half_away((100000 - (f0 - 5000)) * 0.5), 95000},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.runner_slot << " k" << c.sector << " p" << c.percent << " oa" << c.oa);
    game->ball_sector = c.sector;
    game->runners_hold = c.hold ? 1 : 0;
    game->relay_fielder = c.relay;
    oa = c.oa;
    int b = 90000;
    EXPECT_EQ(runner_safe_value(game, on(c.runner_slot), b, c.percent, c.depth, true, c.coach), c.expect_f);
    EXPECT_EQ(b, c.expect_base);
  }
  // At most 98,000.
  running[on(7)] = {250, 250};
  arm = 0;
  game->ball_sector = 3;
  game->runners_hold = 0;
  game->relay_fielder = 0;
  oa = 1.0;
  base = 95000;
  EXPECT_EQ(runner_safe_value(game, on(7), base, 100, 4, true, 100), 98000);
}

TEST_F(BaserunningTest, NoDecision)
{
  percents[SETTING_XB_THIRD_FREQUENCY] = SURE;
  percents[SETTING_XB_SECOND_FREQUENCY] = SURE;
  percents[SETTING_TAGUP_FIRST_FREQUENCY] = SURE;
  percents[SETTING_TAGUP_SECOND_FREQUENCY] = SURE;
  percents[SETTING_TAGUP_THIRD_FREQUENCY] = SURE;
  struct CASE {
    const char* what;
    int pa, base, outs, inning, batting, runs0, runs1;
    int on[3];
    bool breaks;
    int flight;
  };
  const CASE cases[] = {
      {"three outs", PA_SINGLE, 2, 3, 3, 0, 0, 0, {9, 5, 6}, true, 3},
      {"home team has already won", PA_SINGLE, 2, 1, 9, 1, 2, 3, {9, -1, 6}, true, 3},
      {"late, run neither ties nor wins", PA_SINGLE, 2, 1, 9, 0, 0, 2, {9, -1, 6}, true, 3},
      {"late, tag-up from second with too few runners", PA_FLY_OUT, 1, 1, 10, 0, 0, 2, {-1, 5, -1}, true, 3},
      {"ground out is not a case", PA_GROUND_OUT, 2, 1, 3, 0, 0, 0, {-1, -1, 6}, true, 3},
      {"single, runner on first", PA_SINGLE, 0, 0, 3, 0, 0, 0, {9, -1, -1}, true, 3},
      {"fly out without the break", PA_FLY_OUT, 2, 1, 3, 0, 0, 0, {-1, -1, 6}, false, 3},
      {"tag-up from second with third taken", PA_FLY_OUT, 1, 1, 3, 0, 0, 0, {-1, 5, 6}, true, 3},
      {"tag-up from first on a medium fly", PA_FLY_OUT, 0, 1, 3, 0, 0, 0, {5, -1, -1}, true, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PLAY p;
    p.pa = c.pa;
    p.outs = c.outs;
    p.flight = c.flight;
    p.breaks = c.breaks;
    for (int b = 0; b < 3; ++b)
      p.on[b] = c.on[b];
    prepare(p);
    scheduled.innings = static_cast<int16>(c.inning);
    scheduled.runs0 = static_cast<int16>(c.runs0);
    scheduled.runs1 = static_cast<int16>(c.runs1);
    game->batting_team = static_cast<int16>(c.batting);
    game->fielding_team = static_cast<int16>(1 - c.batting);
    PLAYER* before[3] = {game->runners[0], game->runners[1], game->runners[2]};
    EXPECT_FALSE(advance_base_close(game, c.base));
    for (int b = 0; b < 3; ++b)
      EXPECT_EQ(game->runners[b], before[b]) << b;
    EXPECT_EQ(game->outs, c.outs);
    EXPECT_EQ(game->scoring_runners.count, 0);
    EXPECT_EQ(find_event(PLAY_EVENT_EXTRA_BASE_TRY), nullptr);
    EXPECT_TRUE(reports.empty());
  }
  scheduled.innings = 3;
  scheduled.runs0 = scheduled.runs1 = 0;
  game->batting_team = 0;
  game->fielding_team = 1;

  // A base without its runner is reported and the runner holds.
  PLAY p;
  p.on[0] = 9;
  prepare(p);
  EXPECT_FALSE(advance_base_close(game, 2));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], BASERUN_WRONG_BASE_TEXT);
  EXPECT_FALSE(advance_base_close(game, 5));
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(BaserunningTest, OutcomeOfEveryCase)
{
  struct CASE {
    const char* what;
    int pa, base, outs, fielder, flight;
    int on[3];
    bool safe;
    int after[3];  // slot on each base afterwards
    int outs_after, runs;
    int putout_pos, assist_pos;  // 0: none expected
    int double_plays;
    int try_event[2];    // 1019
    int result_event[3]; // 1020's first three values
    int sacrifice;
  };
  const CASE cases[] = {
      {"3a double, scores", PA_DOUBLE, 2, 0, 8, 3, {-1, 9, 5}, true, {-1, 9, -1}, 0, 1, 0, 0, 0, {3, 0}, {3, 0, 0}, 0},
      {"3a double, out at home", PA_DOUBLE, 2, 1, 8, 3, {-1, 9, 5}, false, {-1, 9, -1}, 2, 0, 2, 8, 0, {3, 0},
       {3, 1, 0}, 0},
      {"3b single, scores", PA_SINGLE, 2, 0, 7, 3, {9, -1, 6}, true, {-1, 9, -1}, 0, 1, 0, 0, 0, {3, 0}, {3, 0, 0},
       0},
      {"3b single, out at home", PA_SINGLE, 2, 1, 7, 3, {9, -1, 6}, false, {-1, 9, -1}, 2, 0, 2, 7, 0, {3, 0},
       {3, 1, 0}, 0},
      {"3c tag from third, scores", PA_FLY_OUT, 2, 1, 8, 3, {-1, -1, 6}, true, {-1, -1, -1}, 1, 1, 0, 0, 0, {3, 1},
       {3, 0, 1}, 1},
      {"3c tag from third, doubled at home", PA_FLY_OUT, 2, 1, 8, 3, {-1, -1, 6}, false, {-1, -1, -1}, 2, 0, 2, 8, 1,
       {3, 1}, {3, 1, 1}, 0},
      {"3d single, to third", PA_SINGLE, 1, 0, 9, 3, {9, 5, -1}, true, {9, -1, 5}, 0, 0, 0, 0, 0, {2, 0}, {2, 0, 0},
       0},
      // The batter-runner goes on the close throw and takes second.
      {"3d single, out at third", PA_SINGLE, 1, 0, 9, 3, {9, 5, -1}, false, {-1, 9, -1}, 1, 0, 5, 9, 0, {2, 0},
       {2, 1, 0}, 0},
      {"3e tag from second, safe", PA_FLY_OUT, 1, 1, 9, 3, {-1, 5, -1}, true, {-1, -1, 5}, 1, 0, 0, 0, 0, {2, 1},
       {2, 0, 1}, 0},
      {"3e tag from second, doubled", PA_FLY_OUT, 1, 1, 9, 3, {-1, 5, -1}, false, {-1, -1, -1}, 2, 0, 5, 9, 1,
       {2, 1}, {2, 1, 1}, 0},
      {"3f tag from first, safe", PA_FLY_OUT, 0, 1, 8, 4, {5, -1, -1}, true, {-1, 5, -1}, 1, 0, 0, 0, 0, {1, 1},
       {1, 0, 0}, 0},
      {"3f tag from first, doubled", PA_FLY_OUT, 0, 1, 8, 4, {5, -1, -1}, false, {-1, -1, -1}, 2, 0, -1, 8, 1, {1, 1},
       {1, 1, 0}, 0},
  };
  const char* keys[] = {SETTING_XB_THIRD_FREQUENCY, SETTING_TAGUP_FIRST_FREQUENCY, SETTING_TAGUP_SECOND_FREQUENCY,
                        SETTING_TAGUP_THIRD_FREQUENCY};
  const char* successes[] = {SETTING_XB_THIRD_SUCCESS, SETTING_XB_SECOND_SUCCESS, SETTING_TAGUP_FIRST_SUCCESS,
                             SETTING_TAGUP_SECOND_SUCCESS, SETTING_TAGUP_THIRD_SUCCESS};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint32 seed : {3u, 17u, 29u}) {
      SCOPED_TRACE(seed);
      percents.clear();
      for (const char* k : keys)
        percents[k] = SURE;
      // The lead runner always tries; the trailing runners never go.
      percents[SETTING_XB_SECOND_FREQUENCY] = c.base == 1 && c.pa == PA_SINGLE ? SURE : 0;
      for (const char* k : successes)
        percents[k] = c.safe ? SURE : 0;
      percents["GAME_THROWING_ERROR_FREQUENCY"] = 0;
      // The user sends runners, so a runner who will be out still goes.
      game->control_baserunning[0] = 1;
      game->quick_sim = 0;
      PLAY p;
      p.pa = c.pa;
      p.outs = c.outs;
      p.fielder = c.fielder;
      p.flight = c.flight;
      for (int b = 0; b < 3; ++b)
        p.on[b] = c.on[b];
      prepare(p, seed);
      PLAYER* lead = game->runners[c.base];
      EXPECT_TRUE(advance_base_close(game, c.base));
      for (int b = 0; b < 3; ++b)
        EXPECT_EQ(slot_on(b), c.after[b]) << "base " << b;
      EXPECT_EQ(game->outs, c.outs_after);
      EXPECT_EQ(game->scoring_runners.count, c.runs);
      if (c.putout_pos > 0) {
        EXPECT_EQ(pf(c.putout_pos, PF_PUTOUTS), 1);
      }
      if (c.putout_pos < 0) {  // second base: the shortstop or the second baseman
        EXPECT_EQ(pf(4, PF_PUTOUTS) + pf(6, PF_PUTOUTS), 1);
      }
      if (c.assist_pos > 0) {
        EXPECT_EQ(pf(c.assist_pos, PF_ASSISTS), 1);
      }
      if (c.safe) {
        int putouts = 0;
        for (int pos = 1; pos <= 9; ++pos)
          putouts += pf(pos, PF_PUTOUTS);
        EXPECT_EQ(putouts, 0);
      }
      EXPECT_EQ(game->double_plays[1], c.double_plays);
      if (c.double_plays) {
        EXPECT_EQ(pf(c.assist_pos, PF_DOUBLE_PLAYS), 1);
      }
      const std::vector<int>* t = find_event(PLAY_EVENT_EXTRA_BASE_TRY);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ((*t)[1], c.try_event[0]);
      EXPECT_EQ((*t)[2], c.try_event[1]);
      const std::vector<int>* r = find_event(PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ((*r)[1], c.result_event[0]);
      EXPECT_EQ((*r)[2], c.result_event[1]);
      EXPECT_EQ((*r)[3], c.result_event[2]);
      EXPECT_EQ(game->sacrifice, c.sacrifice);
      // The lead runner's run value: went, safe as decided.
      bool credited = false;
      for (const CREDIT& cr : credits)
        if (cr.runner == lead) {
          EXPECT_TRUE(cr.went);
          EXPECT_EQ(cr.safe, c.safe);
          credited = true;
        }
      EXPECT_TRUE(credited);
    }
  }
  game->control_baserunning[0] = 0;
}

TEST_F(BaserunningTest, RunnerHoldsWhenHeWillNotTry)
{
  percents[SETTING_XB_THIRD_FREQUENCY] = 0;
  PLAY p;
  p.on[0] = 9;
  p.on[2] = 6;
  prepare(p);
  PLAYER* lead = game->runners[2];
  EXPECT_FALSE(advance_base_close(game, 2));
  EXPECT_EQ(game->runners[2], lead);
  EXPECT_EQ(find_event(PLAY_EVENT_EXTRA_BASE_TRY), nullptr);
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_FALSE(credits[0].went);
  EXPECT_FALSE(credits[0].safe);
}

TEST_F(BaserunningTest, ComputerKeepsARunnerWhoWouldBeOut)
{
  percents[SETTING_XB_THIRD_FREQUENCY] = SURE;
  percents[SETTING_XB_THIRD_SUCCESS] = 0;
  game->control_baserunning[0] = 0;
  for (uint32 seed : {1u, 2u, 3u, 4u}) {
    PLAY p;
    p.on[0] = 9;
    p.on[2] = 6;
    prepare(p, seed);
    EXPECT_FALSE(advance_base_close(game, 2));
    EXPECT_EQ(game->outs, 0);
    EXPECT_NE(game->runners[2], nullptr);
    EXPECT_EQ(questions, 0);
  }
}

TEST_F(BaserunningTest, UserIsAskedOnlyOnAClosePlay)
{
  game->control_baserunning[0] = 1;
  game->quick_sim = 0;
  percents[SETTING_XB_THIRD_FREQUENCY] = SURE;
  percents["GAME_THROWING_ERROR_FREQUENCY"] = 0;
  struct CASE {
    bool safe;  // the runner would be safe (then the play is never close here)
    bool answer;
    int questions;
    bool went;
  };
  const CASE cases[] = {{true, false, 0, true}, {false, true, 1, true}, {false, false, 1, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.safe << c.answer);
    percents[SETTING_XB_THIRD_SUCCESS] = c.safe ? SURE : 0;
    answer = c.answer;
    PLAY p;
    p.on[0] = 9;
    p.on[2] = 6;
    prepare(p);
    PLAYER* lead = game->runners[2];
    EXPECT_EQ(advance_base_close(game, 2), c.went);
    EXPECT_EQ(questions, c.questions);
    if (!c.went) {
      EXPECT_EQ(game->runners[2], lead);
      EXPECT_EQ(game->outs, 0);
      ASSERT_FALSE(credits.empty());
      EXPECT_FALSE(credits.back().went);
    }
  }
  // A quick game sends without asking.
  game->quick_sim = 1;
  percents[SETTING_XB_THIRD_SUCCESS] = 0;
  answer = false;
  PLAY p;
  p.on[0] = 9;
  p.on[2] = 6;
  prepare(p);
  advance_base_close(game, 2);
  EXPECT_EQ(questions, 0);
  game->quick_sim = 0;
  game->control_baserunning[0] = 0;
}

TEST_F(BaserunningTest, TrailingRunnerOutAtThirdAfterTheLeadRunScored)
{
  // Two outs; the lead runner is safe at home, the trailing runner is thrown
  // out at third: the run crossed first and counts although the out ends
  // the inning.
  struct CASE {
    const char* what;
    int pa;
    int on[3];
    int trailing_slot;
    int trailing_rv;  // slow enough to be out, fast enough to go
    int result_event[5];
  };
  const CASE cases[] = {
      {"double: the batter-runner", PA_DOUBLE, {-1, 9, 5}, 9, 0, {3, 0, 0, 3, 0}},
      {"single: the runner from first", PA_SINGLE, {9, 5, 6}, 5, 200, {3, 0, 0, 3, 1}},
  };
  percents[SETTING_XB_THIRD_FREQUENCY] = SURE;
  percents[SETTING_XB_THIRD_SUCCESS] = SURE;
  percents[SETTING_XB_SECOND_FREQUENCY] = SURE;
  percents["GAME_THROWING_ERROR_FREQUENCY"] = 0;
  oa = 3.0;
  arm = 250;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    PLAY p;
    p.pa = c.pa;
    p.outs = 2;
    p.fielder = 8;
    for (int b = 0; b < 3; ++b)
      p.on[b] = c.on[b];
    prepare(p);
    running[on(c.trailing_slot)] = {c.trailing_rv, c.trailing_rv};
    PLAYER* lead = game->runners[2];
    EXPECT_TRUE(advance_base_close(game, 2));
    EXPECT_EQ(game->outs, 3);
    ASSERT_EQ(game->scoring_runners.count, 1);
    EXPECT_EQ(game->scoring_runners.get(0), lead);
    EXPECT_EQ(pf(5, PF_PUTOUTS), 1);
    EXPECT_EQ(pf(8, PF_ASSISTS), 1);
    const std::vector<int>* r = find_event(PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT);
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ((*r)[i + 1], c.result_event[i]) << i;
    EXPECT_EQ(game->runners[1], nullptr);
    EXPECT_EQ(game->runners[2], nullptr);
  }
}

TEST_F(BaserunningTest, CatcherThrowsOutTheTrailingRunnerAfterTheOutAtHome)
{
  game->control_baserunning[0] = 1;
  game->quick_sim = 0;
  percents[SETTING_XB_THIRD_FREQUENCY] = SURE;
  percents[SETTING_XB_THIRD_SUCCESS] = 0;
  percents[SETTING_XB_SECOND_FREQUENCY] = SURE;
  percents["GAME_THROWING_ERROR_FREQUENCY"] = 0;
  PLAY p;
  p.pa = PA_DOUBLE;
  p.fielder = 8;
  p.on[1] = 9;
  p.on[2] = 5;
  prepare(p);
  arms[game->get_fielder(2)] = 295;  // random_int_1_to_n(5) <= 9: always
  EXPECT_TRUE(advance_base_close(game, 2));
  EXPECT_EQ(game->outs, 2);
  EXPECT_EQ(game->scoring_runners.count, 0);
  EXPECT_EQ(game->runners[1], nullptr);
  EXPECT_EQ(game->runners[2], nullptr);
  EXPECT_EQ(game->double_plays[1], 1);
  EXPECT_EQ(pf(2, PF_PUTOUTS), 1);
  EXPECT_EQ(pf(5, PF_PUTOUTS), 1);
  EXPECT_EQ(pf(2, PF_DOUBLE_PLAYS), 1);
  EXPECT_EQ(pf(5, PF_DOUBLE_PLAYS), 1);
  EXPECT_EQ(pf(8, PF_DOUBLE_PLAYS), 1);
  const std::vector<int>* second = find_event(PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ((*second)[2], 1);
  EXPECT_EQ((*second)[4], 2);
  game->control_baserunning[0] = 0;
}

TEST_F(BaserunningTest, OutfieldWildThrow)
{
  struct CASE {
    int base;      // 3 home, 2 third
    int on[3];
    bool wild;
    int after[3];
    int runs;
    int owed[3];   // extra bases owed by the runner of each starting base
  };
  const CASE cases[] = {
      {3, {5, 6, 7}, true, {-1, 5, 6}, 1, {1, 1, 0}},
      {2, {5, 6, -1}, true, {-1, 5, -1}, 1, {1, 1, 0}},
      {3, {-1, -1, 7}, false, {-1, -1, 7}, 0, {0, 0, 0}},  // a lone runner: never wild home
  };
  percents["GAME_THROWING_ERROR_FREQUENCY"] = SURE;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.base);
    PLAY p;
    for (int b = 0; b < 3; ++b)
      p.on[b] = c.on[b];
    prepare(p);
    int owed_before[3] = {};
    for (int b = 0; b < 3; ++b)
      if (PLAYER* r = game->runners[b])
        owed_before[b] = game->get_bases_marks(r, true)->bases_to_score;
    PLAYER* start[3] = {game->runners[0], game->runners[1], game->runners[2]};
    game->runner_remark = 15;
    EXPECT_EQ(outfield_throw_error(game, 8, c.base), c.wild);
    for (int b = 0; b < 3; ++b)
      EXPECT_EQ(slot_on(b), c.after[b]) << b;
    EXPECT_EQ(game->scoring_runners.count, c.runs);
    for (int b = 0; b < 3; ++b)
      if (start[b]) {
        EXPECT_EQ(game->get_bases_marks(start[b], true)->bases_to_score - owed_before[b], c.owed[b]) << b;
      }
    EXPECT_EQ(pf(8, PF_ERRORS), c.wild ? 1 : 0);
    EXPECT_EQ(game->error_on_play, c.wild ? 1 : 0);
    if (c.wild) {
      EXPECT_EQ(game->runner_remark, 0);
      const std::vector<int>* e = find_event(PLAY_EVENT_ERROR);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(*e, (std::vector<int>{PLAY_EVENT_ERROR, BASERUN_ERROR_KIND, 8, c.base, 1, 0}));
    }
  }
  // Never wild with the frequency at 0 (only the one-in-10,000 draw).
  percents["GAME_THROWING_ERROR_FREQUENCY"] = 0;
  int wild = 0;
  for (uint32 seed = 1; seed <= 50; ++seed) {
    PLAY p;
    p.on[0] = 5;
    p.on[1] = 6;
    prepare(p, seed);
    wild += outfield_throw_error(game, 9, 2) ? 1 : 0;
  }
  EXPECT_EQ(wild, 0);
}

TEST_F(BaserunningTest, WildThrowHomeEndsTheTagUpAsASacrificeFly)
{
  game->control_baserunning[0] = 1;
  game->quick_sim = 0;
  percents[SETTING_TAGUP_THIRD_FREQUENCY] = SURE;
  percents[SETTING_TAGUP_THIRD_SUCCESS] = 0;  // out, so the play is close
  percents["GAME_THROWING_ERROR_FREQUENCY"] = SURE;
  PLAY p;
  p.pa = PA_FLY_OUT;
  p.outs = 1;
  p.fielder = 9;
  p.on[1] = 5;
  p.on[2] = 6;
  prepare(p);
  EXPECT_TRUE(advance_base_close(game, 2));
  EXPECT_EQ(game->outs, 1);
  EXPECT_EQ(game->scoring_runners.count, 1);
  EXPECT_EQ(slot_on(2), 5);
  EXPECT_EQ(game->sacrifice, 1);
  EXPECT_EQ(error_credits, 1);
  EXPECT_EQ(pf(9, PF_ERRORS), 1);
  EXPECT_EQ(find_event(PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT), nullptr);
  game->control_baserunning[0] = 0;
}

TEST_F(BaserunningTest, TagUpFromThird)
{
  percents[SETTING_TAGUP_THIRD_SUCCESS] = SURE;
  percents[SETTING_TAGUP_THIRD_FREQUENCY] = 0;  // the runner on second never tags here

  // No play on him: he scores untouched with a sacrifice fly.
  PLAY p;
  p.pa = PA_FLY_OUT;
  p.outs = 1;
  p.fielder = 8;
  p.on[2] = 6;
  prepare(p);
  game->infield_hit = 1;
  EXPECT_TRUE(advance_base_close(game, 2));
  EXPECT_EQ(game->scoring_runners.count, 1);
  EXPECT_EQ(game->sacrifice, 1);
  ASSERT_NE(find_event(PLAY_EVENT_EXTRA_BASE_TRY), nullptr);
  EXPECT_EQ(*find_event(PLAY_EVENT_EXTRA_BASE_TRY), (std::vector<int>{PLAY_EVENT_EXTRA_BASE_TRY, 3, 1, 0, 0, 0}));
  EXPECT_EQ(*find_event(PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT),
            (std::vector<int>{PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT, 3, 0, 1, 0, 0}));

  // "Sac Flies" at 0.9 or more and a deep fly: the attempt is automatic, so
  // a user-managed runner always goes even at a neutral frequency.
  game->control_baserunning[0] = 1;
  game->quick_sim = 0;
  percents[SETTING_TAGUP_THIRD_FREQUENCY] = 100;
  for (uint32 seed = 1; seed <= 20; ++seed) {
    prepare(p, seed);
    EXPECT_TRUE(advance_base_close(game, 2)) << seed;
  }
  game->control_baserunning[0] = 0;

  // A "Sac Flies" modifier of 0 neither divides by zero nor lets the runner
  // score on a shallow fly.
  sf = 0.0;
  percents[SETTING_TAGUP_THIRD_FREQUENCY] = SURE;
  p.flight = 1;
  for (uint32 seed = 1; seed <= 20; ++seed) {
    prepare(p, seed);
    advance_base_close(game, 2);
    EXPECT_EQ(game->scoring_runners.count, 0) << seed;
  }
}

TEST_F(BaserunningTest, InstalledIntoTheHitsFlyOutsAndErrors)
{
  HITS_SERVICES::advance_base_close = nullptr;
  FLY_OUT_SERVICES::advance_base_close = nullptr;
  FIELDING_ERROR_SERVICES::outfield_throwing_error = nullptr;
  install_play_resolution();
  EXPECT_EQ(HITS_SERVICES::advance_base_close, &advance_base_close);
  EXPECT_EQ(FLY_OUT_SERVICES::advance_base_close, &advance_base_close);
  EXPECT_NE(FIELDING_ERROR_SERVICES::outfield_throwing_error, nullptr);
  uninstall_play_resolution();
  HITS_SERVICES::advance_base_close = nullptr;
  FLY_OUT_SERVICES::advance_base_close = nullptr;
  FIELDING_ERROR_SERVICES::outfield_throwing_error = nullptr;
}
