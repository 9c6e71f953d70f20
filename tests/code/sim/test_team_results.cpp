// The team results of a finished game: standings lines and streaks, the
// streak achievements, results lists, morale, the day's wear, exhibition and
// all-star games, playoff series and the once-only rule.
#include <string>
#include <tuple>
#include <vector>

#include "game_end.h"
#include "game_steps.h"
#include "human_manager.h"
#include "league.h"
#include "player.h"
#include "post_game.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_results.h"
#include "team_stats.h"
#include "test_game_fixture.h"
#include "test_game_steps_fixture.h"
#include "world.h"

namespace {

// ---- Pure parts

TEST(TeamResultsPure, WinningPercentage)
{
  struct ROW {
    int g, w, l;
    double pct;
  };
  const ROW rows[] = {{0, 0, 0, 0.0}, {3, 2, 1, 2.0 / 3}, {2, 0, 0, 0.0}, {4, 1, 0, 1.0}, {5, 0, 2, 0.0}};
  for (const ROW& r : rows)
    EXPECT_DOUBLE_EQ(standings_pct(r.g, r.w, r.l), r.pct) << r.g << " " << r.w << " " << r.l;
  // Ties only: w / g (0 when no wins).
  EXPECT_DOUBLE_EQ(standings_pct(3, 0, 0), 0.0);
}

TEST(TeamResultsPure, StreakAchievementBands)
{
  const std::vector<std::pair<int, int>> winning = {{7, 0}, {8, 48}, {11, 48}, {12, 49}, {15, 49}, {16, 50}, {40, 50}};
  for (auto [streak, id] : winning)
    EXPECT_EQ(winning_streak_achievement(streak), id) << streak;
  const std::vector<std::pair<int, int>> losing = {{-4, 0}, {-5, 90}, {-9, 90}, {-10, 91}, {-19, 91}, {-20, 92}, {3, 0}};
  for (auto [streak, id] : losing)
    EXPECT_EQ(snapped_losing_streak_achievement(streak), id) << streak;
}

TEST(TeamResultsPure, CountingIntoAStandingsLine)
{
  enum KIND { TIE, LOSS, WIN };
  struct ROW {
    KIND kind;
    int streak_before;
    int streak_after;
    int ended;
  };
  const ROW rows[] = {
      {TIE, 5, 0, 5},  {TIE, -3, 0, -3}, {TIE, 0, 0, 0},   {LOSS, 12, -1, 12}, {LOSS, 0, -1, 0},
      {LOSS, -4, -5, 0}, {WIN, -7, 1, -7}, {WIN, 0, 1, 0}, {WIN, 3, 4, 0},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(testing::Message() << r.kind << " " << r.streak_before);
    TEAM_STATS_STRUCT line;
    line.g = 10;
    line.w = 6;
    line.l = 3;
    line.t = 1;
    line.streak = static_cast<int16>(r.streak_before);
    const int ended = r.kind == TIE ? count_tie(&line) : r.kind == LOSS ? count_loss(&line) : count_win(&line);
    EXPECT_EQ(ended, r.ended);
    EXPECT_EQ(line.streak, r.streak_after);
    EXPECT_EQ(line.g, 11);
    EXPECT_EQ(line.w, 6 + (r.kind == WIN));
    EXPECT_EQ(line.l, 3 + (r.kind == LOSS));
    EXPECT_EQ(line.t, 1 + (r.kind == TIE));
    EXPECT_DOUBLE_EQ(line.pct, static_cast<double>(line.w) / (line.w + line.l));
  }
  // A streak at the end of the 16-bit range stays there.
  TEAM_STATS_STRUCT line;
  line.streak = 32767;
  count_win(&line);
  EXPECT_EQ(line.streak, 32767);
  line.streak = -32768;
  count_loss(&line);
  EXPECT_EQ(line.streak, -32768);
}

TEST(TeamResultsPure, StreakKeyIsTheLastLossBeforeTheCurrentGame)
{
  TEAM team;
  EXPECT_EQ(std::string(team_streak_key(&team, 3, 2024).c_str()), "2024_0");
  auto add = [&team](int month, int day, int32 league, int scored, int allowed) {
    GAME_RESULT r;
    r.month = static_cast<uint8>(month);
    r.day = static_cast<uint8>(day);
    r.league_id = league;
    r.runs_scored = static_cast<uint8>(scored);
    r.runs_allowed = static_cast<uint8>(allowed);
    team.add_game_result(r);
  };
  add(4, 2, 3, 1, 5);  // a loss
  add(4, 3, 3, 2, 2);  // a tie is no loss
  add(4, 4, 9, 0, 1);  // a loss in another league
  add(4, 5, 3, 6, 1);  // a win
  add(4, 6, 3, 0, 3);  // the current game: not searched
  EXPECT_EQ(std::string(team_streak_key(&team, 3, 2024).c_str()), "2024_4_2");
  EXPECT_EQ(std::string(team_streak_key(&team, 9, 2024).c_str()), "2024_4_4");
  EXPECT_EQ(std::string(team_streak_key(&team, 5, 2024).c_str()), "2024_0");
  EXPECT_EQ(std::string(team_streak_key(nullptr, 3, 2019).c_str()), "2019_0");
}

TEST(TeamResultsPure, CardUpset)
{
  struct ROW {
    int winner_g;
    double winner_pct, loser_pct;
    int winner_runs, loser_runs;
    bool upset;
  };
  const ROW rows[] = {
      {30, 0.450, 0.550, 12, 2, true},  {29, 0.400, 0.600, 12, 2, false}, {40, 0.451, 0.600, 12, 2, false},
      {40, 0.400, 0.549, 12, 2, false}, {40, 0.400, 0.600, 11, 2, false},
  };
  for (const ROW& r : rows) {
    TEAM_STATS_STRUCT w, l;
    w.g = static_cast<uint16>(r.winner_g);
    w.pct = r.winner_pct;
    l.pct = r.loser_pct;
    EXPECT_EQ(is_card_upset(w, l, r.winner_runs, r.loser_runs), r.upset) << r.winner_g << " " << r.winner_pct;
  }
}

TEST(TeamResultsPure, DailyWear)
{
  struct ROW {
    const char* name;
    int fatigue;
    bool old_catcher;
    std::vector<std::pair<int, int>> outs;  // position, outs
    int pa;                                 // -1: no batting line
    bool dh;
    int pitches;
    int wear;
    int outs_total;
  };
  const ROW rows[] = {
      {"catcher 27 outs, F 2", 2, false, {{2, 27}}, -1, false, 0, 59, 27},
      {"catcher capped at 12 innings, damped", 2, false, {{2, 40}}, -1, false, 0, (79 + 75) / 2, 36},
      {"catcher at very high fatigue", 4, false, {{2, 27}}, -1, false, 0, (100 + 75) / 2, 27},
      {"catcher before 2010", 2, true, {{2, 27}}, -1, false, 0, 50, 27},
      {"fielding wear of 99 damped to 87", 3, false, {{2, 30}}, -1, false, 0, 87, 30},
      {"first base", 2, false, {{3, 27}}, -1, false, 0, 13, 27},
      {"shortstop single-precision 1.15", 2, false, {{6, 30}}, -1, false, 0, 22, 30},
      {"two outfield positions", 2, false, {{7, 4}, {8, 4}}, -1, false, 0, 6, 8},
      {"batter", 2, false, {}, 4, false, 0, 8, 0},
      {"batter capped at 5", 2, false, {}, 7, false, 0, 10, 0},
      {"designated hitter", 2, false, {}, 3, true, 0, 3 + 6, 0},
      {"designated hitter capped at 4", 3, false, {}, 9, true, 0, 12 + 15, 0},
      {"no fatigue: only pitches", 0, false, {{2, 27}}, 4, true, 95, 95, 27},
      {"pitcher", 2, false, {}, -1, false, 104, 104, 0},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.name);
    PLAYER_GAME_WORK work;
    work.has_fielding_line = !r.outs.empty();
    for (auto [position, n] : r.outs)
      work.outs_at_position[position] = n;
    work.has_batting_line = r.pa >= 0;
    work.plate_appearances = r.pa < 0 ? 0 : r.pa;
    work.designated_hitter = r.dh;
    work.pitches = r.pitches;
    GAME_WEAR_RULES rules;
    rules.position_player_fatigue = r.fatigue;
    rules.old_catcher_factor = r.old_catcher;
    int outs = -1;
    EXPECT_EQ(player_game_wear(work, rules, &outs), r.wear);
    EXPECT_EQ(outs, r.outs_total);
  }
  // Outs without a game fielding line wear nobody.
  PLAYER_GAME_WORK work;
  work.outs_at_position[2] = 27;
  EXPECT_EQ(player_game_wear(work, GAME_WEAR_RULES(), nullptr), 0);
}

TEST(TeamResultsPure, PlayedToday)
{
  PLAYER_GAME_WORK pinch_runner;
  pinch_runner.has_batting_line = true;
  EXPECT_FALSE(played_today(pinch_runner, 6));
  EXPECT_TRUE(played_today(pinch_runner, 7));
  PLAYER_GAME_WORK batter;
  batter.has_batting_line = true;
  batter.plate_appearances = 2;
  EXPECT_FALSE(played_today(batter, 0));
  batter.plate_appearances = 3;
  EXPECT_TRUE(played_today(batter, 0));
  PLAYER_GAME_WORK pitcher;
  pitcher.pitches = 1;
  EXPECT_TRUE(played_today(pitcher, 0));
}

// ---- The operation on a game

struct CALLS {
  std::vector<std::tuple<int32, int, int, bool>> experience;  // player, position, outs, started
  std::vector<std::tuple<int32, int, bool, bool>> staff;      // team, league, won, lost
  std::vector<std::pair<int, int32>> storylines;              // code, team
  std::vector<std::pair<int32, int>> morale;                  // player, code
  std::vector<std::pair<int32, int>> cohesion;                // team, delta
  int series = 0;
  TEAM_STATS_STRUCT exhibition[2];
  bool card = false;
};
CALLS* calls = nullptr;

class TeamResultsTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    calls = &record;
    saved = {TEAM_RESULTS_SERVICES::apply_morale_event, TEAM_RESULTS_SERVICES::add_fielding_experience,
             TEAM_RESULTS_SERVICES::credit_staff_game_result, TEAM_RESULTS_SERVICES::storyline_event,
             TEAM_RESULTS_SERVICES::series_result, TEAM_RESULTS_SERVICES::change_cohesion,
             TEAM_RESULTS_SERVICES::exhibition_record, TEAM_RESULTS_SERVICES::card_mode};
    TEAM_RESULTS_SERVICES::add_fielding_experience = [](GAME*, PLAYER* p, int position, int outs, bool started) {
      calls->experience.emplace_back(p->id, position, outs, started);
    };
    TEAM_RESULTS_SERVICES::credit_staff_game_result = [](TEAM* t, int32 league, bool won, bool lost) {
      calls->staff.emplace_back(t->team_id, league, won, lost);
    };
    TEAM_RESULTS_SERVICES::storyline_event = [](GAME*, int code, LEAGUE*, TEAM* t) {
      calls->storylines.emplace_back(code, t->team_id);
    };
    TEAM_RESULTS_SERVICES::change_cohesion = [](TEAM* t, int delta) { calls->cohesion.emplace_back(t->team_id, delta); };
    TEAM_RESULTS_SERVICES::exhibition_record = [](TEAM* t) { return &calls->exhibition[t->team_id - 1]; };
    TEAM_RESULTS_SERVICES::card_mode = [] { return calls->card; };
    POST_GAME_SERVICES::card_mode = [] { return calls->card; };
    db.world->current_date = CALENDAR_DATE(12, 7, 2024);
    league()->season_year = 2024;
    scheduled.day = 12;
    scheduled.month = 7;
    scheduled.year = 2024;
    for (int t = 0; t < 2; ++t) {
      db.add_human_manager(new HUMAN_MANAGER);
      team(t)->human_id = t + 1;
    }
  }
  void TearDown() override
  {
    delete game;
    game = nullptr;
    TEAM_RESULTS_SERVICES::apply_morale_event = saved.morale;
    TEAM_RESULTS_SERVICES::add_fielding_experience = saved.experience;
    TEAM_RESULTS_SERVICES::credit_staff_game_result = saved.staff;
    TEAM_RESULTS_SERVICES::storyline_event = saved.storyline;
    TEAM_RESULTS_SERVICES::series_result = saved.series;
    TEAM_RESULTS_SERVICES::change_cohesion = saved.cohesion;
    TEAM_RESULTS_SERVICES::exhibition_record = saved.exhibition;
    TEAM_RESULTS_SERVICES::card_mode = saved.card;
    POST_GAME_SERVICES::card_mode = nullptr;
    GAME_STEP_SERVICES::team_results = nullptr;
    calls = nullptr;
    GameFixture::TearDown();
  }

  LEAGUE* league() { return db.world->get_league(3); }
  TEAM* team(int index) { return db.get_team(index + 1); }
  HUMAN_MANAGER* manager(int index) { return static_cast<HUMAN_MANAGER*>(db.human_managers.get(index)); }
  TEAM_STATS_STRUCT& line(int index) { return team(index)->add_team_stats(3); }

  GAME* finish(int away_runs, int home_runs, int type = GT_REGULAR)
  {
    scheduled.game_type = static_cast<uint16>(type);
    scheduled.runs0 = static_cast<uint8>(away_runs);
    scheduled.runs1 = static_cast<uint8>(home_runs);
    game = make_game();
    game->game_over = 1;
    return game;
  }

  const HUMAN_MANAGER_ACHIEVEMENT* achievement(int index, int id)
  {
    for (const HUMAN_MANAGER_ACHIEVEMENT& a : manager(index)->achievements)
      if (a.id == id)
        return &a;
    return nullptr;
  }

  struct SAVED {
    void (*morale)(GAME*, PLAYER*, int);
    void (*experience)(GAME*, PLAYER*, int, int, bool);
    void (*staff)(TEAM*, int32, bool, bool);
    void (*storyline)(GAME*, int, LEAGUE*, TEAM*);
    void (*series)(GAME*);
    void (*cohesion)(TEAM*, int);
    TEAM_STATS_STRUCT* (*exhibition)(TEAM*);
    bool (*card)();
  } saved{};
  CALLS record;
  GAME* game = nullptr;
};

TEST_F(TeamResultsTest, TieResetsStreaksAndFilesResultsWithoutCohesion)
{
  line(0).streak = 9;  // a winning streak ends in a tie
  line(1).streak = -6;
  finish(3, 3);
  update_team_results(game);

  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(line(t).g, 1);
    EXPECT_EQ(line(t).t, 1);
    EXPECT_EQ(line(t).streak, 0);
    ASSERT_EQ(team(t)->count_game_results(), 1);
    const GAME_RESULT* result = team(t)->get_game_result(0);
    EXPECT_EQ(result->opponent_id, t == 0 ? 2 : 1);
    EXPECT_EQ(result->league_id, 3);
    EXPECT_EQ(result->runs_scored, 3);
    EXPECT_EQ(result->home, t);
    EXPECT_EQ(result->day, 12);
    EXPECT_EQ(result->month, 7);
  }
  EXPECT_TRUE(record.cohesion.empty());
  EXPECT_EQ(record.staff, (std::vector<std::tuple<int32, int, bool, bool>>{{1, 3, false, false}, {2, 3, false, false}}));
  EXPECT_TRUE(record.storylines.empty());
  // The winning streak of 9 ended: achievement 48; the losing one gives
  // nothing outside the card mode.
  const HUMAN_MANAGER_ACHIEVEMENT* a = achievement(0, ACH_WINNING_STREAK_8);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::string(a->text.c_str()), "Winning streak of 9");
  EXPECT_TRUE(manager(1)->achievements.empty());
}

TEST_F(TeamResultsTest, DecidedGameMovesStreaksAndGivesTheirAchievements)
{
  struct ROW {
    bool card;
    int loser_streak, winner_streak;
    int loser_ach, winner_ach;
    const char* winner_text;
  };
  const ROW rows[] = {
      {false, 12, -7, ACH_WINNING_STREAK_12, 0, ""},
      {true, 12, -7, ACH_WINNING_STREAK_12, ACH_SNAPPED_LOSING_5, "Snapped losing streak of 7"},
      {false, 7, -20, 0, 0, ""},
      {true, -3, 16, 0, 0, ""},
      {true, 16, -25, ACH_WINNING_STREAK_16, ACH_SNAPPED_LOSING_20, "Snapped losing streak of 25"},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(testing::Message() << r.card << " " << r.loser_streak << " " << r.winner_streak);
    record = CALLS();
    record.card = r.card;
    for (int t = 0; t < 2; ++t) {
      team(t)->team_stats.clear();
      team(t)->clear_game_results(0);
      manager(t)->achievements.clear();
    }
    // The home team lost on 3 July before this game.
    GAME_RESULT earlier;
    earlier.month = 7;
    earlier.day = 3;
    earlier.league_id = 3;
    earlier.runs_allowed = 1;
    team(1)->add_game_result(earlier);
    line(1).streak = static_cast<int16>(r.loser_streak);
    line(0).streak = static_cast<int16>(r.winner_streak);
    finish(5, 2);
    update_team_results(game);

    const int loser_after = r.loser_streak < 0 ? r.loser_streak - 1 : -1;
    const int winner_after = r.winner_streak > 0 ? r.winner_streak + 1 : 1;
    EXPECT_EQ(line(1).streak, loser_after);
    EXPECT_EQ(line(0).streak, winner_after);
    EXPECT_EQ(line(1).l, 1);
    EXPECT_EQ(line(0).w, 1);
    EXPECT_DOUBLE_EQ(line(0).pct, 1.0);
    EXPECT_DOUBLE_EQ(line(1).pct, 0.0);
    EXPECT_EQ(record.staff, (std::vector<std::tuple<int32, int, bool, bool>>{{2, 3, false, true}, {1, 3, true, false}}));
    EXPECT_EQ(record.storylines, (std::vector<std::pair<int, int32>>{{95, 2}, {94, 1}}));
    EXPECT_EQ(record.cohesion, (std::vector<std::pair<int32, int>>{{1, 2}, {2, -2}}));
    if (r.loser_ach) {
      const HUMAN_MANAGER_ACHIEVEMENT* a = achievement(1, r.loser_ach);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(std::string(a->text.c_str()), "Winning streak of " + std::to_string(r.loser_streak));
      EXPECT_EQ(std::string(a->key.c_str()), "2024_7_3");
    } else {
      EXPECT_TRUE(manager(1)->achievements.empty());
    }
    if (r.winner_ach) {
      const HUMAN_MANAGER_ACHIEVEMENT* a = achievement(0, r.winner_ach);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(std::string(a->text.c_str()), r.winner_text);
      EXPECT_EQ(std::string(a->key.c_str()), "2024_0");
    } else {
      EXPECT_TRUE(manager(0)->achievements.empty());
    }
    delete game;
    game = nullptr;
  }
}

TEST_F(TeamResultsTest, StreakAchievementsNeedAManagerAndATopLeague)
{
  line(1).streak = 12;
  team(1)->human_id = 0;  // computer-run
  finish(5, 2);
  update_team_results(game);
  EXPECT_TRUE(manager(1)->achievements.empty());
  EXPECT_EQ(line(1).streak, -1);
  delete game;

  team(1)->human_id = 2;
  league()->parent_league_id = 9;  // a minor league
  line(1).streak = 12;
  game = nullptr;
  finish(5, 2);
  update_team_results(game);
  EXPECT_TRUE(manager(1)->achievements.empty());
  EXPECT_EQ(line(1).streak, -1);
}

TEST_F(TeamResultsTest, CardUpsetGoesToTheWinnersManager)
{
  record.card = true;
  line(0).g = 40;
  line(0).w = 16;
  line(0).l = 24;
  line(0).pct = 0.4;
  line(1).g = 40;
  line(1).w = 24;
  line(1).l = 16;
  line(1).pct = 0.6;
  league()->parent_league_id = 9;  // no parent-league condition for the upset
  finish(12, 2);
  update_team_results(game);
  const HUMAN_MANAGER_ACHIEVEMENT* a = achievement(0, ACH_CARD_UPSET);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::string(a->text.c_str()), "Beat " + std::string(team(1)->get_name_text(true)->c_str()) + ", 12-2");
  EXPECT_EQ(std::string(a->key.c_str()), "2024_77");  // empty key: year and game id
  EXPECT_EQ(line(0).w, 17);
}

TEST_F(TeamResultsTest, MoraleByGameType)
{
  TEAM_RESULTS_SERVICES::apply_morale_event = [](GAME*, PLAYER* p, int code) {
    calls->morale.emplace_back(p->id, code);
  };
  struct ROW {
    int type;
    int away_runs, home_runs;
    int away_streak, home_streak;
    std::vector<int> away_events, home_events;
    int away_change, home_change;  // morale_team_performance, direct
  };
  const ROW rows[] = {
      {GT_REGULAR, 5, 2, 6, -4, {12}, {13}, 0, 0},
      {GT_REGULAR, 5, 2, 7, -5, {12, 12}, {13, 13}, 0, 0},
      {GT_REGULAR, 2, 2, 7, -5, {}, {}, 0, 0},
      {GT_TOURNAMENT, 2, 5, -9, 9, {}, {12, 12}, 0, 0},
      {GT_PLAYOFF, 5, 2, 0, 0, {}, {}, 5 + 10, -(5 + 30)},
      {GT_TOURNAMENT_PLAYOFF, 2, 5, 0, 0, {}, {}, 0, 5 + 10},
      {GT_ALLSTAR, 5, 2, 0, 0, {42}, {42}, 0, 0},
      {GT_SPRING, 5, 2, 0, 0, {}, {}, 0, 0},
      {GT_EXHIBITION, 5, 2, 0, 0, {}, {}, 0, 0},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type << " " << r.away_streak);
    record.morale.clear();
    team(0)->team_stats.clear();
    team(1)->team_stats.clear();
    line(0).streak = static_cast<int16>(r.away_streak);
    line(1).streak = static_cast<int16>(r.home_streak);
    player(1)->personality_play_for_winner = 50;
    player(6)->personality_play_for_winner = 50;
    player(1)->morale_team_performance = 100;
    player(6)->morale_team_performance = 100;
    add_strategy_record(player(1), 1, 2);
    finish(r.away_runs, r.home_runs, r.type);
    update_team_results(game);
    std::vector<int> away, home;
    for (auto [id, code] : record.morale) {
      if (id == 1)
        away.push_back(code);
      if (id == 6)
        home.push_back(code);
    }
    EXPECT_EQ(away, r.away_events);
    EXPECT_EQ(home, r.home_events);
    EXPECT_EQ(player(1)->morale_team_performance, 100 + r.away_change);
    EXPECT_EQ(player(6)->morale_team_performance, 100 + r.home_change);
    // The all-star game drops the strategy overrides kept for the team.
    EXPECT_EQ(player(1)->strategies.count, r.type == GT_ALLSTAR ? 0 : 1);
    player(1)->remove_strategies(0);
    delete game;
    game = nullptr;
  }
}

TEST_F(TeamResultsTest, DefaultMoraleEvents)
{
  PLAYER* p = player(1);
  p->personality_play_for_winner = 70;
  p->morale_team_performance = 0;
  TEAM_RESULTS_SERVICES::apply_morale_event(nullptr, p, MORALE_EVENT_TEAM_WON);
  EXPECT_EQ(p->morale_team_performance, 12);
  TEAM_RESULTS_SERVICES::apply_morale_event(nullptr, p, MORALE_EVENT_TEAM_LOST);
  EXPECT_EQ(p->morale_team_performance, 0);
  p->morale_team_performance = 301;
  TEAM_RESULTS_SERVICES::apply_morale_event(nullptr, p, MORALE_EVENT_TEAM_LOST);
  EXPECT_EQ(p->morale_team_performance, 301 - 24);
  p->morale_team_performance = 32760;
  TEAM_RESULTS_SERVICES::apply_morale_event(nullptr, p, MORALE_EVENT_SPECIAL_GAME);
  EXPECT_EQ(p->morale_team_performance, 32767);
}

TEST_F(TeamResultsTest, SpringTrainingOnlyWearsThePlayers)
{
  db.world->position_player_fatigue = 2;
  finish(5, 2, GT_SPRING);
  PLAYER* catcher = player(2);
  game->find_player_state(catcher)->get_game_fielding(true);
  game->get_bases_marks(catcher, true)->outs_at_position[2] = 27;
  update_team_results(game);
  EXPECT_EQ(catcher->fatigue_points, 59);
  EXPECT_TRUE(catcher->fatigue_played_today);
  EXPECT_EQ(team(0)->count_game_results(), 0);
  EXPECT_EQ(team(0)->get_team_stats(3).g, 0);
  EXPECT_TRUE(record.cohesion.empty());
  EXPECT_TRUE(record.staff.empty());
  EXPECT_EQ(record.experience, (std::vector<std::tuple<int32, int, int, bool>>{{2, 2, 27, false}}));
}

TEST_F(TeamResultsTest, PlayersOfBothRostersGetTheirWear)
{
  db.world->position_player_fatigue = 2;
  league()->season_year = 2015;
  finish(5, 2);
  // A starting catcher, a designated hitter, a pinch runner, a tired
  // pitcher, a temporary player.
  PLAYER* catcher = player(2);
  GAME_PLAYER_STATE* cs = game->find_player_state(catcher);
  cs->started_game = 1;
  cs->game_bytes_a[0] = 2;
  cs->get_game_fielding(true);
  game->get_bases_marks(catcher, true)->outs_at_position[2] = 24;
  game->get_bases_marks(catcher, true)->outs_at_position[3] = 3;
  catcher->fatigue_points = 10;

  PLAYER* dh = player(3);
  game->find_player_state(dh)->game_position = 10;
  auto* dh_line = new BASIC_BATTING_STATS;
  dh_line->pa = 4;
  dh->game_batting.add(dh_line);
  dh->current_game_batting_line = dh_line;

  PLAYER* runner = player(4);
  auto* runner_line = new BASIC_BATTING_STATS;
  runner->game_batting.add(runner_line);
  runner->current_game_batting_line = runner_line;

  PLAYER* pitcher = player(7);
  pitcher->position = 1;
  pitcher->ratings.fielding_experience[1] = 150;
  game->find_player_state(pitcher)->started_game = 1;
  game->find_player_state(pitcher)->game_bytes_a[0] = 1;
  auto* pitching = new BASIC_PITCHING_STATS;
  pitching->pi = 120;
  game->find_player_state(pitcher)->pitch_count = 120;
  pitching->ip = 6;
  pitching->ipf = 2;
  pitcher->game_pitching.add(pitching);
  pitcher->current_game_pitching_line = pitching;
  pitcher->fatigue_points = 950;

  PLAYER* temporary = player(8);
  temporary->is_temporary = 1;
  auto* temp_line = new BASIC_BATTING_STATS;
  temp_line->pa = 4;
  temporary->game_batting.add(temp_line);
  temporary->current_game_batting_line = temp_line;

  team(1)->use_daily_lineups = 1;
  team(1)->daily_lineups[77] = DAILY_LINEUP();
  team(1)->daily_lineups[78] = DAILY_LINEUP();
  team(0)->daily_lineups[77] = DAILY_LINEUP();  // kept: the team keeps no plans

  update_team_results(game);

  // trunc(8 x 2 x 3.3) + trunc(1 x 2 x 0.75) = 52 + 1.
  EXPECT_EQ(catcher->fatigue_points, 10 + 53);
  EXPECT_TRUE(catcher->fatigue_played_today);
  EXPECT_EQ(dh->fatigue_points, 4 + 8);
  EXPECT_TRUE(dh->fatigue_played_today);
  EXPECT_EQ(runner->fatigue_points, 0);
  EXPECT_FALSE(runner->fatigue_played_today);
  EXPECT_EQ(pitcher->fatigue_points, 1000);
  EXPECT_TRUE(pitcher->fatigue_played_today);
  EXPECT_EQ(temporary->fatigue_points, 0);
  EXPECT_EQ(record.experience, (std::vector<std::tuple<int32, int, int, bool>>{
                                   {2, 2, 24, true}, {2, 3, 3, false}, {7, 1, 20, true}}));
  EXPECT_EQ(team(1)->daily_lineups.count(77), 0u);
  EXPECT_EQ(team(1)->daily_lineups.count(78), 1u);
  EXPECT_EQ(team(0)->daily_lineups.count(77), 1u);
}

TEST_F(TeamResultsTest, ExperiencedPitcherAndCardTournamentLevelGetNoPitcherExperience)
{
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    record.experience.clear();
    record.card = round == 1;
    league()->league_level = round == 1 ? 12 : 1;
    finish(5, 2);
    PLAYER* pitcher = player(7);
    pitcher->position = 1;
    pitcher->ratings.fielding_experience[1] = round == 0 ? 200 : 10;
    auto* pitching = new BASIC_PITCHING_STATS;
    pitching->pi = 30;
    if (GAME_PLAYER_STATE* state = game->find_player_state(pitcher))
      state->pitch_count = 30;
    pitcher->game_pitching.add(pitching);
    pitcher->current_game_pitching_line = pitching;
    update_team_results(game);
    EXPECT_TRUE(record.experience.empty());
    EXPECT_GT(pitcher->fatigue_points, 0);
    pitcher->current_game_pitching_line = nullptr;
    delete game;
    game = nullptr;
  }
}

TEST_F(TeamResultsTest, CardTournamentLevelFilesResultsOfEveryType)
{
  record.card = true;
  league()->league_level = 12;
  finish(4, 1, GT_EXHIBITION);
  update_team_results(game);
  EXPECT_EQ(team(0)->count_game_results(), 1);
  EXPECT_EQ(team(1)->count_game_results(), 1);
  EXPECT_EQ(record.cohesion.size(), 2u);
  EXPECT_EQ(team(0)->get_team_stats(3).g, 0);  // no standings
  EXPECT_EQ(record.exhibition[0].w, 1);
}

TEST_F(TeamResultsTest, ExhibitionRecordCountsWithoutStandingsOrAchievements)
{
  record.exhibition[0].streak = 12;
  record.exhibition[1].streak = -3;
  finish(1, 6, GT_EXHIBITION);
  update_team_results(game);
  EXPECT_EQ(record.exhibition[0].g, 1);
  EXPECT_EQ(record.exhibition[0].l, 1);
  EXPECT_EQ(record.exhibition[0].streak, -1);
  EXPECT_EQ(record.exhibition[1].w, 1);
  EXPECT_EQ(record.exhibition[1].streak, 1);
  EXPECT_DOUBLE_EQ(record.exhibition[1].pct, 1.0);
  EXPECT_TRUE(manager(0)->achievements.empty());
  EXPECT_TRUE(record.staff.empty());
  EXPECT_TRUE(record.storylines.empty());
  EXPECT_EQ(team(0)->count_game_results(), 0);
  EXPECT_EQ(team(0)->get_team_stats(3).g, 0);
  delete game;

  game = nullptr;
  finish(2, 2, GT_EXHIBITION);
  update_team_results(game);
  EXPECT_EQ(record.exhibition[0].t, 1);
  EXPECT_EQ(record.exhibition[0].streak, 0);
  EXPECT_EQ(record.exhibition[1].streak, 0);
}

TEST_F(TeamResultsTest, AllStarWinnerIsTheWinningSubLeague)
{
  team(0)->sub_league_id = 0;
  team(1)->sub_league_id = 1;
  finish(2, 3, GT_ALLSTAR);
  update_team_results(game);
  EXPECT_EQ(league()->playoffs.allstar_winner, 1);
  EXPECT_EQ(team(0)->count_game_results(), 0);
  delete game;

  game = nullptr;
  finish(4, 4, GT_ALLSTAR);  // a tie keeps the last winner
  update_team_results(game);
  EXPECT_EQ(league()->playoffs.allstar_winner, 1);
}

TEST_F(TeamResultsTest, PlayoffGameIsCountedInItsSeries)
{
  auto* series = new PLAYOFF_FIXTURE;
  series->team_id0 = 1;
  series->team_id1 = 2;
  series->best_of = 3;
  series->result0 = 1;
  league()->playoffs.fixtures.add(series);
  finish(6, 1, GT_PLAYOFF);
  ASSERT_EQ(game->playoffs, &league()->playoffs);
  update_team_results(game);
  EXPECT_EQ(series->result0, 2);
  EXPECT_TRUE(series->finished);
  EXPECT_EQ(series->winner, 1);
  EXPECT_TRUE(game->series_sweep);
  EXPECT_EQ(team(0)->count_game_results(), 0);
  EXPECT_EQ(team(0)->get_team_stats(3).g, 0);

  // Without a playoff structure nothing is counted.
  delete game;
  game = nullptr;
  TEAM_RESULTS_SERVICES::series_result = [](GAME*) { ++calls->series; };
  finish(6, 1, GT_PLAYOFF);
  game->playoffs = nullptr;
  update_team_results(game);
  EXPECT_EQ(record.series, 0);
}

TEST_F(TeamResultsTest, RunsOnceWhetherTheStepOrEndGameComesFirst)
{
  install_team_results();
  EXPECT_EQ(GAME_STEP_SERVICES::team_results, update_team_results);
  finish(3, 1);
  GAME_STEP_SERVICES::team_results(game);
  update_team_results(game);
  record_game_results(game);  // what end_game calls
  EXPECT_EQ(team(0)->count_game_results(), 1);
  EXPECT_EQ(team(0)->get_team_stats(3).g, 1);
  EXPECT_EQ(team(1)->get_team_stats(3).l, 1);
  EXPECT_EQ(record.storylines.size(), 2u);
}

TEST_F(TeamResultsTest, RestoredGameWhoseStepRecordedTheResultsIsNotCountedAgain)
{
  install_team_results();
  finish(3, 1);
  game->credits_done = 1;  // saved with the game; results_recorded is not
  record_game_results(game);
  EXPECT_EQ(team(0)->count_game_results(), 0);
  EXPECT_EQ(team(0)->get_team_stats(3).g, 0);
  // Without the step's hook the end of the game records them.
  GAME_STEP_SERVICES::team_results = nullptr;
  record_game_results(game);
  EXPECT_EQ(team(0)->get_team_stats(3).g, 1);
}

TEST_F(TeamResultsTest, EndOfGameRecordsAGameTheStepDidNot)
{
  int32 gate = 250;
  static int32* gate_value = nullptr;
  gate_value = &gate;
  game_gate_revenue_hook = [](GAME*) { return *gate_value; };
  line(0).streak = 2;
  finish(3, 1);
  record_game_results(game);
  game_gate_revenue_hook = nullptr;
  EXPECT_EQ(line(0).streak, 3);
  EXPECT_EQ(line(1).streak, -1);
  EXPECT_EQ(team(1)->finances.gate_revenue, 250);
  EXPECT_EQ(team(0)->finances.gate_revenue, 0);
}

TEST_F(TeamResultsTest, GameWithoutScheduleOrTeamsIsSafe)
{
  update_team_results(nullptr);
  finish(3, 1);
  game->teams[1] = nullptr;
  update_team_results(game);
  EXPECT_EQ(team(0)->get_team_stats(3).w, 1);
  EXPECT_EQ(team(1)->get_team_stats(3).g, 0);
  game->teams[1] = team(1);
  delete game;
  game = nullptr;
  finish(3, 1);
  game->scheduled_game = nullptr;
  update_team_results(game);
  game->scheduled_game = &scheduled;
  EXPECT_EQ(team(0)->get_team_stats(3).g, 1);
}


// ---- Through the game step

std::vector<std::string> end_steps;
void note_credits(GAME*) { end_steps.emplace_back("credits"); }
void note_results(GAME* game)
{
  end_steps.emplace_back("results");
  update_team_results(game);
}

class TeamResultsStepTest : public StepGameFixture {
 protected:
  void TearDown() override
  {
    GAME_STEP_SERVICES::run_credits = nullptr;
    GAME_STEP_SERVICES::team_results = nullptr;
    StepGameFixture::TearDown();
  }
};

TEST_F(TeamResultsStepTest, WholeGameCountsOnceRightAfterTheCredits)
{
  install_team_results();
  ASSERT_EQ(GAME_STEP_SERVICES::team_results, update_team_results);
  GAME_STEP_SERVICES::run_credits = note_credits;
  GAME_STEP_SERVICES::team_results = note_results;
  end_steps.clear();
  get_thread_rng()->seed(5);
  GAME* game = set_up();
  play_to_end(game);
  ASSERT_TRUE(game->game_over);
  GAME::step(game, 0);
  EXPECT_EQ(end_steps, (std::vector<std::string>{"credits", "results"}));
  const int winner = game->get_runs(0) > game->get_runs(1) ? 0 : 1;
  EXPECT_EQ(team(winner)->get_team_stats(3).w, 1);
  EXPECT_EQ(team(winner)->get_team_stats(3).streak, 1);
  EXPECT_EQ(team(1 - winner)->get_team_stats(3).l, 1);
  EXPECT_EQ(team(1 - winner)->get_team_stats(3).streak, -1);
  // The fielders played more than six outs each and wore (this fixture
  // opens no batting lines: the designated hitter is left as he was).
  for (int t = 0; t < 2; ++t)
    for (const GAME_LINEUP_SLOT& slot : game->sides[t].batting_order) {
      PLAYER* p = game->lookup_player(slot.player_id);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->fatigue_played_today != 0, slot.position != 10) << p->id;
      EXPECT_EQ(p->fatigue_points > 0, slot.position != 10) << p->id;
    }
  end_game(game);  // records nothing twice
  EXPECT_EQ(team(winner)->get_team_stats(3).g, 1);
  EXPECT_EQ(team(winner)->count_game_results(), 1);
  delete game;
}

}  // namespace
