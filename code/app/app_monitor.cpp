#include "app_monitor.h"

#include <pthread.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app_settings.h"
#include "database.h"
#include "global_objects.h"
#include "loading_settings.h"
#include "input.h"
#include "progress_dialog.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "wm/wm_page_manager.h"

APP_MONITOR_STATE app_monitor_state;
APP_MONITOR_HOOKS app_monitor_hooks;

namespace {

int64 wall_clock_seconds()
{
  if (app_monitor_hooks.wall_clock_seconds)
    return app_monitor_hooks.wall_clock_seconds();
  return static_cast<int64>(::time(nullptr));
}

uint64 clock_microseconds()
{
  if (app_monitor_hooks.clock_microseconds)
    return app_monitor_hooks.clock_microseconds();
  using namespace std::chrono;
  return static_cast<uint64>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void sleep_milliseconds(int ms)
{
  if (app_monitor_hooks.sleep_milliseconds)
    app_monitor_hooks.sleep_milliseconds(ms);
  else if (ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint32 last_input_seconds()
{
  return app_monitor_hooks.last_input_time ? app_monitor_hooks.last_input_time() : get_last_input_time();
}

bool game_loaded()
{
  if (app_monitor_hooks.game_loaded)
    return app_monitor_hooks.game_loaded();
  return current_database && current_database->database_loaded;
}

bool pass_running() { return global_thread_pool && global_thread_pool->pending_pieces.load() > 0; }

// Step 3: play time without idle time.
void count_play_time()
{
  APP_MONITOR_STATE& s = app_monitor_state;
  const int64 now = wall_clock_seconds();
  if (now != s.last_seen_time) {
    if (!s.idle && s.last_seen_time != 0)
      s.play_seconds += static_cast<int32>(now - s.last_seen_time);
    s.last_seen_time = now;
  }
  const uint32 last_input = last_input_seconds();
  s.idle = static_cast<uint64>(last_input) + static_cast<uint64>(APP_IDLE_SECONDS) <
           static_cast<uint64>(now);
}

// Step 8: sleep the rest of the frame.
void pace_frame()
{
  APP_MONITOR_STATE& s = app_monitor_state;
  if (fps_rate == 1 || fps_rate <= 0)
    return;
  s.frame_start_us = clock_microseconds();
  const double elapsed = static_cast<double>(s.frame_start_us - s.previous_pacing_end_us) / 1000000.0;
  const double frame_time = 1.0 / static_cast<double>(fps_rate);
  if (frame_time > elapsed) {
    sleep_milliseconds(static_cast<int>((frame_time - elapsed) * 1000.0));
    s.previous_pacing_end_us = clock_microseconds();
  } else {
    s.previous_pacing_end_us = s.frame_start_us;
  }
}

void send_presence()
{
  RICH_PRESENCE* presence = app_monitor_state.rich_presence;
  if (!presence)
    return;
  if (presence->changed) {
    presence->changed = false;
    if (app_monitor_hooks.send_rich_presence) {
      const RICH_PRESENCE_UPDATE update{presence->state.c_str(), presence->details.c_str(),
                                        presence->start_time, 0, "varo24logo", "varo24logo_small",
                                        "", 1, 1, 0};
      app_monitor_hooks.send_rich_presence(update);
    }
  }
  if (app_monitor_hooks.run_rich_presence_callbacks)
    app_monitor_hooks.run_rich_presence_callbacks();
}

}  // namespace

void create_rich_presence()
{
  destroy_rich_presence();
  app_monitor_state.rich_presence = new RICH_PRESENCE;
  app_monitor_state.rich_presence->start_time = wall_clock_seconds();
}

void destroy_rich_presence()
{
  delete app_monitor_state.rich_presence;
  app_monitor_state.rich_presence = nullptr;
}

void set_pending_layout_change(int kind, uint8 flag, int value)
{
  app_monitor_state.layout_change_kind = kind;
  app_monitor_state.layout_change_flag = flag;
  app_monitor_state.layout_change_value = value;
}

int run_app_monitor(bool force_shutdown)
{
  APP_MONITOR_STATE& s = app_monitor_state;
  // 1. Forced stop (final: every later call stops too).
  if (force_shutdown)
    s.force_shutdown = true;
  if (s.force_shutdown) {
    log_trace("APP_FRAMEWORK::monitor", "force_shutdown is TRUE");
    // Only after memory really ran out: the start-up reserve was given back.
    if (use_oom_auto_save && app_monitor_hooks.memory_reserve_released &&
        app_monitor_hooks.memory_reserve_released() && game_loaded()) {
      if (app_monitor_hooks.save_incident_files)
        app_monitor_hooks.save_incident_files();
    }
    return 0;
  }
  // 2. Pending screen-layout change.
  const bool has_size = app_monitor_hooks.screen_has_size ? app_monitor_hooks.screen_has_size() : true;
  if (has_size && s.layout_change_kind != APP_LAYOUT_CHANGE_NONE && app_monitor_hooks.apply_layout_change &&
      app_monitor_hooks.apply_layout_change(s.layout_change_kind, s.layout_change_flag, s.layout_change_value))
    s.layout_change_kind = APP_LAYOUT_CHANGE_NONE;
  // 3. Play time.
  count_play_time();
  // 4. Background uploads.
  if (app_monitor_hooks.ftp_upload_step)
    app_monitor_hooks.ftp_upload_step();
  // 5. Rich presence.
  send_presence();
  // 6. Online connection.
  if (app_monitor_hooks.online_tick)
    app_monitor_hooks.online_tick();
  // 7. Card-mode team submission.
  if (s.card_mode_game && (s.submit_pending & 1) && s.card_account_status >= 2 &&
      app_monitor_hooks.kx_submit_team)
    app_monitor_hooks.kx_submit_team(false);
  // 8. Frame pacing.
  pace_frame();
  // 9. Deferred close of the progress bar.
  if (progress_deferred_close) {
    progress_deferred_close = 0;
    close_progress_bar();
  }
  // 10. One page-manager tick.
  int result = 0;
  if (app_monitor_hooks.page_manager_tick)
    result = app_monitor_hooks.page_manager_tick();
  else if (the_page_manager)
    result = the_page_manager->monitor(true);
  return result == -1 ? 0 : 1;
}

// ---------------------------------------------------------------------------

void progress_bar_set(const char* text, bool step, int position, bool force_redraw)
{
  VARO_PROGRESS_BAR_DIALOG* dialog = progress_dialog;
  if (!dialog)
    return;
  if (position != -1) {
    dialog->set_position(position, false);
    dialog->refresh(false);
  } else if (step) {
    dialog->step(true);
  }
  next_progress_hint();
  dialog->set_hint(progress_hint_text.c_str(), true);
  if (text)
    dialog->set_message(text, force_redraw);
  refresh_screen_throttled();
}

void set_progress_bar_position(int position)
{
  VARO_PROGRESS_BAR_DIALOG* dialog = progress_dialog;
  if (!dialog)
    return;
  if (!pass_running() && next_progress_hint())
    dialog->set_hint(progress_hint_text.c_str(), true);
  dialog->set_position(position, false);
  dialog->refresh(false);
}

void step_progress_bar()
{
  VARO_PROGRESS_BAR_DIALOG* dialog = progress_dialog;
  if (!dialog)
    return;
  if (pass_running()) {
    // Possibly a worker thread: touch the numbers only, under the dialog's
    // lock, and let the waiting thread redraw.
    lock_mutex(dialog->mutex);
    if (dialog->position < dialog->maximum)
      ++dialog->position;
    else
      dialog->position = dialog->maximum;
    unlock_mutex(dialog->mutex);
    global_thread_pool->notify_piece_done();
    return;
  }
  if (next_progress_hint())
    dialog->set_hint(progress_hint_text.c_str(), true);
  dialog->step(true);
  refresh_screen_throttled();
}

bool progress_bar_cancel_requested()
{
  VARO_PROGRESS_BAR_DIALOG* dialog = progress_dialog;
  if (!dialog)
    return false;
  if (dialog->cancel_requested())
    return true;
  if (!key_queue.keys)
    reset_key_buffer(10);
  if (!dialog->cancellable)
    return false;
  refresh_screen_throttled();
  if (key_queue.last_raw_key == 53) {
    key_queue.last_raw_key = -1;
    return true;
  }
  return false;
}

namespace {
void forward_progress_text(const char* text, bool step, int position, bool force_redraw)
{
  progress_bar_set(text, step, position, force_redraw);
}
}  // namespace

void install_progress_bar_services() { set_progress_text_hook(forward_progress_text); }
