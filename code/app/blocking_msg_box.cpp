#include "blocking_msg_box.h"

#include <cstdio>

#include "app_settings.h"
#include "back_buffer.h"
#include "gui_skin.h"
#include "input.h"
#include "message_box.h"
#include "msgbox.h"
#include "platform.h"
#include "progress_feedback.h"
#include "shell_services.h"
#include "text_box.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "translation.h"
#include "wm/wm_button.h"
#include "wm/wm_draw.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

void (*blocking_msg_box_open_help)(const char* topic) = nullptr;
void (*blocking_msg_box_loop_step)(BLOCKING_MSG_BOX* box) = nullptr;
uint32 blocking_msg_box_pass_limit = 0;

namespace {

constexpr int16 k_dialog_height = 160;
constexpr int16 k_narrow_width = 460;
constexpr int16 k_wide_width = 550;
constexpr int16 k_grow_step = 8;

const char* tr(const char* text) { return translate(TEXT_TYPE_INTERFACE, text); }

// Skin styles (an empty set while the skin lacks one).
WM_STYLE_SET* skin_style(const char* name)
{
  return get_skin_style_set(gui_skin(), name);
}

int16 dialog_width_of(int kind) { return kind == 3 || kind == 5 ? k_wide_width : k_narrow_width; }

int16 inner_width(WM_DIALOG* d)
{
  return int16(d->width - 2 * d->frame_style.get_border_width_x() - d->body_style.border_left_gap -
               d->body_style.border_right_gap);
}

int button_thunk(WM_SCREEN_OBJECT* object, void* data1, void*)
{
  return BLOCKING_MSG_BOX::button_callback(object, static_cast<BLOCKING_MSG_BOX*>(data1));
}

// Width a kind-5 row needs for the given buttons.
int custom_row_width(const char* const* titles, const int* ids)
{
  int sum = 0, count = 0;
  for (int i = 0; i < 3; ++i) {
    if (!titles[i] || ids[i] == BLOCKING_MSG_ANSWER_NONE)
      continue;
    WM_STYLE_SET* style = BLOCKING_MSG_BOX::style_for_answer(ids[i]);
    const int border = style ? style->get_border_width_x() : 0;
    const int text_w = style ? style->get_text_width(nullptr, tr(titles[i])) : 0;
    sum += border + text_w + 16;
    ++count;
  }
  return count ? sum + 6 * (count - 1) : 0;
}

bool any_modifier_held()
{
  for (int key : {OS_KEY_SHIFT, OS_KEY_RIGHT_SHIFT, OS_KEY_CONTROL, OS_KEY_RIGHT_CONTROL,
                  OS_KEY_OPTION, OS_KEY_RIGHT_OPTION})
    if (is_key_down(key))
      return true;
  return false;
}

bool has_screen()
{
  IMAGE* bb = get_back_buffer(0);
  return bb && bb->has_pixels();
}

// Draws the box's area and hands it to the window: the window only takes
// the back buffer's dirty rectangles.
void present_box(BLOCKING_MSG_BOX* box)
{
  if (!has_screen())
    return;
  redraw_object_now(box);
  blit_to_window(0);
}

bool box_changed(BLOCKING_MSG_BOX* box)
{
  for (WM_BUTTON* b : box->buttons)
    if (b && b->needs_redraw)
      return true;
  return box->message_box && box->message_box->needs_redraw;
}

}  // namespace

// ---------------------------------------------------------------------------
// BLOCKING_MSG_BOX

BLOCKING_MSG_BOX::BLOCKING_MSG_BOX(int kind_, const char* title_, const char* text, const char* detail,
                                   int seconds)
    : WM_DIALOG(0, 0, dialog_width_of(kind_ == 5 ? 0 : kind_), k_dialog_height, "",
                skin_style("DIALOG_BACKGROUND"), skin_style("DIALOG_TITLE"), nullptr, nullptr)
{
  kind = kind_ == 5 ? 0 : kind_;  // kind 5 has its own constructor
  no_blur_backdrop = true;
  layout(title_, text, detail, seconds, nullptr, 5, nullptr, 5, nullptr, 5);
}

BLOCKING_MSG_BOX::BLOCKING_MSG_BOX(const char* title_, const char* text, const char* detail,
                                   int seconds, const char* button1, int id1, const char* button2,
                                   int id2, const char* button3, int id3)
    : WM_DIALOG(0, 0, k_wide_width, k_dialog_height, "", skin_style("DIALOG_BACKGROUND"),
                skin_style("DIALOG_TITLE"), nullptr, nullptr)
{
  kind = BLOCKING_MSG_KIND_CUSTOM;
  no_blur_backdrop = true;
  const char* titles[3] = {button1, button2, button3};
  const int ids[3] = {id1, id2, id3};
  const int row = custom_row_width(titles, ids);
  if (row > inner_width(this))
    resize(int16(row + body_style.border_left_gap + body_style.border_right_gap +
                 2 * frame_style.get_border_width_x()),
           height, false);
  layout(title_, text, detail, seconds, button1, id1, button2, id2, button3, id3);
}

BLOCKING_MSG_BOX::~BLOCKING_MSG_BOX() = default;

WM_STYLE_SET* BLOCKING_MSG_BOX::style_for_answer(int id)
{
  switch (id) {
    case 0:
    case 2:
      return skin_style("DIALOG_BUTTON_POSITIVE_ACTION");
    case 3:
      return skin_style("DIALOG_BUTTON_NEGATIVE_ACTION");
    case 4:
      return skin_style("DIALOG_BUTTON_HELP");
    case 5:
      return skin_style("DIALOG_BUTTON_ACKNOWLEDGE");
    default:
      return skin_style("DIALOG_BUTTON_CANCEL");
  }
}

void BLOCKING_MSG_BOX::layout(const char* title_text, const char* text, const char* detail,
                              int seconds, const char* button1, int id1, const char* button2,
                              int id2, const char* button3, int id3)
{
  help_topic.set("");
  close_after = seconds;
  if (close_after > 0)
    opened_at = int32(get_time_msec());
  set_title(title_text ? title_text : tr("Information"));

  static const int16 counts[5] = {2, 3, 3, 4, 2};
  layout_count = kind >= 0 && kind < 5 ? counts[kind] : 4;
  for (int i = 0; i < 4; ++i) {
    buttons[i] = nullptr;
    answer_codes[i] = i == 0 ? 4 : 5;
  }
  auto make = [this](int slot, const char* label, WM_STYLE_SET* style, int code) {
    buttons[slot] = new WM_BUTTON(0, 0, -1, -1, style, label, nullptr, &button_thunk, this, nullptr,
                                  WM_EVENT_RELEASE);
    answer_codes[slot] = code;
  };
  switch (kind) {
    case 0:
      make(1, tr("OK"), skin_style("DIALOG_BUTTON_ACKNOWLEDGE"), 0);
      break;
    case 1:
      make(1, tr("OK"), skin_style("DIALOG_BUTTON_POSITIVE_ACTION"), 0);
      make(2, tr("CANCEL"), skin_style("DIALOG_BUTTON_CANCEL"), 1);
      break;
    case 2:
      make(1, tr("YES"), skin_style("DIALOG_BUTTON_POSITIVE_ACTION"), 2);
      make(2, tr("NO"), skin_style("DIALOG_BUTTON_NEGATIVE_ACTION"), 3);
      break;
    case 3:
      make(0, tr("HELP"), skin_style("DIALOG_BUTTON_HELP"), 4);
      make(1, tr("YES"), skin_style("DIALOG_BUTTON_POSITIVE_ACTION"), 2);
      make(2, tr("NO"), skin_style("DIALOG_BUTTON_NEGATIVE_ACTION"), 3);
      make(3, tr("CANCEL"), skin_style("DIALOG_BUTTON_CANCEL"), 1);
      break;
    case 4:
      make(1, tr("Configure"), skin_style("DIALOG_BUTTON_POSITIVE_ACTION"), 2);
      make(2, tr("No, thanks."), skin_style("DIALOG_BUTTON_NEGATIVE_ACTION"), 3);
      break;
    default: {
      const char* titles[3] = {button1, button2, button3};
      const int ids[3] = {id1, id2, id3};
      int made = 0;
      for (int i = 0; i < 3; ++i) {
        answer_codes[i] = ids[i];
        if (titles[i] && ids[i] != BLOCKING_MSG_ANSWER_NONE) {
          make(i, tr(titles[i]), style_for_answer(ids[i]), ids[i]);
          ++made;
        }
      }
      answer_codes[3] = 5;
      layout_count = int16(made);
      break;
    }
  }

  // Common button width. A custom box without buttons is laid out as one.
  const int n = layout_count > 0 ? layout_count : 1;
  int W = inner_width(this);
  int B;
  if (n == 4) {
    B = W / 4 - 6;
  } else if (kind == 4) {
    B = W / 2 - 14;
  } else {
    B = W / (n + 1);
    for (WM_BUTTON* b : buttons)
      if (b && b->width > B)
        B = b->width;
    if (W / n < B)
      B = W / n;
  }
  button_width = int16(B);
  for (WM_BUTTON* b : buttons) {
    if (!b)
      continue;
    if (kind == 5) {
      if (b->width < B)
        b->resize(int16((b->width + B) / 2), b->height, true);
    } else {
      b->resize(int16(B), b->height, true);
    }
  }

  text_given.set(text ? text : "");
  message.set(text ? text : "");
  if (detail) {
    message.append("\n");
    message.append(detail);
  }
  message.append("\n");

  const int16 box_bottom = int16(height - get_title_height() - body_style.border_top_gap -
                                 body_style.border_bottom_gap - 1);
  message_box = new TEXT_BOX_BASE(gui_skin(), 0, 0, int16(W - 1), box_bottom, "", 32000, nullptr,
                                  TEXT_BOX_MULTI_LINE | TEXT_BOX_SELECTABLE, "DIALOG_MESSAGE",
                                  nullptr, nullptr, nullptr);
  message_box->set_text(message.c_str());

  // Grow in 8-pixel steps until the text fits or two thirds of the screen.
  const int sw = get_screen_width(0), sh = get_screen_height(0);
  const int max_w = sw / 3 * 2, max_h = sh / 3 * 2;
  int g = 0;
  while (message_box->needs_scroll_bar() && g < max_w && g < max_h) {
    message_box->resize(int16(message_box->get_width() + k_grow_step),
                        int16(message_box->get_height() + k_grow_step), true);
    g += k_grow_step;
  }
  const int control_h = GUI_SKIN::is_loaded()
                            ? get_skin_constant(gui_skin(), DIALOG_DEFAULT_CONTROL_HEIGHT_CONSTANT)
                            : 0;
  resize(int16(width + g), int16(height + g + control_h + 12), false);
  center_dialog_horizontally(this, 0);
  center_dialog_vertically(this, 0);
  add_child(message_box, true);

  W = inner_width(this);
  if (kind == 4) {
    B = W / 2 - 14;
    button_width = int16(B);
    for (WM_BUTTON* b : buttons)
      if (b)
        b->resize(int16(B), b->height, true);
  }

  int gap = 12;
  if (kind == 5) {
    int S = W;
    for (WM_BUTTON* b : buttons)
      if (b)
        S -= b->width;
    if (layout_count > 2)
      S /= layout_count - 1;
    gap = S < 7 ? 12 : S + 6;
  }
  const int step = gap / 2;
  int button_h = 0;
  for (WM_BUTTON* b : buttons)
    if (b)
      button_h = b->height;
  row_x = int16(W - ((n - 1) * B + (n - 2) * step) - 1);
  if (kind == 4 || buttons[0])
    row_x = 8;
  row_y = int16(height - get_title_height() - body_style.border_top_gap -
                body_style.border_bottom_gap - button_h);
  int x = row_x;
  for (WM_BUTTON* b : buttons) {
    if (!b)
      continue;
    b->move_to(int16(x), row_y);
    x += b->width + step;
    add_child(b, true);
  }

  if (!key_queue.keys)
    reset_key_buffer(10);
  get_last_key();
}

int BLOCKING_MSG_BOX::button_callback(WM_SCREEN_OBJECT* button, BLOCKING_MSG_BOX* box)
{
  if (!box || !button)
    return 0;
  for (int i = 0; i < 4; ++i) {
    if (box->buttons[i] != button)
      continue;
    if (box->answer_codes[i] == BLOCKING_MSG_ANSWER_HELP) {
      if (blocking_msg_box_open_help)
        blocking_msg_box_open_help(box->help_topic.c_str());
    } else {
      box->answer = box->answer_codes[i];
    }
  }
  return 0;
}

int BLOCKING_MSG_BOX::monitor()
{
  refresh_screen_throttled();
  if (close_after > 0 && int32(get_time_msec() - uint32(opened_at)) >= close_after * 1000) {
    answer = BLOCKING_MSG_ANSWER_OK;
    return 4;
  }
  if (!key_queue.keys)
    reset_key_buffer(10);

  const int key = key_queue.last_raw_key;
  int slot = -1;
  bool taken = false;
  switch (key) {
    case OS_KEY_C:
      if (is_key_down(OS_KEY_CONTROL) || is_key_down(OS_KEY_RIGHT_CONTROL)) {
        taken = true;
        set_clipboard_text(message.c_str());
      }
      break;
    case 16:  // Y
      if (kind == 2 || kind == 3)
        taken = true, slot = 1;
      break;
    case OS_KEY_RETURN:
      taken = true;
      if (kind >= 0 && kind <= 3)
        slot = 1;
      break;
    case 45:  // N
      if (kind == 2 || kind == 3)
        taken = true, slot = 2;
      break;
    case OS_KEY_ESCAPE:
      taken = true;
      slot = kind == 0 ? 1 : kind == 1 || kind == 2 ? 2 : kind == 3 ? 3 : -1;
      break;
    case 122:  // F1
      if (buttons[0] && !any_modifier_held())
        taken = true, slot = 0;
      break;
    default:
      break;
  }
  if (taken) {
    key_queue.last_raw_key = -1;
    if (slot >= 0 && buttons[slot])
      return buttons[slot]->fire_callback(buttons[slot]);
    return 0;
  }
  return WM_DIALOG::monitor();
}

// ---------------------------------------------------------------------------
// Free functions

void center_dialog_horizontally(WM_DIALOG* dialog, int display)
{
  if (!dialog)
    return;
  const int x = get_screen_x_base(display) + (get_screen_width(display) - dialog->width) / 2;
  dialog->move_to(int16(x), dialog->get_y());
  if (dialog->visible)
    dialog->show(true);
}

void center_dialog_vertically(WM_DIALOG* dialog, int display)
{
  if (!dialog)
    return;
  const int y = get_screen_y_base(display) + (get_screen_height(display) - dialog->height) / 2;
  dialog->move_to(dialog->get_x(), int16(y));
  if (dialog->visible)
    dialog->show(true);
}

void compose_msgbox_title(const char* title, int seconds, RUFT_STRING* out)
{
  // The countdown suffix keeps its case and is not updated while the box waits.
  out->set(title ? title : "");
  out->make_upper();
  if (seconds > 0) {
    RUFT_STRING suffix(tr(" (closes after %s sec.)"));
    char number[16];
    std::snprintf(number, sizeof number, "%d", seconds);
    int position = 0;
    suffix.replace_next("%s", number, &position);
    out->append(suffix.c_str());
  }
}

int msgbox(const char* title, const char* text, int kind, const char* detail, const char* help_name,
           int seconds, const char* button1, int id1, const char* button2, int id2,
           const char* button3, int id3)
{
  if (server_mode) {
    log_trace("msgbox", text ? text : "", detail);
    return BLOCKING_MSG_ANSWER_NONE;
  }
  if (!title || !*title || !text || !*text) {
    show_os_message_box("Error", tr("msgbox() called with invalid parameters!"), nullptr);
    return BLOCKING_MSG_ANSWER_NONE;
  }
  if (has_screen())
    redraw_screen_now(0);
  if (!GUI_SKIN::is_loaded()) {
    show_os_message_box("Error", text, nullptr);
    return BLOCKING_MSG_ANSWER_NONE;
  }

  RUFT_STRING shown_title;
  compose_msgbox_title(title, seconds, &shown_title);

  BLOCKING_MSG_BOX* box =
      kind == BLOCKING_MSG_KIND_CUSTOM
          ? new BLOCKING_MSG_BOX(shown_title.c_str(), text, detail, seconds, button1, id1, button2,
                                 id2, button3, id3)
          : new BLOCKING_MSG_BOX(kind, shown_title.c_str(), text, detail, seconds);
  return run_blocking_msg_box(box, help_name);
}

int run_blocking_msg_box(BLOCKING_MSG_BOX* box, const char* help_name)
{
  if (!box)
    return BLOCKING_MSG_ANSWER_NONE;
  box->discard_key_on_hide = true;
  if (help_name && *help_name)
    box->help_topic.set(help_name);
  else
    box->help_topic.set(box->text_given.c_str());
  // Shown at once: construction started the opening slide, which would
  // leave the box away from its place (and its first draw clipped to there).
  box->immediate = true;
  box->start_slide(true);
  box->visible = true;
  box->alpha = 255;
  box->draggable = false;
  present_box(box);
  box->answer = BLOCKING_MSG_ANSWER_NONE;

  uint32 passes = 0;
  while (box->answer == BLOCKING_MSG_ANSWER_NONE) {
    if (blocking_msg_box_pass_limit && ++passes > blocking_msg_box_pass_limit)
      break;
    if (blocking_msg_box_loop_step)
      blocking_msg_box_loop_step(box);
    else
      process_os_events();
    const bool saved = popups_enabled;
    popups_enabled = false;
    box->animate(false);
    box->monitor();
    popups_enabled = saved;
    if (box_changed(box))
      present_box(box);
  }
  box->close_animated(false);
  const int answer = box->answer;
  delete box;
  return answer;
}

void error_msgbox(const char* text, const char* detail)
{
  if (server_mode || is_pool_busy()) {
    log_trace("error_msgbox", text ? text : "", detail);
    return;
  }
  if (has_screen())
    redraw_screen_now(0);
  if (!text || !*text) {
    show_os_message_box("Error", "error_msgbox() called with invalid parameters!", nullptr);
    return;
  }
  msgbox(tr("Error"), text, 0, detail, nullptr, -1, nullptr, 5, nullptr, 5, nullptr, 5);
  log_trace("error_msgbox", text);
  if (detail && *detail)
    log_trace("error_msgbox", detail);
}

// ---------------------------------------------------------------------------
// The database layer's boxes

namespace {

int database_box(const char* title, const char* text, int kind)
{
  switch (kind) {
    case MSGBOX_ERROR:
      // The database's error_msgbox: may come from a worker job.
      error_msgbox(text, nullptr);
      return server_mode || is_pool_busy() ? BLOCKING_MSG_ANSWER_NONE : BLOCKING_MSG_ANSWER_OK;
    case MSGBOX_OK_CANCEL:
    case MSGBOX_YES_NO:
    case MSGBOX_YES_NO_CANCEL:
      break;
    default:
      kind = BLOCKING_MSG_KIND_OK;
      break;
  }
  if (is_pool_busy()) {
    log_trace("msgbox", text ? text : "", "not shown: a parallel job is running");
    return BLOCKING_MSG_ANSWER_NONE;
  }
  return msgbox(title, text, kind, nullptr, nullptr, -1, nullptr, 5, nullptr, 5, nullptr, 5);
}

}  // namespace

void install_blocking_msg_box_hook() { set_msgbox_hook(&database_box); }
