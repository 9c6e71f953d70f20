// WM_TEXT_EDIT: editing, selection, clipboard, keys, scrolling and drawing.
// Without a loaded font every character measures one pixel, which makes the
// caret and scroll arithmetic exact.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "font_system.h"
#include "shell_services.h"
#include "support/font_test_support.h"
#include "support/wm_test_support.h"
#include "wm/wm_dialog.h"
#include "wm/wm_text_edit.h"

using namespace wm_test;

namespace {

const colour TEXT_COLOUR = 0xFFFFFFFFu;
const colour FIELD_BG = 0xFF0000C0u;  // dark red: black stays a clear selection colour over it
const colour CARET = 0xFF00FFFFu;

bool no_digits(int c)
{
  return c < '0' || c > '9';
}

}  // namespace

class WmTextEditTest : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    WM_TEXT_EDIT::use_on_screen_keyboard = 0;
    WM_TEXT_EDIT::caret_to_end_on_focus = true;
    WM_TEXT_EDIT::default_prompt.clear();
    WM_TEXT_EDIT::keyboard_dialog = nullptr;
    keyboard_only_input = false;
    style.fg_colour = TEXT_COLOUR;
    style.bg_colour = FIELD_BG;
    style.active_text_colour = CARET;
    style.highlight_colour = 0;  // the selection takes the text's contrast colour
    style.ssf_flags = 0;
    style.font_id = 10;
    style.font_x_sz = style.font_y_sz = 10;
    style.border_left_gap = style.border_right_gap = style.border_top_gap = style.border_bottom_gap = 2;
  }

  static int on_callback(WM_SCREEN_OBJECT* object, void* data1, void*)
  {
    auto* self = static_cast<WmTextEditTest*>(data1);
    self->callbacks++;
    self->saw_in_return = static_cast<WM_TEXT_EDIT*>(object)->in_return;
    return 0;
  }

  WM_TEXT_EDIT* make(int16 max_length, const char* text, int16 w = 100)
  {
    auto* edit = new WM_TEXT_EDIT(10, 20, w, max_length, text, &style, &on_callback, this, nullptr);
    root->add_child(edit, false);
    return edit;
  }

  int pass()
  {
    return root->monitor();
  }
  void type(WM_TEXT_EDIT*, const std::string& keys)
  {
    for (char c : keys) {
      post_typed_key(uint8(c));
      pass();
    }
  }
  void key(int code)
  {
    post_special_key(code);
    pass();
  }
  void hold(int code, bool down)
  {
    posted_input.key_state[code] = down ? 1 : 0;
  }
  void with_command(int typed)
  {
    hold(OS_KEY_COMMAND, true);
    post_typed_key(typed);
    pass();
    hold(OS_KEY_COMMAND, false);
  }
  void click(int px, int py)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    input_state.mouse_buttons = 1;
    pass();
    input_state.mouse_buttons = 0;
    pass();
  }
  void frame()
  {
    invalidate_screen(root);
    check_for_draw(manager);
  }
  bool start_clipboard()
  {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
      return false;
    sdl_started = true;
    return true;
  }
  void TearDown() override
  {
    if (sdl_started)
      SDL_Quit();
    WmFixture::TearDown();
  }

  WM_STYLE_SET style;
  int callbacks = 0;
  bool saw_in_return = false;
  bool sdl_started = false;
};

TEST_F(WmTextEditTest, ConstructionTakesStyleAndHeightFollowsTheFont)
{
  WM_TEXT_EDIT* edit = make(20, "hello");
  EXPECT_EQ(edit->height, 10 + 2 + 2 + 1);
  EXPECT_EQ(edit->caret, 5);
  EXPECT_TRUE(edit->kind & WMK_TEXT_EDIT);
  EXPECT_TRUE(edit->is_focusable());
  EXPECT_EQ(edit->text_colour, TEXT_COLOUR);
  EXPECT_EQ(edit->caret_colour, CARET);
  EXPECT_EQ(edit->selection_colour, 0xFF000000u);  // contrast of a light text
  edit->enabled = false;
  EXPECT_FALSE(edit->is_focusable());

  // A raw key pending from before the field existed is dropped.
  post_special_key(OS_KEY_HOME);
  make(20, "x");
  EXPECT_EQ(key_queue.last_raw_key, -1);

  // Gaps of -1 take the shading type's border width.
  style.border_left_gap = -1;
  style.shading_type = 4;
  EXPECT_EQ(make(5, "")->gap_left, 1);
}

TEST_F(WmTextEditTest, MaximumLengthCutsSetTextAndDropsTypedCharacters)
{
  WM_TEXT_EDIT* edit = make(5, "abcde");
  edit->set_focus();
  edit->clear_selection();
  type(edit, "f");
  EXPECT_STREQ(edit->text.c_str(), "abcde");

  WM_TEXT_EDIT* short_field = make(3, "");
  short_field->set_text("abcdefgh");
  EXPECT_STREQ(short_field->text.c_str(), "abc");
  EXPECT_EQ(short_field->caret, 3);
  short_field->set_text(nullptr);
  EXPECT_STREQ(short_field->text.c_str(), "");
  EXPECT_EQ(short_field->caret, 0);
}

TEST_F(WmTextEditTest, TypingBackspaceDeleteAndUndo)
{
  WM_TEXT_EDIT* edit = make(20, "abc");
  edit->set_focus();  // selects everything: typing replaces it
  type(edit, "xy");
  EXPECT_STREQ(edit->text.c_str(), "xy");
  type(edit, "\b");
  EXPECT_STREQ(edit->text.c_str(), "x");
  key(OS_KEY_HOME);
  key(OS_KEY_DELETE);
  EXPECT_STREQ(edit->text.c_str(), "");
  key(OS_KEY_DELETE);  // nothing left: no crash
  with_command('z');
  EXPECT_STREQ(edit->text.c_str(), "abc");  // the text at focus time
  EXPECT_EQ(edit->selection_start, 0);
  EXPECT_EQ(edit->selection_end, 3);

  // Change notification fires the callback only when asked for.
  edit->notify_on_change = true;
  type(edit, "q");
  EXPECT_EQ(callbacks, 1);
  EXPECT_STREQ(edit->text.c_str(), "q");
}

TEST_F(WmTextEditTest, ShiftHomeSelectsAndTypingReplacesTheSelection)
{
  WM_TEXT_EDIT* edit = make(20, "abcdef");
  edit->set_focus();
  edit->clear_selection();
  edit->caret = 3;
  hold(OS_KEY_SHIFT, true);
  key(OS_KEY_HOME);
  hold(OS_KEY_SHIFT, false);
  EXPECT_EQ(edit->selection_start, 3);
  EXPECT_EQ(edit->selection_end, 0);
  EXPECT_EQ(edit->caret, 0);
  type(edit, "q");
  EXPECT_STREQ(edit->text.c_str(), "qdef");
  EXPECT_EQ(edit->caret, 1);

  // Shift+End from 1 selects 1..4; a plain Left clears it.
  hold(OS_KEY_SHIFT, true);
  key(OS_KEY_END);
  hold(OS_KEY_SHIFT, false);
  EXPECT_EQ(edit->selection_start, 1);
  EXPECT_EQ(edit->selection_end, 4);
  key(OS_KEY_LEFT);
  EXPECT_FALSE(edit->has_selection());
  EXPECT_EQ(edit->caret, 3);
  // Shift+Right grows a selection; an empty one is dropped.
  hold(OS_KEY_SHIFT, true);
  key(OS_KEY_RIGHT);
  EXPECT_EQ(edit->selection_start, 3);
  EXPECT_EQ(edit->selection_end, 4);
  key(OS_KEY_LEFT);
  EXPECT_FALSE(edit->has_selection());
  hold(OS_KEY_SHIFT, false);
}

TEST_F(WmTextEditTest, WordJumpsStopBeforeSpaces)
{
  WM_TEXT_EDIT* edit = make(20, "one two");
  edit->set_focus();
  edit->clear_selection();
  hold(OS_KEY_COMMAND, true);
  key(OS_KEY_LEFT);
  EXPECT_EQ(edit->caret, 3);
  key(OS_KEY_LEFT);
  EXPECT_EQ(edit->caret, 0);
  key(OS_KEY_RIGHT);
  EXPECT_EQ(edit->caret, 3);
  key(OS_KEY_RIGHT);
  EXPECT_EQ(edit->caret, 7);
  hold(OS_KEY_COMMAND, false);
  // At the end Right is not consumed.
  post_special_key(OS_KEY_RIGHT);
  pass();
  EXPECT_EQ(key_queue.last_raw_key, OS_KEY_RIGHT);
}

TEST_F(WmTextEditTest, FirstClickSelectsAllAndTheSecondPlacesTheCaret)
{
  WM_TEXT_EDIT* edit = make(20, "abcdefghij");
  click(50, 25);
  EXPECT_EQ(focus_object, edit);
  EXPECT_EQ(edit->selection_start, 0);
  EXPECT_EQ(edit->selection_end, 10);
  EXPECT_EQ(edit->caret, 10);
  // x 10 + gap 2 is character 0; each character is one pixel wide here.
  click(12 + 4, 25);
  EXPECT_FALSE(edit->has_selection());
  EXPECT_EQ(edit->caret, 4);
}

TEST_F(WmTextEditTest, ClickAtTheLeftEdgeOfAScrolledFieldGivesTheScrollOffset)
{
  // Inner width 54 - 2 - 2 - 1 = 49 characters; caret at 80: shown from 31.
  WM_TEXT_EDIT* edit = make(100, std::string(80, 'a').c_str(), 54);
  EXPECT_EQ(edit->get_scroll_offset(), 31);
  EXPECT_EQ(edit->char_index_at_x(12), 31);
  EXPECT_EQ(edit->char_index_at_x(5), 0);       // left of the field
  EXPECT_EQ(edit->char_index_at_x(10 + 53), 80);  // right of the inner area
  edit->caret = 10;
  EXPECT_EQ(edit->get_scroll_offset(), 0);
}

TEST_F(WmTextEditTest, DragSelectsBetweenPressAndPointer)
{
  WM_TEXT_EDIT* edit = make(20, "abcdefghij");
  edit->set_focus();
  input_state.mouse_x = 12 + 2;
  input_state.mouse_y = 25;
  input_state.mouse_buttons = 1;
  pass();
  input_state.mouse_x = 12 + 6;
  pass();
  EXPECT_EQ(edit->selection_start, 2);
  EXPECT_EQ(edit->selection_end, 6);
  EXPECT_EQ(edit->caret, 6);
  input_state.mouse_buttons = 0;
  pass();
  EXPECT_EQ(edit->drag_x, -1);
}

TEST_F(WmTextEditTest, ReturnFiresOncePerPressAfterRelease)
{
  WM_TEXT_EDIT* edit = make(20, "go");
  edit->set_focus();
  post_special_key(OS_KEY_RETURN);
  hold(OS_KEY_RETURN, true);
  pass();
  EXPECT_EQ(callbacks, 0);
  hold(OS_KEY_RETURN, false);
  pass();
  pass();
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(saw_in_return);
  EXPECT_FALSE(edit->in_return);
}

TEST_F(WmTextEditTest, ClipboardPasteCutCopyWithMaximumAndFilter)
{
  if (!start_clipboard())
    GTEST_SKIP() << "no SDL video driver";
  WM_TEXT_EDIT* edit = make(4, "ab");
  edit->set_focus();
  edit->clear_selection();
  set_clipboard_text("xyz");
  with_command('v');
  EXPECT_STREQ(edit->text.c_str(), "abxy");
  EXPECT_EQ(edit->caret, 4);

  WM_TEXT_EDIT* filtered = make(20, "");
  filtered->char_filter = &no_digits;
  filtered->set_focus();
  set_clipboard_text("a1b2c");
  post_typed_key(16);  // the paste character works without a modifier
  pass();
  EXPECT_STREQ(filtered->text.c_str(), "abc");
  type(filtered, "9d");
  EXPECT_STREQ(filtered->text.c_str(), "abcd");

  // Cut the selection 1..2 ("bc").
  filtered->selection_start = 1;
  filtered->selection_end = 3;
  with_command('x');
  EXPECT_STREQ(filtered->text.c_str(), "ad");
  char buffer[16] = {};
  ASSERT_TRUE(get_clipboard_text(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "bc");
}

TEST_F(WmTextEditTest, ReadOnlyFieldOnlyCopiesAndSelects)
{
  const bool clipboard = start_clipboard();
  WM_TEXT_EDIT* edit = make(20, "fixed");
  edit->read_only = true;
  edit->set_focus();
  edit->clear_selection();
  with_command('a');
  EXPECT_EQ(edit->selection_end, 5);
  if (clipboard) {
    set_clipboard_text("other");
    with_command('c');
    char buffer[16] = {};
    ASSERT_TRUE(get_clipboard_text(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "fixed");
    with_command('v');
    with_command('x');
  }
  type(edit, "zz\b");
  with_command('z');
  EXPECT_STREQ(edit->text.c_str(), "fixed");
}

TEST_F(WmTextEditTest, PasswordFieldsIgnoreNavigationKeys)
{
  style.ssef_flags = ssef_te_password;
  WM_TEXT_EDIT* edit = make(20, "secret");
  edit->set_focus();
  EXPECT_TRUE(edit->has_selection());
  key(OS_KEY_HOME);
  EXPECT_FALSE(edit->has_selection());
  EXPECT_EQ(edit->caret, 6);
  type(edit, "!");
  EXPECT_STREQ(edit->text.c_str(), "secret!");
}

TEST_F(WmTextEditTest, RenderDrawsBackgroundSelectionAndCaret)
{
  WM_TEXT_EDIT* edit = make(20, "abcdef");
  edit->set_focus();
  edit->selection_start = 1;
  edit->selection_end = 3;
  edit->caret = 3;
  frame();
  const int tx = 12, ty = 20 + 2;
  EXPECT_EQ(pixel(10, 20), FIELD_BG);
  // Selection from tx + W(0) - W(1) - 1 = tx to tx + W(0) - W(3) - 1 = tx + 2.
  EXPECT_EQ(pixel(tx, ty + 1), 0xFF000000u);
  EXPECT_EQ(pixel(tx + 2, ty + 1), 0xFF000000u);
  EXPECT_EQ(pixel(tx + 3, ty + 1), CARET);  // caret at tx + W(0) - W(3)
  EXPECT_EQ(pixel(tx + 4, ty + 1), FIELD_BG);

  // Without the focus there is no caret.
  edit->release_focus();
  frame();
  EXPECT_EQ(pixel(tx + 3, ty + 1), FIELD_BG);
}

TEST_F(WmTextEditTest, PromptShowsOnlyInEmptyEditableFields)
{
  FONT_TEST_FOLDER fonts;
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  FONT_SYSTEM::init();
  const colour prompt = 0xFF00C0C0u;
  style.disabled_text_colour = prompt;
  style.font_y_sz = 16;
  style.font_x_sz = 16;
  auto count_prompt = [&](WM_TEXT_EDIT* e) {
    frame();
    int n = 0;
    for (int py = e->y; py < e->y + e->height; ++py)
      for (int px = e->x; px < e->x + e->width; ++px)
        if (pixel(px, py) == prompt)
          ++n;
    return n;
  };
  WM_TEXT_EDIT* edit = make(20, "");
  edit->prompt.set("Search");
  EXPECT_GT(count_prompt(edit), 0);
  edit->read_only = true;
  EXPECT_EQ(count_prompt(edit), 0);
  edit->read_only = false;
  edit->set_text("x");
  EXPECT_EQ(count_prompt(edit), 0);
  // The program-wide prompt stands in for an empty own prompt.
  edit->set_text("");
  edit->prompt.clear();
  WM_TEXT_EDIT::default_prompt.set("Type here");
  EXPECT_GT(count_prompt(edit), 0);
  WM_TEXT_EDIT::default_prompt.clear();
}

TEST_F(WmTextEditTest, OnScreenKeyboardOpensInsteadOfTakingKeys)
{
  static WM_DIALOG* opened = nullptr;
  static int opens = 0;
  opens = 0;
  set_text_edit_keyboard_hook([](WM_TEXT_EDIT*) -> WM_DIALOG* {
    ++opens;
    static const WM_DIALOG_ANIMATION still = {0, 0, 0, 255};
    opened = new WM_DIALOG(0, 0, 60, 40, nullptr, nullptr, nullptr, nullptr, &still);
    the_page_manager->get_area_root(0)->add_popup(opened, false);
    return opened;
  });
  WM_TEXT_EDIT::use_on_screen_keyboard = 1;
  keyboard_only_input = true;
  WM_TEXT_EDIT* edit = make(20, "abc");
  EXPECT_FALSE(WM_TEXT_EDIT::typing_allowed());
  // Return without an open keyboard opens it and reports nothing.
  edit->set_focus();
  key(OS_KEY_RETURN);
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(WM_TEXT_EDIT::keyboard_dialog, opened);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(WM_TEXT_EDIT::typing_allowed());
  // A hidden keyboard is closed and forgotten by the next pass.
  opened->hide(false, true);
  edit->monitor();
  EXPECT_EQ(WM_TEXT_EDIT::keyboard_dialog, nullptr);
  // A click opens it again.
  root->remove_popup(opened, true, false);
  click(20, 25);
  EXPECT_EQ(opens, 2);
  set_text_edit_keyboard_hook(nullptr);
  WM_TEXT_EDIT::keyboard_dialog = nullptr;
  keyboard_only_input = false;
}

TEST(WmTextEditHelpers, FileNameFilterAndWideCharacters)
{
  for (int c : {'a', 'Z', '5', ' ', '@', '!', '#', '$', '%', '(', ')', '+', '-', '.', ';', '=', '[', ']', '_', '{',
                '}', '~'})
    EXPECT_TRUE(file_name_char_filter(c)) << char(c);
  for (int c : std::initializer_list<int>{'/', '\\', ':', '*', '?', '"', '<', '>', '|', 0, 200, 0x4E2D})
    EXPECT_FALSE(file_name_char_filter(c)) << c;

  RUFT_STRING one;
  set_string_from_char(&one, 0x4E2D);
  EXPECT_EQ(one.get_length(), 1);
  EXPECT_EQ(*one.get_char_at(0), 0x4E2D);
  set_string_from_char(&one, 'k');
  EXPECT_STREQ(one.c_str(), "k");
}
