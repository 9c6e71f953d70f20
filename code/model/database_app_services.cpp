#include "database_app_services.h"

#include <mutex>

#include "platform.h"
#include "ruft_thread.h"

DATABASE_APP_SERVICES database_app_services;
FOLDER* team_logos_folder_global = nullptr;
FOLDER* league_logos_folder_global = nullptr;

void process_application_events() { process_os_events(); }

RUFT_MUTEX* get_debug_mutex()
{
  static std::once_flag once;
  static RUFT_MUTEX* mutex = nullptr;
  std::call_once(once, [] { mutex = create_mutex(true); });
  return mutex;
}
