// Data patches and the installation of game files: unpacking content
// archives from the program's default data into the user's folders, the
// first-run installation, patch archives and the content-package update.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class FOLDER;

constexpr const char* INSTALL_FLAG_FILE_NAME = "do_not_install_into_this_folder.flag";

// The content packages and their versions are the program-wide table of
// global_objects.h (content_packages, content_packages_to_reinstall).

// Every failed archive appends a line; the entry page shows the text.
extern RUFT_STRING installation_error_text;

// Unpacks every ".zip" of source (only_file null) or the archive only_file
// into target. Outcomes go to the trace and installation_error_text.
void install_game_files(FOLDER* source, FOLDER* target, bool show_progress, const char* only_file);
// kind "app_data" or "cust_data"; true when a patch archive was installed.
bool look_for_patches(const char* kind);
// The customizable-data step of load_basic_game_data: first-run
// installation, cust_data patch, content-package update, version keys.
// False only after a fatal stop that a test replaced.
bool install_customizable_data();
// The display name of an archive in the progress window.
RUFT_STRING get_archive_display_name(const char* archive);
