// Unpacking the content archives of the default data folder into the user's
// folders: the first-run installation, patch archives and the update of the
// content packages that changed since the version the user last ran.
#include "game_install.h"

#include <cctype>

#include "app_config.h"
#include "app_fatal.h"
#include "app_folders.h"
#include "app_settings.h"
#include "date_texts.h"
#include "folder.h"
#include "folder_ops.h"
#include "global_objects.h"
#include "loading_sequence.h"
#include "progress_dialog.h"
#include "progress_feedback_dialog.h"
#include "trace_log.h"
#include "translation.h"
#include "wm/wm_page_manager.h"
#include "zip_kit.h"

RUFT_STRING installation_error_text;

namespace {

constexpr const char* k_label = "install_game_files";

const char* tr(const char* text)
{
  return translate(TEXT_TYPE_INTERFACE, text, nullptr);
}

uint32 file_time(const FOLDER& folder, const char* name)
{
  FILE_INFO info;
  if (!folder.file_exists(name) || !folder.get_file_info(name, info))
    return 0;
  return info.modified;
}

bool ends_with_zip(const char* name)
{
  const size_t n = std::strlen(name);
  return n >= 4 && strcasecmp(name + n - 4, ".zip") == 0;
}

void write_ini_dates()
{
  FOLDER app;
  const bool have_app = app.set("$MYAPP", false, nullptr, false, true);
  const struct {
    const char* file;
    const char* key;
    const char* error;
  } rows[] = {
      {"default_folders.ini", "default_ini_date",
       "Error, could not write disk_default_ini_date to config file!"},
      {"custom_folders.ini", "custom_ini_date",
       "Error, could not write disk_custom_ini_date to config file!"},
      {"single_folder_setup.ini", "single_folder_setup_ini_date",
       "Error, could not write disk_single_folder_setup_ini_date to config file!"},
  };
  for (const auto& row : rows) {
    const uint32 time = have_app ? file_time(app, row.file) : 0;
    if (!app_cfg_write_number(row.key, (int)time))
      show_startup_message("Error", row.error);
  }
}

}  // namespace

RUFT_STRING get_archive_display_name(const char* archive)
{
  if (strcasecmp(archive, "cust_data.zip") == 0)
    return RUFT_STRING(tr("Updating customizable game data files"));
  if (strcasecmp(archive, "app_data.zip") == 0)
    return RUFT_STRING(tr("Updating game data files"));
  RUFT_STRING name(archive);
  int position = 0;
  while (name.replace_next("_", " ", &position)) {
  }
  const int at = name.find_last(".zip", -1, false);
  if (at >= 0)
    name.remove_range(at, at + 3);
  if ((language == LANGUAGE_ENGLISH || language == LANGUAGE_NOT_CHOSEN) && name.text &&
      name.text[0] >= 'a' && name.text[0] <= 'z')
    name.text[0] = (char)(name.text[0] - 'a' + 'A');
  return name;
}

void install_game_files(FOLDER* source, FOLDER* target, bool show_progress, const char* only_file)
{
  if (!source || !target)
    return;
  if (target->file_exists(INSTALL_FLAG_FILE_NAME)) {
    log_trace(k_label, "Found the flag file do_not_install_into_this_folder.flag and skipped "
                       "install_game_files");
    return;
  }
  // Archives in alphabetical order (the scan is sorted by name).
  PTRARRAY archives;
  archives.item_callback = RUFT_STRING::delete_string;
  if (FOLDER_SCAN* scan = source->start_scan(nullptr, false, FOLDER_MATCH_ENDS)) {
    FOLDER_ENTRY entry;
    while (scan->get_next(entry)) {
      if (entry.is_folder || !entry.name)
        continue;
      const bool wanted = only_file ? strcasecmp(entry.name, only_file) == 0 : ends_with_zip(entry.name);
      if (wanted)
        archives.add(new RUFT_STRING(entry.name));
    }
    FOLDER_SCAN::end_scan(scan);
  }
  const char* what = only_file ? only_file : ".zip";
  if (archives.count == 0) {
    log_trace(k_label, "Did not find", only_file ? only_file : "any .zip", " files in folder /",
              source->get_name(), "...");
    return;
  }
  log_trace(k_label, "Found ", what, " files in folder /", source->get_name(), ", starting installation:");

  ZIP_ARCHIVE zip;
  INSTALL_GAME_FILES_PROGRESS progress;
  if (show_progress)
    zip.set_progress_receiver(&progress);
  for (int i = 0; i < archives.count; ++i) {
    const char* name = static_cast<RUFT_STRING*>(archives.get(i))->c_str();
    const RUFT_STRING display = get_archive_display_name(name);
    log_trace(k_label, "Installing ", name);
    if (show_progress)
      open_progress_bar(display.c_str(), tr("Installing game data, please wait..."), 100, false, 0);
    delete_loading_animation();
    RUFT_STRING path(source->get_full_path(name));
    if (!zip.open(path.c_str())) {
      log_trace(k_label, "Could not open zip file ", path.c_str());
      installation_error_text.append(tr("\nPatch installation failed: Could not open zip file "));
      installation_error_text.append(path);
    } else {
      RUFT_STRING target_path(target->get_path());
      const int32 written = zip.unzip_all(target_path.c_str());
      if (written < 0) {
        log_trace(k_label, "Could not unpack archive ", path.c_str());
        installation_error_text.append(tr("\nPatch installation failed: Could not unpack archive "));
        installation_error_text.append(path);
      } else {
        char count[32];
        std::snprintf(count, sizeof count, "%d", (int)written);
        log_trace(k_label, "Updated or added files from", path.c_str(), "to", target_path.c_str(),
                  ". Number of files: ", count);
      }
      zip.close();
    }
    if (show_progress)
      close_progress_bar();
  }
}

bool look_for_patches(const char* kind)
{
  if (!kind)
    return false;
  const char* archive = nullptr;
  const char* key = nullptr;
  const char* alias = nullptr;
  bool progress = false;
  if (std::strcmp(kind, "app_data") == 0) {
    archive = "app_data.zip";
    key = "app_data_patch_file_date";
    alias = "$MYAPPDATA";
    log_trace("startup", "Looking for app_data patches...");
  } else if (std::strcmp(kind, "cust_data") == 0) {
    archive = "cust_data.zip";
    key = "cust_data_patch_file_date";
    alias = "$MYCUSTDATA";
    progress = true;
    log_trace("startup", "Looking for cust_data patches...");
  } else {
    return false;
  }
  FOLDER patches;
  if (!find_default_data_folder(&patches) || !patches.move_down("patches") ||
      !patches.file_exists(archive))
    return false;
  const uint32 patch_date = file_time(patches, archive);
  int stored = 0;
  if (!app_cfg_read_number(key, stored))
    stored = 0;
  if ((uint32)stored == patch_date)
    return false;
  FOLDER target;
  if (!target.set(alias, false, nullptr, false, true)) {
    RUFT_STRING text(tr("Patch %filename found, but could not open target folder %foldername"));
    int position = 0;
    text.replace_next("%filename", archive, &position);
    position = 0;
    text.replace_next("%foldername", alias, &position);
    show_startup_message("Info", text.c_str());
    return false;
  }
  log_trace("logo_displaying", "Installing /patches/", archive, "...");
  install_game_files(&patches, &target, progress, archive);
  log_trace("logo_displaying", "Finished installing /patches/", archive);
  const uint32 installed_date = file_time(patches, archive);
  if (installed_date == 0 || !app_cfg_write_number(key, (int)installed_date))
    show_startup_message("Error", "Error, could not write app_data_patch_file_date to config file!");
  return true;
}

bool install_customizable_data()
{
  bool first_run = false;
  if (request_install_basic_user_data) {
    FOLDER cust;
    if (!cust.set("$MYCUSTDATA", false, nullptr, false, true))
      return fatal_program_error(tr("Could not open folder cust data. Please reinstall VARO Vavuderu."));
    FOLDER defaults;
    if (!find_default_data_folder(&defaults))
      return fatal_program_error(
          tr("Could not install basic user data, source folder not found! Please reinstall VARO Vavuderu."));
    install_game_files(&defaults, &cust, true, nullptr);
    request_install_basic_user_data = false;
    write_ini_dates();
    app_cfg_write_number("cust_data_patch_file_date", 0);
    if (the_page_manager) {
      for (int a = 0; a < the_page_manager->area_count; ++a)
        if (WM_PAGE_AREA* area = the_page_manager->get_area(a))
          area->rebuild_request = true;
    }
    first_run = true;
  }
  bool patched = false;
  if (!updates_disabled)
    patched = look_for_patches("cust_data");
  if (!updates_disabled && !first_run && !patched) {
    int major = 0, minor = 0, build = -1;
    if (app_cfg_read_number("version_major", major) && major == VARO_VERSION_MAJOR &&
        app_cfg_read_number("version_minor", minor)) {
      if (!app_cfg_read_number("version_build", build))
        build = -1;
      PTRARRAY due;  // archive names, not owned
      const int count = content_packages_to_reinstall(major, minor, build < 0 ? 0 : build, &due);
      FOLDER cust, defaults;
      if (count > 0 && cust.set("$MYCUSTDATA", false, nullptr, false, true) &&
          find_default_data_folder(&defaults)) {
        for (int i = 0; i < due.count; ++i) {
          const char* archive = static_cast<const char*>(due.get(i));
          log_trace("start", "Installing default data file", archive);
          install_game_files(&defaults, &cust, true, archive);
        }
      }
      due.remove_all();
    }
  }
  app_cfg_write_number("version_major", VARO_VERSION_MAJOR);
  app_cfg_write_number("version_minor", VARO_VERSION_MINOR);
  app_cfg_write_number("version_build", VARO_VERSION_BUILD);
  return true;
}
