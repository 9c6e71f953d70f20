// world_default.xml: the reader's rules (version gate, languages, thresholds,
// capitals, populations, regions, Korean texts), malformed files, and the
// project's own file loaded in full.
#include <gtest/gtest.h>

#include <string>

#include "date_texts.h"
#include "geography.h"
#include "nation.h"
#include "support/model_test_support.h"
#include "translation.h"
#include "world.h"
#include "world_geography_file.h"


namespace {

struct GEO_FILE {
  MODEL_TEST_FOLDERS folders;
  WORLD world;
  std::string dir = folders.cust_data() + "/database";

  GEO_FILE() { MODEL_TEST_FOLDERS::folder_at(dir); }
  void put(const std::string& xml) { write_file_bytes(dir + "/world_default.xml", xml); }
  // The whole geography of the text at the given world size.
  bool import(const std::string& xml, int32 size = 0)
  {
    put(xml);
    return world.import_geography(size);
  }
  NATION* nation(int32 id) const { return world.get_nation(id); }
  REGION* region(int i) const { return static_cast<REGION*>(world.regions.get(i)); }
  WORLD_LANGUAGE* language(int i) const { return static_cast<WORLD_LANGUAGE*>(world.languages.get(i)); }
};

const char* const HEAD = "<WORLD version=\"3\">\n";

}  // namespace

TEST(WorldGeography, OldOrMissingVersionIgnoresTheRest)
{
  for (const char* world_tag : {"<WORLD version=\"2\">", "<WORLD>"}) {
    GEO_FILE f;
    std::string xml = std::string(world_tag) +
                      "<ETHNICITY id=\"1\" name=\"English\"/>"
                      "<CONTINENT id=\"1\" name=\"Europe\"/></WORLD>";
    EXPECT_FALSE(f.import(xml)) << world_tag;
    EXPECT_EQ(f.world.languages.count, 0) << world_tag;
    EXPECT_EQ(f.world.continents.count, 0) << world_tag;
  }
}

TEST(WorldGeography, LanguagesAndTheirShares)
{
  GEO_FILE f;
  f.put(std::string(HEAD) +
        "<ETHNICITY id=\"3\" name=\"Zulu\" african=\"900\" caucasian=\"100\"/>"
        "<ethnicity ID=\"1\" NAME=\"Hispanic\" hispanic=\"700\"/>"
        "<ETHNICITY id=\"-1\" name=\"Dropped\"/>"
        "<ETHNICITY id=\"4\" name=\"\"/>"
        "<ETHNICITY id=\"3\" name=\"Afrikaans\" caucasian=\"1000\"/>"
        "<CONTINENT id=\"1\" name=\"Africa\"/></WORLD>");
  ASSERT_TRUE(f.world.import_languages());
  ASSERT_EQ(f.world.languages.count, 2);
  EXPECT_STREQ(f.language(0)->name.c_str(), "Afrikaans") << "renamed, then sorted by name";
  EXPECT_STREQ(f.language(1)->name.c_str(), "Hispanic");
  EXPECT_EQ(hispanic_language_id, 1);
  ASSERT_EQ(f.world.ethnicities.count, 2);
  auto* shares = static_cast<PERSON_ETHNICITY*>(f.world.ethnicities.get(0));
  EXPECT_EQ(shares->id, 3);
  EXPECT_EQ(shares->african, 0) << "the second element overwrites all five shares";
  EXPECT_EQ(shares->caucasian, 1000);
  EXPECT_EQ(f.world.continents.count, 0) << "languages only";
}

TEST(WorldGeography, MissingFileReadsNothing)
{
  GEO_FILE f;
  BOX_CAPTURE boxes;
  EXPECT_FALSE(f.world.import_languages());
  EXPECT_FALSE(f.world.import_geography(0));
  EXPECT_EQ(f.world.languages.count, 0);
  EXPECT_TRUE(BOX_CAPTURE::texts().empty());
}

TEST(WorldGeography, ThresholdsAndCapitals)
{
  // World size 1, quality 1: cities need 50000 people unless they are the capital.
  const std::string xml = std::string(HEAD) +
      "<CONTINENT id=\"1\" name=\"Somewhere\">"
      "<NATION id=\"1\" name=\"Alpha\" bbqual=\"1\" capid=\"12\">"
      "<STATE id=\"1\" name=\"North\">"
      "<CITY id=\"10\" name=\"Big\" pop=\"60000\"/>"
      "<CITY id=\"11\" name=\"Small\" pop=\"40000\"/>"
      "<CITY id=\"12\" name=\"Capital\" pop=\"40000\"/>"
      "<CITY id=\"13\" name=\"Late\" pop=\"40000\"/>"
      "<CAPITAL id=\"13\"/>"
      "</STATE></NATION>"
      "<NATION id=\"2\" name=\"Beta\" bbqual=\"6\" capid=\"20\">"
      "<STATE id=\"2\" name=\"Lost\"><CITY id=\"20\" name=\"Gone\" pop=\"900000\"/></STATE></NATION>"
      "<NATION id=\"3\" name=\"Gamma\" bbqual=\"0\" capid=\"31\">"
      "<STATE id=\"3\" name=\"Tiny\"><CITY id=\"30\" name=\"Village\" pop=\"500\"/></STATE></NATION>"
      "<NATION id=\"4\" name=\"Delta\" bbqual=\"5\">"
      "<STATE id=\"4\" name=\"Only\"><CITY id=\"40\" name=\"Town\" pop=\"500\"/></STATE></NATION>"
      "</CONTINENT></WORLD>";
  GEO_FILE f;
  ASSERT_TRUE(f.import(xml, 1));
  NATION* alpha = f.nation(1);
  ASSERT_NE(alpha, nullptr);
  EXPECT_NE(f.world.find_city(10), nullptr);
  EXPECT_EQ(f.world.find_city(11), nullptr);
  EXPECT_NE(f.world.find_city(12), nullptr) << "the capital is kept whatever its size";
  EXPECT_EQ(f.world.find_city(13), nullptr) << "a later CAPITAL element does not save it";
  EXPECT_EQ(alpha->capital_id, 13);
  EXPECT_EQ(f.nation(2), nullptr) << "quality 6 is dropped";
  EXPECT_EQ(f.world.find_city(20), nullptr);
  // Gamma kept no city, Delta has no capital: neither is registered, and
  // their states and cities leave the world with them.
  EXPECT_EQ(f.nation(3), nullptr);
  EXPECT_EQ(f.nation(4), nullptr);
  EXPECT_EQ(f.world.find_city(40), nullptr);
  EXPECT_EQ(f.world.nations.count, 1);
  EXPECT_EQ(f.world.states.count, 1);
  EXPECT_EQ(f.world.cities.count, 2);
  for (int i = 0; i < f.world.cities.count; ++i)
    EXPECT_EQ(static_cast<CITY*>(f.world.cities.get(i))->nation, alpha);
}

TEST(WorldGeography, CitiesWithoutIdsAreNotTakenForAnUnknownCapital)
{
  // Before its capital is known a nation's capital_id is 0; a city without an
  // id must still meet the threshold.
  GEO_FILE f;
  ASSERT_TRUE(f.import(std::string(HEAD) +
                       "<NATION id=\"1\" name=\"Alpha\" bbqual=\"1\">"
                       "<STATE name=\"North\"><CITY name=\"Tiny\" pop=\"5\"/>"
                       "<CITY name=\"Large\" pop=\"90000\"/></STATE>"
                       "<CAPITAL id=\"1\"/></NATION></WORLD>",
                       1));
  ASSERT_EQ(f.world.cities.count, 1);
  EXPECT_STREQ(static_cast<CITY*>(f.world.cities.get(0))->name.c_str(), "Large");
}

TEST(WorldGeography, PopulationsIdsAbbreviationsAndLanguages)
{
  GEO_FILE f;
  ASSERT_TRUE(f.import(std::string(HEAD) +
      "<ETHNICITY id=\"0\" name=\"English\"/><ETHNICITY id=\"2\" name=\"Hispanic\"/>"
      "<CONTINENT name=\"North America\" etid=\"0\"><ETHN_PCT etid=\"0\" pct=\"100\"/>"
      "<NATION id=\"5\" name=\"United States\" bbqual=\"5\" capid=\"7\" etid=\"0\" time_zone=\"-15\""
      " second_nation_rand=\"150\" this_is_the_usa=\"1\" observes_dst=\"2\">"
      "<ETHN_PCT etid=\"2\" pct=\"20\"/><ETHN_PCT etid=\"3\" pct=\"0\"/>"
      "<SECOND_NATIONS id=\"6\" pct=\"4.5\" use_name=\"1\"/><SECOND_NATIONS id=\"7\" pct=\"0\"/>"
      "<STATE name=\"Illinois\" time_zone=\"-6\" observes_dst=\"1\">"
      "<CITY id=\"7\" name=\"Springfield\" pop=\"100\" altitude=\"259\"><ETHN_PCT etid=\"2\" pct=\"5\"/></CITY>"
      "<CITY name=\"Chicago\" pop=\"900\" lat=\"41.88\" long=\"-87.63\" time_zone=\"-5.5\"/>"
      "<CITY name=\"Hamlet\" pop=\"3\"/>"
      "</STATE>"
      "<STATE name=\"Ohio\" pop=\"50\"><CITY name=\"Dayton\" pop=\"400\"/></STATE>"
      "</NATION></CONTINENT></WORLD>"));
  NATION* usa = f.nation(5);
  ASSERT_NE(usa, nullptr);
  EXPECT_EQ(usa->time_zone, TIME_ZONE_NOT_SET);
  EXPECT_FALSE(usa->observes_dst) << "flags are true only for 1";
  EXPECT_TRUE(usa->this_is_the_usa);
  EXPECT_EQ(usa->second_nation_rand, 150) << "a nation's own value is not range-checked";
  ASSERT_EQ(usa->second_nations.count, 1);
  EXPECT_EQ(usa->get_second_nation(0)->use_name, 1);
  EXPECT_EQ(usa->language_shares->main_language_id, 0) << "its etid was added at 100";
  EXPECT_STREQ(usa->abbreviation.c_str(), "UNI");
  EXPECT_STREQ(usa->untranslated_abbreviation.c_str(), "UNI");
  EXPECT_STREQ(usa->short_name.c_str(), "United States");
  EXPECT_EQ(usa->continent, static_cast<CONTINENT*>(f.world.continents.get(0)));

  // Cities: ids after the highest given one, the smallest raised to 10.
  CITY* springfield = f.world.find_city(7);
  ASSERT_NE(springfield, nullptr);
  EXPECT_STREQ(springfield->abbreviation.c_str(), "SPR");
  EXPECT_EQ(springfield->altitude, 3) << "low 8 bits of 259";
  EXPECT_EQ(springfield->language_shares->main_language_id, 2);
  CITY* chicago = f.world.find_city(8);
  ASSERT_NE(chicago, nullptr);
  EXPECT_STREQ(chicago->name.c_str(), "Chicago");
  EXPECT_EQ(chicago->get_time_zone(), -5.5f);
  CITY* hamlet = f.world.find_city(9);
  ASSERT_NE(hamlet, nullptr);
  EXPECT_EQ(hamlet->population, 10);
  EXPECT_EQ(springfield->get_time_zone(), -6.0f) << "falls back to the state";

  STATE* illinois = springfield->state;
  EXPECT_EQ(illinois->id, 1);
  EXPECT_EQ(illinois->population, static_cast<int32>(1010 * 1.3));
  STATE* ohio = f.world.find_city(10)->state;
  EXPECT_EQ(ohio->id, 2);
  EXPECT_EQ(ohio->population, 400) << "raised to its cities' sum";
  EXPECT_EQ(usa->city_population, 1410);
  EXPECT_EQ(usa->population, static_cast<int32>(1410 * 1.3));
  EXPECT_EQ(usa->cities.count, 4);
}

TEST(WorldGeography, WorldRandRangeAndKoreanTexts)
{
  const std::string xml =
      "<WORLD version=\"3\" second_nation_rand=\"150\">"
      "<NATION id=\"1\" name=\"Japan\" name_korean=\"  KR Japan \" abbr=\"JPN\" abbr_korean=\"  \" capid=\"1\">"
      "<STATE name=\"Tokyo\" name_korean=\"KR Tokyo\"><CITY id=\"1\" name=\"Tokyo\" pop=\"100\"/></STATE>"
      "</NATION></WORLD>";
  {
    GEO_FILE f;
    ASSERT_TRUE(f.import(xml));
    NATION* japan = f.nation(1);
    ASSERT_NE(japan, nullptr);
    EXPECT_EQ(japan->second_nation_rand, 0.25);
    EXPECT_STREQ(japan->name.c_str(), "Japan");
  }
  const int32 saved = language;
  language = LANGUAGE_KOREAN;
  {
    GEO_FILE f;
    ASSERT_TRUE(f.import(xml));
    NATION* japan = f.nation(1);
    ASSERT_NE(japan, nullptr);
    EXPECT_STREQ(japan->name.c_str(), "KR Japan") << "trimmed";
    EXPECT_STREQ(japan->untranslated_name.c_str(), "Japan");
    EXPECT_STREQ(japan->abbreviation.c_str(), "JPN") << "an empty Korean text keeps the base";
    EXPECT_STREQ(f.world.find_city(1)->state->name.c_str(), "KR Tokyo");
  }
  language = saved;
}

TEST(WorldGeography, RegionsAndAutomaticRegions)
{
  GEO_FILE f;
  ASSERT_TRUE(f.import(std::string(HEAD) +
      "<NATION id=\"1\" name=\"Alpha\" bbqual=\"2\" capid=\"1\">"
      "<STATE name=\"A\"><CITY id=\"1\" name=\"A1\"/></STATE></NATION>"
      "<NATION id=\"2\" name=\"Beta\" bbqual=\"4\" capid=\"2\">"
      "<STATE name=\"B\"><CITY id=\"2\" name=\"B1\"/></STATE></NATION>"
      "<REGION name=\"Empty\"/>"
      "<REGION name=\"auto-region: vavuderu quality 2+ nations\"/>"
      "<REGION name=\"AUTO-REGION: Vavuderu Quality 4 Nations\" sort_order=\"-2\"/>"
      "<REGION name=\"Mixed\" sort_order=\"3\"><REGION_STATE id=\"2\"/><REGION_STATE id=\"2\"/>"
      "<REGION_NATION id=\"1\"/><REGION_CITY id=\"2\"/></REGION>"
      "</WORLD>"));
  ASSERT_EQ(f.world.regions.count, 3) << "the empty plain region is dropped";
  // Sorted by sort order, then name.
  EXPECT_STREQ(f.region(0)->name.c_str(), "AUTO-REGION: Vavuderu Quality 4 Nations");
  EXPECT_EQ(f.region(0)->nation_ids, (std::vector<int32>{2}));
  EXPECT_EQ(f.region(1)->nation_ids, (std::vector<int32>{1, 2}));
  REGION* mixed = f.region(2);
  EXPECT_EQ(mixed->state_ids, (std::vector<int32>{2}));
  EXPECT_STREQ(mixed->abbreviation.c_str(), "MIX");
  WORLD* previous = set_geography_world(&f.world);
  EXPECT_EQ(mixed->get_city(0), f.world.find_city(2));
  set_geography_world(previous);
  EXPECT_GE(mixed->population, f.nation(1)->population) << "at least its members' people";
}

TEST(WorldGeography, MalformedFileReportsTheLineAndKeepsWhatWasRead)
{
  GEO_FILE f;
  BOX_CAPTURE boxes;
  set_population_thresholds(0);
  const std::string xml = std::string(HEAD) +
      "<ETHNICITY id=\"1\" name=\"English\"/>\n"
      "<NATION id=\"1\" name=\"Alpha\" capid=\"1\">\n"
      "<STATE name=\"A\"><CITY id=\"1\" name=\"A1\"/></STATE>\n"
      "<CITY id=\"2\" name=\"Broken\" pop=\"5\"</NATION></WORLD>\n";
  f.put(xml);
  FOLDER folder = MODEL_TEST_FOLDERS::folder_at(f.dir);
  {
    WORLD_GEO_XML_PARSER parser(&f.world, false, false);
    EXPECT_FALSE(parser.parse_file(&folder, WORLD_DEFAULT_FILE_NAME));
    EXPECT_TRUE(parser.had_xml_error());
    EXPECT_NE(std::string(parser.get_error_text()).find(" at line 5"), std::string::npos)
        << parser.get_error_text();
    parser.finish();
  }
  ASSERT_FALSE(BOX_CAPTURE::texts().empty());
  EXPECT_NE(BOX_CAPTURE::texts()[0].find("XML parsing error"), std::string::npos);
  EXPECT_EQ(f.world.languages.count, 1) << "what came before the error stays";
  EXPECT_EQ(f.world.nations.count, 0) << "the open nation is dropped";
  EXPECT_EQ(f.world.cities.count, 0) << "with the cities registered under it";
  EXPECT_EQ(f.world.states.count, 0);

  // Through the import routines the same file fails.
  WORLD other;
  EXPECT_FALSE(other.import_geography(0));
  EXPECT_FALSE(other.import_languages());
  EXPECT_EQ(other.languages.count, 1) << "the languages before the error stay";
}

TEST(WorldGeography, TheDefaultFileLoads)
{
  GEO_FILE f;
  const std::string source = read_file_bytes(std::string(VARO_SOURCE_DIR) + "/data/database/world_default.xml");
  ASSERT_FALSE(source.empty());
  ASSERT_TRUE(f.import(source, 0));
  EXPECT_EQ(f.world.languages.count, 16);
  EXPECT_EQ(f.world.continents.count, 6);
  EXPECT_EQ(f.world.nations.count, 31);
  EXPECT_EQ(f.world.states.count, 252);
  EXPECT_EQ(f.world.cities.count, 574);
  EXPECT_EQ(f.world.regions.count, 20);
  EXPECT_EQ(f.world.nations_sorted_by_name, 1);
  EXPECT_GE(hispanic_language_id, 0);
  EXPECT_GE(japanese_language_id, 0);
  EXPECT_GE(korean_language_id, 0);

  int usa = 0;
  for (int i = 0; i < f.world.nations.count; ++i) {
    auto* nation = static_cast<NATION*>(f.world.nations.get(i));
    CITY* capital = f.world.find_city(nation->capital_id, nation);
    ASSERT_NE(capital, nullptr) << nation->name.c_str();
    EXPECT_GE(nation->baseball_quality, 0);
    EXPECT_LE(nation->baseball_quality, 5);
    EXPECT_GE(nation->population, nation->city_population);
    EXPECT_NE(nation->continent, nullptr) << nation->name.c_str();
    usa += nation->this_is_the_usa;
  }
  EXPECT_EQ(usa, 1);
  for (int i = 0; i < f.world.cities.count; ++i) {
    auto* city = static_cast<CITY*>(f.world.cities.get(i));
    ASSERT_NE(city->state, nullptr) << city->name.c_str();
    ASSERT_NE(city->nation, nullptr) << city->name.c_str();
    EXPECT_TRUE(is_valid_time_zone(city->time_zone) || is_valid_time_zone(city->state->time_zone) ||
                is_valid_time_zone(city->nation->time_zone))
        << city->name.c_str();
    EXPECT_FALSE(city->latitude == 0 && city->longitude == 0) << city->name.c_str();
  }
  NATION* japan = f.world.find_nation_by_name("Japan");
  ASSERT_NE(japan, nullptr);
  EXPECT_EQ(japan->get_language_id(), japanese_language_id);
  for (int i = 0; i < f.world.regions.count; ++i) {
    auto* region = static_cast<REGION*>(f.world.regions.get(i));
    if (region->is_auto_region(false) || region->is_auto_region(true))
      continue;
    EXPECT_FALSE(region->state_ids.empty() && region->nation_ids.empty()) << region->name.c_str();
  }

  // A larger world size keeps fewer cities, but every capital.
  GEO_FILE small;
  ASSERT_TRUE(small.import(source, 2));
  EXPECT_EQ(small.world.nations.count, 31);
  EXPECT_LT(small.world.cities.count, 574);
  for (int i = 0; i < small.world.nations.count; ++i) {
    auto* nation = static_cast<NATION*>(small.world.nations.get(i));
    EXPECT_NE(small.world.find_city(nation->capital_id, nation), nullptr) << nation->name.c_str();
  }
}
