// WM_PAGE_MANAGER: the screen's areas, their pages and history, page changes
// with transitions, and the per-frame monitor of the user interface.
//
// Each area has one root (a WM_MANAGER) under which the objects of its
// current page live, a history of up to 20 page records and one pending
// record (the page to show at the next page change). There is exactly one
// page manager (the_page_manager); the game's own derives from it.
#pragma once

#include "image.h"
#include "ruft_types.h"
#include "timing_trace.h"
#include "wm/wm_screen_object.h"

class WM_MANAGER;
class WM_PAGE_MANAGER;

// Action codes answered by WM_CALLBACK, monitor, animate, a page's monitor
// function and WM_PAGE_MANAGER::monitor.
enum : int {
  WMM_NONE = 0,
  WMM_HANDLED = 1,
  WMM_CLOSE_DIALOG = 2,
  WMM_CLOSE_ALL_DIALOGS = 3,
  WMM_CLOSE_POPUP = 4,
  WMM_REFRESH_PAGE = 5,
  WMM_REFRESH_ALL_PAGES = 6,
  WMM_REBUILD_PAGE = 7,
  WMM_REBUILD_ALL_PAGES = 8,
  WMM_CLOSE_ALL_POPUPS = 9,
  WMM_GOTO_PAGE = 10,
  WMM_MIX_TO_PAGE = 11,
  WMM_FADE_IN_PAGE = 12,
  WMM_GREYFADE_IN_PAGE = 13,
  WMM_FADE_OUT_IN_PAGE = 14,
  WMM_GREYFADE_OUT_IN_PAGE = 15,
  WMM_FADE_OUT_PAGE = 16,
  WMM_GREYFADE_OUT_PAGE = 17,
  WMM_SLIDE_OVER_RANDOM_TO_PAGE = 18,
  WMM_SLIDE_OVER_LEFT_TO_PAGE = 19,
  WMM_SLIDE_OVER_RIGHT_TO_PAGE = 20,
  WMM_SLIDE_OVER_UP_TO_PAGE = 21,
  WMM_SLIDE_OVER_DOWN_TO_PAGE = 22,
  WMM_SLIDE_AWAY_RANDOM_TO_PAGE = 23,
  WMM_SLIDE_AWAY_LEFT_TO_PAGE = 24,
  WMM_SLIDE_AWAY_RIGHT_TO_PAGE = 25,
  WMM_SLIDE_AWAY_UP_TO_PAGE = 26,
  WMM_SLIDE_AWAY_DOWN_TO_PAGE = 27,
  WMM_SCROLL_RANDOM_TO_PAGE = 28,
  WMM_SCROLL_LEFT_TO_PAGE = 29,
  WMM_SCROLL_RIGHT_TO_PAGE = 30,
  WMM_SCROLL_UP_TO_PAGE = 31,
  WMM_SCROLL_DOWN_TO_PAGE = 32,
  WMM_CLOSE_DIALOG_REFRESH_PAGE = 33,
  WMM_REBUILD_PAGE_CLOSE_DIALOGS = 34,
  WMM_CLOSE_DIALOG_REFRESH_ALL_PAGES = 35,
  WMM_REBUILD_ALL_PAGES_CLOSE_DIALOGS = 36,
  WMM_SCROLL_CONTENTS_LEFT_TO_PAGE = 37,
  WMM_SCROLL_CONTENTS_RIGHT_TO_PAGE = 38,
  WMM_SCROLL_CONTENTS_UP_TO_PAGE = 39,
  WMM_SCROLL_CONTENTS_DOWN_TO_PAGE = 40
};

// Name of an action code ("WMM_GOTO_PAGE"), "" for values without a name.
const char* get_action_code_name(int code);
// Whether the code starts a page change (10-32, 37-40).
bool is_page_change_code(int code);

// Functions of a page record.
typedef void (*WM_PAGE_SETUP_FUNCTION)(WM_PAGE_MANAGER* page_manager);
typedef void (*WM_PAGE_DESTROY_FUNCTION)(void** object_field);
typedef int (*WM_PAGE_MONITOR_FUNCTION)();
typedef bool (*WM_PAGE_SAME_FUNCTION)(void* object_a, void* object_b);
typedef void (*WM_PAGE_LEAVE_FUNCTION)();

constexpr int WM_PAGE_HISTORY_SIZE = 20;
constexpr int WM_SCREEN_IMAGE_COUNT = 64;

struct WM_PAGE_RECORD {
  WM_PAGE_SETUP_FUNCTION setup = nullptr;
  WM_PAGE_DESTROY_FUNCTION destroy = nullptr;
  WM_PAGE_MONITOR_FUNCTION page_monitor = nullptr;
  WM_PAGE_SAME_FUNCTION same_page = nullptr;
  WM_PAGE_LEAVE_FUNCTION leave = nullptr;
  bool keep_in_history = false;
  void* object = nullptr;
  int32 id = 0;
  bool is_page_object = false;

  // All fields null/false and a fresh unique id (no two empty records match).
  void empty();
  // destroy(&object) when destroy is set, then empty.
  void reset();
  // Empty without destroy (the contents moved elsewhere).
  void clear() { empty(); }
};

// Same functions and id, then same_page (when set) or equal object pointers.
bool same_page_record(const WM_PAGE_RECORD& a, const WM_PAGE_RECORD& b);

struct WM_PAGE_AREA {
  WM_PAGE_AREA();   // empty records, a new root, reset
  ~WM_PAGE_AREA();  // reset, the root deletes its popups and children and is deleted
  WM_PAGE_AREA(const WM_PAGE_AREA&) = delete;
  WM_PAGE_AREA& operator=(const WM_PAGE_AREA&) = delete;

  WM_MANAGER* root = nullptr;
  WM_PAGE_RECORD history[WM_PAGE_HISTORY_SIZE];
  WM_PAGE_RECORD pending;
  int32 current = 0;
  int32 history_count = 1;
  int32 history_target = -1;
  bool clear_request = false;
  bool redisplay_request = false;
  bool rebuild_request = false;

  WM_PAGE_RECORD& current_record() { return history[current]; }
};

class WM_PAGE_MANAGER {
public:
  WM_PAGE_MANAGER(int16 area_count, int key_queue_size);
  virtual ~WM_PAGE_MANAGER();
  WM_PAGE_MANAGER(const WM_PAGE_MANAGER&) = delete;
  WM_PAGE_MANAGER& operator=(const WM_PAGE_MANAGER&) = delete;

  // Slot 0: from the last area to the first, the first object other than an
  // area root; else the last hit area root; else null.
  virtual WM_SCREEN_OBJECT* find_object(WM_OBJECT_PREDICATE predicate, void* argument);
  WM_SCREEN_OBJECT* find_object_at(int16 px, int16 py);

  // The screen image (set up at the screen's size, the screen invalidated);
  // null outside 0-63.
  IMAGE* get_screen_image(int screen);
  void get_display_rect(int16* left, int16* top, int16* right, int16* bottom);

  void set_pending_page(int area, WM_PAGE_SETUP_FUNCTION setup, WM_PAGE_DESTROY_FUNCTION destroy,
                        void* object, WM_PAGE_MONITOR_FUNCTION page_monitor, bool keep_in_history,
                        int32 id, WM_PAGE_LEAVE_FUNCTION leave);
  void change_page(int area);
  void goto_page(int area);
  // area -1 = the current area; areas out of range are ignored.
  void go_to_history(int index, int area = -1);
  void clear_history(int area = -1);
  void remove_history_entry(int index, int area = -1);
  void close_all_dialogs(bool immediate);
  void reset_area(WM_PAGE_AREA* area);

  // One frame; answers the action code left after carrying it out.
  int monitor(bool blit);
  // The transition (or plain page change) of an action code for area a.
  void run_transition(int code, int area);

  // Tab walk.
  bool focus_next();
  bool focus_previous();
  bool focus_area_forward();
  bool focus_area_backward();
  void collect_focus_candidates(WM_SCREEN_OBJECT* tree, bool* seen, WM_SCREEN_OBJECT** first,
                                WM_SCREEN_OBJECT** last, WM_SCREEN_OBJECT** previous,
                                WM_SCREEN_OBJECT** next);

  // Area access (null / area 0 rules: index -1 = current area).
  WM_PAGE_AREA* get_area(int area);
  WM_MANAGER* get_area_root(int area);
  void set_current_area(int area);
  void shutdown_areas();

  // --- fields ---
  WM_SCREEN_OBJECT* current_root = nullptr;
  IMAGE screen_images[WM_SCREEN_IMAGE_COUNT];
  WM_PAGE_AREA* areas = nullptr;
  int16 area_count = 0;
  int16 current_area = 0;
  int32 transition_time = 700;
  // Simulated mouse for the frame (-1 = none).
  int16 sim_mouse_x = -1, sim_mouse_y = -1;
  bool sim_mouse_left = false;
  int16 stored_screen_width = 0, stored_screen_height = 0;
  int8 cursor_request = 0;

private:
  void run_setup(WM_PAGE_AREA* area);     // the current setup, timed, then focus_next
  void request_busy_cursor();
  void drop_focus_if_unclaimed();
  void transition_fade(int code, int area);
  void transition_slide(int code, int area);
  void transition_scroll_contents(int code, int area);
  void draw_with_marks();
  void walk_focus(bool* seen, WM_SCREEN_OBJECT** first, WM_SCREEN_OBJECT** last,
                  WM_SCREEN_OBJECT** previous, WM_SCREEN_OBJECT** next);
};

extern WM_PAGE_MANAGER* the_page_manager;

// Window-manager settings.
extern bool cursor_shapes_enabled;      // true
extern bool screen_tracking_enabled;    // true
extern bool busy_cursor_enabled;        // true
extern int8 current_cursor_shape;       // -1 at start
extern bool wm_shut_down;               // set by wm_shutdown

// Page-change traces ("WM_PAGE_MANAGER - Changing page" and "change_page()").
extern RUFT_TASK_TIMING_TRACE page_change_trace;
extern RUFT_TASK_TIMING_TRACE change_page_trace;

// Shut-down callback of the application thread: shuts the areas down, then
// the page tool manager (through its hook), then sets wm_shut_down.
void wm_shutdown();
typedef void (*WM_SHUTDOWN_HOOK)();
void set_page_tool_manager_shutdown_hook(WM_SHUTDOWN_HOOK hook);

// Closes one dialog popup for close_all_dialogs: the dialog class installs
// it (immediate flag, then its animated close). Without it the dialog's owner
// removes and deletes the popup at once.
typedef void (*WM_DIALOG_CLOSE_HOOK)(WM_SCREEN_OBJECT* dialog, bool immediate);
void set_dialog_close_hook(WM_DIALOG_CLOSE_HOOK hook);

// Walks the objects in a grid's cells (rows in use, row by row, cell by
// cell) for the focus walk; the grid class installs it.
typedef void (*WM_GRID_CELL_VISITOR)(WM_SCREEN_OBJECT* cell_object, void* context);
typedef void (*WM_GRID_FOCUS_WALK)(WM_SCREEN_OBJECT* grid, WM_GRID_CELL_VISITOR visit, void* context);
void set_grid_focus_walk(WM_GRID_FOCUS_WALK walk);

// Grey of a pixel (30 % red, 59 % green, 11 % blue), alpha unchanged.
colour grey_of(colour pixel);
