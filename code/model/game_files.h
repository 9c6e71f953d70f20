// File and folder helpers of the saved-game code: the saved-games folder,
// deleting matching files and copying the default report images.
#pragma once

class FOLDER;

// Points folder at $SAVEDGAMES and moves into subfolder (creating both when
// asked); false for a null name or a failed move.
bool goto_saved_games_folder(FOLDER* folder, const char* subfolder, bool create);
// Deletes every plain file of the folder whose name matches the pattern (null
// matches all; mode 3: begins with, 1: ends with, 5: contains, letter case
// ignored). Sub-folders and hidden entries stay. True when all deletions
// succeeded.
bool delete_files_matching(FOLDER* folder, const char* pattern, int match_mode);
// Copies the 54 report images from source to target in their fixed order,
// each when force is set or the target lacks it.
void copy_report_images(FOLDER* source, FOLDER* target, bool force);
// The 54 report image names in copy order.
constexpr int REPORT_IMAGE_COUNT = 54;
const char* get_report_image_name(int index);
