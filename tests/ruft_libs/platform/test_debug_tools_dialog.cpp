// The debug-tools dialog: the channel list, selecting channels and switching
// their output flags with the option boxes, driven by mouse clicks through
// page-manager frames.
#include <gtest/gtest.h>

#include <memory>

#include "debug_tools/debug_stream.h"
#include "debug_tools/debug_tools_dialog.h"
#include "support/wm_test_support.h"
#include "wm/wm_button.h"
#include "wm/wm_check_box.h"
#include "wm/wm_grid.h"
#include "wm/wm_script.h"

using namespace wm_test;

namespace {

constexpr int16 DIALOG_W = 460, DIALOG_H = 420;

class DebugToolsDialog : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    // Room for the list and the six rows of options in the default font.
    resize_back_buffer(DIALOG_W + 20, DIALOG_H + 20);
    saved_animation = WM_DIALOG::default_animation;
    WM_DIALOG::default_animation.flags = 0;  // open and close at once
    input_state.mouse_x = input_state.mouse_y = -1;
    input_state.mouse_buttons = 0;
    first = std::make_unique<DEBUG_STREAM>("Tools Test First", DSF_WRITE_TO_CONSOLE | DSF_KEEP_FILE_OPEN, false);
    second = std::make_unique<DEBUG_STREAM>("Tools Test Second", DSF_WRITE_TIMESTAMP, false);
    first_row = row_of(first.get());
    second_row = row_of(second.get());
    dialog = new WM_DEBUG_TOOLS_DIALOG(DIALOG_W, DIALOG_H);
    root->add_popup(dialog, false);
    frame();
  }

  void TearDown() override
  {
    WmFixture::TearDown();  // deletes the dialog before the channels go
    first.reset();
    second.reset();
    WM_DIALOG::default_animation = saved_animation;
  }

  static int16 row_of(DEBUG_STREAM* channel)
  {
    for (int16 i = 0; i < DEBUG_STREAM::get_channel_count(); ++i)
      if (DEBUG_STREAM::get_channel(i) == channel)
        return i;
    return -1;
  }

  void frame() { manager->monitor(false); }

  // A button only takes a press that starts after it saw the button up.
  void click_at(int px, int py)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    set_mouse_button(INPUT_BUTTON_LEFT, false);
    frame();
    set_mouse_button(INPUT_BUTTON_LEFT, true);
    frame();
    set_mouse_button(INPUT_BUTTON_LEFT, false);
    frame();
  }

  void click(WM_SCREEN_OBJECT* object)
  {
    ASSERT_NE(object, nullptr);
    click_at(object->x + object->width / 2, object->y + object->height / 2);
  }

  void click_channel(int16 row)
  {
    dialog->channel_grid->scroll_to_row(row, true);
    frame();
    click(dialog->get_channel_row(row));
  }

  bool boxes_match(uint16 flags)
  {
    for (const WM_DEBUG_TOOLS_OPTION_INFO& option : wm_debug_tools_options)
      if (dialog->get_option_box(option.bit)->checked != ((flags & option.bit) != 0))
        return false;
    return true;
  }

  WM_DIALOG_ANIMATION saved_animation{};
  std::unique_ptr<DEBUG_STREAM> first, second;
  int16 first_row = -1, second_row = -1;
  WM_DEBUG_TOOLS_DIALOG* dialog = nullptr;
};

TEST_F(DebugToolsDialog, ListsEveryChannelAndTheTwelveOptions)
{
  EXPECT_STREQ(dialog->get_title(), "Debug Streams");
  EXPECT_STREQ(dialog->close_button->get_title(), "Close");
  const int16 count = DEBUG_STREAM::get_channel_count();
  for (int16 row = 0; row < count; ++row)
    EXPECT_STREQ(dialog->get_channel_row(row)->get_title(), DEBUG_STREAM::get_channel(row)->get_name());
  EXPECT_EQ(dialog->get_channel_row(count), nullptr);
  EXPECT_GE(first_row, 0);
  EXPECT_EQ(second_row, first_row + 1) << "registration order";

  struct CASE {
    int16 column, row;
    uint16 bit;
  } cases[] = {
      {0, 0, DSF_WRITE_TO_CONSOLE},          {0, 2, DSF_WRITE_TO_FILE},
      {0, 5, DSF_WRITE_FILE_HEADER},         {1, 0, DSF_WRITE_STREAM_NAME},
      {1, 4, DSF_WRITE_TIMESTAMP},           {1, 5, DSF_SAVE_SETTINGS_ON_CLOSE},
  };
  for (const CASE& c : cases) {
    WM_SCREEN_OBJECT* cell = dialog->options_grid->get_cell_object(c.column, c.row);
    EXPECT_EQ(cell, dialog->get_option_box(c.bit)) << c.column << "," << c.row;
  }
  EXPECT_STREQ(wm_debug_tools_options[3].label, "Truncate file on first write");
  EXPECT_STREQ(wm_debug_tools_options[11].label, "Save config on close");
  EXPECT_FALSE(dialog->options_grid->visible) << "hidden until a channel is selected";
}

TEST_F(DebugToolsDialog, WithoutSelectionTheBoxesChangeNothing)
{
  const uint16 before_first = first->get_flags(), before_second = second->get_flags();
  WM_CHECK_BOX* box = dialog->get_option_box(DSF_WRITE_TO_FILE);
  click(box);
  EXPECT_FALSE(box->checked);
  dialog->toggle_flag(DSF_WRITE_TO_FILE);  // the callback's path, reached directly
  EXPECT_FALSE(box->checked);
  EXPECT_EQ(first->get_flags(), before_first);
  EXPECT_EQ(second->get_flags(), before_second);
  EXPECT_EQ(dialog->selected_channel, -1);
}

TEST_F(DebugToolsDialog, BoxesToggleOneFlagOfTheSelectedChannel)
{
  click_channel(first_row);
  ASSERT_EQ(dialog->selected_channel, first_row);
  EXPECT_TRUE(dialog->options_grid->visible);
  EXPECT_TRUE(boxes_match(first->get_flags()));

  const uint16 before = first->get_flags();
  click(dialog->get_option_box(DSF_WRITE_TO_FILE));
  EXPECT_EQ(first->get_flags(), before | DSF_WRITE_TO_FILE);
  EXPECT_TRUE(dialog->get_option_box(DSF_WRITE_TO_FILE)->checked);
  click(dialog->get_option_box(DSF_WRITE_TO_FILE));
  EXPECT_EQ(first->get_flags(), before) << "every other flag as it was";
  click(dialog->get_option_box(DSF_WRITE_TO_CONSOLE));
  EXPECT_EQ(first->get_flags(), before & ~DSF_WRITE_TO_CONSOLE);
  EXPECT_TRUE(boxes_match(first->get_flags()));
}

TEST_F(DebugToolsDialog, SelectingAnotherChannelShowsItsFlagsAndMovesTheHighlight)
{
  click_channel(first_row);
  click_channel(second_row);
  EXPECT_EQ(dialog->selected_channel, second_row);
  EXPECT_TRUE(boxes_match(second->get_flags()));
  EXPECT_TRUE(dialog->get_option_box(DSF_WRITE_TIMESTAMP)->checked);
  EXPECT_FALSE(dialog->get_option_box(DSF_KEEP_FILE_OPEN)->checked);

  EXPECT_FALSE(dialog->channel_grid->get_row(first_row)->highlighted);
  EXPECT_TRUE(dialog->channel_grid->get_row(second_row)->highlighted);
  EXPECT_EQ(dialog->get_channel_row(first_row)->fg_colour, dialog->unselected_text_colour);
  EXPECT_EQ(dialog->get_channel_row(second_row)->fg_colour, dialog->selected_text_colour);
  EXPECT_NE(dialog->selected_text_colour, dialog->unselected_text_colour);

  // The selected row again: no selection, options hidden and cleared.
  click_channel(second_row);
  EXPECT_EQ(dialog->selected_channel, -1);
  EXPECT_FALSE(dialog->options_grid->visible);
  EXPECT_TRUE(boxes_match(0));
  EXPECT_FALSE(dialog->channel_grid->get_row(second_row)->highlighted);
  EXPECT_EQ(second->get_flags(), DSF_WRITE_TIMESTAMP);
}

TEST_F(DebugToolsDialog, TinyDialogStillWorks)
{
  auto* tiny = new WM_DEBUG_TOOLS_DIALOG(60, 40);
  root->add_popup(tiny, false);
  frame();
  tiny->select_channel(first_row);
  tiny->toggle_flag(DSF_WRITE_STREAM_NAME);
  frame();
  EXPECT_TRUE(first->has_flag(DSF_WRITE_STREAM_NAME));
}

TEST_F(DebugToolsDialog, CloseButtonClosesTheDialog)
{
  click(dialog->close_button);
  frame();
  EXPECT_FALSE(WM_SCREEN_OBJECT::is_popup(dialog) && dialog->visible);
}

}  // namespace
