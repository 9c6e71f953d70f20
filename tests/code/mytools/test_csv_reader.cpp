// The comma-separated field reader: quotes, empty fields, escape runs and
// skipping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_reader.h"

namespace {

// Every field of line as csv_next_field gives them.
std::vector<std::string> fields(std::string line) {
  std::vector<std::string> out;
  char buffer[256];
  bool first = true;
  while (csv_next_field(line.data(), buffer, first)) {
    out.emplace_back(buffer);
    first = false;
  }
  return out;
}

using V = std::vector<std::string>;

TEST(CsvReader, SplitsLines) {
  const std::string run = "\x01,00E9,00FC\x01";  // a run whose commas are not separators
  struct CASE {
    std::string line;
    V expected;
  } cases[] = {
      {"1,\"Smith\",,3", {"1", "Smith", "", "3"}},
      {"no commas \"here\"", {"no commas here"}},
      {"\"a,b\",c", {"a", "b", "c"}},  // quotes do not protect commas
      {"x,", {"x", ""}},
      {"", {""}},
      {",", {"", ""}},
      {"M" + run + "ller,\"q" + run + "\",z", {"M" + run + "ller", "q" + run, "z"}},
      {"a\x01\"quoted\"\x01" "b", {"a\x01\"quoted\"\x01" "b"}},
  };
  for (const CASE& c : cases) EXPECT_EQ(fields(c.line), c.expected) << c.line;
}

TEST(CsvReader, SkippingMovesLikeCopying) {
  std::string line = "skip,\"me\",keep,last";
  char out[64];
  ASSERT_TRUE(csv_next_field(line.data(), nullptr, true));
  ASSERT_TRUE(csv_next_field(nullptr, nullptr, false));
  ASSERT_TRUE(csv_next_field(nullptr, out, false));
  EXPECT_STREQ(out, "keep");
  ASSERT_TRUE(csv_next_field(nullptr, out, false));
  EXPECT_STREQ(out, "last");
  EXPECT_FALSE(csv_next_field(nullptr, out, false));
  EXPECT_FALSE(csv_next_field(nullptr, out, false));
  // A null line cannot be started and leaves nothing to continue.
  EXPECT_FALSE(csv_next_field(nullptr, out, true));
  EXPECT_FALSE(csv_next_field(nullptr, out, false));
}

}  // namespace
