// Finished games for the box score and end-of-game tests: a line score, the
// players' game lines, a recorded replay and a temporary folder for files.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "box_score.h"
#include "folder.h"
#include "game_end.h"
#include "test_game_fixture.h"

// A replay that remembers what it was asked to save.
class TestReplay : public GAME_REPLAY {
 public:
  bool get_from_data_device(DATA_DEVICE*) override { return true; }
  bool put_to_data_device(DATA_DEVICE*) override { return true; }
  bool save(const char* file_name, int) override
  {
    saved.emplace_back(file_name);
    return save_result;
  }
  // Appends a plate appearance of the batting team.
  GAME_REPLAY_ENTRY* add_play(int team, int inning, int result, int rbi, float wpa, float leverage, PLAYER* batter,
                              int runs0 = 0, int runs1 = 0)
  {
    auto* play = new GAME_REPLAY_ENTRY;
    play->batting_team = static_cast<int8>(team);
    play->fielding_team = static_cast<int8>(1 - team);
    play->inning = static_cast<int16>(inning);
    play->result = result;
    play->rbi = static_cast<uint8>(rbi);
    play->wpa = wpa;
    play->leverage = leverage;
    play->kind = REPLAY_KIND_PLATE_APPEARANCE;
    play->batter = batter;
    play->runs[0] = static_cast<int16>(runs0);
    play->runs[1] = static_cast<int16>(runs1);
    plays.add(play);
    return play;
  }
  std::vector<std::string> saved;
  bool save_result = true;
};

class FinishedGameTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    dir = make_test_home("box_score");
    ASSERT_FALSE(dir.empty());
    db.folders[DBF_BOX_SCORES] = make_folder("box");
    db.folders[DBF_GAME_LOGS] = make_folder("logs");
    db.world->box_mode = 0;  // all leagues
    db.world->log_mode = 0;
    db.world->delay_wpa = 0;
    db.world->current_date = CALENDAR_DATE(10, 6, 2024);
    scheduled.day = 10;
    scheduled.month = 6;
    scheduled.year = 2024;
    league()->rules_schedule_games_per_team = 162;
    game_text_hook = [](GAME*, int category, const GAME_TEXT_OBJECT* objects, int count) {
      RUFT_STRING text;
      text.format("[%d", category);
      for (int i = 0; i < count; ++i) {
        if ((objects[i].kind == GTO_PLAYER || objects[i].kind == GTO_PLAYER_GAME) && objects[i].object)
          text.append_format(" p%d", static_cast<const PLAYER*>(objects[i].object)->id);
        if (objects[i].kind == GTO_TEAM && objects[i].object)
          text.append_format(" t%d", static_cast<const TEAM*>(objects[i].object)->team_id);
      }
      text.append("]");
      return text;
    };
  }
  void TearDown() override
  {
    game_text_hook = nullptr;
    write_wpa_graph_hook = nullptr;
    wants_game_recap_mail_hook = nullptr;
    probable_starter_hook = nullptr;
    simulation_module_saves_outputs_hook = nullptr;
    player_end_game_cleanup_hook = nullptr;
    team_auto_set_rotation_hook = nullptr;
    GAME::remove_temporary_players_hook = nullptr;
    delete game;
    game = nullptr;
    GameFixture::TearDown();
    std::filesystem::remove_all(dir);
  }

  FOLDER* make_folder(const char* name)
  {
    const std::string path = dir + "/" + name;
    std::filesystem::create_directories(path);
    auto* folder = new FOLDER;
    EXPECT_TRUE(folder->set_path(path.c_str()));
    return folder;
  }

  LEAGUE* league() { return db.world->get_league(3); }
  TEAM* team(int index) { return db.get_team(index + 1); }

  // A game over with these runs per inning (the home list may be one shorter
  // when the bottom of the last inning was not played).
  GAME* finish_game(const std::vector<int>& away, const std::vector<int>& home, int type = GT_REGULAR)
  {
    scheduled.game_type = static_cast<uint16>(type);
    scheduled.innings = static_cast<uint8>(away.size());
    int runs[2] = {};
    for (size_t i = 0; i < away.size(); ++i) {
      scheduled.score[0][i + 1] = static_cast<uint8>(away[i]);
      runs[0] += away[i];
    }
    for (size_t i = 0; i < home.size(); ++i) {
      scheduled.score[1][i + 1] = static_cast<uint8>(home[i]);
      runs[1] += home[i];
    }
    scheduled.runs0 = static_cast<uint8>(runs[0]);
    scheduled.runs1 = static_cast<uint8>(runs[1]);
    game = make_game();
    game->game_over = 1;
    game->generate_recap = 1;
    return game;
  }

  // Gives the player a batting line in a batting-order slot of his side.
  BASIC_BATTING_STATS* bat(int id, int team_index, int slot, int ab, int h, int r, int rbi)
  {
    PLAYER* p = player(id);
    auto* line = new BASIC_BATTING_STATS;
    line->ab = static_cast<int16>(ab);
    line->h = static_cast<int16>(h);
    line->r = static_cast<int16>(r);
    line->rbi = static_cast<int16>(rbi);
    p->game_batting.add(line);
    p->current_game_batting_line = line;
    game->slot_history[team_index][slot].add(p);
    return line;
  }

  BASIC_PITCHING_STATS* pitch(int id, int team_index, int ip, int gs, int saves = 0)
  {
    PLAYER* p = player(id);
    auto* line = new BASIC_PITCHING_STATS;
    line->ip = static_cast<int16>(ip);
    line->gs = static_cast<uint8>(gs);
    line->s = static_cast<uint8>(saves);
    p->game_pitching.add(line);
    p->current_game_pitching_line = line;
    p->position = 1;
    game->pitchers_used[team_index].add(p);
    return line;
  }

  static std::string read_text(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir;
  GAME* game = nullptr;
};
