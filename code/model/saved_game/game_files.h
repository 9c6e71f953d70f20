// File and folder helpers of the saved-game code: the saved-games folder,
// deleting matching files and copying the default report images.
#pragma once

// delete_files_matching, used with these helpers, is the utilities' one.
#include "folder_operations.h"

class FOLDER;

// Points folder at $SAVEDGAMES and moves into subfolder (creating both when
// asked); false for a null name or a failed move.
bool goto_saved_games_folder(FOLDER* folder, const char* subfolder, bool create);
// Copies the 54 report images from source to target in their fixed order,
// each when force is set or the target lacks it.
void copy_report_images(FOLDER* source, FOLDER* target, bool force);
// The 54 report image names in copy order.
constexpr int REPORT_IMAGE_COUNT = 54;
const char* get_report_image_name(int index);
