#include "message_box.h"

#include <algorithm>

#include "back_buffer.h"
#include "game_style_sets.h"
#include "input.h"
#include "msgbox.h"
#include "page_base.h"
#include "platform.h"
#include "screen_scaling.h"
#include "text_box.h"
#include "trace_log.h"
#include "translation.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"

namespace {

void* id_data(intptr_t id) { return reinterpret_cast<void*>(id); }

// The short forms' button list as the three slots of the three-button form.
const MESSAGE_BOX_BUTTON* slot(const MESSAGE_BOX_BUTTON* list, int count, int index)
{
  return list && index < count ? &list[index] : nullptr;
}
const char* slot_title(const MESSAGE_BOX_BUTTON* list, int count, int index)
{
  const MESSAGE_BOX_BUTTON* b = slot(list, count, index);
  return b ? b->title : nullptr;
}
void* slot_data(const MESSAGE_BOX_BUTTON* list, int count, int index)
{
  const MESSAGE_BOX_BUTTON* b = slot(list, count, index);
  return b ? id_data(b->id) : nullptr;
}
uint8 slot_kind(const MESSAGE_BOX_BUTTON* list, int count, int index)
{
  const MESSAGE_BOX_BUTTON* b = slot(list, count, index);
  return b ? b->kind : uint8(DIALOG_BUTTON_FREE);
}
WM_CALLBACK short_callback(WM_CALLBACK callback)
{
  return callback ? callback : &PAGE_BASE::fire_handle_page;
}

// A skin constant, or the fallback when the skin lacks it.
int16 constant_or(GUI_SKIN_HANDLE skin, const char* name, int16 fallback)
{
  const int v = get_skin_constant(skin, name);
  return v > 0 ? int16(v) : fallback;
}

void centre_dialog(WM_DIALOG* dialog)
{
  IMAGE* bb = get_back_buffer(0);
  const int sw = bb ? bb->width : 0, sh = bb ? bb->height : 0;
  if (sw <= 0 || sh <= 0)
    return;
  dialog->move_to(int16(std::max(0, (sw - dialog->get_width()) / 2)),
                  int16(std::max(0, (sh - dialog->get_height()) / 2)));
}

void empty_typed_keys()
{
  while (get_typed_key() != 0) {
  }
}

// A game style set by its skin name (the program-wide copy when listed).
WM_STYLE_SET* game_style(const char* name)
{
  WM_STYLE_SET* s = find_varo_style_set(name);
  return s ? s : get_skin_style_set(gui_skin(), name);
}

}  // namespace

// ---------------------------------------------------------------------------
// MESSAGE_BOX
// ---------------------------------------------------------------------------

MESSAGE_BOX::MESSAGE_BOX(GUI_SKIN_HANDLE skin, const char* box_title, const char* message,
                         const DIALOG_BUTTON_SPEC& b, WM_CALLBACK callback, int16 w, int16 h)
    : DIALOG_BASE(skin, -1, -1, -1, -1, box_title, b.title, b.data1, b.data2, b.kind, callback),
      requested_width(w),
      requested_height(h)
{
  text.set(message ? message : "");
  fit_to_text(skin);
}

MESSAGE_BOX::MESSAGE_BOX(GUI_SKIN_HANDLE skin, const char* box_title, const char* message,
                         const DIALOG_BUTTON_SPEC& b1, const DIALOG_BUTTON_SPEC& b2,
                         WM_CALLBACK callback, int16 w, int16 h)
    : DIALOG_BASE(skin, -1, -1, -1, -1, box_title, b1.title, b1.data1, b1.data2, b1.kind, b2.title,
                  b2.data1, b2.data2, b2.kind, callback, nullptr),
      requested_width(w),
      requested_height(h)
{
  text.set(message ? message : "");
  fit_to_text(skin);
}

MESSAGE_BOX::MESSAGE_BOX(GUI_SKIN_HANDLE skin, const char* box_title, const char* message,
                         const DIALOG_BUTTON_SPEC& b1, const DIALOG_BUTTON_SPEC& b2,
                         const DIALOG_BUTTON_SPEC& b3, WM_CALLBACK callback, int16 w, int16 h)
    : DIALOG_BASE(skin, -1, -1, -1, -1, box_title, b1.title, b1.data1, b1.data2, b1.kind, b2.title,
                  b2.data1, b2.data2, b2.kind, b3.title, b3.data1, b3.data2, b3.kind, callback),
      requested_width(w),
      requested_height(h)
{
  text.set(message ? message : "");
  fit_to_text(skin);
}

MESSAGE_BOX::MESSAGE_BOX(const char* box_title, const char* message,
                         const MESSAGE_BOX_BUTTON* list, int count, WM_CALLBACK callback)
    : DIALOG_BASE(gui_skin(), -1, -1, -1, -1, box_title, slot_title(list, count, 0),
                  slot_data(list, count, 0), nullptr, slot_kind(list, count, 0),
                  slot_title(list, count, 1), slot_data(list, count, 1), nullptr,
                  slot_kind(list, count, 1), slot_title(list, count, 2), slot_data(list, count, 2),
                  nullptr, slot_kind(list, count, 2), short_callback(callback))
{
  text.set(message ? message : "");
  fit_to_text(gui_skin());
}

MESSAGE_BOX::~MESSAGE_BOX() = default;

void MESSAGE_BOX::fit_to_text(GUI_SKIN_HANDLE skin)
{
  const int16 box_w = constant_or(skin, MESSAGE_BOX_WIDTH_CONSTANT, DIALOG_DEFAULT_WIDTH);
  const int16 box_h = constant_or(skin, MESSAGE_BOX_HEIGHT_CONSTANT, DIALOG_DEFAULT_HEIGHT);
  const int16 control_h = int16(get_skin_constant(skin, DIALOG_DEFAULT_CONTROL_HEIGHT_CONSTANT));
  empty_typed_keys();
  no_blur_backdrop = true;

  resize(requested_width >= 0 ? requested_width : box_w,
         requested_height >= 0 ? requested_height : box_h, true);
  centre_dialog(this);

  WM_MANAGER* area = get_content();
  text_box = make_message_text_box(skin, area->get_width(), area->get_height(), text.c_str(),
                                   &text_growth);
  const int16 final_w = requested_width >= 0 ? requested_width : int16(width + text_growth);
  const int16 final_h = requested_height >= 0 ? requested_height
                                              : int16(height + control_h + text_growth);
  resize(final_w, final_h, true);
  centre_dialog(this);
  add_child(text_box, true);
}

// ---------------------------------------------------------------------------
// ENTER_TEXT_DIALOG
// ---------------------------------------------------------------------------

uint16 enter_text_flags_for_type(int input_type, bool block_mode)
{
  if (block_mode)
    return 335;
  switch (input_type) {
    case ENTER_TEXT_ABBREVIATED:
      return 478;
    case ENTER_TEXT_PASSWORD:
      return 238;
    default:
      return 206;
  }
}

ENTER_TEXT_DIALOG::ENTER_TEXT_DIALOG(GUI_SKIN_HANDLE skin, const char* box_title,
                                     const char* prompt, const char* label_text,
                                     const char* initial_text, int max_length, int type,
                                     const DIALOG_BUTTON_SPEC& b1, const DIALOG_BUTTON_SPEC& b2,
                                     WM_CALLBACK callback, int16 w, int block)
    : DIALOG_BASE(skin, -1, -1, -1, -1, box_title, b1.title, b1.data1, b1.data2, b1.kind, b2.title,
                  b2.data1, b2.data2, b2.kind, callback, nullptr)
{
  block_mode = block > 0;
  block_height = block_mode ? block : 0;
  input_type = type;
  build(skin, prompt, label_text, initial_text, max_length, w);
}

ENTER_TEXT_DIALOG::ENTER_TEXT_DIALOG(GUI_SKIN_HANDLE skin, const char* box_title,
                                     const char* prompt, const char* label_text,
                                     const char* initial_text, int max_length, int type,
                                     const DIALOG_BUTTON_SPEC& b1, const DIALOG_BUTTON_SPEC& b2,
                                     const DIALOG_BUTTON_SPEC& b3, WM_CALLBACK callback, int16 w)
    : DIALOG_BASE(skin, -1, -1, -1, -1, box_title, b1.title, b1.data1, b1.data2, b1.kind, b2.title,
                  b2.data1, b2.data2, b2.kind, b3.title, b3.data1, b3.data2, b3.kind, callback)
{
  input_type = type;
  build(skin, prompt, label_text, initial_text, max_length, w);
}

ENTER_TEXT_DIALOG::ENTER_TEXT_DIALOG(const char* box_title, const char* prompt,
                                     const char* label_text, const char* initial_text,
                                     int max_length, const MESSAGE_BOX_BUTTON* list, int count,
                                     WM_CALLBACK callback)
    : DIALOG_BASE(gui_skin(), -1, -1, -1, -1, box_title, slot_title(list, count, 0),
                  slot_data(list, count, 0), nullptr, slot_kind(list, count, 0),
                  slot_title(list, count, 1), slot_data(list, count, 1), nullptr,
                  slot_kind(list, count, 1), slot_title(list, count, 2), slot_data(list, count, 2),
                  nullptr, slot_kind(list, count, 2), short_callback(callback))
{
  input_type = ENTER_TEXT_PLAIN;
  build(gui_skin(), prompt, label_text, initial_text, max_length, -1);
}

ENTER_TEXT_DIALOG::~ENTER_TEXT_DIALOG() = default;

void ENTER_TEXT_DIALOG::build(GUI_SKIN_HANDLE skin, const char* prompt, const char* label_text,
                              const char* initial_text, int max_length, int16 w)
{
  const int16 CH = ui_standard_control_height;
  const int16 gap = button_gap;
  const int16 margin = int16(button_row_margin);
  const int16 dialog_w = constant_or(skin, ENTER_TEXT_DIALOG_WIDTH_CONSTANT, DIALOG_DEFAULT_WIDTH);
  const int16 dialog_h = constant_or(skin, ENTER_TEXT_DIALOG_HEIGHT_CONSTANT, DIALOG_DEFAULT_HEIGHT);
  const int16 control_w = int16(get_skin_constant(skin, DIALOG_DEFAULT_CONTROL_WIDTH_CONSTANT));
  no_blur_backdrop = true;
  discard_key_on_hide = true;

  resize(w < 1 ? dialog_w : w, int16(dialog_h + (block_mode ? block_height : 0)), true);
  centre_dialog(this);

  int y_pos = 0;
  if (prompt) {
    y_pos = CH;
    prompt_box = new TEXT_BOX_BASE(skin, 0, 0, int16(get_content()->get_width() - 2), CH, "", -1,
                                   nullptr, TEXT_BOX_MULTI_LINE, "DIALOG_MESSAGE", nullptr,
                                   nullptr, nullptr);
    prompt_box->set_text(prompt);
    int width_growth = 0;
    for (int guard = 0; prompt_box->needs_scroll_bar() && guard < 200; ++guard) {
      prompt_box->resize(int16(prompt_box->get_width() + 12), int16(prompt_box->get_height() + 8),
                         true);
      width_growth += 12;
      y_pos += 8;
    }
    resize(int16(width + width_growth), int16(height + y_pos + margin + 40), true);
    centre_dialog(this);
    add_child(prompt_box, true);
  }

  label = new WM_SCRIPT(0, 0, -1, -1, game_style("DIALOG_LABEL"), label_text ? label_text : "");
  const int16 label_w = label->get_width(), label_h = label->get_height();

  if (block_mode) {
    y_pos = prompt ? y_pos + margin : 0;
  } else {
    for (int guard = 0; get_content()->get_width() - 1 < control_w + label_w + gap && guard < 500;
         ++guard)
      resize(int16(width + 12), height, true);
    y_pos = prompt ? y_pos + margin + CH + 12 : ((get_content()->get_height() - 1) - CH) / 2;
  }
  label->move_to(0, int16(y_pos));

  const char* filter = input_type == ENTER_TEXT_NUMBER ? "0123456789" : nullptr;
  const uint16 flags = enter_text_flags_for_type(input_type, block_mode);
  if (block_mode) {
    input_box = new TEXT_BOX_BASE(skin, 0, 0, int16(get_content()->get_width() - 2),
                                  int16(block_height), initial_text, 32000, filter, flags,
                                  "DIALOG_INPUT", &ENTER_TEXT_DIALOG::text_callback, this, nullptr);
    input_box->move_to(0, int16(y_pos + label_h + margin));
  } else {
    input_box = new TEXT_BOX_BASE(skin, 0, 0, CH, CH, initial_text,
                                  int16(max_length < 0 ? -1 : std::min(max_length, 32767)), filter,
                                  flags, "DIALOG_INPUT", &ENTER_TEXT_DIALOG::text_callback, this,
                                  nullptr);
    input_box->resize(int16(get_content()->get_width() - label_w - gap - 1), CH, true);
    input_box->move_to(int16(label_w + gap), int16(y_pos - (CH - label_h) / 2));
  }
  add_child(label, true);
  add_child(input_box, true);
  input_box->set_focus();
  update_positive_buttons();
  get_last_key();
}

const char* ENTER_TEXT_DIALOG::get_text() const
{
  return input_box ? input_box->get_text() : fallback_text.c_str();
}

bool ENTER_TEXT_DIALOG::positive_allowed() const
{
  return input_type == ENTER_TEXT_PLAIN_MAY_BE_EMPTY || input_type == ENTER_TEXT_PASSWORD ||
         (input_box && input_box->get_length() > 0);
}

void ENTER_TEXT_DIALOG::update_positive_buttons()
{
  enable_buttons(DIALOG_BUTTON_POSITIVE, positive_allowed());
}

int ENTER_TEXT_DIALOG::text_callback(WM_SCREEN_OBJECT* object, void* data1, void*)
{
  ENTER_TEXT_DIALOG* dialog = static_cast<ENTER_TEXT_DIALOG*>(data1);
  if (!dialog || object != dialog->input_box)
    return 0;
  dialog->update_positive_buttons();
  if (!dialog->block_mode && dialog->input_box->return_pressed && dialog->positive_allowed())
    return dialog->press_button_of_kind(DIALOG_BUTTON_POSITIVE);
  return 0;
}
