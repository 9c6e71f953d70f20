// Season, tournament and career records: the list check of the league's
// book, which lists a record event checks, the totals offered, and the
// ticker sentences of announced placings.
#include <thread>

#include "league_history.h"
#include "test_records_fixture.h"

namespace {

using namespace records_test;

struct NEWS {
  int32 player_id;
  int category;
  bool tie;
  int32 other_id;
};
std::vector<NEWS> news;
void publish(PLAYER* player, GAME*, int category, bool tie, int32 other_id)
{
  news.push_back({player->id, category, tie, other_id});
}

class SeasonRecordsTest : public RecordsFixture {
 protected:
  void SetUp() override
  {
    RecordsFixture::SetUp();
    news.clear();
    GAME_RECORD_SERVICES::publish_record_news = publish;
    league->season_year = 2023;
  }
  void TearDown() override
  {
    GAME_RECORD_SERVICES::publish_record_news = nullptr;
    RecordsFixture::TearDown();
  }

  void add_history_seasons(int n)
  {
    for (int i = 0; i < n; ++i)
      league->history[2000 + i] = new LEAGUE_HISTORY();
  }

  // A mark of another player in a row.
  void add_mark(int row, int32 player_id, int value, int year)
  {
    RECORD_ENTRY mark;
    mark.player_id = player_id;
    mark.team_id = 2;
    mark.value = static_cast<int16>(value);
    mark.date.set_date_time(1, 9, year, 12, 0, 0);
    ASSERT_TRUE(league->career_record_book->add_mark(row, mark));
  }

  std::vector<int> rows_of(int32 player_id)
  {
    std::vector<int> rows;
    for (int row = 0; row < CAREER_RECORD_BOOK::ROW_COUNT; ++row)
      for (int i = 0; i < league->career_record_book->count(row); ++i)
        if (league->career_record_book->get(row, i)->player_id == player_id)
          rows.push_back(row);
    return rows;
  }

  std::vector<std::vector<int>> milestones()
  {
    std::vector<std::vector<int>> found;
    for (const auto& e : events)
      if (e[0] == PLAY_EVENT_MILESTONE)
        found.push_back(e);
    return found;
  }
};

// One offer to the book and what it answers.
struct OFFER {
  const char* name;
  int32 player_id;
  int row;
  int value;
  int history;
  bool announce;
  int position;
  bool tie;
  int32 other_id;
  bool news;
};

TEST_F(SeasonRecordsTest, ListCheckPlacesAndTellsInTurn)
{
  CAREER_RECORD_BOOK& book = *league->career_record_book;
  add_mark(0, 50, 50, 2019);  // the season record, from another year
  add_mark(11, 60, 300, 2019);
  const OFFER offers[] = {
      {"first appearance: never told", 1, 0, 3, 1, false, 2, false, 0, false},
      {"a rise that passes nobody", 1, 0, 49, 1, false, 2, false, 0, false},
      {"equals the record: tie, the former holder below", 1, 0, 50, 1, true, 1, true, 50, false},
      {"breaks it: told, and news (holder from another year)", 1, 0, 51, 1, true, 1, false, 50, true},
      {"a further rise at the top: not told", 1, 0, 52, 1, false, 1, false, 50, false},
      {"a new player at the top of an empty row: never told", 2, 4, 30, 9, false, 1, false, 0, false},
      {"career: first appearance", 3, 11, 200, 4, false, 2, false, 0, false},
      {"career ties with four seasons of history: not told", 3, 11, 300, 4, false, 1, true, 60, false},
      {"career needs five seasons", 3, 11, 301, 5, true, 1, false, 60, true},
      {"a career total past 255 keeps its value", 3, 11, 302, 5, false, 1, false, 60, false},
      {"below five: never told", 4, 5, 2, 3, false, 1, false, 0, false},
      {"another below him", 5, 5, 1, 3, false, 2, false, 0, false},
      {"moves up, but below five", 5, 5, 3, 3, false, 1, false, 4, false},
      {"season rows need one season of history", 6, 6, 10, 0, false, 1, false, 0, false},
      {"second place, new", 7, 6, 5, 1, false, 2, false, 0, false},
      {"passes the leader", 7, 6, 11, 1, true, 1, false, 6, false},
  };
  for (const OFFER& o : offers) {
    SCOPED_TRACE(o.name);
    uint8 position = 99;
    bool tie = true;
    int32 other = -1;
    bool made_news = true;
    const bool told = book.check_record(o.player_id, 1, o.row, o.value, 2023, o.history, db.world->current_date,
                                        &position, &tie, &other, &made_news);
    EXPECT_EQ(told, o.announce);
    EXPECT_EQ(position, o.position);
    EXPECT_EQ(tie, o.tie);
    EXPECT_EQ(other, o.other_id);
    EXPECT_EQ(made_news, o.news);
  }
  EXPECT_EQ(book.get(11, 0)->value, 302);
  EXPECT_EQ(book.count(0), 2);  // one entry per player and season
}

TEST_F(SeasonRecordsTest, FullRowsAndEarlierSeasons)
{
  CAREER_RECORD_BOOK& book = *league->career_record_book;
  for (int i = 0; i < CAREER_RECORD_BOOK::SEASON_ROW_CAPACITY; ++i)
    add_mark(3, 100 + i, 20 + i, 2020);
  uint8 position = 0;
  // Below the last of a full row: refused, nothing changes.
  EXPECT_FALSE(book.check_record(1, 1, 3, 19, 2023, 3, db.world->current_date, &position, nullptr, nullptr, nullptr));
  EXPECT_EQ(position, 0);
  EXPECT_EQ(book.count(3), 10);
  // Equal to the last: the newer mark goes first and the older drops out.
  EXPECT_FALSE(book.check_record(1, 1, 3, 20, 2023, 3, db.world->current_date, &position, nullptr, nullptr, nullptr));
  EXPECT_EQ(position, 10);
  EXPECT_EQ(book.count(3), 10);
  EXPECT_EQ(book.get(3, 9)->player_id, 1);

  // A player's entry of an earlier season stays; this season gets its own.
  add_mark(1, 1, 40, 2022);
  EXPECT_FALSE(book.check_record(1, 1, 1, 6, 2023, 3, db.world->current_date, &position, nullptr, nullptr, nullptr));
  EXPECT_EQ(position, 2);
  EXPECT_EQ(book.count(1), 2);
  // In a career row the one entry is updated whatever its year.
  add_mark(12, 1, 40, 2019);
  EXPECT_FALSE(book.check_record(1, 1, 12, 41, 2023, 9, db.world->current_date, &position, nullptr, nullptr, nullptr));
  EXPECT_EQ(book.count(12), 1);
  EXPECT_EQ(book.get(12, 0)->value, 41);
  EXPECT_FALSE(book.check_record(1, 1, 22, 41, 2023, 9, db.world->current_date, &position, nullptr, nullptr, nullptr));
}

struct KIND_ROWS {
  const char* name;
  int kind;
  int32 checked_player;  // 0: nobody
  std::vector<int> rows;
};

TEST_F(SeasonRecordsTest, EachKindChecksItsLists)
{
  const KIND_ROWS cases[] = {
      {"home run: hits and home runs, season then career", RECORD_EVENT_HOME_RUN, 1, {0, 3, 11, 14}},
      {"single", RECORD_EVENT_SINGLE, 1, {0, 11}},
      {"double", RECORD_EVENT_DOUBLE, 1, {0, 1, 11, 12}},
      {"triple", RECORD_EVENT_TRIPLE, 1, {0, 2, 11, 13}},
      {"walk", RECORD_EVENT_WALK, 1, {0, 4, 11, 15}},
      {"run batted in", RECORD_EVENT_RBI, 1, {0, 6, 11, 17}},
      {"run scored", RECORD_EVENT_RUN, 1, {0, 5, 11, 16}},
      {"strikeout: the pitcher on the mound", RECORD_EVENT_STRIKEOUT, 6, {9, 20}},
      {"win", RECORD_EVENT_WIN, 1, {8, 19}},
      {"save", RECORD_EVENT_SAVE, 1, {10, 21}},
      {"stolen base: no list", RECORD_EVENT_STOLEN_BASE, 0, {}},
      {"fielded ball in play: no list", RECORD_EVENT_AT_BAT, 0, {}},
  };
  batting(1) = line_of(4, 2, 1, 1, 1, 1, 1, 1, 1, 0);
  pitching(6).k = 3;
  for (const KIND_ROWS& c : cases) {
    SCOPED_TRACE(c.name);
    league->career_record_book->clear();
    check_season_and_career_records(game, player(1), c.kind);
    EXPECT_EQ(rows_of(1).size() + rows_of(6).size(), c.rows.size());
    if (c.checked_player) {
      EXPECT_EQ(rows_of(c.checked_player), c.rows);
    }
  }
}

TEST_F(SeasonRecordsTest, TotalsAreTheStoredRowsAndThisGame)
{
  auto row = [](int year, int32 league_id, int hits, int home_runs) {
    auto* line = new BASIC_BATTING_STATS;
    line->year = static_cast<int16>(year);
    line->league_id = league_id;
    line->split_id = 1;
    line->h = static_cast<int16>(hits);
    line->hr = static_cast<uint8>(home_runs);
    return line;
  };
  player(1)->career_batting.add(row(2023, 3, 40, 10));
  player(1)->career_batting.add(row(2022, 3, 100, 20));
  player(1)->career_batting.add(row(2023, 9, 70, 30));  // another league
  batting(1) = line_of(4, 2, 0, 0, 1, 1, 1, 0, 0, 0);
  check_season_and_career_records(game, player(1), RECORD_EVENT_HOME_RUN);
  const CAREER_RECORD_BOOK& book = *league->career_record_book;
  EXPECT_EQ(book.get(0, 0)->value, 42);
  EXPECT_EQ(book.get(3, 0)->value, 11);
  EXPECT_EQ(book.get(11, 0)->value, 142);
  EXPECT_EQ(book.get(14, 0)->value, 31);
  EXPECT_EQ(book.get(0, 0)->team_id, 1);
}

TEST_F(SeasonRecordsTest, EqualledThenBrokenSeasonRecord)
{
  add_history_seasons(1);
  add_mark(0, 2, 6, 2021);
  batting(1) = line_of(5, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  check_season_and_career_records(game, player(1), RECORD_EVENT_SINGLE);
  EXPECT_TRUE(milestones().empty());  // his first appearance on the list

  batting(1).h = 6;
  check_season_and_career_records(game, player(1), RECORD_EVENT_SINGLE);
  ASSERT_EQ(milestones().size(), 1u);
  EXPECT_EQ(milestones()[0], (std::vector<int>{PLAY_EVENT_MILESTONE, 0, 1, 11, 6, 2}));
  EXPECT_TRUE(news.empty());

  batting(1).h = 7;
  check_season_and_career_records(game, player(1), RECORD_EVENT_SINGLE);
  ASSERT_EQ(milestones().size(), 2u);
  EXPECT_EQ(milestones()[1], (std::vector<int>{PLAY_EVENT_MILESTONE, 0, 1, 10, 7, 2}));
  ASSERT_EQ(news.size(), 1u);
  EXPECT_EQ(news[0].player_id, 1);
  EXPECT_EQ(news[0].category, 0);
  EXPECT_FALSE(news[0].tie);
  EXPECT_EQ(news[0].other_id, 2);
  EXPECT_EQ(ticker_texts(), (std::vector<std::string>{"BOS: A. Ace ties B. Bell for the season record for hits with 6.",
                                                      "BOS: A. Ace sets the season record for hits with 7."}));
}

TEST_F(SeasonRecordsTest, TournamentPlacingsBelowFirstAreNotTold)
{
  add_history_seasons(1);
  league->is_tournament = 1;
  for (int i = 0; i < 3; ++i)
    add_mark(0, 7 + i, 20 - i, 2021);  // 20, 19, 18
  add_mark(0, 1, 17, 2023);
  batting(1) = line_of(30, 18, 0, 0, 0, 0, 0, 0, 0, 0);
  check_season_and_career_records(game, player(1), RECORD_EVENT_SINGLE);
  league->is_tournament = 0;
  ASSERT_EQ(milestones().size(), 1u);
  EXPECT_EQ(milestones()[0][3], 31);  // third, tied with the one below
  EXPECT_TRUE(ticker_texts().empty());
}

struct ANNOUNCE_CASE {
  const char* name;
  int category;
  int placing;
  bool tournament;
  int32 other_id;
  const char* text;  // null: none
};

TEST_F(SeasonRecordsTest, AnnouncementSentences)
{
  const ANNOUNCE_CASE cases[] = {
      {"season record", 0, 10, false, 2, "BOS: A. Ace sets the season record for hits with 50."},
      {"season tie", 0, 11, false, 2, "BOS: A. Ace ties B. Bell for the season record for hits with 50."},
      {"season third", 6, 30, false, 2, "BOS: A. Ace now has the 3rd most RBI in a season with 50."},
      {"season tie for second", 1, 21, false, 2, "BOS: A. Ace ties B. Bell for the 2nd most doubles in a season with 50."},
      {"career record", 14, 10, false, 2, "BOS: A. Ace sets the all-time record for career home runs with 50."},
      {"career tie", 19, 11, false, 2, "BOS: A. Ace ties B. Bell for most career wins with 50."},
      {"career twelfth", 20, 120, false, 2, "BOS: A. Ace now has the 12th most career strikeouts with 50."},
      {"career tie for fourth", 21, 41, false, 2, "BOS: A. Ace ties B. Bell for 4th most saves with 50."},
      {"tournament record", 4, 10, true, 2, "BOS: A. Ace sets the tournament record for bases on balls with 50."},
      {"tournament tie", 5, 11, true, 2, "BOS: A. Ace ties B. Bell for the tournament record for runs with 50."},
      {"tournament second: none", 5, 20, true, 2, nullptr},
      {"tournament career record", 18, 10, true, 2, "BOS: A. Ace sets the all-time record for career stolen bases with 50."},
      {"tournament career fifth: none", 18, 50, true, 2, nullptr},
      {"former holder gone: %o stays", 0, 11, false, 999, "BOS: A. Ace ties %o for the season record for hits with 50."},
  };
  for (const ANNOUNCE_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    league->is_tournament = c.tournament ? 1 : 0;
    const int before = db.world->live_ticker.count;
    announce_season_record(game, c.category, 1, c.placing, 50, c.other_id);
    ASSERT_EQ(db.world->live_ticker.count, before + (c.text ? 1 : 0));
    if (c.text) {
      EXPECT_STREQ(ticker_item(before).text.c_str(), c.text);
    }
  }
  league->is_tournament = 0;

  // A home player's sentence goes to the home side; nothing for an unknown
  // player or with the ticker off.
  announce_season_record(game, 0, 7, 10, 50, 0);
  EXPECT_EQ(ticker_side(ticker_item(db.world->live_ticker.count - 1)), 1);
  const int count = db.world->live_ticker.count;
  announce_season_record(game, 0, 999, 10, 50, 0);
  db.world->ticker_on = 0;
  announce_season_record(game, 0, 1, 10, 50, 0);
  EXPECT_EQ(db.world->live_ticker.count, count);
}

TEST_F(SeasonRecordsTest, GamesOnSeveralThreadsShareTheBook)
{
  CAREER_RECORD_BOOK& book = *league->career_record_book;
  const CALENDAR_DATE now = db.world->current_date;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&book, now, w] {
      for (int i = 0; i < 300; ++i) {
        const int32 id = 1000 + w * 1000 + i % 50;
        book.check_record(id, 1, 0, i, 2023, 5, now, nullptr, nullptr, nullptr, nullptr);
        book.check_record(id, 1, 11, i, 2023, 5, now, nullptr, nullptr, nullptr, nullptr);
      }
    });
  for (std::thread& t : workers)
    t.join();
  ASSERT_EQ(book.count(0), CAREER_RECORD_BOOK::SEASON_ROW_CAPACITY);
  ASSERT_EQ(book.count(11), CAREER_RECORD_BOOK::CAREER_ROW_CAPACITY);
  for (int row : {0, 11})
    for (int i = 1; i < book.count(row); ++i)
      EXPECT_LE(compare_record_entries(book.get(row, i - 1), book.get(row, i), false), 0);
  EXPECT_EQ(book.get(0, 0)->value, 299);
}

TEST(SeasonRecordWords, CategoryWords)
{
  const char* words[] = {"hits", "doubles", "triples", "home runs", "bases on balls", "runs",
                         "RBI",  "stolen bases", "wins", "strikeouts", "saves"};
  for (int c = 0; c < 11; ++c) {
    EXPECT_STREQ(season_record_category_word(c), words[c]);
    EXPECT_STREQ(season_record_category_word(c + 11), words[c]);
  }
  EXPECT_STREQ(season_record_category_word(22), "");
  EXPECT_STREQ(season_record_category_word(-1), "");
}

}  // namespace
