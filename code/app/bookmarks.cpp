#include "bookmarks.h"

#include <vector>

#include "data_file.h"
#include "folder.h"
#include "global_objects.h"
#include "msgbox.h"
#include "page_ids.h"
#include "recent_pages.h"
#include "trace_log.h"

namespace {

std::vector<PAGE_LINK*> bookmark_links;   // owned, in the order added

// Stored starting and default links of the new-game page are dropped.
void drop_new_game_link(PAGE_LINK* link)
{
  if (link->page_id == PID_GAME_CREATE_NEW_GAME) {
    link->clear();
    link->page_id = 0;
  }
}

}  // namespace

const char* BOOKMARK_PAGE_LINKS::get_file_name()
{
  return page_links_card_mode() ? KX_BOOKMARK_PAGE_LINKS_FILE_NAME : BOOKMARK_PAGE_LINKS_FILE_NAME;
}

bool BOOKMARK_PAGE_LINKS::add_bookmark_page_link(const PAGE_LINK& link)
{
  for (PAGE_LINK* existing : bookmark_links)
    if (existing->is_equal(link)) {
      existing->copy_from(link);
      return true;
    }
  if (bookmark_links.size() >= static_cast<size_t>(BOOKMARK_PAGE_LINK_LIMIT)) {
    // The file's int16 count holds no more.
    error_msgbox("APP_FRAMEWORK::add_bookmark_page_link - too many bookmark page links");
    return false;
  }
  bookmark_links.push_back(new PAGE_LINK(link));
  return true;
}

bool BOOKMARK_PAGE_LINKS::get_bookmark_page_link(int16 index, PAGE_LINK* link)
{
  if (index < 0 || index >= get_count()) {
    error_msgbox("APP_FRAMEWORK::get_bookmark_page_link - invalid index");
    return false;
  }
  if (!link || !bookmark_links[static_cast<size_t>(index)]) {
    error_msgbox("APP_FRAMEWORK::get_bookmark_page_link - invalid bookmark page links");
    return false;
  }
  link->copy_from(*bookmark_links[static_cast<size_t>(index)]);
  link->bookmark = true;
  return true;
}

void BOOKMARK_PAGE_LINKS::clear_bookmark_page_links()
{
  log_trace("APP_FRAMEWORK::clear_bookmark_page_links", "Closing bookmark_page_links");
  for (PAGE_LINK* link : bookmark_links)
    delete link;
  bookmark_links.clear();
  bookmark_links.shrink_to_fit();
}

int16 BOOKMARK_PAGE_LINKS::get_count() { return static_cast<int16>(bookmark_links.size()); }

const PAGE_LINK* BOOKMARK_PAGE_LINKS::get(int16 index)
{
  return index >= 0 && index < get_count() ? bookmark_links[static_cast<size_t>(index)] : nullptr;
}

void BOOKMARK_PAGE_LINKS::save_bookmark_page_links()
{
  if (!page_links_game_open())
    return;
  FOLDER folder;
  if (!get_page_links_folder(&folder, true)) {
    error_msgbox("APP_FRAMEWORK::save_bookmark_page_links - unable to move down into page links directory");
    return;
  }
  DATA_FILE* file = folder.open_data_file(get_file_name(), DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
  if (!file) {
    error_msgbox("APP_FRAMEWORK::save_bookmark_page_links - unable to open data file");
    return;
  }
  if (!file->put_16bit(get_count())) {
    error_msgbox("APP_FRAMEWORK::save_bookmark_page_links - unable to write number of bookmark page to file");
    close_data_file(file);
    return;
  }
  for (PAGE_LINK* link : bookmark_links)
    if (!link->put_to_data_device(file)) {
      error_msgbox("APP_FRAMEWORK::save_bookmark_page_links - unable to write page link to file");
      close_data_file(file);
      return;
    }
  if (!starting_page_link.put_to_data_device(file))
    error_msgbox("APP_FRAMEWORK::save_bookmark_page_links - unable to write starting page link to file");
  else if (!default_page_link.put_to_data_device(file))
    error_msgbox("APP_FRAMEWORK::save_bookmark_page_links - unable to write default page link to file");
  close_data_file(file);
}

void BOOKMARK_PAGE_LINKS::load_bookmark_page_links()
{
  if (!page_links_game_open())
    return;
  FOLDER folder;
  const char* name = get_file_name();
  if (!get_page_links_folder(&folder, false) || !folder.file_exists(name))
    return;
  DATA_FILE* file = folder.open_data_file(name, DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
  if (!file)
    return;
  clear_bookmark_page_links();
  int16 count = 0;
  if (!file->get_16bit(count)) {
    error_msgbox("APP_FRAMEWORK::load_bookmark_page_links - unable to read number of bookmark page links from file");
    close_data_file(file);
    return;
  }
  if (!file->can_hold(count, PAGE_LINK_MIN_STORED_SIZE)) {
    error_msgbox("APP_FRAMEWORK::load_bookmark_page_links - invalid number of bookmark page links");
    close_data_file(file);
    return;
  }
  for (int16 i = 0; i < count; ++i) {
    PAGE_LINK* link = new PAGE_LINK;
    if (!link->get_from_data_device(file)) {
      delete link;
      error_msgbox("APP_FRAMEWORK::load_bookmark_page_links - unable to read page link from file");
      close_data_file(file);
      return;
    }
    bookmark_links.push_back(link);
  }
  if (!starting_page_link.get_from_data_device(file)) {
    error_msgbox("APP_FRAMEWORK::load_bookmark_page_links - unable to read starting page link from file");
  } else if (!default_page_link.get_from_data_device(file)) {
    error_msgbox("APP_FRAMEWORK::load_bookmark_page_links - unable to read default page link from file");
  }
  drop_new_game_link(&starting_page_link);
  drop_new_game_link(&default_page_link);
  close_data_file(file);
}
