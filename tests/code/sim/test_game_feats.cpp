// Game feats after a finished game: the winning pitcher's complete-game gems,
// the pitchers' notes, the players' game achievements, the big batting
// games, the hitting-streak notices and the game-note mails they send.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "batting_stats.h"
#include "fielding_stats.h"
#include "game_feats.h"
#include "league.h"
#include "league_records.h"
#include "mail_message.h"
#include "pitching_stats.h"
#include "player_subrecords.h"
#include "play_resolution.h"
#include "post_game.h"
#include "scheduled_game.h"
#include "team.h"
#include "test_game_fixture.h"
#include "text_engine.h"
#include "world.h"

namespace {

struct NEWS_LINE {
  int32 team_id;
  std::string text;
  bool to_messages;
};
struct ACCOMPLISHMENT {
  int type;
  int32 player_id;
  std::vector<int> values;
};

std::vector<NEWS_LINE> news_lines;
std::vector<std::string> history_lines;
std::vector<std::string> transaction_notes;
std::vector<ACCOMPLISHMENT> accomplishments;
std::vector<int> storylines;
std::vector<std::string> call_order;

void record_news(TEAM* team, const char* text, bool to_messages)
{
  news_lines.push_back({team->team_id, text, to_messages});
}
void record_history(PLAYER*, int category, const char* text)
{
  EXPECT_EQ(category, 1);
  history_lines.push_back(text);
}
void record_note(int32, const CALENDAR_DATE*, const char* text) { transaction_notes.push_back(text); }
void record_accomplishment(GAME*, LEAGUE*, int type, PLAYER* player, int32, const int values[5])
{
  accomplishments.push_back({type, player->id, {values[0], values[1], values[2], values[3], values[4]}});
}
void record_storyline(GAME*, int code, LEAGUE*, PLAYER*, TEAM*) { storylines.push_back(code); }
RUFT_STRING plate_appearances(GAME*, PLAYER*) { return RUFT_STRING("PAS"); }
RUFT_STRING season(PLAYER*, LEAGUE*) { return RUFT_STRING("SEASON"); }
bool card_off() { return false; }

void other_step(GAME*, int, PLAYER*, HUMAN_MANAGER*) { call_order.push_back("other"); }

// Another part's installer that chains to what was there before it.
void (*chained_before)(GAME*, int, PLAYER*, HUMAN_MANAGER*) = nullptr;
void chaining_step(GAME* game, int side, PLAYER* player, HUMAN_MANAGER* manager)
{
  call_order.push_back("chaining");
  if (chained_before)
    chained_before(game, side, player, manager);
}

// Deletes the owned items of a list and empties it.
template <class T>
void clear_owned(PTRARRAY& list)
{
  for (int i = 0; i < list.count; ++i)
    delete static_cast<T*>(list.get(i));
  list.remove_all();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int count_containing(const std::vector<std::string>& lines, const std::string& part)
{
  int n = 0;
  for (const std::string& line : lines)
    n += contains(line, part) ? 1 : 0;
  return n;
}

}  // namespace

class GameFeatsTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    saved_feats = GAME_FEATS_SAVED{GAME_FEATS_SERVICES::add_news_line, GAME_FEATS_SERVICES::add_history_entry,
                                   GAME_FEATS_SERVICES::add_transaction_note, GAME_FEATS_SERVICES::add_accomplishment,
                                   GAME_FEATS_SERVICES::plate_appearances_text, GAME_FEATS_SERVICES::season_text};
    saved_post = POST_SAVED{POST_GAME_SERVICES::card_mode,           POST_GAME_SERVICES::storyline_event,
                            POST_GAME_SERVICES::complete_game_feats, POST_GAME_SERVICES::no_hitter_news,
                            POST_GAME_SERVICES::strikeout_news,      POST_GAME_SERVICES::pitcher_notes,
                            POST_GAME_SERVICES::player_feats};
    saved_engine = text_engine;
    GAME_FEATS_SERVICES::add_news_line = record_news;
    GAME_FEATS_SERVICES::add_history_entry = record_history;
    GAME_FEATS_SERVICES::add_transaction_note = record_note;
    GAME_FEATS_SERVICES::add_accomplishment = record_accomplishment;
    GAME_FEATS_SERVICES::plate_appearances_text = plate_appearances;
    GAME_FEATS_SERVICES::season_text = season;
    POST_GAME_SERVICES::card_mode = card_off;
    POST_GAME_SERVICES::storyline_event = record_storyline;
    POST_GAME_SERVICES::player_feats = nullptr;
    install_game_feats();
    for (int category : {22, 23, 24, 25, 375, 376, 377, 378, 379, 380, 381, 382, 654, 655, 656, 657}) {
      RUFT_STRING text;
      text.format("C%d", category);
      engine.add_text(category, text.c_str());
    }
    text_engine = &engine;
    news_lines.clear();
    history_lines.clear();
    transaction_notes.clear();
    accomplishments.clear();
    storylines.clear();
    call_order.clear();
    for (int id = 1; id <= 10; ++id) {
      player(id)->set_first_name("P");
      RUFT_STRING last;
      last.format("Player%d", id);
      player(id)->set_last_name(last.c_str());
    }
    db.world->current_date = CALENDAR_DATE(12, 6, 2031);
    league()->name.set("Test League");
    league()->season_year = 2031;
    scheduled.year = 2031;
    scheduled.innings = 9;
    game = make_game();
  }
  void TearDown() override
  {
    delete game;
    text_engine = saved_engine;
    GAME_FEATS_SERVICES::add_news_line = saved_feats.news;
    GAME_FEATS_SERVICES::add_history_entry = saved_feats.history;
    GAME_FEATS_SERVICES::add_transaction_note = saved_feats.note;
    GAME_FEATS_SERVICES::add_accomplishment = saved_feats.accomplishment;
    GAME_FEATS_SERVICES::plate_appearances_text = saved_feats.plate_appearances;
    GAME_FEATS_SERVICES::season_text = saved_feats.season;
    POST_GAME_SERVICES::card_mode = saved_post.card_mode;
    POST_GAME_SERVICES::storyline_event = saved_post.storyline;
    POST_GAME_SERVICES::complete_game_feats = saved_post.complete;
    POST_GAME_SERVICES::no_hitter_news = saved_post.no_hitter;
    POST_GAME_SERVICES::strikeout_news = saved_post.strikeout;
    POST_GAME_SERVICES::pitcher_notes = saved_post.notes;
    POST_GAME_SERVICES::player_feats = saved_post.player_feats;
    GameFixture::TearDown();
  }

  // A fresh game of a type (the old one's lines are dropped).
  void restart(int type = GT_REGULAR)
  {
    delete game;
    for (int id = 1; id <= 10; ++id) {
      player(id)->current_game_pitching_line = nullptr;
      player(id)->current_game_batting_line = nullptr;
      player(id)->current_game_fielding_line.reset();
      player(id)->morale_player_performance = 0;
    }
    scheduled.game_type = static_cast<uint16>(type);
    scheduled.errors0 = scheduled.errors1 = 0;
    game = make_game();
    news_lines.clear();
    history_lines.clear();
    transaction_notes.clear();
    accomplishments.clear();
    storylines.clear();
    clear_owned<LIVE_TICKER_ITEM>(db.world->live_ticker);
    clear_owned<MAIL_MESSAGE>(db.messages);
  }

  // A pitcher's game line (players 1-5 pitch for the visitors, 6-10 for the
  // home team), entered in the side's list of pitchers used.
  BASIC_PITCHING_STATS* pitch(int id)
  {
    PLAYER* p = player(id);
    if (!p->current_game_pitching_line) {
      p->current_game_pitching_line = new BASIC_PITCHING_STATS;
      p->game_pitching.add(p->current_game_pitching_line);
      game->pitchers_used[id <= 5 ? 0 : 1].add(p);
    }
    return p->current_game_pitching_line;
  }
  BASIC_BATTING_STATS* bat(int id)
  {
    PLAYER* p = player(id);
    if (!p->current_game_batting_line) {
      p->current_game_batting_line = new BASIC_BATTING_STATS;
      p->game_batting.add(p->current_game_batting_line);
    }
    return p->current_game_batting_line;
  }
  // A nine-inning complete game of player 6 (home) against player 1.
  BASIC_PITCHING_STATS* complete_game(int ha, int r, int bb, int k, int bf = 27)
  {
    scheduled.runs0 = static_cast<uint8>(r);
    scheduled.runs1 = static_cast<uint8>(r + 2);
    BASIC_PITCHING_STATS* loser = pitch(1);
    loser->ip = 8;
    loser->r = static_cast<int16>(r + 2);
    BASIC_PITCHING_STATS* line = pitch(6);
    line->ip = 9;
    line->ha = static_cast<int16>(ha);
    line->r = line->er = static_cast<int16>(r);
    line->bb = static_cast<int16>(bb);
    line->k = static_cast<int16>(k);
    line->bf = static_cast<int16>(bf);
    return line;
  }
  std::vector<std::string> ticker() const
  {
    std::vector<std::string> out;
    for (int i = 0; i < db.world->live_ticker.count; ++i)
      out.push_back(static_cast<LIVE_TICKER_ITEM*>(db.world->live_ticker.get(i))->text.c_str());
    return out;
  }
  std::vector<MAIL_MESSAGE*> mails() const
  {
    std::vector<MAIL_MESSAGE*> out;
    for (int i = 0; i < db.messages.count; ++i)
      out.push_back(static_cast<MAIL_MESSAGE*>(db.messages.get(i)));
    return out;
  }
  std::vector<std::string> news_texts() const
  {
    std::vector<std::string> out;
    for (const NEWS_LINE& line : news_lines)
      out.push_back(line.text);
    return out;
  }
  std::vector<int> accomplishment_types() const
  {
    std::vector<int> out;
    for (const ACCOMPLISHMENT& a : accomplishments)
      out.push_back(a.type);
    return out;
  }
  LEAGUE* league() { return db.world->get_league(3); }

  struct GAME_FEATS_SAVED {
    void (*news)(TEAM*, const char*, bool);
    void (*history)(PLAYER*, int, const char*);
    void (*note)(int32, const CALENDAR_DATE*, const char*);
    void (*accomplishment)(GAME*, LEAGUE*, int, PLAYER*, int32, const int[5]);
    RUFT_STRING (*plate_appearances)(GAME*, PLAYER*);
    RUFT_STRING (*season)(PLAYER*, LEAGUE*);
  } saved_feats{};
  struct POST_SAVED {
    bool (*card_mode)();
    void (*storyline)(GAME*, int, LEAGUE*, PLAYER*, TEAM*);
    void (*complete)(GAME*, PLAYER*, int);
    void (*no_hitter)(GAME*, PLAYER*, TEAM*, TEAM*);
    void (*strikeout)(GAME*, PLAYER*, int);
    void (*notes)(GAME*, int, PLAYER*);
    void (*player_feats)(GAME*, int, PLAYER*, HUMAN_MANAGER*);
  } saved_post{};
  TEXT_ENGINE engine;
  TEXT_ENGINE* saved_engine = nullptr;
  GAME* game = nullptr;
};

// ---- Complete-game feats of the winning pitcher.

TEST_F(GameFeatsTest, CompleteGameFeatsTakeTheFirstThatApplies)
{
  struct CASE {
    const char* name;
    int ha, r, bb, k, bf, errors, hp;
    const char* ticker;   // the feat's ticker line ("" none)
    const char* news;     // part of the one news line of the pitcher's team ("" none)
    int mail_subject;     // 0: no mail
    int mail_grade;
    std::vector<int> accomplishments;
    int morale;           // besides the win's 20
  };
  const CASE cases[] = {
      {"perfect game", 0, 0, 0, 10, 27, 0, 0, "P Player6 has pitched a PERFECT GAME.",
       "pitches a PERFECT GAME against the", 375, 3, {5}, 200},
      {"one walk: no-hitter", 0, 0, 1, 10, 28, 0, 0, "P Player6 has pitched a NO-HITTER.",
       "pitches a NO-HITTER against the", 0, 0, {}, 0},
      {"27 batters but one error: no-hitter", 0, 0, 0, 10, 27, 1, 0, "has pitched a NO-HITTER.",
       "pitches a NO-HITTER", 0, 0, {}, 0},
      {"hit batsman: no-hitter", 0, 0, 0, 10, 28, 0, 1, "has pitched a NO-HITTER.", "pitches a NO-HITTER", 0, 0, {},
       0},
      {"one-hit shutout with 16 K: no strikeout notice", 1, 0, 2, 16, 30, 0, 0, "P Player6 has pitched a 1-hit shutout.",
       "pitches a 1-hit shutout against the", 23, 2, {3}, 50},
      {"fifteen strikeouts", 5, 2, 2, 15, 35, 0, 0, "P Player6 strikes out 15 hitters.", "strikes out 15 against the",
       0, 0, {3}, 0},
      {"an ordinary complete game", 5, 2, 2, 8, 35, 0, 0, "", "", 0, 0, {}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    BASIC_PITCHING_STATS* line = complete_game(c.ha, c.r, c.bb, c.k, c.bf);
    line->hp = static_cast<uint8>(c.hp);
    scheduled.errors1 = static_cast<uint8>(c.errors);
    post_game_credits(game);
    ASSERT_EQ(game->winning_pitcher, player(6));

    const std::vector<std::string> lines = ticker();
    const std::string feat = c.ticker;
    EXPECT_EQ(count_containing(lines, "PERFECT GAME") + count_containing(lines, "NO-HITTER") +
                  count_containing(lines, "shutout") + count_containing(lines, "hitters."),
              feat.empty() ? 0 : 1);
    if (!feat.empty()) {
      EXPECT_EQ(count_containing(lines, feat), 1);
    }
    if (std::string(c.news).empty()) {
      EXPECT_TRUE(news_lines.empty());
    } else {
      ASSERT_EQ(news_lines.size(), 1u);
      EXPECT_TRUE(contains(news_lines[0].text, c.news)) << news_lines[0].text;
      EXPECT_TRUE(contains(news_lines[0].text, "team_1.html")) << news_lines[0].text;
      EXPECT_EQ(news_lines[0].team_id, 2);
      EXPECT_TRUE(news_lines[0].to_messages);
      EXPECT_EQ(history_lines.size(), 1u);
    }
    const std::vector<MAIL_MESSAGE*> sent = mails();
    ASSERT_EQ(sent.size(), c.mail_subject ? 1u : 0u);
    if (c.mail_subject) {
      EXPECT_EQ(std::atoi(sent[0]->get_subject().c_str() + 1), c.mail_subject);
      EXPECT_EQ(sent[0]->important, c.mail_grade);
    }
    // The fifteen-strikeout accomplishment comes from the per-player pass.
    EXPECT_EQ(accomplishment_types(), c.accomplishments);
    EXPECT_EQ(player(6)->morale_player_performance, 20 + c.morale);
  }
}

TEST_F(GameFeatsTest, PerfectGameMailAndStory)
{
  complete_game(0, 0, 0, 11);
  player(6)->work_pitching_line.k = 99;  // scratch totals from elsewhere
  game->headline.set("Old headline");
  post_game_credits(game);
  ASSERT_EQ(mails().size(), 1u);
  const MAIL_MESSAGE* mail = mails()[0];
  EXPECT_EQ(mail->message_type, 3);
  EXPECT_EQ(mail->importance, 4);
  EXPECT_EQ(mail->important, 3);
  EXPECT_EQ(mail->sender_type, 5);
  EXPECT_EQ(mail->recipient_id, -1);
  EXPECT_EQ(mail->date.year, 2031);
  EXPECT_EQ(mail->player_ids[0], 6);
  EXPECT_EQ(mail->player_ids[1], 0);
  EXPECT_EQ(mail->team_ids[0], 2);
  EXPECT_EQ(mail->team_ids[1], 1);
  EXPECT_EQ(mail->team_ids[2], 0);
  EXPECT_EQ(mail->league_id_0, 3);
  EXPECT_EQ(mail->league_id_1, 0);
  EXPECT_EQ(mail->game_id, 77);
  const std::string body = mail->get_body().c_str();
  EXPECT_EQ(body.rfind("C376\n\nSEASON", 0), 0u) << body;
  EXPECT_TRUE(contains(body, ":box#77>")) << body;
  // The story takes the mail's text before the links.
  EXPECT_STREQ(game->headline.c_str(), "C375");
  EXPECT_STREQ(game->recap_text.c_str(), "C376(nl)(nl)SEASON");
  // The text engine sees this game's line only (the credits use the scratch
  // totals afterwards, so the mail is sent once more on its own).
  player(6)->work_pitching_line.k = 99;
  GAME_NOTE_MAIL note;
  note.player = player(6);
  note.pitching = true;
  EXPECT_TRUE(send_game_note_mail(game, note));
  EXPECT_EQ(player(6)->work_pitching_line.k, 11);
  ASSERT_EQ(accomplishments.size(), 1u);
  EXPECT_EQ(accomplishments[0].values[3], 1);
  EXPECT_EQ(accomplishments[0].values[4], 1);  // the opponent
}

TEST_F(GameFeatsTest, ShutoutStoryKeepsAHeadlineAndPlayoffsKeepTheirs)
{
  struct CASE {
    const char* name;
    int type;
    const char* headline_before;
    const char* headline_after;
  };
  const CASE cases[] = {
      {"empty headline: the shutout's", GT_REGULAR, "", "C23"},
      {"a headline stays", GT_REGULAR, "Earlier", "Earlier"},
      {"playoff game: no story", GT_PLAYOFF, "", ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    restart(c.type);
    complete_game(3, 0, 1, 5, 31);
    game->headline.set(c.headline_before);
    post_game_credits(game);
    EXPECT_STREQ(game->headline.c_str(), c.headline_after);
    ASSERT_EQ(mails().size(), 1u);
    EXPECT_TRUE(contains(mails()[0]->get_body().c_str(), ":box#77>"));  // the links in any case
  }
}

TEST_F(GameFeatsTest, MissingTextCategoryGivesTheEnginesErrorText)
{
  text_engine = nullptr;
  complete_game(2, 0, 1, 5, 30);
  post_game_credits(game);
  ASSERT_EQ(mails().size(), 1u);
  EXPECT_TRUE(contains(mails()[0]->get_subject().c_str(), "#ERROR"));
}

TEST_F(GameFeatsTest, LosersNoHitterAndStrikeoutNewsOfAReliefWinner)
{
  // The loser threw a complete-game no-hitter; the winner came from the pen
  // with 15 strikeouts.
  scheduled.runs0 = 0;
  scheduled.runs1 = 1;
  BASIC_PITCHING_STATS* loser = pitch(1);
  loser->ip = 8;
  loser->k = 4;
  loser->bb = 3;
  BASIC_PITCHING_STATS* starter = pitch(6);
  starter->ip = 5;
  starter->ipf = 1;
  BASIC_PITCHING_STATS* winner = pitch(7);
  winner->ip = 3;
  winner->ipf = 2;
  winner->k = 15;
  game->winning_pitcher = player(7);
  game->losing_pitcher = player(1);
  POST_GAME_SERVICES::season_pitching_line = [](GAME*, PLAYER* p, TEAM*, bool) -> BASIC_PITCHING_STATS* {
    static BASIC_PITCHING_STATS season_lines[11];
    return &season_lines[p->id];
  };
  post_game_credits(game);
  POST_GAME_SERVICES::season_pitching_line = nullptr;
  const std::vector<std::string> texts = news_texts();
  EXPECT_EQ(count_containing(texts, "Player1</a> pitches a NO-HITTER against the "), 1);
  EXPECT_EQ(count_containing(texts, "with 4 strikeouts and 3 BB allowed!"), 1);
  EXPECT_EQ(count_containing(texts, "Player7</a> strikes out 15 against the "), 1);
  EXPECT_EQ(count_containing(ticker(), "hitters."), 0);  // no ticker line for a relief winner
}

// ---- Pitcher notes.

TEST_F(GameFeatsTest, PitcherNotesWalksAndStrikeouts)
{
  struct CASE {
    const char* name;
    int type;
    int bb, k;
    bool winner;
    bool storyline;
    bool news;
  };
  const CASE cases[] = {
      {"ten walks", GT_REGULAR, 10, 3, false, true, false},
      {"nine walks", GT_REGULAR, 9, 3, false, false, false},
      {"ten walks in an exhibition", GT_EXHIBITION, 10, 3, false, true, false},
      {"15 K, not the winner", GT_REGULAR, 2, 15, false, false, true},
      {"15 K in a playoff game", GT_PLAYOFF, 2, 15, false, false, true},
      {"15 K in a tournament game", GT_TOURNAMENT, 2, 15, false, false, false},
      {"15 K of the winner", GT_REGULAR, 2, 15, true, false, false},
      {"14 K", GT_REGULAR, 2, 14, false, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    restart(c.type);
    BASIC_PITCHING_STATS* line = pitch(3);
    line->bb = static_cast<int16>(c.bb);
    line->k = static_cast<int16>(c.k);
    game->winning_pitcher = c.winner ? player(3) : nullptr;
    announce_pitcher_notes(game, 0, player(3));
    EXPECT_EQ(storylines, c.storyline ? std::vector<int>{57} : std::vector<int>{});
    ASSERT_EQ(news_lines.size(), c.news ? 1u : 0u);
    if (c.news) {
      EXPECT_TRUE(contains(news_lines[0].text, "Player3</a> strikes out 15 against the <a href=\"../teams/team_2"));
      EXPECT_TRUE(news_lines[0].to_messages);
      ASSERT_EQ(history_lines.size(), 1u);
      EXPECT_TRUE(contains(history_lines[0], "Strikes out 15 against the <a")) << history_lines[0];
    }
  }
}

// ---- Player game achievements.

TEST_F(GameFeatsTest, GameAchievementCodes)
{
  struct CASE {
    const char* name;
    int hr, h, rbi, r, sb;  // -1: no batting line
    int k, cg, ha;          // -1: no pitching line
    bool perfect;
    std::vector<int> codes;
  };
  const CASE cases[] = {
      {"three homers win over five hits", 3, 5, 7, 4, 0, -1, 0, 0, false, {7}},
      {"five hits", 1, 5, 6, 4, 0, -1, 0, 0, false, {8}},
      {"six RBI", 1, 2, 6, 4, 0, -1, 0, 0, false, {9}},
      {"four runs and four steals", 0, 2, 0, 4, 4, -1, 0, 0, false, {10, 11}},
      {"four steals alone", 0, 1, 0, 1, 4, -1, 0, 0, false, {11}},
      {"nothing", 2, 4, 5, 3, 3, -1, 0, 0, false, {}},
      {"ten strikeouts in relief", -1, 0, 0, 0, 0, 10, 0, 4, false, {3}},
      {"perfect complete game", -1, 0, 0, 0, 0, 12, 1, 0, true, {3, 6}},
      {"no-hit complete game", -1, 0, 0, 0, 0, 6, 1, 0, false, {5}},
      {"three-hit complete game", -1, 0, 0, 0, 0, 6, 1, 3, false, {4}},
      {"four-hit complete game", -1, 0, 0, 0, 0, 6, 1, 4, false, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    BASIC_BATTING_STATS batting;
    batting.hr = static_cast<uint8>(c.hr);
    batting.h = static_cast<int16>(c.h);
    batting.rbi = static_cast<int16>(c.rbi);
    batting.r = static_cast<int16>(c.r);
    batting.sb = static_cast<int16>(c.sb);
    BASIC_PITCHING_STATS pitching;
    pitching.k = static_cast<int16>(c.k);
    pitching.cg = static_cast<uint8>(c.cg);
    pitching.ha = static_cast<int16>(c.ha);
    int codes[4] = {};
    int count = 0;
    game_achievement_codes(c.hr >= 0 ? &batting : nullptr, c.k >= 0 ? &pitching : nullptr, c.perfect, codes, &count);
    EXPECT_EQ(std::vector<int>(codes, codes + count), c.codes);
  }
}

TEST_F(GameFeatsTest, AchievementsAreStoredOnlyInCountingGames)
{
  for (int type : {GT_REGULAR, GT_EXHIBITION}) {
    SCOPED_TRACE(type);
    restart(type);
    player(2)->clear_game_achievements();
    // A seven-inning perfect complete game: code 6 without the innings test.
    scheduled.innings = 7;
    BASIC_PITCHING_STATS* line = pitch(2);
    line->ip = 7;
    line->bf = 21;
    line->k = 10;
    line->cg = 1;
    announce_player_feats(game, 0, player(2), nullptr);
    if (type == GT_EXHIBITION) {
      EXPECT_EQ(player(2)->game_achievements.count, 0);
      continue;
    }
    ASSERT_EQ(player(2)->game_achievements.count, 2);
    const auto* first = static_cast<PLAYER_GAME_ACHIEVEMENT*>(player(2)->game_achievements.get(0));
    const auto* second = static_cast<PLAYER_GAME_ACHIEVEMENT*>(player(2)->game_achievements.get(1));
    EXPECT_EQ(first->kind, 3);
    EXPECT_EQ(second->kind, 6);
    EXPECT_EQ(first->league_id, 3);
    const std::string text = second->text.c_str();
    EXPECT_TRUE(contains(text, "7.0 IP")) << text;
    EXPECT_EQ(text.substr(text.size() - 22), " (League: Test League)");
  }
  scheduled.innings = 9;
}

TEST_F(GameFeatsTest, ErrorsStorylineAndFifteenStrikeoutAccomplishment)
{
  struct CASE {
    int type;
    int errors, k;
    std::vector<int> storylines;
    std::vector<int> accomplishments;
  };
  const CASE cases[] = {
      {GT_REGULAR, 3, 15, {56}, {3}},
      {GT_REGULAR, 2, 14, {}, {}},
      {GT_EXHIBITION, 3, 15, {56}, {}},
  };
  for (const CASE& c : cases) {
    restart(c.type);
    player(4)->current_game_fielding_line = std::make_unique<BASIC_FIELDING_STATS>();
    player(4)->current_game_fielding_line->e = static_cast<int16>(c.errors);
    BASIC_PITCHING_STATS* line = pitch(4);
    line->ip = 7;
    line->ipf = 2;
    line->bb = 3;
    line->k = static_cast<int16>(c.k);
    announce_player_feats(game, 0, player(4), nullptr);
    EXPECT_EQ(storylines, c.storylines);
    EXPECT_EQ(accomplishment_types(), c.accomplishments);
    if (!accomplishments.empty()) {
      EXPECT_EQ(accomplishments[0].values, (std::vector<int>{7, 3, 15, 2, 2}));
    }
  }
}

// ---- Batting feats.

TEST_F(GameFeatsTest, BattingFeats)
{
  struct CASE {
    const char* name;
    int h, ab, d, t, hr, rbi, r;
    std::vector<std::string> notes;  // parts of the transaction notes
    std::vector<std::string> news;   // parts of the news lines, in order
    std::vector<bool> flags;
    std::vector<std::string> mails;  // subjects
    std::vector<int> accomplishments;
    int morale;
  };
  const CASE cases[] = {
      {"two homers, two hits", 2, 4, 0, 0, 2, 3, 2, {"hits 2 home runs against the"}, {}, {}, {}, {}, 0},
      {"two homers, three hits, six RBI: no RBI line", 3, 5, 0, 0, 2, 6, 2, {"going 3-5 with 6 RBI and 2 runs"}, {},
       {}, {}, {}, 0},
      {"six RBI", 2, 4, 1, 0, 1, 6, 1, {}, {"drives in 6 runs against the"}, {false}, {}, {}, 0},
      {"eight RBI", 3, 4, 0, 0, 1, 8, 1, {}, {"drives in 8 runs"}, {true}, {}, {}, 0},
      {"three homers", 3, 4, 0, 0, 3, 5, 3, {}, {"hits three home runs against the"}, {true}, {"C25"}, {1}, 0},
      {"four homers, four hits", 4, 4, 0, 0, 4, 7, 4, {"goes 4-4 against the"}, {"hits 4 home runs"}, {true},
       {"C380"}, {1}, 0},
      {"five homers share the four-homer notice", 5, 5, 0, 0, 5, 9, 5, {}, {"hits 5 home runs", "goes 5-5"},
       {true, true}, {"C380", "C378"}, {1}, 50},
      {"double, triple and homer in three hits: no cycle", 3, 4, 1, 1, 1, 3, 2, {}, {}, {}, {}, {}, 0},
      {"cycle in four hits", 4, 5, 1, 1, 1, 4, 2, {"goes 4-5"}, {"hits for the CYCLE, going 4-5"}, {true}, {"C381"},
       {4}, 0},
      {"five hits", 5, 5, 1, 0, 0, 2, 1, {}, {"goes 5-5 against the <a"}, {true}, {"C378"}, {}, 50},
      {"six hits", 6, 6, 2, 1, 0, 3, 2, {}, {"with 2 2B, 1 3B, 3 RBI and 2 R."}, {true}, {"C378"}, {2}, 50},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    BASIC_BATTING_STATS* line = bat(8);
    line->h = static_cast<int16>(c.h);
    line->ab = line->pa = static_cast<int16>(c.ab);
    line->d = static_cast<uint8>(c.d);
    line->t = static_cast<uint8>(c.t);
    line->hr = static_cast<uint8>(c.hr);
    line->rbi = static_cast<int16>(c.rbi);
    line->r = static_cast<int16>(c.r);
    announce_batting_feats(game, 1, player(8));
    ASSERT_EQ(transaction_notes.size(), c.notes.size());
    for (size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_TRUE(contains(transaction_notes[i], c.notes[i])) << transaction_notes[i];
      EXPECT_TRUE(contains(transaction_notes[i], "Player8</a>")) << transaction_notes[i];
    }
    ASSERT_EQ(news_lines.size(), c.news.size());
    for (size_t i = 0; i < c.news.size(); ++i) {
      EXPECT_TRUE(contains(news_lines[i].text, c.news[i])) << news_lines[i].text;
      EXPECT_EQ(news_lines[i].to_messages, c.flags[i]);
    }
    const std::vector<MAIL_MESSAGE*> sent = mails();
    ASSERT_EQ(sent.size(), c.mails.size());
    for (size_t i = 0; i < c.mails.size(); ++i)
      EXPECT_STREQ(sent[i]->get_subject().c_str(), c.mails[i].c_str());
    EXPECT_EQ(accomplishment_types(), c.accomplishments);
    EXPECT_EQ(player(8)->morale_player_performance, c.morale);
  }
}

TEST_F(GameFeatsTest, BattingMailsAndGates)
{
  BASIC_BATTING_STATS* line = bat(8);
  line->h = line->ab = line->pa = 5;
  line->hr = 3;
  line->rbi = 6;
  // A record-exempt player and an exhibition game get nothing.
  POST_GAME_SERVICES::record_exempt = [](const GAME*, const PLAYER*) { return true; };
  announce_batting_feats(game, 1, player(8));
  POST_GAME_SERVICES::record_exempt = nullptr;
  EXPECT_TRUE(mails().empty());
  scheduled.game_type = GT_EXHIBITION;
  announce_batting_feats(game, 1, player(8));
  EXPECT_TRUE(mails().empty());
  scheduled.game_type = GT_REGULAR;

  announce_batting_feats(game, 1, player(8));
  // Three homers and five hits: two mails; only the five-hit one tells the
  // game's story and carries the links.
  ASSERT_EQ(mails().size(), 2u);
  EXPECT_STREQ(mails()[0]->get_subject().c_str(), "C25");
  EXPECT_STREQ(mails()[0]->get_body().c_str(), "C24\n\nSEASON");
  EXPECT_EQ(mails()[0]->game_id, 0);
  EXPECT_STREQ(mails()[1]->get_subject().c_str(), "C378");
  EXPECT_EQ(mails()[1]->game_id, 77);
  EXPECT_STREQ(game->headline.c_str(), "C378");
  EXPECT_EQ(player(8)->work_batting_line.h, 5);
}

// ---- Hitting streaks.

TEST_F(GameFeatsTest, HittingStreakNotices)
{
  struct CASE {
    const char* name;
    int type;
    int streak;  // before this game
    int h, ab, pa;
    const char* ticker;  // "" none
    const char* mail;    // subject, "" none
    int grade;
    const char* news;  // "" none
    int morale;
    bool accomplishment;
  };
  const CASE cases[] = {
      {"19 to 20", GT_REGULAR, 19, 1, 4, 4, "P Player9 extends hitting streak to 20 games.", "C655", 2,
       "Player9</a> goes 1-4 against the <a href=\"../teams/team_1.html\">", 50, false},
      {"20 to 21: ticker only", GT_REGULAR, 20, 2, 4, 4, "extends hitting streak to 21 games.", "", 0, "", 0, false},
      {"24 to 25", GT_TOURNAMENT, 24, 1, 3, 4, "extends hitting streak to 25 games.", "C655", 2,
       "extending his hitting streak to 25 games!", 50, false},
      {"30 to 31: ticker and mail", GT_REGULAR, 30, 1, 4, 4, "extends hitting streak to 31 games.", "C655", 2, "", 0,
       false},
      {"18 to 19: nothing", GT_REGULAR, 18, 1, 4, 4, "", "", 0, "", 0, false},
      {"25 ends", GT_REGULAR, 25, 0, 4, 4, "P Player9: Hitting streak ends at 25 games.", "C657", 3,
       "Player9</a> goes 0-4 against the <a href=\"../teams/team_1.html\">", -50, true},
      {"19 ends quietly", GT_REGULAR, 19, 0, 4, 4, "", "", 0, "", 0, false},
      {"walks only: no at-bat", GT_REGULAR, 25, 0, 0, 3, "", "", 0, "", 0, false},
      {"playoff game", GT_PLAYOFF, 25, 0, 4, 4, "", "", 0, "", 0, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    restart(c.type);
    clear_owned<PLAYER_STREAK>(player(9)->streaks);
    auto* streak = new PLAYER_STREAK;
    streak->streak_id = 3;
    streak->length = static_cast<uint8>(c.streak);
    player(9)->streaks.add(streak);
    BASIC_BATTING_STATS* line = bat(9);
    line->h = static_cast<int16>(c.h);
    line->ab = static_cast<int16>(c.ab);
    line->pa = static_cast<int16>(c.pa);
    announce_hitting_streak(game, 1, player(9));

    const std::vector<std::string> lines = ticker();
    ASSERT_EQ(lines.size(), std::string(c.ticker).empty() ? 0u : 1u);
    if (!lines.empty()) {
      EXPECT_TRUE(contains(lines[0], c.ticker)) << lines[0];
    }
    const std::vector<MAIL_MESSAGE*> sent = mails();
    ASSERT_EQ(sent.size(), std::string(c.mail).empty() ? 0u : 1u);
    if (!sent.empty()) {
      EXPECT_STREQ(sent[0]->get_subject().c_str(), c.mail);
      EXPECT_EQ(sent[0]->important, c.grade);
    }
    ASSERT_EQ(news_lines.size(), std::string(c.news).empty() ? 0u : 1u);
    if (!news_lines.empty()) {
      EXPECT_TRUE(contains(news_lines[0].text, c.news)) << news_lines[0].text;
      EXPECT_TRUE(news_lines[0].to_messages);
    }
    EXPECT_EQ(player(9)->morale_player_performance, c.morale);
    EXPECT_EQ(accomplishment_types(), c.accomplishment ? std::vector<int>{17} : std::vector<int>{});
    if (c.accomplishment) {
      EXPECT_EQ(accomplishments[0].values[0], c.streak);
      EXPECT_EQ(history_lines.size(), 1u);
    }
  }
}

TEST_F(GameFeatsTest, ExtendedStreakMailCarriesThePlateAppearances)
{
  auto* streak = new PLAYER_STREAK;
  streak->streak_id = 3;
  streak->length = 34;
  player(9)->streaks.add(streak);
  auto* old = new PLAYER_STREAK;  // another league's streak does not count
  old->streak_id = 4;
  old->length = 50;
  player(9)->streaks.add(old);
  BASIC_BATTING_STATS* line = bat(9);
  line->h = 2;
  line->ab = line->pa = 4;
  announce_hitting_streak(game, 1, player(9));
  ASSERT_EQ(mails().size(), 1u);
  EXPECT_STREQ(mails()[0]->get_body().c_str(), "C654\nPAS\n\nSEASON");
  EXPECT_TRUE(game->headline.is_empty());
  EXPECT_EQ(running_hitting_streak(player(9), 3), 34);  // the streak itself is updated elsewhere
}

// ---- Installation.

TEST_F(GameFeatsTest, PlayerPassChainsAnEarlierStepWithoutLooping)
{
  // A plain step installed earlier runs after the feats.
  POST_GAME_SERVICES::player_feats = other_step;
  install_game_feats();
  install_game_feats();  // a second install keeps one link
  BASIC_BATTING_STATS* line = bat(8);
  line->h = line->ab = line->pa = 4;
  POST_GAME_SERVICES::player_feats(game, 1, player(8), nullptr);
  EXPECT_EQ(call_order, std::vector<std::string>{"other"});
  EXPECT_EQ(transaction_notes.size(), 1u);  // the feats ran first

  // A step that chains as well: installing both again must not loop.
  call_order.clear();
  chained_before = POST_GAME_SERVICES::player_feats;
  POST_GAME_SERVICES::player_feats = chaining_step;
  install_game_feats();
  chained_before = POST_GAME_SERVICES::player_feats;
  POST_GAME_SERVICES::player_feats = chaining_step;
  install_game_feats();
  POST_GAME_SERVICES::player_feats(game, 1, player(8), nullptr);
  EXPECT_EQ(call_order, std::vector<std::string>{"chaining"});
  EXPECT_EQ(transaction_notes.size(), 2u);

  // The chaining step installed after the feats: each runs once.
  call_order.clear();
  chained_before = POST_GAME_SERVICES::player_feats;
  POST_GAME_SERVICES::player_feats = chaining_step;
  POST_GAME_SERVICES::player_feats(game, 1, player(8), nullptr);
  EXPECT_EQ(call_order, std::vector<std::string>{"chaining"});
  EXPECT_EQ(transaction_notes.size(), 3u);
}

// ---- The league accomplishment's default.

TEST_F(GameFeatsTest, LeagueAccomplishmentDefault)
{
  struct CASE {
    int type;
    bool exempt;
    int morale;
  };
  const CASE cases[] = {{3, false, 50}, {5, false, 150}, {17, false, 150}, {1, true, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    restart();
    clear_owned<LEAGUE_ACCOMPLISHMENT>(league()->accomplishments);
    if (c.exempt)
      POST_GAME_SERVICES::record_exempt = [](const GAME*, const PLAYER*) { return true; };
    const int values[5] = {7, 40000, 15, 2, 1};
    add_league_accomplishment(game, league(), c.type, player(4), 1, values);
    POST_GAME_SERVICES::record_exempt = nullptr;
    EXPECT_EQ(player(4)->morale_player_performance, c.morale);
    ASSERT_EQ(league()->accomplishments.count, c.exempt ? 0 : 1);
    if (c.exempt)
      continue;
    const auto* record = static_cast<LEAGUE_ACCOMPLISHMENT*>(league()->accomplishments.get(0));
    EXPECT_EQ(record->type, c.type);
    EXPECT_EQ(record->player_id, 4);
    EXPECT_EQ(record->team_id, 1);
    EXPECT_EQ(record->year, 2031);
    EXPECT_EQ(record->date.day, 12);
    EXPECT_EQ(record->values[1], 32767);  // kept within the stored width
    EXPECT_EQ(record->values[4], 1);
  }
}

// With the whole engine installed the streak notice reads the streak before
// the game's own streak update, which follows it.
TEST_F(GameFeatsTest, StreakNoticeComesBeforeTheStreakUpdate)
{
  install_play_resolution();
  auto* streak = new PLAYER_STREAK;
  streak->streak_id = 3;
  streak->length = 19;
  player(9)->streaks.add(streak);
  BASIC_BATTING_STATS* line = bat(9);
  line->h = 1;
  line->ab = line->pa = 4;
  complete_game(4, 1, 2, 6, 33);
  post_game_credits(game);
  EXPECT_EQ(count_containing(ticker(), "extends hitting streak to 20 games."), 1);
  EXPECT_EQ(count_containing(news_texts(), "extending his hitting streak to 20 games!"), 1);
  EXPECT_EQ(running_hitting_streak(player(9), 3), 20);
}
