// WM_SCREEN_OBJECT: trees of screen objects, popups, keyboard focus and the
// right-button handling shared by every object.
#include "wm/wm_screen_object.h"

#include "back_buffer.h"
#include "debug_tools/debug_stream.h"
#include "image.h"
#include "input.h"
#include "platform.h"
#include "wm/wm_draw.h"
#include "wm/wm_page_manager.h"
#include "wm_internal.h"

using wm_detail::list_append;
using wm_detail::list_contains;
using wm_detail::object_of;
using wm_detail::snapshot;

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------

WM_SCREEN_OBJECT* focus_object = nullptr;
bool focus_seen = false;
WM_SCREEN_OBJECT* right_pressed_object = nullptr;
bool popups_enabled = true;
uint8 flash_phase = 0;
uint32 animate_time = 0;
IMAGE* wm_back_buffer = nullptr;

namespace {

WM_PTM_DUMP_HOOK ptm_dump_hook = nullptr;

// in_draw_rect() for draw(), which has checked has_draw_rect() already. The
// getters are called in in_draw_rect's order; here, beside their base
// definitions, the compiler can inline them for objects that keep them.
inline bool overlaps_draw_rect(WM_SCREEN_OBJECT* object)
{
  const WM_DIRTY_RECT& r = dirty_rects[draw_index];
  const int ox = object->get_x(), oy = object->get_y();
  return ox <= r.right && ox + object->get_width() > r.left && oy <= r.bottom && oy + object->get_height() > r.top;
}

// Whether the child lies wholly outside the current area root's rectangle:
// such children are neither monitored nor animated.
bool culled_by_current_root(WM_SCREEN_OBJECT* child)
{
  if (child->layer < 0 || !the_page_manager || !the_page_manager->current_root)
    return false;
  WM_SCREEN_OBJECT* root = the_page_manager->current_root;
  const int rx = root->get_x(), ry = root->get_y();
  const int rw = root->get_width(), rh = root->get_height();
  const int cx = child->get_x(), cy = child->get_y();
  const int cw = child->get_width(), ch = child->get_height();
  return cx > rx + rw || cy > ry + rh || cx + cw < rx || cy + ch < ry;
}

// Layer an object takes when it leaves an owner (child or popup) without being deleted.
int16 detached_layer(const WM_SCREEN_OBJECT* owner)
{
  return owner->layer < -1 ? int16(-2 - owner->layer) : int16(0);
}

}  // namespace

IMAGE* wm_get_back_buffer()
{
  IMAGE* image = get_back_buffer(0);
  if (image)
    wm_back_buffer = image;
  return image;
}

IMAGE* wm_font_image()
{
  if (IMAGE* back_buffer = wm_get_back_buffer())
    return back_buffer;
  static IMAGE fallback;
  return &fallback;
}

void set_ptm_dump_hook(WM_PTM_DUMP_HOOK hook)
{
  ptm_dump_hook = hook;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

WM_SCREEN_OBJECT::WM_SCREEN_OBJECT(bool visible_in, WM_CALLBACK callback_in, void* data1_in, void* data2_in)
    : visible(visible_in), needs_redraw(visible_in), callback(callback_in), data1(data1_in), data2(data2_in)
{
  if (!wm_back_buffer)
    wm_back_buffer = get_back_buffer(0);
}

WM_SCREEN_OBJECT::~WM_SCREEN_OBJECT()
{
  if (parent) {
    debug_break();
    RUFT_STRING text = dump();
    format_message(&modules_debug_stream,
                   "ERROR!... WM_SCREEN_OBJECT: Object was deleted while still attached to parent.\n%s\n",
                   text.c_str());
  }
  if (!first_parent) {
    RUFT_STRING text = dump();
    format_message(&modules_debug_stream,
                   "WARNING!... WM_SCREEN_OBJECT: Object was deleted having never been attached to parent.\n%s\n",
                   text.c_str());
  }
  if (right_pressed_object == this)
    right_pressed_object = nullptr;
  if (focus_object == this) {
    focus_object = nullptr;
    if (focus_callback)
      focus_callback(this, focus_data);
  }
  delete_children(false, false, true);
  // A popup deleted by someone other than its owner must not stay listed.
  popup_list.remove(this);
}

// ---------------------------------------------------------------------------
// Visibility
// ---------------------------------------------------------------------------

void WM_SCREEN_OBJECT::show(bool with_children)
{
  visible = true;
  needs_redraw = true;
  invalidate();
  if (with_children)
    for (LLIST_NODE* node = children.last; node;) {
      LLIST_NODE* previous = node->previous;
      object_of(node)->show(with_children);
      node = previous;
    }
}

void WM_SCREEN_OBJECT::hide(bool popups, bool with_children)
{
  needs_redraw = false;
  drawn = false;
  if (!visible)
    return;
  if (popups)
    for (LLIST_NODE* node = popup_list.last; node;) {
      LLIST_NODE* previous = node->previous;
      object_of(node)->hide(false, false);
      node = previous;
    }
  if (with_children)
    for (LLIST_NODE* node = children.last; node;) {
      LLIST_NODE* previous = node->previous;
      object_of(node)->hide(false, false);
      node = previous;
    }
  visible = false;
  invalidate();
}

// ---------------------------------------------------------------------------
// Input and update passes
// ---------------------------------------------------------------------------

int WM_SCREEN_OBJECT::monitor()
{
  // A hidden focus object does not count as seen: its focus moves on at the
  // end of the frame.
  if (focus_object == this && visible)
    focus_seen = true;

  if (popups_enabled && popup_list.count > 0) {
    for (LLIST_NODE* node = popup_list.last; node; node = node->previous) {
      WM_SCREEN_OBJECT* popup = object_of(node);
      if (!popup || !popup->visible)
        continue;
      popups_enabled = false;
      if (popup->layer >= 0)
        popup->set_layer(int16(-2 - layer));
      int result = popup->monitor();
      popups_enabled = true;
      if (result == 4) {
        remove_popup(popup, true, false);
        return 0;
      }
      return result;
    }
  }

  if (!visible)
    return 0;

  for (LLIST_NODE* node = children.first; node;) {
    LLIST_NODE* next = node->next;
    WM_SCREEN_OBJECT* child = object_of(node);
    if (!culled_by_current_root(child)) {
      int result = child->monitor();
      if (result != 0)
        return result;
    }
    node = next;
  }

  if (!right_callback)
    return 0;

  lock_input_state();
  if (!key_queue.keys)
    reset_key_buffer(10);
  bool pressed = (input_state.mouse_buttons & 2) != 0;
  int16 px = input_state.mouse_x, py = input_state.mouse_y;
  const bool return_down = is_key_down(activation_key);
  if (focus_object == this && (return_down || activation_key_was_down) &&
      (is_key_down(OS_KEY_COMMAND) || is_key_down(OS_KEY_CONTROL))) {
    px = int16(x + width / 2);
    py = int16(y + height / 2);
    pressed = return_down;
  }
  activation_key_was_down = return_down;

  int result = 0;
  if (pressed) {
    if (!right_pressed_object && contains_point(px, py)) {
      right_pressed_object = this;
      set_focus();
      if (right_trigger == WM_RIGHT_ON_PRESS || right_trigger == WM_RIGHT_ON_BOTH)
        result = right_callback(this, right_data1, right_data2);
    }
  } else if (right_pressed_object == this) {
    right_pressed_object = nullptr;
    if (contains_point(px, py) && (right_trigger == WM_RIGHT_ON_RELEASE || right_trigger == WM_RIGHT_ON_BOTH))
      result = right_callback(this, right_data1, right_data2);
  }
  unlock_input_state();
  return result;
}

int WM_SCREEN_OBJECT::animate(bool popups)
{
  static bool in_pass = false;
  const bool outermost = !in_pass;
  if (outermost) {
    in_pass = true;
    const uint32 t = get_time_msec();
    animate_time = t;
    uint8 phase = uint8((t / 50) % 2);
    for (int k = 1; k <= 7; ++k)
      phase |= uint8(((t / (125u << (k - 1))) % 2) << k);
    flash_phase = phase;
  }

  int result = 0;
  if (popups) {
    for (WM_SCREEN_OBJECT* popup : snapshot(popup_list)) {
      if (!list_contains(popup_list, popup))
        continue;  // removed by an earlier popup of this walk
      int r = popup->animate(false);
      if (r == 4) {
        remove_popup(popup, true, false);
        continue;
      }
      if (r != 0) {
        result = r;
        break;
      }
    }
  } else if (visible) {
    for (LLIST_NODE* node = children.first; node;) {
      LLIST_NODE* next = node->next;
      WM_SCREEN_OBJECT* child = object_of(node);
      if (!culled_by_current_root(child)) {
        int r = child->animate(false);
        if (r != 0) {
          result = r;
          break;
        }
      }
      node = next;
    }
  }

  if (outermost)
    in_pass = false;
  return result;
}

// ---------------------------------------------------------------------------
// Hit testing and searching
// ---------------------------------------------------------------------------

bool WM_SCREEN_OBJECT::contains_point(int16 px, int16 py)
{
  if (!visible)
    return false;
  return hit_test(px, py) || child_hit_test(px, py);
}

bool WM_SCREEN_OBJECT::hit_test(int16 px, int16 py)
{
  if (!visible)
    return false;
  const int left = x - hit_margin_x, right = x + width + 2 * hit_margin_x;
  const int top = y - hit_margin_y, bottom = y + height + 2 * hit_margin_y;
  return left <= px && px < right && top <= py && py < bottom;
}

bool WM_SCREEN_OBJECT::child_hit_test(int16 px, int16 py)
{
  for (LLIST_NODE* node = children.first; node; node = node->next) {
    WM_SCREEN_OBJECT* child = object_of(node);
    if (child->visible && child->contains_point(px, py))
      return true;
  }
  return false;
}

WM_SCREEN_OBJECT* WM_SCREEN_OBJECT::find_object_at(int16 px, int16 py)
{
  if (!visible || !contains_point(px, py))
    return nullptr;
  WM_SCREEN_OBJECT* found = this;
  for (LLIST_NODE* node = children.first; node; node = node->next) {
    WM_SCREEN_OBJECT* child = object_of(node);
    if (!child->visible)
      continue;
    if (WM_SCREEN_OBJECT* hit = child->find_object_at(px, py))
      found = hit;
  }
  return found;
}

WM_SCREEN_OBJECT* WM_SCREEN_OBJECT::find_object(WM_OBJECT_PREDICATE predicate, void* argument)
{
  if (!visible)
    return nullptr;
  if (predicate && predicate(this, argument))
    return this;
  for (LLIST_NODE* node = children.first; node; node = node->next) {
    WM_SCREEN_OBJECT* child = object_of(node);
    if (!child->visible)
      continue;
    if (WM_SCREEN_OBJECT* hit = child->find_object(predicate, argument))
      return hit;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

void WM_SCREEN_OBJECT::move_to(int16 new_x, int16 new_y)
{
  if (new_x == x && new_y == y)
    return;
  for (LLIST_NODE* node = children.first; node; node = node->next) {
    WM_SCREEN_OBJECT* child = object_of(node);
    child->move_to(int16(new_x + child->get_x() - x), int16(new_y + child->get_y() - y));
  }
  if (visible) {
    invalidate();
    x = new_x;
    y = new_y;
    invalidate();
  } else {
    x = new_x;
    y = new_y;
  }
}

void WM_SCREEN_OBJECT::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (fixed_size || (new_width == width && new_height == height))
    return;
  if (visible)
    invalidate();
  if (with_children) {
    for (LLIST_NODE* node = children.first; node; node = node->next) {
      WM_SCREEN_OBJECT* child = object_of(node);
      int cw = child->get_width(), ch = child->get_height();
      switch (child->resize_mode) {
        case WM_RESIZE_PROPORTIONAL: {
          // A parent without width (height) gives no proportion: that axis stays.
          int cx = child->get_x(), cy = child->get_y();
          int nx = width != 0 ? x + (cx - x) * new_width / width : cx;
          int ny = height != 0 ? y + (cy - y) * new_height / height : cy;
          child->move_to(int16(nx), int16(ny));
          if (width != 0)
            cw = cw * new_width / width;
          if (height != 0)
            ch = ch * new_height / height;
          break;
        }
        case WM_RESIZE_CUT_TO_PARENT: {
          const int over_x = child->get_x() + cw - (x + width);
          const int over_y = child->get_y() + ch - (y + height);
          if (over_x > 0)
            cw -= over_x;
          if (over_y > 0)
            ch -= over_y;
          break;
        }
        default:
          cw = cw + new_width - width;
          ch = ch + new_height - height;
          break;
      }
      child->resize(int16(cw), int16(ch), with_children);
    }
  }
  width = new_width;
  height = new_height;
  if (visible)
    invalidate();
}

void WM_SCREEN_OBJECT::set_layer(int16 new_layer)
{
  layer = new_layer;
  for (LLIST_NODE* node = children.first; node; node = node->next)
    object_of(node)->set_layer(new_layer);
}

bool has_screen_object_id(WM_SCREEN_OBJECT* object, void* argument)
{
  if (!object || !argument)
    return false;
  const int32 id = *static_cast<const int32*>(argument);
  return id != 0 && object->screen_object_id == id;
}

int16 WM_SCREEN_OBJECT::get_x() { return x; }
int16 WM_SCREEN_OBJECT::get_y() { return y; }
int16 WM_SCREEN_OBJECT::get_width() { return width; }
int16 WM_SCREEN_OBJECT::get_height() { return height; }

// ---------------------------------------------------------------------------
// Children and popups
// ---------------------------------------------------------------------------

void WM_SCREEN_OBJECT::set_parent(WM_SCREEN_OBJECT* new_parent)
{
  if (new_parent)
    first_parent = new_parent;
  if (parent && new_parent) {
    RUFT_STRING text = dump();
    format_message(&modules_debug_stream, "ERROR!... WM_SCREEN_OBJECT: Object was attached to a second parent.\n%s\n",
                   text.c_str());
  }
  parent = new_parent;
}

void WM_SCREEN_OBJECT::add_child(WM_SCREEN_OBJECT* object, bool relative)
{
  if (!object)
    return;
  if (relative)
    object->move_to(int16(object->get_x() + x), int16(object->get_y() + y));
  object->set_layer(layer);
  list_append(children, object);
  object->set_parent(this);
  if (object->visible && drawn)
    object->invalidate();
}

void WM_SCREEN_OBJECT::remove_child(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative)
{
  if (!object || !list_contains(children, object))
    return;
  children.remove(object);
  object->hide(false, false);
  object->parent = nullptr;
  if (delete_it && !object->keep) {
    delete object;
    return;
  }
  object->set_layer(detached_layer(this));
  if (make_relative)
    object->move_to(int16(object->get_x() - x), int16(object->get_y() - y));
}

void WM_SCREEN_OBJECT::add_popup(WM_SCREEN_OBJECT* object, bool relative)
{
  if (!object)
    return;
  if (relative)
    object->move_to(int16(object->get_x() + x), int16(object->get_y() + y));
  object->set_layer(layer < 0 ? layer : int16(-2 - layer));
  list_append(popup_list, object);
  object->set_parent(this);
  if (object->visible && drawn)
    object->invalidate();
}

void WM_SCREEN_OBJECT::remove_popup(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative)
{
  if (!object || !list_contains(popup_list, object))
    return;
  popup_list.remove(object);
  invalidate();
  object->parent = nullptr;
  if (delete_it && !object->keep) {
    delete object;
    return;
  }
  object->set_layer(detached_layer(this));
  if (make_relative)
    object->move_to(int16(object->get_x() - x), int16(object->get_y() - y));
}

void WM_SCREEN_OBJECT::delete_children(bool popups, bool /*flag2*/, bool with_children)
{
  if (popups) {
    // Each popup leaves the list before it is deleted, so a destructor that
    // removes further popups always sees a consistent list.
    while (popup_list.last) {
      WM_SCREEN_OBJECT* popup = object_of(popup_list.last);
      popup_list.remove_node(popup_list.last);
      if (!popup)
        continue;
      popup->parent = nullptr;
      if (popup->keep)
        popup->hide(false, false);
      else
        delete popup;
    }
  }
  if (with_children) {
    while (children.last) {
      WM_SCREEN_OBJECT* child = object_of(children.last);
      children.remove_node(children.last);
      if (!child)
        continue;
      if (!popups)
        popup_list.remove(child);
      child->parent = nullptr;
      if (child->keep)
        child->hide(false, false);
      else
        delete child;
    }
  }
  if (visible)
    invalidate();
}

// ---------------------------------------------------------------------------
// Focus and state
// ---------------------------------------------------------------------------

bool WM_SCREEN_OBJECT::is_focusable()
{
  return focusable;
}

void WM_SCREEN_OBJECT::set_focus()
{
  if (!is_focusable() || focus_object == this || !visible)
    return;
  WM_SCREEN_OBJECT* previous = focus_object;
  focus_object = this;
  if (previous) {
    if (previous->visible)
      previous->show(false);
    if (previous->focus_callback)
      previous->focus_callback(previous, previous->focus_data);
    if (!focus_object) {
      focus_seen = true;
      return;
    }
  }
  if (visible)
    show(false);
  if (focus_callback)
    focus_callback(this, focus_data);
  focus_seen = true;
}

void WM_SCREEN_OBJECT::release_focus()
{
  if (focus_object != this)
    return;
  focus_object = nullptr;
  if (focus_callback)
    focus_callback(this, focus_data);
}

void WM_SCREEN_OBJECT::set_state(uint8 new_state)
{
  if (visible)
    show(false);
  state = new_state;
}

int WM_SCREEN_OBJECT::fire_callback(WM_SCREEN_OBJECT* object)
{
  return callback ? callback(object, data1, data2) : 0;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void WM_SCREEN_OBJECT::draw()
{
  if (!has_draw_rect() || !visible)
    return;
  static bool in_draw = false;
  const bool outermost = !in_draw;
  IMAGE* back_buffer = wm_get_back_buffer();
  wm_detail::SAVED_CLIP saved{};
  if (outermost) {
    in_draw = true;
    if (back_buffer) {
      saved = wm_detail::save_clip(back_buffer);
      const WM_DIRTY_RECT& r = dirty_rects[draw_index];
      back_buffer->narrow_clip_window(r.left, r.top, r.right, r.bottom);
    }
  }

  if (overlaps_draw_rect(this) && get_width() > 0 && get_height() > 0) {
    render();
    needs_redraw = false;
    drawn = true;
  } else if (needs_redraw) {
    needs_redraw = false;
    drawn = true;
  }

  for (LLIST_NODE* node = children.first; node;) {
    LLIST_NODE* next = node->next;
    // Every drawn rectangle walks the whole tree: fetch the next child's list
    // item and node ahead while this child draws.
    if (next) {
      __builtin_prefetch(next->item);
      __builtin_prefetch(next->next);
    }
    WM_SCREEN_OBJECT* child = object_of(node);
    if (!list_contains(popup_list, child))
      child->draw();
    node = next;
  }

  if (outermost) {
    if (back_buffer)
      wm_detail::restore_clip(back_buffer, saved);
    in_draw = false;
  }
}

void WM_SCREEN_OBJECT::draw_popups()
{
  if (!has_draw_rect())
    return;
  for (WM_SCREEN_OBJECT* popup : snapshot(popup_list)) {
    if (popup->layer >= 0)
      popup->set_layer(int16(-2 - layer));
    popup->draw();
  }
}

void WM_SCREEN_OBJECT::render() {}

// ---------------------------------------------------------------------------
// Popup queries
// ---------------------------------------------------------------------------

int16 WM_SCREEN_OBJECT::count_visible_popups()
{
  int16 n = 0;
  for (LLIST_NODE* node = popup_list.first; node; node = node->next)
    if (object_of(node)->visible)
      ++n;
  return n;
}

int16 WM_SCREEN_OBJECT::top_popup_layer()
{
  for (LLIST_NODE* node = popup_list.last; node; node = node->previous)
    if (object_of(node)->visible)
      return object_of(node)->layer;
  return -1;
}

bool WM_SCREEN_OBJECT::is_popup(const WM_SCREEN_OBJECT* object)
{
  return object && list_contains(popup_list, object);
}

WM_SCREEN_OBJECT* WM_SCREEN_OBJECT::top_visible_popup(uint64 kind_mask)
{
  for (LLIST_NODE* node = popup_list.last; node; node = node->previous) {
    WM_SCREEN_OBJECT* popup = object_of(node);
    if (popup->visible && (popup->kind & kind_mask) == kind_mask)
      return popup;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Borders and reports
// ---------------------------------------------------------------------------

int16 WM_SCREEN_OBJECT::get_border_width(int32 type)
{
  if (type == 1)
    type = shading_type;
  return get_shading_border_width(type);
}

int16 WM_SCREEN_OBJECT::get_shading_border_width(int32 type)
{
  if (type == 1)
    type = WM_DEFAULT_SHADING_TYPE;
  static const int16 widths[] = {3, 1, 1, 2, 2, 3, 3, 4};  // types 2..9
  if (type >= 2 && type <= 9)
    return widths[type - 2];
  return 0;
}

RUFT_STRING WM_SCREEN_OBJECT::get_kind_names()
{
  static const char* const names[34] = {
      "Manager", "Button", "Menu", "Image", "Script", "Dialog", "About", "Scollbar", "Numpad",
      "File Select", "Colour Select", "Flags Select", "Grid", "Manager", nullptr, "List Box",
      "Text Window", "Progress Bar", "Progress Bar Dialog", "Animation", "Ticker", "Vidiprinter",
      "Floating Menu", "Keyboard", "Keyboard Dialog", "Range Selector", "Text Edit Dialog",
      "Check Box", "Custom Object", "Typing Script", "Number Selector", nullptr,
      "Text Edit Box Dialog", "Select"};
  RUFT_STRING out;
  out.set("");
  bool any = false;
  auto add = [&](const char* name) {
    if (any)
      out.append(", ");
    out.append(name);
    any = true;
  };
  for (int bit = 0; bit < 34; ++bit) {
    if (!(kind & (1ull << bit)) || !names[bit])
      continue;
    add(names[bit]);
    if (bit == 11)
      add("Select");
  }
  return out;
}

RUFT_STRING WM_SCREEN_OBJECT::dump()
{
  RUFT_STRING out;
  out.set("Oject type: ");
  out.append(get_kind_names());
  out.append("\n");
  out.append("\tVisible: ");
  out.append(visible ? "Yes" : "No");
  out.append("\n");
  out.append_format("\tPosition: (%d,%d)\n", x, y);
  out.append_format("\tSize: %dx%d\n", width, height);
  if (!ptm_info) {
    out.append("\tPTM created?: No\n");
    return out;
  }
  WM_PTM_DUMP_TEXT text{"", "", nullptr};
  if (ptm_dump_hook)
    ptm_dump_hook(ptm_info, &text);
  out.append("\tPTM created?: Yes\n");
  out.append("\tPTM Text: ");
  out.append(text.text ? text.text : "");
  out.append("\n\tPTM Discription: ");
  out.append(text.description ? text.description : "");
  out.append("\n");
  if (text.style_set_name) {
    out.append("\tPTM Styleset: ");
    out.append(text.style_set_name);
    out.append("\n");
  }
  return out;
}
