// PAGE_BASE: the base of every game page. It joins the window manager's page
// object (WM_PAGE_BASE) with the game's common page behaviour:
//   - constructing a page schedules it on its screen area (a handler that
//     made one returns WMM_GOTO_PAGE);
//   - create() builds it once (colours, history entry, title, frame buttons);
//   - monitor() runs every frame (program-wide requests: quit, questions,
//     notices, page jumps; hover pop-ups; queued page callbacks);
//   - widget events arrive through handle_callback, which handles the ids
//     common to all pages and passes the rest to the page's handle_page;
//   - the page writes its state into a PAGE_LINK so that it can be rebuilt
//     for back, forward, recent screens and bookmarks.
//
// Services of screens built later (player actions, the database, the top
// bar's menus, the tutorial) are reached through PAGE_BASE_HOOKS; a hook left
// null means "not there yet" and the step does nothing.
//
// Application thread only.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "page_link.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "wm/wm_button.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"

class TASK;
class DIALOG_BASE;
class MESSAGE_BOX;
class ENTER_TEXT_DIALOG;
class PAGE_BASE;
class WM_PAGE_MANAGER;

// ---- Page ids used by the base
enum : int32 {
  PAGE_ID_TEAM = 3,
  PAGE_ID_PLAYER = 4,
  PAGE_ID_MANAGER_HOME = 5,
  PAGE_ID_AVAILABLE_JOBS = 12,
  PAGE_ID_LEAGUE_NEWS = 14,
  PAGE_ID_STANDINGS = 15,
  PAGE_ID_SCHEDULE = 16,
  PAGE_ID_STATISTICS = 17,
  PAGE_ID_TRANSACTIONS = 18,
  PAGE_ID_HISTORY = 19,
  PAGE_ID_GAME_SETUP = 21,
  PAGE_ID_NEW_GAME = 22,
  PAGE_ID_COACH = 27,
  PAGE_ID_IN_GAME = 29,
  PAGE_ID_AUTO_PLAY = 33,
  PAGE_ID_BALLPARK = 36,
  PAGE_ID_CREDITS = 40,
  PAGE_ID_REPLAY = 42,
  PAGE_ID_CARD_HOME = 50,
  PAGE_ID_CARD_MARKET = 53,
  PAGE_ID_CONSTRUCTION_KIT = 56,
};

// ---- Screen areas
enum : int {
  AREA_CONTENT = 0,
  AREA_BOTTOM_BAR = 1,
  AREA_TOP_BAR = 2,
  AREA_GAME_VIEW = 3,
  AREA_START_SCREEN = 4,
  AREA_FULL_SCREEN = 5,
  AREA_CONTROLS = 6,
  AREA_CONSTRUCTION_KIT = 7,
};

// ---- Events common to all pages
enum : int32 {
  PAGE_EVENT_QUESTION_CONFIRMED = -16,
  PAGE_EVENT_ACTION_17 = -17,
  PAGE_EVENT_ACTION_18 = -18,
  PAGE_EVENT_QUIT_MANAGER_CONFIRMED = -21,
  PAGE_EVENT_QUESTION_DROPPED = -22,
  PAGE_EVENT_FEE_ENTERED = -29,
  PAGE_EVENT_SHORTLIST_NAME = -32,
  PAGE_EVENT_OPEN_SCREENSHOTS = -33,
  PAGE_EVENT_TUTORIAL_DISABLE = -35,
  PAGE_EVENT_TUTORIAL_NEXT = -36,
  PAGE_EVENT_MESSAGE_OK = -104,
  PAGE_EVENT_MESSAGE_CANCEL = -105,
  PAGE_EVENT_QUIT_CONFIRMED = -106,
  PAGE_EVENT_LIST_SELECTION = -109,
  PAGE_EVENT_VIEW_SELECTOR = -1193,
};

// Help topics.
constexpr int32 HELP_TOPIC_FIRST = 20000000;
constexpr int32 HELP_TOPIC_LAST = 30000107;
constexpr int32 HELP_TOPIC_MESSAGE_BOX = 20000004;
constexpr int32 HELP_TOPIC_QUIT = 20000005;
constexpr int32 HELP_TOPIC_QUIT_MANAGER = 20000026;
constexpr int32 HELP_TOPIC_QUESTION_BASE = 25000000;
constexpr int32 HELP_TOPIC_NOTICE_BASE = 22000000;

// Screen-object id that set_frame_style gives a frame object.
constexpr int32 FRAME_SCREEN_OBJECT_ID = 214;
// Text of the screenshot notice.
constexpr const char* SCREENSHOT_NOTICE_TEXT = "The game screen was saved to your screenshots folder.";

// ---- Program-wide request state read by the page monitor; each request is
// consumed by the first page monitor that runs while it is set.
struct PAGE_REQUESTS {
  bool quit = false;
  bool force_quit = false;
  bool skip_frame = false;
  bool rebuild_all = false;
  int32 card_page_id = -1;   // 50 or 53, -1 none
  int32 card_page_mode = -1;
  bool quit_as_manager = false;
  // Pending action of the player and coach action menus.
  int32 action = 0;
  int32 person_id = 0;
  int32 team_id = 0;
  int32 value = 0;
  RUFT_STRING question_text;
  RUFT_STRING second_text;   // e.g. the fee text
  bool question = false;
  // Pending notice and page jump.
  bool notice = false;
  RUFT_STRING notice_text;
  int32 jump_page_id = 0;
  int32 jump_argument = 0;
  int32 jump_argument2 = 0;
  int32 jump_team_id = 0;
  // Pending achievement.
  bool achievement = false;
  RUFT_STRING achievement_text;
  // Settings.
  int32 hover_delay = 300;   // ms, 0 = no hover pop-ups
  bool developer_mode = false;
  bool show_tutorial = false;
  bool tutorial_resume = false;
  bool tutorial_step_unfinished = false;
  bool tutorial_highlight = false;
  bool tutorials_enabled = true;
  bool page_cycling_off = false;  // the preference has the value 1
  bool darker_frames = false;
};
extern PAGE_REQUESTS page_requests;

// ---- Services of later screens; null = not available yet.
struct PAGE_BASE_HOOKS {
  // Database state: a game is open with its interface ready; a new game is
  // being built (null: a current / set-up database exists).
  bool (*interface_ready)() = nullptr;
  bool (*building_new_game)() = nullptr;
  // Empties the list of players selected for bulk actions (null: the
  // current database's list).
  void (*clear_bulk_selection)() = nullptr;
  // Team whose colours a page shows (page id, tab) -> team id, -1 none, 0 default.
  int32 (*colour_team_for_page)(int32 page_id, int32 tab) = nullptr;
  // A team's two colours as the team record keeps them (blue in the low byte).
  bool (*team_colours)(int32 team_id, uint32* primary, uint32* secondary) = nullptr;
  // Carries out a confirmed player (1..334) or coach (337..373) action.
  void (*carry_out_action)(PAGE_BASE* page, int32 action, bool coach) = nullptr;
  // The current human manager leaves his team (quit as manager confirmed).
  void (*quit_as_manager)() = nullptr;
  // Name of the current human manager's team.
  const char* (*manager_team_name)() = nullptr;
  // Appends an empty shortlist of that name to the current manager.
  void (*add_shortlist)(const char* name) = nullptr;
  // Stores the -109 list selection.
  void (*store_list_selection)(int64 value) = nullptr;
  // Opens the help dialog for a topic id.
  void (*open_help)(int32 topic) = nullptr;
  // Builds the page of a pending page jump; true when a page was made.
  bool (*make_jump_page)(int32 page_id, int32 argument, int32 argument2, int32 team_id) = nullptr;
  // Builds a page of a page cycle (page id, tab); null when none.
  PAGE_BASE* (*make_cycle_page)(int32 page_id, int32 tab) = nullptr;
  // Card-mode page request (page id, mode/tab); true when a page was made.
  bool (*make_card_page)(int32 page_id, int32 tab) = nullptr;
  // Hover pop-ups: made for a player or team link under the mouse.
  WM_SCREEN_OBJECT* (*make_player_popup)(int32 player_id, WM_SCREEN_OBJECT* anchor) = nullptr;
  WM_SCREEN_OBJECT* (*make_team_popup)(int32 team_id, WM_SCREEN_OBJECT* anchor) = nullptr;
  // Steps back (true) or forward through the page history.
  int (*navigate_page_history)(bool back, bool skip_similar) = nullptr;
  // Saves the recent and the bookmark page links (quit); null = the page-link
  // lists' own save.
  void (*save_page_links)() = nullptr;
  // The CONTINUE reaction (on_continue) of the game flow.
  int (*on_continue)(PAGE_BASE* page) = nullptr;
  // Records a usage event (kind 1 page, 2 dialog, 3 feature).
  void (*record_usage_event)(int kind, int32 id) = nullptr;
  // One real-time simulation step of the open world (every page but the
  // in-game and replay pages).
  void (*real_time_step)(int32 page_id) = nullptr;
  // Shows the pending question of actions that need model data (249, 315,
  // 341, 342); true when it showed something.
  bool (*show_action_question)(PAGE_BASE* page, int32 action) = nullptr;
  // Gives the page a new page-history entry for the current page link.
  void (*add_history_entry)(const PAGE_LINK& link, PAGE_BASE* page) = nullptr;
  // Opens a folder in the system's file viewer.
  bool (*open_folder)(const char* alias_path) = nullptr;
};
extern PAGE_BASE_HOOKS page_base_hooks;

// The error message box of pages ("PAGE_BASE::create - invalid upper area
// page" ...): the shared error box of msgbox.h.
void page_error_msgbox(const char* text);
// Saves the recent and the bookmark page links (quit).
void save_all_page_links();

// Marker interface of pages that own tables.
class INTERFACE_TABLE_PAGE {
public:
  virtual ~INTERFACE_TABLE_PAGE() = default;
};

// The queue of page callbacks: shared TASKs run from the monitor.
typedef std::deque<std::shared_ptr<TASK>> PAGE_CALLBACK_QUEUE;

class PAGE_BASE : public WM_PAGE_BASE, public INTERFACE_TABLE_PAGE {
public:
  // Schedules the page as the next page of the area (-1 = the current area)
  // on the program's page manager; colour_team 0 = none.
  PAGE_BASE(int32 page_id, int32 area_index, int32 colour_team = 0);
  ~PAGE_BASE() override;

  // --- window-manager slots ---
  // Widget events: data1 is the event id, data2 the value.
  int handle_page(WM_SCREEN_OBJECT* object, void* data1, void* data2) final;
  int monitor() override;
  bool is_same_page(WM_PAGE_BASE* other) override;
  void leave() override { remember_page_link(); }
  void create(WM_PAGE_MANAGER* page_manager) final;

  // --- page operations ---
  virtual int handle_callback(WM_SCREEN_OBJECT* object, int32 event, int64 value);
  virtual void remember_page_link();
  virtual PAGE_BASE* create_next_page();
  virtual PAGE_BASE* create_previous_page();
  virtual void create();
  virtual int queue_page_callback(const std::shared_ptr<TASK>& task);
  virtual void clear_page_callbacks();
  virtual void make_title() {}
  virtual void create_frame_buttons() {}
  virtual void set_frame_style(WM_SCREEN_OBJECT* object);
  virtual int on_continue();
  virtual bool write_to_page_link(PAGE_LINK* link) = 0;
  virtual void create_page() = 0;
  virtual int handle_page(WM_SCREEN_OBJECT* object, int32 event, int64 value) = 0;
  virtual int page_monitor() { return 0; }
  virtual void leave_page() {}
  virtual void recreate_if_needed();
  virtual void create_mobile_page() { create_page(); }
  virtual int forward_page_monitor() { return page_monitor(); }
  virtual int handle_view_selector(WM_SCREEN_OBJECT* object, int32 event, int64 value);

  // Title, subtitle and key (empty key = the title, lower-cased and trimmed).
  bool set_title(const char* title, const char* subtitle = nullptr, const char* key = nullptr);
  // Two buttons: "HELP" (help id, default 20000004) and "OK" (-104).
  MESSAGE_BOX* show_message_box(const char* title, const char* text, int32 help_id = 0);
  // help_id < 0: ok and cancel; else "HELP" first.
  MESSAGE_BOX* show_question_box(const char* title, const char* text, int32 ok_id, int32 cancel_id,
                                 int32 help_id = -1, const char* ok_text = nullptr,
                                 const char* cancel_text = nullptr);
  void update_page_colours();
  // Marks the page's area (or every area) for rebuild on the next pass.
  void mark_area_for_rebuild();
  static void mark_all_areas_for_rebuild();
  // The page's area (the current area for -1).
  int get_area() const;
  size_t callback_count() const { return callback_queue.size(); }

  // Widget callback of every page widget: data1 = event id, data2 = value.
  static int fire_handle_page(WM_SCREEN_OBJECT* object, void* data1, void* data2);

  // --- fields ---
  int32 tab_id = 0;
  int32 tutorial_step = 1;
  bool keep_title = false;
  bool frame_rebuild_pending = true;
  int32 view_selector_index = -1;
  int32 view_selector_value = -1;
  char* title = nullptr;       // owned
  char* subtitle = nullptr;    // owned
  DIALOG_BASE* tutorial_box = nullptr;  // popups of the area, not owned
  MESSAGE_BOX* quit_box = nullptr;
  ENTER_TEXT_DIALOG* entry_dialog = nullptr;
  bool has_history_entry = false;
  int32 popup_area = -1;
  uint32 player_hover_start = 0, team_hover_start = 0;
  int16 player_hover_x = 0, player_hover_y = 0, team_hover_x = 0, team_hover_y = 0;
  WM_SCREEN_OBJECT* player_popup_anchor = nullptr;
  WM_SCREEN_OBJECT* team_popup_anchor = nullptr;
  PAGE_CALLBACK_QUEUE callback_queue;

  // Hover pop-ups (run by the monitor).
  void update_player_popup();
  void update_team_popup();

protected:
  // Monitor steps.
  int monitor_requests(bool* stop);
  int show_pending_question();
  void show_tutorial_box();
  void run_page_callbacks();
  // Mouse back (or middle) and forward buttons step through the page
  // history; true with the navigation's result when a step was taken.
  bool mouse_history_step(int* result);
  // Developer keys: "v" shows the tutorial builder help, "`" resets the general tutorials.
  void developer_keys();
};

// Program-wide page state.
extern WM_SCREEN_OBJECT* shared_player_popup;
extern WM_SCREEN_OBJECT* shared_team_popup;
extern bool popup_reset_pending;
extern bool player_popup_suppressed;
extern int32 colour_team_override;
extern int32 colour_team;             // -2 forces the next page to recolour
extern int32 last_usage_page_key;
extern uint32 page_callback_pace;      // get_time_msec before the next callback turn; 0 = none
// The page being built comes from the page history (page_history_requests.
// from_history is the other way to say so); it gets no new history entry.
extern bool page_history_navigating;
extern bool pending_history_entry;
extern void* page_browser;
extern RUFT_STRING last_title_key;

// The interface colours the pages take from the team shown.
struct PAGE_COLOURS {
  uint32 background = 0;
  uint32 primary = 0, secondary = 0;
  uint32 primary_text = 0, secondary_text = 0;
  uint32 frame_dark_1 = 0, frame_dark_2 = 0;
  uint32 banner_text = 0;
};
extern PAGE_COLOURS page_colours;
// Luminance (0.299 r + 0.587 g + 0.114 b) / 255 of an interface colour.
double colour_luminance(uint32 interface_colour);
// A team record's colour as an interface colour (first and third bytes exchanged).
uint32 team_colour_to_interface(uint32 team_colour);

// ---- The screen darkener: a full-screen button over everything that dims
// the screen and lifts a few objects above itself (the tutorial highlights
// objects this way). A click on a lifted object runs that object's own
// callback; other clicks are swallowed unless close_on_click is set.
struct HIGHLIGHT_RECORD {
  WM_SCREEN_OBJECT* object = nullptr;
  class WM_HELPER_SCREEN_DARKENER* darkener = nullptr;
  WM_SCREEN_OBJECT* parent = nullptr;  // where the object lives when not lifted
  int16 layer = -1;
  void* data1 = nullptr;
  void* data2 = nullptr;
  WM_CALLBACK callback = nullptr;
};

class WM_HELPER_SCREEN_DARKENER : public WM_BUTTON {
public:
  // Covers the screen and opens as a popup of parent (the page manager's root).
  explicit WM_HELPER_SCREEN_DARKENER(WM_SCREEN_OBJECT* parent);
  // Leaves the popup list and puts every lifted object back in its place.
  ~WM_HELPER_SCREEN_DARKENER() override;

  void highlight(WM_SCREEN_OBJECT* object);
  static int highlight_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2);

  bool close_on_click = false;
  std::vector<HIGHLIGHT_RECORD*> records;

private:
  static void hook_object(HIGHLIGHT_RECORD* record);
  static void unhook_object(HIGHLIGHT_RECORD* record);
};

// The one darkener (null when none is open).
extern WM_HELPER_SCREEN_DARKENER* screen_darkener;
// Opens a new darkener over the current area's root (closing an old one).
WM_HELPER_SCREEN_DARKENER* open_screen_darkener();
void close_screen_darkener();
// Dimming colour of the darkener, and its shade while a tutorial step's
// object is lifted out of it (black at 90 % cover).
constexpr uint32 SCREEN_DARKENER_COLOUR = 0xA0000000u;
constexpr uint32 SCREEN_DARKENER_HIGHLIGHT_COLOUR = 0xE6000000u;

// Page cycles: the page key (page id, tab) after (or before) the given one,
// in the ordinary game table. False when the page is in no cycle.
bool find_cycle_page(int32 page_id, int32 tab, bool backwards, int32* next_page_id, int32* next_tab);
// The page made for the next or previous cycle position (null when none).
PAGE_BASE* create_cycle_page(int32 page_id, int32 tab, bool backwards);

// Whether the object is a button or a menu item.
bool is_button_or_menu(WM_SCREEN_OBJECT* object);

// Adds a box to the page's area as a popup and shows it; deletes the box and
// answers null when the area has no root.
template <typename BOX>
BOX* open_on_page_area(PAGE_BASE* page, BOX* box)
{
  WM_SCREEN_OBJECT* root = page->page_manager ? page->page_manager->get_area_root(page->get_area()) : nullptr;
  if (!root) {
    delete box;
    return nullptr;
  }
  root->add_popup(box, false);
  box->show(true);
  return box;
}
