#include "dialog_base.h"

#include <strings.h>

#include <utility>

#include "back_buffer.h"
#include "input.h"
#include "msgbox.h"
#include "page_base.h"
#include "text_box.h"
#include "trace_log.h"
#include "translation.h"

bool compact_button_mode = true;
int16 dialog_button_gap = 0;
uint16 dialog_button_row_margin = 0;
bool (*dialog_take_screenshot)() = nullptr;
void (*dialog_post_notice)(const char* text) = nullptr;

DIALOG_BASE* DIALOG_BASE::current_dialog = nullptr;
FULLSCREEN_DIALOG_BASE* FULLSCREEN_DIALOG_BASE::current_fullscreen_dialog = nullptr;

void DIALOG_BUTTON_ENTRY::clear()
{
  title.set("");
  data1 = data2 = nullptr;
  kind = DIALOG_BUTTON_FREE;
  source_kind = 0;
  callback = nullptr;
  button = nullptr;
}

namespace {

// The skin's style set, or null (the window manager's default) when the skin lacks it.
WM_STYLE_SET* skin_or_default(GUI_SKIN_HANDLE skin, const char* name)
{
  WM_STYLE_SET* set = get_skin_style_set(skin, name);
  return set == GUI_SKIN::empty_style_set() ? nullptr : set;
}

int16 cut_to(int16 value, int16 fallback, int limit, bool cut)
{
  if (value < 0)
    value = fallback;
  if (cut && limit > 0 && value >= limit)
    value = (int16)limit;
  return value;
}

const char* button_skin_name(uint8 kind)
{
  switch (kind) {
  case DIALOG_BUTTON_POSITIVE:
    return "DIALOG_BUTTON_POSITIVE_ACTION";
  case DIALOG_BUTTON_NEGATIVE:
  case DIALOG_BUTTON_CLOSING:
    return "DIALOG_BUTTON_NEGATIVE_ACTION";
  default:
    return "DIALOG_BUTTON_OTHER_ACTION";
  }
}

// Whether the close icon follows a button of this kind, given its source so far.
bool icon_follows(uint8 kind, uint8 source)
{
  switch (kind) {
  case DIALOG_BUTTON_NEGATIVE:
    return true;
  case DIALOG_BUTTON_CLOSING:
    return source != DIALOG_BUTTON_NEGATIVE;
  case DIALOG_BUTTON_POSITIVE:
    return source != DIALOG_BUTTON_NEGATIVE && source != DIALOG_BUTTON_CLOSING;
  case DIALOG_BUTTON_SECONDARY:
    return source != DIALOG_BUTTON_NEGATIVE && source != DIALOG_BUTTON_POSITIVE &&
           source != DIALOG_BUTTON_CLOSING;
  default:
    return false;
  }
}

void set_button_enabled(WM_BUTTON* button, bool enabled)
{
  if (!button || button->enabled == enabled)
    return;
  if (!enabled) {
    button->pressed = false;
    button->mouse_over = false;
  }
  button->enabled = enabled;
  if (button->visible)
    button->redraw();
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

WM_STYLE_SET* DIALOG_BASE::frame_skin(GUI_SKIN_HANDLE skin, bool full_screen)
{
  if (!full_screen)
    return skin_or_default(skin, "DIALOG_BACKGROUND");
  return skin_or_default(skin, notch_adjust ? "DIALOG_BACKGROUND_FULLSCREEN_NOTCH" : "DIALOG_BACKGROUND_FULLSCREEN");
}

WM_STYLE_SET* DIALOG_BASE::title_skin(GUI_SKIN_HANDLE skin, bool full_screen)
{
  return skin_or_default(skin, full_screen ? "DIALOG_TITLE_FULL" : "DIALOG_TITLE");
}

DIALOG_BASE::DIALOG_BASE(int16 px, int16 py, int16 w, int16 h, const char* title_text, WM_STYLE_SET* frame,
                         WM_STYLE_SET* title_look)
    : WM_DIALOG(px, py, w, h, title_text, frame, title_look, nullptr, nullptr)
{
  init_fields();
}

DIALOG_BASE::DIALOG_BASE(int16 px, int16 py, int16 w, int16 h, const char* title_text, bool full_screen)
    : DIALOG_BASE(px, py, cut_to(w, DIALOG_DEFAULT_WIDTH, get_screen_width(0), true),
                  cut_to(h, DIALOG_DEFAULT_HEIGHT, get_screen_height(0), true), title_text,
                  frame_skin(gui_skin(), full_screen), title_skin(gui_skin(), full_screen))
{
  full_screen_look = full_screen;
  create_content_manager();
}

DIALOG_BASE::DIALOG_BASE(GUI_SKIN_HANDLE skin, int16 px, int16 py, int16 w, int16 h, const char* title_text,
                         const char* button_title, void* data1, void* data2, uint8 kind, WM_CALLBACK callback)
    : DIALOG_BASE(px, py, cut_to(w, DIALOG_DEFAULT_WIDTH, 0, false), cut_to(h, DIALOG_DEFAULT_HEIGHT, 0, false),
                  title_text, frame_skin(skin, false), title_skin(skin, false))
{
  add_button(skin, button_title, data1, data2, callback, kind, 0, nullptr);
  create_content_manager();
}

DIALOG_BASE::DIALOG_BASE(GUI_SKIN_HANDLE skin, int16 px, int16 py, int16 w, int16 h, const char* title_text,
                         const char* title1, void* data1_1, void* data2_1, uint8 kind1, const char* title2,
                         void* data1_2, void* data2_2, uint8 kind2, WM_CALLBACK callback, WM_CALLBACK callback2)
    : DIALOG_BASE(px, py, cut_to(w, DIALOG_DEFAULT_WIDTH, 0, false), cut_to(h, DIALOG_DEFAULT_HEIGHT, 0, false),
                  title_text, frame_skin(skin, w + 1 == get_screen_width(0)),
                  title_skin(skin, w + 1 == get_screen_width(0)))
{
  add_button(skin, title1, data1_1, data2_1, callback, kind1, 0, nullptr);
  add_button(skin, title2, data1_2, data2_2, callback2 ? callback2 : callback, kind2, 0, nullptr);
  create_content_manager();
}

DIALOG_BASE::DIALOG_BASE(GUI_SKIN_HANDLE skin, int16 px, int16 py, int16 w, int16 h, const char* title_text,
                         const char* title1, void* data1_1, void* data2_1, uint8 kind1, const char* title2,
                         void* data1_2, void* data2_2, uint8 kind2, const char* title3, void* data1_3,
                         void* data2_3, uint8 kind3, WM_CALLBACK callback)
    : DIALOG_BASE(px, py, cut_to(w, DIALOG_DEFAULT_WIDTH, 0, false), cut_to(h, DIALOG_DEFAULT_HEIGHT, 0, false),
                  title_text, frame_skin(skin, false), title_skin(skin, false))
{
  if (title1)
    add_button(skin, title1, data1_1, data2_1, callback, kind1, 0, nullptr);
  if (title2)
    add_button(skin, title2, data1_2, data2_2, callback, kind2, 0, nullptr);
  if (title3)
    add_button(skin, title3, data1_3, data2_3, callback, kind3, 0, nullptr);
  create_content_manager();
}

DIALOG_BASE::~DIALOG_BASE()
{
  if (current_dialog == this)
    current_dialog = nullptr;
  // The buttons are kept while the dialog lives (rebuilding its children
  // only hides them); with the dialog they go too.
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.button)
      entry.button->keep = false;
  if (close_icon.button)
    close_icon.button->keep = false;
}

void DIALOG_BASE::init_fields()
{
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    entry.clear();
  close_icon.clear();
  close_icon.kind = DIALOG_BUTTON_NEGATIVE;
  first_monitor = true;
  button_gap = dialog_button_gap;
  button_row_margin = dialog_button_row_margin;
  redraw_next_frame = false;
}

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

int16 DIALOG_BASE::horizontal_insets() const
{
  return (int16)(frame_style.border_left_gap + frame_style.cell_left_gap + frame_style.cell_right_gap +
                 frame_style.border_right_gap);
}

int16 DIALOG_BASE::bottom_insets() const
{
  return (int16)(frame_style.border_bottom_gap + frame_style.cell_bottom_gap);
}

int16 DIALOG_BASE::content_height_for(int16 dialog_height) const
{
  const int16 row = buttons[0].button ? buttons[0].button->get_height() : 0;
  return (int16)(dialog_height -
                 (button_row_margin + row + bottom_insets() + const_cast<DIALOG_BASE*>(this)->get_title_height()));
}

void DIALOG_BASE::create_content_manager()
{
  content = new WM_MANAGER();
  content->resize((int16)(width - horizontal_insets()), content_height_for(height), false);
  WM_DIALOG::add_child(content, true);
  layout_pending = true;
}

void DIALOG_BASE::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width > 0)
    WM_DIALOG::resize(new_width, new_height, with_children);
  if (content)
    content->resize((int16)(width - horizontal_insets()), content_height_for(height), false);
  layout_buttons();
}

void DIALOG_BASE::add_child(WM_SCREEN_OBJECT* object, bool relative)
{
  if (content)
    content->add_child(object, relative);
  else
    WM_DIALOG::add_child(object, relative);
}

void DIALOG_BASE::remove_child(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative)
{
  if (content && object && object->parent == content)
    content->remove_child(object, delete_it, make_relative);
  else
    WM_DIALOG::remove_child(object, delete_it, make_relative);
}

int DIALOG_BASE::animate(bool popups) { return WM_DIALOG::animate(popups); }

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

WM_BUTTON* DIALOG_BASE::add_button(GUI_SKIN_HANDLE skin, const char* button_title, void* d1, void* d2,
                                   WM_CALLBACK callback, uint8 kind, int16 button_width, const char* tooltip)
{
  if (kind == DIALOG_BUTTON_HELP)
    return nullptr;
  int slot = -1;
  for (int i = 0; i < DIALOG_BUTTON_SLOTS; ++i)
    if (buttons[i].kind == DIALOG_BUTTON_FREE) {
      slot = i;
      break;
    }
  if (slot < 0)
    return nullptr;

  DIALOG_BUTTON_ENTRY& entry = buttons[slot];
  entry.title.set(button_title ? button_title : "");
  entry.data1 = d1;
  entry.data2 = d2;
  entry.kind = kind;
  entry.callback = callback;

  WM_STYLE_SET* style = get_skin_style_set(skin, button_skin_name(kind));
  WM_BUTTON* button = new WM_BUTTON(0, 0, (int16)(button_width - 1), -1, style, button_title ? button_title : "",
                                    tooltip, callback, d1, d2, WM_EVENT_RELEASE);
  if (button->get_width() < DIALOG_BUTTON_MIN_WIDTH)
    button->resize(DIALOG_BUTTON_MIN_WIDTH, button->get_height(), false);
  entry.button = button;
  WM_DIALOG::add_child(button, true);
  button->keep = true;
  if (kind == DIALOG_BUTTON_POSITIVE)
    button->set_focus();

  if (slot == 0 && content)
    content->resize((int16)(width - horizontal_insets()), content_height_for(height), false);

  if (icon_follows(kind, close_icon.source_kind)) {
    close_icon.data1 = d1;
    close_icon.data2 = d2;
    close_icon.callback = callback;
    close_icon.source_kind = kind;
    if (close_icon.button) {
      close_icon.button->callback = callback;
      close_icon.button->data1 = d1;
      close_icon.button->data2 = d2;
    } else {
      close_icon.button = new WM_BUTTON(0, 6, 23, 29, get_skin_style_set(skin, "DIALOG_BUTTON_ICON_CLOSE"), "",
                                        nullptr, callback, d1, d2, WM_EVENT_RELEASE);
      WM_SCREEN_OBJECT::add_child(close_icon.button, true);
      close_icon.button->keep = true;
    }
    close_icon.button->hide(false, false);
  }
  layout_pending = true;
  return button;
}

void DIALOG_BASE::layout_buttons()
{
  // The close icon only copies a button's action; showing the dialog with its
  // children must not bring it up.
  if (close_icon.button && close_icon.button->visible)
    close_icon.button->hide(false, false);
  button_count = 0;
  while (button_count < DIALOG_BUTTON_SLOTS && buttons[button_count].kind != DIALOG_BUTTON_FREE)
    ++button_count;

  // Secondary buttons first, negative before positive.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i < DIALOG_BUTTON_SLOTS - 1; ++i)
      for (int j = i + 1; j < DIALOG_BUTTON_SLOTS; ++j) {
        const uint8 ki = buttons[i].kind, kj = buttons[j].kind;
        if (kj == DIALOG_BUTTON_FREE)
          continue;
        if ((kj == DIALOG_BUTTON_SECONDARY && ki != DIALOG_BUTTON_SECONDARY) ||
            (ki == DIALOG_BUTTON_POSITIVE && (kj == DIALOG_BUTTON_NEGATIVE || kj == DIALOG_BUTTON_CLOSING))) {
          std::swap(buttons[i], buttons[j]);
          swapped = true;
        }
      }
  }

  const int16 client_x = body ? body->get_x() : x;
  const int16 client_y = body ? body->get_y() : y;
  const int16 title_h = get_title_height();
  auto place = [&](WM_BUTTON* button, int16 bx) {
    const int16 by = (int16)(height - (title_h + bottom_insets() + button->get_height()) + client_y);
    button->move_to(bx, by);
  };

  int16 left = (int16)(client_x + 6);
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.button && entry.kind == DIALOG_BUTTON_SECONDARY) {
      place(entry.button, left);
      left = (int16)(left + entry.button->get_width() + button_gap);
    }
  int16 right = (int16)(width - horizontal_insets() - 2);
  for (int i = DIALOG_BUTTON_SLOTS - 1; i >= 0; --i) {
    DIALOG_BUTTON_ENTRY& entry = buttons[i];
    if (!entry.button || entry.kind == DIALOG_BUTTON_SECONDARY)
      continue;
    right = (int16)(right - entry.button->get_width() + 1);
    place(entry.button, (int16)(client_x + right));
    right = (int16)(right - button_gap);
  }
}

void DIALOG_BASE::enable_buttons(uint8 kind, bool enabled)
{
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.kind == kind)
      set_button_enabled(entry.button, enabled);
  if (close_icon.kind == kind)
    set_button_enabled(close_icon.button, enabled);
}

void DIALOG_BASE::set_buttons_enabled_by_id(intptr_t id, bool enabled)
{
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.button && ((intptr_t)entry.data1 == id || (intptr_t)entry.data2 == id))
      set_button_enabled(entry.button, enabled);
  if (close_icon.button && ((intptr_t)close_icon.data1 == id || (intptr_t)close_icon.data2 == id))
    set_button_enabled(close_icon.button, enabled);
}

void DIALOG_BASE::set_buttons_enabled_by_title(const char* button_title, bool enabled)
{
  if (!button_title)
    return;
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.button && strcasecmp(entry.button->get_title(), button_title) == 0)
      set_button_enabled(entry.button, enabled);
}

void DIALOG_BASE::set_button_titles_by_id(intptr_t id, const char* button_title)
{
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.button && ((intptr_t)entry.data1 == id || (intptr_t)entry.data2 == id))
      entry.button->set_title(button_title ? button_title : "");
}

void DIALOG_BASE::set_button_titles_by_kind(uint8 kind, const char* button_title)
{
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.button && entry.kind == kind)
      entry.button->set_title(button_title ? button_title : "");
}

bool DIALOG_BASE::fires(const DIALOG_BUTTON_ENTRY& entry) { return entry.button && entry.button->enabled; }

int DIALOG_BASE::press_button_of_kind(uint8 kind)
{
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.kind == kind && fires(entry))
      return entry.button->fire_callback(entry.button);
  return 0;
}

void DIALOG_BASE::show_buttons_with_id_1002(bool shown)
{
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.button && ((intptr_t)entry.data1 == 1002 || (intptr_t)entry.data2 == 1002)) {
      entry.button->invalidate();
      entry.button->visible = shown;
      entry.button->needs_redraw = shown;
    }
}

// ---------------------------------------------------------------------------
// Monitor and keys
// ---------------------------------------------------------------------------

bool DIALOG_BASE::handle_escape(int* result)
{
  for (uint8 kind : {DIALOG_BUTTON_NEGATIVE, DIALOG_BUTTON_CLOSING})
    for (DIALOG_BUTTON_ENTRY& entry : buttons)
      if (entry.kind == kind && fires(entry)) {
        *result = entry.button->fire_callback(entry.button);
        return true;
      }
  const char* const names[] = {"OK", "Cancel", "Close"};
  for (DIALOG_BUTTON_ENTRY& entry : buttons) {
    if (!fires(entry))
      continue;
    for (const char* name : names)
      if (strcasecmp(entry.title.c_str(), translate(1, name)) == 0) {
        *result = entry.button->fire_callback(entry.button);
        return true;
      }
  }
  return false;
}

bool DIALOG_BASE::handle_dialog_keys(int* result)
{
  const int key = key_queue.last_raw_key;
  if (key == DIALOG_KEY_F1) {
    get_last_key();
    return false;
  }
  if (key == DIALOG_KEY_F12) {
    get_last_key();
    if (dialog_take_screenshot)
      dialog_take_screenshot();
    if (dialog_post_notice) {
      dialog_post_notice(SCREENSHOT_NOTICE_TEXT);
    } else if (!page_requests.notice) {
      page_requests.notice = true;
      page_requests.notice_text.set(SCREENSHOT_NOTICE_TEXT);
    }
    *result = 0;
    return true;
  }
  if (key == DIALOG_KEY_ESCAPE) {
    get_last_key();
    return handle_escape(result);
  }
  return false;
}

int DIALOG_BASE::monitor()
{
  if (!key_queue.keys)
    reset_key_buffer(10);
  if (first_monitor) {
    // Keys typed before the dialog opened are not for it (nor a pending
    // special key such as the Escape that closed the dialog before).
    reset_key_buffer(key_queue.capacity);
    get_last_key();
    first_monitor = false;
  }
  current_dialog = this;
  if (layout_pending) {
    discard_key_on_hide = true;
    layout_pending = false;
    layout_buttons();
  }
  int result = 0;
  if (handle_dialog_keys(&result))
    return result;
  return WM_DIALOG::monitor();
}

// ---------------------------------------------------------------------------
// Full-screen dialogs
// ---------------------------------------------------------------------------

FULLSCREEN_DIALOG_BASE::FULLSCREEN_DIALOG_BASE(const char* title_text)
    : DIALOG_BASE(0, (int16)get_skin_constant(gui_skin(), "UPPER_AREA_HEIGHT"), (int16)(get_screen_width(0) - 1),
                  (int16)(get_screen_height(0) - get_skin_constant(gui_skin(), "UPPER_AREA_HEIGHT")), title_text,
                  skin_or_default(gui_skin(), "FULLSCREEN_DIALOG_BACKGROUND"),
                  skin_or_default(gui_skin(), "FULLSCREEN_DIALOG_TITLE"))
{
  if (!key_queue.keys)
    reset_key_buffer(10);
  reset_key_buffer(key_queue.capacity);
  first_monitor = false;
  content = new WM_MANAGER();
  content->resize((int16)(width - horizontal_insets()), (int16)(get_body_height() - 4), false);
  WM_DIALOG::add_child(content, true);
  layout_pending = true;
}

FULLSCREEN_DIALOG_BASE::~FULLSCREEN_DIALOG_BASE()
{
  if (current_fullscreen_dialog == this)
    current_fullscreen_dialog = nullptr;
}

void FULLSCREEN_DIALOG_BASE::layout_fullscreen_buttons()
{
  button_count = 0;
  while (button_count < DIALOG_BUTTON_SLOTS && buttons[button_count].kind != DIALOG_BUTTON_FREE)
    ++button_count;
  // The resting position, not the one of a running slide.
  const int16 rest_y = get_y();
  int16 left = 6;
  for (DIALOG_BUTTON_ENTRY& entry : buttons)
    if (entry.button && entry.kind == DIALOG_BUTTON_SECONDARY) {
      entry.button->move_to(left, (int16)(rest_y + height - entry.button->get_height() - 4));
      left = (int16)(left + entry.button->get_width() + button_gap);
    }
  int16 right = (int16)(width - horizontal_insets());
  for (int i = DIALOG_BUTTON_SLOTS - 1; i >= 0; --i) {
    DIALOG_BUTTON_ENTRY& entry = buttons[i];
    if (!entry.button || entry.kind == DIALOG_BUTTON_SECONDARY)
      continue;
    right = (int16)(right - entry.button->get_width() + 1);
    entry.button->move_to((int16)(get_x() + right), (int16)(rest_y + height - entry.button->get_height() - 4));
    right = (int16)(right - button_gap);
  }
}

void FULLSCREEN_DIALOG_BASE::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width > 0)
    WM_DIALOG::resize(new_width, new_height, with_children);
  if (content)
    content->resize((int16)(width - horizontal_insets()), (int16)(get_body_height() - 4), false);
  layout_fullscreen_buttons();
}

int FULLSCREEN_DIALOG_BASE::monitor()
{
  if (!key_queue.keys)
    reset_key_buffer(10);
  current_fullscreen_dialog = this;
  if (layout_pending) {
    discard_key_on_hide = true;
    layout_pending = false;
    layout_fullscreen_buttons();
  }
  const int key = key_queue.last_raw_key;
  if (key == DIALOG_KEY_F1) {
    get_last_key();
  } else if (key == DIALOG_KEY_F12) {
    int result = 0;
    handle_dialog_keys(&result);
    return result;
  } else if (key == DIALOG_KEY_ESCAPE) {
    get_last_key();
    for (uint8 kind : {DIALOG_BUTTON_NEGATIVE, DIALOG_BUTTON_CLOSING})
      for (DIALOG_BUTTON_ENTRY& entry : buttons)
        if (entry.kind == kind && fires(entry))
          return entry.button->fire_callback(entry.button);
  }
  return WM_DIALOG::monitor();
}

// ---------------------------------------------------------------------------

TEXT_BOX_BASE* create_text_box(GUI_SKIN_HANDLE skin, int16 right, int16 bottom, const char* text, int32 length,
                               const char* allowed, uint32 flags, const char* skin_prefix, WM_CALLBACK callback,
                               void* data)
{
  return new TEXT_BOX_BASE(skin, 0, 0, right, bottom, text, (int16)length, allowed, (uint16)flags, skin_prefix,
                           callback, data, nullptr);
}

bool dialog_callback_ok(const char* class_name, WM_SCREEN_OBJECT* object, void* data1)
{
  char text[256];
  if (!object) {
    std::snprintf(text, sizeof(text), "%s::handle_callback - invalid object", class_name);
    error_msgbox(text);
    return false;
  }
  if (!data1) {
    std::snprintf(text, sizeof(text), "%s::handle_callback - invalid dialog ptr1", class_name);
    error_msgbox(text);
    return false;
  }
  return true;
}
