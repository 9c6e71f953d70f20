// Game times, dates, stamps, byte sizes, money texts, games behind, random
// strings, SHA-1, the name filter, quote scanning and the storyline trace.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "calendar_date.h"
#include "debug_tools/debug_stream.h"
#include "file_helpers.h"
#include "random_numbers.h"
#include "small_text_helpers.h"

namespace {

TEST(SmallTextHelpers, GameTimes) {
  utility_services = UTILITY_SERVICES{};
  struct CASE {
    int hhmm;
    const char* text;
  } cases[] = {{1905, "7:05 PM"}, {0, "12:00 AM"},  {1230, "12:30 PM"}, {2530, "1:30 AM"},
               {1975, "7:59 PM"}, {1200, "12:00 PM"}, {1159, "11:59 AM"}, {2400, "12:00 AM"}};
  for (const CASE& c : cases) EXPECT_STREQ(get_game_time_string(c.hhmm, true)->c_str(), c.text) << c.hhmm;
  // Without a loaded world no zone follows.
  EXPECT_STREQ(get_game_time_string(1905, false)->c_str(), "7:05 PM");

  static float offset = 0;
  utility_services.world_time_zone = [](float* out) {
    *out = offset;
    return true;
  };
  offset = -5;
  EXPECT_STREQ(get_game_time_string(1905, false)->c_str(), "7:05 PM ET");
  EXPECT_STREQ(get_game_time_string(1905, true)->c_str(), "7:05 PM");
  offset = 3.5f;
  EXPECT_STREQ(get_game_time_string(1905, false)->c_str(), "7:05 PM ");
  utility_services = UTILITY_SERVICES{};

  EXPECT_STREQ(get_time_zone_name(9), "JST");
  EXPECT_STREQ(get_time_zone_name(-4.5f), "VET");
  EXPECT_STREQ(get_time_zone_name(-8), "PT");
  EXPECT_STREQ(get_time_zone_name(-4), "");
}

TEST(SmallTextHelpers, DatesAndStamps) {
  RUFT_STRING out("stale");
  make_date_text(&out, 31, 2, 2024);
  EXPECT_STREQ(out.c_str(), "");
  make_date_text(&out, 29, 2, 2024);
  EXPECT_STREQ(out.c_str(), "02/29/2024");
  for (auto [d, m, y] : {std::tuple{1, 13, 2024}, std::tuple{0, 1, 2024}, std::tuple{1, 1, -1}}) {
    make_date_text(&out, d, m, y);
    EXPECT_STREQ(out.c_str(), "");
  }

  CALENDAR_DATE date(7, 5, 2024);
  date.hour = 13, date.minute = 5, date.second = 9;
  get_date_time_stamp(&out, &date);
  EXPECT_STREQ(out.c_str(), "20240507_130509");

  // Local calendar date and time of a system time.
  setenv("TZ", "UTC", 1);
  tzset();
  CALENDAR_DATE from;
  set_date_from_time(static_cast<time_t>(1715087109), &from);  // 2024-05-07 13:05:09 UTC
  get_date_time_stamp(&out, &from);
  EXPECT_STREQ(out.c_str(), "20240507_130509");

  CALENDAR_DATE today;
  get_today_string(&out, 14);
  char expected[32];
  std::snprintf(expected, sizeof(expected), "%04d-%02d-%02d", today.year, today.month, today.day);
  EXPECT_STREQ(out.c_str(), expected);
}

TEST(SmallTextHelpers, NumbersAndMoney) {
  struct SIZE {
    int bytes;
    const char* text;
  } sizes[] = {{0, "0 byte"},          {-5, "0 byte"},          {1023, "1023 bytes"},
               {1536, "1.50 KB"},      {1048576, "1.00 MB"},    {1610612736, "1.50 GB"}};
  for (const SIZE& s : sizes) EXPECT_STREQ(get_byte_size_string(s.bytes)->c_str(), s.text);

  utility_services = UTILITY_SERVICES{};
  RUFT_STRING money("$1,250,000");
  EXPECT_EQ(parse_money_text(&money), 1250000);
  EXPECT_STREQ(money.c_str(), "1250000");
  RUFT_STRING decimals("12.50");
  EXPECT_EQ(parse_money_text(&decimals), 1250);  // decimal points are dropped too
  RUFT_STRING empty("");
  EXPECT_EQ(parse_money_text(&empty), 0);
  utility_services.currency_symbol = [] { return "EUR"; };
  RUFT_STRING euros("EUR 3/000");
  EXPECT_EQ(parse_money_text(&euros), 3000);
  utility_services = UTILITY_SERVICES{};

  struct GB {
    double games;
    const char* text;
  } behind[] = {{0, "-"}, {0.5, "\xBD"}, {2.5, "2\xBD"}, {-0.5, "+\xBD"}, {-3, "+3"}, {4, "4"}};
  for (const GB& g : behind) {
    RUFT_STRING s;
    get_games_behind_string(&s, g.games);
    EXPECT_STREQ(s.c_str(), g.text) << g.games;
  }
}

TEST(SmallTextHelpers, RandomStringsAndDigests) {
  RUFT_STRING s;
  make_random_string(0, &s);
  EXPECT_STREQ(s.c_str(), "");
  make_random_string(-3, &s);
  EXPECT_STREQ(s.c_str(), "");
  get_thread_rng()->seed(42);
  std::set<char> seen;
  for (int i = 0; i < 50; ++i) {
    make_random_string(40, &s);
    ASSERT_EQ(std::strlen(s.c_str()), 40u) << s.c_str();
    for (const char* p = s.c_str(); *p; ++p) {
      ASSERT_NE(std::strchr(RANDOM_STRING_ALPHABET, *p), nullptr);
      seen.insert(*p);
    }
  }
  EXPECT_EQ(seen.size(), 69u);  // the whole alphabet is reachable, the last one included
  EXPECT_EQ(std::strlen(RANDOM_STRING_ALPHABET), 69u);

  sha1_hex("abc", &s);
  EXPECT_STREQ(s.c_str(), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  sha1_hex(nullptr, &s);
  EXPECT_STREQ(s.c_str(), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");

  kit_string_round_trip("kit", &s);
  EXPECT_STREQ(s.c_str(), "kit");
  kit_string_round_trip(nullptr, &s);
  EXPECT_STREQ(s.c_str(), "");
}

TEST(SmallTextHelpers, CharactersAndScanners) {
  for (unsigned c : std::initializer_list<unsigned>{'a', 'Z', '7', ' ', '!', '#', '~', '{', '@', '.', '\''})
    EXPECT_TRUE(is_allowed_name_char(c)) << c;
  for (unsigned c : std::initializer_list<unsigned>{'"', '&', '*', '/', ':', '<', '\\', '^', '`', '|', 0u, 200u, 0x141u})
    EXPECT_FALSE(is_allowed_name_char(c)) << c;

  const std::vector<RUFT_STRING> list = {RUFT_STRING("Alpha"), RUFT_STRING("Beta")};
  EXPECT_TRUE(list_contains_string(list, RUFT_STRING("Beta")));
  EXPECT_FALSE(list_contains_string(list, RUFT_STRING("beta")));

  struct Q {
    const char* text;
    unsigned from;
    int at;
  } quotes[] = {{"\"a\"", 0, 0},      {"\"a\"", 1, 2},        {"a\\\"b\"", 0, 4},
                {"x\x01\"\x01\"", 0, 4}, {"none", 0, -1},     {"ab\"", 9, -1}};
  for (const Q& q : quotes) EXPECT_EQ(find_unescaped_quote(q.text, q.from), q.at) << q.text;
  EXPECT_EQ(find_unescaped_quote(nullptr, 0), -1);
}

TEST(SmallTextHelpers, StorylineTrace) {
  char pattern[] = "/tmp/varo_sl_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  setenv("XDG_CONFIG_HOME", pattern, 1);
  setenv("HOME", pattern, 1);

  storyline_trace_on = false;
  sl_trace(nullptr, "where", "nothing while off");
  EXPECT_STREQ(get_pending_storyline_text().c_str(), "");

  storyline_trace_on = true;
  const CALENDAR_DATE date(3, 4, 2025);
  sl_trace(&date, "STORY::start", "first", "x", nullptr, "y");
  sl_trace(nullptr, "STORY::step", "second");
  EXPECT_STREQ(get_pending_storyline_text().c_str(),
               "2025-04-03 STORY::start - first x y\nSTORY::step - second\n");

  DEBUG_STREAM channel("storyline_trace_test", DSF_WRITE_TO_FILE, false);
  storyline_trace_channel = &channel;
  sl_trace(nullptr, "STORY::end", "third");
  EXPECT_STREQ(get_pending_storyline_text().c_str(), "");
  storyline_trace_channel = nullptr;
  storyline_trace_on = false;

  // The lines reached the channel's log file in order.
  std::string found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pattern))
    if (e.path().filename().string().find("storyline_trace_test") != std::string::npos) {
      std::ifstream in(e.path());
      found.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  const size_t a = found.find("STORY::start - first x y"), b = found.find("STORY::step - second"),
               c = found.find("STORY::end - third");
  EXPECT_NE(a, std::string::npos) << found;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_NE(c, std::string::npos);
  std::filesystem::remove_all(pattern);
}

}  // namespace
