// Scorer's notes written while a play is resolved, whether or not anybody
// watches: the scoring line (how a plate appearance or a base-running event
// ended, with the runners who scored), which becomes the game's last scoring
// line and, when runs scored, a scoring update on the world's game ticker;
// the batter's notable games as further ticker items; and the outfield-assist
// note of the box score.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"
#include "world.h"

class GAME;
class PLAYER;

// One item of the world's game ticker (WORLD::live_ticker, owned and saved
// by the world). Its fields:
//   text          the shown text
//   values_a[0,1] score: runs of the away and home side after the play
//   values_a[2]   side: the side the item belongs to (0 away, 1 home)
//   values_b[0,1] team_ids: ids of the away and home teams
//   value_c       inning
//   flag          is_scoring_update: 1 for scoring updates, 0 otherwise
//   value_d       league_id
using TICKER_ITEM = LIVE_TICKER_ITEM;

// Named access to the ticker item's fields.
inline int16& ticker_score(TICKER_ITEM& item, int side) { return item.values_a[side == 0 ? 0 : 1]; }
inline int16& ticker_side(TICKER_ITEM& item) { return item.values_a[2]; }
inline int32& ticker_team_id(TICKER_ITEM& item, int side) { return item.values_b[side == 0 ? 0 : 1]; }
inline int16& ticker_inning(TICKER_ITEM& item) { return item.value_c; }
inline uint8& ticker_is_scoring_update(TICKER_ITEM& item) { return item.flag; }
inline int32& ticker_league_id(TICKER_ITEM& item) { return item.value_d; }

// The world's ticker is shown (WORLD::ticker_on); false without a world.
bool is_game_ticker_on(const GAME* game);

// The scoring line of a play. outcome: a plate-appearance result code 1..11
// or a play-event kind (1017, 1021..1026, 1036); detail, a and b refine it:
//   1 strikeout   detail 1 WP, 2 PB, 3 thrown out 2-3
//   2 walk        detail 1 intentional
//   3, 4 grounder b 1 sacrifice; a 1 fielder's choice; detail 1 DP, 2 TP
//   5 air out     a 1 sacrifice fly; detail 1 DP, 2 TP
//   6 single      detail 1 out at second, 2 runner hit by the ball
//   7 double      detail 1 out at third
//   1017 error    detail 0 reaches on an error, else fielder's choice
//   1021 steal    detail = base stolen 1..3, a 1 caught
//   1025, 1026    detail 1 error on the throw
//   1036 odd play detail 0 missed first, a 0 out at second
// Nothing happens while the ticker is off.
void add_scoring_line(GAME* game, int outcome, int detail = 0, int a = 0, int b = 0);

// "(runner at 2nd base)" behind the fielder's last name in the fielding
// side's box-score note. fielder_position 0: no name; base_index 0..2 first
// to third, 3 home. Nothing for a simulated copy.
void add_outfield_assist_note(GAME* game, int fielder_position, PLAYER* runner, int base_index);

// A ticker item about the game for side (negative: 1): the side's team
// abbreviation and ": " in front (not for a text starting with "Final - "),
// person and team links reduced to their names, the score with the runs of
// the play being resolved. The text is rewritten in place (links to tags).
// Nothing while the ticker is off.
void add_game_ticker_item(GAME* game, int side, RUFT_STRING* text);
