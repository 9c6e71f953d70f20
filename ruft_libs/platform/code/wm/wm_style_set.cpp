// WM_STYLE_SET: defaults, copying, state images, the binary record and the
// small measurements widgets ask of their style.
#include "wm/wm_style_set.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "colour/colour.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "ibox.h"
#include "image.h"
#include "image_cache.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set_versions.h"
#include "wm_ptm_internal.h"

uint8 ibox_load_mode = 1;

namespace {

const char* const state_image_suffixes[WM_STYLE_STATE_IMAGE_COUNT] = {
    "",                    "_up",               "_down",           "_disabled",
    "_over",               "_active_up",        "_active_down",    "_active_disabled",
    "_active_over",        "_active_highlighted", "_highlighted",  "_over_highlighted",
    "_alternate",          "_y_spacing",        "_flashing",       "_dragging",
    "_bg",                 "_empty",            "_full",           "_bar",
    "_bar_disabled",       "_bar_over",         "_slider_up",      "_slider_down",
    "_slider_disabled",    "_slider_over",      "_less_up",        "_less_down",
    "_less_disabled",      "_less_over",        "_more_up",        "_more_down",
    "_more_disabled",      "_more_over"};

using ptm_io::copy_text;
using ptm_io::free_text;

// The sixteen int16 fields from font_x_sz to grid_two_tone_value, in record order.
int16 WM_STYLE_SET::* const int16_fields[16] = {
    &WM_STYLE_SET::font_x_sz,        &WM_STYLE_SET::font_y_sz,
    &WM_STYLE_SET::border_left_gap,  &WM_STYLE_SET::border_right_gap,
    &WM_STYLE_SET::border_top_gap,   &WM_STYLE_SET::border_bottom_gap,
    &WM_STYLE_SET::cell_left_gap,    &WM_STYLE_SET::cell_right_gap,
    &WM_STYLE_SET::cell_top_gap,     &WM_STYLE_SET::cell_bottom_gap,
    &WM_STYLE_SET::x_spacing,        &WM_STYLE_SET::y_spacing,
    &WM_STYLE_SET::scrollbar_button_width, &WM_STYLE_SET::scrollbar_slider_width,
    &WM_STYLE_SET::grid_scrollbar_width,   &WM_STYLE_SET::grid_two_tone_value};

// One whole value under the device's swap rule; a short read is a failure
// (the device's own value operations accept a partial transfer).
using ptm_io::get;

bool fail(DATA_DEVICE* device, const char* field)
{
  return ptm_io::fail(device, "WM_STYLE_SET", field);
}

}  // namespace

const char* wm_style_image_suffix(int slot)
{
  if (slot < 0 || slot >= WM_STYLE_STATE_IMAGE_COUNT)
    return nullptr;
  return state_image_suffixes[slot];
}

// ---------------------------------------------------------------------------
// Construction, defaults, copying
// ---------------------------------------------------------------------------

WM_STYLE_SET::WM_STYLE_SET()
{
  fg_colour = bg_colour = fading_colour = highlight_colour = highlight_text_colour = 0;
  active_colour = active_text_colour = shading_base_colour = 0;
  mouse_over_colour = mouse_over_text_colour = flashing_colour = flashing_text_colour = 0;
  disabled_colour = disabled_text_colour = underline_colour = 0;
  for (IBOX*& box : state_images)
    box = nullptr;
  image_filename = nullptr;
  name = nullptr;
  state_images_loaded = 0;
  set_defaults();
}

WM_STYLE_SET::WM_STYLE_SET(const WM_STYLE_SET& other) : WM_STYLE_SET()
{
  copy_from(&other);
}

WM_STYLE_SET& WM_STYLE_SET::operator=(const WM_STYLE_SET& other)
{
  copy_from(&other);
  return *this;
}

WM_STYLE_SET::~WM_STYLE_SET()
{
  free_text(image_filename);
  free_text(name);
  release_images();
}

void WM_STYLE_SET::set_defaults()
{
  std::memset(image_path, 0, sizeof(image_path));
  shading_type = 1;
  fg_colour = colour_from_argb(COLOUR_WHITE);
  bg_colour = colour_from_argb(COLOUR_BLACK);
  fading_colour = highlight_colour = highlight_text_colour = active_colour = 0;
  active_text_colour = shading_base_colour = mouse_over_colour = mouse_over_text_colour = 0;
  flashing_colour = flashing_text_colour = disabled_colour = disabled_text_colour = 0;
  underline_colour = 0;
  visible = 1;
  ssf_flags = WM_STYLE_DEFAULT_SSF;
  ssef_flags = 0;
  sssf_flags = WM_STYLE_DEFAULT_SSSF;
  shading_flags = 0x00FF;
  font_id = 255;
  font_x_sz = font_y_sz = -1;
  border_left_gap = border_right_gap = border_top_gap = border_bottom_gap = -1;
  cell_left_gap = cell_right_gap = cell_top_gap = cell_bottom_gap = -1;
  x_spacing = y_spacing = 1;
  scrollbar_button_width = 15;
  scrollbar_slider_width = 10;
  grid_scrollbar_width = 15;
  grid_two_tone_value = 20;
  free_text(image_filename);
  free_text(name);
  release_images();
}

void WM_STYLE_SET::release_images()
{
  // After the window manager's shut-down the image cache may already be gone.
  if (wm_shut_down)
    return;
  for (IBOX*& box : state_images) {
    if (box) {
      box->release();
      delete box;
      box = nullptr;
    }
  }
  state_images_loaded = 0;
}

void WM_STYLE_SET::set_image_filename(const char* text)
{
  // The new text may be the old one itself.
  char* copy = copy_text(text);
  free_text(image_filename);
  image_filename = copy;
}

void WM_STYLE_SET::set_name(const char* text)
{
  char* copy = copy_text(text);
  free_text(name);
  name = copy;
}

WM_STYLE_SET* WM_STYLE_SET::copy_from(const WM_STYLE_SET* other)
{
  if (!other || other == this)
    return this;

  std::memcpy(image_path, other->image_path, sizeof(image_path));
  image_path[WM_STYLE_IMAGE_PATH_SIZE - 1] = 0;
  shading_type = other->shading_type;
  fg_colour = other->fg_colour;
  bg_colour = other->bg_colour;
  fading_colour = other->fading_colour;
  highlight_colour = other->highlight_colour;
  highlight_text_colour = other->highlight_text_colour;
  active_colour = other->active_colour;
  active_text_colour = other->active_text_colour;
  shading_base_colour = other->shading_base_colour;
  mouse_over_colour = other->mouse_over_colour;
  mouse_over_text_colour = other->mouse_over_text_colour;
  flashing_colour = other->flashing_colour;
  flashing_text_colour = other->flashing_text_colour;
  disabled_colour = other->disabled_colour;
  disabled_text_colour = other->disabled_text_colour;
  underline_colour = other->underline_colour;
  visible = other->visible;
  ssf_flags = other->ssf_flags;
  ssef_flags = other->ssef_flags;
  sssf_flags = other->sssf_flags;
  shading_flags = other->shading_flags;
  font_id = other->font_id;
  for (int16 WM_STYLE_SET::* field : int16_fields)
    this->*field = other->*field;

  set_image_filename(other->image_filename);
  set_name(other->name);

  if (wm_shut_down)
    return this;
  release_images();
  for (int slot = 0; slot < WM_STYLE_STATE_IMAGE_COUNT; ++slot) {
    if (!other->state_images[slot])
      continue;
    IBOX* box = new (std::nothrow) IBOX(global_image_cache);
    if (box)
      box->copy_from(other->state_images[slot]);
    state_images[slot] = box;
  }
  state_images_loaded = other->state_images_loaded;
  return this;
}

// ---------------------------------------------------------------------------
// State images
// ---------------------------------------------------------------------------

bool WM_STYLE_SET::get_state_image_name(int slot, bool alternate, char* out) const
{
  const char* suffix = wm_style_image_suffix(slot);
  if (!out || !suffix || !image_filename)
    return false;
  if (alternate && slot == WM_SSI_ALTERNATE)
    suffix = "_alt";
  int n = std::snprintf(out, WM_STYLE_IMAGE_NAME_MAX + 1, "%s%s", image_filename, suffix);
  if (n < 0 || n > WM_STYLE_IMAGE_NAME_MAX) {
    out[0] = 0;
    return false;
  }
  return true;
}

void WM_STYLE_SET::load_state_images()
{
  if (!image_filename || wm_shut_down)
    return;
  release_images();

  char image_name[WM_STYLE_IMAGE_NAME_MAX + 1];
  if (!get_state_image_name(WM_SSI_PLAIN, false, image_name))
    format_message(&platform_debug_stream,
                   "Error: WM_STYLE_SET::load_state_images - image name too long: %s\n",
                   image_filename);

  IBOX* box = nullptr;
  for (int slot = 0; slot < WM_STYLE_STATE_IMAGE_COUNT; ++slot) {
    if (!box) {
      box = new (std::nothrow) IBOX(global_image_cache);
      if (!box)
        return;  // slots filled so far stay; images_loaded stays false
    }
    // A name past the limit is refused (reported once above); the slot stays empty.
    if (!get_state_image_name(slot, false, image_name))
      continue;
    box->load(image_path, image_name, ibox_load_mode);
    if (slot == WM_SSI_ALTERNATE && !box->is_loaded() &&
        get_state_image_name(slot, true, image_name))
      box->load(image_path, image_name, ibox_load_mode);
    if (box->is_loaded()) {
      state_images[slot] = box;
      box = nullptr;
    }
  }
  if (box) {
    box->release();
    delete box;
  }
  state_images_loaded = 1;
}

void WM_STYLE_SET::reload_state_images()
{
  if (!image_filename || !state_images_loaded || wm_shut_down)
    return;
  char image_name[WM_STYLE_IMAGE_NAME_MAX + 1];
  for (int slot = 0; slot < WM_STYLE_STATE_IMAGE_COUNT; ++slot) {
    IBOX* box = state_images[slot];
    if (!box || !box->is_loaded())
      continue;
    box->release();
    if (!get_state_image_name(slot, false, image_name))
      continue;
    box->load(image_path, image_name, ibox_load_mode);
    if (slot == WM_SSI_ALTERNATE && !box->is_loaded() &&
        get_state_image_name(slot, true, image_name))
      box->load(image_path, image_name, ibox_load_mode);
  }
}

// ---------------------------------------------------------------------------
// Measurements
// ---------------------------------------------------------------------------

int16 WM_STYLE_SET::get_text_width(IMAGE* target, const char* text) const
{
  if (!text)
    return 0;
  if (!target)
    target = wm_get_back_buffer();
  if (!target)
    return 0;
  int font = font_id == 255 ? target->current_font : font_id;
  int16 x_size = font_x_sz == -1 ? target->current_font_width : font_x_sz;
  int16 y_size = font_y_sz == -1 ? target->current_font_height : font_y_sz;
  return (int16)target->get_text_width(font, x_size, y_size, text, -1);
}

int16 WM_STYLE_SET::get_border_width_x() const
{
  int16 standard = WM_SCREEN_OBJECT::get_shading_border_width(shading_type);
  int left = border_left_gap == -1 ? standard : border_left_gap;
  int right = border_right_gap == -1 ? standard : border_right_gap;
  return (int16)(left + right);
}

int16 WM_STYLE_SET::get_border_width_y() const
{
  int16 standard = WM_SCREEN_OBJECT::get_shading_border_width(shading_type);
  int top = border_top_gap == -1 ? standard : border_top_gap;
  int bottom = border_bottom_gap == -1 ? standard : border_bottom_gap;
  return (int16)(top + bottom);
}

int16 WM_STYLE_SET::get_text_flags() const
{
  static const uint32 sources[8] = {ssf_shadow_text,       ssf_inset_text,
                                    ssf_chiseled_text,     ssf_top_align_text,
                                    ssf_bottom_align_text, ssf_left_justify_text,
                                    ssf_right_justify_text, ssf_reflect_text};
  int16 result = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (ssf_flags & sources[bit])
      result = (int16)(result | (1 << bit));
  return result;
}

// ---------------------------------------------------------------------------
// Binary record
// ---------------------------------------------------------------------------

bool read_counted_string(DATA_DEVICE* device, char** out)
{
  if (!out)
    return false;
  *out = nullptr;
  if (!device)
    return false;
  return device->get_counted_string(out);
}

bool read_colour(DATA_DEVICE* device, colour* out)
{
  if (!device || !out)
    return false;
  uint32 written = 0;
  if (!get(device, written))
    return false;
  *out = colour_from_argb(written);
  return true;
}

bool WM_STYLE_SET::get_from_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  int32 version = 0;
  if (!get(device, version))
    return fail(device, "version");
  if (version > WM_STYLE_SET_VERSION)
    version = WM_STYLE_SET_VERSION;

  free_text(image_filename);
  free_text(name);
  if (!read_counted_string(device, &image_filename) || !read_counted_string(device, &name))
    return fail(device, "texts");

  if (version >= WM_STYLE_SET_V_IMAGE_PATH) {
    char path[WM_STYLE_IMAGE_PATH_SIZE];
    if (!device->read_fully(path, WM_STYLE_IMAGE_PATH_SIZE))
      return fail(device, "image_path");
    path[WM_STYLE_IMAGE_PATH_SIZE - 1] = 0;
    std::memcpy(image_path, path, sizeof(image_path));
  } else {
    FOLDER folder;
    char path[WM_STYLE_IMAGE_PATH_SIZE] = {};
    if (!folder.get_from_data_device(device) || !folder.get_alias_text(path, sizeof(path)))
      return fail(device, "image_path");
    std::memset(image_path, 0, sizeof(image_path));
    std::memcpy(image_path, path, sizeof(image_path) - 1);
  }

  int32 type = 0;
  if (!get(device, type))
    return fail(device, "shading_type");
  shading_type = type;

  // Colours in record order; a colour the version lacks becomes "no colour".
  struct COLOUR_FIELD {
    colour* field;
    int32 since;
  } const colours[] = {
      {&fg_colour, WM_STYLE_SET_V_FIRST},
      {&bg_colour, WM_STYLE_SET_V_FIRST},
      {&fading_colour, WM_STYLE_SET_V_FIRST},
      {&highlight_colour, WM_STYLE_SET_V_FIRST},
      {&highlight_text_colour, WM_STYLE_SET_V_FIRST},
      {&active_colour, WM_STYLE_SET_V_FIRST},
      {&active_text_colour, WM_STYLE_SET_V_ACTIVE_TEXT},
      {&shading_base_colour, WM_STYLE_SET_V_FIRST},
      {&mouse_over_colour, WM_STYLE_SET_V_MOUSE_OVER},
      {&mouse_over_text_colour, WM_STYLE_SET_V_MOUSE_OVER},
      {&flashing_colour, WM_STYLE_SET_V_FLASHING},
      {&flashing_text_colour, WM_STYLE_SET_V_FLASHING_TEXT},
      {&disabled_colour, WM_STYLE_SET_V_DISABLED},
      {&disabled_text_colour, WM_STYLE_SET_V_DISABLED},
      {&underline_colour, WM_STYLE_SET_V_UNDERLINE}};
  for (const COLOUR_FIELD& c : colours) {
    if (version < c.since) {
      *c.field = 0;
      continue;
    }
    if (!read_colour(device, c.field))
      return fail(device, "colours");
  }

  uint8 byte = 0;
  if (!get(device, byte))
    return fail(device, "visible");
  visible = byte;
  uint32 word = 0;
  if (!get(device, word))
    return fail(device, "ssf_flags");
  ssf_flags = word;
  if (!get(device, word))
    return fail(device, "ssef_flags");
  ssef_flags = word;
  if (version >= WM_STYLE_SET_V_SSSF_FLAGS) {
    if (!get(device, byte))
      return fail(device, "sssf_flags");
    sssf_flags = byte;
  } else {
    sssf_flags = WM_STYLE_DEFAULT_SSSF;
  }
  uint16 half = 0;
  if (!get(device, half))
    return fail(device, "shading_flags");
  shading_flags = half;
  if (!get(device, byte))
    return fail(device, "font_id");
  font_id = byte;

  for (int16 WM_STYLE_SET::* field : int16_fields) {
    int16 value = 0;
    if (!get(device, value))
      return fail(device, "sizes and gaps");
    this->*field = value;
  }

  load_state_images();
  return true;
}

bool WM_STYLE_SET::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  if (!device->put_32bit(WM_STYLE_SET_VERSION) || !device->put_counted_string(image_filename) ||
      !device->put_counted_string(name))
    return false;

  // The text, then zeros: whatever followed the terminator never reaches the file.
  char path[WM_STYLE_IMAGE_PATH_SIZE] = {};
  size_t n = strnlen(image_path, WM_STYLE_IMAGE_PATH_SIZE - 1);
  std::memcpy(path, image_path, n);
  if (!device->put_bytes(path, WM_STYLE_IMAGE_PATH_SIZE) || !device->put_32bit(shading_type))
    return false;

  const colour colours[] = {fg_colour,          bg_colour,          fading_colour,
                            highlight_colour,   highlight_text_colour, active_colour,
                            active_text_colour, shading_base_colour, mouse_over_colour,
                            mouse_over_text_colour, flashing_colour, flashing_text_colour,
                            disabled_colour,    disabled_text_colour, underline_colour};
  for (colour c : colours)
    if (!device->put_colour(c))
      return false;

  if (!device->put_8bit(visible) || !device->put_32bit(ssf_flags) ||
      !device->put_32bit(ssef_flags) || !device->put_8bit(sssf_flags) ||
      !device->put_16bit(shading_flags) || !device->put_8bit(font_id))
    return false;

  for (int16 WM_STYLE_SET::* field : int16_fields)
    if (!device->put_16bit(this->*field))
      return false;
  return true;
}

// ---------------------------------------------------------------------------
// Default dialog style sets
// ---------------------------------------------------------------------------

WM_STYLE_SET default_dialog_frame_style;
WM_STYLE_SET default_dialog_title_style;
WM_STYLE_SET default_dialog_body_style;
bool dialog_default_styles_done = false;

void init_dialog_default_styles()
{
  if (dialog_default_styles_done)
    return;
  dialog_default_styles_done = true;

  WM_STYLE_SET& frame = default_dialog_frame_style;
  frame.shading_type = 4;
  frame.fg_colour = colour_from_argb(COLOUR_BLUE);
  frame.bg_colour = colour_from_argb(COLOUR_LIGHT_GREY);
  frame.shading_flags = (uint16)(frame.shading_flags & ~WM_SHADE_CORNERS);

  WM_STYLE_SET& title = default_dialog_title_style;
  title.shading_type = 4;
  title.fg_colour = colour_from_argb(COLOUR_BLACK);
  title.bg_colour = colour_from_argb(COLOUR_RED);

  WM_STYLE_SET& body = default_dialog_body_style;
  body.shading_type = 4;
  body.fg_colour = colour_from_argb(COLOUR_BLACK);
  body.bg_colour = colour_from_argb(COLOUR_LIGHT_GREY);
  body.highlight_colour = colour_from_argb(COLOUR_RED);
  body.highlight_text_colour = colour_from_argb(COLOUR_BLACK);
  body.ssf_flags = ssf_draw_border;
  body.shading_flags = (uint16)(body.shading_flags | WM_SHADE_CORNERS);
  body.border_left_gap = (int16)(body.border_left_gap + 5);
  body.border_right_gap = (int16)(body.border_right_gap + 5);
  body.border_top_gap = (int16)(body.border_top_gap + 5);
  body.border_bottom_gap = (int16)(body.border_bottom_gap + 5);
}
