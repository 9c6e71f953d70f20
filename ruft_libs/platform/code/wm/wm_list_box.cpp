// WM_LIST_BOX: a drop-down selection box built on WM_MENU.
#include "wm/wm_list_box.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "back_buffer.h"
#include "input.h"
#include "ruft_string.h"
#include "wm/wm_floating_menu.h"

bool WM_LIST_BOX::default_no_wheel = false;

WM_LIST_BOX::WM_LIST_BOX(int16 left, int16 top, int16 right, int16 bottom, int /*ignored*/, int option_count,
                         const char** texts, int selected_index, WM_STYLE_SET* button_style,
                         WM_STYLE_SET* /*ignored_style1*/, WM_STYLE_SET* popup_frame_style,
                         WM_STYLE_SET* /*ignored_style2*/, WM_STYLE_SET* entry_style, WM_CALLBACK cb, void* d1,
                         void* d2, WM_STYLE_SET* alternate_entry_style, const WM_DIALOG_ANIMATION* settings,
                         WM_STYLE_SET* submenu_frame_style)
    : WM_MENU(left, top, right, bottom, "", WM_MENU_BELOW, button_style, popup_frame_style, entry_style,
              alternate_entry_style, nullptr, nullptr, nullptr, settings, submenu_frame_style, nullptr)
{
  setup(option_count, texts, selected_index, cb, d1, d2);
}

WM_LIST_BOX::WM_LIST_BOX(int16 left, int16 top, int16 right, int16 bottom, int /*ignored*/, int option_count,
                         const char** texts, int selected_index, WM_STYLE_SET* button_style,
                         WM_STYLE_SET* popup_frame_style, WM_STYLE_SET* /*ignored_style*/, WM_STYLE_SET* entry_style,
                         WM_STYLE_SET* alternate_entry_style, WM_STYLE_SET* up_arrow_style,
                         WM_STYLE_SET* down_arrow_style, WM_CALLBACK cb, void* d1, void* d2,
                         const WM_DIALOG_ANIMATION* settings, WM_STYLE_SET* submenu_frame_style)
    : WM_MENU(left, top, right, bottom, "", WM_MENU_BELOW, button_style, popup_frame_style, entry_style,
              alternate_entry_style, nullptr, up_arrow_style, down_arrow_style, settings, submenu_frame_style, nullptr)
{
  setup(option_count, texts, selected_index, cb, d1, d2);
}

WM_LIST_BOX::~WM_LIST_BOX() = default;

void WM_LIST_BOX::setup(int option_count, const char** texts, int selected_index, WM_CALLBACK cb, void* d1,
                        void* d2)
{
  kind |= WMK_LIST_BOX;
  show_picture = true;
  count = 0;
  refresh = false;
  selected = last_reported = -1;
  no_wheel = default_no_wheel;
  change_callback = cb;
  change_data1 = d1;
  change_data2 = d2;
  for (int i = 0; texts && i < option_count; ++i) {
    if (WM_MENU::add_item(texts[i], &entry_callback, this, reinterpret_cast<void*>(intptr_t(count)), false))
      ++count;
  }
  set_selection(selected_index, true);
}

int WM_LIST_BOX::entry_callback(WM_SCREEN_OBJECT* object, void* data1, void*)
{
  WM_LIST_BOX* box = static_cast<WM_LIST_BOX*>(data1);
  if (!box || !box->popup)
    return 0;
  for (int16 i = 0; i < box->popup->entry_count; ++i)
    if (box->popup->get_entry(i) == object) {
      box->set_selection(i, false);
      break;
    }
  return 0;
}

WM_BUTTON* WM_LIST_BOX::add_option(const char* text, int64 id, bool as_submenu, bool keep_given_id,
                                   bool separator_before)
{
  if (!text)
    return nullptr;
  if (as_submenu)
    return WM_MENU::add_submenu(text, separator_before, false, nullptr, nullptr);
  if (separator_before)
    ++count;  // the separator takes an index
  const int64 option_id = keep_given_id ? id : int64(count);
  WM_BUTTON* entry =
      WM_MENU::add_item(text, &entry_callback, this, reinterpret_cast<void*>(intptr_t(option_id)), separator_before);
  if (!entry)
    return nullptr;
  if (count == selected || (separator_before && count - 1 == selected))
    show_selection();
  ++count;
  return entry;
}

int WM_LIST_BOX::set_selection(int index, bool silent)
{
  if (count > 0) {
    if (index > count - 1)
      index = count - 1;
    if (index < 0)
      index = 0;
    if (index != selected) {
      selected = int16(index);
      show_selection();
      if (visible)
        redraw();
      changed_by_user = !silent;
    }
  }
  return count;
}

void WM_LIST_BOX::show_selection()
{
  WM_BUTTON* entry = popup ? popup->get_item(selected) : nullptr;
  if (!entry) {
    set_title("", false);
    return;
  }
  selected_id = int64(reinterpret_cast<intptr_t>(entry->data2));
  if (show_picture && entry->icon.has_pixels()) {
    icon.copy_from(&entry->icon);
    if (visible)
      redraw();
  }
  // Cut from the end, a character at a time, until it fits between the text gaps.
  RUFT_STRING text(entry->get_title());
  IMAGE* screen = wm_font_image();
  const int room = width - gap_left - gap_right;
  for (int length = text.get_length();
       length > 0 && screen->get_text_width(font_id, font_x_size, font_y_size, text.c_str()) > room; --length)
    text.remove_range(length - 1, length - 1);
  set_title(text.c_str(), false);
}

WM_BUTTON* WM_LIST_BOX::select_by_id(int64 id, bool silent)
{
  if (!popup)
    return nullptr;
  for (int16 i = 0; i < popup->entry_count; ++i) {
    WM_BUTTON* entry = popup->get_item(i);
    if (entry && int64(reinterpret_cast<intptr_t>(entry->data2)) == id) {
      set_selection(i, silent);
      return entry;
    }
  }
  return nullptr;
}

int WM_LIST_BOX::monitor()
{
  lock_input_state();
  int result = WM_MENU::monitor();
  if (result != 0) {
    unlock_input_state();
    return result;
  }
  const bool over = contains_point(input_state.mouse_x, input_state.mouse_y);
  if (!no_wheel) {
    if (over && !mouse_over_box) {
      input_state.wheel_total = 0;
    } else if (over && input_state.wheel_total != 0) {
      const int delta = input_state.wheel_total;
      input_state.wheel_total = 0;
      set_selection(selected - delta, false);
    }
  }
  mouse_over_box = over;

  if (selected != last_reported || refresh) {
    refresh = false;
    show_selection();
    if (selected != last_reported && changed_by_user && change_callback) {
      const int8 saved = was_down;
      was_down = 1;
      result = change_callback(this, change_data1, change_data2);
      was_down = saved == 1 ? 1 : 0;
    }
    last_reported = selected;
  }
  unlock_input_state();
  return result;
}

void WM_LIST_BOX::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width == width && new_height == height)
    return;
  WM_MENU::resize(new_width, new_height, with_children);
  refresh = true;
}
