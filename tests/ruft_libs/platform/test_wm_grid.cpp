// WM_GRID: column layout, rows on demand, filler rows and odd space, the
// scroll bar, scrolling by keys, wheel and focus, the fixed top row, row
// states and the page manager's focus walk.
#include <gtest/gtest.h>

#include <vector>

#include "folder.h"
#include "image_cache.h"
#include "support/wm_test_support.h"
#include "wm/wm_button.h"
#include "wm/wm_grid.h"
#include "wm/wm_image.h"
#include "wm/wm_script.h"
#include "wm/wm_scrollbar.h"

using namespace wm_test;

namespace {

constexpr colour GRID_BG = 0xFF808080u;

class Grid : public WmFixture {
protected:
  void SetUp() override
  {
    WmFixture::SetUp();
    add_box(0, 0, SCREEN_W, SCREEN_H, BACKGROUND);
    style.ssf_flags = 0;
    style.bg_colour = GRID_BG;
    style.border_left_gap = style.border_right_gap = style.border_top_gap = style.border_bottom_gap = 0;
    style.cell_left_gap = style.cell_right_gap = style.cell_top_gap = style.cell_bottom_gap = 0;
    style.x_spacing = style.y_spacing = 0;
    wm_wheel_target = nullptr;
  }
  void TearDown() override
  {
    for (int k = 0; k < 128; ++k)
      posted_input.key_state[k] = 0;
    WmFixture::TearDown();
  }

  // A grid of one column (or the widths given) at (0, 0)-(99, bottom).
  WM_GRID* make_grid(int16 bottom = 99, int16 columns = 1, const int16* widths = nullptr, int16 row_h = 20)
  {
    WM_GRID* grid = new WM_GRID(0, 0, 99, bottom, row_h, columns, widths, &style, nullptr, nullptr, nullptr, nullptr);
    root->add_child(grid, false);
    return grid;
  }
  // Boxes in column 0 of rows first..last.
  std::vector<TEST_BOX*> fill(WM_GRID* grid, int first, int last, bool can_focus = false)
  {
    std::vector<TEST_BOX*> boxes;
    for (int r = first; r <= last; ++r) {
      TEST_BOX* box = new TEST_BOX(0, 0, 5, 5, 0xFF0000FFu + uint32(r), can_focus);
      EXPECT_EQ(grid->set_cell_object(0, int16(r), box), box);
      boxes.push_back(box);
    }
    return boxes;
  }
  void draw()
  {
    invalidate_screen(root);
    check_for_draw(manager);
  }
  void key(int code)
  {
    post_special_key(code);
    root->monitor();
  }
  void mouse(int16 mx, int16 my)
  {
    input_state.mouse_x = mx;
    input_state.mouse_y = my;
  }
  // Darker than the screen behind the grid (rows of a line-type grid paint
  // only their states; the grid itself no background).
  // A solid PNG in the test's folder.
  void make_png(const char* name, int w, int h, colour c)
  {
    FOLDER folder;
    ASSERT_TRUE(folder.set_path(home.c_str()));
    IMAGE image;
    image.setup(int16(w), int16(h));
    image.clear(&c, true);
    ASSERT_TRUE(image.save_png_file(&folder, name));
  }
  static bool darker(colour c) { return (c & 0xFF) < (BACKGROUND & 0xFF); }

  WM_STYLE_SET style;
};

TEST_F(Grid, ColumnsShareTheWidthAfterFixedOnes)
{
  const int16 widths[] = {-100, 1, 2};
  WM_GRID* grid = new WM_GRID(10, 0, 409, 99, 20, 3, widths, &style, nullptr, nullptr, nullptr, nullptr);
  root->add_child(grid, false);
  struct CASE {
    int16 column;
    bool with_bar;
    int16 left, right;
  } cases[] = {
      {0, false, 10, 109}, {1, false, 110, 209}, {2, false, 210, 409},
      // With the scroll bar (15 pixels): the weighted columns share 285 pixels.
      {1, true, 110, 204}, {2, true, 205, 393},
  };
  for (const CASE& c : cases) {
    int16 x1, y1, x2, y2;
    grid->get_cell_rect(c.column, 0, &x1, &y1, &x2, &y2, c.with_bar);
    EXPECT_EQ(x1, c.left) << c.column << " " << c.with_bar;
    EXPECT_EQ(x2, c.right) << c.column << " " << c.with_bar;
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 19);
  }
}

TEST_F(Grid, RowsAppearOnDemandAndBadCellsAreRefused)
{
  WM_GRID* grid = make_grid();
  TEST_BOX box(0, 0, 5, 5);
  EXPECT_EQ(grid->set_cell_object(0, -1, &box), nullptr);
  EXPECT_EQ(grid->set_cell_object(1, 0, &box), nullptr);     // one column only
  EXPECT_EQ(grid->set_cell_object(0, 1024, &box), nullptr);  // default maximum rows
  grid->maximum_rows = -1;
  EXPECT_EQ(grid->set_cell_object(0, INT16_MAX, &box), nullptr);  // unlimited, but 16-bit rows
  grid->maximum_rows = WM_GRID_DEFAULT_MAXIMUM_ROWS;
  EXPECT_EQ(grid->row_count, 0);
  EXPECT_EQ(box.parent, nullptr);  // refused objects stay the caller's
  box.set_parent(root);            // keep the box's destructor quiet
  box.parent = nullptr;

  TEST_BOX* cell = new TEST_BOX(0, 0, 5, 5);
  EXPECT_EQ(grid->set_cell_object(0, 10, cell), cell);
  EXPECT_EQ(grid->row_count, 11);
  EXPECT_EQ(grid->get_cell_object(0, 10), cell);
  EXPECT_EQ(grid->get_cell_object(0, 3), nullptr);
  EXPECT_EQ(grid->get_cell_object(0, 11), nullptr);
  EXPECT_EQ(cell->parent, grid);
  EXPECT_EQ(grid->get_scroll_maximum(), 220 - 100);
  EXPECT_EQ(grid->get_scroll_position(), grid->get_scroll_maximum());  // shows the top

  // Replacing a cell deletes the old object.
  bool deleted = false;
  cell->deleted_flag = &deleted;
  TEST_BOX* other = new TEST_BOX(0, 0, 5, 5);
  grid->set_cell_object(0, 10, other);
  EXPECT_TRUE(deleted);
}

TEST_F(Grid, FillerRowsCompleteThePageWithoutScrollBar)
{
  style.ssef_flags = ssef_grid_type_lines | ssef_grid_two_tone;
  style.grid_two_tone_value = 50;
  const int16 widths[] = {1, 1};
  WM_GRID* grid = make_grid(99, 2, widths);
  fill(grid, 0, 2);
  draw();
  EXPECT_EQ(grid->scroll_bar, nullptr);
  // Column 1 holds no objects: the rows show; odd rows, fillers included,
  // are darkened.
  EXPECT_EQ(pixel(75, 10), BACKGROUND);
  EXPECT_TRUE(darker(pixel(75, 30)));
  EXPECT_EQ(pixel(75, 50), BACKGROUND);
  EXPECT_TRUE(darker(pixel(75, 70)));  // filler row 3
  EXPECT_EQ(pixel(75, 90), BACKGROUND);  // filler row 4

  // Four rows per page: rows of 25 pixels and one filler row.
  WM_GRID* paged = new WM_GRID(100, 0, 199, 99, 2, widths, 4, &style, nullptr, nullptr, nullptr, nullptr);
  root->add_child(paged, false);
  EXPECT_EQ(paged->row_height, 25);
  fill(paged, 0, 2);
  draw();
  EXPECT_EQ(pixel(175, 60), BACKGROUND);
  EXPECT_TRUE(darker(pixel(175, 80)));  // filler row 3 at 75..99
  EXPECT_EQ(paged->get_cell_object(0, 2)->y, 50);
}

TEST_F(Grid, OddSpaceIsSpreadOverTheDisplayedRows)
{
  WM_GRID* grid = make_grid(66);  // 67 pixels: three rows of 20 and 7 left over
  std::vector<TEST_BOX*> boxes = fill(grid, 0, 2);
  draw();
  const int16 want_top[] = {0, 23, 45}, want_height[] = {23, 22, 22};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(boxes[r]->y, want_top[r]) << r;
    EXPECT_EQ(boxes[r]->height, want_height[r]) << r;
  }
  int16 x1, y1, x2, y2;
  grid->get_cell_rect(0, 1, &x1, &y1, &x2, &y2, false);
  EXPECT_EQ(y1, 23);
  EXPECT_EQ(y2, 44);

  style.ssef_flags = ssef_grid_dont_pad_odd_space;
  WM_GRID* unpadded = new WM_GRID(100, 0, 199, 66, 20, 1, nullptr, &style, nullptr, nullptr, nullptr, nullptr);
  root->add_child(unpadded, false);
  std::vector<TEST_BOX*> plain = fill(unpadded, 0, 2);
  draw();
  EXPECT_EQ(plain[1]->y, 20);
  EXPECT_EQ(plain[1]->height, 20);
}

TEST_F(Grid, ScrollBarAndScrollKeys)
{
  WM_GRID* grid = make_grid();
  std::vector<TEST_BOX*> boxes = fill(grid, 0, 9);
  grid->keyboard_navigation = true;
  draw();
  ASSERT_NE(grid->scroll_bar, nullptr);
  EXPECT_EQ(grid->scroll_bar->x, 84);
  EXPECT_EQ(grid->scroll_bar->height, 100);
  EXPECT_EQ(grid->scroll_bar->slider_length, 45);  // 100 x 90 / 200
  EXPECT_EQ(wm_wheel_target, grid->scroll_bar);
  EXPECT_EQ(boxes[0]->width, 100 - 15 - 1);  // cells make room for the bar
  mouse(190, 140);

  struct STEP {
    int key;
    int32 want_offset;
    int16 want_first;
  } steps[] = {
      {OS_KEY_END, 100, 5},
      {OS_KEY_HOME, 0, 0},
      {OS_KEY_PAGE_DOWN, 80, 4},
      {OS_KEY_PAGE_UP, 0, 0},
      {OS_KEY_DOWN, 20, 1},
  };
  for (const STEP& s : steps) {
    key(s.key);
    EXPECT_EQ(key_queue.last_raw_key, -1);
    EXPECT_EQ(grid->get_scroll_offset(), s.want_offset) << s.key;
    EXPECT_EQ(grid->first_visible_row, s.want_first) << s.key;
  }
  draw();
  EXPECT_EQ(boxes[1]->y, 0);  // row 1 now at the top
  EXPECT_EQ(grid->find_object_at(10, 5), boxes[1]);

  // Adding rows while scrolled keeps the view still.
  key(OS_KEY_END);
  fill(grid, 10, 11);
  EXPECT_EQ(grid->get_scroll_maximum(), 140);
  EXPECT_EQ(grid->get_scroll_offset(), 100);

  // The wheel over the grid goes to its bar: half a row per unit, upwards.
  mouse(50, 50);
  root->monitor();
  EXPECT_EQ(wm_wheel_target, grid->scroll_bar);
  add_mouse_wheel(1, 50, 50);
  root->monitor();
  EXPECT_EQ(grid->get_scroll_offset(), 90);
}

TEST_F(Grid, ScrollStepsFollowTheRows)
{
  WM_GRID* grid = make_grid();
  fill(grid, 0, 9);
  struct CASE {
    int32 offset;
    int kind;
    int32 want;
  } cases[] = {
      {30, WM_GRID_LINE_UP, 10},   // the hidden part of row 1
      {30, WM_GRID_LINE_DOWN, 10},
      {40, WM_GRID_LINE_UP, 20},   // nothing hidden: the row above
      {40, WM_GRID_LINE_DOWN, 20},
      {0, WM_GRID_PAGE_DOWN, 80},
  };
  for (const CASE& c : cases) {
    grid->set_scroll_row(grid->get_scroll_maximum() - c.offset);
    EXPECT_EQ(grid->compute_scroll_step(c.kind), c.want) << c.offset << " " << c.kind;
  }
  grid->fixed_line_step = 7;
  EXPECT_EQ(grid->compute_scroll_step(WM_GRID_LINE_DOWN), 7);
}

TEST_F(Grid, ScrollToRowAndTheWheel)
{
  style.ssef_flags = ssef_grid_no_scrollbar;
  WM_GRID* grid = make_grid();
  fill(grid, 0, 9);
  grid->scroll_to_row(0, true);  // acts as row 1
  EXPECT_EQ(grid->get_scroll_offset(), 20);
  grid->scroll_to_row(6, false);  // centred: 120 - 50
  EXPECT_EQ(grid->get_scroll_offset(), 70);
  grid->scroll_to_row(6, false);  // already visible: nothing
  EXPECT_EQ(grid->get_scroll_offset(), 70);
  draw();
  EXPECT_EQ(grid->scroll_bar, nullptr);

  // Without a scroll bar the grid takes the wheel: half a row per step.
  mouse(50, 50);
  root->monitor();
  EXPECT_EQ(wm_wheel_target, grid);
  add_mouse_wheel(2, 50, 50);
  root->monitor();
  EXPECT_EQ(grid->get_scroll_offset(), 50);
  EXPECT_EQ(input_state.wheel_total, 0);
}

TEST_F(Grid, DontScrollKeepsThePositionAtZero)
{
  style.ssef_flags = ssef_grid_dont_scroll;
  WM_GRID* grid = make_grid();
  std::vector<TEST_BOX*> boxes = fill(grid, 0, 9, true);
  grid->keyboard_navigation = true;
  EXPECT_EQ(grid->get_scroll_position(), 0);
  grid->scroll_to_row(5, true);
  EXPECT_EQ(grid->get_scroll_position(), 0);
  boxes[0]->set_focus();
  mouse(190, 140);
  key(OS_KEY_END);
  EXPECT_EQ(key_queue.last_raw_key, -1);  // taken without effect
  draw();
  EXPECT_EQ(grid->get_scroll_position(), 0);
  EXPECT_EQ(grid->scroll_bar, nullptr);
  EXPECT_EQ(boxes[0]->y, 0);
}

TEST_F(Grid, FixedTopRowStaysWhileTheRestScrolls)
{
  style.ssef_flags = ssef_grid_fix_top_row;
  WM_GRID* grid = make_grid();
  std::vector<TEST_BOX*> boxes = fill(grid, 0, 9);
  draw();
  ASSERT_NE(grid->scroll_bar, nullptr);
  EXPECT_EQ(grid->scroll_bar->y, 20);  // below row 0
  EXPECT_EQ(grid->rows[0]->last_cell_extra_width, 16);
  grid->set_scroll_row(0);  // the bottom
  draw();
  EXPECT_EQ(boxes[0]->y, 0);
  EXPECT_EQ(boxes[0]->width, 100);  // row 0 reaches over the scroll-bar column
  EXPECT_EQ(pixel(50, 5), boxes[0]->fill_colour);
  EXPECT_EQ(pixel(50, 95), boxes[9]->fill_colour);
  EXPECT_TRUE(grid->is_row_visible(0));
  EXPECT_FALSE(grid->is_row_visible(5));  // scrolled under row 0
  EXPECT_EQ(grid->find_object_at(50, 5), boxes[0]);

  // Not shortened: the bar runs the full height and row 0 stays beside it.
  style.ssef_flags = ssef_grid_fix_top_row | ssef_grid_dont_shorten_scrollbar;
  WM_GRID* full = new WM_GRID(100, 0, 199, 99, 20, 1, nullptr, &style, nullptr, nullptr, nullptr, nullptr);
  root->add_child(full, false);
  fill(full, 0, 9);
  draw();
  ASSERT_NE(full->scroll_bar, nullptr);
  EXPECT_EQ(full->scroll_bar->y, 0);
  EXPECT_EQ(full->rows[0]->last_cell_extra_width, 0);
}

TEST_F(Grid, OnlyUsedLinesSkipEmptyRows)
{
  style.ssef_flags = ssef_grid_only_draw_used_lines;
  WM_GRID* grid = make_grid();
  TEST_BOX* first = fill(grid, 0, 0)[0];
  TEST_BOX* third = fill(grid, 2, 2)[0];  // row 1 stays empty
  draw();
  EXPECT_EQ(first->y, 0);
  EXPECT_EQ(third->y, 20);
  EXPECT_EQ(pixel(50, 60), GRID_BG);  // the grid's own background below
}

TEST_F(Grid, ArrowKeysMoveTheFocusAndScrollItIntoView)
{
  WM_GRID* grid = make_grid();
  std::vector<TEST_BOX*> boxes = fill(grid, 0, 9, true);
  grid->keyboard_navigation = true;
  draw();
  mouse(190, 140);
  boxes[0]->set_focus();
  for (int i = 0; i < 4; ++i)
    key(OS_KEY_DOWN);
  EXPECT_EQ(focus_object, boxes[4]);
  EXPECT_EQ(grid->get_scroll_offset(), 0);
  key(OS_KEY_DOWN);
  EXPECT_EQ(focus_object, boxes[5]);
  EXPECT_EQ(grid->get_scroll_offset(), 20);
  EXPECT_TRUE(grid->is_row_visible(5));
  key(OS_KEY_UP);
  EXPECT_EQ(focus_object, boxes[4]);
  key(OS_KEY_RIGHT);  // no cell to the right: the focus stays
  EXPECT_EQ(focus_object, boxes[4]);

  // A focused cell that scrolls out of view hands the focus on.
  grid->set_scroll_row(0);  // rows 5..9 visible
  root->monitor();
  EXPECT_EQ(focus_object, boxes[5]);
}

TEST_F(Grid, MouseOverAndHighlightedRowsTakeTheirColours)
{
  constexpr colour OVER = 0xFF00FF00u, HIGHLIGHT = 0xFFFF00FFu;
  style.ssef_flags = ssef_grid_type_lines;
  style.mouse_over_colour = OVER;
  style.highlight_colour = HIGHLIGHT;
  const int16 widths[] = {1, 1};
  WM_GRID* grid = make_grid(99, 2, widths);
  fill(grid, 0, 3);
  grid->rows[2]->highlighted = true;
  draw();
  mouse(75, 30);
  root->monitor();
  EXPECT_EQ(grid->mouse_over_row, 1);
  check_for_draw(manager);
  EXPECT_EQ(pixel(75, 30), OVER);
  EXPECT_EQ(pixel(75, 50), HIGHLIGHT);
  EXPECT_EQ(pixel(75, 10), BACKGROUND);
  mouse(190, 140);
  root->monitor();
  EXPECT_EQ(grid->mouse_over_row, -1);
}

TEST_F(Grid, RowStateImagesIncludingOverHighlighted)
{
  constexpr colour BASE = 0xFF101080u, OVER = 0xFF10A010u, OVER_HIGHLIGHTED = 0xFFA0A0A0u,
                   HIGHLIGHTED = 0xFF0000C0u;
  make_png("row.png", 100, 20, BASE);
  make_png("row_over.png", 100, 20, OVER);
  make_png("row_over_highlighted.png", 100, 20, OVER_HIGHLIGHTED);
  make_png("row_highlighted.png", 100, 20, HIGHLIGHTED);
  std::snprintf(style.image_path, sizeof style.image_path, "%s", home.c_str());
  style.set_image_filename("row");
  style.ssef_flags = ssef_grid_type_lines;
  const int16 widths[] = {1, 1};
  WM_GRID* grid = make_grid(99, 2, widths);
  ASSERT_TRUE(grid->state_images[WM_GRID::IMAGE_BASE].is_loaded());
  fill(grid, 0, 3);
  grid->rows[2]->highlighted = true;
  draw();  // rows learn where they are on screen
  mouse(75, 30);
  root->monitor();
  draw();
  EXPECT_EQ(pixel(75, 10), BASE);
  EXPECT_EQ(pixel(75, 30), OVER);
  EXPECT_EQ(pixel(75, 50), HIGHLIGHTED);
  mouse(75, 50);
  root->monitor();
  draw();
  EXPECT_EQ(pixel(75, 50), OVER_HIGHLIGHTED);
  EXPECT_EQ(pixel(75, 30), BASE);

  // A row's own images come first; missing ones fall back to the grid's base.
  constexpr colour OWN = 0xFF00E0E0u;
  make_png("own.png", 100, 20, OWN);
  IBOX own(global_image_cache);
  ASSERT_TRUE(own.load(home.c_str(), "own", 0));
  grid->set_row_image(3, nullptr, &own, nullptr, nullptr);
  mouse(75, 70);
  root->monitor();
  draw();
  EXPECT_EQ(pixel(75, 70), OWN);
  mouse(75, 10);
  root->monitor();
  draw();
  EXPECT_EQ(pixel(75, 70), BASE);
  grid->set_row_image(3, nullptr, nullptr, nullptr, nullptr);  // before the set goes
}

TEST_F(Grid, CellHelpersFillTheCellAndButtonsReactThroughTheGrid)
{
  const int16 widths[] = {1, 1, 1};
  WM_GRID* grid = make_grid(99, 3, widths);
  WM_SCRIPT* label = grid->set_cell_text(0, 1, "Name", nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 0);
  EXPECT_EQ(label->y, 20);
  EXPECT_EQ(label->width, 33);
  EXPECT_EQ(label->height, 20);

  int clicks = 0;
  WM_BUTTON* button = grid->set_cell_button(
      1, 1, "Go", nullptr,
      [](WM_SCREEN_OBJECT*, void* data1, void*) {
        ++*static_cast<int*>(data1);
        return 0;
      },
      &clicks, nullptr, WM_EVENT_RELEASE);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->x, 33);
  EXPECT_EQ(button->width, 33);
  EXPECT_EQ(grid->get_cell_object(1, 1), button);

  IMAGE picture;
  picture.setup(4, 4);
  WM_IMAGE* image = grid->set_cell_image(2, 0, &picture, nullptr, nullptr, nullptr, 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->x, 66);
  EXPECT_EQ(image->width, 34);
  EXPECT_EQ(grid->set_cell_text(3, 0, "x", nullptr), nullptr);  // no fourth column

  draw();
  input_state.mouse_x = 45;
  input_state.mouse_y = 30;
  root->monitor();  // the button sees it up first
  set_mouse_button(INPUT_BUTTON_LEFT, true);
  root->monitor();
  set_mouse_button(INPUT_BUTTON_LEFT, false);
  root->monitor();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Grid, DeleteRowsAndClear)
{
  WM_GRID* grid = make_grid();
  std::vector<TEST_BOX*> boxes = fill(grid, 0, 6);
  bool deleted[7] = {};
  for (int i = 0; i < 7; ++i)
    boxes[i]->deleted_flag = &deleted[i];
  grid->delete_rows(1, 2);
  EXPECT_EQ(grid->row_count, 5);
  EXPECT_TRUE(deleted[1] && deleted[2]);
  EXPECT_FALSE(deleted[3]);
  EXPECT_EQ(grid->get_cell_object(0, 1), boxes[3]);
  EXPECT_EQ(grid->rows[4]->bottom, 100);
  EXPECT_EQ(grid->get_scroll_maximum(), 0);
  grid->delete_rows(3, 9);  // out of range: nothing
  EXPECT_EQ(grid->row_count, 5);

  grid->clear(true);
  EXPECT_EQ(grid->row_count, 0);
  EXPECT_EQ(grid->column_count, 1);
  EXPECT_TRUE(deleted[0] && deleted[6]);
  EXPECT_EQ(grid->last_visible_row, -1);
}

TEST_F(Grid, TabWalkReachesTheCells)
{
  WM_GRID* grid = make_grid();
  std::vector<TEST_BOX*> boxes = fill(grid, 0, 2, true);
  ASSERT_TRUE(manager->focus_next());
  EXPECT_EQ(focus_object, boxes[0]);
  manager->focus_next();
  EXPECT_EQ(focus_object, boxes[1]);
  (void)grid;
}

}  // namespace
