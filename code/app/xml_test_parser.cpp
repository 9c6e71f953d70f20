// XML_TEST_PARSER: parse only, keep the first error's text.
#include "xml_test_parser.h"

void XML_TEST_PARSER::start_element(const char*, const char**) {}

void XML_TEST_PARSER::end_element(const char*) {}

void XML_TEST_PARSER::character_data(const char*, int32) {}

void XML_TEST_PARSER::error(const char* message, const char* text, int32 line)
{
  error_text.format("%s at line %d: ", message ? message : "", (int)line);
  error_text.append(text);
}
