// Pinch hitters and pinch runners chosen in constructed situations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pinch.h"
#include "test_game_lineups_fixture.h"

namespace {

struct SUBSTITUTE_LOG {
  std::vector<int> codes;
};
SUBSTITUTE_LOG* substitute_log = nullptr;
PLAYER* (*own_find)(GAME*, int, int, bool, PTRARRAY*) = nullptr;

PLAYER* logging_find(GAME* game, int team, int position, bool relaxed, PTRARRAY* exclusions)
{
  if (substitute_log)
    substitute_log->codes.push_back(position);
  return own_find(game, team, position, relaxed, exclusions);
}

}  // namespace

// One constructed game per case: both sides with eight regulars, a starter
// batting ninth and three bench hitters; the home side bats.
class PinchWorld : public LineupFixture {
 public:
  using LineupFixture::game;
  using LineupFixture::scheduled;
  using LineupFixture::state;
  using LineupFixture::team;
  void TestBody() override {}

  PinchWorld()
  {
    LineupFixture::SetUp();
    for (int side = 0; side < 2; ++side) {
      pitcher_of[side] = make_player(side, 1, ROLE_STARTER);
      for (int pos = 2; pos <= 9; ++pos)
        regulars[side].push_back(make_player(side, pos));
      for (int i = 0; i < 3; ++i)
        bench[side].push_back(make_player(side, 3 + i));  // no catcher on the bench
    }
    for (int side = 0; side < 2; ++side)
      for (PLAYER* p : created[side]) {
        p->value.offensive_value_vsl = p->value.offensive_value_vsr = 0;
        p->value.overall_value = 500;
      }
    make_game(false);
    for (int side = 0; side < 2; ++side) {
      GAME_SIDE& s = game->sides[side];
      for (int i = 0; i < 8; ++i) {
        PLAYER* p = regulars[side][static_cast<size_t>(i)];
        s.batting_order[i] = {p->id, static_cast<uint8>(p->position)};
        s.defense_by_position[p->position] = p;
        state(p)->game_position = p->position;
        game->slot_history[side][i].add(p);
      }
      s.batting_order[8] = {pitcher_of[side]->id, 1};
      s.defense_by_position[1] = pitcher_of[side];
      GAME_PLAYER_STATE* ps = state(pitcher_of[side]);
      ps->game_position = 1;
      ps->energy = 100;
      ps->started_game = 1;
      game->slot_history[side][8].add(pitcher_of[side]);
      game->pitcher_batting_slot[side] = 8;
      game->pitchers_used[side].add(pitcher_of[side]);
    }
    game->sim_output = 1;
    team(0)->random_value_1 = team(1)->random_value_1 = 0;  // pinch runners not held back by chance
    bat(1);
  }
  ~PinchWorld() override
  {
    for (auto& l : lines) {
      for (PLAYER* p : created[l.first])
        if (p->current_game_batting_line == l.second)
          p->current_game_batting_line = nullptr;
      delete l.second;
    }
    if (original_find)
      PINCH_SERVICES::find_substitute = original_find;
    if (saved_tests[0]) {
      PINCH_SERVICES::is_pitcher_near_limit = saved_tests[0];
      PINCH_SERVICES::should_change_pitcher = saved_change;
      PINCH_SERVICES::wants_late_inning_reliever = saved_closer;
    }
    substitute_log = nullptr;
    LineupFixture::TearDown();
  }

  // Side t bats: its batter is the regular of slot, facing the other side's pitcher.
  void bat(int t, int slot = 4)
  {
    game->batting_team = static_cast<int16>(t);
    game->fielding_team = static_cast<int16>(1 - t);
    game->pitcher = pitcher_of[1 - t];
    game->batting_order_slot[t] = static_cast<int16>(slot);
    game->batter = game->lookup_player(game->sides[t].batting_order[slot].player_id);
  }
  void situation(int inning, int runs_visitors, int runs_home, double leverage = 1.0)
  {
    scheduled.innings = static_cast<uint8>(inning);
    scheduled.runs0 = static_cast<uint8>(runs_visitors);
    scheduled.runs1 = static_cast<uint8>(runs_home);
    game->leverage_before_play = leverage;
  }
  BASIC_BATTING_STATS* give_line(PLAYER* p, int pa)
  {
    auto* line = new BASIC_BATTING_STATS;
    line->pa = static_cast<int16>(pa);
    p->current_game_batting_line = line;
    lines.push_back({p->team_id - 1, line});
    return line;
  }
  void set_strategy(int side, int category, int value)
  {
    for (auto& row : team(side)->strategy_grid)
      for (STRATEGY_CELL& cell : row)
        cell.values[category - 1] = static_cast<int8>(value);
  }
  PLAYER_STRATEGY_STRUCT* strategy_of(PLAYER* p) { return static_cast<PLAYER_STRATEGY_STRUCT*>(p->strategies.get(0)); }
  int32 slot_id(int side, int slot) { return game->sides[side].batting_order[slot].player_id; }
  int slot_code(int side, int slot) { return game->sides[side].batting_order[slot].position; }
  void log_substitutes()
  {
    original_find = PINCH_SERVICES::find_substitute;
    own_find = original_find;
    PINCH_SERVICES::find_substitute = logging_find;
    substitute_log = &log;
  }
  // The pitching-change tests answer no, so that the pitcher's-slot rules
  // alone decide.
  void quiet_manager()
  {
    saved_tests[0] = PINCH_SERVICES::is_pitcher_near_limit;
    saved_change = PINCH_SERVICES::should_change_pitcher;
    saved_closer = PINCH_SERVICES::wants_late_inning_reliever;
    PINCH_SERVICES::is_pitcher_near_limit = [](GAME*, int, PLAYER*) { return false; };
    PINCH_SERVICES::should_change_pitcher = [](GAME*, int, PLAYER*, bool) { return false; };
    PINCH_SERVICES::wants_late_inning_reliever = [](GAME*, int, bool) { return false; };
  }
  // Bench hitters of the home side against a right-hander: vsr values, bats left.
  void lefty_bench(int a, int b, int c)
  {
    const int values[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      bench[1][static_cast<size_t>(i)]->value.offensive_value_vsr = static_cast<int16>(values[i]);
      bench[1][static_cast<size_t>(i)]->bats = 2;
    }
  }

  PLAYER* pitcher_of[2] = {};
  std::vector<PLAYER*> regulars[2];
  std::vector<PLAYER*> bench[2];
  std::vector<std::pair<int, BASIC_BATTING_STATS*>> lines;
  SUBSTITUTE_LOG log;
  PLAYER* (*original_find)(GAME*, int, int, bool, PTRARRAY*) = nullptr;
  bool (*saved_tests[1])(GAME*, int, PLAYER*) = {};
  bool (*saved_change)(GAME*, int, PLAYER*, bool) = nullptr;
  bool (*saved_closer)(GAME*, int, bool) = nullptr;
};

// A weak regular trailing late with a runner on: the strong bench lefty hits
// for him; the checks that come first keep the batter in.
TEST(Pinch, PositionPlayerDecisionTable)
{
  struct ROW {
    const char* name;
    int inning, runs_v, runs_h, balls, phb, batter_code;
    bool never, top_of_first, must_leave, expect_pinch;
    int hits = 0, bench_bats = 2;
  };
  const ROW rows[] = {
      {"late and trailing", 8, 1, 0, 0, 0, 6, false, false, false, true},
      {"count 1-0", 8, 1, 0, 1, 0, 6, false, false, false, false},
      {"never lifted", 8, 1, 0, 0, 0, 6, true, false, false, false},
      {"never lifted but must leave", 8, 1, 0, 0, 0, 6, true, false, true, true},
      {"already a pinch hitter", 8, 1, 0, 0, 0, 11, false, false, false, false},
      {"PHB -5", 8, 1, 0, 0, -5, 6, false, false, false, false},
      {"too early", 5, 1, 0, 0, 0, 6, false, false, false, false},
      {"top of the first", 1, 0, 0, 0, 0, 6, false, true, false, false},
      {"top of the first, must leave", 1, 0, 0, 0, 0, 6, false, true, true, true},
      {"hot batter, bench bats the other side", 8, 1, 0, 0, 0, 6, false, false, false, true, 3, 2},
      {"hot batter, bench bats his side", 8, 1, 0, 0, 0, 6, false, false, false, false, 3, 1},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.name);
    PinchWorld w;
    const int t = row.top_of_first ? 0 : 1;
    w.bat(t);
    w.situation(row.inning, row.top_of_first ? 0 : row.runs_v, row.top_of_first ? 0 : row.runs_h);
    w.game->runners[1] = w.regulars[t][0];  // runner on second
    PLAYER* b = w.game->batter;
    b->value.offensive_value_vsr = 400;
    b->value.offensive_value = 400;
    w.state(b)->game_position = static_cast<uint8>(row.batter_code);
    w.give_line(b, 3)->h = static_cast<int16>(row.hits);
    for (PLAYER* p : w.bench[t]) {
      p->bats = static_cast<uint8>(row.bench_bats);
      p->value.offensive_value_vsr = 900;
      p->value.offensive_value = 900;
    }
    w.game->balls = static_cast<int16>(row.balls);
    w.set_strategy(t, STRATEGY_PINCH_HIT_BATTERS, row.phb);
    w.strategy_of(b)->strategy_never_pinch_hit = row.never;
    w.game->set_game_flag(b, GAME_FLAG_MUST_LEAVE, row.must_leave);
    w.game->make_batting_substitutions();
    const int32 now = w.slot_id(t, 4);
    EXPECT_EQ(now != b->id, row.expect_pinch);
    if (row.expect_pinch) {
      EXPECT_EQ(w.slot_code(t, 4), POSITION_PINCH_HITTER);
      EXPECT_EQ(w.game->batter->id, now);
    }
    EXPECT_EQ(w.game->planned_pitcher, nullptr);
  }
}

// Before the late innings with a low leverage the best bench bat is saved
// and the second one sent up; from the 9th, or in a high-leverage spot for a
// listed pinch hitter, the first choice goes.
TEST(Pinch, ChoiceAmongQualifiedPinchHitters)
{
  struct ROW {
    const char* name;
    int inning;
    double leverage;
    bool list_third_first;
    int expected_bench;
  };
  const ROW rows[] = {
      {"6th, low leverage: the second best", 6, 1.0, false, 1},
      {"9th: the best", 9, 1.0, false, 0},
      {"high leverage: the listed first pinch hitter", 6, 2.5, true, 2},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.name);
    PinchWorld w;
    w.situation(row.inning, 3, 0, row.leverage);
    w.game->pitchers_used[0].add(w.bench[0][0]);  // the opponents have changed pitchers
    w.team(1)->pinch_hit_inning = 1;
    PLAYER* b = w.game->batter;
    b->value.offensive_value_vsr = 400;
    w.give_line(b, 2);
    w.lefty_bench(900, 850, 800);
    if (row.list_third_first)
      w.team(1)->depth_charts[lineup::lineup_kind(1, false)][POSITION_PINCH_HITTER].slots[0].player_id =
          w.bench[1][2]->id;
    w.game->make_batting_substitutions();
    EXPECT_EQ(w.slot_id(1, 4), w.bench[1][static_cast<size_t>(row.expected_bench)]->id);
  }
}

// Candidates with equal values keep a fixed order: the higher id first.
TEST(Pinch, EqualCandidatesTakeTheHigherIdFirst)
{
  PinchWorld w;
  w.situation(9, 3, 0);
  w.give_line(w.game->batter, 2)->ab = 0;
  w.game->batter->value.offensive_value_vsr = 400;
  w.lefty_bench(900, 900, 100);
  w.game->make_batting_substitutions();
  EXPECT_EQ(w.slot_id(1, 4), std::max(w.bench[1][0]->id, w.bench[1][1]->id));
}

// A regular in a lopsided game makes way for a rested substitute; PHB -5
// turns that off too.
TEST(Pinch, RestRuleInALopsidedGame)
{
  for (int phb : {0, -5}) {
    SCOPED_TRACE(phb);
    PinchWorld w;
    w.situation(8, 0, 9);
    PLAYER* b = w.game->batter;
    w.give_line(b, 3);
    b->value.overall_value = 900;
    w.state(b)->condition_now = 90;
    w.bench[1][0]->value.defensive_value[6] = 100;  // a bench player who can play short
    w.set_strategy(1, STRATEGY_PINCH_HIT_BATTERS, phb);
    w.game->make_batting_substitutions();
    if (phb == 0) {
      EXPECT_NE(w.slot_id(1, 4), b->id);
      EXPECT_EQ(w.slot_code(1, 4), POSITION_PINCH_HITTER);
    } else {
      EXPECT_EQ(w.slot_id(1, 4), b->id);
    }
  }
}

// Exhibition removals ask for a like-for-like replacement, or a pure pinch
// hitter (code 11) from the 8th inning of an all-star w.game.
TEST(Pinch, ExhibitionRemovals)
{
  struct ROW {
    const char* name;
    int type, inning, pa, expected_code;
  };
  const ROW rows[] = {
      {"all-star, 4th, third time up", GT_ALLSTAR, 4, 3, 6},
      {"all-star, 8th", GT_ALLSTAR, 8, 3, POSITION_PINCH_HITTER},
      {"spring training, 6th, second time up", GT_SPRING, 6, 2, 6},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.name);
    PinchWorld w;
    w.scheduled.game_type = static_cast<uint16>(row.type);
    w.situation(row.inning, 0, 0);
    w.give_line(w.game->batter, row.pa);
    w.bench[1][0]->value.defensive_value[6] = 100;  // a bench player who can play short
    w.log_substitutes();
    w.game->make_batting_substitutions();
    ASSERT_FALSE(w.log.codes.empty());
    EXPECT_EQ(w.log.codes.front(), row.expected_code);
    EXPECT_NE(w.slot_id(1, 4), w.regulars[1][4]->id);
  }
}

// The pitcher's slot: a starter is hit for late when trailing, a fresh one
// with a lead bats; a reliever is hit for from the 7th in a tied game; in
// spring training a starter with four innings goes while enough pitchers are left.
TEST(Pinch, PitchersSlot)
{
  struct ROW {
    const char* name;
    int type, inning, runs_v, runs_h;
    bool runner, reliever;
    int innings_pitched, available;
    bool expect_pinch;
    int league_setting = 0;  // "Pinch Hit for Pitchers"
  };
  const ROW rows[] = {
      {"9th, trailing", GT_REGULAR, 9, 2, 1, false, false, 0, 0, true},
      {"8th, trailing with a runner", GT_REGULAR, 8, 2, 1, true, false, 0, 0, true},
      {"8th, trailing, bases empty", GT_REGULAR, 8, 2, 1, false, false, 0, 0, false},
      {"8th, trailing, bases empty, league hits very often", GT_REGULAR, 8, 2, 1, false, false, 0, 0, true, 2},
      {"3rd, leading, fresh", GT_REGULAR, 3, 0, 3, false, false, 0, 0, false},
      {"reliever, 7th, tied", GT_REGULAR, 7, 1, 1, false, true, 0, 0, true},
      {"reliever, 3rd", GT_REGULAR, 3, 1, 1, false, true, 0, 0, false},
      {"spring, four innings, six pitchers left", GT_SPRING, 6, 0, 0, false, false, 4, 6, true},
      {"spring, four innings, five pitchers left", GT_SPRING, 6, 0, 0, false, false, 4, 5, false},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.name);
    PinchWorld w;
    w.quiet_manager();
    w.game->manager_rules.pinch_hit_for_pitchers = row.league_setting;
    w.scheduled.game_type = static_cast<uint16>(row.type);
    w.bat(1, 8);
    w.give_line(w.pitcher_of[1], 1);
    w.situation(row.inning, row.runs_v, row.runs_h);
    if (row.runner)
      w.game->runners[2] = w.regulars[1][0];
    for (PLAYER* p : w.bench[1])
      p->value.offensive_value = 700;
    BASIC_PITCHING_STATS pitching;
    pitching.ip = static_cast<int16>(row.innings_pitched);
    w.pitcher_of[1]->current_game_pitching_line = row.innings_pitched > 0 ? &pitching : nullptr;
    w.game->available_pitchers[1] = static_cast<int16>(row.available);
    if (row.reliever) {
      w.state(w.pitcher_of[1])->started_game = 0;  // handled as a reliever
      w.game->pitchers_used[1].add(w.bench[0][0]);
    }
    w.game->make_batting_substitutions();
    w.pitcher_of[1]->current_game_pitching_line = nullptr;
    EXPECT_EQ(w.slot_id(1, 8) != w.pitcher_of[1]->id, row.expect_pinch);
    if (row.expect_pinch) {
      EXPECT_EQ(w.slot_code(1, 8), POSITION_PINCH_HITTER);
    }
  }
}

// Pinch runners: a slow runner on first is replaced by a much faster bench
// player late in a close game, but not with the bases loaded, not with first
// and third unless trailing by two, not with two outs unless the gap is huge.
TEST(Pinch, PinchRunnerTable)
{
  struct ROW {
    const char* name;
    bool first, second, third;
    int runs_v, outs, upr, balls;
    bool expect_runner;
  };
  const ROW rows[] = {
      {"lone runner on first", true, false, false, 0, 0, 0, 0, true},
      {"count 1-0", true, false, false, 0, 0, 0, 1, false},
      {"UPR -5", true, false, false, 0, 0, -5, 0, false},
      {"two outs, gap not large enough", true, false, false, 0, 2, 0, 0, false},
      {"bases loaded", true, true, true, 0, 0, 0, 0, false},
      {"first and third, trailing by 1", true, false, true, 1, 0, 0, 0, false},
      {"first and third, trailing by 2", true, false, true, 2, 0, 0, 0, true},
      {"first and second: the runner on second", true, true, false, 0, 0, 0, 0, true},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.name);
    PinchWorld w;
    w.situation(8, row.runs_v, 0);
    w.game->outs = static_cast<int16>(row.outs);
    w.game->balls = static_cast<int16>(row.balls);
    w.set_strategy(1, STRATEGY_PINCH_RUNNERS, row.upr);
    PLAYER* on_first = w.regulars[1][0];
    PLAYER* on_second = w.regulars[1][1];
    PLAYER* on_third = w.regulars[1][2];
    for (PLAYER* p : {on_first, on_second, on_third}) {
      p->value.stealing_value = 20;
      p->value.running_value = 20;
    }
    w.bench[1][1]->value.stealing_value = 90;
    w.bench[1][1]->value.running_value = 90;
    w.game->runners[0] = row.first ? on_first : nullptr;
    w.game->runners[1] = row.second ? on_second : nullptr;
    w.game->runners[2] = row.third ? on_third : nullptr;
    PLAYER* replaced = row.second && !row.third ? on_second : on_first;
    const int slot = replaced == on_first ? 0 : 1;
    w.game->make_batting_substitutions();
    EXPECT_EQ(w.slot_id(1, slot) == w.bench[1][1]->id, row.expect_runner);
    if (row.expect_runner) {
      EXPECT_EQ(w.slot_code(1, slot), POSITION_PINCH_RUNNER);
      EXPECT_EQ(w.game->runners[replaced == on_first ? 0 : 1], w.bench[1][1]);
    }
  }
}

// With two outs a pinch runner on first must be far faster: 7.5 x the
// runner's stealing value (rounded) and more than 50 above it.
TEST(Pinch, TwoOutStealingThreshold)
{
  for (int value : {150, 151}) {
    SCOPED_TRACE(value);
    PinchWorld w;
    w.situation(8, 0, 0);
    w.game->outs = 2;
    w.regulars[1][0]->value.stealing_value = 20;
    w.bench[1][0]->value.stealing_value = static_cast<int16>(value);
    w.game->runners[0] = w.regulars[1][0];
    w.game->make_batting_substitutions();
    EXPECT_EQ(w.slot_id(1, 0) == w.bench[1][0]->id, value == 151);
  }
}
