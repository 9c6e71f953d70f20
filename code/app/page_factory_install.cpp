// Wiring of the navigation services into the page base and the database.
#include "bookmarks.h"
#include "database_app_services.h"
#include "page_base.h"
#include "page_factory.h"
#include "page_history.h"
#include "recent_pages.h"
#include "tutorial.h"

void install_page_navigation_services()
{
  create_page_history();
  page_base_hooks.record_usage_event = record_usage_event;
  database_app_services.clear_bookmark_page_links = BOOKMARK_PAGE_LINKS::clear_bookmark_page_links;
  database_app_services.clear_recent_page_links = RECENT_PAGE_LINKS::clear_recent_page_links;
}
