// A pitch that does not end the plate appearance (a ball, a strike that is
// not the third, a foul): its narration, the foul ball's flight (and now and
// then a dropped foul fly), the runners' steals on the pitch, and what can
// happen with the ball in the catcher's hands: a wild pitch, a passed ball, a
// blocked pitch in the dirt, the catcher's pickoff throw to first. Books the
// seconds an ordinary pitch takes. The count itself is the game step's.
#pragma once

#include "ruft_types.h"

class GAME;
class PLAYER;

// Plays the continuing pitch (GAME::pitch_result 0..3); true when it produced
// a play (runners moved, an out or an error, a long foul drive).
bool process_continuing_pitch(GAME* game);

// Installs process_continuing_pitch into the play resolution.
void install_continue_pitch();

// ---- Steps of the pitch, in the order they run.

// The foul ball of pitch result 3: where it goes, who chases it, the dropped
// foul fly. *chased (may be null) gets 1 when the fielders chase a fly or
// pop, else 0. True when the foul counts as a play (dropped fly, long drive).
bool play_foul_ball(GAME* game, int* chased);
// The playable foul fly; true when it was dropped (an error, the plate
// appearance goes on). *handled false: no playable fly this pitch.
bool play_foul_fly(GAME* game, bool* handled);
// The ordinary foul; *chased as above.
void play_ordinary_foul(GAME* game, int* chased);
// The pitcher's wild-pitch value w (may adjust *catcher, the catcher value c).
int wild_pitch_value(GAME* game, int* catcher);
// The catcher value c before the condition adjustment.
int catcher_value(GAME* game);
// Wild pitch check and play; true when the pitch was a wild pitch.
bool check_wild_pitch(GAME* game, int w);
// Passed ball, blocked pitch or pickoff throw; true when a play happened.
bool check_passed_ball(GAME* game, int c);
// The catcher's pickoff throw to first; true when a throw was made.
bool catcher_pickoff_throw(GAME* game);
// Books the seconds of an ordinary pitch.
void add_ordinary_pitch_time(GAME* game);

// Fixed locations of the playable foul flies and the ordinary fouls.
constexpr int32 FOUL_FLY_RIGHT_FIELD = 75;
constexpr int32 FOUL_FLY_LEFT_FIELD = 54;
constexpr int32 FOUL_FLY_FIRST_BASE = 18;
constexpr int32 FOUL_FLY_THIRD_BASE = 34;

// Seconds of the plays on a continuing pitch.
constexpr int32 PITCH_SECONDS_WILD_PITCH = 45;
constexpr int32 PITCH_SECONDS_BLOCKED = 25;
constexpr int32 PITCH_SECONDS_PICKOFF_ERROR = 55;
constexpr int32 PITCH_SECONDS_PICKOFF_OUT = 45;
constexpr int32 PITCH_SECONDS_PICKOFF_SAFE = 25;
constexpr int32 PITCH_SECONDS_STEAL = 25;

// Play events: narration.h's PLAY_EVENT codes.

// What the pitch reads of a player. The defaults read the stored ratings and
// the in-game state; the in-game player code may replace them.
struct CONTINUE_PITCH_PLAYER {
  int wild_pitch = 0;          // pitcher's wild-pitch rating
  int catcher_ability = 0;     // catcher-ability rating
  int catcher_experience = 0;  // experience at catcher
  int arm = 0;                 // in-game arm value
  int condition = 100;         // 100 fresh
  int infield_error = 0;
  int outfield_error = 0;
  int speed = 100;             // in-game speed, 100 average
  int baserunning = 0;         // in-game baserunning value
  int power = 0;
  int bats = 1;                // 1 right, 2 left, 3 switch
  int tempo_code = 0;          // pitcher's tempo code
};
CONTINUE_PITCH_PLAYER get_continue_pitch_player(const GAME* game, const PLAYER* player);

// The services of other parts of the play engine that the pitch calls. Each
// starts null; a null hook does what is noted.
struct CONTINUE_PITCH_HOOKS {
  // The runners' stolen-base attempts on the pitch (mode 0); true when a
  // play happened. Null: no steal.
  static bool (*steal_attempt)(GAME* game, int mode);
  // The batted-ball set-up for a chosen location. Null: ball_location,
  // ball_sector, ball_zone and ball_depth from the location tables.
  static void (*set_up_batted_ball)(GAME* game, int32 location);
  // The ball marker of the field diagram. Null: nothing.
  static void (*place_ball_marker)(GAME* game, int kind, int32 location);
  // The fielder set-ups of a ball in play (fielder, difficulty, retrieving
  // outfielder). Null: nothing.
  static void (*set_up_fielders)(GAME* game);
  // Re-draws the pitch's location class (mode 0 wild pitch, 1 passed or
  // blocked, 3 passed on a called strike). Null: nothing.
  static void (*choose_pitch_cell)(GAME* game, int mode);
  // Tells the 3D movement generator of a wild pitch or passed ball. Null:
  // nothing.
  static void (*tell_3d_view)(GAME* game, int32 event);
  // Player values. Null: get_continue_pitch_player's defaults.
  static void (*player_values)(const GAME* game, const PLAYER* player, CONTINUE_PITCH_PLAYER* values);
  // A fielder's natural rating at a position (without the experience
  // factor). Null: the one the game set-up stored without it.
  static int (*natural_position_rating)(const GAME* game, const PLAYER* player, int position);
  // The game's two tempo values added to a pitch's seconds. Null: 0 and 0.
  static void (*tempo_values)(const GAME* game, int* first, int* second);
};
