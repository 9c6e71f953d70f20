// The world of the record tests: named players on two named teams of a
// league with two sub-leagues, a regular-season game with the away side at
// bat and player 6 pitching for the home side, play events and text-log
// lines caught.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game_records.h"
#include "narration.h"
#include "record_book.h"
#include "scoring_lines.h"
#include "support/play_situation.h"
#include "test_game_fixture.h"

namespace records_test {

using play_test::events;
using play_test::record_event;

struct LOG_LINE {
  int file_type;
  int32 id;
  std::string text;
};
inline std::vector<LOG_LINE> log_lines;
inline void log_line(int file_type, int32 id, const CALENDAR_DATE*, const char* text, bool major)
{
  EXPECT_TRUE(major);
  log_lines.push_back({file_type, id, text});
}

inline const char* kLink1 = "<a href=\"../players/player_1.html\">Al Ace</a>";

class RecordsFixture : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    play_test::name_players(db);
    for (int id = 1; id <= 10; ++id)
      player(id)->team_id = id <= 5 ? 1 : 2;
    league = db.world->get_league(3);
    league->add_sub_league()->name.set("American");
    league->add_sub_league()->name.set("National");
    TEAM* away = db.get_team(1);
    away->name.set("Boston");
    away->nickname.set("Reds");
    away->abbr.set("BOS");
    TEAM* home = db.get_team(2);
    home->name.set("Denver");
    home->nickname.set("Peaks");
    home->abbr.set("DEN");
    home->sub_league_id = 0;
    db.world->current_date.set_date_time(1, 5, 2023, 19, 30, 0);
    scheduled.game_type = GT_REGULAR;
    scheduled.innings = 3;
    saved_movement = NARRATION_HOOKS::generate_movement;
    NARRATION_HOOKS::generate_movement = record_event;
    GAME_RECORD_SERVICES::add_to_txt_files = log_line;
    events.clear();
    log_lines.clear();
    game = new_game();
  }
  void TearDown() override
  {
    NARRATION_HOOKS::generate_movement = saved_movement;
    GAME_RECORD_SERVICES::add_to_txt_files = nullptr;
    for (int id = 1; id <= 10; ++id) {
      player(id)->current_game_batting_line = nullptr;
      player(id)->current_game_pitching_line = nullptr;
    }
    delete game;
    GameFixture::TearDown();
  }

  // The away side bats; player 6 pitches for the home side.
  GAME* new_game()
  {
    GAME* g = make_game();
    g->view_3d = 1;
    g->batting_team = 0;
    g->fielding_team = 1;
    g->pitcher = player(6);
    for (int id = 1; id <= 10; ++id)
      g->find_player_state(player(id))->game_position = static_cast<uint8>(id == 6 ? 1 : 3);
    return g;
  }

  BASIC_BATTING_STATS& batting(int id)
  {
    PLAYER* p = player(id);
    if (!p->current_game_batting_line) {
      p->current_game_batting_line = new BASIC_BATTING_STATS;
      p->game_batting.add(p->current_game_batting_line);
    }
    return *p->current_game_batting_line;
  }
  BASIC_PITCHING_STATS& pitching(int id)
  {
    PLAYER* p = player(id);
    if (!p->current_game_pitching_line) {
      p->current_game_pitching_line = new BASIC_PITCHING_STATS;
      p->game_pitching.add(p->current_game_pitching_line);
    }
    return *p->current_game_pitching_line;
  }

  void clear_books()
  {
    league->record_book_1->clear();
    league->record_book_2->clear();
    db.get_team(1)->record_book.clear();
    db.get_team(2)->record_book.clear();
    league->career_record_book->clear();
  }

  // Categories with an entry in list `list` of a book.
  static std::vector<int> categories_in(const RECORD_BOOK& book, int list)
  {
    std::vector<int> found;
    for (int c = 0; c < RECORD_BOOK::CATEGORY_COUNT; ++c)
      if (book.count(c, list) > 0)
        found.push_back(c);
    return found;
  }

  std::vector<std::string> ticker_texts()
  {
    std::vector<std::string> texts;
    for (int i = 0; i < db.world->live_ticker.count; ++i)
      texts.push_back(static_cast<TICKER_ITEM*>(db.world->live_ticker.get(i))->text.c_str());
    return texts;
  }
  TICKER_ITEM& ticker_item(int i) { return *static_cast<TICKER_ITEM*>(db.world->live_ticker.get(i)); }

  LEAGUE* league = nullptr;
  GAME* game = nullptr;
  void (*saved_movement)(GAME*, int, int, int, int, int, int) = nullptr;
};

inline BASIC_BATTING_STATS line_of(int ab, int h, int d, int t, int hr, int r, int rbi, int sb, int bb, int k)
{
  BASIC_BATTING_STATS s;
  s.ab = static_cast<int16>(ab);
  s.h = static_cast<int16>(h);
  s.d = static_cast<uint8>(d);
  s.t = static_cast<uint8>(t);
  s.hr = static_cast<uint8>(hr);
  s.r = static_cast<int16>(r);
  s.rbi = static_cast<int16>(rbi);
  s.sb = static_cast<int16>(sb);
  s.bb = static_cast<int16>(bb);
  s.k = static_cast<int16>(k);
  return s;
}

}  // namespace records_test
