// Reader of world_default.xml, the default geography of a world: languages
// with their face-ethnicity shares, continents, nations, states, cities and
// regions. Used in two modes: languages only, or the full geography.
#pragma once

#include <vector>

#include "ruft_string.h"
#include "ruft_types.h"
#include "xml_parser.h"

class CITY;
class CONTINENT;
class DATABASE;
class FOLDER;
class GEOGRAPHIC_BASE;
class NATION;
class REGION;
class STATE;
class WORLD;

constexpr const char* WORLD_DEFAULT_FILE_NAME = "world_default.xml";

// Population a nation / city needs to be kept, by baseball quality 0-5 (a
// capital is kept whatever its population).
extern int32 nation_population_threshold[6];
extern int32 city_population_threshold[6];
// Nations all 0; cities by world size 1 or 2, else all 0.
void set_population_thresholds(int32 world_size);

class WORLD_GEO_XML_PARSER : public XML_PARSER {
 public:
  WORLD_GEO_XML_PARSER(WORLD* world, bool languages_only, bool korean);
  ~WORLD_GEO_XML_PARSER() override;

  void start_element(const char* name, const char** attributes) override;
  void end_element(const char* name) override;
  void character_data(const char* text, int32 length) override;
  void error(const char* message, const char* context, int32 line) override;
  // Shows "XML parsing error" with the "%s at line %d" report and the text
  // near the error; nothing unless both message and text are given.
  void report_error(const char* message, const char* text, int32 line);

  // After the last block: records still open are closed by their end-tag
  // rules; after an XML error the open nation and region are dropped.
  void finish();

  // The file's WORLD element had no version or one below 3.
  bool was_ignored_for_version() const { return ignored_for_version; }
  bool had_xml_error() const { return xml_error; }

  WORLD* world;
  bool ignoring = false;
  bool languages_only;
  bool korean;
  CONTINENT* current_continent = nullptr;
  NATION* current_nation = nullptr;  // owned until registered at its end tag
  STATE* current_state = nullptr;
  CITY* current_city = nullptr;
  REGION* current_region = nullptr;  // owned until registered at its end tag
  int32 continent_language_id = 0;
  int32 nation_language_id = -1;
  int32 state_language_id = 0;
  int32 city_language_id = 0;
  int32 nation_city_count = 0;
  int32 nation_city_population = 0;
  int32 state_city_population = 0;
  double default_second_nation_rand = 0.25;

 private:
  void start_city(const char** attributes);
  void start_state(const char** attributes);
  void start_nation(const char** attributes);
  void start_continent(const char** attributes);
  void start_region(const char** attributes);
  void start_ethnicity(const char** attributes);
  void end_continent();
  void end_nation();
  void end_state();
  void end_city();
  void end_region();
  // Removes the states and cities registered under the open nation from the
  // world and deletes them with the nation.
  void drop_current_nation();
  GEOGRAPHIC_BASE* innermost_record() const;

  std::vector<STATE*> nation_states;  // registered under the open nation
  std::vector<CITY*> nation_cities;
  bool ignored_for_version = false;
  bool xml_error = false;
};

// The folder holding world_default.xml: the database's custom folder when the
// file is there, else $MYCUSTDATA/database when it is there. False when neither.
bool find_world_default_folder(DATABASE* database, FOLDER* out);

// Reads file_name in folder into the world in the given mode, with the world
// set as the world being read. False when the file cannot be opened, is
// malformed or was ignored for its version (*ignored_for_version set then).
bool read_world_geography_file(WORLD* world, const FOLDER* folder, const char* file_name,
                               bool languages_only, bool korean,
                               bool* ignored_for_version = nullptr);
