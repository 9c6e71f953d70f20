// The loading sequence, run once from the logo page's monitor on the
// application thread: patches, news and usage, the skin and the loading
// animation, the application settings, the basic game data and the
// completion mark of this start (crashed_on_startup back to 0).
#pragma once

#include "image.h"
#include "ruft_string.h"
#include "ruft_types.h"

class WM_ANIMATION;
class WM_SCREEN_OBJECT;

// Number of frames of the loading picture (one row of equal cells) and the
// time each frame shows.
constexpr int16 LOADING_FRAME_COUNT = 10;
constexpr int16 LOADING_FRAME_TIME = 50;

// APP_FRAMEWORK::logo_displaying: the whole sequence.
void logo_displaying();
// True once logo_displaying has run to its end in this run.
bool loading_sequence_completed();

// The keep-alive tick between long steps: counts the call, draws the
// animation when a new frame is due (unless the start-up animation is
// disabled), then one process_os_events pass. Also the progress callback of
// the skin loader and the face kit.
int loading_skin_callback(WM_SCREEN_OBJECT* animation);
// One tick with the loading animation (when it exists).
void loading_tick();

// The loading animation (null outside its steps). Its picture is the
// program-wide loading_image of global_objects.h.
extern WM_ANIMATION* loading_animation;
// Calls of loading_skin_callback and blits made by it (stop at 0xFFFFFFFF).
extern uint32 loading_callback_calls;
extern uint32 loading_callback_blits;
// Background colour the animation's rectangle is cleared with.
extern ::colour loading_background_colour;

// Loads "loading" from $MYCUSTDATA, else $MYAPPDATA, and builds the
// animation at (back-buffer width / 2 + 100, 70). False after the fatal stop
// when no picture loads (a test replaced the stop).
bool create_loading_animation();
void delete_loading_animation();

// ---- The skin
// Loads (or rebuilds) the named skin from the application and customizable
// data, calling progress(object) during long steps; true on success.
// GUI_SKIN::load unless a loader of its own is set (null restores it).
typedef void (*SKIN_PROGRESS_CALLBACK)(WM_SCREEN_OBJECT* object);
typedef bool (*GUI_SKIN_LOADER)(const char* skin_name, bool rebuild, const char* app_data_alias,
                                const char* cust_data_alias, SKIN_PROGRESS_CALLBACK progress,
                                WM_SCREEN_OBJECT* progress_object);
void set_gui_skin_loader(GUI_SKIN_LOADER loader);
// The skin the sequence loaded ("" while none). The program-wide
// current_skin_name of the database (database_init.h) follows it.
const char* get_loaded_skin_name();
// Steps 8.7-8.10: CURRENT_SKIN, then "varo dark", then every skin folder in
// alphabetical order. False after a fatal stop (replaced by a test).
bool choose_and_load_skin();
// Step 8.4 (check_xml_file=) and 8.6 (build_skin=). False after a fatal stop.
bool run_check_xml_file_option();
bool run_build_skin_option();

// ---- Steps of later subsystems, registered as they join the program. A
// null member does nothing.
struct LOADING_SEQUENCE_STEPS {
  bool (*apply_screen_resolution)(int mode, int flag1, int flag2) = nullptr;
  void (*apply_team_colours)() = nullptr;
  void (*create_online_league_interface)() = nullptr;   // before the saved login is read
  void (*create_sound_manager)() = nullptr;             // GAME_SOUND
  void (*prepare_column_catalogues)() = nullptr;        // list-image widths of the table views
};
void set_loading_sequence_steps(const LOADING_SEQUENCE_STEPS* steps);  // null: none

// Everything of this file back to the state before the sequence (tests).
void reset_loading_sequence();
