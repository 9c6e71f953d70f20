// The progress dialog: opening, re-titling and closing it, the screen behind
// it, the deferred close during a parallel pass, and the hint rotation.
#include <gtest/gtest.h>

#include <string>

#include "app_framework.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "global_objects.h"
#include "logo_page.h"
#include "progress_dialog.h"
#include "progress_feedback_dialog.h"
#include "thread_pool.h"
#include "wm/wm_button.h"
#include "wm/wm_progress_bar.h"
#include "wm/wm_script.h"
#include "../../ruft_libs/platform/support/stepped_clock.h"

namespace {

class ProgressTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Without a window nobody takes a handed-over frame: present synchronously.
    set_async_blit(false);
    resize_back_buffer(1280, 720);
    server_mode = false;
    progress_background_dimmed = false;
    progress_keep_open = 0;
    dialog_background_effect = 0;
  }
  void TearDown() override
  {
    progress_keep_open = 0;
    close_progress_bar();
    clear_progress_hints();
    delete_back_buffer();
  }
};

TEST_F(ProgressTest, OpensAStatusLineOrABarAndReusesTheOpenDialog)
{
  open_progress_bar("Loading game", "Reading\tplayers\n", 0, false, 0);
  VARO_PROGRESS_BAR_DIALOG* d = progress_dialog;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->width, 1280);
  EXPECT_EQ(d->height, PROGRESS_DIALOG_HEIGHT);
  EXPECT_STREQ(d->get_title(), "LOADING GAME");
  EXPECT_NE(d->status_line, nullptr);  // max_steps 0: a status line, no bar
  EXPECT_EQ(d->bar, nullptr);
  ASSERT_NE(d->message_line, nullptr);
  EXPECT_STREQ(d->message_text.c_str(), "Reading players ");
  EXPECT_EQ(d->cancel_button, nullptr);
  d->step(true);  // nothing to move, nothing breaks

  // Re-titled: title, message, position, maximum; no cancel button appears.
  open_progress_bar("Saving", "Writing", 5, true, 2);
  EXPECT_EQ(progress_dialog, d);
  EXPECT_STREQ(d->get_title(), "SAVING");
  EXPECT_STREQ(d->message_text.c_str(), "Writing");
  EXPECT_EQ(d->position, 2);
  EXPECT_EQ(d->maximum, 5);
  EXPECT_EQ(d->cancel_button, nullptr);
  close_progress_bar();
  EXPECT_EQ(progress_dialog, nullptr);
  close_progress_bar();  // nothing open: nothing happens

  // A dialog without a message has no message line; a later message is kept, not shown.
  open_progress_bar("x", nullptr, 3, false, 0);
  EXPECT_EQ(progress_dialog->message_line, nullptr);
  open_progress_bar("x", "later", 3, false, 0);
  EXPECT_EQ(progress_dialog->message_line, nullptr);
  EXPECT_STREQ(progress_dialog->message_text.c_str(), "later");
}

TEST_F(ProgressTest, StartStepOutsideTheBarLeavesItAtTheStart)
{
  const struct {
    int start;
    int value;
  } cases[] = {{3, 3}, {10, 10}, {11, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    open_progress_bar("t", "m", 10, true, c.start);
    ASSERT_NE(progress_dialog->bar, nullptr);
    EXPECT_EQ(progress_dialog->bar->value, c.value);
    EXPECT_NE(progress_dialog->cancel_button, nullptr);
    close_progress_bar();
  }
}

TEST_F(ProgressTest, TheScreenBehindIsTreatedOncePerPage)
{
  IMAGE* screen = get_app_screen_image();
  ASSERT_TRUE(screen && screen->has_pixels());
  const ::colour white = 0xFFFFFFFFu;
  screen->clear(&white, true);
  open_progress_bar("t", "", 0, false, 0);
  const ::colour darkened = screen->get_pixel(100, 300);
  EXPECT_NE(darkened, white);
  EXPECT_TRUE(progress_background_dimmed);
  close_progress_bar();
  open_progress_bar("t", "", 0, false, 0);  // same page: not again
  EXPECT_EQ(screen->get_pixel(100, 300), darkened);
  close_progress_bar();
  progress_background_dimmed = false;  // a new page
  open_progress_bar("t", "", 0, false, 0);
  EXPECT_NE(screen->get_pixel(100, 300), darkened);
}

TEST_F(ProgressTest, CloseWaitsForAParallelPassAndTheKeepOpenFlag)
{
  create_worker_pool();
  open_progress_bar("t", "", 0, false, 0);
  global_thread_pool->pending_pieces = 2;
  close_progress_bar();
  EXPECT_NE(progress_dialog, nullptr);
  EXPECT_EQ(progress_deferred_close, 1);
  global_thread_pool->pending_pieces = 0;
  progress_monitor_tick();
  EXPECT_EQ(progress_dialog, nullptr);
  EXPECT_EQ(progress_deferred_close, 0);

  open_progress_bar("t", "", 0, false, 0);
  progress_keep_open = 1;
  close_progress_bar();
  EXPECT_NE(progress_dialog, nullptr);
  progress_keep_open = 0;
  close_progress_bar();
  EXPECT_EQ(progress_dialog, nullptr);
  destroy_worker_pool();

  server_mode = true;
  open_progress_bar("t", "", 0, false, 0);
  EXPECT_EQ(progress_dialog, nullptr);
  server_mode = false;
}

TEST_F(ProgressTest, TheDialogIsAPopupOfTheCurrentAreaWhileOpen)
{
  ASSERT_NE(get_varo_page_manager(), nullptr);
  const int32 popups = popup_list.count;
  const ::colour black = 0xFF000000u;
  get_back_buffer(0)->clear(&black, true);
  open_progress_bar("t", "m", 4, true, 1);
  ASSERT_NE(progress_dialog, nullptr);
  // Painted at once across the top of the screen, nothing below it.
  EXPECT_NE(get_back_buffer(0)->get_pixel(640, 100), black);
  EXPECT_EQ(get_back_buffer(0)->get_pixel(640, 400), black);
  EXPECT_TRUE(WM_SCREEN_OBJECT::is_popup(progress_dialog));
  EXPECT_EQ(popup_list.count, popups + 1);
  close_progress_bar();
  EXPECT_EQ(progress_dialog, nullptr);
  EXPECT_EQ(popup_list.count, popups);
  destroy_varo_page_manager();
}

TEST_F(ProgressTest, HintsRotateWhenShownLongEnough)
{
  STEPPED_CLOCK clock;
  clear_progress_hints();
  progress_hint_text.set("");
  next_progress_hint();  // no hints: the hint line stays empty
  EXPECT_STREQ(progress_hint_text.c_str(), "");
  progress_hint_shown_at = clock.now() - 1000;
  add_progress_hint("one");
  add_progress_hint("two");
  EXPECT_TRUE(next_progress_hint());
  EXPECT_STREQ(progress_hint_text.c_str(), "one");
  clock.advance(285);  // 3 characters x 95 ms
  EXPECT_FALSE(next_progress_hint());
  clock.advance(1);
  EXPECT_TRUE(next_progress_hint());
  EXPECT_STREQ(progress_hint_text.c_str(), "two");
  open_progress_bar("t", "", 0, false, 0);
  EXPECT_STREQ(progress_dialog->hint_text.c_str(), "two");
}

}  // namespace
