// Playoff series results and news: the last step of the team results of a
// playoff game (types 3 and 6). The game is counted in its series; a game
// that decides the series brings the news: the championship mail of a
// league, tournament or association final, the series MVP and his award,
// the next-round mail with its sentence about the next opponent, the
// championship storyline and the playoff achievements of the winner's human
// manager.
//
// record_series_result runs once per game on the thread that played it
// (update_team_results calls it through TEAM_RESULTS_SERVICES::series_result,
// which install_series_results sets).
#pragma once

#include <cstdint>
#include <vector>

#include "batting_stats.h"
#include "calendar_date.h"
#include "game.h"
#include "pitching_stats.h"
#include "ruft_string.h"
#include "ruft_types.h"

class LEAGUE;
class MAIL_MESSAGE;
class PLAYER;
class PLAYOFFS_STRUCT;
class TEAM;
struct PLAYOFF_FIXTURE;
struct TEXT_OBJECT_PAIR;

// Achievement ids given here (to the series winner's human manager).
enum SERIES_ACHIEVEMENT : int {
  ACH_SERIES_SWEEP = 52,         // a series before the final won in a sweep
  ACH_REACHED_FINAL = 53,        // a semi-final won
  ACH_CHAMPIONSHIP = 54,         // the final won, not in a sweep
  ACH_CHAMPIONSHIP_SWEEP = 55,   // the final won in a sweep
  ACH_CHAMPIONSHIP_PAYROLL = 56  // the final won with a payroll in the lowest third
};

// Text categories of the series mails.
enum SERIES_TEXT_CATEGORY : int {
  STC_CHAMPION_SUBJECT = 438,
  STC_CHAMPION_BODY = 439,
  STC_ASSOCIATION_SUBJECT = 748,
  STC_ASSOCIATION_BODY = 749,
  STC_NEXT_ROUND_BODY = 778,
  STC_NEXT_ROUND_SUBJECT = 779,
  STC_TOURNAMENT_BODY = 869
};

constexpr int AWARD_PLAYOFF_SERIES_MVP = 15;
constexpr int STORYLINE_CHAMPIONSHIP = 32;
// Statistics splits of the series MVP.
constexpr int SERIES_SPLIT_OVERALL = 1;
constexpr int SERIES_SPLIT_POSTSEASON = 21;

// ---- The entry operation.

// Counts a playoff game (types 3 and 6, with a playoff structure) in its
// series: the scheduled game is marked played and counted; a deciding game
// writes the series news (see the top of this file).
void record_series_result(GAME* game);

// Installs record_series_result as TEAM_RESULTS_SERVICES::series_result
// (install_play_resolution calls it).
void install_series_results();

// ---- Pure parts (usable on their own).

// The larger number of wins, "-", the smaller ("4-2").
RUFT_STRING series_score_text(int wins_a, int wins_b);

// The MVP score of a batting line: 0 below 4 at bats, else
// (OPS x 0.5 + 0.65) x (2 H + HR + RBI/2 + R/2) + 4 WPA (integer halves).
double series_mvp_batting_score(const BATTING_STATS& line);
// The MVP score of a pitching line: 0 below 4 whole innings, else
// innings/2 + 8 W + 7 SHO + 4 (SV - ER) + 4 WPA (integer half).
double series_mvp_pitching_score(const PITCHING_STATS& line);

// One candidate for the series MVP with his lines against the opponent.
struct SERIES_MVP_CANDIDATE {
  PLAYER* player = nullptr;
  bool series_winner = false;  // his score counts twice
  BATTING_STATS batting;
  PITCHING_STATS pitching;
};
// The candidate's score (batting + pitching, doubled for the winner).
double series_mvp_score(const SERIES_MVP_CANDIDATE& candidate);
// The candidate with the largest positive score (a later equal score
// replaces an earlier one); null when nobody scored above 0. *score (may be
// null) gets the winning score.
PLAYER* choose_series_mvp(const std::vector<SERIES_MVP_CANDIDATE>& candidates, double* score = nullptr);
// The player the mails name as MVP for the game's fixture: best_of 1 the
// player of the game; 0 or 2 the MVP, else the player of the game; 3 or
// more (or no fixture) the MVP.
PLAYER* series_mvp_named(PLAYER* mvp, PLAYER* player_of_game, const PLAYOFF_FIXTURE* fixture);

// The champion qualifies for the low-payroll achievement: its index in the
// league's payrolls sorted largest first is at least (count / 3) x 2.
// champion_index is the champion's index in payrolls (unsorted).
bool payroll_in_lowest_third(const std::vector<int64_t>& payrolls, int champion_index);

// The achievement keys: the season year, and the season year "_" round.
RUFT_STRING series_season_key(int season_year);
RUFT_STRING series_round_key(int season_year, int round);

// The sentence about the next round for the winner of the decided fixture
// of the structure's current round (the league names the rounds).
RUFT_STRING next_round_sentence(GAME* game, PLAYOFFS_STRUCT* playoffs, LEAGUE* league, int32 winner_id);

// What the news needs of an association final (filled by
// SERIES_RESULT_SERVICES::association_final).
struct SERIES_ASSOCIATION {
  RUFT_STRING name;
  PLAYOFFS_STRUCT* playoffs = nullptr;  // the association's structure (score of its fixture), may be null
};

// ---- Services of other parts of the program. Each starts with a default
// that does what exists so far (said at each); tests may replace them.
struct SERIES_RESULT_SERVICES {
  // A text of a mail category for the objects. Default: the text engine's
  // (TEXT_CATEGORY::get_text); while it has no text for the category, a
  // short built-in text of the same objects.
  static RUFT_STRING (*text)(GAME* game, int category, const TEXT_OBJECT_PAIR* pairs, int count);
  // Files a mail about the game (the game links added first). Default:
  // add_game_links and add_game_message; false when not filed (the caller
  // then deletes it).
  static bool (*file_message)(GAME* game, MAIL_MESSAGE* message);
  // The player's lines of the split in the league's season in games against
  // the opponent. Default: his game lines (not for the opponent's side) of
  // the opponent's games in the world's schedule and of this game (split
  // 21: playoff games; split 1: the games whose season rows are the
  // overall line).
  static void (*versus_lines)(GAME* game, PLAYER* player, int32 opponent_id, int split, BATTING_STATS* batting,
                              PITCHING_STATS* pitching);
  // PLAYER::add_award(league id, sub-league index, award, position, value,
  // team id). Default: a PLAYER_AWARD of the league's season year dated
  // today for his current team.
  static void (*add_award)(GAME* game, PLAYER* player, int32 league_id, int sub_league, int award, int position,
                           int value);
  // TEAM::get_payroll. Default: the current year's salaries of the players
  // on the team's roster.
  static int64_t (*team_payroll)(TEAM* team);
  // LEAGUE::get_playoff_round_name (long form unless short_form). Default:
  // the round's own name in the structure, "Championship" past the last
  // round, else "Round <n>".
  static RUFT_STRING (*round_name)(GAME* game, PLAYOFFS_STRUCT* playoffs, LEAGUE* league, int round,
                                   bool short_form);
  // The estimated start date of the round after the current one. Default:
  // PLAYOFFS_STRUCT::get_series_start_date for the next round.
  static CALENDAR_DATE (*next_round_start)(GAME* game, PLAYOFFS_STRUCT* playoffs);
  // The league belongs to an association whose championship flag is set:
  // true with its name and structure. Null (the default): never (the
  // association record is not built yet).
  static bool (*association_final)(GAME* game, LEAGUE* league, SERIES_ASSOCIATION* out);
  // The card-collecting team mode. Null: the post-game credits' answer.
  static bool (*card_mode)();
};
