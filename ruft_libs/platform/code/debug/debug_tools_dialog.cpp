// WM_DEBUG_TOOLS_DIALOG: the run-time switchboard of the debug channels.
#include "debug_tools/debug_tools_dialog.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "debug_tools/debug_stream.h"
#include "wm/wm_button.h"
#include "wm/wm_check_box.h"
#include "wm/wm_grid.h"
#include "wm/wm_manager.h"
#include "wm/wm_script.h"

const WM_DEBUG_TOOLS_OPTION_INFO wm_debug_tools_options[WM_DEBUG_TOOLS_OPTION_COUNT] = {
    {"Write to console", DSF_WRITE_TO_CONSOLE},
    {"Write to popup", DSF_WRITE_TO_POPUP_DIALOG},
    {"Write to file", DSF_WRITE_TO_FILE},
    {"Truncate file on first write", DSF_TRUNCATE_FILE_ON_FIRST_WRITE},
    {"Keep file open", DSF_KEEP_FILE_OPEN},
    {"Write file header", DSF_WRITE_FILE_HEADER},
    {"Write stream name", DSF_WRITE_STREAM_NAME},
    {"Write code location", DSF_WRITE_CODE_LOCATION},
    {"Trigger a breakpoint", DSF_TRIGGER_BREAKPOINT},
    {"Rolling backup for files", DSF_FILE_ROLLING_BACKUP},
    {"Write timestamp", DSF_WRITE_TIMESTAMP},
    {"Save config on close", DSF_SAVE_SETTINGS_ON_CLOSE},
};

namespace {

inline void* as_data(intptr_t value)
{
  return reinterpret_cast<void*>(value);
}

bool has_colour(::colour c)
{
  return (c >> 24) != 0;
}

int16 font_height_of(const WM_STYLE_SET& style)
{
  if (style.font_y_sz != -1)
    return style.font_y_sz;
  IMAGE* screen = wm_get_back_buffer();
  return screen ? screen->current_font_height : 0;
}

}  // namespace

WM_DEBUG_TOOLS_DIALOG::WM_DEBUG_TOOLS_DIALOG(int16 w, int16 h)
    : WM_DIALOG(-1, -1, w, h, "Debug Streams", nullptr, nullptr, nullptr, nullptr)
{
  // The three styles of the contents, copied from the dialog's own.
  WM_STYLE_SET text_style(body_style);
  WM_STYLE_SET grid_style(body_style);
  WM_STYLE_SET box_style(body_style);
  // Channel rows are plain clickable texts.
  text_style.ssf_flags &= ~uint32(ssf_draw_border | ssf_indent_border | ssf_outstanding_border);
  text_style.ssf_flags |= ssf_left_justify_text;
  text_style.shading_flags = 0;
  text_style.bg_colour = 0;
  text_style.mouse_over_colour = 0;
  text_style.highlight_colour = 0;
  text_style.active_colour = 0;

  unselected_text_colour = has_colour(body_style.fg_colour) ? body_style.fg_colour : 0xFFFFFFFFu;
  selected_text_colour = has_colour(body_style.highlight_text_colour) ? body_style.highlight_text_colour
                         : has_colour(body_style.active_text_colour) ? body_style.active_text_colour
                                                                     : 0xFF00FFFFu;  // yellow
  if (selected_text_colour == unselected_text_colour)
    selected_text_colour = unselected_text_colour == 0xFF00FFFFu ? 0xFF0000FFu : 0xFF00FFFFu;
  text_style.fg_colour = unselected_text_colour;
  text_style.mouse_over_text_colour = 0;

  const int16 bw = body ? body->width : w;
  const int16 bh = body ? body->height : h;
  const int16 gap = std::max<int16>(body_style.y_spacing, 2);

  // 1. Close, centred at the bottom.
  const char* close_text = "Close";
  const int16 close_w = int16(body_style.get_text_width(nullptr, close_text) + body_style.get_border_width_x() + 8);
  const int16 close_h = int16(font_height_of(body_style) + body_style.get_border_width_y() + 2);
  const int16 close_left = int16((bw - close_w) / 2);
  close_button = new (std::nothrow)
      WM_BUTTON(close_left, int16(bh - close_h), int16(close_left + close_w - 1), int16(bh - 1), &body_style,
                close_text, "", &WM_DEBUG_TOOLS_DIALOG::handle_callback, as_data(WM_DEBUG_TOOLS_CLOSE), nullptr,
                WM_EVENT_RELEASE);
  if (close_button)
    add_child(close_button, true);

  // 2. The label.
  label = new (std::nothrow) WM_SCRIPT(0, 0, int16(bw - 1), -1, &body_style, "Debug Streams Found:");
  int16 top = 0;
  if (label) {
    add_child(label, true);
    top = int16(label->height + gap);
  }

  // 3. The channel list: five twelfths of the client height.
  const int16 list_height = int16(std::max(bh * 5 / 12, 1));
  const int16 one_column[1] = {1};
  channel_grid = new (std::nothrow) WM_GRID(0, top, int16(bw - 1), int16(top + list_height - 1), 0, 1, one_column,
                                            &grid_style, nullptr, nullptr, nullptr, nullptr);
  if (channel_grid) {
    add_child(channel_grid, true);
    const int16 count = DEBUG_STREAM::get_channel_count();
    for (int16 row = 0; row < count; ++row) {
      DEBUG_STREAM* channel = DEBUG_STREAM::get_channel(row);
      channel_grid->set_cell_button(0, row, channel ? channel->get_name() : "", &text_style,
                                    &WM_DEBUG_TOOLS_DIALOG::handle_callback, as_data(WM_DEBUG_TOOLS_CHANNEL),
                                    as_data(row), WM_EVENT_RELEASE);
    }
  }
  top = int16(top + list_height + gap);

  // 4. The options: two columns by six rows, hidden until a channel is chosen.
  const int16 options_bottom = int16(std::max<int>(top, bh - close_h - gap - 1));
  const int16 two_columns[2] = {1, 1};
  options_grid = new (std::nothrow)
      WM_GRID(0, top, int16(bw - 1), options_bottom, 2, two_columns, WM_DEBUG_TOOLS_OPTION_ROWS, &grid_style,
              nullptr, nullptr, nullptr, nullptr);
  if (options_grid) {
    for (int i = 0; i < WM_DEBUG_TOOLS_OPTION_COUNT; ++i) {
      const WM_DEBUG_TOOLS_OPTION_INFO& option = wm_debug_tools_options[i];
      WM_CHECK_BOX* box = new (std::nothrow)
          WM_CHECK_BOX(0, 0, &box_style, option.label, &WM_DEBUG_TOOLS_DIALOG::handle_callback,
                       as_data(WM_DEBUG_TOOLS_OPTION), as_data(option.bit));
      if (!box)
        continue;
      const int16 column = int16(i / WM_DEBUG_TOOLS_OPTION_ROWS), row = int16(i % WM_DEBUG_TOOLS_OPTION_ROWS);
      if (!options_grid->set_cell_object(column, row, box)) {
        box->set_parent(options_grid);  // attached once, so its deletion is not reported as a leak
        box->parent = nullptr;
        delete box;
      }
    }
    add_child(options_grid, true);
    options_grid->hide(false, false);
  }
  if (!close_button || !label || !channel_grid || !options_grid)
    DEBUG_MESSAGE(&platform_debug_stream, "Error: WM_DEBUG_TOOLS_DIALOG::WM_DEBUG_TOOLS_DIALOG - out of memory\n");
}

WM_DEBUG_TOOLS_DIALOG::~WM_DEBUG_TOOLS_DIALOG() = default;

WM_BUTTON* WM_DEBUG_TOOLS_DIALOG::get_channel_row(int16 row)
{
  if (!channel_grid)
    return nullptr;
  WM_SCREEN_OBJECT* cell = channel_grid->get_cell_object(0, row);
  return (cell && (cell->kind & WMK_BUTTON)) ? static_cast<WM_BUTTON*>(cell) : nullptr;
}

WM_CHECK_BOX* WM_DEBUG_TOOLS_DIALOG::get_option_box(uint16 bit)
{
  if (!options_grid)
    return nullptr;
  for (int i = 0; i < WM_DEBUG_TOOLS_OPTION_COUNT; ++i)
    if (wm_debug_tools_options[i].bit == bit) {
      WM_SCREEN_OBJECT* cell = options_grid->get_cell_object(int16(i / WM_DEBUG_TOOLS_OPTION_ROWS),
                                                             int16(i % WM_DEBUG_TOOLS_OPTION_ROWS));
      return (cell && (cell->kind & WMK_CHECK_BOX)) ? static_cast<WM_CHECK_BOX*>(cell) : nullptr;
    }
  return nullptr;
}

void WM_DEBUG_TOOLS_DIALOG::refresh_boxes()
{
  DEBUG_STREAM* channel = selected_channel >= 0 ? DEBUG_STREAM::get_channel(selected_channel) : nullptr;
  const uint16 flags = channel ? channel->get_flags() : 0;
  for (const WM_DEBUG_TOOLS_OPTION_INFO& option : wm_debug_tools_options)
    if (WM_CHECK_BOX* box = get_option_box(option.bit)) {
      const bool on = (flags & option.bit) != 0;
      if (box->checked != on)
        box->set_checked(on);
    }
}

void WM_DEBUG_TOOLS_DIALOG::select_channel(int16 row)
{
  // The previous selection loses its highlight.
  if (selected_channel >= 0) {
    if (WM_GRID::ROW* previous = channel_grid ? channel_grid->get_row(selected_channel) : nullptr)
      previous->highlighted = false;
    if (WM_BUTTON* button = get_channel_row(selected_channel)) {
      button->fg_colour = unselected_text_colour;
      button->redraw();
    }
  }

  if (row == selected_channel || row < 0 || row >= DEBUG_STREAM::get_channel_count()) {
    selected_channel = -1;
    if (options_grid)
      options_grid->hide(false, false);
  } else {
    selected_channel = row;
    if (WM_GRID::ROW* current = channel_grid ? channel_grid->get_row(row) : nullptr)
      current->highlighted = true;
    if (WM_BUTTON* button = get_channel_row(row)) {
      button->fg_colour = selected_text_colour;
      button->redraw();
    }
    if (options_grid && !options_grid->visible)
      options_grid->show(false);
  }
  if (channel_grid)
    channel_grid->invalidate();
  refresh_boxes();
}

void WM_DEBUG_TOOLS_DIALOG::toggle_flag(uint16 bit)
{
  DEBUG_STREAM* channel = selected_channel >= 0 ? DEBUG_STREAM::get_channel(selected_channel) : nullptr;
  if (channel)
    channel->set_flag(bit, !channel->has_flag(bit));
  refresh_boxes();
}

int WM_DEBUG_TOOLS_DIALOG::handle_callback(WM_SCREEN_OBJECT* object, void* action, void* value)
{
  WM_DEBUG_TOOLS_DIALOG* dialog = nullptr;
  for (WM_SCREEN_OBJECT* walk = object; walk && !dialog; walk = walk->parent)
    dialog = dynamic_cast<WM_DEBUG_TOOLS_DIALOG*>(walk);
  if (!dialog)
    return 0;
  switch (int(reinterpret_cast<intptr_t>(action))) {
    case WM_DEBUG_TOOLS_CLOSE: dialog->close_animated(true); break;
    case WM_DEBUG_TOOLS_CHANNEL: dialog->select_channel(int16(reinterpret_cast<intptr_t>(value))); break;
    case WM_DEBUG_TOOLS_OPTION: dialog->toggle_flag(uint16(reinterpret_cast<uintptr_t>(value))); break;
    default: break;
  }
  return 0;
}
