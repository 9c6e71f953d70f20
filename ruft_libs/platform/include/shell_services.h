// Small operating-system services: clipboard, opening files and addresses
// with other programs, the executable's path, header dates, unique time
// stamps, the screen numbering scheme and the about text.
#pragma once

#include "ruft_types.h"

class FOLDER;

// Clipboard. Texts are in the internal encoding of RUFT_STRING.
bool clipboard_has_text(void);
// Bytes the clipboard text needs in the internal encoding, including the
// terminating zero; 0 when there is none.
int get_clipboard_text_size(void);
// Converts the clipboard text into buffer (at most size bytes, always
// zero-terminated); false, buffer untouched, when there is no text.
bool get_clipboard_text(char *buffer, int size);
void set_clipboard_text(const char *text);

// Opens an address with the desktop's default handler (xdg-open, started
// directly with the address as its single argument).
bool open_url_externally(const char *url);
// Opens a file with its default application; with a folder the name is
// resolved in it first.
bool open_file_externally(FOLDER *folder, const char *file_name);

// Real path of the running executable: its directory becomes the folder's
// path (when folder is not null) and its file name is copied into name
// (at most name_size bytes, zero-terminated; when name is not null).
bool get_executable_path(FOLDER *folder, char *name, int name_size = 256);

// "%s, %02d %s %04d %02d:%02d:%02d GMT" (RFC 1123). The result lives in a
// buffer that the next call on the same thread overwrites.
const char *format_gmt_date(int64 time_seconds);
// Current time in seconds, or one more than the previous result when that is
// not smaller: results strictly increase within a run.
int get_unique_time_stamp(void);

// Coordinates carry the screen in their bits from 12 up: each screen is a
// 4096 x 4096 block, screen number = column * 8 + row.
int get_screen_of_point(int x, int y);
int get_screen_x_base(int screen);
int get_screen_y_base(int screen);

// About text in a shared buffer; the exit message leaves the maker credit out.
const char *get_about_text(bool with_maker_credit);

// Answers fixed on this platform.
void show_busy_message(const char *text);
bool fatal_hook_query(void);
void fatal_hook_run(bool flag);
