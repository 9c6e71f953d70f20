// DATABASE: construction, closing a game, registration and id lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coach.h"
#include "contract_offer.h"
#include "data_file.h"
#include "database.h"
#include "human_manager.h"
#include "injury.h"
#include "mail_message.h"
#include "msgbox.h"
#include "league.h"
#include "park.h"
#include "player.h"
#include "progress_feedback.h"
#include "saved_game_file.h"
#include "scouting.h"
#include "support/model_test_support.h"
#include "team.h"
#include "trade.h"
#include "txt_file_cache.h"
#include "world.h"

namespace {

std::vector<std::string> progress_texts;
void record_progress(const char* text, bool, int, bool) { progress_texts.emplace_back(text ? text : ""); }

std::vector<int> cleared_histories;
void record_history_clear(int type, int id, int) { cleared_histories.push_back(type * 1000 + id); }

std::vector<std::string> boxes;
int record_box(const char*, const char* text, int)
{
  boxes.emplace_back(text ? text : "");
  return MSGBOX_ANSWER_OK;
}

PLAYER* new_player(const char* last = "", uint8 dummy = 0)
{
  auto* p = new PLAYER;
  if (last && last[0])
    p->set_last_name(last);
  p->dummy = dummy;
  p->face = new PERSON_FACE(PERSON_TYPE_PLAYER, 0);
  return p;
}

TEAM* new_team(const char* name, const char* nickname, int league = 0)
{
  auto* t = new TEAM;
  t->name.set(name);
  t->nickname.set(nickname);
  t->league_id = league;
  return t;
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    database_app_services = DATABASE_APP_SERVICES();
    current_database = &db;
  }
  void TearDown() override
  {
    current_database = nullptr;
    setup_database = nullptr;
    database_app_services = DATABASE_APP_SERVICES();
    txt_file_cache_hooks = TXT_FILE_CACHE_HOOKS();
    set_progress_text_hook(nullptr);
  }
  MODEL_TEST_FOLDERS dirs;
  DATABASE db{"Test Game"};
};

}  // namespace

TEST(DatabaseNames, ExtensionIsCutFromTheDisplayNameAndKeptOnTheFolderName)
{
  MODEL_TEST_FOLDERS dirs;
  struct CASE {
    const char* game;
    const char* display;
    const char* folder;
  };
  const CASE cases[] = {
      {"My League.lg", "My League", "My League.lg"},
      {"My League.LG", "My League", "My League.LG"},
      {"Cards.Kx", "Cards", "Cards.Kx"},
      {"Plain", "Plain", "Plain.lg"},
      {"x.dat", "x.dat", "x.dat.lg"},
      {"lg", "lg", "lg.lg"},
      {nullptr, "", ".lg"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.game ? c.game : "(null)");
    DATABASE db(c.game);
    EXPECT_STREQ(db.display_name.c_str(), c.display);
    EXPECT_STREQ(db.game_folder_name.c_str(), c.folder);
  }
}

TEST_F(DatabaseTest, ConstructionSetsTheInitialState)
{
  ASSERT_EQ(db.logo_sizes.count, 5);
  std::vector<int> sizes;
  for (int i = 0; i < db.logo_sizes.count; ++i)
    sizes.push_back(*static_cast<int32*>(db.logo_sizes.get(i)));
  EXPECT_EQ(sizes, (std::vector<int>{110, 50, 40, 25, 16}));
  EXPECT_EQ(db.players.grow_step, 1000);
  EXPECT_EQ(db.human_managers.grow_step, 32);
  EXPECT_EQ(db.trade_logs.grow_step, 512);
  EXPECT_EQ(db.picture_owner, &db);
  EXPECT_EQ(db.picture_colour_1 & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(db.away_uniforms_enabled, 1);
  EXPECT_EQ(db.storylines_enabled, 1);
  EXPECT_EQ(db.min_team_id, -1);
  EXPECT_EQ(db.simulation_module.values[5], 162);
  EXPECT_EQ(db.simulation_module.selection, -1);
  EXPECT_EQ(db.historical_import.options[7], 1);
  EXPECT_NE(db.storyline_engine, nullptr);
  EXPECT_STREQ(db.crypt_iv_hex.c_str(), "7A9C3E5D8B6F4A2C9E7D5B3F8A6C4E2D");
  EXPECT_EQ(db.text_database_active, DATABASE::use_sql_db_in_newly_created_databases ? 1 : 0);
}

TEST_F(DatabaseTest, PlayerIdsTemporaryPlayersAndSlotReuse)
{
  EXPECT_EQ(db.get_player_by_id(0), nullptr);
  PLAYER* p[3];
  for (PLAYER*& player : p) {
    player = new_player();
    db.add_player(player);
  }
  EXPECT_EQ(p[2]->id, 3);
  EXPECT_EQ(p[2]->face->owner_id, 3);
  EXPECT_EQ(db.get_player_by_id(3), p[2]);
  EXPECT_EQ(db.get_player_by_id(4), nullptr);
  EXPECT_EQ(db.active_players.count, 3);

  // A deleted player in an earlier slot is reused, found from the end.
  db.delete_player(p[1]);
  EXPECT_EQ(db.active_players.count, 2);
  EXPECT_TRUE(p[1]->deleted);
  PLAYER* reuse = new_player();
  db.add_player(reuse);
  EXPECT_EQ(reuse->id, 2);
  EXPECT_EQ(db.players.count, 3);
  EXPECT_EQ(db.get_player_by_id(2), reuse);

  // While temporary players exist, or the world forbids it, nothing is reused.
  db.delete_player(p[2]);
  PLAYER* t3 = db.get_temporary_player(nullptr, 0, -3);
  EXPECT_EQ(db.temporary_players.count, 3);
  EXPECT_EQ(t3->id, -3);
  EXPECT_TRUE(t3->dummy);
  EXPECT_EQ(db.get_temporary_player(nullptr, 0, -3), t3);
  EXPECT_EQ(db.get_player_by_id(-3), t3);
  EXPECT_EQ(db.get_player_by_id(-4), nullptr);
  EXPECT_EQ(db.get_temporary_player(nullptr, 1, 0)->id, -4);
  PLAYER* appended = new_player();
  db.add_player(appended);
  EXPECT_EQ(appended->id, 4);
}

TEST_F(DatabaseTest, ConditionsThatStopSlotReuse)
{
  struct CASE {
    const char* what;
    bool card_mode;
    bool dont_reuse;
    bool dummy;
    int expected_id;
  };
  const CASE cases[] = {
      {"plain game", false, false, false, 1},
      {"card-mode game", true, false, false, 2},
      {"world option dont_reuse_ids", false, true, false, 2},
      {"dummy player", false, false, true, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    DATABASE local("reuse");
    local.world = new WORLD;
    local.world->dont_reuse_ids = c.dont_reuse;
    database_app_services.card_mode_game_open = c.card_mode;
    PLAYER* old = new_player();
    local.add_player(old);
    local.delete_player(old);
    PLAYER* added = new_player("", c.dummy);
    local.add_player(added);
    EXPECT_EQ(added->id, c.expected_id);
    database_app_services.card_mode_game_open = false;
  }
}

TEST_F(DatabaseTest, ReusedPlayerSlotDropsTheOldHistoryOutsideSetup)
{
  txt_file_cache_hooks.clear_txt_file = record_history_clear;
  PLAYER* old = new_player();
  db.add_player(old);
  db.delete_player(old);
  cleared_histories.clear();
  db.add_player(new_player());
  EXPECT_EQ(cleared_histories, (std::vector<int>{14001}));

  setup_database = &db;
  db.delete_player(db.get_player_by_id(1));
  cleared_histories.clear();
  db.add_player(new_player());
  EXPECT_TRUE(cleared_histories.empty());
}

TEST_F(DatabaseTest, StatusListsFollowTheFlags)
{
  PLAYER* active = new_player();
  PLAYER* retired_on_loan = new_player();
  retired_on_loan->retired = 1;
  retired_on_loan->loan_team_id = 5;
  PLAYER* retired = new_player();
  retired->retired = 1;
  for (PLAYER* p : {active, retired_on_loan, retired})
    db.add_player(p);
  auto* coach = new COACH;
  auto* retired_coach = new COACH;
  retired_coach->retired = 1;
  db.add_coach(coach);
  db.add_coach(retired_coach);

  db.rebuild_status_lists();
  EXPECT_EQ(db.active_players.count, 1);
  EXPECT_EQ(db.active_players.get(0), active);
  EXPECT_EQ(db.loaned_players.count, 1);
  EXPECT_EQ(db.loaned_players.get(0), retired_on_loan);
  EXPECT_EQ(db.active_coaches.count, 1);

  // Unlisting takes him off the lists and his team; later updates leave him.
  active->team_id = 3;
  db.unlist_player(active);
  EXPECT_EQ(db.active_players.count, 0);
  EXPECT_EQ(active->team_id, 0);
  EXPECT_TRUE(active->unlisted);
}

TEST_F(DatabaseTest, CoachesManagersTeamsParksOffersAndTradesReuseDeletedSlots)
{
  auto* first = new HUMAN_MANAGER;
  auto* second = new HUMAN_MANAGER;
  db.add_human_manager(first);
  db.add_human_manager(second);
  EXPECT_EQ(db.current_manager, first);
  EXPECT_EQ(second->id, 2);
  // A manager added into a reused slot never becomes the current manager.
  db.current_manager = nullptr;
  second->set_deleted(true);
  auto* third = new HUMAN_MANAGER;
  db.add_human_manager(third);
  EXPECT_EQ(third->id, 2);
  EXPECT_EQ(db.current_manager, nullptr);

  auto* c1 = new COACH;
  db.add_coach(c1);
  c1->set_deleted(true);
  auto* c2 = new COACH;
  db.add_coach(c2);
  EXPECT_EQ(c2->id, 1);
  EXPECT_EQ(db.active_coaches.count, 1);
  EXPECT_EQ(db.active_coaches.get(0), c2);

  TEAM* t1 = new_team("A", "a");
  db.add_team(t1, true);
  t1->deleted = 1;
  TEAM* t2 = new_team("B", "b");
  db.add_team(t2, false);
  EXPECT_EQ(t2->team_id, 2);
  TEAM* t3 = new_team("C", "c");
  db.add_team(t3, true);
  EXPECT_EQ(t3->team_id, 1);
  EXPECT_TRUE(t3->added_after_setup);

  auto* park = new PARK;
  db.add_park(park);
  park->deleted = 1;
  auto* park2 = new PARK;
  db.add_park(park2);
  EXPECT_EQ(park2->id, 1);

  auto* offer = new CONTRACT_OFFER;
  db.add_contract_offer(offer);
  offer->void_flag = 1;
  auto* offer2 = new CONTRACT_OFFER;
  db.add_contract_offer(offer2);
  EXPECT_EQ(offer2->id, 1);

  // A deleted trade that is still pending keeps its slot.
  auto* trade = new TRADE;
  db.add_trade(trade);
  trade->deleted = 1;
  trade->pending = 1;
  auto* trade2 = new TRADE;
  db.add_trade(trade2);
  EXPECT_EQ(trade2->id, 2);

  EXPECT_EQ(db.get_team(1), t3);
  EXPECT_EQ(db.get_team(3), nullptr);
  EXPECT_EQ(db.get_coach(0), nullptr);
  EXPECT_EQ(db.get_park(-1), nullptr);
}

TEST_F(DatabaseTest, PlayerFinders)
{
  PLAYER* a = new_player("Smith");
  a->historical_id.set("smith01");
  a->import_id_1.set("S1");
  a->import_id_2.set("S2");
  a->import_id_3.set("S3");
  a->card_id.set("CARD-7");
  PLAYER* copy = new_player("Smith");
  copy->linked_copy = 1;
  copy->link_kind = 1;
  copy->historical_id.set("smith01");
  copy->linked_player_id = 1;
  db.add_player(a);
  db.add_player(copy);

  EXPECT_EQ(db.find_player_by_card_id("card-7"), a);
  EXPECT_EQ(db.find_player_by_historical_id("smith01"), a);
  EXPECT_EQ(db.find_player_by_historical_id("SMITH01"), nullptr);
  EXPECT_EQ(db.find_player_by_second_id("S1"), a);
  EXPECT_EQ(db.find_player_by_second_id(""), nullptr);
  EXPECT_EQ(db.find_player_by_third_id("S2"), a);
  EXPECT_EQ(db.find_player_by_third_id("smith01"), a) << "falls back to the historical id";
  EXPECT_EQ(db.find_player_by_import_ids("S3", false), a);
  EXPECT_EQ(db.find_player_by_import_ids("S3", true), copy) << "through the linked player";
  EXPECT_EQ(db.find_player_by_import_ids("", false), nullptr);

  db.delete_player(a);
  EXPECT_EQ(db.find_player_by_historical_id("smith01"), nullptr);
}

TEST_F(DatabaseTest, TeamFinders)
{
  TEAM* east = new_team("Boston", "Pilots", 1);
  east->abbr.set("BOS");
  east->historical_id.set("BOS1901");
  east->franchise_id.set("B19");
  east->local_name.set("Bosuton");
  east->local_nickname.set("Pairotsu");
  TEAM* west = new_team("Denver", "Peaks", 2);
  west->abbr.set("DEN");
  west->parent_team_id = 1;
  db.add_team(east, false);
  db.add_team(west, false);

  EXPECT_EQ(db.get_team_id("Denver", "Peaks"), 2);
  EXPECT_EQ(db.get_team_id("", "Peaks"), 0);
  set_msgbox_hook(record_box);
  boxes.clear();
  EXPECT_EQ(db.get_team_id("Denver", "Rockies"), 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "DATABASE::get_team_id - unknown team name (Denver, Rockies)"}));
  set_msgbox_hook(nullptr);
  EXPECT_EQ(db.find_team_by_abbr("BOS", 0), east);
  EXPECT_EQ(db.find_team_by_abbr("BOS", 2), nullptr);
  EXPECT_EQ(db.find_team_by_name("Boston Pilots", 1, false), east);
  EXPECT_EQ(db.find_team_by_name("Boston Pilots", 1, true), nullptr);
  EXPECT_EQ(db.find_team_by_name("Denver Peaks", 0, true), west);
  EXPECT_EQ(db.find_team_by_name("", 0, false), nullptr);
  EXPECT_EQ(db.find_team_by_nickname_or_alt("Pairotsu"), east);
  EXPECT_EQ(db.find_team_by_short_name("Denver", 2), west);
  EXPECT_EQ(db.find_team_by_historical_id("BOS1901", 1, false), east);
  EXPECT_EQ(db.find_team_by_year_abbr("BOS", 1, 1950, false), east);
  EXPECT_EQ(db.find_team_by_year_abbr("BOS1901", 1, 1950, false), east);
  EXPECT_EQ(db.find_team_by_historical_team_id("B19", 1, false), east);

  // The local-language name counts only while the interface is not in its base language.
  EXPECT_EQ(db.find_team_by_name("Bosuton Pairotsu", 0, false), nullptr);
  database_app_services.base_language = false;
  EXPECT_EQ(db.find_team_by_name("Bosuton Pairotsu", 0, false), east);
  database_app_services.base_language = true;

  east->deleted = 1;
  EXPECT_EQ(db.find_team_by_historical_id("BOS1901", 1, false), nullptr);
  EXPECT_EQ(db.find_team_by_historical_id("BOS1901", 1, true), east);
  EXPECT_EQ(db.find_team_by_abbr("BOS", 1), east) << "deleted teams included";
}

TEST_F(DatabaseTest, ParentLeagueCurrentViewAndBrowsing)
{
  db.world = new WORLD;
  auto* major = new LEAGUE;
  major->league_id = 1;
  auto* minor = new LEAGUE;
  minor->league_id = 2;
  minor->parent_league_id = 1;
  db.world->leagues.add(major);
  db.world->leagues.add(minor);
  EXPECT_EQ(db.get_parent_league(2), major);
  EXPECT_EQ(db.get_parent_league(1), major);
  EXPECT_EQ(db.get_parent_league(3), nullptr);

  db.add_team(new_team("A", "a", 1), false);
  db.add_team(new_team("B", "b", 1), false);
  major->add_sub_league()->add_division()->team_ids = {1, 2};
  current_league_id = 0;
  current_team_id = 0;
  reference_league_id = 0;
  db.update_current_league_and_team(false);
  EXPECT_EQ(current_league_id, 1);
  EXPECT_EQ(current_team_id, 1);
  EXPECT_EQ(reference_league_id, 1);

  // A manager who no longer runs his team follows the team that names him.
  auto* manager = new HUMAN_MANAGER;
  db.add_human_manager(manager);
  manager->team_id = 1;
  manager->league_id = 1;
  db.get_team(2)->human_id = manager->id;
  db.update_current_league_and_team(false);
  EXPECT_EQ(manager->team_id, 2);
  EXPECT_EQ(current_team_id, 2);

  // The scout whose reports show: the team's head scout (0: the scouting
  // association, -1), with the complete scouting system only.
  db.update_current_league_and_team(false);
  EXPECT_EQ(current_scout_id, -1);
  db.get_team(2)->head_scout = 44;
  db.update_current_league_and_team(false);
  EXPECT_EQ(current_scout_id, 44);
  db.world->use_scouts = 0;
  db.update_current_league_and_team(false);
  EXPECT_EQ(current_scout_id, -1);

  PLAYER* a = new_player();
  PLAYER* b = new_player();
  db.add_player(a);
  db.add_player(b);
  db.link_browse_players(a, b);
  EXPECT_EQ(db.get_next_player(a), b);
  EXPECT_EQ(db.get_previous_player(b), a);
  EXPECT_EQ(db.get_next_player(b), nullptr);
  EXPECT_EQ(db.get_next_player(nullptr), nullptr);
}

TEST_F(DatabaseTest, ScoutingReportsGoToTheOrganisation)
{
  TEAM* parent = new_team("P", "p");
  TEAM* affiliate = new_team("A", "a");
  db.add_team(parent, false);
  db.add_team(affiliate, false);
  affiliate->parent_team_id = 1;
  auto* scout = new COACH;
  scout->team_id = 2;
  db.add_coach(scout);

  int status = -9;
  SCOUTING_REPORT* made = db.get_scouting_report(7, scout->id, true, &status);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(made->team_id, 1);
  EXPECT_EQ(parent->scouting_set.find(7), made);
  EXPECT_EQ(db.get_scouting_report(7, scout->id, false), made);

  SCOUTING_REPORT* association = db.get_scouting_report(7, -1, true);
  EXPECT_EQ(db.scouting_set.find(7), association);
  EXPECT_EQ(db.get_scouting_report(8, 0, true, &status), nullptr);
  EXPECT_EQ(status, 0) << "scout 0 given back";
  EXPECT_EQ(db.get_scouting_report(8, 5, false, &status), nullptr);
  EXPECT_EQ(status, 5);
}

TEST_F(DatabaseTest, InjuryFinderAndDraw)
{
  auto* sprain = new INJURY_TYPE;
  sprain->name.set("Ankle Sprain");
  sprain->areas[0] = 1;
  sprain->frequency = 5;
  sprain->min_age = 10;
  sprain->max_age = 45;
  auto* never = new INJURY_TYPE;
  never->name.set("Never");
  never->areas[0] = 1;
  never->kind = 11;
  never->frequency = 100;
  db.injuries.add(sprain);
  db.injuries.add(never);
  EXPECT_EQ(db.find_injury_by_name("ankle sprain"), sprain);
  EXPECT_EQ(db.find_injury_by_name(""), nullptr);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(db.pick_random_injury(1, 30, false, nullptr), sprain);
  EXPECT_EQ(db.pick_random_injury(2, 30, false, nullptr), nullptr);
  EXPECT_EQ(db.pick_random_injury(1, 50, false, nullptr), nullptr);
}

TEST_F(DatabaseTest, ClearDatabaseShowsEveryStepAndLeavesNothingToFind)
{
  db.add_player(new_player());
  db.get_temporary_player(nullptr, 0, -1);
  db.add_team(new_team("A", "a"), false);
  auto* coach = new COACH;
  db.add_coach(coach);
  db.add_human_manager(new HUMAN_MANAGER);
  db.add_trade(new TRADE);
  db.world = new WORLD;
  db.database_loaded = 1;
  PLAYER* loaned = new_player();
  loaned->retired = 1;
  loaned->loan_team_id = 1;
  db.add_player(loaned);
  db.rebuild_status_lists();
  db.selected_players.add(loaned);

  set_progress_text_hook(record_progress);
  for (uint8 active : {0, 1}) {
    SCOPED_TRACE(active);
    db.text_database_active = active;
    progress_texts.clear();
    db.clear_database();
    std::vector<std::string> expected = {
        "Closing faces...", "Closing players...", "Closing teams...", "Closing coaches...",
        "Closing human managers...", "Closing contract offers...", "Closing trades...",
        "Closing names...", "Closing parks...", "Closing park models...", "Closing weather...",
        "Closing injuries...", "Closing off field injuries...", "Closing scouting sets...",
        "Closing messages...", "Closing storylines...", "Closing bookmark page links...",
        "Closing recent page links..."};
    if (active)
      expected.push_back("Closing text data...");
    expected.push_back("Closing world object...");
    expected.push_back("Closing...");
    EXPECT_EQ(progress_texts, expected);
  }
  EXPECT_EQ(db.get_player_by_id(1), nullptr);
  EXPECT_EQ(db.get_player_by_id(-1), nullptr);
  EXPECT_EQ(db.get_team(1), nullptr);
  EXPECT_EQ(db.get_coach(1), nullptr);
  EXPECT_EQ(db.get_human_manager(1), nullptr);
  EXPECT_EQ(db.get_trade(1), nullptr);
  EXPECT_EQ(db.current_manager, nullptr);
  EXPECT_EQ(db.world, nullptr);
  EXPECT_EQ(db.database_loaded, 0);
  // No list is left pointing at a deleted player.
  EXPECT_EQ(db.loaned_players.count, 0);
  EXPECT_EQ(db.selected_players.count, 0);
  EXPECT_EQ(db.active_coaches.count, 0);

  // The same object serves the next game.
  PLAYER* next = new_player();
  db.add_player(next);
  EXPECT_EQ(next->id, 1);
}

TEST_F(DatabaseTest, DestroyingSavesOnlyALoadedGame)
{
  build_database_file_table();
  {
    DATABASE never_loaded("A");
  }
  EXPECT_FALSE(path_exists(dirs.saved_games() + "/A.lg"));
  {
    DATABASE loaded("B");
    loaded.database_loaded = 1;
  }
  // The destructor's save ran to its end (an empty game writes no world).
  EXPECT_TRUE(path_exists(dirs.saved_games() + "/B.lg/flag_save_completed.dat"));
}

TEST_F(DatabaseTest, InvalidIdsAndFaceRecords)
{
  db.report_invalid_id("player", 5, "team_id", 99);  // logged only

  DATA_FILE* file = nullptr;
  PERSON_FACE temporary(PERSON_TYPE_PLAYER, -2);
  PERSON_FACE face(PERSON_TYPE_COACH, 4);
  int counter = 0;
  EXPECT_TRUE(db.save_face_record(nullptr, file, 1, &counter));
  EXPECT_TRUE(db.save_face_record(&temporary, file, 1, &counter));
  EXPECT_TRUE(db.save_face_record(&face, file, 1, &counter));
  EXPECT_EQ(counter, 1);
  EXPECT_FALSE(db.save_face_record(&face, file, 2, &counter)) << "no file to write to";

  // save -> load -> save gives the same bytes.
  FOLDER folder = MODEL_TEST_FOLDERS::folder_at(dirs.root() + "/faces");
  face.style_flag = 1;
  face.variant = 7;
  face.refresh_flags[2] = 0;
  file = folder.open_data_file("a.dat", DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
  ASSERT_TRUE(db.save_face_record(&face, file, 2, &counter));
  close_data_file(file);
  PERSON_FACE loaded;
  file = folder.open_data_file("a.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
  ASSERT_TRUE(loaded.get_from_data_device(file));
  close_data_file(file);
  file = folder.open_data_file("b.dat", DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
  ASSERT_TRUE(db.save_face_record(&loaded, file, 2, &counter));
  close_data_file(file);
  std::string first = read_file_bytes(dirs.root() + "/faces/a.dat");
  EXPECT_EQ(first.size(), 1u + 11u);
  EXPECT_EQ(first, read_file_bytes(dirs.root() + "/faces/b.dat"));
}

TEST_F(DatabaseTest, TradeListsAndMessageQueries)
{
  TEAM* human = new_team("H", "h");
  human->human_team = 1;
  db.add_team(new_team("C", "c"), false);
  db.add_team(human, false);
  auto make_trade = [&](int t1, int t2, bool offered, int player) {
    auto* trade = new TRADE;
    trade->team1_id = t1;
    trade->team2_id = t2;
    trade->offered = offered;
    trade->players1[0] = player;
    db.add_trade(trade);
    return trade;
  };
  TRADE* to_human = make_trade(1, 2, true, 5);
  TRADE* to_computer = make_trade(2, 1, true, 6);
  make_trade(1, 2, false, 7);  // not offered
  make_trade(1, 2, true, 0);   // no items
  PTRARRAY list;
  db.get_outgoing_trades(&list, 1, false, true);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.get(0), to_human);
  db.get_outgoing_trades(&list, 2, false, true);
  EXPECT_EQ(list.count, 0) << "second team not human-run";
  db.get_outgoing_trades(&list, 2, true, true);
  EXPECT_EQ(list.count, 1);
  db.get_incoming_trades(&list, 1, true);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.get(0), to_computer);

  auto add_message = [&](int day, int hype, int player, int team, int importance) {
    auto* m = new MAIL_MESSAGE;
    m->id = db.messages.count + 1;
    m->date.set(day, 5, 2030);
    m->hype = static_cast<int16>(hype);
    m->player_ids[4] = player;
    m->team_ids[0] = team;
    m->importance = static_cast<int16>(importance);
    m->sender_type = 3;
    db.messages.add(m);
    return m;
  };
  MAIL_MESSAGE* older = add_message(1, 9, 8, 1, 2);
  MAIL_MESSAGE* low_hype = add_message(2, 1, 8, 1, 2);
  MAIL_MESSAGE* high_hype = add_message(2, 5, 8, 0, 0);
  MAIL_MESSAGE* deleted = add_message(3, 5, 8, 1, 2);
  deleted->deleted = 1;
  db.get_messages_about_player(&list, 8);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.get(0), high_hype);
  EXPECT_EQ(list.get(1), low_hype);
  EXPECT_EQ(list.get(2), older);
  db.get_messages_about_team(&list, 1);
  EXPECT_EQ(list.count, 2) << "importance 0 and deleted left out";

  auto* entry = new MESSAGE_RECIPIENT;
  entry->message_id = 1;
  entry->manager_id = 2;
  db.message_recipients.add(entry);
  EXPECT_TRUE(db.all_recipients_are_manager(1, 2));
  EXPECT_FALSE(db.all_recipients_are_manager(1, 3));
  entry->removed = 1;
  EXPECT_TRUE(db.all_recipients_are_manager(1, 3));
  list.remove_all();
}

TEST_F(DatabaseTest, ParkChoices)
{
  auto add_park = [&](const char* name, int city) {
    auto* park = new PARK;
    park->name.set(name);
    park->city_id = city;
    db.add_park(park);
    return park;
  };
  add_park("Harbor Field", 4);
  PARK* spring = add_park("Spring Ballpark", 0);
  PARK* home = add_park("Riverton Stadium", 7);
  EXPECT_EQ(db.get_default_park_id(), spring->id);

  CITY riverton, elsewhere, other_riverton;
  riverton.id = 7;
  riverton.name.set("Riverton");
  other_riverton.id = 8;
  other_riverton.name.set("Riverton");
  elsewhere.id = 9;
  elsewhere.name.set("Elsewhere");
  EXPECT_EQ(db.get_park_id_for_city(&riverton), home->id);
  EXPECT_EQ(db.get_park_id_for_city(&other_riverton), 0) << "name matches, city does not";
  TEAM* team = new_team("Elsewhere", "Nine");
  team->city_id = 9;
  team->park_id = 1;
  db.add_team(team, false);
  EXPECT_EQ(db.get_park_id_for_city(&elsewhere), 1) << "the park of the city's team";
  EXPECT_EQ(db.get_park_id_for_city(nullptr), 0);
}
