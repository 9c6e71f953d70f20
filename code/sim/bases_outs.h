// Bases, outs and runs: the GAME operations that move runners, record outs,
// credit fielders and book the plate appearance (declared in game.h's bases,
// outs and runs block), with the codes they share and the services they
// call that other parts of the engine provide.
#pragma once

#include "game.h"
#include "pa_result.h"
#include "pitch_selection.h"
#include "ruft_string.h"
#include "ruft_types.h"

static_assert(sizeof(GAME::PLAY_RECORD) == 32);

// Result codes (pa_result.h) and pitch result codes (pitch_selection.h).
constexpr int PA_NEW_HALF_INNING = -1;
constexpr int PA_RESULT_KINDS = 12;  // codes 0..11

// Streak kinds of the plate-appearance streaks.
enum PA_STREAK_KIND : int {
  STREAK_CONSECUTIVE_HITS = 13,
  STREAK_CONSECUTIVE_ON_BASE = 14,
  STREAK_CONSECUTIVE_K = 16,
  STREAK_CONSECUTIVE_PH_HITS = 17,
  STREAK_CONSECUTIVE_PH_HRS = 18,
  STREAK_HITLESS_INNINGS = 21
};

// Where the ball is put for a catcher's interference (at the plate).
constexpr int32 CATCHER_INTERFERENCE_LOCATION = 86;
// Location byte of a play record without a ball location.
constexpr uint8 PLAY_RECORD_NO_LOCATION = 138;

// position_fielding counter indexes.
enum POSITION_FIELDING_INDEX : int {
  PF_CHANCES = 0,
  PF_ASSISTS = 1,
  PF_PUTOUTS = 2,
  PF_ERRORS = 3,
  PF_DOUBLE_PLAYS = 4,
  PF_TRIPLE_PLAYS = 5,
  PF_INNINGS = 10,
  PF_THIRDS = 11,
  PF_ERRORS_BATTER_REACHES = 14,
  PF_CHANCES_BY_BAND = 28,  // 28..33
  PF_MADE_BY_BAND = 34      // 34..39
};

// Services of the other parts of the engine that these operations call. Each
// starts null (nothing happens) until its part installs it.
struct BASES_SERVICES {
  // The game-record check of a play for a player (record event kind).
  static void (*check_game_records)(GAME* game, PLAYER* player, int kind);
  // The steal attempt on the pitch for the runners still going.
  static void (*steal_on_pitch)(GAME* game, int value);
  // The ball marker on the field diagram.
  static void (*place_ball_marker)(GAME* game, int mode, int32 location);
  // A streak of the player (kind, value) with its achievement.
  static void (*update_streak)(GAME* game, PLAYER* player, int kind, int value);
  // The player's short batting line of this plate appearance.
  static SHORT_BATTING_STATS* (*make_short_batting_line)(GAME* game, PLAYER* batter, bool new_line);
  // The game's type lets manager achievements be given.
  static bool (*counts_for_achievements)(const GAME* game);
  // A manager achievement of this game for the human manager.
  static void (*award_manager_achievement)(GAME* game, int32 manager_id, PLAYER* player, int note_code,
                                           const RUFT_STRING& text, const RUFT_STRING& extra_text);
  // Developer tallies (only with the developer tools on): kind 0 putout,
  // 1 assist, 2 intentional walk; a and b the tally's keys.
  static void (*developer_tally)(GAME* game, int kind, int a, int b);
  // The league's double-play and outfield-assist totals (under its totals
  // lock). which: 0 double play, 1 second double play total, 2 outfield assist.
  static void (*league_total)(GAME* game, int which);
};
