// The application monitor's per-frame housekeeping (forced stop, pending
// screen-layout change, play-time counting, background uploads, rich
// presence, online connection, card-mode team submission, frame pacing,
// deferred close of the progress bar, one page-manager tick) and the four
// progress-bar operations long work reports through.
//
// APP_FRAMEWORK::monitor calls run_app_monitor once per frame (with its
// forced-shutdown flag) and returns its answer: 1 keeps the main loop
// running, 0 ends it.
#pragma once

#include <cstdint>

#include "progress_feedback.h"
#include "ruft_string.h"
#include "ruft_types.h"

class WM_PAGE_MANAGER;

// Kind of "no pending layout change".
constexpr int APP_LAYOUT_CHANGE_NONE = 4;
// Seconds without input after which play time stops counting.
constexpr int64 APP_IDLE_SECONDS = 300;

struct RICH_PRESENCE {
  bool changed = false;
  int64 start_time = 0;        // seconds since 1970
  RUFT_STRING details;
  RUFT_STRING state{"Playing VARO"};
};

// One presence update as sent to the chat service.
struct RICH_PRESENCE_UPDATE {
  const char* state;
  const char* details;
  int64 start_timestamp;
  int64 end_timestamp;
  const char* large_image_key;
  const char* small_image_key;
  const char* party_id;
  int party_size;
  int party_max;
  int instance;
};

// The monitor also reads the program-wide settings fps_rate (app.cfg
// "fps_rate"; 1 = no pacing) and use_oom_auto_save.
struct APP_MONITOR_STATE {
  bool force_shutdown = false;
  int layout_change_kind = APP_LAYOUT_CHANGE_NONE;
  uint8 layout_change_flag = 0;
  int layout_change_value = 0;
  int64 last_seen_time = 0;
  bool idle = false;
  int32 play_seconds = 0;
  uint64 frame_start_us = 0;
  uint64 previous_pacing_end_us = 0;
  RICH_PRESENCE* rich_presence = nullptr;   // owned
  bool card_mode_game = false;
  uint8 submit_pending = 0;          // bit 0
  int32 card_account_status = 0;
};
extern APP_MONITOR_STATE app_monitor_state;

// Services of other parts of the program; null entries are skipped (or take
// the system's clocks).
struct APP_MONITOR_HOOKS {
  int64 (*wall_clock_seconds)() = nullptr;
  uint64 (*clock_microseconds)() = nullptr;
  void (*sleep_milliseconds)(int ms) = nullptr;
  // Wall-clock second of the last mouse or key input (get_last_input_time).
  uint32 (*last_input_time)() = nullptr;
  // The low-memory handler gave the start-up memory reserve back (memory
  // really ran out); null: never.
  bool (*memory_reserve_released)() = nullptr;
  // A game is loaded (null: the current database is loaded); copies its
  // .dat files into an incident folder (DATABASE::save_db_incident_files).
  bool (*game_loaded)() = nullptr;
  void (*save_incident_files)() = nullptr;
  // The screen-resolution change; true when applied.
  bool (*apply_layout_change)(int kind, uint8 flag, int value) = nullptr;
  bool (*screen_has_size)() = nullptr;
  void (*ftp_upload_step)() = nullptr;
  void (*send_rich_presence)(const RICH_PRESENCE_UPDATE& update) = nullptr;
  void (*run_rich_presence_callbacks)() = nullptr;
  void (*online_tick)() = nullptr;
  void (*kx_submit_team)(bool request) = nullptr;
  // The page-manager tick (null: monitor(true) on the_page_manager).
  int (*page_manager_tick)() = nullptr;
};
extern APP_MONITOR_HOOKS app_monitor_hooks;

// Creates the rich-presence record (start time now, "Playing VARO").
void create_rich_presence();
void destroy_rich_presence();
// Records a pending screen-layout change for the next monitor call.
void set_pending_layout_change(int kind, uint8 flag, int value);

// One monitor call; force_shutdown is the application's own flag (or'ed
// with app_monitor_state.force_shutdown).
int run_app_monitor(bool force_shutdown);

// ---- Progress bar (the one VARO_PROGRESS_BAR_DIALOG; all do nothing when
// none is open, and none opens it). set_progress_bar and
// refresh_screen_throttled are declared by progress_feedback.h, which every
// layer calls; install_progress_bar_services routes set_progress_bar into
// progress_bar_set below.
void progress_bar_set(const char* text, bool step, int position, bool force_redraw);
void set_progress_bar_position(int position);
void step_progress_bar();
bool progress_bar_cancel_requested();
void install_progress_bar_services();
