// WM_GRID: the table widget of the window manager. Rows of cells, each cell
// holding any screen object (label, button, picture, panel). Columns are laid
// out from proportional weights and fixed pixel widths; rows appear on demand
// when cells are set. The grid scrolls vertically with a scroll bar it makes
// itself while the content is taller than it, with the wheel and with keys;
// it tracks the row under the mouse, can keep row 0 fixed at the top and
// moves the keyboard focus between cells with the arrow keys.
//
// Cell objects are not children: the grid is their parent and forwards
// monitor, animate, draw, moves, layers and hit tests to them itself.
//
// Scroll model: scroll offset (content hidden above the inner top edge) =
// maximum - position; position = maximum shows the top, 0 the bottom.
#pragma once

#include "ibox.h"
#include "image.h"
#include "parameter.h"
#include "ptrarray.h"
#include "ruft_types.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

class WM_BUTTON;
class WM_IMAGE;
class WM_SCRIPT;
class WM_SCROLLBAR;

// Program-wide defaults.
constexpr int32 WM_GRID_DEFAULT_MAXIMUM_ROWS = 1024;
extern float wm_grid_default_wheel_multiplier;  // 1.0

// Arrow directions of find_next_cell.
enum : int { WM_GRID_LEFT = 0, WM_GRID_RIGHT = 1, WM_GRID_UP = 2, WM_GRID_DOWN = 3 };

// Step kinds of get_scroll_step.
enum : int {
  WM_GRID_LINE_UP = 1,
  WM_GRID_LINE_DOWN = 2,
  WM_GRID_PAGE_UP = 3,
  WM_GRID_PAGE_DOWN = 4,
};

class WM_GRID : public WM_SCREEN_OBJECT {
public:
  struct ROW {
    bool highlighted = false;
    WM_SCREEN_OBJECT** cells = nullptr;  // cell_count slots, owned objects
    int16 cell_count = 0;
    int16 height = 0;                    // without the spacing
    int16 cell_top = 0;
    int16 cell_bottom = 0;
    int32 bottom = 0;                    // running sum of height + spacing up to this row
    int16* cell_left_x = nullptr;        // relative to the grid
    int16* cell_left_x_sb = nullptr;     // with a scroll bar
    int16* cell_right_x = nullptr;       // inclusive
    int16* cell_right_x_sb = nullptr;
    uint16* widths = nullptr;            // copy of the grid's column widths
    int16 last_cell_extra_width = 0;
    int16 screen_left = -1, screen_top = -1, screen_right = -1, screen_bottom = -1;

    ROW() = default;
    ~ROW();  // frees the arrays (not the cell objects)
    ROW(const ROW&) = delete;
    ROW& operator=(const ROW&) = delete;
    // True when no cell holds an object.
    bool is_empty() const;
  };

  struct ROW_IMAGE {
    IBOX* base = nullptr;
    IBOX* over = nullptr;
    IBOX* over_highlighted = nullptr;
    IBOX* highlighted = nullptr;
    // Item-delete callback of the row-image array (the IBOXes are not owned).
    static void delete_me(void* item);
  };

  // Row-height form: row_height 0 = the style's default row height.
  WM_GRID(int16 left, int16 top, int16 right, int16 bottom, int16 row_height, int16 columns,
          const int16* column_widths, WM_STYLE_SET* style, WM_STYLE_SET* scroll_bar_style,
          WM_CALLBACK callback, void* data1, void* data2);
  // Rows-per-page form: every row gets the height that fits rows_per_page rows.
  WM_GRID(int16 left, int16 top, int16 right, int16 bottom, int16 columns, const int16* column_widths,
          int16 rows_per_page, WM_STYLE_SET* style, WM_STYLE_SET* scroll_bar_style, WM_CALLBACK callback,
          void* data1, void* data2);
  ~WM_GRID() override;

  // --- virtual operations ---
  int monitor() override;                                                       // 4
  int animate(bool popups) override;                                            // 5
  WM_SCREEN_OBJECT* find_object_at(int16 px, int16 py) override;               // 9
  WM_SCREEN_OBJECT* find_object(WM_OBJECT_PREDICATE predicate, void* argument) override;  // 10
  void move_to(int16 new_x, int16 new_y) override;                              // 11
  void resize(int16 new_width, int16 new_height, bool with_children) override;  // 12
  void set_layer(int16 new_layer) override;                                     // 13
  void remove_child(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative) override;  // 15
  void draw() override;                                                         // 23
  void render() override;                                                       // 25

  // --- layout and content ---
  void set_row_height(int16 height);
  void set_columns(int16 count, const int16* widths);
  // The grid takes the object (the cell's previous object is deleted). Null
  // when the cell cannot exist (negative or refused row, column outside the
  // row): the object then stays the caller's.
  WM_SCREEN_OBJECT* set_cell_object(int16 column, int16 row, WM_SCREEN_OBJECT* object);
  WM_SCRIPT* set_cell_text(int16 column, int16 row, const char* text, WM_STYLE_SET* style);
  WM_BUTTON* set_cell_button(int16 column, int16 row, const char* text, WM_STYLE_SET* style,
                             WM_CALLBACK callback, void* data1, void* data2, uint8 event_mask);
  WM_BUTTON* set_cell_plain_button(int16 column, int16 row, const char* text, const ::colour* text_colour,
                                   const ::colour* background, uint32 button_flags, WM_CALLBACK callback,
                                   void* data1, void* data2, uint8 event_mask);
  // A picture object of the cell's size showing a copy of image (flag: its click mode).
  WM_IMAGE* set_cell_image(int16 column, int16 row, const IMAGE* image, WM_CALLBACK callback, void* data1,
                           void* data2, int flag);
  WM_SCREEN_OBJECT* get_cell_object(int16 column, int16 row);
  // The cell's screen box (a row beyond the end is laid out like a filler;
  // the scroll offset inside the first visible row is left out, the render
  // pass places cell objects exactly); answers whether the cell is visible.
  bool get_cell_rect(int16 column, int16 row, int16* x1, int16* y1, int16* x2, int16* y2,
                     bool scroll_bar_layout);
  void clear(bool keep_columns);
  void delete_rows(int16 first, int16 last);
  void reset_rows(int16 first, int16 last);
  void set_row_image(int16 row, IBOX* base, IBOX* over, IBOX* over_highlighted, IBOX* highlighted);
  ROW* get_row(int16 row) { return row >= 0 && row < row_count ? rows[row] : nullptr; }

  // --- style metrics ---
  static int16 get_style_border_width(const WM_STYLE_SET* style);
  static int16 get_style_border_height(const WM_STYLE_SET* style);
  static int16 get_style_cell_gap_width(const WM_STYLE_SET* style);
  static int16 get_style_cell_gap_height(const WM_STYLE_SET* style);
  // Height of a row of the style (font from font_style when given); *cell_top
  // (optional) gets the offset of the text inside the row.
  static int16 get_default_row_height(const WM_STYLE_SET* style, const WM_STYLE_SET* font_style = nullptr,
                                      int16* cell_top = nullptr);

  // --- scrolling and input ---
  bool get_row_span(int16 row, int32* top, int32* bottom);
  bool is_row_visible(int16 row);
  bool needs_scrolling();
  void scroll_to_row(int16 row, bool at_top);
  void set_scroll_row(int32 position);
  void focus_cell(int16 column, int16 row);
  bool find_focus_cell(int16* column, int16* row, bool all_rows);
  WM_SCREEN_OBJECT* find_next_cell(int direction, int16 column, int16 row, int16* out_column,
                                   int16* out_row, bool focusable_only);
  // Step-size callback of the grid's scroll bar.
  static int get_scroll_step(WM_SCROLLBAR* bar, int kind);
  int32 compute_scroll_step(int kind);

  // Scroll state accessors.
  int32 get_scroll_position() const { return scroll_state.get_int_value(PARAMETER_VALUE); }
  int32 get_scroll_maximum() const { return scroll_state.get_int_value(PARAMETER_MAXIMUM); }
  int32 get_scroll_offset() const { return get_scroll_maximum() - get_scroll_position(); }
  int16 get_visible_height() const;
  int32 get_content_height() const;

  // --- fields, in declared order ---
  ROW** rows = nullptr;
  int16 row_count = 0;
  int16 first_visible_row = 0;
  int16 last_visible_row = -1;
  int32 maximum_rows = WM_GRID_DEFAULT_MAXIMUM_ROWS;
  int16* column_widths = nullptr;
  int16 column_count = 0;
  int16 row_height = 0;
  int16 rows_per_page = 0;
  WM_STYLE_SET style;
  WM_STYLE_SET scroll_bar_style;
  int16 two_tone_strength = 0;
  int16 mouse_over_row = -1;
  IBOX state_images[6];                 // base, over, over highlighted, highlighted, alternate, y spacing
  PTRARRAY row_images;                  // WM_GRID::ROW_IMAGE*
  IMAGE top_row_backdrop;
  bool keyboard_navigation = false;
  PARAMETER scroll_state;               // value = position, minimum 0, maximum
  WM_SCROLLBAR* scroll_bar = nullptr;   // owned
  int32 last_position = -1, last_maximum = -1;
  int32 fixed_line_step = 0, fixed_page_step = 0;
  float wheel_multiplier = 0.0f;
  int16 extra_scroll_bar_margin = 0;

  // Indices of state_images.
  enum : int {
    IMAGE_BASE = 0, IMAGE_OVER = 1, IMAGE_OVER_HIGHLIGHTED = 2, IMAGE_HIGHLIGHTED = 3,
    IMAGE_ALTERNATE = 4, IMAGE_Y_SPACING = 5,
  };

private:
  struct LAYOUT {       // per-render figures shared by render and get_cell_rect
    int32 span;         // first visible row's top to last visible row's bottom
    int32 fillers;
    int32 odd_space;
    bool scrolling;
  };
  void setup(int16 left, int16 top, int16 right, int16 bottom, int16 columns, const int16* widths,
             WM_STYLE_SET* grid_style, WM_STYLE_SET* bar_style);
  void load_state_images();
  void release_state_images();
  void init_row(ROW* row, int16 height_with_spacing, int32 previous_bottom);
  void layout_row(ROW* row, int16 grid_width);
  void delete_row(ROW* row, bool delete_objects);
  void delete_cell_object(WM_SCREEN_OBJECT* object);
  bool cell_accepts(int16 column, int16 row) const;
  void set_scroll_maximum(int32 maximum);
  void set_scroll_position(int32 position);
  void recompute_maximum();
  void recompute_bottoms();
  void recompute_last_visible();
  void refresh_visible_rows(bool from_resize);
  void apply_rows_per_page();
  void update_scroll_bar_slider();
  void delete_scroll_bar();
  void redraw();
  float effective_multiplier() const;
  int32 wheel_step() const;
  int32 row_top(int16 index) const;     // content y of a row's top edge
  int32 row_space(int16 index) const;   // height + spacing of a row
  int16 fixed_row_height() const;       // row 0's height + spacing with a fixed top row, else 0
  int16 spacing() const;
  LAYOUT compute_layout(const ROW& template_row) const;
  int32 extra_pixels(int32 index, const LAYOUT& layout) const;
  void draw_row_background(ROW* row, int16 index, int16 x1, int16 y1, int16 x2, int16 y2);
  void place_row_cells(ROW* row, int16 row_top_y, int16 extra);
  void move_focus_into_view();
};

// Installs the grid's cell walk into the page manager's focus walk (done by
// every grid constructor; safe to call more than once).
void wm_grid_install_focus_walk();
