// The application monitor's frame steps with its clocks held by the test
// (forced stop, play time and idleness, pacing, presence, card-mode
// submission, the page-manager tick) and the progress-bar operations on the
// program-wide progress dialog, headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ruft_libs/platform/support/wm_test_support.h"
#include "app_monitor.h"
#include "app_settings.h"
#include "loading_settings.h"
#include "input.h"
#include "progress_dialog.h"

using namespace wm_test;

namespace {

int64 now_seconds = 1000;
uint64 now_us = 5000000;
uint32 input_seconds = 1000;
std::vector<int> sleeps;
int incident_copies = 0;
bool loaded = true;
bool reserve_released = false;
bool released() { return reserve_released; }
int tick_answer = 0;
int ticks = 0;
std::vector<std::string> presence;
int submits = 0;

int64 wall() { return now_seconds; }
uint64 micro() { return now_us; }
void sleep_ms(int ms) { sleeps.push_back(ms); }
uint32 last_input() { return input_seconds; }
bool game_loaded() { return loaded; }
void save_incident() { ++incident_copies; }
int tick()
{
  ++ticks;
  return tick_answer;
}
void send(const RICH_PRESENCE_UPDATE& u)
{
  presence.push_back(std::string(u.state) + "|" + u.details + "|" + u.large_image_key + "|" +
                     u.small_image_key + "|" + std::to_string(u.party_size));
}
void submit(bool request)
{
  EXPECT_FALSE(request);
  ++submits;
  app_monitor_state.submit_pending = 0;
}

class AppMonitor : public ::testing::Test {
protected:
  void SetUp() override
  {
    app_monitor_state = APP_MONITOR_STATE();
    app_monitor_hooks = APP_MONITOR_HOOKS();
    app_monitor_hooks.wall_clock_seconds = wall;
    app_monitor_hooks.clock_microseconds = micro;
    app_monitor_hooks.sleep_milliseconds = sleep_ms;
    app_monitor_hooks.last_input_time = last_input;
    app_monitor_hooks.game_loaded = game_loaded;
    app_monitor_hooks.save_incident_files = save_incident;
    app_monitor_hooks.memory_reserve_released = released;
    app_monitor_hooks.page_manager_tick = tick;
    app_monitor_hooks.send_rich_presence = send;
    app_monitor_hooks.kx_submit_team = submit;
    now_seconds = 1000;
    now_us = 5000000;
    input_seconds = 1000;
    sleeps.clear();
    incident_copies = ticks = submits = 0;
    tick_answer = 0;
    loaded = true;
    presence.clear();
    fps_rate = 120;
  }
  void TearDown() override
  {
    destroy_rich_presence();
    fps_rate = 120;
    app_monitor_state = APP_MONITOR_STATE();
    app_monitor_hooks = APP_MONITOR_HOOKS();
  }
};

TEST_F(AppMonitor, ForcedStopIsFinalAndCopiesTheGameOnlyWhenMemoryRanOut)
{
  // The flag came from the language dialog: the reserve is still there.
  use_oom_auto_save = true;
  reserve_released = false;
  EXPECT_EQ(run_app_monitor(true), 0);
  EXPECT_EQ(incident_copies, 0);
  EXPECT_EQ(run_app_monitor(false), 0);  // stays stopped
  EXPECT_EQ(ticks, 0);

  // Memory ran out: the reserve was given back.
  reserve_released = true;
  EXPECT_EQ(run_app_monitor(false), 0);
  EXPECT_EQ(incident_copies, 1);
  loaded = false;  // no game: nothing to copy
  EXPECT_EQ(run_app_monitor(false), 0);
  EXPECT_EQ(incident_copies, 1);
  loaded = true;
  use_oom_auto_save = false;
  EXPECT_EQ(run_app_monitor(false), 0);
  EXPECT_EQ(incident_copies, 1);
  reserve_released = false;
}

TEST_F(AppMonitor, PlayTimeStopsAfterFiveMinutesWithoutInput)
{
  fps_rate = 1;
  EXPECT_EQ(run_app_monitor(false), 1);  // first call: nothing added
  EXPECT_EQ(app_monitor_state.play_seconds, 0);
  now_seconds += 100;
  run_app_monitor(false);
  EXPECT_EQ(app_monitor_state.play_seconds, 100);
  now_seconds = 1000 + 301;
  run_app_monitor(false);  // counted up to now, then idle from here
  EXPECT_EQ(app_monitor_state.play_seconds, 301);
  EXPECT_TRUE(app_monitor_state.idle);
  now_seconds += 500;
  run_app_monitor(false);
  EXPECT_EQ(app_monitor_state.play_seconds, 301);  // idle seconds never count
  input_seconds = static_cast<uint32>(now_seconds);
  now_seconds += 1;
  run_app_monitor(false);  // this call still saw idle, then input clears it
  EXPECT_EQ(app_monitor_state.play_seconds, 301);
  EXPECT_FALSE(app_monitor_state.idle);
  now_seconds += 10;
  run_app_monitor(false);
  EXPECT_EQ(app_monitor_state.play_seconds, 311);
}

TEST_F(AppMonitor, FramesArePacedToTheRate)
{
  fps_rate = 120;
  app_monitor_state.previous_pacing_end_us = now_us;
  run_app_monitor(false);  // an empty frame: about 8 ms of sleep
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(sleeps[0], 8);
  now_us += 20000;  // a long frame: no sleep
  run_app_monitor(false);
  EXPECT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(app_monitor_state.previous_pacing_end_us, now_us);
  fps_rate = 1;
  app_monitor_state.previous_pacing_end_us = now_us;
  run_app_monitor(false);
  EXPECT_EQ(sleeps.size(), 1u);
}

TEST_F(AppMonitor, FrameStepsRunInTurn)
{
  fps_rate = 1;
  create_rich_presence();
  EXPECT_STREQ(app_monitor_state.rich_presence->state.c_str(), "Playing VARO");
  EXPECT_EQ(app_monitor_state.rich_presence->start_time, 1000);
  app_monitor_state.rich_presence->details.set("League");
  app_monitor_state.rich_presence->changed = true;
  run_app_monitor(false);
  run_app_monitor(false);
  ASSERT_EQ(presence.size(), 1u);  // once per change
  EXPECT_EQ(presence[0], "Playing VARO|League|varo24logo|varo24logo_small|1");

  // Card-mode submission only for a card-mode game with an account of status 2+.
  app_monitor_state.submit_pending = 1;
  app_monitor_state.card_account_status = 1;
  run_app_monitor(false);
  app_monitor_state.card_mode_game = true;
  run_app_monitor(false);
  EXPECT_EQ(submits, 0);
  app_monitor_state.card_account_status = 2;
  run_app_monitor(false);
  EXPECT_EQ(submits, 1);

  // A pending layout change stays until it is applied.
  static int applied = 0;
  static bool accept = false;
  app_monitor_hooks.apply_layout_change = [](int kind, uint8 flag, int value) {
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(value, 0);
    ++applied;
    return accept;
  };
  set_pending_layout_change(0, 1, 0);
  run_app_monitor(false);
  EXPECT_EQ(app_monitor_state.layout_change_kind, 0);
  accept = true;
  run_app_monitor(false);
  EXPECT_EQ(app_monitor_state.layout_change_kind, APP_LAYOUT_CHANGE_NONE);
  run_app_monitor(false);
  EXPECT_EQ(applied, 2);

  // The page manager's -1 ends the loop.
  tick_answer = -1;
  EXPECT_EQ(run_app_monitor(false), 0);
  tick_answer = WMM_GOTO_PAGE;
  EXPECT_EQ(run_app_monitor(false), 1);
}

// ---------------------------------------------------------------------------

class ProgressBar : public WmFixture {
protected:
  void TearDown() override
  {
    close_progress_bar();
    WmFixture::TearDown();
  }
};

TEST_F(ProgressBar, WithoutADialogNothingHappens)
{
  ASSERT_EQ(progress_dialog, nullptr);
  progress_bar_set("x", true, 4, true);
  set_progress_bar_position(3);
  step_progress_bar();
  EXPECT_FALSE(progress_bar_cancel_requested());
  EXPECT_EQ(progress_dialog, nullptr);
}

TEST_F(ProgressBar, PositionsStepsAndCancelRequests)
{
  open_progress_bar("Saving", "Please wait", 50, false, 0);
  ASSERT_NE(progress_dialog, nullptr);
  progress_bar_set("Players", true, 40, false);  // a position wins over the step
  EXPECT_EQ(progress_dialog->position, 40);
  EXPECT_EQ(progress_dialog->message_text, "Players");
  progress_bar_set(nullptr, true, -1, false);
  EXPECT_EQ(progress_dialog->position, 41);
  EXPECT_EQ(progress_dialog->message_text, "Players");  // null keeps the line
  set_progress_bar_position(50);
  step_progress_bar();
  EXPECT_EQ(progress_dialog->position, 50);  // capped at the maximum

  // A bar that cannot be cancelled ignores Escape but reports the button.
  key_queue.last_raw_key = 53;
  EXPECT_FALSE(progress_bar_cancel_requested());
  progress_dialog->cancel_flag = true;
  EXPECT_TRUE(progress_bar_cancel_requested());
  EXPECT_FALSE(progress_bar_cancel_requested());  // reported once
  close_progress_bar();

  open_progress_bar("Import", "", 10, true, 0);
  ASSERT_NE(progress_dialog, nullptr);
  key_queue.last_raw_key = 53;
  EXPECT_TRUE(progress_bar_cancel_requested());
  EXPECT_FALSE(progress_bar_cancel_requested());
}

// The database layer's set_progress_bar reaches the dialog with its force
// flag: a forced text shows at once, an unforced one waits for the next
// redraw.
TEST_F(ProgressBar, ForcedTextsFromTheDatabaseLayerShowAtOnce)
{
  install_progress_bar_services();
  open_progress_bar("Saving", "Please wait", 50, false, 0);
  ASSERT_NE(progress_dialog, nullptr);
  set_progress_bar("Teams", false, -1, false);
  EXPECT_EQ(progress_dialog->message_text, "Teams");
  EXPECT_FALSE(progress_dialog->shown_message == "Teams");
  set_progress_bar("Players", false, -1, true);
  EXPECT_EQ(progress_dialog->shown_message, "Players");
  set_progress_text_hook(nullptr);
}

}  // namespace
