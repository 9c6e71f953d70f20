// WM_MANAGER (area roots and dialog bodies) and WM_PAGE_BASE (pages shown by
// the page manager as objects).
#include "wm/wm_manager.h"

#include "back_buffer.h"
#include "image.h"
#include "wm/wm_page_manager.h"
#include "wm_internal.h"

bool not_handled = false;

// ---------------------------------------------------------------------------
// WM_MANAGER
// ---------------------------------------------------------------------------

WM_MANAGER::WM_MANAGER() : WM_SCREEN_OBJECT(true, nullptr, nullptr, nullptr)
{
  kind |= WMK_MANAGER;
}

WM_MANAGER::~WM_MANAGER() = default;

void WM_MANAGER::size_to_screen()
{
  if (width == 0)
    width = int16(get_screen_width(0));
  if (height == 0)
    height = int16(get_screen_height(0));
}

int16 WM_MANAGER::get_width()
{
  size_to_screen();
  return width;
}

int16 WM_MANAGER::get_height()
{
  size_to_screen();
  return height;
}

void WM_MANAGER::resize(int16 new_width, int16 new_height, bool /*with_children*/)
{
  if (new_width == width && new_height == height)
    return;
  width = new_width;
  height = new_height;
  if (visible)
    show(false);
}

bool WM_MANAGER::is_focusable()
{
  return false;
}

void WM_MANAGER::draw()
{
  size_to_screen();
  IMAGE* back_buffer = wm_get_back_buffer();
  if (!back_buffer) {
    WM_SCREEN_OBJECT::draw();
    return;
  }
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(back_buffer);
  back_buffer->narrow_clip_window(x, y, int16(x + width - 1), int16(y + height - 1));
  WM_SCREEN_OBJECT::draw();
  wm_detail::restore_clip(back_buffer, saved);
}

void WM_MANAGER::render() {}

// ---------------------------------------------------------------------------
// WM_PAGE_BASE
// ---------------------------------------------------------------------------

WM_PAGE_BASE::~WM_PAGE_BASE() = default;

WM_SCREEN_OBJECT* WM_PAGE_BASE::get_area_root()
{
  WM_PAGE_MANAGER* manager = page_manager ? page_manager : the_page_manager;
  return manager ? manager->get_area_root(area_index) : nullptr;
}

void WM_PAGE_BASE::add_object(WM_SCREEN_OBJECT* object, bool relative)
{
  if (WM_SCREEN_OBJECT* root = get_area_root())
    root->add_child(object, relative);
}

void WM_PAGE_BASE::remove_object(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative)
{
  if (WM_SCREEN_OBJECT* root = get_area_root())
    root->remove_child(object, delete_it, make_relative);
}

int16 WM_PAGE_BASE::get_width()
{
  WM_SCREEN_OBJECT* root = get_area_root();
  return root ? root->get_width() : 0;
}

int16 WM_PAGE_BASE::get_height()
{
  WM_SCREEN_OBJECT* root = get_area_root();
  return root ? root->get_height() : 0;
}

int WM_PAGE_BASE::handle_page(WM_SCREEN_OBJECT*, void*, void*) { return 0; }
int WM_PAGE_BASE::monitor() { return 0; }
bool WM_PAGE_BASE::is_same_page(WM_PAGE_BASE* other) { return other && other->page_id == page_id; }
void WM_PAGE_BASE::leave() {}
int WM_PAGE_BASE::query_1() { return 0; }
int WM_PAGE_BASE::query_2() { return 0; }
int WM_PAGE_BASE::query_3() { return 0; }
int WM_PAGE_BASE::query_4() { return 0; }
void WM_PAGE_BASE::hook() { not_handled = true; }
void WM_PAGE_BASE::setup_hook(WM_PAGE_MANAGER*) { not_handled = true; }
void WM_PAGE_BASE::hook_17() { not_handled = true; }
void WM_PAGE_BASE::hook_18() { not_handled = true; }
void WM_PAGE_BASE::hook_19() { not_handled = true; }
void WM_PAGE_BASE::hook_20() { not_handled = true; }
void WM_PAGE_BASE::hook_21() { not_handled = true; }
void WM_PAGE_BASE::hook_22() { not_handled = true; }
void WM_PAGE_BASE::hook_23() { not_handled = true; }
void WM_PAGE_BASE::hook_24() { not_handled = true; }

void WM_PAGE_BASE::register_page(int area, WM_PAGE_MANAGER* manager, bool keep_in_history, bool with_monitor,
                                 int32 id)
{
  if (!manager)
    return;
  const int target = area == -1 ? manager->current_area : area;
  if (target < 0 || target >= manager->area_count)
    return;
  manager->set_pending_page(target, &WM_PAGE_BASE::page_setup, &WM_PAGE_BASE::page_destroy, nullptr,
                            with_monitor ? &WM_PAGE_BASE::page_monitor : nullptr, keep_in_history, id,
                            &WM_PAGE_BASE::page_leave);
  WM_PAGE_RECORD& pending = manager->areas[target].pending;
  pending.object = this;
  pending.is_page_object = true;
  pending.same_page = &WM_PAGE_BASE::page_same;
  page_id = id;
  area_index = area;
  page_manager = manager;
}

namespace {

// The page of the current record of the current area, or null.
WM_PAGE_BASE* current_page()
{
  WM_PAGE_MANAGER* manager = the_page_manager;
  if (!manager)
    return nullptr;
  WM_PAGE_AREA* area = manager->get_area(-1);
  if (!area)
    return nullptr;
  WM_PAGE_RECORD& record = area->current_record();
  return record.is_page_object ? static_cast<WM_PAGE_BASE*>(record.object) : nullptr;
}

}  // namespace

int WM_PAGE_BASE::dispatch_handle_page(WM_SCREEN_OBJECT* object, void* data1, void* data2)
{
  WM_PAGE_BASE* page = current_page();
  return page ? page->handle_page(object, data1, data2) : 0;
}

void WM_PAGE_BASE::page_setup(WM_PAGE_MANAGER* manager)
{
  WM_PAGE_BASE* page = current_page();
  if (!page)
    return;
  not_handled = false;
  page->setup_hook(manager);
  if (not_handled)
    page->create(manager);
}

void WM_PAGE_BASE::page_destroy(void** object_field)
{
  if (!object_field)
    return;
  delete static_cast<WM_PAGE_BASE*>(*object_field);
  *object_field = nullptr;
}

int WM_PAGE_BASE::page_monitor()
{
  WM_PAGE_BASE* page = current_page();
  return page ? page->monitor() : 0;
}

void WM_PAGE_BASE::page_leave()
{
  if (WM_PAGE_BASE* page = current_page())
    page->leave();
}

bool WM_PAGE_BASE::page_same(void* page_a, void* page_b)
{
  if (!page_a || !page_b)
    return page_a == page_b;
  return static_cast<WM_PAGE_BASE*>(page_a)->is_same_page(static_cast<WM_PAGE_BASE*>(page_b));
}
