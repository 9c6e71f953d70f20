// SCHOOL: a high school, college or junior college that amateur players come
// from, saved with the world; SCHOOLS_PARSER reads schools.xml into a world.
#pragma once

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "xml_parser.h"

class DATABASE;
class WORLD;

class SCHOOL : public DATA_DEVICE_CLIENT {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // The saved form in the given record version (1 to 3).
  bool read_version(DATA_DEVICE* device, int32 version);

  bool is_high_school() const { return !is_college; }
  bool is_junior() const { return is_college && is_junior_college; }

  double lat = 0;
  double lng = 0;
  uint8 comp = 0;  // competition level
  uint8 freq = 0;  // selection frequency
  int32 nid = 0;   // nation id
  int32 other_value = 0;  // kept, saved and copied; not filled by schools.xml
  uint8 is_college = 0;
  uint8 is_junior_college = 0;
  RUFT_STRING name;
  RUFT_STRING city;
  RUFT_STRING state_abbr;
  RUFT_STRING nickname;
  RUFT_STRING association;
  RUFT_STRING conference;
  int32 id = 0;

 private:
  bool transfer(DATA_DEVICE* device, bool writing, int32 version);
};

// The Korean texts of a school being read: name, city, state abbreviation,
// nickname, association, conference (the reader fills name, nickname,
// association and conference).
struct KOREAN_SCHOOL_TEXTS {
  RUFT_STRING name;
  RUFT_STRING city;
  RUFT_STRING state_abbr;
  RUFT_STRING nickname;
  RUFT_STRING association;
  RUFT_STRING conference;
};

class PARSER_SCHOOL : public SCHOOL {
 public:
  PARSER_SCHOOL() = default;
  ~PARSER_SCHOOL() override { delete korean_texts; }
  PARSER_SCHOOL(const PARSER_SCHOOL&) = delete;
  PARSER_SCHOOL& operator=(const PARSER_SCHOOL&) = delete;
  KOREAN_SCHOOL_TEXTS* korean_texts = nullptr;  // owned
};

// Copies a parsed school into target; with prefer_korean a non-empty Korean
// text takes the place of the base text.
void copy_school_values(SCHOOL* target, const PARSER_SCHOOL* parsed, bool prefer_korean);

class SCHOOLS_PARSER : public XML_PARSER {
 public:
  // target null: the database's own world.
  SCHOOLS_PARSER(DATABASE* database, WORLD* target, bool korean);
  ~SCHOOLS_PARSER() override;

  void start_element(const char* name, const char** attributes) override;
  void end_element(const char* name) override;
  void character_data(const char* text, int32 length) override;
  // Shows "XML parsing error" with the "%s at line %d" report.
  void error(const char* message, const char* context, int32 line) override;

  // The end of a SCHOOL: stores the pending school (or discards it).
  void finish_school();

  // Text elements in the order character data looks for the open one.
  enum : int {
    T_CITY, T_STATE_ABBR, T_NAME, T_NICK, T_ASSO, T_CONF,
    T_NAME_KOREAN, T_NICK_KOREAN, T_ASSO_KOREAN, T_CONF_KOREAN, T_COUNT
  };

  DATABASE* database;
  WORLD* world;
  bool korean;
  PARSER_SCHOOL* school = nullptr;  // owned; null between schools
  bool inside[T_COUNT] = {};
  bool failed = false;  // an XML error was reported
};

// Reads "schools.xml" (database folder, else $MYCUSTDATA/database) into the
// target world (the database's when null), emptying its schools first when
// clear_first is set. True when the file was read without an XML error.
bool construct_schools(DATABASE* database, bool clear_first, WORLD* target);
// The same for a given folder and file (tests and imports).
bool read_schools_file(DATABASE* database, WORLD* target, const class FOLDER* folder,
                       const char* file_name, bool korean);
