// Scoring lines, the game ticker's items and the outfield-assist notes.
#include <functional>
#include <string>

#include "scoring_lines.h"
#include "support/play_situation.h"
#include "test_game_fixture.h"

namespace {

class ScoringLinesTest : public GameFixture {
 public:
  PLAYER* p(int id) { return player(id); }

 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    play_test::name_players(db);
    db.get_team(1)->abbr.set("AWY");
    db.get_team(2)->abbr.set("HOM");
    game = make_game();
    game->batter = player(1);
    scheduled.runs0 = 2;
    scheduled.runs1 = 5;
    scheduled.innings = 4;
  }
  void TearDown() override
  {
    player(1)->current_game_batting_line = nullptr;
    delete game;
    GameFixture::TearDown();
  }

  PTRARRAY& ticker() { return db.world->live_ticker; }
  TICKER_ITEM& item(int i) { return *static_cast<TICKER_ITEM*>(ticker().get(i)); }
  std::vector<std::string> ticker_texts()
  {
    std::vector<std::string> texts;
    for (int i = 0; i < ticker().count; ++i)
      texts.push_back(item(i).text.c_str());
    return texts;
  }

  GAME* game = nullptr;
};

struct SCORING_CASE {
  const char* name;
  std::function<void(ScoringLinesTest&, GAME*)> setup;
  int outcome, detail, a, b;
  const char* last_line;  // "" when nothing is written
  const char* ticker;     // the scoring update, or null when none
};

TEST_F(ScoringLinesTest, OutcomesGiveTheirScoringLines)
{
  auto none = [](ScoringLinesTest&, GAME*) {};
  auto runner_scores = [](ScoringLinesTest& t, GAME* g) { g->scoring_runners.add(t.p(3)); };
  const SCORING_CASE cases[] = {
      {"strikeout swinging", [](ScoringLinesTest&, GAME* g) { g->pitch_result = 1; }, 1, 0, 0, 0,
       "AWY: Al Ace strikes out swinging.", nullptr},
      {"strikeout looking", [](ScoringLinesTest&, GAME* g) { g->pitch_result = 2; }, 1, 0, 0, 0,
       "AWY: Al Ace strikes out looking.", nullptr},
      {"strikeout, reaches on a wild pitch", none, 1, 1, 0, 0, "AWY: Al Ace strikes out, reaches on WP.", nullptr},
      {"walk with the bases empty", none, 2, 0, 0, 0, "AWY: Al Ace walks.", nullptr},
      {"walk with the bases loaded", runner_scores, 2, 0, 0, 0, "AWY: Al Ace walks. Cy Cole scores.",
       "AWY: Al Ace walks. Cy Cole scores."},
      {"sacrifice", runner_scores, 4, 0, 0, 1, "AWY: Al Ace sacrifices. Cy Cole scores.",
       "AWY: Al Ace sacrifices. Cy Cole scores."},
      {"fielder's choice: the batter on first", [](ScoringLinesTest& t, GAME* g) {
         g->runners[0] = t.p(1);
         g->scoring_runners.add(t.p(3));
       },
       4, 0, 0, 0, "AWY: Al Ace grounds into fielders choice. Cy Cole scores.",
       "AWY: Al Ace grounds into FC. Cy Cole scores."},
      {"double play with a run", runner_scores, 4, 1, 0, 0, "AWY: Al Ace grounds into a double play. Cy Cole scores.",
       "AWY: Al Ace grounds into a DP. Cy Cole scores."},
      {"triple play", none, 3, 2, 0, 0, "AWY: Al Ace grounds into a triple play.", nullptr},
      {"sacrifice fly", runner_scores, 5, 0, 1, 0, "AWY: Al Ace hits a sacrifice fly. Cy Cole scores.",
       "AWY: Al Ace hits a sacrifice fly. Cy Cole scores."},
      {"pop out", [](ScoringLinesTest&, GAME* g) { g->batted_ball_type = 3; }, 5, 0, 0, 0, "AWY: Al Ace pops out.",
       nullptr},
      {"air out on a ground ball: no text", [](ScoringLinesTest&, GAME* g) { g->batted_ball_type = 0; }, 5, 0, 0, 0, "",
       nullptr},
      {"two-run single", [](ScoringLinesTest& t, GAME* g) {
         g->scoring_runners.add(t.p(3));
         g->scoring_runners.add(t.p(2));
       },
       6, 0, 0, 0, "AWY: Al Ace singles. Cy Cole and Bo Bell score.", "AWY: Al Ace singles. Cy Cole and Bo Bell score."},
      {"three scorers on a double", [](ScoringLinesTest& t, GAME* g) {
         for (int id : {4, 3, 2})
           g->scoring_runners.add(t.p(id));
       },
       7, 0, 0, 0, "AWY: Al Ace doubles. Di Dunn, Cy Cole and Bo Bell score.",
       "AWY: Al Ace doubles. Di Dunn, Cy Cole and Bo Bell score."},
      {"solo home run", [](ScoringLinesTest& t, GAME* g) { g->scoring_runners.add(t.p(1)); }, 9, 0, 0, 0,
       "AWY: Al Ace hits a solo HR.", "AWY: Al Ace hits a solo HR."},
      {"grand slam", [](ScoringLinesTest& t, GAME* g) {
         for (int id : {4, 3, 2, 1})
           g->scoring_runners.add(t.p(id));
       },
       9, 0, 0, 0, "AWY: Al Ace hits a GRAND SLAM.", "AWY: Al Ace hits a GRAND SLAM."},
      {"catcher's interference", none, 11, 0, 0, 0, "AWY: Al Ace reaches on catcher interference", nullptr},
      {"caught stealing second", [](ScoringLinesTest& t, GAME* g) { g->runners[0] = t.p(2); }, 1021, 1, 1, 0,
       "AWY: Bo Bell is caught stealing at second.", nullptr},
      {"double steal", [](ScoringLinesTest& t, GAME* g) {
         g->runners[0] = t.p(2);
         g->runners[1] = t.p(3);
         g->runner_going[0] = 1;
       },
       1021, 2, 0, 0, "AWY: Double steal.", nullptr},
      {"steal of third with three outs is no double steal", [](ScoringLinesTest& t, GAME* g) {
         g->runners[0] = t.p(2);
         g->runners[1] = t.p(3);
         g->runner_going[0] = 1;
         g->outs = 3;
       },
       1021, 2, 0, 0, "AWY: Cy Cole steals third base.", nullptr},
      {"steal of home", [](ScoringLinesTest& t, GAME* g) {
         g->runners[2] = t.p(4);
         g->scoring_runners.add(t.p(4));
       },
       1021, 3, 0, 0, "AWY: Di Dunn steals home. Di Dunn scores.", "AWY: Di Dunn steals home. Di Dunn scores."},
      {"wild pitch", runner_scores, 1023, 0, 0, 0, "AWY: Runner(s) advance on wild pitch. Cy Cole scores.",
       "AWY: Runner(s) advance on wild pitch. Cy Cole scores."},
      {"pickoff at first", [](ScoringLinesTest&, GAME* g) { g->defense_order = 5; }, 1025, 0, 0, 0,
       "AWY: Runner picked off at first.", nullptr},
      {"odd play, thrown out at second", none, 1036, 1, 0, 0, "AWY: Al Ace singles but is thrown out at second.",
       nullptr},
  };
  for (const SCORING_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GAME* g = make_game();
    g->batter = player(1);
    g->batted_ball_type = 2;
    c.setup(*this, g);
    const int before = ticker().count;
    add_scoring_line(g, c.outcome, c.detail, c.a, c.b);
    EXPECT_STREQ(g->last_scoring_line.c_str(), c.last_line);
    EXPECT_EQ(g->last_line_scored, c.ticker ? 1 : 0);
    ASSERT_EQ(ticker().count, before + (c.ticker ? 1 : 0));
    if (c.ticker) {
      EXPECT_STREQ(item(before).text.c_str(), c.ticker);
    }
    delete g;
  }
}

TEST_F(ScoringLinesTest, ScoringUpdateCarriesTheScoreAfterThePlay)
{
  game->scoring_runners.add(player(3));
  game->scoring_runners.add(player(2));
  add_scoring_line(game, 7);
  ASSERT_EQ(ticker().count, 1);
  TICKER_ITEM& update = item(0);
  EXPECT_EQ(ticker_score(update, 0), 4);  // the visitors bat: 2 + the 2 runs of the play
  EXPECT_EQ(ticker_score(update, 1), 5);
  EXPECT_EQ(ticker_side(update), 0);
  EXPECT_EQ(ticker_team_id(update, 0), 1);
  EXPECT_EQ(ticker_team_id(update, 1), 2);
  EXPECT_EQ(ticker_league_id(update), 3);
  EXPECT_EQ(ticker_inning(update), 4);
  EXPECT_EQ(ticker_is_scoring_update(update), 1);
}

TEST_F(ScoringLinesTest, TickerOffWritesNothing)
{
  db.world->ticker_on = 0;
  game->last_scoring_line.set("earlier");
  game->scoring_runners.add(player(1));
  add_scoring_line(game, 9);
  RUFT_STRING text("Final - TIE");
  add_game_ticker_item(game, 1, &text);
  EXPECT_STREQ(game->last_scoring_line.c_str(), "earlier");
  EXPECT_EQ(ticker().count, 0);
}

TEST_F(ScoringLinesTest, BatterFeatsGoToTheTicker)
{
  struct FEAT_CASE {
    const char* name;
    BASIC_BATTING_STATS line;  // before the hit
    int outcome;
    std::vector<std::string> feats;
  };
  auto line_of = [](int h, int d, int t, int hr) {
    BASIC_BATTING_STATS s;
    s.h = static_cast<int16>(h);
    s.d = static_cast<uint8>(d);
    s.t = static_cast<uint8>(t);
    s.hr = static_cast<uint8>(hr);
    return s;
  };
  const FEAT_CASE cases[] = {
      {"home run completes the cycle", line_of(3, 1, 1, 0), 9,
       {"AWY: Al Ace has hit for the cycle."}},
      {"single completes the cycle", line_of(3, 1, 1, 1), 6, {"AWY: Al Ace has hit for the cycle."}},
      {"fourth hit without a cycle", line_of(3, 1, 0, 0), 7, {"AWY: Al Ace has 4 hits in the game."}},
      {"second home run, fourth hit", line_of(3, 0, 0, 1), 9,
       {"AWY: Al Ace has hit 2 home runs in the game.", "AWY: Al Ace has 4 hits in the game."}},
      {"second hit: nothing", line_of(1, 0, 0, 0), 6, {}},
  };
  for (const FEAT_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    BASIC_BATTING_STATS line = c.line;
    player(1)->current_game_batting_line = &line;
    const int before = ticker().count;
    add_scoring_line(game, c.outcome);  // no run scores: only the feats reach the ticker
    std::vector<std::string> feats;
    for (int i = before; i < ticker().count; ++i) {
      feats.push_back(item(i).text.c_str());
      EXPECT_EQ(ticker_is_scoring_update(item(i)), 0);
    }
    EXPECT_EQ(feats, c.feats);
    player(1)->current_game_batting_line = nullptr;
  }
}

TEST_F(ScoringLinesTest, GameTickerItems)
{
  RUFT_STRING final_line("Final - TIE");
  add_game_ticker_item(game, -3, &final_line);
  RUFT_STRING injury("<a href=\"../players/player_7.html\">Gus Gray</a> of the <a href=\"../teams/team_2.html\">Home</a> "
                     "leaves game with an injury. ");
  add_game_ticker_item(game, 1, &injury);
  game->scoring_runners.add(player(2));
  RUFT_STRING plain("<b>Bold</b> stays");  // no link tag: nothing is stripped
  add_game_ticker_item(game, 0, &plain);
  EXPECT_EQ(ticker_texts(), (std::vector<std::string>{"Final - TIE", "HOM: Gus Gray of the Home leaves game with an injury. ",
                                                      "AWY: <b>Bold</b> stays"}));
  EXPECT_EQ(ticker_side(item(0)), 1);  // a negative side is the home side
  EXPECT_STREQ(injury.c_str(), "<Gus Gray:player#7> of the <Home:team#2> leaves game with an injury. ");
  EXPECT_EQ(ticker_score(item(2), 0), 3);  // the batting side with the run of the play
  EXPECT_EQ(ticker_score(item(2), 1), 5);
}

TEST_F(ScoringLinesTest, OutfieldAssistNotes)
{
  game->sides[1].defense_by_position[7] = player(9);
  game->sides[1].defense_by_position[9] = player(10);
  add_outfield_assist_note(game, 7, player(2), 1);
  add_outfield_assist_note(game, 9, player(3), 3);
  add_outfield_assist_note(game, 0, nullptr, 0);
  EXPECT_STREQ(game->outfield_assist_notes[1].c_str(), "Irwin(Bell at 2nd base), Jett(Cole at home), ");
  EXPECT_EQ(game->outfield_assists[1], 3);
  EXPECT_TRUE(game->outfield_assist_notes[0].is_empty());

  game->simulated_copy = 1;
  add_outfield_assist_note(game, 7, player(2), 0);
  EXPECT_EQ(game->outfield_assists[1], 3);
}

}  // namespace
