#include "page_history.h"

#include <cstring>

#include "global_objects.h"
#include "msgbox.h"
#include "page_base.h"
#include "page_ids.h"
#include "wm/wm_page_manager.h"

PAGE_HISTORY* page_history = nullptr;
PAGE_HISTORY* special_browser_histories[3] = {};
PAGE_HISTORY_REQUESTS page_history_requests;
PAGE_HISTORY_BROWSER_HOOKS page_history_browser_hooks;

namespace {

// The application folder every entry without a browser points at.
FOLDER application_folder()
{
  FOLDER folder;
  folder.set("$MYAPP");
  return folder;
}

// The message part of a link in its text form ("" when it does not fit the
// history's buffer).
RUFT_STRING link_text_of(PAGE_LINK* link)
{
  RUFT_STRING text;
  if (!link || link->get_string_size() > PAGE_HISTORY_LINK_TEXT_SIZE)
    return text;
  char* buffer = new char[PAGE_HISTORY_LINK_TEXT_SIZE];
  if (link->write_to_string(buffer, PAGE_HISTORY_LINK_TEXT_SIZE))
    text.set(buffer);
  delete[] buffer;
  return text;
}

RUFT_STRING browser_path_of(PAGE_HISTORY_BROWSER* browser)
{
  RUFT_STRING path;
  if (browser) {
    const char* file = browser->get_history_file_name();
    if (file && file[0])
      path.set(browser->get_history_folder().get_full_path(file));
  }
  return path;
}

bool is_person_page(int32 id)
{
  return id == PID_PLAYER || id == PID_COACH || id == PID_PLAYER_CONTRACT;
}

struct PAGE_PLACE {
  int32 page_id;
  const char* title;
  const RUFT_STRING* link_text;
  const RUFT_STRING* browser_path;
};

bool same_page_place(const PAGE_HISTORY_ENTRY& entry, const void* argument)
{
  const PAGE_PLACE& place = *static_cast<const PAGE_PLACE*>(argument);
  return entry.page_id == place.page_id && std::strcmp(entry.title.c_str(), place.title) == 0 &&
         std::strcmp(entry.link_text.c_str(), place.link_text->c_str()) == 0 &&
         std::strcmp(entry.get_browser_path().c_str(), place.browser_path->c_str()) == 0;
}

bool same_browser_place(const PAGE_HISTORY_ENTRY& entry, const void* argument)
{
  const RUFT_STRING& path = *static_cast<const RUFT_STRING*>(argument);
  return std::strcmp(entry.get_browser_path().c_str(), path.c_str()) == 0;
}

void fill_browser_fields(PAGE_HISTORY_ENTRY* entry, PAGE_HISTORY_BROWSER* browser)
{
  if (!browser) {
    entry->browser = false;
    entry->browser_instance = -1;
    return;
  }
  entry->browser_instance = browser->get_history_instance();
  entry->browser = true;
  entry->folder = browser->get_history_folder();
  entry->browser_file.set(browser->get_history_file_name());
  entry->browser_address.set(browser->get_history_address());
  int32 position = 0;
  if (browser->get_history_scroll_position(&position))
    entry->scroll_position = position;
}

}  // namespace

RUFT_STRING PAGE_HISTORY_ENTRY::get_browser_path() const
{
  RUFT_STRING path;
  if (!browser_file.is_empty())
    path.set(folder.get_full_path(browser_file.c_str()));
  return path;
}

PAGE_HISTORY::~PAGE_HISTORY() { clear(); }

void PAGE_HISTORY::clear()
{
  for (int32 i = 0; i < count; ++i) {
    delete entries[i];
    entries[i] = nullptr;
  }
  count = 0;
  cursor = -1;
}

PAGE_HISTORY_ENTRY* PAGE_HISTORY::get_entry(int32 index) const
{
  return index >= 0 && index < count ? entries[index] : nullptr;
}

PAGE_HISTORY_ENTRY* PAGE_HISTORY::get_current_entry() const { return get_entry(cursor); }

bool PAGE_HISTORY::prepare_add(bool (*same_place)(const PAGE_HISTORY_ENTRY&, const void*),
                               const void* place)
{
  // Forward places are lost once a new place is shown.
  if (cursor >= 0 && cursor < count - 1) {
    for (int32 i = cursor + 1; i < count; ++i) {
      delete entries[i];
      entries[i] = nullptr;
    }
    count = cursor + 1;
  }
  if (count > 0 && same_place(*entries[count - 1], place)) {
    cursor = count - 1;
    return true;
  }
  if (count >= PAGE_HISTORY_MAX) {
    delete entries[0];
    std::memmove(entries, entries + 1, sizeof(entries[0]) * static_cast<size_t>(count - 1));
    entries[--count] = nullptr;
  }
  return false;
}

void PAGE_HISTORY::append(PAGE_HISTORY_ENTRY* entry)
{
  entries[count++] = entry;
  cursor = count - 1;
}

PAGE_HISTORY_ENTRY* PAGE_HISTORY::add_page(PAGE_LINK* link, PAGE_HISTORY_BROWSER* browser,
                                           PAGE_BASE* page)
{
  if (!link)
    return get_current_entry();
  const RUFT_STRING text = link_text_of(link);
  const RUFT_STRING path = browser_path_of(browser);
  const PAGE_PLACE place{link->page_id, link->get_title(), &text, &path};
  if (prepare_add(same_page_place, &place))
    return get_current_entry();
  PAGE_HISTORY_ENTRY* entry = new PAGE_HISTORY_ENTRY;
  entry->folder = application_folder();
  entry->page = page;
  entry->page_id = link->page_id;
  entry->title.set(link->get_title());
  entry->link_text = text;
  entry->has_link = true;
  fill_browser_fields(entry, browser);
  append(entry);
  return entry;
}

PAGE_HISTORY_ENTRY* PAGE_HISTORY::add_browser_address(PAGE_HISTORY_BROWSER* browser)
{
  const RUFT_STRING path = browser_path_of(browser);
  if (prepare_add(same_browser_place, &path))
    return get_current_entry();
  PAGE_HISTORY_ENTRY* entry = new PAGE_HISTORY_ENTRY;
  entry->folder = application_folder();
  fill_browser_fields(entry, browser);
  append(entry);
  return entry;
}

bool PAGE_HISTORY::step_back(bool skip_same_person_pages)
{
  if (cursor <= 0)
    return false;
  const int32 old_cursor = cursor;
  int32 kind = entries[cursor] ? entries[cursor]->page_id : -1;
  --cursor;
  if (!skip_same_person_pages || old_cursor == 1)
    return true;
  while (cursor > 0) {
    const int32 id = entries[cursor]->page_id;
    if (!is_person_page(id))
      break;
    if (!(kind == -1 || kind == id || (kind == PID_PLAYER && id == PID_PLAYER_CONTRACT)))
      break;
    --cursor;
    kind = id == PID_PLAYER_CONTRACT ? PID_PLAYER : id;
  }
  return true;
}

bool PAGE_HISTORY::step_forward()
{
  if (cursor == -1 || cursor + 1 >= count)
    return false;
  ++cursor;
  return true;
}

bool PAGE_HISTORY::get_current_page_link(PAGE_LINK* link) const
{
  const PAGE_HISTORY_ENTRY* entry = get_current_entry();
  if (!link || !entry || entry->page_id == 0)
    return false;
  link->clear();
  if (!entry->link_text.is_empty() && !link->set_from_string(entry->link_text.c_str()))
    link->clear();
  link->page_id = entry->page_id;
  link->set_title(entry->title.c_str());
  link->bookmark = false;
  return true;
}

const char* PAGE_HISTORY::get_current_browser_file() const
{
  const PAGE_HISTORY_ENTRY* entry = get_current_entry();
  return entry ? entry->browser_file.c_str() : nullptr;
}

bool PAGE_HISTORY::set_scroll_position(PAGE_HISTORY_BROWSER* browser, int32 position)
{
  if (!browser)
    return false;
  const int32 instance = browser->get_history_instance();
  for (int32 i = 0; i < count; ++i)
    if (entries[i]->browser_instance == instance) {
      entries[i]->scroll_position = position;
      return true;
    }
  return false;
}

// ---------------------------------------------------------------------------

void create_page_history()
{
  if (page_history)
    page_history->clear();
  else
    page_history = new PAGE_HISTORY;
}

void destroy_page_history()
{
  delete page_history;
  page_history = nullptr;
  for (PAGE_HISTORY*& history : special_browser_histories) {
    delete history;
    history = nullptr;
  }
}

bool page_history_back(bool skip_similar)
{
  return page_history && page_history->step_back(skip_similar);
}

bool page_history_get_link(PAGE_LINK* link)
{
  return page_history && page_history->get_current_page_link(link);
}

const char* page_history_file_name()
{
  return page_history ? page_history->get_current_browser_file() : nullptr;
}

namespace {

// Marks the next screen as one built from the history (the page base and
// the browser skip recording it and take the entry at the cursor).
void set_from_history()
{
  page_history_requests.from_history = true;
  page_history_navigating = true;
  pending_history_entry = true;
}

int build_page_from_history(PAGE_LINK* link)
{
  set_from_history();
  if (link->create_page())
    return WMM_GOTO_PAGE;
  page_history_requests.from_history = false;
  page_history_navigating = false;
  pending_history_entry = false;
  error_msgbox("UPPER_AREA_PAGE::handle - unable to create page");
  return 0;
}

}  // namespace

int navigate_page_history(bool back, bool skip_similar)
{
  if (!page_history)
    return 0;
  if (back) {
    if (!page_history_back(skip_similar))
      return 0;
  } else if (!page_history->step_forward()) {
    return 0;
  }
  PAGE_HISTORY_ENTRY* entry = page_history->get_current_entry();
  page_history_requests.current_entry = entry;
  if (!entry)
    return 0;

  PAGE_LINK link;
  if (entry->browser) {
    if (entry->has_link && page_history_get_link(&link)) {
      const bool shown = current_page_link.page_id != 0 && current_page_link.is_same_screen(link);
      if (!shown) {
        page_history_requests.scroll_position = entry->scroll_position;
        page_history_requests.browser_instance = entry->browser_instance;
        page_history_requests.browser_target_folder = entry->folder;
        page_history_requests.browser_target_file = entry->browser_file;
        return build_page_from_history(&link);
      }
    }
    if (page_history_browser_hooks.browser_panel_shown &&
        page_history_browser_hooks.browser_panel_shown()) {
      page_history_requests.reload_folder = entry->folder;
      page_history_requests.reload_file = entry->browser_file;
      page_history_requests.browser_instance = entry->browser_instance;
      page_history_requests.scroll_position = entry->scroll_position;
      page_history_requests.reload = true;
      page_history_requests.from_history = true;
      return 0;
    }
    set_from_history();
    page_history_requests.browser_instance = entry->browser_instance;
    page_history_requests.scroll_position = entry->scroll_position;
    const char* file = page_history_file_name();
    if (page_history_browser_hooks.make_browser_page &&
        page_history_browser_hooks.make_browser_page(entry->folder, file ? file : ""))
      return WMM_GOTO_PAGE;
    page_history_requests.from_history = false;
    page_history_navigating = false;
    pending_history_entry = false;
    return 0;
  }

  if (!page_history_get_link(&link))
    return 0;
  return build_page_from_history(&link);
}
