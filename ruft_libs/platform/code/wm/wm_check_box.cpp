// WM_CHECK_BOX: a mark button and a label button driven by the check box.
#include "wm/wm_check_box.h"

#include <algorithm>

#include "image.h"
#include "wm/wm_button.h"

bool wm_check_box_default_focusable = true;

namespace {

WM_STYLE_SET* default_style()
{
  static WM_STYLE_SET style;
  return &style;
}

bool is_set(::colour c)
{
  return (c >> 24) != 0;
}

// The mark's callback: a release over the mark or the label.
int toggle(WM_SCREEN_OBJECT* /*mark*/, void* data1, void* /*data2*/)
{
  WM_CHECK_BOX* box = static_cast<WM_CHECK_BOX*>(data1);
  box->set_checked(!box->checked);
  return box->fire_callback(box);
}

uint8 mark_state(WM_BUTTON* mark, void* /*data*/)
{
  return static_cast<WM_CHECK_BOX*>(mark->data1)->checked ? 1 : 0;
}

// The mark reacts to the whole check box: mark and label.
bool mark_hit(WM_BUTTON* mark, int16 px, int16 py, void* /*data1*/, void* /*data2*/)
{
  WM_CHECK_BOX* box = static_cast<WM_CHECK_BOX*>(mark->data1);
  return mark->contains_point(px, py) || (box->label_button && box->label_button->contains_point(px, py));
}

}  // namespace

WM_CHECK_BOX::WM_CHECK_BOX(int16 px, int16 py, WM_STYLE_SET* style, const char* label, WM_CALLBACK cb, void* d1,
                           void* d2)
    : WM_SCREEN_OBJECT(style ? style->visible != 0 : true, cb, d1, d2)
{
  build(px, py, -1, -1, style, label);
}

WM_CHECK_BOX::WM_CHECK_BOX(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style, const char* label,
                           WM_CALLBACK cb, void* d1, void* d2)
    : WM_SCREEN_OBJECT(style ? style->visible != 0 : true, cb, d1, d2)
{
  build(left, top, right, bottom, style, label);
}

WM_CHECK_BOX::~WM_CHECK_BOX()
{
  if (focus_object == mark_button || focus_object == label_button)
    focus_object = this;
  delete mark_button;
  mark_button = nullptr;
  delete label_button;
  label_button = nullptr;
}

void WM_CHECK_BOX::build(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style, const char* label)
{
  WM_STYLE_SET* s = style ? style : default_style();
  mark_size = s->y_spacing < 2 ? int16(0) : s->y_spacing;
  mark_gap = s->x_spacing;
  border_top = s->border_top_gap;
  border_left = s->border_left_gap;
  border_right = s->border_right_gap;
  border_bottom = s->border_bottom_gap;
  cell_top = s->cell_top_gap;
  cell_left = s->cell_left_gap;
  cell_right = s->cell_right_gap;
  cell_bottom = s->cell_bottom_gap;

  checked = false;
  focusable = wm_check_box_default_focusable;
  for (int16* gap : {&border_top, &border_left, &border_right, &border_bottom, &cell_top, &cell_left, &cell_right,
                     &cell_bottom})
    if (*gap < 0)
      *gap = 0;

  IMAGE* screen = wm_get_back_buffer();
  IMAGE fallback;
  if (!screen)
    screen = &fallback;
  const uint8 font = s->font_id == 255 ? screen->current_font : s->font_id;
  const int16 font_x = s->font_x_sz == -1 ? screen->current_font_width : s->font_x_sz;
  const int16 font_y = s->font_y_sz == -1 ? screen->current_font_height : s->font_y_sz;
  if (mark_gap < 0)
    mark_gap = int16(font_x / 2);

  int side = mark_size;
  if (bottom == -1) {
    if (side == 0)
      side = std::max(10, 2 * get_border_width(1) + font_y);
    bottom = int16(top + border_top + border_bottom + cell_top + cell_bottom + std::max<int>(font_y, side));
  } else if (side == 0) {
    side = bottom - top - border_top - border_bottom + 1;
  }
  if (right == -1) {
    const int text_width = label ? screen->get_text_width(font, font_x, font_y, label, -1) : 0;
    right = int16(left + text_width + side + mark_gap + border_left + border_right + cell_left + cell_right);
  }

  const int box_height = bottom - top + 1;
  int offset = (box_height - border_top - border_bottom - side) / 2;
  if (offset < 0) {
    side = std::max(10, box_height - border_top - border_bottom);
    offset = 0;
  }

  const int16 mx = int16(left + border_left), my = int16(top + border_top + offset);
  mark_button = new WM_BUTTON(mx, my, int16(mx + side), int16(my + side), &s->bg_colour, &s->fg_colour, "",
                              int8(font), font_x, font_y, WM_TRIGGER_NORMAL, 0, 15, &toggle, this, nullptr, true,
                              WM_EVENT_RELEASE);
  mark_button->first_parent = this;  // owned and driven here, never attached to a tree
  mark_button->state_callback = &mark_state;
  mark_button->state = checked ? 1 : 0;
  mark_button->focusable = false;
  mark_button->hit_callback = &mark_hit;

  label_button = new WM_BUTTON(int16(left + side + border_left + mark_gap + cell_left), int16(top + border_top + cell_top),
                               int16(right - cell_right - border_right), int16(bottom - cell_bottom - border_bottom),
                               nullptr, &s->fg_colour, label ? label : "", int8(font), font_x, font_y,
                               WM_TRIGGER_NORMAL, WM_BUTTON_LEFT_JUSTIFY, 0, nullptr, this, nullptr, true,
                               WM_EVENT_RELEASE);
  label_button->first_parent = this;
  label_button->gap_left = label_button->gap_right = label_button->gap_top = label_button->gap_bottom = 0;
  label_button->focusable = false;

  x = left;
  y = top;
  width = int16(right - left + 1);
  height = int16(box_height);
  kind |= WMK_CHECK_BOX;

  if (style && style->image_filename)
    mark_button->load_state_images(style->image_path, style->image_filename, style, true);

  if (s->ssf_flags & ssf_dont_resize_image)
    mark_button->flags |= WM_BUTTON_DONT_RESIZE_IMAGE;
  if (s->ssef_flags & ssef_dont_mask_click)
    mark_button->flags |= WM_BUTTON_DONT_MASK_CLICK;
  if (s->ssf_flags & ssf_wrap_text)
    label_button->flags |= WM_BUTTON_WRAP_TEXT;
  if (s->ssef_flags & ssef_use_highlight_ibox_for_focus) {
    mark_button->flags |= WM_BUTTON_HIGHLIGHT_FOR_FOCUS;
    label_button->flags |= WM_BUTTON_HIGHLIGHT_FOR_FOCUS;
  }
  if (s->ssef_flags & ssef_normal_disabled_text)
    mark_button->normal_disabled_text = label_button->normal_disabled_text = true;

  const struct {
    ::colour* field;
    ::colour value;
  } optional[] = {
      {&label_button->highlight_text_colour, s->highlight_text_colour},
      {&label_button->mouse_over_colour, s->mouse_over_colour},
      {&label_button->mouse_over_text_colour, s->mouse_over_text_colour},
      {&label_button->flashing_text_colour, s->flashing_text_colour},
      {&label_button->disabled_colour, s->disabled_colour},
      {&label_button->disabled_text_colour, s->disabled_text_colour},
      {&label_button->active_text_colour, s->active_text_colour},
  };
  for (const auto& o : optional)
    if (is_set(o.value))
      *o.field = o.value;
}

void WM_CHECK_BOX::set_checked(bool value)
{
  checked = value;
  if (mark_button) {
    mark_button->state = value ? 1 : 0;
    if (!mark_button->has_state_images())
      mark_button->set_title(value ? "X" : " ", false);
  }
  // Redrawn in place; a hidden check box stays hidden.
  if (visible)
    show(false);
}

template <typename FN>
int WM_CHECK_BOX::run_parts(FN fn)
{
  if (!visible)
    return 0;
  int result = 0;
  for (WM_BUTTON* part : {mark_button, label_button}) {
    if (!part)
      continue;
    const bool focused = focus_object == this;
    if (focused)
      focus_object = part;
    result = fn(part);
    if (focused && focus_object == part)
      focus_object = this;
    if (result != 0)
      break;
  }
  return result;
}

int WM_CHECK_BOX::monitor()
{
  return run_parts([](WM_BUTTON* part) { return part->monitor(); });
}

int WM_CHECK_BOX::animate(bool /*popups*/)
{
  return run_parts([](WM_BUTTON* part) { return part->animate(false); });
}

void WM_CHECK_BOX::render()
{
  run_parts([](WM_BUTTON* part) {
    part->render();
    return 0;
  });
}

void WM_CHECK_BOX::hide(bool popups, bool /*children*/)
{
  WM_SCREEN_OBJECT::hide(popups, true);
}

WM_SCREEN_OBJECT* WM_CHECK_BOX::find_object_at(int16 px, int16 py)
{
  return visible && WM_SCREEN_OBJECT::contains_point(px, py) ? this : nullptr;
}

void WM_CHECK_BOX::move_to(int16 new_x, int16 new_y)
{
  if (new_x == x && new_y == y)
    return;
  const int dx = new_x - x, dy = new_y - y;
  for (WM_BUTTON* part : {mark_button, label_button})
    if (part)
      part->move_to(int16(part->x + dx), int16(part->y + dy));
  WM_SCREEN_OBJECT::move_to(new_x, new_y);
}

void WM_CHECK_BOX::resize(int16 new_width, int16 new_height, bool /*with_children*/)
{
  if (fixed_size || !mark_button || !label_button)
    return;
  const int inner = new_height - border_top - border_bottom;
  int side = mark_size ? mark_size : inner;
  int offset = (inner - side) / 2;
  if (offset < 0) {
    side = std::max(10, inner);
    offset = 0;
  }
  mark_button->resize(int16(side), int16(side), false);
  mark_button->move_to(int16(x + border_left), int16(y + border_top + offset));
  label_button->resize(int16(new_width - cell_right - border_right - cell_left - mark_gap - border_left - side),
                       int16(new_height - cell_bottom - border_bottom - cell_top - border_top), true);
  label_button->move_to(int16(x + side + border_left + mark_gap + cell_left), int16(y + border_top + cell_top));
}

bool WM_CHECK_BOX::is_focusable()
{
  return focusable && ((mark_button && mark_button->enabled) || (label_button && label_button->enabled));
}
