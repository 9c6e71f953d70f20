// WEATHER: the saved form (layout, round trip, byte order, truncation), the
// text form, the list helpers and the park copy.
#include <gtest/gtest.h>

#include <string>

#include "park.h"
#include "ptrarray.h"
#include "test_geography_support.h"
#include "weather.h"

using geo_test::BYTES;
using geo_test::MEMORY_DEVICE;

namespace {

WEATHER sample()
{
  WEATHER w;
  w.weather_id = 7;
  w.stale = 1;
  for (int m = 0; m < 12; ++m) {
    w.temperature[m] = static_cast<int16>(30 + 5 * m);
    w.rain[m] = static_cast<int16>(m + 1);
  }
  w.temperature[0] = -12;  // a cold January
  w.wind = 11;
  w.nation_id = 205;
  w.city_name.set("Springfield");
  w.state_name.set("Ohio");
  return w;
}

std::string stored(WEATHER& w, bool swap = false)
{
  MEMORY_DEVICE device;
  device.set_swap(swap);
  EXPECT_TRUE(w.put_to_data_device(&device));
  return device.bytes;
}

void expect_same(const WEATHER& a, const WEATHER& b)
{
  EXPECT_EQ(a.weather_id, b.weather_id);
  EXPECT_EQ(a.stale, b.stale);
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(a.temperature[m], b.temperature[m]) << m;
    EXPECT_EQ(a.rain[m], b.rain[m]) << m;
  }
  EXPECT_EQ(a.wind, b.wind);
  EXPECT_EQ(a.nation_id, b.nation_id);
  EXPECT_STREQ(a.city_name.c_str(), b.city_name.c_str());
  EXPECT_STREQ(a.state_name.c_str(), b.state_name.c_str());
}

void free_list(PTRARRAY* list)
{
  for (int i = 0; i < list->count; ++i)
    delete static_cast<WEATHER*>(list->get(i));
  list->remove_all();
}

}  // namespace

TEST(Weather, NewRecordIsBlank)
{
  WEATHER w;
  EXPECT_EQ(w.weather_id, 0);
  EXPECT_EQ(w.stale, 0);
  EXPECT_EQ(w.added_from_template, 0);
  for (int m = 0; m < 12; ++m)
    EXPECT_EQ(w.temperature[m] + w.rain[m], 0);
  EXPECT_EQ(w.wind, 0);
  EXPECT_TRUE(w.city_name.is_empty());
  EXPECT_TRUE(w.state_name.is_empty());
}

TEST(Weather, SavedFormLayoutIsFieldByFieldWithInterleavedMonths)
{
  WEATHER w = sample();
  BYTES expected;
  expected.i32(7).u8(1);
  for (int m = 0; m < 12; ++m)
    expected.i16(w.temperature[m]).i16(w.rain[m]);
  expected.i16(11).i32(205).text("Springfield").text("Ohio").i32(0);
  EXPECT_EQ(stored(w), expected.s);
}

TEST(Weather, RoundTripIsByteIdenticalInBothByteOrdersAndSkipsTemplateMark)
{
  for (bool swap : {false, true}) {
    WEATHER w = sample();
    w.added_from_template = 1;
    const std::string first = stored(w, swap);
    MEMORY_DEVICE in(first);
    in.set_swap(swap);
    WEATHER back;
    ASSERT_TRUE(back.get_from_data_device(&in));
    expect_same(w, back);
    EXPECT_EQ(back.added_from_template, 0);
    EXPECT_EQ(in.pos, static_cast<int64>(first.size()));
    EXPECT_EQ(stored(back, swap), first);
  }
  // The swapped form really is the other byte order.
  WEATHER w = sample();
  EXPECT_NE(stored(w, true), stored(w, false));
}

TEST(Weather, ReservedBytesAreReadAndIgnored)
{
  WEATHER w = sample();
  std::string bytes = stored(w);
  bytes.replace(bytes.size() - 4, 4, "\x01\x02\x03\x04");
  MEMORY_DEVICE in(bytes);
  WEATHER back;
  ASSERT_TRUE(back.get_from_data_device(&in));
  expect_same(w, back);
}

TEST(Weather, TruncatedRecordFailsAtEveryLength)
{
  WEATHER w = sample();
  const std::string bytes = stored(w);
  for (size_t n = 0; n < bytes.size(); ++n) {
    MEMORY_DEVICE in(bytes.substr(0, n));
    WEATHER back;
    EXPECT_FALSE(back.get_from_data_device(&in)) << n;
  }
}

TEST(Weather, TextLineParsesAllFieldsAndRoundTrips)
{
  WEATHER w;
  const char* line =
      "205\tSpringfield\tOhio\t11\t-12\t35\t40\t45\t50\t55\t60\t65\t70\t75\t80\t85"
      "\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\r\n";
  ASSERT_TRUE(w.parse_text_line(line));
  WEATHER expected = sample();
  expected.weather_id = 0;
  expected.stale = 0;
  expect_same(expected, w);
  WEATHER again;
  ASSERT_TRUE(again.parse_text_line(w.to_text_line().c_str()));
  expect_same(w, again);

  // An empty state is a field of its own.
  WEATHER no_state;
  ASSERT_TRUE(no_state.parse_text_line(
      "3\tMonaco\t\t4\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"));
  EXPECT_STREQ(no_state.city_name.c_str(), "Monaco");
  EXPECT_TRUE(no_state.state_name.is_empty());
  EXPECT_EQ(no_state.temperature[11], 12);
}

TEST(Weather, BadTextLinesGiveNoRecord)
{
  const std::string good =
      "1\tA\tB\t5\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11";
  struct CASE {
    const char* why;
    std::string line;
  } cases[] = {
      {"comment", "/" + good + "\t12"},
      {"empty", ""},
      {"missing last rain", good},
      {"letters for a number", "1\tA\tB\tfive" + good.substr(good.find("\t1\t2")) + "\t12"},
      {"empty number", "1\tA\tB\t\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12"},
      {"beyond int16", good + "\t99999"},
  };
  for (const CASE& c : cases) {
    WEATHER w = sample();
    EXPECT_FALSE(w.parse_text_line(c.line.c_str())) << c.why;
    EXPECT_STREQ(w.city_name.c_str(), "Springfield") << c.why;  // unchanged
  }
  WEATHER w;
  EXPECT_FALSE(w.parse_text_line(nullptr));
}

TEST(Weather, ReadingTextReplacesStaleRecordsInPlaceThenAppends)
{
  PTRARRAY list;
  for (int i = 0; i < 2; ++i) {
    auto* w = new WEATHER;
    w->city_name.set(i == 0 ? "Old A" : "Old B");
    list.add(w);
  }
  auto line = [](const char* city, int wind) {
    RUFT_STRING s;
    s.format("1\t%s\tS\t%d", city, wind);
    for (int i = 0; i < 24; ++i)
      s.append_format("\t%d", i);
    s.append("\n");
    return std::string(s.c_str());
  };
  const std::string text = "/ climate table\n" + line("New A", 1) + "broken line\n" +
                           line("New B", 2) + line("New C", 3);
  EXPECT_EQ(weather_list_read_text(&list, text.c_str()), 3);
  ASSERT_EQ(list.count, 3);
  const char* cities[] = {"New A", "New B", "New C"};
  for (int i = 0; i < 3; ++i) {
    auto* w = static_cast<WEATHER*>(list.get(i));
    EXPECT_STREQ(w->city_name.c_str(), cities[i]);
    EXPECT_EQ(w->weather_id, i + 1);
    EXPECT_EQ(w->stale, 0);
    EXPECT_EQ(w->wind, i + 1);
  }
  // A shorter file leaves the records it did not reach stale.
  EXPECT_EQ(weather_list_read_text(&list, line("Only", 9).c_str()), 1);
  ASSERT_EQ(list.count, 3);
  EXPECT_STREQ(static_cast<WEATHER*>(list.get(0))->city_name.c_str(), "Only");
  EXPECT_EQ(static_cast<WEATHER*>(list.get(1))->stale, 1);
  free_list(&list);
}

TEST(Weather, TemplateMergeDropsKnownPlacesAndMarksNewOnes)
{
  PTRARRAY list, templates;
  WEATHER* mine = new WEATHER(sample());
  mine->weather_id = 1;
  list.add(mine);
  WEATHER* same_place = new WEATHER(sample());
  same_place->nation_id = 9;  // city and state decide, not the nation
  same_place->wind = 99;
  WEATHER* other = new WEATHER(sample());
  other->state_name.set("Illinois");
  templates.add(same_place);
  templates.add(other);

  EXPECT_EQ(weather_list_merge_template(&list, &templates), 1);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(static_cast<WEATHER*>(list.get(0))->wind, 11);
  auto* added = static_cast<WEATHER*>(list.get(1));
  EXPECT_STREQ(added->state_name.c_str(), "Illinois");
  EXPECT_EQ(added->added_from_template, 1);
  EXPECT_EQ(added->weather_id, 2);
  EXPECT_EQ(weather_list_find(&list, 205, "Springfield", "Illinois"), added);
  EXPECT_EQ(weather_list_find(&list, 206, "Springfield", "Illinois"), nullptr);
  free_list(&list);
  free_list(&templates);
}

TEST(Weather, CopyToParkTakesClimateButKeepsTypeAndDirection)
{
  PARK park;
  park.type = 2;
  park.wind_direction = 5;
  WEATHER w = sample();
  w.copy_to_park(&park);
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(park.temperature[m], w.temperature[m]);
    EXPECT_EQ(park.rain[m], w.rain[m]);
  }
  EXPECT_EQ(park.wind, 11);
  EXPECT_EQ(park.type, 2);
  EXPECT_EQ(park.wind_direction, 5);
  w.copy_to_park(nullptr);  // nothing happens
}
