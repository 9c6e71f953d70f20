// Ground outs and force plays (the out at first, the force or tag at second
// and third, the play at the plate) and the runners who break with a ground
// ball.
#include <cstring>
#include <vector>

#include "bases_outs.h"
#include "field_locations.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "force_plays.h"
#include "league.h"
#include "narration.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "support/play_situation.h"

using namespace step_test;
using play_test::events;

namespace {

int runner_speed = 100;
int runner_baserunning = 100;
void player_values(const GAME*, const PLAYER*, FIELDING_PLAYER_VALUES* v)
{
  v->speed = runner_speed;
  v->baserunning = runner_baserunning;
}
int rating_value = 100;
int position_rating(const GAME*, int, bool) { return rating_value; }

ERROR_FIELDER_VALUES by_position[10];
void fielder_values(const GAME*, const PLAYER*, int position, ERROR_FIELDER_VALUES* v)
{
  *v = by_position[position >= 0 && position < 10 ? position : 0];
}
int fielding_percent = 0;
int throwing_percent = 0;
int fielding_frequency() { return fielding_percent; }
int throwing_frequency() { return throwing_percent; }
constexpr int SURE = 1000000;

std::vector<int> record_kinds;
void record_check(GAME*, PLAYER*, int kind) { record_kinds.push_back(kind); }
std::vector<int> injury_kinds;
void injury_check(GAME*, PLAYER*, int kind) { injury_kinds.push_back(kind); }
int markers = 0;
void marker(GAME*, int, int32) { ++markers; }
int xb_setting = 42;
int xb(const GAME*) { return xb_setting; }

}  // namespace

class ForcePlaysTest : public PlaySituationFixture {
 protected:
  void before_game() override
  {
    saved_injury = PLAY_HOOKS::check_in_game_injury;
    PLAY_HOOKS::check_in_game_injury = injury_check;
    FIELDER_CHOICE_SERVICES::player_values = player_values;
    FIELDER_CHOICE_SERVICES::position_rating = position_rating;
    FIELDING_ERROR_SERVICES::fielder_values = fielder_values;
    FIELDING_ERROR_SERVICES::fielding_error_frequency = fielding_frequency;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = throwing_frequency;
    BASES_SERVICES::check_game_records = record_check;
    BASES_SERVICES::place_ball_marker = marker;
    runner_speed = runner_baserunning = 100;
    rating_value = 100;
    fielding_percent = throwing_percent = 0;
    xb_setting = 42;
    markers = 0;
    for (ERROR_FIELDER_VALUES& v : by_position) {
      v = ERROR_FIELDER_VALUES();
      v.infield_error = 150;
    }
  }
  void SetUp() override
  {
    PlaySituationFixture::SetUp();
    get_thread_rng()->seed(11);
    fresh_play();
  }
  void TearDown() override
  {
    PLAY_HOOKS::check_in_game_injury = saved_injury;
    FIELDER_CHOICE_SERVICES::player_values = nullptr;
    FIELDER_CHOICE_SERVICES::position_rating = nullptr;
    FIELDING_ERROR_SERVICES::fielder_values = nullptr;
    FIELDING_ERROR_SERVICES::fielding_error_frequency = nullptr;
    FIELDING_ERROR_SERVICES::throwing_error_frequency = nullptr;
    FORCE_PLAY_SERVICES::baserunning_xb_setting = nullptr;
    BASES_SERVICES::check_game_records = nullptr;
    BASES_SERVICES::place_ball_marker = nullptr;
    PlaySituationFixture::TearDown();
  }
  // A ground ball about to be played: nobody on, nobody out.
  void fresh_play()
  {
    events.clear();
    record_kinds.clear();
    injury_kinds.clear();
    put_runners(0, 0, 0);
    for (int b = 0; b < 3; ++b)
      game->runner_going[b] = game->runner_breaks[b] = 0;
    game->outs = 0;
    game->scoring_runners.remove_all();
    game->error_on_play = 0;
    game->batted_ball_type = 0;
    game->ball_location = 38;
    game->ball_speed_class = 1;
    game->ball_zone = 4;
    game->ball_depth = 2;
    game->play_difficulty = 0;
    game->play_random_1 = 0.5f;
    game->receiver = 0;
    game->infield_alignment = IF_NORMAL;
    game->holding_runner = 0;
    std::memset(game->position_fielding, 0, sizeof(game->position_fielding));
  }
  std::vector<int> event_of(int kind) { return play_test::event_values(kind); }
  int putouts(int p) { return game->position_fielding[p][PF_PUTOUTS]; }
  int assists(int p) { return game->position_fielding[p][PF_ASSISTS]; }

  void (*saved_injury)(GAME*, PLAYER*, int) = nullptr;
};

TEST_F(ForcePlaysTest, OutAtFirst)
{
  struct CASE {
    const char* name;
    int fielder;
    int kind;
    int zone;
    int depth;
    float random_1;
    std::vector<int> event;  // play event 1013's values
    int receiver;
    int putout;
    std::vector<int> assisted;
    bool throw_injury_check;
  };
  const CASE cases[] = {
      {"shortstop throws", 6, 1, 4, 2, 0.5f, {1, 1, 0, 0, 0}, 3, 3, {6}, true},
      {"first baseman in zone 6: pitcher covers", 3, 1, 6, 1, 0.1f, {2, 1, 0, 0, 0}, 1, 1, {3}, false},
      {"zone 7 far side: pitcher covers", 3, 1, 7, 1, 0.6f, {2, 1, 0, 0, 0}, 1, 1, {3}, false},
      {"zone 8 shallow and easy: unassisted", 3, 1, 8, 1, 0.5f, {5, 1, 0, 0, 0}, 0, 3, {}, false},
      {"zone 9 at the line: unassisted, flagged", 3, 1, 9, 1, 0.5f, {5, 1, 0, 1, 0}, 0, 3, {}, false},
      {"off the pitcher", 4, 4, 7, 2, 0.5f, {4, 1, 0, 0, 0}, 3, 3, {1, 4}, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_play();
    game->fielder = c.fielder;
    game->ball_zone = c.zone;
    game->ball_depth = c.depth;
    game->play_random_1 = c.random_1;
    const BASIC_BATTING_STATS before = *game->batter->current_game_batting_line;
    const BASIC_PITCHING_STATS pitching = *game->pitcher->current_game_pitching_line;
    play_out_at_first(game, c.kind);
    EXPECT_EQ(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE), c.event);
    EXPECT_EQ(game->outs, 1);
    if (c.receiver) {
      EXPECT_EQ(game->receiver, c.receiver);
    }
    EXPECT_EQ(putouts(c.putout), 1);
    int total_assists = 0;
    for (int p = 1; p <= 9; ++p)
      total_assists += assists(p);
    EXPECT_EQ(total_assists, static_cast<int>(c.assisted.size()));
    for (int p : c.assisted)
      EXPECT_EQ(assists(p), 1) << p;
    EXPECT_EQ(injury_kinds, c.throw_injury_check ? std::vector<int>{7} : std::vector<int>{});
    EXPECT_EQ(game->batter->current_game_batting_line->ab, before.ab + 1);
    EXPECT_EQ(game->batter->current_game_batting_line->pa, before.pa + 1);
    EXPECT_EQ(game->pitcher->current_game_pitching_line->gb, pitching.gb + 1);
    EXPECT_EQ(game->pitcher->current_game_pitching_line->bf, pitching.bf + 1);
    EXPECT_EQ(record_kinds, std::vector<int>{4});
    EXPECT_EQ(game->position_fielding[game->fielder][PF_MADE_BY_BAND], 1);
  }
  // The grounder off the pitcher is placed in the middle, hit hard.
  EXPECT_EQ(game->ball_location, 3);
  EXPECT_EQ(game->ball_zone, 5);
  EXPECT_EQ(game->ball_speed_class, 2);
  EXPECT_EQ(game->beaten_infielder, 1);
  EXPECT_EQ(markers, 1);
}

TEST_F(ForcePlaysTest, ForcesAtSecondAndThird)
{
  // Out at third by throw, first base empty: a tag play.
  runner_speed = runner_baserunning = 1;
  rating_value = 250;
  put_runners(0, 1, 0);
  game->fielder = 6;
  play_force_at_third(game, FORCE_THIRD_THROWN);
  EXPECT_EQ(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE), (std::vector<int>{6, 3, 0, 1, 0}));
  EXPECT_EQ(on_base(0), 9);
  EXPECT_EQ(on_base(1), 0);
  EXPECT_EQ(on_base(2), 0);
  EXPECT_EQ(game->outs, 1);
  EXPECT_EQ(assists(6), 1);
  EXPECT_EQ(putouts(5), 1);
  EXPECT_EQ(game->receiver, 5);

  // Safe at third: the runner stands there, the batter on first, no out.
  fresh_play();
  runner_speed = runner_baserunning = 600;
  rating_value = 0;
  put_runners(0, 1, 0);
  game->fielder = 6;
  play_force_at_third(game, FORCE_THIRD_THROWN);
  EXPECT_EQ(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE), (std::vector<int>{6, 3, 1, 1, 0}));
  EXPECT_EQ(on_base(0), 9);
  EXPECT_EQ(on_base(2), 7);
  EXPECT_EQ(game->outs, 0);
  EXPECT_EQ(record_kinds, std::vector<int>{4});  // the fielder's choice is an at-bat

  // The third baseman steps on third with runners on first and second: the
  // runner from first moves up rather than being lost under the batter.
  fresh_play();
  put_runners(1, 1, 0);
  game->fielder = 5;
  game->hit_description = 9;
  play_force_at_third(game, FORCE_THIRD_UNASSISTED);
  EXPECT_EQ(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE), (std::vector<int>{5, 3, 0, 0, 0}));
  EXPECT_EQ(on_base(0), 9);
  EXPECT_EQ(on_base(1), 6);
  EXPECT_EQ(on_base(2), 0);
  EXPECT_EQ(game->hit_description, 0);
  EXPECT_EQ(game->infield_hit, 1);
  EXPECT_EQ(putouts(5), 1);
  EXPECT_EQ(game->outs, 1);

  // Forces at second: the receiver by kind, and the runner from first gone.
  struct CASE {
    int kind;
    int fielder;
    int preset_receiver;
    int receiver;
    std::vector<int> event;
  };
  const CASE cases[] = {
      {FORCE_SECOND_TO_SHORTSTOP, 4, 0, 6, {6, 2, 0, 0, 0}},
      {FORCE_SECOND_TO_SECOND_BASEMAN, 6, 0, 4, {6, 2, 0, 0, 0}},
      {FORCE_SECOND_TO_THIRD_BASEMAN, 3, 0, 5, {6, 2, 0, 0, 0}},
      {0, 6, 6, 4, {6, 2, 0, 0, 0}},  // the fielder himself: the second baseman
      {0, 5, 0, 6, {6, 2, 0, 0, 0}},
      {11, 4, 0, 0, {5, 2, 0, 0, 0}},  // steps on second himself
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.kind);
    fresh_play();
    put_runners(1, 1, 0);
    game->outs = 2;
    game->fielder = c.fielder;
    game->receiver = c.preset_receiver;
    play_force_at_second(game, c.kind);
    EXPECT_EQ(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE), c.event);
    EXPECT_EQ(game->runners[0], nullptr);
    EXPECT_EQ(game->outs, 3);
    if (c.receiver) {
      EXPECT_EQ(game->receiver, c.receiver);
      EXPECT_EQ(putouts(c.receiver), 1);
      EXPECT_EQ(assists(c.fielder), 1);
    } else {
      EXPECT_EQ(putouts(c.fielder), 1);
    }
  }

  // Nobody to play on: the out is made at first.
  for (int play = 0; play < 3; ++play) {
    SCOPED_TRACE(play);
    fresh_play();
    game->fielder = 6;
    if (play == 0)
      play_force_at_second(game, FORCE_SECOND_TO_SECOND_BASEMAN);
    else if (play == 1)
      play_force_at_third(game, FORCE_THIRD_THROWN);
    else
      play_at_the_plate(game);
    EXPECT_EQ(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(game->outs, 1);
  }

  // Third base taken: the runner from second cannot be safe there.
  fresh_play();
  runner_speed = runner_baserunning = 600;
  rating_value = 0;
  put_runners(0, 1, 1);
  game->fielder = 6;
  play_force_at_third(game, FORCE_THIRD_THROWN);
  EXPECT_EQ(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE), (std::vector<int>{6, 3, 0, 1, 0}));
  EXPECT_EQ(on_base(0), 9);
  EXPECT_EQ(on_base(1), 0);
  EXPECT_EQ(on_base(2), 8);
  EXPECT_EQ(game->outs, 1);
}

TEST_F(ForcePlaysTest, RunnerBeatsTheThrowToThirdByHisSpeed)
{
  // Running value 150 against a fielder rated 100: safe when U(1..1000) < 400.
  runner_speed = runner_baserunning = 150;
  rating_value = 100;
  EXPECT_EQ(runner_running_value(game, hitter(0, 6)), 150);
  int safe = 0;
  int trials = 0;
  for (int i = 0; i < 3000; ++i) {
    fresh_play();
    put_runners(0, 1, 0);
    game->fielder = 6;
    play_force_at_third(game, FORCE_THIRD_THROWN);
    if (game->error_on_play)
      continue;  // the rare error every fielder makes
    ++trials;
    safe += game->outs == 0 ? 1 : 0;
  }
  EXPECT_GT(trials, 2990);
  // 399 in 1000; three standard errors either way.
  EXPECT_NEAR(safe, trials * 0.399, 3 * 26.8);
}

TEST_F(ForcePlaysTest, PlayAtThePlate)
{
  struct CASE {
    const char* name;
    int on[3];
    int fielder;
    int alignment;
    bool going;
    int speed;
    int rating;
    bool safe;
    std::vector<int> event;
  };
  const CASE cases[] = {
      {"loaded, infield in, not going: never scores", {1, 1, 1}, 6, IF_IN, false, 600, 0, false, {6, 4, 0, 0, 0}},
      {"catcher fields it: his own putout", {1, 1, 1}, 2, IF_NORMAL, false, 600, 0, false, {5, 4, 0, 0, 0}},
      {"going on a tag play from deep", {0, 0, 1}, 6, IF_NORMAL, true, 300, 0, true, {6, 4, 1, 1, 0}},
      {"loaded, going, infield in", {1, 1, 1}, 6, IF_IN, true, 2000, 0, true, {6, 4, 1, 0, 0}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    for (int trial = 0; trial < 50; ++trial) {
      fresh_play();
      put_runners(c.on[0], c.on[1], c.on[2]);
      game->fielder = c.fielder;
      game->infield_alignment = c.alignment;
      game->runner_going[2] = c.going ? 1 : 0;
      runner_speed = runner_baserunning = c.speed;
      rating_value = c.rating;
      play_at_the_plate(game);
      // The one-in-10,000 error that no fielder escapes ends the play.
      if (game->error_on_play)
        continue;
      ASSERT_EQ(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE), c.event);
      EXPECT_EQ(game->runners[2], nullptr);
      EXPECT_EQ(game->scoring_runners.count, c.safe ? 1 : 0);
      EXPECT_EQ(game->outs, c.safe ? 0 : 1);
      EXPECT_EQ(putouts(2), c.safe ? 0 : 1);
      EXPECT_EQ(assists(c.fielder), !c.safe && c.fielder != 2 ? 1 : 0);
      EXPECT_EQ(game->receiver, 2);
    }
  }
}

TEST_F(ForcePlaysTest, AnErrorEndsThePlayWithoutAnOut)
{
  struct CASE {
    const char* name;
    int on[3];
    int play;  // 0 out at first, 1 at the plate
    int fielder;
    int difficulty;
    int fielding;
    int throwing;
    int error_kind;
  };
  const CASE cases[] = {
      {"fumble at short", {0, 0, 0}, 0, 6, 0, SURE, 0, ERROR_KIND_FIELDING},
      {"wild throw to first", {0, 0, 0}, 0, 6, 0, 0, SURE, ERROR_KIND_THROWING},
      // A throw home with only the runner on third aboard is never wild...
      {"lone runner: the throw home stays true", {0, 0, 1}, 1, 6, 4, 0, SURE, -1},
      // ...but it can be dropped.
      {"lone runner: the catcher drops it", {0, 0, 1}, 1, 6, 4, SURE, SURE, ERROR_KIND_DROPPED_THROW},
      {"two aboard: the throw home goes wild", {1, 0, 1}, 1, 6, 4, 0, SURE, ERROR_KIND_THROWING},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_play();
    put_runners(c.on[0], c.on[1], c.on[2]);
    game->fielder = c.fielder;
    game->play_difficulty = c.difficulty;  // 4: no fumble possible
    fielding_percent = c.fielding;
    throwing_percent = c.throwing;
    by_position[2].infield_error = 1;
    by_position[6].infield_error = 1;
    if (c.play == 0)
      play_out_at_first(game, OUT_AT_FIRST_THROWN);
    else
      play_at_the_plate(game);
    if (c.error_kind < 0) {
      EXPECT_EQ(game->error_on_play, 0);
      EXPECT_FALSE(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE).empty());
      continue;
    }
    EXPECT_EQ(game->error_on_play, 1);
    EXPECT_EQ(event_of(PLAY_EVENT_ERROR).at(0), c.error_kind);
    EXPECT_TRUE(event_of(PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE).empty());
    EXPECT_EQ(game->outs, 0);
    EXPECT_TRUE(on_base(0) == 9 || on_base(1) == 9);
    EXPECT_EQ(record_kinds, std::vector<int>{-2});
  }
}

TEST_F(ForcePlaysTest, GroundBallBreaks)
{
  struct CASE {
    const char* name;
    int on[3];
    int going[3];
    int outs;
    int fielder;
    int alignment;
    int zone;
    int speed;
    int breaks[3];
  };
  const CASE cases[] = {
      {"two outs: everybody runs", {0, 1, 1}, {0, 0, 0}, 2, 1, IF_NORMAL, 4, 1, {0, 1, 1}},
      {"bases loaded: all forced", {1, 1, 1}, {0, 0, 0}, 1, 6, IF_NORMAL, 4, 1, {1, 1, 1}},
      {"first and third: only first forced", {1, 0, 1}, {0, 0, 0}, 0, 1, IF_NORMAL, 4, 600, {1, 0, 0}},
      {"runner going on third", {0, 0, 1}, {0, 0, 1}, 0, 2, IF_NORMAL, 4, 1, {0, 0, 1}},
      {"pitcher fields: third never tries", {0, 0, 1}, {0, 0, 0}, 1, 1, IF_IN, 4, 600, {0, 0, 0}},
      {"third baseman in: fast runner tries", {0, 0, 1}, {0, 0, 0}, 1, 5, IF_IN, 4, 600, {0, 0, 1}},
      {"second waits on the runner on third", {0, 1, 1}, {0, 0, 0}, 0, 1, IF_NORMAL, 7, 600, {0, 0, 0}},
      {"second goes at once on a ball to the right", {0, 1, 0}, {0, 0, 0}, 0, 6, IF_NORMAL, 7, 1, {0, 1, 0}},
      {"second goes at once with the third baseman off the line", {0, 1, 0}, {0, 0, 0}, 0, 5, IF_HARD_SHIFT_RIGHT, 1, 1,
       {0, 1, 0}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    for (int trial = 0; trial < 30; ++trial) {
      fresh_play();
      put_runners(c.on[0], c.on[1], c.on[2]);
      for (int b = 0; b < 3; ++b) {
        game->runner_going[b] = static_cast<uint8>(c.going[b]);
        game->runner_breaks[b] = 1;  // cleared first
      }
      game->outs = static_cast<int16>(c.outs);
      game->fielder = c.fielder;
      game->infield_alignment = c.alignment;
      game->ball_zone = c.zone;
      runner_speed = runner_baserunning = c.speed;
      decide_ground_ball_breaks(game);
      for (int b = 0; b < 3; ++b)
        ASSERT_EQ(game->runner_breaks[b], c.breaks[b]) << "base " << b;
    }
  }

  // Forced runners only: no draw is made.
  fresh_play();
  put_runners(1, 1, 1);
  get_thread_rng()->seed(5);
  decide_ground_ball_breaks(game);
  const int after = random_int_in_range(1, 1000000);
  get_thread_rng()->seed(5);
  EXPECT_EQ(random_int_in_range(1, 1000000), after);
}

TEST_F(ForcePlaysTest, BreakPercentFromTheLeagueSetting)
{
  struct CASE {
    int setting;
    int percent;
  };
  const CASE cases[] = {{20, 80}, {42, 100}, {50, 119}, {63, 125}, {80, 125}};
  for (const CASE& c : cases) {
    game->league->baserunning_xb_pct = static_cast<uint8>(c.setting);
    EXPECT_EQ(ground_ball_break_percent(game), c.percent) << c.setting;
  }
  FORCE_PLAY_SERVICES::baserunning_xb_setting = xb;
  xb_setting = 21;
  EXPECT_EQ(ground_ball_break_percent(game), 80);
}
