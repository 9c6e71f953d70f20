// Progress feedback around the one VARO_PROGRESS_BAR_DIALOG (progress_dialog.h):
// the hint rotation (general hints and generated league hints), the running
// count line, and the progress sinks that the zip kit reports to while it
// installs, unpacks or packs files.
//
// Application thread only. Worker threads report through step_progress_bar
// (app_monitor.h), which only counts under the dialog's mutex.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"
#include "zip_kit.h"

// Makes the next hint current (progress_hint_text, global_objects.h) once the
// current one has been shown long enough: 95 ms per character, three times
// that for Korean, Japanese and Chinese. True when it changed.
bool rotate_progress_hint();
// Rotates the hint and shows count in the dialog's count format as status text.
void show_progress_count(int count, bool force);

// Run by the thread pool's waiting thread each time a worker reports a
// piece: rotates the hint and redraws the dialog (throttled).
void progress_pool_wait_refresh();
// Installs progress_pool_wait_refresh as the pool's wait callback. Call once
// at start-up on the application thread.
void install_progress_feedback();

// Start-up wiring of the message boxes and progress feedback, in one call on
// the application thread: the database layer's msgbox / error_msgbox reach
// BLOCKING_MSG_BOX (replacing install_message_box_hook's box), its
// set_progress_bar reaches the dialog, and the pool's waiting thread redraws.
void install_shared_dialog_services();
// Only the utilities' progress window and boxes (also without a window).
void install_utility_dialog_services();

// The league-hint generator: writes a "Did you know..." hint about the open
// game into out and answers true when it made one. Null: none.
extern bool (*progress_league_hint_generator)(RUFT_STRING* out);
// Count format used by show_progress_count when the dialog has none set.
constexpr const char* PROGRESS_COUNT_FORMAT = "%d done";
// The developer log of generated hints, in the open game's folder.
constexpr const char* LEAGUE_HINTS_FILE_NAME = "league_hints.txt";
// Rotation state (exposed for tests): time the hint was shown (0: none yet),
// league countdown, position in the general hint list.
extern uint32 progress_hint_shown_at;
extern int8 league_hint_countdown;
extern int32 progress_hint_position;

// Throttle and marks of one sink class.
struct PROGRESS_SINK_STATE {
  uint32 last_report = 0;
  bool half_way = false;
  bool nearly_done = false;
};

// Base of the three sinks. The zip kit calls file_starting per entry; it is
// turned into a percentage. abort_check and percent_done are the percentage
// interface the kit's other operations use.
class PROGRESS_SINK : public ZIP_PROGRESS_RECEIVER {
public:
  explicit PROGRESS_SINK(PROGRESS_SINK_STATE& state_) : state(state_) {}
  bool file_starting(const char* name, int32 done, int32 total) override;
  // Never asks to abort.
  void abort_check(bool* abort) { if (abort) *abort = false; }
  // An integer percentage 0-100; abort is left at "continue". Answers whether
  // the report was shown (not dropped by the throttle).
  bool percent_done(int percent, bool* abort);

protected:
  virtual void show(int percent) = 0;
  virtual bool animates_logo() const { return false; }
  PROGRESS_SINK_STATE& state;
};

class INSTALL_GAME_FILES_PROGRESS : public PROGRESS_SINK {
public:
  INSTALL_GAME_FILES_PROGRESS() : PROGRESS_SINK(sink_state) {}
  static PROGRESS_SINK_STATE sink_state;
protected:
  void show(int percent) override;
  bool animates_logo() const override { return true; }
};

class UNZIP_FILE_PROGRESS : public PROGRESS_SINK {
public:
  UNZIP_FILE_PROGRESS() : PROGRESS_SINK(sink_state) {}
  static PROGRESS_SINK_STATE sink_state;
protected:
  void show(int percent) override;
  bool animates_logo() const override { return true; }
};

class ZIP_SINGLE_FILE_PROGRESS_TEXT_FEEDBACK : public PROGRESS_SINK {
public:
  ZIP_SINGLE_FILE_PROGRESS_TEXT_FEEDBACK() : PROGRESS_SINK(sink_state) {}
  static PROGRESS_SINK_STATE sink_state;
protected:
  void show(int percent) override;
};
