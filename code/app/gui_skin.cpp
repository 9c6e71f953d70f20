#include "gui_skin.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "config_file.h"
#include "folder.h"
#include "image.h"
#include "image_cache.h"
#include "parameter.h"
#include "trace_log.h"
#include "wm/wm_screen_object.h"
#include "wm/wm_style_set.h"

namespace {

// Module state.
char current_skin_name[GUI_SKIN_NAME_MAX + 1] = "";
bool skin_loaded = false;
int16 base_font_width = 0;
int16 base_font_height = 0;
int last_size_step = 0;
int last_font_set = 0;
colour zero_colour = 0;

constexpr int KEY_SIZE = 256;

// The lookup key: "<prefix>_<name>" or the name; false when it does not fit.
bool make_key(char* key, const char* name, const char* prefix)
{
  const int n = prefix && prefix[0] ? std::snprintf(key, KEY_SIZE, "%s_%s", prefix, name)
                                    : std::snprintf(key, KEY_SIZE, "%s", name);
  return n >= 0 && n < KEY_SIZE;
}

bool has_sub_folder(const FOLDER& folder, const char* name)
{
  FOLDER probe(folder);
  return probe.move_down(name);
}

// Points folder at <alias>/skins; false when the alias cannot be set or has no "skins".
bool set_skins_folder(FOLDER& folder, const char* alias)
{
  if (!alias || !alias[0])
    return false;
  FOLDER probe;
  if (!probe.set(alias, false, nullptr, false, true) || !probe.move_down(GUI_SKIN_FOLDER))
    return false;
  folder = probe;
  return true;
}

// The values of "defaults.cfg" of the skin folder.
struct SKIN_DEFAULTS {
  bool has_font_name = false, has_width = false, has_height = false;
  char font_name[1024] = "";
  int width = 0, height = 0;
};

void read_defaults(const FOLDER& skin_folder, SKIN_DEFAULTS& out)
{
  CONFIG_FILE file;
  file.set_file(GUI_SKIN_DEFAULTS_FILE, false);
  out.has_font_name = file.read(skin_folder, "font_name", out.font_name);
  out.has_width = file.read_number(skin_folder, "font_x_sz", out.width);
  out.has_height = file.read_number(skin_folder, "font_y_sz", out.height);
}

// Step 6 of a load: the default font and every style set's font follow the
// size step and the font set. Sizes in the skin stay as the files give them.
void adapt_fonts(WM_PAGE_TOOL_MANAGER* ptm, const FOLDER& skin_folder, int step, int font_set)
{
  SKIN_DEFAULTS defaults;
  read_defaults(skin_folder, defaults);
  IMAGE* drawing = wm_get_back_buffer();

  if (defaults.has_font_name && drawing)
    drawing->current_font = (uint8)get_skin_font_id(defaults.font_name);
  if (defaults.has_width) {
    base_font_width = (int16)defaults.width;
    if (defaults.width > 0 && drawing)
      drawing->current_font_width = (int16)defaults.width;
  }
  if (defaults.has_height) {
    base_font_height = (int16)defaults.height;
    if (defaults.height > 0 && drawing)
      drawing->current_font_height = (int16)defaults.height;
  }

  const bool wide_set = font_set == 4 || font_set == 6;
  int width = GUI_SKIN::make_even(GUI_SKIN::adapt_default_font_size(base_font_width, step));
  int height = GUI_SKIN::make_even(GUI_SKIN::adapt_default_font_size(base_font_height, step));
  if (wide_set) {
    width += 2;
    height += 2;
  }
  if (font_set == 0)
    width += 2;
  if (drawing && width > 0)
    drawing->current_font_width = (int16)width;
  if (drawing && height > 0)
    drawing->current_font_height = (int16)height;

  for (int32 i = 0; i < ptm->style_set_count; ++i) {
    WM_STYLE_SET* style = ptm->style_sets[i];
    if (!style)
      continue;
    int x = GUI_SKIN::make_even(GUI_SKIN::adapt_style_font_size(style->font_x_sz, step, false));
    int y = GUI_SKIN::make_even(GUI_SKIN::adapt_style_font_size(style->font_y_sz, step, true));
    if (wide_set) {
      x += 2;
      y += 2;
    }
    style->font_x_sz = (int16)x;
    style->font_y_sz = (int16)y;
  }
}

// Step 5.1: fonts of $FONTDATA; without any, those of "fonts/font0" of a base.
void read_fonts(WM_PAGE_TOOL_MANAGER* ptm, const FOLDER& skin_folder, const char* primary,
                const char* preferred)
{
  FOLDER fonts;
  if (fonts.set("$FONTDATA", false, nullptr, false, true))
    ptm->scan_fonts(&fonts);
  if (ptm->font_count > 0 || has_sub_folder(skin_folder, "fonts"))
    return;
  FOLDER base;
  bool found = false;
  if (preferred && preferred[0] && base.set(preferred, false, nullptr, false, true) &&
      has_sub_folder(base, "fonts"))
    found = true;
  else if (base.set(primary, false, nullptr, false, true) && has_sub_folder(base, "fonts"))
    found = true;
  if (found && base.move_down("fonts") && base.move_down("font0"))
    ptm->scan_fonts(&base);
}

// Step 5: the skin from its text files.
bool rebuild_from_files(WM_PAGE_TOOL_MANAGER* ptm, const FOLDER& skin_folder, const char* skin_name,
                        const char* base, const char* primary, const char* preferred)
{
  if (!is_skin_folder_complete(skin_name, base))
    return false;
  ptm->clear();
  read_fonts(ptm, skin_folder, primary, preferred);

  if (global_image_cache)
    global_image_cache->clear();
  ibox_load_mode = 1;

  FOLDER sub(skin_folder);
  if (sub.move_down("style_sets")) {
    ptm->scan_style_sets(&sub, false);
    ptm->sort_style_sets();
  }
  sub = skin_folder;
  if (sub.move_down("constants")) {
    ptm->scan_constants(&sub);
    ptm->sort_constants();
  }
  sub = skin_folder;
  if (sub.move_down("images")) {
    ptm->scan_images(&sub);
    ptm->sort_images();
  }
  sub = skin_folder;
  if (sub.move_down("colours")) {
    ptm->scan_colours(&sub);
    ptm->sort_colours();
  }

  skin_loaded = true;
  ptm->loaded = true;
  FOLDER target(skin_folder);
  if (ptm->save(&target, GUI_SKIN_CACHE_FILE, true))
    log_trace("GUI_SKIN::load", "Created skin.bin file and saved it in", skin_folder.get_path());
  return true;
}

struct PROGRESS_SCOPE {
  PROGRESS_SCOPE(GUI_SKIN_PROGRESS_CALLBACK callback, WM_SCREEN_OBJECT* object)
  {
    ptm_progress_hook = callback;
    ptm_progress_object = object;
  }
  ~PROGRESS_SCOPE()
  {
    ptm_progress_hook = nullptr;
    ptm_progress_object = nullptr;
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

bool GUI_SKIN::load(const char* skin_name, int size_step, int font_set, const char* primary_base,
                    const char* preferred_base, bool force_rebuild, GUI_SKIN_PROGRESS_CALLBACK progress,
                    WM_SCREEN_OBJECT* progress_object)
{
  last_size_step = size_step;
  last_font_set = font_set;
  if (!skin_name || !skin_name[0] || !primary_base || !primary_base[0])
    return false;
  WM_PAGE_TOOL_MANAGER* ptm = ptm_current_manager;
  if (!ptm)
    return false;

  FOLDER skin_folder;
  const char* base = preferred_base;
  if (!set_skins_folder(skin_folder, preferred_base)) {
    base = primary_base;
    if (!set_skins_folder(skin_folder, primary_base))
      return false;
  }
  if (!skin_folder.move_down(skin_name))
    return false;

  skin_loaded = false;
  ptm->clear();
  PROGRESS_SCOPE scope(progress, progress_object);

  bool from_cache = false;
  if (!force_rebuild) {
    FOLDER cache_folder(skin_folder);
    from_cache = ptm->load(&cache_folder, GUI_SKIN_CACHE_FILE, nullptr);
    if (from_cache)
      skin_loaded = true;
  }
  if (!from_cache &&
      !rebuild_from_files(ptm, skin_folder, skin_name, base, primary_base, preferred_base)) {
    ptm->clear();
    skin_loaded = false;
    return false;
  }

  adapt_fonts(ptm, skin_folder, size_step, font_set);
  std::snprintf(current_skin_name, sizeof(current_skin_name), "%s", skin_name);
  log_trace("GUI_SKIN::load", "Loaded skin.bin file from", skin_folder.get_path());
  return true;
}

bool is_skin_folder_complete(const char* skin_name, const char* base_alias)
{
  if (!skin_name || !skin_name[0])
    return false;
  FOLDER folder;
  if (!set_skins_folder(folder, base_alias) && !set_skins_folder(folder, "$APPDATA"))
    return false;
  if (!folder.move_down(skin_name) || !folder.file_exists(GUI_SKIN_DEFAULTS_FILE))
    return false;
  for (const char* sub : {"constants", "images", "colours"})
    if (!has_sub_folder(folder, sub))
      return false;
  return folder.move_down("style_sets") && folder.file_exists("default.ss");
}

// ---------------------------------------------------------------------------
// Module state and size rules
// ---------------------------------------------------------------------------

const char* GUI_SKIN::get_current_skin_name() { return current_skin_name; }
bool GUI_SKIN::is_loaded() { return skin_loaded; }
int16 GUI_SKIN::get_base_font_width() { return base_font_width; }
int16 GUI_SKIN::get_base_font_height() { return base_font_height; }
int GUI_SKIN::get_size_step() { return last_size_step; }
int GUI_SKIN::get_font_set() { return last_font_set; }

WM_STYLE_SET* GUI_SKIN::empty_style_set()
{
  static WM_STYLE_SET empty;
  return &empty;
}

IMAGE* GUI_SKIN::empty_image()
{
  static IMAGE empty;
  return &empty;
}

int GUI_SKIN::adapt_default_font_size(int v, int s)
{
  if (s < 0)
    return v >= 12 ? v - 2 : v - 1;
  if (s == 1)
    return v <= 12 ? v + 1 : (v <= 23 ? v + 2 : v);
  if (s == 2)
    return v <= 12 ? v + 2 : (v <= 23 ? v + 3 : v);
  return v;
}

int GUI_SKIN::adapt_style_font_size(int v, int s, bool height)
{
  if (s < 0)
    return v >= (height ? 12 : 14) ? v - 2 : v - 1;
  return adapt_default_font_size(v, s);
}

int GUI_SKIN::make_even(int v)
{
  if (v > 0 && (v & 1))
    return v <= 15 ? v + 1 : v - 1;
  return v;
}

void GUI_SKIN::reset_module_state()
{
  current_skin_name[0] = 0;
  skin_loaded = false;
  base_font_width = base_font_height = 0;
  last_size_step = last_font_set = 0;
  zero_colour = 0;
}

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

WM_STYLE_SET* get_skin_style_set(GUI_SKIN_HANDLE skin, const char* name, const char* prefix,
                                 int32* cache_index)
{
  WM_PAGE_TOOL_MANAGER* ptm = skin ? *skin : nullptr;
  char key[KEY_SIZE];
  if (!name || !ptm || !make_key(key, name, prefix))
    return GUI_SKIN::empty_style_set();
  if (cache_index && *cache_index >= 0 && *cache_index < ptm->style_set_count) {
    WM_STYLE_SET* cached = ptm->style_sets[*cache_index];
    if (cached && cached->name && std::strcmp(cached->name, key) == 0)
      return cached;
  }
  int index = -1;
  WM_STYLE_SET* found = ptm->find_style_set(key, &index);
  if (cache_index)
    *cache_index = found ? index : -1;
  return found ? found : GUI_SKIN::empty_style_set();
}

int get_skin_constant(GUI_SKIN_HANDLE skin, const char* name, const char* prefix, int16* cache_index)
{
  WM_PAGE_TOOL_MANAGER* ptm = skin ? *skin : nullptr;
  char key[KEY_SIZE];
  if (!name || !ptm || !make_key(key, name, prefix))
    return 0;
  WM_PTM_CONSTANT_INFO* found = nullptr;
  if (cache_index && *cache_index >= 0 && *cache_index < ptm->constant_count) {
    WM_PTM_CONSTANT_INFO* cached = ptm->constants[*cache_index];
    if (cached && cached->name && std::strcmp(cached->name, key) == 0)
      found = cached;
  }
  if (!found) {
    int index = -1;
    found = ptm->find_constant(key, &index);
    if (!found)
      return 0;
    if (cache_index)
      *cache_index = (int16)index;
  }
  return (int16)found->value.get_int_value(PARAMETER_VALUE);
}

IMAGE* get_skin_image(GUI_SKIN_HANDLE skin, const char* name, int32* cache_index)
{
  WM_PAGE_TOOL_MANAGER* ptm = skin ? *skin : nullptr;
  if (!name || !ptm)
    return GUI_SKIN::empty_image();
  if (cache_index && *cache_index >= 0 && *cache_index < ptm->image_count) {
    WM_PTM_IMAGE_INFO* cached = ptm->images[*cache_index];
    if (cached && cached->image && cached->name && std::strcmp(cached->name, name) == 0)
      return cached->image;
  }
  int index = -1;
  WM_PTM_IMAGE_INFO* found = ptm->find_image(name, &index);
  if (cache_index)
    *cache_index = found ? index : -1;
  return found && found->image ? found->image : GUI_SKIN::empty_image();
}

colour* get_skin_colour(const char* name)
{
  WM_PAGE_TOOL_MANAGER* ptm = ptm_current_manager;
  WM_PTM_COLOUR_INFO* found = name && ptm ? ptm->find_colour(name, nullptr) : nullptr;
  if (found)
    return &found->value;
  // The fallback is shared: a caller may have written through it.
  zero_colour = 0;
  return &zero_colour;
}

int get_skin_font_id(const char* name)
{
  WM_PAGE_TOOL_MANAGER* ptm = ptm_current_manager;
  if (!name || !ptm)
    return -1;
  WM_PTM_FONT_INFO* font = ptm->find_font(name, nullptr);
  return font ? (int)font->font_id : -1;
}
