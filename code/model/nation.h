// NATION: the geographic record of a country, with its baseball program,
// capital, second nationalities, registered cities, flag images and the name
// pools the person-name helpers fill.
#pragma once

#include <map>

#include "geography.h"
#include "image.h"
#include "ptrarray.h"

class DATABASE;

// A nationality a nation's people may also have.
struct SECOND_NATION {
  int32 nation_id = 0;
  double pct = 0;  // above 0
  uint8 use_name = 0;
};

constexpr int32 NATION_FLAG_WIDTH = 70;
constexpr int32 NATION_FLAG_HEIGHT = 47;
constexpr int32 NATION_SMALL_FLAG_WIDTH = 21;
constexpr int32 NATION_SMALL_FLAG_HEIGHT = 14;

// quality_total of a baseball quality: 1, 2, 10, 50, 250, 1250 for 0-5, else quality x 50.
int32 get_quality_total(int32 baseball_quality);
// The translated name of a quality 0-5 ("Non-Existent" ... "Excellent"); empty otherwise.
const char* get_baseball_quality_string(int32 baseball_quality);

class NATION : public GEOGRAPHIC_BASE {
 public:
  // with_images: blank flags of 70 x 47 (locked) and 21 x 14 pixels.
  explicit NATION(bool with_images = false);
  ~NATION() override;
  NATION(const NATION&) = delete;
  NATION& operator=(const NATION&) = delete;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);

  // Own main language, else the continent's, else -1.
  int32 get_language_id() const;
  // The quality name in a temporary text of the calling thread.
  RUFT_STRING* get_baseball_quality_text() const;
  bool remove_hidden_player(int32 player_id);
  void set_baseball_quality(int32 quality);
  int32 get_continent_id() const;
  // Loads flag_image and small_flag_image from the nation_flags folder.
  void import_flag_image(DATABASE* database);
  // Frees the owned entries of hidden_player_ids / second_nations.
  void clear_hidden_players();
  void clear_second_nations();
  SECOND_NATION* get_second_nation(int n) const { return static_cast<SECOND_NATION*>(second_nations.get(n)); }
  int32 get_hidden_player_id(int n) const;

  RUFT_STRING untranslated_name;
  RUFT_STRING untranslated_abbreviation;
  RUFT_STRING short_name;
  RUFT_STRING demonym;
  CONTINENT* continent = nullptr;  // not owned
  int32 continent_id = 0;          // as read
  int32 gender = 0;
  int32 quality_total = 0;
  PTRARRAY hidden_player_ids;  // int32*, owned
  int32 city_population = 0;
  PTRARRAY second_nations;     // SECOND_NATION*, owned
  double second_nation_rand = 0.25;
  bool use_hardcoded_ml_player_origins = false;
  bool this_is_the_usa = false;
  int32 capital_id = 0;
  std::map<int32, CITY*> cities_by_id;  // not owned
  PTRARRAY cities;                      // CITY*, not owned
  bool cities_sorted = false;
  int32 baseball_quality = 0;
  IMAGE flag_image;
  IMAGE small_flag_image;

  // In memory only: whether the nation can be chosen for new persons, and
  // the name pools of the person-name helpers.
  uint8 selectable = 1;
  PTRARRAY first_name_pool;  // PERSON_NAME*, not owned
  PTRARRAY last_name_pool;   // PERSON_NAME*, not owned
  int32 first_name_weight_total = 0;
  int32 last_name_weight_total = 0;

 private:
  // The record from the base head on (version 3 on), or only the hidden
  // players of the older forms after read_cities_inside_form; both directions.
  bool transfer(DATA_DEVICE* device, bool writing, int32 version);
  // The forms up to version 2: own head, cities inside (read only).
  bool read_cities_inside_form(DATA_DEVICE* device);
  // What a read leaves empty: a language, the short and untranslated names,
  // and the quality total.
  void fill_read_defaults();
};

// Row height of the interface's standard lists (26, 28 or 30), used to fit
// small flags; set by the interface, 26 until then.
int32 get_standard_row_height();
void set_standard_row_height(int32 height);
// The default flag pair ("unknown.png" and its 21 x 14 copy), loaded once per
// opened database; null images until then.
IMAGE* get_default_flag_image();
IMAGE* get_default_small_flag_image();
bool load_default_flag_images(DATABASE* database);
