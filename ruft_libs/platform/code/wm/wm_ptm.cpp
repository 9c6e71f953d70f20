// The page tool manager: its application record (header settings, built-in
// style sets and every list), the file load and save, and the exit-time
// clean-up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "colour/colour.h"
#include "data_file.h"
#include "debug_tools/fatal_error.h"
#include "folder.h"
#include "image_cache.h"
#include "wm/wm_button.h"
#include "wm/wm_keyboard.h"
#include "wm/wm_manager.h"
#include "wm/wm_menu.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_ptm.h"
#include "wm/wm_resource.h"
#include "wm_ptm_internal.h"
#include "wm/wm_ptm_versions.h"

using namespace ptm_io;

WM_PAGE_TOOL_MANAGER* ptm_current_manager = nullptr;
WM_PAGE_TOOL_MANAGER* ptm_lookup_manager = nullptr;
int16 ptm_file_version = WM_PTM_FILE_VERSION;
int16 ptm_write_version = WM_PTM_FILE_VERSION;
WM_PTM_PROGRESS_HOOK ptm_progress_hook = nullptr;
WM_SCREEN_OBJECT* ptm_progress_object = nullptr;

namespace {

// Smallest on-file size of one record of each list, for count plausibility.
constexpr int32 k_min_style_set_bytes = 2060;
constexpr int32 k_min_resource_bytes = 4;
constexpr int32 k_min_area_bytes = 20;
constexpr int32 k_min_dialog_bytes = 20;

// Pointer lists: grow by one slot, delete all, make n.
template <typename T>
bool grow_list(T**& items, int32& count, T*& made)
{
  made = nullptr;
  T** grown = static_cast<T**>(std::realloc(items, sizeof(T*) * (size_t)(count + 1)));
  if (!grown)
    return false;
  items = grown;
  items[count] = nullptr;
  made = new (std::nothrow) T();
  if (!made)
    return false;
  items[count] = made;
  ++count;
  return true;
}

template <typename T>
void delete_list(T**& items, int32& count)
{
  for (int32 i = 0; i < count; ++i)
    delete items[i];
  std::free(items);
  items = nullptr;
  count = 0;
}

template <typename T>
bool make_list(T**& items, int32& count, int32 n)
{
  delete_list(items, count);
  if (n < 0)
    return false;
  if (n == 0)
    return true;
  items = static_cast<T**>(std::calloc((size_t)n, sizeof(T*)));
  if (!items)
    return false;
  for (int32 i = 0; i < n; ++i) {
    items[i] = new (std::nothrow) T();
    if (!items[i])
      return false;  // count stays at the records made
    count = i + 1;
  }
  return true;
}

template <typename T>
bool read_list(DATA_DEVICE* device, T**& items, int32& count, int32 min_bytes, const char* what,
               bool (WM_PTM_APP_INFO::*make)(int32), WM_PTM_APP_INFO* app)
{
  int32 n = 0;
  if (!get(device, n))
    return fail(device, "WM_PTM_APP_INFO", what);
  if (!check_count(device, n, min_bytes, "WM_PTM_APP_INFO"))
    return false;
  if (!(app->*make)(n) || count != n)
    return fail(device, "WM_PTM_APP_INFO", what);
  for (int32 i = 0; i < n; ++i) {
    ptm_call_progress_hook();
    if (!items[i]->get_from_data_device(device))
      return false;
  }
  return true;
}

template <typename T>
bool write_list(DATA_DEVICE* device, T** items, int32 count)
{
  if (!put(device, count))
    return false;
  for (int32 i = 0; i < count; ++i)
    if (!items[i]->put_to_data_device(device))
      return false;
  return true;
}

void name_new(char*& slot, const char* format, int32 count)
{
  if (slot)
    return;
  char text[24];
  std::snprintf(text, sizeof(text), format, (int)count);
  replace_text(slot, text);
}

bool dump_object(void* ptm_info, WM_PTM_DUMP_TEXT* out)
{
  if (!ptm_info || !out)
    return false;
  const WM_PTM_OBJECT_INFO* info = static_cast<const WM_PTM_OBJECT_INFO*>(ptm_info);
  out->text = info->text ? info->text : "";
  out->description = info->description.c_str();
  out->style_set_name =
      info->style_set ? (info->style_set->name ? info->style_set->name : "") : nullptr;
  return true;
}

void shutdown_current_manager()
{
  if (ptm_current_manager)
    ptm_current_manager->shutdown();
}

}  // namespace

void ptm_call_progress_hook()
{
  if (ptm_progress_hook)
    ptm_progress_hook(ptm_progress_object);
}

// ---------------------------------------------------------------------------
// WM_PTM_APP_INFO
// ---------------------------------------------------------------------------

WM_PTM_APP_INFO::WM_PTM_APP_INFO() { reset(); }

WM_PTM_APP_INFO::~WM_PTM_APP_INFO()
{
  free_lists();
  free_text(name);
}

void WM_PTM_APP_INFO::free_lists()
{
  delete[] areas;
  areas = nullptr;
  area_count = 0;
  // Dialogs and areas link into the resource lists: they go first.
  delete_list(dialogs, dialog_count);
  delete_list(style_sets, style_set_count);
  delete_list(fonts, font_count);
  delete_list(colours, colour_count);
  delete_list(images, image_count);
  delete_list(constants, constant_count);
}

void WM_PTM_APP_INFO::reset()
{
  free_text(name);
  free_lists();
  window_settings.init_window_settings();
  style_set2.set_defaults();
  style_set3.set_defaults();
  style_set4.set_defaults();

  byte_a = 0;
  byte_b = byte_c = 1;
  colour1 = colour_from_argb(0xFFC0C0C0u);
  number_a = 200;
  number_b = 6;
  colour2 = colour_from_argb(0xFF808080u);
  colour3 = colour_from_argb(0xFFFFFFFFu);
  colour4 = colour_from_argb(0xFF000000u);
  colour5 = colour_from_argb(0xFFFFFF00u);
  byte_d = 0;
  number_c = 700;
  number_d = 10;
  number_e = 0;
  // Menus and list boxes share the menu popup's program-wide default.
  menu_animation = WM_MENU_DEFAULT_ANIMATION;
  list_box_animation = WM_MENU_DEFAULT_ANIMATION;
  dialog_animation = WM_DIALOG::default_animation;

  style_set1.shading_type = 3;
  style_set1.fg_colour = colour_from_argb(0xFF000000u);
  style_set1.bg_colour = colour_from_argb(0xFFFFD000u);
  style_set1.fading_colour = colour_from_argb(0xFFFF0000u);
  style_set1.shading_flags = 15;
  style_set1.ssf_flags = 0x10B;

  style_set2.bg_colour = colour_from_argb(0xFFC0C0C0u);
  style_set2.fg_colour = colour_from_argb(0xFF0000FFu);
  style_set3.bg_colour = colour_from_argb(0xFFFF0000u);
  style_set3.fg_colour = colour_from_argb(0xFF000000u);
  style_set4.bg_colour = colour_from_argb(0xFFC0C0C0u);
  style_set4.fg_colour = colour_from_argb(0xFF000000u);
  style_set4.highlight_colour = colour_from_argb(0xFFFF0000u);
  style_set4.highlight_text_colour = colour_from_argb(0xFF000000u);
  style_set4.ssf_flags = 1;

  switch_e = 1;
  switch_f = 0;
  switch_g = 0;
  switch_h = 1;
  switch_i = 1;
}

void WM_PTM_APP_INFO::set_name(const char* text) { replace_text(name, text); }

bool WM_PTM_APP_INFO::add_style_set()
{
  WM_STYLE_SET* made = nullptr;
  if (!grow_list(style_sets, style_set_count, made))
    return false;
  if (!made->name) {
    char text[32];
    std::snprintf(text, sizeof(text), "Style Set %d", (int)style_set_count);
    made->set_name(text);
  }
  return true;
}

bool WM_PTM_APP_INFO::add_font()
{
  WM_PTM_FONT_INFO* made = nullptr;
  if (!grow_list(fonts, font_count, made))
    return false;
  name_new(made->name, "Font %d", font_count);
  return true;
}

bool WM_PTM_APP_INFO::add_colour()
{
  WM_PTM_COLOUR_INFO* made = nullptr;
  if (!grow_list(colours, colour_count, made))
    return false;
  name_new(made->name, "Colour %d", colour_count);
  return true;
}

bool WM_PTM_APP_INFO::add_image()
{
  WM_PTM_IMAGE_INFO* made = nullptr;
  if (!grow_list(images, image_count, made))
    return false;
  name_new(made->name, "Image %d", image_count);
  return true;
}

bool WM_PTM_APP_INFO::add_constant()
{
  WM_PTM_CONSTANT_INFO* made = nullptr;
  if (!grow_list(constants, constant_count, made))
    return false;
  name_new(made->name, "Constant %d", constant_count);
  return true;
}

bool WM_PTM_APP_INFO::add_dialog()
{
  WM_PTM_DIALOG_INFO* made = nullptr;
  return grow_list(dialogs, dialog_count, made);
}

bool WM_PTM_APP_INFO::set_area_count(int32 n)
{
  delete[] areas;
  areas = nullptr;
  area_count = 0;
  if (n < 0)
    return false;
  if (n == 0)
    return true;
  areas = new (std::nothrow) WM_PTM_AREA_INFO[(size_t)n];
  if (!areas)
    return false;
  area_count = n;
  return true;
}

bool WM_PTM_APP_INFO::set_style_set_count(int32 n) { return make_list(style_sets, style_set_count, n); }
bool WM_PTM_APP_INFO::set_font_count(int32 n) { return make_list(fonts, font_count, n); }
bool WM_PTM_APP_INFO::set_colour_count(int32 n) { return make_list(colours, colour_count, n); }
bool WM_PTM_APP_INFO::set_image_count(int32 n) { return make_list(images, image_count, n); }
bool WM_PTM_APP_INFO::set_constant_count(int32 n) { return make_list(constants, constant_count, n); }
bool WM_PTM_APP_INFO::set_dialog_count(int32 n) { return make_list(dialogs, dialog_count, n); }

WM_STYLE_SET* WM_PTM_APP_INFO::last_style_set() const
{
  return style_set_count > 0 ? style_sets[style_set_count - 1] : nullptr;
}
WM_PTM_FONT_INFO* WM_PTM_APP_INFO::last_font() const
{
  return font_count > 0 ? fonts[font_count - 1] : nullptr;
}
WM_PTM_COLOUR_INFO* WM_PTM_APP_INFO::last_colour() const
{
  return colour_count > 0 ? colours[colour_count - 1] : nullptr;
}
WM_PTM_IMAGE_INFO* WM_PTM_APP_INFO::last_image() const
{
  return image_count > 0 ? images[image_count - 1] : nullptr;
}
WM_PTM_CONSTANT_INFO* WM_PTM_APP_INFO::last_constant() const
{
  return constant_count > 0 ? constants[constant_count - 1] : nullptr;
}

int32 WM_PTM_APP_INFO::index_of_style_set(const WM_STYLE_SET* style) const
{
  for (int32 i = 0; style && i < style_set_count; ++i)
    if (style_sets[i] == style)
      return i;
  return -1;
}

int32 WM_PTM_APP_INFO::index_of_image(const WM_PTM_IMAGE_INFO* image) const
{
  for (int32 i = 0; image && i < image_count; ++i)
    if (images[i] == image)
      return i;
  return -1;
}

void WM_PTM_APP_INFO::adopt_images(WM_PTM_IMAGE_INFO** extra, int32 extra_count)
{
  if (!extra)
    return;
  WM_PTM_IMAGE_INFO** grown = static_cast<WM_PTM_IMAGE_INFO**>(
      std::realloc(images, sizeof(WM_PTM_IMAGE_INFO*) * (size_t)(image_count + extra_count)));
  if (!grown) {
    // Keep the pages' links valid rather than lose the records under them.
    for (int32 i = 0; i < extra_count; ++i)
      extra[i]->reset();
    std::free(extra);
    return;
  }
  images = grown;
  for (int32 i = 0; i < extra_count; ++i)
    images[image_count++] = extra[i];
  std::free(extra);
}

bool WM_PTM_APP_INFO::read_areas(DATA_DEVICE* device)
{
  int32 n = 0;
  if (!get(device, n))
    return fail(device, "WM_PTM_APP_INFO", "area count");
  if (!check_count(device, n, k_min_area_bytes, "WM_PTM_APP_INFO"))
    return false;
  if (!set_area_count(n) || area_count != n)
    return fail(device, "WM_PTM_APP_INFO", "areas (allocation)");
  for (int32 i = 0; i < n; ++i) {
    ptm_call_progress_hook();
    if (!areas[i].get_from_data_device(device))
      return false;
  }
  return true;
}

bool WM_PTM_APP_INFO::read_lists(DATA_DEVICE* device)
{
  return read_list(device, style_sets, style_set_count, k_min_style_set_bytes, "style sets",
                   &WM_PTM_APP_INFO::set_style_set_count, this) &&
         read_list(device, fonts, font_count, k_min_resource_bytes, "fonts",
                   &WM_PTM_APP_INFO::set_font_count, this) &&
         read_list(device, colours, colour_count, k_min_resource_bytes, "colours",
                   &WM_PTM_APP_INFO::set_colour_count, this) &&
         read_list(device, images, image_count, k_min_resource_bytes, "images",
                   &WM_PTM_APP_INFO::set_image_count, this) &&
         read_list(device, constants, constant_count, k_min_resource_bytes, "constants",
                   &WM_PTM_APP_INFO::set_constant_count, this);
}

bool WM_PTM_APP_INFO::get_from_data_device(DATA_DEVICE* device)
{
  reset();
  if (!device)
    return false;
  const int16 v = ptm_file_version;
  const char* me = "WM_PTM_APP_INFO";

  if (!device->get_counted_string(&name))
    return fail(device, me, "name");
  if (v >= WM_PTM_V_WINDOW_SETTINGS) {
    if (!window_settings.get_from_data_device(device))
      return fail(device, me, "window settings");
  } else if (!get(device, window_settings.width) || !get(device, window_settings.height) ||
             !get(device, window_settings.mode)) {
    return fail(device, me, "window size");
  }
  if (!get(device, byte_d) || !get(device, number_c))
    return fail(device, me, "header");
  if (v >= WM_PTM_V_PARAMETERS && !get(device, number_d))
    return fail(device, me, "number D");
  if (!read_colour(device, &colour1) || !read_colour(device, &colour2) ||
      !read_colour(device, &colour3))
    return fail(device, me, "colours 1-3");
  ptm_call_progress_hook();

  if (v >= WM_PTM_V_LISTS) {
    if (!get(device, byte_a))
      return fail(device, me, "byte A");
    if (v >= WM_PTM_V_BYTES_B_C && (!get(device, byte_b) || !get(device, byte_c)))
      return fail(device, me, "bytes B and C");
    if (!get(device, number_a) || !get(device, number_b))
      return fail(device, me, "numbers A and B");
    if (!read_colour(device, &colour4) || !read_colour(device, &colour5))
      return fail(device, me, "colours 4 and 5");
    if (v < WM_PTM_V_SWITCH_F) {
      uint8 old[2];
      if (!device->read_fully(old, 2))
        return fail(device, me, "old bytes");
    }
    if (!get(device, number_e))
      return fail(device, me, "number E");
    if (!ptm_read_animation(device, &menu_animation) ||
        !ptm_read_animation(device, &list_box_animation))
      return fail(device, me, "menu animations");
    if (!style_set1.get_from_data_device(device))
      return fail(device, me, "style set 1");
    if (v >= WM_PTM_V_DIALOG_ANIMATION && !ptm_read_animation(device, &dialog_animation))
      return fail(device, me, "dialog animation");
    if (!style_set2.get_from_data_device(device) || !style_set3.get_from_data_device(device) ||
        !style_set4.get_from_data_device(device))
      return fail(device, me, "style sets 2-4");
    if (!get(device, switch_h))
      return fail(device, me, "switch H");
    if (v >= WM_PTM_V_DIALOG_ANIMATION && !get(device, switch_i))
      return fail(device, me, "switch I");
  } else {
    colour* old[8] = {&style_set2.bg_colour, &style_set2.fg_colour,        &style_set3.bg_colour,
                      &style_set3.fg_colour, &style_set4.bg_colour,        &style_set4.fg_colour,
                      &style_set4.highlight_colour, &style_set4.highlight_text_colour};
    for (colour* field : old)
      if (!read_colour(device, field))
        return fail(device, me, "old style-set colours");
  }
  if (!get(device, switch_e))
    return fail(device, me, "switch E");
  if (v >= WM_PTM_V_SWITCH_F && !get(device, switch_f))
    return fail(device, me, "switch F");
  if (v >= WM_PTM_V_SWITCH_G && !get(device, switch_g))
    return fail(device, me, "switch G");
  ptm_call_progress_hook();

  if (v < WM_PTM_V_AREAS_LAST && !read_areas(device))
    return false;
  ptm_call_progress_hook();

  if (v < WM_PTM_V_LISTS && v != WM_PTM_V_NONE && !get(device, number_b))
    return fail(device, me, "number B");
  if (v >= WM_PTM_V_LISTS) {
    // Version 8 reads the areas first: image records their pages made from
    // stored file names must survive the image list's read.
    WM_PTM_IMAGE_INFO** page_images = images;
    const int32 page_image_count = image_count;
    images = nullptr;
    image_count = 0;
    const bool lists_ok = read_lists(device);
    adopt_images(page_images, page_image_count);
    if (!lists_ok)
      return false;
    for (int32 a = 0; v < WM_PTM_V_AREAS_LAST && a < area_count; ++a)
      for (int32 p = 0; p < areas[a].page_count; ++p)
        for (int32 o = 0; o < areas[a].pages[p].object_count; ++o)
          areas[a].pages[p].objects[o].resolve_pending_links();
  }
  if (v >= WM_PTM_V_DIALOGS && !read_list(device, dialogs, dialog_count, k_min_dialog_bytes, "dialogs",
                            &WM_PTM_APP_INFO::set_dialog_count, this))
    return false;
  ptm_call_progress_hook();

  if (v >= WM_PTM_V_AREAS_LAST && !read_areas(device))
    return false;
  ptm_call_progress_hook();
  return true;
}

bool WM_PTM_APP_INFO::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  const int16 v = ptm_write_version;
  if (v < WM_PTM_OLDEST_WRITABLE)
    return false;

  if (!write_counted_string(device, name))
    return false;
  if (v >= WM_PTM_V_WINDOW_SETTINGS) {
    if (!window_settings.put_to_data_device(device))
      return false;
  } else if (!put(device, window_settings.width) || !put(device, window_settings.height) ||
             !put(device, window_settings.mode)) {
    return false;
  }
  if (!put(device, byte_d) || !put(device, number_c))
    return false;
  if (v >= WM_PTM_V_PARAMETERS && !put(device, number_d))
    return false;
  if (!write_colour(device, &colour1) || !write_colour(device, &colour2) ||
      !write_colour(device, &colour3))
    return false;
  if (!put(device, byte_a))
    return false;
  if (v >= WM_PTM_V_BYTES_B_C && (!put(device, byte_b) || !put(device, byte_c)))
    return false;
  if (!put(device, number_a) || !put(device, number_b) || !write_colour(device, &colour4) ||
      !write_colour(device, &colour5))
    return false;
  if (v < WM_PTM_V_SWITCH_F && !put(device, (uint16)0))
    return false;
  if (!put(device, number_e) || !ptm_write_animation(device, &menu_animation) ||
      !ptm_write_animation(device, &list_box_animation) ||
      !style_set1.put_to_data_device(device))
    return false;
  if (v >= WM_PTM_V_DIALOG_ANIMATION && !ptm_write_animation(device, &dialog_animation))
    return false;
  if (!style_set2.put_to_data_device(device) || !style_set3.put_to_data_device(device) ||
      !style_set4.put_to_data_device(device) || !put(device, switch_h))
    return false;
  if (v >= WM_PTM_V_DIALOG_ANIMATION && !put(device, switch_i))
    return false;
  if (!put(device, switch_e))
    return false;
  if (v >= WM_PTM_V_SWITCH_F && !put(device, switch_f))
    return false;
  if (v >= WM_PTM_V_SWITCH_G && !put(device, switch_g))
    return false;

  auto write_areas = [&]() {
    if (!put(device, area_count))
      return false;
    for (int32 i = 0; i < area_count; ++i)
      if (!areas[i].put_to_data_device(device))
        return false;
    return true;
  };
  if (v < WM_PTM_V_AREAS_LAST && !write_areas())
    return false;
  if (!write_list(device, style_sets, style_set_count) || !write_list(device, fonts, font_count) ||
      !write_list(device, colours, colour_count) || !write_list(device, images, image_count) ||
      !write_list(device, constants, constant_count))
    return false;
  if (v >= WM_PTM_V_DIALOGS && !write_list(device, dialogs, dialog_count))
    return false;
  if (v >= WM_PTM_V_AREAS_LAST && !write_areas())
    return false;
  return true;
}

// ---------------------------------------------------------------------------
// WM_PAGE_TOOL_MANAGER
// ---------------------------------------------------------------------------

WM_PAGE_TOOL_MANAGER::WM_PAGE_TOOL_MANAGER()
{
  if (ptm_current_manager)
    report_fatal_error(&modules_debug_stream, "Two page tool managers declared");
  ptm_current_manager = ptm_lookup_manager = this;
  loaded = false;
  owned_page_manager = nullptr;
  set_page_tool_manager_shutdown_hook(&shutdown_current_manager);
  set_ptm_dump_hook(&dump_object);
  set_style_set_font_lookup(&font_id_from_name, this);
}

WM_PAGE_TOOL_MANAGER::~WM_PAGE_TOOL_MANAGER()
{
  delete owned_page_manager;
  owned_page_manager = nullptr;
  if (ptm_current_manager == this) {
    ptm_current_manager = nullptr;
    set_page_tool_manager_shutdown_hook(nullptr);
    set_ptm_dump_hook(nullptr);
    set_style_set_font_lookup(nullptr, nullptr);
  }
  ptm_lookup_manager = ptm_current_manager;
}

void WM_PAGE_TOOL_MANAGER::clear() { reset(); }

bool WM_PAGE_TOOL_MANAGER::save(FOLDER* folder, const char* file_name, bool with_image_cache,
                                int16 version)
{
  if (!folder || !file_name || version < WM_PTM_OLDEST_WRITABLE || version > WM_PTM_FILE_VERSION)
    return false;
  DATA_FILE* file =
      folder->open_data_file(file_name, DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE, false);
  if (!file) {
    format_message(&modules_debug_stream, "WM_PAGE_TOOL_MANAGER::save - cannot open %s\n",
                   file_name);
    return false;
  }
  const int16 previous = ptm_write_version;
  ptm_write_version = version;
  const bool with_cache = with_image_cache && global_image_cache && version >= WM_PTM_V_IMAGE_CACHE;
  bool ok = put(file, version);
  if (ok && version >= WM_PTM_V_IMAGE_CACHE)
    ok = put(file, (uint8)(with_cache ? 1 : 0));
  if (ok && with_cache)
    ok = global_image_cache->put_to_data_device(file);
  if (ok)
    ok = put_to_data_device(file);
  ptm_write_version = previous;
  if (!close_data_file(file))
    ok = false;
  if (!ok)
    format_message(&modules_debug_stream, "WM_PAGE_TOOL_MANAGER::save - writing %s failed\n",
                   file_name);
  return ok;
}

bool WM_PAGE_TOOL_MANAGER::load(FOLDER* folder, const char* file_name, bool* had_image_cache)
{
  bool local_flag = false;
  bool& had = had_image_cache ? *had_image_cache : local_flag;
  had = false;
  if (!folder || !file_name)
    return false;
  DATA_FILE* file = folder->open_data_file(file_name, DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
  if (!file)
    return false;

  int16 version = 0;
  if (!get(file, version) || (uint16)version > (uint16)WM_PTM_FILE_VERSION) {
    format_message(&modules_debug_stream,
                   "WM_PAGE_TOOL_MANAGER::load - %s: no readable version\n", file_name);
    close_data_file(file);
    return false;
  }
  ptm_file_version = version;
  ptm_call_progress_hook();

  if (version >= WM_PTM_V_IMAGE_CACHE) {
    uint8 flag = 0;
    if (!get(file, flag)) {
      format_message(&modules_debug_stream,
                     "WM_PAGE_TOOL_MANAGER::load - %s: image-cache flag missing\n", file_name);
      close_data_file(file);
      return false;
    }
    had = flag != 0;
    if (had && (!global_image_cache || !global_image_cache->get_from_data_device(file))) {
      format_message(&modules_debug_stream,
                     "WM_PAGE_TOOL_MANAGER::load - %s: bad image cache record\n", file_name);
      close_data_file(file);
      return false;
    }
  }
  ptm_call_progress_hook();
  ibox_load_mode = had ? 8 : 1;

  const bool ok = get_from_data_device(file);
  if (!ok)
    format_message(&modules_debug_stream,
                   "WM_PAGE_TOOL_MANAGER::load - %s: bad application record\n", file_name);
  ptm_call_progress_hook();
  close_data_file(file);
  loaded = ok;
  ptm_call_progress_hook();
  sort_lists();
  ptm_call_progress_hook();
  return ok;
}

void WM_PAGE_TOOL_MANAGER::shutdown()
{
  if (the_page_manager) {
    for (int a = 0; a < the_page_manager->area_count; ++a) {
      WM_PAGE_AREA* area = the_page_manager->get_area(a);
      if (area && area->root)
        area->root->delete_children(true, true, true);
    }
    for (int a = 0; a < the_page_manager->area_count; ++a)
      if (WM_PAGE_AREA* area = the_page_manager->get_area(a))
        area->rebuild_request = true;
  }

  if (wm_tooltip_style_ready) {
    wm_tooltip_style.set_defaults();
    wm_tooltip_style_ready = false;
  }
  default_dialog_frame_style.set_defaults();
  default_dialog_title_style.set_defaults();
  default_dialog_body_style.set_defaults();
  dialog_default_styles_done = false;
  clear_keyboard_settings();

  clear();
  free_lists();

  if (global_image_cache)
    global_image_cache->clear();
}
