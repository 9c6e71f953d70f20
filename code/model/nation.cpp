#include "nation.h"

#include <cctype>

#include "database.h"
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
bool put_text(DATA_DEVICE* device, RUFT_STRING& text) { return text.put_to_data_device(device); }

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
  WORLD* world = geography_world();
  clear_hidden_players();
  clear_second_nations();
  second_nation_rand = 0.25;
  city_population = 0;
  capital_id = 0;
  use_hardcoded_ml_player_origins = false;
  this_is_the_usa = false;
  untranslated_name.clear();
  untranslated_abbreviation.clear();
  if (version <= 2) {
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
      const bool ok = city->read_version(device, 1);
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
  } else {
    if (!GEOGRAPHIC_BASE::get_from_data_device(device) || !get_text(device, short_name) ||
        !get_text(device, demonym) || !device->get_32bit(continent_id) ||
        !device->get_32bit(gender) || !device->get_32bit(baseball_quality))
      return false;
    continent = geography_find_continent(world, continent_id);
    quality_total = get_quality_total(baseball_quality);
    if (version >= 4 && !device->get_32bit(capital_id))
      return false;
    if (version >= 5) {
      int32 city_count = 0;
      if (!device->get_32bit(city_count))
        return false;
      int32 size = city_count > PTRARRAY_DEFAULT_INITIAL_SIZE ? city_count : PTRARRAY_DEFAULT_INITIAL_SIZE;
      cities.initial_size = size < 0 ? 0 : (size > PTRARRAY_MAX_INITIAL_SIZE ? PTRARRAY_MAX_INITIAL_SIZE : size);
      cities.grow_step = static_cast<int16>(PTRARRAY_DEFAULT_GROW_STEP > 100 ? PTRARRAY_DEFAULT_GROW_STEP : 100);
    }
    if (version >= 6) {
      int32 discarded = 0;
      if (!device->get_32bit(discarded))
        return false;
    }
    if (version >= 7) {
      uint8 hardcoded = 0;
      uint8 usa = 0;
      if (!device->get_8bit(hardcoded) || !device->get_8bit(usa))
        return false;
      use_hardcoded_ml_player_origins = hardcoded != 0;
      this_is_the_usa = usa != 0;
    }
  }
  // Common tail.
  if (!language_shares || language_shares->entries.empty())
    add_language(language_zero_present ? 0 : -1, 100);
  if (short_name.is_empty())
    short_name = name;
  int32 count = 0;
  if (!get_geography_count(device, &count, 4))
    return false;
  for (int32 i = 0; i < count; ++i) {
    int32 player_id = 0;
    if (!device->get_32bit(player_id))
      return false;
    hidden_player_ids.add(new int32(player_id));
  }
  if (version >= 8) {
    if (!device->get_double(second_nation_rand) || !get_geography_count(device, &count, 4 + 8 + 1))
      return false;
    for (int32 i = 0; i < count; ++i) {
      auto* second = new SECOND_NATION;
      if (!device->get_32bit(second->nation_id) || !device->get_double(second->pct) ||
          !device->get_8bit(second->use_name)) {
        delete second;
        return false;
      }
      second_nations.add(second);
    }
  }
  if (version >= 9 && !get_text(device, untranslated_abbreviation))
    return false;
  if (version >= 10 && !get_text(device, untranslated_name))
    return false;
  if (untranslated_name.is_empty())
    untranslated_name = name;
  quality_total = get_quality_total(baseball_quality);
  return true;
}

bool NATION::put_to_data_device(DATA_DEVICE* device)
{
  if (!write_base(device) || !put_text(device, short_name) || !put_text(device, demonym) ||
      !device->put_32bit(get_continent_id()) || !device->put_32bit(gender) ||
      !device->put_32bit(baseball_quality) || !device->put_32bit(capital_id) ||
      !device->put_32bit(cities.count) || !device->put_32bit(city_population) ||
      !device->put_8bit(use_hardcoded_ml_player_origins ? 1 : 0) ||
      !device->put_8bit(this_is_the_usa ? 1 : 0) || !device->put_32bit(hidden_player_ids.count))
    return false;
  for (int i = 0; i < hidden_player_ids.count; ++i)
    if (!device->put_32bit(get_hidden_player_id(i)))
      return false;
  if (!device->put_double(second_nation_rand) || !device->put_32bit(second_nations.count))
    return false;
  for (int i = 0; i < second_nations.count; ++i) {
    SECOND_NATION empty;
    const SECOND_NATION* second = get_second_nation(i);
    if (!second)
      second = &empty;
    if (!device->put_32bit(second->nation_id) || !device->put_double(second->pct) ||
        !device->put_8bit(second->use_name))
      return false;
  }
  return put_text(device, untranslated_abbreviation) && put_text(device, untranslated_name);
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
