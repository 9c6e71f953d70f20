// Geographic records: language shares, the stored forms of every kind with
// their older versions, time-zone fallback, regions and the distance.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geography.h"
#include "nation.h"
#include "person.h"
#include "support/model_test_support.h"
#include "support/record_io_support.h"
#include "world.h"
#include "support/record_io_support.h"


namespace {

// A world with one continent, two nations, two states and three cities,
// set as the world records resolve against.
struct SMALL_WORLD {
  WORLD world;
  CONTINENT* america = new CONTINENT;
  NATION* usa = new NATION;
  NATION* cuba = new NATION;
  STATE* texas = new STATE;
  STATE* havana_province = new STATE;
  CITY* houston = new CITY;
  CITY* austin = new CITY;
  CITY* havana = new CITY;
  WORLD* previous;

  SMALL_WORLD()
  {
    america->name.set("North America");
    world.add_continent(america);
    usa->id = 1;
    usa->name.set("United States");
    usa->abbreviation.set("USA");
    usa->continent = america;
    cuba->id = 4;
    cuba->name.set("Cuba");
    cuba->abbreviation.set("CUB");
    world.add_nation(usa);
    world.add_nation(cuba);
    texas->name.set("Texas");
    havana_province->name.set("La Habana");
    world.add_state(usa, texas);
    world.add_state(cuba, havana_province);
    houston->name.set("Houston");
    austin->name.set("Austin");
    havana->name.set("Havana");
    world.add_city(usa, texas, houston);
    world.add_city(usa, texas, austin);
    world.add_city(cuba, havana_province, havana);
    previous = set_geography_world(&world);
  }
  ~SMALL_WORLD() { set_geography_world(previous); }
};

template <typename T>
void expect_round_trip(T& record, const char* what)
{
  const std::string first = bytes_of(record);
  MEMORY_DEVICE device(first);
  T copy;
  ASSERT_TRUE(copy.get_from_data_device(&device)) << what;
  EXPECT_EQ(device.pos, static_cast<int64>(first.size())) << what;
  EXPECT_EQ(bytes_of(copy), first) << what;
  // Every shorter input fails without crashing.
  EXPECT_EQ(first_accepted_prefix(first,
                                  [](DATA_DEVICE* d) {
                                    T partial;
                                    return partial.get_from_data_device(d);
                                  }),
            -1)
      << what;
}



}  // namespace

TEST(LanguageShares, MainLanguageFollowsFirstStrictlyHighestShare)
{
  GEOGRAPHIC_BASE place;
  EXPECT_EQ(place.get_main_language_id(), -1);
  place.add_language(1, 40);
  place.add_language(2, 60);
  EXPECT_EQ(place.language_shares->main_language_id, 2);
  place.add_language(3, 60);
  EXPECT_EQ(place.language_shares->main_language_id, 2) << "an equal share does not win";
  EXPECT_EQ(place.language_shares->total_percentage, 160);
  place.add_language(1, 70);  // same id: updated, not appended
  EXPECT_EQ(place.language_shares->entries.size(), 3u);
  EXPECT_EQ(place.language_shares->main_language_id, 1);

  LANGUAGE_SHARES& shares = *place.language_shares;
  EXPECT_FALSE(shares.set_main_language(9));
  EXPECT_EQ(shares.main_language_id, 1);
  EXPECT_EQ(shares.auto_main, 1);
  EXPECT_TRUE(shares.set_main_language(3));
  EXPECT_EQ(shares.main_language_id, 3);
  EXPECT_EQ(shares.auto_main, 0);
  place.add_language(2, 90);  // auto_main is off: the choice stays
  EXPECT_EQ(shares.main_language_id, 3);
  EXPECT_TRUE(shares.set_main_language(-1));
  EXPECT_EQ(shares.main_language_id, 2);
  EXPECT_TRUE(shares.has_language(3));
  EXPECT_FALSE(shares.has_language(4));

  place.clear_languages();
  EXPECT_EQ(place.language_shares, nullptr);
  EXPECT_EQ(pick_random_language(place.language_shares), -1);
}

TEST(LanguageShares, RandomPickFollowsPercentages)
{
  LANGUAGE_SHARES zeros;
  zeros.entries = {{7, 0}, {8, 0}};
  zeros.recompute();
  EXPECT_EQ(zeros.pick_random_language(), 7) << "a draw of 0 stops at the first entry";
  EXPECT_EQ(zeros.main_language_id, -1) << "no positive share: main stays";

  LANGUAGE_SHARES shares;
  shares.entries = {{1, 0}, {2, 25}, {3, 75}};
  shares.recompute();
  int counts[4] = {};
  for (int i = 0; i < 4000; ++i) {
    const int16 id = shares.pick_random_language();
    ASSERT_TRUE(id == 2 || id == 3) << id;
    ++counts[id];
  }
  EXPECT_GT(counts[3], counts[2] * 2);
}

TEST(GeographicBase, CopiesLanguagesAndEthnicities)
{
  GEOGRAPHIC_BASE source;
  source.add_language(5, 30);
  source.add_language(6, 70);
  source.language_shares->set_main_language(5);
  source.set_ethnicity_share(ETHNICITY_HISPANIC, 600);
  source.set_ethnicity_share(ETHNICITY_AFRICAN, 400);
  source.set_ethnicity_share(ETHNICITY_HISPANIC, 550);
  ASSERT_EQ(source.ethnicity_shares.size(), 2u);

  GEOGRAPHIC_BASE target;
  target.add_language(9, 100);
  target.set_ethnicity_share(ETHNICITY_ASIAN, 1000);
  target.copy_languages_from(source);
  target.copy_ethnicities_from(source);
  ASSERT_NE(target.language_shares, nullptr);
  EXPECT_EQ(target.language_shares->entries.size(), 2u);
  EXPECT_FALSE(target.language_shares->has_language(9));
  EXPECT_EQ(target.language_shares->main_language_id, 5);
  EXPECT_EQ(target.ethnicity_shares, source.ethnicity_shares);

  GEOGRAPHIC_BASE empty;
  target.copy_languages_from(empty);
  EXPECT_EQ(target.language_shares, nullptr);

  // The copy owns its own share table.
  GEOGRAPHIC_BASE copied(source);
  source.clear_languages();
  ASSERT_NE(copied.language_shares, nullptr);
  EXPECT_EQ(copied.language_shares->main_language_id, 5);
}

TEST(GeographicBase, DefaultRecordCarriesOnlyTheMainLanguageBit)
{
  GEOGRAPHIC_BASE place;
  place.id = 12;
  place.name.set("Santo Domingo");
  const std::string bytes = bytes_of(place);
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(static_cast<uint8>(bytes[0]), 0x10);
  EXPECT_EQ(static_cast<uint8>(bytes[1]), 0xff);
  EXPECT_EQ(static_cast<uint8>(bytes[2]), 0xff);

  MEMORY_DEVICE device(bytes);
  GEOGRAPHIC_BASE read;
  ASSERT_TRUE(read.get_from_data_device(&device));
  EXPECT_EQ(read.id, 12);
  EXPECT_EQ(read.time_zone, TIME_ZONE_NOT_SET);
  EXPECT_FALSE(read.observes_dst);
  EXPECT_EQ(read.language_shares, nullptr);
  EXPECT_STREQ(read.abbreviation.c_str(), "SAN") << "empty abbreviation filled from the name";
}

TEST(GeographyRecords, RoundTripsAreByteIdentical)
{
  SMALL_WORLD w;

  GEOGRAPHIC_BASE base;
  base.id = 3;
  base.name.set("Lazio");
  base.abbreviation.set("LAZ");
  base.population = 5700000;
  base.time_zone = 1.0f;
  base.observes_dst = true;
  base.add_language(7, 90);
  base.add_language(0, 10);
  base.set_ethnicity_share(ETHNICITY_CAUCASIAN, 980);
  base.set_ethnicity_share(ETHNICITY_AFRICAN, 20);
  expect_round_trip(base, "base");
  // The stored bytes as the separate readers and writers wrote them.
  EXPECT_EQ(hex_of(bytes_of(base)), "1f0000803f02000200070003000000050000004c617a696f030000004c415aa0f9560003d40300140007005a0000000a"
        "00");

  CONTINENT continent;
  continent.id = 2;
  continent.name.set("Europe");
  continent.abbreviation.set("EUR");
  continent.demonym.set("European");
  continent.add_language(7, 100);
  expect_round_trip(continent, "continent");
  EXPECT_EQ(hex_of(bytes_of(continent)), "180100070002000000060000004575726f7065030000004555520000000007006400080000004575726f7065616e");

  STATE state;
  state.id = 9;
  state.name.set("Ontario");
  state.abbreviation.set("ON");
  state.nation = w.usa;
  state.time_zone = -5.0f;
  expect_round_trip(state, "state");
  EXPECT_EQ(hex_of(bytes_of(state)), "110000a0c0ffff09000000070000004f6e746172696f020000004f4e0000000001000000");

  CITY city;
  city.id = 40;
  city.name.set("Denver");
  city.abbreviation.set("DEN");
  city.latitude = 39.7392;
  city.longitude = -104.9903;
  city.altitude = 3;
  city.nation = w.usa;
  city.state = w.texas;
  city.population = 713252;
  city.time_zone = -7.0f;
  expect_round_trip(city, "city");
  EXPECT_EQ(hex_of(bytes_of(city)), "110000e0c0ffff280000000600000044656e7665720300000044454e24e20a00029a081b9ede4340a54e4013613f5ac0"
        "010000000100000003");
  {
    MEMORY_DEVICE device(bytes_of(city));
    CITY read;
    ASSERT_TRUE(read.get_from_data_device(&device));
    EXPECT_EQ(read.nation, w.usa);
    EXPECT_EQ(read.state, w.texas);
  }

  REGION region;
  region.id = 5;
  region.name.set("Gulf");
  region.abbreviation.set("GLF");
  region.sort_order = 4;
  region.add_state_id(1);
  region.add_state_id(2);
  region.add_nation_id(4);
  region.add_city_id(3);
  expect_round_trip(region, "region");
  EXPECT_EQ(hex_of(bytes_of(region)), "10ffff050000000400000047756c6603000000474c460000000002000000010000000200000001000000040000000100"
        "0000030000000400");

  PERSON_ETHNICITY ethnicity;
  ethnicity.id = 2;
  ethnicity.african = 160;
  ethnicity.asian = 5;
  ethnicity.east_indian = 5;
  ethnicity.caucasian = 80;
  ethnicity.hispanic = 750;
  expect_round_trip(ethnicity, "ethnicity");
  EXPECT_EQ(hex_of(bytes_of(ethnicity)), "02000000a000050005005000ee02");
}

TEST(GeographyRecords, UnknownIdsAreKeptWithoutAWorld)
{
  // Without the nation in the world the stored ids still survive a save.
  CITY city;
  city.name.set("Lost");
  city.abbreviation.set("LST");
  city.nation_id = 77;
  city.state_id = 78;
  MEMORY_DEVICE device(bytes_of(city));
  CITY read;
  ASSERT_TRUE(read.get_from_data_device(&device));
  EXPECT_EQ(read.nation, nullptr);
  EXPECT_EQ(read.get_nation_id(), 77);
  EXPECT_EQ(read.get_state_id(), 78);
  EXPECT_EQ(bytes_of(read), bytes_of(city));
}

TEST(GeographicBase, ReadsOlderVersions)
{
  struct CASE {
    int32 version;
    float zone;
    bool dst;
  };
  const CASE cases[] = {{1, TIME_ZONE_NOT_SET, false}, {2, TIME_ZONE_NOT_SET, false},
                        {3, -5.0f, true}, {4, 5.5f, true}};
  for (const CASE& c : cases) {
    BYTES b;
    b.i32(8).text("Santo Domingo").text("").i32(1000);
    if (c.version == 3)
      b.u8(-5).u8(1);
    else if (c.version == 4)
      b.f32(5.5f).u8(1);
    b.i32(3).i32(4).i32(700).i32(0).i32(300).i32(1).i32(0);  // ethnicities, one of share 0
    b.i32(3).i32(2).i32(60).i32(1).i32(40).i32(-1).i32(50);  // languages, one negative id
    b.i32(1);                                                // main language
    MEMORY_DEVICE device(b.s);
    GEOGRAPHIC_BASE place;
    ASSERT_TRUE(place.read_base(&device, c.version)) << c.version;
    EXPECT_EQ(device.pos, static_cast<int64>(b.s.size())) << c.version;
    EXPECT_EQ(place.id, 8);
    EXPECT_STREQ(place.abbreviation.c_str(), "SAN");
    EXPECT_EQ(place.time_zone, c.zone) << c.version;
    EXPECT_EQ(place.observes_dst, c.dst) << c.version;
    ASSERT_EQ(place.ethnicity_shares.size(), 2u) << "the share of 0 is dropped";
    EXPECT_EQ(place.ethnicity_shares[0], (std::pair<int32, int16>(4, 700)));
    ASSERT_NE(place.language_shares, nullptr);
    EXPECT_EQ(place.language_shares->entries.size(), 2u) << "the negative id is dropped";
    EXPECT_EQ(place.language_shares->main_language_id, 1);
  }
  // A negative count fails.
  BYTES bad;
  bad.i32(1).text("A").text("").i32(0).i32(-1);
  MEMORY_DEVICE device(bad.s);
  GEOGRAPHIC_BASE place;
  EXPECT_FALSE(place.read_base(&device, 2));
}

TEST(Region, OlderVersionsLeaveLaterListsEmpty)
{
  GEOGRAPHIC_BASE base;
  base.name.set("Old");
  const std::string head = bytes_of(base);
  for (int version = 1; version <= 5; ++version) {
    BYTES b;
    b.s = head;
    b.i32(2).i32(10).i32(11);
    if (version >= 3)
      b.i32(1).i32(20);
    if (version >= 4)
      b.i32(1).i32(30);
    if (version >= 5)
      b.i16(7);
    MEMORY_DEVICE device(b.s);
    REGION region;
    ASSERT_TRUE(region.read_version(&device, version)) << version;
    EXPECT_EQ(region.state_ids, (std::vector<int32>{10, 11}));
    EXPECT_EQ(region.nation_ids.size(), version >= 3 ? 1u : 0u) << version;
    EXPECT_EQ(region.city_ids.size(), version >= 4 ? 1u : 0u) << version;
    EXPECT_EQ(region.sort_order, version >= 5 ? 7 : 0) << version;
  }
}

TEST(City, TimeZoneFallsBackToStateThenNation)
{
  struct CASE {
    float city, state, nation;
    bool city_dst, state_dst, nation_dst;
    bool with_state;
    float zone;
    bool dst;
  };
  const CASE cases[] = {
      {99, 5.5f, -3, false, true, false, true, 5.5f, true},
      {99, 99, -3, true, true, true, true, -3, true},
      {-6, 5.5f, -3, false, true, true, true, -6, false},
      {99, -15, 14, false, false, true, true, 14, true},
      {99, 5.5f, 99, false, false, true, false, 0, false},
      {99, 99, 99, true, true, true, true, 0, false},
  };
  for (const CASE& c : cases) {
    NATION nation;
    STATE state;
    CITY city;
    nation.time_zone = c.nation;
    nation.observes_dst = c.nation_dst;
    state.time_zone = c.state;
    state.observes_dst = c.state_dst;
    city.time_zone = c.city;
    city.observes_dst = c.city_dst;
    city.nation = &nation;
    city.state = c.with_state ? &state : nullptr;
    EXPECT_EQ(city.get_time_zone(), c.zone) << c.city << " " << c.state << " " << c.nation;
    EXPECT_EQ(city.get_observes_dst(), c.dst) << c.city << " " << c.state << " " << c.nation;
  }
}

TEST(City, NamesAndAltitudeText)
{
  SMALL_WORLD w;
  EXPECT_STREQ(w.houston->get_full_name().c_str(), "Houston, Texas");
  EXPECT_STREQ(w.houston->get_state_name().c_str(), "Texas");
  CITY alone;
  alone.name.set("Nowhere");
  EXPECT_STREQ(alone.get_full_name().c_str(), "Nowhere");
  EXPECT_STREQ(alone.get_state_name().c_str(), "");
  EXPECT_STREQ(alone.get_altitude_text().c_str(), "-");
  alone.altitude = 3;
  EXPECT_STREQ(alone.get_altitude_text().c_str(), "~1500 m");
  EXPECT_STREQ(w.texas->get_full_name().c_str(), "Texas, USA");
}

TEST(State, LanguageFallsBackToNationThenContinent)
{
  SMALL_WORLD w;
  EXPECT_EQ(w.texas->get_language_id(), -1);
  w.america->add_language(1, 100);
  EXPECT_EQ(w.texas->get_language_id(), 1) << "through the nation to its continent";
  w.usa->add_language(2, 100);
  EXPECT_EQ(w.texas->get_language_id(), 2);
  w.texas->add_language(3, 100);
  EXPECT_EQ(w.texas->get_language_id(), 3);
}

TEST(City, OldFormInsideANationRegistersItself)
{
  SMALL_WORLD w;
  const int states_before = w.world.states.count;
  struct CASE {
    const char* name;
    const char* state;
    STATE* expected;  // null: a new state
    const char* new_state_name;
  };
  const CASE cases[] = {
      {"Matanzas", "la habana", w.havana_province, nullptr},
      {"Cardenas", "", nullptr, "Cuba"},
      {"Trinidad", "Sancti Spiritus", nullptr, "Sancti Spiritus"},
  };
  int32 id = 100;
  for (const CASE& c : cases) {
    BYTES b;
    b.i32(++id).text(c.name).text(c.state).f64(23.0).f64(-81.5).i32(5000);
    MEMORY_DEVICE device(b.s);
    auto* city = new CITY;
    city->nation = w.cuba;
    ASSERT_TRUE(city->read_version(&device, 1)) << c.name;
    ASSERT_EQ(w.world.find_city(id), city) << c.name;
    ASSERT_NE(city->state, nullptr);
    if (c.expected)
      EXPECT_EQ(city->state, c.expected) << c.name;
    else
      EXPECT_STREQ(city->state->name.c_str(), c.new_state_name) << c.name;
    EXPECT_EQ(city->state->nation, w.cuba);
    EXPECT_GE(city->state->population, 5000);
    EXPECT_NE(w.cuba->cities.index_of(city), -1);
  }
  EXPECT_EQ(w.world.states.count, states_before + 2);
}

TEST(Region, ListsMembershipAndLookups)
{
  SMALL_WORLD w;
  REGION region;
  region.add_nation_id(w.cuba->id);
  region.add_nation_id(w.cuba->id);
  region.add_state_id(w.texas->id);
  region.add_city_id(w.havana->id);
  EXPECT_EQ(region.nation_ids.size(), 1u);
  EXPECT_EQ(region.get_nation(0), w.cuba);
  EXPECT_EQ(region.get_state(0), w.texas);
  EXPECT_EQ(region.get_city(0), w.havana);
  EXPECT_EQ(region.get_nation(1), nullptr);
  EXPECT_EQ(region.get_state(-1), nullptr);

  struct CASE {
    int32 nation, second_nation, birth_city;
    bool inside;
  };
  const CASE cases[] = {
      {w.cuba->id, 0, 0, true},
      {w.usa->id, w.cuba->id, 0, true},
      {w.usa->id, 0, w.houston->id, true},   // Texas is listed
      {99, 0, 0, false},
      {99, 0, 12345, false},                  // unknown birth city
  };
  for (const CASE& c : cases) {
    PERSON person;
    person.nation_id = c.nation;
    person.second_nation_id = c.second_nation;
    person.city_of_birth_id = c.birth_city;
    EXPECT_EQ(region.contains_person(&person), c.inside)
        << c.nation << "/" << c.second_nation << "/" << c.birth_city;
  }

  REGION copy;
  copy.add_city_id(999);
  REGION duplicated;
  duplicated.state_ids = {4, 4, 5};
  duplicated.sort_order = 3;
  duplicated.name.set("Dup");
  copy.copy_from(duplicated);
  EXPECT_EQ(copy.state_ids, (std::vector<int32>{4, 5}));
  EXPECT_TRUE(copy.city_ids.empty());
  EXPECT_EQ(copy.sort_order, 3);
}

TEST(Region, AutomaticRegionsSortFirstAfterWriting)
{
  REGION exact;
  exact.name.set("auto-region: vavuderu quality 3 nations");
  REGION at_least;
  at_least.name.set("AUTO-REGION: Vavuderu Quality 2+ Nations");
  REGION plain;
  plain.name.set("AUTO-REGION: something else");
  EXPECT_TRUE(exact.is_auto_region(false));
  EXPECT_FALSE(exact.is_auto_region(true));
  EXPECT_EQ(exact.get_auto_region_quality(false), 3);
  EXPECT_TRUE(at_least.is_auto_region(true));
  EXPECT_EQ(at_least.get_auto_region_quality(true), 2);
  EXPECT_FALSE(plain.is_auto_region(false) || plain.is_auto_region(true));

  for (REGION* region : {&exact, &at_least, &plain})
    bytes_of(*region);
  EXPECT_EQ(exact.sort_order, -1);
  EXPECT_EQ(at_least.sort_order, -1);
  EXPECT_EQ(plain.sort_order, 0);
}

TEST(Distance, MilesBetweenPoints)
{
  EXPECT_EQ(get_distance_miles(0, 0, 40, -74), 1099);
  EXPECT_EQ(get_distance_miles(40, -74, 0, 0), 1099);
  // Across the date line the difference is taken the short way round (2 pi
  // less the 340 degrees in radians of the 3.142 factor).
  const double r = 3956.270380975105;
  const double dlon = 2 * M_PI - 340 * 3.142 / 180;
  const int expected = static_cast<int>(r * std::cos(10 * 3.142 / 180) * dlon);
  EXPECT_EQ(get_distance_miles(10, 170, 10, -170), expected);
  EXPECT_EQ(get_distance_miles(10, -170, 10, 170), expected);
  EXPECT_NEAR(expected, get_distance_miles(10, 0, 10, 20), 10);
  // One degree of latitude with the 3.142 factor.
  EXPECT_EQ(get_distance_miles(1, 1, 2, 1), static_cast<int>(3956.270380975105 * 3.142 / 180));
  const int ny_la = get_distance_miles(40.7128, -74.0060, 34.0522, -118.2437);
  EXPECT_GT(ny_la, 2300);
  EXPECT_LT(ny_la, 2600);
}
