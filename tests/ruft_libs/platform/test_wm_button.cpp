// WM_BUTTON: construction from styles and colours, caption and tooltip,
// state images and flashing, and what render paints into the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "colour/colour.h"
#include "folder.h"
#include "font_system.h"
#include "support/font_test_support.h"
#include "support/wm_test_support.h"
#include "wm/wm_button.h"
#include "wm/wm_script.h"

using namespace wm_test;

namespace {

const colour BG = colour_from_argb(0xFF3050A0u);
const colour FG = colour_from_argb(COLOUR_WHITE);
const colour RED = colour_from_argb(0xFFFF0000u);
const colour GREEN = colour_from_argb(0xFF00FF00u);
const colour YELLOW = colour_from_argb(0xFFFFFF00u);
const colour CYAN = colour_from_argb(0xFF00FFFFu);
const colour MAGENTA = colour_from_argb(0xFFFF00FFu);

class WmButton : public WmFixture {
protected:
  WM_BUTTON* add_button(WM_BUTTON* button)
  {
    root->add_child(button, false);
    return button;
  }

  WM_BUTTON* colour_button(int16 left, int16 top, int16 right, int16 bottom, const char* title = "OK",
                           int16 shading = 15)
  {
    return add_button(new WM_BUTTON(left, top, right, bottom, &BG, &FG, title, WM_TRIGGER_NORMAL, 0, shading,
                                    nullptr, nullptr, nullptr, true, WM_EVENT_RELEASE));
  }

};

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

TEST_F(WmButton, SizeFollowsTheCaptionWhereCornersAskForIt)
{
  WM_STYLE_SET style;
  style.border_left_gap = 4;
  style.border_right_gap = 5;
  style.border_top_gap = 2;
  style.border_bottom_gap = 3;
  style.font_y_sz = 14;
  struct CASE {
    int16 right, bottom;
    const char* title;
    int16 width, height;
  } cases[] = {
      {-1, -1, "Play", 4 + 9, 14 + 5},  // byte-length measure without fonts
      {-1, -1, nullptr, 9, 19},         // no title: the two gaps
      {-1, -1, "", 9, 19},
      {29, 19, "Play", 30, 20},         // inclusive corners
  };
  for (const CASE& c : cases) {
    WM_BUTTON button(0, 0, c.right, c.bottom, &style, c.title, nullptr, nullptr, nullptr, nullptr, WM_EVENT_RELEASE);
    EXPECT_EQ(button.width, c.width) << (c.title ? c.title : "(null)");
    EXPECT_EQ(button.height, c.height);
    EXPECT_STREQ(button.get_title(), c.title ? c.title : "");
    EXPECT_TRUE(button.kind & WMK_BUTTON);
  }
}

TEST_F(WmButton, StyleFormTakesFlagsColoursAndStates)
{
  WM_STYLE_SET style;
  style.ssf_flags = ssf_draw_border | ssf_indent_border | ssf_left_justify_text | ssf_hfading | ssf_disabled;
  style.ssef_flags = ssef_auto_depress | ssef_right_arrow | ssef_indent_when_active | ssef_normal_disabled_text;
  style.shading_flags = 0x00F5;
  style.bg_colour = BG;
  style.active_colour = 0;  // falls back to the background
  style.mouse_over_colour = RED;
  style.highlight_colour = GREEN;
  style.underline_colour = CYAN;
  WM_BUTTON button(0, 0, 40, 20, &style, "x", nullptr, nullptr, nullptr, nullptr, WM_EVENT_RELEASE);
  EXPECT_EQ(button.flags, WM_BUTTON_LEFT_JUSTIFY | WM_BUTTON_HFADING | WM_BUTTON_RIGHT_ARROW | WM_BUTTON_FIXED_FRAME);
  EXPECT_EQ(button.shading_flags, 0x80F5);
  EXPECT_EQ(button.trigger_mode, WM_TRIGGER_AUTO_DEPRESS);
  EXPECT_EQ(button.active_colour, BG);
  EXPECT_EQ(button.highlight_colour, GREEN);
  EXPECT_EQ(button.mouse_over_colour, RED);
  EXPECT_EQ(button.underline_colour, CYAN);
  EXPECT_EQ(button.flashing_colour, 0u) << "unset style colours stay unset";
  EXPECT_FALSE(button.enabled);
  EXPECT_TRUE(button.indent_when_active);
  EXPECT_TRUE(button.normal_disabled_text);

  // Without ssf_draw_border the button has no frame; auto-activate is mode 2.
  style.ssf_flags = ssf_indent_border;
  style.ssef_flags = ssef_auto_actiavte;
  WM_BUTTON frameless(0, 0, 40, 20, &style, "x", nullptr, nullptr, nullptr, nullptr, WM_EVENT_RELEASE);
  EXPECT_EQ(frameless.shading_flags, 0);
  EXPECT_EQ(frameless.flags & WM_BUTTON_FIXED_FRAME, 0u);
  EXPECT_EQ(frameless.trigger_mode, WM_TRIGGER_AUTO_ACTIVATE);
  EXPECT_TRUE(frameless.enabled);
}

TEST_F(WmButton, TooltipIsAKeptLabelInTheBuiltInTooltipStyle)
{
  wm_tooltip_style_ready = false;
  WM_STYLE_SET style;
  WM_BUTTON* button = add_button(new WM_BUTTON(0, 0, 40, 20, &style, "x", "Saves the game", nullptr, nullptr,
                                               nullptr, WM_EVENT_RELEASE));
  ASSERT_TRUE(wm_tooltip_style_ready);
  EXPECT_EQ(wm_tooltip_style.shading_type, 3);
  EXPECT_EQ(wm_tooltip_style.ssf_flags, 267u);
  EXPECT_EQ(wm_tooltip_style.bg_colour, colour_from_argb(0xFFFFD000u));
  ASSERT_NE(button->tooltip, nullptr);
  EXPECT_TRUE(button->tooltip->keep);
  EXPECT_EQ(button->tooltip->owner, button);
  EXPECT_FALSE(button->tooltip->visible);
  EXPECT_STREQ(button->tooltip->get_shown_text(), "Saves the game");
  // Sized to its text with a margin of 6 pixels each side and 3 above and
  // below, inside which the frame is drawn.
  EXPECT_EQ(button->tooltip->width, 14 + 6 + 6);
  EXPECT_EQ(button->tooltip->height, button->tooltip->font_y_size + 3 + 3);

  button->set_tooltip(nullptr);
  EXPECT_EQ(button->tooltip, nullptr);
  button->set_tooltip("");
  EXPECT_EQ(button->tooltip, nullptr);
}

TEST_F(WmButton, SetTitleGrowsOnlyAndRedrawShowsHiddenButtons)
{
  WM_BUTTON* button = colour_button(0, 0, 19, 9, "ab");
  EXPECT_FALSE(button->set_title(nullptr));
  EXPECT_STREQ(button->get_title(), "ab");
  ASSERT_TRUE(button->set_title("a much longer caption", true));
  EXPECT_EQ(button->width, 21 + button->gap_left + button->gap_right);
  button->set_title("x", true);
  EXPECT_EQ(button->width, 21 + button->gap_left + button->gap_right);

  button->hide(false, false);
  button->set_title("y");
  EXPECT_FALSE(button->visible) << "set_title redraws only a visible button";
  const colour other = RED;
  button->set_colours(&other, &FG, nullptr, false);
  EXPECT_TRUE(button->visible) << "set_colours goes through redraw, the base show";
  EXPECT_EQ(button->bg_colour, RED);
  EXPECT_EQ(button->active_colour, RED);
}

TEST_F(WmButton, FlashLookTogglesOnlyWhileVisible)
{
  WM_BUTTON* button = colour_button(0, 0, 40, 20);
  button->flash_text.set_from_string(PARAMETER_VALUE, "NOW");
  flash_phase = 0x20;
  button->animate(false);
  EXPECT_TRUE(button->flash_on);
  flash_phase = 0;
  button->animate(false);
  EXPECT_FALSE(button->flash_on);
  button->hide(false, false);
  flash_phase = 0x20;
  button->animate(false);
  EXPECT_FALSE(button->flash_on);
}

TEST_F(WmButton, StateImagesMaskTheHitAndReplaceColours)
{
  write_half_transparent_png("knob_up.png", 20, 10, RED);
  write_half_transparent_png("knob_down.png", 20, 10, GREEN);
  WM_BUTTON* button = colour_button(50, 50, 69, 59, "");
  ASSERT_TRUE(button->load_state_images(home.c_str(), "knob", nullptr, true));
  EXPECT_TRUE(button->has_state_images());
  EXPECT_FALSE(button->state_images[WM_BUTTON_OVER].is_loaded());

  EXPECT_FALSE(button->contains_point(52, 55));
  EXPECT_TRUE(button->contains_point(66, 55));
  button->flags |= WM_BUTTON_DONT_MASK_CLICK;
  EXPECT_TRUE(button->contains_point(52, 55));

  draw_all();
  EXPECT_EQ(pixel(52, 55), BACKGROUND) << "no background colour and no frame under pictures";
  EXPECT_EQ(pixel(50, 50), BACKGROUND);
  EXPECT_EQ(pixel(66, 55), RED);
  EXPECT_EQ(button->state_index, WM_BUTTON_UP);
  button->pressed = true;
  draw_all();
  EXPECT_EQ(pixel(66, 55), GREEN);
  EXPECT_EQ(button->state_index, WM_BUTTON_DOWN);

  // Only the up picture: the base name stands in for the down picture.
  write_half_transparent_png("lamp.png", 20, 10, YELLOW);
  write_half_transparent_png("lamp_up.png", 20, 10, RED);
  WM_BUTTON* lamp = colour_button(0, 0, 19, 9, "");
  EXPECT_TRUE(lamp->load_state_images(home.c_str(), "lamp", nullptr, true));

  button->release_state_images();
  EXPECT_FALSE(button->has_state_images());
  EXPECT_FALSE(button->load_state_images(home.c_str(), "", nullptr, true));
  EXPECT_FALSE(button->reload_state_images());
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

TEST_F(WmButton, BackgroundTextColourAndStateIndexByPrecedence)
{
  struct CASE {
    const char* what;
    void (*prepare)(WM_BUTTON*);
    colour background, text;
    int16 index;
  } cases[] = {
      {"plain", [](WM_BUTTON*) {}, BG, FG, 0},
      {"pressed", [](WM_BUTTON* b) {
         b->pressed = true;
         b->highlight_colour = 0;
       },
       BG, FG, 1},
      {"hovered and pressed",
       [](WM_BUTTON* b) {
         b->mouse_over = true;
         b->pressed = true;
         b->mouse_over_colour = RED;
         b->highlight_colour = GREEN;
         b->mouse_over_text_colour = YELLOW;
       },
       GREEN, YELLOW, 8},
      {"hovered", [](WM_BUTTON* b) {
         b->mouse_over = true;
         b->mouse_over_colour = RED;
       },
       RED, FG, 3},
      {"active",
       [](WM_BUTTON* b) {
         b->state = 1;
         b->active_colour = CYAN;
         b->active_text_colour = MAGENTA;
       },
       CYAN, MAGENTA, 4},
      {"marked active",
       [](WM_BUTTON* b) {
         b->state = 1;
         b->active_colour = CYAN;
         b->active_mark[0] = '*';
       },
       BG, FG, 0},
      {"flashing", [](WM_BUTTON* b) {
         b->flash_on = true;
         b->flashing_colour = MAGENTA;
       },
       MAGENTA, FG, 10},
      {"disabled without disabled colour",
       [](WM_BUTTON* b) {
         b->enabled = false;
         b->disabled_text_colour = YELLOW;
       },
       BG, YELLOW, 0},
      {"disabled with normal text", [](WM_BUTTON* b) {
         b->enabled = false;
         b->normal_disabled_text = true;
       },
       BG, FG, 0},
      {"active disabled",
       [](WM_BUTTON* b) {
         b->state = 1;
         b->active_colour = CYAN;
         b->enabled = false;
         b->disabled_colour = RED;
       },
       RED, 0, 6},
  };
  for (const CASE& c : cases) {
    fill_back_buffer(BACKGROUND);
    WM_BUTTON* button = colour_button(20, 20, 79, 49, "", 0);  // no frame: the centre shows the background
    button->active_colour = BG;
    c.prepare(button);
    EXPECT_EQ(button->get_background_colour(), c.background) << c.what;
    EXPECT_EQ(button->get_text_colour(), c.text) << c.what;
    draw_all();
    EXPECT_EQ(button->state_index, c.index) << c.what;
    EXPECT_EQ(pixel(50, 35), c.background) << c.what;
    EXPECT_EQ(pixel(19, 35), BACKGROUND) << c.what;
    root->remove_child(button, true, false);
  }
}

TEST_F(WmButton, PressedCaptionMovesByJustificationAndFrame)
{
  FONT_TEST_FOLDER fonts;
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  FONT_SYSTEM::init();
  struct CASE {
    uint32 flags;
    int16 shading;
    int dx, dy;
  } cases[] = {
      {WM_BUTTON_LEFT_JUSTIFY, 15, 2, 1},
      {0, 15, 1, 1},
      {WM_BUTTON_RIGHT_JUSTIFY, 15, 2, 1},
      {WM_BUTTON_LEFT_JUSTIFY, 0, 0, 0},  // no frame: the caption stays put
  };
  for (const CASE& c : cases) {
    BOX boxes[2];
    for (int pressed = 0; pressed < 2; ++pressed) {
      fill_back_buffer(BACKGROUND);
      WM_BUTTON* button = add_button(new WM_BUTTON(20, 20, 119, 59, nullptr, &FG, "Hit", 10, 14, 14,
                                                   WM_TRIGGER_NORMAL, c.flags, c.shading, nullptr, nullptr, nullptr,
                                                   true, WM_EVENT_RELEASE));
      button->gap_left = button->gap_right = button->gap_top = button->gap_bottom = 8;
      button->pressed = pressed != 0;
      draw_all();
      boxes[pressed] = differing(28, 28, 111, 51, BACKGROUND);  // inside the gaps: caption only
      root->remove_child(button, true, false);
    }
    ASSERT_FALSE(boxes[0].empty());
    EXPECT_EQ(boxes[1].left - boxes[0].left, c.dx) << c.flags << "/" << c.shading;
    EXPECT_EQ(boxes[1].top - boxes[0].top, c.dy) << c.flags << "/" << c.shading;
  }
}

TEST_F(WmButton, NoTextColourMeansNoCaption)
{
  FONT_TEST_FOLDER fonts;
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  FONT_SYSTEM::init();
  const colour none = 0;
  WM_BUTTON* button = add_button(new WM_BUTTON(20, 20, 119, 59, nullptr, &none, "Hit", 10, 14, 14,
                                               WM_TRIGGER_NORMAL, 0, 0, nullptr, nullptr, nullptr, true,
                                               WM_EVENT_RELEASE));
  draw_all();
  EXPECT_TRUE(differing(0, 0, SCREEN_W - 1, SCREEN_H - 1, BACKGROUND).empty());
  button->fg_colour = FG;
  draw_all();
  EXPECT_FALSE(differing(20, 20, 119, 59, BACKGROUND).empty());
}

TEST_F(WmButton, IconInTheLeftGapGhostedWhenDisabled)
{
  for (bool enabled : {true, false}) {
    fill_back_buffer(BACKGROUND);
    WM_BUTTON* button = colour_button(20, 20, 79, 49, "", 0);
    button->flags = WM_BUTTON_ICON_LEFT;
    button->gap_left = 10;
    button->icon.setup(4, 4);
    button->icon.clear(&GREEN);
    button->enabled = enabled;
    draw_all();
    // Box 20..30 across, the whole height down: the icon at (23, 32).
    const colour shown = pixel(23, 32);
    if (enabled) {
      EXPECT_EQ(shown, GREEN);
    } else {
      EXPECT_NE(shown, GREEN) << "ghosted";
      EXPECT_NE(shown, BG);
    }
    EXPECT_EQ(pixel(22, 32), BG);
    EXPECT_EQ(pixel(27, 36), BG);
    root->remove_child(button, true, false);
  }
}

TEST_F(WmButton, DraggedButtonShowsAFaintCopyAtThePointer)
{
  WM_BUTTON* button = colour_button(10, 10, 49, 29, "", 0);
  button->drag_x = 100;
  button->drag_y = 100;
  button->drag_offset_x = -5;
  button->drag_offset_y = -5;
  button->drag_started = true;
  draw_all();
  EXPECT_EQ(pixel(30, 20), BG) << "the button stays drawn in place";
  const colour copy = pixel(110, 105);
  EXPECT_NE(copy, BACKGROUND);
  EXPECT_NE(copy, BG) << "the copy is translucent";
  EXPECT_EQ(pixel(94, 94), BACKGROUND);

  // A drag image replaces the copy.
  button->drag_image.setup(4, 4);
  button->drag_image.clear(&GREEN);
  fill_back_buffer(BACKGROUND);
  draw_all();
  EXPECT_EQ(pixel(96, 96), GREEN);
  EXPECT_EQ(pixel(110, 105), BACKGROUND);
}

}  // namespace
