// WM_KEYBOARD: the on-screen keyboard's key grid, its layouts and settings.
#include "wm/wm_keyboard.h"

#include <cstdint>
#include <new>

#include "debug_tools/debug_stream.h"
#include "input.h"
#include "wm/wm_button.h"
#include "wm/wm_grid.h"

// ---------------------------------------------------------------------------
// The built-in layout
// ---------------------------------------------------------------------------

namespace {

constexpr uint8 GRAVE = '`', QUOTE = '"', BACKSLASH = '\\', BAR = '|', AT = '@', POUND = 0xA3;

}  // namespace

const KEYBOARD_LAYOUT keyboard_layout_british = {
    5,
    {
        {14, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4}},
        {15, {3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
        {13, {4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4}},
        {14, {5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
        {7, {4, 4, 12, 4, 2, 2, 2}},
    },
    {"<-", "TAB", "SHIFT", "CAPS", "Ext", "Space", "Enter", "<-", "dn", "up", "->"},
    {
        // normal
        {
            {GRAVE, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 8},
            {9, 'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '[', ']', '#', 0},
            {3, 'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', 5},
            {2, 'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/', BACKSLASH, 14, 0},
            {4, 0, ' ', 0, 12, 13, 15},
        },
        // shifted
        {
            {GRAVE, '!', QUOTE, POUND, '$', '%', '^', '&', '*', '(', ')', '_', '+', 8},
            {9, 'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '{', '}', '~', 0},
            {3, 'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', ':', AT, 5},
            {2, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', '<', '>', '?', BAR, 14, 0},
            {4, 0, ' ', 0, 12, 13, 15},
        },
        // extended
        {
            {GRAVE, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 8},
            {9, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, '[', ']', '#', 0},
            {3, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3, '\'', 5},
            {2, 0xF4, 0xF5, 0xF6, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, BACKSLASH, 14, 0},
            {4, 0, ' ', 0, 12, 13, 15},
        },
        // extended shifted (row 3 keeps the lower-case thorn)
        {
            {GRAVE, '!', QUOTE, POUND, '$', '%', '^', '&', '*', '(', ')', '_', '+', 8},
            {9, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, '{', '}', '~', 0},
            {3, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, AT, 5},
            {2, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xFE, BAR, 14, 0},
            {4, 0, ' ', 0, 12, 13, 15},
        },
    },
};

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

bool keyboard_full_screen = false;
bool keyboard_slide_typing = false;
bool keyboard_key_tooltips = false;
WM_STYLE_SET* keyboard_edit_style = nullptr;
WM_STYLE_SET* keyboard_key_style = nullptr;
WM_STYLE_SET* keyboard_frame_style = nullptr;
WM_STYLE_SET* keyboard_title_style = nullptr;
WM_STYLE_SET* keyboard_body_style = nullptr;
bool keyboard_plain_draw = false;
bool keyboard_styles_owned = false;
const KEYBOARD_LAYOUT* keyboard_layout = &keyboard_layout_british;

void clear_keyboard_settings()
{
  WM_STYLE_SET** styles[] = {&keyboard_edit_style, &keyboard_key_style, &keyboard_frame_style,
                             &keyboard_title_style, &keyboard_body_style};
  for (WM_STYLE_SET** style : styles) {
    if (keyboard_styles_owned) {
      // The same object may stand in more than one setting.
      for (WM_STYLE_SET** other : styles)
        if (other != style && *other == *style)
          *other = nullptr;
      delete *style;
    }
    *style = nullptr;
  }
}

// ---------------------------------------------------------------------------
// Key codes
// ---------------------------------------------------------------------------

KEYBOARD_KEY_INFO keyboard_key_info(const KEYBOARD_LAYOUT* layout, uint8 code)
{
  const char* const* labels = (layout ? layout : &keyboard_layout_british)->labels;
  switch (code) {
    case KEYBOARD_CODE_BLANK: return {KEYBOARD_FN_CHARACTER, 0, ""};
    case KEYBOARD_CODE_SHIFT: return {KEYBOARD_FN_SHIFT, code, labels[KEYBOARD_LABEL_SHIFT]};
    case KEYBOARD_CODE_CAPS: return {KEYBOARD_FN_CAPS, code, labels[KEYBOARD_LABEL_CAPS]};
    case KEYBOARD_CODE_EXTENDED: return {KEYBOARD_FN_EXTENDED, code, labels[KEYBOARD_LABEL_EXTENDED]};
    case KEYBOARD_CODE_ENTER: return {KEYBOARD_FN_RETURN, code, labels[KEYBOARD_LABEL_ENTER]};
    case KEYBOARD_CODE_BACKSPACE: return {KEYBOARD_FN_BACKSPACE, code, labels[KEYBOARD_LABEL_BACKSPACE]};
    case KEYBOARD_CODE_TAB: return {KEYBOARD_FN_TAB, code, labels[KEYBOARD_LABEL_TAB]};
    case KEYBOARD_CODE_LEFT: return {KEYBOARD_FN_LEFT, code, labels[KEYBOARD_LABEL_LEFT]};
    case KEYBOARD_CODE_DOWN: return {KEYBOARD_FN_DOWN, code, labels[KEYBOARD_LABEL_DOWN]};
    case KEYBOARD_CODE_UP: return {KEYBOARD_FN_UP, code, labels[KEYBOARD_LABEL_UP]};
    case KEYBOARD_CODE_RIGHT: return {KEYBOARD_FN_RIGHT, code, labels[KEYBOARD_LABEL_RIGHT]};
    case KEYBOARD_CODE_SPACE: return {KEYBOARD_FN_CHARACTER, code, labels[KEYBOARD_LABEL_SPACE]};
    default: return {KEYBOARD_FN_CHARACTER, code, nullptr};
  }
}

// ---------------------------------------------------------------------------
// The legacy grid form
// ---------------------------------------------------------------------------

WM_GRID* wm_grid_create_legacy(int16 left, int16 top, int16 right, int16 bottom, int16 columns, const int16* widths,
                               int16 rows_per_page, const ::colour* background, int type, uint8 flags,
                               int16 slider_width, bool visible, uint8 font_id, int16 font_x_size, int16 font_y_size,
                               WM_CALLBACK callback, void* data1, void* data2, int16 border_left, int16 border_right,
                               int16 border_top, int16 border_bottom, int16 cell_left, int16 cell_right,
                               int16 cell_top, int16 cell_bottom, int16 x_spacing, int16 y_spacing)
{
  WM_STYLE_SET style;
  style.shading_flags = 15;
  style.bg_colour = background ? *background : 0;
  style.scrollbar_slider_width = slider_width;
  style.font_id = font_id;
  style.font_x_sz = font_x_size;
  style.font_y_sz = font_y_size;
  style.border_left_gap = border_left;
  style.border_right_gap = border_right;
  style.border_top_gap = border_top;
  style.border_bottom_gap = border_bottom;
  style.cell_left_gap = cell_left;
  style.cell_right_gap = cell_right;
  style.cell_top_gap = cell_top;
  style.cell_bottom_gap = cell_bottom;
  style.x_spacing = x_spacing;
  style.y_spacing = y_spacing;
  style.ssf_flags = 0;
  style.ssef_flags = 0;
  if (type == 1)
    style.ssef_flags |= ssef_grid_type_lines;
  else if (type == 2)
    style.ssef_flags |= ssef_grid_type_cells;
  if (flags & 0x01)
    style.ssf_flags |= ssf_darkened_background;
  if (flags & 0x02)
    style.ssf_flags |= ssf_draw_border | ssf_outstanding_border;
  if (flags & 0x04)
    style.ssf_flags |= ssf_draw_border | ssf_indent_border;
  if (flags & 0x08)
    style.ssef_flags |= ssef_grid_fix_top_row;
  if (flags & 0x10)
    style.ssef_flags |= ssef_grid_two_tone;
  if (flags & 0x20)
    style.ssf_flags |= ssf_dont_resize_image;

  WM_GRID* grid = new (std::nothrow)
      WM_GRID(left, top, right, bottom, columns, widths, rows_per_page, &style, &style, callback, data1, data2);
  if (!grid)
    return nullptr;
  grid->visible = visible;
  // One pixel narrower and back again so that the rows-per-page layout is computed.
  const int16 w = grid->width;
  grid->resize(int16(w - 1), grid->height, true);
  grid->resize(w, grid->height, true);
  return grid;
}

// ---------------------------------------------------------------------------
// WM_KEYBOARD
// ---------------------------------------------------------------------------

namespace {

inline int function_of(const WM_SCREEN_OBJECT* key)
{
  return int(reinterpret_cast<intptr_t>(key->data1));
}

inline uint8 character_of(const WM_SCREEN_OBJECT* key)
{
  return uint8(reinterpret_cast<uintptr_t>(key->extra_data));
}

// Shift, Caps and Extended show their active look while latched.
uint8 key_state_callback(WM_BUTTON* key, void* data)
{
  const WM_KEYBOARD* keyboard = static_cast<const WM_KEYBOARD*>(data);
  if (!keyboard)
    return 0;
  switch (function_of(key)) {
    case KEYBOARD_FN_SHIFT: return keyboard->shift ? 1 : 0;
    case KEYBOARD_FN_CAPS: return keyboard->caps ? 1 : 0;
    case KEYBOARD_FN_EXTENDED: return keyboard->extended ? 1 : 0;
    default: return 0;
  }
}

void ensure_key_queue()
{
  if (key_queue.keys == nullptr || key_queue.capacity == 0)
    reset_key_buffer(10);
}

}  // namespace

WM_KEYBOARD::WM_KEYBOARD(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* key_style,
                         const KEYBOARD_LAYOUT* key_layout, uint8 mask, bool slide, bool tooltips)
    : WM_SCREEN_OBJECT(true, nullptr, nullptr, nullptr),
      layout(key_layout ? key_layout : keyboard_layout),
      key_slide_press(slide),
      key_event_mask(mask),
      key_tooltips(tooltips)
{
  // 1.
  ensure_key_queue();
  x = left;
  y = top;
  width = int16(right - left + 1);
  height = int16(bottom - top + 1);
  if (width < 1 || height < 1) {
    DEBUG_MESSAGE(&platform_debug_stream, "Error: WM_KEYBOARD::WM_KEYBOARD - bad size %d x %d\n", width, height);
    if (width < 1)
      width = 1;
    if (height < 1)
      height = 1;
  }
  if (!layout)
    layout = &keyboard_layout_british;
  int16 row_count = layout->row_count;
  if (row_count > KEYBOARD_MAX_ROWS)
    row_count = KEYBOARD_MAX_ROWS;

  // 2. The key grid.
  WM_STYLE_SET fallback;
  const WM_STYLE_SET* spacing_style = key_style ? key_style : &fallback;
  const ::colour no_colour = 0;
  int16 first_count = row_count > 0 ? layout->rows[0].key_count : 1;
  if (first_count < 1 || first_count > KEYBOARD_MAX_KEYS)
    first_count = first_count < 1 ? 1 : KEYBOARD_MAX_KEYS;
  key_grid = wm_grid_create_legacy(0, 0, int16(width - 1), int16(height - 1), first_count, layout->rows[0].widths,
                                   row_count > 0 ? row_count : 1, &no_colour, 0, 0, 25, true, 255, -1, -1, nullptr,
                                   nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, spacing_style->x_spacing,
                                   spacing_style->y_spacing);
  if (!key_grid) {
    DEBUG_MESSAGE(&platform_debug_stream, "Error: WM_KEYBOARD::WM_KEYBOARD - no key grid\n");
    kind |= WMK_KEYBOARD;
    return;
  }
  add_child(key_grid, true);

  // 3. The keys, each row with its own column layout.
  for (int16 i = 0; i < row_count; ++i) {
    const KEYBOARD_LAYOUT::ROW& row = layout->rows[i];
    int16 count = row.key_count;
    if (count > KEYBOARD_MAX_KEYS)
      count = KEYBOARD_MAX_KEYS;
    if (count <= 0)
      continue;
    key_grid->set_columns(count, row.widths);
    for (int16 j = 0; j < count; ++j) {
      WM_BUTTON* key = key_grid->set_cell_button(j, i, "", key_style, &WM_KEYBOARD::key_callback,
                                                 reinterpret_cast<void*>(intptr_t(KEYBOARD_FN_CHARACTER)), this,
                                                 key_event_mask);
      if (!key)
        continue;
      key->extra_data = reinterpret_cast<void*>(uintptr_t(' '));
      key->state_callback = &key_state_callback;
      key->state_data = this;
      key->slide_press = key_slide_press;
      const uint8 new_state = key_state_callback(key, this);
      if (new_state != key->state)
        key->set_state(new_state);
    }
  }

  // 4.
  refresh_keys();
  kind |= WMK_KEYBOARD;
}

WM_KEYBOARD::~WM_KEYBOARD() = default;

int WM_KEYBOARD::current_layout() const
{
  if (shift == caps)
    return extended ? KEYBOARD_EXTENDED : KEYBOARD_NORMAL;
  return extended ? KEYBOARD_EXTENDED_SHIFTED : KEYBOARD_SHIFTED;
}

WM_BUTTON* WM_KEYBOARD::get_key(int16 column, int16 row)
{
  if (!key_grid)
    return nullptr;
  WM_SCREEN_OBJECT* cell = key_grid->get_cell_object(column, row);
  return (cell && (cell->kind & WMK_BUTTON)) ? static_cast<WM_BUTTON*>(cell) : nullptr;
}

void WM_KEYBOARD::refresh_keys()
{
  if (!key_grid || !layout)
    return;
  // 1.
  const int choice = current_layout();
  int16 row_count = layout->row_count;
  if (row_count > KEYBOARD_MAX_ROWS)
    row_count = KEYBOARD_MAX_ROWS;

  // 2.
  for (int16 i = 0; i < row_count; ++i) {
    int16 count = layout->rows[i].key_count;
    if (count > KEYBOARD_MAX_KEYS)
      count = KEYBOARD_MAX_KEYS;
    for (int16 j = 0; j < count; ++j) {
      WM_BUTTON* key = get_key(j, i);
      if (!key)
        continue;
      key->event_mask = key_event_mask;
      key->slide_press = key_slide_press;
      const uint8 code = layout->keys[choice][i][j];
      const KEYBOARD_KEY_INFO info = keyboard_key_info(layout, code);
      key->data1 = reinterpret_cast<void*>(intptr_t(info.function));
      key->extra_data = reinterpret_cast<void*>(uintptr_t(info.character));
      char single[2] = {char(info.character), 0};
      key->set_title(info.label ? info.label : single);
      if (code == KEYBOARD_CODE_BLANK) {
        if (key->visible)
          key->hide(false, false);
      } else if (!key->visible) {
        key->visible = true;
        key->redraw();
      }
      if (info.function == KEYBOARD_FN_RETURN) {
        key->event_mask = WM_EVENT_RELEASE;
        if (default_row == -1 && default_column == -1) {
          default_row = i;
          default_column = j;
        }
      }
      // 3.
      if (key_tooltips) {
        key->set_tooltip(key->get_title());
        key->tooltip_mode = 1;
      }
    }
  }

  // 4.
  if (default_row == -1 || default_column == -1) {
    default_row = 0;
    default_column = 0;
  }
  WM_BUTTON* default_key = get_key(default_column, default_row);
  if (default_key && !default_key->is_default) {
    default_key->is_default = true;
    if (default_key->visible)
      default_key->redraw();
  }
}

int WM_KEYBOARD::key_callback(WM_SCREEN_OBJECT* key, void* function, void* data)
{
  WM_KEYBOARD* keyboard = static_cast<WM_KEYBOARD*>(data);
  if (!keyboard || !key)
    return 0;
  const int fn = int(reinterpret_cast<intptr_t>(function));
  switch (fn) {
    case KEYBOARD_FN_CHARACTER: keyboard->pending_char = character_of(key); break;
    case KEYBOARD_FN_BACKSPACE:
      keyboard->pending_key = OS_KEY_BACKSPACE;
      keyboard->pending_char = 8;
      break;
    case KEYBOARD_FN_TAB:
      keyboard->pending_key = OS_KEY_TAB;
      keyboard->pending_char = 9;
      break;
    case KEYBOARD_FN_RETURN:
      keyboard->pending_key = OS_KEY_RETURN;
      keyboard->pending_char = 10;
      break;
    case KEYBOARD_FN_LEFT: keyboard->pending_key = OS_KEY_LEFT; break;
    case KEYBOARD_FN_DOWN: keyboard->pending_key = OS_KEY_DOWN; break;
    case KEYBOARD_FN_UP: keyboard->pending_key = OS_KEY_UP; break;
    case KEYBOARD_FN_RIGHT: keyboard->pending_key = OS_KEY_RIGHT; break;
    case KEYBOARD_FN_CAPS:
      keyboard->pending_key = OS_KEY_CAPS_LOCK;
      keyboard->caps = !keyboard->caps;
      keyboard->refresh_keys();
      break;
    case KEYBOARD_FN_SHIFT:
      keyboard->pending_key = OS_KEY_SHIFT;
      keyboard->shift = !keyboard->shift;
      keyboard->refresh_keys();
      break;
    case KEYBOARD_FN_EXTENDED:
      keyboard->extended = !keyboard->extended;
      keyboard->refresh_keys();
      break;
    default: break;
  }
  // Shift is a one-shot latch.
  if ((fn == KEYBOARD_FN_CHARACTER || fn == KEYBOARD_FN_BACKSPACE || fn == KEYBOARD_FN_TAB) && keyboard->shift) {
    keyboard->shift = false;
    keyboard->refresh_keys();
  }
  return 0;
}

int WM_KEYBOARD::monitor()
{
  // 1.
  ensure_key_queue();
  // 2.
  if (pending_key != -1) {
    post_special_key(pending_key);
    if (pending_char)
      post_typed_key(pending_char);
    pending_key = -1;
    pending_char = 0;
    return 0;
  }
  // 3.
  if (pending_char) {
    post_typed_key(pending_char);
    pending_char = 0;
    return 0;
  }
  // 4.
  const int result = WM_SCREEN_OBJECT::monitor();
  int direction = -1;
  switch (key_queue.last_raw_key) {
    case OS_KEY_LEFT: direction = WM_GRID_LEFT; break;
    case OS_KEY_RIGHT: direction = WM_GRID_RIGHT; break;
    case OS_KEY_UP: direction = WM_GRID_UP; break;
    case OS_KEY_DOWN: direction = WM_GRID_DOWN; break;
    default: break;
  }
  if (direction != -1 && key_grid) {
    get_last_key();
    int16 column = -1, row = -1;
    WM_SCREEN_OBJECT* next =
        key_grid->find_next_cell(direction, default_column, default_row, &column, &row, false);
    if (next && (next->kind & WMK_BUTTON) && !static_cast<WM_BUTTON*>(next)->is_default) {
      WM_BUTTON* key = static_cast<WM_BUTTON*>(next);
      key->is_default = true;
      key->redraw();
      if (WM_BUTTON* previous = get_key(default_column, default_row)) {
        previous->is_default = false;
        previous->redraw();
      }
      default_column = column;
      default_row = row;
    }
  }
  return result;
}
