// Stages of reading and initialising a game that work on the real team,
// league and world records: the staff and colour repairs, the Japanese league
// conversion's details, the initialisation's records, the storyline order and
// the trade and message queries.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "coach.h"
#include "consistency.h"
#include "database.h"
#include "human_manager.h"
#include "japanese_league.h"
#include "league.h"
#include "load_repairs.h"
#include "load_services.h"
#include "mail_message.h"
#include "msgbox.h"
#include "player.h"
#include "scheduled_game.h"
#include "storyline_engine.h"
#include "support/model_test_support.h"
#include "team.h"
#include "team_history.h"
#include "trade.h"
#include "world.h"

bool load_storylines(DATABASE* db);

namespace {

int quiet_box(const char*, const char*, int) { return MSGBOX_ANSWER_OK; }

class LoadStagesTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    consistency_services = CONSISTENCY_SERVICES{};
    load_services = LOAD_SERVICES{};
    DATABASE::use_sql_db_in_newly_created_databases = false;
    set_msgbox_hook(quiet_box);
    db = new DATABASE("Stages");
    ASSERT_TRUE(db->prepare_game_folders());
    db->world = new WORLD;
    db->world->current_date.set(1, 6, 2030);
    for (const char* name : {"Japan", "South Africa"}) {
      auto* nation = new NATION;
      nation->id = db->world->nations.count + 1;
      nation->name.set(name);
      db->world->nations.add(nation);
    }
    league = new LEAGUE;
    league->league_id = 1;
    league->name.set("Home League");
    league->season_year = 2030;
    db->world->leagues.add(league);
    league->add_sub_league()->add_division();
    for (int i = 0; i < 3; ++i) {
      auto* team = new TEAM;
      team->name.format("City %d", i + 1);
      team->nickname.set("Birds");
      team->league_id = 1;
      db->add_team(team, false);
      league->get_sub_league(0)->get_division(0)->team_ids.push_back(team->team_id);
    }
  }
  void TearDown() override
  {
    consistency_services = CONSISTENCY_SERVICES{};
    load_services = LOAD_SERVICES{};
    set_msgbox_hook(nullptr);
    delete db;
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }
  TEAM* team(int id) { return db->get_team(id); }
  COACH* add_coach(int32 team_id, uint8 occupation)
  {
    auto* coach = new COACH;
    coach->team_id = team_id;
    coach->occupation = occupation;
    db->add_coach(coach);
    return coach;
  }
  PLAYER* add_player(int32 team_id)
  {
    auto* player = new PLAYER;
    player->team_id = team_id;
    player->league_id = team_id ? 1 : 0;
    db->add_player(player);
    return player;
  }
  TRADE* add_trade(int team1, int team2, int days_ago, bool offered)
  {
    auto* trade = new TRADE;
    trade->team1_id = team1;
    trade->team2_id = team2;
    trade->players1[0] = 1;
    trade->date = db->world->current_date;
    trade->date.add_days(-days_ago);
    trade->offered = offered;
    db->add_trade(trade);
    return trade;
  }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
  LEAGUE* league = nullptr;
};

}  // namespace

// ---- Repairs while reading

TEST_F(LoadStagesTest, CoachesAreBoundToTheSlotsThatHoldThem)
{
  consistency_services.has_personnel_role = [](TEAM*, int role, bool, DATABASE*) {
    return role != 5;
  };
  team(2)->parent_team_id = 3;
  COACH* unattached = add_coach(0, 2);
  unattached->tasks = {{1, 1, 1, 4}};
  repair_coach_after_read(db, unattached);
  EXPECT_TRUE(unattached->tasks.empty());

  COACH* free_agent = add_coach(1, 2);
  free_agent->free_agent = true;
  team(1)->manager = free_agent->id;
  repair_coach_after_read(db, free_agent);
  EXPECT_EQ(free_agent->team_id, 0);
  EXPECT_EQ(free_agent->last_team_id, 1);
  EXPECT_EQ(team(1)->manager, 0);

  COACH* pitching = add_coach(2, 4);
  team(2)->pitching_coach = pitching->id;
  COACH* hitting = add_coach(2, 5);  // a role the team does not employ
  team(2)->hitting_coach = hitting->id;
  COACH* on_deleted = add_coach(1, 4);
  team(1)->pitching_coach = on_deleted->id;
  team(1)->deleted = true;
  pitching->contracts = {{2, 10, 1}, {1, 10, 1}, {9, 10, 1}, {0, 10, 1}};
  repair_coaches_after_load(db);
  ASSERT_EQ(pitching->contracts.size(), 2u);  // deleted team 1 and unknown team 9 go
  EXPECT_EQ(pitching->contracts[0].team_id, 2);
  EXPECT_EQ(pitching->contracts[1].team_id, 0);
  EXPECT_EQ(pitching->team_id, 2);
  EXPECT_EQ(pitching->league_id, 1);
  EXPECT_EQ(pitching->organization_id, 3);
  EXPECT_EQ(hitting->team_id, 0);
  EXPECT_EQ(team(2)->hitting_coach, 0);
  EXPECT_EQ(on_deleted->team_id, 0);
  EXPECT_EQ(team(1)->pitching_coach, 0);
}

TEST_F(LoadStagesTest, TeamColoursAndLogoNames)
{
  TEAM* t = team(1);
  t->background_color_id = 0x00102030u;
  t->aux_color = 0x01405060u;
  t->text_color_id = 0x00708090u;
  t->outfits.get_outfit_item("Home", 1)->set_color(0, 0x00112233u);
  repair_team_after_read(t);
  EXPECT_EQ(t->background_color_id, 0xFF102030u);
  EXPECT_EQ(t->text_color_id, 0xFF708090u);
  EXPECT_EQ(t->outfits.get_outfit_item("Home", 1)->colors[0], 0xFF112233u);

  t->logo_file_name.clear();
  repair_teams_after_load(db);
  RUFT_STRING expected;
  t->make_logo_file_name(&expected, true);
  EXPECT_FALSE(expected.is_empty());
  EXPECT_STREQ(t->logo_file_name.c_str(), expected.c_str());
}

// ---- League conversion

TEST_F(LoadStagesTest, AConvertedLeagueLosesItsJapaneseIdentity)
{
  auto* npb = new LEAGUE;
  npb->league_id = 2;
  npb->name.set("Nippon Professional Vavuderu League");
  npb->playoffs.max_round = 3;
  npb->playoffs.get_round(2)->name.set("Japan Series");
  npb->add_sub_league()->name.set("Central");
  npb->add_sub_league()->name.set("Pacific");
  npb->get_sub_league(0)->add_division();
  db->world->leagues.add(npb);
  auto* tokyo = new TEAM;
  tokyo->name.set("Tokyo");
  tokyo->league_id = 2;
  db->add_team(tokyo, false);
  npb->get_sub_league(0)->get_division(0)->team_ids.push_back(tokyo->team_id);
  tokyo->add_team_history(new TEAM_HISTORY);
  int renewed = 0;
  static int* renewed_count = nullptr;
  renewed_count = &renewed;
  load_services.renew_converted_league = [](DATABASE*, LEAGUE*) { ++*renewed_count; };

  const struct {
    int32 draft_league;
    bool played_there;
    bool want_converted;
  } cases[] = {{2, false, true}, {5, false, false}, {5, true, true}};
  std::vector<PLAYER*> players;
  for (const auto& c : cases) {
    PLAYER* p = add_player(0);
    p->nation_id = 1;
    p->draft_league_id = c.draft_league;
    p->date_of_birth.set(3, 3, 1999);
    if (c.played_there) {
      auto* row = new BASIC_BATTING_STATS;
      row->league_id = 2;
      row->year = 2020;
      p->career_batting.add(row);
    }
    players.push_back(p);
  }

  EXPECT_TRUE(convert_japanese_leagues(db));
  EXPECT_STREQ(npb->playoffs.get_round(2)->name.c_str(), "South Africa Series");
  EXPECT_STREQ(npb->playoffs.get_round(2)->abbr.c_str(), "R2");
  EXPECT_STREQ(npb->playoffs.get_round(0)->abbr.c_str(), "R0");
  EXPECT_STREQ(npb->get_sub_league(0)->abbr.c_str(), "WL");
  EXPECT_STREQ(npb->get_sub_league(1)->name.c_str(), "Eastern League");
  EXPECT_EQ(tokyo->count_team_histories(), 0);
  EXPECT_EQ(renewed, 1);
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(players[i]->nation_id, cases[i].want_converted ? 2 : 1);
  }
  EXPECT_EQ(players[2]->career_batting.count, 0);  // rows before 2022 dropped
}

// ---- Initialisation

TEST_F(LoadStagesTest, InitialisationCountsAndUnlocks)
{
  team(2)->deleted = true;
  team(3)->deleted = true;
  team(3)->add_team_history(new TEAM_HISTORY);
  uint8 purgeable = 0, players = 0, coaches = 0, parks = 0;
  db->count_deleted_data(&purgeable, &players, &coaches, &parks);
  EXPECT_TRUE(purgeable);
  team(2)->add_team_history(new TEAM_HISTORY);
  db->count_deleted_data(&purgeable, &players, &coaches, &parks);
  EXPECT_FALSE(purgeable);  // deleted teams with history stay

  db->world->commissioner_unlocked = 1;
  static int text_engine_calls = 0;
  text_engine_calls = 0;
  load_services.load_text_engine = [](DATABASE*) { ++text_engine_calls; };
  current_league_id = 1;
  current_team_id = 0;
  db->init_database();
  EXPECT_EQ(db->world->commissioner_unlocked, 0);
  EXPECT_EQ(text_engine_calls, 1);
  EXPECT_EQ(current_team_id, 1);
  current_league_id = current_team_id = 0;
}

// ---- Storylines

TEST_F(LoadStagesTest, StorylinesFromXmlAndTheirOrder)
{
  const std::string folder = dirs.cust_data() + "/storylines";
  write_file_bytes(folder + "/b.xml", "<x/>");
  write_file_bytes(folder + "/a.XML", "<x/>");
  write_file_bytes(folder + "/notes.txt", "");
  write_file_bytes(folder + "/default/storylines_english.xml", "<x/>");
  static std::vector<std::string> imported;
  imported.clear();
  load_services.import_storylines_xml = [](STORYLINE_ENGINE* engine, const char* path) {
    imported.push_back(path);
    auto* storyline = new STORYLINE;
    // Two counted ones, one not counted.
    storyline->times_used = imported.size() == 2 ? 0xFFFFFFFFu : static_cast<uint32>(imported.size());
    engine->storylines.add(storyline);
  };
  static int validated = 0;
  validated = 0;
  load_services.validate_storylines = [](STORYLINE_ENGINE*) { ++validated; };
  ASSERT_TRUE(load_storylines(db));
  ASSERT_EQ(imported.size(), 3u);
  EXPECT_NE(imported[0].find("a.XML"), std::string::npos);
  EXPECT_NE(imported[1].find("b.xml"), std::string::npos);
  EXPECT_NE(imported[2].find("storylines_english.xml"), std::string::npos);
  EXPECT_EQ(validated, 1);
  STORYLINE_ENGINE* engine = db->storyline_engine;
  ASSERT_EQ(engine->storylines.count, 3);
  EXPECT_EQ(static_cast<STORYLINE*>(engine->storylines.get(0))->times_used, 1u);
  EXPECT_EQ(static_cast<STORYLINE*>(engine->storylines.get(2))->times_used, 0xFFFFFFFFu);
  EXPECT_TRUE(path_exists(dirs.saved_games() + "/Stages.lg/storylines.dat"));
}

// ---- Queries

TEST_F(LoadStagesTest, TradeBlockReasons)
{
  league->draft_date.set(10, 6, 2030);
  const struct {
    const char* what;
    int trading_recent_draft;
    int16 draft_year;
    bool on_waivers_claimed;
    bool in_complex;
    int16 want;
  } cases[] = {
      {"eligible", 0, 2030, false, false, TRADE_BLOCK_ELIGIBLE},
      {"claimed", 0, 0, true, false, TRADE_BLOCK_CLAIMED_ON_WAIVERS},
      {"complex", 0, 0, false, true, TRADE_BLOCK_INTERNATIONAL_COMPLEX},
      {"drafted this season", 1, 2030, false, false, TRADE_BLOCK_RECENTLY_DRAFTED},
      {"drafted last season", 1, 2029, false, false, TRADE_BLOCK_ELIGIBLE},
      {"drafted within a year", 2, 2029, false, false, TRADE_BLOCK_RECENTLY_DRAFTED},
      {"drafted two years ago", 2, 2028, false, false, TRADE_BLOCK_ELIGIBLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    league->trading_recent_draft = static_cast<uint8>(c.trading_recent_draft);
    PLAYER* p = add_player(1);
    p->draft_year = c.draft_year;
    if (c.on_waivers_claimed) {
      p->is_on_waivers = p->irrevocable_waivers = 1;
      p->claimed_team_id = 2;
    }
    if (c.in_complex)
      team(1)->international_complex[0] = p->id;
    EXPECT_EQ(db->get_trade_block_reason(p->id), c.want);
  }
  EXPECT_EQ(db->get_trade_block_reason(0), TRADE_BLOCK_NOT_TRADEABLE);
  EXPECT_EQ(db->get_trade_block_reason(999), TRADE_BLOCK_NOT_TRADEABLE);
}

TEST_F(LoadStagesTest, TradeOfferLimitFollowsTheDeadline)
{
  auto add_trade_message = [&](int team_id, int player_id, int days_ago) {
    auto* message = new MAIL_MESSAGE;
    message->message_type = 11;
    message->team_ids[0] = team_id;
    message->player_ids[0] = player_id;
    message->date = db->world->current_date;
    message->date.add_days(-days_ago);
    db->messages.add(message);
  };
  add_trade_message(1, 7, 1);
  add_trade_message(2, 8, 2);
  add_trade_message(1, 9, 5);  // too old to count
  league->trading_frequency = 2;
  const struct {
    int32 days;
    int player;
    bool want;
  } cases[] = {{10, 0, false}, {8, 0, false}, {7, 0, true}, {0, 0, true}, {0, 7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days * 100 + c.player);
    league->days_until_deadline = c.days;
    EXPECT_EQ(db->get_trade_offer_limit_ok(1, 2, c.player), c.want);
  }
  EXPECT_FALSE(db->get_trade_offer_limit_ok(9, 8, 0));  // no league
}

TEST_F(LoadStagesTest, RecentTradesAndProposals)
{
  add_trade(1, 2, 3, false);
  add_trade(1, 3, 40, false);  // too old
  add_trade(2, 3, 1, true);    // offered
  PTRARRAY list;
  db->get_recent_trades(&list, 1);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(db->count_recent_trades(), 1);
  list.remove_all();

  db->get_team_trade_proposals(&list, 1, 3);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(static_cast<TRADE*>(list.get(0))->team2_id, 3);
  list.remove_all();
}

TEST_F(LoadStagesTest, ManagerMessagesAndBoxScores)
{
  auto* manager = new HUMAN_MANAGER;
  db->add_human_manager(manager);
  for (int i = 0; i < 3; ++i) {
    auto* message = new MAIL_MESSAGE;
    message->id = i + 1;
    message->date = db->world->current_date;
    message->date.add_days(-i);
    message->importance = 1;
    message->league_id_0 = i == 2 ? 0 : 1;
    message->game_id = 5;
    db->messages.add(message);
    auto* entry = new MESSAGE_RECIPIENT;
    entry->message_id = i + 1;
    entry->manager_id = manager->id;
    entry->read = i == 0;
    db->message_recipients.add(entry);
  }
  PTRARRAY list;
  db->get_manager_messages(&list, 0, false, 0);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(static_cast<MAIL_MESSAGE*>(list.get(0))->id, 1);  // newest first
  db->get_manager_messages(&list, 601, false, 0);
  EXPECT_EQ(list.count, 2);  // unread only
  db->get_manager_messages_by_kind(&list, 1, 0);
  EXPECT_EQ(list.count, 2);
  list.remove_all();

  SCHEDULED_GAME game;
  game.game_id = 5;
  game.day = 1;
  game.month = 6;
  game.year = 2030;
  EXPECT_TRUE(db->has_recent_box_score_message(manager->id, &game));
  game.year = 2029;
  EXPECT_FALSE(db->has_recent_box_score_message(manager->id, &game));
  game.year = 2030;
  game.game_id = 6;
  EXPECT_FALSE(db->has_recent_box_score_message(manager->id, &game));
}

TEST_F(LoadStagesTest, PlayersFoundByImportRecord)
{
  PLAYER* junior = add_player(0);
  junior->set_last_name("Griffey Jr.", db);
  junior->date_of_birth.set(21, 11, 1969);
  PLAYER* imported = add_player(0);
  imported->import_id_3.set("grif01");
  PLAYER_IMPORT_RECORD record;
  record.name.set("griffey");
  record.birth_year = 1969;
  record.birth_month = 11;
  record.birth_day = 21;
  EXPECT_EQ(db->find_player_by_import_record(&record, false), junior);
  EXPECT_EQ(db->find_player_by_import_record(&record, true), nullptr);
  record.identifier.set("grif01");
  EXPECT_EQ(db->find_player_by_import_record(&record, false), imported);
  record.cached_player = junior;
  EXPECT_EQ(db->find_player_by_import_record(&record, true), junior);
  EXPECT_EQ(db->find_player_by_import_record(nullptr, false), nullptr);
}
