// PERSON_NAME records (names.dat forms), the name table behind a person's
// names, and the display names built from them.
#include <gtest/gtest.h>

#include <string>

#include "database.h"
#include "date_texts.h"
#include "person.h"
#include "person_name.h"
#include "player.h"
#include "support/record_io_support.h"

namespace {

bool read_name(const std::string& bytes, int32 version, PERSON_NAME& n)
{
  MEMORY_DEVICE in(bytes);
  return n.read_version(&in, version);
}

}  // namespace

TEST(PersonName, CurrentFormRoundTrips)
{
  PERSON_NAME n;
  n.id = 12;
  n.is_first_name = true;
  n.excluded = true;
  n.base_spelling.set("Takeshi");
  n.local_spelling.set("Takeshi-L");
  n.set_origin_weight(0, 1);
  n.set_origin_weight(7, 40);
  const std::string first = bytes_of(n);
  PERSON_NAME back;
  ASSERT_TRUE(read_name(first, PERSON_NAME_VERSION, back));
  EXPECT_EQ(bytes_of(back), first);
  EXPECT_STREQ(back.local_spelling.c_str(), "Takeshi-L");
  EXPECT_TRUE(back.is_first_name && back.excluded && !back.is_nick_name);
  ASSERT_EQ(back.origins.size(), 2u);
  EXPECT_EQ(back.origins[1].lid, 7);
  EXPECT_EQ(back.origins[1].dist, 40);
  // Bits: base, local, id, then the nickname, excluded and first-name flags.
  EXPECT_EQ(static_cast<uint8>(first[0]), 0x01 | 0x02 | 0x04 | 0x10 | 0x20);

  EXPECT_EQ(first_accepted_prefix(first,
                                  [](DATA_DEVICE* d) {
                                    PERSON_NAME part;
                                    return part.read_version(d, PERSON_NAME_VERSION);
                                  }),
            -1);
}

TEST(PersonName, OriginsKeepOneEntryPerGroup)
{
  BYTES b;
  b.u8(0x01 | 0x04).text("Rossi").i32(3);  // base and id present
  b.i32(2).i32(7).i32(10).i32(7).i32(25);  // two entries of group 7
  PERSON_NAME n;
  ASSERT_TRUE(read_name(b.s, 5, n));
  ASSERT_EQ(n.origins.size(), 1u);
  EXPECT_EQ(n.origins[0].dist, 25);
  EXPECT_TRUE(n.is_last_name());
}

TEST(PersonName, OlderFormsRead)
{
  // Version 4: base, local, id, lid, dist (16 bits), flags.
  BYTES v4;
  v4.u8(0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x20).text("Kim").text("K").i32(9).i32(4).i16(30);
  PERSON_NAME a;
  ASSERT_TRUE(read_name(v4.s, 4, a));
  EXPECT_EQ(a.id, 9);
  EXPECT_STREQ(a.local_spelling.c_str(), "K");
  ASSERT_EQ(a.origins.size(), 1u);
  EXPECT_EQ(a.origins[0].lid, 4);
  EXPECT_EQ(a.origins[0].dist, 30);
  EXPECT_TRUE(a.is_nick_name);

  // Version 3: no local spelling; dist absent takes 1; the first-name flag
  // is the seventh bit.
  BYTES v3;
  v3.u8(0x01 | 0x02 | 0x40).text("Ana").i32(2);
  PERSON_NAME b;
  ASSERT_TRUE(read_name(v3.s, 3, b));
  EXPECT_EQ(b.id, 2);
  EXPECT_TRUE(b.is_first_name);
  ASSERT_EQ(b.origins.size(), 1u);
  EXPECT_EQ(b.origins[0].dist, 1);

  // Versions 0-2: plain; an empty stored first name reads as "Jim".
  BYTES v2;
  v2.text("").i32(5).i32(0).i32(3).u8(0).u8(0).u8(1);
  PERSON_NAME c;
  ASSERT_TRUE(read_name(v2.s, 2, c));
  EXPECT_STREQ(c.base_spelling.c_str(), "Jim");
  EXPECT_EQ(c.id, 5);
  BYTES last;
  last.text("").i32(6).i32(0).i32(3).u8(0).u8(0).u8(0);
  PERSON_NAME d;
  ASSERT_TRUE(read_name(last.s, 1, d));
  EXPECT_STREQ(d.base_spelling.c_str(), "Smith");
}

class PersonNameTableTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    saved_language = language;
    language = 1;
    person_nick_names_shown = true;
  }
  void TearDown() override
  {
    language = saved_language;
    person_nick_names_shown = false;
  }
  void name(PERSON& p, const char* first, const char* last, const char* nick = nullptr)
  {
    p.set_first_name(first, &db);
    p.set_last_name(last, &db);
    p.set_nick_name(nick, &db);
  }

  DATABASE db{"Names"};
  int32 saved_language = 1;
};

TEST_F(PersonNameTableTest, NamesAreSharedRecords)
{
  PERSON a;
  a.set_last_name("Jordan", &db);
  PERSON b;
  b.set_first_name("Jordan", &db);  // an existing last-name record serves
  EXPECT_EQ(b.first_name, a.last_name);
  EXPECT_EQ(b.first_name_id, a.last_name_id);
  EXPECT_EQ(db.names.count, 1);

  a.set_nick_name("Ace", &db);
  b.set_nick_name("Ace", &db);
  EXPECT_EQ(db.names.count, 2);
  EXPECT_EQ(a.nick_name, b.nick_name);
  EXPECT_TRUE(a.nick_name->is_nick_name);
  a.set_nick_name("", &db);
  EXPECT_EQ(a.nick_name, nullptr);
  EXPECT_EQ(a.nick_name_id, 0);

  PERSON c;
  c.set_last_name("  Padded  ", &db);
  EXPECT_STREQ(c.last_name->base_spelling.c_str(), "Padded");
  EXPECT_EQ(get_person_name_by_id(&db, c.last_name_id), c.last_name);
  EXPECT_EQ(get_person_name_by_id(&db, 99), nullptr);
}

TEST_F(PersonNameTableTest, DisplayNames)
{
  PERSON p;
  name(p, "John", "Smith", "Slim");
  EXPECT_STREQ(p.get_full_name(false).c_str(), "John Smith");
  EXPECT_STREQ(p.get_full_name(true).c_str(), "John 'Slim' Smith");
  EXPECT_STREQ(p.get_short_name(true).c_str(), "J. Smith");
  EXPECT_STREQ(p.get_short_name(false).c_str(), "J.Smith");
  EXPECT_STREQ(p.get_first_name().c_str(), "John");
  EXPECT_STREQ(p.get_name_with_title(true, true).c_str(), "Mr. John Smith");
  p.gender = PERSON_GENDER_FEMALE;
  EXPECT_STREQ(p.get_name_with_title(true, false).c_str(), "Ms. Smith");
  p.gender = 7;
  EXPECT_STREQ(p.get_name_with_title(true, false).c_str(), "Mx. Smith");

  person_nick_names_shown = false;
  EXPECT_STREQ(p.get_full_name(true).c_str(), "John Smith") << "nickname option off";
  person_nick_names_shown = true;
  language = 3;
  EXPECT_STREQ(p.get_full_name(true).c_str(), "John Smith") << "nickname form only in mode 1";
}

TEST_F(PersonNameTableTest, LocalSpellingsAndEmptyFirstNames)
{
  PERSON p;
  name(p, "Min", "Park");
  p.first_name->local_spelling.set("MinL");
  p.last_name->local_spelling.set("ParkL");
  p.nation_id = 139;
  language = 2;
  EXPECT_STREQ(p.get_full_name(false).c_str(), "ParkLMinL");
  EXPECT_STREQ(p.get_short_name(true).c_str(), "ParkLMinL");
  p.nation_id = 140;
  EXPECT_STREQ(p.get_full_name(false).c_str(), "MinL ParkL");
  language = 1;
  EXPECT_STREQ(p.get_full_name(false).c_str(), "Min Park");

  // A first name without base spelling: the last name alone, even when a
  // local spelling exists.
  PERSON q;
  name(q, "Q", "Lee");
  q.first_name->base_spelling.set("");
  q.first_name->local_spelling.set("LocalQ");
  language = 3;
  EXPECT_STREQ(q.get_full_name(false).c_str(), "Lee");
  q.first_name->local_spelling.set("");
  EXPECT_STREQ(q.get_short_name(true).c_str(), ". Lee");
  EXPECT_STREQ(q.get_first_name().c_str(), "Lee");

  PERSON nameless;
  EXPECT_STREQ(nameless.get_full_name(true).c_str(), "");
  EXPECT_STREQ(nameless.get_short_name(true).c_str(), "");
  EXPECT_STREQ(nameless.get_last_name_text().c_str(), "");
}

TEST_F(PersonNameTableTest, NamesResolveAfterLoading)
{
  PERSON_NAME* empty_first = add_person_name(&db, "", NAME_KIND_FIRST);
  PERSON_NAME* null_nick = add_person_name(&db, "NULL", NAME_KIND_NICK);
  PERSON_NAME* last = add_person_name(&db, "Ortiz", NAME_KIND_LAST);
  PERSON_NAME* nick = add_person_name(&db, "Big", NAME_KIND_NICK);

  auto* a = new PLAYER;  // ids as read from a file, no records yet
  a->first_name_id = empty_first->id;
  a->last_name_id = last->id;
  a->nick_name_id = null_nick->id;
  auto* b = new PLAYER;
  b->first_name_id = 0;     // missing
  b->last_name_id = 77;     // out of range
  b->nick_name_id = nick->id;
  db.players.add(a);
  db.players.add(b);
  const int names_before = db.names.count;
  init_person_names(&db);

  EXPECT_STREQ(a->first_name->base_spelling.c_str(), "Jim") << "empty text becomes Jim";
  EXPECT_EQ(a->last_name, last);
  EXPECT_EQ(a->nick_name, nullptr) << "a NULL nickname is dropped";
  EXPECT_EQ(a->nick_name_id, 0);
  EXPECT_STREQ(b->first_name->base_spelling.c_str(), "Jim");
  EXPECT_STREQ(b->last_name->base_spelling.c_str(), "Smith");
  EXPECT_EQ(b->last_name_id, b->last_name->id);
  EXPECT_EQ(b->nick_name, nick);
  EXPECT_EQ(db.names.count, names_before + 1) << "Jim found, Smith added once";
  EXPECT_EQ(find_person_name(&db, "Jim", false, -1, NAME_KIND_FIRST), a->first_name);
}
