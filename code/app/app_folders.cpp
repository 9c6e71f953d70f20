// The application folders and path aliases of the game, decided once per
// run: program data, preferences, customer data, user data, saved games,
// and whether the basic user data must be installed on this run.
#include "app_folders.h"

#include "folder_operations.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

#include <string_view>

#include "app_config.h"
#include "app_fatal.h"
#include "app_language.h"
#include "app_settings.h"
#include "folder_ops.h"
#include "trace_log.h"
#include "translation.h"

FOLDER preferences_folder, tables_folder, misc_folder, fg_files_folder, ballcaps_folder;
FOLDER jerseys_folder, pants_folder, colors_folder, ballparks_folder;

namespace {

constexpr const char* k_label = "startup";
constexpr const char* k_reinstall = "! Please reinstall VARO Vavuderu.";

// Whether step 7 chose the custom setup (custom_folders.ini next to the
// application and no user folder data).
bool custom_setup = false;

bool set_alias_folder(FOLDER& folder, const char* alias)
{
  return folder.set(alias, false, nullptr, false, true);
}

void log_path(const char* text, const char* path, const char* tail = nullptr)
{
  RUFT_STRING line(text);
  line.append(path);
  if (tail)
    line.append(tail);
  log_trace(k_label, line.c_str());
}

const char* tr(const char* text)
{
  return translate(TEXT_TYPE_INTERFACE, text, nullptr);
}

// Points folder at an absolute path without creating anything.
bool goto_existing(const RUFT_STRING& path, FOLDER* folder)
{
  return goto_absolute_path(path.c_str(), folder, false);
}

// path_X from paths.cfg when the command line gave none.
void take_path_setting(RUFT_STRING& setting, const char* key)
{
  if (!setting.is_empty() || !config_files.opened)
    return;
  char buffer[CONFIG_VALUE_MAX + 1];
  if (!config_files.paths.read(config_files.paths_folder, key, buffer))
    return;
  RUFT_STRING value(buffer);
  value.trim_left();
  value.trim_right();
  if (!value.is_empty())
    setting = value;
}

bool has_sub_folder(const FOLDER& folder, const char* name)
{
  FOLDER probe(folder);
  return probe.move_down(name, false);
}

}  // namespace

RUFT_STRING get_user_data_root()
{
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/')
    return RUFT_STRING(xdg);
  RUFT_STRING root(get_home_folder_path());
  root.append("/.local/share");
  return root;
}

bool check_cust_data_folder(const FOLDER& folder)
{
  static const char* const required[][2] = {
      {"ballcaps", "_readme.txt"},
      {"ballparks", "default_grass.jpg"},
      {"bb_cards", "_readme.txt"},
      {"database", "names.xml"},
      {"fg_files", "_readme.txt"},
      {"jerseys", "_readme.txt"},
      {"logo_templates", "_readme.txt"},
      {"logos", "_readme.txt"},
      {"misc", "conversions.txt"},
      {"online_scripts", "_readme.txt"},
      {"photos", "_readme.txt"},
      {"pictures", "default_player_photo.png"},
      {"schedules", "_readme.txt"},
      {"sounds", "_license.txt"},
      {"stats", "Master.csv"},
      {"storylines", "_readme.txt"},
      {"strategy_profiles", "fictional_general_manager_settings_english.txt"},
      {"templates", "boxscores_page.tpl"},
      {"text", "english.xml"},
      {"world_templates", "default.wtp"},
      {"facegen/3d", "si.ctl"},
      {"help/templates", "toc.tpl"},
  };
  for (const auto& row : required) {
    FOLDER sub(folder);
    const bool entered = goto_relative_path(&sub, row[0]);
    if (!entered || !sub.file_exists(row[1])) {
      RUFT_STRING path(folder.get_full_path(row[0]));
      path.append("/");
      path.append(row[1]);
      log_trace("check_cust_data_folder", "Problem:", path.c_str(), "not found");
      return false;
    }
  }
  log_trace("check_cust_data_folder", "Success: found all folders and files");
  return true;
}

bool find_default_data_folder(FOLDER* folder)
{
  FOLDER app, app_data;
  const bool have_app = set_alias_folder(app, "$MYAPP");
  const bool have_data = set_alias_folder(app_data, "$MYAPPDATA");
  if (have_app) {
    FOLDER f(app);
    RUFT_STRING path(bundle_name);
    path.append("/Contents/default_data");
    if (goto_relative_path(&f, path.c_str())) {
      *folder = f;
      return true;
    }
    f = app;
    if (f.move_down("default_data")) {
      *folder = f;
      return true;
    }
  }
  if (have_data) {
    FOLDER f(app_data);
    if (f.move_down("default_data")) {
      *folder = f;
      return true;
    }
    f = app_data;
    if (f.move_up() && f.move_down("default_data")) {
      *folder = f;
      return true;
    }
  }
  return false;
}

bool resolve_base_folders()
{
  custom_setup = false;
  // 1. Application base.
  bundle_name.set(get_executable_name());
  bundle_name.append(".app");
  FOLDER app;
  if (!app.set("$APP", false, nullptr, false, true))
    return fatal_startup_error_translated("Unable to open the app base folder! Please reinstall VARO Vavuderu.");
  register_path_alias("$MYAPP", app);
  register_path_alias("$APP", app);
  RUFT_STRING base_name(APP_USER_FOLDER_VENDOR);
  base_name.append("/");
  base_name.append(APP_USER_FOLDER_PRODUCT);
  set_base_path(&app, base_name.c_str());
  for (const char* alias : {"$USERAPP", "$USERDATA", "$USERPREFS", "$USERSAVES", "$SYSAPP",
                            "$SYSDATA", "$SYSPREFS"}) {
    FOLDER f;
    f.set(alias);
    RUFT_STRING text(alias == std::string_view("$USERAPP") ? "Initial " : "");
    text.append(alias);
    text.append(": ");
    log_path(text.c_str(), f.get_path());
  }
  log_trace(k_label, "single_folder_setup is FALSE");

  // 2. Program data.
  FOLDER app_data;
  if (!path_app_data.is_empty()) {
    if (!goto_existing(path_app_data, &app_data)) {
      RUFT_STRING text(tr("Unable to open the program data folder given by the setting path_app_data: "));
      text.append(path_app_data);
      return fatal_startup_error(text.c_str());
    }
    log_path("Set DMPT_APP_DATA to ", app_data.get_path(),
             " due to command line parameter path_app_data");
  } else {
    bool found = false;
    FOLDER f(app);
    RUFT_STRING inside(bundle_name);
    inside.append("/Contents/data");
    if (goto_relative_path(&f, inside.c_str())) {
      found = true;
    } else {
      // $MYAPP/data, then the "data" of the nearest ancestor that has one.
      FOLDER up(app);
      do {
        f = up;
        if (f.move_down("data")) {
          found = true;
          break;
        }
      } while (up.move_up());
    }
    if (!found)
      return fatal_startup_error_translated(
          "Unable to open the program data folder! Please reinstall VARO Vavuderu.");
    app_data = f;
  }
  register_path_alias("$MYAPPDATA", app_data);
  register_path_alias("$APPDATA", app_data);

  // 3. The per-user folder.
  FOLDER user;
  if (goto_absolute_path(get_user_data_root().c_str(), &user, true) &&
      user.move_down(APP_USER_FOLDER_VENDOR, true) && user.move_down(APP_USER_FOLDER_PRODUCT, true)) {
    register_path_alias("$USERDATA", user);
    register_path_alias("$USERSAVES", user);
  }

  // 4. Preferences.
  FOLDER prefs;
  if (!path_pref_data.is_empty()) {
    if (!goto_existing(path_pref_data, &prefs))
      return fatal_startup_error_translated(
          "Unable to open or create the application data folder! Please reinstall VARO Vavuderu.");
    if (strcasecmp(prefs.get_name(), "config") != 0 && !prefs.move_down("config", true))
      return fatal_startup_error_translated(
          "Unable to open or create the application data config folder! Please reinstall VARO "
          "Vavuderu.");
  } else {
    if (!prefs.set("$USERDATA", true, nullptr, true, true)) {
      RUFT_STRING text(tr("Unable to open or create the application data folder '"));
      text.append(tr("$USERDATA"));
      text.append(tr("'! Please reinstall VARO Vavuderu."));
      return fatal_startup_error(text.c_str());
    }
    if (strcasecmp(prefs.get_name(), "config") != 0 && !prefs.move_down("config", true)) {
      RUFT_STRING text(tr("Unable to open or create the application data config folder in '"));
      text.append(prefs.get_path());
      text.append(tr("'! Please reinstall VARO Vavuderu."));
      return fatal_startup_error(text.c_str());
    }
  }
  register_path_alias("$MYPREFDATA", prefs);
  preferences_folder = prefs;
  return true;
}

bool resolve_data_folders()
{
  FOLDER app, app_data;
  const bool have_app = set_alias_folder(app, "$MYAPP");
  const bool have_app_data = set_alias_folder(app_data, "$MYAPPDATA");

  // 5. Customer data from a setting.
  bool cust_set = false;
  take_path_setting(path_cust_data, "path_cust_data");
  if (!path_cust_data.is_empty()) {
    FOLDER f;
    if (!goto_existing(path_cust_data, &f)) {
      RUFT_STRING text("APP_FRAMEWORK::startup - unable to open the path_cust_data folder ");
      text.append(path_cust_data);
      return fatal_startup_error(text.c_str());
    }
    register_path_alias("$MYCUSTDATA", f);
    log_path("Set DMPT_CUST_DATA to ", f.get_path(),
             " due to path_cust_data setting in paths.cfg config file");
    cust_set = true;
  }

  // 6. User data from a setting.
  bool user_set = false;
  take_path_setting(path_user_data, "path_user_data");
  if (!path_user_data.is_empty()) {
    FOLDER f;
    if (!goto_existing(path_user_data, &f)) {
      RUFT_STRING text;
      text.format("APP_FRAMEWORK::startup - unable to open the path_user_data folder %s",
                  path_user_data.c_str());
      return fatal_startup_error(text.c_str());
    }
    register_path_alias("$MYUSERDATA", f);
    log_path("Set DMPT_USER_DATA to ", f.get_path(),
             " due to path_user_data setting in paths.cfg config file");
    user_set = true;
  }

  // 7. Customer data by search.
  const bool custom_ini = have_app && app.file_exists("custom_folders.ini");
  if (!cust_set) {
    FOLDER saves;
    const bool have_saves = set_alias_folder(saves, "$USERSAVES");
    if (!custom_ini && have_saves && check_cust_data_folder(saves)) {
      register_path_alias("$MYCUSTDATA", saves);
      log_path("Successfully tried to open $USERSAVES/database, using ", saves.get_path(),
               " as DMPT_CUST_DATA now");
    } else if (!custom_ini && have_app_data && check_cust_data_folder(app_data)) {
      register_path_alias("$MYCUSTDATA", app_data);
      log_path("Successfully tried to open DMPT_APP_DATA/database, using ", app_data.get_path(),
               " as DMPT_CUST_DATA now");
    } else if (have_app && have_app_data && custom_ini) {
      custom_setup = true;
      register_path_alias("$MYCUSTDATA", app_data);
      log_path("No user data folder found. This is a custom setup (found file custom_folders.ini), "
               "so using folder ",
               app_data.get_path(), " as DMPT_CUST_DATA now");
    } else {
      FOLDER f;
      if (!f.set("$USERSAVES", true, nullptr, true, true))
        return fatal_startup_error_translated(
            "Could not open target folder to install game data. Please uninstall and reinstall "
            "VARO Vavuderu.");
      register_path_alias("$MYCUSTDATA", f);
      log_path("No user data folder found. This is a default setup (did not find file "
               "custom_folders.ini), so using folder ",
               f.get_path(), " as DMPT_CUST_DATA now");
    }
  }

  // 8. First-run check and the skins folder.
  FOLDER cust;
  const bool have_cust = set_alias_folder(cust, "$MYCUSTDATA");
  if (!have_cust || !check_cust_data_folder(cust)) {
    request_install_basic_user_data = true;
    log_trace(k_label, "Set request_install_basic_user_data to TRUE because cust_data folder missing");
  }
  if (!(have_cust && has_sub_folder(cust, "skins")) &&
      !(have_app_data && has_sub_folder(app_data, "skins"))) {
    RUFT_STRING text(tr("Unable to open the skins folder in "));
    text.append(app_data.get_path());
    text.append(tr(k_reinstall));
    return fatal_startup_error(text.c_str());
  }

  // 9. Installation marker dates.
  if (!request_install_basic_user_data && have_app) {
    const char* const files[3] = {"default_folders.ini", "custom_folders.ini",
                                  "single_folder_setup.ini"};
    const char* const keys[3] = {"default_ini_date", "custom_ini_date",
                                 "single_folder_setup_ini_date"};
    int32* const stored[3] = {&default_ini_date, &custom_ini_date, &single_folder_setup_ini_date};
    bool differ = false, all_zero = true, any_exists = false;
    for (int i = 0; i < 3; ++i) {
      FILE_INFO info;
      uint32 file_time = 0;
      if (app.file_exists(files[i]) && app.get_file_info(files[i], info)) {
        file_time = info.modified;
        any_exists = true;
      }
      int value = 0;
      *stored[i] = app_cfg_read_number(keys[i], value) ? value : 0;
      if ((uint32)*stored[i] != file_time)
        differ = true;
      if (file_time != 0)
        all_zero = false;
    }
    if (differ || all_zero) {
      if (!any_exists) {
        log_trace(k_label, "request_install_basic_user_data NOT set because all three ini files are missing");
      } else {
        request_install_basic_user_data = true;
        log_trace(k_label, "Set request_install_basic_user_data to TRUE because ini file dates not "
                           "identical with dates in app.cfg");
      }
    }
    if (!request_install_basic_user_data && have_cust && !check_cust_data_folder(cust)) {
      request_install_basic_user_data = true;
      log_path("request_install_basic_user_data set because check_cust_data_folder returned false on folder",
               cust.get_path());
    }
  }

  // 10. The install request: drop it when updates are disabled, else
  // prepare the customer data folder for it.
  if (request_install_basic_user_data && updates_disabled)
    request_install_basic_user_data = false;
  if (request_install_basic_user_data) {
    FOLDER f(cust);
    f.move_down("debug", true);
    f = cust;
    f.move_down("saved_games", true);
    RUFT_STRING hints;
    get_language_file_name("hints_%s.txt", &hints);
    FOLDER misc(cust);
    if (!misc.move_down("misc", true))
      return fatal_startup_error_translated(
          "Could not open 'cust data misc' folder. Please reinstall VARO Vavuderu.");
    if (!misc.file_exists(hints.c_str())) {
      FOLDER defaults;
      if (!find_default_data_folder(&defaults))
        return fatal_startup_error_translated(
            "Could not open folder /default_data. Please reinstall VARO Vavuderu.");
      if (!defaults.move_down("misc"))
        return fatal_startup_error_translated(
            "Could not open user default folder misc. Please reinstall VARO Vavuderu.");
      if (!defaults.copy_file(hints.c_str(), misc, hints.c_str())) {
        RUFT_STRING text(tr("Could not copy file %file_name to user data folder. Please reinstall VARO Vavuderu."));
        int position = 0;
        text.replace_next("%file_name", hints.c_str(), &position);
        return fatal_startup_error(text.c_str());
      }
    }
  }

  // 11. User data by search.
  if (!user_set) {
    FOLDER saves;
    const bool have_saves = set_alias_folder(saves, "$USERSAVES");
    if (!custom_setup && have_saves && has_sub_folder(saves, "saved_games")) {
      register_path_alias("$MYUSERDATA", saves);
      log_path("Successfully tried to open $USERSAVES/saved_games, using ", saves.get_path(),
               " as DMPT_USER_DATA now");
    } else if (have_app_data && has_sub_folder(app_data, "saved_games")) {
      register_path_alias("$MYUSERDATA", app_data);
      log_path("Successfully tried to open DMPT_APP_DATA/saved_games, using ", app_data.get_path(),
               " as DMPT_USER_DATA now");
    } else {
      FOLDER f;
      FOLDER games;
      if (f.set("$USERSAVES", true, nullptr, true, true) && (games = f, games.move_down("saved_games", true))) {
        register_path_alias("$MYUSERDATA", f);
        log_path("Successfully created $USERSAVES/saved_games, using ", f.get_path(),
                 " as DMPT_USER_DATA now");
      } else {
        return fatal_startup_error(
            "APP_FRAMEWORK::startup - unable to find the folder 'saved_games'. Please reinstall "
            "VARO Vavuderu.");
      }
    }
  }
  FOLDER user_data;
  set_alias_folder(user_data, "$MYUSERDATA");

  // 12. Saved games.
  take_path_setting(path_saved_games, "path_saved_games");
  if (!path_saved_games.is_empty()) {
    FOLDER f;
    if (!goto_existing(path_saved_games, &f)) {
      RUFT_STRING text;
      text.format("APP_FRAMEWORK::startup - unable to open the path_saved_games folder %s",
                  path_saved_games.c_str());
      return fatal_startup_error(text.c_str());
    }
    register_path_alias("$SAVEDGAMES", f);
    log_path("Set DMPT_SAVED_GAMES to ", f.get_path(),
             " due to path_saved_games setting in paths.cfg config file or command line parameter");
  } else {
    FOLDER f(user_data);
    if (!f.move_down("saved_games", true)) {
      RUFT_STRING text;
      text.format("APP_FRAMEWORK::startup - unable to open or create the saved_games folder in %s",
                  user_data.get_path());
      return fatal_startup_error(text.c_str());
    }
    register_path_alias("$SAVEDGAMES", f);
  }

  // 13. The remaining aliases.
  register_path_alias("$USERPREFS", user_data);
  set_alias_folder(cust, "$MYCUSTDATA");
  register_path_alias("$MYCUSTDATA_RO", cust);
  log_path("Set DMPT_CUST_DATA_RO to:", cust.get_path());
  return true;
}

bool check_application_folders()
{
  for (const char* alias : {"$MYPREFDATA", "$MYCUSTDATA", "$MYUSERDATA", "$SAVEDGAMES"}) {
    FOLDER f;
    RUFT_STRING message;
    if (!set_alias_folder(f, alias)) {
      message.set(tr("The folder "));
      message.append(alias);
      message.append(tr(" cannot be opened."));
    } else if (test_folder_writable(alias, &message)) {
      continue;
    }
    show_startup_message("Error", message.c_str());
    return false;
  }
  return true;
}

void set_up_shared_folders()
{
  const struct {
    const char* path;
    FOLDER* folder;
  } shared[] = {
      {"$MYUSERDATA/tables", &tables_folder},     {"$MYCUSTDATA/misc", &misc_folder},
      {"$MYCUSTDATA/fg_files", &fg_files_folder}, {"$MYCUSTDATA/ballcaps", &ballcaps_folder},
      {"$MYCUSTDATA/jerseys", &jerseys_folder},   {"$MYCUSTDATA/pants", &pants_folder},
      {"$MYCUSTDATA/colors", &colors_folder},     {"$MYCUSTDATA/ballparks", &ballparks_folder},
  };
  for (const auto& s : shared)
    s.folder->set(s.path, true, nullptr, false, true);
  FOLDER cache;
  for (const char* path : {"$MYUSERDATA/online_data/cache/pc1", "$MYUSERDATA/online_data/cache/pc2",
                           "$MYUSERDATA/online_data/cache/pc3"})
    cache.set(path, true, nullptr, false, true);
}
