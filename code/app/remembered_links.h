// The three remembered page links (current, starting and default page; the
// PAGE_LINK objects themselves are program-wide objects of
// global_objects.h), the field delimiter of exported tables, the plain
// coloured background boxes and the display name of a card-mode player.
//
// Application thread only.
#pragma once

#include "page_link.h"
#include "ruft_string.h"
#include "ruft_types.h"

class WM_SCRIPT;

class REMEMBERED_PAGE_LINKS {
public:
  // A link not equal to the starting page link becomes it (bytes, page id,
  // bookmark flag, title); an equal one changes nothing.
  static void set_starting_page_link(const PAGE_LINK& link);
  // A link not equal to the starting page link becomes a copy of it with
  // its bookmark flag set; an equal link is left untouched.
  static void get_starting_page_link(PAGE_LINK* link);
  // As get_starting_page_link for the default page link (its stored
  // bookmark flag kept).
  static void get_default_page_link(PAGE_LINK* link);
  // Run by the page base each time a page is titled, after the recent list:
  // link is the page's link, or null when the page could not write it.
  static void remember_titled_page(const PAGE_LINK* link);
  // Empties the starting page link (page id 0) before a game's bookmarks load.
  static void reset_starting_page_link();
};

// ---- Field delimiter of exported comma-separated tables: csv_delimiter of
// the start-up settings (loading_settings.h), app.cfg "csv_delimiter".
// The start-up rule: the trimmed stored value, or "," when it is not exactly
// one character.
void init_field_delimiter(const char* stored_value);
// Takes the text (nothing when unchanged) and rewrites app.cfg's key; when
// that fails the error box shows and the new delimiter stays in memory.
void set_field_delimiter(const char* text);
// Where set_field_delimiter writes (null = app.cfg through app_config.h).
typedef bool (*FIELD_DELIMITER_WRITER)(const char* text);
void set_field_delimiter_writer(FIELD_DELIMITER_WRITER writer);

// ---- Plain coloured boxes: a text-less label with the inclusive corners
// and the skin style of its colour ("WHITE_BACKGROUND" ...). The caller owns it.
WM_SCRIPT* create_white_box(int16 left, int16 top, int16 right, int16 bottom);
WM_SCRIPT* create_black_box(int16 left, int16 top, int16 right, int16 bottom);
WM_SCRIPT* create_grey_box(int16 left, int16 top, int16 right, int16 bottom);
WM_SCRIPT* create_light_grey_box(int16 left, int16 top, int16 right, int16 bottom);
WM_SCRIPT* create_green_box(int16 left, int16 top, int16 right, int16 bottom);
WM_SCRIPT* create_yellow_box(int16 left, int16 top, int16 right, int16 bottom);

// ---- Card-mode player display name: first name, one blank, last name.
RUFT_STRING card_player_display_name(const char* first_name, const char* last_name);
