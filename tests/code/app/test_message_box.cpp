// MESSAGE_BOX sizing, ENTER_TEXT_DIALOG input rules, ENTER_MULTI_TEXT_DIALOG
// fields and the blocking message box behind the database's msgbox hook.
#include <gtest/gtest.h>

#include <string>

#include "input.h"
#include "message_box.h"
#include "msgbox.h"
#include "screen_scaling.h"
#include "test_tagged_text_skin.h"
#include "text_box.h"
#include "text_entry.h"
#include "wm/wm_check_box.h"
#include "wm/wm_grid.h"
#include "wm/wm_progress_bar.h"
#include "wm/wm_script.h"
#include "wm/wm_text_edit.h"

namespace {

intptr_t last_id = 0;
int press_count = 0;
int record_press(WM_SCREEN_OBJECT*, void* data1, void*)
{
  last_id = reinterpret_cast<intptr_t>(data1);
  ++press_count;
  return 4;
}

constexpr int16 BOX_W = 150, BOX_H = 100, CONTROL_H = 20;

class MessageBoxTest : public SkinFixture {
protected:
  void SetUp() override
  {
    SkinFixture::SetUp();
    for (const char* prefix : {"DIALOG_MESSAGE_", "DIALOG_INPUT_", ""}) {
      add_style((std::string(prefix) + TEXT_BOX_STYLE_WORD).c_str(), 10);
      add_style((std::string(prefix) + TEXT_BOX_STYLE_BACKGROUND).c_str(), 10);
    }
    add_style(TEXT_BOX_STYLE_BLANK, 10)->grid_scrollbar_width = 10;
    add_style("DIALOG_LABEL", 10);
    add_constant("MESSAGE_BOX_WIDTH", BOX_W);
    add_constant("MESSAGE_BOX_HEIGHT", BOX_H);
    add_constant("DIALOG_DEFAULT_CONTROL_HEIGHT", CONTROL_H);
    add_constant("ENTER_TEXT_DIALOG_WIDTH", 160);
    add_constant("ENTER_TEXT_DIALOG_HEIGHT", 100);
    add_constant("DIALOG_DEFAULT_CONTROL_WIDTH", 60);
    reset_key_buffer(10);
    last_id = 0;
    press_count = 0;
  }

  static DIALOG_BUTTON_SPEC button(const char* title, intptr_t id, uint8 kind)
  {
    return DIALOG_BUTTON_SPEC{title, reinterpret_cast<void*>(id), nullptr, kind};
  }

  // Whether the first button of the kind is enabled.
  static bool kind_enabled(DIALOG_BASE* d, uint8 kind)
  {
    for (int i = 0; i < DIALOG_BUTTON_SLOTS; ++i)
      if (d->buttons[i].button && d->buttons[i].kind == kind)
        return d->buttons[i].button->enabled;
    ADD_FAILURE() << "no button of kind " << int(kind);
    return false;
  }

  void type(TEXT_BOX_BASE* box, const std::string& s)
  {
    for (char c : s) {
      post_typed_key((unsigned char)c);
      box->monitor();
    }
  }
};

TEST_F(MessageBoxTest, OneLineTextKeepsTheSkinSize)
{
  MESSAGE_BOX box(gui_skin(), "Note", "Saved.", button("OK", 1, DIALOG_BUTTON_POSITIVE),
                  &record_press);
  EXPECT_EQ(box.text_growth, 0);
  EXPECT_EQ(box.get_width(), BOX_W);
  EXPECT_EQ(box.get_height(), BOX_H + CONTROL_H);
  ASSERT_NE(box.get_text_box(), nullptr);
  EXPECT_STREQ(box.get_text_box()->get_text(), "Saved.");
  EXPECT_EQ(box.get_text_box()->parent, box.get_content());
}

TEST_F(MessageBoxTest, LongTextGrowsInStepsOfEight)
{
  std::string text;
  for (int i = 0; i < 120; ++i)
    text += "word ";
  MESSAGE_BOX box(gui_skin(), "Note", text.c_str(), button("OK", 1, DIALOG_BUTTON_POSITIVE),
                  button("Cancel", 2, DIALOG_BUTTON_NEGATIVE), &record_press);
  EXPECT_GT(box.text_growth, 0);
  EXPECT_EQ(box.text_growth % 8, 0);
  EXPECT_EQ(box.get_width(), BOX_W + box.text_growth);
  EXPECT_EQ(box.get_height(), BOX_H + CONTROL_H + box.text_growth);
  EXPECT_FALSE(box.get_text_box()->needs_scroll_bar());

  // A requested size stays as requested while the text box still grows.
  MESSAGE_BOX fixed(gui_skin(), "Note", text.c_str(), button("OK", 1, DIALOG_BUTTON_POSITIVE),
                    &record_press, 120, 90);
  EXPECT_GT(fixed.text_growth, 0);
  EXPECT_EQ(fixed.get_width(), 120);
  EXPECT_EQ(fixed.get_height(), 90);
}

TEST_F(MessageBoxTest, ShortFormButtonsReportTheirIds)
{
  const MESSAGE_BOX_BUTTON list[] = {{"HELP", DIALOG_BUTTON_HELP, 20000004},
                                     {"OK", DIALOG_BUTTON_POSITIVE, -104},
                                     {"Cancel", DIALOG_BUTTON_NEGATIVE, -105}};
  MESSAGE_BOX box("Question", "Sure?", list, 3, &record_press);
  EXPECT_STREQ(box.get_text(), "Sure?");
  EXPECT_EQ(box.press_button_of_kind(DIALOG_BUTTON_POSITIVE), 4);
  EXPECT_EQ(last_id, -104);
  box.press_button_of_kind(DIALOG_BUTTON_NEGATIVE);
  EXPECT_EQ(last_id, -105);
}

TEST_F(MessageBoxTest, EnterTextPositiveButtonFollowsTheInput)
{
  struct {
    int type;
    bool empty_ok;
  } cases[] = {{ENTER_TEXT_PLAIN, false},
               {ENTER_TEXT_PLAIN_MAY_BE_EMPTY, true},
               {ENTER_TEXT_NUMBER, false},
               {ENTER_TEXT_PASSWORD, true}};
  for (const auto& c : cases) {
    ENTER_TEXT_DIALOG d(gui_skin(), "Name", nullptr, "Name:", "", 20, c.type,
                        button("OK", 1, DIALOG_BUTTON_POSITIVE),
                        button("Cancel", 2, DIALOG_BUTTON_NEGATIVE), &record_press);
    EXPECT_EQ(kind_enabled(&d, DIALOG_BUTTON_POSITIVE), c.empty_ok) << c.type;
    EXPECT_EQ(focus_object, d.get_input_box());
    // Return in the empty field presses OK only where empty is allowed.
    type(d.get_input_box(), "\n");
    EXPECT_EQ(press_count, c.empty_ok ? 1 : 0) << c.type;
    press_count = 0;
    type(d.get_input_box(), "7");
    EXPECT_TRUE(kind_enabled(&d, DIALOG_BUTTON_POSITIVE)) << c.type;
    type(d.get_input_box(), "\n");
    EXPECT_EQ(press_count, 1) << c.type;
    EXPECT_EQ(last_id, 1);
    press_count = 0;
  }
}

TEST_F(MessageBoxTest, EnterTextNumberAcceptsDigitsOnly)
{
  ENTER_TEXT_DIALOG d(gui_skin(), "Fee", "How much?", "Fee:", "", 5, ENTER_TEXT_NUMBER,
                      button("OK", 1, DIALOG_BUTTON_POSITIVE),
                      button("Cancel", 2, DIALOG_BUTTON_NEGATIVE), &record_press);
  type(d.get_input_box(), "1a2-3");
  EXPECT_STREQ(d.get_text(), "123");
  ASSERT_NE(d.prompt_box, nullptr);
  EXPECT_STREQ(d.prompt_box->get_text(), "How much?");
  EXPECT_EQ(d.get_input_box()->flags, 206);
}

TEST_F(MessageBoxTest, BlockModeReturnInsertsALine)
{
  ENTER_TEXT_DIALOG d(gui_skin(), "Notes", nullptr, "Notes:", "a", -1, ENTER_TEXT_PLAIN,
                      button("OK", 1, DIALOG_BUTTON_POSITIVE),
                      button("Cancel", 2, DIALOG_BUTTON_NEGATIVE), &record_press, -1, 40);
  EXPECT_TRUE(d.block_mode);
  EXPECT_EQ(d.get_input_box()->flags, 335);
  type(d.get_input_box(), "\nb");
  EXPECT_STREQ(d.get_text(), "a\nb");
  EXPECT_EQ(press_count, 0);
}

TEST_F(MessageBoxTest, ShortFormEntryDialogReadsItsText)
{
  const MESSAGE_BOX_BUTTON list[] = {{"OK", DIALOG_BUTTON_POSITIVE, -32},
                                     {"Cancel", DIALOG_BUTTON_NEGATIVE, -105}};
  ENTER_TEXT_DIALOG d("Shortlist", nullptr, "Name:", "Prospects", 40, list, 2, &record_press);
  EXPECT_STREQ(d.get_text(), "Prospects");
  EXPECT_TRUE(kind_enabled(&d, DIALOG_BUTTON_POSITIVE));
}

TEST_F(MessageBoxTest, MultiTextFieldsAndValues)
{
  ENTER_MULTI_TEXT_DIALOG d("Account", 0, 0, button("OK", 1, DIALOG_BUTTON_POSITIVE),
                            button("Cancel", 2, DIALOG_BUTTON_NEGATIVE),
                            button(nullptr, 0, 0), &record_press);
  EXPECT_EQ(d.get_width(), 500);
  EXPECT_EQ(d.get_height(), 400);
  d.add_field("Your <name:value_bold#1> as shown", "Name", "Al", MULTI_TEXT_FIELD_TEXT, nullptr);
  d.add_field(nullptr, "", "hidden", MULTI_TEXT_FIELD_TEXT, nullptr);  // not shown
  d.add_field(nullptr, "Password", nullptr, MULTI_TEXT_FIELD_PASSWORD, nullptr);
  d.add_check_box_field("Remember", true);
  for (int i = 0; i < 20; ++i)
    d.add_field(nullptr, "More", "x", MULTI_TEXT_FIELD_TEXT, nullptr);
  d.create_fields();
  // 23 rows plus a description row do not fit 400 pixels: the dialog grew.
  EXPECT_GE(d.get_content()->get_height() - 1, (24 + 1) * ui_standard_control_height);

  RUFT_STRING v;
  d.get_field_text(0, &v);
  EXPECT_STREQ(v.c_str(), "Al");
  d.get_field_text(1, &v);
  EXPECT_STREQ(v.c_str(), "");  // no control
  d.get_field_text(2, &v);
  EXPECT_STREQ(v.c_str(), "");
  EXPECT_TRUE(d.get_field(2)->text_control->edit_flags & WM_TE_PASSWORD);
  d.get_field_text(3, &v);
  EXPECT_STREQ(v.c_str(), "1");
  d.get_field(3)->check_box->set_checked(false);
  d.get_field_text(3, &v);
  EXPECT_STREQ(v.c_str(), "0");
  d.get_field_text(99, &v);
  EXPECT_STREQ(v.c_str(), "");
  EXPECT_EQ(focus_object, d.get_field(0)->text_control);

  // Rebuilding keeps working.
  d.create_fields();
  d.get_field_text(0, &v);
  EXPECT_STREQ(v.c_str(), "Al");
}

TEST_F(MessageBoxTest, ProgressBarDialogTakesItsSizeFromTheSkin)
{
  add_constant("PROGRESS_BAR_DIALOG_WIDTH", 180);
  add_constant("PROGRESS_BAR_DIALOG_HEIGHT", 90);
  PROGRESS_BAR_DIALOG d("Working", "Copying files...");
  EXPECT_EQ(d.get_width(), 180);
  EXPECT_EQ(d.get_height(), 90);
  ASSERT_NE(d.message_label, nullptr);
  EXPECT_STREQ(d.message_label->get_shown_text(), "Copying files...");
  ASSERT_NE(d.current_bar, nullptr);
}

}  // namespace
