// The program-wide objects that the whole game shares. They are static
// objects of one source unit (global_objects.cpp), constructed in a fixed
// order before main and destroyed at exit in the reverse order; nothing here
// reads a file: start-up gives them their real content.
//
// Objects of the same table that start-up keeps in its own units are not
// repeated here: the configuration files (app_config.h), the application
// folders (app_folders.h), the local user (local_user.h), the command-line
// texts skin_to_rebuild, check_xml_file and request_load_game, the bundle name
// and the online map link (app_settings.h), and the no-flag pictures
// (app_framework.h).
//
// Application thread only, except the two locks.
#pragma once

#include <pthread.h>

#include "crypt_kit.h"
#include "folder.h"
#include "image.h"
#include "page_link.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_ptm.h"

// ---- The program's own version (24.11.85)
constexpr int VARO_VERSION_MAJOR = 24;
constexpr int VARO_VERSION_MINOR = 11;
constexpr int VARO_VERSION_BUILD = 85;

// ---- Shared header tables (this unit's copy)
constexpr int UNIFORM_PART_COUNT = 3;
extern const char* const uniform_part_names[UNIFORM_PART_COUNT];  // "Ballcap", "Jersey", "Pants"
extern const char* const home_away_words[2];                      // "Home", "Away"

// ---- Content packages: the data archives installed into the game's data
// folders, each with the program version whose data it carries.
struct CONTENT_PACKAGE {
  uint8 major;
  uint8 minor;
  uint8 build;
  RUFT_STRING archive;
};
constexpr int CONTENT_PACKAGE_COUNT = 26;
extern CONTENT_PACKAGE content_packages[CONTENT_PACKAGE_COUNT];
// The archives to install again after an update from the recorded version:
// only when the recorded major is 24 and the recorded version is older than
// 24.11.85, every archive whose (minor, build) is newer than the recorded
// (minor, build). Appends pointers to the archive names (not owned) to out;
// answers how many were added.
int content_packages_to_reinstall(int recorded_major, int recorded_minor, int recorded_build,
                                  PTRARRAY* out);

// ---- Texts and lists
extern RUFT_STRING current_skin_setting;      // app.cfg "CURRENT_SKIN" (start-up falls back to "varo dark")
extern PTRARRAY command_line_parameters;      // RUFT_STRING* per program argument
extern FOLDER photo_folders[3];               // searched for person photos ($APP until set)

// ---- The page tool manager (the loaded GUI skin). ptm_current_manager
// points at it from program start.
extern WM_PAGE_TOOL_MANAGER gui_skin_manager;

// ---- The page manager: a WM_PAGE_MANAGER with 8 screen areas. It needs the
// window-manager state of other units, so it is made on first request (start-
// up makes it) in static storage and destroyed at exit.
constexpr int16 VARO_PAGE_MANAGER_AREAS = 8;
class VARO_PAGE_MANAGER : public WM_PAGE_MANAGER {
public:
  VARO_PAGE_MANAGER();
  ~VARO_PAGE_MANAGER() override;
  // Hit test: asks the areas from the topmost down (the window manager's own
  // search, which visits the last area first).
  WM_SCREEN_OBJECT* find_object(WM_OBJECT_PREDICATE predicate, void* argument) override;
};
// The page manager, made when missing (null when another page manager exists
// already, e.g. one made by a test or tool).
VARO_PAGE_MANAGER* get_varo_page_manager();
// Destroys it early (tests); exit does it otherwise.
void destroy_varo_page_manager();

// ---- Background images and tints
enum : int {
  BACKGROUND_SCALED = 0,
  BACKGROUND_BOTTOM = 1,
  BACKGROUND_SECOND = 2,
  BACKGROUND_TINTED_1 = 3,
  BACKGROUND_TINTED_2 = 4,
  BACKGROUND_OVERLAY = 5,
  BACKGROUND_IMAGE_COUNT = 6
};
extern IMAGE background_images[BACKGROUND_IMAGE_COUNT];
extern int32 background_tint_colours[2];

// ---- Download servers, park page, page links
extern RUFT_STRING preferred_download_server;   // preferred_cdn=
extern RUFT_STRING forced_card_graphics_server; // forced_kxgraphics_cdn=
extern RUFT_STRING park_page_file_name;
extern FOLDER park_page_folder;
extern PAGE_LINK current_page_link;   // the link of the page last titled
extern PAGE_LINK starting_page_link;
extern PAGE_LINK default_page_link;

// ---- Server messages (records owned by the news code) and usage
extern PTRARRAY server_messages;
extern bool server_messages_changed;

// ---- Version and installation texts
extern RUFT_STRING installation_key;         // app.cfg "inst_key"
extern RUFT_STRING last_dismissed_version;   // app.cfg "last_dismissed_version_string"
extern RUFT_STRING version_text;             // "%d.%d.%d", made at start-up
// Makes version_text "24.11.85".
void make_version_text();
// "24.11 Build 85" (" Build " translated), as the start screen shows it.
RUFT_STRING get_version_text();

// ---- The league data lock (the shared crypt object lives with the kit,
// crypt_kit.h)
// Guards league and player data during parallel passes (recursive).
extern pthread_mutex_t league_data_lock;
// Serialises drawing of the progress dialog and of photos with the screen.
extern pthread_mutex_t drawing_lock;

// ---- Lists emptied at shutdown by their owners
struct KX_MARKET_ENTRY {
  RUFT_STRING texts[3];
};
extern PTRARRAY kx_market_list;      // KX_MARKET_ENTRY*
void kx_market_list_clear();
extern RUFT_STRING opengl_renderer_name;
struct FILE_HASH_ENTRY {
  RUFT_STRING file_name;
  RUFT_STRING hash;
};
extern PTRARRAY database_file_hashes; // FILE_HASH_ENTRY*
struct HTML_IMAGE_ENTRY {
  IMAGE image;
  RUFT_STRING texts[2];
};
extern PTRARRAY html_image_list;     // HTML_IMAGE_ENTRY*
void html_image_cache_clear();
extern PTRARRAY progress_hints;      // RUFT_STRING*
extern RUFT_STRING progress_hint_text;

// ---- Further texts and pictures
extern IMAGE loading_image;            // the skin picture "loading"
extern RUFT_STRING card_template_set;  // app.cfg "bb_cards_template_set"
extern RUFT_STRING roster_database_url;  // app.cfg "roster_db_url"
extern RUFT_STRING native_alert_texts[3];  // message and two button texts
extern RUFT_STRING current_background_name;
extern RUFT_STRING cached_league_background_name;
extern RUFT_STRING cached_team_background_name;
extern RUFT_STRING page_monitor_notice_text;    // pending notice shown by the page monitor
extern RUFT_STRING page_monitor_question_text;  // pending question shown by the page monitor

constexpr int HTML_FRAME_IMAGE_COUNT = 14;
extern IMAGE html_frame_images[HTML_FRAME_IMAGE_COUNT];
// File names of the HTML frame pictures, in construction order.
extern const char* const html_frame_image_files[HTML_FRAME_IMAGE_COUNT];

// ---- Program-wide plain values (the current league and team ids live with
// the database, database.h)
extern bool card_mode_active;     // the card mode is active
