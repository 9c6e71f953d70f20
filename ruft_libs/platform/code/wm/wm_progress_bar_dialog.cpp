// WM_PROGRESS_BAR_DIALOG: a dialog with a message line and two progress bars
// (the second hidden), drawn and presented at once in immediate mode.
#include <new>

#include "back_buffer.h"
#include "wm/wm_draw.h"
#include "wm/wm_manager.h"
#include "wm/wm_progress_bar.h"
#include "wm/wm_script.h"
#include "wm_internal.h"

namespace {

// A gap of -1 stands for the default border width of the style's shading type.
int gap_of(const WM_STYLE_SET& style, int16 gap)
{
  return gap == -1 ? WM_SCREEN_OBJECT::get_shading_border_width(style.shading_type) : gap;
}

int font_height_of(const WM_STYLE_SET& style)
{
  return style.font_y_sz == -1 ? wm_font_image()->current_font_height : style.font_y_sz;
}

// Label flags from a style's text flags (WM_STYLE_SET::get_text_flags).
uint32 label_flags_from_text_flags(int16 text_flags)
{
  uint32 f = 0;
  if (text_flags & 0x01)
    f |= WM_SCRIPT_SHADOW_TEXT;
  if (text_flags & 0x02)
    f |= WM_SCRIPT_INSET_TEXT;
  if (text_flags & 0x04)
    f |= WM_SCRIPT_CHISELED_TEXT;
  if (text_flags & 0x08)
    f |= WM_SCRIPT_TOP_ALIGN;
  if (text_flags & 0x10)
    f |= WM_SCRIPT_BOTTOM_ALIGN;
  if (text_flags & 0x20)
    f |= WM_SCRIPT_LEFT_JUSTIFY;
  if (text_flags & 0x40)
    f |= WM_SCRIPT_RIGHT_JUSTIFY;
  if (text_flags & 0x80)
    f |= WM_SCRIPT_REFLECT_TEXT;
  return f;
}

int16 style_bar_height(const WM_STYLE_SET& style)
{
  int h = font_height_of(style) + style.get_border_width_y();
  if (style.y_spacing >= 1)
    h += 2 * style.y_spacing;
  return int16(h);
}

}  // namespace

WM_PROGRESS_BAR_DIALOG::WM_PROGRESS_BAR_DIALOG(int16 dx, int16 dy, int16 dw, int16 dh, const char* dialog_title,
                                               WM_STYLE_SET* frame, WM_STYLE_SET* title_look, WM_STYLE_SET* body_look,
                                               const WM_DIALOG_ANIMATION* dialog_animation)
    : WM_DIALOG(dx, dy, dw, dh, dialog_title, frame, title_look, body_look, dialog_animation)
{
  kind |= WMK_PROGRESS_BAR_DIALOG;
}

WM_PROGRESS_BAR_DIALOG::~WM_PROGRESS_BAR_DIALOG()
{
  if (immediate) {
    visible = true;
    blit_to_window(0);
  }
}

void WM_PROGRESS_BAR_DIALOG::setup(const char* message, int32 max, const uint32* bar_colour, bool immediate_mode,
                                   WM_STYLE_SET* bar_style, WM_STYLE_SET* second_bar_style, bool wrap_message)
{
  immediate = immediate_mode;
  if (immediate)
    no_blur_backdrop = true;

  IMAGE* screen = wm_font_image();
  const int m = screen->current_font_width / 2;
  const int u = height - get_title_height() - gap_of(frame_style, frame_style.border_bottom_gap) -
                frame_style.cell_bottom_gap;
  const int t = font_height_of(body_style);
  int row = message ? (u - 2 * t) / 3 : (u - t) / 2;
  const int frame_sides = frame_style.cell_right_gap + frame_style.cell_left_gap +
                          gap_of(frame_style, frame_style.border_right_gap) +
                          gap_of(frame_style, frame_style.border_left_gap);

  if (message) {
    uint32 label_flags = label_flags_from_text_flags(body_style.get_text_flags());
    if (wrap_message || (body_style.ssf_flags & ssf_wrap_text))
      label_flags |= WM_SCRIPT_WRAP_TEXT;
    const int right = width - m - frame_sides;
    const int bottom = body_style.get_border_width_y() + 2 * row + t;
    message_label = new (std::nothrow)
        WM_SCRIPT(int16(m), 0, int16(right), int16(bottom), message, int8(body_style.font_id), body_style.font_x_sz,
                  body_style.font_y_sz, &frame_style.fg_colour, &frame_style.bg_colour, true, label_flags);
    if (message_label) {
      add_child(message_label, true);
      row = message_label->height;
    }
  }

  const int d = get_border_width(shading_type);
  const int bar_width = width - frame_sides - 2 * d;
  if (bar_style) {
    WM_STYLE_SET* second_style = second_bar_style ? second_bar_style : bar_style;
    first_bar = new (std::nothrow)
        WM_PROGRESS_BAR(int16(d), int16(row), int16(bar_width), style_bar_height(*bar_style), nullptr, max, bar_style);
    if (!second_bar_style && first_bar)
      row += first_bar->height - first_bar->gap_top - first_bar->gap_bottom;
    second_bar = new (std::nothrow) WM_PROGRESS_BAR(int16(d), int16(row), int16(bar_width),
                                                    style_bar_height(*second_style), nullptr, max, second_style);
  } else {
    const int16 bar_height = int16(font_height_of(body_style) + body_style.get_border_width_y());
    first_bar = new (std::nothrow)
        WM_PROGRESS_BAR(int16(d), int16(row), int16(bar_width), bar_height, nullptr, max, &frame_style.bg_colour,
                        &body_style.highlight_text_colour, bar_colour, WM_PB_NO_BORDER, true, -1, -1, -1, -1);
    const int second_row = first_bar ? row + first_bar->height - first_bar->gap_top - first_bar->gap_bottom : row;
    second_bar = new (std::nothrow)
        WM_PROGRESS_BAR(int16(d), int16(second_row), int16(bar_width), bar_height, nullptr, max,
                        &frame_style.bg_colour, &body_style.highlight_text_colour, bar_colour, WM_PB_NO_BORDER, true,
                        -1, -1, -1, -1);
  }
  if (first_bar)
    add_child(first_bar, true);
  if (second_bar) {
    add_child(second_bar, true);
    second_bar->hide(false, false);
  }
  current_bar = first_bar;
  kind |= WMK_PROGRESS_BAR_DIALOG;
  if (immediate)
    draw_now();
}

void WM_PROGRESS_BAR_DIALOG::draw_now()
{
  IMAGE* bb = wm_get_back_buffer();
  if (!bb)
    return;
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(bb);
  const int16 dx = get_x(), dy = get_y();
  bb->narrow_clip_window(dx, dy, int16(dx + width - 1), int16(dy + height - 1));
  visible = true;
  drawn = true;
  redraw_object_now(this);
  blit_to_window(0);
  wm_detail::restore_clip(bb, saved);
}

void WM_PROGRESS_BAR_DIALOG::set_value(int32 new_value, bool immediate_update)
{
  if (!current_bar || current_bar->value == new_value)
    return;
  if (immediate_update) {
    visible = true;
    drawn = true;
  }
  current_bar->set_value(new_value, immediate_update);
}

void WM_PROGRESS_BAR_DIALOG::set_text(const char* text, bool immediate_update)
{
  if (immediate_update && !visible)
    visible = true;
  if (current_bar)
    current_bar->set_text(text, immediate_update);
}

void WM_PROGRESS_BAR_DIALOG::set_message(const char* text, bool immediate_update)
{
  if (!message_label || !text)
    return;
  message_label->set_text(text, false);
  if (immediate_update)
    draw_now();
  else if (visible)
    show(false);
}

void WM_PROGRESS_BAR_DIALOG::set_title(const char* text)
{
  if (!text)
    return;
  if (title)
    title->set_text(text, false);
  if (immediate)
    draw_now();
  else if (visible)
    show(false);
}
