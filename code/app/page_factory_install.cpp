// Wiring of the navigation services into the page base and the database.
#include "bookmarks.h"
#include "database_app_services.h"
#include "load_services.h"
#include "page_base.h"
#include "page_factory.h"
#include "page_history.h"
#include "page_link.h"
#include "recent_pages.h"
#include "tutorial.h"

namespace {

// Every page the game shows gets its entry in the program-wide history.
void add_history_entry(const PAGE_LINK& link, PAGE_BASE* page)
{
  if (page_history)
    page_history->add_page(const_cast<PAGE_LINK*>(&link), nullptr, page);
}

// A game that opens gets back the recent page links and bookmarks (with its
// start page) that closing it wrote.
void load_page_links(DATABASE*)
{
  RECENT_PAGE_LINKS::load_recent_page_links();
  BOOKMARK_PAGE_LINKS::load_bookmark_page_links();
}

}  // namespace

void install_page_navigation_services()
{
  create_page_history();
  page_base_hooks.record_usage_event = record_usage_event;
  page_base_hooks.add_history_entry = add_history_entry;
  page_base_hooks.navigate_page_history = navigate_page_history;
  database_app_services.clear_bookmark_page_links = BOOKMARK_PAGE_LINKS::clear_bookmark_page_links;
  database_app_services.clear_recent_page_links = RECENT_PAGE_LINKS::clear_recent_page_links;
  load_services.load_page_links = load_page_links;
}
