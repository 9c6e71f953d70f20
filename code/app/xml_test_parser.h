// XML_TEST_PARSER: reads an XML document only to learn whether it parses,
// keeping the error text when it does not (the check_xml_file start-up key).
#pragma once

#include "ruft_string.h"
#include "xml_parser.h"

class XML_TEST_PARSER : public XML_PARSER {
public:
  XML_TEST_PARSER() = default;
  ~XML_TEST_PARSER() override = default;

  void start_element(const char* name, const char** attributes) override;
  void end_element(const char* name) override;
  void character_data(const char* text, int32 length) override;
  // Keeps "<message> at line <line>: <text>"; never ends the program.
  void error(const char* message, const char* text, int32 line) override;

  RUFT_STRING error_text;  // empty while the document parses
};
