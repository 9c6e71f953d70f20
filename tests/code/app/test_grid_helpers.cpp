// Screen scaling, framed grids and the grid helpers.
#include <gtest/gtest.h>

#include "back_buffer.h"
#include "game_style_sets.h"
#include "grid_helpers.h"
#include "screen_scaling.h"
#include "test_tagged_text_skin.h"
#include "wm/wm_grid.h"
#include "wm/wm_script.h"

namespace {

TEST(ScreenScaling, RoundsHalfAwayFromZero)
{
  struct {
    int16 value, design, screen, expected;
  } cases[] = {
      {100, 1920, 2560, 133}, {30, 1080, 1440, 40}, {100, 1920, 1920, 100},
      {-15, 1920, 1280, -10}, {0, 1920, 2560, 0},   {3, 1920, 1280, 2},  // 2.0
      {-3, 1920, 2240, -4},                                            // -3.5
      {1000, 1920, 0, 1000},                                           // no screen
  };
  for (const auto& c : cases)
    EXPECT_EQ(scale_length(c.value, c.design, c.screen), c.expected)
        << c.value << " " << c.design << " " << c.screen;
}

class GridHelpersTest : public SkinFixture {
protected:
  void SetUp() override
  {
    SkinFixture::SetUp();
    varo_layout_numbers[VLN_BOX_SHADOW_LEFT] = 5;
    varo_layout_numbers[VLN_BOX_SHADOW_BOTTOM] = 7;
    add_style("GRID_BACKGROUND", 10)->bg_colour = 0xFF000001u;
    add_style("GRID_BACKGROUND_TRANSPARENT", 10)->bg_colour = 0xFF000002u;
    grid_style = add_style("GRID_STYLE", 10);
    grid_style->y_spacing = 2;
    for (const char* n : {"GRID_HEADLINE", "GRID_HEADLINE_SMALL", "GRID_TITLE_LEFT",
                          "GRID_TITLE_LEFT_FIRST", "GRID_ENTRY_SMALL_RIGHT"})
      add_style(n, 10);
    semi_transparent_background = true;
  }
  void TearDown() override
  {
    varo_layout_numbers[VLN_BOX_SHADOW_LEFT] = 0;
    varo_layout_numbers[VLN_BOX_SHADOW_BOTTOM] = 0;
    semi_transparent_background = true;
    SkinFixture::TearDown();
  }

  WM_GRID* grid(int16 columns = 2)
  {
    const int16 widths[] = {1, 1, 1};
    WM_GRID* g = new WM_GRID(0, 0, 99, 59, 20, columns, widths, grid_style, nullptr, nullptr,
                             nullptr, nullptr);
    root->add_child(g, false);
    return g;
  }

  WM_STYLE_SET* grid_style = nullptr;
};

TEST_F(GridHelpersTest, ScaleToTheBackBuffer)
{
  resize_back_buffer(2560, 1440);
  EXPECT_EQ(scale_to_screen_width(100), 133);
  EXPECT_EQ(scale_to_screen_height(30), 40);
  resize_back_buffer(1920, 1080);
  EXPECT_EQ(scale_to_screen_width(100), 100);
  EXPECT_EQ(scale_to_screen_height(30), 30);
  resize_back_buffer(1280, 720);
  EXPECT_EQ(scale_to_screen_width(-15), -10);
}

TEST_F(GridHelpersTest, FrameBackgroundFollowsThePreference)
{
  WM_SCRIPT* a = add_frame_background(root, 0, 0, 9, 9, false);
  EXPECT_EQ(a->bg_colour, 0xFF000002u);
  EXPECT_EQ(a->parent, root);
  WM_SCRIPT* b = add_frame_background(root, 0, 0, 9, 9, true);
  EXPECT_EQ(b->bg_colour, 0xFF000001u);
  semi_transparent_background = false;
  WM_SCRIPT* c = add_plain_frame_background(root, 0, 0, 9, 9);
  EXPECT_EQ(c->bg_colour, 0xFF000001u);
  EXPECT_EQ(c->get_width(), 10);
}

TEST_F(GridHelpersTest, FramedGridRectangles)
{
  const int16 widths[] = {1};
  struct {
    const char* name;
    WM_GRID* g;
    int16 x, y, w, h;
  } cases[] = {
      {"framed", make_framed_grid(root, 10, 20, 109, 119, 20, 1, widths, grid_style, nullptr, true),
       15, 20, 90, 120 - 20 - 7 - 3},
      {"framed 3", make_framed_grid_3(root, 10, 20, 109, 119, 20, 1, widths, grid_style, nullptr, true),
       15, 20, 90, 120 - 20 - 7 - 4},
      {"framed 2", make_framed_grid_2(root, 10, 20, 109, 119, 1, widths, 4, grid_style, nullptr, true),
       15, 20, 90, 120 - 20 - 7 - 3},
      {"framed 4", make_framed_grid_4(root, 10, 20, 109, 119, 1, widths, 4, grid_style, true),
       15, 20, 90, 120 - 20 - 7 - 4},
      {"plain", make_framed_grid(root, 10, 20, 109, 119, 20, 1, widths, grid_style, nullptr, false),
       10, 20, 100, 100},
      {"plain 3 sits 2 lower", make_framed_grid_3(root, 10, 20, 109, 119, 20, 1, widths, grid_style,
                                                  nullptr, false),
       10, 22, 100, 98},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.g->x, c.x) << c.name;
    EXPECT_EQ(c.g->y, c.y) << c.name;
    EXPECT_EQ(c.g->get_width(), c.w) << c.name;
    EXPECT_EQ(c.g->get_height(), c.h) << c.name;
    EXPECT_EQ(c.g->parent, nullptr) << c.name;
    delete c.g;
  }
  // Four framed grids added four frames to the parent.
  EXPECT_EQ(root->children.count, 4);
}

TEST_F(GridHelpersTest, HeadingCellsRestoreTheRowHeight)
{
  WM_GRID* g = grid();
  g->rows_per_page = 3;  // a row gap, cleared by the helper
  const int16 before = g->row_height;
  RUFT_STRING text("wins");
  WM_SCRIPT* label = grid_put_text_cell(g, text, 0, 0, false);
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(text.c_str(), "WINS");  // the caller's string changed
  EXPECT_EQ(g->row_height, before);
  EXPECT_EQ(g->rows_per_page, 0);
  EXPECT_EQ(g->get_row(0)->height, ui_standard_control_height + 6 - 2);
  EXPECT_EQ(g->get_cell_object(0, 0), label);

  RUFT_STRING small("era");
  grid_put_plain_text_cell(g, small, 1, 1);
  EXPECT_EQ(g->get_row(1)->height, ui_standard_control_height - 2);
  RUFT_STRING title("name");
  grid_put_text_cell(g, title, 1, 2, true);
  EXPECT_EQ(g->get_row(2)->height, before);
  EXPECT_EQ(g->row_height, before);
}

TEST_F(GridHelpersTest, RowHeightBlanksScrollAndCellWidth)
{
  WM_GRID* g = grid(3);
  grid_set_row_height(g, 0);
  EXPECT_EQ(g->row_height, WM_GRID::get_default_row_height(&g->style) - 2);
  grid_set_row_height(g, 2);  // equal to the line spacing
  EXPECT_EQ(g->row_height, 1);
  grid_set_row_height(g, 12);
  EXPECT_EQ(g->row_height, 10);

  grid_fill_row_with_blanks(g, 0);
  for (int16 c = 0; c < 3; ++c) {
    WM_SCRIPT* s = static_cast<WM_SCRIPT*>(g->get_cell_object(c, 0));
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->get_shown_text(), " ");
  }
  for (int16 r = 1; r < 20; ++r)
    g->set_cell_text(0, r, "x", grid_style);
  grid_scroll_to_end(g);
  EXPECT_TRUE(g->is_row_visible(19));
  EXPECT_FALSE(g->is_row_visible(0));

  EXPECT_GT(grid_get_cell_width(g, 0, 0), 0);
  EXPECT_EQ(grid_get_cell_width(g, 5, 0), 0);
  EXPECT_EQ(grid_get_cell_width(g, 0, 99), 0);
  EXPECT_EQ(grid_get_cell_width(nullptr, 0, 0), 0);
}

}  // namespace
