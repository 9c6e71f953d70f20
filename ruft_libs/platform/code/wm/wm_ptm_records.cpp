// The page tool manager's list records: fonts, images, colours, constants,
// objects, pages, areas and dialogs, read in every file version and written
// in the layout of ptm_write_version.
#include <cstdio>
#include <cstring>
#include <new>

#include "colour/colour.h"
#include "data_fields.h"
#include "folder.h"
#include "font_system.h"
#include "image_cache.h"
#include "input.h"
#include "wm/wm_ptm.h"
#include "wm/wm_screen_object.h"
#include "wm_ptm_internal.h"
#include "wm/wm_ptm_versions.h"

using namespace ptm_io;

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------

namespace ptm_io {

bool fail(DATA_DEVICE* device, const char* record, const char* field)
{
  if (device)
    device->set_error(true);
  format_message(&modules_debug_stream, "%s::get_from_data_device - unable to read %s\n", record,
                 field);
  return false;
}

bool check_count(DATA_DEVICE* device, int32 n, int32 min_bytes, const char* record)
{
  if (device->can_hold(n, min_bytes))
    return true;
  format_message(&modules_debug_stream, "%s - record count %d does not fit the %lld bytes left\n",
                 record, (int)n, (long long)device->remaining());
  device->set_error(true);
  return false;
}

char* copy_text(const char* text)
{
  if (!text || !*text)
    return nullptr;
  size_t n = std::strlen(text);
  char* copy = new (std::nothrow) char[n + 1];
  if (copy)
    std::memcpy(copy, text, n + 1);
  return copy;
}

void replace_text(char*& slot, const char* text)
{
  if (slot == text || (slot && text && std::strcmp(slot, text) == 0))
    return;
  char* copy = copy_text(text);
  free_text(slot);
  slot = copy;
}

}  // namespace ptm_io

bool write_counted_string(DATA_DEVICE* device, const char* text)
{
  if (!device)
    return false;
  return device->put_counted_string(text && *text ? text : nullptr);
}

bool write_colour(DATA_DEVICE* device, const uint32* value)
{
  if (!device || !value)
    return false;
  return device->put_colour(*value);
}

namespace {

WM_PTM_APP_INFO* lookup_lists()
{
  return reinterpret_cast<WM_PTM_APP_INFO*>(ptm_lookup_manager);
}

WM_PTM_APP_INFO* current_lists()
{
  return reinterpret_cast<WM_PTM_APP_INFO*>(ptm_current_manager);
}

// A stored 2048-byte path: as it is from version 16, a FOLDER record
// (marker byte and alias text) in versions 10-15, nothing before.
bool read_path(DATA_DEVICE* device, char* path, int16 version)
{
  if (version >= WM_PTM_V_FIXED_PATHS)
    return device->read_fully(path, WM_PTM_PATH_SIZE);
  if (version >= WM_PTM_V_FOLDER_PATHS) {
    FOLDER folder;
    if (!folder.get_from_data_device(device))
      return false;
    char alias[FOLDER_PATH_SIZE] = {};
    folder.get_alias_text(alias, sizeof(alias));
    std::memset(path, 0, WM_PTM_PATH_SIZE);
    std::memcpy(path, alias, WM_PTM_PATH_SIZE - 1);
  }
  return true;
}

bool write_path(DATA_DEVICE* device, const char* path, int16 version)
{
  if (version >= WM_PTM_V_FIXED_PATHS)
    return device->put_bytes(path, WM_PTM_PATH_SIZE);
  if (version >= WM_PTM_V_FOLDER_PATHS) {
    char text[WM_PTM_PATH_SIZE + 1];
    std::memcpy(text, path, WM_PTM_PATH_SIZE);
    text[WM_PTM_PATH_SIZE] = 0;
    FOLDER folder;
    if (text[0] == '/')
      folder.set_path(text);
    else if (text[0])
      folder.set(text);
    return folder.put_to_data_device(device);
  }
  return true;
}

// The path field as a terminated text (a field without terminator ends at its last byte).
void path_text(const char* field, char* out)
{
  std::memcpy(out, field, WM_PTM_PATH_SIZE);
  out[WM_PTM_PATH_SIZE] = 0;
}

void set_path_field(char* field, const char* path)
{
  std::memset(field, 0, WM_PTM_PATH_SIZE);
  if (path)
    std::strncpy(field, path, WM_PTM_PATH_SIZE - 1);
}

// A failed step of a record transfer: a read reports the field and sets the
// device's error flag; a write just fails.
bool failed_step(DATA_DEVICE* device, bool writing, const char* record, const char* field)
{
  return writing ? false : fail(device, record, field);
}

// The start of font and image records: the record's name, its file's name
// and the folder path.
bool transfer_file_reference(DATA_DEVICE* device, bool writing, char*& name, char*& file_name,
                             char* folder_path, int16 v, const char* me)
{
  DATA_FIELDS f(device, writing);
  if (!f.counted_text(name).counted_text(file_name).ok())
    return failed_step(device, writing, me, "names");
  if (!(writing ? write_path(device, folder_path, v) : read_path(device, folder_path, v)))
    return failed_step(device, writing, me, "folder path");
  return true;
}

// Minimum on-file size of an object record, for count plausibility.
constexpr int32 k_min_object_bytes = 24;
// Children nest this deep at most: a damaged file must not run the
// recursive reader (and the destructors after it) off the stack.
constexpr int32 k_max_child_depth = 64;
int32 child_depth = 0;

// Replaces a record array with n default records (none for 0). False for a
// negative n or a failed allocation, which leave the array empty.
template <typename RECORD>
bool replace_records(RECORD*& records, int32& count, int32 n)
{
  delete[] records;
  records = nullptr;
  count = 0;
  if (n < 0)
    return false;
  if (n == 0)
    return true;
  records = new (std::nothrow) RECORD[(size_t)n];
  if (!records)
    return false;
  count = n;
  return true;
}

// A counted list of records: the int32 count (checked against the bytes the
// device has left), then each record. what names the list in messages.
template <typename RECORD>
bool read_records(DATA_DEVICE* device, RECORD*& records, int32& count, int32 min_bytes,
                  const char* me, const char* count_field, const char* what)
{
  int32 n = 0;
  if (!get(device, n))
    return fail(device, me, count_field);
  if (!check_count(device, n, min_bytes, me))
    return false;
  if (!replace_records(records, count, n) || count != n) {
    char field[64];
    std::snprintf(field, sizeof(field), "%s (allocation)", what);
    return fail(device, me, field);
  }
  for (int32 i = 0; i < n; ++i)
    if (!records[i].get_from_data_device(device))
      return false;
  return true;
}

template <typename RECORD>
bool write_records(DATA_DEVICE* device, RECORD* records, int32 count)
{
  if (!put(device, count))
    return false;
  for (int32 i = 0; i < count; ++i)
    if (!records[i].put_to_data_device(device))
      return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// WM_PTM_FONT_INFO
// ---------------------------------------------------------------------------

WM_PTM_FONT_INFO::WM_PTM_FONT_INFO()
{
  set_path_field(folder_path, "$FONTDATA");
}

WM_PTM_FONT_INFO::~WM_PTM_FONT_INFO()
{
  release_font();
  free_text(name);
  free_text(file_name);
}

void WM_PTM_FONT_INFO::reset()
{
  release_font();
  free_text(name);
  free_text(file_name);
  set_path_field(folder_path, "$FONTDATA");
}

void WM_PTM_FONT_INFO::set_name(const char* text) { replace_text(name, text); }
void WM_PTM_FONT_INFO::set_file_name(const char* text) { replace_text(file_name, text); }
void WM_PTM_FONT_INFO::set_folder_path(const char* path) { set_path_field(folder_path, path); }

void WM_PTM_FONT_INFO::release_font()
{
  if (font_id != 255 && FONT_SYSTEM::is_ready())
    FONT_SYSTEM::release_font(font_id);
  font_id = 255;
}

bool WM_PTM_FONT_INFO::load_font()
{
  const uint8 wanted = font_id;
  // Our own slot is taken by ourselves; give it back before loading again.
  if (font_id != 255 && FONT_SYSTEM::is_ready())
    FONT_SYSTEM::release_font(font_id);
  font_id = 255;
  if (!file_name)
    return false;
  char path[WM_PTM_PATH_SIZE + 1];
  path_text(folder_path, path);
  FOLDER folder;
  if (path[0] == '/')
    folder.set_path(path);
  else
    folder.set(path);
  int slot = FONT_SYSTEM::load_font(file_name, name, wanted, &folder);
  if (slot < 0 && wanted != 255)
    slot = FONT_SYSTEM::load_font(file_name, name, 255, &folder);
  font_id = slot < 0 || slot > 254 ? 255 : (uint8)slot;
  return font_id != 255;
}

namespace {

bool transfer_font_info(WM_PTM_FONT_INFO& r, DATA_DEVICE* device, bool writing, int16 v)
{
  if (v < WM_PTM_V_LISTS)
    return true;
  if (!transfer_file_reference(device, writing, r.name, r.file_name, r.folder_path, v,
                               "WM_PTM_FONT_INFO"))
    return false;
  DATA_FIELDS f(device, writing);
  if (v >= WM_PTM_V_FONT_ID && !f.u8(r.font_id).ok())
    return failed_step(device, writing, "WM_PTM_FONT_INFO", "font id");
  return true;
}

}  // namespace

bool WM_PTM_FONT_INFO::get_from_data_device(DATA_DEVICE* device)
{
  reset();
  if (!device || !transfer_font_info(*this, device, false, ptm_file_version))
    return false;
  if (ptm_file_version >= WM_PTM_V_LISTS)
    load_font();
  return true;
}

bool WM_PTM_FONT_INFO::put_to_data_device(DATA_DEVICE* device)
{
  return device && transfer_font_info(*this, device, true, ptm_write_version);
}

// ---------------------------------------------------------------------------
// WM_PTM_IMAGE_INFO
// ---------------------------------------------------------------------------

WM_PTM_IMAGE_INFO::WM_PTM_IMAGE_INFO()
{
  set_path_field(folder_path, "$DATA/images");
}

WM_PTM_IMAGE_INFO::~WM_PTM_IMAGE_INFO()
{
  release_image();
  free_text(name);
  free_text(file_name);
}

void WM_PTM_IMAGE_INFO::reset()
{
  release_image();
  free_text(name);
  free_text(file_name);
  set_path_field(folder_path, "$DATA/images");
}

void WM_PTM_IMAGE_INFO::set_name(const char* text) { replace_text(name, text); }
void WM_PTM_IMAGE_INFO::set_file_name(const char* text) { replace_text(file_name, text); }
void WM_PTM_IMAGE_INFO::set_folder_path(const char* path) { set_path_field(folder_path, path); }

void WM_PTM_IMAGE_INFO::release_image()
{
  // The image always comes from the global cache. When the cache was emptied
  // meanwhile the image went with it and must not be touched.
  if (image && global_image_cache && global_image_cache->get_entry_count() > 0)
    global_image_cache->release_image(&image);
  image = nullptr;
}

IMAGE* WM_PTM_IMAGE_INFO::load_image()
{
  release_image();
  if (!file_name || !global_image_cache)
    return nullptr;
  char path[WM_PTM_PATH_SIZE + 1];
  path_text(folder_path, path);
  image = global_image_cache->get_image(path, file_name, -1, -1, 0);
  return image;
}

bool WM_PTM_IMAGE_INFO::get_from_data_device(DATA_DEVICE* device)
{
  reset();
  if (!device)
    return false;
  const int16 v = ptm_file_version;
  if (v < WM_PTM_V_LISTS)
    return true;
  if (!transfer_file_reference(device, false, name, file_name, folder_path, v, "WM_PTM_IMAGE_INFO"))
    return false;
  load_image();
  return true;
}

bool WM_PTM_IMAGE_INFO::put_to_data_device(DATA_DEVICE* device)
{
  const int16 v = ptm_write_version;
  return device && (v < WM_PTM_V_LISTS ||
                    transfer_file_reference(device, true, name, file_name, folder_path, v, "WM_PTM_IMAGE_INFO"));
}

// ---------------------------------------------------------------------------
// WM_PTM_COLOUR_INFO
// ---------------------------------------------------------------------------

WM_PTM_COLOUR_INFO::WM_PTM_COLOUR_INFO() : value(colour_from_argb(0xFF000000u)) {}

WM_PTM_COLOUR_INFO::~WM_PTM_COLOUR_INFO() { free_text(name); }

void WM_PTM_COLOUR_INFO::reset()
{
  free_text(name);
  value = colour_from_argb(0xFF000000u);
}

void WM_PTM_COLOUR_INFO::set_name(const char* text) { replace_text(name, text); }

namespace {

bool transfer_colour_info(WM_PTM_COLOUR_INFO& r, DATA_DEVICE* device, bool writing, int16 v)
{
  if (v < WM_PTM_V_LISTS)
    return true;
  DATA_FIELDS f(device, writing);
  if (!f.counted_text(r.name).ok())
    return failed_step(device, writing, "WM_PTM_COLOUR_INFO", "name");
  if (!f.colour_value(r.value).ok())
    return failed_step(device, writing, "WM_PTM_COLOUR_INFO", "colour");
  return true;
}

bool transfer_constant_info(WM_PTM_CONSTANT_INFO& r, DATA_DEVICE* device, bool writing, int16 v)
{
  if (v < WM_PTM_V_LISTS)
    return true;
  DATA_FIELDS f(device, writing);
  if (!f.counted_text(r.name).ok())
    return failed_step(device, writing, "WM_PTM_CONSTANT_INFO", "name");
  if (v < WM_PTM_V_PARAMETERS) {
    // The value alone, as a 32-bit number.
    int32 number = writing ? r.value.get_int_value(PARAMETER_VALUE) : 0;
    if (!f.i32(number).ok())
      return failed_step(device, writing, "WM_PTM_CONSTANT_INFO", "value");
    if (!writing)
      r.value.set_int_value(PARAMETER_VALUE, number);
    return true;
  }
  if (!f.record(r.value).ok())
    return failed_step(device, writing, "WM_PTM_CONSTANT_INFO", "parameter");
  return true;
}

}  // namespace

bool WM_PTM_COLOUR_INFO::get_from_data_device(DATA_DEVICE* device)
{
  reset();
  return device && transfer_colour_info(*this, device, false, ptm_file_version);
}

bool WM_PTM_COLOUR_INFO::put_to_data_device(DATA_DEVICE* device)
{
  return device && transfer_colour_info(*this, device, true, ptm_write_version);
}

// ---------------------------------------------------------------------------
// WM_PTM_CONSTANT_INFO
// ---------------------------------------------------------------------------

WM_PTM_CONSTANT_INFO::WM_PTM_CONSTANT_INFO() : value("")
{
  value.set_from_string(PARAMETER_VALUE, "");
}

WM_PTM_CONSTANT_INFO::~WM_PTM_CONSTANT_INFO() { free_text(name); }

void WM_PTM_CONSTANT_INFO::reset()
{
  free_text(name);
  value.set_type(PARAMETER_STRING);
  value.set_from_string(PARAMETER_VALUE, "");
}

void WM_PTM_CONSTANT_INFO::set_name(const char* text) { replace_text(name, text); }

bool WM_PTM_CONSTANT_INFO::get_from_data_device(DATA_DEVICE* device)
{
  reset();
  return device && transfer_constant_info(*this, device, false, ptm_file_version);
}

bool WM_PTM_CONSTANT_INFO::put_to_data_device(DATA_DEVICE* device)
{
  return device && transfer_constant_info(*this, device, true, ptm_write_version);
}

// ---------------------------------------------------------------------------
// Animation settings
// ---------------------------------------------------------------------------

bool ptm_read_animation(DATA_DEVICE* device, WM_DIALOG_ANIMATION* animation)
{
  if (!device || !animation)
    return false;
  if (ptm_file_version >= WM_PTM_V_DIALOG_ANIMATION) {
    uint16 flags = 0;
    int32 slide = 0, fade = 0;
    uint8 alpha = 0;
    if (!get(device, flags) || !get(device, slide) || !get(device, fade) || !get(device, alpha))
      return false;
    *animation = WM_DIALOG_ANIMATION{flags, slide, fade, alpha};
    return true;
  }
  uint8 s[4];
  if (!device->read_fully(s, 4))
    return false;
  animation->flags = (uint16)((s[0] ? 0x10 : 0) + (s[1] ? 0x20 : 0) + (s[2] ? 0x01 : 0) +
                              (s[3] ? 0x02 : 0));
  return true;
}

bool ptm_write_animation(DATA_DEVICE* device, const WM_DIALOG_ANIMATION* animation)
{
  if (!device || !animation)
    return false;
  if (ptm_write_version >= WM_PTM_V_DIALOG_ANIMATION)
    return put(device, animation->flags) && put(device, animation->slide_time) &&
           put(device, animation->fade_time) && put(device, animation->drag_alpha);
  const uint8 s[4] = {(uint8)((animation->flags & 0x10) ? 1 : 0),
                      (uint8)((animation->flags & 0x20) ? 1 : 0),
                      (uint8)((animation->flags & 0x01) ? 1 : 0),
                      (uint8)((animation->flags & 0x02) ? 1 : 0)};
  return device->put_bytes(s, 4);
}

// ---------------------------------------------------------------------------
// WM_PTM_OBJECT_INFO
// ---------------------------------------------------------------------------

uint32 ptm_old_button_ssf(uint32 flags, bool shading_flags_negative)
{
  static const uint32 map[22] = {0x40,   0x80,   0,       0,       0,       0,      0,     0,
                                 0x20,   0,      0x08,    0x10,    0x01,    0x400,  0x800, 0x2000,
                                 0x4000, 0x8000, 0x10000, 0x20000, 0x40000, 0x80000};
  uint32 ssf = 0;
  for (int bit = 0; bit < 22; ++bit) {
    if (!(flags & (1u << bit)))
      continue;
    if (bit == 9)
      ssf |= shading_flags_negative ? 0x03u : 0x05u;
    else
      ssf |= map[bit];
  }
  return ssf;
}

uint32 ptm_old_button_ssef(uint32 flags, uint8 g)
{
  if (!(flags & 0xF0u) && !g)
    return 0;
  return ((flags & 0x10u) ? 0x04u : 0) | ((flags & 0x20u) ? 0x08u : 0) |
         ((flags & 0x40u) ? 0x10u : 0) | ((flags & 0x80u) ? 0x20u : 0) | (g ? 0x02u : 0);
}

uint32 ptm_old_script_ssf(uint32 flags)
{
  static const uint32 map[16] = {0x03, 0x05,  0x40,   0x80,   0,      0,       0x20,    0x08,
                                 0x10, 0x400, 0x800, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000};
  uint32 ssf = 0;
  for (int bit = 0; bit < 16; ++bit)
    if (flags & (1u << bit))
      ssf |= map[bit];
  return ssf;
}

WM_PTM_OBJECT_INFO::WM_PTM_OBJECT_INFO() = default;

WM_PTM_OBJECT_INFO::~WM_PTM_OBJECT_INFO() { reset(); }

void WM_PTM_OBJECT_INFO::reset()
{
  option = 0;
  kind = 0;
  free_text(label1);
  value1 = value2 = value3 = 0;
  free_text(label2);
  left = top = 0;
  right = bottom = -1;
  delete own_style_set;
  own_style_set = nullptr;
  free_text(text);
  description.clear();
  style_set = nullptr;
  value4 = 0;
  free_text(label3);
  switch1 = 1;
  switch2 = 2;
  hot_key = -1;
  switch3 = 2;
  switch4 = 1;
  image = nullptr;
  value5 = 20;
  value6 = 1;
  free_text(label4);
  second_style_set = nullptr;
  value7 = value8 = -1;
  delete[] children;
  children = nullptr;
  child_count = 0;
  runtime1 = runtime2 = -1;
  pending_style_set = -1;
}


bool WM_PTM_OBJECT_INFO::set_child_count(int32 n) { return replace_records(children, child_count, n); }

WM_STYLE_SET* WM_PTM_OBJECT_INFO::ensure_style_set()
{
  if (!own_style_set)
    own_style_set = new (std::nothrow) WM_STYLE_SET();
  return own_style_set;
}

void WM_PTM_OBJECT_INFO::set_text(const char* value) { replace_text(text, value); }

namespace {

WM_STYLE_SET* style_set_at(int32 index)
{
  WM_PTM_APP_INFO* lists = lookup_lists();
  if (!lists || index < 0 || index >= lists->style_set_count)
    return nullptr;
  return lists->style_sets[index];
}

WM_PTM_IMAGE_INFO* image_at(WM_PTM_APP_INFO* lists, int32 index)
{
  if (!lists || index < 0 || index >= lists->image_count)
    return nullptr;
  return lists->images[index];
}

int32 style_set_index(const WM_STYLE_SET* style)
{
  WM_PTM_APP_INFO* lists = lookup_lists();
  return lists && style ? lists->index_of_style_set(style) : -1;
}

// Switches 2 and 3 of files before version 12: int32 0 -> 1, 1 -> 2, other -> 3.
uint8 old_switch(int32 n) { return n == 0 ? 1 : (n == 1 ? 2 : 3); }
int32 old_switch_value(uint8 s) { return s == 1 ? 0 : (s == 2 ? 1 : 7); }

}  // namespace

void WM_PTM_OBJECT_INFO::resolve_pending_links()
{
  if (pending_style_set >= 0)
    style_set = style_set_at(pending_style_set);
  pending_style_set = -1;
  for (int32 i = 0; i < child_count; ++i)
    children[i].resolve_pending_links();
}

bool WM_PTM_OBJECT_INFO::read_children(DATA_DEVICE* device)
{
  int32 n = 0;
  if (!get(device, n))
    return fail(device, "WM_PTM_OBJECT_INFO", "child count");
  if (!check_count(device, n, k_min_object_bytes, "WM_PTM_OBJECT_INFO"))
    return false;
  if (n > 0 && child_depth >= k_max_child_depth)
    return fail(device, "WM_PTM_OBJECT_INFO", "children (nested too deeply)");
  if (!set_child_count(n) || child_count != n)
    return fail(device, "WM_PTM_OBJECT_INFO", "children (allocation)");
  ++child_depth;
  bool ok = true;
  for (int32 i = 0; ok && i < n; ++i)
    ok = children[i].get_from_data_device(device);
  --child_depth;
  return ok;
}

bool WM_PTM_OBJECT_INFO::read_old_button(DATA_DEVICE* device, int16 v, WM_STYLE_SET* style)
{
  if (!device->get_counted_string(&text))
    return fail(device, "WM_PTM_OBJECT_INFO", "text");
  if (v >= WM_PTM_V_OLD_LABEL_3 && !device->get_counted_string(&label3))
    return fail(device, "WM_PTM_OBJECT_INFO", "label 3");
  colour* fields[6] = {&style->bg_colour,     &style->fg_colour,        &style->fading_colour,
                       &style->active_colour, &style->highlight_colour, &style->highlight_text_colour};
  for (colour* field : fields)
    if (!read_colour(device, field))
      return fail(device, "WM_PTM_OBJECT_INFO", "colours");
  int32 ignored = 0;
  uint32 flags = 0;
  int16 shading = 0;
  uint8 ignored_byte = 0, g = 0;
  if (!get(device, ignored))
    return fail(device, "WM_PTM_OBJECT_INFO", "old value");
  if (v >= WM_PTM_V_OLD_BUTTON_FLAGS) {
    if (!get(device, flags))
      return fail(device, "WM_PTM_OBJECT_INFO", "old flags");
  } else {
    uint16 f16 = 0;
    if (!get(device, f16))
      return fail(device, "WM_PTM_OBJECT_INFO", "old flags");
    flags = f16;
  }
  if (!get(device, shading) || !get(device, ignored_byte) || !get(device, g))
    return fail(device, "WM_PTM_OBJECT_INFO", "old shading");
  style->shading_flags = (uint16)shading;
  if (v >= WM_PTM_V_OLD_BUTTON_IMAGE) {
    int32 n = 0;
    if (!get(device, n) || n < 0)
      return fail(device, "WM_PTM_OBJECT_INFO", "image name");
    char name[256] = {};
    const int32 kept = n > 255 ? 255 : n;
    if (!device->read_fully(name, kept))
      return fail(device, "WM_PTM_OBJECT_INFO", "image name");
    for (int32 rest = n - kept; rest > 0;) {
      char skip[256];
      const int32 step = rest > 256 ? 256 : rest;
      if (!device->read_fully(skip, step))
        return fail(device, "WM_PTM_OBJECT_INFO", "image name");
      rest -= step;
    }
    style->set_image_filename(name);
    std::snprintf(style->image_path, sizeof(style->image_path), "%s", "$DATA/buttons");
  }
  if (v >= WM_PTM_V_OLD_SWITCH_1 && !get(device, switch1))
    return fail(device, "WM_PTM_OBJECT_INFO", "switch 1");
  if (v >= WM_PTM_V_OLD_BUTTON_FONT && (!get(device, style->font_id) || !get(device, style->font_x_sz) ||
                 !get(device, style->font_y_sz)))
    return fail(device, "WM_PTM_OBJECT_INFO", "font");
  style->ssf_flags = ptm_old_button_ssf(flags, shading < 0);
  style->ssef_flags = ptm_old_button_ssef(flags, g);
  return true;
}

bool WM_PTM_OBJECT_INFO::read_old_script(DATA_DEVICE* device, int16 v, WM_STYLE_SET* style)
{
  if (!device->get_counted_string(&text))
    return fail(device, "WM_PTM_OBJECT_INFO", "text");
  if (!read_colour(device, &style->bg_colour) || !read_colour(device, &style->fg_colour) ||
      !read_colour(device, &style->fading_colour))
    return fail(device, "WM_PTM_OBJECT_INFO", "colours");
  uint16 flags = 0;
  int16 shading = 0;
  if (!get(device, flags) || !get(device, shading))
    return fail(device, "WM_PTM_OBJECT_INFO", "old flags");
  style->shading_flags = (uint16)shading;
  if (v >= WM_PTM_V_OLD_BUTTON_FONT && (!get(device, style->font_id) || !get(device, style->font_x_sz) ||
                 !get(device, style->font_y_sz)))
    return fail(device, "WM_PTM_OBJECT_INFO", "font");
  style->ssf_flags = ptm_old_script_ssf(flags);
  style->ssef_flags = 0;
  return true;
}

bool WM_PTM_OBJECT_INFO::read_old(DATA_DEVICE* device, int16 v)
{
  WM_STYLE_SET* style = ensure_style_set();
  if (!style)
    return fail(device, "WM_PTM_OBJECT_INFO", "own style set (allocation)");
  int32 shading_type = 0, v1 = 0, v2 = 0, v3 = 0;
  if (!get(device, shading_type) || !get(device, v1) || !get(device, v2) || !get(device, v3) ||
      !get(device, style->visible))
    return fail(device, "WM_PTM_OBJECT_INFO", "old header");
  style->shading_type = shading_type;
  value1 = v1;
  value2 = v2;
  value3 = v3;
  if (!get(device, left) || !get(device, top) || !get(device, right) || !get(device, bottom))
    return fail(device, "WM_PTM_OBJECT_INFO", "placement");
  if (v >= WM_PTM_V_OLD_LABELS && (!device->get_counted_string(&label1) || !device->get_counted_string(&label2)))
    return fail(device, "WM_PTM_OBJECT_INFO", "labels");
  bool ok = true;
  if (kind == WMK_BUTTON)
    ok = read_old_button(device, v, style);
  else if (kind == WMK_SCRIPT)
    ok = read_old_script(device, v, style);
  if (!ok)
    return false;
  description.set(text);
  return read_children(device);
}

bool WM_PTM_OBJECT_INFO::get_from_data_device(DATA_DEVICE* device)
{
  reset();
  if (!device)
    return false;
  const int16 v = ptm_file_version;
  const char* me = "WM_PTM_OBJECT_INFO";

  if (v >= WM_PTM_V_OPTION_BYTE && !get(device, option))
    return fail(device, me, "option byte");
  if (v >= WM_PTM_V_KIND_BYTE) {
    if (!get(device, kind))
      return fail(device, me, "kind");
  } else {
    uint32 k = 0;
    if (!get(device, k))
      return fail(device, me, "kind");
    if (v >= WM_PTM_V_OBJECT_KINDS)
      kind = k;
    else
      kind = k == 2 ? WMK_BUTTON : (k == 4 ? WMK_IMAGE : WMK_SCRIPT);
  }
  if (v < WM_PTM_V_LISTS)
    return read_old(device, v);

  int32 v1 = 0, v2 = 0, v3 = 0;
  if (!device->get_counted_string(&label1) || !get(device, v1) || !get(device, v2) ||
      !device->get_counted_string(&label2) || !get(device, v3))
    return fail(device, me, "labels and values");
  value1 = v1;
  value2 = v2;
  value3 = v3;
  if (!get(device, left) || !get(device, top) || !get(device, right) || !get(device, bottom))
    return fail(device, me, "placement");
  if (v >= WM_PTM_V_OBJECT_PADDING && v < WM_PTM_V_SWITCH_F) {
    uint8 padding[4];
    if (!device->read_fully(padding, 4))
      return fail(device, me, "padding");
  }
  uint8 has_style = 0;
  if (!get(device, has_style))
    return fail(device, me, "style flag");
  if (has_style) {
    if (!ensure_style_set())
      return fail(device, me, "own style set (allocation)");
    if (!own_style_set->get_from_data_device(device))
      return fail(device, me, "own style set");
  }
  if (!device->get_counted_string(&text))
    return fail(device, me, "text");
  if (v >= WM_PTM_V_DESCRIPTIONS) {
    if (!description.get_from_data_device(device))
      return fail(device, me, "description");
  } else {
    description.set(text);
  }
  int32 index = -1;
  if (!get(device, index))
    return fail(device, me, "style set index");
  style_set = style_set_at(index);
  if (v < WM_PTM_V_AREAS_LAST && index >= 0)
    pending_style_set = index;
  if (v >= WM_PTM_V_SECOND_STYLE && !get(device, value4))
    return fail(device, me, "value 4");
  if (!device->get_counted_string(&label3) || !get(device, switch1))
    return fail(device, me, "label 3");
  if (v >= WM_PTM_V_SWITCH_VALUES) {
    if (!get(device, switch2))
      return fail(device, me, "switch 2");
  } else {
    int32 n = 0;
    if (!get(device, n))
      return fail(device, me, "switch 2");
    switch2 = old_switch(n);
  }
  if (v >= WM_PTM_V_HOT_KEYS) {
    uint8 has_key = 0;
    if (!get(device, has_key))
      return fail(device, me, "hot key flag");
    if (has_key) {
      int32 code = 0;
      if (!get(device, code))
        return fail(device, me, "hot key");
      hot_key = key_code_to_os_key(code);
    }
  }
  if (v >= WM_PTM_V_SWITCH_VALUES) {
    if (!get(device, switch3))
      return fail(device, me, "switch 3");
  } else {
    int32 n = 0;
    if (!get(device, n))
      return fail(device, me, "switch 3");
    switch3 = old_switch(n);
  }
  if (!get(device, switch4))
    return fail(device, me, "switch 4");
  if (v >= WM_PTM_V_PARAMETERS) {
    if (!get(device, index))
      return fail(device, me, "image index");
    image = image_at(lookup_lists(), index);
  }
  if (v >= WM_PTM_V_SECOND_STYLE) {
    if (!get(device, value5) || !get(device, value6) || !device->get_counted_string(&label4))
      return fail(device, me, "values 5 and 6");
    if (!get(device, index))
      return fail(device, me, "second style set index");
    second_style_set = style_set_at(index);
  }
  if (v >= WM_PTM_V_VALUES_7_8 && (!get(device, value7) || !get(device, value8)))
    return fail(device, me, "values 7 and 8");
  return read_children(device);
}

bool WM_PTM_OBJECT_INFO::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  const int16 v = ptm_write_version;
  if (v < WM_PTM_V_LISTS)
    return false;  // the old object layout is read only

  if (v >= WM_PTM_V_OPTION_BYTE && !put(device, option))
    return false;
  if (v >= WM_PTM_V_KIND_BYTE) {
    if (!put(device, kind))
      return false;
  } else if (v >= WM_PTM_V_OBJECT_KINDS) {
    if (!put(device, (uint32)kind))
      return false;
  } else {
    const int32 old_type = (kind & WMK_BUTTON) ? 2 : ((kind & WMK_IMAGE) ? 4 : 1);
    if (!put(device, old_type))
      return false;
  }
  if (!write_counted_string(device, label1) || !put(device, (int32)value1) ||
      !put(device, (int32)value2) || !write_counted_string(device, label2) ||
      !put(device, (int32)value3))
    return false;
  if (!put(device, left) || !put(device, top) || !put(device, right) || !put(device, bottom))
    return false;
  if (v >= WM_PTM_V_OBJECT_PADDING && v < WM_PTM_V_SWITCH_F && !put(device, (int32)0))
    return false;
  if (!put(device, (uint8)(own_style_set ? 1 : 0)))
    return false;
  if (own_style_set && !own_style_set->put_to_data_device(device))
    return false;
  if (!write_counted_string(device, text))
    return false;
  if (v >= WM_PTM_V_DESCRIPTIONS && !description.put_to_data_device(device))
    return false;
  if (!put(device, style_set_index(style_set)))
    return false;
  if (v >= WM_PTM_V_SECOND_STYLE && !put(device, value4))
    return false;
  if (!write_counted_string(device, label3) || !put(device, switch1))
    return false;
  if (!(v >= WM_PTM_V_SWITCH_VALUES ? put(device, switch2) : put(device, old_switch_value(switch2))))
    return false;
  if (v >= WM_PTM_V_HOT_KEYS) {
    const int32 code = hot_key == -1 ? -1 : os_key_to_key_code(hot_key);
    if (code == -1) {
      if (!put(device, (uint8)0))
        return false;
    } else if (!put(device, (uint8)1) || !put(device, code)) {
      return false;
    }
  }
  if (!(v >= WM_PTM_V_SWITCH_VALUES ? put(device, switch3) : put(device, old_switch_value(switch3))))
    return false;
  if (!put(device, switch4))
    return false;
  if (v >= WM_PTM_V_PARAMETERS) {
    WM_PTM_APP_INFO* lists = lookup_lists();
    if (!put(device, lists && image ? lists->index_of_image(image) : (int32)-1))
      return false;
  }
  if (v >= WM_PTM_V_SECOND_STYLE && (!put(device, value5) || !put(device, value6) ||
                  !write_counted_string(device, label4) ||
                  !put(device, style_set_index(second_style_set))))
    return false;
  if (v >= WM_PTM_V_VALUES_7_8 && (!put(device, value7) || !put(device, value8)))
    return false;
  return write_records(device, children, child_count);
}

// ---------------------------------------------------------------------------
// WM_PTM_PAGE_INFO
// ---------------------------------------------------------------------------

WM_PTM_PAGE_INFO::WM_PTM_PAGE_INFO() = default;

WM_PTM_PAGE_INFO::~WM_PTM_PAGE_INFO() { reset(); }

void WM_PTM_PAGE_INFO::reset()
{
  id = 0;
  free_text(name);
  image = nullptr;
  value = 0;
  description.clear();
  delete[] objects;
  objects = nullptr;
  object_count = 0;
}

bool WM_PTM_PAGE_INFO::set_object_count(int32 n) { return replace_records(objects, object_count, n); }

namespace {

template <typename RECORD>
bool read_objects(DATA_DEVICE* device, RECORD* owner, const char* me)
{
  return read_records(device, owner->objects, owner->object_count, k_min_object_bytes, me,
                      "object count", "objects");
}

template <typename RECORD>
bool write_objects(DATA_DEVICE* device, RECORD* owner)
{
  return write_records(device, owner->objects, owner->object_count);
}

}  // namespace

bool WM_PTM_PAGE_INFO::get_from_data_device(DATA_DEVICE* device)
{
  reset();
  if (!device)
    return false;
  const int16 v = ptm_file_version;
  const char* me = "WM_PTM_PAGE_INFO";
  if (!get(device, id) || !device->get_counted_string(&name))
    return fail(device, me, "id and name");
  if (v >= WM_PTM_V_PARAMETERS) {
    int32 index = -1;
    if (!get(device, index) || !get(device, value))
      return fail(device, me, "image index and value");
    image = image_at(current_lists(), index);
  } else {
    char* file_name = nullptr;
    if (!device->get_counted_string(&file_name))
      return fail(device, me, "image file name");
    WM_PTM_APP_INFO* lists = current_lists();
    if (file_name && lists && lists->add_image()) {
      WM_PTM_IMAGE_INFO* record = lists->last_image();
      char page_name[32];
      std::snprintf(page_name, sizeof(page_name), "Page %x", (unsigned)id);
      record->set_name(page_name);
      record->set_file_name(file_name);
      image = record;
    }
    delete[] file_name;
    value = 0;
  }
  if (v >= WM_PTM_V_DESCRIPTIONS && !description.get_from_data_device(device))
    return fail(device, me, "description");
  return read_objects(device, this, me);
}

bool WM_PTM_PAGE_INFO::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  const int16 v = ptm_write_version;
  if (!put(device, id) || !write_counted_string(device, name))
    return false;
  if (v >= WM_PTM_V_PARAMETERS) {
    WM_PTM_APP_INFO* lists = current_lists();
    if (!put(device, lists && image ? lists->index_of_image(image) : (int32)-1) ||
        !put(device, value))
      return false;
  } else if (!write_counted_string(device, image ? image->file_name : nullptr)) {
    return false;
  }
  if (v >= WM_PTM_V_DESCRIPTIONS && !description.put_to_data_device(device))
    return false;
  return write_objects(device, this);
}

// ---------------------------------------------------------------------------
// WM_PTM_AREA_INFO
// ---------------------------------------------------------------------------

WM_PTM_AREA_INFO::WM_PTM_AREA_INFO() = default;

WM_PTM_AREA_INFO::~WM_PTM_AREA_INFO() { reset(); }

void WM_PTM_AREA_INFO::reset()
{
  free_text(name);
  x = y = 0;
  width = 800;
  height = 600;
  value = -1;
  delete[] pages;
  pages = nullptr;
  page_count = 0;
  runtime1 = runtime2 = -1;
}

bool WM_PTM_AREA_INFO::set_page_count(int32 n) { return replace_records(pages, page_count, n); }

bool WM_PTM_AREA_INFO::get_from_data_device(DATA_DEVICE* device)
{
  reset();
  if (!device)
    return false;
  const int16 v = ptm_file_version;
  const char* me = "WM_PTM_AREA_INFO";
  if (!device->get_counted_string(&name) || !get(device, x) || !get(device, y) ||
      !get(device, width) || !get(device, height) || !get(device, value))
    return fail(device, me, "header");
  if (!read_records(device, pages, page_count, 12, me, "page count", "pages"))
    return false;
  if (v >= WM_PTM_V_LISTS && v < WM_PTM_V_SWITCH_F) {
    uint8 old[2];
    if (!device->read_fully(old, 2))
      return fail(device, me, "old bytes");
  }
  return true;
}

bool WM_PTM_AREA_INFO::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  const int16 v = ptm_write_version;
  if (!write_counted_string(device, name) || !put(device, x) || !put(device, y) ||
      !put(device, width) || !put(device, height) || !put(device, value) ||
      !write_records(device, pages, page_count))
    return false;
  if (v >= WM_PTM_V_LISTS && v < WM_PTM_V_SWITCH_F && !put(device, (uint16)0))
    return false;
  return true;
}

// ---------------------------------------------------------------------------
// WM_PTM_DIALOG_INFO
// ---------------------------------------------------------------------------

WM_PTM_DIALOG_INFO::WM_PTM_DIALOG_INFO() = default;

WM_PTM_DIALOG_INFO::~WM_PTM_DIALOG_INFO() { reset(); }

void WM_PTM_DIALOG_INFO::reset()
{
  free_text(name);
  free_text(text);
  x = y = -1;
  width = height = 200;
  delete[] objects;
  objects = nullptr;
  object_count = 0;
}

bool WM_PTM_DIALOG_INFO::set_object_count(int32 n) { return replace_records(objects, object_count, n); }

bool WM_PTM_DIALOG_INFO::get_from_data_device(DATA_DEVICE* device)
{
  reset();
  if (!device)
    return false;
  const char* me = "WM_PTM_DIALOG_INFO";
  if (!device->get_counted_string(&name) || !device->get_counted_string(&text) ||
      !get(device, x) || !get(device, y) || !get(device, width) || !get(device, height))
    return fail(device, me, "header");
  return read_objects(device, this, me);
}

bool WM_PTM_DIALOG_INFO::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  if (!write_counted_string(device, name) || !write_counted_string(device, text) ||
      !put(device, x) || !put(device, y) || !put(device, width) || !put(device, height))
    return false;
  return write_objects(device, this);
}
