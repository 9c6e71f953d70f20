// The on-screen keyboard: key layouts and modes, keys posted into the input
// queue, the default key moved by the arrows, and the keyboard dialog opened
// by a text edit, all driven by mouse input through page-manager frames.
#include <gtest/gtest.h>

#include <string>

#include "support/wm_test_support.h"
#include "wm/wm_button.h"
#include "wm/wm_grid.h"
#include "wm/wm_keyboard.h"
#include "wm/wm_text_edit.h"

using namespace wm_test;

namespace {

int callback_count = 0;
int count_callback(WM_SCREEN_OBJECT*, void*, void*)
{
  ++callback_count;
  return 0;
}

class WmKeyboard : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    saved_animation = WM_DIALOG::default_animation;
    WM_DIALOG::default_animation.flags = 0;  // dialogs open and close at once
    WM_TEXT_EDIT::use_on_screen_keyboard = 0;
    WM_TEXT_EDIT::keyboard_dialog = nullptr;
    keyboard_only_input = false;
    wm_keyboard_install_hook();
    input_state.mouse_x = input_state.mouse_y = -1;
    input_state.mouse_buttons = 0;
    callback_count = 0;
    key_style.font_x_sz = 6;
    key_style.font_y_sz = 8;
  }

  void TearDown() override
  {
    WmFixture::TearDown();
    WM_DIALOG::default_animation = saved_animation;
    WM_TEXT_EDIT::use_on_screen_keyboard = -1;
    WM_TEXT_EDIT::keyboard_dialog = nullptr;
  }

  WM_KEYBOARD* add_keyboard(uint8 mask = WM_EVENT_PRESS | WM_EVENT_REPEAT)
  {
    auto* keyboard = new WM_KEYBOARD(5, 40, 194, 139, &key_style, nullptr, mask, false, false);
    root->add_child(keyboard, false);
    frame();
    return keyboard;
  }

  void frame() { manager->monitor(false); }

  void mouse(int px, int py, bool left)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    set_mouse_button(INPUT_BUTTON_LEFT, left);
  }

  // Presses and releases the key, then lets the keyboard post it. A button
  // only takes a press that starts after it saw the button up.
  void click(WM_BUTTON* key)
  {
    ASSERT_NE(key, nullptr);
    const int cx = key->x + key->width / 2, cy = key->y + key->height / 2;
    mouse(cx, cy, false);
    frame();
    mouse(cx, cy, true);
    frame();
    mouse(cx, cy, false);
    frame();
    frame();
  }

  std::string typed()
  {
    std::string out;
    for (int c = get_typed_key(); c != 0; c = get_typed_key())
      out += char(c);
    return out;
  }

  WM_DIALOG_ANIMATION saved_animation{};
  WM_STYLE_SET key_style;
};

TEST_F(WmKeyboard, BuiltInLayoutLabelsKeysAndHidesBlanks)
{
  WM_KEYBOARD* keyboard = add_keyboard();
  const int16 counts[] = {14, 15, 13, 14, 7};
  for (int16 row = 0; row < 5; ++row)
    EXPECT_EQ(keyboard->key_grid->get_row(row)->cell_count, counts[row]) << "row " << row;

  struct CASE {
    int16 column, row;
    const char* label;
    bool visible;
  } cases[] = {
      {0, 0, "`", true},     {13, 0, "<-", true},  {0, 1, "TAB", true},    {1, 1, "q", true},
      {14, 1, "", false},    {0, 2, "CAPS", true}, {12, 2, "Enter", true}, {0, 3, "SHIFT", true},
      {12, 3, "up", true},   {13, 3, "", false},   {0, 4, "Ext", true},    {1, 4, "", false},
      {2, 4, "Space", true}, {3, 4, "", false},    {4, 4, "<-", true},     {5, 4, "dn", true},
      {6, 4, "->", true},
  };
  for (const CASE& c : cases) {
    WM_BUTTON* key = keyboard->get_key(c.column, c.row);
    ASSERT_NE(key, nullptr) << c.column << "," << c.row;
    EXPECT_STREQ(key->get_title(), c.label) << c.column << "," << c.row;
    EXPECT_EQ(key->visible, c.visible) << c.column << "," << c.row;
  }
  // Enter fires on release and is the first default key.
  EXPECT_EQ(keyboard->get_key(12, 2)->event_mask, WM_EVENT_RELEASE);
  EXPECT_EQ(keyboard->get_key(1, 2)->event_mask, WM_EVENT_PRESS | WM_EVENT_REPEAT);
  EXPECT_TRUE(keyboard->get_key(12, 2)->is_default);
  EXPECT_EQ(keyboard->default_column, 12);
  EXPECT_EQ(keyboard->default_row, 2);
  // Rows keep their own widths: Backspace (4) is twice as wide as "1" (2).
  EXPECT_NEAR(keyboard->get_key(13, 0)->width, 2 * keyboard->get_key(1, 0)->width, 3);
}

TEST_F(WmKeyboard, ShiftIsOneShotAndCapsInvertsIt)
{
  WM_KEYBOARD* keyboard = add_keyboard();
  WM_BUTTON* a_key = keyboard->get_key(1, 2);

  click(keyboard->get_key(0, 3));  // Shift
  EXPECT_TRUE(keyboard->shift);
  EXPECT_EQ(keyboard->get_key(0, 3)->state, 1) << "a latched Shift shows its active look";
  EXPECT_STREQ(a_key->get_title(), "A");
  EXPECT_EQ(get_last_key(), OS_KEY_SHIFT);

  click(a_key);
  EXPECT_EQ(typed(), "A");
  EXPECT_FALSE(keyboard->shift);
  EXPECT_STREQ(a_key->get_title(), "a");

  click(keyboard->get_key(0, 2));  // Caps
  EXPECT_EQ(get_last_key(), OS_KEY_CAPS_LOCK);
  EXPECT_STREQ(a_key->get_title(), "A");
  click(keyboard->get_key(0, 3));  // Shift with Caps: the normal layout
  EXPECT_STREQ(a_key->get_title(), "a");
  click(a_key);
  EXPECT_EQ(typed(), "a");
  EXPECT_TRUE(keyboard->caps) << "Caps stays until pressed again";
  EXPECT_STREQ(a_key->get_title(), "A");
}

TEST_F(WmKeyboard, ExtendedShiftedLetterIsPostedAsItsLatinOneCode)
{
  WM_KEYBOARD* keyboard = add_keyboard();
  click(keyboard->get_key(0, 4));  // Ext
  EXPECT_EQ(uint8(keyboard->get_key(1, 1)->get_title()[0]), 0xE0);
  click(keyboard->get_key(0, 3));  // Shift
  click(keyboard->get_key(1, 1));
  EXPECT_EQ(get_typed_key(), 192);
  EXPECT_TRUE(keyboard->extended);
  EXPECT_EQ(uint8(keyboard->get_key(10, 3)->get_title()[0]), 0xFE) << "row 3 keeps the lower-case thorn";
}

TEST_F(WmKeyboard, SpecialKeysPostRawKeyAndCharacterTogether)
{
  WM_KEYBOARD* keyboard = add_keyboard();
  struct CASE {
    int16 column, row;
    int raw, character;
  } cases[] = {
      {13, 0, OS_KEY_BACKSPACE, 8}, {4, 4, OS_KEY_LEFT, 0}, {5, 4, OS_KEY_DOWN, 0},
      {12, 3, OS_KEY_UP, 0},        {6, 4, OS_KEY_RIGHT, 0}, {2, 4, -1, ' '},
  };
  for (const CASE& c : cases) {
    WM_BUTTON* key = keyboard->get_key(c.column, c.row);
    const int cx = key->x + key->width / 2, cy = key->y + key->height / 2;
    mouse(cx, cy, true);
    frame();  // the key fires
    mouse(cx, cy, false);
    frame();  // the keyboard posts both in this frame
    EXPECT_EQ(key_queue.last_raw_key, c.raw) << c.column << "," << c.row;
    EXPECT_EQ(get_typed_key(), c.character) << c.column << "," << c.row;
    get_last_key();
    frame();
  }
}

TEST_F(WmKeyboard, BackspaceDeletesInTheFocusedEdit)
{
  WM_KEYBOARD* keyboard = add_keyboard();
  auto* edit = new WM_TEXT_EDIT(5, 5, 150, 20, "abc", nullptr, nullptr, nullptr, nullptr);
  root->add_child(edit, false);
  edit->set_focus();
  edit->clear_selection();  // focusing selected the whole text
  frame();
  click(keyboard->get_key(13, 0));
  frame();
  EXPECT_STREQ(edit->text.c_str(), "ab");
}

TEST_F(WmKeyboard, HardwareArrowsMoveTheDefaultKeyOnlyToExistingKeys)
{
  WM_KEYBOARD* keyboard = add_keyboard();
  struct STEP {
    int key;
    int16 column, row;
  } steps[] = {
      {OS_KEY_RIGHT, 12, 2},  // Enter is the last key of its row
      {OS_KEY_LEFT, 11, 2},
      {OS_KEY_UP, 11, 1},
      {OS_KEY_DOWN, 11, 2},
  };
  for (const STEP& s : steps) {
    const int16 old_column = keyboard->default_column, old_row = keyboard->default_row;
    key_queue.last_raw_key = s.key;
    frame();
    EXPECT_EQ(key_queue.last_raw_key, -1) << "the arrow is consumed";
    EXPECT_EQ(keyboard->default_column, s.column);
    EXPECT_EQ(keyboard->default_row, s.row);
    EXPECT_TRUE(keyboard->get_key(s.column, s.row)->is_default);
    if (old_column != s.column || old_row != s.row) {
      EXPECT_FALSE(keyboard->get_key(old_column, old_row)->is_default);
    }
  }
}

TEST_F(WmKeyboard, DialogIgnoresInputUntilTheOpeningPressIsReleased)
{
  // The press that opened it is still held.
  mouse(2, 2, true);
  auto* dialog = new WM_KEYBOARD_DIALOG(0, 0, 200, 150, "Keyboard", "", 20, nullptr, nullptr, nullptr, &key_style,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, WM_EVENT_PRESS, false, false,
                                        false);
  EXPECT_TRUE(dialog->wait_for_release);
  EXPECT_TRUE(dialog->kind & WMK_KEYBOARD_DIALOG);
  root->add_popup(dialog, false);
  frame();
  // Held, it slides onto a key: nothing is typed.
  WM_BUTTON* q_key = dialog->keyboard->get_key(1, 1);
  const int cx = q_key->x + q_key->width / 2, cy = q_key->y + q_key->height / 2;
  mouse(cx, cy, true);
  frame();
  frame();
  EXPECT_EQ(dialog->keyboard->pending_char, 0);
  EXPECT_EQ(typed(), "");

  mouse(cx, cy, false);
  frame();
  EXPECT_FALSE(dialog->wait_for_release);
  EXPECT_STREQ(dialog->edit->text.c_str(), "");
  click(q_key);
  EXPECT_STREQ(dialog->edit->text.c_str(), "q") << "the dialog's edit holds the focus";
}

TEST_F(WmKeyboard, EnterInTheDialogHandsTheTextToTheFieldThatOpenedIt)
{
  WM_TEXT_EDIT::use_on_screen_keyboard = 1;
  for (bool notify : {false, true}) {
    callback_count = 0;
    auto* field = new WM_TEXT_EDIT(5, 5, 150, 20, "ab", nullptr, &count_callback, nullptr, nullptr);
    field->prompt.set("Name");
    field->notify_on_change = notify;
    root->add_child(field, false);
    frame();

    // A click on the field opens the keyboard.
    mouse(10, 8, true);
    frame();
    mouse(10, 8, false);
    frame();
    auto* dialog = dynamic_cast<WM_KEYBOARD_DIALOG*>(WM_TEXT_EDIT::keyboard_dialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->edit, nullptr);
    EXPECT_STREQ(dialog->edit->text.c_str(), "ab");
    EXPECT_STREQ(dialog->edit->prompt.c_str(), "Name");
    EXPECT_STREQ(dialog->get_title(), "Name");
    EXPECT_TRUE(WM_SCREEN_OBJECT::is_popup(dialog));
    EXPECT_EQ(dialog->keyboard->key_event_mask, WM_EVENT_PRESS | WM_EVENT_REPEAT);

    dialog->edit->set_focus();
    dialog->edit->clear_selection();  // focusing selected the whole text
    click(dialog->keyboard->get_key(3, 1));  // 'e'
    frame();
    EXPECT_STREQ(dialog->edit->text.c_str(), "abe");
    EXPECT_STREQ(field->text.c_str(), notify ? "abe" : "ab") << "notify " << notify;
    EXPECT_EQ(callback_count, notify ? 1 : 0);

    click(dialog->keyboard->get_key(12, 2));  // Enter
    frame();
    frame();
    EXPECT_EQ(WM_TEXT_EDIT::keyboard_dialog, nullptr);
    EXPECT_STREQ(field->text.c_str(), "abe");
    EXPECT_EQ(callback_count, notify ? 2 : 1) << "Return runs the field's callback once";
    root->remove_child(field, true, false);
    frame();
  }
}

TEST_F(WmKeyboard, SettingsShapeTheOpenedDialog)
{
  WM_TEXT_EDIT::use_on_screen_keyboard = 1;
  WM_STYLE_SET untitled;
  untitled.fg_colour = 0;  // a title style without a text colour
  keyboard_slide_typing = true;
  keyboard_key_tooltips = true;
  keyboard_plain_draw = true;
  keyboard_full_screen = true;
  keyboard_title_style = &untitled;

  auto* field = new WM_TEXT_EDIT(5, 5, 150, 20, "", nullptr, nullptr, nullptr, nullptr);
  root->add_child(field, false);
  field->open_keyboard();
  auto* dialog = dynamic_cast<WM_KEYBOARD_DIALOG*>(WM_TEXT_EDIT::keyboard_dialog);

  keyboard_slide_typing = keyboard_key_tooltips = keyboard_plain_draw = keyboard_full_screen = false;
  keyboard_title_style = nullptr;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->width, SCREEN_W);
  EXPECT_EQ(dialog->height, SCREEN_H);
  EXPECT_TRUE(dialog->plain_draw);
  EXPECT_EQ(dialog->title, nullptr) << "no title line rather than a stray text";
  WM_BUTTON* key = dialog->keyboard->get_key(1, 1);
  EXPECT_EQ(key->event_mask, WM_EVENT_RELEASE);
  EXPECT_TRUE(key->slide_press);
  EXPECT_NE(key->tooltip, nullptr);
  EXPECT_EQ(key->tooltip_mode, 1);

  field->open_keyboard();
  EXPECT_EQ(WM_TEXT_EDIT::keyboard_dialog, dialog) << "one keyboard at a time";
}

TEST_F(WmKeyboard, CloseButtonClosesTheDialog)
{
  auto* dialog = new WM_KEYBOARD_DIALOG(-1, -1, 200, 150, "Keyboard", "x", 20, nullptr, nullptr, nullptr, &key_style,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, WM_EVENT_PRESS, false, false,
                                        false);
  root->add_popup(dialog, false);
  frame();
  ASSERT_NE(dialog->close_button, nullptr);
  EXPECT_STREQ(dialog->close_button->get_title(), "Close");
  // Close sits in the bottom right corner of the body, below the keyboard.
  EXPECT_EQ(dialog->close_button->x + dialog->close_button->width, dialog->body->x + dialog->body->width);
  EXPECT_EQ(dialog->close_button->y + dialog->close_button->height, dialog->body->y + dialog->body->height);
  EXPECT_LT(dialog->keyboard->y + dialog->keyboard->height, dialog->close_button->y);

  const int cx = dialog->close_button->x + dialog->close_button->width / 2;
  const int cy = dialog->close_button->y + dialog->close_button->height / 2;
  mouse(cx, cy, true);
  frame();
  mouse(cx, cy, false);
  frame();
  frame();
  EXPECT_FALSE(dialog->visible);
}

TEST_F(WmKeyboard, ClearingSettingsDeletesOwnedStylesOnce)
{
  auto* shared = new WM_STYLE_SET();
  keyboard_key_style = shared;
  keyboard_body_style = shared;  // the same style in two settings
  keyboard_edit_style = new WM_STYLE_SET();
  keyboard_styles_owned = true;
  clear_keyboard_settings();
  keyboard_styles_owned = false;
  EXPECT_EQ(keyboard_key_style, nullptr);
  EXPECT_EQ(keyboard_body_style, nullptr);
  EXPECT_EQ(keyboard_edit_style, nullptr);

  WM_STYLE_SET local;
  keyboard_frame_style = &local;
  clear_keyboard_settings();  // not owned: only forgotten
  EXPECT_EQ(keyboard_frame_style, nullptr);
}

}  // namespace
