// Named debug channels and the platform's last error.
//
// A channel is silent until its settings file ("$USERPREFS/debug/<name>_release.cfg")
// or the command line switches outputs on. Output goes to the console, a system
// message box, a log file (optionally rolled over to "<log>.bak") and a debugger break.
#pragma once

#include <cstdarg>

#include "ruft_types.h"

class TEXT_FILE;

// Output flags of a channel.
enum : uint16 {
    DSF_WRITE_TO_CONSOLE = 0x001,
    DSF_WRITE_TO_POPUP_DIALOG = 0x002,
    DSF_WRITE_TO_FILE = 0x004,
    DSF_TRUNCATE_FILE_ON_FIRST_WRITE = 0x008,
    DSF_KEEP_FILE_OPEN = 0x010,
    DSF_WRITE_FILE_HEADER = 0x020,
    DSF_WRITE_STREAM_NAME = 0x040,
    DSF_WRITE_CODE_LOCATION = 0x080,
    DSF_TRIGGER_BREAKPOINT = 0x100,
    DSF_FILE_ROLLING_BACKUP = 0x200,
    DSF_SAVE_SETTINGS_ON_CLOSE = 0x400,
    DSF_WRITE_TIMESTAMP = 0x800,
    // The flags that send a channel to its log file (command-line "logdebug").
    DSF_LOG_TO_FILE = DSF_WRITE_TO_FILE | DSF_TRUNCATE_FILE_ON_FIRST_WRITE |
                      DSF_WRITE_FILE_HEADER | DSF_WRITE_CODE_LOCATION
};

#define DEBUG_STREAM_NAME_MAX 255
#define DEBUG_STREAM_MESSAGE_MAX 2048
#define DEBUG_STREAM_DEFAULT_ROLLING_LIMIT 100

class DEBUG_STREAM {
public:
    // name null or empty gives "Debug Stream %p". With load the settings file is read
    // (which replaces the given flags).
    explicit DEBUG_STREAM(const char* name = nullptr, uint16 flags = 0, bool load = true);
    ~DEBUG_STREAM();
    DEBUG_STREAM(const DEBUG_STREAM&) = delete;
    DEBUG_STREAM& operator=(const DEBUG_STREAM&) = delete;

    // Settings file "$USERPREFS/debug/<name>_release.cfg".
    void load_settings();
    bool save_settings();

    // One message; file may be null (no location). newline appends "\n".
    void write(const char* file, int32 line, const char* text, bool newline);

    const char* get_name() const { return name; }
    const char* get_log_file_name() const { return log_file_name; }
    void set_log_file_name(const char* file_name);
    uint16 get_flags() const { return flags; }
    void set_flags(uint16 new_flags) { flags = new_flags; }
    void set_flag(uint16 bit, bool on) { flags = on ? uint16(flags | bit) : uint16(flags & ~bit); }
    bool has_flag(uint16 bit) const { return (flags & bit) != 0; }
    // True when any output (console, popup, file, breakpoint) is switched on.
    bool is_enabled() const;
    uint16 get_rolling_limit() const { return rolling_limit; }
    void set_rolling_limit(uint16 limit) { rolling_limit = limit; }

    // The process-wide channel list, in construction order.
    static int16 get_channel_count();
    static DEBUG_STREAM* get_channel(int16 index);
    static DEBUG_STREAM* find_channel(const char* channel_name);

    // Fields (plain data; the command line and the debug-tools dialog change flags).
    char name[DEBUG_STREAM_NAME_MAX + 1];
    char log_file_name[DEBUG_STREAM_NAME_MAX + 1];
    uint16 flags;
    uint8 first_write;
    TEXT_FILE* log_file;
    uint16 lines_written;
    uint16 rolling_limit;

private:
    void write_to_file(const char* prefix, const char* text, bool newline);
};

// The standard channels.
extern DEBUG_STREAM platform_debug_stream;       // "RUFT Platform"
extern DEBUG_STREAM modules_debug_stream;        // "RUFT Modules"
extern DEBUG_STREAM timing_trace_stream;         // "Timing Trace"
extern DEBUG_STREAM default_path_trace_stream;   // "Default Path Trace"
extern DEBUG_STREAM email_trace_stream;          // "Email Trace"
extern DEBUG_STREAM translation_debug_stream;    // "Translation Debug"

// printf-style message (cut to 2047 characters) written without location or newline.
void format_message(DEBUG_STREAM* channel, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void format_message_v(DEBUG_STREAM* channel, const char* format, va_list args);
// The same with a source location (shown when the channel asks for it).
void format_message_at(DEBUG_STREAM* channel, const char* file, int32 line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Formatted message with the caller's source location.
#define DEBUG_MESSAGE(channel, ...) format_message_at((channel), __FILE__, __LINE__, __VA_ARGS__)

// Remote echo of console output to the trace service. The echo is sent only when both
// an echo id (command line) and a host (setting, empty by default) are given.
void set_debug_echo_id(const char* text);
const char* get_debug_echo_id();
void set_debug_echo_host(const char* host, uint16 port = 80);

// Platform error codes.
enum : uint16 {
    RUFT_ERR_NONE = 0,
    RUFT_WARN_CONFIG_ENTRY_NOT_FOUND = 256,
    RUFT_WARN_CONFIG_UNEXPECTED_END = 257,
    RUFT_ERR_COLOUR_DARKEN_PERCENT = 4096,
    RUFT_ERR_CONFIG_INVALID_ID = 4097,
    RUFT_ERR_CONFIG_OPEN = 4098,
    RUFT_ERR_CONFIG_NO_CALLBACK = 4099,
    RUFT_ERR_CONFIG_NO_MEMORY = 4100,
    RUFT_ERR_PACKAGE_OPEN_APPEND = 4101,
    RUFT_ERR_PACKAGE_OPEN_WRITE = 4102,
    RUFT_ERR_FILE_READ = 4103,
    RUFT_ERR_FILE_WRITE = 4104,
    RUFT_ERR_NOT_PACKAGE_FILE = 4105,
    RUFT_ERR_PACKAGE_VERSION = 4106,
    RUFT_ERR_PACKAGE_NO_MEMORY = 4107,
    RUFT_ERR_FILE_NOT_FOUND = 4108,
    RUFT_ERR_PACKAGE_OPEN = 4109,
    RUFT_ERR_FILE_OPEN_FOR_PACKING = 4110,
    RUFT_ERR_FILE_CREATE = 4111,
    RUFT_ERR_FILE_NOT_IN_PACKAGE = 4112
};

// The last error: a code and an argument text (null = empty, cut to 1023 characters).
void set_last_error(uint16 code, const char* text);
uint16 get_last_error_code();
const char* get_last_error_argument();
const char* get_last_error_text();
// The message of a code with its argument (null = empty). The buffer is shared per thread
// and stays valid until the next call on that thread.
const char* get_error_text(uint16 code, const char* text);
// Writes the last error's message to "RUFT Platform" when that channel has any output and
// returns null; otherwise returns the message.
const char* report_last_error(const char* file, int32 line);
#define REPORT_LAST_ERROR() report_last_error(__FILE__, __LINE__)
