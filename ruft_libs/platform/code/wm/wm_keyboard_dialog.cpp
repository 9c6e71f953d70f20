// WM_KEYBOARD_DIALOG: a text edit, the on-screen keyboard and a "Close"
// button; and the text edit's hook that opens it for a field.
#include <algorithm>
#include <cstdint>
#include <new>

#include "back_buffer.h"
#include "debug_tools/debug_stream.h"
#include "input.h"
#include "wm/wm_button.h"
#include "wm/wm_keyboard.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_text_edit.h"

namespace {

// The Close button answers its data1: close this popup or close this dialog.
int close_button_callback(WM_SCREEN_OBJECT*, void* data1, void*)
{
  return int(reinterpret_cast<intptr_t>(data1));
}

int16 font_height_of(const WM_STYLE_SET& style)
{
  if (style.font_y_sz != -1)
    return style.font_y_sz;
  IMAGE* screen = wm_get_back_buffer();
  return screen ? screen->current_font_height : 0;
}

// A gap of -1 is the border width of the style's shading type.
int16 gap_of(const WM_STYLE_SET& style, int16 gap)
{
  return gap == -1 ? WM_SCREEN_OBJECT::get_shading_border_width(style.shading_type) : gap;
}

}  // namespace

WM_KEYBOARD_DIALOG::WM_KEYBOARD_DIALOG(int16 px, int16 py, int16 w, int16 h, const char* title_text,
                                       const char* text, int16 max_length, WM_CALLBACK edit_callback, void* data1,
                                       void* data2, WM_STYLE_SET* key_style, WM_STYLE_SET* edit_style,
                                       WM_STYLE_SET* frame, WM_STYLE_SET* title_look, WM_STYLE_SET* body_look,
                                       const KEYBOARD_LAYOUT* key_layout, uint8 key_event_mask, bool close_popup,
                                       bool key_slide_press, bool key_tooltips)
    : WM_DIALOG(px, py, w, h, title_text, frame, title_look, body_look, nullptr)
{
  // 1.
  lock_input_state();

  // 2. The edit across the body.
  const int16 inner_width = int16(width - frame_style.border_left_gap - frame_style.border_right_gap -
                                  frame_style.cell_left_gap - frame_style.cell_right_gap - 1);
  edit = new (std::nothrow)
      WM_TEXT_EDIT(0, 0, inner_width, max_length, text, edit_style, edit_callback, data1, data2);

  // 3. The keyboard below it, above the Close button row.
  WM_STYLE_SET body_key_style(body_style);
  const int16 body_font_height = font_height_of(body_style);
  const int16 close_height = int16(body_font_height + body_style.get_border_width_y());
  const int16 keyboard_top = int16((edit ? edit->height : 0) + frame_style.y_spacing);
  const int16 keyboard_bottom = int16(height - frame_style.cell_bottom_gap - frame_style.border_bottom_gap -
                                      get_title_height() - 2 * frame_style.y_spacing - close_height - 1);
  keyboard = new (std::nothrow) WM_KEYBOARD(0, keyboard_top, inner_width, keyboard_bottom,
                                            key_style ? key_style : &body_key_style, key_layout, key_event_mask,
                                            key_slide_press, key_tooltips);

  // 4.
  if (keyboard)
    add_child(keyboard, true);
  if (edit)
    add_child(edit, true);

  // 5. Close in the bottom right corner of the body.
  if (body) {
    const char* close_text = "Close";
    const int16 close_width = int16(body_style.get_text_width(nullptr, close_text) + body_style.get_border_width_x());
    const int16 right = int16(body->width - 1), bottom = int16(body->height - 1);
    close_button = new (std::nothrow)
        WM_BUTTON(int16(right - close_width + 1), int16(bottom - close_height + 1), right, bottom, &body_style,
                  close_text, "", &close_button_callback,
                  reinterpret_cast<void*>(intptr_t(close_popup ? WMM_CLOSE_POPUP : WMM_CLOSE_DIALOG)), nullptr,
                  WM_EVENT_RELEASE);
    if (close_button)
      add_child(close_button, true);
  }
  if (!edit || !keyboard || !close_button)
    DEBUG_MESSAGE(&platform_debug_stream, "Error: WM_KEYBOARD_DIALOG::WM_KEYBOARD_DIALOG - out of memory\n");

  // 6. The press that opened the keyboard must not reach its keys.
  wait_for_release = (input_state.mouse_buttons & 1) != 0;
  kind |= WMK_KEYBOARD_DIALOG;
  unlock_input_state();
}

WM_KEYBOARD_DIALOG::~WM_KEYBOARD_DIALOG()
{
  if (WM_TEXT_EDIT::keyboard_dialog == this)
    WM_TEXT_EDIT::keyboard_dialog = nullptr;
}

int WM_KEYBOARD_DIALOG::monitor()
{
  if (wait_for_release) {
    wait_for_release = (input_state.mouse_buttons & 1) != 0;
    return 0;
  }
  return WM_DIALOG::monitor();
}

int keyboard_edit_callback(WM_SCREEN_OBJECT* dialog_edit, void* field, void*)
{
  WM_TEXT_EDIT* source = static_cast<WM_TEXT_EDIT*>(dialog_edit);
  WM_TEXT_EDIT* target = static_cast<WM_TEXT_EDIT*>(field);
  if (!source || !target)
    return 0;
  target->set_text(source->text.c_str());
  if (target->notify_on_change || source->in_return)
    return target->fire_callback(target);
  return 0;
}

WM_DIALOG* open_keyboard_dialog(WM_TEXT_EDIT* field)
{
  if (!field || WM_TEXT_EDIT::keyboard_dialog)
    return nullptr;

  // 1.
  init_dialog_default_styles();
  WM_STYLE_SET body_copy(default_dialog_body_style);
  const WM_STYLE_SET& key_style = keyboard_key_style ? *keyboard_key_style : body_copy;
  const WM_STYLE_SET& frame = keyboard_frame_style ? *keyboard_frame_style : default_dialog_frame_style;
  const WM_STYLE_SET& title_look = keyboard_title_style ? *keyboard_title_style : default_dialog_title_style;

  // 2. The size.
  int w, h;
  if (keyboard_full_screen) {
    w = get_screen_width(0);
    h = get_screen_height(0);
  } else {
    const int key_width = key_style.get_border_width_x() + key_style.get_text_width(nullptr, "W");
    w = std::max<int>(field->width, key_width * 22 + gap_of(frame, frame.border_left_gap) +
                                        gap_of(frame, frame.border_right_gap) + std::max<int16>(frame.cell_left_gap, 0) +
                                        std::max<int16>(frame.cell_right_gap, 0));
    const int key_height = key_style.get_border_width_y() + font_height_of(key_style);
    h = title_look.get_border_width_y() + font_height_of(title_look) + key_height * 8 +
        gap_of(frame, frame.border_bottom_gap) + std::max<int16>(frame.cell_bottom_gap, 0);
    if (keyboard_frame_style)
      h += keyboard_frame_style->y_spacing;
    h = std::max<int>(field->height, h);
    WM_SCREEN_OBJECT* root = nullptr;
    if (the_page_manager)
      root = the_page_manager->current_root ? the_page_manager->current_root
                                            : the_page_manager->get_area_root(-1);
    if (root) {
      w = std::min<int>(w, root->get_width());
      h = std::min<int>(h, root->get_height());
    }
  }

  // 3. The title. A title style without a text colour gets no title line.
  const char* title = field->prompt.is_empty() ? "Keyboard" : field->prompt.c_str();
  if (keyboard_title_style && (keyboard_title_style->fg_colour >> 24) == 0)
    title = nullptr;

  // 4.
  WM_STYLE_SET* edit_style = keyboard_edit_style ? keyboard_edit_style : (field->has_style ? &field->style : nullptr);
  WM_KEYBOARD_DIALOG* dialog = new (std::nothrow) WM_KEYBOARD_DIALOG(
      -1, -1, int16(w), int16(h), title, field->text.c_str(), field->max_length, &keyboard_edit_callback, field,
      nullptr, keyboard_key_style ? keyboard_key_style : &body_copy, edit_style, keyboard_frame_style,
      keyboard_title_style, keyboard_body_style, keyboard_layout,
      keyboard_slide_typing ? uint8(WM_EVENT_RELEASE) : uint8(WM_EVENT_PRESS | WM_EVENT_REPEAT), false,
      keyboard_slide_typing, keyboard_key_tooltips);
  if (!dialog) {
    DEBUG_MESSAGE(&platform_debug_stream, "open_keyboard_dialog - out of memory\n");
    return nullptr;
  }

  // 5.
  WM_TEXT_EDIT::keyboard_dialog = dialog;
  if (dialog->edit) {
    dialog->edit->prompt = field->prompt;
    // A field that asks to hear of every change gets each one as it is typed;
    // the others get the text on Return.
    dialog->edit->notify_on_change = field->notify_on_change;
  }
  dialog->plain_draw = keyboard_plain_draw;
  WM_SCREEN_OBJECT* root = the_page_manager ? the_page_manager->get_area_root(0) : nullptr;
  if (the_page_manager && the_page_manager->current_root)
    root = the_page_manager->current_root;
  if (root)
    root->add_popup(dialog, false);
  return dialog;
}

void wm_keyboard_install_hook()
{
  set_text_edit_keyboard_hook(&open_keyboard_dialog);
}

namespace {
// Installed whenever this unit is part of the program.
const bool hook_installed = (wm_keyboard_install_hook(), true);
}  // namespace
