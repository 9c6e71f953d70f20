// Everything that happens to a GAME between its construction and its first
// step: the construction-time choices, the factories of the user's game and
// of the background games, the file of a game in progress and its restore,
// the pre-game set-up (weather, rain-out, rosters, starters, the players'
// in-game values, lineups, attendance), the last checks with the game-start
// accounting, and the re-preparation of a resumed game.
//
// Calling order for a new game: construct_game, GAME::set_up_game,
// GAME::validate_lineups. For a stored suspended game: construct_game,
// restore_game (which runs GAME::prepare_resumed_game). For a game of the
// world's list of games in progress: GAME::prepare_resumed_game.
#pragma once

#include "game.h"
#include "game_versions.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DATABASE;
class FOLDER;
class PLAYER;
class SCHEDULED_GAME;
class TEAM;

// Record version of the file header in front of a game in progress, and the
// version a header-less ".gam" file of older releases is read at.
constexpr int32 GAME_FILE_RECORD_VERSION = GAME_RECORD_VERSION;
constexpr int32 GAME_OLD_FILE_RECORD_VERSION = GAME_V_FIRST;

// Trace texts of restore_game.
constexpr const char* RESTORE_GAME_TAG = "restore_game";
constexpr const char* RESTORE_NO_OPEN = "Unable to open the source file.";
constexpr const char* RESTORE_EMPTY =
    "Could not load file. It exists but does not contain any data (file size = 0 bytes).";
constexpr const char* RESTORE_BAD_HEADER = "Could not read file header.";
constexpr const char* RESTORE_BAD_CONTENT = "Error when reading content of file.";
// Message texts of the set-up.
constexpr const char* GAME_CANCELED_TEXT = "This game was canceled due to bad weather.";
constexpr const char* NO_STARTING_PITCHER_TEXT = ": No starting pitcher found!";
constexpr const char* EMPTY_LINEUP_SPOT_TEXT = ": Empty Lineup Spot";

// The fatigue of a player as the player code reports it.
struct GAME_PLAYER_FATIGUE {
  int fatigue = 100;             // energy base of a starting pitcher
  int high_fatigue = 100;        // energy base of everybody else
  uint8 starter_condition = 100;
  uint8 reliever_condition = 100;
  uint8 rest = 100;              // below 60 (or the strategy threshold): tired
  int fatigue_class = 0;         // 4 and 5: worn out
};

// Services of other subsystems the set-up calls. Every hook starts with a
// plain default (noted) and is replaced where the real service exists.
struct GAME_SETUP_SERVICES {
  // A worker-pool run is active (messages are dropped). Default: false.
  static bool (*pool_run_active)();
  // A simulation-module run is active. Default: false.
  static bool (*sim_module_active)();
  // The developer tools are on (rain-out counter). Default: false.
  static bool (*developer_tools)();
  // The card mode (Kelvara Team) is on. Default: the process-wide flag.
  static bool (*card_mode)();
  // The world's timed trading deadline is running. Default: the world's
  // trading_deadline_day_active.
  static bool (*trading_deadline_running)(DATABASE* db);
  // The league takes part in play. Default: true for a league not deleted.
  static bool (*league_active)(const LEAGUE* league);
  // The computer handles a duty of the team (0 lineups, 1 depth chart).
  // Default: the team has no human manager.
  static bool (*computer_handles)(const TEAM* team, int duty);
  // A human may control the team on the game screen. Default: human_team.
  static bool (*human_controls_team)(DATABASE* db, const TEAM* team);
  // Makes the team's roster legal for the game. Default: true (the roster
  // code's check_game_side_roster is the one to install).
  static bool (*check_roster_before_game)(GAME* game, int team);
  // The historical game's lineups are applied (starting pitchers set in the
  // sides); false: none for this game. Default: false.
  static bool (*assign_real_lineups)(GAME* game);
  // Rebuilds the side's game roster. Default: the team's active roster
  // (players that exist and are not deleted), in order.
  static void (*rebuild_game_roster)(GAME* game, int team);
  // The team's importance of the game (0 ordinary .. 4). Default: 0.
  static int (*game_importance)(const TEAM* team, const GAME* game);
  // The player's fatigue. Default: fresh (GAME_PLAYER_FATIGUE's values).
  static GAME_PLAYER_FATIGUE (*player_fatigue)(const PLAYER* player);
  // The game's energy factors of the starter and of everybody else.
  // Default: GAME::get_stamina_factor.
  static double (*starter_factor)(const GAME* game);
  static double (*general_factor)(const GAME* game);
  // The player's usable pitch count for the game. Default: 0.
  static int (*usable_pitch_count)(const PLAYER* player);
  // The starting-pitcher check of a side; false: the side cannot start.
  // Default: GAME::check_starting_pitcher (quiet: the argument).
  static bool (*check_starting_pitcher)(GAME* game, int team, bool computer);
  // Sets the side's defence and batting order. Defaults:
  // GAME::select_game_lineup and GAME::prepare_lineup (not check-only; the
  // argument is human_sets_lineup).
  static void (*select_game_lineup)(GAME* game, int team, bool computer);
  static void (*prepare_lineup)(GAME* game, int team, bool computer);
  // The in-game manager wants the side's lineup set again. Default:
  // GAME::lineup_needs_repair.
  static bool (*wants_new_lineup)(GAME* game, int team);
  // Position chosen for a batting slot whose position is out of range.
  // Default: 10 with a designated hitter, else the first free field position.
  static int (*choose_position)(GAME* game, int team, int slot);
  // Takes a player out of the game (replaced in the batting order or on the
  // mound); false when he cannot be replaced. Default: GAME::take_out_player.
  static bool (*take_out_of_game)(GAME* game, int team, PLAYER* player);
  // Replaces the side's current pitcher. Default: GAME::replace_pitcher.
  static bool (*replace_pitcher)(GAME* game, int team);
  // Reschedules a postponed game. Default: nothing.
  static void (*reschedule_game)(DATABASE* db, SCHEDULED_GAME* game);
  // Queues a message box shown once by the main frame. Default: nothing.
  static void (*queue_message)(const char* text);
  // Shows an error message box. Default: error_msgbox.
  static void (*show_error)(const char* text);
  // The world output settings that decide a game's outputs (filter kinds
  // 0-5 of SCHEDULED_GAME::passes_filter). Default: the world's settings.
  struct OUTPUT_SETTINGS {
    int save_replays = 5;
    int generate_recaps = 5;
    int generate_wpa = 5;
    int save_box_scores = 5;
    int generate_highlights = 5;
    int save_movements = 5;
    int save_game_logs = 5;
  };
  static OUTPUT_SETTINGS (*output_settings)(DATABASE* db);
  // The configuration key "debug_movements" is 1. Default: false.
  static bool (*debug_movements)();
  // The user's last choices: warm-up rule and the five control areas.
  static uint8 (*last_warmup_rule)();
  static void (*last_control_choices)(uint8 areas[5]);
  // The game's settings as the day's simulation makes them (designated
  // hitter, simulated, park). Default: the scheduled game's DH rule,
  // simulated 1, the scheduled game's park.
  static GAME_SETTINGS (*sim_settings)(SCHEDULED_GAME* game);
  // Prepares the text engine for play-by-play text. Default: nothing.
  static void (*prepare_text_engine)(GAME* game);
  // The playoff series of a playoff game. Default: none.
  static PLAYOFF_SERIES* (*find_series_of_game)(GAME* game);
  // The league's starter and reliever fatigue settings. Default: 0 and 0.
  static void (*fatigue_settings)(const LEAGUE* league, int8* starter, int8* reliever);
  // One rain-out draw of 1-3. Default: the calling thread's generator.
  static int (*rain_out_draw)();
  // Resets the player's five game rating values from their stored block
  // (exhibition dialog games). Default: nothing.
  static void (*reset_game_ratings)(PLAYER* player);
  // Refreshes the league's leader ranks. Default: refresh_league_leader_ranks.
  static void (*refresh_leader_ranks)(GAME* game);
  // The player is listed in the game's historical record. Default: false.
  static bool (*in_historical_record)(const GAME* game, const PLAYER* player);
  // The player's stuff value (resumed: a resumed game, where the league's
  // alternate pitch set may apply) and his speed in per cent of the
  // league's mean. Defaults: 0 and 100.
  static int (*player_stuff)(const PLAYER* player, bool alternate);
  static int (*speed_percent)(const PLAYER* player, const LEAGUE* league);
  // The player's rating at position 1-9 for the game (adjusted: with his
  // experience there) or without it. Default: PLAYER::position_rating.
  static int (*position_rating)(const PLAYER* player, int position, bool adjusted);
  // The player's remaining in-game state (resumed: his appearance records
  // of the game are looked up again). Default: nothing.
  static void (*reset_in_game_state)(GAME* game, PLAYER* player, bool resumed);
  // Opens the player's fielding and batting records of the game. Default:
  // nothing.
  static void (*open_appearance_records)(GAME* game, PLAYER* player, int position);
  // Announces a side's starting pitcher to the game. Default: nothing.
  static void (*announce_starter)(GAME* game, int team, PLAYER* pitcher);
  // The step machine's starting state, the notes' preparation and the
  // game-start event of the play-by-play. Default: nothing.
  static void (*prepare_start_state)(GAME* game);
  static void (*prepare_notes)(GAME* game);
  static void (*game_start_event)(GAME* game);
  // The simulation module's "Save Boxscore + Game Logs" option. Default: false.
  static bool (*sim_module_saves_logs)();
  // Money of the game start: the home team's base attendance, a team's
  // season payroll and staff payroll, its per-game game-day income, and
  // whether the world pays coach or staff salaries. Defaults: 0, 0, 0, 0,
  // false.
  static int32 (*base_attendance)(const TEAM* team);
  static double (*season_payroll)(const TEAM* team);
  static double (*staff_payroll)(const TEAM* team);
  static int32 (*game_day_income)(const TEAM* team);
  static bool (*staff_salaries_on)(DATABASE* db);
};

// The game's file in the open saved game's folder: "game_<id>.game", or the
// header-less "game_<id>.gam" of older releases.
RUFT_STRING make_game_file_name(int32 game_id, bool old_form = false);

// A new game with the construction-time choices applied (the plain
// constructor leaves them to this call).
GAME* construct_game(SCHEDULED_GAME* scheduled, const GAME_SETTINGS& settings, DATABASE* db, bool quick_sim);

// The game the user plays or watches; null when it cannot start.
GAME* create_game_to_play(SCHEDULED_GAME* scheduled, bool exhibition_dialog_game, DATABASE* db);
// One of the day's other games beside the user's; null when it is already in
// progress or cannot start.
GAME* create_background_game(SCHEDULED_GAME* scheduled, DATABASE* db);

// Writes the game in progress to its ".game" file in folder (null: the open
// saved game's folder). False when it cannot be written.
bool save_game_in_progress(GAME* game, FOLDER* folder = nullptr);
// Reads the stored suspended game back into game (folder null: the open
// saved game's folder); the current settings win over the stored ones.
bool restore_game(GAME* game, FOLDER* folder = nullptr);

// Makes the database's save and load keep the world's games in progress in
// games_in_progress.dat (each game's own record, restored to play on) and
// the world delete them when it closes. Installed once at start-up.
void install_games_in_progress_services();

// Rain-outs counted while the developer tools are on.
int32 get_rain_out_count();
