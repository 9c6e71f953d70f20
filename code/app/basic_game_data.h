// APP_FRAMEWORK::load_basic_game_data: what every game shares, prepared once
// during the loading sequence: hints, the customizable data, OpenGL and the
// face kit, help files, the league file table, the database object, the text
// file cache, rich presence, tutorials and the win-probability tables.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class FOLDER;

void load_basic_game_data();

// ---- Hints (step 1)
// Reads misc/hints_<language>.txt of $MYCUSTDATA into the progress hints
// (one hint per non-empty line); first_run puts the welcome hint first and
// keeps the file order.
void load_progress_hints(bool first_run);

// ---- OpenGL and the face kit (steps 3-7)
extern bool opengl_ready;
extern bool facegen_loaded;  // the face kit started (never without the kit)

// ---- Help (step 8)
struct TEXT_CONVERSION {
  RUFT_STRING from, to;
};
// Pairs from misc/conversions.txt ("from<TAB>to", both sides trimmed).
extern TEXT_CONVERSION* text_conversions;
extern int32 text_conversion_count;
void load_text_conversions(const FOLDER& misc);
void clear_text_conversions();
// Makes $MYUSERDATA/help with templates, varo24 and temp; a sub-folder that
// had to be made gets the files of the same folder of $MYCUSTDATA_RO/help.
void prepare_help_folders();

// ---- League file table (step 9)
struct LEAGUE_FILE_ENTRY {
  LEAGUE_FILE_ENTRY() = default;
  LEAGUE_FILE_ENTRY(const RUFT_STRING& name, bool required, bool second, bool third);
  RUFT_STRING file_name;
  uint8 required = 0;
  uint8 second_flag = 0;
  uint8 third_flag = 0;
  int32 value = 0;
  RUFT_STRING text;
};
constexpr int LEAGUE_FILE_COUNT = 17;
extern LEAGUE_FILE_ENTRY league_files[LEAGUE_FILE_COUNT];
extern int32 league_file_count;  // 0 until built
void build_league_file_table();

// ---- Database object (step 10): the game folder it is made for.
// request_load_game when that folder exists under $SAVEDGAMES; else the
// local user's current game path (one longer than 3 characters that does
// not end in ".lg" becomes empty).
RUFT_STRING choose_database_game_path();

// ---- Rich presence (step 15): the record of the application monitor
// (create_rich_presence, app_monitor.h).

// ---- Win probability and leverage tables (step 18)
struct WPA_ROW {
  bool away = false;
  int16 situation1 = 0, situation2 = 0;
  bool flags[3] = {false, false, false};
  double values[31] = {};
};
constexpr int WPA_VALUE_COUNT = 31;
constexpr int LEVERAGE_VALUE_COUNT = 9;
extern WPA_ROW* wpa_table;
extern int32 wpa_row_count;
extern WPA_ROW* leverage_table;
extern int32 leverage_row_count;
// Reads one table (values per row: 31 or 9); a missing file leaves it empty.
// Answers the number of rows.
int32 load_wpa_file(const FOLDER& misc, const char* name, int values_per_row, WPA_ROW** rows);

// Frees everything load_basic_game_data made (shutdown, tests).
void release_basic_game_data();
