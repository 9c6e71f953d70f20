// WM_TEXT_EDIT: the one-line text entry (caret, selection, clipboard, undo,
// filter, password stars, prompt, icon, horizontal scrolling).
#include "wm/wm_text_edit.h"

#include <cstdio>
#include <cstring>

#include "colour/colour.h"
#include "font_text.h"
#include "image_cache.h"
#include "input.h"
#include "system_info.h"
#include "wm/wm_dialog.h"
#include "wm/wm_draw.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_style_set_frame.h"
#include "wm_internal.h"

int8 WM_TEXT_EDIT::use_on_screen_keyboard = -1;
bool WM_TEXT_EDIT::caret_to_end_on_focus = true;
RUFT_STRING WM_TEXT_EDIT::default_prompt;
WM_DIALOG* WM_TEXT_EDIT::keyboard_dialog = nullptr;
bool keyboard_only_input = false;

namespace {

WM_TEXT_EDIT_KEYBOARD_HOOK keyboard_hook = nullptr;

bool has_alpha(::colour c)
{
  return c >= 0x1000000u;
}

bool shift_held()
{
  return is_key_down(OS_KEY_SHIFT) || is_key_down(OS_KEY_RIGHT_SHIFT);
}

bool command_held()
{
  return is_key_down(OS_KEY_COMMAND) || is_key_down(OS_KEY_CONTROL);
}

void ensure_key_queue()
{
  if (!key_queue.keys)
    reset_key_buffer(10);
}

int char_at(const RUFT_STRING& s, int index)
{
  const int* c = s.get_char_at(index);
  return c ? *c : 0;
}

}  // namespace

void set_text_edit_keyboard_hook(WM_TEXT_EDIT_KEYBOARD_HOOK hook)
{
  keyboard_hook = hook;
}

void set_string_from_char(RUFT_STRING* out, unsigned code)
{
  if (!out)
    return;
  if (code >= 255) {
    char run[16];
    std::snprintf(run, sizeof run, "\x01,%04X\x01", code & 0xFFFFu);
    out->set(run);
  } else {
    const char one[2] = {char(code), 0};
    out->clear();
    out->append(one);
  }
}

bool file_name_char_filter(int c)
{
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return true;
  return c != 0 && c < 128 && std::strchr(" @!#$%()+-.;=[]_{}~", c) != nullptr;
}

uint16 wm_text_edit_flags_from_style(uint32 ssf, uint32 ssef)
{
  uint16 f = 0;
  if ((ssf & ssf_draw_border) && (ssf & ssf_indent_border))
    f |= WM_TE_INDENT_FRAME;
  if ((ssf & ssf_draw_border) && (ssf & ssf_outstanding_border))
    f |= WM_TE_OUTSTANDING_FRAME;
  if (ssef & ssef_te_password)
    f |= WM_TE_PASSWORD;
  if (ssf & ssf_icon_left)
    f |= WM_TE_ICON_LEFT;
  if (ssf & ssf_icon_right)
    f |= WM_TE_ICON_RIGHT;
  if (ssf & ssf_icon_top)
    f |= WM_TE_ICON_TOP;
  if (ssf & ssf_icon_bottom)
    f |= WM_TE_ICON_BOTTOM;
  if (ssf & ssf_dont_resize_image)
    f |= WM_TE_DONT_STRETCH;
  if (ssf & ssf_darkened_background)
    f |= WM_TE_DARKENED_BACKGROUND;
  return f;
}

WM_TEXT_EDIT::WM_TEXT_EDIT(int16 ex, int16 ey, int16 ew, int16 maximum, const char* initial, WM_STYLE_SET* given,
                           WM_CALLBACK cb, void* d1, void* d2)
    : WM_SCREEN_OBJECT(given ? given->visible != 0 : true, cb, d1, d2),
      background_box(global_image_cache),
      active_box(global_image_cache)
{
  if (given)
    style.copy_from(given);
  const WM_STYLE_SET& s = style;
  shading_type = s.shading_type;
  edit_flags = wm_text_edit_flags_from_style(s.ssf_flags, s.ssef_flags);
  ensure_key_queue();
  if (use_on_screen_keyboard == -1) {
    SYSTEM_INFO info;
    get_system_info(&info);
    use_on_screen_keyboard = info.hardware_keyboard ? 0 : 1;
  }
  IMAGE* screen = wm_font_image();
  font_id = (s.font_id == 255) ? screen->current_font : s.font_id;
  font_x_size = s.font_x_sz == -1 ? screen->current_font_width : s.font_x_sz;
  font_y_size = s.font_y_sz == -1 ? screen->current_font_height : s.font_y_sz;
  gap_left = s.border_left_gap == -1 ? get_border_width(shading_type) : s.border_left_gap;
  gap_right = s.border_right_gap == -1 ? get_border_width(shading_type) : s.border_right_gap;
  gap_top = s.border_top_gap == -1 ? get_border_width(shading_type) : s.border_top_gap;
  gap_bottom = s.border_bottom_gap == -1 ? get_border_width(shading_type) : s.border_bottom_gap;
  x = ex;
  y = ey;
  width = ew;
  max_length = maximum < 0 ? 0 : maximum;
  height = int16(font_y_size + gap_top + gap_bottom + 1);
  read_only = false;
  enabled = true;
  char_filter = nullptr;
  clear_selection();
  drag_x = drag_y = -1;
  set_text(initial);
  prompt.clear();

  text_colour = s.fg_colour;
  background_colour = s.bg_colour;
  caret_colour = text_colour;
  get_contrast_colour(&selection_colour, text_colour);
  if (has_alpha(background_colour))
    ensure_colour_contrast(&selection_colour, background_colour, false);
  kind |= WMK_TEXT_EDIT;
  left_button_was_down = false;
  notify_on_change = false;
  focusable = true;

  // A key pressed before the field existed must not act on it.
  switch (key_queue.last_raw_key) {
    case OS_KEY_HOME:
    case OS_KEY_DELETE:
    case OS_KEY_END:
    case OS_KEY_LEFT:
    case OS_KEY_RIGHT:
    case OS_KEY_RETURN:
      get_last_key();
      break;
    default:
      break;
  }

  if (s.images_loaded()) {
    if (s.state_images[WM_SSI_PLAIN])
      background_box.copy_from(s.state_images[WM_SSI_PLAIN]);
    if (s.state_images[WM_SSI_HIGHLIGHTED])
      active_box.copy_from(s.state_images[WM_SSI_HIGHLIGHTED]);
  } else if (s.image_filename && *s.image_filename) {
    background_box.load(s.image_path, s.image_filename, ibox_load_mode);
    char name[WM_STYLE_IMAGE_NAME_MAX + 16];
    std::snprintf(name, sizeof name, "%s_active", s.image_filename);
    active_box.load(s.image_path, name, ibox_load_mode);
  } else {
    background_box.release();
    active_box.release();
  }
  colour = s.shading_base_colour;
  if (has_alpha(s.active_text_colour))
    caret_colour = s.active_text_colour;
  if (has_alpha(s.highlight_colour))
    selection_colour = s.highlight_colour;
  if (has_alpha(s.disabled_text_colour))
    prompt_colour = s.disabled_text_colour;
  has_style = true;
}

WM_TEXT_EDIT::~WM_TEXT_EDIT()
{
  release_focus();
  text.clear();
  if (!wm_shut_down) {
    background_box.release();
    active_box.release();
  }
  has_style = false;
}

bool WM_TEXT_EDIT::typing_allowed()
{
  return use_on_screen_keyboard != 1 || !keyboard_only_input || keyboard_dialog != nullptr;
}

void WM_TEXT_EDIT::set_text(const char* new_text)
{
  if (!new_text) {
    text.set("");
  } else {
    text.set(new_text);
    if (text.get_length() > max_length)
      text.remove_range(max_length, -1);
  }
  if (max_length == 0)
    text.set("");
  caret = int16(text.get_length());
  // Redrawn only when shown: setting a text must not make a hidden field appear.
  if (visible)
    show(false);
}

bool WM_TEXT_EDIT::is_focusable()
{
  return enabled && focusable;
}

void WM_TEXT_EDIT::select_all()
{
  const int16 length = int16(text.get_length());
  if (length == 0 || (selection_start == 0 && selection_end == length))
    return;
  selection_start = 0;
  selection_end = length;
  if (visible)
    show(false);
}

void WM_TEXT_EDIT::open_keyboard()
{
  if (use_on_screen_keyboard != 1 || keyboard_dialog || !keyboard_hook)
    return;
  keyboard_dialog = keyboard_hook(this);
}

void WM_TEXT_EDIT::set_focus()
{
  ensure_key_queue();
  const bool had_focus = focus_object == this;
  WM_SCREEN_OBJECT::set_focus();
  if (had_focus || focus_object != this)
    return;
  if (typing_allowed())
    select_all();
  undo_text = text;
  if (caret_to_end_on_focus)
    caret = int16(text.get_length());
}

int WM_TEXT_EDIT::text_width(const char* t, int count)
{
  return wm_font_image()->get_text_width(font_id, font_x_size, font_y_size, t, count);
}

int16 WM_TEXT_EDIT::resolved_font_y()
{
  return font_y_size == -1 ? wm_font_image()->current_font_height : font_y_size;
}

int16 WM_TEXT_EDIT::get_scroll_offset()
{
  const int inner = width - gap_left - gap_right - 1;
  const int w_width = text_width("W", -1);
  const int c = w_width > 0 ? inner / w_width : inner;
  const int length = text.get_length();
  int s = 0;
  if (c < caret) {
    while (s < length && s + c < caret && text_width(text.get_text_from(unsigned(s)), -1) > inner)
      ++s;
  }
  return int16(s);
}

int16 WM_TEXT_EDIT::char_index_at_x(int px)
{
  const int length = text.get_length();
  const int left = x + gap_left;
  if (px < left)
    return 0;
  if (px > x + width - gap_right - 1)
    return int16(length);
  const int s = get_scroll_offset();
  const int rel = px - left;
  if (rel <= 0 || s >= length)
    return int16(s);
  const int available = length - s;
  int k = 1, wk = 0, previous = 0;
  for (; k <= available; ++k) {
    // Measured as a text of its own: the renderer's count is not trusted to
    // stop inside escape runs.
    wk = text_width(RUFT_STRING::construct_substring(text, s, s + k - 1).c_str(), -1);
    if (wk >= rel)
      break;
    previous = wk;
  }
  if (k > available)
    return int16(length);
  if (rel - previous < wk - rel)
    return int16(s + k - 1);
  return int16(s + k);
}

void WM_TEXT_EDIT::delete_selection()
{
  if (!has_selection())
    return;
  const int mn = selection_start < selection_end ? selection_start : selection_end;
  const int mx = selection_start < selection_end ? selection_end : selection_start;
  if (caret > mn)
    caret = int16(caret - ((caret < mx ? caret : mx) - mn));
  if (mx > mn)
    text.remove_range(mn, mx - 1);
  clear_selection();
  if (visible)
    show(false);
}

int WM_TEXT_EDIT::notify_change()
{
  int result = 0;
  if (notify_on_change)
    result = fire_callback(this);
  if (visible)
    show(false);
  return result;
}

void WM_TEXT_EDIT::paste()
{
  delete_selection();
  RUFT_STRING pasted;
  pasted.paste_from_clipboard();
  if (char_filter)
    for (int i = pasted.get_length() - 1; i >= 0; --i)
      if (!char_filter(char_at(pasted, i)))
        pasted.remove_range(i, i);
  const int length = text.get_length();
  int count = pasted.get_length();
  if (length + count > max_length) {
    const int room = max_length - length;
    if (room <= 0)
      return;
    pasted.remove_range(room, -1);
    count = room;
  }
  if (count <= 0)
    return;
  text.insert(pasted, caret);
  caret = int16(caret + count);
}

void WM_TEXT_EDIT::insert_character(int c)
{
  RUFT_STRING one;
  set_string_from_char(&one, unsigned(c));
  text.insert(one, caret);
  ++caret;
}

int WM_TEXT_EDIT::monitor()
{
  lock_input_state();
  ensure_key_queue();
  if (keyboard_dialog && !keyboard_dialog->visible) {
    keyboard_dialog->close_animated(true);
    keyboard_dialog = nullptr;
  }
  if (has_selection() && focus_object != this) {
    clear_selection();
    if (visible)
      show(false);
  }
  if (!enabled || !visible) {
    drag_x = drag_y = -1;
    unlock_input_state();
    return 0;
  }
  int result = WM_SCREEN_OBJECT::monitor();
  if (result != 0) {
    unlock_input_state();
    return result;
  }

  const int16 mx = input_state.mouse_x, my = input_state.mouse_y;
  const bool left = (input_state.mouse_buttons & 1) != 0;
  const bool password = (edit_flags & WM_TE_PASSWORD) != 0;
  const int16 length = int16(text.get_length());

  // 6. Press and release edges.
  if (left != left_button_was_down) {
    left_button_was_down = left;
    if (left && contains_point(mx, my)) {
      const bool had_focus = focus_object == this;
      set_focus();
      if (!password && !read_only && had_focus) {
        clear_selection();
        caret = char_index_at_x(mx);
      } else if (caret_to_end_on_focus) {
        caret = int16(text.get_length());
      }
      key_queue.last_index = -1;
      if (use_on_screen_keyboard == 1 && !keyboard_dialog)
        open_keyboard();
      show(false);
    } else if (!left) {
      drag_x = drag_y = -1;
    }
  }

  if (focus_object == this) {
    // 7. The oldest typed character.
    const int c = get_typed_key();
    const bool shift = shift_held(), command = command_held();

    if (!read_only) {
      // 8. Mouse selection.
      if (left && contains_point(mx, my)) {
        if (password) {
          if (input_state.double_clicked)
            select_all();
          else
            clear_selection();
          show(false);
        } else if (input_state.double_clicked) {
          select_all();
        } else if (drag_x == -1) {
          drag_x = mx;
          drag_y = my;
        } else if (mx != drag_x || my != drag_y) {
          if (!has_selection())
            selection_start = char_index_at_x(drag_x);
          selection_end = caret = char_index_at_x(mx);
          if (selection_end == selection_start)
            clear_selection();
          show(false);
        }
      }

      // 9. Navigation keys.
      const int key = key_queue.last_raw_key;
      if (password) {
        if (key == OS_KEY_HOME || key == OS_KEY_END || key == OS_KEY_LEFT || key == OS_KEY_RIGHT) {
          get_last_key();
          clear_selection();
          show(false);
        }
      } else {
        switch (key) {
          case OS_KEY_RETURN:
            if (!is_key_down(OS_KEY_RETURN)) {
              get_last_key();
              if (use_on_screen_keyboard == 1) {
                if (!keyboard_dialog) {
                  open_keyboard();
                  unlock_input_state();
                  return 0;
                }
                keyboard_dialog->close_animated(true);
                keyboard_dialog = nullptr;
              }
              in_return = true;
              result = fire_callback(this);
              in_return = false;
              if (visible)
                show(false);
              unlock_input_state();
              return result;
            }
            break;
          case OS_KEY_HOME:
            get_last_key();
            if (shift) {
              if (!has_selection())
                selection_start = caret;
              caret = selection_end = 0;
              if (selection_start == 0)
                clear_selection();
            } else {
              caret = 0;
              clear_selection();
            }
            show(false);
            break;
          case OS_KEY_END:
            get_last_key();
            if (shift) {
              if (!has_selection())
                selection_start = caret;
              caret = selection_end = length;
              if (selection_start == selection_end)
                clear_selection();
            } else {
              caret = length;
              clear_selection();
            }
            show(false);
            break;
          case OS_KEY_DELETE:
            get_last_key();
            if (typing_allowed()) {
              if (has_selection())
                delete_selection();
              else if (caret < length)
                text.remove_range(caret, caret);
              result = notify_change();
            }
            break;
          case OS_KEY_LEFT:
          case OS_KEY_RIGHT: {
            const bool to_left = key == OS_KEY_LEFT;
            if (!has_selection() && caret == (to_left ? 0 : length))
              break;
            get_last_key();
            if (shift && !has_selection())
              selection_start = caret;
            if (command) {
              if (to_left) {
                do
                  --caret;
                while (caret > 0 && char_at(text, caret) != ' ');
                if (caret < 0)
                  caret = 0;
              } else {
                do
                  ++caret;
                while (caret < length && char_at(text, caret) != ' ');
                if (caret > length)
                  caret = length;
              }
            } else {
              caret = to_left ? int16(caret > 0 ? caret - 1 : 0) : int16(caret < length ? caret + 1 : length);
            }
            if (shift) {
              selection_end = caret;
              if (selection_end == selection_start)
                clear_selection();
            } else {
              clear_selection();
            }
            show(false);
            break;
          }
          default:
            break;
        }
      }
    }

    // 10. The typed character.
    if (c != 0 && typing_allowed()) {
      const int lower = (c >= 'A' && c <= 'Z') ? c + 32 : c;
      if (command && lower == 'c') {
        if (has_selection()) {
          const int mn = selection_start < selection_end ? selection_start : selection_end;
          const int mxs = selection_start < selection_end ? selection_end : selection_start;
          RUFT_STRING::construct_substring(text, mn, mxs - 1).copy_to_clipboard();
        }
      } else if (command && lower == 'a') {
        select_all();
        show(false);
      } else if (command && lower == 'x') {
        if (!read_only && has_selection()) {
          const int mn = selection_start < selection_end ? selection_start : selection_end;
          const int mxs = selection_start < selection_end ? selection_end : selection_start;
          RUFT_STRING::construct_substring(text, mn, mxs - 1).copy_to_clipboard();
          delete_selection();
          result = notify_change();
        }
      } else if ((command && lower == 'v') || c == 16) {
        if (!read_only) {
          paste();
          result = notify_change();
        }
      } else if (command && lower == 'z') {
        if (!read_only) {
          set_text(undo_text.c_str());
          select_all();
          result = notify_change();
        }
      } else if (c == 8) {
        if (!read_only) {
          if (has_selection())
            delete_selection();
          else if (caret > 0) {
            text.remove_range(caret - 1, caret - 1);
            --caret;
          }
          result = notify_change();
        }
      } else if (c > 31 && c != 127 && !read_only && (!char_filter || char_filter(c))) {
        delete_selection();
        if (text.get_length() < max_length)
          insert_character(c);
        result = notify_change();
      }
    }
  }

  // 11. The I-beam over the field.
  if (contains_point(mx, my) && cursor_shapes_enabled && the_page_manager && set_cursor_shape(CURSOR_IBEAM, true))
    the_page_manager->cursor_request = CURSOR_IBEAM;

  unlock_input_state();
  return result;
}

void WM_TEXT_EDIT::render()
{
  IMAGE* bb = wm_get_back_buffer();
  if (!bb)
    return;
  const bool caret_shown = !read_only && focus_object == this && typing_allowed();
  const int16 x2 = int16(x + width - 1), y2 = int16(y + height - 1);

  // 2. Background.
  if (background_box.is_loaded()) {
    IBOX& box = (active_box.is_loaded() && caret_shown) ? active_box : background_box;
    box.draw(x, y, x2, y2, !(edit_flags & WM_TE_DONT_STRETCH), bb);
  } else {
    if (edit_flags & WM_TE_DARKENED_BACKGROUND)
      bb->shade_rect(x, y, x2, y2, 50);
    else if (has_alpha(background_colour))
      bb->fill_rect(x, y, x2, y2, &background_colour, true);
    if (edit_flags & WM_TE_INDENT_FRAME)
      wm_draw_frame(bb, this, x, y, x2, y2, WM_SHADE_EDGES | WM_SHADE_SUNKEN, &background_colour, 2, -1);
    else if (edit_flags & WM_TE_OUTSTANDING_FRAME)
      wm_draw_frame(bb, this, x, y, x2, y2, WM_SHADE_EDGES, &background_colour, 4, -1);
  }

  // 3. Icon.
  if (icon.width > 0 && icon.has_pixels()) {
    int ax1 = x, ay1 = y, ax2 = x2, ay2 = y2;
    if (edit_flags & WM_TE_ICON_LEFT) {
      ax2 = x + gap_left;
    } else if (edit_flags & WM_TE_ICON_RIGHT) {
      ax1 = x + width - gap_right - 1;
    } else if (edit_flags & WM_TE_ICON_TOP) {
      ay2 = y + gap_top;
    } else if (edit_flags & WM_TE_ICON_BOTTOM) {
      ay1 = y + height - gap_bottom - 1;
    }
    const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(bb);
    bb->narrow_clip_window(int16(ax1), int16(ay1), int16(ax2), int16(ay2));
    if (bb->clip_left != -1)
      IMAGE::draw_image_at(&icon, int16(ax1 + (ax2 - ax1 + 1 - icon.width) / 2),
                           int16(ay1 + (ay2 - ay1 + 1 - icon.height) / 2), bb, IMAGE_BLIT_BLEND);
    wm_detail::restore_clip(bb, saved);
  }

  // 4. Clip to the inner rectangle.
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(bb);
  bb->narrow_clip_window(int16(x + gap_left), int16(y + gap_top), int16(x2 - gap_right), int16(y2 - gap_bottom));
  if (bb->clip_left == -1) {
    wm_detail::restore_clip(bb, saved);
    return;
  }

  // 5. Text line.
  const int fy = resolved_font_y();
  int text_y = gap_top + (height - gap_top - gap_bottom - fy) / 2;
  if (text_y < 0)
    text_y = 0;
  const int tx = x + gap_left;
  const int ty = y + text_y;
  const int style_flags = enabled ? 0 : TEXT_FLAG_ENGRAVE;
  int caret_x = tx;
  const int length = text.get_length();
  const int mn = has_selection() ? (selection_start < selection_end ? selection_start : selection_end) : 0;
  const int mxs = has_selection() ? (selection_start < selection_end ? selection_end : selection_start) : 0;

  if (length == 0) {
    // 6. Prompt.
    const RUFT_STRING& shown = read_only ? RUFT_STRING() : (!prompt.is_empty() ? prompt : default_prompt);
    if (!shown.is_empty()) {
      if (!has_alpha(prompt_colour))
        draw_text_default(bb, int16(tx), int16(ty), &text_colour, nullptr, font_id, font_x_size, font_y_size,
                          shown.c_str(), TEXT_FLAG_ENGRAVE, -1);
      else
        draw_text_default(bb, int16(tx), int16(ty), &prompt_colour, nullptr, font_id, font_x_size, font_y_size,
                          shown.c_str(), 0, -1);
    }
  } else if (edit_flags & WM_TE_PASSWORD) {
    // 7. Stars.
    const int sw = text_width("*", -1);
    const int inner = width - gap_left - gap_right;
    int stars = length;
    while (stars > 0 && stars * sw > inner - 1)
      --stars;
    if (has_selection())
      bb->fill_rect(int16(tx + sw * mn - 1), int16(ty), int16(tx + sw * mxs - 1), int16(ty + fy - 1),
                    &selection_colour, true);
    int position = tx;
    for (int i = 0; i < stars; ++i) {
      draw_text_default(bb, int16(tx + i * sw), int16(ty), &text_colour, &background_colour, font_id, font_x_size,
                        font_y_size, "*", style_flags, -1);
      if (i < caret)
        position += sw;
    }
    caret_x = position + 1;
  } else {
    // 8. Normal text from the scroll offset on.
    const int s = get_scroll_offset();
    RUFT_STRING from_s(text.get_text_from(unsigned(s)));
    auto W = [&](int i) -> int {
      if (i >= length)
        return 0;
      RUFT_STRING tail(text.get_text_from(unsigned(i)));
      return text_width(tail.c_str(), -1);
    };
    const int ws = W(s);
    if (has_selection())
      bb->fill_rect(int16(tx + ws - W(mn) - 1), int16(ty), int16(tx + ws - W(mxs) - 1), int16(ty + fy - 1),
                    &selection_colour, true);
    draw_text_default(bb, int16(tx), int16(ty), &text_colour, nullptr, font_id, font_x_size, font_y_size,
                      from_s.c_str(), style_flags, -1);
    caret_x = tx + ws - W(caret);
  }

  // 9. Caret.
  if (caret_shown)
    bb->draw_line(int16(caret_x), int16(ty), int16(caret_x), int16(ty + fy - 1), &caret_colour, 1, false);

  wm_detail::restore_clip(bb, saved);
}
