// Relief roles and match-ups: the reliever of a role, the match-up
// reliever for the batter now and the batter's threat to a pitcher's hand.
#include "relief_roles.h"

#include <functional>

#include "scheduled_game.h"
#include "team.h"
#include "test_ingame_manager_support.h"

class ReliefRoleTest : public ManagerFixture {
 protected:
  // The home team fields; right-hander 6 is on the mound.
  void SetUp() override
  {
    ManagerFixture::SetUp();
    mound();
  }
  void mound()
  {
    make_pitcher(6, HAND_RIGHT);
    put_on_mound(6, 1);
  }
  // A reliever of the home team with his role, usage and pitching value.
  PLAYER* reliever(int id, int role, int usage, int value = 50, int throws = HAND_RIGHT, int secondary = 0)
  {
    PLAYER* p = make_pitcher(id, throws);
    p->strategies.delete_all();
    set_roles(id, role, secondary, usage);
    p->value.pitching_value = static_cast<int16>(value);
    return p;
  }
  void situation(int inning, int away, int home, const char* runners, int outs)
  {
    set_half(inning, true);
    set_score(away, home);
    set_runners(runners);
    game->outs = static_cast<int16>(outs);
  }
};

TEST_F(ReliefRoleTest, CloserComesInByUsageInningAndRunners)
{
  struct CASE {
    const char* name;
    int usage;
    int inning;
    int away;
    const char* runners;
    int outs;
    bool picked;
  };
  const CASE cases[] = {
      {"8th or later, in the 8th", 0, 8, 1, "", 0, true},
      {"8th or later, in the 7th", 0, 7, 1, "", 0, false},
      {"8th+, runner on first, one out", 1, 8, 1, "1", 1, true},
      {"8th+, runner on first, nobody out", 1, 8, 1, "1", 0, false},
      {"8th+, two on, nobody out", 1, 8, 1, "12", 0, true},
      {"8th+, bases empty", 1, 8, 1, "", 2, false},
      {"9th or later, in the 8th", 2, 8, 1, "", 0, false},
      {"9th or later, in the 9th", 2, 9, 1, "", 0, true},
      {"avoid high leverage", 3, 9, 1, "", 0, false},
      {"no lead to protect", 0, 9, 4, "", 0, false},
  };
  for (const CASE& c : cases) {
    reliever(7, ROLE_CLOSER, c.usage);
    situation(c.inning, c.away, 3, c.runners, c.outs);
    EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_CLOSER), c.picked ? 7 : 0) << c.name;
  }
}

TEST_F(ReliefRoleTest, CandidatesAreAvailableRestedAndOrdered)
{
  situation(9, 1, 3, "", 0);
  reliever(7, ROLE_CLOSER, 0, 50);
  reliever(8, ROLE_CLOSER, 0, 80);
  reliever(9, ROLE_CLOSER, 3, 99);
  reliever(10, ROLE_SETUP, 2, 99);
  EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_CLOSER), 8) << "best value among the same usage";
  player(8)->value.pitching_value = 50;
  EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_CLOSER), 7) << "ties by id";
  state(7)->needs_rest = 1;
  EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_CLOSER), 8);
  state(8)->condition_at_start = 74;
  EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_CLOSER), 0) << "readiness 74 at importance 0";
  game->importance[1] = 1;
  EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_CLOSER), 8);
  game->teams[1]->rotation[2] = 8;
  EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_CLOSER), 0) << "rotation starter";
  game->teams[1]->starters_may_relieve = true;
  EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_CLOSER), 8);
  scheduled.game_type = GT_SPRING;
  EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_CLOSER), 0) << "spring training";
  scheduled.game_type = GT_REGULAR;
  EXPECT_EQ(game->pick_reliever_by_role(0, ROLE_CLOSER), 0) << "the visitors have none";
}

TEST_F(ReliefRoleTest, SetupManByInning)
{
  struct CASE {
    const char* name;
    int usage;
    int secondary;
    int inning;
    int away;
    int home;
    int condition;
    bool picked;
  };
  const CASE cases[] = {
      {"8th or later, in the 7th", 2, 0, 7, 2, 2, 100, false},
      {"8th or later, in the 8th", 2, 0, 8, 2, 2, 100, true},
      {"7th or later, in the 7th", 1, 0, 7, 2, 2, 100, true},
      {"6th or later, in the 6th", 0, 0, 6, 2, 2, 100, true},
      {"6th or later, in the 5th", 0, 0, 5, 2, 2, 100, false},
      {"secondary setup role, in the 7th", 2, ROLE_SETUP, 7, 2, 2, 100, true},
      {"two down, fully rested", 1, 0, 7, 3, 1, 100, true},
      {"two down, not fully rested", 1, 0, 7, 3, 1, 90, false},
      {"three down", 1, 0, 7, 4, 1, 100, false},
  };
  for (const CASE& c : cases) {
    reliever(7, ROLE_SETUP, c.usage, 50, HAND_RIGHT, c.secondary);
    state(7)->condition_at_start = static_cast<uint8>(c.condition);
    situation(c.inning, c.away, c.home, "", 1);
    EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_SETUP), c.picked ? 7 : 0) << c.name;
  }
}

TEST_F(ReliefRoleTest, StopperByUsageAndScore)
{
  struct CASE {
    const char* name;
    int usage;
    int inning;
    int away;
    int home;
    bool picked;
  };
  const CASE cases[] = {
      {"8th or later & lead, winning", 2, 8, 2, 4, true},
      {"8th or later & lead, tied", 2, 8, 2, 2, false},
      {"8th or later & lead, up 8", 2, 8, 0, 8, false},
      {"8th & close, down 2", 1, 8, 4, 2, true},
      {"8th & close, in the 7th", 1, 7, 2, 2, false},
      {"7th & close, tied in the 7th", 0, 7, 2, 2, true},
      {"7th & close, down 4", 0, 8, 6, 2, false},
  };
  for (const CASE& c : cases) {
    reliever(7, ROLE_STOPPER, c.usage);
    situation(c.inning, c.away, c.home, "", 1);
    EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_STOPPER), c.picked ? 7 : 0) << c.name;
  }
}

TEST_F(ReliefRoleTest, SpecialistFacesTheBatterOfHisSide)
{
  struct CASE {
    const char* name;
    int usage;
    int throws;
    int secondary;
    int batter_bats;
    int mound_throws;
    int inning;
    int away;
    bool picked;
  };
  const CASE cases[] = {
      {"vs LHB against a lefty, righty on the mound", 0, HAND_LEFT, 0, HAND_LEFT, HAND_RIGHT, 7, 2, true},
      {"vs LHB, lefty already on the mound", 0, HAND_LEFT, 0, HAND_LEFT, HAND_LEFT, 7, 2, false},
      {"vs LHB against a righty", 0, HAND_LEFT, 0, HAND_RIGHT, HAND_LEFT, 7, 2, false},
      {"vs RHB against a righty, lefty on the mound", 1, HAND_RIGHT, 0, HAND_RIGHT, HAND_LEFT, 7, 2, true},
      {"secondary specialist throwing left", 2, HAND_LEFT, ROLE_SPECIALIST, HAND_LEFT, HAND_RIGHT, 8, 2, true},
      {"in the 6th", 0, HAND_LEFT, 0, HAND_LEFT, HAND_RIGHT, 6, 2, false},
      {"down by 4", 0, HAND_LEFT, 0, HAND_LEFT, HAND_RIGHT, 8, 6, false},
      {"avoid high leverage in a close game", 3, HAND_LEFT, 0, HAND_LEFT, HAND_RIGHT, 8, 2, false},
  };
  for (const CASE& c : cases) {
    reliever(7, ROLE_SPECIALIST, c.usage, 50, c.throws, c.secondary);
    player(6)->throws = static_cast<int8>(c.mound_throws);
    make_hitter(2, 0, c.batter_bats, 50, 50);
    game->leverage_before_play = 1.0;
    situation(c.inning, c.away, 2, "", 1);
    EXPECT_EQ(game->pick_reliever_by_role(1, ROLE_SPECIALIST), c.picked ? 7 : 0) << c.name;
  }
}

class MatchupTest : public ReliefRoleTest {
 protected:
  // Top of the 8th, tied: middle reliever 6 (right-handed, 50 against
  // lefties) faces visitor 2, a left-handed hitter who hits right-handers
  // hard. Lefty specialist 7 (80 against lefties) and three plain arms wait.
  void SetUp() override
  {
    ReliefRoleTest::SetUp();
    build();
  }
  void rebuild()
  {
    reset_game();
    mound();
    build();
  }
  void build()
  {
    player(6)->strategies.delete_all();
    set_roles(6, ROLE_MIDDLE_RELIEF);
    player(6)->value.pitching_value_vsl = 50;
    reliever(7, ROLE_SPECIALIST, USAGE_LESS_OFTEN, 50, HAND_LEFT);
    player(7)->value.pitching_value_vsl = 80;
    for (int id = 8; id <= 10; ++id)
      make_pitcher(id, HAND_RIGHT, 60);
    make_hitter(2, 0, HAND_LEFT, 1000, 2000);
    situation(8, 2, 2, "", 1);
    game->leverage_before_play = 1.5;
    game->manager_rules.use_of_relievers = 2;
    game->manager_rules.rp_min = 0;
  }
};

TEST_F(MatchupTest, PlansTheSpecialistForADangerousBatter)
{
  ASSERT_EQ(game->get_bullpen_depth(1), BULLPEN_PLENTIFUL);
  EXPECT_TRUE(game->wants_matchup_reliever(1));
  EXPECT_EQ(game->planned_pitcher, player(7));
  EXPECT_TRUE(game->has_game_flag(player(7), GAME_FLAG_SPECIALIST_ENTRY));
  // The bar: 6's 50 lowered by the hitter's platoon edge (to 38), raised by
  // the situation factor 1.14: 43. A specialist of 44 just clears it.
  game->planned_pitcher = nullptr;
  player(7)->value.pitching_value_vsl = 44;
  EXPECT_TRUE(game->wants_matchup_reliever(1));
}

TEST_F(MatchupTest, NoMatchupWhenATestFails)
{
  struct CASE {
    const char* name;
    std::function<void()> change;
  };
  const CASE cases[] = {
      {"league uses relievers normally", [this] { game->manager_rules.use_of_relievers = 1; }},
      {"too early", [this] { set_half(6, true); }},
      {"low leverage", [this] { game->leverage_before_play = 0.8; }},
      {"high leverage, score not close", [this] {
         game->leverage_before_play = 2.0;
         set_score(2, 5);
       }},
      {"lefty on the mound against a lefty", [this] { player(6)->throws = HAND_LEFT; }},
      {"switch hitter", [this] { player(2)->bats = HAND_SWITCH; }},
      {"batter no threat", [this] { player(2)->value.offensive_value_vsr = 1000; }},
      {"specialist no better", [this] { player(7)->value.pitching_value_vsl = 43; }},
      {"specialist used", [this] { game->pitchers_used[1].add(player(7)); }},
      {"thin bullpen", [this] {
         for (int id = 8; id <= 10; ++id)
           state(id)->needs_rest = 1;
       }},
  };
  for (const CASE& c : cases) {
    rebuild();
    c.change();
    EXPECT_FALSE(game->wants_matchup_reliever(1)) << c.name;
    EXPECT_EQ(game->planned_pitcher, nullptr) << c.name;
  }
}

TEST_F(MatchupTest, MatchupSettingAndImportanceBringItForward)
{
  // "L/R PITCHING" 3 and importance 1: from the 7 - 2 - 1 = 4th inning.
  set_team_strategy(1, STRATEGY_LR_PITCHING, 3);
  game->importance[1] = 1;
  set_half(3, true);
  EXPECT_FALSE(game->wants_matchup_reliever(1));
  set_half(4, true);
  EXPECT_TRUE(game->wants_matchup_reliever(1));
  EXPECT_EQ(game->planned_pitcher, player(7));
}

TEST_F(MatchupTest, MinimumBattersLooksAtTheNextHitters)
{
  // With three batters to face, the specialist must not meet more than one
  // hitter who threatens a left-hander.
  game->manager_rules.rp_min = 3;
  EXPECT_TRUE(game->wants_matchup_reliever(1));
  game->planned_pitcher = nullptr;
  game->set_game_flag(player(7), GAME_FLAG_SPECIALIST_ENTRY, false);
  make_hitter(3, 1, HAND_RIGHT, 2000, 500);
  make_hitter(4, 2, HAND_RIGHT, 2000, 500);
  EXPECT_FALSE(game->wants_matchup_reliever(1));
  EXPECT_FALSE(game->has_game_flag(player(7), GAME_FLAG_SPECIALIST_ENTRY));
}

TEST_F(ReliefRoleTest, HitterThreatensAgainstAHand)
{
  struct CASE {
    const char* name;
    int hand;
    int offense;  // against that hand
    int power;
    int contact;
    int level;
    bool card;
    int setting;
    bool expected;
  };
  const CASE cases[] = {
      {"offense above 1100 x 1.5", HAND_RIGHT, 1651, 0, 0, 1, false, 0, true},
      {"offense at the limit", HAND_RIGHT, 1650, 0, 0, 1, false, 0, false},
      {"against a lefty", HAND_LEFT, 1651, 0, 0, 1, false, 0, true},
      {"power above 100 x 1.5", HAND_RIGHT, 0, 151, 0, 1, false, 0, true},
      {"power at the limit", HAND_RIGHT, 0, 150, 0, 1, false, 0, false},
      {"contact at the limit", HAND_RIGHT, 0, 0, 150, 1, false, 0, true},
      {"contact below", HAND_RIGHT, 0, 0, 149, 1, false, 0, false},
      {"card world 1.25", HAND_RIGHT, 1376, 0, 0, 1, true, 0, true},
      {"card world at the limit", HAND_RIGHT, 1375, 0, 0, 1, true, 0, false},
      {"double-A default 650", HAND_RIGHT, 976, 0, 0, 3, false, 0, true},
      {"high school default 250", HAND_RIGHT, 376, 0, 0, 11, false, 0, true},
      {"setting 25 lowers the factor to 1.0", HAND_RIGHT, 1101, 0, 0, 1, false, 25, true},
      {"hand 3 is no hand", HAND_SWITCH, 5000, 500, 500, 1, false, 0, false},
  };
  set_half(5, true);
  for (const CASE& c : cases) {
    PLAYER* hitter = make_hitter(2, 4, HAND_RIGHT, 0, 0);
    (c.hand == HAND_LEFT ? hitter->value.offensive_value_vsl : hitter->value.offensive_value_vsr) =
        static_cast<int16>(c.offense);
    BATTING_RATINGS& ratings = c.hand == HAND_LEFT ? hitter->ratings.batting_vsl : hitter->ratings.batting_vsr;
    ratings.power = static_cast<int16>(c.power);
    ratings.contact = static_cast<int16>(c.contact);
    game->manager_rules.league_level = c.level;
    game->manager_rules.card_mode = c.card;
    game->batting_order_slot[0] = 2;
    EXPECT_EQ(game->hitter_threatens(c.hand, 2, c.setting), c.expected) << c.name;
    game->batting_order_slot[0] = 7;
    EXPECT_EQ(game->hitter_threatens(c.hand, 6, c.setting), c.expected) << c.name << " (wrapped)";
  }
  // The league's own averages replace the defaults.
  game->manager_rules.league_level = 1;
  game->manager_rules.card_mode = false;
  game->manager_rules.mean_offensive_value = 500;
  game->batting_order_slot[0] = 4;
  player(2)->value.offensive_value_vsr = 751;
  EXPECT_TRUE(game->hitter_threatens(HAND_RIGHT, 0, 0));
  player(2)->value.offensive_value_vsr = 0;
  player(2)->ratings.batting_vsr = BATTING_RATINGS();
  game->manager_rules.avg_rating_contact = 40;
  player(2)->ratings.batting_vsr.contact = 60;
  EXPECT_TRUE(game->hitter_threatens(HAND_RIGHT, 0, 0));
  EXPECT_FALSE(game->hitter_threatens(HAND_RIGHT, 1, 0)) << "empty slot";
}

TEST(UsageOptionText, NamesEachRolesOptions)
{
  EXPECT_STREQ(get_usage_option_text(ROLE_SPECIALIST, 0), "vs LHB");
  EXPECT_STREQ(get_usage_option_text(ROLE_SPECIALIST, 1), "vs RHB");
  EXPECT_STREQ(get_usage_option_text(ROLE_SETUP, 2), "8th or later");
  EXPECT_STREQ(get_usage_option_text(ROLE_STOPPER, 0), "7th & close game");
  EXPECT_STREQ(get_usage_option_text(ROLE_STOPPER, 2), "8th or later & lead");
  EXPECT_STREQ(get_usage_option_text(ROLE_CLOSER, 1), "8th+ or later");
  EXPECT_STREQ(get_usage_option_text(ROLE_CLOSER, 3), "avoid high leverage");
  EXPECT_STREQ(get_usage_option_text(ROLE_MIDDLE_RELIEF, 1), "");
  EXPECT_STREQ(get_usage_option_text(ROLE_CLOSER, 7), "");
}
