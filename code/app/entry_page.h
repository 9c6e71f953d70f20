// The start screen: the ways into a game on the left, the card-mode column
// on the right, the links, settings and quit along the bottom. The page is
// registered in the start-screen area with page id 0; every control reports
// to handle_page with its command code.
#pragma once

#include "image.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "wm/wm_manager.h"

class WM_SCRIPT;

// Command codes of the page's controls.
enum ENTRY_COMMAND : int32 {
  ENTRY_CONTINUE = 1,
  ENTRY_LOAD = 2,
  ENTRY_CUSTOM = 3,
  ENTRY_SETTINGS = 4,
  ENTRY_FORUMS = 5,
  ENTRY_CREDITS = 6,
  ENTRY_QUIT = 7,
  ENTRY_QUICK_START = 10,
  ENTRY_IMPORT = 11,
  ENTRY_HISTORICAL = 17,
  ENTRY_STANDARD = 18,
  ENTRY_MANUAL = 28,
  ENTRY_WEBSITE = 29,
  ENTRY_MORE_MODES = 32,
  ENTRY_ADD_ONS = 83,
  ENTRY_HOSTED_LEAGUE = 88,
  ENTRY_EXHIBITION = 95,
  ENTRY_PRIVACY = 99,
  ENTRY_TUTORIAL = 325,
};

class ENTRY_PAGE : public WM_PAGE_BASE {
 public:
  // Registers the page with the program's page manager (area 4, id 0).
  ENTRY_PAGE();
  ~ENTRY_PAGE() override;

  // Builds every screen object of the page from scratch.
  void create(WM_PAGE_MANAGER* page_manager) override;
  int handle_page(WM_SCREEN_OBJECT* object, void* data1, void* data2) override;
  int monitor() override;

  PTRARRAY tournament_entries;  // the card mode's tournaments (none yet)
  PTRARRAY ranking_entries;
  int32 lobby_tab = 1;
  RUFT_STRING debug_banner;
  IMAGE background_image;  // scaled on the first build
  RUFT_STRING last_game_name;
  uint8 ask_for_review = 0;
  uint8 reload_involvement_pending = 1;
  uint8 show_all_modes = 0;
  uint8 lobby_layout = 0;
  WM_SCREEN_OBJECT* content_area = nullptr;
  int16 panel_width = 0;
  // What the last build placed (tests read it).
  WM_SCRIPT* container = nullptr;
};

// The entry page on screen, or null.
extern ENTRY_PAGE* entry_page;
// Builds of the entry page in this run.
extern int32 entry_page_builds;

// Measures of the build (pure; W, H the page size, SW the screen width,
// logo_h the height of the big logo picture).
struct ENTRY_PAGE_METRICS {
  int16 top = 0;          // T
  int16 panel_width = 0;  // PW
  int16 gap = 0;          // G
  int16 left_x = 0;       // X
  int16 right_x = 0;      // X2
  int16 spacing = 0;      // S
  bool big_logo = false;
};
ENTRY_PAGE_METRICS entry_page_metrics(int page_w, int page_h, int row_height, bool show_all_modes, int logo_h);
// The last game's name as offered: ".kx" games never, ".lg" cut off (case
// ignored).
void entry_page_last_game_name(const char* path, RUFT_STRING* out);
