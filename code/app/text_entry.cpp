#include "text_entry.h"

#include <algorithm>

#include "game_style_sets.h"
#include "grid_helpers.h"
#include "hyper_text.h"
#include "page_base.h"
#include "screen_scaling.h"
#include "wm/wm_check_box.h"
#include "wm/wm_grid.h"
#include "wm/wm_script.h"

namespace {

WM_STYLE_SET* game_style(const char* name)
{
  WM_STYLE_SET* s = find_varo_style_set(name);
  return s ? s : get_skin_style_set(gui_skin(), name);
}

int16 or_default(int16 value, int16 fallback) { return value <= 0 ? fallback : value; }

}  // namespace

void ENTER_MULTI_TEXT_FIELD::delete_me(void* item)
{
  delete static_cast<ENTER_MULTI_TEXT_FIELD*>(item);
}

// ---------------------------------------------------------------------------
// ENTER_MULTI_TEXT_DIALOG
// ---------------------------------------------------------------------------

ENTER_MULTI_TEXT_DIALOG::ENTER_MULTI_TEXT_DIALOG(const char* box_title, int16 w, int16 h,
                                                 const DIALOG_BUTTON_SPEC& b1,
                                                 const DIALOG_BUTTON_SPEC& b2,
                                                 const DIALOG_BUTTON_SPEC& b3, WM_CALLBACK callback)
    : DIALOG_BASE(gui_skin(), -1, -1, or_default(w, ENTER_MULTI_TEXT_DEFAULT_WIDTH),
                  or_default(h, ENTER_MULTI_TEXT_DEFAULT_HEIGHT), box_title, b1.title, b1.data1,
                  b1.data2, b1.kind, b2.title, b2.data1, b2.data2, b2.kind, b3.title, b3.data1,
                  b3.data2, b3.kind, callback)
{
  fields.item_callback = &ENTER_MULTI_TEXT_FIELD::delete_me;
  discard_key_on_hide = true;
  if (page_base_hooks.record_usage_event)
    page_base_hooks.record_usage_event(2, ENTER_MULTI_TEXT_USAGE_ID);
}

ENTER_MULTI_TEXT_DIALOG::~ENTER_MULTI_TEXT_DIALOG() { fields.delete_all(); }

ENTER_MULTI_TEXT_FIELD* ENTER_MULTI_TEXT_DIALOG::get_field(int index) const
{
  return static_cast<ENTER_MULTI_TEXT_FIELD*>(fields.get(index));
}

void ENTER_MULTI_TEXT_DIALOG::add_field(const char* description, const char* label,
                                        const char* value, int kind, WM_CHAR_FILTER filter)
{
  ENTER_MULTI_TEXT_FIELD* f = new ENTER_MULTI_TEXT_FIELD;
  f->description.set(description ? description : "");
  f->label.set(label ? label : "");
  f->value.set(value ? value : "");
  f->kind = kind == MULTI_TEXT_FIELD_PASSWORD ? MULTI_TEXT_FIELD_PASSWORD : MULTI_TEXT_FIELD_TEXT;
  f->filter = filter;
  if (!fields.add(f))
    delete f;
}

void ENTER_MULTI_TEXT_DIALOG::add_check_box_field(const char* label, bool checked)
{
  ENTER_MULTI_TEXT_FIELD* f = new ENTER_MULTI_TEXT_FIELD;
  f->label.set(label ? label : "");
  f->value.set(checked ? "1" : "0");
  f->kind = MULTI_TEXT_FIELD_CHECK_BOX;
  if (!fields.add(f))
    delete f;
}

void ENTER_MULTI_TEXT_DIALOG::create_fields()
{
  const int16 CH = ui_standard_control_height;
  if (grid) {
    // The controls go with the grid.
    for (int i = 0; i < fields.count; ++i) {
      get_field(i)->text_control = nullptr;
      get_field(i)->check_box = nullptr;
    }
    remove_child(grid, true, false);
    grid = nullptr;
  }
  int rows = 0;
  for (int i = 0; i < fields.count; ++i) {
    const ENTER_MULTI_TEXT_FIELD* f = get_field(i);
    if (f->label.is_empty())
      continue;
    rows += f->description.is_empty() ? 1 : 2;
  }
  if (get_content()->get_height() - 1 < (rows + 1) * CH)
    resize(width, int16(height + (rows + 1) * CH + 1 - get_content()->get_height()), true);

  const int16 one_column[] = {1};
  const int16 two_columns[] = {1, 1};
  grid = new WM_GRID(0, 0, int16(get_content()->get_width() - 2),
                     int16(get_content()->get_height() - 2), CH, 1, one_column,
                     game_style("GRID_BLANK"), game_style("TABLE_SCROLLBAR"), nullptr, nullptr,
                     nullptr);
  int16 r = 0;
  int text_fields = 0, check_boxes = 0;
  bool focus_given = false;
  for (int i = 0; i < fields.count; ++i) {
    ENTER_MULTI_TEXT_FIELD* f = get_field(i);
    if (f->label.is_empty())
      continue;
    if (!f->description.is_empty()) {
      grid->set_columns(1, one_column);
      HYPER_TEXT* description =
          new HYPER_TEXT(gui_skin(), 0, 0, int16(grid->get_width() - 2), int16(CH - 1), "GRID");
      description->set_text(f->description.c_str());
      grid_set_row_height(grid, int16(std::min<int32>(description->get_content_height(), 32000)));
      if (!grid->set_cell_object(0, r, description))
        delete description;
      grid_set_row_height(grid, CH);
      ++r;
    }
    grid->set_columns(2, two_columns);
    grid->set_cell_text(0, r, f->label.c_str(), game_style("GRID_ENTRY_LEFT"));
    WM_SCREEN_OBJECT* control = nullptr;
    if (f->kind == MULTI_TEXT_FIELD_CHECK_BOX) {
      WM_CHECK_BOX* box = new WM_CHECK_BOX(0, 0, game_style("DIALOG_CHECK_BOX"), nullptr,
                                           &ENTER_MULTI_TEXT_DIALOG::handle_callback, this,
                                           reinterpret_cast<void*>(intptr_t(2000 + check_boxes)));
      box->set_checked(f->value == "1");
      ++check_boxes;
      f->check_box = box;
      control = box;
    } else {
      WM_TEXT_EDIT* edit = new WM_TEXT_EDIT(
          0, 0, -1, 255, f->value.is_empty() ? nullptr : f->value.c_str(),
          game_style("DIALOG_TEXT_EDIT"), &ENTER_MULTI_TEXT_DIALOG::handle_callback, this,
          reinterpret_cast<void*>(intptr_t(1000 + text_fields)));
      edit->notify_on_change = true;
      edit->char_filter = f->filter;
      if (f->kind == MULTI_TEXT_FIELD_PASSWORD)
        edit->edit_flags |= WM_TE_PASSWORD;
      ++text_fields;
      f->text_control = edit;
      control = edit;
    }
    if (!grid->set_cell_object(1, r, control)) {
      f->text_control = nullptr;
      f->check_box = nullptr;
      delete control;
    } else if (!focus_given) {
      control->set_focus();
      focus_given = true;
    }
    ++r;
  }
  add_child(grid, true);
}

void ENTER_MULTI_TEXT_DIALOG::get_field_text(int index, RUFT_STRING* out) const
{
  if (!out)
    return;
  out->set("");
  const ENTER_MULTI_TEXT_FIELD* f = get_field(index);
  if (!f)
    return;
  if (f->check_box)
    out->set(f->check_box->is_checked() ? "1" : "0");
  else if (f->text_control)
    out->set(f->text_control->text.c_str());
}

int ENTER_MULTI_TEXT_DIALOG::handle_callback(WM_SCREEN_OBJECT* object, void* data1, void*)
{
  dialog_callback_ok("ENTER_MULTI_TEXT_DIALOG", object, data1);
  return 0;
}

// ---------------------------------------------------------------------------
// PROGRESS_BAR_DIALOG
// ---------------------------------------------------------------------------

namespace {

int16 skin_size(const char* name, int16 fallback)
{
  const int v = get_skin_constant(gui_skin(), name);
  return v > 0 ? int16(v) : fallback;
}

}  // namespace

PROGRESS_BAR_DIALOG::PROGRESS_BAR_DIALOG(const char* box_title, const char* status_text)
    : WM_PROGRESS_BAR_DIALOG(-1, -1, skin_size("PROGRESS_BAR_DIALOG_WIDTH", 400),
                             skin_size("PROGRESS_BAR_DIALOG_HEIGHT", 150), box_title,
                             get_skin_style_set(gui_skin(), "DIALOG_BACKGROUND"),
                             get_skin_style_set(gui_skin(), "DIALOG_TITLE"), nullptr, nullptr)
{
  // The default text colour, red and blue exchanged.
  const uint32 c = game_style("DEFAULT")->fg_colour;
  const uint32 swapped = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
  no_blur_backdrop = true;
  setup(status_text, 20, &swapped, true, get_skin_style_set(gui_skin(), "DIALOG_PROGRESS_BAR"),
        nullptr, false);
}

PROGRESS_BAR_DIALOG::~PROGRESS_BAR_DIALOG() = default;
