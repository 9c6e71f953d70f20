// Play events and their narration. Everything that happens on the field is
// announced through narrate with an event kind (1000..1040) and up to five
// values. narrate forwards the event to the 3D movement generator when the
// game has a 3D view, adds its short line to the text game log when the game
// keeps one, and writes the play-by-play in the mode of the "PbP Detail"
// setting: the long commentary ("Full Detail") or the short line with its
// detail ("Short PbP"). Lineup introductions, half-inning ends, the
// extra-inning runner and after-play remarks are told by the text engine's
// phrase builders (text_engine.h) in both modes.
#pragma once

#include "ruft_types.h"

class GAME;

// Play-event kinds (prefixed so that the engine's own enums of the same
// numbers can sit beside them).
enum PLAY_EVENT : int {
  PLAY_EVENT_FIRST = 1000,
  PLAY_EVENT_CALLED_STRIKE = 1000,
  PLAY_EVENT_SWINGING_STRIKE = 1001,
  PLAY_EVENT_BALL = 1002,
  PLAY_EVENT_FOUL_BALL = 1003,            // 1: ball in play for the fielders
  PLAY_EVENT_STRIKEOUT = 1004,            // 1: 0 plain, 1 WP, 2 PB, 3 out 2-3, 4/5 ejected
  PLAY_EVENT_WALK = 1005,                 // 1: intentional
  PLAY_EVENT_CATCHER_INTERFERENCE = 1006,
  PLAY_EVENT_HIT_BY_PITCH = 1007,         // 1: the batter charges the mound
  PLAY_EVENT_SINGLE = 1008,
  PLAY_EVENT_DOUBLE = 1009,
  PLAY_EVENT_DOUBLE_COMPLETED = 1010,     // long only
  PLAY_EVENT_TRIPLE = 1011,
  PLAY_EVENT_HOME_RUN = 1012,             // 1: inside the park
  PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE = 1013,
  PLAY_EVENT_FLY_OUT = 1014,
  PLAY_EVENT_DOUBLE_PLAY = 1015,
  PLAY_EVENT_TRIPLE_PLAY = 1016,
  PLAY_EVENT_ERROR = 1017,
  PLAY_EVENT_RUNNER_ADVANCES = 1018,
  PLAY_EVENT_EXTRA_BASE_TRY = 1019,       // long only
  PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT = 1020,
  PLAY_EVENT_STEAL = 1021,
  PLAY_EVENT_BALK = 1022,
  PLAY_EVENT_WILD_PITCH = 1023,
  PLAY_EVENT_PASSED_BALL = 1024,
  PLAY_EVENT_PICKOFF_THROW = 1025,
  PLAY_EVENT_CATCHER_PICKOFF_THROW = 1026,
  PLAY_EVENT_BUNT = 1027,
  PLAY_EVENT_NEW_BATTER_OR_RUNNER = 1028,
  PLAY_EVENT_NEW_PITCHER = 1029,
  PLAY_EVENT_NEW_FIELDER = 1030,
  PLAY_EVENT_GAME_INTRO = 1031,
  PLAY_EVENT_HALF_INNING_OVER = 1033,
  PLAY_EVENT_HALF_INNING_START = 1034,
  PLAY_EVENT_PLAY_REMARK = 1035,
  PLAY_EVENT_ODD_PLAY = 1036,
  PLAY_EVENT_GAME_RECORD = 1037,          // long only
  PLAY_EVENT_MILESTONE = 1038,            // long only
  PLAY_EVENT_RUNNER_HOLDS = 1039,         // 3D only
  PLAY_EVENT_EXTRA_INNING_RUNNER = 1040,
  PLAY_EVENT_LAST = 1040
};

// Announces a play event. Values a caller does not give are 0.
void narrate(GAME* game, int event, int v1 = 0, int v2 = 0, int v3 = 0, int v4 = 0, int v5 = 0);

// The parts of narration that other code provides. Each hook starts null
// (nothing happens) unless said.
struct NARRATION_HOOKS {
  // The short line of an event (make_short_line): builds it in pbp_text and
  // hands it to add_short_line. The short-lines code installs it.
  static void (*make_short_line)(GAME* game, int event, int v1, int v2, int v3, int v4, int v5);
  // The long commentary of an event ("Full Detail"); the commentary code
  // installs it. Null: the event writes no long commentary.
  static void (*full_detail)(GAME* game, int event, int v1, int v2, int v3, int v4, int v5);
  // The 3D movement generator's entry for an event (game with a 3D view).
  static void (*generate_movement)(GAME* game, int event, int v1, int v2, int v3, int v4, int v5);
  // The game view's line timing: computes show_time of the current lines and
  // returns their reading time in seconds. Null: 0.
  static float (*line_timing)(GAME* game, int mode);
};

// The step's play-event service (GAME_STEP_SERVICES::play_event) as narrate.
void narrate_step_event(GAME* game, int32 event, int32 value);
// Installs narrate as the step's play-event service.
void install_narration();

// Crowd reactions of the 3D play presentation; they queue the crowd's sound
// cues with queue_game_sound. Each calls its hook; a null hook does nothing.
struct CROWD_SOUND_HOOKS {
  static void (*anticipation)(GAME* game, int level);
  static void (*reaction)(GAME* game, int level, int flag);
  static void (*reaction_to_out)(GAME* game, int kind);
  static void (*reaction_to_hit)(GAME* game, int bases);
};
void crowd_anticipation(GAME* game, int level);
void crowd_reaction(GAME* game, int level, int flag);
void crowd_reaction_to_out(GAME* game, int kind);
void crowd_reaction_to_hit(GAME* game, int bases);
