// CALENDAR_DATE: setters, stored form, day arithmetic, ordering and the
// weekday and week computations.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "message.h"

namespace {

struct FIELDS {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
};

FIELDS fields_of(const CALENDAR_DATE& d)
{
  return {d.day, d.month, d.year, d.hour, d.minute, d.second};
}

std::string text_of(const FIELDS& f)
{
  char text[64];
  snprintf(text, sizeof(text), "%d.%d.%d %d:%d:%d", f.day, f.month, f.year, f.hour, f.minute,
           f.second);
  return text;
}

CALENDAR_DATE make_date(int day, int month, int year, int hour = 0, int minute = 0, int second = 0)
{
  CALENDAR_DATE d(day, month, year);
  d.hour = static_cast<int8>(hour);
  d.minute = static_cast<int8>(minute);
  d.second = static_cast<int8>(second);
  return d;
}

// A device that takes or gives only `budget` bytes, then refuses.
class SHORT_DEVICE : public DATA_DEVICE {
 public:
  explicit SHORT_DEVICE(int budget_in, std::vector<uint8> bytes_in = {})
      : budget(budget_in), bytes(std::move(bytes_in)) {}
  int64 tell() override { return position; }
  void seek(int64 offset, bool) override { position = static_cast<int32>(offset); }
  int32 read(void* dst, int32 len) override
  {
    if (budget < len || position + len > int32(bytes.size())) return 0;
    std::memcpy(dst, bytes.data() + position, size_t(len));
    position += len;
    budget -= len;
    return len;
  }
  int32 write(const void* src, int32 len) override
  {
    if (budget < len) return 0;
    const uint8* p = static_cast<const uint8*>(src);
    bytes.insert(bytes.end(), p, p + len);
    budget -= len;
    return len;
  }
  int budget;
  std::vector<uint8> bytes;
  int32 position = 0;
};

std::vector<uint8> stored_bytes(MESSAGE& m)
{
  return std::vector<uint8>(m.get_data(), m.get_data() + m.get_size());
}

}  // namespace

TEST(CalendarDate, SettersNormaliseTheirInput)
{
  struct CASE {
    const char* what;
    FIELDS start;
    int call;  // 0 set, 1 set_date_time, 2 set_month_year, 3 set_year
    FIELDS args;
    FIELDS expected;
  } cases[] = {
      {"set: 31 Feb is unset", {0, 0, 0, 7, 8, 9}, 0, {31, 2, 2023}, {0, 2, 2023, 7, 8, 9}},
      {"set: leap day of 2000", {}, 0, {29, 2, 2000}, {29, 2, 2000}},
      {"set: 1900 is no leap year", {}, 0, {29, 2, 1900}, {0, 2, 1900}},
      {"set: bad month and negative year", {}, 0, {5, 13, -4}, {5, 0, 0}},
      {"set: 16-bit negative year", {}, 0, {5, 1, 40000}, {5, 1, 0}},
      {"set: day 0", {}, 0, {0, 3, 2020}, {0, 3, 2020}},
      {"set_date_time: bad day becomes 1", {}, 1, {31, 2, 2023, 0, 0, 0}, {1, 2, 2023, 0, 0, 0}},
      {"set_date_time: bad times become 0", {}, 1, {5, 1, 2020, 24, 60, -1}, {5, 1, 2020, 0, 0, 0}},
      {"set_date_time: last valid time", {}, 1, {5, 1, 2020, 23, 59, 59}, {5, 1, 2020, 23, 59, 59}},
      {"set_month_year on unset date", {0, 0, 0}, 2, {4, 2024}, {1, 4, 2024}},
      {"set_month_year keeps a fitting day", {30, 1, 2024}, 2, {4, 2024}, {30, 4, 2024}},
      {"set_month_year: 31 into April", {31, 1, 2024}, 2, {4, 2024}, {1, 4, 2024}},
      {"set_year: 29 Feb to a common year", {29, 2, 2024, 1, 2, 3}, 3, {2023}, {0, 2, 2023, 1, 2, 3}},
      {"set_year: 29 Feb to a leap year", {29, 2, 2024}, 3, {2028}, {29, 2, 2028}},
  };
  for (const CASE& c : cases) {
    CALENDAR_DATE d = make_date(0, 0, 0);
    d.day = int8(c.start.day);
    d.month = int8(c.start.month);
    d.year = int16(c.start.year);
    d.hour = int8(c.start.hour);
    d.minute = int8(c.start.minute);
    d.second = int8(c.start.second);
    const FIELDS& a = c.args;
    switch (c.call) {
      case 0: d.set(a.day, a.month, a.year); break;
      case 1: d.set_date_time(a.day, a.month, a.year, a.hour, a.minute, a.second); break;
      case 2: d.set_month_year(a.day, a.month); break;
      case 3: d.set_year(a.day); break;
    }
    EXPECT_EQ(text_of(fields_of(d)), text_of(c.expected)) << c.what;
  }
}

TEST(CalendarDate, ConstructorsReadTheClocks)
{
  // From seconds: UTC, whatever the local zone.
  EXPECT_EQ(text_of(fields_of(CALENDAR_DATE(uint32(0)))), "1.1.1970 0:0:0");
  EXPECT_EQ(text_of(fields_of(CALENDAR_DATE(uint32(1578234609)))), "5.1.2020 14:30:9");
  EXPECT_EQ(text_of(fields_of(CALENDAR_DATE(uint32(4294967295u)))), "7.2.2106 6:28:15");

  // Today's date, without a time of day; midnight may pass between the
  // readings around the constructor, so either reading's date will do.
  time_t now = time(nullptr);
  CALENDAR_DATE today;
  time_t after = time(nullptr);
  struct tm local, local_after;
  localtime_r(&now, &local);
  localtime_r(&after, &local_after);
  const std::string shown = text_of(fields_of(today));
  EXPECT_TRUE(shown == text_of({local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, 0, 0, 0}) ||
              shown == text_of({local_after.tm_mday, local_after.tm_mon + 1, local_after.tm_year + 1900, 0, 0, 0}))
      << shown;

  // set_from_time without time keeps the time of day; null changes nothing.
  CALENDAR_DATE d = make_date(1, 1, 2000, 5, 6, 7);
  d.set_from_time(&now, false);
  EXPECT_EQ(text_of(fields_of(d)),
            text_of({local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, 5, 6, 7}));
  d.set_from_time(nullptr, true);
  EXPECT_EQ(d.hour, 5);
}

TEST(CalendarDate, StoredFormRoundTripsByteForByte)
{
  for (uint8 swap : {uint8(0), uint8(1)}) {
    MESSAGE first;
    first.set_swap(swap);
    CALENDAR_DATE original = make_date(29, 2, 2024, 23, 59, 58);
    ASSERT_TRUE(original.put_to_data_device(&first));
    std::vector<uint8> bytes = stored_bytes(first);
    ASSERT_EQ(bytes.size(), 7u);
    // Year in the device's byte order: swapped 07 E8, plain E8 07.
    std::vector<uint8> expected = {29, 2, 0xE8, 0x07, 23, 59, 58};
    if (swap) std::swap(expected[2], expected[3]);
    EXPECT_EQ(bytes, expected) << "swap " << int(swap);

    first.seek(0);
    CALENDAR_DATE loaded = make_date(1, 1, 1999);
    ASSERT_TRUE(loaded.get_from_data_device(&first));
    MESSAGE second;
    second.set_swap(swap);
    ASSERT_TRUE(loaded.put_to_data_device(&second));
    EXPECT_EQ(stored_bytes(second), bytes) << "save -> load -> save, swap " << int(swap);
  }
}

// An unset date stays unset through save and load, also when only its day
// is 0 (set() leaves month and year of an impossible day in place).
TEST(CalendarDate, UnsetDatesRoundTripUnset)
{
  CALENDAR_DATE all_zero = make_date(1, 1, 2000);
  all_zero.day = all_zero.month = 0;
  all_zero.year = 0;
  CALENDAR_DATE no_day = make_date(1, 1, 2000);
  no_day.set(31, 2, 2023);  // day 0, February 2023
  for (CALENDAR_DATE* original : {&all_zero, &no_day}) {
    ASSERT_FALSE(original->is_set());
    const std::string before = text_of(fields_of(*original));
    MESSAGE stored;
    ASSERT_TRUE(original->put_to_data_device(&stored));
    stored.seek(0);
    CALENDAR_DATE loaded = make_date(5, 5, 2005);
    ASSERT_TRUE(loaded.get_from_data_device(&stored));
    EXPECT_FALSE(loaded.is_set()) << before;
    EXPECT_EQ(text_of(fields_of(loaded)), before);
  }
}

TEST(CalendarDate, LoadingNormalisesAndFailsWithoutChange)
{
  // Seven zero bytes: the unset date comes back exactly.
  SHORT_DEVICE zeros(7, std::vector<uint8>(7, 0));
  CALENDAR_DATE d = make_date(5, 5, 2005);
  ASSERT_TRUE(d.get_from_data_device(&zeros));
  EXPECT_EQ(text_of(fields_of(d)), "0.0.0 0:0:0");
  EXPECT_FALSE(d.is_set());

  // Out-of-range stored values are normalised: 31 April, hour 30.
  SHORT_DEVICE odd(7, {31, 4, 0xE4, 0x07, 30, 15, 75});
  ASSERT_TRUE(d.get_from_data_device(&odd));
  EXPECT_EQ(text_of(fields_of(d)), "1.4.2020 0:15:0");

  // A read that fails part-way (in the year) leaves the record as it was.
  for (int budget : {0, 1, 3, 6}) {
    SHORT_DEVICE cut(budget, {9, 9, 0xE4, 0x07, 9, 9, 9});
    CALENDAR_DATE kept = make_date(5, 5, 2005, 1, 2, 3);
    EXPECT_FALSE(kept.get_from_data_device(&cut)) << budget;
    EXPECT_TRUE(cut.has_error()) << budget;
    EXPECT_EQ(text_of(fields_of(kept)), "5.5.2005 1:2:3") << budget;
  }

  // A write that fails part-way reports it and stops.
  SHORT_DEVICE full(4);
  EXPECT_FALSE(make_date(5, 5, 2005).put_to_data_device(&full));
  EXPECT_TRUE(full.has_error());
  EXPECT_EQ(full.bytes.size(), 4u);
}

TEST(CalendarDate, AddDaysMatchesSteppingOneDayAtATime)
{
  struct CASE {
    FIELDS start;
    int n;
    FIELDS expected;
  } cases[] = {
      {{31, 12, 2023}, 1, {1, 1, 2024}},
      {{1, 3, 2024}, -1, {29, 2, 2024}},
      {{1, 3, 2023}, -1, {28, 2, 2023}},
      {{1, 1, 2024}, 366, {1, 1, 2025}},
      {{1, 1, 2024}, -1, {31, 12, 2023}},
      {{15, 6, 2020}, 0, {15, 6, 2020}},
  };
  for (const CASE& c : cases) {
    CALENDAR_DATE d = make_date(c.start.day, c.start.month, c.start.year, 13, 14, 15);
    d.add_days(c.n);
    EXPECT_EQ(text_of(fields_of(d)),
              text_of({c.expected.day, c.expected.month, c.expected.year, 13, 14, 15}))
        << text_of(c.start) << " + " << c.n;
  }

  // Long jumps agree with single steps, both ways, and subtract mirrors add.
  for (int n : {1, 27, 59, 365, 1461, 40000}) {
    CALENDAR_DATE stepped = make_date(28, 2, 1896);
    for (int i = 0; i < n; i++) stepped.add_days(1);
    CALENDAR_DATE jumped = make_date(28, 2, 1896);
    jumped.add_days(n);
    EXPECT_EQ(text_of(fields_of(jumped)), text_of(fields_of(stepped))) << n;
    jumped.subtract_days(n);
    EXPECT_EQ(text_of(fields_of(jumped)), "28.2.1896 0:0:0") << n;
  }

  CALENDAR_DATE unset = make_date(0, 3, 2020);
  unset.add_days(5);
  EXPECT_EQ(text_of(fields_of(unset)), "0.3.2020 0:0:0");

  // Beyond the year field's range the date becomes unset instead of wrapping.
  CALENDAR_DATE last = make_date(31, 12, 32767);
  last.add_days(1);
  EXPECT_FALSE(last.is_set());
  CALENDAR_DATE first = make_date(1, 1, 1);
  first.subtract_days(1);
  EXPECT_FALSE(first.is_set());
}

TEST(CalendarDate, AddMinutesCarriesIntoDays)
{
  CALENDAR_DATE d = make_date(31, 12, 2023, 23, 59, 30);
  d.add_minutes(1);
  EXPECT_EQ(text_of(fields_of(d)), "1.1.2024 0:0:30");
  d.add_minutes(60 * 24 * 2 + 61);
  EXPECT_EQ(text_of(fields_of(d)), "3.1.2024 1:1:30");
  d.add_minutes(0);
  d.add_minutes(-5);
  EXPECT_EQ(text_of(fields_of(d)), "3.1.2024 1:1:30");
  CALENDAR_DATE unset = make_date(0, 1, 2024, 23, 59);
  unset.add_minutes(5);
  EXPECT_EQ(text_of(fields_of(unset)), "0.1.2024 23:59:0");
}

TEST(CalendarDate, OrderingAndDayCounts)
{
  CALENDAR_DATE a = make_date(3, 1, 2024, 10);
  CALENDAR_DATE b = make_date(1, 1, 2024, 12);
  EXPECT_TRUE(a.is_later_than(b));
  EXPECT_TRUE(b.is_earlier_than(a));
  CALENDAR_DATE later_same_day = make_date(3, 1, 2024, 10, 0, 1);
  EXPECT_TRUE(later_same_day.is_later_than(a)) << "time of day counts";
  EXPECT_FALSE(a.is_later_than(a));
  EXPECT_FALSE(a.is_earlier_than(a));

  EXPECT_EQ(a.get_days_since(b), 1);
  EXPECT_EQ(b.get_days_since(a), -2);
  EXPECT_EQ(a.get_days_since(a), 0);
  EXPECT_EQ(make_date(1, 3, 2024).get_days_since(make_date(28, 2, 2024)), 2);
  EXPECT_EQ(make_date(28, 2, 2024).get_days_since(make_date(1, 3, 2024)), -2);
  EXPECT_EQ(make_date(1, 1, 2001).get_days_since(make_date(1, 1, 1901)), 36525);
  EXPECT_EQ(make_date(0, 1, 2024).get_days_since(b), 0);
  EXPECT_EQ(b.get_days_since(make_date(5, 0, 2024)), 0);

  // Day counts agree with add_days across many month and year ends.
  CALENDAR_DATE start = make_date(17, 11, 1999, 6);
  for (int n : {-800, -31, -1, 1, 45, 400, 3000}) {
    CALENDAR_DATE moved = start;
    moved.add_days(n);
    EXPECT_EQ(moved.get_days_since(start), n) << n;
  }
}

TEST(CalendarDate, AgesAndAnniversaries)
{
  CALENDAR_DATE leap_birth = make_date(29, 2, 2000);
  EXPECT_EQ(leap_birth.get_years_since(make_date(28, 2, 2001)), 0);
  EXPECT_EQ(leap_birth.get_years_since(make_date(1, 3, 2001)), 1);
  EXPECT_EQ(leap_birth.get_years_since(make_date(1, 1, 1990)), 0) << "never below 0";
  EXPECT_EQ(leap_birth.get_years_since(make_date(0, 1, 2020)), 0);

  CALENDAR_DATE birth = make_date(10, 5, 1990);
  EXPECT_EQ(birth.get_days_since_anniversary(make_date(15, 5, 2020)), 5);
  EXPECT_EQ(birth.get_days_since_anniversary(make_date(10, 5, 2020)), 0);
  EXPECT_EQ(birth.get_days_since_anniversary(make_date(9, 5, 2020)), 365);
  // 29 February has no anniversary in a common year.
  EXPECT_EQ(leap_birth.get_days_since_anniversary(make_date(1, 3, 2001)), 0);
  EXPECT_EQ(leap_birth.get_days_since_anniversary(make_date(2, 3, 2004)), 2);
}

TEST(CalendarDate, WeekdaysWeeksAndMonthLengths)
{
  EXPECT_EQ(get_weekday(2024, 1, 1), 2);   // Monday
  EXPECT_EQ(get_weekday(2000, 29, 2), 3);  // Tuesday
  EXPECT_EQ(get_weekday(2020, 5, 1), 1);   // Sunday
  EXPECT_EQ(get_weekday(2023, 30, 12), 7); // Saturday
  for (int year : {-5, 0}) {
    int w = get_weekday(year, 1, 1);
    EXPECT_TRUE(w >= 1 && w <= 7) << year;
  }
  int w = get_weekday(2020, 1, 13);
  EXPECT_TRUE(w >= 1 && w <= 7) << "bad month stays in range";

  CALENDAR_DATE jan1 = make_date(1, 1, 2023), jan2 = make_date(2, 1, 2023), jan9 = make_date(9, 1, 2023);
  EXPECT_EQ(get_week_of_year(&jan1), 0);
  EXPECT_EQ(get_week_of_year(&jan2), 1);
  EXPECT_EQ(get_week_of_year(&jan9), 2);
  CALENDAR_DATE dec31 = make_date(31, 12, 2024);  // first Monday 1 Jan 2024
  EXPECT_EQ(get_week_of_year(&dec31), 53);
  CALENDAR_DATE unset_year = make_date(5, 1, 0);
  EXPECT_EQ(get_week_of_year(&unset_year), 0);
  EXPECT_EQ(get_week_of_year(nullptr), 0);

  EXPECT_EQ(make_date(31, 12, 2024).get_day_of_year(), 366);
  EXPECT_EQ(make_date(1, 3, 2023).get_day_of_year(), 60);
  EXPECT_EQ(make_date(0, 3, 2023).get_day_of_year(), 0);

  EXPECT_EQ(days_in_month(13, 2024), 31);
  EXPECT_EQ(days_in_month(0, 2024), 31);
  EXPECT_EQ(days_in_month(2, 2024), 29);
  EXPECT_EQ(days_in_month(2, 2100), 28);
  EXPECT_EQ(days_in_month(2, 2000), 29);
  EXPECT_EQ(days_in_month(2, 0), 28) << "year 0 is never a leap year";
  EXPECT_EQ(days_in_month(4, 2024), 30);
}
