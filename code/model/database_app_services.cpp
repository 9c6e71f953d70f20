#include "database_app_services.h"

#include <mutex>
#include <thread>

#include "ruft_thread.h"

DATABASE_APP_SERVICES database_app_services;
FOLDER* team_logos_folder_global = nullptr;
FOLDER* league_logos_folder_global = nullptr;

void process_application_events()
{
  if (database_app_services.process_events)
    database_app_services.process_events();
  else
    std::this_thread::yield();
}

RUFT_MUTEX* get_debug_mutex()
{
  static std::once_flag once;
  static RUFT_MUTEX* mutex = nullptr;
  std::call_once(once, [] { mutex = create_mutex(true); });
  return mutex;
}
