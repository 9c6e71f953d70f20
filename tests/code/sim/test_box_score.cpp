#include <cstdio>
#include <string>

#include "human_manager.h"
#include "mail_message.h"
#include "park.h"
#include "test_box_score_support.h"

namespace {

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace

// ---- Box score page

TEST_F(FinishedGameTest, BoxScoreBalancesAndIsWrittenIntoTheBoxScoreFolder)
{
  finish_game({0, 1, 0, 0, 2, 0, 0, 0, 0}, {1, 0, 0, 3, 0, 0, 1, 0});
  scheduled.hits0 = 7;
  scheduled.hits1 = 9;
  scheduled.errors0 = 1;
  game->left_on_base[0] = 6;
  game->left_on_base[1] = 8;
  game->game_settings.simulated = 1;
  bat(1, 0, 0, 4, 3, 2, 1);
  bat(2, 0, 1, 4, 4, 1, 2);
  bat(11, 0, 1, 1, 0, 0, 0);  // pinch hitter in the second slot
  bat(6, 1, 0, 5, 9, 5, 5);
  pitch(5, 0, 8, 1);
  pitch(10, 1, 9, 1);
  game->winning_pitcher = player(10);
  game->losing_pitcher = player(5);

  BOX_SCORE box;
  build_box_score(game, &box);
  EXPECT_TRUE(box.line_score_balances());
  EXPECT_EQ(box.innings, 9);
  EXPECT_EQ(box.sides[0].runs, 3);
  EXPECT_EQ(box.sides[1].runs, 5);
  EXPECT_EQ(box.sides[0].batting_total.h, box.sides[0].hits);
  EXPECT_EQ(box.sides[0].batting_total.r, box.sides[0].runs);
  EXPECT_EQ(box.sides[0].left_on_base, 6);
  ASSERT_EQ(box.sides[0].batters.size(), 3u);
  EXPECT_TRUE(box.sides[0].batters[2].substitute);
  ASSERT_EQ(box.sides[1].pitchers.size(), 1u);
  EXPECT_EQ(box.sides[1].pitchers[0].decision, 'W');

  make_boxscore(game, false);
  const std::string path = dir + "/box/game_box_77.html";
  ASSERT_TRUE(file_exists(path));
  const std::string html = read_text(path);
  // Visitors: nine innings, R H E LOB; home: bottom of the ninth not played.
  EXPECT_NE(html.find("<td>0</td><td>1</td><td>0</td><td>0</td><td>2</td><td>0</td><td>0</td><td>0</td><td>0</td>"
                      "<td>3</td><td>7</td><td>1</td><td>6</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>X</td><td>5</td><td>9</td><td>0</td><td>8</td>"), std::string::npos);
  EXPECT_NE(html.find("(W)"), std::string::npos);
}

TEST_F(FinishedGameTest, LineScoreThatDoesNotAddUpIsDetected)
{
  finish_game({1, 0, 0}, {0, 0, 2});
  BOX_SCORE box;
  build_box_score(game, &box);
  EXPECT_TRUE(box.line_score_balances());
  box.sides[1].runs = 3;
  EXPECT_FALSE(box.line_score_balances());
}

TEST_F(FinishedGameTest, BoxScoreFileFollowsFiltersAndForce)
{
  struct CASE {
    const char* name;
    uint8 simulated;
    uint8 box_mode;
    bool force;
    uint8 background;
    bool written;
  } cases[] = {
      {"watched game", 0, 5, false, 0, true},
      {"simulated, filter none", 1, 5, false, 0, false},
      {"simulated, filter all", 1, 0, false, 0, true},
      {"simulated, forced", 1, 5, true, 0, true},
      {"background game", 1, 5, false, 1, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir + "/box/game_box_77.html");
    finish_game({1}, {0});
    game->game_settings.simulated = c.simulated;
    game->background_game = c.background;
    db.world->box_mode = c.box_mode;
    make_boxscore(game, c.force);
    EXPECT_EQ(file_exists(dir + "/box/game_box_77.html"), c.written);
    delete game;
    game = nullptr;
  }
}

TEST_F(FinishedGameTest, QuickSimMakesNothingUnlessTheModuleSavesOutputs)
{
  finish_game({2}, {1});
  game->quick_sim = 1;
  make_boxscore(game, true);
  EXPECT_FALSE(file_exists(dir + "/box/game_box_77.html"));
  EXPECT_TRUE(game->headline.is_empty());
  EXPECT_EQ(game->generate_recap, 1);

  simulation_module_saves_outputs_hook = [](const DATABASE*) { return true; };
  game->game_settings.simulated = 1;
  db.world->box_mode = 5;
  make_boxscore(game, false);
  EXPECT_TRUE(file_exists(dir + "/box/game_box_77.html"));
  EXPECT_TRUE(game->headline.is_empty());  // no recap for a quick game
}

TEST_F(FinishedGameTest, BoxScoreNameMustStayInsideItsFolder)
{
  finish_game({1}, {0});
  FOLDER* folder = db.get_folder(DBF_BOX_SCORES);
  for (const char* name : {"../escape.html", "sub/x.html", "", "..", "a\\b.html"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(write_boxscores(name, folder, game, false));
  }
  EXPECT_FALSE(file_exists(dir + "/escape.html"));
  EXPECT_TRUE(write_boxscores("game_box_77.html", folder, game, true));
  EXPECT_NE(read_text(dir + "/box/game_box_77.html").find("wpa_77.png"), std::string::npos);
}

TEST_F(FinishedGameTest, NamesAreEscapedInThePage)
{
  finish_game({1}, {0});
  team(0)->name.set("<b>Bad & Co</b>");
  BOX_SCORE box;
  build_box_score(game, &box);
  const RUFT_STRING html = render_box_score_html(game, box, false);
  EXPECT_EQ(std::string(html.c_str()).find("<b>Bad"), std::string::npos);
  EXPECT_NE(std::string(html.c_str()).find("&lt;b&gt;Bad &amp; Co"), std::string::npos);
}

// ---- Headlines and recaps

TEST_F(FinishedGameTest, TieGetsTieHeadlineAndTheWholeTieRecap)
{
  finish_game({0, 0, 3, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 2, 0, 0, 0, 0});
  make_boxscore(game, false);
  EXPECT_EQ(std::string(game->headline.c_str()), "[1084 t1 t2]");
  EXPECT_EQ(std::string(game->recap_text.c_str()), "[1085 t1 t2]");
  EXPECT_EQ(std::string(scheduled.note.c_str()), "[1084 t1 t2]");
  EXPECT_EQ(game->generate_recap, 0);
}

TEST_F(FinishedGameTest, WalkOffNamesTheBatterOfTheEndingPlay)
{
  finish_game({0, 0, 0, 3, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0, 0, 2});
  game->headline.set("old headline");  // a walk-off rewrites it
  game->player_of_the_game = player(6);
  auto* replay = new TestReplay;
  game->game_replay = replay;
  replay->add_play(1, 9, 6, 1, 0.3f, 2.5f, player(7), 3, 3);
  replay->add_play(1, 9, 7, 1, 0.4f, 3.0f, player(8), 3, 4)->ended_game = 1;
  make_boxscore(game, false);
  EXPECT_EQ(std::string(game->headline.c_str()), "[815 t2 t1 p8]");
  EXPECT_EQ(game->find_key_play(1)->get_batter(), player(8));
}

TEST_F(FinishedGameTest, LeadAfterSevenHeadlineOnlyWithinNineInnings)
{
  finish_game({1, 0, 2, 0, 2, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0, 1, 0});
  make_boxscore(game, false);
  EXPECT_EQ(std::string(game->headline.c_str()), "[823 t1 t2]");
  delete game;
  game = nullptr;

  finish_game({1, 0, 2, 0, 2, 0, 0, 0, 0, 1}, {0, 2, 0, 0, 0, 0, 0, 1, 2, 0});
  make_boxscore(game, false);
  EXPECT_EQ(std::string(game->headline.c_str()), "[815 t1 t2]");
}

TEST_F(FinishedGameTest, StandoutPlayerOfTheGameHeadlines)
{
  struct CASE {
    const char* name;
    int star;
    bool pitcher;
    int games_started;
    double score;
    int headline;
  } cases[] = {
      {"winning starter", 1, true, 1, 70.0, 813},
      {"winning reliever falls to the general rule", 1, true, 0, 70.0, 815},
      {"winning hitter", 2, false, 0, 66.0, 814},
      {"losing star", 7, false, 0, 80.0, 822},
      {"no standout", 2, false, 0, 60.0, 815},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // Tied after seven, so the general rule gives 815.
    finish_game({0, 0, 0, 0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, 0, 0, 0, 1, 0});
    PLAYER* star = player(c.star);
    star->game_score = c.score;
    star->position = c.pitcher ? 1 : 6;
    if (c.pitcher)
      pitch(c.star, 0, 7, c.games_started);
    game->player_of_the_game = star;
    make_boxscore(game, false);
    const std::string headline = game->headline.c_str();
    char wanted[16];
    snprintf(wanted, sizeof wanted, "[%d", c.headline);
    EXPECT_EQ(headline.substr(0, 4), wanted);
    delete game;
    game = nullptr;
    star->current_game_pitching_line = nullptr;
  }
}

TEST_F(FinishedGameTest, ExhibitionGetsNoRecapButKeepsItsOutputs)
{
  finish_game({2, 0}, {0, 1}, GT_EXHIBITION);
  game->game_settings.simulated = 1;
  game->add_game_text("Top of the 1st");
  make_boxscore(game, false);
  write_log(game);
  EXPECT_TRUE(game->headline.is_empty());
  EXPECT_TRUE(game->recap_text.is_empty());
  EXPECT_EQ(db.messages.count, 0);
  EXPECT_TRUE(file_exists(dir + "/box/game_box_77.html"));
  EXPECT_TRUE(scheduled.log_written);
}

TEST_F(FinishedGameTest, RecapHasThreeParagraphsAndEndsWithABreak)
{
  finish_game({0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  game->player_of_the_game = player(1);
  team(0)->add_team_stats(3).g = 40;
  const std::string recap = game->compose_recap(0, 1).c_str();
  EXPECT_NE(recap.find("[829"), std::string::npos);
  EXPECT_NE(recap.find("[832"), std::string::npos);  // 40 games is past a fifth of 162
  EXPECT_NE(recap.find("[837"), std::string::npos);  // no replay: no key play
  EXPECT_EQ(recap.substr(recap.size() - 8), "(nl)(nl)");
  EXPECT_EQ(std::string(game->play_text.c_str()), recap);
}

TEST_F(FinishedGameTest, PlayoffRecapAnnouncesTomorrowsGameAndStarters)
{
  finish_game({0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, GT_PLAYOFF);
  PLAYOFF_SERIES series;
  game->playoff_series = &series;
  auto* park = new PARK;
  park->name.set("River Park");
  db.add_park(park);
  auto* city = new CITY;
  city->id = 55;
  city->name.set("Rivertown");
  db.world->cities.add(city);
  db.world->city_map[55] = city;
  // The next game: the teams swap sides, so team 1 is at home.
  team(0)->park_id = park->id;
  team(0)->city_id = 55;
  auto* next = new SCHEDULED_GAME;
  next->game_id = 78;
  next->league_id = 3;
  next->away_team = 2;
  next->home_team = 1;
  next->game_type = GT_PLAYOFF;
  next->day = 11;
  next->month = 6;
  next->year = 2024;
  db.world->scheduled_games.add(next);
  player(3)->set_first_name("Al", &db);
  player(3)->set_last_name("Ace", &db);
  player(8)->set_first_name("Bo", &db);
  player(8)->set_last_name("Arm", &db);
  probable_starter_hook = [](TEAM* team, int32 game_id) { return game_id == 78 ? (team->team_id == 2 ? 8 : 3) : 0; };
  const std::string recap = game->compose_recap(0, 1).c_str();
  EXPECT_NE(recap.find("[860"), std::string::npos);
  EXPECT_NE(recap.find("The next game is set to be played tomorrow at River Park in Rivertown."), std::string::npos)
      << recap;
  EXPECT_NE(recap.find(":player#8>"), std::string::npos);
  EXPECT_LT(recap.find(":player#8>"), recap.find(":player#3>"));  // the visitor's starter first
}

// ---- Key play

TEST_F(FinishedGameTest, KeyPlayRulesInOrder)
{
  finish_game({0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  auto* replay = new TestReplay;
  game->game_replay = replay;
  EXPECT_EQ(game->find_key_play(0), nullptr);

  // Plays of the other team, outs and other kinds never count.
  replay->add_play(1, 3, 6, 3, 0.5f, 3.0f, player(6));
  replay->add_play(0, 3, 0, 3, 0.5f, 3.0f, player(1));
  replay->add_play(0, 3, 6, 3, 0.5f, 3.0f, player(1))->kind = 2;
  EXPECT_EQ(game->find_key_play(0), nullptr);

  GAME_REPLAY_ENTRY* small = replay->add_play(0, 2, 6, 0, 0.12f, 1.5f, player(2));  // rule 9
  EXPECT_EQ(game->find_key_play(0), small);
  GAME_REPLAY_ENTRY* single_rbi = replay->add_play(0, 4, 6, 1, 0.11f, 0.5f, player(3));  // rule 8 before 9
  EXPECT_EQ(game->find_key_play(0), single_rbi);
  GAME_REPLAY_ENTRY* big = replay->add_play(0, 5, 7, 0, 0.3f, 1.0f, player(4));  // rule 5: wpa x leverage
  EXPECT_EQ(game->find_key_play(0), big);
  GAME_REPLAY_ENTRY* slam = replay->add_play(0, 6, 9, 4, 0.05f, 0.5f, player(5), 1, 0);  // rule 4
  EXPECT_EQ(game->find_key_play(0), slam);
  GAME_REPLAY_ENTRY* clutch = replay->add_play(0, 1, 6, 1, 0.05f, 2.5f, player(1));  // rule 3, searched from the end
  EXPECT_EQ(game->find_key_play(0), clutch);
  GAME_REPLAY_ENTRY* ending = replay->add_play(0, 9, 6, 1, 0.2f, 1.0f, player(2), 1, 0);
  ending->ended_game = 1;  // rule 1: the visitor leads at the end
  EXPECT_EQ(game->find_key_play(0), ending);
}

TEST_F(FinishedGameTest, KeyPlayCountersWithDeveloperTools)
{
  database_app_services.developer_tools_enabled = true;
  finish_game({1}, {0});
  auto* replay = new TestReplay;
  game->game_replay = replay;
  replay->add_play(0, 1, 6, 1, 0.05f, 2.5f, player(1));
  game->find_key_play(0);
  database_app_services.developer_tools_enabled = false;
  EXPECT_EQ(db.debug_counters.key_play_rules[1], 1);
  EXPECT_EQ(db.debug_counters.key_play_rules[0], 0);
}

// ---- Game log

TEST_F(FinishedGameTest, GameLogSkipsEmptyLines)
{
  finish_game({1}, {0});
  game->add_game_text("Top of the 1st");
  game->add_game_text("");
  game->add_game_text("Bottom of the 1st");
  write_log(game);
  EXPECT_EQ(read_text(dir + "/logs/log_77.txt"), "Top of the 1st\nBottom of the 1st\n");
  EXPECT_TRUE(scheduled.log_written);
}

TEST_F(FinishedGameTest, EmptyGameLogStillCountsAsWritten)
{
  finish_game({1}, {0});
  write_log(game);
  EXPECT_TRUE(file_exists(dir + "/logs/log_77.txt"));
  EXPECT_EQ(read_text(dir + "/logs/log_77.txt"), "");
  EXPECT_TRUE(scheduled.log_written);
}

TEST_F(FinishedGameTest, GameLogThatCannotBeCreatedLeavesTheFlagClear)
{
  finish_game({1}, {0});
  game->add_game_text("line");
  std::filesystem::remove_all(dir + "/logs");
  write_log(game);
  EXPECT_FALSE(scheduled.log_written);
}

// ---- Mail

TEST_F(FinishedGameTest, RecapMailGoesToTheHumanManagerOnce)
{
  db.add_human_manager(new HUMAN_MANAGER);
  team(1)->human_id = 1;
  wants_game_recap_mail_hook = [](const HUMAN_MANAGER*) { return true; };
  finish_game({0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0});
  make_boxscore(game, false);
  ASSERT_EQ(db.messages.count, 1);
  auto* mail = static_cast<MAIL_MESSAGE*>(db.messages.get(0));
  EXPECT_EQ(mail->game_id, 77);
  EXPECT_EQ(mail->recipient_id, 1);
  EXPECT_EQ(std::string(mail->get_subject().c_str()), std::string(game->headline.c_str()));
  EXPECT_NE(std::string(mail->get_body().c_str()).find("View Boxscore:box#77>"), std::string::npos);
  EXPECT_EQ(std::string(mail->get_body().c_str()).find("(nl)"), std::string::npos);

  game->generate_recap = 1;
  make_boxscore(game, false);
  EXPECT_EQ(db.messages.count, 1);  // the manager already has mail about this game
}

TEST_F(FinishedGameTest, AllStarMailGoesToAllManagers)
{
  db.add_human_manager(new HUMAN_MANAGER);
  db.add_human_manager(new HUMAN_MANAGER);
  finish_game({2}, {1}, GT_ALLSTAR);
  game->player_of_the_game = player(1);
  make_boxscore(game, false);
  EXPECT_EQ(std::string(game->headline.c_str()).substr(0, 4), "[764");
  EXPECT_EQ(std::string(game->recap_text.c_str()).substr(0, 4), "[765");
  ASSERT_EQ(db.messages.count, 1);
  EXPECT_EQ(static_cast<MAIL_MESSAGE*>(db.messages.get(0))->recipient_id, -1);
  EXPECT_EQ(db.message_recipients.count, 2);
}

TEST_F(FinishedGameTest, BuiltInTextsNameTheTeams)
{
  game_text_hook = nullptr;
  finish_game({3}, {1});
  team(0)->name.set("Harbor");
  team(1)->name.set("Valley");
  make_boxscore(game, false);
  EXPECT_NE(std::string(game->headline.c_str()).find("Harbor"), std::string::npos);
  EXPECT_NE(std::string(game->headline.c_str()).find("3-1"), std::string::npos);
}
