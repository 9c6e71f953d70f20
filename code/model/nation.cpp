#include "nation.h"

#include <cctype>

#include "database.h"
#include "database_save_io.h"
#include "folder.h"
#include "msgbox.h"
#include "record_list.h"
#include "thread_scratch.h"
#include "translation.h"
#include "world.h"

namespace {

constexpr int32 QUALITY_TOTALS[6] = {1, 2, 10, 50, 250, 1250};
const char* const QUALITY_NAMES[6] = {"Non-Existent", "Poor", "Fair", "Average", "Good", "Excellent"};

int32 standard_row_height = 26;
IMAGE default_flag;
IMAGE default_small_flag;

bool get_text(DATA_DEVICE* device, RUFT_STRING& text) { return text.get_from_data_device(device); }

// Copies source into target; a size-locked target is filled by smooth scaling.
void fit_image(IMAGE& target, const IMAGE& source)
{
  if (!target.fixed_buffer || !target.has_pixels() || !source.has_pixels() ||
      (target.get_width() == source.get_width() && target.get_height() == source.get_height())) {
    target.copy_from(&source);
    return;
  }
  const int16 width = target.get_width();
  const int16 height = target.get_height();
  target.fixed_buffer = 0;
  target.scale(width, height, true, &source);
  target.fixed_buffer = 1;
}

void use_default_flags(NATION& nation)
{
  fit_image(nation.flag_image, default_flag);
  nation.small_flag_image.copy_from(&default_small_flag);
}

}  // namespace

int32 get_quality_total(int32 baseball_quality)
{
  if (baseball_quality >= 0 && baseball_quality <= 5)
    return QUALITY_TOTALS[baseball_quality];
  return baseball_quality * 50;
}

const char* get_baseball_quality_string(int32 baseball_quality)
{
  if (baseball_quality < 0 || baseball_quality > 5)
    return "";
  return translate(TEXT_TYPE_INTERFACE, QUALITY_NAMES[baseball_quality]);
}

int32 get_standard_row_height() { return standard_row_height; }
void set_standard_row_height(int32 height) { standard_row_height = height; }
IMAGE* get_default_flag_image() { return &default_flag; }
IMAGE* get_default_small_flag_image() { return &default_small_flag; }

bool load_default_flag_images(DATABASE* database)
{
  FOLDER folder;
  if (!DATABASE::get_nation_flags_folder(database ? database->get_folder(DBF_CUSTOM_DATABASE) : nullptr,
                                         &folder, false) ||
      !default_flag.load_png_file(&folder, "unknown.png")) {
    default_flag.setup(0, 0);
    default_small_flag.setup(0, 0);
    return false;
  }
  default_small_flag.scale(NATION_SMALL_FLAG_WIDTH, NATION_SMALL_FLAG_HEIGHT, true, &default_flag);
  return true;
}

// ---- NATION

NATION::NATION(bool with_images)
{
  cities.grow_step = 50;
  if (with_images) {
    flag_image.setup(NATION_FLAG_WIDTH, NATION_FLAG_HEIGHT);
    flag_image.fixed_buffer = 1;
    small_flag_image.setup(NATION_SMALL_FLAG_WIDTH, NATION_SMALL_FLAG_HEIGHT);
  }
}

NATION::~NATION()
{
  clear_hidden_players();
  clear_second_nations();
}

void NATION::clear_hidden_players()
{
  delete_records<int32>(hidden_player_ids);
}

void NATION::clear_second_nations()
{
  delete_records<SECOND_NATION>(second_nations);
}

int32 NATION::get_hidden_player_id(int n) const
{
  auto* value = static_cast<int32*>(hidden_player_ids.get(n));
  return value ? *value : 0;
}

void NATION::set_baseball_quality(int32 quality)
{
  baseball_quality = quality;
  quality_total = get_quality_total(quality);
}

int32 NATION::get_continent_id() const { return continent ? continent->id : continent_id; }

int32 NATION::get_language_id() const
{
  if (language_shares)
    return language_shares->main_language_id;
  if (continent && continent->language_shares)
    return continent->language_shares->main_language_id;
  return -1;
}

RUFT_STRING* NATION::get_baseball_quality_text() const
{
  RUFT_STRING* text = new_temp_string();
  if (text)
    text->set(get_baseball_quality_string(baseball_quality));
  return text;
}

bool NATION::remove_hidden_player(int32 player_id)
{
  bool removed = false;
  for (int i = hidden_player_ids.count - 1; i >= 0; --i) {
    auto* value = static_cast<int32*>(hidden_player_ids.get(i));
    if (value && *value == player_id) {
      delete value;
      hidden_player_ids.remove_at(i);
      removed = true;
    }
  }
  return removed;
}

bool NATION::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, geography_record_versions().nation);
}

bool NATION::read_version(DATA_DEVICE* device, int32 version)
{
  if (!device)
    return false;
  clear_hidden_players();
  clear_second_nations();
  second_nation_rand = 0.25;
  city_population = 0;
  capital_id = 0;
  use_hardcoded_ml_player_origins = false;
  this_is_the_usa = false;
  untranslated_name.clear();
  untranslated_abbreviation.clear();
  if (version < NATION_V_BASE_HEAD && !read_cities_inside_form(device))
    return false;
  if (!transfer(device, false, version))
    return false;
  fill_read_defaults();
  return true;
}

bool NATION::put_to_data_device(DATA_DEVICE* device)
{
  return device && transfer(device, true, NATION_VERSION);
}

bool NATION::transfer(DATA_DEVICE* device, bool writing, int32 version)
{
  RECORD_FIELDS f(device, writing);
  if (version >= NATION_V_BASE_HEAD) {
    GEOGRAPHIC_BASE_PART base(*this);
    int32 continent_ref = get_continent_id();
    f.record(base).text(short_name).text(demonym).i32(continent_ref).i32(gender).i32(baseball_quality);
    if (!writing && f.ok()) {
      continent_id = continent_ref;
      continent = geography_find_continent(geography_world(), continent_id);
    }
    if (version >= NATION_V_CAPITAL)
      f.i32(capital_id);
    int32 city_count = cities.count;
    if (version >= NATION_V_CITY_COUNT) {
      f.i32(city_count);
      if (!writing && f.ok()) {
        const int32 size = city_count > PTRARRAY_DEFAULT_INITIAL_SIZE ? city_count : PTRARRAY_DEFAULT_INITIAL_SIZE;
        cities.initial_size = size > PTRARRAY_MAX_INITIAL_SIZE ? PTRARRAY_MAX_INITIAL_SIZE : size;
        cities.grow_step = static_cast<int16>(PTRARRAY_DEFAULT_GROW_STEP > 100 ? PTRARRAY_DEFAULT_GROW_STEP : 100);
      }
    }
    // The total of the cities' populations: written, and rebuilt rather
    // than read as the cities register.
    int32 stored_city_population = city_population;
    if (version >= NATION_V_CITY_POPULATION)
      f.i32(stored_city_population);
    if (version >= NATION_V_ORIGIN_FLAGS)
      f.u8(use_hardcoded_ml_player_origins).u8(this_is_the_usa);
  }
  int32 hidden_count = hidden_player_ids.count;
  f.list_count(hidden_count, 4);
  for (int32 i = 0; i < hidden_count && f.ok(); ++i) {
    int32 player_id = writing ? get_hidden_player_id(i) : 0;
    f.i32(player_id);
    if (!writing && f.ok())
      hidden_player_ids.add(new int32(player_id));
  }
  if (version >= NATION_V_SECOND_NATIONS) {
    int32 second_count = second_nations.count;
    f.f64(second_nation_rand).list_count(second_count, 4 + 8 + 1);
    for (int32 i = 0; i < second_count && f.ok(); ++i) {
      SECOND_NATION row;
      if (writing && get_second_nation(i))
        row = *get_second_nation(i);
      f.i32(row.nation_id).f64(row.pct).u8(row.use_name);
      if (!writing && f.ok())
        second_nations.add(new SECOND_NATION(row));
    }
  }
  if (version >= NATION_V_UNTRANSLATED_ABBREV)
    f.text(untranslated_abbreviation);
  if (version >= NATION_V_UNTRANSLATED_NAME)
    f.text(untranslated_name);
  return transfer_result(device, f.ok());
}

void NATION::fill_read_defaults()
{
  if (!language_shares || language_shares->entries.empty())
    add_language(language_zero_present ? 0 : -1, 100);
  if (short_name.is_empty())
    short_name = name;
  if (untranslated_name.is_empty())
    untranslated_name = name;
  quality_total = get_quality_total(baseball_quality);
}

bool NATION::read_cities_inside_form(DATA_DEVICE* device)
{
  WORLD* world = geography_world();
  // The population of these forms is the sum of the embedded cities.
  population = 0;
  int32 main_language = 0;
  if (!device->get_32bit(id) || !device->get_32bit(main_language) || !get_text(device, name) ||
      !get_text(device, short_name) || !get_text(device, abbreviation) ||
      !get_text(device, demonym) || !device->get_32bit(continent_id) ||
      !device->get_32bit(gender) || !device->get_32bit(baseball_quality))
    return false;
  continent = geography_find_continent(world, continent_id);
  quality_total = get_quality_total(baseball_quality);
  clear_languages();
  if (!read_language_pairs(device, 5))
    return false;
  int32 ignored = 0;
  if (!device->get_32bit(ignored))
    return false;
  // An unlisted id leaves the highest share as main language.
  if (language_shares && !language_shares->set_main_language(main_language))
    language_shares->set_main_language(-1);
  int32 city_count = 0;
  if (!get_geography_count(device, &city_count, 1))
    return false;
  for (int32 i = 0; i < city_count; ++i) {
    auto* city = new CITY;
    city->nation = this;
    city->nation_id = id;
    const bool ok = city->read_version(device, CITY_V_IN_NATION);
    const bool registered = geography_find_city(world, city->id) == city;
    if (!ok) {
      if (!registered)
        delete city;
      return false;
    }
    population += city->population;
    if (city->name.is_empty()) {
      RUFT_STRING text("WORLD::get_from_data_device - invalid city record ");
      text.append_int(city->id);
      error_msgbox(text.c_str());
      if (!registered)
        delete city;
      return false;
    }
    city->fill_abbreviation();
    if (!registered)
      delete city;
  }
  return true;
}

void NATION::import_flag_image(DATABASE* database)
{
  FOLDER folder;
  if (!database) {
    use_default_flags(*this);
    return;
  }
  if (!DATABASE::get_nation_flags_folder(database->get_folder(DBF_CUSTOM_DATABASE), &folder, false)) {
    use_default_flags(*this);
    error_msgbox("NATION::import_flag_image - unable to open nation_flags folder");
    return;
  }
  RUFT_STRING base(untranslated_abbreviation);
  for (char* c = base.text; c && *c; ++c)
    *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  IMAGE loaded;
  if (!loaded.load_png_file(&folder, (base + ".png").c_str())) {
    use_default_flags(*this);
    return;
  }
  fit_image(flag_image, loaded);
  if (small_flag_image.load_png_file(&folder, (base + "_small.png").c_str()))
    return;
  small_flag_image.copy_from(&flag_image);
  const int32 h = standard_row_height;
  const int32 width = (3 * h - 24) / 2;
  if (width < small_flag_image.get_width())
    small_flag_image.scale(static_cast<int16>(width), static_cast<int16>(h - 8), true, &flag_image);
}
