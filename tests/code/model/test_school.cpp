// SCHOOL: the saved form with its older version, and the schools.xml reader
// (levels, Korean texts, repeated ids, open schools, XML errors).
#include <gtest/gtest.h>

#include <string>

#include "database.h"
#include "date_texts.h"
#include "school.h"
#include "support/model_test_support.h"
#include "support/record_io_support.h"
#include "translation.h"
#include "world.h"
#include "support/record_io_support.h"


namespace {

struct SCHOOL_FILE {
  MODEL_TEST_FOLDERS folders;
  DATABASE db{"schools"};
  WORLD world;

  // Reads the text as schools.xml in $MYCUSTDATA/database.
  bool read(const std::string& xml, bool korean = false)
  {
    const std::string dir = folders.cust_data() + "/database";
    FOLDER folder = MODEL_TEST_FOLDERS::folder_at(dir);
    write_file_bytes(dir + "/schools.xml", xml);
    return read_schools_file(&db, &world, &folder, "schools.xml", korean);
  }
  SCHOOL* school(int i) const { return static_cast<SCHOOL*>(world.schools.get(i)); }
};



}  // namespace

TEST(School, SavedFormRoundTripsAndReadsVersion2)
{
  SCHOOL school;
  school.id = 1201;
  school.name.set("Lakeview College");
  school.city.set("Lakeview");
  school.state_abbr.set("OR");
  school.nickname.set("Herons");
  school.association.set("NJCAA");
  school.conference.set("Northwest");
  school.is_college = 1;
  school.is_junior_college = 1;
  school.lat = 42.19;
  school.lng = -120.35;
  school.comp = 3;
  school.freq = 9;
  school.nid = 1;
  school.other_value = -4;
  const std::string bytes = bytes_of(school);
  // The stored bytes as the separate reader and writer wrote them.
  EXPECT_EQ(hex_of(bytes), "b1040000100000004c616b657669657720436f6c6c656765080000004c616b6576696577020000004f52060000004865"
        "726f6e7301b81e85eb511845406666666666165ec0030901000000fcffffff050000004e4a434141090000004e6f7274"
        "687765737401");
  MEMORY_DEVICE device(bytes);
  SCHOOL read;
  ASSERT_TRUE(read.get_from_data_device(&device));
  EXPECT_EQ(bytes_of(read), bytes);
  EXPECT_EQ(read.other_value, -4);
  EXPECT_TRUE(read.is_junior());

  // Version 2 has no junior-college byte.
  MEMORY_DEVICE old(bytes.substr(0, bytes.size() - 1));
  SCHOOL v2;
  v2.is_junior_college = 1;
  ASSERT_TRUE(v2.read_version(&old, 2));
  EXPECT_EQ(v2.is_junior_college, 0);
  EXPECT_EQ(old.pos, static_cast<int64>(bytes.size() - 1));

  EXPECT_EQ(first_accepted_prefix(bytes,
                                  [](DATA_DEVICE* d) {
                                    SCHOOL partial;
                                    return partial.get_from_data_device(d);
                                  }),
            -1);
}

TEST(SchoolsParser, LevelsNamesAndRepeatedIds)
{
  SCHOOL_FILE f;
  ASSERT_TRUE(f.read(
      "<SCHOOLS>"
      "<SCHOOL id=\"1\" type=\"2\" comp=\"260\" freq=\"4\" lat=\"40.5\" lng=\"-75.25\" nid=\"1\" cid=\"9\" sid=\"3\">"
      "<NAME>Valley </NAME><name>Junior College</name><CITY>Easton</CITY><STATE_ABBR>PA</STATE_ABBR>"
      "<NICK>Owls</NICK><ASSO>NJCAA</ASSO><CONF>East</CONF></SCHOOL>"
      "<SCHOOL id=\"2\" type=\"1\"><NAME>State University</NAME></SCHOOL>"
      "<SCHOOL id=\"3\" type=\"7\" size=\"big\"><NAME>Central High</NAME></SCHOOL>"
      "<SCHOOL id=\"4\"><CITY>Nameless</CITY></SCHOOL>"
      "<SCHOOL id=\"2\" type=\"0\"><NAME>State High</NAME></SCHOOL>"
      "</SCHOOLS>"));
  ASSERT_EQ(f.world.schools.count, 3);
  SCHOOL* jc = f.school(0);
  EXPECT_STREQ(jc->name.c_str(), "Valley Junior College") << "chunks and case-insensitive tags join";
  EXPECT_TRUE(jc->is_college && jc->is_junior_college);
  EXPECT_EQ(jc->comp, 4) << "low byte kept";
  EXPECT_EQ(jc->lng, -75.25);
  EXPECT_STREQ(jc->conference.c_str(), "East");
  SCHOOL* second = f.school(1);
  EXPECT_EQ(second->id, 2);
  EXPECT_STREQ(second->name.c_str(), "State High") << "a repeated id takes the later values";
  EXPECT_TRUE(second->is_high_school());
  EXPECT_TRUE(f.school(2)->is_high_school());
}

TEST(SchoolsParser, OpenSchoolIsFinishedByTheNext)
{
  SCHOOL_FILE f;
  ASSERT_TRUE(f.read("<SCHOOLS><SCHOOL id=\"5\"><NAME>First</NAME>"
                     "<SCHOOL id=\"6\"><NAME>Second</NAME></SCHOOL></SCHOOL></SCHOOLS>"));
  ASSERT_EQ(f.world.schools.count, 2);
  EXPECT_STREQ(f.school(0)->name.c_str(), "First");
  EXPECT_STREQ(f.school(1)->name.c_str(), "Second");
}

TEST(SchoolsParser, KoreanTexts)
{
  const std::string xml =
      "<SCHOOLS><SCHOOL id=\"8\"><NAME_KOREAN>KR Name</NAME_KOREAN><NICK>Tigers</NICK>"
      "<NICK_KOREAN>KR Tigers</NICK_KOREAN></SCHOOL></SCHOOLS>";
  {
    SCHOOL_FILE f;
    ASSERT_TRUE(f.read(xml, false));
    EXPECT_EQ(f.world.schools.count, 0) << "outside Korean mode the school has no name";
  }
  const int32 saved_language = language;
  language = LANGUAGE_KOREAN;
  {
    SCHOOL_FILE f;
    ASSERT_TRUE(f.read(xml, true));
    ASSERT_EQ(f.world.schools.count, 1);
    EXPECT_STREQ(f.school(0)->name.c_str(), "KR Name");
    EXPECT_STREQ(f.school(0)->nickname.c_str(), "KR Tigers") << "the Korean text is preferred";
  }
  language = saved_language;
}

TEST(SchoolsParser, MalformedFileReportsTheLine)
{
  SCHOOL_FILE f;
  BOX_CAPTURE boxes;
  EXPECT_FALSE(f.read("<SCHOOLS>\n<SCHOOL id=\"1\"><NAME>Kept</NAME></SCHOOL>\n<SCHOOL id=\"2\">\n</NAME></SCHOOLS>"));
  ASSERT_FALSE(BOX_CAPTURE::texts().empty());
  EXPECT_NE(BOX_CAPTURE::texts()[0].find("XML parsing error"), std::string::npos);
  EXPECT_EQ(f.world.schools.count, 1) << "schools before the error stay";
}

TEST(SchoolsParser, ConstructSchoolsClearsAndResetsPlayers)
{
  MODEL_TEST_FOLDERS folders;
  const std::string dir = folders.cust_data() + "/database";
  MODEL_TEST_FOLDERS::folder_at(dir);
  write_file_bytes(dir + "/schools.xml", "<SCHOOLS><SCHOOL id=\"3\"><NAME>Only</NAME></SCHOOL></SCHOOLS>");
  DATABASE db("schools");
  db.world = new WORLD(&db);
  auto* old = new SCHOOL;
  old->id = 99;
  old->name.set("Gone");
  db.world->schools.add(old);
  ASSERT_TRUE(construct_schools(&db, true, nullptr));
  ASSERT_EQ(db.world->schools.count, 1);
  EXPECT_EQ(static_cast<SCHOOL*>(db.world->schools.get(0))->id, 3);
}

TEST(SchoolsParser, TheDefaultFileLoads)
{
  SCHOOL_FILE f;
  const std::string source = read_file_bytes(std::string(VARO_SOURCE_DIR) + "/data/database/schools.xml");
  ASSERT_TRUE(f.read(source));
  ASSERT_EQ(f.world.schools.count, 32);
  int junior = 0;
  for (int i = 0; i < f.world.schools.count; ++i) {
    SCHOOL* school = f.school(i);
    EXPECT_TRUE(school->is_college) << school->name.c_str();
    EXPECT_FALSE(school->city.is_empty() || school->nickname.is_empty() || school->conference.is_empty());
    EXPECT_EQ(school->nid, 1);
    EXPECT_FALSE(school->lat == 0 || school->lng == 0);
    junior += school->is_junior_college;
  }
  EXPECT_EQ(junior, 5);
  EXPECT_STREQ(f.school(4)->name.c_str(), "Texas A&M University");
}
