// TEXT_BOX_BASE: layout into lines, spans, keys, selection, clipboard, undo,
// mouse, the edit menu and the fitting of message texts. Without a loaded
// font each byte measures one pixel and a line is 10 pixels high.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "input.h"
#include "test_tagged_text_skin.h"
#include "text_box.h"
#include "wm/wm_button.h"
#include "wm/wm_draw.h"
#include "wm/wm_floating_menu.h"
#include "wm/wm_grid.h"

namespace {

std::string clipboard;
bool fake_has() { return !clipboard.empty(); }
bool fake_get(RUFT_STRING* out, int max_bytes)
{
  if (clipboard.empty())
    return false;
  out->set(clipboard.substr(0, size_t(max_bytes)).c_str());
  return true;
}
void fake_set(const char* t) { clipboard = t ? t : ""; }

int callback_count = 0;
bool return_seen = false;
int counting_callback(WM_SCREEN_OBJECT* object, void*, void*)
{
  ++callback_count;
  return_seen = static_cast<TEXT_BOX_BASE*>(object)->return_pressed;
  return 0;
}

constexpr uint16 EDIT = TEXT_BOX_SELECTABLE | TEXT_BOX_EDITABLE;

class TextBoxTest : public SkinFixture {
protected:
  void SetUp() override
  {
    SkinFixture::SetUp();
    add_style(TEXT_BOX_STYLE_WORD, 10);
    add_style(TEXT_BOX_STYLE_BACKGROUND, 10);
    WM_STYLE_SET* blank = add_style(TEXT_BOX_STYLE_BLANK, 10);
    blank->grid_scrollbar_width = 10;
    add_style(TEXT_BOX_STYLE_SCROLLBAR, 10);
    for (const char* n : {"FLOATING_MENU_POPUP", "FLOATING_MENU_ITEM"})
      add_style(n, 10);
    clipboard.clear();
    text_box_clipboard.has_text = &fake_has;
    text_box_clipboard.get_text = &fake_get;
    text_box_clipboard.set_text = &fake_set;
    callback_count = 0;
    return_seen = false;
    reset_key_buffer(10);
  }
  void TearDown() override
  {
    release_keys();
    text_box_clipboard = TEXT_BOX_CLIPBOARD();
    SkinFixture::TearDown();
  }

  TEXT_BOX_BASE* make(int16 w, int16 h, const char* text, uint16 flags, int16 max = -1,
                      const char* allowed = nullptr)
  {
    TEXT_BOX_BASE* b = new TEXT_BOX_BASE(gui_skin(), 0, 0, int16(w - 1), int16(h - 1), text, max,
                                         allowed, flags, nullptr, &counting_callback, nullptr,
                                         nullptr);
    root->add_child(b, false);
    b->monitor();  // first pass lays out
    return b;
  }

  // Rows as "run|run" lines (terminators left out).
  static std::string rows(TEXT_BOX_BASE* b)
  {
    std::string out;
    for (int16 r = 0; r < b->get_row_count(); ++r) {
      if (r)
        out += "\n";
      for (int16 c = 0; c < b->get_run_count(r); ++c) {
        const TEXT_BOX_CELL& cell = b->lines[size_t(r)][size_t(c)];
        if (cell.terminator)
          continue;
        if (c)
          out += "|";
        out += cell.run ? cell.run->text : "?";
      }
    }
    return out;
  }

  void key(int raw)
  {
    post_special_key(raw);
    focused->monitor();
  }
  void type(const std::string& s)
  {
    for (char c : s) {
      post_typed_key((unsigned char)c);
      focused->monitor();
    }
  }
  void hold(int key_code, bool down) { posted_input.key_state[key_code] = down ? 1 : 0; }
  void release_keys()
  {
    for (int k : {OS_KEY_SHIFT, OS_KEY_COMMAND, OS_KEY_CONTROL})
      hold(k, false);
  }
  void focus(TEXT_BOX_BASE* b)
  {
    focused = b;
    b->set_focus();
  }
  void mouse(int16 mx, int16 my, int32 buttons)
  {
    input_state.mouse_x = mx;
    input_state.mouse_y = my;
    input_state.mouse_buttons = buttons;
    focused->monitor();
  }

  TEXT_BOX_BASE* focused = nullptr;
};

TEST_F(TextBoxTest, LayoutTable)
{
  struct {
    const char* name;
    uint16 flags;
    int16 width;
    const char* text;
    const char* rows;
  } cases[] = {
      {"single line never wraps, line feed as blank", 0, 8, "aaa bbb\nccc", "aaa bbb ccc"},
      {"wraps at the line width", TEXT_BOX_MULTI_LINE, 8, "aaa bbb ccc", "aaa bbb \nccc"},
      {"read-only drops the blank at the line end", TEXT_BOX_MULTI_LINE, 7, "aaa bbb ccc",
       "aaa bbb\nccc"},
      {"editable moves the blank to the next line", TEXT_BOX_MULTI_LINE | EDIT, 7,
       "aaa bbb ccc", "aaa bbb\n ccc"},
      {"line feed ends the line", TEXT_BOX_MULTI_LINE, 40, "ab\n\ncd", "ab\n\ncd"},
      {"long word overflows its own line", TEXT_BOX_MULTI_LINE, 5, "a bbbbbbbb c",
       "a \nbbbbbbbb\nc"},
      {"password shows stars", TEXT_BOX_PASSWORD, 40, "ab c", "****"},
      {"span label is one cell", 0, 40, "ab <Smith:player#1>, x", "ab |Smith|, x"},
      {"plain: no spans", TEXT_BOX_PLAIN, 60, "ab <Smith:player#1>", "ab <Smith:player#1>"},
      {"incomplete span is text", 0, 40, "a <b:c d", "a <b:c d"},
      {"colour spans show nothing", 0, 40, "<x:colour#255>red <y:COLOUR#0>", "red "},
      {"empty text", TEXT_BOX_MULTI_LINE, 40, "", ""},
  };
  for (const auto& c : cases) {
    TEXT_BOX_BASE* b = make(c.width, 100, c.text, c.flags);
    EXPECT_EQ(rows(b), c.rows) << c.name;
    root->remove_child(b, true, false);
  }
}

TEST_F(TextBoxTest, ColourSpansColourTheFollowingText)
{
  TEXT_BOX_BASE* b = make(60, 30, "<x:colour#255>red <y:colour#65280>grn", 0);
  ASSERT_EQ(b->get_run_count(0), 3);  // two runs and the terminator
  EXPECT_EQ(b->get_run(0, 0)->text_colour, 0x00FF0000u);  // red and blue exchanged
  EXPECT_STREQ(b->get_run(0, 1)->text, "grn");
  EXPECT_EQ(b->get_run(0, 1)->text_colour, 0x0000FF00u);
  EXPECT_EQ(b->tags.count, 2);
}

TEST_F(TextBoxTest, GrowingTextGetsScrollBarAndRewraps)
{
  // Two rows fit; at width 30 the text takes three rows, so the scroll bar
  // appears and the lines wrap 10 pixels earlier.
  const char* text = "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggg";
  TEXT_BOX_BASE* b = make(30, 20, text, TEXT_BOX_MULTI_LINE);
  EXPECT_TRUE(b->needs_scroll_bar());
  EXPECT_EQ(b->line_width, 20);
  EXPECT_EQ(rows(b), "aaaaaaaaa bbbbbbbbb \nccccccccc ddddddddd \neeeeeeeee fffffffff \nggg");
  // A short text needs no scroll bar and uses the full width.
  b->set_text("a b");
  EXPECT_FALSE(b->needs_scroll_bar());
  EXPECT_EQ(b->line_width, 30);
}

TEST_F(TextBoxTest, TypingRespectsLengthAndAllowedCharacters)
{
  TEXT_BOX_BASE* full = make(60, 20, "999", EDIT | TEXT_BOX_NOTIFY_CHANGES, 3);
  focus(full);
  type("1");
  EXPECT_STREQ(full->get_text(), "999");
  EXPECT_EQ(callback_count, 0);

  TEXT_BOX_BASE* number = make(60, 20, "", EDIT | TEXT_BOX_NOTIFY_CHANGES, 3, "0123456789");
  focus(number);
  type("1x2");
  EXPECT_STREQ(number->get_text(), "12");
  EXPECT_EQ(callback_count, 2);
  EXPECT_EQ(number->get_caret_index(), 2);

  // Paste: outside the set becomes "?", cut to the room left.
  number->set_text("");
  clipboard = "12a4";
  number->paste();
  EXPECT_STREQ(number->get_text(), "12?");
}

TEST_F(TextBoxTest, UndoRedoHistory)
{
  TEXT_BOX_BASE* b = make(60, 20, "", EDIT);
  focus(b);
  type("abc");
  b->undo();
  EXPECT_STREQ(b->get_text(), "ab");
  b->redo();
  EXPECT_STREQ(b->get_text(), "abc");
  EXPECT_EQ(b->undo_pos, -1);
  EXPECT_FALSE(b->can_redo());
  // Undo twice, then type: the redo branch is gone.
  b->undo();
  b->undo();
  EXPECT_STREQ(b->get_text(), "a");
  type("z");
  EXPECT_STREQ(b->get_text(), "az");
  EXPECT_FALSE(b->can_redo());
  b->undo();
  EXPECT_STREQ(b->get_text(), "a");
  // Command+Z and Command+Shift+Z.
  hold(OS_KEY_COMMAND, true);
  type("z");
  EXPECT_STREQ(b->get_text(), "");
  hold(OS_KEY_SHIFT, true);
  type("z");
  EXPECT_STREQ(b->get_text(), "a");
}

TEST_F(TextBoxTest, ReturnFiresOnceOrInsertsALine)
{
  TEXT_BOX_BASE* fires = make(60, 20, "x", EDIT | TEXT_BOX_RETURN_FIRES);
  focus(fires);
  type("y");
  type("\n");
  EXPECT_EQ(callback_count, 1);
  EXPECT_TRUE(return_seen);
  EXPECT_FALSE(fires->return_pressed);
  EXPECT_STREQ(fires->get_text(), "xy");
  EXPECT_FALSE(fires->can_undo());  // Return empties the history

  TEXT_BOX_BASE* block = make(60, 40, "ab", EDIT | TEXT_BOX_MULTI_LINE);
  focus(block);
  type("\nc");
  EXPECT_STREQ(block->get_text(), "ab\nc");
  EXPECT_EQ(block->get_row_count(), 2);

  TEXT_BOX_BASE* single = make(60, 20, "ab", EDIT);
  focus(single);
  type("\n");
  EXPECT_STREQ(single->get_text(), "ab");
}

TEST_F(TextBoxTest, SpansAreStepsOfTheirOwn)
{
  const std::string span = "<Smith:player#1>";
  TEXT_BOX_BASE* b = make(80, 20, ("ab " + span + " cd").c_str(), EDIT);
  focus(b);
  b->set_caret_index(3);
  key(OS_KEY_RIGHT);
  EXPECT_EQ(b->get_caret_index(), int32(3 + span.size()));
  key(OS_KEY_LEFT);
  EXPECT_EQ(b->get_caret_index(), 3);
  // Backspace after the span removes it whole; Delete before it too.
  b->set_caret_index(int32(3 + span.size()));
  key(OS_KEY_BACKSPACE);
  EXPECT_STREQ(b->get_text(), "ab  cd");
  EXPECT_EQ(b->get_caret_index(), 3);
  b->set_text(("ab " + span + " cd").c_str());
  b->set_caret_index(3);
  key(OS_KEY_DELETE);
  EXPECT_STREQ(b->get_text(), "ab  cd");
}

TEST_F(TextBoxTest, MovementAndSelectionKeys)
{
  TEXT_BOX_BASE* b = make(4, 60, "aaa bbb ccc dd", EDIT | TEXT_BOX_MULTI_LINE);
  // Rows: "aaa " / "bbb " / "ccc " / "dd" (the blanks move with the editable box).
  focus(b);
  EXPECT_EQ(b->get_caret_index(), 14);
  key(OS_KEY_HOME);
  EXPECT_EQ(b->get_caret_index(), 12);
  hold(OS_KEY_COMMAND, true);
  key(OS_KEY_HOME);
  EXPECT_EQ(b->get_caret_index(), 0);
  key(OS_KEY_RIGHT);  // word right
  EXPECT_EQ(b->get_caret_index(), 4);
  hold(OS_KEY_COMMAND, false);
  key(OS_KEY_DOWN);
  EXPECT_EQ(b->get_caret_index(), 8);
  key(OS_KEY_END);
  EXPECT_EQ(b->lines[size_t(b->caret.row)][size_t(b->caret.run)].terminator, true);

  // Shift extends from the caret; a plain movement collapses.
  b->set_caret_index(1);
  hold(OS_KEY_SHIFT, true);
  key(OS_KEY_RIGHT);
  key(OS_KEY_RIGHT);
  int32 s = -1, e = -1;
  ASSERT_TRUE(b->get_selection_range(&s, &e));
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);
  key(OS_KEY_LEFT);
  ASSERT_TRUE(b->get_selection_range(&s, &e));
  EXPECT_EQ(e, 2);
  key(OS_KEY_RIGHT);
  hold(OS_KEY_SHIFT, false);
  key(OS_KEY_LEFT);
  EXPECT_FALSE(b->has_selection());
  EXPECT_EQ(b->get_caret_index(), 1);

  // At the ends nothing moves.
  b->set_caret_index(0);
  key(OS_KEY_LEFT);
  key(OS_KEY_UP);
  EXPECT_EQ(b->get_caret_index(), 0);
}

TEST_F(TextBoxTest, ClipboardAndSelectAll)
{
  TEXT_BOX_BASE* b = make(80, 20, "hello world", EDIT | TEXT_BOX_NOTIFY_CHANGES);
  focus(b);
  hold(OS_KEY_COMMAND, true);
  type("a");
  int32 s = -1, e = -1;
  ASSERT_TRUE(b->get_selection_range(&s, &e));
  EXPECT_EQ(e - s, 11);
  EXPECT_FALSE(b->caret_shown);
  b->set_selection_range(6, 11);
  type("c");
  EXPECT_EQ(clipboard, "world");
  type("x");
  EXPECT_STREQ(b->get_text(), "hello ");
  b->set_caret_index(0);
  type("v");
  EXPECT_STREQ(b->get_text(), "worldhello ");
  EXPECT_EQ(b->get_caret_index(), 5);

  // A plain box loses colour spans and cuts at an incomplete span.
  TEXT_BOX_BASE* plain = make(80, 20, "", EDIT | TEXT_BOX_PLAIN);
  clipboard = "a<x:colour#1>b\rc<d";
  plain->paste();
  EXPECT_STREQ(plain->get_text(), "ab\nc");
}

TEST_F(TextBoxTest, MouseClickAndDrag)
{
  TEXT_BOX_BASE* b = make(60, 20, "abcdef", EDIT);
  focused = b;
  mouse(3, 5, 1);  // press gives the focus and the caret
  EXPECT_EQ(focus_object, b);
  EXPECT_EQ(b->get_caret_index(), 3);
  mouse(5, 5, 1);  // drag selects
  int32 s = -1, e = -1;
  ASSERT_TRUE(b->get_selection_range(&s, &e));
  EXPECT_EQ(s, 3);
  EXPECT_EQ(e, 5);
  mouse(5, 5, 0);
  // Past the text: the line's end.
  mouse(50, 5, 1);
  mouse(50, 5, 0);
  EXPECT_EQ(b->get_caret_index(), 6);

  // A read-only, unselectable box never takes the focus.
  TEXT_BOX_BASE* label = make(60, 20, "abc", 0);
  focused = label;
  mouse(1, 5, 1);
  EXPECT_NE(focus_object, label);
}

TEST_F(TextBoxTest, EditMenuEntriesFollowTheState)
{
  TEXT_BOX_BASE* b = make(60, 20, "abc", EDIT | TEXT_BOX_EDIT_MENU);
  focused = b;
  mouse(1, 5, 2);
  mouse(1, 5, 0);
  WM_FLOATING_MENU* menu = b->get_edit_menu();
  ASSERT_NE(menu, nullptr);
  // Undo, Redo, Cut, Copy, Paste, Select All (separators are not items).
  bool enabled[6];
  int n = 0;
  for (int16 i = 0; i < 12 && n < 6; ++i)
    if (WM_BUTTON* item = menu->get_item(i))
      enabled[n++] = item->enabled;
  ASSERT_EQ(n, 6);
  EXPECT_FALSE(enabled[0]);
  EXPECT_FALSE(enabled[1]);
  EXPECT_FALSE(enabled[2]);
  EXPECT_FALSE(enabled[3]);
  EXPECT_FALSE(enabled[4]);  // clipboard empty
  EXPECT_TRUE(enabled[5]);
  // Choosing Select All runs it.
  TEXT_BOX_BASE::edit_menu_callback(nullptr, b, reinterpret_cast<void*>(intptr_t(TEXT_BOX_MENU_SELECT_ALL)));
  EXPECT_TRUE(b->has_selection());
}

TEST_F(TextBoxTest, MessageBoxTextGrowsInEightPixelSteps)
{
  add_style("DIALOG_MESSAGE_TEXT_BOX_WORD", 10);
  add_style("DIALOG_MESSAGE_TEXT_BOX_BACKGROUND", 10);
  int16 growth = -1;
  TEXT_BOX_BASE* short_box = make_message_text_box(gui_skin(), 100, 50, "short", &growth);
  EXPECT_EQ(growth, 0);
  delete short_box;
  std::string long_text;
  for (int i = 0; i < 200; ++i)
    long_text += "word ";
  TEXT_BOX_BASE* box = make_message_text_box(gui_skin(), 100, 50, long_text.c_str(), &growth);
  EXPECT_GT(growth, 0);
  EXPECT_EQ(growth % 8, 0);
  EXPECT_FALSE(box->needs_scroll_bar());
  EXPECT_EQ(box->get_width(), 99 + growth);
  delete box;
}

TEST_F(TextBoxTest, DisabledBoxTakesNoInput)
{
  TEXT_BOX_BASE* b = make(60, 20, "abc", EDIT);
  b->set_enabled(false);
  EXPECT_FALSE(b->is_focusable());
  focused = b;
  mouse(1, 5, 1);
  EXPECT_NE(focus_object, b);
}

TEST_F(TextBoxTest, SelectionAndCaretAreDrawnIntoTheBackBuffer)
{
  WM_STYLE_SET* word = gui_skin_manager.find_style_set(TEXT_BOX_STYLE_WORD);
  word->fg_colour = 0xFFFFFFFFu;
  word->highlight_colour = 0xFF00FF00u;
  TEXT_BOX_BASE* b = make(60, 20, "abcdef", EDIT);
  focus(b);
  b->set_selection_range(2, 4);
  check_for_draw(manager);
  EXPECT_EQ(pixel(2, 1), 0xFF00FF00u);
  EXPECT_EQ(pixel(3, 8), 0xFF00FF00u);
  EXPECT_NE(pixel(4, 1), 0xFF00FF00u);
  EXPECT_NE(pixel(1, 1), 0xFF00FF00u);

  b->set_caret_index(1);
  fill_back_buffer(wm_test::BACKGROUND);
  invalidate_screen(root);
  check_for_draw(manager);
  EXPECT_EQ(pixel(1, 5), 0xFFFFFFFFu);   // the caret
  EXPECT_NE(pixel(2, 1), 0xFF00FF00u);   // no selection left
}

// Hostile text: random markup and edits keep every position inside the
// text; a text longer than the laid-out limit is shown in part.
TEST_F(TextBoxTest, RandomMarkupAndEditsStayInBounds)
{
  std::mt19937 rng(99);
  const char alphabet[] = "<<::##>> \n\tabc";
  const int keys[] = {OS_KEY_LEFT, OS_KEY_RIGHT, OS_KEY_UP, OS_KEY_DOWN, OS_KEY_HOME,
                      OS_KEY_END, OS_KEY_BACKSPACE, OS_KEY_DELETE};
  TEXT_BOX_BASE* b = make(30, 40, "", EDIT | TEXT_BOX_MULTI_LINE, 400);
  focus(b);
  for (int round = 0; round < 40; ++round) {
    std::string text;
    for (int i = int(rng() % 120); i > 0; --i)
      text.push_back(alphabet[rng() % (sizeof(alphabet) - 1)]);
    b->set_text(text.c_str());
    for (int step = 0; step < 30; ++step) {
      hold(OS_KEY_SHIFT, rng() % 3 == 0);
      if (rng() % 4 == 0)
        type(std::string(1, alphabet[rng() % (sizeof(alphabet) - 1)]));
      else
        key(keys[rng() % 8]);
      const int32 caret = b->get_caret_index();
      ASSERT_GE(caret, 0);
      ASSERT_LE(caret, b->get_length());
    }
  }
  release_keys();
  const std::string huge(40000, 'x');
  b->set_text(huge.c_str());
  EXPECT_EQ(b->get_length(), 40000);
  EXPECT_GE(b->get_row_count(), 1);
}

}  // namespace
