// Fatal error reports and the platform's fatal-error table.
#include "debug_tools/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "debug_tools/debug_stream.h"
#include "platform.h"

namespace {

struct FATAL_ERROR_ENTRY {
    int32 number;            // -1 ends the table
    uint8 append_detail;
    const char* message;
    const char* more_information;   // only its presence is used
};

const FATAL_ERROR_ENTRY fatal_error_table[] = {
    {10, 0, "Receive buffer ssize supplied to TCPIP::TCPIP() was invalid", nullptr},
    {11, 0, "Unable to allocate dynamic memory for TCP/IP layer",
     "Dynamic memory failed to allocate, this is normally due to a lack of free system memory"},
    {-1, 0, nullptr, nullptr},
};

constexpr int32 fatal_text_size = 1032;
constexpr const char* more_information_question = "\n\nDo you require more information?";

FATAL_ERROR_HOOKS hooks = {nullptr, nullptr, nullptr};

void show_message(const char* title, const char* text)
{
    if (hooks.show_message)
        hooks.show_message(title, text);
    else
        show_system_message(title, text);
}

void break_here()
{
    if (hooks.debug_break)
        hooks.debug_break();
    else
        debug_break();
}

[[noreturn]] void stop_program(const char* message, int32 status)
{
    if (hooks.stop)
        hooks.stop(message, status);
    else
        fatal_exit(message, int(status));
    // A replaced stop must not return: the caller cannot go on.
    std::abort();
}

} // namespace

void set_fatal_error_hooks(const FATAL_ERROR_HOOKS* new_hooks)
{
    if (new_hooks)
        hooks = *new_hooks;
    else
        hooks = FATAL_ERROR_HOOKS{nullptr, nullptr, nullptr};
}

void report_fatal_error(DEBUG_STREAM* channel, const char* message)
{
    if (!message)
        message = "";
    if (channel)
        format_message(channel, "FATAL ERROR %s: %d - %s\n", "ruft_libs/platform/include/debug_tools", 132, message);
    break_here();
    stop_program(message, -1);
}

bool get_fatal_error_text(int32 code, const char* extra, char* buffer, int32 size)
{
    if (!buffer || size <= 0)
        return false;
    const FATAL_ERROR_ENTRY* entry = nullptr;
    for (const FATAL_ERROR_ENTRY* e = fatal_error_table; e->number != -1; ++e) {
        if (e->number == code) {
            entry = e;
            break;
        }
    }
    if (!entry) {
        std::snprintf(buffer, size_t(size), "%s", "ERROR: Undefined error encountered");
        return false;
    }
    // Message and detail share one fixed buffer; a long detail is cut, never overrun.
    char text[fatal_text_size];
    int length = std::snprintf(text, sizeof(text), "ERROR: %04X:\n%s ", unsigned(code) & 0xFFFFu, entry->message);
    if (entry->append_detail && extra && length >= 0 && length < int(sizeof(text)))
        std::snprintf(text + length, sizeof(text) - size_t(length), "%s", extra);
    bool more = entry->more_information != nullptr;
    std::snprintf(buffer, size_t(size), "%s%s", text, more ? more_information_question : "");
    return more;
}

void show_fatal_error(int32 code, const char* detail)
{
    char text[fatal_text_size + 64];
    get_fatal_error_text(code, detail, text, int32(sizeof(text)));
    show_message("Error", text);
    stop_program("Application was unable to continue", -1);
}

void platform_fatal_error(int32 code, const char* extra) { show_fatal_error(code, extra); }
