// The saved game's bytes, held fixed: a small seeded world with every record
// kind the game folder stores is saved through the real save and every file
// of the folder is compared with the committed copy under
// tests/fixtures/model/saved_world_v138/. The committed copies themselves are
// held by a list of SHA-256 sums, so a fixture cannot change unnoticed.
//
// Writing the fixture (once, never in CI): run this test with
// VARO_WRITE_SAVED_WORLD_FIXTURE=1 in the environment; it then writes the
// folder's files and the sums file before comparing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "coach.h"
#include "contract_offer.h"
#include "database.h"
#include "database_load.h"
#include "database_save.h"
#include "human_manager.h"
#include "league_history.h"
#include "league_records.h"
#include "mail_message.h"
#include "msgbox.h"
#include "park.h"
#include "person_name.h"
#include "player.h"
#include "random_numbers.h"
#include "ruft_random.h"
#include "saved_game_file.h"
#include "scouting.h"
#include "storyline_engine.h"
#include "support/model_test_support.h"
#include "support/record_io_support.h"
#include "team.h"
#include "team_history.h"
#include "test_team_io_support.h"
#include "test_world_file_support.h"
#include "trade.h"
#include "weather.h"
#include "world.h"

namespace fs = std::filesystem;

namespace {

const char* const FIXTURE_FOLDER = "saved_world_v138";
const char* const GAME_NAME = "Fixture World";

int answer_ok(const char*, const char*, int) { return MSGBOX_ANSWER_OK; }

// World texts are scrambled with random bytes: the same seed writes the same file.
bool seed_before_world(const char* name)
{
  if (std::strcmp(name, "world.dat") == 0)
    seed_random(get_platform_random(), 2468);
  return true;
}

const CALENDAR_DATE fixed_save_time = [] {
  CALENDAR_DATE date;
  date.set_date_time(17, 12, 2026, 20, 15, 30);
  return date;
}();

bool writing_fixture() { return std::getenv("VARO_WRITE_SAVED_WORLD_FIXTURE") != nullptr; }

std::string fixture_dir() { return model_fixture_path(FIXTURE_FOLDER); }


// A player with a contract, ratings, events, streaks, strategies, injuries,
// salary history, awards and `seasons` years of batting, pitching and
// fielding lines.
void fill_player(PLAYER* p, std::mt19937& rng, int seasons)
{
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  p->fatigue_value = static_cast<int16>(pick(0, 100));
  p->injury_count_1 = static_cast<int16>(pick(0, 30));
  p->pro_service_years = static_cast<uint8>(pick(0, 15));
  p->morale = static_cast<int16>(pick(-500, 500));
  p->historical_id.format("h%d", p->id);
  p->retro_id.format("r%d", p->id);
  p->contract.player_id = p->id;
  p->contract.team_id = p->team_id;
  p->contract.years = static_cast<uint8>(pick(1, 7));
  p->contract.salary[0] = pick(500000, 3000000);
  p->ratings.batting.contact = static_cast<int16>(pick(1, 250));
  p->ratings.pitching.stuff = static_cast<int16>(pick(1, 250));
  p->ratings.pitches.fastball = static_cast<int16>(pick(0, 250));
  p->ratings.fielding_experience[6] = static_cast<uint8>(pick(0, 200));
  p->tagged_values.push_back({pick(1, 99), static_cast<uint8>(pick(0, 255))});
  p->card_point_earnings.push_back({CALENDAR_DATE(1, 5, 2030), 2, static_cast<int16>(pick(0, 99))});

  auto* event = new PLAYER_EVENT;
  event->event_date.set(2, 5, 2030);
  event->mood_effect = static_cast<int16>(pick(-20, 20));
  event->event_kind = static_cast<uint8>(pick(1, 6));
  p->events.add(event);
  auto* streak = new PLAYER_STREAK;
  streak->streak_id = 7;
  streak->length = static_cast<uint8>(pick(1, 255));
  streak->start_date.set(1, 5, 2030);
  p->streaks.add(streak);
  auto* strategy = new PLAYER_STRATEGY_STRUCT;
  strategy->team_id = p->team_id;
  strategy->strategy_stealing = static_cast<uint8>(pick(0, 9));
  p->strategies.add(strategy);
  auto* injury = new PLAYER_INJURY;
  injury->injury_id = pick(1, 60);
  injury->days_left = pick(0, 90);
  p->injury_history.add(injury);
  auto* salary = new PLAYER_SALARY_HISTORY;
  salary->team_id = p->team_id;
  salary->year = 2029;
  salary->salary = pick(500000, 900000);
  p->salary_history.add(salary);
  auto* award = new PLAYER_AWARD;
  award->year = 2029;
  award->award_id = 3;
  p->awards.add(award);

  for (int s = 0; s < seasons; ++s) {
    const auto year = static_cast<int16>(2027 + s);
    auto* b = new BASIC_BATTING_STATS;
    b->year = year;
    b->team_id = p->team_id;
    b->league_id = 1;
    b->level_id = 1;
    b->split_id = 1;
    b->g = static_cast<int16>(pick(1, 162));
    b->ab = static_cast<int16>(pick(0, 650));
    b->h = static_cast<int16>(pick(0, b->ab));
    b->pa = static_cast<int16>(b->ab + pick(0, 80));
    p->career_batting.add(b);
    auto* pl = new BASIC_PITCHING_STATS;
    pl->year = year;
    pl->team_id = p->team_id;
    pl->league_id = 1;
    pl->level_id = 1;
    pl->split_id = 1;
    pl->g = static_cast<uint8>(pick(0, 70));
    pl->ip = static_cast<int16>(pick(0, 220));
    p->career_pitching.add(pl);
    auto* f = new BASIC_FIELDING_STATS;
    f->year = year;
    f->team_id = p->team_id;
    f->league_id = 1;
    f->level_id = 1;
    f->position = p->position;
    f->g = b->g;
    f->po = static_cast<int16>(pick(0, 400));
    p->career_fielding.add(f);
  }
}

// Two leagues of two teams each, the world's full geography, schedule and
// events, league histories and lists, team histories and finances, players
// with every sub-record, coaches, a human manager, parks, weather, names,
// offers, a trade and its log, mail, scouting reports and a storyline.
void fill_saved_world(DATABASE* db)
{
  // New players, leagues and the world draw from both generators.
  seed_random(get_platform_random(), 1357);
  get_thread_rng()->seed(97531);
  std::mt19937 rng(4242);
  WORLD* w = db->world;
  fill_world(w, true, 2);
  current_league_id = 1;
  w->rts_speed = 0;  // as every load leaves it
  w->rts_clock = 7;
  w->league_file_name.set("Fixture World.lg");
  w->game_folder_text.set("Fixture World.lg");

  auto* first = static_cast<LEAGUE*>(w->leagues.get(0));
  first->history[2029] = new LEAGUE_HISTORY(0);
  first->history[2029]->league_id = 1;
  first->history[2029]->year = 2029;
  first->history[2029]->games_per_team = 140;
  first->history[2029]->best_hitter_id[0] = 3;
  first->league_values.add(new LEAGUE_VALUE(3, 55));
  auto* feat = new LEAGUE_ACCOMPLISHMENT();
  feat->player_id = 2;
  feat->type = 11;
  feat->values[0] = 500;
  first->accomplishments.add(feat);
  auto* note = new LEAGUE_HISTORY_NOTE();
  note->description.set("Expansion");
  first->history_notes.add(note);
  auto* trans = new LEAGUE_TRANS();
  trans->text.set("Signed");
  first->transactions.add(trans);

  for (int i = 0; i < 2; ++i) {
    auto* park = new PARK;
    park->name.format("Park %d", i + 1);
    park->defaults_set = 1;
    db->add_park(park);
  }
  for (int i = 0; i < 4; ++i) {
    auto* team = new TEAM;
    team_test::fill_team(*team, i + 1);
    team->name.format("City %d", i + 1);
    team->abbr.format("C%d", i + 1);
    team->league_id = 1 + i / 2;
    team->nation_id = 1;
    team->city_id = 1;
    team->park_id = 1 + i % 2;
    team->parent_team_id = 0;
    team->human_team = i == 0;
    team->human_id = i == 0 ? 1 : 0;
    for (int32& affiliate : team->affiliate_ids)
      affiliate = 0;
    db->add_team(team, false);
    auto* history = new TEAM_HISTORY;
    history->team_id = team->team_id;
    history->year = 2029;
    history->league_id = team->league_id;
    history->w = static_cast<uint16>(80 + i);
    history->l = static_cast<uint16>(82 - i);
    history->finances.gate_revenue = 1000 * (i + 1);
    history->name = team->name;
    team->team_histories.add(history);
  }
  for (int i = 0; i < w->leagues.count; ++i) {
    auto* league = static_cast<LEAGUE*>(w->leagues.get(i));
    if (league->sub_league_count() == 0)
      league->add_sub_league()->add_division()->team_ids = {2 * league->league_id - 1,
                                                            2 * league->league_id};
  }

  for (int i = 0; i < 6; ++i) {
    auto* name = new PERSON_NAME;
    name->id = i + 1;
    name->base_spelling.format("Name%d", i);
    name->is_first_name = i % 2;
    db->names.add(name);
  }
  for (int i = 0; i < 8; ++i) {
    auto* player = create_new_player(nullptr, 1 + i % 9);
    RUFT_STRING text;
    text.format("First%d", i);
    player->set_first_name(text.c_str(), db);
    text.format("Last%d", i);
    player->set_last_name(text.c_str(), db);
    player->date_of_birth.set(1 + i, 1 + i, 1995 + i);
    player->nation_id = 1;
    if (i == 7) {
      player->free_agent = 1;
      player->retired = 1;
    } else {
      player->team_id = 1 + i % 4;
      player->organization_id = player->team_id;
      player->league_id = 1 + (player->team_id - 1) / 2;
    }
    db->add_player(player);
    fill_player(player, rng, 1 + i % 3);
    player->face = new PERSON_FACE(0, player->id);
    player->face->variant = 3;
    player->face_kind = 1;
  }
  for (int i = 0; i < 2; ++i) {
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
  db->current_manager = manager;

  for (int i = 0; i < 2; ++i) {
    auto* weather = new WEATHER;
    weather->weather_id = i + 1;
    db->weather.add(weather);
  }
  auto* offer = new CONTRACT_OFFER;
  offer->player_id = 8;
  offer->team_id = 2;
  offer->date = w->current_date;
  db->add_contract_offer(offer);
  auto* trade = new TRADE;
  trade->team1_id = 1;
  trade->team2_id = 2;
  trade->players1[0] = 1;
  trade->players2[0] = 2;
  db->add_trade(trade);
  auto* log = new TRADE_LOG;
  log->trade_id = 1;
  db->trade_logs.add(log);
  for (int i = 0; i < 2; ++i) {
    auto* message = new MAIL_MESSAGE;
    message->id = i + 1;
    message->date = w->current_date;
    message->set_subject("Subject");
    message->set_body("Body text");
    db->messages.add(message);
  }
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

class StoredBytesFixture : public ::testing::Test {
 protected:
  void SetUp() override
  {
    DATABASE::use_sql_db_in_newly_created_databases = false;
    build_database_file_table();
    write_file_bytes(dirs.cust_data() + "/database/off_field_injuries_english.txt",
                     "// code, restricted, first year, text\n3,0,0,Car accident\n");
    set_msgbox_hook(answer_ok);
    save_time_override = &fixed_save_time;
    database_file_write_hook = seed_before_world;
  }
  void TearDown() override
  {
    current_database = nullptr;
    delete db;
    save_time_override = nullptr;
    database_file_write_hook = nullptr;
    set_msgbox_hook(nullptr);
    DATABASE::protection_mode = 0;
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }

  std::string game_path() const { return dirs.saved_games() + "/" + GAME_NAME + ".lg"; }

  // Every regular file of the saved folder (not the save's flag files),
  // relative name to bytes, the clock's save time blanked.
  std::map<std::string, std::string> saved_files() const
  {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(game_path())) {
      if (!entry.is_regular_file())
        continue;
      const std::string name = fs::relative(entry.path(), game_path()).generic_string();
      if (name.rfind("flag_", 0) == 0 || name.rfind("auto-save/", 0) == 0 ||
          name.rfind("temp/", 0) == 0)
        continue;
      files[name] = without_save_time(read_file_bytes(entry.path().string()));
    }
    return files;
  }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
};

// The committed sums: "<sha256>  <name>" per line.
std::map<std::string, std::string> read_sums(const std::string& path)
{
  std::map<std::string, std::string> sums;
  std::istringstream lines(read_file_bytes(path));
  std::string line;
  while (std::getline(lines, line))
    if (line.size() > 66)
      sums[line.substr(66)] = line.substr(0, 64);
  return sums;
}

TEST_F(StoredBytesFixture, SavedWorldMatchesTheCommittedFolder)
{
  db = new DATABASE(GAME_NAME);
  current_database = db;
  ASSERT_TRUE(db->prepare_game_folders());
  db->world = new WORLD(db);
  // The protection date is stamped from the clock when it has no day.
  db->protection_date.set(1, 2, 2026);
  fill_saved_world(db);
  ASSERT_TRUE(db->save_database(false, false));
  const auto files = saved_files();
  // world.dat, the record lists, the players' and the accounts' files at least.
  ASSERT_GE(files.size(), 18u);

  if (writing_fixture()) {
    std::error_code ignored;
    fs::remove_all(fixture_dir(), ignored);
    std::string sums;
    for (const auto& [name, bytes] : files) {
      write_file_bytes(fixture_dir() + "/" + name, bytes);
      sums += sha256_hex(bytes) + "  " + name + "\n";
    }
    write_file_bytes(model_fixture_path(std::string(FIXTURE_FOLDER) + ".sha256"), sums);
  }

  std::map<std::string, std::string> committed;
  for (const auto& entry : fs::recursive_directory_iterator(fixture_dir()))
    if (entry.is_regular_file())
      committed[fs::relative(entry.path(), fixture_dir()).generic_string()] =
          read_file_bytes(entry.path().string());
  ASSERT_FALSE(committed.empty()) << fixture_dir();
  for (const auto& [name, bytes] : committed)
    EXPECT_TRUE(files.count(name)) << name << " is no longer saved";
  for (const auto& [name, bytes] : files) {
    auto it = committed.find(name);
    if (it == committed.end()) {
      ADD_FAILURE() << name << " is saved but not in the fixture";
      continue;
    }
    const std::string kept = without_save_time(it->second);
    EXPECT_EQ(first_difference(bytes, kept), std::string::npos)
        << name << " differs from the fixture (sizes " << bytes.size() << ", " << kept.size()
        << ")";
  }
}

// The card-mode file (kx.dat): header, the world's card-mode value and the
// SHA-1 of the world.dat saved with it. Read back and saved again, it keeps
// its layout and names the new world.dat's hash.
TEST_F(StoredBytesFixture, ProtectedFileRoundTrip)
{
  db = new DATABASE(GAME_NAME);
  current_database = db;
  ASSERT_TRUE(db->prepare_game_folders());
  db->world = new WORLD(db);
  db->protection_date.set(1, 2, 2026);
  fill_saved_world(db);
  DATABASE::protection_mode = 2;
  db->protection_data = new DB_PROTECTION_DATA(db);
  ASSERT_TRUE(db->save_database(false, false));
  // Body: int32 card-mode value, then the hash as a counted text of 40 digits.
  constexpr size_t hash_at = SAVED_GAME_FILE_BODY_OFFSET + 4 + 4;
  auto stored_hash = [&] {
    const std::string bytes = read_file_bytes(game_path() + "/kx.dat");
    return bytes.size() == hash_at + 40 ? bytes.substr(hash_at) : "<size " + std::to_string(bytes.size()) + ">";
  };
  auto world_sha1 = [&] {
    RUFT_STRING hash;
    EXPECT_TRUE(hash_file_sha1(db->game_folder, "world.dat", &hash));
    return std::string(hash.c_str());
  };
  const std::string first = without_save_time(read_file_bytes(game_path() + "/kx.dat"));
  EXPECT_EQ(stored_hash(), world_sha1());

  db->database_loaded = 0;
  delete db;
  db = new DATABASE(GAME_NAME);
  current_database = db;
  ASSERT_TRUE(db->load_database(2, true, false)) << db->load_error_text.c_str();
  ASSERT_NE(db->protection_data, nullptr);
  EXPECT_EQ(std::string(db->protection_data->world_hash.c_str()), first.substr(hash_at));
  ASSERT_TRUE(db->save_database(false, false));
  const std::string second = without_save_time(read_file_bytes(game_path() + "/kx.dat"));
  EXPECT_EQ(second.substr(0, hash_at), first.substr(0, hash_at));
  EXPECT_EQ(stored_hash(), world_sha1());
}

TEST(StoredBytesFixtureSums, CommittedFilesMatchTheirSums)
{
  const auto sums = read_sums(model_fixture_path(std::string(FIXTURE_FOLDER) + ".sha256"));
  ASSERT_FALSE(sums.empty());
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fixture_dir())) {
    if (!entry.is_regular_file())
      continue;
    ++files;
    const std::string name = fs::relative(entry.path(), fixture_dir()).generic_string();
    auto it = sums.find(name);
    ASSERT_NE(it, sums.end()) << name << " has no committed sum";
    EXPECT_EQ(sha256_hex(read_file_bytes(entry.path().string())), it->second) << name;
  }
  EXPECT_EQ(files, sums.size()) << "a fixture file listed in the sums is missing";
}

}  // namespace
