// The bookkeeping of a finished game: the player of the game and his
// honours, streaks, rust, the fatigue restore, the teams' season and
// exhibition statistics and the developer statistics, run through the
// post-game credits with the bookkeeping installed.
#include <string>
#include <vector>

#include "game_bookkeeping.h"
#include "game_steps.h"
#include "human_manager.h"
#include "pitching_stats.h"
#include "post_game.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_results.h"
#include "team_stats.h"
#include "test_game_fixture.h"

namespace {

bool card_off() { return false; }
bool tools_on() { return true; }
bool tools_off() { return false; }
bool morale_on(const GAME*) { return true; }

std::vector<std::pair<int32, std::string>> history_lines;
void record_history(PLAYER* player, int category, const char* text)
{
  if (category == 2)
    history_lines.emplace_back(player->id, text);
}

int feats_calls = 0;
int feats_streak_seen = -1;  // the hitting streak player 2 had when the feats ran
void count_feats(GAME*, int, PLAYER* player, HUMAN_MANAGER*)
{
  ++feats_calls;
  if (player->id != 2)
    return;
  feats_streak_seen = 0;
  for (int i = 0; i < player->streaks.count; ++i) {
    const auto* s = static_cast<const PLAYER_STREAK*>(player->streaks.get(i));
    if (s->streak_kind == 0 && !s->finished)
      feats_streak_seen = s->length;
  }
}

}  // namespace

class GameBookkeepingTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    saved_card_mode = POST_GAME_SERVICES::card_mode;
    saved_feats = POST_GAME_SERVICES::player_feats;
    saved_history = GAME_BOOKKEEPING_SERVICES::add_history_entry;
    saved_tools = GAME_BOOKKEEPING_SERVICES::developer_tools;
    saved_morale = GAME_BOOKKEEPING_SERVICES::performance_morale_enabled;
    saved_performance = GAME_BOOKKEEPING_SERVICES::season_performance;
    saved_exhibition = GAME_BOOKKEEPING_SERVICES::exhibition_statistics;
    POST_GAME_SERVICES::card_mode = card_off;
    POST_GAME_SERVICES::player_feats = nullptr;
    GAME_BOOKKEEPING_SERVICES::add_history_entry = record_history;
    install_game_bookkeeping();
    history_lines.clear();
    for (int t = 0; t < 2; ++t) {
      managers[t] = new HUMAN_MANAGER;
      db.add_human_manager(managers[t]);
      db.get_team(t + 1)->human_id = managers[t]->id;
    }
    for (int id = 1; id <= 12; ++id)
      player(id)->team_id = id <= 5 ? 1 : 2;
    scheduled.year = 2031;
    scheduled.innings = 9;
    game = make_game();
  }
  void TearDown() override
  {
    delete game;
    POST_GAME_SERVICES::card_mode = saved_card_mode;
    POST_GAME_SERVICES::player_feats = saved_feats;
    GAME_BOOKKEEPING_SERVICES::add_history_entry = saved_history;
    GAME_BOOKKEEPING_SERVICES::developer_tools = saved_tools;
    GAME_BOOKKEEPING_SERVICES::performance_morale_enabled = saved_morale;
    GAME_BOOKKEEPING_SERVICES::season_performance = saved_performance;
    GAME_BOOKKEEPING_SERVICES::exhibition_statistics = saved_exhibition;
    GameFixture::TearDown();
  }

  // A fresh game of the type (the players' game lines dropped).
  void new_game(int type = GT_REGULAR)
  {
    delete game;
    for (int id = 1; id <= 12; ++id) {
      player(id)->current_game_pitching_line = nullptr;
      player(id)->current_game_batting_line = nullptr;
    }
    scheduled.game_type = static_cast<uint16>(type);
    scheduled.player_of_the_game = 0;
    game = make_game();
  }
  // Players 1-5 play for the visitors, 6-10 for the home team.
  BASIC_PITCHING_STATS* pitch(int id, int ip, int ipf = 0, int r = 0, bool starter = false)
  {
    PLAYER* p = player(id);
    if (!p->current_game_pitching_line) {
      p->current_game_pitching_line = new BASIC_PITCHING_STATS;
      p->game_pitching.add(p->current_game_pitching_line);
    }
    BASIC_PITCHING_STATS* line = p->current_game_pitching_line;
    line->ip = static_cast<int16>(ip);
    line->ipf = static_cast<uint8>(ipf);
    line->r = line->er = static_cast<int16>(r);
    line->bf = static_cast<int16>(3 * ip + ipf + r);
    line->gs = starter ? 1 : 0;
    GAME_PLAYER_STATE* state = game->find_player_state(p);
    state->started_game = state->starter_like = starter ? 1 : 0;
    game->pitchers_used[id <= 5 ? 0 : 1].add(p);
    return line;
  }
  BASIC_BATTING_STATS* bat(int id, int ab = 0, int h = 0)
  {
    PLAYER* p = player(id);
    if (!p->current_game_batting_line) {
      p->current_game_batting_line = new BASIC_BATTING_STATS;
      p->game_batting.add(p->current_game_batting_line);
    }
    BASIC_BATTING_STATS* line = p->current_game_batting_line;
    line->ab = static_cast<int16>(ab);
    line->pa = static_cast<int16>(ab);
    line->h = static_cast<int16>(h);
    return line;
  }
  BASIC_FIELDING_STATS* field(int id) { return game->find_player_state(player(id))->get_game_fielding(true); }
  void score(int away, int home)
  {
    scheduled.runs0 = static_cast<uint8>(away);
    scheduled.runs1 = static_cast<uint8>(home);
  }
  // Two starters going the distance, the home team winning 3-0.
  void plain_game()
  {
    score(0, 3);
    pitch(1, 8, 0, 3, true);
    pitch(6, 9, 0, 0, true);
  }
  // The running streak of the kind for league 3 (0 none).
  int streak(int id, int kind)
  {
    PLAYER* p = player(id);
    for (int i = 0; i < p->streaks.count; ++i) {
      const auto* s = static_cast<const PLAYER_STREAK*>(p->streaks.get(i));
      if (s->streak_id == 3 && s->streak_kind == kind && !s->finished)
        return s->length;
    }
    return 0;
  }
  void clear_streaks(int id)
  {
    PLAYER* p = player(id);
    for (int i = 0; i < p->streaks.count; ++i)
      delete static_cast<PLAYER_STREAK*>(p->streaks.get(i));
    p->streaks.remove_all();
  }
  void set_streak(int id, int kind, int length)
  {
    CALENDAR_DATE day{1, 5, 2031};
    for (int i = 0; i < length; ++i)
      player(id)->continue_or_start_streak(3, static_cast<uint8>(kind), day);
  }

  bool (*saved_card_mode)() = nullptr;
  void (*saved_feats)(GAME*, int, PLAYER*, HUMAN_MANAGER*) = nullptr;
  void (*saved_history)(PLAYER*, int, const char*) = nullptr;
  bool (*saved_tools)() = nullptr;
  bool (*saved_morale)(const GAME*) = nullptr;
  double (*saved_performance)(const GAME*, PLAYER*) = nullptr;
  TEAM_STATS_STRUCT* (*saved_exhibition)(TEAM*) = nullptr;
  HUMAN_MANAGER* managers[2] = {};
  GAME* game = nullptr;
};

// ---- Player of the game.

TEST_F(GameBookkeepingTest, GameScoresAndThePlayerOfTheGame)
{
  struct CASE {
    const char* name;
    int type;
    int away_runs, home_runs;
    int expected_id;
    double expected_score;  // of the expected player
  };
  // Player 2 (visitors): 3 for 4, HR, 2 R, 3 RBI = 60. Player 1 (visitors'
  // starter, who also batted 0 for 3): 4 2/3 IP, 3 K, 1 BB, 4 H, 2 R (2 ER)
  // = 35 / 3 = 11. Player 7 (home): 3 for 4, HR, 2 R, 3 RBI = 60 as well.
  const CASE cases[] = {
      {"equal scores: the away batter met first", GT_REGULAR, 2, 2, 2, 60.0},
      {"the winners' batter x 1.1", GT_REGULAR, 5, 2, 2, 66.0},
      {"the home winner x 1.1 beats 60", GT_REGULAR, 2, 5, 7, 66.0},
      {"a playoff winner x 1.2", GT_PLAYOFF, 2, 5, 7, 72.0},
      {"a tournament playoff winner x 1.2", GT_TOURNAMENT_PLAYOFF, 5, 2, 2, 72.0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    new_game(c.type);
    score(c.away_runs, c.home_runs);
    for (int id : {2, 7}) {
      BASIC_BATTING_STATS* b = bat(id, 4, 3);
      b->hr = 1;
      b->r = 2;
      b->rbi = 3;
    }
    BASIC_PITCHING_STATS* starter = pitch(1, 4, 2, 2, true);
    starter->k = 3;
    starter->bb = 1;
    starter->ha = 4;
    bat(1, 3, 0);
    EXPECT_EQ(raw_game_score(player(1)), 11);  // pitching formula only
    EXPECT_EQ(raw_game_score(player(2)), 60);
    PLAYER* chosen = choose_player_of_the_game(game);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, c.expected_id);
    EXPECT_NEAR(chosen->game_score, c.expected_score, 1e-9);
    EXPECT_EQ(game->player_of_the_game, chosen);
  }
}

TEST_F(GameBookkeepingTest, PitchingScoreAndNoBenchPlayerOfTheGame)
{
  BASIC_PITCHING_STATS line;
  line.ip = 6;
  line.bf = 24;
  line.k = 5;
  line.ha = 5;
  line.r = line.er = 2;
  EXPECT_EQ(pitching_game_score(line), 18 + 12 + 5 - 4 - 0 - 14 + 27);  // not divided
  line.ip = 1;
  line.ha = 9;
  line.r = line.er = 8;
  EXPECT_EQ(pitching_game_score(line), (3 + 2 + 5 - 16 - 34 + 27) / 3);  // -13 / 3 = -4
  // Every player who played scored below 0: a bench player (score 0) is
  // still not the player of the game.
  score(0, 1);
  bat(3, 4, 0);
  bat(8, 5, 0);
  EXPECT_EQ(choose_player_of_the_game(game), player(3));
  EXPECT_EQ(player(1)->game_score, 0.0);
}

TEST_F(GameBookkeepingTest, HonoursOfThePlayerOfTheGame)
{
  LEAGUE* league = db.world->get_league(3);
  league->season_year = 2031;
  league->name.set("AAleague");
  struct CASE {
    const char* name;
    int type;
    int32 team_league;
    const char* history;  // nullptr: none
    int achievements;
  };
  const CASE cases[] = {
      {"regular season: only the schedule id", GT_REGULAR, 3, nullptr, 0},
      {"all-star game", GT_ALLSTAR, 3, "Earned 2031 AAleague All-Star Game MVP honors.", 1},
      {"futures game", GT_PROSPECTS, 3, "Earned 2031 AAleague Futures Game MVP honors.", 1},
      {"all-star game, team of another league", GT_ALLSTAR, 4, "Earned 2031 AAleague All-Star Game MVP honors.", 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    history_lines.clear();
    new_game(c.type);
    db.get_team(2)->league_id = c.team_league;
    const int before = managers[1]->achievement_count(ACH_ALL_STAR_MVP);
    plain_game();
    BASIC_BATTING_STATS* star = bat(7, 4, 4);
    star->hr = 2;
    star->r = 4;
    star->rbi = 6;  // 112, above the home starter's 72
    post_game_credits(game);
    ASSERT_EQ(game->player_of_the_game, player(7));
    EXPECT_EQ(scheduled.player_of_the_game, 7);
    if (c.history) {
      ASSERT_EQ(history_lines.size(), 1u);
      EXPECT_EQ(history_lines[0].first, 7);
      EXPECT_EQ(history_lines[0].second, c.history);
    } else {
      EXPECT_TRUE(history_lines.empty());
    }
    EXPECT_EQ(managers[1]->achievement_count(ACH_ALL_STAR_MVP) - before, c.achievements);
    db.get_team(2)->league_id = 3;
  }
}

// ---- Streaks.

TEST_F(GameBookkeepingTest, BattingStreaksContinueOrEnd)
{
  struct CASE {
    const char* name;
    int ab, pa, h, d, hr, r, rbi, bb;
    // Running streaks after the game: hitting, HR, XBH, RBI, scoring, on-base.
    int expected[6];
  };
  const int kinds[6] = {0, 2, 10, 3, 1, 9};
  const CASE cases[] = {
      {"a double, a run: hitting, XBH, scoring, on-base go on", 4, 4, 1, 1, 0, 1, 0, 0, {4, 0, 4, 0, 4, 4}},
      {"0 for 3 with a walk: only on-base goes on", 3, 4, 0, 0, 0, 0, 0, 1, {0, 0, 0, 0, 0, 4}},
      {"no at-bat, one walk: the at-bat kinds stand", 0, 1, 0, 0, 0, 0, 0, 1, {3, 3, 3, 0, 0, 4}},
      {"no plate appearance: nothing changes", 0, 0, 0, 0, 0, 0, 0, 0, {3, 3, 3, 3, 3, 3}},
      {"a home run with an RBI", 4, 4, 1, 0, 1, 1, 1, 0, {4, 4, 4, 4, 4, 4}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    new_game();
    clear_streaks(2);
    for (int kind : kinds)
      set_streak(2, kind, 3);
    plain_game();
    BASIC_BATTING_STATS* b = bat(2, c.ab, c.h);
    b->pa = static_cast<int16>(c.pa);
    b->d = static_cast<uint8>(c.d);
    b->hr = static_cast<uint8>(c.hr);
    b->r = static_cast<int16>(c.r);
    b->rbi = static_cast<int16>(c.rbi);
    b->bb = static_cast<int16>(c.bb);
    post_game_credits(game);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(streak(2, kinds[i]), c.expected[i]) << "kind " << kinds[i];
  }
}

TEST_F(GameBookkeepingTest, PitchingStreaksContinueOrEnd)
{
  // Kinds: 5 winning, 6 losing, 7 undefeated, 4 saves, 8 shutdown, 12
  // scoreless, 11 quality start; every one starts at 2.
  const int kinds[7] = {5, 6, 7, 4, 8, 12, 11};
  for (int id : {1, 6, 7})
    for (int kind : kinds)
      set_streak(id, kind, 2);
  // The home starter wins with a quality start; the visitors' starter loses
  // a complete game; the home closer saves it with a shutdown.
  score(2, 3);
  BASIC_PITCHING_STATS* loser = pitch(1, 8, 0, 3, true);
  loser->ha = 7;
  pitch(6, 7, 0, 2, true);
  BASIC_PITCHING_STATS* closer = pitch(7, 2, 0, 0);
  closer->wpa = 0.2f;
  game->find_player_state(player(7))->game_flags[GAME_FLAG_SAVE_SITUATION_ENTRY] = 1;
  game->winning_pitcher = player(6);
  post_game_credits(game);
  ASSERT_EQ(game->save_pitcher, player(7));
  struct ROW {
    int id;
    int expected[7];
  };
  const ROW rows[] = {
      // Winner: W goes on, L ends, undefeated on, saves/shutdown untouched,
      // 2 runs end scoreless, QS goes on.
      {6, {3, 0, 3, 2, 2, 0, 3}},
      // Loser: W ends, L on, undefeated ends, scoreless ends; 8 IP with 3 ER
      // is a quality start: on.
      {1, {0, 3, 0, 2, 2, 0, 3}},
      // Closer: no decision, not a starter; the save, the shutdown and the
      // scoreless streak go on.
      {7, {2, 2, 2, 3, 3, 3, 2}},
  };
  for (const ROW& row : rows)
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(streak(row.id, kinds[i]), row.expected[i]) << "player " << row.id << " kind " << kinds[i];
}

TEST_F(GameBookkeepingTest, EndedStreakGivesItsAchievementOnlyWhenTheGameKeepsStreaks)
{
  struct CASE {
    const char* name;
    int type;
    bool exempt;
    int remaining;     // the hitting streak after the game
    int achievements;  // 20-game hitting streak achievement (203)
  };
  const CASE cases[] = {
      {"regular season: the 20-game streak ends", GT_REGULAR, false, 0, 1},
      {"exhibition: no streaks", GT_EXHIBITION, false, 20, 0},
      {"record-exempt player", GT_REGULAR, true, 20, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    new_game(c.type);
    clear_streaks(8);
    set_streak(8, 0, 20);
    static bool exempt_now = false;
    exempt_now = c.exempt;
    POST_GAME_SERVICES::record_exempt = [](const GAME*, const PLAYER* p) { return exempt_now && p->id == 8; };
    const int before = managers[1]->achievement_count(203);
    plain_game();
    bat(8, 4, 0);
    post_game_credits(game);
    POST_GAME_SERVICES::record_exempt = nullptr;
    EXPECT_EQ(streak(8, 0), c.remaining);
    EXPECT_EQ(managers[1]->achievement_count(203) - before, c.achievements);
  }
}

TEST_F(GameBookkeepingTest, UpdatePlayerStreakReturnsTheLength)
{
  const CALENDAR_DATE day{2, 5, 2031};
  EXPECT_EQ(update_player_streak(player(3), 0, 3, false, day), 0);  // none ran
  EXPECT_EQ(update_player_streak(player(3), 0, 3, true, day), 1);
  EXPECT_EQ(update_player_streak(player(3), 0, 3, true, day), 2);
  EXPECT_EQ(update_player_streak(player(3), 0, 4, false, day), 0);  // other league
  EXPECT_EQ(update_player_streak(player(3), 0, 3, false, day), 2);
  EXPECT_EQ(update_player_streak(player(3), 0, 3, false, day), 0);  // ended already
  EXPECT_EQ(update_player_streak(nullptr, 0, 3, true, day), 0);
}

// ---- Rust.

TEST_F(GameBookkeepingTest, RustCounts)
{
  BASIC_PITCHING_STATS reliever;
  reliever.ip = 1;
  reliever.bf = 4;
  EXPECT_EQ(pitcher_rust_count(reliever, true, 1.0), 5);
  reliever.bf = 3;
  reliever.ip = 0;
  EXPECT_EQ(pitcher_rust_count(reliever, true, 1.0), 3);  // lower limit
  reliever.bf = 12;
  EXPECT_EQ(pitcher_rust_count(reliever, true, 1.0), 6);  // upper limit
  BASIC_PITCHING_STATS starter;
  starter.ip = 6;
  starter.bf = 27;
  EXPECT_EQ(pitcher_rust_count(starter, false, 1.0), 8);  // 9 + 6, limited
  starter.ip = 2;
  starter.bf = 11;
  EXPECT_EQ(pitcher_rust_count(starter, false, 0.5), 4);  // trunc(0.5 x 11 / 3) + 2 = 3, raised to 4
  BASIC_BATTING_STATS batter;
  EXPECT_EQ(batter_rust_count(batter, false, 1.0), 1);  // pa 0, no fielding line
  batter.pa = 2;
  EXPECT_EQ(batter_rust_count(batter, true, 1.0), 4);  // 1 + 2 + 1
  EXPECT_EQ(batter_rust_count(batter, false, 1.0), 3);
  EXPECT_EQ(batter_rust_count(batter, true, 0.25), 2);  // 1 + 0 + 1
  batter.pa = 5;
  EXPECT_EQ(batter_rust_count(batter, true, 1.0), 4);
  EXPECT_TRUE(counts_as_reliever(false, false));
  EXPECT_TRUE(counts_as_reliever(true, true));
  EXPECT_FALSE(counts_as_reliever(true, false));
  EXPECT_FALSE(counts_as_reliever(false, true));
}

TEST_F(GameBookkeepingTest, RustFallsAfterTheGameAndNeverBelowZero)
{
  db.world->get_league(3)->spring_training_length = 5;
  struct CASE {
    const char* name;
    int type;
    int expected_reliever, expected_batter, expected_bench;
  };
  // Reliever 7: 1 IP, 4 BF; batter 8: 1 PA with a fielding line; player 9:
  // a batting line with no plate appearance and no fielding line. Rust 10
  // each, player 10 at 0 stays 0.
  const CASE cases[] = {
      {"regular season", GT_REGULAR, 5, 7, 9},
      {"spring training (factor 0.5)", GT_SPRING, 7, 8, 9},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    new_game(c.type);
    for (int id : {7, 8, 9})
      player(id)->rust = 10;
    player(10)->rust = 0;
    plain_game();
    BASIC_PITCHING_STATS* relief = pitch(7, 1, 0, 0);
    relief->bf = 4;
    bat(8, 1, 1);
    field(8);
    bat(9);
    bat(10, 4, 0);
    post_game_credits(game);
    EXPECT_EQ(player(7)->rust, c.expected_reliever);
    EXPECT_EQ(player(8)->rust, c.expected_batter);
    EXPECT_EQ(player(9)->rust, c.expected_bench);
    EXPECT_EQ(player(10)->rust, 0);
  }
  EXPECT_DOUBLE_EQ(rust_factor(game), 0.5);
  player(4)->rust = 2;
  lower_rust(player(4), 5);
  EXPECT_EQ(player(4)->rust, 0);
}

// ---- Fatigue.

TEST_F(GameBookkeepingTest, RestoreFatigueLeavesEveryPlayerAsBefore)
{
  for (bool restore : {true, false}) {
    SCOPED_TRACE(restore ? "restore" : "no restore");
    new_game();
    for (int id = 1; id <= 10; ++id) {
      PLAYER* p = player(id);
      p->fatigue_points = 100;
      p->fatigue_pitches[0] = 10;
      p->fatigue_value = 3;
      p->fatigue_played_today = 0;
    }
    game->restore_fatigue = restore ? 1 : 0;
    take_fatigue_copy(game);
    plain_game();
    for (int id = 1; id <= 10; ++id) {
      PLAYER* p = player(id);
      p->fatigue_points = 400;
      p->fatigue_pitches[0] = 90;
      p->fatigue_value = 7;
      p->fatigue_played_today = 1;
    }
    post_game_credits(game);
    for (int id = 1; id <= 10; ++id) {
      const PLAYER* p = player(id);
      EXPECT_EQ(p->fatigue_points, restore ? 100 : 400);
      EXPECT_EQ(p->fatigue_pitches[0], restore ? 10 : 90);
      EXPECT_EQ(p->fatigue_value, restore ? 3 : 7);
      EXPECT_EQ(p->fatigue_played_today, restore ? 0 : 1);
    }
  }
  // The step's team results add the day's wear after the credits: it is
  // taken back for a game with restore_fatigue.
  void (*saved_results)(GAME*) = GAME_STEP_SERVICES::team_results;
  install_team_results();
  install_game_bookkeeping();
  for (bool restore : {true, false}) {
    SCOPED_TRACE(restore ? "restore after the team results" : "wear of the team results");
    new_game();
    for (int id : {6, 8})
      player(id)->fatigue_points = 100;
    game->restore_fatigue = restore ? 1 : 0;
    take_fatigue_copy(game);
    plain_game();
    game->find_player_state(player(6))->pitch_count = 105;
    bat(8, 5, 2);
    field(8);
    post_game_credits(game);
    GAME_STEP_SERVICES::team_results(game);
    if (restore) {
      EXPECT_EQ(player(6)->fatigue_points, 100);
      EXPECT_EQ(player(8)->fatigue_points, 100);
    } else {
      EXPECT_GT(player(6)->fatigue_points, 100);
      EXPECT_GT(player(8)->fatigue_points, 100);
    }
  }
  GAME_STEP_SERVICES::team_results = saved_results;
  // A player without a copy is left alone.
  game->restore_fatigue = 1;
  game->fatigue_copies.clear();
  EXPECT_FALSE(restore_fatigue_from_copy(game, player(1)));
}

// ---- Season statistics and player state.

TEST_F(GameBookkeepingTest, TeamSeasonStatisticsOfARegularSeasonGame)
{
  TEAM* home = db.get_team(2);
  TEAM_STATS_STRUCT& before = home->add_team_stats(3);
  before.batting.g = before.pitching.g = before.fielding.g = 10;
  before.pitching.sho = 2;
  before.fielding.dp = 7;
  before.fielding.tp = 1;
  before.fielding.sba = 5;
  before.fielding.rto = 2;
  plain_game();
  bat(6, 3, 1);
  bat(7, 4, 2)->sb = 1;
  BASIC_BATTING_STATS* runner = bat(2, 4, 1);
  runner->sb = 2;
  runner->cs = 1;
  field(7)->po = 3;
  field(8)->a = 2;
  game->double_plays[1] = 2;
  game->triple_plays[1] = 1;
  post_game_credits(game);
  const TEAM_STATS_STRUCT& stats = home->get_team_stats(3);
  EXPECT_EQ(stats.batting.g, 11);
  EXPECT_EQ(stats.pitching.g, 11);
  EXPECT_EQ(stats.fielding.g, 11);
  EXPECT_EQ(stats.batting.ab, 7);
  EXPECT_EQ(stats.batting.h, 3);
  EXPECT_EQ(stats.pitching.sho, 3);  // the visitors scored nothing
  EXPECT_EQ(stats.fielding.po, 3);
  EXPECT_EQ(stats.fielding.a, 2);
  EXPECT_EQ(stats.fielding.dp, 9);
  EXPECT_EQ(stats.fielding.tp, 2);
  EXPECT_EQ(stats.fielding.sba, 8);  // the visitors' 2 SB + 1 CS
  EXPECT_EQ(stats.fielding.rto, 3);
  // The home starter's line went into the starters' statistics only.
  EXPECT_EQ(stats.starting_pitching.ip, 9);
  EXPECT_EQ(stats.bullpen_pitching.ip, 0);
  // The visitors scored no shutout; the game's lines of each side.
  EXPECT_EQ(db.get_team(1)->get_team_stats(3).pitching.sho, 0);
  EXPECT_EQ(db.get_team(1)->get_team_stats(3).fielding.sba, 1);
  EXPECT_EQ(game->side_game_batting[1].ab, 7);
  EXPECT_EQ(game->side_game_batting[0].sb, 2);
  EXPECT_EQ(game->season_credit_count, 1);
}

TEST_F(GameBookkeepingTest, WhichGamesCountForTheSeason)
{
  struct CASE {
    const char* name;
    int type;
    bool tournament_league;
    bool counts;
  };
  const CASE cases[] = {
      {"regular season", GT_REGULAR, false, true},
      {"tournament game", GT_TOURNAMENT, false, true},
      {"playoff game", GT_PLAYOFF, false, false},
      {"spring training", GT_SPRING, false, false},
      {"all-star game", GT_ALLSTAR, false, false},
      {"playoff game of a tournament league", GT_PLAYOFF, true, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    db.world->get_league(3)->is_tournament = c.tournament_league ? 1 : 0;
    db.get_team(2)->team_stats.clear();
    new_game(c.type);
    plain_game();
    post_game_credits(game);
    EXPECT_EQ(game_counts_for_season_statistics(game), c.counts);
    EXPECT_EQ(game->season_credit_count, c.counts ? 1 : 0);
    EXPECT_EQ(db.get_team(2)->get_team_stats(3).pitching.g, c.counts ? 1 : 0);
  }
  db.world->get_league(3)->is_tournament = 0;
}

TEST_F(GameBookkeepingTest, MoraleBySeasonPerformance)
{
  struct CASE {
    double performance;
    int change;
  };
  const CASE cases[] = {{11.9, 10}, {10.9, 5}, {1.0, 5}, {0.9, 0}, {-0.9, 0}, {-1.0, -5}, {-10.5, -5}, {-11.0, -10}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.performance);
    EXPECT_EQ(season_morale_change(static_cast<int>(c.performance)), c.change);
  }
  static double performance = 0.0;
  GAME_BOOKKEEPING_SERVICES::season_performance = [](const GAME*, PLAYER*) { return performance; };
  GAME_BOOKKEEPING_SERVICES::performance_morale_enabled = morale_on;
  performance = 12.5;
  plain_game();
  bat(8, 4, 2);
  post_game_credits(game);
  EXPECT_EQ(player(8)->morale_player_performance, 10);
  EXPECT_EQ(player(9)->morale_player_performance, 0);  // did not play
  EXPECT_EQ(player(6)->morale_player_performance, 20 + 10);  // the win and the season
  // Off in the world: no change.
  GAME_BOOKKEEPING_SERVICES::performance_morale_enabled = [](const GAME*) { return false; };
  new_game();
  plain_game();
  bat(8, 4, 2);
  post_game_credits(game);
  EXPECT_EQ(player(8)->morale_player_performance, 10);
}

TEST_F(GameBookkeepingTest, PositionGamesOfTheSeasonFieldingRowsStay)
{
  // The row got its game when he took the position: the credits keep it.
  auto* row = new BASIC_FIELDING_STATS;
  row->league_id = 3;
  row->team_id = 2;
  row->position = 6;
  row->g = 1;
  row->gs = 1;
  player(8)->career_fielding.add(row);
  player(8)->position_game_counted[6] = 1;
  player(8)->position_start_counted[6] = 1;
  plain_game();
  bat(8, 4, 1);
  field(8);
  post_game_credits(game);
  EXPECT_EQ(row->g, 1);
  EXPECT_EQ(row->gs, 1);
}

TEST_F(GameBookkeepingTest, ExhibitionStatisticsSplitStartersAndRelievers)
{
  static TEAM_STATS_STRUCT exhibition[2];
  exhibition[0] = exhibition[1] = TEAM_STATS_STRUCT();
  GAME_BOOKKEEPING_SERVICES::exhibition_statistics = [](TEAM* team) { return &exhibition[team->team_id - 1]; };
  new_game(GT_EXHIBITION);
  score(1, 3);
  pitch(1, 8, 0, 3, true);
  pitch(6, 5, 0, 1, true);
  pitch(7, 4, 0, 0);
  // An opener's follower: came in but counts as a starter.
  BASIC_PITCHING_STATS* follower = pitch(2, 0, 0, 0);
  game->find_player_state(player(2))->starter_like = 1;
  follower->bf = 1;
  bat(8, 4, 2);
  field(8)->po = 4;
  post_game_credits(game);
  EXPECT_EQ(exhibition[1].pitching.ip, 9);
  EXPECT_EQ(exhibition[1].starting_pitching.ip, 5);
  EXPECT_EQ(exhibition[1].starting_pitching.gs, 1);
  EXPECT_EQ(exhibition[1].bullpen_pitching.ip, 4);
  EXPECT_EQ(exhibition[1].batting.h, 2);
  EXPECT_EQ(exhibition[1].fielding.po, 4);
  EXPECT_EQ(exhibition[0].starting_pitching.gs, 2);  // the starter and the follower
  EXPECT_EQ(exhibition[0].bullpen_pitching.g, 0);
  // No season statistics in an exhibition game.
  EXPECT_EQ(db.get_team(2)->get_team_stats(3).pitching.g, 0);
  EXPECT_EQ(game->season_credit_count, 0);
}

// ---- Developer statistics.

TEST_F(GameBookkeepingTest, DeveloperStatisticsOnlyWithTheTools)
{
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "tools on" : "tools off");
    GAME_BOOKKEEPING_SERVICES::developer_tools = on ? tools_on : tools_off;
    reset_game_developer_statistics();
    new_game();
    score(1, 3);
    BASIC_PITCHING_STATS* visitor = pitch(1, 8, 0, 3, true);
    visitor->bf = 33;
    game->find_player_state(player(1))->pitch_count = 110;
    pitch(6, 6, 0, 1, true)->bf = 24;
    BASIC_PITCHING_STATS* setup = pitch(7, 1, 2, 0);
    setup->bf = 6;
    BASIC_PITCHING_STATS* closer = pitch(8, 1, 0, 0);
    closer->bf = 3;
    game->find_player_state(player(8))->game_flags[GAME_FLAG_SAVE_SITUATION_ENTRY] = 1;
    game->winning_pitcher = player(6);
    game->hold_situation_pitchers = {7};
    post_game_credits(game);
    const GAME_DEVELOPER_STATISTICS s = get_game_developer_statistics();
    if (!on) {
      EXPECT_EQ(s.complete_games + s.starter_appearances + s.reliever_appearances, 0);
      EXPECT_EQ(s.teams_by_pitchers_used[1] + s.teams_by_pitchers_used[3], 0);
      continue;
    }
    EXPECT_EQ(s.complete_games, 1);  // the losing side's
    EXPECT_EQ(s.teams_by_pitchers_used[1], 1);
    EXPECT_EQ(s.teams_by_pitchers_used[3], 1);
    EXPECT_EQ(s.starter_appearances, 2);
    EXPECT_EQ(s.starter_batters_faced, 57);
    EXPECT_EQ(s.starter_outs, 24 + 18);
    EXPECT_EQ(s.starter_pitches, 110);
    EXPECT_EQ(s.reliever_appearances, 2);
    EXPECT_EQ(s.reliever_batters_faced, 9);
    EXPECT_EQ(s.reliever_outs, 5 + 3);
    EXPECT_EQ(s.reliever_saves, 1);
    EXPECT_EQ(s.reliever_holds, 1);
  }
  // Seven or more pitchers count in the last slot; a pitcher listed twice
  // counts once.
  GAME_BOOKKEEPING_SERVICES::developer_tools = tools_on;
  reset_game_developer_statistics();
  new_game();
  for (int id = 1; id <= 5; ++id)
    game->pitchers_used[0].add(player(id));
  game->pitchers_used[0].add(player(11));
  game->pitchers_used[0].add(player(12));
  game->pitchers_used[0].add(player(12));
  game->pitchers_used[1].add(player(6));
  game->pitchers_used[1].add(player(6));
  count_developer_pitchers_used(game);
  const GAME_DEVELOPER_STATISTICS s = get_game_developer_statistics();
  EXPECT_EQ(s.teams_by_pitchers_used[7], 1);
  EXPECT_EQ(s.teams_by_pitchers_used[1], 1);
  reset_game_developer_statistics();
}

// ---- Installation.

TEST_F(GameBookkeepingTest, InstallKeepsAnEarlierPerPlayerHookAndRunsItFirst)
{
  POST_GAME_SERVICES::player_feats = count_feats;
  install_game_bookkeeping();
  install_game_bookkeeping();  // a second install chains nothing twice
  feats_calls = 0;
  feats_streak_seen = -1;
  set_streak(2, 0, 5);
  plain_game();
  bat(2, 4, 1);
  post_game_credits(game);
  EXPECT_EQ(feats_calls, 10);         // once per rostered player
  EXPECT_EQ(feats_streak_seen, 5);    // before this game's update
  EXPECT_EQ(streak(2, 0), 6);
}
