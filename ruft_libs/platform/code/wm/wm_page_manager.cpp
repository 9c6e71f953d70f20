// WM_PAGE_MANAGER: areas, page records and history, page changes and the
// full-screen transitions between pages.
#include "wm/wm_page_manager.h"

#include <algorithm>
#include <new>

#include "../shell/shell_internal.h"
#include "back_buffer.h"
#include "debug_tools/debug_stream.h"
#include "debug_tools/fatal_error.h"
#include "input.h"
#include "platform.h"
#include "ruft_random.h"
#include "shell_services.h"
#include "wm/wm_draw.h"
#include "wm/wm_manager.h"
#include "wm_internal.h"
#include "wm_page_internal.h"

WM_PAGE_MANAGER* the_page_manager = nullptr;
bool cursor_shapes_enabled = true;
bool screen_tracking_enabled = true;
bool busy_cursor_enabled = true;
int8 current_cursor_shape = -1;
bool wm_shut_down = false;

RUFT_TASK_TIMING_TRACE page_change_trace("WM_PAGE_MANAGER - Changing page");
RUFT_TASK_TIMING_TRACE change_page_trace("change_page()");

namespace {

WM_SHUTDOWN_HOOK ptm_shutdown_hook = nullptr;
WM_DIALOG_CLOSE_HOOK dialog_close_hook = nullptr;

}  // namespace

void set_page_tool_manager_shutdown_hook(WM_SHUTDOWN_HOOK hook)
{
  ptm_shutdown_hook = hook;
}

void set_dialog_close_hook(WM_DIALOG_CLOSE_HOOK hook)
{
  dialog_close_hook = hook;
}

// ---------------------------------------------------------------------------
// Timing and trace helpers
// ---------------------------------------------------------------------------

namespace wm_detail {

PAGE_TIMING& page_timing()
{
  // The blocks hang under the shell's app_main block, which each run of the
  // shell makes anew (deleting these with it): remake them after a change.
  static PAGE_TIMING timing;
  static bool made = false;
  static uint32 made_in = 0;
  static bool top_level = false;
  if (!made || made_in != shell_timing_generation) {
    // Blocks made with no shell running are top-level and still ours to free;
    // the others went with their parent.
    if (made && top_level)
      delete timing.monitor;
    made = true;
    made_in = shell_timing_generation;
    RUFT_TIMING_TRACE* parent = shell_timing.app_main;
    top_level = parent == nullptr;
    auto make = [](const char* name, RUFT_TIMING_TRACE* under) {
      return new (std::nothrow) RUFT_TIMING_TRACE(name, under);
    };
    timing.monitor = make("PAGE_MANAGER::monitor()", parent);
    timing.drawing = make("PAGE_MANAGER::monitor() - Drawing", timing.monitor);
    timing.changing_page = make("PAGE_MANAGER::monitor() - Changing Page", timing.monitor);
    timing.blitting = make("PAGE_MANAGER::monitor() - Blitting to Window", timing.monitor);
    timing.page_setup = make("PAGE_MANAGER::monitor() - AppCode - Page Setup", timing.monitor);
    timing.page_update = make("PAGE_MANAGER::monitor() - AppCode - Page Update", timing.monitor);
    timing.page_monitor = make("PAGE_MANAGER::monitor() - AppCode - Page Monitor", timing.monitor);
  }
  return timing;
}

void trace_mark(RUFT_TASK_TIMING_TRACE& trace, const char* text, bool suppressible)
{
  if (!trace.is_running())
    return;
  trace.add_mark(text, suppressible ? RUFT_TASK_TIMING_TRACE::MARK_SKIP_IF_SAME_TIME
                                    : RUFT_TASK_TIMING_TRACE::MARK_PLAIN);
}

void trace_add_nested(RUFT_TASK_TIMING_TRACE& trace, const RUFT_TASK_TIMING_TRACE& other)
{
  if (!trace.is_running() || other.is_running())
    return;
  RUFT_STRING report = other.get_report("{{indent}}");
  trace.add_mark(report.c_str(), RUFT_TASK_TIMING_TRACE::MARK_TEXT_BLOCK);
}

void draw_marked(WM_PAGE_MANAGER* manager, const char* end_mark)
{
  trace_mark(page_change_trace, "check_for_draw() starting");
  timed_start(page_timing().drawing);
  check_for_draw(manager);
  timed_stop(page_timing().drawing);
  trace_mark(page_change_trace, end_mark);
}

}  // namespace wm_detail

using wm_detail::trace_mark;

// ---------------------------------------------------------------------------
// Page records and areas
// ---------------------------------------------------------------------------

void WM_PAGE_RECORD::empty()
{
  setup = nullptr;
  destroy = nullptr;
  page_monitor = nullptr;
  same_page = nullptr;
  leave = nullptr;
  keep_in_history = false;
  object = nullptr;
  id = get_unique_time_stamp();
  is_page_object = false;
}

void WM_PAGE_RECORD::reset()
{
  if (destroy)
    destroy(&object);
  empty();
}

bool same_page_record(const WM_PAGE_RECORD& a, const WM_PAGE_RECORD& b)
{
  if (a.setup != b.setup || a.destroy != b.destroy || a.page_monitor != b.page_monitor ||
      a.same_page != b.same_page || a.leave != b.leave || a.id != b.id)
    return false;
  if (a.same_page)
    return a.same_page(a.object, b.object);
  return a.object == b.object;
}

namespace {

void reset_area_record(WM_PAGE_AREA* area)
{
  WM_MANAGER* root = area->root;
  const bool was_visible = root ? root->visible : false;
  if (WM_PAGE_LEAVE_FUNCTION leave = area->current_record().leave)
    leave();
  if (root) {
    root->delete_children(false, true, true);
    root->invalidate();
    root->visible = was_visible;
  }
  for (WM_PAGE_RECORD& record : area->history)
    record.reset();
  // A page still pending is given up here: destroy it rather than lose it.
  area->pending.reset();
  area->clear_request = area->redisplay_request = area->rebuild_request = false;
  area->current = 0;
  area->history_count = 1;
  area->history_target = -1;
}

}  // namespace

WM_PAGE_AREA::WM_PAGE_AREA()
{
  for (WM_PAGE_RECORD& record : history)
    record.empty();
  pending.empty();
  root = new (std::nothrow) WM_MANAGER();
  reset_area_record(this);
}

WM_PAGE_AREA::~WM_PAGE_AREA()
{
  reset_area_record(this);
  if (root) {
    root->delete_children(true, false, true);
    delete root;
    root = nullptr;
  }
  for (WM_PAGE_RECORD& record : history)
    record.reset();
  pending.reset();
}

// ---------------------------------------------------------------------------
// Construction and shut-down
// ---------------------------------------------------------------------------

WM_PAGE_MANAGER::WM_PAGE_MANAGER(int16 count, int key_queue_size)
{
  for (IMAGE& image : screen_images)
    image.init(-1, -1);
  if (!key_queue.keys)
    reset_key_buffer(10);
  reset_key_buffer(key_queue_size);

  if (count <= 0) {
    if (modules_debug_stream.is_enabled())
      format_message(&modules_debug_stream, "Invalid area count to page manager");
    debug_break();
    count = 1;
  }
  if (the_page_manager)
    report_fatal_error(&modules_debug_stream, "Two page managers where declared");

  areas = new (std::nothrow) WM_PAGE_AREA[count];
  if (!areas)
    report_fatal_error(&modules_debug_stream, "Unbale to allocate page manager areas");
  area_count = count;
  // An area without a root cannot show anything: try once more, else stop.
  for (int a = 0; a < area_count; ++a) {
    if (!areas[a].root)
      areas[a].root = new (std::nothrow) WM_MANAGER();
    if (!areas[a].root)
      report_fatal_error(&modules_debug_stream, "Unbale to allocate page manager areas");
  }

  the_page_manager = this;
  current_area = 0;
  current_root = areas[0].root;
  transition_time = 700;
  sim_mouse_x = sim_mouse_y = -1;
  sim_mouse_left = false;
  stored_screen_width = stored_screen_height = 0;
  set_shutdown_callback(&wm_shutdown);
  for (int a = 0; a < area_count; ++a)
    areas[a].root->set_layer(int16(a));
}

WM_PAGE_MANAGER::~WM_PAGE_MANAGER()
{
  for (int a = 0; a < area_count; ++a) {
    current_area = int16(a);
    current_root = areas[a].root;
    reset_area(&areas[a]);
  }
  current_root = nullptr;
  delete[] areas;
  areas = nullptr;
  area_count = 0;
  transition_time = 0;
  for (IMAGE& image : screen_images)
    image.setup(-1, -1);
  if (the_page_manager == this)
    the_page_manager = nullptr;
}

void WM_PAGE_MANAGER::shutdown_areas()
{
  IMAGE* back_buffer = wm_get_back_buffer();
  if (back_buffer) {
    back_buffer->set_clip_window(0, 0, int16(back_buffer->width - 1), int16(back_buffer->height - 1));
    for (int screen = 0; screen < WM_SCREEN_IMAGE_COUNT; ++screen) {
      if (!has_back_buffer(screen))
        continue;
      IMAGE& image = screen_images[screen];
      wm_detail::image_blit(&image, back_buffer, 0, 0, image.origin_x, image.origin_y, image.width, image.height, 1);
    }
  }
  for (int a = 0; a < area_count; ++a) {
    WM_PAGE_AREA& area = areas[a];
    set_current_area(a);
    if (area.root)
      area.root->hide(false, true);
    if (WM_PAGE_LEAVE_FUNCTION leave = area.current_record().leave)
      leave();
    if (area.root)
      area.root->delete_children(false, true, true);
    area.current_record().reset();
  }
  if (area_count > 0 && areas[0].root)
    areas[0].root->delete_children(true, false, false);
}

void wm_shutdown()
{
  if (the_page_manager)
    the_page_manager->shutdown_areas();
  if (ptm_shutdown_hook)
    ptm_shutdown_hook();
  wm_shut_down = true;
}

// ---------------------------------------------------------------------------
// Areas, screens and lookups
// ---------------------------------------------------------------------------

WM_PAGE_AREA* WM_PAGE_MANAGER::get_area(int area)
{
  if (area == -1)
    area = current_area;
  if (!areas || area < 0 || area >= area_count)
    return nullptr;
  return &areas[area];
}

WM_MANAGER* WM_PAGE_MANAGER::get_area_root(int area)
{
  WM_PAGE_AREA* record = get_area(area);
  return record ? record->root : nullptr;
}

void WM_PAGE_MANAGER::set_current_area(int area)
{
  if (!areas || area < 0 || area >= area_count)
    return;
  current_area = int16(area);
  current_root = areas[area].root;
}

IMAGE* WM_PAGE_MANAGER::get_screen_image(int screen)
{
  if (screen < 0 || screen >= WM_SCREEN_IMAGE_COUNT)
    return nullptr;
  invalidate_screen(current_root);
  IMAGE* image = &screen_images[screen];
  image->setup(int16(get_screen_width(screen)), int16(get_screen_height(screen)));
  return image;
}

void WM_PAGE_MANAGER::get_display_rect(int16* left, int16* top, int16* right, int16* bottom)
{
  if (left)
    *left = 0;
  if (top)
    *top = 0;
  if (right)
    *right = int16(get_screen_width(0) - 1);
  if (bottom)
    *bottom = int16(get_screen_height(0) - 1);
}

namespace {

// Asks the area roots, topmost first, with find(root): the first object found
// below a root wins; otherwise the topmost root that found itself.
template <typename FIND>
WM_SCREEN_OBJECT* find_in_areas(WM_PAGE_AREA* areas, int area_count, FIND&& find)
{
  WM_SCREEN_OBJECT* hit_root = nullptr;
  for (int a = area_count - 1; a >= 0; --a) {
    WM_MANAGER* root = areas[a].root;
    if (!root)
      continue;
    WM_SCREEN_OBJECT* found = find(root);
    if (found && found != root)
      return found;
    if (found && !hit_root)
      hit_root = root;
  }
  return hit_root;
}

}  // namespace

WM_SCREEN_OBJECT* WM_PAGE_MANAGER::find_object(WM_OBJECT_PREDICATE predicate, void* argument)
{
  return find_in_areas(areas, area_count,
                       [&](WM_MANAGER* root) { return root->find_object(predicate, argument); });
}

WM_SCREEN_OBJECT* WM_PAGE_MANAGER::find_object_at(int16 px, int16 py)
{
  return find_in_areas(areas, area_count, [&](WM_MANAGER* root) { return root->find_object_at(px, py); });
}

// ---------------------------------------------------------------------------
// Pages and history
// ---------------------------------------------------------------------------

void WM_PAGE_MANAGER::set_pending_page(int area, WM_PAGE_SETUP_FUNCTION setup, WM_PAGE_DESTROY_FUNCTION destroy,
                                       void* object, WM_PAGE_MONITOR_FUNCTION page_monitor, bool keep_in_history,
                                       int32 id, WM_PAGE_LEAVE_FUNCTION leave)
{
  if (!setup || area < 0 || area >= area_count)
    return;
  set_current_area(area);
  WM_PAGE_AREA& record = areas[area];
  if (record.pending.object)
    record.pending.reset();
  WM_PAGE_RECORD& pending = record.pending;
  pending.setup = setup;
  pending.destroy = destroy;
  pending.page_monitor = page_monitor;
  pending.object = object;
  pending.keep_in_history = keep_in_history;
  pending.id = id;
  pending.leave = leave;
  pending.is_page_object = false;
  record.history_target = -1;
}

void WM_PAGE_MANAGER::reset_area(WM_PAGE_AREA* area)
{
  if (area)
    reset_area_record(area);
}

void WM_PAGE_MANAGER::run_setup(WM_PAGE_AREA* area)
{
  WM_PAGE_SETUP_FUNCTION setup = area->current_record().setup;
  if (!setup)
    return;
  wm_detail::timed_start(wm_detail::page_timing().page_setup);
  setup(this);
  if (!focus_object)
    focus_next();
  wm_detail::timed_stop(wm_detail::page_timing().page_setup);
}

void WM_PAGE_MANAGER::change_page(int area_index)
{
  if (!areas || area_index < 0 || area_index >= area_count)
    return;
  WM_PAGE_AREA& area = areas[area_index];
  WM_MANAGER* root = area.root;
  const bool was_visible = root->visible;
  change_page_trace.start();
  {
    RUFT_STRING text;
    text.format("Changing page on area: %d", area_index);
    trace_mark(change_page_trace, text.c_str());
  }
  set_current_area(area_index);

  const bool clearing = area.clear_request;
  if (clearing)
    reset_area(&area);
  if (clearing || area.pending.setup != nullptr || area.history_target != -1) {
    if (!clearing) {
      root->hide(false, true);
      if (WM_PAGE_LEAVE_FUNCTION leave = area.current_record().leave)
        leave();
      root->delete_children(false, true, true);
      trace_mark(change_page_trace, "Winman Objects cleared");

      if (area.history_target == -1) {
        WM_PAGE_RECORD& current = area.current_record();
        if (same_page_record(current, area.pending)) {
          current.reset();
        } else if (current.keep_in_history) {
          if (area.current >= WM_PAGE_HISTORY_SIZE - 1) {
            area.history[0].reset();
            for (int i = 0; i < WM_PAGE_HISTORY_SIZE - 1; ++i)
              area.history[i] = area.history[i + 1];
            area.history[WM_PAGE_HISTORY_SIZE - 1].clear();
            area.current = WM_PAGE_HISTORY_SIZE - 1;
            area.history_count = WM_PAGE_HISTORY_SIZE;
          } else {
            area.current += 1;
          }
        } else {
          current.reset();
        }
        // The new current entry and everything after it go (forward history).
        for (int i = area.current; i < area.history_count && i < WM_PAGE_HISTORY_SIZE; ++i)
          area.history[i].reset();
        area.history_count = area.current + 1;
        area.history[area.current] = area.pending;
      } else {
        int target = area.history_target;
        WM_PAGE_RECORD& current = area.current_record();
        if (!current.keep_in_history) {
          // Drop the entry; later entries move down so none is orphaned.
          current.reset();
          for (int i = area.current; i < WM_PAGE_HISTORY_SIZE - 1; ++i)
            area.history[i] = area.history[i + 1];
          area.history[WM_PAGE_HISTORY_SIZE - 1].clear();
          area.history_count -= 1;
          if (target > area.current)
            target -= 1;
        }
        area.current = std::clamp(target, 0, std::max(0, area.history_count - 1));
      }
      trace_mark(change_page_trace, "History handled");
      area.pending.clear();
      area.history_target = -1;
    }

    trace_mark(change_page_trace, "Calling page setup");
    run_setup(&area);
    trace_mark(change_page_trace, "Completed page setup");
    root->invalidate();
    root->visible = was_visible;
    root->needs_redraw = was_visible;
    area.clear_request = false;
    area.redisplay_request = false;
  } else {
    trace_mark(change_page_trace, "No page to change to");
    if (area.redisplay_request && root->visible) {
      area.redisplay_request = false;
      if (WM_PAGE_LEAVE_FUNCTION leave = area.current_record().leave)
        leave();
      root->delete_children(false, true, true);
      root->invalidate();
      root->visible = was_visible;
      root->needs_redraw = was_visible;
      run_setup(&area);
      wm_detail::trace_mark(change_page_trace, "check_for_draw() starting");
      wm_detail::timed_start(wm_detail::page_timing().drawing);
      check_for_draw(this);
      wm_detail::timed_stop(wm_detail::page_timing().drawing);
      wm_detail::trace_mark(change_page_trace, "check_for_draw() finished");
    }
  }
  change_page_trace.stop();
  wm_detail::trace_add_nested(page_change_trace, change_page_trace);
}

void WM_PAGE_MANAGER::goto_page(int area)
{
  if (!areas || area_count <= 0)
    return;
  if (area < 0 || area >= area_count)
    area = current_area;
  for (int i = 0; i < area_count; ++i)
    change_page((area + i) % area_count);
  wm_detail::draw_marked(this, "check_for_draw() finished");
}

void WM_PAGE_MANAGER::go_to_history(int index, int area_index)
{
  if (area_index == -1)
    area_index = current_area;
  WM_PAGE_AREA* area = get_area(area_index);
  if (!area || index < 0 || index >= area->history_count)
    return;
  if (index == area->current) {
    area->redisplay_request = true;
    return;
  }
  set_current_area(area_index);
  area->pending.reset();
  area->history_target = index;
}

void WM_PAGE_MANAGER::clear_history(int area_index)
{
  if (area_index == -1)
    area_index = current_area;
  WM_PAGE_AREA* area = get_area(area_index);
  if (!area)
    return;
  for (int i = 0; i < WM_PAGE_HISTORY_SIZE; ++i)
    if (i != area->current)
      area->history[i].reset();
  if (area->current != 0) {
    area->history[0] = area->history[area->current];
    area->history[area->current].clear();
  }
  area->history[0].keep_in_history = false;
  area->current = 0;
  area->history_count = 1;
}

void WM_PAGE_MANAGER::remove_history_entry(int index, int area_index)
{
  if (area_index == -1)
    area_index = current_area;
  WM_PAGE_AREA* area = get_area(area_index);
  if (!area || index < 0 || index >= area->history_count)
    return;
  if (index == area->current) {
    area->history[index].keep_in_history = false;
    return;
  }
  area->history[index].reset();
  area->history_count -= 1;
  for (int i = index; i < WM_PAGE_HISTORY_SIZE - 1; ++i)
    area->history[i] = area->history[i + 1];
  area->history[WM_PAGE_HISTORY_SIZE - 1].clear();
  if (index < area->current)
    area->current -= 1;
}

void WM_PAGE_MANAGER::close_all_dialogs(bool immediate)
{
  for (WM_SCREEN_OBJECT* popup : [] {
         std::vector<WM_SCREEN_OBJECT*> list = wm_detail::snapshot(popup_list);
         std::reverse(list.begin(), list.end());
         return list;
       }()) {
    if (!WM_SCREEN_OBJECT::is_popup(popup) || !(popup->kind & WMK_DIALOG))
      continue;
    if (dialog_close_hook) {
      dialog_close_hook(popup, immediate);
    } else {
      WM_SCREEN_OBJECT* owner = popup->parent ? popup->parent : current_root;
      if (owner)
        owner->remove_popup(popup, true, false);
    }
  }
}

// ---------------------------------------------------------------------------
// Transitions
// ---------------------------------------------------------------------------

colour grey_of(colour p)
{
  const uint32 red = p & 0xFF, green = (p >> 8) & 0xFF, blue = (p >> 16) & 0xFF;
  const uint32 g = (red * 30 + green * 59 + blue * 11) / 100;
  return (p & 0xFF000000u) | g | (g << 8) | (g << 16);
}

namespace {

// A W x H copy of the back buffer.
IMAGE* snapshot_back_buffer(IMAGE* back_buffer)
{
  IMAGE* image = new (std::nothrow) IMAGE();
  if (!image)
    return nullptr;
  image->init(back_buffer->width, back_buffer->height);
  wm_detail::image_blit(image, back_buffer, 0, 0, 0, 0, back_buffer->width, back_buffer->height, 1);
  return image;
}

void present()
{
  blit_to_window(-1);
}

// Milliseconds since *start; a clock that went back moves the start.
int elapsed_since(uint32* start)
{
  const uint32 now = get_time_msec();
  if (now < *start)
    *start = now;
  return int(now - *start);
}

int alpha_at(int t, int duration)
{
  if (duration <= 0)
    return 255;
  int alpha = int((int64)t * 255 / duration);
  if (alpha < 0)
    alpha = 0;
  if (alpha > 254)
    alpha = 255;
  return alpha;
}

void fill_black(IMAGE* back_buffer)
{
  if (!back_buffer)
    return;
  const colour black = 0xFF000000u;
  wm_detail::image_clear(back_buffer, &black, false);
  back_buffer->add_dirty_rect(0, 0, int16(back_buffer->width - 1), int16(back_buffer->height - 1));
}

// Fade of a snapshot over black: alpha from 0 up (in) or 255 down (out).
void fade_loop(IMAGE* back_buffer, IMAGE* image, int duration, bool fade_in)
{
  uint32 start = get_time_msec();
  for (;;) {
    const int alpha = alpha_at(elapsed_since(&start), duration);
    fill_black(back_buffer);
    wm_detail::image_set_alpha(image, uint8(fade_in ? alpha : 255 - alpha));
    wm_detail::image_blit(back_buffer, image, 0, 0, 0, 0, image->width, image->height, 0);
    present();
    if (alpha == 255)
      break;
  }
}

// Grey fade: to_colour turns grey into colour, otherwise colour into grey.
void grey_loop(IMAGE* back_buffer, IMAGE* image, int duration, bool to_colour)
{
  uint32 start = get_time_msec();
  for (;;) {
    const int t = duration > 0 ? std::min(elapsed_since(&start), duration) : 0;
    const int d = duration > 0 ? duration : 1;
    const int tt = duration > 0 ? t : 1;
    for (int16 py = 0; py < image->height; ++py)
      for (int16 px = 0; px < image->width; ++px) {
        const colour p = image->get_pixel(px, py);
        const colour g = grey_of(p) & 0xFF;
        colour out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
          const int pc = int((p >> shift) & 0xFF), gc = int(g);
          const int value = to_colour ? gc + (pc - gc) * tt / d : pc + (gc - pc) * tt / d;
          out |= colour(value & 0xFF) << shift;
        }
        back_buffer->put_pixel(px, py, out);
      }
    back_buffer->add_dirty_rect(0, 0, int16(back_buffer->width - 1), int16(back_buffer->height - 1));
    present();
    if (tt >= d)
      break;
  }
}

}  // namespace

void WM_PAGE_MANAGER::transition_fade(int code, int area)
{
  IMAGE* back_buffer = wm_get_back_buffer();
  if (!back_buffer || !back_buffer->has_pixels()) {
    trace_mark(page_change_trace, "Page changed...");
    goto_page(area);
    return;
  }
  const int duration = transition_time;
  switch (code) {
    case WMM_MIX_TO_PAGE: {
      IMAGE* old_screen = snapshot_back_buffer(back_buffer);
      if (old_screen)
        wm_detail::image_set_alpha(old_screen, 255);
      goto_page(area);
      IMAGE* new_screen = snapshot_back_buffer(back_buffer);
      if (old_screen && new_screen) {
        uint32 start = get_time_msec();
        for (;;) {
          const int alpha = alpha_at(elapsed_since(&start), duration);
          wm_detail::image_blit(back_buffer, old_screen, 0, 0, 0, 0, old_screen->width, old_screen->height, 0);
          wm_detail::image_set_alpha(new_screen, uint8(alpha));
          wm_detail::image_blit(back_buffer, new_screen, 0, 0, 0, 0, new_screen->width, new_screen->height, 0);
          present();
          if (alpha == 255)
            break;
        }
      }
      delete old_screen;
      delete new_screen;
      break;
    }
    case WMM_FADE_IN_PAGE:
    case WMM_GREYFADE_IN_PAGE: {
      goto_page(area);
      IMAGE* screen = snapshot_back_buffer(back_buffer);
      if (screen) {
        if (code == WMM_FADE_IN_PAGE)
          fade_loop(back_buffer, screen, duration, true);
        else
          grey_loop(back_buffer, screen, duration, true);
      }
      delete screen;
      break;
    }
    case WMM_FADE_OUT_IN_PAGE:
    case WMM_GREYFADE_OUT_IN_PAGE: {
      IMAGE* screen = snapshot_back_buffer(back_buffer);
      transition_time = duration / 2;
      if (screen) {
        if (code == WMM_FADE_OUT_IN_PAGE)
          fade_loop(back_buffer, screen, transition_time, false);
        else
          grey_loop(back_buffer, screen, transition_time, false);
        wm_detail::image_blit(back_buffer, screen, 0, 0, 0, 0, screen->width, screen->height, 0);
      }
      delete screen;
      transition_fade(code == WMM_FADE_OUT_IN_PAGE ? WMM_FADE_IN_PAGE : WMM_GREYFADE_IN_PAGE, area);
      transition_time = duration;
      break;
    }
    case WMM_FADE_OUT_PAGE:
    case WMM_GREYFADE_OUT_PAGE: {
      IMAGE* screen = snapshot_back_buffer(back_buffer);
      if (screen) {
        if (code == WMM_FADE_OUT_PAGE)
          fade_loop(back_buffer, screen, duration, false);
        else
          grey_loop(back_buffer, screen, duration, false);
      }
      delete screen;
      trace_mark(page_change_trace, "Page changed...");
      goto_page(area);
      break;
    }
    default:
      goto_page(area);
      break;
  }
}

void WM_PAGE_MANAGER::transition_slide(int code, int area)
{
  IMAGE* back_buffer = wm_get_back_buffer();
  if (!back_buffer || !back_buffer->has_pixels()) {
    goto_page(area);
    return;
  }
  lock_input_state();
  const int base = code >= WMM_SCROLL_RANDOM_TO_PAGE ? WMM_SCROLL_RANDOM_TO_PAGE
                   : code >= WMM_SLIDE_AWAY_RANDOM_TO_PAGE ? WMM_SLIDE_AWAY_RANDOM_TO_PAGE
                                                           : WMM_SLIDE_OVER_RANDOM_TO_PAGE;
  int direction = code - base;
  if (direction == 0)
    direction = std::clamp(random_range(1, 5), 1, 4);

  // Keep every old page alive through the change; its entry goes afterwards.
  std::vector<int> kept(size_t(area_count), -1);
  for (int a = 0; a < area_count; ++a) {
    WM_PAGE_RECORD& record = areas[a].current_record();
    kept[size_t(a)] = record.keep_in_history ? -1 : areas[a].current;
    record.keep_in_history = true;
  }

  IMAGE* old_screen = snapshot_back_buffer(back_buffer);
  if (old_screen)
    wm_detail::image_set_alpha(old_screen, 255);
  goto_page(area);
  IMAGE* new_screen = snapshot_back_buffer(back_buffer);

  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(back_buffer);
  back_buffer->set_clip_window(0, 0, int16(back_buffer->width - 1), int16(back_buffer->height - 1));
  const int w = back_buffer->width, h = back_buffer->height;
  if (old_screen && new_screen) {
    uint32 start = get_time_msec();
    for (;;) {
      const int t = elapsed_since(&start);
      const int clamped = transition_time > 0 ? std::min(t, int(transition_time)) : 1;
      const int d = transition_time > 0 ? int(transition_time) : 1;
      const int s = (direction <= 2 ? w : h) * clamped / d;
      int old_x = 0, old_y = 0, new_x = 0, new_y = 0;
      switch (direction) {
        case 1: old_x = -s; new_x = w - s; break;
        case 2: old_x = s; new_x = s - w; break;
        case 3: old_y = -s; new_y = h - s; break;
        default: old_y = s; new_y = s - h; break;
      }
      auto put = [&](IMAGE* image, int px, int py) {
        wm_detail::image_blit(back_buffer, image, 0, 0, px, py, image->width, image->height, 0);
      };
      if (base == WMM_SLIDE_OVER_RANDOM_TO_PAGE) {
        put(old_screen, 0, 0);
        put(new_screen, new_x, new_y);
      } else if (base == WMM_SLIDE_AWAY_RANDOM_TO_PAGE) {
        put(new_screen, 0, 0);
        put(old_screen, old_x, old_y);
      } else {
        put(old_screen, old_x, old_y);
        put(new_screen, new_x, new_y);
      }
      back_buffer->add_dirty_rect(0, 0, int16(w - 1), int16(h - 1));
      present();
      if (t >= transition_time)
        break;
    }
  }
  delete old_screen;
  delete new_screen;
  wm_detail::restore_clip(back_buffer, saved);
  for (int a = 0; a < area_count; ++a)
    if (kept[size_t(a)] != -1)
      remove_history_entry(kept[size_t(a)], a);
  wm_detail::draw_marked(this, "check_for_draw() finished");
  unlock_input_state();
}

void WM_PAGE_MANAGER::transition_scroll_contents(int code, int area_index)
{
  IMAGE* back_buffer = wm_get_back_buffer();
  WM_PAGE_AREA* area = get_area(area_index);
  if (!area || !back_buffer || !back_buffer->has_pixels()) {
    goto_page(area_index);
    return;
  }
  const int16 previous_area = current_area;
  wm_detail::draw_marked(this, "check_for_draw() finished");

  WM_PAGE_RECORD old_entry = area->current_record();
  area->current_record().clear();
  WM_MANAGER* old_root = area->root;
  WM_MANAGER* new_root = new (std::nothrow) WM_MANAGER();
  if (!new_root) {
    area->current_record() = old_entry;
    goto_page(area_index);
    return;
  }
  new_root->set_layer(int16(area_index));
  area->root = new_root;
  set_current_area(area_index);
  goto_page(area_index);
  WM_PAGE_RECORD new_entry = area->current_record();

  const int w = back_buffer->width, h = back_buffer->height;
  const int direction = code - WMM_SCROLL_CONTENTS_LEFT_TO_PAGE;  // 0 left, 1 right, 2 up, 3 down
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(back_buffer);
  uint32 start = get_time_msec();
  for (;;) {
    const int t = elapsed_since(&start);
    const int clamped = transition_time > 0 ? std::min(t, int(transition_time)) : 1;
    const int d = transition_time > 0 ? int(transition_time) : 1;
    const int s = (direction <= 1 ? w : h) * clamped / d;
    const int screen = get_screen_of_point(old_root->x, old_root->y);
    IMAGE* background = &screen_images[screen];
    back_buffer->set_clip_window(0, 0, int16(w - 1), int16(h - 1));
    wm_detail::image_blit(back_buffer, background, 0, 0, 0, 0, background->width, background->height, 1);
    switch (direction) {
      case 0: old_root->move_to(int16(-s), 0); new_root->move_to(int16(w - s), 0); break;
      case 1: old_root->move_to(int16(s), 0); new_root->move_to(int16(s - w), 0); break;
      case 2: old_root->move_to(0, int16(-s)); new_root->move_to(0, int16(h - s)); break;
      default: old_root->move_to(0, int16(s)); new_root->move_to(0, int16(s - h)); break;
    }
    for (WM_MANAGER* root : {old_root, new_root}) {
      area->root = root;
      current_root = root;
      invalidate_screen(root);
      const int16 saved_index = draw_index;
      draw_index = 0;
      for (int i = 0; i < dirty_count; ++i)
        if (dirty_rects[i].left == 0 && dirty_rects[i].top == 0 && dirty_rects[i].right == w - 1 &&
            dirty_rects[i].bottom == h - 1)
          draw_index = int16(i);
      root->draw();
      draw_index = saved_index;
    }
    present();
    if (t >= transition_time)
      break;
  }
  wm_detail::restore_clip(back_buffer, saved);

  // Put the old page back in place, then take it down for good.
  area->current_record() = old_entry;
  area->root = old_root;
  current_root = old_root;
  old_root->hide(false, true);
  if (old_entry.leave)
    old_entry.leave();
  old_root->delete_children(false, true, true);
  area->current_record().reset();
  delete old_root;

  area->current_record() = new_entry;
  area->root = new_root;
  new_root->set_layer(int16(area_index));
  new_root->move_to(0, 0);
  set_current_area(previous_area);
  invalidate_screen(new_root);
}

void WM_PAGE_MANAGER::run_transition(int code, int area)
{
  if (code >= WMM_SCROLL_CONTENTS_LEFT_TO_PAGE && code <= WMM_SCROLL_CONTENTS_DOWN_TO_PAGE)
    transition_scroll_contents(code, area);
  else if (code >= WMM_SLIDE_OVER_RANDOM_TO_PAGE && code <= WMM_SCROLL_DOWN_TO_PAGE)
    transition_slide(code, area);
  else if (code >= WMM_MIX_TO_PAGE && code <= WMM_GREYFADE_OUT_PAGE)
    transition_fade(code, area);
  else
    goto_page(area);
  if (code != WMM_FADE_OUT_PAGE && code != WMM_GREYFADE_OUT_PAGE)
    trace_mark(page_change_trace, "Page changed...");
}
