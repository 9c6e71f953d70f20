#include <string>

#include "league.h"
#include "team_stats.h"
#include "test_box_score_support.h"

using GameEndTest = FinishedGameTest;

TEST_F(GameEndTest, RecordsTheResultOnBothTeamsOnce)
{
  finish_game({0, 2, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0});
  game->headline.set("Visitors win");
  game->generate_recap = 0;
  end_game(game);
  end_game(game);  // a second call changes nothing

  const TEAM_STATS_STRUCT& visitors = team(0)->get_team_stats(3);
  const TEAM_STATS_STRUCT& home = team(1)->get_team_stats(3);
  EXPECT_EQ(visitors.g, 1);
  EXPECT_EQ(visitors.w, 1);
  EXPECT_EQ(home.g, 1);
  EXPECT_EQ(home.l, 1);
  ASSERT_EQ(team(0)->count_game_results(), 1);
  ASSERT_EQ(team(1)->count_game_results(), 1);
  const GAME_RESULT* result = team(1)->get_game_result(0);
  EXPECT_EQ(result->opponent_id, 1);
  EXPECT_EQ(result->runs_scored, 1);
  EXPECT_EQ(result->runs_allowed, 3);
  EXPECT_EQ(result->home, 1);
  EXPECT_EQ(result->day, 10);
  EXPECT_TRUE(scheduled.played);
  EXPECT_FALSE(scheduled.in_progress);
  EXPECT_EQ(std::string(scheduled.note.c_str()), "Visitors win");
  EXPECT_EQ(team(0)->next_starter, 1);  // advanced once (size 0 wraps to 1)
}

TEST_F(GameEndTest, PlayoffAndExhibitionResultsStayOutOfTheStandings)
{
  for (int type : {GT_PLAYOFF, GT_EXHIBITION, GT_ALLSTAR}) {
    SCOPED_TRACE(type);
    finish_game({1}, {0}, type);
    end_game(game);
    EXPECT_EQ(team(0)->get_team_stats(3).g, 0);
    EXPECT_TRUE(scheduled.played);
    delete game;
    game = nullptr;
  }
}

TEST_F(GameEndTest, GameNotOverIsLeftAlone)
{
  finish_game({1}, {0});
  game->game_over = 0;
  scheduled.in_progress = true;
  end_game(game);
  EXPECT_FALSE(scheduled.played);
  EXPECT_TRUE(scheduled.in_progress);
  EXPECT_EQ(team(0)->count_game_results(), 0);
  EXPECT_EQ(game->sides[0].game_roster.count, 5);
}

TEST_F(GameEndTest, RotationAdvancesAndWraps)
{
  struct CASE {
    int size;
    int slot;
    int next;
  } cases[] = {{5, 5, 1}, {5, 2, 3}, {4, 0, 1}, {6, 6, 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.slot);
    finish_game({1}, {0});
    team(0)->rotation_size = static_cast<int8>(c.size);
    team(0)->next_starter = static_cast<int8>(c.slot);
    end_game(game);
    EXPECT_EQ(team(0)->next_starter, c.next);
    delete game;
    game = nullptr;
  }
}

TEST_F(GameEndTest, SuspensionsCountDownOnlyInGamesThatCount)
{
  struct CASE {
    const char* name;
    int type;
    bool tournament_league;
    int games;
    bool indefinite;
    bool this_game;
    int games_after;
    bool suspended_after;
  } cases[] = {
      {"three games", GT_REGULAR, false, 3, false, false, 2, true},
      {"last game", GT_REGULAR, false, 1, false, false, 0, false},
      {"indefinite", GT_REGULAR, false, 1, true, false, 0, true},
      {"handed out in this game", GT_REGULAR, false, 3, false, true, 3, true},
      {"playoff game", GT_PLAYOFF, false, 2, false, false, 1, true},
      {"exhibition", GT_EXHIBITION, false, 2, false, false, 2, true},
      {"spring training", GT_SPRING, false, 2, false, false, 2, true},
      {"all-star game", GT_ALLSTAR, false, 2, false, false, 2, true},
      {"home run derby", GT_HR_DERBY, false, 2, false, false, 2, true},
      {"prospects game", GT_PROSPECTS, false, 2, false, false, 2, true},
      {"tournament league", GT_TOURNAMENT, true, 2, false, false, 2, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    league()->is_tournament = c.tournament_league ? 1 : 0;
    finish_game({1}, {0}, c.type);
    PLAYER* p = player(12);  // on the roster list, not in the game
    team(0)->roster[0] = 12;
    p->is_suspended = 1;
    p->games_suspended = static_cast<int16>(c.games);
    p->suspended_indefinitely = c.indefinite ? 1 : 0;
    p->suspended_this_game = c.this_game ? 1 : 0;
    end_game(game);
    EXPECT_EQ(p->games_suspended, c.games_after);
    EXPECT_EQ(p->is_suspended != 0, c.suspended_after);
    delete game;
    game = nullptr;
  }
  league()->is_tournament = 0;
}

TEST_F(GameEndTest, StatsLevelDecidesWhetherGameLinesStayInTheGameLogs)
{
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    finish_game({1}, {0});
    game->stats_level = level;
    PLAYER* hitter = player(2);
    PLAYER* pitcher = player(7);
    const int batting_before = hitter->game_batting.count;
    const int pitching_before = pitcher->game_pitching.count;
    bat(2, 0, 1, 4, 1, 0, 0);
    pitch(7, 1, 9, 1);
    game->find_player_state(hitter)->get_game_fielding(true);
    end_game(game);
    EXPECT_EQ(hitter->game_batting.count, batting_before + level);
    EXPECT_EQ(pitcher->game_pitching.count, pitching_before + level);
    EXPECT_EQ(hitter->current_game_batting_line, nullptr);
    EXPECT_EQ(pitcher->current_game_pitching_line, nullptr);
    EXPECT_EQ(game->find_player_state(hitter)->game_fielding, nullptr);
    EXPECT_EQ(game->sides[0].game_roster.count, 0);
    delete game;
    game = nullptr;
  }
}

TEST_F(GameEndTest, DeveloperMinutesOnlyForGamesWithinNineInnings)
{
  database_app_services.developer_tools_enabled = true;
  finish_game({0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  game->elapsed_seconds = 2 * 3600 + 59 * 60 + 30;
  end_game(game);
  EXPECT_EQ(db.debug_counters.game_minutes, 180);
  EXPECT_EQ(db.debug_counters.games_within_nine, 1);
  delete game;
  game = nullptr;

  finish_game({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  game->elapsed_seconds = 3 * 3600;
  end_game(game);
  database_app_services.developer_tools_enabled = false;
  EXPECT_EQ(db.debug_counters.game_minutes, 180);
  EXPECT_EQ(db.debug_counters.games_within_nine, 1);
}

TEST_F(GameEndTest, PositionalTotalsGoToTheLeague)
{
  finish_game({1}, {0});
  game->position_totals.batting[3].h = 2;
  game->position_totals.batting[3].ab = 4;
  game->position_totals.pitching.k = 9;
  game->position_totals.fielding[6].po = 5;
  end_game(game);
  EXPECT_EQ(league()->batting_totals[3].h, 2);
  EXPECT_EQ(league()->pitching_totals.k, 9);
  EXPECT_EQ(league()->fielding_totals[6].po, 5);
  EXPECT_EQ(game->position_totals.batting[3].h, 0);
  EXPECT_EQ(game->position_totals.fielding[6].po, 0);
  delete game;
  game = nullptr;

  finish_game({1}, {0}, GT_EXHIBITION);
  game->position_totals.batting[3].h = 2;
  game->position_totals.fielding[6].po = 4;
  end_game(game);
  EXPECT_EQ(league()->batting_totals[3].h, 2);   // unchanged
  EXPECT_EQ(game->position_totals.batting[3].h, 2);  // kept
  EXPECT_EQ(league()->fielding_totals[6].po, 5);
  EXPECT_EQ(league()->exhibition_fielding_totals[6].po, 4);
  EXPECT_EQ(game->position_totals.fielding[6].po, 0);
}

TEST_F(GameEndTest, ReplaysAreBroughtUpToDateAndSaved)
{
  struct CASE {
    const char* name;
    uint8 save_replay;
    uint8 wpa_graph;
    uint8 delay;
    uint8 quick_sim;
    bool saved;
  } cases[] = {
      {"asked to save", 1, 0, 0, 0, true},
      {"delayed WPA graph needs it", 0, 1, 1, 0, true},
      {"WPA graph drawn now", 0, 1, 0, 0, false},
      {"quick game", 1, 0, 0, 1, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    finish_game({0, 2, 1}, {1, 0, 0});
    auto* replay = new TestReplay;
    replay->save_result = false;  // the flag is set whatever the write returns
    replay->line_score[0][2] = 1;
    replay->line_score[1][1] = 3;
    game->game_replay = replay;
    game->save_replay = c.save_replay;
    game->generate_wpa_graph = c.wpa_graph;
    game->quick_sim = c.quick_sim;
    db.world->delay_wpa = c.delay;
    end_game(game);
    EXPECT_EQ(replay->line_score[0][2], 2);
    EXPECT_EQ(replay->line_score[0][3], 1);
    EXPECT_EQ(replay->line_score[1][1], 3);  // never lowered
    EXPECT_EQ(scheduled.replay_saved, c.saved);
    EXPECT_EQ(replay->saved.size(), c.saved ? 1u : 0u);
    if (c.saved) {
      EXPECT_EQ(replay->saved[0], "replay_77.rpl");
    }
    scheduled.replay_saved = false;
    delete game;
    game = nullptr;
  }
}

TEST_F(GameEndTest, HighlightsAndLogWhenAsked)
{
  finish_game({1}, {0});
  auto* highlights = new TestReplay;
  game->highlights_replay = highlights;
  game->generate_highlights = 1;
  game->save_game_log = 1;
  game->add_game_text("Play ball");
  end_game(game);
  ASSERT_EQ(highlights->saved.size(), 1u);
  EXPECT_EQ(highlights->saved[0], "highlight_77.rpl");
  EXPECT_TRUE(scheduled.highlights_saved);
  EXPECT_EQ(read_text(dir + "/logs/log_77.txt"), "Play ball\n");
  EXPECT_EQ(game->game_texts.count, 0);
}

TEST_F(GameEndTest, EmptyHeadlineKeepsTheNote)
{
  scheduled.note.set("Postponed from May 3");
  finish_game({1}, {0}, GT_EXHIBITION);
  end_game(game);
  EXPECT_EQ(std::string(scheduled.note.c_str()), "Postponed from May 3");
}

TEST_F(GameEndTest, HooksOfOtherSubsystemsAreCalledPerTeam)
{
  static std::vector<int> rotations;
  static std::vector<int> cleaned;
  static int cleanups;
  rotations.clear();
  cleaned.clear();
  cleanups = 0;
  team_auto_set_rotation_hook = [](TEAM* team, int slot) {
    EXPECT_EQ(slot, -1);
    rotations.push_back(team->team_id);
  };
  GAME::remove_temporary_players_hook = [](TEAM* team) { cleaned.push_back(team->team_id); };
  player_end_game_cleanup_hook = [](PLAYER*, GAME*) { ++cleanups; };
  finish_game({1}, {0});
  end_game(game);
  EXPECT_EQ(rotations, (std::vector<int>{1, 2}));
  EXPECT_EQ(cleaned, (std::vector<int>{1, 2}));
  EXPECT_EQ(cleanups, 10);
}

TEST_F(GameEndTest, FirstGameOfTheSeasonIsCountedBeforeTheRecap)
{
  finish_game({0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 2, 0});
  end_game(game);
  EXPECT_EQ(team(1)->get_team_stats(3).g, 1);
  EXPECT_EQ(std::string(game->recap_text.c_str()).substr(0, 4), "[839");
  EXPECT_EQ(std::string(scheduled.note.c_str()), std::string(game->headline.c_str()));
  EXPECT_FALSE(game->headline.is_empty());
}
