// The game's trace log, the fatal stop, folder walking by path texts, small
// path and file-name tools, the delimited-field reader of comma-separated
// imports, text splitting and fitting, and a weighted rating draw.
//
// Texts are in the internal encoding of RUFT_STRING: characters from U+0100
// up stand in escape runs between two marker bytes 0x01. Functions that say
// so ignore separators inside such runs.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class DEBUG_STREAM;
class FOLDER;
class WM_STYLE_SET;
struct PTRARRAY;
struct RUFT_MUTEX;

// ---- Trace state (program-wide; set on the application thread at start-up)

// On with the command-line word "tracemode"/"trace_mode" or the app.cfg key
// trace_mode 1.
extern bool gs_trace_mode;
// Off until start-up has read its trace settings: until then every line is
// written whatever the trace mode.
extern bool trace_only_in_trace_mode;
// The trace channel start-up opens; null before that. Lines logged while it
// is null wait in the pending text.
extern DEBUG_STREAM* trace_stream;
// Echo of debug_print to standard output (the program runs as a server).
extern bool trace_console_echo;

// The recursive trace mutex, created on first use. It also guards the
// program-wide path texts below.
void ensure_trace_mutex();
RUFT_MUTEX* get_trace_mutex();

// The text written before the very first trace line of the run (title,
// version, system information). Null restores the platform's about text.
typedef const char* (*TRACE_ABOUT_TEXT_FUNCTION)();
void set_trace_about_text_function(TRACE_ABOUT_TEXT_FUNCTION function);

// Writes one trace line "<date time> <where>: <text> <e1> ... <e7>" (only the
// text and extras when where is null; no date while the worker pool does not
// exist) to stream, or to trace_stream when stream is null. Null extras are
// skipped. With no stream at all the trimmed line waits in the pending text,
// which goes out first once a stream exists. Returns 0 when a line was
// written or kept; when nothing is written, 1 in trace mode and 0 otherwise.
int log_trace(const char* where, const char* text, const char* e1 = nullptr,
              const char* e2 = nullptr, const char* e3 = nullptr, const char* e4 = nullptr,
              const char* e5 = nullptr, const char* e6 = nullptr, const char* e7 = nullptr,
              DEBUG_STREAM* stream = nullptr);

// The texts waiting for a trace stream ("" when none), and back to the
// start-of-run state (no pending text, about text not yet written). For
// start-up and tests.
RUFT_STRING get_pending_trace_text();
void reset_trace_state();

// In trace mode with an open trace stream writes text as it is (no date, no
// newline); with console echo prints it to standard output and flushes.
void debug_print(const char* text);

// Ends the program through fatal_exit with the message and status -1.
[[noreturn]] void fatal_error(const char* message);

// ---- Folder walking

// Points folder at an absolute path ("/a/b", "Home:docs", "File System:/tmp").
// create makes missing components. On a failed component the folder is left
// at "$MYAPP" and the result is false.
bool goto_absolute_path(const char* path, FOLDER* folder, bool create);
// From the folder's place: ".." moves up, any other component moves down
// (never creating). Separators '/' and '\\'; leading separators and "./" are
// skipped. A failed step makes the result false, the walk goes on. Null path:
// false; empty path: true.
bool goto_relative_path(FOLDER* folder, const char* path);
// The same walk with '/' only, creating missing folders (archive layouts).
bool create_relative_path(FOLDER* folder, const char* path);

// ---- Path and file-name texts

// Just after the last '/' or '\\' outside escape runs; the whole text when
// there is none; null for null.
char* get_last_dot_ptr(char* text);
const char* get_last_dot_ptr(const char* text);
// out = the file-name part of path without its extension; "" for null.
void get_file_name_of_path(RUFT_STRING* out, const char* path);
// The text after the last '.' outside escape runs; "" when none; null for null.
const char* get_file_extension_ptr(const char* path);
// The part before the last '/' or '\\' ("" without one), in a buffer of the
// calling thread valid until its next call. Escape runs are not considered.
const char* get_directory_of_path(const char* path);
// The path up to and including its last '/' or '\\' outside escape runs
// ("a/b/c.txt" gives "a/b/"), in a buffer of the calling thread valid until
// its next call; "" without a separator; null for null.
const char* get_directory_part(const char* path);
// The text after the last '/' or '\\' (the whole text when none); escape runs
// are not considered.
const char* get_file_name_ptr(const char* path);
// Moves folder into the path's directory part, sets name to the file name
// with its extension and extension to the text after its last '.'.
void split_path(const char* path, FOLDER* folder, RUFT_STRING* name, RUFT_STRING* extension);

// ---- Delimited fields and splitting

// out = field index (0 = before the first delimiter) of text, split at the
// first character of delimiter outside escape runs; an index past the last
// delimiter takes the last field; one double quote at each end is removed;
// at most 16,383 bytes. False, with out empty, for an empty field or a text
// without any delimiter when index is above 0.
bool get_delimited_field(int index, const RUFT_STRING& text, RUFT_STRING* out,
                         const char* delimiter);
int get_delimited_int(int index, const RUFT_STRING& text, const char* delimiter);
long get_delimited_long(int index, const RUFT_STRING& text, const char* delimiter);
double get_delimited_double(int index, const RUFT_STRING& text, const char* delimiter);

// Appends each piece of text between delimiters (first character of
// delimiter, outside escape runs) to list as a new RUFT_STRING owned by the
// list (its item callback is set to delete them): empty pieces between two
// delimiters are kept, an empty last piece is not.
void split_string(const char* text, const char* delimiter, PTRARRAY* list);

// ---- Character classes

// Every character outside escape runs is 0-9 and the first is a digit or a
// run marker; false for null or empty.
bool is_digits_text(const char* text);
// Every character is 0-9, A-F or a-f; false for null, empty or a run marker.
bool is_hex_text(const char* text);
// The (one-character) text is a letter A-Z/a-z, a digit or '_'.
bool is_word_character(const char* ch);

// ---- Fitting and drawing a rating

// Measures a text in a style (pixels). By default the style's text width on
// the back buffer (WM_STYLE_SET::get_text_width) is used; another function
// may be installed (null restores the default). Without a function and
// without a style fit_text_to_width only reduces the tags.
typedef int (*TEXT_WIDTH_FUNCTION)(WM_STYLE_SET* style, const char* text);
void set_text_width_function(TEXT_WIDTH_FUNCTION function);

// Line breaks become blanks, tagged spans become their labels; then, while
// the text is wider than max_width, "..." is appended once and two characters
// before it are cut at a time.
void fit_text_to_width(RUFT_STRING* text, WM_STYLE_SET* style, int max_width);

// A rating 1-200 drawn from a histogram of 20 bands of 10 ratings each. The
// weights are scaled by 100 in place.
int pick_rating_from_weights(double weights[20]);
