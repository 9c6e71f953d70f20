// The page tool manager: the window manager's registry of named resources
// (style sets, fonts, colours, images, constants) and page descriptions
// (areas, pages, objects, dialogs), and the records it stores them in.
//
// Everything can be saved to and loaded from one binary file ("skin.bin").
// The file carries a version (0-29 read, 29 written by default); every
// record reader picks its fields by the version of the file being read,
// which load keeps in ptm_file_version. The writers can also produce the
// layouts of versions 8-28 (for tools and tests that need older files).
//
// Records are DATA_DEVICE_CLIENTs. The manager owns every record: resources
// are held in growable arrays of heap records, areas / pages / objects /
// children in arrays by value. Links from pages and objects to images and
// style sets are plain pointers into the manager's lists and are stored as
// list indexes (-1 = none).
//
// Application thread only; nothing here takes a lock.
#pragma once

#include "data_device.h"
#include "parameter.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "window_settings.h"
#include "wm/wm_dialog.h"
#include "wm/wm_style_set.h"

class FOLDER;
class IMAGE;
class WM_PAGE_MANAGER;
class WM_PAGE_TOOL_MANAGER;
class WM_SCREEN_OBJECT;

constexpr int16 WM_PTM_FILE_VERSION = 29;       // version written
constexpr int16 WM_PTM_OLDEST_WRITABLE = 8;     // oldest layout the writers produce
constexpr int WM_PTM_PATH_SIZE = 2048;          // bytes of a stored folder path
constexpr const char* WM_PTM_FILE_NAME = "skin.bin";

// Counted string: int32 byte count, the bytes, no terminator; null or empty
// writes count 0. Shared by the platform's saved records.
bool write_counted_string(DATA_DEVICE* device, const char* text);
// One colour (memory form) written as 0xAARRGGBB.
bool write_colour(DATA_DEVICE* device, const uint32* value);

// ---------------------------------------------------------------------------
// Program-wide state
// ---------------------------------------------------------------------------

typedef void (*WM_PTM_PROGRESS_HOOK)(WM_SCREEN_OBJECT* object);

// The one manager; set by its constructor, cleared by its destructor.
extern WM_PAGE_TOOL_MANAGER* ptm_current_manager;
// Resolves style-set and image indexes of object records (set with the current manager).
extern WM_PAGE_TOOL_MANAGER* ptm_lookup_manager;
// Version of the file being read (kept until the next load).
extern int16 ptm_file_version;
// Layout the writers produce; WM_PTM_FILE_VERSION except inside save(..., version).
extern int16 ptm_write_version;
// Called while a file is read or a folder scanned, so a loading screen can redraw.
extern WM_PTM_PROGRESS_HOOK ptm_progress_hook;
extern WM_SCREEN_OBJECT* ptm_progress_object;
void ptm_call_progress_hook();

// ---------------------------------------------------------------------------
// Resource records
// ---------------------------------------------------------------------------

class WM_PTM_FONT_INFO : public DATA_DEVICE_CLIENT {
public:
  WM_PTM_FONT_INFO();
  ~WM_PTM_FONT_INFO() override;  // releases the font id when loaded
  WM_PTM_FONT_INFO(const WM_PTM_FONT_INFO&) = delete;
  WM_PTM_FONT_INFO& operator=(const WM_PTM_FONT_INFO&) = delete;

  // From version 8 the read ends with load_font.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  void reset();
  void set_name(const char* text);
  void set_file_name(const char* text);
  void set_folder_path(const char* path);  // null = ""
  // Loads file_name from folder_path into font_id (255 = any free slot),
  // once more into any free slot when a particular one failed; font_id is
  // the slot, or 255 on failure. A loaded font is released first.
  bool load_font();
  void release_font();

  char* name = nullptr;        // owned
  char* file_name = nullptr;   // owned
  char folder_path[WM_PTM_PATH_SIZE];
  uint8 font_id = 255;         // 255 = not loaded
};

class WM_PTM_IMAGE_INFO : public DATA_DEVICE_CLIENT {
public:
  WM_PTM_IMAGE_INFO();
  ~WM_PTM_IMAGE_INFO() override;  // hands the image back to the cache
  WM_PTM_IMAGE_INFO(const WM_PTM_IMAGE_INFO&) = delete;
  WM_PTM_IMAGE_INFO& operator=(const WM_PTM_IMAGE_INFO&) = delete;

  // From version 8 the read ends with load_image.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  void reset();
  void set_name(const char* text);
  void set_file_name(const char* text);
  void set_folder_path(const char* path);
  // The global cache's shared image of folder_path / file_name at its own
  // size (the previous one released); null without file name or image.
  IMAGE* load_image();
  void release_image();

  char* name = nullptr;
  char* file_name = nullptr;
  char folder_path[WM_PTM_PATH_SIZE];
  IMAGE* image = nullptr;      // held through the global image cache
};

class WM_PTM_COLOUR_INFO : public DATA_DEVICE_CLIENT {
public:
  WM_PTM_COLOUR_INFO();
  ~WM_PTM_COLOUR_INFO() override;
  WM_PTM_COLOUR_INFO(const WM_PTM_COLOUR_INFO&) = delete;
  WM_PTM_COLOUR_INFO& operator=(const WM_PTM_COLOUR_INFO&) = delete;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  void reset();
  void set_name(const char* text);

  char* name = nullptr;
  colour value;                // memory form; 0xFF000000 written form by default
};

class WM_PTM_CONSTANT_INFO : public DATA_DEVICE_CLIENT {
public:
  WM_PTM_CONSTANT_INFO();
  ~WM_PTM_CONSTANT_INFO() override;
  WM_PTM_CONSTANT_INFO(const WM_PTM_CONSTANT_INFO&) = delete;
  WM_PTM_CONSTANT_INFO& operator=(const WM_PTM_CONSTANT_INFO&) = delete;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  void reset();
  void set_name(const char* text);

  char* name = nullptr;
  PARAMETER value;
};

// ---------------------------------------------------------------------------
// Description records
// ---------------------------------------------------------------------------

// Animation settings as stored: the dialog animation record.
bool ptm_read_animation(DATA_DEVICE* device, WM_DIALOG_ANIMATION* animation);
bool ptm_write_animation(DATA_DEVICE* device, const WM_DIALOG_ANIMATION* animation);

class WM_PTM_OBJECT_INFO : public DATA_DEVICE_CLIENT {
public:
  WM_PTM_OBJECT_INFO();
  ~WM_PTM_OBJECT_INFO() override;
  WM_PTM_OBJECT_INFO(const WM_PTM_OBJECT_INFO&) = delete;
  WM_PTM_OBJECT_INFO& operator=(const WM_PTM_OBJECT_INFO&) = delete;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  void reset();
  // Deletes the children and makes n default ones; false when n < 0 or memory runs out.
  bool set_child_count(int32 n);
  // Gives the object its own (default) style set when it has none.
  WM_STYLE_SET* ensure_style_set();
  void set_text(const char* value);

  uint8 option = 0;
  uint64 kind = 0;             // WM_SCREEN_OBJECT kind bits
  char* label1 = nullptr;
  int64 value1 = 0, value2 = 0;
  char* label2 = nullptr;
  int64 value3 = 0;
  int16 left = 0, top = 0, right = -1, bottom = -1;
  WM_STYLE_SET* own_style_set = nullptr;  // owned
  char* text = nullptr;
  RUFT_STRING description;
  WM_STYLE_SET* style_set = nullptr;      // link into the manager's list
  int32 value4 = 0;
  char* label3 = nullptr;
  uint8 switch1 = 1, switch2 = 2;
  int32 hot_key = -1;          // OS virtual key code, -1 = none
  uint8 switch3 = 2, switch4 = 1;
  WM_PTM_IMAGE_INFO* image = nullptr;     // link into the manager's list
  int16 value5 = 20, value6 = 1;
  char* label4 = nullptr;
  WM_STYLE_SET* second_style_set = nullptr;  // link
  int16 value7 = -1, value8 = -1;
  WM_PTM_OBJECT_INFO* children = nullptr;  // new[]
  int32 child_count = 0;
  int32 runtime1 = -1, runtime2 = -1;    // not stored
  // Version 8 files store the areas before the style-set list: the index
  // waits here until the list is read (resolve_pending_links). Not stored.
  int32 pending_style_set = -1;
  void resolve_pending_links();

private:
  bool read_old(DATA_DEVICE* device, int16 version);
  bool read_old_button(DATA_DEVICE* device, int16 version, WM_STYLE_SET* style);
  bool read_old_script(DATA_DEVICE* device, int16 version, WM_STYLE_SET* style);
  bool read_children(DATA_DEVICE* device);
};

// The ssf / ssef words of an object of a file older than version 8, from its
// old flags F (and G for buttons); shading_flags_negative picks 0x03 for bit 9.
uint32 ptm_old_button_ssf(uint32 flags, bool shading_flags_negative);
uint32 ptm_old_button_ssef(uint32 flags, uint8 g);
uint32 ptm_old_script_ssf(uint32 flags);

class WM_PTM_PAGE_INFO : public DATA_DEVICE_CLIENT {
public:
  WM_PTM_PAGE_INFO();
  ~WM_PTM_PAGE_INFO() override;
  WM_PTM_PAGE_INFO(const WM_PTM_PAGE_INFO&) = delete;
  WM_PTM_PAGE_INFO& operator=(const WM_PTM_PAGE_INFO&) = delete;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  void reset();
  bool set_object_count(int32 n);

  int32 id = 0;
  char* name = nullptr;
  WM_PTM_IMAGE_INFO* image = nullptr;  // link into the manager's list
  int32 value = 0;
  RUFT_STRING description;
  WM_PTM_OBJECT_INFO* objects = nullptr;
  int32 object_count = 0;
};

class WM_PTM_AREA_INFO : public DATA_DEVICE_CLIENT {
public:
  WM_PTM_AREA_INFO();
  ~WM_PTM_AREA_INFO() override;
  WM_PTM_AREA_INFO(const WM_PTM_AREA_INFO&) = delete;
  WM_PTM_AREA_INFO& operator=(const WM_PTM_AREA_INFO&) = delete;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  void reset();
  bool set_page_count(int32 n);

  char* name = nullptr;
  int16 x = 0, y = 0, width = 800, height = 600;
  int32 value = -1;
  WM_PTM_PAGE_INFO* pages = nullptr;
  int32 page_count = 0;
  int32 runtime1 = -1, runtime2 = -1;  // not stored
};

class WM_PTM_DIALOG_INFO : public DATA_DEVICE_CLIENT {
public:
  WM_PTM_DIALOG_INFO();
  ~WM_PTM_DIALOG_INFO() override;
  WM_PTM_DIALOG_INFO(const WM_PTM_DIALOG_INFO&) = delete;
  WM_PTM_DIALOG_INFO& operator=(const WM_PTM_DIALOG_INFO&) = delete;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  void reset();
  bool set_object_count(int32 n);

  char* name = nullptr;
  char* text = nullptr;
  int16 x = -1, y = -1, width = 200, height = 200;
  WM_PTM_OBJECT_INFO* objects = nullptr;
  int32 object_count = 0;
};

// ---------------------------------------------------------------------------
// The application record: header settings, four built-in style sets, lists
// ---------------------------------------------------------------------------

class WM_PTM_APP_INFO : public DATA_DEVICE_CLIENT {
public:
  WM_PTM_APP_INFO();
  ~WM_PTM_APP_INFO() override;
  WM_PTM_APP_INFO(const WM_PTM_APP_INFO&) = delete;
  WM_PTM_APP_INFO& operator=(const WM_PTM_APP_INFO&) = delete;

  // Empties every list first.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Frees the name and every list record, resets every field to its default.
  void reset();

  // Append one default record, named "Style Set %d" ... "Constant %d" by the
  // new count when it has no name; false (list unchanged) when memory runs out.
  bool add_style_set();
  bool add_font();
  bool add_colour();
  bool add_image();
  bool add_constant();
  bool add_dialog();

  // Delete every record of the list and make n default ones.
  bool set_area_count(int32 n);
  bool set_style_set_count(int32 n);
  bool set_font_count(int32 n);
  bool set_colour_count(int32 n);
  bool set_image_count(int32 n);
  bool set_constant_count(int32 n);
  bool set_dialog_count(int32 n);

  // The last record of a list (null when empty); handy after add_*.
  WM_STYLE_SET* last_style_set() const;
  WM_PTM_FONT_INFO* last_font() const;
  WM_PTM_COLOUR_INFO* last_colour() const;
  WM_PTM_IMAGE_INFO* last_image() const;
  WM_PTM_CONSTANT_INFO* last_constant() const;

  // Positions by pointer, -1 when not in the list.
  int32 index_of_style_set(const WM_STYLE_SET* style) const;
  int32 index_of_image(const WM_PTM_IMAGE_INFO* image) const;

  void set_name(const char* text);

  char* name = nullptr;
  OPEN_WINDOW_SETTINGS window_settings;
  uint8 byte_a = 0, byte_b = 1, byte_c = 1;
  colour colour1;
  int16 number_a = 200;
  int32 number_b = 6;
  colour colour2, colour3, colour4, colour5;
  uint8 byte_d = 0;
  int32 number_c = 700, number_d = 10, number_e = 0;
  WM_DIALOG_ANIMATION menu_animation;
  WM_DIALOG_ANIMATION list_box_animation;
  WM_STYLE_SET style_set1;
  WM_DIALOG_ANIMATION dialog_animation;
  WM_STYLE_SET style_set2, style_set3, style_set4;
  uint8 switch_e = 1, switch_f = 0, switch_g = 0, switch_h = 1, switch_i = 1;

  WM_PTM_AREA_INFO* areas = nullptr;
  int32 area_count = 0;
  WM_STYLE_SET** style_sets = nullptr;
  int32 style_set_count = 0;
  WM_PTM_FONT_INFO** fonts = nullptr;
  int32 font_count = 0;
  WM_PTM_COLOUR_INFO** colours = nullptr;
  int32 colour_count = 0;
  WM_PTM_IMAGE_INFO** images = nullptr;
  int32 image_count = 0;
  WM_PTM_CONSTANT_INFO** constants = nullptr;
  int32 constant_count = 0;
  WM_PTM_DIALOG_INFO** dialogs = nullptr;
  int32 dialog_count = 0;

protected:
  void free_lists();

private:
  bool read_lists(DATA_DEVICE* device);
  bool read_areas(DATA_DEVICE* device);
  void adopt_images(WM_PTM_IMAGE_INFO** extra, int32 extra_count);
};

// ---------------------------------------------------------------------------
// The manager
// ---------------------------------------------------------------------------

class WM_PAGE_TOOL_MANAGER : public WM_PTM_APP_INFO {
public:
  // A second manager while one exists is fatal ("Two page tool managers declared").
  // Installs the window manager's shut-down and dump hooks and the style
  // sets' font lookup.
  WM_PAGE_TOOL_MANAGER();
  ~WM_PAGE_TOOL_MANAGER() override;

  // Writes folder/file_name: byte-order byte, int16 version, (from version
  // 15) the image-cache flag and record, the application record. version
  // 8-29 picks the layout (29 unless a tool asks for an older one).
  bool save(FOLDER* folder, const char* file_name, bool with_image_cache,
            int16 version = WM_PTM_FILE_VERSION);
  // Reads the file; had_image_cache (may be null) says whether it carried the
  // image cache. Sorts the name lists afterwards.
  bool load(FOLDER* folder, const char* file_name, bool* had_image_cache);
  void clear();
  // Exit-time clean-up: area roots emptied, built-in style sets reset, lists
  // emptied, the image cache emptied.
  void shutdown();

  // --- Name lookup (lists sorted by name, case-sensitive byte order) ---
  void sort_lists();
  void sort_style_sets();
  void sort_fonts();
  void sort_colours();
  void sort_images();
  void sort_constants();
  // The record with that name (any of several equal ones) or null; *index
  // gets its position or -1 (index may be null).
  WM_STYLE_SET* find_style_set(const char* name, int* index = nullptr) const;
  WM_PTM_FONT_INFO* find_font(const char* name, int* index = nullptr) const;
  WM_PTM_COLOUR_INFO* find_colour(const char* name, int* index = nullptr) const;
  WM_PTM_IMAGE_INFO* find_image(const char* name, int* index = nullptr) const;
  WM_PTM_CONSTANT_INFO* find_constant(const char* name, int* index = nullptr) const;

  // --- Skin folder scans (recursive; sub-folders always entered) ---
  // ".ttf" / ".otf" files become fonts; the outermost scan sorts the fonts
  // and loads them.
  void scan_fonts(FOLDER* folder);
  // ".ss" files become style sets; rewrite writes each back normalised.
  void scan_style_sets(FOLDER* folder, bool rewrite);
  // Entries of ".cfg" files become constants / images / colours.
  void scan_constants(FOLDER* folder);
  void scan_images(FOLDER* folder);
  void scan_colours(FOLDER* folder);

  bool loaded = false;
  WM_PAGE_MANAGER* owned_page_manager = nullptr;  // deleted by the destructor
};
