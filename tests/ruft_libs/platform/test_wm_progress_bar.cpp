// WM_PROGRESS_BAR and WM_PROGRESS_BAR_DIALOG.
#include <gtest/gtest.h>

#include <string>

#include "folder.h"
#include "font_system.h"
#include "platform.h"
#include "support/font_test_support.h"
#include "support/stepped_clock.h"
#include "support/wm_test_support.h"
#include "wm/wm_progress_bar.h"
#include "wm/wm_script.h"

using namespace wm_test;

namespace {

const uint32 BG = 0xFF202020u;
const uint32 TEXT = 0xFFFFFFFFu;
const uint32 BAR = 0xFF00C000u;
const uint32 REST = 0xFF0000C0u;

}  // namespace

class WmProgressBarTest : public WmFixture {
protected:
  // A horizontal colour-form bar at (10, 10), 104 x 20, gaps 2: bar area
  // x 12..111 (aw 99), y 12..27 (ah 15), inset 2 (shading type 6).
  WM_PROGRESS_BAR* make(int32 max, uint16 flags = WM_PB_NO_SHADING, const char* title = nullptr)
  {
    auto* bar = new WM_PROGRESS_BAR(10, 10, 104, 20, title, max, &BG, &TEXT, &BAR, flags, true, 2, 2, 2, 2);
    root->add_child(bar, false);
    return bar;
  }

  void frame()
  {
    invalidate_screen(root);
    check_for_draw(manager);
  }

  // Last x of row py in [from, to] that holds colour c, -1 when none.
  int last_x_of(colour c, int py, int from, int to)
  {
    int last = -1;
    for (int px = from; px <= to; ++px)
      if (pixel(px, py) == c)
        last = px;
    return last;
  }

  std::string texts(WM_PROGRESS_BAR* bar)
  {
    char main_text[32], alt_text[32];
    bar->get_percent_texts(main_text, sizeof main_text, alt_text, sizeof alt_text);
    return std::string(main_text) + "|" + alt_text;
  }
};

TEST_F(WmProgressBarTest, FilledLengthAndPercentageFollowTheValue)
{
  WM_PROGRESS_BAR* bar = make(100);
  EXPECT_TRUE(bar->kind & WMK_PROGRESS_BAR);
  EXPECT_FALSE(bar->is_focusable());
  struct CASE {
    int32 value;
    int last_filled_x;  // ax + max(aw * value / max + 1, 2 * inset + 1)
    const char* text;
  } cases[] = {{0, 12 + 5, "0%|100%"}, {50, 12 + 50, "50%|50%"}, {100, 12 + 100, "100%|0%"}};
  for (const CASE& c : cases) {
    bar->set_value(c.value, false);
    frame();
    EXPECT_EQ(last_x_of(BAR, 20, 0, SCREEN_W - 1), c.last_filled_x) << c.value;
    EXPECT_EQ(pixel(14, 20), BAR) << "the fill starts inside the inset";
    EXPECT_EQ(texts(bar), c.text);
  }
}

TEST_F(WmProgressBarTest, PercentageEdgeCases)
{
  WM_PROGRESS_BAR* quarter = make(20);
  quarter->set_value(5, false);
  EXPECT_EQ(texts(quarter), "25%|75%");

  WM_PROGRESS_BAR* empty_max = make(0);
  EXPECT_EQ(texts(empty_max), "100%|0%");
  frame();
  EXPECT_EQ(last_x_of(BAR, 20, 0, SCREEN_W - 1), 12 + 100);  // full: aw + 1

  // Out of range keeps the value but still asks for a redraw.
  quarter->set_value(21, false);
  EXPECT_EQ(quarter->value, 5);
  quarter->set_value(-1, false);
  EXPECT_EQ(quarter->value, 5);
  dirty_count = 0;
  quarter->set_value(99, false);
  EXPECT_GT(dirty_count, 0);

  quarter->set_text("custom", false);
  EXPECT_STREQ(quarter->custom_text, "custom");
  quarter->set_text(nullptr, false);
  EXPECT_EQ(quarter->custom_text, nullptr);
}

TEST_F(WmProgressBarTest, RestColourFillsTheUnfilledPartAndVerticalBarsFillFromTheBottom)
{
  WM_PROGRESS_BAR* bar = make(100);
  bar->rest_colour = REST;
  bar->set_value(50, false);
  frame();
  EXPECT_EQ(pixel(62, 20), BAR);
  EXPECT_EQ(pixel(63, 20), REST);
  EXPECT_EQ(pixel(12 + 99 - 2, 20), REST);

  // Vertical: 20 x 104 at (150, 10), gaps 2: area y 12..111 (ah 99).
  auto* tall = new WM_PROGRESS_BAR(150, 10, 20, 104, "ignored", 100, &BG, &TEXT, &BAR,
                                   WM_PB_VERTICAL | WM_PB_NO_SHADING, true, 2, 2, 2, 2);
  root->add_child(tall, false);
  EXPECT_EQ(tall->title, nullptr);  // vertical bars never have a title
  tall->set_value(50, false);
  frame();
  // Filled height 99 * 50 / 100 + 1 = 50: e = 49, the fill runs from y 12 + 49.
  EXPECT_EQ(pixel(160, 12 + 49), BAR);
  EXPECT_NE(pixel(160, 12 + 48), BAR);
  EXPECT_EQ(pixel(160, 12 + 99 - 2), BAR);
}

TEST_F(WmProgressBarTest, GapsOfMinusOneCentreTheTextLine)
{
  // The screen's current font is 22 x 22 by default.
  auto* bar = new WM_PROGRESS_BAR(0, 0, 100, 30, nullptr, 10, &BG, &TEXT, &BAR, 0, true, -1, -1, -1, -1);
  root->add_child(bar, false);
  EXPECT_EQ(bar->gap_top, 4);
  EXPECT_EQ(bar->gap_bottom, 4);
  EXPECT_EQ(bar->gap_left, 11);
  EXPECT_EQ(bar->gap_right, 11);
  auto* flat = new WM_PROGRESS_BAR(0, 40, 100, 10, nullptr, 10, &BG, &TEXT, &BAR, 0, true, -1, -1, -1, -1);
  root->add_child(flat, false);
  EXPECT_EQ(flat->gap_top, 0);  // height below the font: no negative gap
}

TEST_F(WmProgressBarTest, StyleFormTakesFlagsColoursAndTitle)
{
  WM_STYLE_SET style;
  style.bg_colour = BG;
  style.fg_colour = 0xFF808080u;
  style.highlight_colour = BAR;
  style.highlight_text_colour = TEXT;
  style.active_text_colour = REST;
  style.ssf_flags = ssf_left_justify_text;  // no ssf_draw_border
  style.ssef_flags = ssef_pb_draw_alt_percentage | ssef_pb_no_shading;
  style.border_left_gap = style.border_right_gap = style.border_top_gap = style.border_bottom_gap = 1;
  style.x_spacing = -3;
  WM_PROGRESS_BAR bar(0, 0, 100, 20, "Title", 10, &style);
  EXPECT_EQ(bar.flags, WM_PB_NO_BORDER | WM_PB_NO_SHADING | WM_PB_ALT_PERCENTAGE | WM_PB_TEXT_LEFT);
  EXPECT_EQ(bar.bar_colour, BAR);
  EXPECT_EQ(bar.title_colour, 0xFF808080u);
  EXPECT_EQ(bar.text_colour, TEXT);
  EXPECT_EQ(bar.alt_text_colour, REST);
  EXPECT_EQ(bar.x_spacing, 0);
  EXPECT_STREQ(bar.title, "Title");
  EXPECT_FALSE(bar.has_images());
}

TEST_F(WmProgressBarTest, AltPercentageSplitsTheTextColourAtTheEndOfTheFill)
{
  FONT_TEST_FOLDER fonts;
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  FONT_SYSTEM::init();
  const uint32 alt = 0xFF0000FFu;
  // 200 x 30 at (0, 40), gaps 2: area x 2..197 (aw 195); value 50 fills to x 2 + 98 = 100.
  auto* bar = new WM_PROGRESS_BAR(0, 40, 200, 30, nullptr, 100, &BG, &TEXT, &BAR,
                                  WM_PB_ALT_PERCENTAGE | WM_PB_NO_SHADING, true, 2, 2, 2, 2);
  bar->font_id = 10;
  bar->font_x_size = bar->font_y_size = 20;
  bar->set_alt_text_colour(&alt, false);
  root->add_child(bar, false);
  bar->set_value(50, false);
  frame();
  int main_left = 0, main_right = 0, alt_left = 0, alt_right = 0;
  for (int py = 44; py < 66; ++py)
    for (int px = 60; px < 140; ++px) {
      const colour c = pixel(px, py);
      if (c == TEXT)
        (px <= 100 ? main_left : main_right)++;
      if (c == alt)
        (px <= 100 ? alt_left : alt_right)++;
    }
  EXPECT_GT(main_left, 0);
  EXPECT_EQ(main_right, 0);
  EXPECT_EQ(alt_left, 0);
  EXPECT_GT(alt_right, 0);
}

TEST_F(WmProgressBarTest, ImmediateUpdatesDrawAtOnceAndLetEventsThroughOncePerSecond)
{
  WM_PROGRESS_BAR* bar = make(100);
  STEPPED_CLOCK clock(50000);  // second 50 of the millisecond clock
  wm_progress_bar_last_event_second = -1;
  post_mouse_move(5, 6, 0);
  bar->set_value(50, true);
  EXPECT_EQ(pixel(62, 20), BAR);  // drawn without a frame pass
  EXPECT_EQ(input_state.mouse_x, 5);  // the events were let through
  post_mouse_move(7, 8, 0);
  clock.advance(999);  // 50.999 s
  bar->set_value(60, true);
  EXPECT_EQ(input_state.mouse_x, 5);  // not again within the same second
  EXPECT_EQ(pixel(12 + 60, 20), BAR);
  clock.advance(1);  // 51.000 s: the next second lets them through
  bar->set_value(70, true);
  EXPECT_EQ(input_state.mouse_x, 7);
  EXPECT_EQ(pixel(12 + 70, 20), BAR);
}

class WmProgressBarImageTest : public WmProgressBarTest {
protected:
  void save(const char* name, int w, int h, colour c)
  {
    IMAGE picture;
    picture.setup(int16(w), int16(h));
    picture.clear(&c, true);
    FOLDER folder;
    ASSERT_TRUE(folder.set_path(home.c_str()));
    ASSERT_TRUE(picture.save_png_file(&folder, name));
  }
};

TEST_F(WmProgressBarImageTest, ImageSetsDrawFullAndAltParts)
{
  const colour bg = 0xFF404040u, empty = 0xFF400000u, full = 0xFF00FF00u, alt = 0xFF0000FFu;
  save("bar_bg.png", 4, 4, bg);
  save("bar_empty.png", 4, 4, empty);
  save("bar_full.png", 4, 4, full);
  save("bar_alt.png", 4, 4, alt);
  WM_PROGRESS_BAR* bar = make(100);
  EXPECT_FALSE(bar->load_images(home.c_str(), nullptr, nullptr));
  ASSERT_TRUE(bar->load_images(home.c_str(), "bar", nullptr));
  ASSERT_TRUE(bar->has_images());
  // Area x 12..111, inset 0. Value 50: full to x 62, alt from there on.
  bar->set_value(50, false);
  frame();
  EXPECT_EQ(pixel(40, 20), full);
  EXPECT_EQ(pixel(80, 20), alt);
  EXPECT_EQ(pixel(10, 10), bg);
  // Full: the alt set is not drawn.
  bar->set_value(100, false);
  frame();
  EXPECT_EQ(pixel(80, 20), full);
  // Value 0: no full part; the alt part starts after the full set's natural width.
  bar->set_value(0, false);
  frame();
  EXPECT_EQ(pixel(13, 20), empty);
  EXPECT_EQ(pixel(20, 20), alt);
}

TEST_F(WmProgressBarImageTest, TextureScrollsByTheOverlayPeriod)
{
  save("tex_empty.png", 4, 4, 0xFF400000u);
  save("tex_full.png", 4, 4, 0xFF00FF00u);
  save("tex_full_colay.png", 8, 4, 0x8000FFFFu);
  WM_PROGRESS_BAR* bar = make(100);
  ASSERT_TRUE(bar->load_images(home.c_str(), "tex", nullptr));
  ASSERT_NE(bar->full_images.colay, nullptr);
  bar->scroll_texture();  // speeds 0: nothing moves
  EXPECT_EQ(bar->full_images.overlay_x, 0);

  STEPPED_CLOCK clock;
  bar->scroll_speed_x = 10;
  bar->scroll_x_time = clock.now() - 1005;  // 100 steps of 10 ms: 100 mod 8 = 4
  bar->scroll_texture();
  EXPECT_EQ(bar->full_images.overlay_x, 4);
  EXPECT_EQ(bar->scroll_x_time, clock.now());  // the next period counts from this step
  // Within the hold period (300 ms) nothing moves.
  clock.advance(300);
  bar->scroll_texture();
  EXPECT_EQ(bar->full_images.overlay_x, 4);
  EXPECT_EQ(bar->scroll_x_time, clock.now() - 300);
  // Backwards stays inside one period: 1001 steps back, 1001 mod 8 = 1.
  bar->scroll_speed_x = -1;
  bar->scroll_x_time = clock.now() - 1001;
  bar->scroll_texture();
  EXPECT_EQ(bar->full_images.overlay_x, 3);
}

TEST_F(WmProgressBarTest, TitleTakesItsWidthOffTheBar)
{
  // Without a loaded font "ab" measures 2: the area starts at 10 + 2 x 2 + 2.
  WM_PROGRESS_BAR* bar = make(100, WM_PB_NO_SHADING, "ab");
  bar->set_value(100, false);
  frame();
  const int ax = 10 + 2 * 2 + 2;
  EXPECT_EQ(pixel(ax + 2, 20), BAR);
  EXPECT_NE(pixel(ax + 1, 20), BAR);
  // aw = 99 - (2 + 2) = 95: full means a fill to ax + 96.
  EXPECT_EQ(last_x_of(BAR, 20, 0, SCREEN_W - 1), ax + 96);
}

class WmProgressBarDialogTest : public WmFixture {
protected:
  WM_PROGRESS_BAR_DIALOG* make(const char* message, bool immediate, WM_STYLE_SET* bar_style = nullptr)
  {
    static const WM_DIALOG_ANIMATION still = {0, 0, 0, 255};
    auto* dialog = new WM_PROGRESS_BAR_DIALOG(10, 10, 170, 100, "Loading", nullptr, nullptr, nullptr, &still);
    root->add_popup(dialog, false);
    dialog->setup(message, 10, &BAR, immediate, bar_style, nullptr, false);
    return dialog;
  }
};

TEST_F(WmProgressBarDialogTest, SetupBuildsMessageAndTwoBars)
{
  WM_PROGRESS_BAR_DIALOG* dialog = make("Working", false);
  EXPECT_TRUE(dialog->kind & WMK_PROGRESS_BAR_DIALOG);
  ASSERT_NE(dialog->message_label, nullptr);
  ASSERT_NE(dialog->first_bar, nullptr);
  ASSERT_NE(dialog->second_bar, nullptr);
  EXPECT_EQ(dialog->current_bar, dialog->first_bar);
  EXPECT_TRUE(dialog->first_bar->visible);
  EXPECT_FALSE(dialog->second_bar->visible);
  EXPECT_EQ(dialog->first_bar->max_value, 10);
  EXPECT_EQ(dialog->first_bar->bar_colour, BAR);
  EXPECT_TRUE(dialog->first_bar->flags & WM_PB_NO_BORDER);
  // The bars sit below the message line, the second just below the first.
  EXPECT_GE(dialog->first_bar->y, dialog->message_label->y + dialog->message_label->height);
  EXPECT_GT(dialog->second_bar->y, dialog->first_bar->y);
  EXPECT_EQ(dialog->first_bar->width, dialog->second_bar->width);

  dialog->set_value(4, false);
  EXPECT_EQ(dialog->first_bar->value, 4);
  dialog->set_message("Nearly done", false);
  EXPECT_STREQ(dialog->message_label->get_shown_text(), "Nearly done");
  dialog->set_text("step 2", false);
  EXPECT_STREQ(dialog->first_bar->custom_text, "step 2");
  dialog->set_title("Saving");
  EXPECT_STREQ(dialog->get_title(), "Saving");
  dialog->set_title(nullptr);
  EXPECT_STREQ(dialog->get_title(), "Saving");

  WM_PROGRESS_BAR_DIALOG* plain = make(nullptr, false);
  EXPECT_EQ(plain->message_label, nullptr);
  plain->set_message("ignored", false);  // no label: nothing, no crash
}

TEST_F(WmProgressBarDialogTest, ImmediateModeDrawsEveryChangeAtOnce)
{
  WM_PROGRESS_BAR_DIALOG* dialog = make("Working", true);
  EXPECT_TRUE(dialog->immediate);
  EXPECT_TRUE(dialog->no_blur_backdrop);
  WM_PROGRESS_BAR* bar = dialog->first_bar;
  const int row = bar->get_y() + bar->height / 2;
  auto filled = [&]() {
    int n = 0;
    for (int px = 0; px < SCREEN_W; ++px)
      if (pixel(px, row) == BAR)
        ++n;
    return n;
  };
  const int at_zero = filled();
  dialog->set_value(10, true);
  EXPECT_GT(filled(), at_zero + 50);
}

TEST_F(WmProgressBarDialogTest, BarStyleGivesBothBars)
{
  WM_STYLE_SET style;
  style.highlight_colour = REST;
  style.font_y_sz = 10;
  style.border_top_gap = style.border_bottom_gap = 2;
  style.y_spacing = 3;
  WM_PROGRESS_BAR_DIALOG* dialog = make("Working", false, &style);
  ASSERT_NE(dialog->first_bar, nullptr);
  EXPECT_EQ(dialog->first_bar->height, 10 + 4 + 6);
  EXPECT_EQ(dialog->first_bar->bar_colour, REST);
  EXPECT_EQ(dialog->second_bar->y, dialog->first_bar->y + 20 - 2 - 2);
}
