// Records of the players in a game: the single-game records of the league's
// and the team's record books, the league's season (tournament) and career
// lists, and the text game lines of a batter or a pitcher. The operations
// run on the thread that plays the game; each record book is changed only
// under its own lock.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class BATTING_STATS;
class CAREER_RECORD_BOOK;
class GAME;
class LEAGUE;
class PITCHING_STATS;
class PLAYER;
class SCHEDULED_GAME;
class TEAM;
struct CALENDAR_DATE;

// Record event kinds: what a play (or the post-game credits) changed.
enum RECORD_EVENT_KIND : int {
  RECORD_EVENT_STRIKEOUT = 1,
  RECORD_EVENT_WALK = 2,
  RECORD_EVENT_AT_BAT = 4,  // a fielded ball in play: out, fielder's choice, error, DP, TP
  RECORD_EVENT_SINGLE = 6,
  RECORD_EVENT_DOUBLE = 7,
  RECORD_EVENT_TRIPLE = 8,
  RECORD_EVENT_HOME_RUN = 9,
  RECORD_EVENT_OTHER_AT_BAT = -2,  // the same as 4
  RECORD_EVENT_RBI = -3,
  RECORD_EVENT_RUN = -4,
  RECORD_EVENT_STOLEN_BASE = -5,
  RECORD_EVENT_WIN = -6,   // season and career lists only
  RECORD_EVENT_SAVE = -7   // season and career lists only
};

// Single-game record categories (the RECORD_BOOK's).
enum GAME_RECORD_CATEGORY : int {
  GAME_RECORD_AT_BATS = 0,
  GAME_RECORD_HITS = 1,
  GAME_RECORD_RUNS = 2,
  GAME_RECORD_DOUBLES = 3,
  GAME_RECORD_TRIPLES = 4,
  GAME_RECORD_HOME_RUNS = 5,
  GAME_RECORD_RBI = 6,
  GAME_RECORD_STOLEN_BASES = 7,
  GAME_RECORD_WALKS = 8,               // the batter's bases on balls
  GAME_RECORD_STRIKEOUTS = 9,          // the batter's
  GAME_RECORD_PITCHER_WALKS = 10,      // the pitcher on the mound
  GAME_RECORD_PITCHER_STRIKEOUTS = 11  // the pitcher on the mound
};

// Season (or tournament) categories of the league's CAREER_RECORD_BOOK; the
// career category of the same statistic is the season one + 11.
enum SEASON_RECORD_CATEGORY : int {
  SEASON_RECORD_HITS = 0,
  SEASON_RECORD_DOUBLES = 1,
  SEASON_RECORD_TRIPLES = 2,
  SEASON_RECORD_HOME_RUNS = 3,
  SEASON_RECORD_WALKS = 4,
  SEASON_RECORD_RUNS = 5,
  SEASON_RECORD_RBI = 6,
  SEASON_RECORD_STOLEN_BASES = 7,
  SEASON_RECORD_WINS = 8,
  SEASON_RECORD_STRIKEOUTS = 9,  // the pitcher's
  SEASON_RECORD_SAVES = 10,
  CAREER_RECORD_OFFSET = 11
};

// ---- Game records (game_records.cpp)

// The gate shared by the game, season and career records: false in card
// mode for a league of level 12; otherwise true for regular-season, playoff,
// tournament and tournament-playoff games only.
bool game_counts_for_records(const GAME* game);

// The player's count for this game has changed (kind: RECORD_EVENT_KIND).
// Checks the game records of his sub-league's book and of his team's book,
// announces a new or tied record (play event, game notes, ticker, news) and
// then runs the season and career checks. team is the batting team; the
// pitcher's categories take the pitcher on the mound and his team.
void check_game_records(GAME* game, PLAYER* player, TEAM* team, int kind);
// The play resolution's form (BASES_SERVICES::check_game_records): team is
// the batting team of the game.
void check_game_records_of_play(GAME* game, PLAYER* player, int kind);

// " regular season" (game types 0 and 5) or " playoff", followed by
// " extra-inning" from the 10th inning on (translated); "" without a game.
RUFT_STRING game_type_record_text(const SCHEDULED_GAME* scheduled);

// ---- Season, tournament and career records (season_records.cpp)

// The season and career lists of the game's league for a record event of
// the player (a strikeout checks the pitcher on the mound).
void check_season_and_career_records(GAME* game, PLAYER* player, int kind);
// The ticker sentence of an announced placing (position x 10 + tie flag).
void announce_season_record(GAME* game, int category, int player_id, int placing, int value,
                            int other_player_id);
// The translated word of a season or career category ("hits", "RBI", ...);
// "" outside 0-21.
const char* season_record_category_word(int category);

// ---- Game lines (game_lines.cpp)

// "Name tag, 3 for 5, 2B, HR, 4 RBI, 2 R, BB vs. the <team>" (dated: no name
// in front, " vs. the <team> on <date>." behind). A temporary string of the
// calling thread.
RUFT_STRING* make_batter_game_line(PLAYER* batter, TEAM* opponent, bool dated);
// "Name tag, 6.2 IP, 5 HA, 3 R, 2 BB, 7 K, 101 pitches vs. the <team>", or
// with game_score "Name tag, 61 game score vs. the <team>". A temporary
// string of the calling thread. pitches is the game's pitch count of the
// pitcher; below 0 the line's own count is shown (a finished game's line).
RUFT_STRING* make_pitcher_game_line(PLAYER* pitcher, TEAM* opponent, bool dated, bool game_score,
                                    int pitches = -1);
// 42 + outs + 2 ip + k - bb - 2 ha - 2 r - 2 er (outs = 3 ip + ipf).
int pitcher_game_score(int ip, int ipf, int ha, int r, int er, int bb, int k);
// "<Full Name:player#id>" and "<Team Name:team#id>": the link tags of the
// shown texts.
RUFT_STRING person_name_tag(const PLAYER* player);
RUFT_STRING team_name_tag(const TEAM* team);

// ---- What the records need of later parts of the program. Each starts with
// a default that does what exists so far (said at each).
struct GAME_RECORD_SERVICES {
  // A text-log line (file type 11: a team's news log, 6: the league's news
  // log; id the team or league id). Null: nothing is logged.
  static void (*add_to_txt_files)(int file_type, int32 id, const CALENDAR_DATE* date, const char* text,
                                  bool major);
  // The team's news line: its own news log and "<team name>: text" in its
  // league's news log (both through add_to_txt_files by default).
  static void (*add_team_news_line)(TEAM* team, const RUFT_STRING& text, bool major);
  // The news of a broken season or career record. Null: none.
  static void (*publish_record_news)(PLAYER* player, GAME* game, int category, bool tie, int32 other_id);
  // The player's totals of the league's current season (split 1) and of
  // his career within the league. Defaults: the stored rows plus the
  // running game's line (the game line joins the rows only after the game).
  static void (*season_batting)(PLAYER* player, const LEAGUE* league, BATTING_STATS* out);
  static void (*season_pitching)(PLAYER* player, const LEAGUE* league, PITCHING_STATS* out);
  static void (*career_batting)(PLAYER* player, const LEAGUE* league, BATTING_STATS* out);
  static void (*career_pitching)(PLAYER* player, const LEAGUE* league, PITCHING_STATS* out);
};

// Installs check_game_records_of_play as the play resolution's record check
// and the batter's game line of the hits' notes (install_play_resolution).
void install_game_records();
