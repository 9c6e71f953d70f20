// The in-game manager's shared measures: stamina factor, pitching-change
// rule, usage option check, lead within n, bullpen depth and the hook.
#include "league.h"
#include "team.h"
#include "test_ingame_manager_support.h"

class IngameManagerTest : public ManagerFixture {};

TEST_F(IngameManagerTest, StaminaFactorFollowsTemperatureAndRoof)
{
  struct CASE {
    int temperature;
    bool roof;
    double league_factor;
    double expected;
  };
  const CASE cases[] = {
      {75, false, 1.2, 1.2},  {90, false, 1.0, 1.0},         {91, false, 1.0, 0.95}, {95, false, 1.0, 0.95},
      {96, false, 1.0, 0.9},  {100, false, 1.0, 0.9},        {101, false, 1.0, 0.85}, {40, false, 1.0, 1.0},
      {39, false, 1.0, 0.95}, {-10, false, 1.0, 0.95},       {110, true, 1.0, 1.0},  {75, false, 5.0, 4.0},
      {101, false, 5.0, 3.4},
  };
  for (const CASE& c : cases) {
    game->weather.temperature = static_cast<int8>(c.temperature);
    game->weather.roof_closed = c.roof ? 1 : 0;
    game->manager_rules.stamina_factor_mound = c.league_factor;
    game->manager_rules.stamina_factor_staff = c.league_factor / 2;
    EXPECT_NEAR(game->get_stamina_factor(true), c.expected, 1e-9) << c.temperature << " " << c.league_factor;
    if (c.league_factor <= 4.0) {
      EXPECT_NEAR(game->get_stamina_factor(false), c.expected / 2, 1e-9);
    }
  }
}

TEST_F(IngameManagerTest, RulesAreCopiedFromTheLeague)
{
  LEAGUE* league = db.world->get_league(3);
  league->sp_stamina_modifier = 1.3;
  league->rp_stamina_modifier = 0.7;
  league->rp_min = 3;
  league->use_of_relievers = -2;
  league->league_state = LEAGUE_STATE_SPRING_TRAINING;
  game->load_manager_rules();
  EXPECT_DOUBLE_EQ(game->manager_rules.stamina_factor_mound, 1.3);
  EXPECT_DOUBLE_EQ(game->manager_rules.stamina_factor_staff, 0.7);
  EXPECT_EQ(game->manager_rules.rp_min, 3);
  EXPECT_EQ(game->manager_rules.use_of_relievers, -2);
  EXPECT_EQ(game->manager_rules.phase, 1);
  // A new game copies them when it is made.
  std::unique_ptr<GAME> other(make_game());
  EXPECT_EQ(other->manager_rules.rp_min, 3);
}

TEST_F(IngameManagerTest, MayChangePitcher)
{
  // Home pitcher 6 entered in the 7th; the home team fields in the top half.
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6, 7);
  BASIC_PITCHING_STATS* line = give_line(6, 2);
  game->manager_rules.rp_min = 3;

  struct CASE {
    const char* name;
    int inning;
    int bf;
    int rp_min;
    bool expected;
  };
  const CASE cases[] = {
      {"entered this inning, 2 of 3 batters", 7, 2, 3, false},
      {"entered this inning, third batter faced", 7, 3, 3, true},
      {"a later inning", 8, 1, 3, true},
      {"no minimum", 7, 0, 0, true},
  };
  for (const CASE& c : cases) {
    set_half(c.inning, true);
    line->bf = static_cast<int16>(c.bf);
    game->manager_rules.rp_min = c.rp_min;
    EXPECT_EQ(game->may_change_pitcher(1, true), c.expected) << c.name;
  }

  set_half(7, true);
  line->bf = 1;
  game->manager_rules.rp_min = 3;
  EXPECT_FALSE(game->may_change_pitcher(1, false));
  state(6)->must_leave() = 1;
  EXPECT_TRUE(game->may_change_pitcher(1, false)) << "an injured or ejected pitcher leaves";
  state(6)->must_leave() = 0;
  auto* injury = new PLAYER_INJURY;
  player(6)->injuries.add(injury);
  EXPECT_TRUE(game->may_change_pitcher(1, false)) << "a serious injury";
  injury->day_to_day = 1;
  EXPECT_FALSE(game->may_change_pitcher(1, false)) << "day-to-day is not serious";
  game->fresh_start = 1;
  EXPECT_TRUE(game->may_change_pitcher(1, false)) << "before the game";
  game->fresh_start = 0;

  // The batting side: never with only_when_fielding; else free except in
  // the top of the first, where a starter must face a batter.
  set_half(5, false);
  EXPECT_FALSE(game->may_change_pitcher(1, true));
  EXPECT_TRUE(game->may_change_pitcher(1, false));
  make_pitcher(1, HAND_LEFT);
  put_on_mound(1, 1);
  set_half(1, true);
  EXPECT_FALSE(game->may_change_pitcher(0, false)) << "the visitors' starter has no line yet";
  give_line(1, 0);
  game->manager_rules.rp_min = 0;
  EXPECT_TRUE(game->may_change_pitcher(0, false));
  game->pitchers_used[0].remove_all();
  EXPECT_TRUE(game->may_change_pitcher(0, false)) << "no pitcher yet";
}

TEST_F(IngameManagerTest, UsageOptionAvoidsOnlyHighLeverage)
{
  struct CASE {
    int usage;
    double leverage;
    int inning;
    int away;
    int home;
    const char* runners;
    bool expected;
  };
  const CASE cases[] = {
      {1, 3.0, 9, 1, 1, "123", true},   {2, 3.0, 9, 1, 1, "123", true},  {3, 2.0, 2, 0, 9, "", false},
      {3, 1.9, 6, 3, 0, "", false},     {3, 1.9, 5, 3, 0, "", true},     {3, 1.0, 3, 5, 0, "2", false},
      {3, 1.0, 8, 6, 0, "2", true},     {3, 1.0, 8, 4, 0, "", true},
  };
  for (const CASE& c : cases) {
    game->leverage_before_play = c.leverage;
    set_half(c.inning, true);
    set_score(c.away, c.home);
    set_runners(c.runners);
    EXPECT_EQ(game->usage_option_allows(c.usage), c.expected)
        << c.usage << " lev " << c.leverage << " inning " << c.inning << " " << c.away << "-" << c.home;
  }
}

TEST_F(IngameManagerTest, LeadWithin)
{
  struct CASE {
    const char* name;
    int team;
    int inning;
    bool top;
    int outs;
    int away;
    int home;
    const char* runners;
    bool expected;
  };
  const CASE cases[] = {
      {"5-3 in the 8th", 1, 8, true, 1, 3, 5, "", true},
      {"7-3, bases loaded, one out, 9th, fielding", 1, 9, true, 1, 3, 7, "123", true},
      {"7-3, bases empty, one out, 9th", 1, 9, true, 1, 3, 7, "", false},
      {"9-3, bases loaded, one out, 9th: tying run on deck", 1, 9, true, 1, 3, 9, "123", true},
      {"10-3, bases loaded, one out, 9th", 1, 9, true, 1, 3, 10, "123", false},
      {"2-run lead in the 9th, no out", 1, 9, true, 0, 3, 5, "", true},
      {"visitor batting in the 9th", 0, 9, true, 2, 5, 3, "", true},
      {"visitor fielding in the 9th, 5 up, one on", 0, 9, false, 1, 8, 3, "1", false},
      {"visitor fielding in the 9th, 2-run lead, one out", 0, 9, false, 1, 5, 3, "", true},
      {"trailing", 1, 8, true, 1, 5, 3, "123", false},
      {"tied", 1, 8, true, 1, 3, 3, "", false},
  };
  for (const CASE& c : cases) {
    set_half(c.inning, c.top);
    game->outs = static_cast<int16>(c.outs);
    set_score(c.away, c.home);
    set_runners(c.runners);
    EXPECT_EQ(game->is_lead_within(c.team, 3), c.expected) << c.name;
  }
}

class BullpenDepthTest : public ManagerFixture {
 protected:
  // Home relievers 7.. with the same energy and readiness; 6 is on the mound.
  void bullpen(int count, int energy, int condition = 100)
  {
    make_pitcher(6, HAND_RIGHT);
    put_on_mound(6, 1);
    for (int i = 0; i < count; ++i)
      make_pitcher(7 + i, HAND_RIGHT, energy, condition);
  }
};

TEST_F(BullpenDepthTest, DepthByInningAndArms)
{
  struct CASE {
    const char* name;
    int count;
    int energy;
    int condition;
    int inning;
    int expected;
  };
  const CASE cases[] = {
      {"nobody", 0, 50, 100, 5, BULLPEN_NONE},
      {"one fresh arm in the 5th", 1, 50, 100, 5, BULLPEN_VERY_THIN},
      {"two worn arms in the 1st", 2, 80, 60, 1, BULLPEN_VERY_THIN},
      {"four strong arms in the 1st", 4, 70, 100, 1, BULLPEN_PLENTIFUL},
      {"four weak arms in the 1st", 4, 40, 100, 1, BULLPEN_VERY_THIN},
      {"four arms of 61 in the 1st", 4, 61, 100, 1, BULLPEN_PLENTIFUL},
      {"four arms of 60 in the 1st", 4, 60, 100, 1, BULLPEN_VERY_THIN},
      {"three arms for three innings", 3, 30, 100, 7, BULLPEN_THIN},
      {"two arms in the 8th", 2, 60, 100, 8, BULLPEN_THIN},
      {"four strong arms in the 7th", 4, 30, 100, 7, BULLPEN_PLENTIFUL},
      {"four tired arms in the 7th", 4, 16, 100, 7, BULLPEN_ADEQUATE},
      {"four very tired arms in the 7th", 4, 14, 100, 7, BULLPEN_THIN},
  };
  for (const CASE& c : cases) {
    reset_game();
    bullpen(c.count, c.energy, c.condition);
    set_half(c.inning, true);
    EXPECT_EQ(game->get_bullpen_depth(1), c.expected) << c.name;
  }
}

TEST_F(BullpenDepthTest, OnlyAvailableRelieversCount)
{
  bullpen(4, 70);
  set_half(1, true);
  ASSERT_EQ(game->get_bullpen_depth(1), BULLPEN_PLENTIFUL);
  // Rotation starters, resting arms, used arms and the injured drop out.
  game->teams[1]->rotation[0] = 7;
  state(8)->needs_rest = 1;
  game->pitchers_used[1].add(player(9));
  player(10)->injuries.add(new PLAYER_INJURY);
  EXPECT_EQ(game->get_bullpen_depth(1), BULLPEN_NONE);
  game->teams[1]->starters_may_relieve = true;
  EXPECT_EQ(game->get_bullpen_depth(1), BULLPEN_VERY_THIN);
  // A position player with the two-way mark counts as an arm.
  game->teams[1]->starters_may_relieve = false;
  game->teams[1]->rotation[0] = 0;
  player(7)->position = 6;
  EXPECT_EQ(game->get_bullpen_depth(1), BULLPEN_NONE);
  set_roles(7, 0)->strategy_two_way = true;
  EXPECT_EQ(game->get_bullpen_depth(1), BULLPEN_VERY_THIN);
}

TEST_F(IngameManagerTest, EffectiveHookAddsLeagueTeamAndPlayer)
{
  make_pitcher(6, HAND_RIGHT);
  put_on_mound(6, 1);
  set_half(3, true);
  game->manager_rules.hook_for_starters = 1;
  game->manager_rules.hook_for_relievers = -4;
  set_team_strategy(1, STRATEGY_HOOK_START, 2);
  set_team_strategy(1, STRATEGY_HOOK_RELIEF, -3);
  PLAYER_STRATEGY_STRUCT* own = set_roles(6, ROLE_STARTER);
  own->strategy_hook_start = static_cast<uint8>(static_cast<int8>(-1));
  own->strategy_hook_relief = 100;  // no own value
  EXPECT_EQ(game->get_effective_hook(player(6), true), 2);
  EXPECT_EQ(game->get_effective_hook(player(6), false), -5) << "limited to -5";
  own->strategy_override_team = true;
  EXPECT_EQ(game->get_effective_hook(player(6), true), 0);
}

TEST_F(IngameManagerTest, StarterHandling)
{
  make_pitcher(6, HAND_RIGHT);
  struct CASE {
    int started;
    int starter_like;
    bool expected;
  } cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}, {1, 1, false}};
  for (const CASE& c : cases) {
    state(6)->started_game = static_cast<uint8>(c.started);
    state(6)->starter_like = static_cast<uint8>(c.starter_like);
    EXPECT_EQ(game->is_handled_as_starter(player(6)), c.expected) << c.started << c.starter_like;
  }
}

TEST_F(IngameManagerTest, PitcherAvailability)
{
  make_pitcher(7, HAND_RIGHT);
  EXPECT_TRUE(game->is_pitcher_available(player(7), 1, true, true, 0, false));
  EXPECT_FALSE(game->is_pitcher_available(nullptr, 1, true, true, 0, false));

  state(7)->needs_rest = 1;
  EXPECT_FALSE(game->is_pitcher_available(player(7), 1, true, true, 0, false)) << "resting";
  EXPECT_TRUE(game->is_pitcher_available(player(7), 1, false, true, 0, false)) << "rest not checked";
  state(7)->needs_rest = 0;

  player(7)->is_suspended = 1;
  EXPECT_FALSE(game->is_pitcher_available(player(7), 1, true, true, 0, false)) << "suspended";
  game->manager_rules.phase = 1;
  EXPECT_TRUE(game->is_pitcher_available(player(7), 1, true, true, 0, false)) << "suspensions wait for the season";
  player(7)->is_suspended = 0;

  set_roles(7, ROLE_CLOSER)->strategy_bench_days = 2;
  EXPECT_FALSE(game->is_pitcher_available(player(7), 1, true, true, 0, false)) << "benched";
  EXPECT_TRUE(game->is_pitcher_available(player(7), 1, true, true, 0, true)) << "bench override";
  auto* injury = new PLAYER_INJURY;
  injury->day_to_day = 1;
  player(7)->injuries.add(injury);
  EXPECT_FALSE(game->is_pitcher_available(player(7), 1, true, true, 0, true)) << "override needs health with rest rule";
  EXPECT_TRUE(game->is_pitcher_available(player(7), 1, false, true, 0, true));

  game->set_game_flag(player(8), GAME_FLAG_USED_IN_GAME, true);
  EXPECT_FALSE(game->is_pitcher_available(player(8), 1, false, false, 0, true)) << "appeared already";

  GAME::available_at_position_hook = [](const GAME*, int, const PLAYER*, int position, bool, bool,
                                        int importance_value, bool) { return position == 1 && importance_value > 2; };
  EXPECT_TRUE(game->is_pitcher_available(player(8), 1, true, true, 3, false));
  EXPECT_FALSE(game->is_pitcher_available(player(7), 1, false, false, 0, true));
  GAME::available_at_position_hook = nullptr;
}

TEST_F(IngameManagerTest, PitcherStrategyReadsTheTeamsRecord)
{
  make_pitcher(7, HAND_LEFT);
  EXPECT_EQ(get_pitcher_strategy(player(7), 2).primary_role, ROLE_NONE) << "no record";
  EXPECT_EQ(get_pitcher_strategy(player(7), 2).usage_option, USAGE_NORMAL);
  PLAYER_STRATEGY_STRUCT* record = set_roles(7, ROLE_CLOSER, ROLE_SETUP, USAGE_MORE_OFTEN);
  record->strategy_hook_relief = static_cast<uint8>(static_cast<int8>(-3));
  record->strategy_hook_start = 100;
  record->strategy_pitch_count = 90;
  const PITCHER_STRATEGY s = get_pitcher_strategy(player(7), 2);
  EXPECT_EQ(s.primary_role, ROLE_CLOSER);
  EXPECT_EQ(s.secondary_role, ROLE_SETUP);
  EXPECT_EQ(s.usage_option, USAGE_MORE_OFTEN);
  EXPECT_EQ(s.hook_relief, -3);
  EXPECT_EQ(s.hook_start, 0) << "100 means no value";
  EXPECT_EQ(s.pitch_count_limit, 90);
  EXPECT_EQ(get_pitcher_strategy(player(7), 1).primary_role, ROLE_NONE) << "another team's record";
  record->strategy_position = 40;
  record->strategy_role_extra = 9;
  EXPECT_EQ(get_pitcher_strategy(player(7), 2).primary_role, ROLE_NONE) << "out of range";
  EXPECT_EQ(get_pitcher_strategy(player(7), 2).usage_option, USAGE_NORMAL);
  record->strategy_position = 6;
  player(7)->position = 6;
  EXPECT_EQ(get_pitcher_strategy(player(7), 2).primary_role, ROLE_NONE) << "a fielder's depth-chart position";
}
