// WM_BUTTON_EFFECTS: fades and circle wipes between button looks, driven
// through the input state and whole page-manager frames, read back from the
// in-memory back buffer. The millisecond clock moves only when a test moves it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform.h"
#include "support/stepped_clock.h"
#include "support/wm_test_support.h"
#include "wm/wm_button_effects.h"

using namespace wm_test;

namespace {

constexpr colour UP = 0xFF0000C0u;      // the up look (red; colours are in memory order)
constexpr colour OVER = 0xFF00C000u;    // the look under the pointer
constexpr colour GREY = 0xFF808080u;    // disabled
constexpr colour MARKER = 0xFFC000C0u;  // stands for "the old look" in before_image

class WmButtonEffects : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    input_state.mouse_x = input_state.mouse_y = -1;
    input_state.mouse_buttons = 0;
  }

  // A frameless button without caption: every pixel shows the look's colour.
  WM_BUTTON_EFFECTS* add_button(int16 left, int16 top, int16 right, int16 bottom, bool hover_colour)
  {
    WM_STYLE_SET style;
    style.ssf_flags = 0;
    style.bg_colour = UP;
    style.mouse_over_colour = hover_colour ? OVER : 0;
    style.highlight_colour = 0;
    style.disabled_colour = GREY;
    auto* button = new WM_BUTTON_EFFECTS(left, top, right, bottom, &style, "", "", nullptr, nullptr, nullptr,
                                         WM_EVENT_RELEASE);
    root->add_child(button, false);
    return button;
  }

  void mouse(int px, int py, bool left)
  {
    input_state.mouse_x = int16(px);
    input_state.mouse_y = int16(py);
    set_mouse_button(INPUT_BUTTON_LEFT, left);
  }

  void frame() { manager->monitor(false); }

  // Moves the clock to `elapsed` ms into the running effect and draws one frame.
  void at_elapsed(WM_BUTTON_EFFECTS* button, uint32 elapsed)
  {
    clock.set(button->effect_start + elapsed);
    button->redraw();
    frame();
  }

  void fill_before_image(WM_BUTTON_EFFECTS* button, colour c)
  {
    const colour value = c;
    button->before_image.clear(&value, true);
  }

  STEPPED_CLOCK clock;
};

TEST_F(WmButtonEffects, HoverFadesFromTheOldLookAndPressWipesFromThePointer)
{
  WM_BUTTON_EFFECTS* button = add_button(20, 20, 99, 59, true);
  frame();
  EXPECT_EQ(pixel(60, 40), UP);
  EXPECT_FALSE(button->effect_running());

  // Onto the button: the over look fades in under the old picture.
  mouse(60, 40, false);
  frame();
  EXPECT_EQ(button->state_index, WM_BUTTON_OVER);
  EXPECT_EQ(button->effect_kind, WM_EFFECT_FADE);
  EXPECT_TRUE(button->effect_running());
  EXPECT_EQ(button->effect_origin_x, -1);
  EXPECT_EQ(button->effect_origin_y, -1);
  // No time has passed: the old look at alpha 255, opaque, covers the new one.
  EXPECT_EQ(pixel(60, 40), UP) << "the old look still covers the button";

  // Half way, 150 of 300 ms: alpha 255 - 150 x 255 / 300 = 255 - 127 = 128;
  // red (0xC0 x 128) >> 8 = 0x60, green (0xC0 x 127) >> 8 = 0x5F.
  at_elapsed(button, 150);
  EXPECT_EQ(pixel(60, 40), 0xFF005F60u);

  at_elapsed(button, 320);  // over: the new look alone, the effect idle
  EXPECT_EQ(pixel(60, 40), OVER);
  EXPECT_FALSE(button->effect_running());
  EXPECT_EQ(button->effect_kind, WM_EFFECT_NONE);
  EXPECT_EQ(button->before_image.get_pixel(40, 20), OVER) << "before_image follows the idle look";

  // Leaving fades back.
  mouse(150, 120, false);
  frame();
  EXPECT_EQ(button->state_index, WM_BUTTON_UP);
  EXPECT_EQ(button->effect_kind, WM_EFFECT_FADE);
}

TEST_F(WmButtonEffects, PressOpensACircleFromThePointerThatEndsAtTheLargerSide)
{
  // 100 x 30: the largest radius (100) does not reach the far corner from (1, 1).
  WM_BUTTON_EFFECTS* button = add_button(20, 20, 119, 49, false);
  mouse(21, 21, false);
  frame();
  EXPECT_FALSE(button->effect_running()) << "no over colour: hovering keeps the up picture";

  mouse(21, 21, true);
  frame();
  ASSERT_EQ(button->state_index, WM_BUTTON_DOWN);
  EXPECT_EQ(button->effect_kind, WM_EFFECT_CIRCLE);
  EXPECT_EQ(button->effect_origin_x, 21);
  EXPECT_EQ(button->effect_origin_y, 21);

  // The marker is the old look; inside the disc the new look shows.
  fill_before_image(button, MARKER);
  at_elapsed(button, 150);  // radius 50 around (1, 1) of the button
  EXPECT_NE(pixel(21, 21), MARKER);
  EXPECT_NE(pixel(60, 30), MARKER) << "39 pixels from the origin";
  EXPECT_EQ(pixel(80, 40), MARKER) << "about 62 pixels from the origin";

  fill_before_image(button, MARKER);
  at_elapsed(button, 299);  // radius 99
  EXPECT_NE(pixel(110, 45), MARKER);
  EXPECT_EQ(pixel(119, 49), MARKER) << "the far corner lies beyond the larger side";

  at_elapsed(button, 300);
  EXPECT_FALSE(button->effect_running());
  EXPECT_NE(pixel(119, 49), MARKER) << "the new look shows at once when the effect ends";
}

TEST_F(WmButtonEffects, DisabledStateSwitchesAtOnce)
{
  WM_BUTTON_EFFECTS* button = add_button(20, 20, 99, 59, true);
  frame();
  button->enabled = false;
  button->redraw();
  frame();
  EXPECT_EQ(button->state_index, WM_BUTTON_DISABLED);
  EXPECT_FALSE(button->effect_running());
  EXPECT_EQ(pixel(60, 40), GREY);

  button->enabled = true;
  button->redraw();
  frame();
  EXPECT_FALSE(button->effect_running());
  EXPECT_EQ(pixel(60, 40), UP);

  // The dragging look lies outside the table: it never animates either.
  button->previous_state_index = WM_BUTTON_DRAGGING;
  button->redraw();
  frame();
  EXPECT_FALSE(button->effect_running());
  EXPECT_EQ(button->previous_state_index, WM_BUTTON_UP);
}

TEST_F(WmButtonEffects, RunningEffectRedrawsEveryFrameAndIdleButtonDoesNot)
{
  WM_BUTTON_EFFECTS* button = add_button(20, 20, 99, 59, true);
  frame();
  mouse(60, 40, false);
  frame();
  ASSERT_TRUE(button->effect_running());

  // Nothing else changes: animate alone brings the button back to the screen.
  back_buffer->put_pixel(60, 40, MARKER);
  frame();
  EXPECT_NE(pixel(60, 40), MARKER);

  at_elapsed(button, 400);
  ASSERT_FALSE(button->effect_running());
  back_buffer->put_pixel(60, 40, MARKER);
  frame();
  EXPECT_EQ(pixel(60, 40), MARKER) << "an idle button is not redrawn";
}

TEST_F(WmButtonEffects, TableChangeWhileRunningLetsTheEffectFinish)
{
  WM_BUTTON_EFFECTS* button = add_button(20, 20, 99, 59, true);
  frame();
  mouse(60, 40, false);
  frame();
  ASSERT_EQ(button->effect_kind, WM_EFFECT_FADE);
  const uint32 start = button->effect_start;

  // over -> active over maps to 0: the fade goes on with its own start.
  button->set_state(1);
  frame();
  EXPECT_EQ(button->state_index, WM_BUTTON_ACTIVE_OVER);
  EXPECT_EQ(button->effect_kind, WM_EFFECT_NONE);
  EXPECT_EQ(button->effect_start, start);
  EXPECT_EQ(button->effect_origin_x, -1);
}

TEST_F(WmButtonEffects, InvisibleButtonDrawsNothingAndStartsNoEffect)
{
  WM_BUTTON_EFFECTS* button = add_button(20, 20, 99, 59, true);
  frame();
  button->hide(false, false);
  frame();
  fill_back_buffer(BACKGROUND);
  mouse(60, 40, false);
  button->mouse_over = true;  // as if its state had changed while hidden
  button->render();
  EXPECT_EQ(pixel(60, 40), BACKGROUND);
  EXPECT_FALSE(button->effect_running());
  EXPECT_EQ(button->previous_state_index, WM_BUTTON_UP);
}

TEST_F(WmButtonEffects, WorkingTableReachesButtonsMadeAfterAChange)
{
  WM_EFFECT_TABLE& table = WM_BUTTON_EFFECTS::working_table();
  EXPECT_EQ(0, std::memcmp(table, wm_button_effects_default_table, sizeof(WM_EFFECT_TABLE)));
  table[WM_BUTTON_UP][WM_BUTTON_DISABLED] = WM_EFFECT_FADE;
  WM_BUTTON_EFFECTS* button = add_button(20, 20, 99, 59, true);
  std::memcpy(table, wm_button_effects_default_table, sizeof(WM_EFFECT_TABLE));

  EXPECT_EQ(button->transition_table[WM_BUTTON_UP][WM_BUTTON_DISABLED], WM_EFFECT_FADE);
  frame();
  button->enabled = false;
  button->redraw();
  frame();
  EXPECT_EQ(button->effect_kind, WM_EFFECT_FADE);
}

}  // namespace
