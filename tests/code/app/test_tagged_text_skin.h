// Shared fixture of the tagged-text, text-box, message-box and grid-helper
// tests: the headless window-manager fixture plus a small GUI skin built in
// memory (style sets with a 10-pixel font and no gaps, constants). Without a
// loaded font every character measures one pixel, so layouts are exact.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../../ruft_libs/platform/support/wm_test_support.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "wm/wm_ptm.h"
#include "wm/wm_style_set.h"

class SkinFixture : public wm_test::WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    ptm_current_manager = &gui_skin_manager;
    gui_skin_manager.clear();
  }

  void TearDown() override
  {
    gui_skin_manager.clear();
    WmFixture::TearDown();
  }

  // A style set of the skin with a 10 x font_y font and the given gaps.
  WM_STYLE_SET* add_style(const char* name, int16 font_y = 10, int16 gap_l = 0, int16 gap_r = 0,
                          int16 gap_t = 0, int16 gap_b = 0, uint32 ssf = 0)
  {
    gui_skin_manager.add_style_set();
    WM_STYLE_SET* s = gui_skin_manager.last_style_set();
    s->set_name(name);
    s->font_id = 10;
    s->font_x_sz = 10;
    s->font_y_sz = font_y;
    s->border_left_gap = gap_l;
    s->border_right_gap = gap_r;
    s->border_top_gap = gap_t;
    s->border_bottom_gap = gap_b;
    s->cell_left_gap = s->cell_right_gap = s->cell_top_gap = s->cell_bottom_gap = 0;
    s->x_spacing = s->y_spacing = 0;
    s->ssf_flags = ssf;
    s->shading_type = 0;
    gui_skin_manager.sort_style_sets();
    return gui_skin_manager.find_style_set(name);
  }

  void add_constant(const char* name, int value)
  {
    gui_skin_manager.add_constant();
    WM_PTM_CONSTANT_INFO* c = gui_skin_manager.last_constant();
    c->set_name(name);
    c->value.set_type(PARAMETER_STRING);
    c->value.set_from_string(PARAMETER_VALUE, std::to_string(value).c_str());
    gui_skin_manager.sort_lists();
  }
};
