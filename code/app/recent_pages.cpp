#include "recent_pages.h"

#include <vector>

#include "data_file.h"
#include "database.h"
#include "folder.h"
#include "global_objects.h"
#include "msgbox.h"
#include "page_ids.h"
#include "trace_log.h"

PAGE_LINK_STORE_HOOKS page_link_store_hooks;

namespace {

std::vector<PAGE_LINK*> recent_links;   // owned, newest first

}  // namespace

bool page_links_game_open()
{
  if (page_link_store_hooks.game_open)
    return page_link_store_hooks.game_open();
  return current_database && current_database->database_loaded;
}

bool page_links_card_mode()
{
  return page_link_store_hooks.card_mode ? page_link_store_hooks.card_mode() : card_mode_active;
}

bool get_page_links_folder(FOLDER* out, bool create)
{
  if (!out)
    return false;
  const FOLDER* game_folder = page_link_store_hooks.game_folder
                                  ? page_link_store_hooks.game_folder()
                                  : (current_database ? current_database->game_folder : nullptr);
  if (!game_folder)
    return false;
  *out = *game_folder;
  return out->move_down(PAGE_LINKS_FOLDER_NAME, create);
}

void RECENT_PAGE_LINKS::add_recent_page_link(const PAGE_LINK& link)
{
  if (link.page_id == PID_GAME_CREATE_NEW_GAME || link.page_id == PID_SIM)
    return;
  for (size_t i = 0; i < recent_links.size(); ++i)
    if (recent_links[i]->is_equal(link)) {
      PAGE_LINK* existing = recent_links[i];
      recent_links.erase(recent_links.begin() + static_cast<std::ptrdiff_t>(i));
      recent_links.insert(recent_links.begin(), existing);
      return;
    }
  PAGE_LINK* copy = new PAGE_LINK(link);
  if (recent_links.size() >= static_cast<size_t>(RECENT_PAGE_LINK_LIMIT)) {
    delete recent_links.back();
    recent_links.pop_back();
  }
  recent_links.insert(recent_links.begin(), copy);
}

bool RECENT_PAGE_LINKS::get_recent_page_link(int16 index, PAGE_LINK* link)
{
  if (!link || index < 0 || index >= get_count() || !recent_links[static_cast<size_t>(index)])
    return false;
  link->copy_from(*recent_links[static_cast<size_t>(index)]);
  link->bookmark = false;
  return true;
}

void RECENT_PAGE_LINKS::clear_recent_page_links()
{
  log_trace("APP_FRAMEWORK::clear_recent_page_links", "Closing recent_page_links");
  for (PAGE_LINK* link : recent_links)
    delete link;
  recent_links.clear();
  recent_links.shrink_to_fit();
}

int16 RECENT_PAGE_LINKS::get_count() { return static_cast<int16>(recent_links.size()); }

const PAGE_LINK* RECENT_PAGE_LINKS::get(int16 index)
{
  return index >= 0 && index < get_count() ? recent_links[static_cast<size_t>(index)] : nullptr;
}

void RECENT_PAGE_LINKS::save_recent_page_links()
{
  if (!page_links_game_open())
    return;
  FOLDER folder;
  if (!get_page_links_folder(&folder, true))
    return;
  DATA_FILE* file = folder.open_data_file(RECENT_PAGE_LINKS_FILE_NAME, DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
  if (!file)
    return;
  if (!file->put_16bit(get_count())) {
    error_msgbox("APP_FRAMEWORK::save_recent_page_links - unable to write number of recent page links to file");
    close_data_file(file);
    return;
  }
  for (PAGE_LINK* link : recent_links)
    if (!link->put_to_data_device(file)) {
      error_msgbox("APP_FRAMEWORK::save_recent_page_links - unable to write page link to file");
      break;
    }
  close_data_file(file);
}

void RECENT_PAGE_LINKS::load_recent_page_links()
{
  if (!page_links_game_open())
    return;
  FOLDER folder;
  if (!get_page_links_folder(&folder, false) || !folder.file_exists(RECENT_PAGE_LINKS_FILE_NAME))
    return;
  DATA_FILE* file = folder.open_data_file(RECENT_PAGE_LINKS_FILE_NAME, DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
  if (!file)
    return;
  clear_recent_page_links();
  int16 count = 0;
  if (!file->get_16bit(count)) {
    error_msgbox("APP_FRAMEWORK::load_recent_page_links - unable to read number of recent page links from file");
    count = 0;
  } else if (!file->can_hold(count, PAGE_LINK_MIN_STORED_SIZE)) {
    error_msgbox("APP_FRAMEWORK::load_recent_page_links - invalid number of recent page links");
    count = 0;
  }
  for (int16 i = 0; i < count; ++i) {
    PAGE_LINK* link = new PAGE_LINK;
    if (!link->get_from_data_device(file)) {
      delete link;
      error_msgbox("APP_FRAMEWORK::load_recent_page_links - unable to read page link from file");
      break;
    }
    // A file holding more than the list keeps (written by hand or damaged)
    // gives its newest 15.
    if (recent_links.size() < static_cast<size_t>(RECENT_PAGE_LINK_LIMIT))
      recent_links.push_back(link);
    else
      delete link;
  }
  close_data_file(file);
}
