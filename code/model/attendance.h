// Game attendance: the crowd of one scheduled game, from the crowd the league
// expects for the host's fan interest, moved by the kind of game, the pennant
// race, form, opponent, distance, starting pitchers, weekday, sky and chance;
// with the league's financial rules, ticket prices and season tickets.
#pragma once

#include "ruft_types.h"

class DATABASE;
class LEAGUE;
class PARK;
class PLAYER;
class SCHEDULED_GAME;
class TEAM;

// A won-lost record of one split.
struct WON_LOST {
  int games = 0;
  int wins = 0;
  int losses = 0;
};

// Splits of team_record_by_split.
enum ATTENDANCE_SPLIT : int {
  SPLIT_OVERALL = 0,
  SPLIT_HOME = 1,
  SPLIT_AWAY = 2,
  SPLIT_LAST_10 = 21,
  SPLIT_LAST_20 = 23
};

// Services of the league, team and database code that the model reads. Each
// hook starts with a plain default and is replaced where the real service
// exists.
struct ATTENDANCE_SERVICES {
  // Moves *attendance by the ratio of fair to actual ticket price and returns
  // it as per cent of the capacity. Default: no price effect, the plain share.
  static double (*apply_ticket_prices)(LEAGUE* league, int* attendance, int capacity,
                                       double ticket_price, double fair_price,
                                       double season_ticket_price);
  // The ticket price the team's fans accept. Default: its ticket price.
  static double (*fair_ticket_price)(TEAM* team, LEAGUE* league, bool default_team);
  // The team's current starting pitcher for the game (0 none). Default: the
  // starter of the team's daily lineup of this game.
  static int32 (*current_starter)(const TEAM* team, const SCHEDULED_GAME* game);
  // The park where the game is played (0 none). Default: the game's park_id,
  // else the world's default park for spring training, else the park of a
  // tournament's host city, else the hosting team's park.
  static int (*game_park_id)(DATABASE* db, const SCHEDULED_GAME* game);
  // The card mode is on. Default: the process-wide card-mode flag.
  static bool (*card_mode)();
  // A player's card value (card mode). Default: 0.
  static int (*card_value)(const PLAYER* player);
};

// round(0.2 A) + fan_interest x round((A - round(0.2 A)) / 70) with A the
// league's average attendance; A itself for a tournament; 0 when A is 0 or
// there is no league.
int league_expected_attendance(const LEAGUE* league, int fan_interest);
// fan_interest + fan_modifier of the team's finances, within 1..100.
int team_fan_interest(const TEAM* team);
// The team's record of one split from its game results in league_id (0: all
// leagues); last-10 and last-20 count the latest games of that league.
WON_LOST team_record_by_split(const TEAM* team, int32 league_id, int split);
// Winning percentage a team must beat for a wild card in its sub-league: 1.0
// without wild cards or when too few teams trail their division leaders.
double wild_card_cut(LEAGUE* league, const TEAM* host, DATABASE* db);
// Crowd level 0-4 of an attendance against min(capacity, 1.5 x the league's
// average attendance); 2 when that reference is not positive.
int attendance_crowd_level(int attendance, int capacity, int league_average);

// Sets game->attendance and returns the crowd level 0-4. park null: the park
// of the game from game_park_id. sky is the game's sky (4 stormy). A missing
// league, host or visitor, or an expected crowd of 0 gives 0 and 0. Without
// a park, the all-star events draw the league's average attendance and other
// games a capacity of 1.5 x that average.
int compute_attendance(SCHEDULED_GAME* game, PARK* park, int sky, DATABASE* db = nullptr);
