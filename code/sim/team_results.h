// The result of a finished game carried into the teams and their players:
// the day's wear and morale of both game rosters, the teams' GAME_RESULTs,
// standings lines (games, wins, losses, ties, percentage, streak), cohesion,
// the staff records, the managers' streak achievements, the exhibition
// records, the all-star winner and the playoff series.
//
// update_team_results runs once per game on the thread that played it, from
// the game step right after the post-game credits (end_game calls it too for
// a game whose step never did); game->results_recorded keeps it to once.
#pragma once

#include "game.h"
#include "ruft_string.h"
#include "ruft_types.h"

class LEAGUE;
class PLAYER;
class TEAM;
class TEAM_STATS_STRUCT;

// Achievement ids given here (names: get_achievement_name).
enum TEAM_RESULTS_ACHIEVEMENT : int {
  ACH_WINNING_STREAK_8 = 48,    // a winning streak of 8..11 ended
  ACH_WINNING_STREAK_12 = 49,   // 12..15
  ACH_WINNING_STREAK_16 = 50,   // 16 or more
  ACH_SNAPPED_LOSING_5 = 90,    // card mode: a losing streak of 5..9 ended
  ACH_SNAPPED_LOSING_10 = 91,   // 10..19
  ACH_SNAPPED_LOSING_20 = 92,   // 20 or more
  ACH_CARD_UPSET = 93           // card mode: a weak team beat a strong one by 10+
};

// Morale event codes passed to TEAM_RESULTS_SERVICES::apply_morale_event.
enum TEAM_RESULTS_MORALE_EVENT : int {
  MORALE_EVENT_TEAM_WON = 12,
  MORALE_EVENT_TEAM_LOST = 13,
  MORALE_EVENT_SPECIAL_GAME = 42
};

// Storyline events of a decided standings game.
constexpr int STORYLINE_TEAM_WON = 94;
constexpr int STORYLINE_TEAM_LOST = 95;

// ---- The entry operation.

// Everything a finished game leaves with the teams and players (see the top
// of this file); once per game: a second call does nothing.
void update_team_results(GAME* game);

// Installs update_team_results as the step's end-of-game team results
// (install_play_resolution calls it).
void install_team_results();

// ---- Pure parts (usable on their own).

// w / (w + l); with no decisions w / g when g > 0; else 0.
double standings_pct(int g, int w, int l);

// The streak achievement when a winning streak of length ends (48, 49, 50),
// 0 below 8.
int winning_streak_achievement(int streak);
// The card-mode achievement when a losing streak (negative) ends (90, 91,
// 92), 0 above -5.
int snapped_losing_streak_achievement(int streak);

// The counting of one game into a standings line (g, w, l, t, pct, streak).
// A tie sets the streak to 0, a loss continues a losing streak or starts
// one at -1, a win continues a winning streak or starts one at 1. The
// streak that ended (0 when it went on) is returned.
int count_tie(TEAM_STATS_STRUCT* line);
int count_loss(TEAM_STATS_STRUCT* line);
int count_win(TEAM_STATS_STRUCT* line);

// "<season year>_<month>_<day>" of the team's most recent lost game in the
// league before its last result (searched back from the second-to-last),
// or "<season year>_0" when there is none.
RUFT_STRING team_streak_key(const TEAM* team, int32 league_id, int season_year);

// The upset of the card mode, read before the standings of the game are
// updated: the winner has at least 30 games and a percentage of at most
// 0.450, the loser at least 0.550, and the winner won by 10 runs or more.
bool is_card_upset(const TEAM_STATS_STRUCT& winner, const TEAM_STATS_STRUCT& loser, int winner_runs,
                   int loser_runs);

// What one player did in the game, as the wear reads it.
struct PLAYER_GAME_WORK {
  bool has_fielding_line = false;
  int outs_at_position[10] = {};  // outs played at positions 2..9 (1 unused)
  bool has_batting_line = false;
  int plate_appearances = 0;
  bool designated_hitter = false;  // his game position is 10
  int pitches = 0;                 // thrown in this game
};

// The wear rules of the game: the world's "Position Player Fatigue" (0 None
// .. 4 Very High) and the catcher's factor choice.
struct GAME_WEAR_RULES {
  int position_player_fatigue = 2;
  bool old_catcher_factor = false;  // 2.8 for the catcher: a season before 2010 outside the card mode
};

// The catcher's wear factor for the rules.
double catcher_wear_factor(const GAME_WEAR_RULES& rules);
// The day's wear of one player: fielding (capped at 12 innings a position,
// damped above 75), then batting, then pitches. *outs (may be null) gets
// the outs of all positions, each capped at 36.
int player_game_wear(const PLAYER_GAME_WORK& work, const GAME_WEAR_RULES& rules, int* outs);
// He counts as having played today: pitches, more than 6 outs in the field,
// or a batting line with 3 or more plate appearances.
bool played_today(const PLAYER_GAME_WORK& work, int outs);

// ---- Services of other parts of the program. Each starts with a default
// that does what exists so far (said at each); tests may replace them.
struct TEAM_RESULTS_SERVICES {
  // PLAYER::apply_morale_event. Default: events 12 and 42 raise
  // morale_team_performance by personality_play_for_winner / 10 + 5, event
  // 13 lowers it by as much (twice as much above 300); kept within int16.
  static void (*apply_morale_event)(GAME* game, PLAYER* player, int code);
  // PLAYER::add_fielding_experience for outs played at a position (started:
  // he started the game there). Default: nothing (the experience rules
  // belong to the career events).
  static void (*add_fielding_experience)(GAME* game, PLAYER* player, int position, int outs, bool started);
  // TEAM::credit_staff_game_result (a tie when won and lost are both false).
  // Default: nothing (the staff season records are not kept yet).
  static void (*credit_staff_game_result)(TEAM* team, int32 league_id, bool won, bool lost);
  // DATABASE::trigger_storyline_event(code, league, team). Default:
  // POST_GAME_SERVICES::storyline_event without a player, when set.
  static void (*storyline_event)(GAME* game, int code, LEAGUE* league, TEAM* team);
  // Removes the team's per-game lineup plan of the game id when the team
  // keeps plans. Default: erases daily_lineups[game_id] when
  // use_daily_lineups is set.
  static void (*remove_game_plan)(TEAM* team, int32 game_id);
  // Counts a playoff game (types 3 and 6, playoffs present) in its series.
  // Default: PLAYOFFS_STRUCT::record_game_result, which also gives
  // series_sweep.
  static void (*series_result)(GAME* game);
  // Changes the team's cohesion by delta (+2 winner, -2 loser). Default:
  // nothing (the team record keeps no cohesion yet).
  static void (*change_cohesion)(TEAM* team, int delta);
  // The team's exhibition record (same six standings fields). Default: null
  // (the team record keeps none yet): exhibition games are then not counted.
  static TEAM_STATS_STRUCT* (*exhibition_record)(TEAM* team);
  // The card-collecting team mode. Null: the post-game credits' answer
  // (POST_GAME_SERVICES::card_mode, then the game set-up's, then
  // card_mode_game).
  static bool (*card_mode)();
};
