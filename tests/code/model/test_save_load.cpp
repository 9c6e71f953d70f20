// Saving and loading a game: the save -> load -> save round trip, the
// auto-save transaction when a file's write fails or the program stops half
// way, and the outcome of loading damaged or foreign files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "coach.h"
#include "config_file.h"
#include "contract_offer.h"
#include "data_file.h"
#include "database.h"
#include "database_load.h"
#include "database_save.h"
#include "human_manager.h"
#include "injury.h"
#include "league.h"
#include "mail_message.h"
#include "msgbox.h"
#include "park.h"
#include "person_name.h"
#include "ruft_random.h"
#include "player.h"
#include "saved_game_file.h"
#include "saved_games_list.h"
#include "storyline_engine.h"
#include "../../ruft_libs/platform/support/memory_limit.h"
#include "support/model_test_support.h"
#include "team.h"
#include "trade.h"
#include "weather.h"
#include "world.h"
#include "support/record_io_support.h"

namespace fs = std::filesystem;

namespace {

// ---- Message boxes: recorded, answered by title (OK unless told).

struct BOX {
  std::string title, text;
  int kind;
};
std::vector<BOX> boxes;
std::map<std::string, int> answers;

int answer_box(const char* title, const char* text, int kind)
{
  boxes.push_back({title ? title : "", text ? text : "", kind});
  auto it = answers.find(title ? title : "");
  return it != answers.end() ? it->second : MSGBOX_ANSWER_OK;
}

bool saw_box_containing(const std::string& part)
{
  for (const BOX& box : boxes)
    if (box.text.find(part) != std::string::npos || box.title == part)
      return true;
  return false;
}


// ---- Save hooks

std::string fail_file;  // this file's write fails
int crash_at = 0;       // the process ends before the crash_at-th file
int files_seen = 0;
std::vector<std::string> files_written;  // every file the hook let through, in order

bool write_hook(const char* name)
{
  ++files_seen;
  files_written.push_back(name);
  if (crash_at > 0 && files_seen == crash_at)
    _exit(0);
  // World texts are scrambled with random bytes: the same seed writes the same file.
  if (std::strcmp(name, "world.dat") == 0)
    seed_random(get_platform_random(), 1234);
  return fail_file != name;
}

int crash_at_move = 0;  // the process ends before the crash_at_move-th move
int moves_seen = 0;

bool move_hook(const char*)
{
  if (crash_at_move > 0 && ++moves_seen == crash_at_move)
    _exit(0);
  return true;
}

const CALENDAR_DATE fixed_save_time = [] {
  CALENDAR_DATE date;
  date.set_date_time(17, 12, 2026, 20, 15, 30);
  return date;
}();

// ---- A small game with every list filled

void fill_game(DATABASE* db, int player_count)
{
  auto* world = new WORLD;
  db->world = world;
  world->current_date.set(1, 4, 2030);
  current_league_id = 1;  // the interface's league, kept in world.dat
  world->rts_speed = 0;  // as every load leaves it: the real-time simulation paused
  world->world_tag.set("WORLDKEY-0123456789");
  world->league_file_name.set("Test League.lg");
  world->game_folder_text.set("Test League.lg");
  // A world file without continents is read back with the six defaults.
  auto* continent = new CONTINENT;
  continent->name.set("Europe");
  continent->abbreviation.set("EUR");
  world->add_continent(continent);
  const char* nation_names[] = {"Japan", "South Africa", "USA"};  // in name order
  for (int i = 0; i < 3; ++i) {
    auto* nation = new NATION;
    nation->id = i + 1;
    nation->name.set(nation_names[i]);
    // The texts and the language share that loading fills in when missing.
    nation->fill_abbreviation();
    nation->short_name.set(nation_names[i]);
    nation->untranslated_name.set(nation_names[i]);
    nation->untranslated_abbreviation = nation->abbreviation;
    nation->demonym.set(nation_names[i]);
    nation->add_language(default_language_id(), 100);
    world->nations.add(nation);
  }
  auto* league = new LEAGUE;
  league->league_id = 1;
  league->name.set("Test League");
  league->abbr.set("TL");
  world->leagues.add(league);

  for (int i = 0; i < 4; ++i) {
    auto* park = new PARK;
    park->name.format("Park %d", i + 1);
    park->defaults_set = 1;
    db->add_park(park);
  }
  for (int i = 0; i < 4; ++i) {
    auto* team = new TEAM;
    team->name.format("City %d", i + 1);
    team->nickname.format("Nicks %d", i + 1);
    team->abbr.format("C%d", i + 1);
    team->league_id = 1;
    team->nation_id = 1;
    team->park_id = i + 1;
    team->background_color_id = 0xFF102030u;
    team->aux_color = 0xFF405060u;
    team->text_color_id = 0xFF708090u;
    team->logo_file_name.format("logo_%d.png", i + 1);
    db->add_team(team, false);
  }
  // The consistency pass deletes a league whose divisions hold no team.
  league->add_sub_league()->add_division()->team_ids = {1, 2, 3, 4};
  auto* first_team = static_cast<TEAM*>(db->teams.get(0));
  first_team->human_team = 1;
  first_team->human_id = 1;

  for (int i = 0; i < 10; ++i) {
    auto* name = new PERSON_NAME;
    name->id = i + 1;
    name->base_spelling.format("Name%d", i);
    name->is_first_name = i % 2;
    name->is_nick_name = i == 9;
    db->names.add(name);
  }
  for (int i = 0; i < player_count; ++i) {
    auto* player = create_new_player(nullptr, 1 + i % 9);
    RUFT_STRING text;
    text.format("First%d", i);
    player->set_first_name(text.c_str(), db);
    text.format("Last%d", i);
    player->set_last_name(text.c_str(), db);
    player->date_of_birth.set(1 + i % 28, 1 + i % 12, 1990 + i % 15);
    player->nation_id = 1;
    // Retired players belong to no team (the consistency pass releases them).
    if (i % 10 == 9 || i % 17 == 16) {
      player->free_agent = 1;
    } else {
      player->team_id = 1 + i % 4;
      player->organization_id = player->team_id;
      player->league_id = 1;
    }
    player->retired = i % 17 == 16 ? 1 : 0;
    player->import_id_3.format("imp%d", i);
    db->add_player(player);
    player->face = new PERSON_FACE(0, player->id);
    player->face->variant = 7;
    player->face_kind = 1;
  }
  for (int i = 0; i < 4; ++i) {
    auto* coach = new COACH;
    RUFT_STRING text;
    text.format("Coach%d", i);
    coach->set_first_name(text.c_str(), db);
    coach->set_last_name("Staff", db);
    coach->team_id = i + 1;
    coach->league_id = 1;
    coach->organization_id = i + 1;
    coach->nation_id = 1;
    coach->occupation = 2;
    db->add_coach(coach);
  }
  auto* manager = new HUMAN_MANAGER;
  manager->set_first_name("Max", db);
  manager->set_last_name("Manager", db);
  manager->team_id = 1;
  manager->league_id = 1;
  manager->organization_id = 1;
  manager->nation_id = 1;
  manager->commissioner = 1;
  db->add_human_manager(manager);

  for (int i = 0; i < 3; ++i) {
    auto* weather = new WEATHER;
    weather->weather_id = i + 1;
    db->weather.add(weather);
  }
  // A free agent's offer (kept) and a withdrawn one.
  for (int i = 0; i < 2; ++i) {
    auto* offer = new CONTRACT_OFFER;
    offer->player_id = 10;
    offer->team_id = 2;
    offer->date = world->current_date;
    offer->void_flag = i;
    db->add_contract_offer(offer);
  }
  auto* trade = new TRADE;
  trade->team1_id = 1;
  trade->team2_id = 2;
  trade->players1[0] = 1;
  trade->players2[0] = 2;
  db->add_trade(trade);
  auto* log = new TRADE_LOG;
  log->trade_id = 1;
  db->trade_logs.add(log);
  for (int i = 0; i < 3; ++i) {
    auto* message = new MAIL_MESSAGE;
    message->id = i + 1;
    message->date = world->current_date;
    message->set_subject("Subject");
    message->set_body("Body text");
    db->messages.add(message);
  }
  db->messages.add(nullptr);  // an empty slot gets a placeholder
  auto* recipient = new MESSAGE_RECIPIENT;
  recipient->id = 1;
  recipient->message_id = 1;
  recipient->manager_id = 1;
  db->message_recipients.add(recipient);
  for (int i = 0; i < 2; ++i) {
    auto* report = new SCOUTING_REPORT;
    report->init(i + 1, -1);
    db->add_scouting_report(report);
  }
  auto* storyline = new STORYLINE;
  storyline->id = 1;
  storyline->name.set("Comeback");
  storyline->times_used = 3;
  db->storyline_engine->storylines.add(storyline);
  db->storyline_engine->event_frequency[5] = 40;
  db->database_loaded = 1;
}

class SaveLoadTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    DATABASE::use_sql_db_in_newly_created_databases = false;
    build_database_file_table();
    write_file_bytes(dirs.cust_data() + "/database/off_field_injuries_english.txt",
                     "// code, restricted, first year, text\n3,0,0,Car accident\n4,1,2005,Fight\n");
    gs_dat_file_mode = ODFM_AUTO_BACKUP;
    save_time_override = &fixed_save_time;
    database_file_write_hook = write_hook;
    database_file_move_hook = move_hook;
    crash_at_move = 0;
    moves_seen = 0;
    fail_file.clear();
    crash_at = 0;
    files_seen = 0;
    boxes.clear();
    answers.clear();
    set_msgbox_hook(answer_box);
    std::error_code ignored;
    fs::remove_all(game_path(), ignored);
  }
  void TearDown() override
  {
    delete db;
    db = nullptr;
    current_database = nullptr;
    set_msgbox_hook(nullptr);
    database_file_write_hook = nullptr;
    database_file_move_hook = nullptr;
    save_time_override = nullptr;
    DATABASE::protection_mode = 0;
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }

  // A new game, saved once (state A).
  void make_saved_game(int players = 40)
  {
    db = new DATABASE("Test League");
    current_database = db;
    ASSERT_TRUE(db->prepare_game_folders());
    fill_game(db, players);
    ASSERT_TRUE(db->save_database(false, false));
  }

  // Closes the game and opens it again in a new database object.
  bool reload(int expected_mode = 4)
  {
    db->database_loaded = 0;
    delete db;
    db = new DATABASE("Test League");
    current_database = db;
    boxes.clear();
    return db->load_database(expected_mode, true, false);
  }

  std::string game_path(const char* name = nullptr) const
  {
    std::string path = dirs.saved_games() + "/Test League.lg";
    return name ? path + "/" + name : path;
  }

  // Every .dat of the game folder, the header's save time blanked.
  std::map<std::string, std::string> dat_files(bool with_text_data = false) const
  {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(game_path())) {
      std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.size() < 4 || name.substr(name.size() - 4) != ".dat" ||
          name.rfind("flag_", 0) == 0 || (!with_text_data && name == "text_data.dat"))
        continue;
      files[name] = without_save_time(read_file_bytes(entry.path().string()));
    }
    return files;
  }

  PLAYER* player(int id) { return db->get_player_by_id(id); }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
};

}  // namespace

TEST_F(SaveLoadTest, SaveLoadSaveWritesTheSameBytes)
{
  make_saved_game();
  auto first = dat_files();
  ASSERT_GE(first.size(), 15u);
  EXPECT_TRUE(path_exists(game_path("flag_save_completed.dat")));
  EXPECT_FALSE(path_exists(game_path("flag_save_started.dat")));
  EXPECT_TRUE(path_exists(dirs.saved_games() + "/Test League.lg/messages/message1.txt"));

  ASSERT_TRUE(reload());
  EXPECT_EQ(load_status, LOAD_STATUS_LOADED);
  EXPECT_EQ(db->players.count, 40);
  EXPECT_STREQ(player(5)->get_last_name_text().c_str(), "Last4");
  EXPECT_EQ(db->teams.count, 4);
  EXPECT_EQ(db->messages.count, 4);
  EXPECT_TRUE(static_cast<MAIL_MESSAGE*>(db->messages.get(3))->deleted);  // the placeholder
  EXPECT_EQ(db->off_field_injuries.count, 2);
  ASSERT_NE(db->current_manager, nullptr);
  EXPECT_STREQ(db->current_manager->get_last_name_text().c_str(), "Manager");
  EXPECT_EQ(player(10)->contract_offers.count, 1);  // the withdrawn offer stays off
  EXPECT_EQ(db->storyline_engine->event_frequency[5], 40);
  ASSERT_NE(player(3)->face, nullptr);
  EXPECT_EQ(db->scouting_set.get_count(), 2);

  ASSERT_TRUE(db->save_database(false, false));
  auto second = dat_files();
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first)
    EXPECT_EQ(first_difference(bytes, second[name]), std::string::npos)
        << name << " differs after save -> load -> save (sizes " << bytes.size() << ", "
        << second[name].size() << ")";
}

TEST_F(SaveLoadTest, TextDatabaseTravelsInTextData)
{
  DATABASE::use_sql_db_in_newly_created_databases = true;
  db = new DATABASE("Test League");
  current_database = db;
  ASSERT_TRUE(db->prepare_game_folders());
  ASSERT_TRUE(db->init_sql_db());
  fill_game(db, 10);
  ASSERT_TRUE(db->save_database(false, false));
  std::string archive = read_file_bytes(game_path("text_data.dat"));
  ASSERT_GE(archive.size(), 4u);
  EXPECT_EQ(archive.substr(0, 2), "PK");
  EXPECT_NE(archive.find("text_data.sqlite3"), std::string::npos);
  ASSERT_TRUE(reload());
  EXPECT_TRUE(path_exists(game_path("temp/text_data.sqlite3")));
  EXPECT_NE(db->text_database, nullptr);
}

TEST_F(SaveLoadTest, FailedWriteRollsBackToThePreviousSave)
{
  for (const char* file : {"names.dat", "players.dat", "teams.dat", "messages.dat", "faces.dat",
                           "world.dat"}) {
    SCOPED_TRACE(file);
    SetUp();
    make_saved_game(20);
    // A second save, so that auto-save holds files too.
    ASSERT_TRUE(db->save_database(false, false));
    auto state_a = dat_files();

    player(1)->set_last_name("Changed", db);
    fail_file = file;
    boxes.clear();
    EXPECT_FALSE(db->save_database(false, false));
    EXPECT_TRUE(saw_box_containing("successfully restored the database files"));
    EXPECT_TRUE(path_exists(game_path("flag_save_completed.dat")));
    EXPECT_FALSE(path_exists(game_path("flag_save_started.dat")));
    EXPECT_EQ(dat_files(), state_a);

    fail_file.clear();
    ASSERT_TRUE(reload());
    EXPECT_EQ(load_status, LOAD_STATUS_LOADED);
    EXPECT_STREQ(player(1)->get_last_name_text().c_str(), "Last0");
    TearDown();
  }
}

TEST_F(SaveLoadTest, InterruptedSaveIsRepairedOnTheNextLoad)
{
  // The process ends before the k-th database file of the save; the last k
  // lets world.dat through and stops at the file after it.
  int after_world = 0;
  {
    SetUp();
    make_saved_game(20);
    files_written.clear();
    ASSERT_TRUE(db->save_database(false, false));
    for (size_t i = 0; i < files_written.size(); ++i)
      if (files_written[i] == "world.dat")
        after_world = static_cast<int>(i) + 2;
    ASSERT_GT(after_world, 0);
    ASSERT_LE(static_cast<size_t>(after_world), files_written.size());
    EXPECT_EQ(files_written[after_world - 1], "games_in_progress.dat");
    TearDown();
  }
  for (int k : {1, 3, 6, 11, 15, after_world}) {
    SCOPED_TRACE(k);
    SetUp();
    make_saved_game(20);
    ASSERT_TRUE(db->save_database(false, false));
    auto state_a = dat_files();

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      player(1)->set_last_name("Changed", db);
      crash_at = k;
      files_seen = 0;
      db->save_database(false, false);
      _exit(3);  // the save was to stop before its end
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(path_exists(game_path("flag_save_started.dat")));
    EXPECT_FALSE(path_exists(game_path("flag_save_completed.dat")));

    ASSERT_TRUE(reload());
    EXPECT_EQ(load_status, LOAD_STATUS_LOADED);
    EXPECT_TRUE(saw_box_containing("A problem occurred the last time you saved"));
    EXPECT_TRUE(saw_box_containing("Success"));
    EXPECT_FALSE(path_exists(game_path("flag_save_started.dat")));
    const auto state_after = dat_files();
    EXPECT_EQ(state_after.size(), state_a.size());
    for (const auto& [name, bytes] : state_a) {
      auto it = state_after.find(name);
      ASSERT_NE(it, state_after.end()) << name;
      EXPECT_EQ(first_difference(bytes, it->second), std::string::npos)
          << name << " differs from the previous save";
    }
    EXPECT_STREQ(player(1)->get_last_name_text().c_str(), "Last0");
    bool incident = false;
    for (const auto& entry : fs::directory_iterator(game_path()))
      incident = incident || entry.path().filename().string().rfind("incident_", 0) == 0;
    EXPECT_TRUE(incident);
    TearDown();
  }
}

TEST_F(SaveLoadTest, SaveStoppedWhileMovingThePreviousFilesLosesNothing)
{
  // auto-save holds an older save than the game folder; the process ends
  // after some files were moved.
  for (int m : {1, 4, 9, 16}) {
    SCOPED_TRACE(m);
    SetUp();
    make_saved_game(20);
    player(1)->set_last_name("Second save", db);
    ASSERT_TRUE(db->save_database(false, false));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      player(1)->set_last_name("Third save", db);
      crash_at_move = m;
      db->save_database(false, false);
      _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(reload());
    EXPECT_EQ(load_status, LOAD_STATUS_LOADED);
    EXPECT_STREQ(player(1)->get_last_name_text().c_str(), "Second save");
    TearDown();
  }
}

TEST_F(SaveLoadTest, InterruptedSaveCancelledLeavesTheGameClosed)
{
  make_saved_game(10);
  ASSERT_TRUE(db->save_database(false, false));
  write_file_bytes(game_path("flag_save_started.dat"), "2026-12-17 20:00:00\tStarted\n");
  answers["Database Problem"] = MSGBOX_ANSWER_CANCEL;
  EXPECT_FALSE(reload());
  EXPECT_EQ(load_status, LOAD_STATUS_REPAIR_CANCELLED);
  EXPECT_EQ(db->world, nullptr);
  EXPECT_EQ(db->players.count, 0);
}

namespace {

// Damage applied to a saved game before it is loaded again.
enum DAMAGE { WRONG_MAGIC, TRUNCATE, NEWER_VERSION, FLIP_LAST_BYTE, REMOVE, EMPTY };

struct BAD_INPUT_CASE {
  const char* label;
  const char* file;
  DAMAGE damage;
  int protection_mode;
  int32 expected_status;
  const char* expected_text;  // in one of the boxes shown
};

}  // namespace

TEST_F(SaveLoadTest, BadInputGivesItsOutcomeAndLeavesNothingOpen)
{
  const BAD_INPUT_CASE cases[] = {
      {"world magic", "world.dat", WRONG_MAGIC, 0, LOAD_STATUS_OTHER_VERSION,
       "created with an earlier version"},
      {"world missing", "world.dat", REMOVE, 0, LOAD_STATUS_WORLD_MISSING,
       "the file world.dat is missing"},
      {"players truncated", "players.dat", TRUNCATE, 0, LOAD_STATUS_READ_CANCELLED,
       "Could not load players file"},
      {"world truncated", "world.dat", TRUNCATE, 0, LOAD_STATUS_READ_CANCELLED,
       "Could not load world file"},
      {"coaches newer", "coaches.dat", NEWER_VERSION, 0, LOAD_STATUS_READ_CANCELLED,
       NEWER_BUILD_MESSAGE},
      {"teams empty", "teams.dat", EMPTY, 0, LOAD_STATUS_READ_CANCELLED,
       "Could not load teams file"},
      {"names missing", "names.dat", REMOVE, 0, LOAD_STATUS_READ_CANCELLED,
       "Could not load names file"},
      {"teams hash", "teams.dat", FLIP_LAST_BYTE, 3, LOAD_STATUS_READ_CANCELLED,
       "Could not load teams file"},
      {"offers hash", "offers.dat", FLIP_LAST_BYTE, 1, LOAD_STATUS_READ_CANCELLED,
       "Could not load offers file"},
      {"challenge world hash", "world.dat", FLIP_LAST_BYTE, 1, LOAD_STATUS_READ_CANCELLED,
       "Could not load world file: error 2"},
  };
  for (const BAD_INPUT_CASE& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    db = new DATABASE("Test League");
    current_database = db;
    ASSERT_TRUE(db->prepare_game_folders());
    fill_game(db, 15);
    DATABASE::protection_mode = c.protection_mode;
    if (c.protection_mode == 1)
      db->protection_data = new DB_PROTECTION_DATA(db);
    ASSERT_TRUE(db->save_database(false, false));

    std::string path = game_path(c.file);
    std::string bytes = read_file_bytes(path);
    switch (c.damage) {
      case WRONG_MAGIC: bytes.replace(1, 4, "XXXX"); break;
      case TRUNCATE: bytes.resize(bytes.size() - 7); break;
      case NEWER_VERSION: bytes[111] = static_cast<char>(bytes[111] + 1); break;
      case FLIP_LAST_BYTE: bytes.back() = static_cast<char>(bytes.back() ^ 0x5A); break;
      case EMPTY: bytes.clear(); break;
      case REMOVE: break;
    }
    if (c.damage == REMOVE)
      fs::remove(path);
    else
      write_file_bytes(path, bytes);

    answers["Database Problem"] = MSGBOX_ANSWER_CANCEL;
    EXPECT_FALSE(reload());
    EXPECT_EQ(load_status, c.expected_status);
    EXPECT_TRUE(saw_box_containing(c.expected_text)) << c.expected_text;
    EXPECT_EQ(db->world, nullptr);
    EXPECT_EQ(db->players.count, 0);
    EXPECT_EQ(db->database_loaded, 0);
    TearDown();
  }
}

TEST_F(SaveLoadTest, OnlyWorldDatHasItsMagicChecked)
{
  // A record file whose magic is damaged but whose header is otherwise right
  // still loads; world.dat's generation check is the one that sees the magic.
  make_saved_game(12);
  for (const char* name : {"teams.dat", "players.dat"}) {
    std::string bytes = read_file_bytes(game_path(name));
    bytes.replace(1, 4, "XXXX");
    write_file_bytes(game_path(name), bytes);
  }
  answers["Database Problem"] = MSGBOX_ANSWER_CANCEL;
  ASSERT_TRUE(reload());
  EXPECT_EQ(load_status, LOAD_STATUS_LOADED);
  EXPECT_EQ(db->teams.count, 4);
  EXPECT_STREQ(player(5)->get_last_name_text().c_str(), "Last4");
}

TEST_F(SaveLoadTest, FailedReadRestoresThePreviousSave)
{
  make_saved_game(12);
  player(2)->set_last_name("Second", db);
  ASSERT_TRUE(db->save_database(false, false));  // auto-save now holds the first save
  std::string teams = read_file_bytes(game_path("teams.dat"));
  teams.resize(teams.size() / 2);
  write_file_bytes(game_path("teams.dat"), teams);

  ASSERT_TRUE(reload());
  EXPECT_EQ(load_status, LOAD_STATUS_LOADED);
  EXPECT_TRUE(saw_box_containing("Could not load teams file"));
  EXPECT_TRUE(saw_box_containing("Database Restored"));
  EXPECT_STREQ(player(2)->get_last_name_text().c_str(), "Last1");  // the first save's state
}

TEST_F(SaveLoadTest, FailedReadWithoutAutoSaveGivesNoRestore)
{
  make_saved_game(12);
  std::string players = read_file_bytes(game_path("players.dat"));
  players.resize(players.size() - 3);
  write_file_bytes(game_path("players.dat"), players);
  gs_dat_file_mode = ODFM_PLAIN_SAVE;
  EXPECT_FALSE(reload());
  EXPECT_EQ(load_status, LOAD_STATUS_NO_RESTORE);
  EXPECT_TRUE(saw_box_containing("The auto-save feature is not activated or did not work."));
  EXPECT_EQ(db->world, nullptr);
}

TEST_F(SaveLoadTest, PlayersOfAnotherSaveAreRefused)
{
  make_saved_game(12);
  std::string old_players = read_file_bytes(game_path("players.dat"));
  CALENDAR_DATE later = fixed_save_time;
  later.minute = 16;
  save_time_override = &later;
  ASSERT_TRUE(db->save_database(false, false));
  write_file_bytes(game_path("players.dat"), old_players);
  answers["Database Problem"] = MSGBOX_ANSWER_CANCEL;
  EXPECT_FALSE(reload());
  EXPECT_TRUE(saw_box_containing("Could not load players file"));
}

// A players.dat whose last player's id was changed to about 50 million: the
// load drops that player (an id far beyond the 12 read) instead of making
// placeholders for every id up to it, and stays within memory.
TEST_F(SaveLoadTest, DamagedPlayerIdFarBeyondTheFileIsDropped)
{
  if (!memory_limit_supported())
    GTEST_SKIP() << "address-space limits do not work under sanitizers";
  make_saved_game(12);
  // The player's id is stored as an int32 followed by his two name ids.
  PLAYER* last = player(12);
  ASSERT_NE(last, nullptr);
  std::string pattern(12, '\0');
  const int32 fields[3] = {last->id, last->first_name_id, last->last_name_id};
  std::memcpy(pattern.data(), fields, sizeof(fields));
  std::string bytes = read_file_bytes(game_path("players.dat"));
  const size_t at = bytes.find(pattern);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(pattern, at + 1), std::string::npos);
  const int32 damaged = 50000000;
  std::memcpy(bytes.data() + at, &damaged, 4);
  write_file_bytes(game_path("players.dat"), bytes);

  const std::string problem = run_with_memory_limit([this] {
    return reload() && load_status == LOAD_STATUS_LOADED && db->players.count == 11 &&
           !db->get_player_by_id(12) && player(11) && player(11)->id == 11;
  }, 512, 1024);  // a whole load may start threads, each with its own arena
  EXPECT_EQ(problem, "");
}

TEST_F(SaveLoadTest, SaveOfAClosedGameWritesNothing)
{
  db = new DATABASE("Test League");
  current_database = db;
  ASSERT_TRUE(db->prepare_game_folders());
  write_file_bytes(game_path("flag_save_started.dat"), "x");
  EXPECT_FALSE(db->save_database(false, false));
  EXPECT_FALSE(path_exists(game_path("flag_save_started.dat")));
  EXPECT_FALSE(path_exists(game_path("world.dat")));
}

TEST_F(SaveLoadTest, JournalAndProtectedFiles)
{
  db = new DATABASE("Test League");
  current_database = db;
  ASSERT_TRUE(db->prepare_game_folders());
  fill_game(db, 5);
  DATABASE::protection_mode = 2;
  db->protection_data = new DB_PROTECTION_DATA(db);
  database_app_services.card_mode_game_open = true;
  player(2)->dummy = 1;
  player(2)->card_id.set("card-2");
  bool saved = db->save_database(true, false);
  database_app_services.card_mode_game_open = false;
  ASSERT_TRUE(saved);
  EXPECT_EQ(db->world, nullptr);  // closed after the save
  EXPECT_TRUE(path_exists(game_path("kx.dat")));
  EXPECT_FALSE(path_exists(game_path("challenge.dat")));
  std::string journal = read_file_bytes(game_path("flag_save_completed.dat"));
  EXPECT_NE(journal.find("\tStarted save_database"), std::string::npos);
  EXPECT_NE(journal.find("Successfully saved leagues"), std::string::npos);
  EXPECT_NE(journal.find("Successfully saved kx data"), std::string::npos);
  EXPECT_NE(journal.find("Finished save_database, closing flag file now\n"), std::string::npos);
  EXPECT_LT(journal.find("Successfully saved names"), journal.find("Successfully saved players"));

  // The card player stays out of players.dat; the game is a card-mode game.
  ASSERT_TRUE(reload(2));
  EXPECT_EQ(DATABASE::protection_mode, 2);
  EXPECT_TRUE(player(2)->deleted);  // his slot is a placeholder
  EXPECT_STREQ(player(3)->get_last_name_text().c_str(), "Last2");
}

TEST_F(SaveLoadTest, KindOfGameChecks)
{
  make_saved_game(5);
  EXPECT_FALSE(reload(2));  // an ordinary game where a card-mode one is expected
  EXPECT_EQ(load_status, LOAD_STATUS_WRONG_KIND);
  EXPECT_TRUE(boxes.empty());

  // More than 100 card-display players are refused in an ordinary game.
  delete db;
  db = new DATABASE("Test League");
  current_database = db;
  ASSERT_TRUE(db->prepare_game_folders());
  fill_game(db, 101);
  for (int i = 1; i <= 101; ++i)
    player(i)->card_display = 1;
  ASSERT_TRUE(db->save_database(false, false));
  EXPECT_FALSE(reload());
  EXPECT_EQ(load_status, LOAD_STATUS_WRONG_KIND);
}

TEST_F(SaveLoadTest, OptionalFilesMayBeMissingAndBrokenFacesOnlyStopTheFaces)
{
  make_saved_game(12);
  for (const char* name : {"weather.dat", "scouting.dat", "human_managers.dat", "offers.dat",
                           "trades.dat", "messages.dat", "games_in_progress.dat"})
    fs::remove(game_path(name));
  std::string faces = read_file_bytes(game_path("faces.dat"));
  faces.resize(173 + 5 * 12 + 3);  // five whole face records, then a cut one
  write_file_bytes(game_path("faces.dat"), faces);
  fs::remove_all(game_path("auto-save"));

  ASSERT_TRUE(reload());
  EXPECT_EQ(db->weather.count, 0);
  EXPECT_EQ(db->trades.count, 0);
  ASSERT_EQ(db->human_managers.count, 1);  // a default manager
  EXPECT_TRUE(db->current_manager->new_manager);
  int with_face = 0;
  for (int i = 1; i <= db->players.count; ++i)
    with_face += player(i)->face != nullptr;
  EXPECT_EQ(with_face, 5);
}

TEST_F(SaveLoadTest, RealTimeSimulationStateTravelsPaused)
{
  make_saved_game(5);
  WORLD* w = db->world;
  w->rts_running = 1;
  w->rts_speed = 20;
  w->rts_resume_speed = 5;
  w->rts_clock = 3600;
  w->rts_value_4 = 61;
  w->rts_target_date.set(9, 4, 2030);
  ASSERT_TRUE(db->save_database(false, false));
  ASSERT_TRUE(reload());
  w = db->world;
  EXPECT_EQ(w->rts_running, 1);
  EXPECT_EQ(w->rts_speed, 0);  // a loaded simulation waits to be continued
  EXPECT_EQ(w->rts_resume_speed, 5);
  EXPECT_EQ(w->rts_clock, 3600);
  EXPECT_EQ(w->rts_value_4, 61);
  EXPECT_EQ(w->rts_target_date.day, 9);
  EXPECT_EQ(w->rts_target_date.month, 4);
}

TEST_F(SaveLoadTest, SaveKeepsTheGameEntryOfTheSavedGamesList)
{
  // A fresh user folder has no saved_games.dat: the save makes it, quietly.
  make_saved_game(5);
  EXPECT_FALSE(saw_box_containing("Warning"));
  FOLDER saved = MODEL_TEST_FOLDERS::folder_at(dirs.saved_games());
  SAVED_GAMES_LIST list;
  ASSERT_TRUE(list.read(&saved));
  ASSERT_EQ(list.count(), 1);
  const SAVED_GAME_FILE* entry = list.get(0);
  EXPECT_STREQ(entry->game_name.c_str(), "Test League");
  EXPECT_STREQ(entry->folder_name.c_str(), "Test League.lg");
  EXPECT_EQ(fs::path(entry->folder_path.c_str()), fs::path(game_path()));
  EXPECT_EQ(entry->game_date.day, 1);
  EXPECT_EQ(entry->game_date.month, 4);
  EXPECT_EQ(entry->game_date.year, 2030);
  // The main league's name, ", " and the date as month/day/year.
  EXPECT_STREQ(entry->description.c_str(), "Test League, 04/01/2030");
  EXPECT_STREQ(entry->main_league_name.c_str(), "Test League");

  // Another game joins the list; saving again updates this game's entry
  // and leaves the other one as it was.
  SAVED_GAME_FILE* other = list.find_or_add("Other");
  other->folder_name.set("Other.lg");
  other->favourite = 1;
  ASSERT_TRUE(list.write(&saved));
  db->world->current_date.set(2, 5, 2030);
  boxes.clear();
  ASSERT_TRUE(db->save_database(false, false));
  EXPECT_FALSE(saw_box_containing("Warning"));
  ASSERT_TRUE(list.read(&saved));
  ASSERT_EQ(list.count(), 2);
  EXPECT_STREQ(list.get(0)->description.c_str(), "Test League, 05/02/2030");
  EXPECT_STREQ(list.get(1)->game_name.c_str(), "Other");
  EXPECT_EQ(list.get(1)->favourite, 1);
}

TEST_F(SaveLoadTest, DamagedSavedGamesListKeepsTheEntriesBeforeTheDamage)
{
  FOLDER saved = MODEL_TEST_FOLDERS::folder_at(dirs.saved_games());
  SAVED_GAMES_LIST list;
  for (const char* name : {"First", "Second"})
    list.find_or_add(name)->folder_name.format("%s.lg", name);
  ASSERT_TRUE(list.write(&saved));
  const std::string path = dirs.saved_games() + "/saved_games.dat";
  const std::string whole = read_file_bytes(path);
  write_file_bytes(path, whole.substr(0, whole.size() - 10));  // the second record cut short
  EXPECT_FALSE(list.read(&saved));
  ASSERT_EQ(list.count(), 1);
  EXPECT_STREQ(list.get(0)->game_name.c_str(), "First");

  // The save still lists its game beside the entry that was readable.
  make_saved_game(5);
  EXPECT_FALSE(saw_box_containing("Warning"));
  ASSERT_TRUE(list.read(&saved));
  ASSERT_EQ(list.count(), 2);
  EXPECT_STREQ(list.get(1)->game_name.c_str(), "Test League");
}

TEST_F(SaveLoadTest, SavedGamesListOfVersion4SkipsItsDroppedFields)
{
  // Version 4 carried two texts after the hosted flag and an int32 after
  // the hosted league id; the entry after a version-4 one still reads.
  FOLDER saved = MODEL_TEST_FOLDERS::folder_at(dirs.saved_games());
  DATA_FILE* file = saved.open_data_file("saved_games.dat", DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE, false);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(write_saved_game_file_header(file, "saved_games.dat", 4, 2, nullptr));
  CALENDAR_DATE no_date(0, 0, 0);
  for (const char* name : {"Alpha", "Beta"}) {
    RUFT_STRING folder_name(name);
    folder_name.append(".lg");
    for (const char* text : {name, "/games/x.lg"})
      RUFT_STRING(text).put_to_data_device(file);
    no_date.put_to_data_device(file);  // game date
    for (int i = 0; i < 3; ++i)
      RUFT_STRING("").put_to_data_device(file);  // main league, logo, logos path
    file->put_8bit(uint8(1));  // favourite
    file->put_8bit(uint8(0));  // missing
    folder_name.put_to_data_device(file);
    file->put_8bit(uint8(0));  // last loaded
    no_date.put_to_data_device(file);
    RUFT_STRING("A league, 04/01/2030").put_to_data_device(file);
    no_date.put_to_data_device(file);  // backup date
    no_date.put_to_data_device(file);  // backup game date
    file->put_8bit(uint8(1));  // hosted
    RUFT_STRING("dropped").put_to_data_device(file);
    RUFT_STRING("dropped too").put_to_data_device(file);
    file->put_32bit(int32(77));  // hosted league id
    file->put_32bit(int32(-5));  // dropped
  }
  ASSERT_TRUE(close_data_file(file));

  SAVED_GAMES_LIST list;
  ASSERT_TRUE(list.read(&saved));
  ASSERT_EQ(list.count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_STREQ(list.get(i)->game_name.c_str(), i == 0 ? "Alpha" : "Beta");
    EXPECT_EQ(list.get(i)->favourite, 1);
    EXPECT_STREQ(list.get(i)->description.c_str(), "A league, 04/01/2030");
    EXPECT_EQ(list.get(i)->online_league_hosted, 1);
    EXPECT_EQ(list.get(i)->hosted_league_id, 77);
  }
}

TEST_F(SaveLoadTest, DeadlineCountdownContinuesAfterTheSave)
{
  // The save and the load read the wall clock themselves; each expected end
  // is bounded by clock readings taken around them, whatever the time taken.
  const auto seconds = [] { return static_cast<int64>(std::time(nullptr)); };
  make_saved_game(5);
  const int64 end = seconds() + 90;
  db->world->trading_deadline_day_active = 1;
  db->world->trading_deadline_round_end = static_cast<int32>(end);
  const int64 save_from = seconds();
  ASSERT_TRUE(db->save_database(false, false));
  const int64 save_to = seconds();
  // The countdown stands still while saving and gains 5 s: end + 5 + (the
  // save's last reading - its first), which is 0 .. save_to - save_from.
  EXPECT_GE(db->world->trading_deadline_round_end, end + 5);
  EXPECT_LE(db->world->trading_deadline_round_end, end + 5 + (save_to - save_from));

  // The file holds the seconds that remained (end - the save's first
  // reading); the load adds its own reading and 10 s.
  const int64 load_from = seconds();
  ASSERT_TRUE(reload());
  const int64 load_to = seconds();
  EXPECT_GE(db->world->trading_deadline_round_end, end - save_to + load_from + 10);
  EXPECT_LE(db->world->trading_deadline_round_end, end - save_from + load_to + 10);
  EXPECT_TRUE(pending_screen_notice.pending);
  EXPECT_EQ(pending_screen_notice.kind, 18);

  // An online league's countdown is not restarted by the save: the record
  // keeps the seconds that remained, 90 less the seconds since `online_end`
  // was set.
  db->world->online = 1;
  const int64 online_end = seconds() + 90;
  db->world->trading_deadline_round_end = static_cast<int32>(online_end);
  ASSERT_TRUE(db->save_database(false, false));
  const int64 online_to = seconds();
  EXPECT_LE(db->world->trading_deadline_round_end, 90);
  EXPECT_GE(db->world->trading_deadline_round_end, online_end - online_to);
}

TEST_F(SaveLoadTest, PlainModeNeverTouchesAutoSave)
{
  CONFIG_FILE config(true);
  FOLDER settings = MODEL_TEST_FOLDERS::folder_at(dirs.root() + "/settings");
  for (int value : {3, 0}) {
    config.write(settings, "dat_file_mode", std::to_string(value).c_str());
    read_save_settings(&config, settings);
    EXPECT_EQ(gs_dat_file_mode, ODFM_AUTO_BACKUP) << value;
  }
  config.write(settings, "dat_file_mode", "1");
  read_save_settings(&config, settings);
  EXPECT_EQ(gs_dat_file_mode, ODFM_PLAIN_SAVE);
  make_saved_game(5);
  ASSERT_TRUE(db->save_database(false, false));
  EXPECT_FALSE(path_exists(game_path("auto-save")));

  // The load writes the six per-game settings it did not find into db.cfg.
  ASSERT_TRUE(reload());
  for (const char* key : {"storylines_enabled", "bb_cards_enabled", "away_uniforms_enabled",
                          "free_agents_wear_suits", "load_real_pictures", "load_photofit_files"}) {
    int value = -1;
    EXPECT_TRUE(db->config_file->read_number(*db->get_folder(DBF_SETTINGS), key, value)) << key;
  }
}

TEST_F(SaveLoadTest, HistoricalExhibitionFiles)
{
  make_saved_game(5);
  EXPECT_FALSE([&] {
    db->database_loaded = 0;
    delete db;
    db = new DATABASE("Test League");
    current_database = db;
    return db->load_database(4, true, true);
  }());
  EXPECT_EQ(load_status, LOAD_STATUS_WRONG_KIND);  // the caller wanted an exhibition file

  delete db;
  db = new DATABASE("Test League");
  current_database = db;
  ASSERT_TRUE(db->prepare_game_folders());
  fill_game(db, 5);
  db->world->extra_flag_4 = 1;  // a historical exhibition world
  ASSERT_TRUE(db->save_database(false, false));
  answers["Warning"] = MSGBOX_ANSWER_CANCEL;
  EXPECT_FALSE(reload());
  EXPECT_EQ(load_status, LOAD_STATUS_EXHIBITION_PAGE);

  answers["Warning"] = MSGBOX_ANSWER_NO;
  ASSERT_TRUE(reload());
  EXPECT_FALSE(db->world->is_historical_exhibition());  // no longer playable as an exhibition
}
