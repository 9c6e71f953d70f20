// PAGE_BASE: construction, page life cycle, titles, common events, message
// boxes and page cycles. The per-frame monitor is in page_base_monitor.cpp,
// the interface colours in page_base_colours.cpp.
#include "page_base.h"

#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

#include "bookmarks.h"
#include "global_objects.h"
#include "page_history.h"
#include "recent_pages.h"
#include "remembered_links.h"
#include "main_window_frame.h"
#include "message_box.h"
#include "msgbox.h"
#include "database.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "translation.h"
#include "tutorial.h"
#include "wm/wm_screen_object.h"

PAGE_REQUESTS page_requests;
PAGE_BASE_HOOKS page_base_hooks;

WM_SCREEN_OBJECT* shared_player_popup = nullptr;
WM_SCREEN_OBJECT* shared_team_popup = nullptr;
bool popup_reset_pending = false;
bool player_popup_suppressed = false;
int32 colour_team_override = 0;
int32 colour_team = -2;
int32 last_usage_page_key = 0;
uint32 page_callback_pace = 0;
bool page_history_navigating = false;
bool pending_history_entry = false;
void* page_browser = nullptr;
RUFT_STRING last_title_key;


void save_all_page_links()
{
  if (page_base_hooks.save_page_links) {
    page_base_hooks.save_page_links();
    return;
  }
  RECENT_PAGE_LINKS::save_recent_page_links();
  BOOKMARK_PAGE_LINKS::save_bookmark_page_links();
}

void page_error_msgbox(const char* text)
{
  log_trace("page_base", text);
  error_msgbox(text);
}

namespace {

const char* tr(const char* text) { return translate(1, text); }

bool interface_ready()
{
  if (page_base_hooks.interface_ready)
    return page_base_hooks.interface_ready();
  return current_database != nullptr;
}

bool building_new_game()
{
  if (page_base_hooks.building_new_game)
    return page_base_hooks.building_new_game();
  return setup_database != nullptr;
}

void replace_text(char*& slot, const char* text)
{
  if (!text) {
    delete[] slot;
    slot = nullptr;
    return;
  }
  const size_t n = std::strlen(text);
  if (!slot || std::strlen(slot) < n) {
    delete[] slot;
    slot = new char[n + 1];
  }
  std::memcpy(slot, text, n + 1);
}

// Lower case, byte by byte (ASCII and the Latin-1 capitals).
std::string lower_case(const char* text)
{
  std::string out(text ? text : "");
  for (char& c : out) {
    const unsigned char u = (unsigned char)c;
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
      c = (char)(u + 32);
  }
  return out;
}

bool same_text(const char* a, const char* b)
{
  return std::strcmp(a ? a : "", b ? b : "") == 0;
}

// Removes a shared pop-up from its area and deletes it.
void close_popup(WM_SCREEN_OBJECT*& popup, WM_SCREEN_OBJECT*& anchor)
{
  if (popup) {
    if (WM_SCREEN_OBJECT* owner = popup->parent)
      owner->remove_popup(popup, true, false);
    else
      delete popup;
  }
  popup = nullptr;
  anchor = nullptr;
}

// Ordinary-game page cycles (page id | tab << 16).
constexpr int32 K(int32 id, int32 tab = 0) { return id | (tab << 16); }
const int32 cycle_a1[] = {K(5, 1), K(5, 4), K(5, 2), K(5, 8), K(5, 6), K(12), K(5, 9), K(5, 10)};
const int32 cycle_a2[] = {K(15), K(16, 1), K(14, 1), K(16, 2), K(17, 11), K(17, 1), K(18, 1), K(18, 8), K(18, 9)};
const int32 cycle_a3[] = {K(19, 1), K(19, 3), K(19, 13), K(19, 6), K(19, 7), K(19, 9)};
const int32 cycle_a4[] = {K(3, 1), K(3, 4), K(3, 5), K(3, 11), K(3, 17), K(3, 42), K(3, 23), K(3, 24), K(3, 25), K(3, 30), K(3, 890)};
const int32 cycle_a5[] = {K(4, 1), K(4, 4), K(4, 33), K(4, 24)};
// Card mode.
const int32 cycle_b1[] = {K(50), K(50, 14), K(50, 16), K(50, 13), K(50, 2), K(50, 22), K(50, 3), K(50, 8), K(50, 15), K(50, 10), K(50, 11)};
const int32 cycle_b2[] = {K(53, 1), K(53, 2), K(53, 8), K(53, 3), K(53, 4), K(53, 5), K(53, 7)};
const int32 cycle_b3[] = {K(15), K(16, 1), K(14, 1), K(16, 2), K(17, 11), K(17, 1)};
const int32 cycle_b4[] = {K(3, 1), K(3, 4), K(3, 5), K(3, 11), K(3, 17), K(3, 42), K(3, 23), K(3, 24), K(3, 30)};

struct CYCLE {
  const int32* keys;
  int count;
};
#define CYCLE_OF(a) CYCLE{a, int(sizeof(a) / sizeof(a[0]))}
const CYCLE table_a[] = {CYCLE_OF(cycle_a1), CYCLE_OF(cycle_a2), CYCLE_OF(cycle_a3), CYCLE_OF(cycle_a4),
                         CYCLE_OF(cycle_a5)};
const CYCLE table_b[] = {CYCLE_OF(cycle_b1), CYCLE_OF(cycle_b2), CYCLE_OF(cycle_b3), CYCLE_OF(cycle_b4),
                         CYCLE_OF(cycle_a5)};

int find_key(const CYCLE& cycle, int32 key)
{
  for (int i = 0; i < cycle.count; ++i)
    if (cycle.keys[i] == key)
      return i;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

PAGE_BASE::PAGE_BASE(int32 id, int32 area, int32 colour_team_arg)
{
  WM_PAGE_MANAGER* manager = the_page_manager ? the_page_manager : get_varo_page_manager();
  register_page(area, manager, true, true, id);
  page_id = id;
  area_index = area;
  popup_area = area;
  // The pop-ups belong to the page shown now; they go before another page comes.
  close_popup(shared_player_popup, player_popup_anchor);
  colour_team_override = colour_team_arg;
}

PAGE_BASE::~PAGE_BASE()
{
  delete[] title;
  delete[] subtitle;
  title = subtitle = nullptr;
  close_popup(shared_player_popup, player_popup_anchor);
  close_popup(shared_team_popup, team_popup_anchor);
  clear_page_callbacks();
}

int PAGE_BASE::get_area() const
{
  if (area_index >= 0)
    return area_index;
  return page_manager ? page_manager->current_area : 0;
}

void PAGE_BASE::mark_area_for_rebuild()
{
  if (!page_manager)
    return;
  if (WM_PAGE_AREA* area = page_manager->get_area(get_area()))
    area->rebuild_request = true;
}

void PAGE_BASE::mark_all_areas_for_rebuild()
{
  if (!the_page_manager)
    return;
  for (int a = 0; a < the_page_manager->area_count; ++a)
    if (WM_PAGE_AREA* area = the_page_manager->get_area(a))
      area->rebuild_request = true;
}

// ---------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------

void PAGE_BASE::create(WM_PAGE_MANAGER*) { create(); }

void PAGE_BASE::create()
{
  if (!upper_area_page) {
    page_error_msgbox("PAGE_BASE::create - invalid upper area page");
    return;
  }
  if (interface_ready() || building_new_game() || page_id == PAGE_ID_CREDITS) {
    update_page_colours();
    popup_reset_pending = true;
    player_popup_suppressed = false;

    const bool new_entry = !page_history_navigating && !page_history_requests.from_history;
    if (new_entry && page_id != PAGE_ID_PLAYER) {
      if (page_base_hooks.clear_bulk_selection)
        page_base_hooks.clear_bulk_selection();
      else if (current_database)
        current_database->selected_players.remove_all();
    }

    player_popup_anchor = team_popup_anchor = nullptr;
    page_browser = nullptr;
    make_title();
    frame_rebuild_pending = true;

    // Whether the page shows tutorial steps; leaving a running tutorial warns.
    const TUTORIAL_ENTER_RESULT tutorial = tutorial_enter_page(
        page_id, tab_id, tutorial_step, page_requests.tutorials_enabled, page_requests.tutorial_resume);
    page_requests.show_tutorial = tutorial.show;
    page_requests.tutorial_resume = tutorial.resume;
    tutorial_step = tutorial.tutorial_step;
    if (tutorial.warn)
      show_message_box(tr("Warning"), tr(TUTORIAL_LEFT_WARNING_TEXT));

    create_page();
    recreate_if_needed();

    if (current_page_link.page_id != 0) {
      if (new_entry && page_id != PAGE_ID_NEW_GAME && page_id != PAGE_ID_AUTO_PLAY) {
        has_history_entry = true;
        if (page_base_hooks.add_history_entry)
          page_base_hooks.add_history_entry(current_page_link, this);
      }
      else if (!has_history_entry && pending_history_entry)
        has_history_entry = true;
    }
  }
  pending_history_entry = false;
  page_history_navigating = false;
  page_history_requests.from_history = false;
}

bool PAGE_BASE::set_title(const char* new_title, const char* new_subtitle, const char* key_text)
{
  if (!upper_area_page) {
    keep_title = false;
    page_error_msgbox("PAGE_BASE::set_title - invalid upper area page");
    return false;
  }

  bool changed;
  if (keep_title) {
    keep_title = false;
    changed = false;
  } else {
    const bool shown = same_text(upper_area_page->shown_title.c_str(), new_title) &&
                       same_text(upper_area_page->shown_subtitle.c_str(), new_subtitle);
    changed = !(shown && same_text(title, new_title) && same_text(subtitle, new_subtitle));
  }

  if (!new_title) {
    replace_text(title, nullptr);
    page_error_msgbox("PAGE_BASE::set_title - invalid main string");
    return false;
  }
  replace_text(title, new_title);
  replace_text(subtitle, new_subtitle);

  if (!lower_area_page) {
    page_error_msgbox("PAGE_BASE::set_title - invalid lower area page");
    return false;
  }

  RUFT_STRING key(lower_case(key_text && key_text[0] ? key_text : new_title).c_str());
  key.trim_left();
  key.trim_right();
  if (!key.is_empty()) {
    if (strcasecmp(key.c_str(), last_title_key.c_str()) != 0 && changed) {
      PAGE_LINK link;
      if (write_to_page_link(&link)) {
        link.page_id = page_id;
        link.set_title(key.c_str());
        // The new-game and auto-play pages are never recent links; the
        // new-game page never becomes the starting or default link.
        RECENT_PAGE_LINKS::add_recent_page_link(link);
        REMEMBERED_PAGE_LINKS::remember_titled_page(&link);
      } else {
        REMEMBERED_PAGE_LINKS::remember_titled_page(nullptr);
      }
      upper_area_page->redraw_pending = true;
      if (!upper_area_page->refresh_bookmark_menu()) {
        page_error_msgbox("PAGE_BASE::set_title - unable to refresh bookmark menu");
        return false;
      }
    }
    last_title_key.set(key.c_str());
  }
  return upper_area_page->set_title(new_title, new_subtitle);
}

bool PAGE_BASE::is_same_page(WM_PAGE_BASE* other_base)
{
  close_popup(shared_player_popup, player_popup_anchor);
  close_popup(shared_team_popup, team_popup_anchor);
  PAGE_BASE* other = dynamic_cast<PAGE_BASE*>(other_base);
  if (!other || other->page_id != page_id)
    return false;
  PAGE_LINK mine, theirs;
  if (!write_to_page_link(&mine) || !other->write_to_page_link(&theirs))
    return false;
  mine.page_id = page_id;
  theirs.page_id = other->page_id;
  return mine.is_equal(theirs);
}

void PAGE_BASE::remember_page_link()
{
  popup_reset_pending = true;
  const int32 key = page_id * 1000 + tab_id;
  if (key != last_usage_page_key) {
    if (page_base_hooks.record_usage_event)
      page_base_hooks.record_usage_event(1, key);
    else
      record_usage_event(USAGE_PAGE, key);
    last_usage_page_key = key;
  }
  close_popup(shared_player_popup, player_popup_anchor);
  close_popup(shared_team_popup, team_popup_anchor);
  if (page_requests.tutorial_highlight) {
    mark_all_areas_for_rebuild();
    if (!page_requests.tutorial_step_unfinished)
      ++tutorial_step;
    page_requests.tutorial_highlight = false;
  }
  close_screen_darkener();
  if (page_id != PAGE_ID_IN_GAME && page_id != PAGE_ID_BALLPARK && page_id != PAGE_ID_CONSTRUCTION_KIT)
    leave_page();
}

PAGE_BASE* PAGE_BASE::create_next_page()
{
  return page_requests.page_cycling_off ? nullptr : create_cycle_page(page_id, tab_id, false);
}

PAGE_BASE* PAGE_BASE::create_previous_page()
{
  return page_requests.page_cycling_off ? nullptr : create_cycle_page(page_id, tab_id, true);
}

int PAGE_BASE::queue_page_callback(const std::shared_ptr<TASK>& task)
{
  callback_queue.push_back(task);
  return (int)callback_queue.size();
}

void PAGE_BASE::clear_page_callbacks()
{
  while (!callback_queue.empty())
    callback_queue.pop_front();
}

void PAGE_BASE::set_frame_style(WM_SCREEN_OBJECT* object)
{
  // The tutorial finds frame objects by this id.
  if (object)
    object->screen_object_id = FRAME_SCREEN_OBJECT_ID;
}

void PAGE_BASE::recreate_if_needed()
{
  if (!frame_rebuild_pending || !page_manager || page_manager->area_count <= AREA_CONTROLS)
    return;
  WM_MANAGER* controls = page_manager->get_area_root(AREA_CONTROLS);
  if (!controls || !controls->visible)
    return;
  frame_rebuild_pending = false;
  create_frame_buttons();
  set_frame_style(nullptr);
}

int PAGE_BASE::on_continue()
{
  return page_base_hooks.on_continue ? page_base_hooks.on_continue(this) : 0;
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

int PAGE_BASE::fire_handle_page(WM_SCREEN_OBJECT* object, void* data1, void* data2)
{
  return WM_PAGE_BASE::dispatch_handle_page(object, data1, data2);
}

int PAGE_BASE::handle_page(WM_SCREEN_OBJECT* object, void* data1, void* data2)
{
  return handle_callback(object, (int32)(intptr_t)data1, (int64)(intptr_t)data2);
}

bool is_button_or_menu(WM_SCREEN_OBJECT* object)
{
  return object && (object->kind & (WMK_BUTTON | WMK_MENU)) != 0;
}

int PAGE_BASE::handle_callback(WM_SCREEN_OBJECT* object, int32 event, int64 value)
{
  switch (event) {
  case PAGE_EVENT_MESSAGE_CANCEL:
    close_screen_darkener();
    return WMM_CLOSE_POPUP;
  case PAGE_EVENT_MESSAGE_OK:
    return WMM_CLOSE_POPUP;
  case PAGE_EVENT_TUTORIAL_NEXT:
    close_screen_darkener();
    page_requests.show_tutorial = true;
    ++tutorial_step;
    return WMM_CLOSE_POPUP;
  case PAGE_EVENT_TUTORIAL_DISABLE:
    close_screen_darkener();
    page_requests.tutorials_enabled = false;
    return WMM_CLOSE_POPUP;
  case PAGE_EVENT_OPEN_SCREENSHOTS:
    if (page_base_hooks.open_folder)
      page_base_hooks.open_folder("$MYUSERDATA/screenshots");
    return WMM_CLOSE_POPUP;
  default:
    break;
  }

  if (is_button_or_menu(object)) {
    // Answers of the pending player action question, in this order.
    static const int32 answer_events[] = {-34, -31, -30, -28, -27, -26, -25, -18, -17};
    static const int32 answer_actions[] = {331, 317, 316, 261, 259, 257, 254, 251, 250};
    for (int i = 0; i < 9; ++i)
      if (event == answer_events[i]) {
        page_requests.action = answer_actions[i];
        if (page_base_hooks.carry_out_action)
          page_base_hooks.carry_out_action(this, page_requests.action, false);
        mark_area_for_rebuild();
        return WMM_CLOSE_POPUP;
      }
    switch (event) {
    case PAGE_EVENT_QUIT_CONFIRMED:
      save_all_page_links();
      if (page_manager)
        page_manager->close_all_dialogs(true);
      return -1;
    case PAGE_EVENT_FEE_ENTERED:
      page_requests.action = 268;
      page_requests.second_text.set(entry_dialog ? entry_dialog->get_text() : "");
      if (page_base_hooks.carry_out_action)
        page_base_hooks.carry_out_action(this, 268, false);
      mark_area_for_rebuild();
      return WMM_CLOSE_POPUP;
    case PAGE_EVENT_SHORTLIST_NAME:
      if (page_base_hooks.add_shortlist)
        page_base_hooks.add_shortlist(entry_dialog ? entry_dialog->get_text() : "");
      return WMM_CLOSE_POPUP;
    case PAGE_EVENT_QUESTION_DROPPED:
      page_requests.action = 0;
      return WMM_CLOSE_POPUP;
    case PAGE_EVENT_QUIT_MANAGER_CONFIRMED:
      if (page_base_hooks.quit_as_manager)
        page_base_hooks.quit_as_manager();
      if (page_manager)
        page_manager->close_all_dialogs(true);
      return WMM_REFRESH_ALL_PAGES;
    case PAGE_EVENT_QUESTION_CONFIRMED: {
      const int32 action = page_requests.action;
      if (action >= 1 && action <= 334) {
        if (page_base_hooks.carry_out_action)
          page_base_hooks.carry_out_action(this, action, false);
        if (action != 331)
          mark_area_for_rebuild();
      } else if (action >= 337 && action <= 373) {
        if (page_base_hooks.carry_out_action)
          page_base_hooks.carry_out_action(this, action, true);
        mark_area_for_rebuild();
      } else {
        mark_area_for_rebuild();
      }
      return WMM_CLOSE_POPUP;
    }
    default:
      break;
    }
  }

  if (event >= HELP_TOPIC_FIRST && event <= HELP_TOPIC_LAST) {
    if (page_base_hooks.open_help)
      page_base_hooks.open_help(event);
    return 0;
  }
  if (event == PAGE_EVENT_LIST_SELECTION) {
    if (page_base_hooks.store_list_selection)
      page_base_hooks.store_list_selection(value);
    mark_area_for_rebuild();
    return 0;
  }
  return handle_page(object, event, value);
}

int PAGE_BASE::handle_view_selector(WM_SCREEN_OBJECT* object, int32 event, int64 value)
{
  if (event != PAGE_EVENT_VIEW_SELECTOR)
    return handle_page(object, event, value);
  view_selector_index = (int32)value;
  view_selector_value = object ? (int32)(intptr_t)object->data2 : -1;
  mark_area_for_rebuild();
  frame_rebuild_pending = true;
  return 0;
}

// ---------------------------------------------------------------------------
// Message boxes
// ---------------------------------------------------------------------------


MESSAGE_BOX* PAGE_BASE::show_message_box(const char* box_title, const char* text, int32 help_id)
{
  const MESSAGE_BOX_BUTTON buttons[] = {
      {"HELP", DIALOG_BUTTON_HELP, help_id > 0 ? help_id : HELP_TOPIC_MESSAGE_BOX},
      {tr("OK"), DIALOG_BUTTON_POSITIVE, PAGE_EVENT_MESSAGE_OK}};
  return open_on_page_area(this, new MESSAGE_BOX(box_title, text, buttons, 2));
}

MESSAGE_BOX* PAGE_BASE::show_question_box(const char* box_title, const char* text, int32 ok_id,
                                          int32 cancel_id, int32 help_id, const char* ok_text,
                                          const char* cancel_text)
{
  const char* ok = ok_text ? ok_text : tr("OK");
  const char* cancel = cancel_text ? cancel_text : tr("Cancel");
  if (help_id < 0) {
    const MESSAGE_BOX_BUTTON buttons[] = {{ok, DIALOG_BUTTON_POSITIVE, ok_id},
                                          {cancel, DIALOG_BUTTON_NEGATIVE, cancel_id}};
    return open_on_page_area(this, new MESSAGE_BOX(box_title, text, buttons, 2));
  }
  const MESSAGE_BOX_BUTTON buttons[] = {{"HELP", DIALOG_BUTTON_HELP, help_id},
                                        {ok, DIALOG_BUTTON_POSITIVE, ok_id},
                                        {cancel, DIALOG_BUTTON_NEGATIVE, cancel_id}};
  return open_on_page_area(this, new MESSAGE_BOX(box_title, text, buttons, 3));
}

// ---------------------------------------------------------------------------
// Page cycles
// ---------------------------------------------------------------------------

bool find_cycle_page(int32 id, int32 tab, bool backwards, int32* next_id, int32* next_tab)
{
  const CYCLE* table = table_a;
  int count = int(sizeof(table_a) / sizeof(table_a[0]));
  if (card_mode_active) {
    const bool few_areas = !the_page_manager || the_page_manager->area_count < 3;
    if (few_areas && id != PAGE_ID_TEAM)
      return false;
    table = table_b;
    count = int(sizeof(table_b) / sizeof(table_b[0]));
  }
  const int32 key = tab > 0 ? K(id, tab) : K(id);
  for (int c = 0; c < count; ++c) {
    int at = find_key(table[c], key);
    if (at < 0)
      at = find_key(table[c], K(id));
    if (at < 0)
      continue;
    const int n = table[c].count;
    const int32 target = table[c].keys[backwards ? (at + n - 1) % n : (at + 1) % n];
    if (next_id)
      *next_id = target & 0xFFFF;
    if (next_tab)
      *next_tab = target >> 16;
    return true;
  }
  return false;
}

PAGE_BASE* create_cycle_page(int32 id, int32 tab, bool backwards)
{
  int32 next_id = 0, next_tab = 0;
  if (!find_cycle_page(id, tab, backwards, &next_id, &next_tab) || !page_base_hooks.make_cycle_page)
    return nullptr;
  return page_base_hooks.make_cycle_page(next_id, next_tab);
}
