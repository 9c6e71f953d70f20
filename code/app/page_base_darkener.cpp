// The screen darkener of the pages (tutorial highlights).
#include "back_buffer.h"
#include "page_base.h"
#include "wm/wm_page_manager.h"

WM_HELPER_SCREEN_DARKENER* screen_darkener = nullptr;

namespace {

const ::colour darkener_colour = SCREEN_DARKENER_COLOUR;
const ::colour no_text = 0;

}  // namespace

WM_HELPER_SCREEN_DARKENER::WM_HELPER_SCREEN_DARKENER(WM_SCREEN_OBJECT* owner)
    : WM_BUTTON(0, 0, (int16)(get_screen_width(0) - 1), (int16)(get_screen_height(0) - 1), &darkener_colour,
                &no_text, "", WM_TRIGGER_NORMAL, 0, 0, &WM_HELPER_SCREEN_DARKENER::highlight_callback,
                reinterpret_cast<void*>(intptr_t(1)), nullptr, true, WM_EVENT_RELEASE)
{
  data2 = this;
  if (owner)
    owner->add_popup(this, false);
}

WM_HELPER_SCREEN_DARKENER::~WM_HELPER_SCREEN_DARKENER()
{
  if (screen_darkener == this)
    screen_darkener = nullptr;
  if (parent && WM_SCREEN_OBJECT::is_popup(this))
    parent->remove_popup(this, false, false);
  // The lifted objects are children now: they go back before the children die.
  for (HIGHLIGHT_RECORD* record : records) {
    unhook_object(record);
    delete record;
  }
  records.clear();
}

void WM_HELPER_SCREEN_DARKENER::highlight(WM_SCREEN_OBJECT* object)
{
  if (!object)
    return;
  HIGHLIGHT_RECORD* record = new HIGHLIGHT_RECORD();
  record->object = object;
  record->darkener = this;
  record->parent = object->parent;
  record->layer = object->layer;
  record->data1 = object->data1;
  record->data2 = object->data2;
  record->callback = object->callback;
  hook_object(record);
  records.push_back(record);
}

void WM_HELPER_SCREEN_DARKENER::hook_object(HIGHLIGHT_RECORD* record)
{
  WM_SCREEN_OBJECT* object = record->object;
  object->callback = &WM_HELPER_SCREEN_DARKENER::highlight_callback;
  object->data1 = reinterpret_cast<void*>(intptr_t(2));
  object->data2 = record;
  if (record->parent && object->parent == record->parent)
    record->parent->remove_child(object, false, false);
  if (object->parent != record->darkener)
    record->darkener->add_child(object, false);
  object->show(true);
}

void WM_HELPER_SCREEN_DARKENER::unhook_object(HIGHLIGHT_RECORD* record)
{
  WM_SCREEN_OBJECT* object = record->object;
  object->callback = record->callback;
  object->data1 = record->data1;
  object->data2 = record->data2;
  if (object->parent == record->darkener)
    record->darkener->remove_child(object, false, false);
  if (record->parent && object->parent != record->parent)
    record->parent->add_child(object, false);
  object->set_layer(record->layer);
  object->show(true);
}

int WM_HELPER_SCREEN_DARKENER::highlight_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2)
{
  const intptr_t which = reinterpret_cast<intptr_t>(data1);
  if (which == 2) {
    HIGHLIGHT_RECORD* record = static_cast<HIGHLIGHT_RECORD*>(data2);
    if (!record)
      return 0;
    unhook_object(record);
    const int result = object->fire_callback(object);
    hook_object(record);
    return result;
  }
  WM_HELPER_SCREEN_DARKENER* darkener = static_cast<WM_HELPER_SCREEN_DARKENER*>(data2);
  return darkener && darkener->close_on_click ? WMM_CLOSE_POPUP : 0;
}

WM_HELPER_SCREEN_DARKENER* open_screen_darkener()
{
  close_screen_darkener();
  WM_SCREEN_OBJECT* root = the_page_manager ? the_page_manager->get_area_root(-1) : nullptr;
  screen_darkener = new WM_HELPER_SCREEN_DARKENER(root);
  return screen_darkener;
}

void close_screen_darkener()
{
  delete screen_darkener;  // its destructor clears the pointer
  screen_darkener = nullptr;
}
