// NATION: quality totals, the stored form with its old versions (cities
// inside the record), the common tail's defaults, hidden players and flags.
#include <gtest/gtest.h>

#include <string>

#include "database.h"
#include "folder.h"
#include "image.h"
#include "nation.h"
#include "support/model_test_support.h"
#include "support/record_io_support.h"
#include "world.h"
#include "support/record_io_support.h"


namespace {

struct WORLD_SCOPE {
  WORLD world;
  WORLD* previous = set_geography_world(&world);
  ~WORLD_SCOPE() { set_geography_world(previous); }
};

NATION* full_nation()
{
  auto* n = new NATION;
  n->id = 7;
  n->name.set("Venezuela");
  n->abbreviation.set("VEN");
  n->untranslated_name.set("Venezuela");
  n->untranslated_abbreviation.set("VEN");
  n->short_name.set("Venezuela");
  n->demonym.set("Venezuelan");
  n->population = 28000000;
  n->time_zone = -4.0f;
  n->add_language(2, 97);
  n->add_language(7, 3);
  n->set_ethnicity_share(ETHNICITY_HISPANIC, 800);
  n->gender = 1;
  n->set_baseball_quality(4);
  n->capital_id = 12;
  n->use_hardcoded_ml_player_origins = true;
  n->this_is_the_usa = false;
  n->hidden_player_ids.add(new int32(55));
  n->hidden_player_ids.add(new int32(56));
  n->second_nation_rand = 1.5;
  n->second_nations.add(new SECOND_NATION{3, 2.5, 1});
  return n;
}



}  // namespace

TEST(Nation, QualityTotalsAndNames)
{
  const int32 cases[][2] = {{0, 1}, {1, 2}, {2, 10}, {3, 50}, {4, 250}, {5, 1250}, {6, 300}, {-1, -50}};
  for (const auto& c : cases)
    EXPECT_EQ(get_quality_total(c[0]), c[1]) << c[0];
  EXPECT_STREQ(get_baseball_quality_string(0), "Non-Existent");
  EXPECT_STREQ(get_baseball_quality_string(5), "Excellent");
  EXPECT_STREQ(get_baseball_quality_string(6), "");
  NATION n;
  n.set_baseball_quality(3);
  EXPECT_STREQ(n.get_baseball_quality_text()->c_str(), "Average");
}

TEST(Nation, CurrentFormRoundTripsExceptCityPopulation)
{
  WORLD_SCOPE scope;
  auto* continent = new CONTINENT;
  continent->id = 2;
  scope.world.add_continent(continent);
  NATION* nation = full_nation();
  nation->continent = continent;
  nation->city_population = 900;
  const std::string first = bytes_of(*nation);
  // The stored bytes as the separate reader and writer wrote them.
  EXPECT_EQ(hex_of(first), "1d000080c0010002000200070000000900000056656e657a75656c610300000056454e003fab01042003020061000700"
        "03000900000056656e657a75656c610a00000056656e657a75656c616e0200000001000000040000000c000000000000"
        "00840300000100020000003700000038000000000000000000f83f010000000300000000000000000004400103000000"
        "56454e0900000056656e657a75656c61");

  MEMORY_DEVICE device(first);
  NATION read;
  ASSERT_TRUE(read.get_from_data_device(&device));
  EXPECT_EQ(device.pos, static_cast<int64>(first.size()));
  EXPECT_EQ(read.city_population, 0) << "rebuilt when cities register";
  EXPECT_EQ(read.continent, continent);
  EXPECT_EQ(read.quality_total, 250);
  EXPECT_EQ(read.capital_id, 12);
  EXPECT_TRUE(read.use_hardcoded_ml_player_origins);
  EXPECT_EQ(read.get_hidden_player_id(1), 56);
  ASSERT_EQ(read.second_nations.count, 1);
  EXPECT_EQ(read.get_second_nation(0)->pct, 2.5);
  EXPECT_EQ(read.second_nation_rand, 1.5);
  EXPECT_STREQ(read.untranslated_abbreviation.c_str(), "VEN");

  nation->city_population = 0;
  EXPECT_EQ(bytes_of(read), bytes_of(*nation));
  // Every shorter input fails cleanly.
  EXPECT_EQ(first_accepted_prefix(first,
                                  [](DATA_DEVICE* d) {
                                    NATION partial;
                                    return partial.get_from_data_device(d);
                                  }),
            -1);
  delete nation;
}

TEST(Nation, Version3TakesTheDefaults)
{
  WORLD_SCOPE scope;
  GEOGRAPHIC_BASE base;
  base.id = 9;
  base.name.set("Aruba");
  base.abbreviation.set("ARU");
  BYTES b;
  b.s = bytes_of(base);
  b.text("").text("Aruban").i32(0).i32(2).i32(2);  // short name, demonym, continent, gender, quality
  b.i32(1).i32(77);                                   // one hidden player
  MEMORY_DEVICE device(b.s);
  NATION read;
  ASSERT_TRUE(read.read_version(&device, 3));
  EXPECT_EQ(device.pos, static_cast<int64>(b.s.size()));
  EXPECT_EQ(read.capital_id, 0);
  EXPECT_EQ(read.city_population, 0);
  EXPECT_FALSE(read.use_hardcoded_ml_player_origins || read.this_is_the_usa);
  EXPECT_EQ(read.second_nations.count, 0);
  EXPECT_EQ(read.second_nation_rand, 0.25);
  EXPECT_STREQ(read.untranslated_name.c_str(), "Aruba");
  EXPECT_STREQ(read.short_name.c_str(), "Aruba");
  EXPECT_TRUE(read.untranslated_abbreviation.is_empty());
  EXPECT_EQ(read.quality_total, 10);
  EXPECT_EQ(read.get_hidden_player_id(0), 77);
  // No shares stored: one share of 100 for the default language.
  ASSERT_NE(read.language_shares, nullptr);
  ASSERT_EQ(read.language_shares->entries.size(), 1u);
  EXPECT_EQ(read.language_shares->entries[0].percentage, 100);
  EXPECT_EQ(read.language_shares->entries[0].language_id, default_language_id());
}

TEST(Nation, OldFormRegistersItsCities)
{
  WORLD_SCOPE scope;
  BYTES b;
  b.i32(4).i32(5);  // id, main language (not listed below)
  b.text("Cuba").text("").text("CUB").text("Cuban").i32(0).i32(0).i32(4);
  b.i32(2).i32(30).i32(3).i32(70).i32(-1).i32(10).i32(0).i32(0).i32(0).i32(0);  // five language pairs
  b.i32(0);                                                                      // ignored
  b.i32(2);
  b.i32(11).text("Havana").text("").f64(23.1).f64(-82.4).i32(2000000);
  b.i32(12).text("Matanzas").text("Matanzas").f64(23.0).f64(-81.6).i32(150000);
  b.i32(0);  // hidden players
  MEMORY_DEVICE device(b.s);
  auto* nation = new NATION;
  ASSERT_TRUE(nation->read_version(&device, 2));
  EXPECT_EQ(nation->population, 2150000);
  EXPECT_EQ(nation->language_shares->main_language_id, 3) << "unlisted main: highest share";
  EXPECT_EQ(nation->cities.count, 2);
  CITY* havana = scope.world.find_city(11);
  ASSERT_NE(havana, nullptr);
  EXPECT_STREQ(havana->abbreviation.c_str(), "HAV");
  ASSERT_NE(havana->state, nullptr);
  EXPECT_STREQ(havana->state->name.c_str(), "Cuba") << "no state name: the nation's";
  EXPECT_EQ(scope.world.states.count, 2);
  scope.world.add_nation(nation);
}

TEST(Nation, OldFormWithANamelessCityFails)
{
  WORLD_SCOPE scope;
  BOX_CAPTURE boxes;
  BYTES b;
  b.i32(4).i32(0).text("Cuba").text("").text("CUB").text("").i32(0).i32(0).i32(4);
  for (int i = 0; i < 10; ++i)
    b.i32(0);
  b.i32(0).i32(1);
  b.i32(31).text("").text("").f64(0).f64(0).i32(10);
  MEMORY_DEVICE device(b.s);
  NATION nation;
  EXPECT_FALSE(nation.read_version(&device, 1));
  ASSERT_EQ(BOX_CAPTURE::texts().size(), 1u);
  EXPECT_NE(BOX_CAPTURE::texts()[0].find("WORLD::get_from_data_device - invalid city record 31"),
            std::string::npos);
}

TEST(Nation, HiddenPlayersAndLanguage)
{
  NATION nation;
  for (int32 id : {5, 6, 5, 7})
    nation.hidden_player_ids.add(new int32(id));
  EXPECT_TRUE(nation.remove_hidden_player(5));
  EXPECT_FALSE(nation.remove_hidden_player(5));
  ASSERT_EQ(nation.hidden_player_ids.count, 2);
  EXPECT_EQ(nation.get_hidden_player_id(0), 6);
  EXPECT_EQ(nation.get_hidden_player_id(1), 7);

  CONTINENT continent;
  EXPECT_EQ(nation.get_language_id(), -1);
  nation.continent = &continent;
  continent.add_language(8, 100);
  EXPECT_EQ(nation.get_language_id(), 8);
  nation.add_language(2, 100);
  EXPECT_EQ(nation.get_language_id(), 2);
}

TEST(Nation, FlagsFromTheFlagFolder)
{
  MODEL_TEST_FOLDERS folders;
  const std::string flags_path = folders.cust_data() + "/database/nation_flags";
  MODEL_TEST_FOLDERS::folder_at(flags_path);
  auto save_png = [&](const char* name, int16 w, int16 h, colour c) {
    IMAGE image;
    image.setup(w, h);
    for (int16 y = 0; y < h; ++y)
      for (int16 x = 0; x < w; ++x)
        image.put_pixel(x, y, c);
    MEMORY_DEVICE png;
    ASSERT_TRUE(image.save_png(&png));
    write_file_bytes(flags_path + "/" + name, png.bytes);
  };
  save_png("unknown.png", 60, 40, 0xff0000ff);
  save_png("ven.png", 70, 47, 0xff00ff00);
  save_png("cub.png", 90, 60, 0xffff0000);
  save_png("cub_small.png", 24, 16, 0xffff0000);

  DATABASE db("flags");
  ASSERT_TRUE(load_default_flag_images(&db));
  EXPECT_EQ(get_default_small_flag_image()->get_width(), NATION_SMALL_FLAG_WIDTH);

  NATION venezuela(true);
  venezuela.untranslated_abbreviation.set("VEN");
  venezuela.import_flag_image(&db);
  EXPECT_EQ(venezuela.flag_image.get_width(), 70);
  EXPECT_EQ(venezuela.flag_image.get_pixel(3, 3), 0xff00ff00u);
  EXPECT_EQ(venezuela.small_flag_image.get_width(), 27) << "scaled from the large flag at row height 26";
  EXPECT_EQ(venezuela.small_flag_image.get_height(), 18);

  NATION cuba(true);
  cuba.untranslated_abbreviation.set("CUB");
  cuba.import_flag_image(&db);
  EXPECT_EQ(cuba.flag_image.get_width(), 70) << "the locked flag keeps its size";
  EXPECT_EQ(cuba.small_flag_image.get_width(), 24);

  NATION unknown(true);
  unknown.untranslated_abbreviation.set("XYZ");
  unknown.import_flag_image(&db);
  EXPECT_EQ(unknown.flag_image.get_pixel(3, 3), 0xff0000ffu) << "default flag stands in";
  EXPECT_EQ(unknown.small_flag_image.get_width(), NATION_SMALL_FLAG_WIDTH);
}
