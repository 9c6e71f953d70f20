// Single-game records: which lists a record event checks, the sentences,
// play events, ticker items and news lines of announced records, and the
// games that keep no records.
#include "bases_outs.h"
#include "hits.h"
#include "test_records_fixture.h"

namespace {

using namespace records_test;

class GameRecordsTest : public RecordsFixture {};

struct KIND_CASE {
  const char* name;
  int kind;
  BASIC_BATTING_STATS line;
  int pitcher_walks, pitcher_strikeouts;
  std::vector<int> checked;   // categories with a league-book entry afterwards
  std::string notes;          // the sentences, in the order told
};


std::string sets(const char* what, int n)
{
  return std::string(kLink1) + " sets the American regular season game record for " + what + " with " +
         std::to_string(n) + ". ";
}

TEST_F(GameRecordsTest, EachKindChecksItsCategoriesInOrder)
{
  const std::string pitcher_link = "<a href=\"../players/player_6.html\">Fay Fox</a>";
  const KIND_CASE cases[] = {
      {"strikeout: batter's K, pitcher's K, at bats", RECORD_EVENT_STRIKEOUT, line_of(8, 0, 0, 0, 0, 0, 0, 0, 0, 5), 0,
       12, {0, 9, 11},
       sets("strikeouts", 5) + pitcher_link +
           " sets the American regular season game record for strikeouts with 12. " + sets("at bats", 8)},
      {"walk: batter's and pitcher's walks, never at bats", RECORD_EVENT_WALK, line_of(9, 0, 0, 0, 0, 0, 0, 0, 4, 0), 8,
       0, {8, 10},
       sets("bases on balls", 4) + pitcher_link + " sets the American regular season game record for walks with 8. "},
      {"single: hits, at bats", RECORD_EVENT_SINGLE, line_of(8, 5, 0, 0, 0, 0, 0, 0, 0, 0), 0, 0, {0, 1},
       sets("hits", 5) + sets("at bats", 8)},
      {"double: hits, doubles, at bats", RECORD_EVENT_DOUBLE, line_of(8, 5, 3, 0, 0, 0, 0, 0, 0, 0), 0, 0, {0, 1, 3},
       sets("hits", 5) + sets("doubles", 3) + sets("at bats", 8)},
      {"triple", RECORD_EVENT_TRIPLE, line_of(7, 5, 0, 2, 0, 0, 0, 0, 0, 0), 0, 0, {0, 1, 4},
       sets("hits", 5) + sets("triples", 2)},
      {"home run", RECORD_EVENT_HOME_RUN, line_of(4, 4, 0, 0, 3, 0, 0, 0, 0, 0), 0, 0, {0, 1, 5},
       sets("home runs", 3)},
      {"fielded ball in play (4)", RECORD_EVENT_AT_BAT, line_of(8, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0, 0, {0},
       sets("at bats", 8)},
      {"fielded ball in play (-2)", RECORD_EVENT_OTHER_AT_BAT, line_of(8, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0, 0, {0},
       sets("at bats", 8)},
      {"stolen base", RECORD_EVENT_STOLEN_BASE, line_of(2, 0, 0, 0, 0, 0, 0, 5, 0, 0), 0, 0, {7},
       sets("stolen bases", 5)},
      {"run scored", RECORD_EVENT_RUN, line_of(2, 0, 0, 0, 0, 4, 0, 0, 0, 0), 0, 0, {2}, sets("runs", 4)},
      {"run batted in", RECORD_EVENT_RBI, line_of(2, 0, 0, 0, 0, 0, 7, 0, 0, 0), 0, 0, {6}, sets("RBI", 7)},
      {"below the minimum: lists kept, nothing told", RECORD_EVENT_DOUBLE, line_of(7, 4, 2, 0, 0, 0, 0, 0, 0, 0), 0, 0,
       {0, 1, 3}, ""},
      {"a win checks no game list", RECORD_EVENT_WIN, line_of(8, 5, 0, 0, 0, 0, 0, 0, 0, 0), 0, 0, {}, ""},
  };
  for (const KIND_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    clear_books();
    game->game_notes.clear();
    batting(1) = c.line;
    pitching(6).bb = static_cast<int16>(c.pitcher_walks);
    pitching(6).k = static_cast<int16>(c.pitcher_strikeouts);
    check_game_records(game, player(1), db.get_team(1), c.kind);
    EXPECT_EQ(categories_in(*league->record_book_1, 0), c.checked);
    EXPECT_STREQ(game->game_notes.c_str(), c.notes.c_str());
    // The team books were kept up to date too (the home team holds the pitcher's lists).
    std::vector<int> in_teams = categories_in(db.get_team(1)->record_book, 0);
    for (int cat : categories_in(db.get_team(2)->record_book, 0))
      in_teams.push_back(cat);
    std::sort(in_teams.begin(), in_teams.end());
    EXPECT_EQ(in_teams, c.checked);
  }
}

TEST_F(GameRecordsTest, LeagueRecordThenTieInAnotherGame)
{
  batting(1) = line_of(5, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_SINGLE);
  // Told once, as a league record: the team book is updated but tells nothing.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::vector<int>{PLAY_EVENT_GAME_RECORD, 1, 0, 1, 0, 5}));
  EXPECT_EQ(db.get_team(1)->record_book.count(1, 0), 1);
  EXPECT_EQ(ticker_texts(),
            std::vector<std::string>{"BOS: Al Ace sets the American regular season game record for hits with 5. "});
  EXPECT_EQ(ticker_side(ticker_item(0)), 0);
  ASSERT_EQ(log_lines.size(), 2u);
  EXPECT_EQ(log_lines[0].file_type, 11);
  EXPECT_EQ(log_lines[0].id, 1);
  EXPECT_EQ(log_lines[0].text, sets("hits", 5));
  EXPECT_EQ(log_lines[1].file_type, 6);
  EXPECT_EQ(log_lines[1].id, 3);
  EXPECT_EQ(log_lines[1].text, "Boston Reds: " + sets("hits", 5));

  // A home player of the same sub-league equals it in another game.
  delete game;
  scheduled.game_id = 78;
  game = new_game();
  game->batting_team = 1;
  game->fielding_team = 0;
  events.clear();
  log_lines.clear();
  batting(7) = line_of(5, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  check_game_records(game, player(7), db.get_team(2), RECORD_EVENT_SINGLE);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::vector<int>{PLAY_EVENT_GAME_RECORD, 1, 0, 7, 1, 5}));
  EXPECT_STREQ(game->game_notes.c_str(), "<a href=\"../players/player_7.html\">Gus Gray</a> ties the American regular "
                                         "season game record for hits with 5. ");
  EXPECT_EQ(ticker_side(ticker_item(1)), 1);
  EXPECT_TRUE(log_lines.empty());  // a tie writes no news
  EXPECT_EQ(league->record_book_1->count(1, 0), 2);
}

TEST_F(GameRecordsTest, AtBatsAreToldOnlyWhenBroken)
{
  batting(1) = line_of(8, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_AT_BAT);
  EXPECT_STREQ(game->game_notes.c_str(), sets("at bats", 8).c_str());
  EXPECT_TRUE(events.empty());     // at bats raise no play event
  EXPECT_TRUE(log_lines.empty());  // and write no news

  // A teammate equals it in another game: no text at all; nine sets it.
  delete game;
  scheduled.game_id = 78;
  game = new_game();
  batting(2) = line_of(8, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  check_game_records(game, player(2), db.get_team(1), RECORD_EVENT_AT_BAT);
  EXPECT_TRUE(game->game_notes.is_empty());
  batting(2).ab = 9;
  check_game_records(game, player(2), db.get_team(1), RECORD_EVENT_AT_BAT);
  EXPECT_STREQ(game->game_notes.c_str(), "<a href=\"../players/player_2.html\">Bo Bell</a> sets the American regular "
                                         "season game record for at bats with 9. ");
  // The same player's later counts update his one entry of this game.
  EXPECT_EQ(league->record_book_1->count(0, 0), 2);
}

TEST_F(GameRecordsTest, TeamBookTellsWhatTheLeagueBookDoesNot)
{
  db.get_team(1)->sub_league_id = 4;  // no league book for this team
  batting(1) = line_of(5, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_SINGLE);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::vector<int>{PLAY_EVENT_GAME_RECORD, 1, 1, 1, 0, 5}));
  EXPECT_STREQ(game->game_notes.c_str(),
               (std::string(kLink1) + " sets the Boston regular season game record for hits with 5. ").c_str());
  ASSERT_EQ(log_lines.size(), 1u);  // the team's log only
  EXPECT_EQ(log_lines[0].file_type, 11);
  EXPECT_EQ(log_lines[0].id, 1);
}

TEST_F(GameRecordsTest, PitcherStrikeoutRecordBelongsToHisTeam)
{
  db.get_team(2)->sub_league_id = 1;
  batting(1) = line_of(1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  pitching(6).k = 12;
  check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_STRIKEOUT);
  EXPECT_EQ(league->record_book_2->count(11, 0), 1);  // the home team's sub-league
  EXPECT_EQ(league->record_book_1->count(11, 0), 0);
  ASSERT_EQ(db.world->live_ticker.count, 1);
  EXPECT_STREQ(ticker_item(0).text.c_str(),
               "DEN: Fay Fox sets the National regular season game record for strikeouts with 12. ");
  EXPECT_EQ(ticker_side(ticker_item(0)), 1);
  ASSERT_EQ(log_lines.size(), 2u);
  EXPECT_EQ(log_lines[0].id, 2);
  EXPECT_EQ(log_lines[1].text.rfind("Denver Peaks: ", 0), 0u);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0][3], 6);

  // With no league book the pitcher's team book names the team with its nickname.
  clear_books();
  game->game_notes.clear();
  db.get_team(2)->sub_league_id = -1;
  check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_STRIKEOUT);
  EXPECT_STREQ(game->game_notes.c_str(), "<a href=\"../players/player_6.html\">Fay Fox</a> sets the Denver Peaks "
                                         "regular season game record for strikeouts with 12. ");

  // A temporary pitcher (a generated stand-in) enters no book.
  clear_books();
  player(6)->is_temporary = 1;
  check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_STRIKEOUT);
  player(6)->is_temporary = 0;
  EXPECT_EQ(db.get_team(2)->record_book.count(11, 0), 0);
  EXPECT_EQ(league->career_record_book->count(9), 0);
  EXPECT_EQ(db.get_team(1)->record_book.count(9, 0), 1);  // the batter's own lists still count
}

TEST_F(GameRecordsTest, ExtraInningPlayoffHitGoesToItsList)
{
  scheduled.game_type = GT_PLAYOFF;
  scheduled.innings = 11;
  batting(1) = line_of(6, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_SINGLE);
  EXPECT_EQ(league->record_book_1->count(1, 3), 1);
  EXPECT_EQ(league->record_book_1->count(1, 0), 0);
  EXPECT_STREQ(game->game_notes.c_str(),
               (std::string(kLink1) + " sets the American playoff extra-inning game record for hits with 5. ").c_str());
}

struct GATE_CASE {
  const char* name;
  int game_type;
  bool card_mode;
  int league_level;
  bool temporary;
  int position;
  bool exhibition_world;
  bool counts;
};

TEST_F(GameRecordsTest, GamesAndPlayersWithoutRecords)
{
  const GATE_CASE cases[] = {
      {"regular season", GT_REGULAR, false, 1, false, 3, false, true},
      {"tournament game", GT_TOURNAMENT, false, 1, false, 3, false, true},
      {"exhibition", GT_EXHIBITION, false, 1, false, 3, false, false},
      {"spring training", GT_SPRING, false, 1, false, 3, false, false},
      {"all-star game", GT_ALLSTAR, false, 1, false, 3, false, false},
      {"card mode, tournament level", GT_REGULAR, true, 12, false, 3, false, false},
      {"card mode, other level", GT_REGULAR, true, 1, false, 3, false, true},
      {"level 12 outside card mode", GT_REGULAR, false, 12, false, 3, false, true},
      {"temporary player", GT_REGULAR, false, 1, true, 3, false, false},
      {"no position in the game", GT_REGULAR, false, 1, false, 0, false, false},
      {"exhibition world", GT_REGULAR, false, 1, false, 3, true, false},
  };
  const bool saved_card_mode = card_mode_game;
  for (const GATE_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    clear_books();
    scheduled.game_type = static_cast<uint16>(c.game_type);
    card_mode_game = c.card_mode;
    league->league_level = static_cast<uint8>(c.league_level);
    player(1)->is_temporary = c.temporary ? 1 : 0;
    game->find_player_state(player(1))->game_position = static_cast<uint8>(c.position);
    db.world->extra_flag_4 = c.exhibition_world ? 1 : 0;
    batting(1) = line_of(5, 5, 0, 0, 0, 0, 0, 0, 0, 0);
    check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_SINGLE);
    EXPECT_EQ(league->record_book_1->count(1, 0) + league->record_book_1->count(1, 2), c.counts ? 1 : 0);
    // The season lists are checked from the same gate.
    EXPECT_EQ(league->career_record_book->count(0), c.counts ? 1 : 0);
  }
  card_mode_game = saved_card_mode;
  player(1)->is_temporary = 0;
  db.world->extra_flag_4 = 0;
}

TEST_F(GameRecordsTest, SeasonListsFollowOnlyTopLeagues)
{
  struct CASE {
    const char* name;
    int game_type;
    bool tournament;
    int32 parent;
    bool season_checked;
  } cases[] = {
      {"regular season", GT_REGULAR, false, 0, true},
      {"playoff game of a league", GT_PLAYOFF, false, 0, false},
      {"playoff game of a tournament", GT_PLAYOFF, true, 0, true},
      {"tournament playoff game of a tournament", GT_TOURNAMENT_PLAYOFF, true, 0, true},
      {"league with a parent league", GT_REGULAR, false, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_books();
    scheduled.game_type = static_cast<uint16>(c.game_type);
    league->is_tournament = c.tournament ? 1 : 0;
    league->parent_league_id = c.parent;
    batting(1) = line_of(3, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_SINGLE);
    EXPECT_EQ(league->career_record_book->count(0), c.season_checked ? 1 : 0);
  }
  league->is_tournament = 0;
  league->parent_league_id = 0;
}

TEST_F(GameRecordsTest, PlayHookUsesTheBattingTeam)
{
  install_game_records();
  EXPECT_EQ(BASES_SERVICES::check_game_records, &check_game_records_of_play);
  batting(1) = line_of(5, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  BASES_SERVICES::check_game_records(game, player(1), RECORD_EVENT_SINGLE);
  EXPECT_EQ(db.get_team(1)->record_book.count(1, 0), 1);
  ASSERT_TRUE(HITS_SERVICES::batter_game_line);
  EXPECT_STREQ(HITS_SERVICES::batter_game_line(game, player(1), 1).c_str(),
               "<Al Ace:player#1>, 5 for 5 vs. the <Denver:team#2>");
  BASES_SERVICES::check_game_records = nullptr;
  HITS_SERVICES::batter_game_line = nullptr;
}

TEST_F(GameRecordsTest, TickerOffStillKeepsNotesAndNews)
{
  db.world->ticker_on = 0;
  batting(1) = line_of(5, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  check_game_records(game, player(1), db.get_team(1), RECORD_EVENT_SINGLE);
  EXPECT_EQ(db.world->live_ticker.count, 0);
  EXPECT_STREQ(game->game_notes.c_str(), sets("hits", 5).c_str());
  EXPECT_EQ(log_lines.size(), 2u);
}

}  // namespace
