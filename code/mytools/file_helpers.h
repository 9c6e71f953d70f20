// Paths, file names and file helpers: names typed by users made into file
// names, extensions and picture names, shortened and relative path texts,
// nested picture folders, file times and sizes, data files opened with
// retries, whole text files read and written.
//
// Also the table of interface services these utilities use from the layers
// above them (progress window, message boxes, screen refresh, the open
// game); the application fills it at start-up, and every entry has a quiet
// default so the utilities work without a window (tools, servers, tests).
//
// Texts come back in the calling thread's temporary strings unless a
// RUFT_STRING is passed in. Escape runs of the internal encoding are never
// changed by the character replacements.
#pragma once

#include <string>

#include "ruft_string.h"
#include "ruft_types.h"

class DATA_FILE;
class FOLDER;

// ---- Services of the interface layers (null entries: the default noted)

struct UTILITY_SERVICES {
  // Opens or re-titles the progress window (no steps, not cancellable).
  // Default: nothing.
  void (*open_progress_window)(const char* title, const char* hint) = nullptr;
  // The progress window is open. Default: false.
  bool (*progress_window_open)() = nullptr;
  // Sets the progress window's status line. Default: nothing.
  void (*set_progress_text)(const char* text) = nullptr;
  // The user asked to cancel (ESC) in the progress window. Default: false.
  bool (*progress_cancel_requested)() = nullptr;
  // Keeps the window answering during long work (throttled by the
  // application). Default: nothing.
  void (*refresh_screen_throttled)() = nullptr;
  // A message box with an OK button. Default: the trace only.
  void (*message_box)(const char* title, const char* text) = nullptr;
  // The error box (error_msgbox). Default: report_utility_error.
  void (*error_box)(const char* text) = nullptr;
  // Errors that must not interrupt (silent_error_msg). Default: the trace
  // line "ERROR" with the text.
  void (*silent_error)(const char* text) = nullptr;
  // The open game's currency symbol; null or "" when no game is open.
  // Default: no game.
  const char* (*currency_symbol)() = nullptr;
  // The open world's time-zone offset in hours; false when no game with its
  // world is loaded. Default: none.
  bool (*world_time_zone)(float* offset_hours) = nullptr;
};

extern UTILITY_SERVICES utility_services;

// Calls through utility_services with the defaults above.
void utility_open_progress_window(const char* title, const char* hint);
bool utility_progress_window_open();
void utility_set_progress_text(const char* text);
bool utility_progress_cancel_requested();
void utility_refresh_screen_throttled();
void utility_message_box(const char* title, const char* text);
void utility_error_box(const char* text);
void silent_error_msg(const char* text);

// ---- File names

// With lower_case the text is lower-cased (Latin-1); white space is trimmed
// at both ends; the 15 characters " ' / \ : * ? < > | & , CR LF TAB (and with
// replace_blanks every blank) become '_'. Returns the length in bytes.
int make_valid_file_name(RUFT_STRING* name, bool replace_blanks, bool lower_case);
// Removes every '.', then, when anything is left, make_valid_file_name(name,
// true, true).
void make_valid_file_name_without_dots(RUFT_STRING* name);
// out = the text after the last '.' anywhere in path (with the dot when
// asked); "" without a dot or for null.
void get_file_extension(const char* path, RUFT_STRING* out, bool with_dot);
// At least one character before ".png", ".jpg", ".jpeg", ".gif", ".pcx" or
// ".bmp" at the end (any case).
bool is_image_file_name(const char* name);

// ---- Path texts

// The path cut to max_length characters by replacing middle components with
// "..." (temporary string; "" for null).
RUFT_STRING* shorten_path(const char* path, unsigned max_length);
// Appends name as a path component ('/' separated, '\\' turned into '/',
// "//" merged once), with trailing_slash a final '/'. Nothing for null name.
void append_path_component(RUFT_STRING* path, const char* name, bool trailing_slash);
// out = the relative path from one folder to another as a plain text: "."
// for the same folder, ".." for the parent, "a/b" for a folder below.
void get_relative_path_text(const FOLDER* from, const FOLDER* to, RUFT_STRING* out);
// The characters of name up to its first '.', with '/' after every third:
// "1234567" gives "123/456/7" (temporary string; "" for null).
RUFT_STRING* make_nested_folder_path(const char* name);

// ---- System paths

// A text of the internal encoding as UTF-8 (for system calls; "" for null).
std::string internal_to_utf8(const char* text);
// The folder's directory can be opened for listing (an empty folder can;
// FOLDER::start_scan gives null for both empty and unreadable folders).
bool folder_can_be_listed(const FOLDER& folder);

// ---- File information

// Modification time in seconds since 1970 (32 bits). False for a null or
// empty name or when the file's status cannot be read.
bool get_file_modification_time(const char* name, const FOLDER* folder, int* time);
// Size in bytes (32 bits); false as above.
bool get_file_size(const char* name, const FOLDER* folder, unsigned* size);

// ---- Opening and whole files

// Opens a data file (mode 0 read, 1 write, 2 read-write), retrying five
// times 400 ms apart while the screen keeps being refreshed. Reading a
// missing file gives null at once. After the last failure the error goes to
// the trace (quiet) or to the error box. Null on failure.
DATA_FILE* open_data_file_savely(FOLDER* folder, const char* name, int mode, bool quiet);
// The trace line "ERROR" with the text and the error box.
void visible_error_msg(const char* text);
// The shared text-file buffer that read_text_file fills.
RUFT_STRING& get_text_file_buffer();
// Empties the buffer, then appends every line of the file followed by "\n".
// False for a null name or a file that cannot be opened.
bool read_text_file(FOLDER* folder, const char* name);
// Writes text to a new plain text file. False for a null name or text or when
// the file cannot be created.
bool write_text_file(FOLDER* folder, const char* name, const char* text);
