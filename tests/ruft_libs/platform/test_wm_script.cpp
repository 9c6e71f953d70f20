// WM_SCRIPT text label: sizing, flashing, hit test over state images,
// monitor hand-off and the pixels of its background, frame and text.
//
// Without the font system text measures its byte length, which keeps the
// geometry tests exact; the drawing tests load the stand-in fonts.
#include <gtest/gtest.h>

#include <string>

#include "colour/colour.h"
#include "folder.h"
#include "font_system.h"
#include "support/font_test_support.h"
#include "support/wm_test_support.h"
#include "wm/wm_script.h"

using namespace wm_test;

namespace {

const colour RED = colour_from_argb(0xFFFF0000u);
const colour GREEN = colour_from_argb(0xFF00FF00u);
const colour WHITE = colour_from_argb(COLOUR_WHITE);

class WmScript : public WmFixture {
protected:
  WM_SCRIPT* add_label(WM_SCRIPT* label)
  {
    root->add_child(label, false);
    return label;
  }

  // Bounding box of the pixels that differ from the background colour.
  BOX changed_pixels(colour background) { return differing(0, 0, SCREEN_W - 1, SCREEN_H - 1, background); }
};

WM_STYLE_SET style_with_gaps(int16 gap)
{
  WM_STYLE_SET style;
  style.border_left_gap = style.border_right_gap = style.border_top_gap = style.border_bottom_gap = gap;
  style.font_x_sz = 10;
  style.font_y_sz = 12;
  return style;
}

TEST_F(WmScript, SizeFollowsTheTextWhereCornersAskForIt)
{
  WM_STYLE_SET style = style_with_gaps(3);
  WM_SCRIPT sized(0, 0, -5, -3, &style, "Hello");
  EXPECT_EQ(sized.width, 5 + 6);  // byte-length measure without fonts, plus both gaps
  EXPECT_EQ(sized.height, 12 + 6);
  EXPECT_TRUE(sized.kind & WMK_SCRIPT);
  EXPECT_FALSE(sized.is_focusable());

  // Given corners are inclusive.
  WM_SCRIPT fixed(10, 20, 59, 39, &style, "Hello");
  EXPECT_EQ(fixed.width, 50);
  EXPECT_EQ(fixed.height, 20);

  // Plain form: exactly the text in the screen's current font, no gaps, no background.
  const colour fg = WHITE;
  WM_SCRIPT plain(10, 20, "OK", &fg, nullptr, true);
  EXPECT_EQ(plain.x, 10);
  EXPECT_EQ(plain.y, 20);
  EXPECT_EQ(plain.width, 2);
  EXPECT_EQ(plain.height, back_buffer->current_font_height);
  EXPECT_FALSE(plain.draw_background);
  EXPECT_EQ(plain.flags, 0u);

  // A null text is the empty text.
  WM_SCRIPT empty(0, 0, -5, -3, &style, nullptr);
  EXPECT_EQ(empty.width, 6);
  EXPECT_STREQ(empty.get_shown_text(), "");

  // Gaps of -1 take the border width of the label's shading type (the
  // default type 6: 2 pixels).
  WM_SCRIPT defaults(0, 0, -1, -1, "ab", int8(-1), -1, -1, &fg, nullptr, true, 0);
  EXPECT_EQ(defaults.gap_left, 2);
  EXPECT_EQ(defaults.x_spacing, 2);
  EXPECT_EQ(defaults.width, 2 + 4);
}

TEST_F(WmScript, StyleFlagsAndFrameBits)
{
  WM_STYLE_SET style;
  style.ssf_flags = ssf_draw_border | ssf_indent_border | ssf_wrap_text | ssf_left_justify_text;
  style.shading_flags = 0x00FF;
  WM_SCRIPT sunken(0, 0, 10, 10, &style, "x");
  EXPECT_EQ(sunken.flags, WM_SCRIPT_SUNKEN_FRAME | WM_SCRIPT_WRAP_TEXT | WM_SCRIPT_LEFT_JUSTIFY);
  EXPECT_EQ(sunken.shading_flags, 0x80FF);

  // Without ssf_draw_border neither frame bit is set.
  style.ssf_flags = ssf_indent_border | ssf_outstanding_border;
  WM_SCRIPT frameless(0, 0, 10, 10, &style, "x");
  EXPECT_EQ(frameless.flags & (WM_SCRIPT_SUNKEN_FRAME | WM_SCRIPT_RAISED_FRAME), 0u);
  EXPECT_EQ(frameless.shading_flags, 0x00FF);
}

TEST_F(WmScript, WrappedHeightOnlyForBottomMinusOne)
{
  FONT_TEST_FOLDER fonts;
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  FONT_SYSTEM::init();
  WM_STYLE_SET style = style_with_gaps(2);
  style.font_id = 10;
  style.ssf_flags = ssf_wrap_text;
  const char* text = "several words that surely need more than one line here";
  WM_SCRIPT wrapped(0, 0, 59, -1, &style, text);
  const int16 lines = back_buffer->get_wrapped_text_height(60, 10, 10, 12, text);
  ASSERT_GT(lines, 12);
  EXPECT_EQ(wrapped.height, lines + 4);
  WM_SCRIPT one_line(0, 0, 59, -2, &style, text);
  EXPECT_EQ(one_line.height, 12 + 4);
}

TEST_F(WmScript, SetTextGrowsButNeverShrinks)
{
  WM_STYLE_SET style = style_with_gaps(0);
  WM_SCRIPT label(0, 0, 99, 19, &style, "start");
  label.set_text(std::string(120, 'w').c_str(), true);
  EXPECT_EQ(label.width, 121);
  label.set_text(std::string(50, 'w').c_str(), true);
  EXPECT_EQ(label.width, 121);
  EXPECT_STREQ(label.get_shown_text(), std::string(50, 'w').c_str());

  WM_SCRIPT narrow(0, 0, 99, 19, &style, "start");
  narrow.set_text("short", true);
  EXPECT_EQ(narrow.width, 100);
  narrow.set_text(nullptr, false);
  EXPECT_STREQ(narrow.get_shown_text(), "");

  // A non-string text parameter shows nothing.
  narrow.text.set_type(PARAMETER_32BIT_INT);
  EXPECT_EQ(narrow.get_shown_text(), nullptr);
}

TEST_F(WmScript, FlashingFollowsThePhaseOnlyWhileVisible)
{
  WM_STYLE_SET style;
  WM_SCRIPT* label = add_label(new WM_SCRIPT(0, 0, 40, 20, &style, "text"));
  label->flash_text.set_from_string(PARAMETER_VALUE, "GO");

  struct STEP {
    uint8 phase;
    const char* shown;
  } steps[] = {{0x20, "GO"}, {0x00, "text"}, {0x3F, "GO"}, {0x1F, "text"}};
  for (const STEP& s : steps) {
    flash_phase = s.phase;
    dirty_count = 0;
    label->animate(false);
    EXPECT_STREQ(label->get_shown_text(), s.shown) << int(s.phase);
    EXPECT_EQ(dirty_count, 1) << "every change is redrawn";
  }

  // Hidden: the phase no longer changes.
  label->hide(false, false);
  flash_phase = 0x20;
  label->animate(false);
  EXPECT_FALSE(label->flash_on);

  // An empty flash text stops flashing and keeps the last phase.
  label->show(false);
  label->flash_text.set_from_string(PARAMETER_VALUE, "");
  label->animate(false);
  EXPECT_FALSE(label->flash_on);
}

TEST_F(WmScript, StateImageDecidesTheHitUnlessWholeRectFlagSet)
{
  write_half_transparent_png("tag.png", 20, 10, RED);
  WM_STYLE_SET style;
  WM_SCRIPT* label = add_label(new WM_SCRIPT(50, 50, 69, 59, &style, ""));
  ASSERT_TRUE(label->load_state_images(home.c_str(), "tag", nullptr, true));
  EXPECT_STREQ(label->image_name.c_str(), "tag");

  EXPECT_FALSE(label->contains_point(52, 55));  // transparent half
  EXPECT_TRUE(label->contains_point(66, 55));   // opaque half
  EXPECT_FALSE(label->contains_point(75, 55));  // outside
  label->flags |= WM_SCRIPT_HIT_WHOLE_RECT;
  EXPECT_TRUE(label->contains_point(52, 55));

  // With state images neither the background colour nor the frame is drawn.
  label->bg_colour = GREEN;
  label->flags |= WM_SCRIPT_RAISED_FRAME;
  draw_all();
  EXPECT_EQ(pixel(52, 55), BACKGROUND);
  EXPECT_EQ(pixel(66, 55), RED);
  EXPECT_EQ(pixel(50, 50), BACKGROUND);

  // Released: the label is back to colours, and an unknown name fails.
  label->release_state_images();
  EXPECT_FALSE(label->up_images.is_loaded());
  EXPECT_TRUE(label->image_name.is_empty());
  EXPECT_FALSE(label->load_state_images(home.c_str(), "missing", nullptr, true));
  EXPECT_FALSE(label->load_state_images(home.c_str(), nullptr, nullptr, true));
  EXPECT_FALSE(label->reload_state_images());
}

TEST_F(WmScript, StyleWithImageFileLoadsStateImagesAndReloads)
{
  write_half_transparent_png("skin_up.png", 20, 10, RED);
  WM_STYLE_SET style;
  std::snprintf(style.image_path, sizeof(style.image_path), "%s", home.c_str());
  style.set_image_filename("skin");
  WM_SCRIPT label(0, 0, 19, 9, &style, "");
  EXPECT_TRUE(label.up_images.is_loaded());  // "%s_up" after the plain name failed
  EXPECT_TRUE(label.has_own_style);
  EXPECT_TRUE(label.reload_state_images());
}

TEST_F(WmScript, BackgroundAndFramePaintByFlags)
{
  const colour fg = WHITE, bg = GREEN;
  struct CASE {
    bool draw_background;
    uint32 flags;
    bool interior_green;
    bool edge_changed;
  } cases[] = {
      {true, 0, true, false},
      {false, 0, false, false},
      {false, WM_SCRIPT_RAISED_FRAME, false, true},  // a frame without background
      {true, WM_SCRIPT_SUNKEN_FRAME, true, true},
  };
  for (const CASE& c : cases) {
    fill_back_buffer(BACKGROUND);
    WM_SCRIPT* label = add_label(new WM_SCRIPT(20, 20, 79, 49, "", int8(-1), -1, -1, &fg, &bg, true, c.flags));
    label->draw_background = c.draw_background;
    draw_all();
    EXPECT_EQ(pixel(50, 35) == GREEN, c.interior_green) << c.flags;
    EXPECT_EQ(pixel(20, 20) != BACKGROUND && pixel(20, 20) != GREEN, c.edge_changed) << c.flags;
    EXPECT_EQ(pixel(19, 19), BACKGROUND);
    EXPECT_EQ(pixel(80, 50), BACKGROUND);
    root->remove_child(label, true, false);
  }

  // The plain form paints nothing of its own.
  fill_back_buffer(BACKGROUND);
  add_label(new WM_SCRIPT(10, 10, "", &fg, &bg, true));
  draw_all();
  EXPECT_TRUE(changed_pixels(BACKGROUND).empty());
}

TEST_F(WmScript, FlashColoursReplaceBackgroundInTheOnPhase)
{
  const colour fg = WHITE, bg = GREEN;
  WM_SCRIPT* label = add_label(new WM_SCRIPT(20, 20, 79, 49, "x", int8(-1), -1, -1, &fg, &bg, true, 0));
  label->flashing_colour = RED;
  label->flash_text.set_from_string(PARAMETER_VALUE, "y");
  flash_phase = 0x20;
  label->animate(false);
  draw_all();
  EXPECT_EQ(pixel(22, 22), RED);
  flash_phase = 0;
  label->animate(false);
  draw_all();
  EXPECT_EQ(pixel(22, 22), GREEN);
}

TEST_F(WmScript, IconSitsCentredInItsBox)
{
  const colour fg = WHITE;
  struct CASE {
    uint32 flags;
    int left, top;  // expected top-left pixel of the 4 x 4 icon
  } cases[] = {
      {WM_SCRIPT_ICON_LEFT, 23, 32},                            // left gap 20..30, whole height
      {WM_SCRIPT_ICON_RIGHT | WM_SCRIPT_ICON_IN_XGAP, 73, 32},  // ends x_spacing in from the right
      {WM_SCRIPT_ICON_TOP, 47, 23},                             // top gap, whole width
  };
  for (const CASE& c : cases) {
    fill_back_buffer(BACKGROUND);
    WM_SCRIPT* label = add_label(new WM_SCRIPT(20, 20, 79, 49, "", int8(-1), -1, -1, &fg, nullptr, true, c.flags));
    label->draw_background = false;
    label->gap_left = label->gap_right = label->gap_top = label->gap_bottom = 10;
    label->x_spacing = 2;
    label->icon.setup(4, 4);
    label->icon.clear(&RED);
    draw_all();
    EXPECT_EQ(pixel(c.left, c.top), RED) << c.flags;
    EXPECT_EQ(pixel(c.left + 3, c.top + 3), RED) << c.flags;
    EXPECT_EQ(pixel(c.left - 1, c.top), BACKGROUND) << c.flags;
    EXPECT_EQ(pixel(c.left + 4, c.top + 4), BACKGROUND) << c.flags;
    root->remove_child(label, true, false);
  }
}

TEST_F(WmScript, CentredOverwideTextIsClippedToTheInnerRectangle)
{
  FONT_TEST_FOLDER fonts;
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  FONT_SYSTEM::init();
  const colour fg = WHITE;
  // No background: every changed pixel is text.
  WM_SCRIPT* label = add_label(new WM_SCRIPT(40, 30, 89, 69, "MMMMMMMMMMMMMMMMMMMMMMMM", 10, 16, 16, &fg, nullptr,
                                             true, 0));
  label->draw_background = false;
  label->gap_left = label->gap_right = label->gap_top = label->gap_bottom = 5;
  ASSERT_GT(back_buffer->get_text_width(10, 16, 16, "MMMMMMMMMMMMMMMMMMMMMMMM", -1), 50);
  draw_all();
  BOX box = changed_pixels(BACKGROUND);
  ASSERT_FALSE(box.empty());
  // The overflowing text fills the inner width and stops at both inner edges.
  EXPECT_GE(box.left, 45);
  EXPECT_LE(box.left, 48);
  EXPECT_LE(box.right, 84);
  EXPECT_GE(box.right, 81);
  EXPECT_GE(box.top, 35);
  EXPECT_LE(box.bottom, 64);
}

TEST_F(WmScript, PaddingAndSizeForText)
{
  struct CASE {
    int16 left, right, expected;
  } cases[] = {{-1, -1, 10}, {4, -1, 9}, {-1, 4, 9}, {3, 4, 7}};
  for (const CASE& c : cases) {
    WM_STYLE_SET style;
    style.font_x_sz = 10;
    style.border_left_gap = c.left;
    style.border_right_gap = c.right;
    int16 padding = -99;
    WM_SCRIPT::get_style_padding_x(&style, &padding);
    EXPECT_EQ(padding, c.expected) << c.left << "," << c.right;
  }

  WM_STYLE_SET style;
  style.font_x_sz = 10;
  style.font_y_sz = 14;
  style.border_left_gap = 3;
  style.border_right_gap = 4;
  style.border_top_gap = -1;
  style.border_bottom_gap = 2;
  style.shading_type = 5;  // border width 2
  int16 w = 0, h = 0;
  WM_SCRIPT::get_size_for_text(&style, "abcd", &w, &h);
  EXPECT_EQ(w, 7 + 4);
  EXPECT_EQ(h, 2 + 2 + 14);
}

int owner_result = 0;
int owner_monitors = 0;
class OWNER : public TEST_BOX {
public:
  OWNER() : TEST_BOX(0, 0, 5, 5) {}
  int monitor() override
  {
    ++owner_monitors;
    return owner_result;
  }
};

struct HOVER_LOG {
  int calls = 0;
  bool last = false;
};
void record_hover(WM_SCRIPT*, bool inside, void* data1, void*)
{
  HOVER_LOG* log = static_cast<HOVER_LOG*>(data1);
  ++log->calls;
  log->last = inside;
}

TEST_F(WmScript, MonitorRunsOwnerFirstAndReportsHover)
{
  WM_STYLE_SET style;
  WM_SCRIPT* label = add_label(new WM_SCRIPT(10, 10, 49, 29, &style, "tip"));
  OWNER owner;
  TEST_BOX* child = new TEST_BOX(12, 12, 4, 4);
  label->add_child(child, false);
  label->owner = &owner;
  HOVER_LOG log;
  label->hover_callback = &record_hover;
  label->hover_data1 = &log;

  owner_result = 7;
  input_state.mouse_x = 20;
  input_state.mouse_y = 20;
  EXPECT_EQ(label->monitor(), 7);
  EXPECT_EQ(child->monitors, 0) << "a non-zero owner result skips the label's own pass";
  EXPECT_EQ(log.calls, 1);
  EXPECT_TRUE(log.last);

  owner_result = 0;
  EXPECT_EQ(label->monitor(), 0);
  EXPECT_EQ(child->monitors, 1);
  EXPECT_EQ(log.calls, 1) << "no change, no call";

  input_state.mouse_x = 100;
  label->monitor();
  EXPECT_EQ(log.calls, 2);
  EXPECT_FALSE(log.last);
  EXPECT_EQ(owner_monitors, 3);
}

}  // namespace
