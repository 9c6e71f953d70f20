// The GUI skin: the one current set of style sets, fonts, colours, pictures
// and layout constants every screen draws with. A skin is a folder
// "skins/<name>" under a base folder alias, holding "defaults.cfg" and the
// folders "style_sets", "constants", "images" and "colours"; reading it is
// slow, so the result is cached as "skin.bin" in the same folder and read
// back on later loads. The skin's contents live in the page tool manager
// (wm_ptm.h); the lookups below find entries by name and never fail: a
// missing entry gives a shared empty fallback.
//
// Application thread only.
#pragma once

#include "ruft_types.h"
#include "wm/wm_ptm.h"

class IMAGE;
class WM_SCREEN_OBJECT;
class WM_STYLE_SET;

constexpr const char* GUI_SKIN_DEFAULT_NAME = "varo dark";
constexpr const char* GUI_SKIN_FOLDER = "skins";
constexpr const char* GUI_SKIN_DEFAULTS_FILE = "defaults.cfg";
constexpr const char* GUI_SKIN_CACHE_FILE = "skin.bin";
constexpr int16 GUI_SKIN_CACHE_VERSION = 29;       // written
constexpr int16 GUI_SKIN_CACHE_REJECTED = 30;      // this version and above are refused
constexpr int GUI_SKIN_NAME_MAX = 255;
// The bases every caller passes to GUI_SKIN::load.
constexpr const char* GUI_SKIN_PRIMARY_BASE = "$MYAPPDATA";
constexpr const char* GUI_SKIN_PREFERRED_BASE = "$MYCUSTDATA";

// Called with the progress object once per file read while a skin loads.
typedef void (*GUI_SKIN_PROGRESS_CALLBACK)(WM_SCREEN_OBJECT* object);

// The skin handle every lookup takes: the address of the program-wide pointer
// to the page tool manager.
typedef WM_PAGE_TOOL_MANAGER** GUI_SKIN_HANDLE;
inline GUI_SKIN_HANDLE gui_skin() { return &ptm_current_manager; }

class GUI_SKIN {
public:
  // Loads the named skin and makes it current (see gui_skin.cpp for the
  // steps). size_step is the effective font-size step (-2..2), font_set the
  // font set number of the interface language. False on a null or empty name
  // or primary base, no "skins" folder under either base, no folder of that
  // name, or an unreadable cache followed by an incomplete folder; once the
  // folder was found the old skin is gone even when the load fails.
  static bool load(const char* skin_name, int size_step, int font_set, const char* primary_base,
                   const char* preferred_base, bool force_rebuild,
                   GUI_SKIN_PROGRESS_CALLBACK progress = nullptr,
                   WM_SCREEN_OBJECT* progress_object = nullptr);

  // Module state.
  static const char* get_current_skin_name();  // "" before the first load
  static bool is_loaded();
  static int16 get_base_font_width();
  static int16 get_base_font_height();
  static int get_size_step();
  static int get_font_set();

  // The empty fallbacks (built on first use, kept until exit).
  static WM_STYLE_SET* empty_style_set();
  static IMAGE* empty_image();

  // Font-size rules shared with the resolution change: A (default font),
  // B (style sets; height selects the height form of the small-step rule)
  // and E (make even).
  static int adapt_default_font_size(int value, int size_step);
  static int adapt_style_font_size(int value, int size_step, bool height);
  static int make_even(int value);

  // Back to the state of program start (tests).
  static void reset_module_state();
};

// Whether skins/<skin_name> under the base alias holds "defaults.cfg" and
// the folders "constants", "images", "colours" and "style_sets" with
// "default.ss". A base that is missing, cannot be set or has no "skins"
// folder is replaced by "$APPDATA".
bool is_skin_folder_complete(const char* skin_name, const char* base_alias);

// Lookups. The key is prefix + "_" + name when the prefix is non-empty, else
// the name. cache_index (optional) is a per-call-site position: checked first
// by name, replaced by the searched position (-1 when missing).
WM_STYLE_SET* get_skin_style_set(GUI_SKIN_HANDLE skin, const char* name, const char* prefix = nullptr,
                                 int32* cache_index = nullptr);
// The constant's integer reading cut to a signed 16-bit value; 0 when missing
// (the cache index is then left unchanged).
int get_skin_constant(GUI_SKIN_HANDLE skin, const char* name, const char* prefix = nullptr,
                      int16* cache_index = nullptr);
// A missing entry or one without a loaded picture gives the empty image.
IMAGE* get_skin_image(GUI_SKIN_HANDLE skin, const char* name, int32* cache_index = nullptr);
// Pointer to the colour's value (changeable); a missing colour gives a
// pointer to a shared 0.
colour* get_skin_colour(const char* name);
// Font id of the named skin font, -1 for a null name or an unknown font.
int get_skin_font_id(const char* name);
