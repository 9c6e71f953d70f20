// Debug channels: settings files, the output paths and the remote echo.
#include "debug_tools/debug_stream.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "config_file.h"
#include "folder.h"
#include "platform.h"
#include "ptrarray.h"
#include "ruft_socket.h"
#include "ruft_string.h"
#include "ruft_thread.h"
#include "shell_services.h"
#include "text_encoding.h"
#include "text_file.h"

namespace {

constexpr const char* debug_folder_text = "$USERPREFS/debug";
constexpr uint16 output_flags =
    DSF_WRITE_TO_CONSOLE | DSF_WRITE_TO_POPUP_DIALOG | DSF_WRITE_TO_FILE | DSF_TRIGGER_BREAKPOINT;

struct SETTING_KEY {
    const char* key;
    uint16 bit;
};

// Saved in this order after "filename" and "disabled".
const SETTING_KEY setting_keys[] = {
    {"write_to_console", DSF_WRITE_TO_CONSOLE},
    {"write_to_popup_dialog", DSF_WRITE_TO_POPUP_DIALOG},
    {"write_to_file", DSF_WRITE_TO_FILE},
    {"truncate_file_on_first_write", DSF_TRUNCATE_FILE_ON_FIRST_WRITE},
    {"keep_file_open", DSF_KEEP_FILE_OPEN},
    {"write_file_header", DSF_WRITE_FILE_HEADER},
    {"write_stream_name", DSF_WRITE_STREAM_NAME},
    {"write_code_location", DSF_WRITE_CODE_LOCATION},
    {"trigger_breakpoint", DSF_TRIGGER_BREAKPOINT},
    {"file_rolling_backup", DSF_FILE_ROLLING_BACKUP},
};

// Channel list in construction order. Made by the first channel, so it outlives them all.
PTRARRAY& channel_list()
{
    static PTRARRAY list;
    return list;
}

RUFT_MUTEX* debug_mutex = nullptr;

// Messages raised while a channel writes (a failing folder or file reporting on a
// channel) must not re-enter the file output.
thread_local int write_depth = 0;

struct ECHO_STATE {
    RUFT_STRING id;
    char host[256] = "";
    uint16 port = 80;
    bool in_progress = false;
    bool reset_sent = false;
};

ECHO_STATE& echo_state()
{
    static ECHO_STATE state;
    return state;
}

TCPIP& echo_tcpip()
{
    static TCPIP echo(1, 0, 0, 2048);
    return echo;
}

// Copies and cuts to the buffer (always terminated).
void copy_text(char* out, size_t size, const char* text)
{
    if (size == 0)
        return;
    size_t length = text ? std::strlen(text) : 0;
    if (length >= size)
        length = size - 1;
    if (length)
        std::memmove(out, text, length);
    out[length] = 0;
}

// Keeps the platform's last error as it was across the channel's own file work.
class LAST_ERROR_GUARD {
public:
    LAST_ERROR_GUARD() : code(get_last_error_code()) { copy_text(text, sizeof(text), get_last_error_argument()); }
    ~LAST_ERROR_GUARD() { set_last_error(code, text); }

private:
    uint16 code;
    char text[1024];
};

// Console text in UTF-8: the internal encoding's Latin-1 bytes and escape runs would
// show as garbage on a terminal. Plain ASCII goes out as it is.
void print_console(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p && *p < 0x80 && *p != uint8(TEXT_RUN_MARKER))
        ++p;
    if (!*p) {
        std::fputs(text, stdout);
        return;
    }
    int size = get_converted_size(text, TEXT_ENCODING_INTERNAL, TEXT_ENCODING_UTF8);
    if (size <= 0)
        return;
    std::string utf8(size_t(size) + 1, '\0');
    int written = convert_text(text, TEXT_ENCODING_INTERNAL, utf8.data(), TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN, size + 1);
    if (written > 0)
        std::fwrite(utf8.data(), 1, size_t(written), stdout);
}

bool open_debug_folder(FOLDER& folder, bool create)
{
    return folder.set(debug_folder_text, create, nullptr, create, true);
}

void send_echo(const char* message)
{
    ECHO_STATE& echo = echo_state();
    if (echo.id.is_empty() || echo.host[0] == 0 || echo.in_progress)
        return;
    echo.in_progress = true;
    TCPIP& tcpip = echo_tcpip();
    int16 slot = tcpip.connect(echo.host, echo.port);
    if (slot >= 0) {
        size_t body_length = std::strlen(message);
        RUFT_STRING request;
        request.format("POST /cgi-bin/trace?%s%s HTTP/1.0\r\n", echo.id.c_str(), echo.reset_sent ? "" : ",reset");
        request.append("Host: ").append(echo.host).append("\r\n");
        request.append("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n");
        request.append("User-Agent: RUFT Ltd Browser (compatible; MSIE 5.01; Windows NT 5.0)\r\n");
        request.append("Content-Type: application/x-www-form-urlencoded\r\n");
        char length_line[64];
        std::snprintf(length_line, sizeof(length_line), "Content-Length: %zu\r\n\r\n", body_length);
        request.append(length_line);
        echo.reset_sent = true;
        if (tcpip.send(slot, request.c_str(), request.get_byte_length()) > 0 && body_length > 0)
            tcpip.send(slot, message, int32(body_length));
        tcpip.close(slot);
    }
    echo.in_progress = false;
}

const char* const error_texts_4096[] = {
    "Error: Colour darkening percentage was over 100% or less than -100% which makes no sense.",
    "Error: A blank or invalid ID arg was requested from the config file %s.",
    "Error: Error trying to open the config file %s.",
    "Error: Trying to read entire config file without supplying a callback function (%s).",
    "Error: Unable to allocate dynamic memory for config file reader. Make sure that you have enough "
    "free memory by closing other running applications. %s",
    "Error: Unable to open the package file %s in append mode.",
    "Error: Unable to open the package file %s in write mode",
    "Error: Unable to read from file %s.",
    "Error: Unable to write to file %s.",
    "Error: %s does not appear to be a package file.",
    "Error: %s has unsupported package version.",
    "Error: Unable to allocate dynamic memory for package system. Make sure that you have enough free "
    "memory by closing other running applications.",
    "Error: Can not open file %s as it was not found.",
    "Error: Package file did not open correctly. %s",
    "Error: Unable to open file %s for packing.",
    "Error: Unable to create file %s.",
    "Error: File %s not found in package.",
};

std::mutex last_error_mutex;
uint16 last_error_code = 0;
char last_error_text[1024] = "";

} // namespace

// ---------------------------------------------------------------------------
// Standard channels (in registration order).

DEBUG_STREAM platform_debug_stream("RUFT Platform", 0, true);
DEBUG_STREAM modules_debug_stream("RUFT Modules", 0, true);
DEBUG_STREAM timing_trace_stream("Timing Trace", 0, true);
DEBUG_STREAM default_path_trace_stream("Default Path Trace", 0, true);
DEBUG_STREAM email_trace_stream("Email Trace", 0, true);
DEBUG_STREAM translation_debug_stream("Translation Debug", 0, true);

// ---------------------------------------------------------------------------

DEBUG_STREAM::DEBUG_STREAM(const char* channel_name, uint16 initial_flags, bool load)
    : flags(initial_flags), first_write(1), log_file(nullptr), lines_written(0),
      rolling_limit(DEBUG_STREAM_DEFAULT_ROLLING_LIMIT)
{
    if (channel_name && channel_name[0])
        copy_text(name, sizeof(name), channel_name);
    else
        std::snprintf(name, sizeof(name), "Debug Stream %p", static_cast<void*>(this));
    set_log_file_name(nullptr);

    PTRARRAY& list = channel_list();
    if (!debug_mutex)
        debug_mutex = create_mutex(true);
    if (debug_mutex)
        lock_mutex(debug_mutex);
    list.add(this);
    if (debug_mutex)
        unlock_mutex(debug_mutex);

    if (load)
        load_settings();
}

DEBUG_STREAM::~DEBUG_STREAM()
{
    if (flags & DSF_SAVE_SETTINGS_ON_CLOSE)
        save_settings();
    PTRARRAY& list = channel_list();
    if (debug_mutex)
        lock_mutex(debug_mutex);
    int index = list.index_of(this);
    if (index >= 0)
        list.remove_at(index);
    if (log_file)
        close_text_file(log_file);
    bool last = list.count == 0;
    if (debug_mutex)
        unlock_mutex(debug_mutex);
    if (last && debug_mutex) {
        destroy_mutex(debug_mutex);
        debug_mutex = nullptr;
    }
}

void DEBUG_STREAM::set_log_file_name(const char* file_name)
{
    if (file_name && file_name[0])
        copy_text(log_file_name, sizeof(log_file_name), file_name);
    else
        std::snprintf(log_file_name, sizeof(log_file_name), "%.250s.txt", name);
}

bool DEBUG_STREAM::is_enabled() const { return (flags & output_flags) != 0; }

void DEBUG_STREAM::load_settings()
{
    flags = 0;
    set_log_file_name(nullptr);
    LAST_ERROR_GUARD keep_error;
    FOLDER folder;
    if (!open_debug_folder(folder, false))
        return;
    char file_name[DEBUG_STREAM_NAME_MAX + 16];
    std::snprintf(file_name, sizeof(file_name), "%s_release.cfg", name);
    CONFIG_FILE config(true);
    config.set_file(file_name, true);
    if (!config.load(folder, false))
        return;

    char value[CONFIG_VALUE_MAX + 1];
    if (config.read(folder, "filename", value))
        set_log_file_name(value);
    int number = 0;
    bool disabled = config.read_number(folder, "disabled", number) && number != 0;
    if (!disabled) {
        uint16 loaded = 0;
        for (const SETTING_KEY& setting : setting_keys) {
            if (setting.bit == DSF_TRIGGER_BREAKPOINT)
                continue;   // a breakpoint is only switched on at run time
            number = 0;
            if (config.read_number(folder, setting.key, number) && number != 0)
                loaded |= setting.bit;
        }
        flags = loaded;
    }
    number = 0;
    if (config.read_number(folder, "file_rolling_limit", number) && number >= 0 && number <= 0xFFFF)
        rolling_limit = uint16(number);
    else
        rolling_limit = DEBUG_STREAM_DEFAULT_ROLLING_LIMIT;
}

bool DEBUG_STREAM::save_settings()
{
    LAST_ERROR_GUARD keep_error;
    FOLDER folder;
    if (!open_debug_folder(folder, true))
        return false;
    char file_name[DEBUG_STREAM_NAME_MAX + 16];
    std::snprintf(file_name, sizeof(file_name), "%s_release.cfg", name);
    // Start from an empty file so that the keys stand in their fixed order.
    if (folder.file_exists(file_name))
        folder.delete_file(file_name);
    CONFIG_FILE config(true);
    config.set_file(file_name, true);
    bool ok = config.write(folder, "filename", log_file_name);
    uint16 stored = flags & uint16(~(DSF_SAVE_SETTINGS_ON_CLOSE | DSF_WRITE_TIMESTAMP));
    ok = config.write_number(folder, "disabled", stored == 0 ? 1 : 0) && ok;
    for (const SETTING_KEY& setting : setting_keys)
        ok = config.write_number(folder, setting.key, (flags & setting.bit) ? 1 : 0) && ok;
    ok = config.write_number(folder, "file_rolling_limit", rolling_limit) && ok;
    return ok;
}

void DEBUG_STREAM::write_to_file(const char* prefix, const char* text, bool newline)
{
    LAST_ERROR_GUARD keep_error;
    FOLDER folder;
    if (!open_debug_folder(folder, true))
        return;
    if ((flags & DSF_FILE_ROLLING_BACKUP) && lines_written >= rolling_limit) {
        if (log_file)
            close_text_file(log_file);
        char backup[DEBUG_STREAM_NAME_MAX + 8];
        std::snprintf(backup, sizeof(backup), "%s.bak", log_file_name);
        if (folder.file_exists(backup))
            folder.delete_file(backup);
        folder.move_file(log_file_name, folder, backup);
        lines_written = 0;
    }
    if (!log_file) {
        bool truncate = first_write && (flags & DSF_TRUNCATE_FILE_ON_FIRST_WRITE);
        log_file = folder.open_text_file(log_file_name, truncate ? TEXT_FILE_WRITE : TEXT_FILE_APPEND);
        if (!log_file)
            return;
    }
    if (first_write && (flags & DSF_WRITE_FILE_HEADER)) {
        log_file->write_string("======================================\n");
        log_file->write_string("> Debug stream: ");
        log_file->write_string(name);
        log_file->write_string("\n");
        log_file->write_string("> Written: ");
        log_file->write_string(format_gmt_date(int64(std::time(nullptr))));
        log_file->write_string("\n\n");
    }
    log_file->write_string(prefix);
    log_file->write_string(text);
    if (newline)
        log_file->write_string("\n");
    ++lines_written;
    if (!(flags & DSF_KEEP_FILE_OPEN))
        close_text_file(log_file);
    else if (log_file->file)
        std::fflush(log_file->file);
    first_write = 0;
}

void DEBUG_STREAM::write(const char* file, int32 line, const char* text, bool newline)
{
    uint16 current = flags;
    if (!(current & output_flags))
        return;
    if (!text)
        text = "";

    if (debug_mutex)
        lock_mutex(debug_mutex);
    ++write_depth;

    char time_part[128] = "";
    if (current & DSF_WRITE_TIMESTAMP)
        std::snprintf(time_part, sizeof(time_part), "%s ", format_gmt_date(int64(std::time(nullptr))));
    char location_part[DEBUG_STREAM_NAME_MAX + 32] = "";
    if ((current & DSF_WRITE_CODE_LOCATION) && file)
        std::snprintf(location_part, sizeof(location_part), "(%.250s,%d) ", file, int(line));
    char prefix[DEBUG_STREAM_NAME_MAX * 2 + 192];
    int length = 0;
    if (current & DSF_WRITE_STREAM_NAME)
        length = std::snprintf(prefix, sizeof(prefix), "<%s> ", name);
    else
        prefix[0] = 0;
    std::snprintf(prefix + length, sizeof(prefix) - size_t(length), "%s%s%s", time_part, location_part,
                  (length > 0 || time_part[0] || location_part[0]) ? ": " : "");

    if (current & DSF_WRITE_TO_CONSOLE) {
        print_console(prefix);
        print_console(text);
        if (newline)
            std::fputc('\n', stdout);
        std::fflush(stdout);
        // Messages raised by the echo itself are never echoed.
        if (write_depth == 1 && get_debug_echo_id()[0]) {
            RUFT_STRING message(prefix);
            message.append(text);
            if (newline)
                message.append("\n");
            send_echo(message.c_str());
        }
    }
    if ((current & DSF_WRITE_TO_FILE) && write_depth == 1)
        write_to_file(prefix, text, newline);

    --write_depth;
    if (debug_mutex)
        unlock_mutex(debug_mutex);

    if (current & DSF_WRITE_TO_POPUP_DIALOG) {
        char message[DEBUG_STREAM_MESSAGE_MAX];
        std::snprintf(message, sizeof(message), "%s%s%s%s%s", time_part, location_part,
                      (time_part[0] || location_part[0]) ? ": " : "", text, newline ? "\n" : "");
        show_system_message(name, message);
    }
    if (current & DSF_TRIGGER_BREAKPOINT)
        debug_break();
}

int16 DEBUG_STREAM::get_channel_count() { return int16(channel_list().count); }

DEBUG_STREAM* DEBUG_STREAM::get_channel(int16 index)
{
    return static_cast<DEBUG_STREAM*>(channel_list().get(index));
}

DEBUG_STREAM* DEBUG_STREAM::find_channel(const char* channel_name)
{
    if (!channel_name)
        return nullptr;
    PTRARRAY& list = channel_list();
    for (int i = 0; i < list.count; ++i) {
        auto* channel = static_cast<DEBUG_STREAM*>(list.get(i));
        if (channel && std::strcmp(channel->name, channel_name) == 0)
            return channel;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

void format_message_v(DEBUG_STREAM* channel, const char* format, va_list args)
{
    if (!channel || !format || !channel->is_enabled())
        return;
    char buffer[DEBUG_STREAM_MESSAGE_MAX];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    channel->write(nullptr, 0, buffer, false);
}

void format_message(DEBUG_STREAM* channel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    format_message_v(channel, format, args);
    va_end(args);
}

void format_message_at(DEBUG_STREAM* channel, const char* file, int32 line, const char* format, ...)
{
    if (!channel || !format || !channel->is_enabled())
        return;
    char buffer[DEBUG_STREAM_MESSAGE_MAX];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    channel->write(file, line, buffer, false);
}

void set_debug_echo_id(const char* text) { echo_state().id.set(text); }

const char* get_debug_echo_id() { return echo_state().id.c_str(); }

void set_debug_echo_host(const char* host, uint16 port)
{
    ECHO_STATE& echo = echo_state();
    copy_text(echo.host, sizeof(echo.host), host);
    echo.port = port;
}

// ---------------------------------------------------------------------------

void set_last_error(uint16 code, const char* text)
{
    std::lock_guard<std::mutex> lock(last_error_mutex);
    last_error_code = code;
    if (text != last_error_text)
        copy_text(last_error_text, sizeof(last_error_text), text);
}

uint16 get_last_error_code()
{
    std::lock_guard<std::mutex> lock(last_error_mutex);
    return last_error_code;
}

const char* get_last_error_argument()
{
    thread_local char copy[sizeof(last_error_text)];
    std::lock_guard<std::mutex> lock(last_error_mutex);
    std::memcpy(copy, last_error_text, sizeof(copy));
    return copy;
}

const char* get_last_error_text()
{
    uint16 code;
    char text[sizeof(last_error_text)];
    {
        std::lock_guard<std::mutex> lock(last_error_mutex);
        code = last_error_code;
        std::memcpy(text, last_error_text, sizeof(text));
    }
    return get_error_text(code, text);
}

const char* get_error_text(uint16 code, const char* text)
{
    thread_local char buffer[DEBUG_STREAM_MESSAGE_MAX];
    const char* message;
    bool formatted = true;
    if (code == RUFT_ERR_NONE) {
        message = "No Error";
        formatted = false;
    } else if (code == RUFT_WARN_CONFIG_ENTRY_NOT_FOUND) {
        message = "Warning: The requested entry was not found in the config file %s.";
    } else if (code == RUFT_WARN_CONFIG_UNEXPECTED_END) {
        message = "Warning: Found end of config file before it was expected, this may indicate a corrupt file (%s).";
    } else if (code >= RUFT_ERR_COLOUR_DARKEN_PERCENT && code <= RUFT_ERR_FILE_NOT_IN_PACKAGE) {
        message = error_texts_4096[code - RUFT_ERR_COLOUR_DARKEN_PERCENT];
        formatted = code != RUFT_ERR_COLOUR_DARKEN_PERCENT && code != RUFT_ERR_PACKAGE_NO_MEMORY;
    } else {
        message = "Unknown Error Code";
        formatted = false;
    }
    if (formatted) {
        // The message itself is the only format; the argument goes in as plain text.
        const char* mark = std::strstr(message, "%s");
        std::snprintf(buffer, sizeof(buffer), "%.*s%s%s", int(mark - message), message, text ? text : "", mark + 2);
    } else {
        copy_text(buffer, sizeof(buffer), message);
    }
    return buffer;
}

const char* report_last_error(const char* file, int32 line)
{
    const char* message = get_last_error_text();
    if (platform_debug_stream.is_enabled()) {
        platform_debug_stream.write(file, line, message, true);
        return nullptr;
    }
    return message;
}
