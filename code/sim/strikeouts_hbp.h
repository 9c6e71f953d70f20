// Strikeouts and hit batsmen with their rare plays: the dropped third strike
// (wild pitch, passed ball or the catcher's throw to first), the batter who
// argues a called third strike and is ejected (suspended when he argued
// physically), and the hit batter who charges the mound and starts a
// bench-clearing brawl in which he and the pitcher are ejected and
// suspended. Ejected players are only flagged to leave the game; the game
// step's substitutions replace them. A side without a substitute turns the
// ejection into nothing.
#pragma once

#include "game.h"
#include "pitch_selection.h"
#include "ruft_string.h"
#include "ruft_types.h"

// A strikeout (process_play: on_bunt false; the bunt resolution: true).
void handle_strikeout(GAME* game, bool on_bunt);
// A hit by pitch; returns the batter's injury check (true: he was hurt).
bool handle_hit_by_pitch(GAME* game);

// Values of play event 1004 (strikeout).
constexpr int STRIKEOUT_PLAIN = 0;
constexpr int STRIKEOUT_WILD_PITCH = 1;
constexpr int STRIKEOUT_PASSED_BALL = 2;
constexpr int STRIKEOUT_THROWN_OUT = 3;
constexpr int STRIKEOUT_EJECTED_PHYSICAL = 4;
constexpr int STRIKEOUT_EJECTED_VERBAL = 5;
// Storyline events.
constexpr int STORYLINE_BRAWL = 34;
constexpr int STORYLINE_ARGUMENT_EJECTION = 55;
// Text engine categories of the suspension messages.
constexpr int TEXT_BRAWL_SUSPENSION_SUBJECT = 660;
constexpr int TEXT_BRAWL_SUSPENSION_BODY = 661;
constexpr int TEXT_ARGUMENT_SUSPENSION_BODY = 662;
constexpr int TEXT_ARGUMENT_SUSPENSION_SUBJECT = 663;
// The fielding manager's "Hit Batter" order is DEFENSE_HIT_BATTER
// (pitch_selection.h).

// ---- Pure parts, usable on their own.

// The retaliation factor f of a brawl: 40 x frequency + 100, or + 300 with
// the "Hit Batter" order (frequency -2 "Very Low" .. 2 "Very High").
int brawl_retaliation_factor(int suspension_frequency, bool hit_batter_order);
// The dropped third strike's catcher's throw succeeds when U(1..4) is below
// 4 - runners on base (draws only when it can succeed).
bool dropped_third_strike_throw_out(int runners_on_base);
// The brawl's suspension lengths: the drawn length L for both, the starter's
// lift to rotation_size + 1, then the batter's personality rule. Draws.
struct BRAWL_SUSPENSIONS {
  int batter_games = 0;
  int pitcher_games = 0;
};
BRAWL_SUSPENSIONS draw_brawl_suspensions(bool pitcher_is_starter, int rotation_size, int batter_personality);
// The batter's length after the personality rule (archetype 7: +2 below 5;
// others: +2 below 4 with chance one half, halved from 6 on). Draws.
int adjust_batter_suspension(int games, int personality_type);

// What the handlers read of a player.
struct STRIKEOUT_PLAYER_VALUES {
  int personality_type = 0;   // archetype 1..8, 0 unknown
  int morale_score = 50;      // 1..100
  int wild_pitch = 100;       // pitcher's wild-pitch rating (byte)
  int catcher_ability = 100;  // catcher's current catcher ability (byte)
};
STRIKEOUT_PLAYER_VALUES get_strikeout_player_values(const GAME* game, const PLAYER* player);

// Services of other parts of the program; each starts null and a null hook
// does what is noted.
struct STRIKEOUT_HBP_SERVICES {
  // Player values. Null: the player's stored ratings, morale and no
  // personality archetype.
  static void (*player_values)(const GAME* game, const PLAYER* player, STRIKEOUT_PLAYER_VALUES* values);
  // The card-collecting team mode is on. Null: card_mode_game.
  static bool (*card_mode)();
  // The steal check that follows a strikeout (runners going, fewer than
  // three outs). Null: BASES_SERVICES::steal_on_pitch with its
  // strikeout-on-the-pitch value 1.
  static void (*steal_after_strikeout)(GAME* game);
  // The league's settings: "Enable Suspensions" and "Suspension Frequency"
  // (-2..2). Null: the world's options (on, 0 without a world).
  static bool (*suspensions_enabled)(const GAME* game);
  static int (*suspension_frequency)(const GAME* game);
  // The league uses real historical transactions / lineups / its third
  // replay flag, and its historical year. Null: never.
  static bool (*historical_replay)(const GAME* game, bool transactions_only, int* year);
  // The league's starting-rotation size. Null: 5.
  static int (*rotation_size)(const GAME* game);
  // The suspension's inbox message (kind 0 argument: text categories
  // 663/662 with the batter's season line; kind 1 brawl: 660/661 with both
  // season lines), a player's history line (category 0), the side's team
  // news (the service puts the player's link in front of the sentence, and
  // the league's log gets the team's name too), the manager's suspension
  // notice and the storyline event. Null: nothing (the suspension itself is
  // always recorded on the players).
  static void (*file_suspension_message)(GAME* game, int kind, PLAYER* batter, PLAYER* pitcher, int batter_games,
                                         int pitcher_games);
  static void (*add_history_line)(GAME* game, PLAYER* player, const RUFT_STRING& text, int category);
  static void (*add_team_news)(GAME* game, int side, PLAYER* player, const RUFT_STRING& sentence);
  static void (*send_suspension_mail)(PLAYER* player, bool drug_test);
  static void (*trigger_storyline_event)(GAME* game, int event, PLAYER* first, PLAYER* second);
  // The developer tools are on / a developer tally. Null: off / nothing.
  static bool (*developer_tools)();
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

constexpr const char* TALLY_DROPPED_THIRD_STRIKES = "Dropped third strikes by outcome";
constexpr const char* SETTING_WILD_PITCH_FREQUENCY = "GAME_WILD_PITCH_FREQUENCY";
constexpr const char* SETTING_PASSED_BALL_FREQUENCY = "GAME_PASSED_BALL_FREQUENCY";

// Installs the strikeout and hit-by-pitch handlers (install_play_resolution).
void install_strikeouts_hbp();
