// PAGE_HISTORY: the back-and-forward list of the interface, a list of
// visited places (a page's link, a browser address, or both) with a cursor
// on the one shown. The program-wide history records every page the page
// base creates and every address an ordinary browser panel opens; the three
// special browser panels keep histories of their own.
//
// navigate_page_history moves the program-wide cursor back or forward and
// rebuilds the place it lands on: a page through the page factory, a report
// page through the browser.
//
// Application thread only.
#pragma once

#include "folder.h"
#include "page_link.h"
#include "ruft_string.h"
#include "ruft_types.h"

class PAGE_BASE;

constexpr int PAGE_HISTORY_MAX = 100;
// Size of the buffer a link's text form is made in (a message of more than
// 16379 bytes does not fit; such a link is recorded without its state).
constexpr int PAGE_HISTORY_LINK_TEXT_SIZE = 32768;

// What the history needs of a browser panel (the browser implements it).
class PAGE_HISTORY_BROWSER {
public:
  virtual ~PAGE_HISTORY_BROWSER() = default;
  virtual const FOLDER& get_history_folder() const = 0;
  virtual const char* get_history_file_name() const = 0;
  virtual const char* get_history_address() const = 0;
  virtual int32 get_history_instance() const = 0;
  // False when the browser has no scroll bar.
  virtual bool get_history_scroll_position(int32* position) const = 0;
};

struct PAGE_HISTORY_ENTRY {
  FOLDER folder;               // browser's folder, else the application folder
  RUFT_STRING browser_file;    // empty without browser
  int32 scroll_position = 0;
  bool browser = false;
  bool has_link = false;
  int32 page_id = 0;
  RUFT_STRING title;
  RUFT_STRING link_text;       // MESSAGE text form of the link's message part
  RUFT_STRING browser_address;
  int32 browser_instance = -1;
  PAGE_BASE* page = nullptr;   // not owned

  // Full path of folder + browser file ("" without a browser file).
  RUFT_STRING get_browser_path() const;
};

class PAGE_HISTORY {
public:
  PAGE_HISTORY() = default;
  ~PAGE_HISTORY();
  PAGE_HISTORY(const PAGE_HISTORY&) = delete;
  PAGE_HISTORY& operator=(const PAGE_HISTORY&) = delete;

  // Deletes every entry; cursor -1.
  void clear();
  // Records a shown page (browser null when the page shows none); returns
  // the current entry (the new one, or the last when the place repeats).
  PAGE_HISTORY_ENTRY* add_page(PAGE_LINK* link, PAGE_HISTORY_BROWSER* browser, PAGE_BASE* page);
  // Records the address a browser shows, without a page link.
  PAGE_HISTORY_ENTRY* add_browser_address(PAGE_HISTORY_BROWSER* browser);
  // One entry back; with skip_same_person_pages on over the player, coach
  // and contract pages of the same kind. False at the first entry.
  bool step_back(bool skip_same_person_pages);
  // One entry on; false on the last entry or when empty.
  bool step_forward();
  // The link of the entry at the cursor (bookmark flag cleared); false
  // outside the list or for an entry without page id.
  bool get_current_page_link(PAGE_LINK* link) const;
  // Browser file of the entry at the cursor; null outside the list.
  const char* get_current_browser_file() const;
  PAGE_HISTORY_ENTRY* get_current_entry() const;
  // The first entry (oldest first) of the browser's instance takes the
  // position; false for a null browser or when none matches.
  bool set_scroll_position(PAGE_HISTORY_BROWSER* browser, int32 position);

  int32 get_cursor() const { return cursor; }
  int32 get_count() const { return count; }
  PAGE_HISTORY_ENTRY* get_entry(int32 index) const;

private:
  // Steps 1-3 of both adds; returns the entry when the place repeats.
  bool prepare_add(bool (*same_place)(const PAGE_HISTORY_ENTRY&, const void*), const void* place);
  void append(PAGE_HISTORY_ENTRY* entry);

  PAGE_HISTORY_ENTRY* entries[PAGE_HISTORY_MAX] = {};
  int32 count = 0;
  int32 cursor = -1;
};

// The program-wide history (created empty at start-up; null before).
extern PAGE_HISTORY* page_history;
// Creates it empty (or empties it); deletes it.
void create_page_history();
void destroy_page_history();
// The three histories of the special browser panels (null until such a
// panel is built).
extern PAGE_HISTORY* special_browser_histories[3];

// The program-wide history's cursor operations.
bool page_history_back(bool skip_similar);
bool page_history_get_link(PAGE_LINK* link);
const char* page_history_file_name();

// Program-wide request values read by the screens built next.
struct PAGE_HISTORY_REQUESTS {
  // Set before a screen is built from the history; page construction and
  // the browser panel skip recording while it is set, and clear it.
  bool from_history = false;
  // The entry under the cursor after the last move (not owned).
  PAGE_HISTORY_ENTRY* current_entry = nullptr;
  // The browser target for the page built next.
  FOLDER browser_target_folder;
  RUFT_STRING browser_target_file;
  // Reload request to the browser panel on screen (its next monitor pass).
  FOLDER reload_folder;
  RUFT_STRING reload_file;
  bool reload = false;
  // Browser instance and scroll position to restore (-1 = none).
  int32 browser_instance = -1;
  int32 scroll_position = -1;
};
extern PAGE_HISTORY_REQUESTS page_history_requests;

// Browser services navigation needs (set by the browser when it lands).
struct PAGE_HISTORY_BROWSER_HOOKS {
  // A browser panel is on the screen.
  bool (*browser_panel_shown)() = nullptr;
  // Builds a BROWSER_PAGE for folder and file; true when one was made.
  bool (*make_browser_page)(const FOLDER& folder, const char* file_name) = nullptr;
};
extern PAGE_HISTORY_BROWSER_HOOKS page_history_browser_hooks;

// Moves the program-wide cursor and rebuilds the place it lands on.
// Answers WMM_GOTO_PAGE when a page was made, 0 otherwise.
int navigate_page_history(bool back, bool skip_similar);
