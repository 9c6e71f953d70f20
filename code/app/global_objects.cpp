// The program-wide objects, in their order of construction. Each object with
// a destructor is destroyed at exit in the reverse order.
#include "global_objects.h"

#include "translation.h"

#include <cstdio>
#include <cstdlib>
#include <new>

// 1. Shared header tables (this unit's copy).
const char* const uniform_part_names[UNIFORM_PART_COUNT] = {"Ballcap", "Jersey", "Pants"};
const char* const home_away_words[2] = {"Home", "Away"};

// 2. Content packages.
CONTENT_PACKAGE content_packages[CONTENT_PACKAGE_COUNT] = {
    {24, 1, 39, RUFT_STRING("quickstart_game_files.zip")},
    {24, 9, 80, RUFT_STRING("world_template_files.zip")},
    {24, 9, 80, RUFT_STRING("database_files.zip")},
    {24, 11, 85, RUFT_STRING("statistic_files.zip")},
    {24, 7, 71, RUFT_STRING("in-game_text_files.zip")},
    {24, 1, 39, RUFT_STRING("storyline_files.zip")},
    {24, 1, 39, RUFT_STRING("sound_files.zip")},
    {24, 8, 75, RUFT_STRING("ballpark_files.zip")},
    {24, 1, 39, RUFT_STRING("background_images.zip")},
    {24, 1, 39, RUFT_STRING("ballcap_files.zip")},
    {24, 4, 55, RUFT_STRING("baseball_card_files.zip")},
    {24, 5, 64, RUFT_STRING("facegen_files.zip")},
    {24, 8, 75, RUFT_STRING("facegen_photofit_files.zip")},
    {24, 7, 71, RUFT_STRING("in-game_help_system_files.zip")},
    {24, 3, 50, RUFT_STRING("jersey_files.zip")},
    {24, 1, 39, RUFT_STRING("pants_files.zip")},
    {24, 6, 65, RUFT_STRING("logo_files.zip")},
    {24, 1, 39, RUFT_STRING("logo_template_files.zip")},
    {24, 1, 39, RUFT_STRING("miscellaneous_game_files.zip")},
    {24, 1, 39, RUFT_STRING("online_scripts.zip")},
    {24, 1, 39, RUFT_STRING("photo_files.zip")},
    {24, 1, 39, RUFT_STRING("picture_files.zip")},
    {24, 1, 39, RUFT_STRING("report_template_files.zip")},
    {24, 1, 39, RUFT_STRING("saved_game_files.zip")},
    {24, 2, 47, RUFT_STRING("schedule_template_files.zip")},
    {24, 1, 39, RUFT_STRING("colors_files.zip")},
};

// 3-4, 18. Texts, argument list, photo folders.
RUFT_STRING current_skin_setting;
PTRARRAY command_line_parameters;
FOLDER photo_folders[3];

// 19. The page tool manager: ptm_current_manager points at it from here on.
WM_PAGE_TOOL_MANAGER gui_skin_manager;

// 23-24. Background images and tints.
IMAGE background_images[BACKGROUND_IMAGE_COUNT];
int32 background_tint_colours[2] = {0, 0};

// 25-29.
RUFT_STRING preferred_download_server;
RUFT_STRING forced_card_graphics_server;
RUFT_STRING park_page_file_name;
FOLDER park_page_folder;
PAGE_LINK current_page_link;
PAGE_LINK starting_page_link;
PAGE_LINK default_page_link;

// 30.
PTRARRAY server_messages;
bool server_messages_changed = false;

// 32-34.
RUFT_STRING installation_key;
RUFT_STRING last_dismissed_version;
RUFT_STRING version_text;

// 36 (35, the shared crypt object, is the kit's).
pthread_mutex_t league_data_lock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

// 37-42.
PTRARRAY kx_market_list;
RUFT_STRING opengl_renderer_name;
PTRARRAY database_file_hashes;
PTRARRAY html_image_list;
PTRARRAY progress_hints;
RUFT_STRING progress_hint_text;

// 47-55.
IMAGE loading_image;
RUFT_STRING card_template_set;
RUFT_STRING roster_database_url;
RUFT_STRING native_alert_texts[3];
pthread_mutex_t drawing_lock = PTHREAD_MUTEX_INITIALIZER;
RUFT_STRING current_background_name;
RUFT_STRING cached_league_background_name;
RUFT_STRING cached_team_background_name;
RUFT_STRING page_monitor_notice_text;
RUFT_STRING page_monitor_question_text;

// 56.
const char* const html_frame_image_files[HTML_FRAME_IMAGE_COUNT] = {
    "shadow_right.png", "shadow_bottom.png", "shadow_end_left.png", "shadow_end_top.png",
    "shadow_corner.png", "panel1_tl.png", "panel1_tm.png", "panel1_tr.png",
    "panel1_l.png", "panel1_m.png", "panel1_r.png", "panel1_bl.png",
    "panel1_bm.png", "panel1_br.png"};
IMAGE html_frame_images[HTML_FRAME_IMAGE_COUNT];

bool card_mode_active = false;

// ---------------------------------------------------------------------------

int content_packages_to_reinstall(int major, int minor, int build, PTRARRAY* out)
{
  if (major != VARO_VERSION_MAJOR)
    return 0;
  const auto older = [](int a_minor, int a_build, int b_minor, int b_build) {
    return a_minor < b_minor || (a_minor == b_minor && a_build < b_build);
  };
  if (!older(minor, build, VARO_VERSION_MINOR, VARO_VERSION_BUILD))
    return 0;
  int added = 0;
  for (CONTENT_PACKAGE& package : content_packages)
    if (older(minor, build, package.minor, package.build)) {
      if (out && !out->add((void*)package.archive.c_str()))
        break;
      ++added;
    }
  return added;
}

void make_version_text()
{
  char text[32];
  std::snprintf(text, sizeof(text), "%d.%d.%d", VARO_VERSION_MAJOR, VARO_VERSION_MINOR,
                VARO_VERSION_BUILD);
  version_text.set(text);
}

RUFT_STRING get_version_text()
{
  RUFT_STRING text;
  text.format("%d.%d%s%d", VARO_VERSION_MAJOR, VARO_VERSION_MINOR, translate(1, " Build "), VARO_VERSION_BUILD);
  return text;
}

void kx_market_list_clear()
{
  for (int i = 0; i < kx_market_list.count; ++i)
    delete static_cast<KX_MARKET_ENTRY*>(kx_market_list.get(i));
  kx_market_list.remove_all();
}

void html_image_cache_clear()
{
  for (int i = 0; i < html_image_list.count; ++i)
    delete static_cast<HTML_IMAGE_ENTRY*>(html_image_list.get(i));
  html_image_list.remove_all();
}

// ---------------------------------------------------------------------------
// The page manager
// ---------------------------------------------------------------------------

VARO_PAGE_MANAGER::VARO_PAGE_MANAGER() : WM_PAGE_MANAGER(VARO_PAGE_MANAGER_AREAS, -1) {}

VARO_PAGE_MANAGER::~VARO_PAGE_MANAGER() = default;

WM_SCREEN_OBJECT* VARO_PAGE_MANAGER::find_object(WM_OBJECT_PREDICATE predicate, void* argument)
{
  return WM_PAGE_MANAGER::find_object(predicate, argument);
}

namespace {

alignas(VARO_PAGE_MANAGER) unsigned char page_manager_storage[sizeof(VARO_PAGE_MANAGER)];
VARO_PAGE_MANAGER* varo_page_manager = nullptr;

void destroy_at_exit() { destroy_varo_page_manager(); }

}  // namespace

VARO_PAGE_MANAGER* get_varo_page_manager()
{
  // A window-manager shut-down ends the manager's life: a later run in the
  // same process (tests, a restart) gets a new one.
  if (varo_page_manager && wm_shut_down) {
    destroy_varo_page_manager();
    wm_shut_down = false;
  }
  if (varo_page_manager)
    return varo_page_manager;
  if (the_page_manager)
    return nullptr;
  static bool registered = false;
  varo_page_manager = new (page_manager_storage) VARO_PAGE_MANAGER();
  if (!registered) {
    registered = true;
    std::atexit(&destroy_at_exit);
  }
  return varo_page_manager;
}

void destroy_varo_page_manager()
{
  if (!varo_page_manager)
    return;
  varo_page_manager->~VARO_PAGE_MANAGER();
  varo_page_manager = nullptr;
}
