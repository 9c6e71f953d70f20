// Number texts, money and price rounding, and spans of days and seconds.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "number_texts.h"
#include "thread_scratch.h"

namespace {

std::string text(const RUFT_STRING* s) { return s ? s->c_str() : "<null>"; }

}  // namespace

TEST(NumberTexts, ScalarFormatters)
{
  int16 s = -1234;
  uint16 us = 65535;
  int32 i = INT_MIN;
  int64 l = -9000000000LL;
  uint32 u = 4000000000u;
  uint8 uc = 200;
  int8 c = -100;
  double d = 2.0 / 3.0;
  EXPECT_STREQ(get_short_string(&s), "-1234");
  EXPECT_STREQ(get_ushort_string(&us), "65535");
  EXPECT_STREQ(get_int_string(&i), "-2147483648");
  EXPECT_STREQ(get_int64_string(&l), "-9000000000");
  EXPECT_STREQ(get_uint_string(&u), "4000000000");
  EXPECT_STREQ(get_uchar_string(&uc), "200");
  EXPECT_STREQ(get_char_string(&c), "-100");
  EXPECT_STREQ(get_double_string_0(&d), "1");
  EXPECT_STREQ(get_double_string_1(&d), "0.7");
  EXPECT_STREQ(get_double_string_2(&d), "0.67");
  EXPECT_STREQ(get_double_string_3(&d), "0.667");
  EXPECT_STREQ(get_double_string_4(&d), "0.6667");
  EXPECT_STREQ(get_double_string_16(&d), "0.6666666666666666");
  EXPECT_STREQ(get_int_string(nullptr), "");
  EXPECT_STREQ(get_average_string(nullptr), "");
}

TEST(NumberTexts, AveragesDropTheLeadingZeroOnlyBelowOne)
{
  struct CASE {
    const char* (*format)(const double*);
    double value;
    const char* expected;
  } cases[] = {
      {get_average_string, 0.325, ".325"}, {get_average_string, 0.0, ".000"},
      {get_average_string, 1.0, "1.000"},  {get_average_string, -0.1, "-0.100"},
      {get_average_string, 0.9996, "1.000"}, {get_average_string, 1.2345, "1.234"},
      {get_average_string_2, 0.999, "1.00"}, {get_average_string_2, 0.25, ".25"},
      {get_average_string_1, 0.44, ".4"},  {get_average_string_4, 0.12345678, ".1235"},
      {get_average_string_4, 12.5, "12.5000"},
  };
  for (const CASE& c : cases) EXPECT_STREQ(c.format(&c.value), c.expected) << c.value;
}

TEST(NumberTexts, ResultsRotateThroughSixteenBuffers)
{
  int32 values[17];
  const char* results[17];
  for (int n = 0; n < 17; n++) {
    values[n] = n;
    results[n] = get_int_string(&values[n]);
  }
  EXPECT_EQ(results[0], results[16]) << "the seventeenth reuses the first buffer";
  EXPECT_STREQ(results[0], "16");
  EXPECT_STREQ(results[15], "15") << "the sixteenth is still intact";

  THREAD_SCRATCH* scratch = get_thread_scratch();
  scratch->next_buffer = 3;
  const char* seconds = get_seconds_duration_string(61, scratch);
  EXPECT_EQ(seconds, scratch->buffers[3]);
}

TEST(NumberTexts, DoubleStringsAndIntStrings)
{
  struct CASE {
    int precision;
    double x;
    const char* expected;
  } cases[] = {{3, 0.3, ".300"},  {0, 0.0, ""},     {0, 0.4, ""},     {2, 0.5, "0.50"},
               {1, 0.25, "0.2"},  {3, 10.5, "10.500"}, {4, -0.5, "-0.5000"}, {5, 0.000012, ".00001"},
               {13, 1.0 / 3.0, ".3333333333333"}};
  for (const CASE& c : cases) EXPECT_EQ(text(get_double_string(c.precision, c.x)), c.expected);

  EXPECT_EQ(text(get_temp_string_of_int(-42)), "-42");

  struct GROUPED {
    int n;
    const char* expected;
  } grouped[] = {{0, "0"},           {-5, "-5"},           {999, "999"},
                 {1000, "1,000"},    {-1000, "-1,000"},    {1234567, "1,234,567"},
                 {100000, "100,000"}, {2147483647, "2,147,483,647"},
                 {INT_MIN, "-2,147,483,648"}};
  for (const GROUPED& g : grouped) EXPECT_EQ(std::string(get_grouped_int_string(g.n).c_str()), g.expected);
}

TEST(NumberTexts, MoneyRoundsUpToTheStepOfItsSize)
{
  struct CASE {
    int amount;
    bool finer;
    int expected;
  } cases[] = {
      {0, false, 0},
      {1234567, false, 1300000},
      {1234567, true, 1240000},
      {101, false, 110},
      {101, true, 102},
      {100, false, 100},
      {99, true, 99},
      {600000001, false, 605000000},
      {200000001, false, 210000000},
      {1000000, false, 1000000},
      {1000000001, false, 1010000000},
      {30000001, false, 32500000},
      {30000001, true, 30500000},
      {-1234, false, -1234},
      // The next multiple lies beyond the int range.
      {2147483647, false, 2147483647},
      {2140000001, true, 2142000000},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(round_to_nice_amount(c.amount, c.finer), c.expected)
        << c.amount << (c.finer ? " finer" : "");
}

TEST(NumberTexts, PricesRoundBySize)
{
  struct CASE {
    double x, expected;
  } cases[] = {{0.004, 0.004},   {0.001234, 0.0012}, {0.0056789, 0.0057}, {0.0, 0.01},
               {-3.0, 0.01},     {0.556, 0.56},     {0.994, 0.99},       {2.37, 2.35},
               {2.375, 2.4},     {4.99, 5.0},       {14.96, 15.0},       {27.1, 27.0},
               {27.13, 27.25},   {41.5, 42.0},      {100.49, 100.0}};
  for (const CASE& c : cases) EXPECT_NEAR(round_to_nice_price(c.x), c.expected, 1e-9) << c.x;
  EXPECT_EQ(round_to_nice_price(std::nan("")), 0.01);
}

TEST(NumberTexts, NumbersRoundToTheNearestStep)
{
  struct CASE {
    int n, expected;
  } cases[] = {{3, 5},       {0, 0},         {-7, -5},       {-2, 0},      {12, 10},
               {13, 15},     {62, 60},       {65, 70},       {112, 100},   {113, 125},
               {260, 250},   {275, 300},     {1449, 1400},   {1450, 1500}, {1500, 1500},
               {4750, 5000}, {5499, 5000},   {5500, 6000},
               // The nearest multiple would lie beyond the int range.
               {2147483647, 2147483000}};
  for (const CASE& c : cases) EXPECT_EQ(round_to_nice_number(c.n), c.expected) << c.n;
}

TEST(NumberTexts, DurationsInWords)
{
  struct CASE {
    int days;
    bool capitalised, short_form;
    const char* expected;
  } cases[] = {
      {0, false, false, "no days"},   {0, true, false, "No Days"},    {0, true, true, "-"},
      {1, false, false, "1 day"},     {1, true, true, "1 Day"},       {1000, false, false, "?"},
      {3, false, false, "3 days"},    {5, true, true, "5 Days"},      {-4, false, false, "-4 days"},
      {6, false, false, "one week"},  {9, true, false, "One Week"},   {7, false, true, "1 wk"},
      {10, false, false, "1-2 weeks"}, {12, false, false, "2 weeks"}, {14, true, false, "2 Weeks"},
      {17, false, false, "2-3 weeks"}, {60, false, false, "8-9 weeks"}, {16, false, true, "2 wk"},
      {61, false, false, "2 months"}, {75, false, false, "2-3 months"}, {85, false, false, "3 months"},
      {91, true, false, "3 Months"},  {200, false, true, "6-7 mth"},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(text(get_duration_string(c.days, c.capitalised, c.short_form)), c.expected)
        << c.days;

  struct ROUNDED {
    int days, expected;
  } rounded[] = {{1000, 32767}, {0, 0},    {1, 1},     {6, 6},     {-3, -3},  {7, 7},
                 {8, 7},        {9, 7},    {10, 10},   {12, 14},   {14, 14},  {16, 14},
                 {17, 17},      {19, 21},  {60, 59},   {61, 60},   {70, 60},  {75, 75},
                 {85, 90},      {200, 195}};
  for (const ROUNDED& r : rounded) EXPECT_EQ(round_duration_days(r.days), r.expected) << r.days;
}

TEST(NumberTexts, SecondsInWords)
{
  struct CASE {
    int seconds;
    const char* expected;
  } cases[] = {{0, "0s"},         {60, "60s"},          {61, "1m 1s"},       {3600, "60m 0s"},
               {3601, "1h 0m 1s"}, {86400, "24h 0m 0s"}, {86401, "1d 0h 0m 1s"},
               {200000, "2d 7h 33m 20s"}, {-5, "-5s"}};
  for (const CASE& c : cases) EXPECT_STREQ(get_seconds_duration_string(c.seconds, nullptr), c.expected);
}
