#include "game_style_sets.h"

#include <cstring>

#include "gui_skin.h"
#include "trace_log.h"

colour varo_colours[VCO_COUNT] = {};
int16 varo_layout_numbers[VLN_COUNT] = {};
IMAGE varo_images[VIM_COUNT];
WM_STYLE_SET varo_style_sets[VSS_COUNT];

namespace {

template <typename T, size_t N>
T* find_by_name(T (&objects)[N], const char* const (&names)[N], const char* name)
{
  if (!name)
    return nullptr;
  for (size_t i = 0; i < N; ++i)
    if (std::strcmp(names[i], name) == 0)
      return &objects[i];
  return nullptr;
}

}  // namespace

WM_STYLE_SET* find_varo_style_set(const char* name)
{
  return find_by_name(varo_style_sets, varo_style_set_names,
                      name);
}

IMAGE* find_varo_image(const char* name)
{
  return find_by_name(varo_images, varo_image_names, name);
}

void load_varo_style_sets()
{
  log_trace("load_varo_style_sets", "Starting to load the non-mobile style sets...");
  log_trace("load_varo_style_sets", "Starting to load the common style sets...");

  for (int i = 0; i < VCO_COUNT; ++i)
    varo_colours[i] = *get_skin_colour(varo_colour_names[i]);
  for (int i = 0; i < VIM_COUNT; ++i)
    varo_images[i].copy_from(get_skin_image(gui_skin(), varo_image_names[i]));
  for (int i = 0; i < VLN_COUNT; ++i)
    varo_layout_numbers[i] = (int16)get_skin_constant(gui_skin(), varo_layout_number_names[i]);
  for (int i = 0; i < VSS_COUNT; ++i)
    varo_style_sets[i].copy_from(get_skin_style_set(gui_skin(), varo_style_set_names[i]));

  // The window manager's default dialog styles: every dialog made without
  // styles of its own draws with the skin's.
  init_dialog_default_styles();
  default_dialog_frame_style.copy_from(&varo_style_sets[VSS_DIALOG_BACKGROUND]);
  init_dialog_default_styles();
  default_dialog_title_style.copy_from(&varo_style_sets[VSS_DIALOG_TITLE]);

  log_trace("load_varo_style_sets", "Finished loading of the style sets");
}

bool varo_style_sets_loaded() { return varo_style_sets[VSS_DEFAULT].font_x_sz != -1; }
