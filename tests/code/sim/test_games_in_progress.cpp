// The world's games in progress through a whole save and load of the game:
// a game saved in the middle comes back from games_in_progress.dat and plays
// on to the end it reaches without the save.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database_save.h"
#include "game_setup.h"
#include "load_services.h"
#include "msgbox.h"
#include "saved_game_file.h"
#include "test_game_steps_fixture.h"

using namespace step_test;

namespace {

// What a finished game leaves: its line score, hits and errors, its clock,
// and each rostered player's plate appearances and pitches.
struct BOX_SCORE {
  std::vector<int> line[2];
  int hits[2] = {};
  int errors[2] = {};
  int32 elapsed = 0;
  std::vector<std::vector<int>> players;
  bool operator==(const BOX_SCORE&) const = default;
};

BOX_SCORE box_score_of(const GAME* game)
{
  BOX_SCORE box;
  for (int t = 0; t < 2; ++t) {
    for (int inning = 0; inning < game->get_inning(); ++inning)
      box.line[t].push_back(game->get_inning_runs(inning, t));
    box.hits[t] = game->get_hits(t);
    box.errors[t] = game->get_errors(t);
    const GAME_SIDE* side = game->get_side(t);
    for (int i = 0; i < side->game_roster.count; ++i) {
      auto* player = static_cast<const PLAYER*>(side->game_roster.get(i));
      const GAME_PLAYER_STATE* state = game->find_player_state(player);
      box.players.push_back({player->id, state ? state->plate_appearances : -1, state ? state->pitch_count : -1});
    }
  }
  box.elapsed = game->elapsed_seconds;
  return box;
}

int answer_ok(const char*, const char*, int) { return MSGBOX_ANSWER_OK; }

}  // namespace

class GamesInProgressTest : public StepGameFixture {
 protected:
  void SetUp() override
  {
    StepGameFixture::SetUp();
    DATABASE::use_sql_db_in_newly_created_databases = false;
    build_database_file_table();
    set_msgbox_hook(answer_ok);
    for (const char* alias : {"$SAVEDGAMES", "$MYCUSTDATA"}) {
      const std::string path = dir + "/" + (alias + 1);
      std::filesystem::create_directories(path + "/database");
      FOLDER folder_there;
      ASSERT_TRUE(folder_there.set_path(path.c_str()));
      register_path_alias(alias, folder_there);
    }
    // The reference data a load reads.
    std::ofstream(dir + "/MYCUSTDATA/database/off_field_injuries_english.txt") << "3,0,0,Car accident\n";
    ASSERT_TRUE(db.prepare_game_folders());
    // The load drops a league whose divisions hold no team, and a player
    // without a name, a birth date or a league.
    league()->add_sub_league()->add_division()->team_ids = {1, 2};
    for (int id = 1; id <= 20; ++id)
      player(id)->date_of_birth.set(1, 1, 1995);
    db.database_loaded = 1;
    // The game as the schedule holds it (the file names it by its place there).
    fresh = scheduled;
    listed = new SCHEDULED_GAME(scheduled);
    ASSERT_TRUE(db.world->add_scheduled_game(listed));
    fresh.game_id = listed->game_id;
    install_games_in_progress_services();
    install_pitch_engine();
  }
  void TearDown() override
  {
    if (loaded) {
      loaded->database_loaded = 0;
      delete loaded;
    }
    db.database_loaded = 0;
    load_services = LOAD_SERVICES{};
    world_record_deleters = WORLD_RECORD_DELETERS{};
    set_msgbox_hook(nullptr);
    DATABASE::use_sql_db_in_newly_created_databases = true;
    StepGameFixture::TearDown();
  }

  // The scheduled game as before its first pitch, and the draws from seed.
  void start_over(uint32 seed)
  {
    *listed = fresh;
    get_thread_rng()->seed(seed);
  }

  SCHEDULED_GAME fresh;
  SCHEDULED_GAME* listed = nullptr;  // owned by the world
  DATABASE* loaded = nullptr;
};

TEST_F(GamesInProgressTest, GameSavedInTheMiddlePlaysOnToTheSameEndAfterLoading)
{
  for (int stop_after : {25, 140}) {
    SCOPED_TRACE(stop_after);
    // Never saved.
    start_over(31);
    GAME* straight = set_up(listed);
    play_to_end(straight);
    const BOX_SCORE expected = box_score_of(straight);
    delete straight;
    for (int id = 1; id <= 20; ++id)
      clear_game_records(player(id));
    ASSERT_GT(expected.line[0].size(), 1u);

    // Saved with the game as one of the world's games in progress.
    start_over(31);
    GAME* game = set_up(listed);
    for (int i = 0; i < stop_after && !game->game_over; ++i)
      GAME::step(game, 0);
    ASSERT_FALSE(game->game_over);
    db.world->games_in_progress.add(game);
    const RNG draws = *get_thread_rng();
    ASSERT_TRUE(db.save_database(false, false));
    db.world->games_in_progress.remove_all();
    delete game;
    for (int id = 1; id <= 20; ++id)
      clear_game_records(player(id));

    // Loaded into a new database: the game is back in progress and ends as
    // the unsaved one did.
    loaded = new DATABASE("Game Test");
    current_database = loaded;
    ASSERT_TRUE(loaded->load_database(4, true, false));
    ASSERT_EQ(loaded->world->games_in_progress.count, 1);
    auto* resumed = static_cast<GAME*>(loaded->world->games_in_progress.get(0));
    EXPECT_EQ(resumed->scheduled_game, loaded->world->scheduled_games.get(listed->game_id - 1));
    EXPECT_TRUE(resumed->scheduled_game->in_progress);
    *get_thread_rng() = draws;
    play_to_end(resumed);
    EXPECT_EQ(box_score_of(resumed), expected);
    loaded->database_loaded = 0;
    delete loaded;  // the world deletes its game in progress
    loaded = nullptr;
    current_database = &db;
  }
}
