// Fills the service tables of the lower libraries with the application's
// functions and settings, and takes them down again at shutdown.
#include "app_services.h"

#include "accounts_data.h"
#include "app_config.h"
#include "app_framework.h"
#include "app_monitor.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "database.h"
#include "database_app_services.h"
#include "database_save.h"
#include "date_texts.h"
#include "file_helpers.h"
#include "game_stats_context.h"
#include "loading_settings.h"
#include "logo_page.h"
#include "message_box.h"
#include "msgbox.h"
#include "page_factory.h"
#include "page_history.h"
#include "person.h"
#include "platform.h"
#include "progress_dialog.h"
#include "progress_feedback.h"
#include "progress_feedback_dialog.h"
#include "saved_game_file.h"
#include "screen_background.h"
#include "small_text_helpers.h"
#include "stats_context.h"
#include "translation.h"
#include "tutorial.h"
#include "wm/wm_keyboard.h"

namespace {

// ---- The application monitor's services.
void save_incident_files()
{
  if (current_database)
    current_database->save_db_incident_files();
}

bool reserve_released() { return memory_reserve_released; }

bool screen_has_size() { return get_screen_width(0) > 0 && get_screen_height(0) > 0; }

}  // namespace

void install_app_hook_services()
{
  install_progress_bar_services();
  wm_keyboard_install_hook();
  // Advanced statistics measure lines against the open game's leagues.
  set_stats_context(game_stats_context());

  install_utility_dialog_services();
}

void install_database_file_services()
{
  build_database_file_table();
  read_database_crypt_settings(&config_files.app, config_files.app_folder);
  read_save_settings(&config_files.app, config_files.app_folder);
  read_accounts_key_suffix(&config_files.app, config_files.app_folder);
}

void install_storyline_trace()
{
  storyline_trace_on = gs_sl_trace_mode;
  storyline_trace_channel = storyline_trace_stream;
}

void update_database_service_settings()
{
  DATABASE_APP_SERVICES& s = database_app_services;
  s.developer_tools_enabled = developer_tools_enabled;
  s.storyline_trace_mode = gs_sl_trace_mode;
  s.server_mode = server_mode;
  s.base_language = language == LANGUAGE_ENGLISH || language == LANGUAGE_NOT_CHOSEN;
  DATABASE::use_sql_db_in_newly_created_databases = use_sql_db_in_newly_created_databases;
  person_female_faces = facegen_female_faces;
}

void install_screen_services(bool with_window)
{
  // Without a window every box stays a trace line answered "no answer".
  if (with_window) {
    install_shared_dialog_services();
    update_notch_flag();
    screen_background_hooks.draw_app_background = draw_app_background;
  }
  install_page_navigation_services();

  APP_MONITOR_HOOKS& h = app_monitor_hooks;
  if (with_window)
    h.page_manager_tick = app_page_manager_tick;
  h.save_incident_files = save_incident_files;
  h.memory_reserve_released = reserve_released;
  h.screen_has_size = screen_has_size;
}

void shutdown_app_services()
{
  // An empty step list means the tutorial data never loaded: writing it
  // would lose the seen steps of earlier runs.
  if (!tutorial_data.steps.empty())
    save_tutorial_seen_steps();
  destroy_page_history();
  destroy_frame_pages();
  destroy_rich_presence();
  clear_usage_events();
  clear_tutorial_data();
  set_msgbox_hook(nullptr);
  set_stats_context(nullptr);
  screen_background_hooks.draw_app_background = nullptr;
  // The monitor's state (a forced stop is final) belongs to this run.
  app_monitor_hooks = APP_MONITOR_HOOKS();
  app_monitor_state = APP_MONITOR_STATE();
}
