// The team record: construction, logo and display names, save-time pruning,
// and the small records it holds.
#include <gtest/gtest.h>

#include <string>

#include "database.h"
#include "database_app_services.h"
#include "league.h"
#include "player.h"
#include "scheduled_game.h"
#include "test_team_io_support.h"
#include "world.h"


namespace {

TEST(Team, NewTeamHoldsItsDefaults)
{
  for (bool card_mode : {false, true}) {
    SCOPED_TRACE(card_mode);
    database_app_services.card_mode_game_open = card_mode;
    TEAM t("Boston", nullptr, "Sox");
    database_app_services.card_mode_game_open = false;
    EXPECT_STREQ(t.name.c_str(), "Boston");
    EXPECT_TRUE(t.abbr.is_empty());
    EXPECT_EQ(t.def_sub_inning, 9);
    EXPECT_EQ(t.def_sub_lead, 3);
    EXPECT_TRUE(t.logo_flag);
    EXPECT_TRUE(t.aux_flag_16);
    EXPECT_TRUE(t.allow_beards);
    EXPECT_EQ(t.base_lineup_on_opener, !card_mode);
    EXPECT_EQ(t.aux_flag_14, !card_mode);
    for (int32 value : {t.random_value_1, t.random_value_2}) {
      EXPECT_GE(value, 1);
      EXPECT_LE(value, 10000000);
    }
    EXPECT_EQ(t.background_color_id, TEAM_DEFAULT_COLOUR);
    EXPECT_EQ(t.roster[199] | t.rotation[5] | t.lineups[9].spots[8].player_id, 0);
    EXPECT_EQ(t.strategy_grid[3][8].values[23], 0);
    EXPECT_EQ(t.finances.cash, 0);
    EXPECT_TRUE(t.outfits.outfit_exists(RUFT_STRING("Home")));
    EXPECT_TRUE(t.outfits.outfit_exists(RUFT_STRING("Away")));
  }
}

TEST(Team, SlotNamesShareThePersonnelArray)
{
  TEAM t;
  t.manager = 5;
  t.third_base_coach = 9;
  t.head_scout = 4;
  EXPECT_EQ(t.personnel_ids[6], 5);
  EXPECT_EQ(t.personnel_ids[14], 9);
  EXPECT_EQ(t.personnel_ids[0], 4);
}

TEST(Team, SlotsOfLineupKindsAndJobCodes)
{
  const int lineup_slots[] = {0, 1, 2, 3, -1, 4, 5, 6, 7, 8, -1, -1};
  for (int kind = 0; kind < 12; ++kind)
    EXPECT_EQ(TEAM::lineup_slot_for_kind(kind), lineup_slots[kind]) << kind;
  EXPECT_EQ(TEAM::lineup_slot_for_kind(-1), -1);

  TEAM t;
  const struct {
    int job;
    int32* member;
  } jobs[] = {{1, &t.general_manager}, {2, &t.manager},        {3, &t.bench_coach},
              {4, &t.pitching_coach},  {5, &t.hitting_coach},  {6, &t.head_scout},
              {12, &t.doctor},         {13, &t.owner},         {14, &t.first_base_coach},
              {15, &t.third_base_coach}};
  for (const auto& j : jobs)
    EXPECT_EQ(&t.personnel_ids[TEAM::personnel_slot_for_job(j.job)], j.member) << j.job;
  for (int job : {0, 7, 11, 16, -1})
    EXPECT_EQ(TEAM::personnel_slot_for_job(job), -1) << job;
}

TEST(Team, LogoFileNames)
{
  struct CASE {
    const char* name;
    const char* nickname;
    const char* local_name;
    bool base_language;
    bool extension;
    const char* expected;
  };
  const CASE cases[] = {
      {"St. Louis", "Red Birds", "", true, true, "st_louis_red_birds.png"},
      {"", "", "", true, true, ""},
      {"Boston", "Sox", "", true, false, "boston_sox"},
      {"Boston", "Sox", "Bostonia", false, true, "bostonia_sox.png"},
      {"Boston", "Sox", "Bostonia", true, true, "boston_sox.png"},
      {"New York", "", "", true, true, "new_york_.png"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.expected);
    database_app_services.base_language = c.base_language;
    TEAM t(c.name, nullptr, c.nickname);
    t.local_name.set(c.local_name);
    RUFT_STRING out("stale");
    t.make_logo_file_name(&out, c.extension);
    EXPECT_STREQ(out.c_str(), c.expected);
  }
  database_app_services.base_language = true;
}

TEST(Team, NameTextAddsTheArticleOnlyWithTheNickname)
{
  TEAM t("Boston", "BOS", "Sox");
  EXPECT_STREQ(t.get_name_text(true, true, true)->c_str(), "The Boston Sox");
  EXPECT_STREQ(t.get_name_text(true, true, false)->c_str(), "the Boston Sox");
  EXPECT_STREQ(t.get_name_text(false, true, true)->c_str(), "Boston");
  database_app_services.base_language = false;
  EXPECT_STREQ(t.get_name_text(true, true, true)->c_str(), "Boston Sox");
  database_app_services.base_language = true;
  TEAM nick_only(nullptr, nullptr, "Sox");
  EXPECT_STREQ(nick_only.get_name_text(false)->c_str(), "Sox");
}

// A database with a world of one league, three players (the third deleted)
// and four scheduled games (the second played, the third removed).
class TeamWorldTest : public testing::Test {
 protected:
  void SetUp() override
  {
    db.world = new WORLD;
    auto* league = new LEAGUE;
    league->league_id = 7;
    db.world->leagues.add(league);
    for (int i = 0; i < 3; ++i)
      db.add_player(new PLAYER);
    db.get_player_by_id(3)->set_deleted(true);
    for (int i = 0; i < 4; ++i) {
      auto* game = new SCHEDULED_GAME;
      game->played = i == 1;
      game->deleted = i == 2;
      db.world->scheduled_games.add(game);
    }
    current_database = &db;
  }
  void TearDown() override { current_database = nullptr; }

  DATABASE db{"Team Test"};
};

TEST_F(TeamWorldTest, StatisticsLinesNeedPlayAndAnExistingLeague)
{
  TEAM t;
  t.team_stats[7].g = 1;
  t.team_stats[7].w = 1;
  TEAM_STATS_STRUCT batted;
  batted.batting.pa = 4;
  t.team_stats[7] = batted;
  t.team_stats[8].g = 10;   // league gone
  t.team_stats[9];          // nothing played, league gone
  t.prune_team_stats();
  ASSERT_EQ(t.team_stats.size(), 1u);
  EXPECT_EQ(t.team_stats.begin()->first, 7);

  TEAM idle;
  idle.team_stats[7];
  idle.prune_team_stats();
  EXPECT_TRUE(idle.team_stats.empty());
}

TEST_F(TeamWorldTest, DailyLineupsOfPlayedRemovedOrUnknownGamesAreDropped)
{
  TEAM t;
  auto with_pitcher = [](int32 pitcher) {
    DAILY_LINEUP d;
    d.starting_pitcher_id = pitcher;
    return d;
  };
  t.daily_lineups[1] = with_pitcher(1);   // kept
  t.daily_lineups[2] = with_pitcher(1);   // played
  t.daily_lineups[3] = with_pitcher(1);   // removed
  t.daily_lineups[5] = with_pitcher(1);   // no such game
  t.daily_lineups[-1] = with_pitcher(1);  // bad id
  DAILY_LINEUP gone;                       // only deleted players left
  gone.starting_pitcher_id = 3;
  gone.flag_a = 1;
  gone.lineup_a.spots[0] = {3, 4};
  t.daily_lineups[4] = gone;
  t.prune_daily_lineups();
  ASSERT_EQ(t.daily_lineups.size(), 1u);
  EXPECT_EQ(t.daily_lineups.count(1), 1u);
}

TEST_F(TeamWorldTest, DailyLineupValidationClearsMissingPlayers)
{
  DAILY_LINEUP d;
  d.starting_pitcher_id = 3;
  d.flag_a = 1;
  d.lineup_a.spots[0] = {3, 2};
  d.lineup_a.spots[1] = {2, 6};
  d.flag_b = 1;
  d.lineup_b.spots[0] = {99, 1};
  EXPECT_TRUE(d.validate());
  EXPECT_EQ(d.starting_pitcher_id, 0);
  EXPECT_EQ(d.lineup_a.spots[0].player_id, 0);
  EXPECT_EQ(d.lineup_a.spots[0].position, 0);
  EXPECT_EQ(d.lineup_a.spots[1].player_id, 2);
  EXPECT_EQ(d.flag_a, 1);
  EXPECT_EQ(d.flag_b, 0);

  DAILY_LINEUP pitcher_only;
  pitcher_only.starting_pitcher_id = 1;
  EXPECT_TRUE(pitcher_only.validate());
  pitcher_only.clear();
  EXPECT_FALSE(pitcher_only.validate());
}

TEST(Team, DraftListEntryBytes)
{
  DRAFT_LIST entry;
  entry.player_id = 4711;
  entry.round = 2;
  entry.position = 3;
  entry.or_next = 1;
  for (uint8 swap : {0, 1}) {
    MEMORY_DEVICE device;
    device.set_swap(swap);
    ASSERT_TRUE(entry.put_to_data_device(&device));
    const std::string plain("\x67\x12\0\0\x02\0\0\0\x03\0\0\0\x01", 13);
    const std::string swapped("\0\0\x12\x67\0\0\0\x02\0\0\0\x03\x01", 13);
    EXPECT_EQ(device.bytes, swap ? swapped : plain);
    device.pos = 0;
    DRAFT_LIST back;
    ASSERT_TRUE(back.get_from_data_device(&device));
    EXPECT_EQ(back.player_id, 4711);
    EXPECT_EQ(back.or_next, 1);
  }
  MEMORY_DEVICE short_device(std::string("\x67\x12\0\0\x02\0\0\0", 8));
  DRAFT_LIST partial;
  partial.position = 77;
  EXPECT_FALSE(partial.get_from_data_device(&short_device));
  EXPECT_TRUE(short_device.has_error());
  EXPECT_EQ(partial.round, 2);
  EXPECT_EQ(partial.position, 77);
}

TEST(Team, TradeNeedStartsEmptyAndRoundTrips)
{
  TRADE_TEAM_NEED need;
  EXPECT_TRUE(need.is_empty());
  need.player_type = 4;
  need.min_salary = 12;
  EXPECT_FALSE(need.is_empty());
  MEMORY_DEVICE device;
  ASSERT_TRUE(need.put_to_data_device(&device));
  EXPECT_EQ(device.bytes.size(), 22u);
  device.pos = 0;
  TRADE_TEAM_NEED back;
  ASSERT_TRUE(back.get_from_data_device(&device));
  EXPECT_EQ(back.player_type, 4);
  EXPECT_EQ(back.min_salary, 12);
  EXPECT_EQ(back.max_age, -1);
}

TEST(Team, UniformSetOfOlderVersionsAndOldNames)
{
  OUTFITS original;
  original.outfits["Home"]->cap.set_color(1, 0xFF123456u);
  original.outfits["Home"]->font.set("Script");
  original.outfits["Home"]->highsocks = 1;
  MEMORY_DEVICE device;
  ASSERT_TRUE(original.put_to_data_device(&device));
  device.pos = 0;
  OUTFITS back;
  ASSERT_TRUE(back.get_from_data_device(&device));
  EXPECT_EQ(back.get_outfit_item("Home", 0)->colors[1], 0xFF123456u);
  EXPECT_STREQ(back.get_outfit(RUFT_STRING("Home"))->font.c_str(), "Script");

  // Version 1: no switches, a 403-byte legacy block, no item part numbers,
  // no display settings; "home" is the old spelling of "Home".
  MEMORY_DEVICE old;
  old.put_8bit(0);
  old.put_64bit(static_cast<uint64>(1));
  RUFT_STRING("home").put_to_data_device(&old);
  for (int i = 0; i < 7 + 403; ++i)
    old.put_8bit(static_cast<uint8>(i == 2));
  for (int item = 0; item < 3; ++item) {
    old.put_16bit(static_cast<int16>(item));
    RUFT_STRING().put_to_data_device(&old);
    for (int slot = 0; slot < 3; ++slot) {
      old.put_8bit(static_cast<uint8>(slot));
      old.put_32bit(static_cast<int32>(0xFF000000u + slot));
    }
  }
  old.pos = 0;
  uniform_set_version = 1;
  OUTFITS legacy;
  const bool ok = legacy.get_from_data_device(&old);
  uniform_set_version = UNIFORM_SET_VERSION;
  ASSERT_TRUE(ok);
  EXPECT_EQ(old.pos, static_cast<int64>(old.bytes.size()));
  ASSERT_EQ(legacy.outfits.size(), 1u);
  auto home = legacy.get_outfit(RUFT_STRING("Home"));
  ASSERT_TRUE(home);
  EXPECT_EQ(home->weekdays[2], 1);
  EXPECT_EQ(home->pants.template_id, 2);
  EXPECT_EQ(home->showname, 1) << "absent fields keep the uniform's defaults";

  EXPECT_EQ(first_accepted_prefix(device.bytes,
                                  [](DATA_DEVICE* d) {
                                    OUTFITS broken;
                                    return broken.get_from_data_device(d);
                                  }),
            -1);
}

}  // namespace
