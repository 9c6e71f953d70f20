// Fly outs: a ball caught in the air (fly ball, pop-up or line drive) that
// ends the plate appearance. Besides the out itself the handler picks the
// description code of the catch, may turn a line drive with two runners
// going into a triple play (one in ten of the infield ones unassisted),
// tries to double off one runner caught away from his base, offers the lead
// runner the tag-up, credits a sacrifice fly and gives the fielder of a hard
// catch an injury chance. A dropped catch is the fielding-error check's play:
// when it finds an error the handler stops.
//
// Draws come from the calling thread's generator, so the same seed plays the
// same catch.
#pragma once

#include "game.h"
#include "ruft_string.h"
#include "ruft_types.h"

// The handler of pa_result 5 (PLAY_HOOKS::result_handlers[5]).
void handle_fly_out(GAME* game);

// Description codes the fly out leaves in hit_description.
constexpr int FLY_DESC_AT_THE_WALL = 1;     // a home run taken away; an infielder's lunge
constexpr int FLY_DESC_RUNNING = 2;         // a hard running catch
constexpr int FLY_DESC_DIVING = 3;          // a hard diving catch
constexpr int FLY_DESC_ROUTINE = 4;         // pop-up or easy fly
constexpr int FLY_DESC_SHOESTRING = 7;      // a line drive caught at the shoetops

// Values of play events 1015 (double play) and 1016 (triple play).
constexpr int FLY_DP_UNASSISTED = 26;
constexpr int FLY_DP_ASSISTED = 27;
constexpr int FLY_TP_ASSISTED = 28;
constexpr int FLY_TP_UNASSISTED = 29;
// Post-game note codes of the triple plays.
constexpr int NOTE_TRIPLE_PLAY = 232;
constexpr int NOTE_UNASSISTED_TRIPLE_PLAY = 233;

// ---- Pure parts, usable on their own.

// The wall location of a home run taken away: outfield codes 44..77 map to
// 90..97, any other code to 93.
int32 wall_location_of(int32 location);
// The triple-play value and scale of a line drive (rating: the catching
// fielder's position rating).
struct TRIPLE_PLAY_CHANCE {
  int value = 0;
  int scale = 10000;
};
TRIPLE_PLAY_CHANCE triple_play_chance(int rating, bool first_going, bool second_going, int flight_class,
                                      bool infielder);
// The %bpstr of the assisted triple play's note: "5-4-3" with repeats left
// out ("4-3" when the fielder is the receiver).
RUFT_STRING triple_play_positions_text(int fielder, int receiver, int relay);
// The double-off percent P = round(line double-play frequency x the league's
// line-drive double-play factor).
int line_double_play_percent(int frequency, double league_factor);

// What the fly out reads of a player.
struct FLY_OUT_PLAYER_VALUES {
  int speed = 100;        // in-game speed
  int baserunning = 100;  // in-game baserunning rating
  int outfield_arm = 100; // in-game outfield arm
};
FLY_OUT_PLAYER_VALUES get_fly_out_player_values(const GAME* game, const PLAYER* player);

// Services of other parts of the engine; each starts null and a null hook
// does what is noted.
struct FLY_OUT_SERVICES {
  // Sets runners_hold and runner_breaks before the catch is played out (the
  // hits' decision for balls in the air). Null: decide_runner_breaks
  // (hits.h).
  static void (*decide_runner_breaks)(GAME* game);
  // The tag-up of the runner on base (0-2) with no play made on him when
  // infield_hit is set; true when he advanced (the decision moves him
  // itself). Null: HITS_SERVICES::advance_base_close (the baserunning
  // decisions install theirs there); he holds when that is null too.
  static bool (*advance_base_close)(GAME* game, int base);
  // Player values. Null: the fielder choice's speed and baserunning and the
  // player's outfield arm rating.
  static void (*player_values)(const GAME* game, const PLAYER* player, FLY_OUT_PLAYER_VALUES* values);
  // The league's line-drive double-play factor. Null: the league's
  // ldp_modifier (1.0 without a league).
  static double (*line_double_play_factor)(const GAME* game);
  // A team's tagged name for a note. Null: the team's name.
  static RUFT_STRING (*team_name_tag)(const GAME* game, int side);
  // The developer tools are on / a developer tally. Null: off / nothing.
  static bool (*developer_tools)();
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

constexpr const char* TALLY_FLY_TRIPLE_PLAYS = "Flyball triple plays";
constexpr const char* TALLY_FLY_DOUBLE_OFFS = "Runners doubled off by fielder and receiver";

// Engine settings (engine.cfg, percent, 100 neutral).
constexpr const char* SETTING_TRIPLE_PLAY_FREQUENCY = "GAME_TRIPLE_PLAY_FREQUENCY";
constexpr const char* SETTING_LINE_DOUBLE_PLAY_FREQUENCY = "GAME_LINE_DOUBLE_PLAY_FREQUENCY";

// Installs the fly-out handler (install_play_resolution).
void install_fly_outs();
