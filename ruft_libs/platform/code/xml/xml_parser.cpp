// XML_PARSER: expat fed in blocks, texts handed over in the internal encoding.
#include "xml_parser.h"

#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "data_device.h"
#include "data_file.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "platform.h"
#include "text_encoding.h"

namespace {

// Largest character-data run converted on the stack.
constexpr int32 STACK_TEXT_MAX = 32766;

bool is_ascii(const char* text, int32 length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (int32 i = 0; i < length; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

// Room for length bytes of UTF-8 in the internal encoding: a character above
// 255 takes at most seven bytes there (run marks around "," and four digits)
// for its two or more UTF-8 bytes.
int32 internal_capacity(int32 length)
{
    return 4 * length + 16;
}

void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** atts)
{
    XML_PARSER* self = static_cast<XML_PARSER*>(user);
    int32 count = 0;
    while (atts[count])
        ++count;

    // Converted values live in fixed slots for the call; the pointer array
    // passed on is our own copy so expat's stays untouched.
    char slots[XML_PARSER_MAX_CONVERTED][XML_PARSER_ATTRIBUTE_SLOT];
    const char* local[130];
    std::unique_ptr<const char*[]> heap;
    const char** out = local;
    if (count + 1 > 130) {
        heap.reset(new (std::nothrow) const char*[static_cast<size_t>(count) + 1]);
        if (!heap)
            return;
        out = heap.get();
    }
    int32 converted = 0;
    for (int32 i = 0; i < count; ++i) {
        const char* text = atts[i];
        if ((i & 1) && converted < XML_PARSER_MAX_CONVERTED) {
            char* slot = slots[converted++];
            size_t len = std::strlen(text);
            if (len < XML_PARSER_ATTRIBUTE_SLOT && is_ascii(text, static_cast<int32>(len))) {
                // Already in the internal encoding and short enough.
            } else if (is_ascii(text, static_cast<int32>(len))) {
                std::memcpy(slot, text, XML_PARSER_ATTRIBUTE_SLOT - 1);
                slot[XML_PARSER_ATTRIBUTE_SLOT - 1] = 0;
                text = slot;
            } else {
                if (convert_text(text, TEXT_ENCODING_UTF8, slot, TEXT_ENCODING_INTERNAL, 0,
                                 XML_PARSER_ATTRIBUTE_SLOT) < 0)
                    slot[0] = 0;
                text = slot;
            }
        }
        out[i] = text;
    }
    out[count] = nullptr;
    self->start_element(name, out);
}

void XMLCALL on_end(void* user, const XML_Char* name)
{
    static_cast<XML_PARSER*>(user)->end_element(name);
}

void XMLCALL on_text(void* user, const XML_Char* s, int len)
{
    XML_PARSER* self = static_cast<XML_PARSER*>(user);
    if (len <= 0)
        return;
    char stack_text[STACK_TEXT_MAX + 1];
    std::unique_ptr<char[]> heap_text;
    char* text = stack_text;
    if (len > STACK_TEXT_MAX) {
        heap_text.reset(new (std::nothrow) char[static_cast<size_t>(len) + 1]);
        if (!heap_text)
            return;
        text = heap_text.get();
    }
    std::memcpy(text, s, static_cast<size_t>(len));
    text[len] = 0;
    if (is_ascii(text, len)) {
        self->character_data(text, len);
        return;
    }
    int32 capacity = internal_capacity(len);
    std::unique_ptr<char[]> converted(new (std::nothrow) char[static_cast<size_t>(capacity)]);
    if (!converted)
        return;
    int n = convert_text(text, TEXT_ENCODING_UTF8, converted.get(), TEXT_ENCODING_INTERNAL, 0,
                         capacity);
    if (n < 0)
        return;
    self->character_data(converted.get(), n);
}

} // namespace

XML_PARSER::XML_PARSER()
{
    parser = XML_ParserCreate("utf-8");
    if (parser)
        prepare();
}

XML_PARSER::~XML_PARSER()
{
    if (parser)
        XML_ParserFree(parser);
}

void XML_PARSER::prepare()
{
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, on_start, on_end);
    XML_SetCharacterDataHandler(parser, on_text);
}

void XML_PARSER::start_element(const char*, const char**) {}
void XML_PARSER::end_element(const char*) {}
void XML_PARSER::character_data(const char*, int32) {}

void XML_PARSER::format_error(char* buffer, int32 buffer_size, const char* message,
                              const char* context, int32 line)
{
    if (!buffer || buffer_size <= 0)
        return;
    int32 limit = buffer_size - 1 < XML_PARSER_ERROR_TEXT_MAX ? buffer_size - 1
                                                              : XML_PARSER_ERROR_TEXT_MAX;
    // Cut on purpose: the report is at most limit characters.
    int n = std::snprintf(buffer, static_cast<size_t>(limit) + 1, "%.1000s at line %d \n\n",
                          message ? message : "", static_cast<int>(line));
    if (n < 0) {
        buffer[0] = 0;
        return;
    }
    if (n > limit)
        n = limit;
    if (context) {
        size_t room = static_cast<size_t>(limit - n);
        size_t len = strnlen(context, room);
        std::memcpy(buffer + n, context, len);
        n += static_cast<int>(len);
    }
    buffer[n] = 0;
}

void XML_PARSER::error(const char* message, const char* context, int32 line)
{
    char text[XML_PARSER_ERROR_TEXT_MAX + 1];
    format_error(text, sizeof text, message, context, line);
    if (platform_debug_stream.is_enabled())
        format_message(&platform_debug_stream, "%s\n", text);
    show_system_message("XML parsing error", text);
    fatal_exit(text, 1);
}

// Reports the error expat just met and returns false. The context is the
// input from the error on, taken from expat's own buffer when it keeps one
// (it may hold bytes of an earlier block), else from the block just passed.
bool XML_PARSER::report_expat_error(const char* block, int32 block_length, int64 block_start)
{
    const char* message = XML_ErrorString(XML_GetErrorCode(parser));
    int32 line = static_cast<int32>(XML_GetCurrentLineNumber(parser));
    int offset = 0;
    int size = 0;
    const char* source = XML_GetInputContext(parser, &offset, &size);
    if (!source) {
        source = block;
        size = block_length;
        offset = static_cast<int>(static_cast<int64>(XML_GetCurrentByteIndex(parser)) - block_start);
    }
    char context[XML_PARSER_ERROR_TEXT_MAX + 1];
    int32 n = 0;
    if (source && offset >= 0 && offset < size) {
        n = size - offset;
        if (n > XML_PARSER_ERROR_TEXT_MAX)
            n = XML_PARSER_ERROR_TEXT_MAX;
        std::memcpy(context, source + offset, static_cast<size_t>(n));
    }
    context[n] = 0;
    format_error(error_text, sizeof error_text, message, context, line);
    error_line = line > 0 ? line : 1;
    error(message ? message : "", context, line);
    return false;
}

void XML_PARSER::begin_document()
{
    if (used) {
        XML_ParserReset(parser, "utf-8");
        prepare();
    }
    used = true;
    error_text[0] = 0;
    error_line = 0;
}

bool XML_PARSER::parse(DATA_DEVICE* device)
{
    if (!parser || !device)
        return false;
    begin_document();
    int64 fed = 0;
    for (;;) {
        // Read straight into expat's buffer: no copy of each block.
        void* buffer = XML_GetBuffer(parser, XML_PARSER_BLOCK_SIZE);
        if (!buffer)
            return report_expat_error(nullptr, 0, fed);
        int32 n = device->read(buffer, XML_PARSER_BLOCK_SIZE);
        if (n <= 0)
            return true;
        if (XML_ParseBuffer(parser, n, 0) == XML_STATUS_ERROR)
            return report_expat_error(static_cast<const char*>(buffer), n, fed);
        fed += n;
    }
}

bool XML_PARSER::parse_buffer(const char* text, int32 length)
{
    if (!parser || (!text && length > 0) || length < 0)
        return false;
    begin_document();
    if (XML_Parse(parser, text, length, 0) == XML_STATUS_ERROR)
        return report_expat_error(text, length, 0);
    return true;
}

bool XML_PARSER::parse_file(const FOLDER* folder, const char* name)
{
    if (!parser)
        return false;
    DATA_FILE* file = open_data_file(folder, name, DATA_FILE_READ, 0, false);
    if (!file)
        return false;
    bool ok = parse(file);
    close_data_file(file);
    return ok;
}
