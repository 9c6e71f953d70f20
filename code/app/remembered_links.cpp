#include "remembered_links.h"

#include <cstring>

#include "app_config.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "loading_settings.h"
#include "msgbox.h"
#include "page_ids.h"
#include "wm/wm_script.h"

namespace {

FIELD_DELIMITER_WRITER delimiter_writer = nullptr;

bool write_delimiter_to_app_cfg(const char* text) { return app_cfg_write_text("csv_delimiter", text); }

WM_SCRIPT* create_box(int16 left, int16 top, int16 right, int16 bottom, const char* style_name)
{
  return new WM_SCRIPT(left, top, right, bottom, get_skin_style_set(gui_skin(), style_name), nullptr);
}

}  // namespace

void REMEMBERED_PAGE_LINKS::set_starting_page_link(const PAGE_LINK& link)
{
  if (!link.is_equal(starting_page_link))
    starting_page_link.copy_from(link);
}

void REMEMBERED_PAGE_LINKS::get_starting_page_link(PAGE_LINK* link)
{
  if (!link || link->is_equal(starting_page_link))
    return;
  link->copy_from(starting_page_link);
  link->bookmark = true;
}

void REMEMBERED_PAGE_LINKS::get_default_page_link(PAGE_LINK* link)
{
  if (!link || link->is_equal(default_page_link))
    return;
  link->copy_from(default_page_link);
}

void REMEMBERED_PAGE_LINKS::remember_titled_page(const PAGE_LINK* link)
{
  if (!link) {
    current_page_link.page_id = 0;
    return;
  }
  current_page_link.copy_from(*link);
  if (current_page_link.page_id == PID_GAME_CREATE_NEW_GAME)
    return;
  if (starting_page_link.page_id == 0)
    starting_page_link.copy_from(current_page_link);
  if (default_page_link.page_id == 0)
    default_page_link.copy_from(current_page_link);
}

void REMEMBERED_PAGE_LINKS::reset_starting_page_link() { starting_page_link.page_id = 0; }

// ---------------------------------------------------------------------------

void init_field_delimiter(const char* stored_value)
{
  RUFT_STRING value(stored_value ? stored_value : "");
  value.trim_left();
  value.trim_right();
  if (value.get_length() == 1)
    csv_delimiter = value;
  else
    csv_delimiter.set(",");
}

void set_field_delimiter(const char* text)
{
  if (!text || std::strcmp(text, csv_delimiter.c_str()) == 0)
    return;
  csv_delimiter.set(text);
  FIELD_DELIMITER_WRITER writer = delimiter_writer ? delimiter_writer : write_delimiter_to_app_cfg;
  if (!writer(text))
    error_msgbox("APP_FRAMEWORK::set_field_delimiter - unable to write field delimiter to app.cfg config file");
}

void set_field_delimiter_writer(FIELD_DELIMITER_WRITER writer) { delimiter_writer = writer; }

WM_SCRIPT* create_white_box(int16 l, int16 t, int16 r, int16 b) { return create_box(l, t, r, b, "WHITE_BACKGROUND"); }
WM_SCRIPT* create_black_box(int16 l, int16 t, int16 r, int16 b) { return create_box(l, t, r, b, "BLACK_BACKGROUND"); }
WM_SCRIPT* create_grey_box(int16 l, int16 t, int16 r, int16 b) { return create_box(l, t, r, b, "GREY_BACKGROUND"); }
WM_SCRIPT* create_light_grey_box(int16 l, int16 t, int16 r, int16 b)
{
  return create_box(l, t, r, b, "LIGHT_GREY_BACKGROUND");
}
WM_SCRIPT* create_green_box(int16 l, int16 t, int16 r, int16 b) { return create_box(l, t, r, b, "GREEN_BACKGROUND"); }
WM_SCRIPT* create_yellow_box(int16 l, int16 t, int16 r, int16 b) { return create_box(l, t, r, b, "YELLOW_BACKGROUND"); }

RUFT_STRING card_player_display_name(const char* first_name, const char* last_name)
{
  RUFT_STRING name(first_name ? first_name : "");
  name.append(" ");
  name.append(last_name ? last_name : "");
  return name;
}
