// Dirty rectangles and the drawing of a frame into the back buffer.
#include "wm/wm_draw.h"

#include <algorithm>

#include "back_buffer.h"
#include "image.h"
#include "platform.h"
#include "shell_services.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_screen_object.h"
#include "wm_internal.h"

namespace {

bool rect_complete(const WM_DIRTY_RECT& r)
{
  return r.left != -1 && r.top != -1 && r.right != -1 && r.bottom != -1;
}

int screen_of(WM_SCREEN_OBJECT* object)
{
  return object ? get_screen_of_point(object->x, object->y) : 0;
}

// Every area root, from the first area to the last, then the popups over them.
void draw_areas_and_popups(WM_PAGE_MANAGER* page_manager)
{
  if (!page_manager || !page_manager->areas)
    return;
  for (int a = 0; a < page_manager->area_count; ++a)
    if (WM_MANAGER* root = page_manager->areas[a].root)
      root->draw();
  if (WM_MANAGER* first = page_manager->areas[0].root)
    first->draw_popups();
}

// Draws with entry 0 set to the rectangle, leaving the table as it was.
void redraw_rect_now(WM_SCREEN_OBJECT* object, int screen, int left, int top, int right, int bottom)
{
  WM_PAGE_MANAGER* page_manager = the_page_manager;
  IMAGE* back_buffer = wm_get_back_buffer();
  if (!page_manager || !back_buffer || right < left || bottom < top)
    return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  if (right < left || bottom < top)
    return;
  const int16 saved_index = draw_index;
  const WM_DIRTY_RECT saved_entry = dirty_rects[0];
  draw_index = 0;
  dirty_rects[0] = WM_DIRTY_RECT{int16(top), int16(left), int16(right), int16(bottom)};
  const wm_detail::SAVED_CLIP saved_clip = wm_detail::save_clip(back_buffer);
  back_buffer->set_clip_window(int16(left), int16(top), int16(right), int16(bottom));

  if (screen >= 0 && screen < WM_SCREEN_IMAGE_COUNT) {
    IMAGE* background = &page_manager->screen_images[screen];
    wm_detail::image_blit(back_buffer, background, 0, 0, 0, 0, background->width, background->height, 0);
  }
  draw_areas_and_popups(page_manager);
  if (object && object->layer == -1)
    object->draw();

  wm_detail::restore_clip(back_buffer, saved_clip);
  dirty_rects[0] = saved_entry;
  draw_index = saved_index;
}

}  // namespace

void add_dirty_rect(WM_SCREEN_OBJECT* /*object*/, int16 left, int16 top, int16 right, int16 bottom)
{
  if (draw_index != -1)
    return;
  int l = left, t = top, r = right, b = bottom;
  for (;;) {
    bool merged = false;
    for (int i = 0; i < dirty_count; ++i) {
      const WM_DIRTY_RECT& e = dirty_rects[i];
      if (e.left <= l && e.right >= r && e.top <= t && e.bottom >= b)
        return;  // already covered
    }
    for (int i = 0; i < dirty_count; ++i) {
      const WM_DIRTY_RECT e = dirty_rects[i];
      if (e.right + merge_distance > l && e.left - merge_distance < r && e.bottom + merge_distance > t &&
          e.top - merge_distance < b) {
        dirty_rects[i] = dirty_rects[dirty_count - 1];
        --dirty_count;
        l = std::min<int>(l, e.left);
        t = std::min<int>(t, e.top);
        r = std::max<int>(r, e.right);
        b = std::max<int>(b, e.bottom);
        merged = true;
        break;
      }
    }
    if (!merged)
      break;
  }
  if (dirty_count < WM_DIRTY_RECT_COUNT) {
    dirty_rects[dirty_count++] = WM_DIRTY_RECT{int16(t), int16(l), int16(r), int16(b)};
    return;
  }
  // Table full: nothing is lost, entry 0 is only drawn larger.
  debug_break();
  WM_DIRTY_RECT& e = dirty_rects[0];
  if (e.left == -1 || l < e.left)
    e.left = int16(l);
  if (e.top == -1 || t < e.top)
    e.top = int16(t);
  if (e.right == -1 || r > e.right)
    e.right = int16(r);
  if (e.bottom == -1 || b > e.bottom)
    e.bottom = int16(b);
}

void WM_SCREEN_OBJECT::invalidate()
{
  const int screen = get_screen_of_point(x, y);
  const int screen_width = get_screen_width(screen), screen_height = get_screen_height(screen);
  const int w = get_width(), h = get_height();
  const int left = std::max<int>(x, 0), top = std::max<int>(y, 0);
  const int right = (x + w > screen_width ? screen_width : x + w) - 1;
  const int bottom = (y + h > screen_height ? screen_height : y + h) - 1;
  if (right < left || bottom < top)
    return;
  add_dirty_rect(this, int16(left), int16(top), int16(right), int16(bottom));
}

void invalidate_rect(WM_SCREEN_OBJECT* object, int16 left, int16 top, int16 right, int16 bottom)
{
  if (right < left || bottom < top)
    return;
  const int screen = screen_of(object);
  const int screen_width = get_screen_width(screen), screen_height = get_screen_height(screen);
  int l = std::max<int>(left, 0), t = std::max<int>(top, 0);
  int r = right >= screen_width ? screen_width - 1 : right;
  int b = bottom >= screen_height ? screen_height - 1 : bottom;
  if (r < l || b < t)
    return;  // wholly off the screen
  add_dirty_rect(object, int16(l), int16(t), int16(r), int16(b));
}

void invalidate_screen(WM_SCREEN_OBJECT* object)
{
  const int screen = screen_of(object);
  const int w = get_screen_width(screen), h = get_screen_height(screen);
  if (w <= 0 || h <= 0)
    return;
  add_dirty_rect(object, 0, 0, int16(w - 1), int16(h - 1));
}

bool has_draw_rect()
{
  if (draw_index == -1) {
    debug_break();
    return false;
  }
  if (draw_index < 0 || draw_index >= WM_DIRTY_RECT_COUNT)
    return false;
  return rect_complete(dirty_rects[draw_index]);
}

bool in_draw_rect(WM_SCREEN_OBJECT* object)
{
  if (!object || !has_draw_rect())
    return false;
  const WM_DIRTY_RECT& r = dirty_rects[draw_index];
  const int ox = object->get_x(), oy = object->get_y();
  return ox <= r.right && ox + object->get_width() > r.left && oy <= r.bottom &&
         oy + object->get_height() > r.top;
}

void check_for_draw(WM_PAGE_MANAGER* page_manager)
{
  IMAGE* back_buffer = wm_get_back_buffer();
  for (int i = 0; i < dirty_count; ++i) {
    draw_index = int16(i);
    const WM_DIRTY_RECT r = dirty_rects[i];
    if (!rect_complete(r) || !back_buffer)
      continue;
    back_buffer->set_clip_window(r.left, r.top, r.right, r.bottom);
    if (page_manager) {
      for (int screen = 0; screen < WM_SCREEN_IMAGE_COUNT; ++screen) {
        if (get_screen_width(screen) == 0)
          continue;
        IMAGE* background = &page_manager->screen_images[screen];
        wm_detail::image_blit(back_buffer, background, 0, 0, 0, 0, background->width, background->height, 1);
      }
      draw_areas_and_popups(page_manager);
    }
    back_buffer->set_clip_window(0, 0, int16(back_buffer->width - 1), int16(back_buffer->height - 1));
  }
  draw_index = -1;
  dirty_count = 0;
}

void redraw_object_now(WM_SCREEN_OBJECT* object)
{
  if (!object)
    return;
  redraw_rect_now(object, get_screen_of_point(object->x, object->y), object->get_x(), object->get_y(),
                  object->get_x() + object->get_width() - 1, object->get_y() + object->get_height() - 1);
}

void redraw_screen_now(int screen)
{
  const int w = get_screen_width(screen), h = get_screen_height(screen);
  redraw_rect_now(nullptr, screen, 0, 0, w - 1, h - 1);
}

void draw_arrow(WM_SCREEN_OBJECT* /*object*/, int16 left, int16 top, int16 right, int16 bottom,
                const colour* arrow_colour, int direction, int16 inset_x, int16 inset_y)
{
  IMAGE* back_buffer = wm_get_back_buffer();
  if (!back_buffer)
    return;
  const int w = right - left + 1, h = bottom - top + 1;
  const int ix = inset_x == -1 ? w / 3 : inset_x;
  const int iy = inset_y == -1 ? h / 3 : inset_y;
  const int mx = left + w / 2;
  const int my = top + (bottom - top + 1) / 2;
  switch (direction) {
    case WM_ARROW_UP:
      for (int px = left + ix; px <= right - ix; ++px)
        wm_detail::image_draw_line(back_buffer, px, bottom - iy, mx, top + iy, arrow_colour, 1, false);
      break;
    case WM_ARROW_DOWN:
      for (int px = left + ix; px <= right - ix; ++px)
        wm_detail::image_draw_line(back_buffer, mx, bottom - iy, px, top + iy, arrow_colour, 1, false);
      break;
    case WM_ARROW_LEFT:
      for (int py = top + iy; py <= bottom - iy; ++py)
        wm_detail::image_draw_line(back_buffer, left + ix, my, right - ix, py, arrow_colour, 1, false);
      break;
    case WM_ARROW_RIGHT:
      for (int py = top + iy; py <= bottom - iy; ++py)
        wm_detail::image_draw_line(back_buffer, left + ix, py, right - ix, my, arrow_colour, 1, false);
      break;
    default:
      break;
  }
}
