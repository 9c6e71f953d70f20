// WM_DIALOG: the movable, animated window of the window manager.
#include "wm/wm_dialog.h"

#include <new>

#include "back_buffer.h"
#include "colour/colour.h"
#include "debug_tools/debug_stream.h"
#include "debug_tools/fatal_error.h"
#include "image_cache.h"
#include "input.h"
#include "shell_services.h"
#include "wm/wm_draw.h"
#include "wm/wm_grid.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "wm/wm_style_set_frame.h"
#include "wm_internal.h"

// ---------------------------------------------------------------------------
// Program-wide settings
// ---------------------------------------------------------------------------

bool WM_DIALOG::live_drag = true;
bool WM_DIALOG::dialogs_draggable = true;
int16 WM_DIALOG::placement_left = -1;
int16 WM_DIALOG::placement_top = -1;
int16 WM_DIALOG::placement_right = -1;
int16 WM_DIALOG::placement_bottom = -1;
WM_DIALOG_ANIMATION WM_DIALOG::default_animation = WM_DIALOG_DEFAULT_ANIMATION;
bool WM_DIALOG::backdrop_darken = false;
bool WM_DIALOG::backdrop_grey = false;
bool WM_DIALOG::backdrop_blur = false;
::colour WM_DIALOG::drag_outline_colour = colour_from_argb(COLOUR_WHITE);

namespace {

// close_all_dialogs of the page manager: an animated close that deletes the
// dialog at its end (at once with immediate).
void close_dialog_popup(WM_SCREEN_OBJECT* object, bool immediate)
{
  WM_DIALOG* dialog = dynamic_cast<WM_DIALOG*>(object);
  if (!dialog) {
    if (object && object->parent)
      object->parent->remove_popup(object, true, false);
    return;
  }
  dialog->immediate = immediate;
  dialog->close_animated(true);
  // close_animated leaves a dialog that is already closing alone; the
  // immediate flag must not outlive this call in that case either.
  dialog->immediate = false;
}

struct CLOSE_HOOK_INSTALLER {
  CLOSE_HOOK_INSTALLER() { set_dialog_close_hook(&close_dialog_popup); }
} close_hook_installer;

// Whether the rectangle meets any pending dirty rectangle.
bool meets_pending_dirty(int left, int top, int right, int bottom)
{
  for (int i = 0; i < dirty_count && i < WM_DIRTY_RECT_COUNT; ++i) {
    const WM_DIRTY_RECT& r = dirty_rects[i];
    if (r.left == -1 || r.top == -1 || r.right == -1 || r.bottom == -1)
      continue;
    if (left <= r.right && right >= r.left && top <= r.bottom && bottom >= r.top)
      return true;
  }
  return false;
}

// Rectangle of the page manager's first area (false without one).
bool first_area_rect(int16* ax, int16* ay, int16* aw, int16* ah)
{
  if (!the_page_manager)
    return false;
  WM_MANAGER* root = the_page_manager->get_area_root(0);
  if (!root)
    return false;
  *ax = root->get_x();
  *ay = root->get_y();
  *aw = root->get_width();
  *ah = root->get_height();
  return true;
}

WM_GRID* find_grid(WM_SCREEN_OBJECT* tree)
{
  if (!tree)
    return nullptr;
  for (LLIST_NODE* node = tree->children.first; node; node = node->next) {
    WM_SCREEN_OBJECT* child = wm_detail::object_of(node);
    if (!child)
      continue;
    if (child->kind & WMK_GRID)
      if (WM_GRID* grid = dynamic_cast<WM_GRID*>(child))
        return grid;
    if (WM_GRID* grid = find_grid(child))
      return grid;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

WM_DIALOG::WM_DIALOG(int16 px, int16 py, int16 w, int16 h, const char* title_text, WM_STYLE_SET* frame,
                     WM_STYLE_SET* title_look, WM_STYLE_SET* body_look, const WM_DIALOG_ANIMATION* settings)
    : WM_SCREEN_OBJECT((init_dialog_default_styles(), (frame ? frame : &default_dialog_frame_style)->visible != 0),
                       nullptr, nullptr, nullptr)
{
  set_dialog_close_hook(&close_dialog_popup);
  frame_style.copy_from(frame ? frame : &default_dialog_frame_style);
  title_style.copy_from(title_look ? title_look : &default_dialog_title_style);
  body_style.copy_from(body_look ? body_look : &default_dialog_body_style);
  frame_images.cache = global_image_cache;

  // 1. Position, size and the flags.
  width = w;
  height = h;
  dragging = button_was_down = discard_key_on_hide = close_on_outside_click = false;
  redraw_next_frame = plain_draw = false;
  no_drag_left = no_drag_top = no_drag_right = no_drag_bottom = -1;
  no_blur_backdrop = false;
  repaint_screen_while_dragging = true;

  // 2. Centring.
  if (placement_left != -1 && placement_top != -1 && placement_right != -1 && placement_bottom != -1) {
    if (px == -1)
      px = int16(placement_left + (placement_right - w - placement_left) / 2);
    if (py == -1)
      py = int16(placement_top + (placement_bottom - h - placement_top) / 2);
  } else {
    if (px == -1)
      px = int16((get_screen_width(0) - w) / 2);
    if (py == -1)
      py = int16((get_screen_height(0) - h) / 2);
  }
  x = px;
  y = py;

  // 3.
  draggable = dialogs_draggable;

  // 4. Gaps left at -1.
  const int16 border = get_shading_border_width(frame_style.shading_type);
  for (int16* gap : {&frame_style.border_left_gap, &frame_style.border_top_gap, &frame_style.border_right_gap,
                     &frame_style.border_bottom_gap, &frame_style.cell_top_gap})
    if (*gap == -1)
      *gap = border;
  for (int16* gap : {&frame_style.cell_left_gap, &frame_style.cell_right_gap, &frame_style.cell_bottom_gap})
    if (*gap == -1)
      *gap = 0;
  const int16 bl = frame_style.border_left_gap, br = frame_style.border_right_gap;
  const int16 bt = frame_style.border_top_gap;

  // 5. The title line.
  if (title_text) {
    title = new (std::nothrow) WM_SCRIPT(bl, bt, int16(w - br), -1, &title_style, title_text);
    if (!title)
      report_fatal_error(&platform_debug_stream, "Unable to allocate dialog title");
    WM_SCREEN_OBJECT::add_child(title, true);
  }

  // 6. The body.
  body = new (std::nothrow) WM_MANAGER();
  if (body) {
    body->resize(int16(w - bl - br - frame_style.cell_left_gap - frame_style.cell_right_gap), get_body_height(),
                 false);
    body->move_to(int16(bl + frame_style.cell_left_gap),
                  int16(bt + (title ? title->height + frame_style.cell_top_gap : 0)));
    WM_SCREEN_OBJECT::add_child(body, true);
  }

  // 7. Animation state.
  animation = settings ? *settings : default_animation;
  delete_when_done = immediate = false;
  alpha = 0;
  slide_from_x = slide_from_y = slide_to_x = slide_to_y = -1;
  opening = true;
  animation_step = true;

  // 8.
  set_fade_target(255);
  start_slide(true);
  kind |= WMK_DIALOG;
  if (frame_style.shading_base_colour >> 24)
    colour = frame_style.shading_base_colour;

  // 9. Frame images.
  if (frame_style.image_filename) {
    if (frame_style.images_loaded() && frame_style.state_images[WM_SSI_PLAIN])
      frame_images.copy_from(frame_style.state_images[WM_SSI_PLAIN]);
    else
      frame_images.load(frame_style.image_path, frame_style.image_filename, ibox_load_mode);
  }
}

WM_DIALOG::~WM_DIALOG()
{
  hide(false, false);
  snapshot.setup(-1, -1);
  if (!wm_shut_down)
    frame_images.release();
  // The style copies release their own images; the base destructor deletes
  // the children (title and body among them).
}

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

int16 WM_DIALOG::get_title_height()
{
  int h = frame_style.border_top_gap;
  if (title)
    h += frame_style.cell_top_gap + title->height;
  return int16(h);
}

int16 WM_DIALOG::get_body_height()
{
  int h = height - frame_style.cell_bottom_gap - frame_style.border_bottom_gap - frame_style.border_top_gap;
  if (title)
    h -= frame_style.cell_top_gap + title->height;
  return int16(h);
}

int16 WM_DIALOG::get_x()
{
  if (is_sliding())
    return opening ? slide_to_x : slide_from_x;
  return x;
}

int16 WM_DIALOG::get_y()
{
  if (is_sliding())
    return opening ? slide_to_y : slide_from_y;
  return y;
}

void WM_DIALOG::base_move(int16 new_x, int16 new_y)
{
  WM_SCREEN_OBJECT::move_to(new_x, new_y);
}

void WM_DIALOG::move_to(int16 new_x, int16 new_y)
{
  if (new_x == -1)
    new_x = int16((get_screen_width(0) - width) / 2);
  if (new_y == -1)
    new_y = int16((get_screen_height(0) - height) / 2);
  if (new_x == get_x() && new_y == get_y())
    return;
  if (!is_sliding()) {
    base_move(new_x, new_y);
    slide_from_x = slide_to_x = new_x;
    slide_from_y = slide_to_y = new_y;
    return;
  }
  const bool relative_slide = !(animation.flags & (WMD_SLIDE_SCREEN | WMD_SLIDE_AREA));
  if (opening) {
    const int dx = new_x - slide_to_x, dy = new_y - slide_to_y;
    base_move(int16(x + dx), int16(y + dy));
    slide_to_x = new_x;
    slide_to_y = new_y;
    if (relative_slide) {
      slide_from_x = int16(slide_from_x + dx);
      slide_from_y = int16(slide_from_y + dy);
    }
  } else {
    const int dx = new_x - slide_from_x, dy = new_y - slide_from_y;
    base_move(int16(x + dx), int16(y + dy));
    slide_from_x = new_x;
    slide_from_y = new_y;
    if (relative_slide) {
      slide_to_x = int16(slide_to_x + dx);
      slide_to_y = int16(slide_to_y + dy);
    }
  }
}

void WM_DIALOG::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width == width && new_height == height)
    return;
  if (is_sliding()) {
    // The off-side point follows the new size. It is slide from while
    // opening and slide to while closing (slide from is then the rest
    // position, which must stay where it is).
    int16& off_x = opening ? slide_from_x : slide_to_x;
    int16& off_y = opening ? slide_from_y : slide_to_y;
    const int w = width, h = height, W = new_width, H = new_height;
    const uint16 f = animation.flags;
    int16 ax = 0, ay = 0, aw = 0, ah = 0;
    const bool area = (f & WMD_SLIDE_AREA) && first_area_rect(&ax, &ay, &aw, &ah);
    const int screen = get_screen_of_point(get_x(), get_y());
    if (f & WMD_SLIDE_LEFT)
      off_x = int16((f & WMD_SLIDE_SCREEN) ? -W : area ? ax - W : off_x - (w + W));
    else if (f & WMD_SLIDE_RIGHT)
      off_x = int16((f & WMD_SLIDE_SCREEN) ? W + get_screen_width(screen) : area ? W + ax + aw : off_x + W - w);
    if (f & WMD_SLIDE_TOP)
      off_y = int16((f & WMD_SLIDE_SCREEN) ? -H : area ? ay - H : off_y - (h + H));
    else if (f & WMD_SLIDE_BOTTOM)
      off_y = int16((f & WMD_SLIDE_SCREEN) ? H + get_screen_height(screen) : area ? H + ay + ah : off_y + H - h);
  }
  // Title and body are sized by the layout, not by the difference.
  WM_SCREEN_OBJECT::resize(new_width, new_height, false);
  (void)with_children;
  layout_parts();
}

// Title across the top, body in the inner area below it.
void WM_DIALOG::layout_parts()
{
  const int16 bl = frame_style.border_left_gap, br = frame_style.border_right_gap;
  const int16 bt = frame_style.border_top_gap;
  if (title) {
    title->resize(int16(width - bl - br), title->height, true);
    title->move_to(int16(x + bl), int16(y + bt));
  }
  if (body) {
    body->resize(int16(width - bl - br - frame_style.cell_left_gap - frame_style.cell_right_gap), get_body_height(),
                 false);
    body->move_to(int16(x + bl + frame_style.cell_left_gap),
                  int16(y + bt + (title ? title->height + frame_style.cell_top_gap : 0)));
  }
}

// ---------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------

void WM_DIALOG::add_child(WM_SCREEN_OBJECT* object, bool relative)
{
  if (body)
    body->add_child(object, relative);
  else
    WM_SCREEN_OBJECT::add_child(object, relative);
}

void WM_DIALOG::remove_child(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative)
{
  if (!object)
    return;
  if (body && object != body && wm_detail::list_contains(body->children, object)) {
    body->remove_child(object, delete_it, make_relative);
    return;
  }
  const bool was_title = object == title, was_body = object == body;
  WM_SCREEN_OBJECT::remove_child(object, delete_it, make_relative);
  if (was_title)
    title = nullptr;
  if (was_body)
    body = nullptr;
}

bool WM_DIALOG::is_focusable()
{
  return false;
}

// ---------------------------------------------------------------------------
// Title
// ---------------------------------------------------------------------------

bool WM_DIALOG::title_contains_point(int16 px, int16 py)
{
  return title ? title->contains_point(px, py) : false;
}

void WM_DIALOG::set_title(const char* text)
{
  if (title)
    title->set_text(text);
}

const char* WM_DIALOG::get_title()
{
  if (!title)
    return "";
  if (title->text.get_type() != PARAMETER_STRING)
    return nullptr;
  return title->text.get_text(PARAMETER_VALUE);
}

// ---------------------------------------------------------------------------
// Animation
// ---------------------------------------------------------------------------

void WM_DIALOG::set_fade_target(uint8 target)
{
  alpha_from = alpha;
  alpha_to = target;
  animation_start = 0;
  animation_duration = (alpha != 0 && target != 0) ? animation.fade_time : animation.slide_time;
  if (alpha < target) {
    if (!(animation.flags & WMD_FADE_IN) && alpha == 0)
      alpha = target;
    if (!(animation.flags & WMD_FADE_UP) && alpha != 0)
      alpha = target;
  } else if (target < alpha) {
    const bool fades = target == 0 ? (animation.flags & WMD_FADE_OUT) != 0 : (animation.flags & WMD_FADE_DOWN) != 0;
    if (!fades)
      alpha = target;
  }
  if (immediate)
    alpha = target;
  if (visible)
    show(false);
}

void WM_DIALOG::start_slide(bool open)
{
  if (is_sliding())
    base_move(slide_to_x, slide_to_y);
  slide_from_x = slide_to_x = x;
  slide_from_y = slide_to_y = y;
  if (immediate)
    return;
  if (open ? !(animation.flags & WMD_SLIDE_IN) : !(animation.flags & WMD_SLIDE_OUT))
    return;
  animation_start = 0;
  animation_duration = animation.slide_time;
  opening = open;

  const uint16 f = animation.flags;
  int16 ax = 0, ay = 0, aw = 0, ah = 0;
  const bool area = (f & WMD_SLIDE_AREA) && !(f & WMD_SLIDE_SCREEN) && first_area_rect(&ax, &ay, &aw, &ah);
  const int screen = get_screen_of_point(x, y);
  int off_x = x, off_y = y;
  if (f & WMD_SLIDE_LEFT)
    off_x = (f & WMD_SLIDE_SCREEN) ? -width : area ? ax - width : x - width;
  else if (f & WMD_SLIDE_RIGHT)
    off_x = (f & WMD_SLIDE_SCREEN) ? get_screen_width(screen) : area ? ax + aw : x + width;
  if (f & WMD_SLIDE_TOP)
    off_y = (f & WMD_SLIDE_SCREEN) ? -height : area ? ay - height : y - height;
  else if (f & WMD_SLIDE_BOTTOM)
    off_y = (f & WMD_SLIDE_SCREEN) ? get_screen_height(screen) : area ? ay + ah : y + height;

  if (open) {
    slide_from_x = int16(off_x);
    slide_from_y = int16(off_y);
  } else {
    slide_to_x = int16(off_x);
    slide_to_y = int16(off_y);
    // A dialog whose fade jumped to 0 stays visible while it slides out.
    if (alpha == 0 && alpha_to == 0)
      alpha = alpha_to = 255;
  }
  base_move(slide_from_x, slide_from_y);
  if (visible)
    show(false);
}

void WM_DIALOG::close_animated(bool delete_it)
{
  if (alpha == 0 && alpha_to == 0)
    return;
  if (is_sliding() && !opening)
    return;
  delete_when_done = delete_it;
  set_fade_target(0);
  start_slide(false);
  immediate = false;
}

int WM_DIALOG::animate(bool popups)
{
  if (!visible && !dragging)
    return 0;
  const int base = WM_SCREEN_OBJECT::animate(popups);
  if (base != 0)
    return base;

  int result = 0;
  if (animation_step && (alpha != alpha_to || x != slide_to_x || y != slide_to_y)) {
    const uint32 now = animate_time;
    if (animation_start == 0)
      animation_start = now;
    const uint32 elapsed = now - animation_start;
    if (animation_duration > 0 && elapsed < uint32(animation_duration)) {
      const int32 e = int32(elapsed);
      alpha = uint8(alpha_from - e * (alpha_from - alpha_to) / animation_duration);
      int nx = x, ny = y;
      if (x != slide_to_x)
        nx = slide_from_x + e * (slide_to_x - slide_from_x) / animation_duration;
      if (y != slide_to_y)
        ny = slide_from_y + e * (slide_to_y - slide_from_y) / animation_duration;
      base_move(int16(nx), int16(ny));
    } else {
      alpha = alpha_to;
      base_move(slide_to_x, slide_to_y);
    }
    focus_seen = true;
    if (visible)
      show(false);
    result = 1;
  }

  // End of a close: hidden back at the rest position.
  if (drawn || !meets_pending_dirty(x, y, x + width - 1, y + height - 1)) {
    const bool at_end = alpha == alpha_to && x == slide_to_x && y == slide_to_y;
    const bool moved_away = (x != slide_from_x || y != slide_from_y) && !opening;
    if (at_end && (alpha == 0 || moved_away)) {
      base_move(slide_from_x, slide_from_y);
      slide_to_x = slide_from_x = x;
      slide_to_y = slide_from_y = y;
      hide(false, false);
      if (delete_when_done) {
        animation_step = true;
        return WMM_CLOSE_POPUP;
      }
    }
  }
  animation_step = result != 1;
  return result;
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

bool WM_DIALOG::can_drag_at(int16 px, int16 py)
{
  if (no_drag_left != -1 && no_drag_top != -1 && no_drag_right != -1 && no_drag_bottom != -1) {
    const int16 rx = get_x(), ry = get_y();
    if (px >= rx + no_drag_left && px <= rx + no_drag_right && py >= ry + no_drag_top && py <= ry + no_drag_bottom)
      return false;
  }
  if (title_contains_point(px, py))
    return true;
  if (hit_test(px, py) && !(body && body->child_hit_test(px, py)))
    return true;
  return false;
}

void WM_DIALOG::draw_outline(int16 at_x, int16 at_y)
{
  IMAGE* screen = wm_get_back_buffer();
  if (!screen)
    return;
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(screen);
  screen->set_clip_window(0, 0, int16(screen->width - 1), int16(screen->height - 1));
  screen->xor_rect(at_x, at_y, int16(at_x + width - 1), int16(at_y + height - 1), &drag_outline_colour);
  wm_detail::restore_clip(screen, saved);
}

int WM_DIALOG::monitor()
{
  if (redraw_next_frame) {
    if (visible)
      show(false);
    redraw_next_frame = false;
  }
  if (!visible && !dragging)
    return 0;

  lock_input_state();
  const int16 mx = input_state.mouse_x, my = input_state.mouse_y;
  const bool left = (input_state.mouse_buttons & 1) != 0;
  unlock_input_state();
  const uint8 target_before = alpha_to;

  // 3.
  if (close_on_outside_click && left && !hit_test(mx, my))
    close_animated(false);

  // 4. A floating menu whose focus lies on an entry of a visible row keeps it.
  if ((kind & WMK_FLOATING_MENU) && focus_object) {
    int16 column = 0, row = 0;
    WM_GRID* grid = find_grid(this);
    if (grid && grid->find_focus_cell(&column, &row, false))
      focus_seen = true;
  }

  // 5-6. Dragging.
  if (left) {
    if (dragging) {
      if (live_drag) {
        move_to(int16(mx + drag_offset_x), int16(my + drag_offset_y));
      } else {
        draw_outline(drag_position_x, drag_position_y);
        drag_position_x = int16(mx + drag_offset_x);
        drag_position_y = int16(my + drag_offset_y);
        draw_outline(drag_position_x, drag_position_y);
      }
    } else if (!button_was_down && draggable && can_drag_at(mx, my)) {
      dragging = true;
      drag_offset_x = int16(x - mx);
      drag_offset_y = int16(y - my);
      drag_position_x = x;
      drag_position_y = y;
      set_fade_target(animation.drag_alpha);
      if (!live_drag)
        draw_outline(drag_position_x, drag_position_y);
    }
  } else if (dragging) {
    dragging = false;
    set_fade_target(255);
    if (!live_drag) {
      draw_outline(drag_position_x, drag_position_y);
      move_to(drag_position_x, drag_position_y);
    }
  }

  // 7. The content gets no input while the dialog is dragged.
  if (dragging) {
    focus_seen = true;
    button_was_down = left;
    return 0;
  }

  // 8.
  if (alpha != alpha_to || is_sliding())
    focus_seen = true;
  button_was_down = left;
  if (!visible || target_before == 0)
    return 0;

  // 9.
  int result = WM_SCREEN_OBJECT::monitor();
  switch (result) {
    case WMM_CLOSE_DIALOG:
      close_animated(false);
      return WMM_NONE;
    case WMM_CLOSE_DIALOG_REFRESH_PAGE:
      close_animated(false);
      return WMM_REFRESH_PAGE;
    case WMM_CLOSE_DIALOG_REFRESH_ALL_PAGES:
      close_animated(false);
      return WMM_REFRESH_ALL_PAGES;
    default:
      break;
  }
  if (!visible)
    close_animated(false);
  return result;
}

void WM_DIALOG::hide(bool popups, bool children)
{
  if (!key_queue.keys)
    reset_key_buffer(10);
  if (discard_key_on_hide)
    get_last_key();
  if (is_sliding()) {
    const int16 rest_x = opening ? slide_to_x : slide_from_x;
    const int16 rest_y = opening ? slide_to_y : slide_from_y;
    base_move(rest_x, rest_y);
  }
  slide_from_x = slide_to_x = x;
  slide_from_y = slide_to_y = y;
  alpha = alpha_to;
  immediate = false;
  if (visible && !(kind & (WMK_MENU | WMK_FLOATING_MENU)) && backdrop_on())
    invalidate_screen(this);
  WM_SCREEN_OBJECT::hide(popups, children);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

bool WM_DIALOG::backdrop_on() const
{
  return backdrop_darken || backdrop_grey || (backdrop_blur && !no_blur_backdrop);
}

void WM_DIALOG::invalidate()
{
  if (backdrop_blur && !no_blur_backdrop && repaint_screen_while_dragging && dragging) {
    invalidate_screen(this);
    return;
  }
  WM_SCREEN_OBJECT::invalidate();
}

void WM_DIALOG::draw()
{
  if (!has_draw_rect() || !visible)
    return;
  if (plain_draw) {
    WM_SCREEN_OBJECT::draw();
    return;
  }
  IMAGE* screen = wm_get_back_buffer();
  if (!screen || !screen->has_pixels()) {
    WM_SCREEN_OBJECT::draw();
    return;
  }
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(screen);
  const int right = x + width - 1, bottom = y + height - 1;

  // 2. A blurred frame cut by the clip is drawn whole next frame.
  if ((frame_style.ssf_flags & ssf_blured_background) &&
      ((screen->clip_left > x && screen->clip_left <= right) || (screen->clip_right >= x && screen->clip_right < right) ||
       (screen->clip_top > y && screen->clip_top <= bottom) ||
       (screen->clip_bottom >= y && screen->clip_bottom < bottom)))
    redraw_next_frame = true;

  // 3. Backdrop over the display.
  if (is_popup(this) && !(kind & (WMK_MENU | WMK_FLOATING_MENU)) && backdrop_on()) {
    int16 dl = 0, dt = 0, dr = int16(screen->width - 1), db = int16(screen->height - 1);
    if (the_page_manager)
      the_page_manager->get_display_rect(&dl, &dt, &dr, &db);
    if (!drawn)
      screen->set_clip_window(0, 0, int16(screen->width - 1), int16(screen->height - 1));
    if (backdrop_grey)
      screen->make_grey_rect(dl, dt, dr, db);
    else if (backdrop_darken)
      screen->shade_rect(dl, dt, dr, db, 50);
    else
      screen->blur_rect(dl, dt, dr, db, 0, 0);
    wm_detail::restore_clip(screen, saved);
  }

  // 4. Clip for the slide.
  int16 ax = 0, ay = 0, aw = 0, ah = 0;
  if ((animation.flags & WMD_SLIDE_AREA) && first_area_rect(&ax, &ay, &aw, &ah))
    screen->narrow_clip_window(ax, ay, int16(ax + aw - 1), int16(ay + ah - 1));
  else if (!is_sliding() || (animation.flags & WMD_SLIDE_SCREEN))
    screen->narrow_clip_window(x, y, int16(right), int16(bottom));
  else if (opening)
    screen->narrow_clip_window(slide_to_x, slide_to_y, int16(slide_to_x + width - 1), int16(slide_to_y + height - 1));
  else
    screen->narrow_clip_window(slide_from_x, slide_from_y, int16(slide_from_x + width - 1),
                               int16(slide_from_y + height - 1));

  // 5. The opening animation starts with the first draw, unless the dialog
  // was closed before it was ever drawn (it must not come back).
  const bool closing = alpha_to == 0 || (is_sliding() && !opening);
  if (!drawn && in_draw_rect(this) && !closing) {
    set_fade_target(255);
    start_slide(true);
    immediate = false;
  }

  // 6. Opacity.
  if (alpha == 255) {
    WM_SCREEN_OBJECT::draw();
  } else if (alpha == 0) {
    needs_redraw = false;
    drawn = true;
  } else if (screen->clip_left == -1 || screen->clip_right < screen->clip_left) {
    // Nothing of the dialog is inside the clip.
    needs_redraw = false;
    drawn = true;
  } else {
    const int16 saved_dirty[4] = {screen->dirty_left, screen->dirty_top, screen->dirty_right, screen->dirty_bottom};
    screen->reset_dirty_rect();
    IMAGE background;
    background.setup(width, height);
    background.grab(x, y, screen, IMAGE_BLIT_COPY);
    WM_SCREEN_OBJECT::draw();
    if (screen->has_dirty_rect()) {
      snapshot.setup(width, height);
      snapshot.grab(x, y, screen, IMAGE_BLIT_COPY);
      background.put_to(x, y, screen, IMAGE_BLIT_COPY);
      snapshot.set_alpha(alpha, true, false);
      snapshot.put_to(x, y, screen, IMAGE_BLIT_BLEND);
    }
    if (saved_dirty[0] != -1 && saved_dirty[1] != -1 && saved_dirty[2] != -1 && saved_dirty[3] != -1)
      screen->add_dirty_rect(saved_dirty[0], saved_dirty[1], saved_dirty[2], saved_dirty[3]);
  }

  // 7.
  wm_detail::restore_clip(screen, saved);
}

void WM_DIALOG::render()
{
  if (alpha == 0)
    return;
  IMAGE* screen = wm_get_back_buffer();
  if (!screen)
    return;
  lock_input_state();
  const int16 x2 = int16(x + width - 1), y2 = int16(y + height - 1);
  const uint32 ssf = frame_style.ssf_flags;
  if (frame_images.is_loaded()) {
    if (ssf & ssf_blured_background)
      screen->blur_rect(x, y, x2, y2, 0, 0);
    frame_images.draw(x, y, x2, y2);
  } else {
    if (ssf & ssf_blured_background)
      screen->blur_rect(x, y, x2, y2, 0, 0);
    const int corners = (frame_style.shading_flags & WM_SHADE_CORNERS) >> 4;
    const ::colour bg = frame_style.bg_colour;
    const ::colour fading = frame_style.fading_colour;
    if (ssf & ssf_darkened_background) {
      if (corners)
        screen->fill_round_rect(x, y, x2, y2, -1, corners, &bg, nullptr, 50, IMAGE_ROUND_FILL_SHADE, true);
      else
        screen->shade_rect(x, y, x2, y2, 50);
    } else if (bg >> 24) {
      if (ssf & ssf_hfading) {
        if (corners)
          screen->fill_round_rect(x, y, x2, y2, -1, corners, &bg, &fading, 0, IMAGE_ROUND_FILL_GRADIENT_X, true);
        else
          screen->fill_gradient_x(x, y, x2, y2, &bg, &fading, true);
      } else if (ssf & ssf_vfading) {
        if (corners)
          screen->fill_round_rect(x, y, x2, y2, -1, corners, &bg, &fading, 0, IMAGE_ROUND_FILL_GRADIENT_Y, true);
        else
          screen->fill_gradient_y(x, y, x2, y2, &bg, &fading, true);
      } else if (corners) {
        screen->fill_round_rect(x, y, x2, y2, -1, corners, &bg, nullptr, 0, IMAGE_ROUND_FILL_SOLID, true);
      } else {
        screen->fill_rect(x, y, x2, y2, &bg, true);
      }
    }
    if (ssf & (ssf_indent_border | ssf_outstanding_border)) {
      const ::colour saved_outline = outline_colour;
      if (ssf & ssf_use_text_colour_for_outline)
        outline_colour = frame_style.fg_colour;
      uint16 flags = uint16(frame_style.shading_flags & ~WM_SHADE_SUNKEN);
      if (ssf & ssf_indent_border)
        flags |= WM_SHADE_SUNKEN;
      wm_draw_frame(screen, this, x, y, x2, y2, flags, &bg, frame_style.shading_type, -1);
      outline_colour = saved_outline;
    }
  }
  if (title) {
    title->move_to(int16(x + frame_style.border_left_gap), int16(y + frame_style.border_top_gap));
    title->resize(int16(width - frame_style.border_left_gap - frame_style.border_right_gap), title->height, true);
    show(false);
  }
  if (body) {
    body->resize(int16(width - frame_style.border_left_gap - frame_style.border_right_gap -
                       frame_style.cell_left_gap - frame_style.cell_right_gap),
                 get_body_height(), false);
    body->move_to(int16(x + frame_style.border_left_gap + frame_style.cell_left_gap),
                  int16(y + frame_style.border_top_gap + (title ? title->height + frame_style.cell_top_gap : 0)));
  }
  unlock_input_state();
}
