// The program-wide progress dialog: opening (or re-titling) and closing it,
// its pending texts and numbers, the hint rotation.
#include "progress_dialog.h"

#include <cstring>
#include <new>

#include "app_settings.h"
#include "back_buffer.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "logo_page.h"
#include "msgbox.h"
#include "platform.h"
#include "progress_feedback_dialog.h"
#include "ptrarray.h"
#include "ruft_thread.h"
#include "thread_pool.h"
#include "translation.h"
#include "wm/wm_button.h"
#include "wm/wm_draw.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_progress_bar.h"
#include "wm/wm_script.h"

VARO_PROGRESS_BAR_DIALOG* progress_dialog = nullptr;
bool progress_background_dimmed = false;
uint8 progress_keep_open = 0;
uint8 progress_deferred_close = 0;
int32 dialog_background_effect = 0;
int16 skin_size_unit = 8;

namespace {

constexpr uint32 k_refresh_interval_ms = 500;
constexpr int16 k_hint_left = 60;
constexpr int16 k_hint_top = 44;

// The hints the rotation goes through are the program-wide progress_hints;
// the hint shown is progress_hint_text.
PTRARRAY& hint_list = progress_hints;
bool hint_list_ready = false;

void ensure_hint_list()
{
  if (hint_list_ready)
    return;
  hint_list.item_callback = RUFT_STRING::delete_string;
  hint_list_ready = true;
}

// Tabs and line feeds of a message become blanks.
void flatten(RUFT_STRING& text)
{
  for (char* c = text.text; c && *c; ++c)
    if (*c == '\t' || *c == '\n' || *c == '\r')
      *c = ' ';
}

int cancel_button_pressed(WM_SCREEN_OBJECT* object, void* data1, void*)
{
  return VARO_PROGRESS_BAR_DIALOG::handle_callback(object, data1, 1);
}

// The screen behind the first dialog over a page: darkened, grey or blurred.
void treat_screen_behind()
{
  IMAGE* screen = get_app_screen_image();
  if (!screen || !screen->has_pixels())
    return;
  if (the_page_manager)
    redraw_screen_now(0);
  const int16 right = (int16)(screen->get_width() - 1), bottom = (int16)(screen->get_height() - 1);
  if (dialog_background_effect == 0)
    screen->change_brightness_rect(0, 0, right, bottom, 50);
  else if (dialog_background_effect == 1)
    screen->greyscale();
  else
    screen->blur_rect(0, 0, right, bottom, 0, 0);
}

void present_dialog(VARO_PROGRESS_BAR_DIALOG* dialog)
{
  if (!has_back_buffer(0))
    return;
  redraw_object_now(dialog);
  if (IMAGE* back_buffer = get_back_buffer(0))
    back_buffer->add_dirty_rect(dialog->x, dialog->y, (int16)(dialog->x + dialog->width - 1),
                                (int16)(dialog->y + dialog->height - 1));
  blit_to_window(0);
}

}  // namespace

// ---------------------------------------------------------------------------
// VARO_PROGRESS_BAR_DIALOG

namespace {

// The skin's look of the dialog; null (the window manager's defaults) while
// no skin is loaded.
WM_STYLE_SET* skin_style(const char* name)
{
  return GUI_SKIN::is_loaded() ? get_skin_style_set(gui_skin(), name) : nullptr;
}

// Long work runs without frames in between: the dialog shows at once, with
// no slide or fade.
const WM_DIALOG_ANIMATION k_no_animation = {0, 0, 0, 192};

}  // namespace

VARO_PROGRESS_BAR_DIALOG::VARO_PROGRESS_BAR_DIALOG(int16 x_, int16 y_, int16 width_, int16 height_,
                                                   const char* title_, bool cancellable_)
    : WM_DIALOG(x_, y_, width_, height_, title_, skin_style("DIALOG_BACKGROUND_PROGRESS"),
                skin_style("DIALOG_TITLE"), skin_style("DIALOG_LABEL"), &k_no_animation),
      cancellable(cancellable_)
{
  kind |= WMK_PROGRESS_BAR_DIALOG;
  title_text.set(title_);
  shown_title.set(title_);
  mutex = create_mutex(true);
}

VARO_PROGRESS_BAR_DIALOG::~VARO_PROGRESS_BAR_DIALOG()
{
  destroy_mutex(mutex);
  mutex = nullptr;
}

void VARO_PROGRESS_BAR_DIALOG::set_hint(const char* text, bool force)
{
  if (!text)
    return;
  lock_mutex(mutex);
  hint_text.set(text);
  hint_changed = true;
  dirty = true;
  unlock_mutex(mutex);
  if (force)
    refresh(true);
}

void VARO_PROGRESS_BAR_DIALOG::set_message(const char* text, bool force)
{
  lock_mutex(mutex);
  message_text.set(text);
  flatten(message_text);
  unlock_mutex(mutex);
  if (force)
    refresh(true);
}

void VARO_PROGRESS_BAR_DIALOG::set_status(const char* text, bool force)
{
  lock_mutex(mutex);
  if (status_line)
    status_line->set_text(text ? text : "");
  unlock_mutex(mutex);
  if (force)
    refresh(true);
}

void VARO_PROGRESS_BAR_DIALOG::set_position(int32 value, bool force)
{
  lock_mutex(mutex);
  position = value;
  unlock_mutex(mutex);
  if (force)
    refresh(true);
}

void VARO_PROGRESS_BAR_DIALOG::set_maximum(int32 value)
{
  lock_mutex(mutex);
  maximum = value;
  unlock_mutex(mutex);
}

void VARO_PROGRESS_BAR_DIALOG::step(bool redraw)
{
  lock_mutex(mutex);
  position = position < maximum ? position + 1 : maximum;
  dirty = true;
  if (redraw)
    refresh(false);
  unlock_mutex(mutex);
}

void VARO_PROGRESS_BAR_DIALOG::set_text(const char* text, bool force)
{
  if (!message_line || !text)
    return;
  lock_mutex(mutex);
  message_text.set(text);
  flatten(message_text);
  dirty = true;
  refresh(force);
  unlock_mutex(mutex);
}

void VARO_PROGRESS_BAR_DIALOG::set_title(const char* text)
{
  if (!text)
    return;
  lock_mutex(mutex);
  title_text.set(text);
  title_text.make_upper();
  dirty = true;
  refresh(true);
  unlock_mutex(mutex);
}

int VARO_PROGRESS_BAR_DIALOG::handle_callback(WM_SCREEN_OBJECT* object, void* data, long event)
{
  if (!object) {
    error_msgbox("VARO_PROGRESS_BAR_DIALOG::handle_callback - invalid object");
    return 0;
  }
  auto* dialog = static_cast<VARO_PROGRESS_BAR_DIALOG*>(data);
  if (!dialog) {
    error_msgbox("VARO_PROGRESS_BAR_DIALOG::handle_callback - invalid dialog");
    return 0;
  }
  if (event == 1 && !dialog->cancel_flag)
    dialog->cancel_flag = true;
  return 0;
}

bool VARO_PROGRESS_BAR_DIALOG::cancel_requested()
{
  const bool asked = cancel_flag;
  cancel_flag = false;
  return asked;
}

bool VARO_PROGRESS_BAR_DIALOG::refresh(bool force)
{
  const uint32 now = get_time_msec();
  // At most two unforced redraws per second, whatever the caller's rate.
  if (!force && int32(now - last_refresh_time) <= int32(k_refresh_interval_ms))
    return false;
  lock_mutex(mutex);
  if (force || maximum != shown_maximum) {
    shown_maximum = maximum;
    if (bar && maximum >= 0) {
      bar->max_value = maximum;
      if (bar->value > maximum)
        bar->set_value(maximum, false);
      bar->needs_redraw = true;
    }
  }
  if (force || position != shown_position) {
    shown_position = position;
    if (bar && position >= 0 && position <= bar->max_value)
      bar->set_value(position, false);
  }
  if (force || !(bar_label == shown_bar_label)) {
    shown_bar_label = bar_label;
    if (bar)
      bar->set_text(bar_label.is_empty() ? nullptr : bar_label.c_str(), false);
  }
  if (force || !(message_text == shown_message)) {
    shown_message = message_text;
    if (message_line)
      message_line->set_text(message_text.c_str());
  }
  if (force || !(title_text == shown_title)) {
    shown_title = title_text;
    WM_DIALOG::set_title(title_text.c_str());
  }
  if (force || hint_changed || !(hint_text == shown_hint)) {
    shown_hint = hint_text;
    if (hint_box)
      hint_box->set_text(hint_text.c_str());
  }
  hint_changed = false;
  dirty = false;
  unlock_mutex(mutex);
  last_refresh_time = now;
  present_dialog(this);
  // One event tick and the dialog's own input pass, so that the cancel button
  // and the window stay alive while long work runs.
  process_os_events();
  WM_DIALOG::monitor();
  return true;
}

// ---------------------------------------------------------------------------
// Hints

void clear_progress_hints()
{
  ensure_hint_list();
  hint_list.delete_all();
  progress_hint_position = 0;
}

void add_progress_hint(const char* text)
{
  ensure_hint_list();
  hint_list.add(new RUFT_STRING(text));
}

int32 get_progress_hint_count()
{
  ensure_hint_list();
  return hint_list.count;
}

const char* get_progress_hint(int32 index)
{
  ensure_hint_list();
  auto* text = static_cast<RUFT_STRING*>(hint_list.get(index));
  return text ? text->c_str() : nullptr;
}

bool next_progress_hint()
{
  ensure_hint_list();
  return rotate_progress_hint();
}

// ---------------------------------------------------------------------------
// Opening and closing

void open_progress_bar(const char* title, const char* message, int max_steps, bool cancellable,
                       int start_step)
{
  RUFT_STRING upper(title);
  upper.make_upper();
  if (server_mode)
    return;
  next_progress_hint();

  if (progress_dialog) {
    VARO_PROGRESS_BAR_DIALOG* d = progress_dialog;
    d->set_hint(progress_hint_text.c_str(), true);
    lock_mutex(d->mutex);
    d->title_text = upper;
    d->message_text.set(message);
    flatten(d->message_text);
    d->position = start_step;
    d->maximum = max_steps;
    d->shown_position = d->shown_maximum = -1;
    unlock_mutex(d->mutex);
    d->refresh(false);
    d->refresh(false);
    d->refresh(true);
    return;
  }

  if (!progress_background_dimmed) {
    treat_screen_behind();
    progress_background_dimmed = true;
  }
  const int screen_width = get_screen_width(0);
  auto* d = new (std::nothrow) VARO_PROGRESS_BAR_DIALOG(
      0, 0, (int16)(screen_width > 0 ? screen_width : 1024), PROGRESS_DIALOG_HEIGHT, upper.c_str(),
      cancellable);
  if (!d)
    return;
  d->maximum = max_steps;
  const int16 content_width =
      (int16)(d->width - 2 * d->frame_style.get_border_width_x() - d->body_style.border_left_gap -
              d->body_style.border_right_gap);
  const int16 last_x = (int16)(content_width - 1);
  if (max_steps < 1) {
    d->status_line = new WM_SCRIPT(0, 0, last_x, PROGRESS_DIALOG_LINE_HEIGHT - 1, &d->body_style, "");
    d->add_child(d->status_line, true);
  } else {
    WM_STYLE_SET* bar_style = skin_style("DIALOG_PROGRESS_BAR");
    d->bar = new WM_PROGRESS_BAR(0, 0, content_width, PROGRESS_DIALOG_LINE_HEIGHT, "", max_steps,
                                 bar_style ? bar_style : &d->body_style);
    d->add_child(d->bar, true);
  }
  if (message && *message) {
    d->message_text.set(message);
    flatten(d->message_text);
    d->message_line = new WM_SCRIPT((int16)(60 + 2 * skin_size_unit), 0, last_x,
                                    PROGRESS_DIALOG_LINE_HEIGHT - 1, &d->body_style,
                                    d->message_text.c_str());
    d->shown_message = d->message_text;
    d->add_child(d->message_line, true);
  }
  const int16 body_bottom = (int16)(d->get_body_height() - 1);
  d->hint_text = progress_hint_text;
  d->shown_hint = progress_hint_text;
  WM_STYLE_SET* hint_style = skin_style("HINT");
  d->hint_box = new WM_SCRIPT(k_hint_left, k_hint_top, (int16)(content_width / 2),
                              body_bottom > k_hint_top ? body_bottom : k_hint_top,
                              hint_style ? hint_style : &d->body_style, progress_hint_text.c_str());
  d->hint_box->flags |= WM_SCRIPT_WRAP_TEXT | WM_SCRIPT_LEFT_JUSTIFY | WM_SCRIPT_TOP_ALIGN;
  d->add_child(d->hint_box, true);
  if (cancellable) {
    const char* caption = translate(TEXT_TYPE_INTERFACE, "Hit ESC to Cancel", nullptr);
    const int16 right = (int16)(content_width - 1 - 8);
    const int16 bottom = (int16)(body_bottom - 40);
    d->cancel_button = new WM_BUTTON((int16)(right - 219), (int16)(bottom - 31), right, bottom,
                                     skin_style("DIALOG_BUTTON"),
                                     caption, nullptr, cancel_button_pressed, d, nullptr,
                                     WM_EVENT_RELEASE);
    d->add_child(d->cancel_button, true);
  }
  if (d->bar && start_step >= 0 && start_step <= d->bar->max_value) {
    d->bar->set_value(start_step, false);
    d->position = start_step;
  }
  d->shown_position = d->position;
  d->shown_maximum = d->maximum;
  d->visible = true;
  progress_dialog = d;
  if (the_page_manager) {
    if (WM_SCREEN_OBJECT* root = (WM_SCREEN_OBJECT*)the_page_manager->get_area_root(-1))
      root->add_popup(d, false);
  }
  d->last_refresh_time = get_time_msec();
  present_dialog(d);
}

void close_progress_bar()
{
  if (global_thread_pool && global_thread_pool->pending_pieces.load() > 0) {
    progress_deferred_close = 1;
    return;
  }
  if (!progress_dialog || progress_keep_open)
    return;
  VARO_PROGRESS_BAR_DIALOG* d = progress_dialog;
  progress_dialog = nullptr;
  if (d->parent && WM_SCREEN_OBJECT::is_popup(d))
    d->parent->remove_popup(d, true, false);
  else
    delete d;
  process_os_events();
}

void progress_monitor_tick()
{
  if (!progress_deferred_close)
    return;
  progress_deferred_close = 0;
  close_progress_bar();
}
