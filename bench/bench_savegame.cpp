// Saving and loading a game whose record lists are filled to the size of a
// long-running game: 24,000 players, 150 teams, 3,000 coaches, 20,000 names,
// 5,000 messages with their recipients, offers, trades, faces and reports.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "coach.h"
#include "contract_offer.h"
#include "database.h"
#include "database_load.h"
#include "database_save.h"
#include "folder.h"
#include "human_manager.h"
#include "league.h"
#include "mail_message.h"
#include "msgbox.h"
#include "park.h"
#include "person_name.h"
#include "player.h"
#include "saved_game_file.h"
#include "storyline_engine.h"
#include "team.h"
#include "trade.h"
#include "weather.h"
#include "world.h"

namespace fs = std::filesystem;

namespace {

constexpr int player_count = 24000;
constexpr int team_count = 150;
constexpr int coach_count = 3000;
constexpr int name_count = 20000;
constexpr int message_count = 5000;

int silent_box(const char*, const char*, int) { return MSGBOX_ANSWER_OK; }

FOLDER folder_at(const std::string& path)
{
  fs::create_directories(path);
  FOLDER folder;
  folder.set_path(path.c_str());
  return folder;
}

// A private folder tree with the game's aliases, made once per run.
const std::string& bench_root()
{
  static const std::string root = [] {
    std::string pattern = (fs::temp_directory_path() / "varo_bench_savegame_XXXXXX").string();
    std::string path = mkdtemp(pattern.data()) ? pattern : std::string("/tmp/varo_bench_savegame");
    setenv("HOME", path.c_str(), 1);
    register_path_alias("$SAVEDGAMES", folder_at(path + "/saved_games"));
    register_path_alias("$MYCUSTDATA", folder_at(path + "/cust_data"));
    register_path_alias("$MYAPPDATA", folder_at(path + "/app_data"));
    fs::create_directories(path + "/cust_data/database");
    std::ofstream(path + "/cust_data/database/off_field_injuries_english.txt")
        << "1,0,0,Car accident\n2,1,2000,Fight\n";
    build_database_file_table();
    set_msgbox_hook(silent_box);
    DATABASE::use_sql_db_in_newly_created_databases = false;
    static CALENDAR_DATE stamp;
    stamp.set_date_time(17, 12, 2026, 20, 0, 0);
    save_time_override = &stamp;
    static std::string to_remove = path;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(to_remove, ignored);
    });
    return path;
  }();
  return root;
}

DATABASE* make_full_game()
{
  bench_root();
  auto* db = new DATABASE("Bench League");
  current_database = db;
  db->prepare_game_folders();
  auto* world = new WORLD;
  db->world = world;
  world->current_date.set(1, 4, 2030);
  for (int i = 0; i < 60; ++i) {
    auto* nation = new NATION;
    nation->id = i + 1;
    nation->name.format("Nation %03d", i);
    world->nations.add(nation);
  }
  for (int i = 0; i < 10; ++i) {
    auto* league = new LEAGUE;
    league->league_id = i + 1;
    league->name.format("League %d", i + 1);
    world->leagues.add(league);
  }
  for (int i = 0; i < team_count; ++i) {
    auto* park = new PARK;
    park->name.format("Park %d", i);
    park->defaults_set = 1;
    db->add_park(park);
    auto* team = new TEAM;
    team->name.format("City %d", i);
    team->nickname.format("Team %d", i);
    team->league_id = 1 + i % 10;
    team->park_id = i + 1;
    team->background_color_id = team->aux_color = team->text_color_id = 0xFF336699u;
    team->logo_file_name.format("logo_%d.png", i);
    db->add_team(team, false);
  }
  for (int i = 0; i < name_count; ++i) {
    auto* name = new PERSON_NAME;
    name->id = i + 1;
    name->base_spelling.format("Name%05d", i);
    name->is_first_name = i % 2;
    db->names.add(name);
  }
  for (int i = 0; i < player_count; ++i) {
    PLAYER* player = create_new_player(nullptr, 1 + i % 9);
    RUFT_STRING text;
    text.format("First%d", i % 997);
    player->set_first_name(text.c_str(), db);
    text.format("Last%d", i % 1999);
    player->set_last_name(text.c_str(), db);
    player->date_of_birth.set(1 + i % 28, 1 + i % 12, 1980 + i % 25);
    player->nation_id = 1 + i % 60;
    player->team_id = 1 + i % team_count;
    player->organization_id = player->team_id;
    player->league_id = 1 + (player->team_id - 1) % 10;
    player->retired = i % 5 == 4;
    player->import_id_3.format("id%06d", i);
    db->add_player(player);
    player->face = new PERSON_FACE(0, player->id);
    player->face->variant = 3;
  }
  for (int i = 0; i < coach_count; ++i) {
    auto* coach = new COACH;
    RUFT_STRING coach_name;
    coach_name.format("Coach%d", i);
    coach->set_last_name(coach_name.c_str(), db);
    coach->team_id = 1 + i % team_count;
    coach->league_id = 1 + (coach->team_id - 1) % 10;
    coach->organization_id = coach->team_id;
    coach->nation_id = 1;
    db->add_coach(coach);
    coach->face = new PERSON_FACE(1, coach->id);
    coach->face->variant = 3;
  }
  auto* manager = new HUMAN_MANAGER;
  manager->set_last_name("Manager", db);
  db->add_human_manager(manager);
  for (int i = 0; i < 300; ++i) {
    auto* weather = new WEATHER;
    weather->weather_id = i + 1;
    db->weather.add(weather);
  }
  for (int i = 0; i < 1000; ++i) {
    auto* offer = new CONTRACT_OFFER;
    offer->player_id = 1 + i * 7;
    offer->date = world->current_date;
    offer->void_flag = 1;
    db->add_contract_offer(offer);
  }
  for (int i = 0; i < 300; ++i) {
    auto* trade = new TRADE;
    trade->team1_id = 1 + i % team_count;
    trade->team2_id = 1 + (i + 1) % team_count;
    db->add_trade(trade);
  }
  for (int i = 0; i < message_count; ++i) {
    auto* message = new MAIL_MESSAGE;
    message->id = i + 1;
    message->date = world->current_date;
    db->messages.add(message);
    auto* recipient = new MESSAGE_RECIPIENT;
    recipient->id = i + 1;
    recipient->message_id = i + 1;
    recipient->manager_id = 1;
    db->message_recipients.add(recipient);
  }
  for (int i = 0; i < 2000; ++i) {
    auto* report = new SCOUTING_REPORT;
    report->init(i + 1, -1);
    db->add_scouting_report(report);
  }
  db->database_loaded = 1;
  return db;
}

int64_t game_bytes()
{
  int64_t total = 0;
  for (const auto& entry : fs::directory_iterator(bench_root() + "/saved_games/Bench League.lg"))
    if (entry.is_regular_file() && entry.path().extension() == ".dat")
      total += static_cast<int64_t>(entry.file_size());
  return total;
}

void BM_SaveGame(benchmark::State& state)
{
  DATABASE* db = make_full_game();
  gs_dat_file_mode = static_cast<int32>(state.range(0));
  for (auto _ : state)
    if (!db->save_database(false, false))
      state.SkipWithError("save failed");
  state.SetBytesProcessed(state.iterations() * game_bytes());
  gs_dat_file_mode = ODFM_AUTO_BACKUP;
  db->database_loaded = 0;
  delete db;
  current_database = nullptr;
}
BENCHMARK(BM_SaveGame)->Arg(ODFM_AUTO_BACKUP)->Arg(ODFM_PLAIN_SAVE)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state)
{
  DATABASE* db = make_full_game();
  db->save_database(false, false);
  db->database_loaded = 0;
  delete db;
  for (auto _ : state) {
    auto* loaded = new DATABASE("Bench League");
    current_database = loaded;
    if (!loaded->load_database(4, true, false))
      state.SkipWithError("load failed");
    state.PauseTiming();
    loaded->database_loaded = 0;
    delete loaded;
    state.ResumeTiming();
  }
  current_database = nullptr;
  state.SetBytesProcessed(state.iterations() * game_bytes());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
