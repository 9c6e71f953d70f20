// Fly outs: the catch and its credits, the left/right exchange, the
// line-drive triple play, runners doubled off or getting back, the tag-up
// offer with the sacrifice fly, the description codes and the hard catch's
// injury check.
#include <map>
#include <string>
#include <vector>

#include "bases_outs.h"
#include "field_locations.h"
#include "fielding_errors.h"
#include "fly_outs.h"
#include "game_steps.h"
#include "narration.h"
#include "play_resolution.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "support/play_situation.h"

using namespace step_test;
using play_test::count_events;
using play_test::events;
using play_test::find_event;
using play_test::percents;

namespace {

constexpr int SURE = 1000000;
int fielding_errors_percent = 0;
int fielding_error_frequency() { return fielding_errors_percent; }

std::map<const PLAYER*, int> baserunning;
void player_values(const GAME*, const PLAYER* player, FLY_OUT_PLAYER_VALUES* v)
{
  auto it = baserunning.find(player);
  v->baserunning = it == baserunning.end() ? 0 : it->second;
  v->speed = 100;
  v->outfield_arm = 100;
}

// The tag-up service: what it was asked and what it does.
std::vector<int> tag_up_bases;
int tag_up_infield_hit = -1;
bool tag_up_scores = false;
bool advance_base_close(GAME* game, int base)
{
  tag_up_bases.push_back(base);
  tag_up_infield_hit = game->infield_hit;
  if (!tag_up_scores)
    return false;
  game->advance_runner(base, 1, false);
  return true;
}
void no_breaks(GAME*) {}

std::vector<std::pair<PLAYER*, int>> injuries;
void record_injury(GAME*, PLAYER* player, int kind) { injuries.push_back({player, kind}); }
std::vector<int> record_kinds;
void record_check(GAME*, PLAYER*, int kind) { record_kinds.push_back(kind); }

}  // namespace

class FlyOutsTest : public PlaySituationFixture {
 protected:
  void before_game() override
  {
    GAME_STEP_SERVICES::engine_setting = play_test::engine_setting;
    FIELDING_ERROR_SERVICES::fielding_error_frequency = fielding_error_frequency;
    FLY_OUT_SERVICES::player_values = player_values;
    FLY_OUT_SERVICES::advance_base_close = advance_base_close;
    FLY_OUT_SERVICES::decide_runner_breaks = no_breaks;
    PLAY_HOOKS::check_in_game_injury = record_injury;
    BASES_SERVICES::check_game_records = record_check;
    fielding_errors_percent = 0;
  }
  void SetUp() override
  {
    PlaySituationFixture::SetUp();
    for (int p = 1; p <= 9; ++p) {
      ASSERT_NE(game->get_fielder(p), nullptr) << p;
      game->find_player_state(game->get_fielder(p))->position_ratings[p] = 150;
    }
  }
  void TearDown() override
  {
    FIELDING_ERROR_SERVICES::fielding_error_frequency = nullptr;
    FLY_OUT_SERVICES::player_values = nullptr;
    FLY_OUT_SERVICES::advance_base_close = nullptr;
    FLY_OUT_SERVICES::decide_runner_breaks = nullptr;
    PLAY_HOOKS::check_in_game_injury = nullptr;
    BASES_SERVICES::check_game_records = nullptr;
    baserunning.clear();
    PlaySituationFixture::TearDown();
  }
  struct PLAY {
    int fielder = 8;
    int type = 2;  // fly ball
    int sector = 3;
    int flight = 2;
    int difficulty = 0;
    int location = 57;
    int outs = 0;
    int on[3] = {};     // 1 on base, 2 on base and going
    int br[3] = {};     // the runners' baserunning
  };
  // A fresh play: the ball, the outs, the runners (visitors' slots 5-7).
  void prepare(const PLAY& p, uint32 seed = 7)
  {
    events.clear();
    tag_up_bases.clear();
    tag_up_infield_hit = -1;
    injuries.clear();
    record_kinds.clear();
    baserunning.clear();
    game->outs = p.outs;
    game->fielder = p.fielder;
    game->receiver = game->relay_fielder = 0;
    game->batted_ball_type = p.type;
    game->ball_sector = p.sector;
    game->flight_class = p.flight;
    game->play_difficulty = p.difficulty;
    game->ball_location = p.location;
    game->range_changed_result = 0;
    game->wind_decided = 0;
    game->pa_result = PA_FLY_OUT;
    game->pa_result_before_range = PA_FLY_OUT;
    game->hit_description = 0;
    game->sacrifice = 0;
    game->triple_plays[1] = game->double_plays[1] = 0;
    game->scoring_runners.remove_all();
    for (int pos = 0; pos < 10; ++pos)
      game->position_totals.fielding[pos] = FIELDING_STATS();
    game->position_totals.pitching = BASIC_PITCHING_STATS();
    for (int b = 0; b < 3; ++b) {
      game->runners[b] = p.on[b] ? hitter(0, 5 + b) : nullptr;
      game->runners_before_play[b] = game->runners[b];
      game->runner_going[b] = p.on[b] == 2 ? 1 : 0;
      if (game->runners[b])
        baserunning[game->runners[b]] = p.br[b];
    }
    get_thread_rng()->seed(seed);
  }
  int putouts(int pos) { return game->position_totals.fielding[pos].po; }
  int assists(int pos) { return game->position_totals.fielding[pos].a; }
  int on_base() { return (game->runners[0] ? 1 : 0) + (game->runners[1] ? 2 : 0) + (game->runners[2] ? 4 : 0); }

};

TEST_F(FlyOutsTest, PureParts)
{
  const int walls[][2] = {{44, 92}, {47, 92}, {48, 91}, {49, 90}, {54, 90}, {55, 91}, {57, 95}, {60, 95},
                          {61, 93}, {65, 94}, {69, 96}, {70, 97}, {75, 97}, {76, 96}, {77, 96}, {10, 93},
                          {98, 93}, {-1, 93}};
  for (const auto& w : walls)
    EXPECT_EQ(wall_location_of(w[0]), w[1]) << w[0];

  EXPECT_EQ(triple_play_positions_text(6, 4, 3), RUFT_STRING("6-4-3"));
  EXPECT_EQ(triple_play_positions_text(4, 4, 3), RUFT_STRING("4-3"));
  EXPECT_EQ(triple_play_positions_text(6, 6, 6), RUFT_STRING("6"));

  // Value and scale: runner on first going lowers the scale to 2000.
  TRIPLE_PLAY_CHANCE c = triple_play_chance(150, true, true, 1, true);
  EXPECT_EQ(c.value, 150 + 600 + 500 + 100 + 1000);
  EXPECT_EQ(c.scale, 2000);
  c = triple_play_chance(150, false, false, 2, false);
  EXPECT_EQ(c.value, 250);
  EXPECT_EQ(c.scale, 10000);

  EXPECT_EQ(line_double_play_percent(100, 0.15), 15);
  EXPECT_EQ(line_double_play_percent(100, 0.125), 13);  // half away from zero
  EXPECT_EQ(line_double_play_percent(0, 0.5), 0);
}

TEST_F(FlyOutsTest, CatchIsCreditedToTheFielderOnTheBallsSide)
{
  struct CASE {
    int fielder, sector, credited;
  };
  const CASE cases[] = {{9, 1, 7}, {9, 2, 7}, {9, 3, 9}, {7, 3, 7}, {7, 4, 9}, {7, 6, 9}, {8, 0, 8}, {6, 5, 6}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fielder << " in sector " << c.sector);
    PLAY p;
    p.fielder = c.fielder;
    p.sector = c.sector;
    prepare(p);
    handle_fly_out(game);
    EXPECT_EQ(game->outs, 1);
    EXPECT_EQ(putouts(c.credited), 1);
    EXPECT_EQ(game->fielder, c.credited);
    EXPECT_EQ(count_events(PLAY_EVENT_FLY_OUT), 1);
    EXPECT_EQ(game->position_totals.pitching.fb, 1);
    EXPECT_EQ(game->position_totals.pitching.ab, 1);
    EXPECT_EQ(record_kinds, std::vector<int>{-2});
  }
}

TEST_F(FlyOutsTest, LineDriveTriplePlay)
{
  percents[SETTING_TRIPLE_PLAY_FREQUENCY] = SURE;
  for (int pos = 1; pos <= 9; ++pos)
    game->get_fielder(pos)->set_last_name(pos == 6 ? "Cole" : (pos == 3 ? "Bard" : "Ames"), &db);
  int seen[2] = {};
  for (uint32 seed = 1; seed <= 120; ++seed) {
    game->triple_play_text[1].set("");
    PLAY p;
    p.fielder = 6;
    p.type = 1;
    p.sector = 3;
    p.location = 24;
    p.flight = 1;
    p.on[0] = p.on[1] = 2;
    p.on[2] = 1;
    prepare(p, seed);
    handle_fly_out(game);
    const auto* tp = find_event(PLAY_EVENT_TRIPLE_PLAY);
    ASSERT_NE(tp, nullptr) << seed;
    EXPECT_EQ(game->outs, 3);
    EXPECT_EQ(game->runners[0], nullptr);
    EXPECT_EQ(game->runners[1], nullptr);
    EXPECT_EQ(game->triple_plays[1], 1);
    EXPECT_EQ(count_events(PLAY_EVENT_FLY_OUT), 0);
    EXPECT_TRUE(tag_up_bases.empty());
    int total_putouts = 0;
    for (int pos = 1; pos <= 9; ++pos)
      total_putouts += putouts(pos);
    EXPECT_EQ(total_putouts, 3);
    if ((*tp)[1] == FLY_TP_UNASSISTED) {
      ++seen[1];
      EXPECT_EQ(putouts(6), 3);
      EXPECT_EQ(game->position_totals.fielding[6].tp, 1);
      EXPECT_EQ(game->position_totals.fielding[3].tp, 0);
      // The box-score text names him once.
      EXPECT_STREQ(game->triple_play_text[1].c_str(), "Cole");
    } else {
      ASSERT_EQ((*tp)[1], FLY_TP_ASSISTED);
      ++seen[0];
      EXPECT_EQ(game->relay_fielder, 3);
      EXPECT_EQ(putouts(3), 1);
      EXPECT_EQ(game->position_totals.fielding[3].tp, 1);
      EXPECT_STREQ(game->triple_play_text[1].c_str(), "Cole-Ames-Bard");
    }
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

TEST_F(FlyOutsTest, NoTriplePlayWhereTheRulesForbidIt)
{
  percents[SETTING_TRIPLE_PLAY_FREQUENCY] = SURE;
  percents[SETTING_LINE_DOUBLE_PLAY_FREQUENCY] = 0;
  for (uint32 seed = 1; seed <= 60; ++seed) {
    // One out: never tried; the batter is the only out.
    PLAY p;
    p.fielder = 6;
    p.type = 1;
    p.location = 24;
    p.outs = 1;
    p.on[0] = p.on[1] = 2;
    prepare(p, seed);
    handle_fly_out(game);
    EXPECT_EQ(find_event(PLAY_EVENT_TRIPLE_PLAY), nullptr);
    EXPECT_EQ(game->outs, 2);

    // The center fielder's triple play is always assisted.
    p = PLAY();
    p.fielder = 8;
    p.type = 1;
    p.on[0] = p.on[1] = 2;
    prepare(p, seed);
    handle_fly_out(game);
    const auto* tp = find_event(PLAY_EVENT_TRIPLE_PLAY);
    ASSERT_NE(tp, nullptr);
    EXPECT_EQ((*tp)[1], FLY_TP_ASSISTED);

    // Runner on first only: no triple play.
    p = PLAY();
    p.fielder = 6;
    p.type = 1;
    p.on[0] = 2;
    prepare(p, seed);
    handle_fly_out(game);
    EXPECT_EQ(find_event(PLAY_EVENT_TRIPLE_PLAY), nullptr);
  }
}

TEST_F(FlyOutsTest, RunnersDoubledOffOrGettingBack)
{
  struct CASE {
    const char* name;
    PLAY play;
    int percent;         // line double-play frequency
    int doubled_base;    // -1 nobody
    int receiver;
    int got_back_base;   // -1 no got-back event
    int runners_after;   // bitmask first 1, second 2, third 4
    bool tag_up_offered;
  };
  auto play = [](int fielder, int type, int flight, int sector, int o1, int o2, int o3, int br1 = 0, int br2 = 0,
                 int br3 = 0) {
    PLAY p;
    p.fielder = fielder;
    p.type = type;
    p.flight = flight;
    p.sector = sector;
    p.on[0] = o1;
    p.on[1] = o2;
    p.on[2] = o3;
    p.br[0] = br1;
    p.br[1] = br2;
    p.br[2] = br3;
    return p;
  };
  const CASE cases[] = {
      {"outfield: runner on third going is doubled off at third", play(8, 2, 1, 3, 0, 0, 2), SURE, 2, 5, -1, 0,
       false},
      {"outfield: going runner gets back", play(8, 2, 1, 3, 0, 0, 2), 0, -1, 0, 2, 4, false},
      {"outfield: third not going, br above 50, not tried: second going is", play(8, 2, 2, 3, 0, 2, 1, 0, 0, 51),
       SURE, 1, -2, -1, 4, false},
      {"outfield: runner on first going doubled off to first", play(9, 1, 1, 5, 2, 0, 0), SURE, 0, 3, -1, 0,
       false},
      {"outfield: deep fly never doubles off; tag-up offered", play(8, 2, 3, 3, 0, 0, 2), SURE, -1, 0, -1, 4,
       true},
      {"outfield: pop-up never doubles off", play(7, 3, 1, 1, 2, 0, 0), SURE, -1, 0, -1, 1, true},
      {"infield line drive: runner on first going", play(3, 1, 1, 5, 2, 0, 0), SURE, 0, 3, -1, 0, false},
      {"infield line drive: going runner on first gets back", play(3, 1, 1, 5, 2, 0, 0), 0, -1, 0, 0, 1, false},
      {"infield fly ball: no double-off, tag-up", play(6, 2, 1, 3, 0, 2, 0), SURE, -1, 0, -1, 2, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    percents[SETTING_LINE_DOUBLE_PLAY_FREQUENCY] = c.percent;
    percents[SETTING_TRIPLE_PLAY_FREQUENCY] = 0;
    tag_up_scores = false;
    prepare(c.play);
    handle_fly_out(game);
    EXPECT_EQ(on_base(), c.runners_after);
    const auto* dp = find_event(PLAY_EVENT_DOUBLE_PLAY);
    if (c.doubled_base >= 0) {
      ASSERT_NE(dp, nullptr);
      EXPECT_EQ((*dp)[2], c.doubled_base + 1);
      EXPECT_EQ((*dp)[3], 0);
      EXPECT_EQ(game->outs, 2);
      EXPECT_EQ(game->double_plays[1], 1);
      const int receiver = c.receiver == -2 ? second_base_cover(game, false, -1) : c.receiver;
      EXPECT_EQ(game->receiver, receiver);
      if (receiver != game->fielder) {
        EXPECT_EQ((*dp)[1], FLY_DP_ASSISTED);
        EXPECT_EQ(assists(game->fielder), 1);
        EXPECT_EQ(putouts(receiver), 1);
      }
    } else if (c.got_back_base >= 0) {
      ASSERT_NE(dp, nullptr);
      EXPECT_EQ((*dp)[2], c.got_back_base + 1);
      EXPECT_EQ((*dp)[3], 1);
      EXPECT_EQ(game->outs, 1);
      EXPECT_EQ(game->double_plays[1], 0);
    } else {
      EXPECT_EQ(dp, nullptr);
      EXPECT_EQ(game->outs, 1);
    }
    EXPECT_EQ(!tag_up_bases.empty(), c.tag_up_offered);
  }
}

TEST_F(FlyOutsTest, TagUpSacrificeFlyAndHold)
{
  percents[SETTING_LINE_DOUBLE_PLAY_FREQUENCY] = 0;
  PLAY p;
  p.flight = 3;
  p.on[0] = 1;
  p.on[2] = 1;
  // The runner on third scores: a sacrifice fly, no at-bat, no record check.
  tag_up_scores = true;
  prepare(p);
  handle_fly_out(game);
  EXPECT_EQ(tag_up_bases, std::vector<int>{2});
  EXPECT_EQ(game->scoring_runners.count, 1);
  EXPECT_EQ(game->position_totals.pitching.sf, 1);
  EXPECT_EQ(game->position_totals.pitching.ab, 0);
  EXPECT_EQ(game->batter->current_game_batting_line->sf, 1);
  EXPECT_TRUE(record_kinds.empty());
  EXPECT_EQ(game->sacrifice, 0);
  EXPECT_EQ(find_event(PLAY_EVENT_RUNNER_HOLDS), nullptr);

  // He holds: play event 1039 with his base, an at-bat.
  tag_up_scores = false;
  prepare(p);
  handle_fly_out(game);
  const auto* hold = find_event(PLAY_EVENT_RUNNER_HOLDS);
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ((*hold)[1], 2);
  EXPECT_EQ(game->position_totals.pitching.ab, 1);
  EXPECT_EQ(record_kinds, std::vector<int>{-2});

  // The third out on the catch: no double-off, no tag-up.
  p.outs = 2;
  p.flight = 1;
  p.on[2] = 2;
  percents[SETTING_LINE_DOUBLE_PLAY_FREQUENCY] = SURE;
  prepare(p);
  handle_fly_out(game);
  EXPECT_EQ(game->outs, 3);
  EXPECT_TRUE(tag_up_bases.empty());
  EXPECT_EQ(find_event(PLAY_EVENT_DOUBLE_PLAY), nullptr);
  EXPECT_EQ(find_event(PLAY_EVENT_RUNNER_HOLDS), nullptr);
}

TEST_F(FlyOutsTest, FreeTagUpFlag)
{
  struct CASE {
    int on[3];
    int flight, sector, difficulty;
    int infield_hit;
  };
  const CASE cases[] = {
      {{0, 0, 1}, 4, 3, 0, 1},  // deep fly, runner on third
      {{0, 0, 1}, 1, 3, 4, 0},  // shallow: never
      {{0, 0, 1}, 3, 3, 3, 1},  // hard play
      {{0, 1, 0}, 3, 4, 0, 1},  // runner on second, right side
      {{0, 1, 0}, 3, 1, 0, 0},  // runner on second, left side, routine
      {{0, 1, 0}, 4, 1, 0, 1},
      {{1, 0, 0}, 4, 3, 0, 0},  // first only: never
  };
  percents[SETTING_LINE_DOUBLE_PLAY_FREQUENCY] = 0;
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flight << "/" << c.sector << "/" << c.difficulty);
    PLAY p;
    p.flight = c.flight;
    p.sector = c.sector;
    p.difficulty = c.difficulty;
    for (int b = 0; b < 3; ++b)
      p.on[b] = c.on[b];
    prepare(p);
    handle_fly_out(game);
    EXPECT_EQ(tag_up_infield_hit, c.infield_hit);
  }
}

TEST_F(FlyOutsTest, DescriptionCodesAndTheHardCatch)
{
  // A home run taken away at the wall.
  PLAY p;
  p.location = 57;
  prepare(p);
  game->range_changed_result = 1;
  game->pa_result_before_range = PA_HOME_RUN;
  handle_fly_out(game);
  EXPECT_EQ(game->hit_description, FLY_DESC_AT_THE_WALL);
  EXPECT_EQ(game->ball_location, 95);
  EXPECT_GE(game->play_random_2, 0.005f);
  EXPECT_LE(game->play_random_2, 0.055f);

  // Pop-up and easy fly: routine.
  p = PLAY();
  p.type = 3;
  p.fielder = 4;
  prepare(p);
  handle_fly_out(game);
  EXPECT_EQ(game->hit_description, FLY_DESC_ROUTINE);
  p = PLAY();
  p.difficulty = 1;
  prepare(p);
  handle_fly_out(game);
  EXPECT_EQ(game->hit_description, FLY_DESC_ROUTINE);

  // A hard running catch by the right fielder in sector 1: the left fielder
  // gets the putout, the right fielder the injury check (kind 4).
  p = PLAY();
  p.fielder = 9;
  p.sector = 1;
  p.flight = 1;
  p.difficulty = 5;  // lowered to 4
  prepare(p);
  PLAYER* right_fielder = game->get_fielder(9);
  handle_fly_out(game);
  EXPECT_EQ(game->play_difficulty, 4);
  EXPECT_EQ(game->hit_description, FLY_DESC_RUNNING);
  EXPECT_EQ(putouts(7), 1);
  ASSERT_EQ(injuries.size(), 1u);
  EXPECT_EQ(injuries[0].first, right_fielder);
  EXPECT_EQ(injuries[0].second, 4);

  // An easy catch: no injury check.
  p = PLAY();
  prepare(p);
  handle_fly_out(game);
  EXPECT_TRUE(injuries.empty());
}

TEST_F(FlyOutsTest, DroppedCatchEndsTheHandler)
{
  fielding_errors_percent = SURE;
  PLAY p;
  p.difficulty = 2;
  p.on[2] = 1;
  prepare(p);
  handle_fly_out(game);
  EXPECT_EQ(count_events(PLAY_EVENT_ERROR), 1);
  EXPECT_EQ(count_events(PLAY_EVENT_FLY_OUT), 0);
  EXPECT_EQ(game->outs, 0);
  EXPECT_TRUE(tag_up_bases.empty());
}

TEST_F(FlyOutsTest, InstalledAsTheFlyOutHandler)
{
  install_play_resolution();
  EXPECT_EQ(PLAY_HOOKS::result_handlers[PA_FLY_OUT], handle_fly_out);
  reset_play_hooks();
  EXPECT_EQ(PLAY_HOOKS::result_handlers[PA_FLY_OUT], plain_fly_out);
}
