// Short play lines: the game-log line of each play event, the short-detail
// play-by-play form, the shared pieces and the lineup lines.
#include <functional>
#include <string>

#include "game_pbp.h"
#include "narration.h"
#include "short_lines.h"
#include "support/play_situation.h"
#include "test_game_fixture.h"

namespace {

// The anchor the lines use for a player.
std::string link(const PLAYER* p, const char* name)
{
  return "<a href=\"../players/player_" + std::to_string(p->id) + ".html\">" + name + "</a>";
}

class ShortLinesTest : public GameFixture {
 public:
  PLAYER* p(int id) { return player(id); }

 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    play_test::name_players(db);
    db.get_team(1)->name.set("Away");
    db.get_team(2)->name.set("Home");
    db.get_team(1)->nickname.set("Owls");
    db.get_team(2)->nickname.set("Hawks");
    game = make_game();
    game->batter = player(1);
    game->pitcher = player(6);
    player(6)->throws = 1;
    // Fielders of the home side at positions 1..9: players 6..10 and none.
    for (int pos = 1; pos <= 5; ++pos)
      game->sides[1].defense_by_position[pos] = player(5 + pos);
    game->batted_ball_type = 2;
    game->ball_location = 61;  // "8LD"
    game->exit_velocity = 157;
  }
  void TearDown() override
  {
    PBP_SETTINGS::pbp_detail = PBP_DETAIL_FULL;
    use_metric_units = 0;
    NARRATION_HOOKS::make_short_line = nullptr;
    delete game;
    GameFixture::TearDown();
  }

  // The game-log lines made since the last call.
  std::vector<std::string> take_log()
  {
    std::vector<std::string> lines;
    for (int i = 0; i < game->game_texts.count; ++i) {
      auto* line = static_cast<RUFT_STRING*>(game->game_texts.get(i));
      lines.push_back(line->c_str());
      delete line;
    }
    game->game_texts.remove_all();
    return lines;
  }

  GAME* game = nullptr;
};

struct LINE_CASE {
  const char* name;
  std::function<void(ShortLinesTest&, GAME*)> setup;
  int kind;
  int v[5];
  std::vector<std::string> expected;  // full game-log lines; empty: no line
};

TEST_F(ShortLinesTest, EventsGiveTheirGameLogLines)
{
  const std::string ev = " (Flyball, 8LD, EV 98.1 MPH)";
  const std::string bo = link(player(2), "Bo Bell");
  const std::string cy = link(player(3), "Cy Cole");
  auto none = [](ShortLinesTest&, GAME*) {};
  const LINE_CASE cases[] = {
      {"called strike", [](ShortLinesTest&, GAME* g) { g->balls = 1, g->strikes = 1; }, 1000, {},
       {"[%N]\t1-1: Called Strike"}},
      {"ball", none, 1002, {}, {"[%N]\t0-0: Ball"}},
      {"foul", [](ShortLinesTest&, GAME* g) { g->ball_location = 86, g->strikes = 2; }, 1003, {},
       {"[%N]\t0-2: Foul Ball, location: 2F"}},
      {"strikeout looking", [](ShortLinesTest&, GAME* g) { g->pitch_result = 2, g->strikes = 2; }, 1004, {},
       {"[%N]\t0-2: Strikes out looking"}},
      {"strikeout swinging on a wild pitch", [](ShortLinesTest&, GAME* g) { g->pitch_result = 1; }, 1004, {1},
       {"[%N]\t0-0: Strikes out swinging <b>wild pitch, reaches first!</b>"}},
      {"intentional walk", none, 1005, {1}, {"[%N]\t0-0: Intentional Walk"}},
      {"hit by pitch, charges", none, 1007, {1},
       {"[%N]\t0-0: Hit by Pitch, AND HE CHARGES THE MOUND! The benches clear!"}},
      {"single out stretching, infield hit",
       [](ShortLinesTest&, GAME* g) { g->batted_ball_type = 1, g->ball_location = 55, g->infield_hit_candidate = 1; },
       1008, {1},
       {"[%N]\t0-0: <b>SINGLE</b>  (Line Drive, 7, EV 98.1 MPH) - OUT at second base trying to stretch hit. (infield hit)"}},
      {"double", none, 1009, {}, {"[%N]\t0-0: <b>DOUBLE</b> " + ev}},
      {"three-run home run",
       [](ShortLinesTest& t, GAME* g) { g->runners[0] = t.p(2), g->runners[2] = t.p(3), g->hit_distance = 400; },
       1012, {}, {"[%N]\t0-0:  <b>3-RUN HOME RUN</b> " + ev + ", Distance : 400 ft"}},
      {"inside-the-park home run", none, 1012, {1}, {"[%N]\t0-0:  <b>SOLO HOME RUN</b> " + ev + " (Inside the Park)"}},
      {"ground out unassisted", [](ShortLinesTest&, GAME* g) { g->batted_ball_type = 0, g->fielder = 3; }, 1013, {2, 1},
       {"[%N]\t0-0: Ground out U3 (Groundball, 8LD, EV 98.1 MPH)"}},
      {"fielder's choice at second from the pitcher",
       [](ShortLinesTest&, GAME* g) { g->batted_ball_type = 0, g->fielder = 6, g->receiver = 4; }, 1013, {4, 2},
       {"[%N]\t0-0: Fielders Choice at 2nd, 1-6-4 (Groundball, 8LD, EV 98.1 MPH)"}},
      {"fielder's choice attempt at home, safe",
       [](ShortLinesTest&, GAME* g) { g->batted_ball_type = 0, g->fielder = 5, g->receiver = 2; }, 1013, {0, 4, 1},
       {"[%N]\t0-0: Fielders Choice attempt at home, Runner SAFE. 5-2 (Groundball, 8LD, EV 98.1 MPH)"}},
      {"fly out", [](ShortLinesTest&, GAME* g) { g->fielder = 8; }, 1014, {}, {"[%N]\t0-0:  Fly out, F8 " + ev}},
      {"double play 6-4-3",
       [](ShortLinesTest&, GAME* g) { g->batted_ball_type = 0, g->fielder = 6, g->receiver = 4, g->relay_fielder = 3; },
       1015, {18}, {"[%N]\t0-0: Grounds into double play, 6-4-3 (Groundball, 8LD, EV 98.1 MPH)"}},
      {"double play at third, fielder's choice", [](ShortLinesTest&, GAME* g) { g->fielder = 5; }, 1015, {20, 3, 0, 1},
       {"[%N]\t0-0: Fielders Choice at 3rd, U5" + ev}},
      {"lined into a double play, told elsewhere", none, 1015, {26, 0, 1}, {}},
      {"lined into a double play",
       [](ShortLinesTest&, GAME* g) { g->batted_ball_type = 1, g->fielder = 6, g->receiver = 3; }, 1015, {27},
       {"[%N]\tLined into DP, 6-3 (Line Drive, 8LD, EV 98.1 MPH)"}},
      {"triple play only a double play",
       [](ShortLinesTest&, GAME* g) { g->fielder = 5, g->receiver = 4, g->relay_fielder = 3; }, 1016, {24, 1},
       {"[%N]\t0-0: Grounds into DOUBLE play, U5-4-3" + ev}},
      {"dropped throw from first base", [](ShortLinesTest&, GAME* g) { g->fielder = 6; }, 1017, {3, 4, 0, 3},
       {"[%N]\t0-0: Reached via error on a dropped throw from First Base, E4" + ev}},
      {"catcher's wild throw on a steal", [](ShortLinesTest& t, GAME* g) { g->runners[1] = t.p(2); }, 1017,
       {6, 2, 1}, {"[%N]\t" + bo + " steals 2nd, throwing error, E2"}},
      {"catcher's wild throw, nobody on the base", none, 1017, {6, 2, 1},
       {"[%N]\tThrowing error on steal attempt, SB - E2"}},
      {"runner from second scores", [](ShortLinesTest& t, GAME* g) { g->runners[1] = t.p(2); }, 1018, {1, 2},
       {"[%N]\t<b>" + bo + " scores</b>"}},
      {"runner from first to third", [](ShortLinesTest& t, GAME* g) { g->runners[0] = t.p(2); }, 1018, {0, 2},
       {"[%N]\t" + bo + " to third"}},
      {"runner advances, nobody there", none, 1018, {0, 1}, {}},
      {"tag-up out at home with a relay",
       [](ShortLinesTest&, GAME* g) { g->fielder = 8, g->receiver = 2, g->relay_fielder = 6; }, 1020, {3, 1, 1},
       {"[%N]\tRunner from 3rd tags up, OUT at HOME! 8-6-2"}},
      {"tag-up scores, throw by the centre fielder", [](ShortLinesTest&, GAME* g) { g->fielder = 8; }, 1020,
       {3, 0, 1, 1}, {"[%N]\t<b>Runner from 3rd tags up, SCORES, throw by Center Field</b>"}},
      {"tag-up from second safe without a throw",
       [](ShortLinesTest& t, GAME* g) { g->runners[1] = t.p(2), g->fielder = 9; }, 1020, {2, 0, 1, 0},
       {"[%N]\tRunner from 2nd tags up, SAFE at 3rd, no throw by Right Field"}},
      {"tag-up from second safe with a throw",
       [](ShortLinesTest& t, GAME* g) { g->runners[1] = t.p(2), g->fielder = 9; }, 1020, {2, 0, 1, 1},
       {"[%N]\tRunner from 2nd tags up, SAFE at 3rd with throw by Right Field"}},
      {"trailing runner out at second",
       [](ShortLinesTest&, GAME* g) { g->fielder = 7, g->receiver = 4; }, 1020, {3, 0, 0, 3, 0},
       {"[%N]\t<b>Runner from 3rd tries for Home, SAFE, throw by Left Field to trailing runner, OUT at second! 7-4</b>"}},
      {"tag-up from first without a runner", none, 1020, {1, 0, 1}, {}},
      {"tag-up, throw kind outside the table", none, 1020, {3, 0, 1, 2}, {}},
      {"double steal", [](ShortLinesTest& t, GAME* g) { g->runners[0] = t.p(2), g->runners[1] = t.p(3),
                                                         g->runner_going[1] = 1; },
       1021, {1, 0, 1, 1},
       {"[%N]\t" + bo + " steals 2nd base (no throw)", "[%N]\t" + cy + " steals 3rd base", "[%N]\tBatter strikes out."}},
      {"caught stealing third", [](ShortLinesTest& t, GAME* g) { g->runners[1] = t.p(2), g->receiver = 5; },
       1021, {2, 1}, {"[%N]\t" + bo + " is caught stealing 3rd base 2-5"}},
      {"squeeze bunt at home", [](ShortLinesTest& t, GAME* g) { g->runners[2] = t.p(3), g->bunt_on_play = 1; },
       1021, {3, 0}, {"[%N]\tSqueeze bunt is on, " + cy + " is safe"}},
      {"steal called off", none, 1021, {4}, {}},
      {"balk", none, 1022, {}, {"[%N]\tBalk!"}},
      {"passed ball told elsewhere", none, 1024, {1}, {}},
      {"pickoff at first, caught stealing", [](ShortLinesTest& t, GAME* g) { g->runners[0] = t.p(2), g->receiver = 6; },
       1025, {0, 1, 1}, {"[%N]\tPickoff Throw to First - Out! 1-6 CS"}},
      {"pickoff without movement, watched", [](ShortLinesTest& t, GAME* g) { g->runners[2] = t.p(2); }, 1025,
       {2, 0}, {"[%N]\tPickoff Throw to Third - No movement."}},
      {"pickoff without movement, nobody watches",
       [](ShortLinesTest& t, GAME* g) { g->runners[2] = t.p(2), g->quick_sim = 1; }, 1025, {2, 0}, {}},
      {"catcher's pickoff error", [](ShortLinesTest& t, GAME* g) { g->runners[0] = t.p(2); }, 1026, {0, 2},
       {"[%N]\tPickoff Throw by Catcher to First - Error! E2"}},
      {"sacrifice bunt, runner out at second",
       [](ShortLinesTest&, GAME* g) { g->ball_location = 28, g->fielder = 5, g->receiver = 6; }, 1027, {3, 2, 1},
       {"[%N]\t0-0: Sac Bunt to 5 - play at second, runner OUT! 5-6"}},
      {"squeeze, runner out at home", [](ShortLinesTest&, GAME* g) { g->ball_location = -1, g->fielder = 2, g->receiver = 2; },
       1027, {3, 4, 7}, {"[%N]\t0-0: Squeeze Bunt - play home, runner OUT, batter safe! U2"}},
      {"bunt popped up", [](ShortLinesTest&, GAME* g) { g->ball_location = 12, g->fielder = 3; }, 1027, {4},
       {"[%N]\t0-0: Bunt - Flyout to 3! F3"}},
      {"hidden ball trick", none, 1036, {0}, {"[%N]\tHidden ball trick at third base, runner out!"}},
      {"extra-inning runner", [](ShortLinesTest& t, GAME* g) { g->runners[1] = t.p(4); }, 1040, {},
       {"[%B]\tDi Dunn starts the inning at 2nd base."}},
      {"double completed is long only", none, 1010, {1}, {}},
      {"runner holds is 3D only", none, 1039, {1}, {}},
  };
  for (const LINE_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GAME* g = make_game();
    std::swap(g, game);
    game->batter = player(1);
    game->batted_ball_type = 2;
    game->ball_location = 61;
    game->exit_velocity = 157;
    c.setup(*this, game);
    make_short_line(game, c.kind, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4]);
    EXPECT_EQ(take_log(), c.expected);
    std::swap(g, game);
    delete g;
  }
}

TEST_F(ShortLinesTest, HalfInningLinesGiveTitleAndFooter)
{
  game->half_inning_runs = 1;
  game->half_inning_hits = 2;
  game->half_inning_errors = 1;
  game->half_inning_left_on_base = 2;
  scheduled.runs1 = 3;
  game->scoring_runners.add(player(2));  // the play that ended the half inning scored one
  make_short_line(game, 1033);
  make_short_line(game, 1034);
  const std::string pitcher = link(player(6), "Fay Fox");
  const std::vector<std::string> expected = {
      "[%F]\tTop of the 1st over - 1 run, 2 hits, 1 error, 2 left on base; Away 1 - Home 3",
      "[%T]\tTop of the 1st - Away Owls batting - Pitching for Home Hawks : RHP " + pitcher};
  EXPECT_EQ(take_log(), expected);

  game->batting_team = 1;
  game->fielding_team = 0;
  game->half_inning_runs = 0;
  game->scoring_runners.remove_all();
  scheduled.innings = 12;
  make_short_line(game, 1033);
  EXPECT_EQ(take_log(), std::vector<std::string>{
                            "[%F]\tBottom of the 12th over - 0 runs, 2 hits, 1 error, 2 left on base; Away 0 - Home 3"});
}

TEST_F(ShortLinesTest, ShortDetailWritesThePlayByPlayWithCountAndSounds)
{
  game->short_detail = 1;
  game->balls = 1;
  game->strikes = 1;
  make_short_line(game, 1000);
  game->strikes = 2;
  make_short_line(game, 1003);  // two strikes: no count after the pitch
  game->strikes = 0;
  make_short_line(game, 1008);
  ASSERT_EQ(game->pbp_lines.count, 3);
  EXPECT_STREQ(game->pbp_lines.line(0)->text.c_str(), "1-1 Pitch: Called Strike, count goes to 1-2...");
  EXPECT_STREQ(game->pbp_lines.line(1)->text.c_str(), "1-2 Pitch: Foul Ball, location: 8LD...");
  // Markup removed; the bat sound rides on the line.
  EXPECT_STREQ(game->pbp_lines.line(2)->text.c_str(), "1-0 Pitch: SINGLE (Flyball, 8LD, EV 98.1 MPH)...");
  ASSERT_EQ(game->pbp_lines.line(2)->sounds.size(), 1u);
  EXPECT_EQ(game->pbp_lines.line(2)->sounds[0]->sound_id, SOUND_HIT_NORMAL);
  EXPECT_EQ(game->game_texts.count, 0);

  // A lined double play told by the double-play commentary: no line, no sound.
  make_short_line(game, 1015, 26, 0, 1);
  EXPECT_EQ(game->pbp_lines.count, 3);
  EXPECT_TRUE(game->pending_sounds.empty());

  // The game log has no sounds.
  game->short_detail = 0;
  make_short_line(game, 1011);
  EXPECT_TRUE(game->pending_sounds.empty());
}

TEST_F(ShortLinesTest, SharedPieces)
{
  EXPECT_STREQ(format_exit_velocity(157, false).c_str(), "98.1 MPH");
  EXPECT_STREQ(format_exit_velocity(0, false).c_str(), "0.0 MPH");
  EXPECT_STREQ(format_exit_velocity(160, false).c_str(), "100.0 MPH");
  EXPECT_STREQ(format_exit_velocity(157, true).c_str(), "157 KM/H");
  EXPECT_STREQ(format_home_run_distance(400, false).c_str(), "400 ft");
  EXPECT_STREQ(format_home_run_distance(400, true).c_str(), "122 mt");

  game->fielder = 8;
  game->receiver = 2;
  EXPECT_STREQ(make_throw_notation(game).c_str(), " 8-2");
  game->relay_fielder = 6;
  EXPECT_STREQ(make_throw_notation(game).c_str(), " 8-6-2");

  EXPECT_STREQ(short_line_notation(0), "13");
  EXPECT_STREQ(short_line_notation(78), "HP");
  EXPECT_STREQ(short_line_notation(137), "9LDFF");
  EXPECT_STREQ(short_line_notation(138), "");
  EXPECT_STREQ(short_line_notation(-1), "");

  // The metric preference reaches the lines.
  use_metric_units = 1;
  game->hit_distance = 400;
  make_short_line(game, 1012);
  EXPECT_EQ(take_log(), std::vector<std::string>{
                            "[%N]\t0-0:  <b>SOLO HOME RUN</b>  (Flyball, 8LD, EV 157 KM/H), Distance : 122 mt"});
}

TEST_F(ShortLinesTest, LineupLines)
{
  // A pinch hitter before his first plate appearance, then a regular batter.
  player(1)->bats = 2;
  game->sides[0].batting_order[0].player_id = player(1)->id;
  game->sides[0].batting_order[0].position = 11;
  add_batter_line(game, 0);
  BASIC_BATTING_STATS line;
  line.pa = 1;
  player(1)->current_game_batting_line = &line;
  add_batter_line(game, 0);
  player(1)->current_game_batting_line = nullptr;
  game->runners[1] = player(2);
  add_batter_line(game, 2);
  add_batter_line(game, 3);  // nobody on third
  add_new_fielder_line(game, 4);
  game->sides[1].defense_by_position[7] = player(10);
  add_new_fielder_line(game, 7);
  add_new_fielder_line(game, 9);  // nobody in right field
  add_pitcher_line(game);         // no game log kept
  game->save_game_log = 1;
  add_pitcher_line(game);
  const std::vector<std::string> expected = {
      "[%B]\tPinch Hitting: LHB " + link(player(1), "Al Ace"),
      "[%B]\tBatting: LHB " + link(player(1), "Al Ace"),
      "[%B]\tPinch Runner at 2nd " + link(player(2), "Bo Bell") + ": ",
      "[%B]\tNow at Second Base: " + link(player(9), "Ike Irwin"),
      "[%B]\tNow in Left Field: " + link(player(10), "Jo Jett"),
      "[%B]\tPitching: RHP " + link(player(6), "Fay Fox"),
  };
  EXPECT_EQ(take_log(), expected);
}

TEST_F(ShortLinesTest, NarrationReachesTheShortLines)
{
  install_short_lines();
  game->save_game_log = 1;
  game->quick_sim = 1;  // nobody watches: only the game log
  narrate(game, 1002);
  narrate(game, 1028);  // introductions have no short line
  EXPECT_EQ(take_log(), std::vector<std::string>{"[%N]\t0-0: Ball"});
  EXPECT_EQ(game->pbp_lines.count, 0);
}

}  // namespace
