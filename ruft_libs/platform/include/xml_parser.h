// XML_PARSER: the base of every XML reader. Wraps one expat parser for UTF-8
// input, converts attribute values and character data into the internal text
// encoding of RUFT_STRING, and hands start tags, end tags and text to virtual
// operations that each reader overrides.
//
// Input is never marked as finished: a document cut short is not an error,
// the reader just sees the tokens up to the last complete one.
#pragma once

#include "ruft_types.h"

class DATA_DEVICE;
class FOLDER;
struct XML_ParserStruct;

constexpr int32 XML_PARSER_BLOCK_SIZE = 32768;       // bytes fed to expat at a time
constexpr int32 XML_PARSER_ATTRIBUTE_SLOT = 512;     // bytes per converted value
constexpr int32 XML_PARSER_MAX_CONVERTED = 63;       // values converted per tag
constexpr int32 XML_PARSER_ERROR_TEXT_MAX = 1023;    // characters of an error report

class XML_PARSER {
public:
    XML_PARSER();
    virtual ~XML_PARSER();
    XML_PARSER(const XML_PARSER&) = delete;
    XML_PARSER& operator=(const XML_PARSER&) = delete;

    // name as expat gives it (UTF-8); attributes a null-terminated array of
    // alternating names and values, the first 63 values in the internal
    // encoding (each cut to 511 characters), later ones as UTF-8.
    virtual void start_element(const char* name, const char** attributes);
    virtual void end_element(const char* name);
    // A run of character data in the internal encoding, length in bytes.
    virtual void character_data(const char* text, int32 length);
    // Called once per XML error with expat's message, the text at the error
    // and the line. The default reports "%s at line %d" with the text on the
    // platform channel and in a system message titled "XML parsing error",
    // then ends the program: readers that can recover override it.
    virtual void error(const char* message, const char* context, int32 line);

    // Opens name in folder (read mode, no byte-order byte, not compressed) and
    // parses it. False when the parser or the file is missing, or on an XML
    // error (error() has then been called).
    bool parse_file(const FOLDER* folder, const char* name);
    // Reads the device in 32 KB blocks; true when it runs out of bytes
    // without an XML error.
    bool parse(DATA_DEVICE* device);
    // One text in memory.
    bool parse_buffer(const char* text, int32 length);
    bool parse_text(const char* text, int32 length) { return parse_buffer(text, length); }

    // False when expat could not create its parser.
    bool is_valid() const { return parser != nullptr; }
    // The last XML error seen by this parser ("" when none): the
    // "%s at line %d" report, and its line (0 when none).
    bool had_error() const { return error_line != 0 || error_text[0] != 0; }
    const char* get_error_text() const { return error_text; }
    int32 get_error_line() const { return error_line; }

    // Builds the report "%s at line %d \n\n" followed by the context, cut to
    // XML_PARSER_ERROR_TEXT_MAX characters, into buffer (buffer_size bytes).
    static void format_error(char* buffer, int32 buffer_size, const char* message,
                             const char* context, int32 line);

    XML_ParserStruct* parser = nullptr;

private:
    bool report_expat_error(const char* block, int32 block_length, int64 block_start);
    void prepare();
    // Readies the parser for one more document (reset after the first) and
    // clears the last error.
    void begin_document();

    bool used = false;  // a document was fed: the next parse resets expat first

    char error_text[XML_PARSER_ERROR_TEXT_MAX + 1] = {};
    int32 error_line = 0;
};
