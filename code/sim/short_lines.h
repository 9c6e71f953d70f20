// Short play lines: the scorer's one-line account of each play event (the
// count, what happened, the batted ball's type, location and exit velocity).
// Every event's line goes tagged to the text game log; in the "Short PbP"
// detail mode (short_detail set by narration for one event) the line, with
// the count after the pitch and the bat sounds, is the play-by-play itself.
// All composing happens in the game's working text; the finished line goes to
// the play-by-play sink (add_short_line) with its line kind.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class GAME;

// Line kinds handed to the sink.
enum SHORT_LINE_KIND : int {
  SHORT_LINE_TITLE = 1,   // half-inning opening, game over
  SHORT_LINE_LINEUP = 2,  // batter, pinch runner, new fielder, new pitcher, extra-inning runner
  SHORT_LINE_PLAY = 3,
  SHORT_LINE_FOOTER = 4,  // half-inning summary
};

// Composes and emits the short line of a play event (kind 1000..1040, the
// PLAY_EVENT_* codes of narration.h, with its values; values the event does not use are 0), or nothing when the
// event has no line.
void make_short_line(GAME* game, int kind, int value1 = 0, int value2 = 0, int value3 = 0, int value4 = 0,
                     int value5 = 0);

// Composes, without emitting, the foul-ball line into text: the count
// prefix, "Foul Ball, location: ..." and, in short detail with fewer than two
// strikes, the count after the pitch.
void make_foul_line(GAME* game, RUFT_STRING* text);

// Lineup lines (kind 2), called by the game step when players appear.
// The fielder now at position 2..9 ("Now at ..." / "Now in ..."); none: no line.
void add_new_fielder_line(GAME* game, int position);
// base 0: the batter ("Batting: " or "Pinch Hitting: "); 1..3: the pinch
// runner on that base.
void add_batter_line(GAME* game, int base);
// The pitcher, only while the game keeps its text log.
void add_pitcher_line(GAME* game);

// Pieces the lines share (exposed for the commentary and for tests).
// The scorer's notation of a ball location code 0..137 ("13", "15S", "23F",
// ..., "HP" translated, ..., "9LDFF"); "" for any other code.
const char* short_line_notation(int location_code);
// "%d-%d: " (" Pitch: " in short detail) of the count before the pitch.
void append_count_prefix(GAME* game, RUFT_STRING* text);
// ", count goes to B-S" (short detail only).
void append_count_after_pitch(GAME* game, RUFT_STRING* text, int balls, int strikes);
// " (type, notation, EV velocity)".
void append_batted_ball_detail(GAME* game, RUFT_STRING* text);
// The exit velocity: "N KM/H" with metric units, else "N.N MPH".
RUFT_STRING format_exit_velocity(int kmh, bool metric);
// The home-run distance: "N ft", or "N mt" (feet / 3.28, halves away from zero).
RUFT_STRING format_home_run_distance(int feet, bool metric);
// " U<fielder>" or " <fielder>-<receiver>".
void append_out_notation(GAME* game, RUFT_STRING* text);
// " <fielder>-<receiver>" or " <fielder>-<relay>-<receiver>".
RUFT_STRING make_throw_notation(GAME* game);

// The player-facing metric-units preference (distances in metres, speeds in
// km/h). Process-wide; the preferences page sets it.
extern uint8 use_metric_units;

// Puts make_short_line into the narration's short-line hook.
void install_short_lines();
