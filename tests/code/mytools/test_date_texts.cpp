// Date layouts, relative days, weekday and month names, the date reader and
// UTC-offset texts.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "calendar_date.h"
#include "date_texts.h"
#include "thread_pool.h"
#include "thread_scratch.h"
#include "translation.h"

namespace {

CALENDAR_DATE make_date(int day, int month, int year, int hour = 0, int minute = 0, int second = 0)
{
  CALENDAR_DATE d(day, month, year);
  d.hour = static_cast<int8>(hour);
  d.minute = static_cast<int8>(minute);
  d.second = static_cast<int8>(second);
  return d;
}

CALENDAR_DATE raw_date(int day, int month, int year, int hour = 0, int minute = 0)
{
  CALENDAR_DATE d = make_date(1, 1, 2000, hour, minute);
  d.day = static_cast<int8>(day);
  d.month = static_cast<int8>(month);
  d.year = static_cast<int16>(year);
  return d;
}

std::string absolute(const CALENDAR_DATE& d, int code) { return d.format(code, true, nullptr); }
std::string relative(const CALENDAR_DATE& d, int code) { return d.format(code, false, nullptr); }

class DateTexts : public ::testing::Test {
 protected:
  void SetUp() override
  {
    translation_store.clear();
    language = LANGUAGE_ENGLISH;
    pool.start(0);
    global_thread_pool = &pool;
  }
  void TearDown() override
  {
    translation_store.clear();
    language = LANGUAGE_ENGLISH;
    global_thread_pool = nullptr;
  }

  // Loads Spanish interface texts into the program-wide store.
  void load_spanish(const std::string& entries)
  {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TRANSLATION_DATA version=\"t\">"
        "<HARD_CODED_STRINGS>" + entries + "</HARD_CODED_STRINGS></TRANSLATION_DATA>";
    VARO_TRANSLATION_PARSER parser(&translation_store, LANGUAGE_SPANISH);
    ASSERT_TRUE(parser.parse_buffer(xml.data(), static_cast<int32>(xml.size())));
    translation_store.active = true;
  }

  THREAD_POOL pool;
};

}  // namespace

TEST_F(DateTexts, EveryLayoutCodeOfOneDate)
{
  const CALENDAR_DATE d = make_date(5, 1, 2020, 14, 30, 9);  // a Sunday
  struct CASE {
    int code;
    const char* expected;
  } cases[] = {
      {0, "5th Jan. 2020"},
      {1, "5th Jan. 2020"},
      {3, "5th Jan. 2020"},
      {26, "5th Jan. 2020"},
      {255, "5th Jan. 2020"},
      {2, "01/05/2020"},
      {4, "January 2020"},
      {5, "5th Jan."},
      {6, "5th January 2020"},
      {7, "Sunday 5th January 2020"},
      {8, "Sunday, January 5th, 2020"},
      {9, "Sun. 5th Jan. 02:30 PM"},
      {10, "on Sunday 5th January at 14:30"},
      {11, "Sunday 5th January at 14:30"},
      {12, "2020-01-05"},
      {13, "2020-01-05 14:30:09"},
      {14, "2020-01-05"},
      {15, "2020-01-05 14:30:09"},
      {16, "20200105"},
      {17, "Sun. Jan. 5th, 2020"},
      {18, "January 5th, 2020"},
      {19, "Sun. Jan. 5,"},
      {20, "14:30:09"},
      {21, "January 5th"},
      {22, "01/20"},
      {23, "Jan. 5th, 2020"},
      {24, "Jan. 5th"},
      {25, "02:30 PM"},
      {256 + 6, "5th January 2020"},  // only the low 8 bits count
  };
  for (const CASE& c : cases) EXPECT_EQ(absolute(d, c.code), c.expected) << "code " << c.code;
}

TEST_F(DateTexts, OrdinalsAndTwelveHourClock)
{
  struct CASE {
    int day;
    const char* expected;
  } ordinals[] = {{1, "1st May"}, {2, "2nd May"}, {3, "3rd May"}, {4, "4th May"},
                  {11, "11th May"}, {12, "12th May"}, {13, "13th May"}, {21, "21st May"},
                  {22, "22nd May"}, {23, "23rd May"}, {31, "31st May"}};
  for (const CASE& c : ordinals)
    EXPECT_EQ(absolute(make_date(c.day, 5, 2020), 5), c.expected);

  struct TIME_CASE {
    int hour, minute, code;
    const char* ending;
  } times[] = {
      {0, 5, 9, " 00:05 AM"}, {0, 5, 25, "12:05 AM"},  {11, 59, 25, "11:59 AM"},
      {12, 15, 9, " 12:15 PM"}, {12, 15, 25, "12:15 PM"}, {23, 0, 9, " 11:00 PM"},
      {23, 0, 25, "11:00 PM"},
  };
  for (const TIME_CASE& c : times) {
    std::string text = absolute(make_date(5, 1, 2020, c.hour, c.minute), c.code);
    std::string ending = c.ending;
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << text;
  }
}

TEST_F(DateTexts, MissingFieldsGivePlaceholdersOrNothing)
{
  CALENDAR_DATE zero = raw_date(0, 0, 0);
  EXPECT_EQ(absolute(zero, 0), "---- --- ----");
  EXPECT_EQ(absolute(zero, 6), "---- ------ ----");
  EXPECT_EQ(absolute(zero, 7), "---- ------ ----") << "no weekday without a date";
  EXPECT_EQ(absolute(zero, 9), "---- --- --:--");
  EXPECT_EQ(absolute(zero, 11), "---- ------ at --:--");
  EXPECT_EQ(absolute(zero, 12), "0000-00-00");
  EXPECT_EQ(absolute(zero, 13), "0000-00-00 00:00:00");
  for (int code : {2, 14, 15, 16, 20, 22, 25})
    EXPECT_EQ(absolute(make_date(0, 1, 2020, 10, 10), code), "") << code;

  EXPECT_EQ(absolute(raw_date(0, 1, 2020), 18), "January ----, 2020");
  EXPECT_EQ(absolute(raw_date(0, 1, 2020), 21), "January ----");
  EXPECT_EQ(absolute(raw_date(0, 1, 2020), 19), "Jan. ----,");
  EXPECT_EQ(absolute(raw_date(7, 0, 2020), 8), "------ 7th, 2020");
}

TEST_F(DateTexts, RelationToToday)
{
  struct CASE {
    CALENDAR_DATE date, today;
    int expected;
  } cases[] = {
      {make_date(5, 1, 2020), make_date(5, 1, 2020), DATE_RELATION_TODAY},
      {make_date(4, 1, 2020), make_date(5, 1, 2020), DATE_RELATION_YESTERDAY},
      {make_date(31, 12, 2019), make_date(1, 1, 2020), DATE_RELATION_YESTERDAY},
      {make_date(30, 4, 2020), make_date(1, 5, 2020), DATE_RELATION_YESTERDAY},
      {make_date(29, 2, 2020), make_date(1, 3, 2020), DATE_RELATION_YESTERDAY},
      {make_date(31, 1, 2020), make_date(1, 3, 2020), DATE_RELATION_NONE},
      {make_date(6, 1, 2020), make_date(5, 1, 2020), DATE_RELATION_TOMORROW},
      {make_date(1, 1, 2020), make_date(31, 12, 2019), DATE_RELATION_TOMORROW},
      {make_date(1, 5, 2020), make_date(30, 4, 2020), DATE_RELATION_TOMORROW},
      {make_date(5, 1, 2021), make_date(5, 1, 2020), DATE_RELATION_NONE},
      {raw_date(0, 1, 2020), make_date(1, 1, 2020), DATE_RELATION_NONE},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(get_date_relation(c.date, c.today), c.expected)
        << c.date.format(12, true, nullptr) << " on " << c.today.format(12, true, nullptr);
}

TEST_F(DateTexts, RelativeWordsReplaceTheLayout)
{
  CALENDAR_DATE today;
  CALENDAR_DATE yesterday = today;
  yesterday.subtract_days(1);
  CALENDAR_DATE tomorrow = today;
  tomorrow.add_days(1);

  EXPECT_EQ(relative(today, 18), "Today");
  EXPECT_EQ(relative(today, 2), "Today");
  EXPECT_EQ(relative(yesterday, 0), "Yesterday");
  EXPECT_EQ(relative(tomorrow, 7), "Tomorrow");
  EXPECT_EQ(relative(today, 12), absolute(today, 12)) << "codes 12 and 13 are always absolute";
  EXPECT_EQ(relative(today, 13), absolute(today, 13));
  EXPECT_EQ(get_date_string(&today, 18), absolute(today, 18));

  struct CASE {
    CALENDAR_DATE date;
    int hour, code;
    const char* expected;
  } cases[] = {
      {today, 18, 10, "tonight at 18:00"},      {today, 9, 11, "this morning at 09:00"},
      {today, 12, 11, "this afternoon at 12:00"}, {today, 16, 10, "this afternoon at 16:00"},
      {yesterday, 11, 10, "yesterday morning at 11:00"},
      {yesterday, 13, 11, "yesterday afternoon at 13:00"},
      {yesterday, 17, 11, "last night at 17:00"}, {tomorrow, 0, 10, "tomorrow morning at 00:00"},
      {tomorrow, 15, 11, "tomorrow afternoon at 15:00"},
      {tomorrow, 22, 10, "tomorrow night at 22:00"}, {yesterday, 12, 9, "Yesterday 12:00 PM"},
  };
  for (CASE& c : cases) {
    c.date.hour = static_cast<int8>(c.hour);
    EXPECT_EQ(relative(c.date, c.code), c.expected);
  }
  CALENDAR_DATE yesterday_noon = yesterday;
  yesterday_noon.hour = 12;
  yesterday_noon.minute = 15;
  EXPECT_EQ(relative(yesterday_noon, 9), "Yesterday 12:15 PM");
}

TEST_F(DateTexts, EveryDayStringNeedsADateAndThePool)
{
  CALENDAR_DATE d = make_date(5, 1, 2020);
  EXPECT_STREQ(get_date_string(&d, 6), "5th January 2020");
  EXPECT_STREQ(get_date_string(nullptr, 6), "");
  CALENDAR_DATE unset = raw_date(5, 0, 2020);
  EXPECT_STREQ(get_date_string(&unset, 12), "");
  global_thread_pool = nullptr;
  EXPECT_STREQ(get_date_string(&d, 6), "");
}

TEST_F(DateTexts, FormatWritesIntoTheGivenScratch)
{
  THREAD_SCRATCH* scratch = get_thread_scratch();
  scratch->next_buffer = 15;
  const char* text = make_date(5, 1, 2020).format(16, true, scratch);
  EXPECT_EQ(text, scratch->buffers[15]);
  EXPECT_EQ(scratch->next_buffer, 0);
  EXPECT_STREQ(text, "20200105");
}

TEST_F(DateTexts, EastAsianDaysTakeASuffixAndNoSpace)
{
  language = LANGUAGE_KOREAN;
  const std::string suffix = "\x01,c77c\x01";
  EXPECT_EQ(absolute(make_date(5, 1, 2020), 0), "5" + suffix + "Jan. 2020");
  EXPECT_EQ(absolute(make_date(5, 1, 2020), 18), "January 5" + suffix + ", 2020");
  EXPECT_EQ(absolute(raw_date(0, 1, 2020), 0), "---- Jan. 2020");
  EXPECT_EQ(absolute(raw_date(-3, 1, 2020), 0), "-3Jan. 2020");
  language = LANGUAGE_SPANISH;
  EXPECT_EQ(absolute(make_date(5, 1, 2020), 0), "5th Jan. 2020");
}

TEST_F(DateTexts, WordsAreTranslatedWithTheirComments)
{
  load_spanish(
      "<HCS><EN>May</EN><DC>month</DC><ES>mayo</ES></HCS>"
      "<HCS><EN>Jun</EN><DC>month abbreviation</DC><ES>jun</ES></HCS>"
      "<HCS><EN>Sunday</EN><ES>domingo</ES></HCS>"
      "<HCS><EN>Sun</EN><DC>day abbreviation for Sunday</DC><ES>dom</ES></HCS>"
      "<HCS><EN>Sun</EN><DC>Abbreviation of weekday Sunday</DC><ES>Do</ES></HCS>"
      "<HCS><EN>at %02d:%02d</EN><DC>The time of the day, as in 'we will have dinner at "
      "15:30'</DC><ES>a las %02d:%02d</ES></HCS>"
      "<HCS><EN>%02d:%02d AM</EN><DC>Time of the day in the morning, as in '10:30 "
      "AM'</DC><ES>%02d.%02d h</ES></HCS>");
  CALENDAR_DATE may = make_date(3, 5, 2020, 14, 30);  // a Sunday
  EXPECT_EQ(absolute(may, 6), "3rd mayo 2020");
  EXPECT_EQ(absolute(may, 11), "domingo 3rd mayo a las 14:30");
  EXPECT_EQ(absolute(make_date(7, 6, 2020), 5), "7th jun.");
  EXPECT_EQ(absolute(make_date(7, 6, 2020, 9, 5), 9), "Sun. 7th jun. 09.05 h")
      << "the weekday piece has no comment";
  EXPECT_STREQ(get_month_string(5, true), "mayo");
  EXPECT_STREQ(get_month_string(6, false), "jun");
  EXPECT_EQ(std::string(get_weekday_string(&may, true)->c_str()), "domingo");
  EXPECT_EQ(std::string(get_weekday_string(&may, false)->c_str()), "dom");
  EXPECT_STREQ(CALENDAR_DATE::get_weekday_abbreviation(1), "Do");
}

TEST_F(DateTexts, TranslatedTimeFormatsThatReadOtherArgumentsAreNotUsed)
{
  // Put straight into the store, past the loader's own checks.
  struct {
    const char* original;
    const char* translation;
    const char* comment;
  } entries[] = {
      {"%02d:%02d PM", "%s:%02d PM", "Time of the day in the afternoon, as in '10:30 PM'"},
      {"at %02d:%02d", "um %02d:%02d:%02d", "The time of the day, as in 'we will have dinner at 15:30'"},
      {"%02d:%02d AM", "%02d h", "Time of the day in the morning, as in '10:30 AM'"}};
  for (const auto& e : entries) {
    TRANSLATION_ENTRY* entry = new TRANSLATION_ENTRY;
    entry->type = TEXT_TYPE_INTERFACE;
    entry->original = strdup(e.original);
    entry->translation = strdup(e.translation);
    entry->comment = strdup(e.comment);
    ASSERT_TRUE(translation_store.insert(entry));
  }
  translation_store.active = true;
  CALENDAR_DATE d = make_date(5, 1, 2020, 14, 30);
  EXPECT_EQ(absolute(d, 9), "Sun. 5th Jan. 02:30 PM");
  EXPECT_EQ(absolute(d, 11), "Sunday 5th January at 14:30");
  d.hour = 9;
  EXPECT_EQ(absolute(d, 9), "Sun. 5th Jan. 09 h") << "fewer numbers are harmless";
}

TEST_F(DateTexts, WeekdayAndMonthNames)
{
  struct CASE {
    int n;
    const char* expected;
  } names[] = {{1, "Sunday"},   {2, "Monday"}, {6, "Friday"},   {7, "Saturday"}, {8, "Sunday"},
               {0, "Saturday"}, {14, "Saturday"}, {-7, "Saturday"}, {-1, ""},      {-8, ""}};
  for (const CASE& c : names) EXPECT_EQ(std::string(get_weekday_name(c.n)->c_str()), c.expected) << c.n;

  CALENDAR_DATE wednesday = make_date(1, 1, 2020);
  EXPECT_EQ(std::string(get_weekday_string(&wednesday, true)->c_str()), "Wednesday");
  EXPECT_EQ(std::string(get_weekday_string(&wednesday, false)->c_str()), "Wed");
  CALENDAR_DATE unset = raw_date(0, 1, 2020);
  EXPECT_EQ(std::string(get_weekday_string(&unset, true)->c_str()), "-");
  EXPECT_EQ(std::string(get_weekday_string(nullptr, false)->c_str()), "-");

  EXPECT_STREQ(CALENDAR_DATE::get_weekday_abbreviation(1), "Sun");
  EXPECT_STREQ(CALENDAR_DATE::get_weekday_abbreviation(7), "Sat");
  EXPECT_STREQ(CALENDAR_DATE::get_weekday_abbreviation(0), "-");
  EXPECT_STREQ(CALENDAR_DATE::get_weekday_abbreviation(8), "-");

  EXPECT_STREQ(get_month_string(1, true), "January");
  EXPECT_STREQ(get_month_string(12, false), "Dec");
  EXPECT_STREQ(get_month_string(0, true), "-");
  EXPECT_STREQ(get_month_string(13, false), "-");
}

TEST_F(DateTexts, ParsingDateTexts)
{
  struct CASE {
    const char* text;
    bool result;
    const char* stored;  // format 13 of the result
  } cases[] = {
      {"2020-01-05", true, "2020-01-05 00:00:00"},
      {"05.01.2020", true, "2020-01-05 00:00:00"},
      {"2020-1-05", true, "2020-01-05 00:00:00"},
      {"2020-01-5", true, "2020-01-05 00:00:00"},
      {"2020-1-5", true, "2020-01-05 00:00:00"},
      {"20200105", true, "2020-01-05 00:00:00"},
      {"20200105143009", true, "2020-01-05 14:30:09"},
      {"2020-01-05 14:30:09", true, "2020-01-05 14:30:09"},
      {"05.01.2020 14:30:09", true, "2020-01-05 14:30:09"},
      {"2020-01-05T14:30:09+01:00", true, "2020-01-05 14:30:09"},
      {"2020/01/05", true, "0000-00-00 00:00:00"},
      {"2020-02-30", true, "2020-02-00 00:00:00"},
      {"2020-02-30 10:00:00", true, "2020-02-01 10:00:00"},
      {"2020-01-05 25:61:00", true, "2020-01-05 00:00:00"},
      {"2020-ab-05", true, "2020-00-05 00:00:00"},
      {"", false, "0000-00-00 00:00:00"},
      {"2020-01", false, "0000-00-00 00:00:00"},
      {"2020-01-05 14", false, "0000-00-00 00:00:00"},
  };
  for (const CASE& c : cases) {
    CALENDAR_DATE d = make_date(9, 9, 1999, 9, 9, 9);
    EXPECT_EQ(parse_date_string(&d, RUFT_STRING(c.text)), c.result) << c.text;
    EXPECT_EQ(absolute(d, 13), c.stored) << c.text;
  }
  // Lengths count characters: a character from U+0100 up is one.
  RUFT_STRING wide;
  wide.set_from_encoding("2020-01-05\xE2\x80\x83" "14:30:09", TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN);
  CALENDAR_DATE d;
  EXPECT_TRUE(parse_date_string(&d, wide));
  EXPECT_EQ(absolute(d, 13), "2020-01-05 14:30:09");
  EXPECT_FALSE(parse_date_string(nullptr, RUFT_STRING("2020-01-05")));
}

TEST_F(DateTexts, UtcOffsets)
{
  struct CASE {
    float hours;
    const char* expected;
  } cases[] = {{5.0f, "UTC+5"},     {5.5f, "UTC+5.50"}, {-3.5f, "UTC-3.50"}, {0.0f, "UTC+0"},
               {-10.0f, "UTC-10"},  {14.0f, "UTC+14"},  {-14.0f, "UTC-14"},  {14.5f, ""},
               {-14.25f, ""}};
  for (const CASE& c : cases)
    EXPECT_EQ(std::string(get_utc_offset_string(c.hours)->c_str()), c.expected) << c.hours;
  EXPECT_EQ(std::string(get_utc_offset_string(std::numeric_limits<float>::quiet_NaN())->c_str()), "");
}
