// Resource lookup by name and the skin folder scans of the page tool
// manager, the font callbacks of the style-set text files, and the picture
// blit onto a page-manager screen image.
#include <cstdio>
#include <cstring>

#include "back_buffer.h"
#include "colour/colour.h"
#include "config_file.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "folder_ops.h"
#include "font_system.h"
#include "image.h"
#include "parameter.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "wm/wm_draw.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_ptm.h"
#include "wm/wm_resource.h"

FOLDER* ptm_scan_folder = nullptr;
bool ptm_font_scan_nested = false;
bool ptm_rewrite_style_sets = false;

namespace {

const char* name_of(const WM_STYLE_SET* r) { return r->name; }
const char* name_of(const WM_PTM_FONT_INFO* r) { return r->name; }
const char* name_of(const WM_PTM_COLOUR_INFO* r) { return r->name; }
const char* name_of(const WM_PTM_IMAGE_INFO* r) { return r->name; }
const char* name_of(const WM_PTM_CONSTANT_INFO* r) { return r->name; }

// C string order, a missing name as "", reduced to its sign (the sort reads
// only the low 16 bits of a comparison).
int compare_names(const char* a, const char* b)
{
  const int c = std::strcmp(a ? a : "", b ? b : "");
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <typename T>
int compare_records(const void* first, const void* second, void*)
{
  return compare_names(name_of(*static_cast<T* const*>(first)),
                       name_of(*static_cast<T* const*>(second)));
}

template <typename T>
int compare_key(const void* key, const void* element, void*)
{
  return compare_names(static_cast<const char*>(key), name_of(*static_cast<T* const*>(element)));
}

template <typename T>
void sort_records(T** items, int32 count)
{
  if (items && count > 1)
    quick_sort(items, (uint32)count, sizeof(T*), &compare_records<T>, nullptr);
}

template <typename T>
T* find_record(T** items, int32 count, const char* name, int* index)
{
  if (index)
    *index = -1;
  if (!items || count <= 0)
    return nullptr;
  void* hit = binary_search_items(name ? name : "", items, (uint32)count, sizeof(T*),
                                  &compare_key<T>, nullptr);
  if (!hit)
    return nullptr;
  T** slot = static_cast<T**>(hit);
  if (index)
    *index = (int)(slot - items);
  return *slot;
}

// The folder's alias text ("$DATA/skin/fonts"), its absolute path when it has none.
void alias_of(const FOLDER* folder, char* out)
{
  out[0] = 0;
  if (!folder->get_alias_text(out, FOLDER_PATH_SIZE) || !out[0])
    std::snprintf(out, FOLDER_PATH_SIZE, "%s", folder->get_path());
}

// Walks folder for names ending in pattern (any letter case, hidden entries
// included). Sub-folders go to recurse (when given), files to on_file, each
// file after the progress hook. The scan folder is the walked one meanwhile.
template <typename RECURSE, typename ON_FILE>
void walk(FOLDER* folder, const char* pattern, RECURSE recurse, bool with_folders, ON_FILE on_file)
{
  if (!folder)
    return;
  FOLDER* previous = ptm_scan_folder;
  ptm_scan_folder = folder;
  FOLDER_SCAN* scan = folder->start_scan(pattern, true, FOLDER_MATCH_ENDS_NOCASE, false);
  if (scan) {
    FOLDER_ENTRY entry;
    while (scan->get_next(entry)) {
      if (!entry.name)
        continue;
      if (entry.is_folder) {
        if (!with_folders)
          continue;
        FOLDER sub(*folder);
        if (sub.move_down(entry.name))
          recurse(&sub);
        ptm_scan_folder = folder;
        continue;
      }
      ptm_call_progress_hook();
      on_file(entry.name);
    }
    FOLDER_SCAN::end_scan(scan);
  }
  ptm_scan_folder = previous;
}

struct CONFIG_WALK {
  WM_PAGE_TOOL_MANAGER* manager;
  char folder_alias[FOLDER_PATH_SIZE];
};

// Walks every entry of one ".cfg" file of the scan folder.
void for_each_cfg_entry(const char* file_name, CONFIG_FILE_CALLBACK callback, CONFIG_WALK* walk_state)
{
  CONFIG_FILE file;
  ptm_setup_config_file(&file, file_name, false);
  if (!file.for_each_entry(*ptm_scan_folder, callback, walk_state))
    format_message(&modules_debug_stream, "WM_PAGE_TOOL_MANAGER - cannot read %s\n",
                   ptm_scan_folder->get_full_path(file_name));
}

void add_constant_entry(const char* key, const char* value, void* user)
{
  WM_PAGE_TOOL_MANAGER* manager = static_cast<CONFIG_WALK*>(user)->manager;
  if (!manager->add_constant())
    return;
  WM_PTM_CONSTANT_INFO* constant = manager->last_constant();
  RUFT_STRING text(value ? value : "");
  int32 type = PARAMETER_STRING;
  if (const char* blank = std::strchr(text.c_str(), ' ')) {
    const size_t length = (size_t)(blank - text.c_str());
    char word[32] = {};
    if (length < sizeof(word)) {
      std::memcpy(word, text.c_str(), length);
      const int32 named = PARAMETER::type_from_name(word);
      if (named >= 0) {
        type = named;
        text.set(RUFT_STRING(blank + 1).c_str());
      }
    }
  }
  constant->value.set_type(type);
  constant->set_name(key);
  if (type == PARAMETER_POINTER) {
    // The text's own address would dangle once this entry is done: a
    // pointer constant from a text file stays null.
    return;
  }
  if (type != PARAMETER_STRING) {
    constant->value.set_from_string(PARAMETER_MINIMUM, text.c_str());
    constant->value.set_from_string(PARAMETER_MAXIMUM, text.c_str());
  }
  if (!constant->value.set_from_string(PARAMETER_VALUE, text.c_str()))
    format_message(&modules_debug_stream, "WM_PAGE_TOOL_MANAGER - constant %s: bad value \"%s\"\n",
                   key, text.c_str());
}

void add_image_entry(const char* key, const char* value, void* user)
{
  CONFIG_WALK* state = static_cast<CONFIG_WALK*>(user);
  if (!state->manager->add_image())
    return;
  WM_PTM_IMAGE_INFO* image = state->manager->last_image();
  image->set_name(key);
  image->set_folder_path(state->folder_alias);
  image->set_file_name(value);
  image->load_image();
}

void add_colour_entry(const char* key, const char* value, void* user)
{
  CONFIG_WALK* state = static_cast<CONFIG_WALK*>(user);
  if (!state->manager->add_colour())
    return;
  WM_PTM_COLOUR_INFO* record = state->manager->last_colour();
  record->set_name(key);
  get_colour_from_string(&record->value, value ? value : "");
}

// Writes the style set's text form back over its file. The new text goes to
// a side file first and replaces the original only when complete, so a
// failed write never loses the skin file.
void rewrite_style_set(WM_STYLE_SET* style, const char* entry, WM_PAGE_TOOL_MANAGER* manager)
{
  FOLDER* folder = ptm_scan_folder;
  char side[CONFIG_NAME_MAX + 1];
  std::snprintf(side, sizeof(side), "%s.rewrite", entry);
  folder->delete_file(side);
  CONFIG_FILE out;
  ptm_setup_config_file(&out, side, true);
  if (style->save_text(&out, &font_name_from_id, manager, folder) &&
      folder->move_file(side, *folder, entry))
    return;
  folder->delete_file(side);
  format_message(&modules_debug_stream,
                 "WM_PAGE_TOOL_MANAGER::scan_style_sets - cannot rewrite %s\n",
                 folder->get_full_path(entry));
}

}  // namespace

// ---------------------------------------------------------------------------
// Sorting and lookup
// ---------------------------------------------------------------------------

void WM_PAGE_TOOL_MANAGER::sort_style_sets() { sort_records(style_sets, style_set_count); }
void WM_PAGE_TOOL_MANAGER::sort_fonts() { sort_records(fonts, font_count); }
void WM_PAGE_TOOL_MANAGER::sort_colours() { sort_records(colours, colour_count); }
void WM_PAGE_TOOL_MANAGER::sort_images() { sort_records(images, image_count); }
void WM_PAGE_TOOL_MANAGER::sort_constants() { sort_records(constants, constant_count); }

void WM_PAGE_TOOL_MANAGER::sort_lists()
{
  sort_style_sets();
  sort_fonts();
  sort_colours();
  sort_images();
  sort_constants();
}

WM_STYLE_SET* WM_PAGE_TOOL_MANAGER::find_style_set(const char* name, int* index) const
{
  return find_record(style_sets, style_set_count, name, index);
}

WM_PTM_FONT_INFO* WM_PAGE_TOOL_MANAGER::find_font(const char* name, int* index) const
{
  return find_record(fonts, font_count, name, index);
}

WM_PTM_COLOUR_INFO* WM_PAGE_TOOL_MANAGER::find_colour(const char* name, int* index) const
{
  return find_record(colours, colour_count, name, index);
}

WM_PTM_IMAGE_INFO* WM_PAGE_TOOL_MANAGER::find_image(const char* name, int* index) const
{
  return find_record(images, image_count, name, index);
}

WM_PTM_CONSTANT_INFO* WM_PAGE_TOOL_MANAGER::find_constant(const char* name, int* index) const
{
  return find_record(constants, constant_count, name, index);
}

// ---------------------------------------------------------------------------
// Font callbacks
// ---------------------------------------------------------------------------

int font_id_from_name(const char* name, void* manager)
{
  WM_PAGE_TOOL_MANAGER* ptm = static_cast<WM_PAGE_TOOL_MANAGER*>(manager);
  if (!ptm || !name)
    return -1;
  ptm->sort_fonts();
  WM_PTM_FONT_INFO* font = ptm->find_font(name, nullptr);
  return font ? (int)font->font_id : -1;
}

const char* font_name_from_id(int id, void* manager)
{
  WM_PAGE_TOOL_MANAGER* ptm = static_cast<WM_PAGE_TOOL_MANAGER*>(manager);
  if (!ptm)
    return nullptr;
  const uint8 wanted = (uint8)(id & 0xFF);
  for (int32 i = 0; i < ptm->font_count; ++i) {
    const WM_PTM_FONT_INFO* font = ptm->fonts[i];
    // The font name, not its file name: font_id_from_name searches by name,
    // so a style set written with it reads back with the same font.
    if (font && font->font_id == wanted)
      return font->name;
  }
  return nullptr;
}

void ptm_setup_config_file(CONFIG_FILE* file, const char* file_name, bool cached)
{
  if (!file)
    return;
  file->folder.set("$USERPREFS");
  file->set_file(file_name, cached);
}

// ---------------------------------------------------------------------------
// Scans
// ---------------------------------------------------------------------------

void WM_PAGE_TOOL_MANAGER::scan_fonts(FOLDER* folder)
{
  if (!folder)
    return;
  const bool was_nested = ptm_font_scan_nested;
  ptm_font_scan_nested = true;
  auto add = [this](const char* entry) {
    if (!add_font())
      return;
    WM_PTM_FONT_INFO* font = last_font();
    font->set_file_name(entry);
    const size_t n = std::strlen(entry);
    RUFT_STRING stem(entry);
    if (n >= 4)
      stem.text[n - 4] = 0;
    font->set_name(stem.c_str());
    char alias[FOLDER_PATH_SIZE];
    alias_of(ptm_scan_folder, alias);
    font->set_folder_path(alias);
  };
  walk(folder, ".ttf", [this](FOLDER* sub) { scan_fonts(sub); }, true, add);
  walk(folder, ".otf", [](FOLDER*) {}, false, add);
  ptm_font_scan_nested = was_nested;
  if (was_nested)
    return;
  sort_fonts();
  for (int32 i = 0; i < font_count; ++i)
    fonts[i]->load_font();
}

void WM_PAGE_TOOL_MANAGER::scan_style_sets(FOLDER* folder, bool rewrite)
{
  if (!folder)
    return;
  const bool previous_rewrite = ptm_rewrite_style_sets;
  ptm_rewrite_style_sets = rewrite;
  walk(folder, ".ss", [this, rewrite](FOLDER* sub) { scan_style_sets(sub, rewrite); }, true,
       [this, rewrite](const char* entry) {
         CONFIG_FILE file;
         ptm_setup_config_file(&file, entry, true);
         if (!add_style_set())
           return;
         WM_STYLE_SET* style = last_style_set();
         if (!style->load_text(&file, &font_id_from_name, this, ptm_scan_folder)) {
           format_message(&modules_debug_stream,
                          "WM_PAGE_TOOL_MANAGER::scan_style_sets - %s is incomplete\n",
                          ptm_scan_folder->get_full_path(entry));
           return;
         }
         if (rewrite)
           rewrite_style_set(style, entry, this);
       });
  ptm_rewrite_style_sets = previous_rewrite;
}

void WM_PAGE_TOOL_MANAGER::scan_constants(FOLDER* folder)
{
  if (!folder)
    return;
  walk(folder, ".cfg", [this](FOLDER* sub) { scan_constants(sub); }, true,
       [this](const char* entry) {
         CONFIG_WALK state{this, {}};
         for_each_cfg_entry(entry, &add_constant_entry, &state);
       });
}

void WM_PAGE_TOOL_MANAGER::scan_images(FOLDER* folder)
{
  if (!folder)
    return;
  walk(folder, ".cfg", [this](FOLDER* sub) { scan_images(sub); }, true,
       [this](const char* entry) {
         CONFIG_WALK state{this, {}};
         alias_of(ptm_scan_folder, state.folder_alias);
         for_each_cfg_entry(entry, &add_image_entry, &state);
       });
}

void WM_PAGE_TOOL_MANAGER::scan_colours(FOLDER* folder)
{
  if (!folder)
    return;
  walk(folder, ".cfg", [this](FOLDER* sub) { scan_colours(sub); }, true,
       [this](const char* entry) {
         CONFIG_WALK state{this, {}};
         for_each_cfg_entry(entry, &add_colour_entry, &state);
       });
}

// ---------------------------------------------------------------------------
// Picture onto a screen image
// ---------------------------------------------------------------------------

void wm_draw_to_screen(WM_PAGE_MANAGER* page_manager, IMAGE* picture, int16 x, int16 y,
                       uint16 screen)
{
  if (!page_manager || screen >= WM_SCREEN_IMAGE_COUNT)
    return;
  invalidate_screen(page_manager->get_area_root(0));
  IMAGE* image = &page_manager->screen_images[screen];
  const bool had_height = image->get_height() > 0;
  image->setup((int16)get_screen_width(screen), (int16)get_screen_height(screen));
  if (!had_height) {
    const colour black = colour_from_argb(0xFF000000u);
    image->clear(&black, true);
  }
  if (picture)
    IMAGE::draw_image_at(picture, x, y, image, 0);
}
