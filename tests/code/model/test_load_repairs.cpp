// Repairs and links while a game is read, the Japanese league conversion,
// the off-field injuries table and the stored storylines.
#include <gtest/gtest.h>

#include "coach.h"
#include "contract_offer.h"
#include "data_file.h"
#include "database.h"
#include "database_save.h"
#include "human_manager.h"
#include "injury.h"
#include "japanese_league.h"
#include "league.h"
#include "load_repairs.h"
#include "mail_message.h"
#include "msgbox.h"
#include "park.h"
#include "player.h"
#include "saved_game_file.h"
#include "storyline_engine.h"
#include "../../ruft_libs/platform/support/memory_limit.h"
#include "support/model_test_support.h"
#include "team.h"
#include "world.h"

bool load_storylines(DATABASE* db);

namespace {

int quiet_box(const char*, const char*, int) { return MSGBOX_ANSWER_OK; }

class LoadRepairsTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    DATABASE::use_sql_db_in_newly_created_databases = false;
    set_msgbox_hook(quiet_box);
    db = new DATABASE("Repairs");
    ASSERT_TRUE(db->prepare_game_folders());
    db->world = new WORLD;
    db->world->current_date.set(1, 6, 2030);
    for (const char* name : {"Japan", "South Africa", "USA"}) {
      auto* nation = new NATION;
      nation->id = db->world->nations.count + 1;
      nation->name.set(name);
      db->world->nations.add(nation);
    }
  }
  void TearDown() override
  {
    set_msgbox_hook(nullptr);
    delete db;
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }
  LEAGUE* add_league(int id, const char* name, int parent = 0)
  {
    auto* league = new LEAGUE;
    league->league_id = id;
    league->name.set(name);
    league->parent_league_id = parent;
    db->world->leagues.add(league);
    return league;
  }
  TEAM* add_team(int league_id, const char* name, const char* nickname)
  {
    auto* team = new TEAM;
    team->league_id = league_id;
    team->name.set(name);
    team->nickname.set(nickname);
    db->add_team(team, false);
    // The league lists its teams through its divisions.
    if (LEAGUE* league = db->world->get_league(league_id)) {
      if (!league->get_sub_league(0))
        league->add_sub_league()->add_division();
      league->get_sub_league(0)->get_division(0)->team_ids.push_back(team->team_id);
    }
    return team;
  }
  PLAYER* read_player(int id)
  {
    auto* player = new PLAYER;
    player->id = id;
    RUFT_STRING text;
    text.format("P%d", id);
    player->set_last_name(text.c_str(), db);
    player->league_id = 1;
    db->players.add(player);
    return player;
  }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
};

}  // namespace

TEST_F(LoadRepairsTest, PlayersAreOrderedByIdWithPlaceholders)
{
  add_league(1, "League");
  add_team(1, "A", "B");
  read_player(4)->team_id = 9;  // names no team
  read_player(1);
  read_player(4);  // a repeated id
  PLAYER* nameless = read_player(2);
  nameless->league_id = 0;
  nameless->set_last_name("Unknown", db);
  repair_players_after_load(db);

  ASSERT_EQ(db->players.count, 4);
  for (int id = 1; id <= 4; ++id)
    EXPECT_EQ(db->get_player_by_id(id)->id, id);
  EXPECT_TRUE(db->get_player_by_id(3)->deleted);  // placeholder
  EXPECT_EQ(db->get_player_by_id(4)->team_id, 0);
  EXPECT_TRUE(db->get_player_by_id(2)->deleted);  // no birth date, no league, "Unknown"
  EXPECT_EQ(db->active_players.count, 2);
}

// A damaged id far beyond the players read is dropped like an id that cannot
// take a slot, instead of being filled up to with placeholders. The reach is
// the number read plus that number again, at least 1000: with 3 players read,
// ids up to 3 + 1000 = 1003 get placeholders before them.
TEST_F(LoadRepairsTest, PlayerIdsFarBeyondThePlayersReadAreDropped)
{
  if (!memory_limit_supported())
    GTEST_SKIP() << "address-space limits do not work under sanitizers";
  struct CASE {
    const char* name;
    int third_id;
    int slots;  // players.count after the repair
  } const cases[] = {
      {"a gap", 5, 5},
      {"the last id within reach", 1003, 1003},
      {"one beyond reach", 1004, 2},
      {"about 50 million", 50000000, 2},
      {"the largest id", 2147483647, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = run_with_memory_limit([&] {
      read_player(1);
      read_player(c.third_id);
      read_player(2);
      repair_players_after_load(db);
      PLAYER* last = db->get_player_by_id(c.slots);
      return db->players.count == c.slots && db->get_player_by_id(1)->id == 1 &&
             db->get_player_by_id(2)->id == 2 && last && last->id == c.slots &&
             !last->deleted && !db->get_player_by_id(c.slots + 1);
    });
    EXPECT_EQ(problem, "");
  }
}

TEST_F(LoadRepairsTest, ContractOffersAreFilteredByAgeAndContract)
{
  add_league(1, "League");
  add_team(1, "A", "B");
  PLAYER* free_agent = read_player(1);
  free_agent->free_agent = 1;
  PLAYER* signed_player = read_player(2);
  signed_player->organization_id = 1;
  struct CASE {
    int player, days_old;
    uint8 extension, kept_open;
    int team;
    bool valid;
  } cases[] = {
      {1, 10, 0, 0, 1, true},    {1, 10, 1, 0, 1, false},  // free agents get no extensions
      {2, 10, 1, 0, 1, true},    {2, 10, 1, 0, 2, false},  // extension of his own organisation
      {1, 61, 0, 0, 1, false},   {1, 100, 0, 1, 1, true},  // kept open up to 180 days
      {1, 181, 0, 1, 1, false},  {7, 1, 0, 0, 1, false},   // no such player
  };
  for (const CASE& c : cases) {
    auto* offer = new CONTRACT_OFFER;
    offer->player_id = c.player;
    offer->team_id = c.team;
    offer->extension = c.extension;
    offer->kept_open = c.kept_open;
    offer->date = db->world->current_date;
    offer->date.add_days(-c.days_old);
    db->contract_offers.add(offer);
    filter_contract_offer(db, offer);
    EXPECT_EQ(offer->void_flag == 0, c.valid) << c.player << " " << c.days_old;
  }
  EXPECT_EQ(free_agent->contract_offers.count, 2);
  EXPECT_EQ(signed_player->contract_offers.count, 1);
}

TEST_F(LoadRepairsTest, FacesFindTheirOwners)
{
  read_player(1);
  auto* coach = new COACH;
  db->add_coach(coach);
  attach_face(db, new PERSON_FACE(0, 1));
  auto* coach_face = new PERSON_FACE(2, 1);  // no manager 1: the coach takes it
  coach_face->variant = 0;
  attach_face(db, coach_face);
  attach_face(db, new PERSON_FACE(1, 5));  // no coach 5: destroyed
  attach_face(db, new PERSON_FACE(0, -1));
  ASSERT_NE(db->get_player_by_id(1)->face, nullptr);
  EXPECT_EQ(db->get_player_by_id(1)->face_kind, 1);
  EXPECT_EQ(coach->face, coach_face);
  EXPECT_EQ(coach_face->variant, 0);  // no variant step for this case
}

TEST_F(LoadRepairsTest, DefaultManagerForAGameWithoutOne)
{
  auto* nation = static_cast<NATION*>(db->world->nations.get(0));
  nation->selectable = 0;
  create_default_manager(db);
  ASSERT_EQ(db->human_managers.count, 1);
  EXPECT_EQ(db->current_manager, db->human_managers.get(0));
  EXPECT_EQ(db->current_manager->nation_id, 2);  // the first selectable nation
  EXPECT_TRUE(db->current_manager->new_manager);
}

TEST_F(LoadRepairsTest, JapaneseLeaguesAreConverted)
{
  LEAGUE* npb = add_league(1, "Nippon Professional Vavuderu League");
  LEAGUE* minors = add_league(2, "Farm League", 1);
  LEAGUE* five = add_league(3, "Open League");
  LEAGUE* challenge = add_league(4, "Vavuderu Challenge League");
  LEAGUE* home = add_league(5, "Home League");
  const char* japanese[] = {"Yomiuri Giants", "Hanshin Tigers", "Chunichi Dragons",
                            "Yakult Swallows", "Orix Buffaloes", "Lotte Marines"};
  for (int i = 0; i < 6; ++i)
    add_team(2, japanese[i], "");
  for (int i = 0; i < 5; ++i)
    add_team(3, japanese[i], "");
  add_team(1, "Tokyo", "Team");
  auto* park = new PARK;
  db->add_park(park);
  static_cast<TEAM*>(db->teams.get(11))->park_id = 1;
  auto* message = new MAIL_MESSAGE;
  message->league_id_0 = 1;
  message->set_body("news");
  db->messages.add(message);
  PLAYER* drafted = read_player(1);
  drafted->league_id = 0;
  drafted->nation_id = 1;
  drafted->draft_league_id = 1;
  drafted->date_of_birth.set(29, 2, 2000);

  EXPECT_TRUE(convert_japanese_leagues(db));
  EXPECT_STREQ(npb->name.c_str(), "South Africa Vavuderu");
  EXPECT_STREQ(npb->abbr.c_str(), "SAB");
  EXPECT_EQ(npb->nation_id, 2);
  EXPECT_STREQ(minors->name.c_str(), "South Africa Rookie Vavuderu");  // six Japanese team names
  EXPECT_STREQ(five->name.c_str(), "Open League");                     // five are not enough
  EXPECT_STREQ(challenge->name.c_str(), "Vavuderu Challenge League");  // not nation 98
  EXPECT_STREQ(home->name.c_str(), "Home League");
  EXPECT_TRUE(message->deleted);
  EXPECT_STREQ(park->name.c_str(), "Tokyo Stadium");
  EXPECT_EQ(drafted->nation_id, 2);
  EXPECT_EQ(drafted->date_of_birth.year, 2000);
  EXPECT_FALSE(drafted->date_of_birth.month == 2 && drafted->date_of_birth.day == 29);
}

TEST_F(LoadRepairsTest, AWorldOfOnlyJapaneseLeaguesCannotBeUsed)
{
  add_league(1, "NPB Central");
  EXPECT_FALSE(convert_japanese_leagues(db));
}

TEST_F(LoadRepairsTest, OffFieldInjuriesFromTheNearestFolder)
{
  EXPECT_FALSE(db->import_off_field());
  write_file_bytes(dirs.cust_data() + "/database/off_field_injuries_english.txt",
                   "// comment\n12,1,2005,\"Fight, outside\"\n\t13,0,0,Car\n7,1\n");
  ASSERT_TRUE(db->import_off_field());
  ASSERT_EQ(db->off_field_injuries.count, 2);
  auto* first = static_cast<OFF_FIELD_INJURY*>(db->off_field_injuries.get(0));
  EXPECT_EQ(first->code, 12);
  EXPECT_TRUE(first->restricted);
  EXPECT_EQ(first->first_year, 2005);
  EXPECT_EQ(static_cast<OFF_FIELD_INJURY*>(db->off_field_injuries.get(1))->code, 13);

  // The game folder's own table wins.
  write_file_bytes(dirs.saved_games() + "/Repairs.lg/off_field_injuries_english.txt",
                   "99,0,0,Own\n");
  ASSERT_TRUE(db->import_off_field());
  EXPECT_EQ(static_cast<OFF_FIELD_INJURY*>(db->off_field_injuries.get(2))->code, 99);
}

TEST_F(LoadRepairsTest, ADamagedStoredStorylineFailsTheRead)
{
  // Reading on after a record that broke off would take the following bytes
  // out of step: the read stops there and keeps nothing from that point on.
  STORYLINE_ENGINE* engine = db->storyline_engine;
  const int32 first_id = 0x5A5A0101;
  for (int32 id : {first_id, first_id + 1}) {
    auto* storyline = new STORYLINE;
    storyline->id = id;
    storyline->name.set("A storyline's name");
    storyline->times_used = 3;
    engine->storylines.add(storyline);
  }
  ASSERT_TRUE(db->save_storylines());
  const std::string path = dirs.saved_games() + "/Repairs.lg/storylines.dat";
  const std::string good = read_file_bytes(path);
  const size_t at = good.find(std::string(reinterpret_cast<const char*>(&first_id), 4));
  ASSERT_NE(at, std::string::npos);
  std::string bad_length = good;
  bad_length.replace(at + 4, 4, std::string(4, '\xFF'));  // name length -1
  const struct {
    const char* what;
    std::string bytes;
    int kept;
  } cases[] = {
      {"bad name length in the first record", bad_length, 0},
      {"cut inside the second record", good.substr(0, good.size() - 960 - 4 - 6), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file_bytes(path, c.bytes);
    EXPECT_FALSE(load_storylines(db));
    EXPECT_EQ(engine->storylines.count, c.kept);
  }
}

TEST_F(LoadRepairsTest, StoredStorylinesAndTheirVersions)
{
  STORYLINE_ENGINE* engine = db->storyline_engine;
  for (int used : {9, 2}) {
    auto* storyline = new STORYLINE;
    storyline->times_used = static_cast<uint32>(used);
    engine->storylines.add(storyline);
  }
  engine->event_frequency[3] = 12000;
  ASSERT_TRUE(db->save_storylines());
  engine->event_frequency[3] = 0;
  ASSERT_TRUE(load_storylines(db));
  ASSERT_EQ(engine->storylines.count, 2);
  EXPECT_EQ(static_cast<STORYLINE*>(engine->storylines.get(0))->times_used, 2u);  // least used first
  EXPECT_EQ(engine->event_frequency[3], 5000);

  // A file of a newer build leaves the engine empty with the detail set.
  std::string path = dirs.saved_games() + "/Repairs.lg/storylines.dat";
  std::string bytes = read_file_bytes(path);
  bytes[111] = 10;
  write_file_bytes(path, bytes);
  EXPECT_FALSE(load_storylines(db));
  EXPECT_EQ(engine->storylines.count, 0);
  EXPECT_STREQ(db->load_error_text.c_str(), NEWER_BUILD_MESSAGE);

  // Switched off: emptied, and true.
  db->storylines_enabled = 0;
  EXPECT_TRUE(load_storylines(db));
}
