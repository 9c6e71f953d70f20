#include "progress_feedback_dialog.h"

#include "msgbox.h"

#include <cstdio>

#include "app_monitor.h"
#include "app_settings.h"
#include "blocking_msg_box.h"
#include "database.h"
#include "date_texts.h"
#include "file_helpers.h"
#include "global_objects.h"
#include "platform.h"
#include "progress_dialog.h"
#include "progress_feedback.h"
#include "random_numbers.h"
#include "thread_pool.h"
#include "translation.h"

bool (*progress_league_hint_generator)(RUFT_STRING* out) = nullptr;
uint32 progress_hint_shown_at = 0;
int8 league_hint_countdown = 0;
int32 progress_hint_position = 0;

PROGRESS_SINK_STATE INSTALL_GAME_FILES_PROGRESS::sink_state;
PROGRESS_SINK_STATE UNZIP_FILE_PROGRESS::sink_state;
PROGRESS_SINK_STATE ZIP_SINGLE_FILE_PROGRESS_TEXT_FEEDBACK::sink_state;

namespace {

constexpr uint32 k_ms_per_hint_character = 95;
constexpr uint32 k_report_interval_ms = 500;

bool later_than(uint32 now, uint32 since, uint32 interval)
{
  return int32(now - since) > int32(interval);
}

// Appends a generated hint to the developer log in the open game's folder.
void log_league_hint(const char* hint)
{
  if (!current_database || !current_database->game_folder)
    return;
  RUFT_STRING path(current_database->game_folder->get_path());
  if (!path.is_empty() && path.c_str()[path.get_byte_length() - 1] != '/')
    path.append("/");
  path.append(LEAGUE_HINTS_FILE_NAME);
  if (FILE* f = std::fopen(path.c_str(), "a")) {
    std::fputs(hint, f);
    std::fputs("\n", f);
    std::fclose(f);
  }
}

}  // namespace

bool rotate_progress_hint()
{
  const uint32 now = get_time_msec();
  uint32 due = k_ms_per_hint_character * uint32(progress_hint_text.get_length());
  if (language == LANGUAGE_KOREAN || language == LANGUAGE_JAPANESE || language == LANGUAGE_CHINESE)
    due *= 3;
  // A hint never shown (0) is due at once, whatever the clock reads.
  if (progress_hint_shown_at != 0 && !later_than(now, progress_hint_shown_at, due))
    return false;

  if (league_hint_countdown <= 0 && current_database && load_status == 2) {
    RUFT_STRING hint;
    const bool made = progress_league_hint_generator && progress_league_hint_generator(&hint);
    if (made) {
      progress_hint_text = hint;
      if (developer_tools_enabled)
        log_league_hint(hint.c_str());
    }
    league_hint_countdown = int8(random_int_1_to_n(4));
    if (made) {
      progress_hint_shown_at = now;
      return true;
    }
  } else if (league_hint_countdown > 0) {
    --league_hint_countdown;
  }

  if (progress_hint_position >= progress_hints.count) {
    progress_hint_position = 0;
    shuffle_list(&progress_hints);
  }
  auto* text = progress_hint_position < progress_hints.count
                   ? static_cast<RUFT_STRING*>(progress_hints.get(progress_hint_position))
                   : nullptr;
  if (text) {
    progress_hint_text = *text;
    ++progress_hint_position;
  } else {
    progress_hint_text.set("");
  }
  progress_hint_shown_at = now;
  return true;
}

void show_progress_count(int count, bool force)
{
  VARO_PROGRESS_BAR_DIALOG* dialog = progress_dialog;
  if (!dialog)
    return;
  rotate_progress_hint();
  dialog->set_hint(progress_hint_text.c_str(), true);
  RUFT_STRING line;
  line.format(dialog->count_format.is_empty() ? translate(TEXT_TYPE_INTERFACE, PROGRESS_COUNT_FORMAT)
                                              : dialog->count_format.c_str(),
              count);
  dialog->set_text(line.c_str(), force);
  refresh_screen_throttled();
}

void progress_pool_wait_refresh()
{
  VARO_PROGRESS_BAR_DIALOG* dialog = progress_dialog;
  if (!dialog)
    return;
  if (rotate_progress_hint())
    dialog->set_hint(progress_hint_text.c_str(), false);
  dialog->refresh(false);
}

void install_progress_feedback() { set_pool_wait_callback(&progress_pool_wait_refresh); }

namespace {
void dialogs_open_progress(const char* title, const char* hint)
{
  open_progress_bar(title, " ", 0, false, 0);
  if (progress_dialog && hint)
    progress_dialog->set_hint(hint, true);
}
bool dialogs_progress_open() { return progress_dialog != nullptr; }
void dialogs_progress_text(const char* text)
{
  if (progress_dialog)
    progress_dialog->set_text(text, false);
}
// Through the program's msgbox hook: the blocking box once it is installed,
// a trace line without a window.
void dialogs_ok_box(const char* title, const char* text) { ::msgbox(title, text, MSGBOX_OK); }
void dialogs_error_box(const char* text) { ::error_msgbox(text); }
}  // namespace

void install_shared_dialog_services()
{
  install_blocking_msg_box_hook();
  install_progress_bar_services();
  install_progress_feedback();
  install_utility_dialog_services();
}

void install_utility_dialog_services()
{
  utility_services.open_progress_window = &dialogs_open_progress;
  utility_services.progress_window_open = &dialogs_progress_open;
  utility_services.set_progress_text = &dialogs_progress_text;
  utility_services.progress_cancel_requested = &progress_bar_cancel_requested;
  utility_services.refresh_screen_throttled = &refresh_screen_throttled;
  utility_services.message_box = &dialogs_ok_box;
  utility_services.error_box = &dialogs_error_box;
}

// ---------------------------------------------------------------------------
// Sinks

bool PROGRESS_SINK::file_starting(const char*, int32 done, int32 total)
{
  const int percent = total > 0 ? int(int64(done) * 100 / total) : 0;
  bool abort = false;
  percent_done(percent, &abort);
  return !abort;
}

bool PROGRESS_SINK::percent_done(int percent, bool* abort)
{
  if (abort)
    *abort = false;
  const uint32 now = get_time_msec();
  const bool urgent = (percent >= 50 && !state.half_way) || (percent >= 90 && !state.nearly_done);
  if (!urgent && !later_than(now, state.last_report, k_report_interval_ms))
    return false;
  if (!state.half_way && percent >= 51)
    state.half_way = true;
  if (percent >= 91 && !state.nearly_done) {
    state.nearly_done = true;
  } else {
    if (percent < 50)
      state.half_way = false;
    if (percent < 90)
      state.nearly_done = false;
  }
  show(percent);
  refresh_screen_throttled();
  state.last_report = now;
  return true;
}

namespace {
void show_percent_text(const char* format, int percent)
{
  if (!progress_dialog)
    return;
  RUFT_STRING text;
  text.format(translate(TEXT_TYPE_INTERFACE, format), percent);
  set_progress_bar(text.c_str(), false, -1, false);
}
}  // namespace

void INSTALL_GAME_FILES_PROGRESS::show(int percent)
{
  show_percent_text("Installing game data. %d percent done, please wait...", percent);
}

void UNZIP_FILE_PROGRESS::show(int percent)
{
  show_percent_text("Unpacking zip file. %d percent done, please wait...", percent);
}

void ZIP_SINGLE_FILE_PROGRESS_TEXT_FEEDBACK::show(int percent)
{
  if (progress_dialog)
    show_progress_count(percent, false);
}
