// PERSON: the stored person part (compact form and the older plain forms),
// age, loans, personality codes and deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "person.h"
#include "support/record_io_support.h"

namespace {

// Reads bytes at a version into a fresh person.
bool read_person(const std::string& bytes, int32 version, PERSON& p)
{
  MEMORY_DEVICE in(bytes);
  return p.read_person_part(&in, version);
}

void fill_person(PERSON& p)
{
  p.id = 17;
  p.first_name_id = 3;
  p.last_name_id = 4;
  p.nick_name_id = 5;
  p.gender = 1;
  p.date_of_birth.set(29, 2, 1996);
  p.retired = true;
  p.free_agent = true;
  p.needs_report_update = false;
  p.league_id = 100;
  p.last_league_id = 101;
  p.home_league_id = 102;
  p.loan_league_id = 103;
  p.team_id = 7;
  p.last_team_id = 8;
  p.organization_id = 9;
  p.last_organization_id = 10;
  p.loan_team_id = 11;
  p.nation_id = 44;
  p.second_nation_id = 45;
  p.city_of_birth_id = 1234;
  p.language_ids[0] = 2;
  p.language_ids[1] = 6;
  p.age = 30;
  p.bats = 3;
  p.throws = 2;
  p.weight = 210;
  p.height = 188;
  p.weight_change = -12;
  p.uniform_number = 42;
  p.experience = 9;
  p.picture_source = PICTURE_SOURCE_PHOTO;
  p.picture_locked = true;
  p.person_type = PERSON_TYPE_COACH;
  uint8 v = 1;
  for (uint8* f : {&p.personality_greed, &p.personality_loyalty, &p.personality_48,
                   &p.personality_play_for_winner, &p.personality_50, &p.personality_work_ethic,
                   &p.personality_adaptability, &p.personality_intelligence, &p.personality_51,
                   &p.personality_leader, &p.personality_52, &p.personality_53, &p.personality_54,
                   &p.personality_55})
    *f = v++ * 11;
  p.deleted = true;
  p.facial_type = 5;
}

// The fixed part of the compact form: 4+4+4+7+2+4+2+4+2+2+1+1+14+4 bytes.
constexpr size_t kFixedBytes = 55;

}  // namespace

TEST(Person, CompactFormRoundTripsByteForByte)
{
  PERSON defaults;
  PERSON full;
  fill_person(full);
  PERSON odd;  // the block's defaults differ from the constructor's here
  odd.language_ids[0] = -1;
  odd.language_ids[1] = -1;
  odd.bats = 0;
  odd.throws = 0;
  for (PERSON* p : {&defaults, &full, &odd}) {
    const std::string first = bytes_of(*p);
    PERSON back;
    ASSERT_TRUE(read_person(first, PERSON_VERSION, back));
    EXPECT_EQ(bytes_of(back), first);
  }
  PERSON back;
  ASSERT_TRUE(read_person(bytes_of(full), PERSON_VERSION, back));
  EXPECT_EQ(back.weight_change, -12);
  EXPECT_EQ(back.language_ids[1], 6);
  EXPECT_EQ(back.personality_55, 14 * 11);
  EXPECT_EQ(back.date_of_birth.day, 29);
  EXPECT_TRUE(back.deleted && back.retired && back.free_agent && back.picture_locked);
  EXPECT_FALSE(back.needs_report_update);
}

TEST(Person, DefaultsStoreOnlyTheFixedPartAndZeroBits)
{
  PERSON p;
  p.needs_report_update = false;
  p.bats = 1;  // the block's defaults
  p.throws = 1;
  p.language_ids[0] = 0;
  std::string bytes = bytes_of(p);
  ASSERT_EQ(bytes.size(), kFixedBytes + 3);
  EXPECT_EQ(bytes.substr(kFixedBytes), std::string(3, '\0'));

  p.needs_report_update = true;  // bit 18 (index 17)
  bytes = bytes_of(p);
  ASSERT_EQ(bytes.size(), kFixedBytes + 3);
  EXPECT_EQ(static_cast<uint8>(bytes[kFixedBytes + 2]), 0x02);
}

TEST(Person, LanguageAndHandsAgainstTheBlockDefaults)
{
  PERSON p;
  p.needs_report_update = false;
  p.language_ids[0] = -1;
  p.language_ids[1] = -1;
  p.bats = 0;
  p.throws = 0;
  const std::string bytes = bytes_of(p);
  // Bits 13, 15 and 16 (indexes 12, 14, 15) set, bit 14 not.
  EXPECT_EQ(static_cast<uint8>(bytes[kFixedBytes + 1]), (1 << 4) | (1 << 6) | (1 << 7));
  EXPECT_EQ(bytes.size(), kFixedBytes + 3 + 2 + 1 + 1);
  PERSON back;
  back.language_ids[1] = 5;
  ASSERT_TRUE(read_person(bytes, PERSON_VERSION, back));
  EXPECT_EQ(back.language_ids[0], -1);
  EXPECT_EQ(back.language_ids[1], -1) << "an absent field takes the block's default";
  EXPECT_EQ(back.bats, 0);
  EXPECT_EQ(back.throws, 0);
}

TEST(Person, NarrowedAndCheckedFields)
{
  PERSON p;
  p.picture_source = 259;
  p.facial_type = 9;
  PERSON back;
  ASSERT_TRUE(read_person(bytes_of(p), PERSON_VERSION, back));
  EXPECT_EQ(back.picture_source, 3);
  EXPECT_EQ(back.facial_type, 0);

  p.facial_type = -1;
  ASSERT_TRUE(read_person(bytes_of(p), PERSON_VERSION, back));
  EXPECT_EQ(back.facial_type, -1);
}

TEST(Person, CutRecordFailsWithTheErrorFlag)
{
  PERSON full;
  fill_person(full);
  const std::string bytes = bytes_of(full);
  EXPECT_EQ(first_accepted_prefix(bytes,
                                  [](DATA_DEVICE* d) {
                                    PERSON back;
                                    return back.read_person_part(d, PERSON_VERSION);
                                  }),
            -1);
}

// The plain form of versions 11 and below, with the wider fields of older
// versions and the tail fields that came one version at a time.
BYTES plain_record(int version)
{
  BYTES b;
  b.i32(17).i32(7).i32(8).i32(9).i32(10).i32(100).i32(101);  // id, teams, orgs, leagues
  b.u8(0).u8(1).u8(0);                                        // deleted, retired, free agent
  if (version < 11) b.i32(1); else b.u8(1);                    // gender
  b.i32(3).i32(4).i32(0).date(5, 6, 1990).i16(33).i32(44).i32(0);
  if (version < 11) b.i32(2).i32(0x10007); else b.i16(2).i16(7);
  b.i16(4);                                                   // facial type
  if (version <= 1) b.i16(0x7777);                            // skipped
  b.i32(1234).u8(1).u8(2).i16(200).i16(185).u8(12).u8(1);
  if (version < 11) b.i16(0x105); else b.u8(5);               // experience
  for (int i = 1; i <= 14; ++i) b.u8(i);
  if (version >= 3) b.u8(0);                                  // needs_report_update
  if (version >= 5) { if (version < 11) b.i16(0x103); else b.u8(3); }
  if (version >= 6) b.u8(1);
  if (version >= 7) b.i16(-4);
  if (version >= 8) b.i32(55);
  if (version >= 9) b.i32(66);
  if (version >= 10) b.i32(77);
  return b;
}

TEST(Person, OlderPlainFormsRead)
{
  struct CASE {
    int version;
    bool report_flag;
    int picture_source;
    int weight_change;
    int home_league;
    int loan_team;
  };
  const CASE cases[] = {
      {0, true, 0, 0, 0, 0},  {1, true, 0, 0, 0, 0},   {2, true, 0, 0, 0, 0},
      {4, false, 0, 0, 0, 0}, {6, false, 3, 0, 0, 0},  {8, false, 3, -4, 55, 0},
      {10, false, 3, -4, 55, 77}, {11, false, 3, -4, 55, 77},
  };
  for (const CASE& c : cases) {
    const BYTES b = plain_record(c.version);
    PERSON p;
    ASSERT_TRUE(read_person(b.s, c.version, p)) << "version " << c.version;
    EXPECT_EQ(p.id, 17);
    EXPECT_EQ(p.team_id, 7);
    EXPECT_TRUE(p.retired);
    EXPECT_EQ(p.gender, 1);
    EXPECT_EQ(p.last_name_id, 4);
    EXPECT_EQ(p.date_of_birth.year, 1990);
    EXPECT_EQ(p.language_ids[1], 7) << "a wider old field keeps its low bits";
    EXPECT_EQ(p.facial_type, 4);
    EXPECT_EQ(p.city_of_birth_id, 1234) << "version " << c.version;
    EXPECT_EQ(p.throws, 2);
    EXPECT_EQ(p.person_type, 1);
    EXPECT_EQ(p.experience, 5);
    EXPECT_EQ(p.personality_51, 1);
    EXPECT_EQ(p.personality_adaptability, 14);
    EXPECT_EQ(p.needs_report_update, c.report_flag) << "version " << c.version;
    EXPECT_EQ(p.picture_source, c.picture_source) << "version " << c.version;
    EXPECT_EQ(p.weight_change, c.weight_change);
    EXPECT_EQ(p.home_league_id, c.home_league);
    EXPECT_EQ(p.loan_team_id, c.loan_team);
    // A plain record re-written takes the compact form and keeps its values.
    PERSON again;
    ASSERT_TRUE(read_person(bytes_of(p), PERSON_VERSION, again));
    EXPECT_EQ(bytes_of(again), bytes_of(p));
  }
}

TEST(Person, AgeFromBirthDateOrStoredAge)
{
  PERSON p;
  p.age = 41;
  p.date_of_birth.set(15, 6, 1990);
  EXPECT_EQ(p.get_age(CALENDAR_DATE(14, 6, 2020)), 29);
  EXPECT_EQ(p.get_age(CALENDAR_DATE(15, 6, 2020)), 30);
  EXPECT_EQ(p.get_age(CALENDAR_DATE(1, 1, 2020)), 29);
  EXPECT_EQ(p.get_age(CALENDAR_DATE(1, 1, 1980)), 41) << "before birth: the stored age";
  p.date_of_birth = CALENDAR_DATE(0, 0, 0);
  EXPECT_EQ(p.get_age(CALENDAR_DATE(1, 1, 2020)), 41);
}

TEST(Person, LoanAndPersonalityLookups)
{
  PERSON p;
  EXPECT_FALSE(p.is_on_loan(0));
  p.loan_league_id = 4;
  EXPECT_TRUE(p.is_on_loan(0));
  EXPECT_TRUE(p.is_on_loan(4));
  EXPECT_FALSE(p.is_on_loan(5));
  EXPECT_FALSE(p.is_on_loan(-3));

  fill_person(p);
  const struct {
    int code;
    uint8 value;
  } codes[] = {{37, p.personality_leader}, {38, p.personality_loyalty},
               {39, p.personality_adaptability}, {40, p.personality_greed},
               {41, p.personality_work_ethic}, {42, p.personality_intelligence},
               {49, p.personality_play_for_winner}, {55, p.personality_55}, {36, 0}, {56, 0}};
  for (const auto& c : codes)
    EXPECT_EQ(p.get_personality_by_code(c.code), c.value) << "code " << c.code;
}

TEST(Person, DeletingDropsTheFace)
{
  PERSON p;
  p.face = new PERSON_FACE(PERSON_TYPE_PLAYER, 3);
  p.photo_status = 2;
  p.set_deleted(true);
  EXPECT_TRUE(p.is_deleted());
  EXPECT_EQ(p.face, nullptr);
  EXPECT_EQ(p.photo_status, 0);
  p.set_deleted(false);
  EXPECT_FALSE(p.deleted);
}

TEST(Person, NewPersonsFollowTheFemaleFacesSetting)
{
  person_female_faces = true;
  PERSON female;
  person_female_faces = false;
  PERSON male;
  EXPECT_EQ(female.gender, PERSON_GENDER_FEMALE);
  EXPECT_EQ(male.gender, PERSON_GENDER_MALE);
  EXPECT_TRUE(male.needs_report_update);
  EXPECT_EQ(male.language_ids[0], -1);
}
