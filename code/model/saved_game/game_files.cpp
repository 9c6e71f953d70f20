#include "game_files.h"

#include <cstdio>
#include <string>
#include <vector>

#include "folder.h"
#include "folder_ops.h"
#include "ruft_string.h"

bool goto_saved_games_folder(FOLDER* folder, const char* subfolder, bool create)
{
  if (!folder || !subfolder)
    return false;
  if (!folder->set("$SAVEDGAMES", create))
    return false;
  return folder->move_down(subfolder, create);
}

namespace {
const char* const fixed_images[] = {
    "bg_bottom.jpg", "bplogo.jpg", "dot1.png", "dot1.gif", "menu_wide.jpg", "pixel.gif",
    "zav_bg.jpg", "zav_box.png", "zav_logo_bottom.jpg", "tie_hitter.jpg", "tie_pitcher.jpg",
    "report_header.jpg", "zav_bottom_bar.jpg"};
const char* const later_images[] = {
    "star_gold.png", "star_half_gold.png", "star_empty_gold.png", "star_silver.png",
    "star_half_silver.png", "star_empty_silver.png", "base_0_0_0.png", "base_0_0_1.png",
    "base_0_1_0.png", "base_0_1_1.png", "base_1_0_0.png", "base_1_0_1.png", "base_1_1_0.png",
    "base_1_1_1.png", "facebook_16.png", "facebook_32.png", "facebook_64.png", "twitter_16.png",
    "twitter_32.png", "twitter_64.png"};
constexpr int fixed_count = sizeof fixed_images / sizeof fixed_images[0];
constexpr int rating_bar_count = 21;
static_assert(fixed_count + rating_bar_count + sizeof later_images / sizeof later_images[0] ==
              REPORT_IMAGE_COUNT);
}  // namespace

const char* get_report_image_name(int index)
{
  // Built once (thread-safe static initialisation).
  static const std::vector<std::string> rating_bars = [] {
    std::vector<std::string> names;
    char name[32];
    for (int i = 0; i < rating_bar_count; ++i) {
      std::snprintf(name, sizeof name, "rating_bar_%02d.png", i);
      names.emplace_back(name);
    }
    return names;
  }();
  if (index < 0 || index >= REPORT_IMAGE_COUNT)
    return nullptr;
  if (index < fixed_count)
    return fixed_images[index];
  index -= fixed_count;
  if (index < rating_bar_count)
    return rating_bars[index].c_str();
  return later_images[index - rating_bar_count];
}

void copy_report_images(FOLDER* source, FOLDER* target, bool force)
{
  if (!source || !target)
    return;
  for (int i = 0; i < REPORT_IMAGE_COUNT; ++i) {
    const char* name = get_report_image_name(i);
    if (force || !target->file_exists(name))
      source->copy_file(name, *target, name);
  }
}
