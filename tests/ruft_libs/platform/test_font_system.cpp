// FONT_SYSTEM: font loading by id, missing and corrupt files, glyph caches per
// size, the non-English switch and the shutdown summary.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

#include "font_system.h"
#include "image.h"
#include "ptrarray.h"
#include "support/font_test_support.h"

namespace {

bool is_babel_sans(const std::string& name) { return name == "BabelSans.ttf"; }

int caches_in_use(const FONT_RECORD* font)
{
  int n = 0;
  for (const FONT_SIZE_CACHE& cache : font->caches)
    n += cache.last_used != 0;
  return n;
}

TEST(FontSystem, BuiltInFontsLoadInIdOrderFromTheFontFolder)
{
  FONT_TEST_FOLDER fonts;
  if (!fonts.complete())
    GTEST_SKIP() << "stand-in font packages not installed";
  FONT_SYSTEM::init();
  ASSERT_TRUE(FONT_SYSTEM::is_ready());
  EXPECT_EQ(FONT_SYSTEM::get_font_count(), FONT_BUILTIN_COUNT);
  for (int id = 0; id < FONT_BUILTIN_COUNT; ++id) {
    const FONT_RECORD* font = FONT_SYSTEM::get_usable_font(id);
    ASSERT_NE(font, nullptr) << id;
    EXPECT_STREQ(font->name, FONT_SYSTEM::get_builtin_display_name(id));
    EXPECT_EQ(font->maximum_grey, 255);
  }
  EXPECT_STREQ(FONT_SYSTEM::get_font(10)->name, "Babel Sans");
  EXPECT_STREQ(FONT_SYSTEM::get_font(22)->name, "Libertine Regular");
}

TEST(FontSystem, MissingCorruptAndTruncatedFilesNeverCrash)
{
  FONT_TEST_FOLDER fonts(is_babel_sans);
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  fonts.write_file("zenda.ttf", std::string(3000, '\x5A'));
  std::string sans = fonts.read_target("BabelSans.ttf");
  ASSERT_GT(sans.size(), 4000u);
  fonts.write_file("ZenFrax.ttf", sans.substr(0, 1500));  // header, tables cut off
  fonts.write_file("whipsnap.ttf", "");

  IMAGE_CHANNEL_CAPTURE capture;
  FONT_SYSTEM::init();
  std::string log = capture.finish();
  ASSERT_TRUE(FONT_SYSTEM::is_ready());
  EXPECT_NE(log.find("Loading font face from file " + fonts.fonts + "/zenda.ttf failed ("),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("/whipsnap.ttf failed ("), std::string::npos) << log;

  EXPECT_NE(FONT_SYSTEM::get_usable_font(10), nullptr);
  for (int id : {0, 3, 13, 15, 22})
    EXPECT_EQ(FONT_SYSTEM::get_usable_font(id), nullptr) << id;

  // Text in the broken and missing fonts draws nothing and measures the bytes.
  IMAGE image;
  image.setup(120, 40);
  const colour white = 0xFFFFFFFFu;
  for (int id : {13, 15, 17, 3}) {
    image.draw_text(0, 0, &white, nullptr, nullptr, id, 20, 20, "Hello", 0, -1, 0);
    image.draw_text_box(0, 0, 119, 39, &white, nullptr, nullptr, id, 20, 20, "Hello there", 0);
    if (!FONT_SYSTEM::get_usable_font(id)) {
      EXPECT_EQ(image.get_text_width(id, 20, 20, "Hello"), 5) << id;
    }
  }
  if (!FONT_SYSTEM::get_usable_font(17)) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x)
        ASSERT_EQ(image.get_pixel(x, y), 0u);
  }
  // Loading a missing file fails and leaves the table alone.
  const int16 count = FONT_SYSTEM::get_font_count();
  EXPECT_EQ(FONT_SYSTEM::load_font("nothing.ttf", nullptr, -1, nullptr), -1);
  EXPECT_EQ(FONT_SYSTEM::get_font_count(), count);
}

TEST(FontSystem, LoadFontHandsOutIdsByTheRules)
{
  FONT_TEST_FOLDER fonts(is_babel_sans);
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  // A second copy under another name for the extra fonts.
  fonts.write_file("extra.ttf", fonts.read_target("BabelSans.ttf"));
  fonts.write_file("zenda.ttf", fonts.read_target("BabelSans.ttf"));
  FONT_SYSTEM::init();
  ASSERT_EQ(FONT_SYSTEM::get_font_count(), 16);  // up to zenda.ttf, id 15
  FOLDER folder = fonts.folder();

  struct STEP {
    const char* file;
    int id;
    int expected;
    const char* why;
  } steps[] = {
      {"zenda.ttf", 3, -1, "id 3 belongs to another built-in file"},
      {"zenda.ttf", -1, 23, "first free id after the built-in ones"},
      {"extra.ttf", -1, 24, "the table grows"},
      {"BabelSans.ttf", 10, -1, "slot already holds a face"},
      {"extra.ttf", 128, -1, "id beyond 127"},
      {"missing.ttf", -1, -1, "file does not open"},
      {"extra.ttf", 40, 40, "an explicit free id above the built-in ones"},
  };
  for (const STEP& step : steps)
    EXPECT_EQ(FONT_SYSTEM::load_font(step.file, nullptr, step.id, &folder), step.expected)
        << step.why;
  EXPECT_EQ(FONT_SYSTEM::get_font_count(), 41);
  EXPECT_STREQ(FONT_SYSTEM::get_font(23)->name, "zenda.ttf");  // no display name: the file name

  // An unloaded id is reused by the next load with id -1.
  FONT_SYSTEM::unload_font(23);
  EXPECT_EQ(FONT_SYSTEM::get_usable_font(23), nullptr);
  EXPECT_EQ(FONT_SYSTEM::load_font("extra.ttf", "Extra", -1, &folder), 23);
  EXPECT_STREQ(FONT_SYSTEM::get_font(23)->name, "Extra");
  // Ids above 127 other than 255 are ignored by unload.
  FONT_SYSTEM::unload_font(200);
  EXPECT_NE(FONT_SYSTEM::get_usable_font(23), nullptr);
  FONT_SYSTEM::release_font(255);
  EXPECT_EQ(FONT_SYSTEM::get_usable_font(10), nullptr);
  EXPECT_EQ(FONT_SYSTEM::get_usable_font(40), nullptr);
}

TEST(FontSystem, SixteenthSizeReusesTheLeastRecentlyUsedCache)
{
  FONT_TEST_FOLDER fonts(is_babel_sans);
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  FONT_SYSTEM::init();
  const FONT_RECORD* font = FONT_SYSTEM::get_usable_font(10);
  ASSERT_NE(font, nullptr);

  FONT_GLYPH* first = nullptr;
  FONT_SYSTEM::get_glyph(&first, 'A', 10, 10, 10);
  ASSERT_NE(first, nullptr);
  const int16 advance_at_10 = first->advance;
  EXPECT_GT(advance_at_10, 0);
  ASSERT_NE(first->bitmap, nullptr);
  // Renders a millisecond apart, so that their last-used times order them.
  for (int16 size = 11; size < 10 + FONT_SIZE_CACHE_COUNT; ++size) {
    usleep(2000);
    FONT_GLYPH* glyph = nullptr;
    FONT_SYSTEM::get_glyph(&glyph, 'A', 10, size, size);
  }
  EXPECT_EQ(caches_in_use(font), FONT_SIZE_CACHE_COUNT);

  // The same size again is a cache hit: no new cache, same record.
  FONT_GLYPH* again = nullptr;
  FONT_SYSTEM::get_glyph(&again, 'A', 10, 10, 10);
  EXPECT_EQ(again, first);

  usleep(2000);
  IMAGE_CHANNEL_CAPTURE capture;
  FONT_GLYPH* sixteenth = nullptr;
  FONT_SYSTEM::get_glyph(&sixteenth, 'A', 10, 40, 40);
  std::string log = capture.finish();
  EXPECT_NE(log.find("WARNING: Reusing font cache 0: id=10 x=40 y=40"), std::string::npos) << log;
  EXPECT_NE(log.find("Allocating font cache 0: id=10 x=40 y=40"), std::string::npos) << log;
  ASSERT_NE(sixteenth, nullptr);
  EXPECT_GT(sixteenth->advance, advance_at_10);
  EXPECT_EQ(font->caches[0].width, 40);

  // The evicted size renders again, taking the next least recently used cache.
  usleep(2000);
  IMAGE_CHANNEL_CAPTURE capture2;
  FONT_GLYPH* back = nullptr;
  FONT_SYSTEM::get_glyph(&back, 'A', 10, 10, 10);
  log = capture2.finish();
  EXPECT_NE(log.find("WARNING: Reusing font cache 1: id=10 x=10 y=10"), std::string::npos) << log;
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->bitmap, nullptr);
  EXPECT_EQ(back->advance, advance_at_10);
  EXPECT_EQ(caches_in_use(font), FONT_SIZE_CACHE_COUNT);
}

TEST(FontSystem, NonEnglishSwitchDecidesWhetherWideCodesAreCached)
{
  FONT_TEST_FOLDER fonts(is_babel_sans);
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  FONT_SYSTEM::init();
  const FONT_RECORD* font = FONT_SYSTEM::get_usable_font(10);
  ASSERT_NE(font, nullptr);
  IMAGE image;
  image.setup(200, 40);
  const colour white = 0xFFFFFFFFu;
  // U+4E2D, then U+0101 (a with macron, which the face has), in hex mode.
  const char* text = "\x01,4E2D,0101\x01";

  FONT_SYSTEM::set_non_english_text(false);
  image.draw_text(0, 0, &white, nullptr, nullptr, 10, 20, 20, text, 0, -1, 0);
  image.draw_text(0, 0, &white, nullptr, nullptr, 10, 20, 20, text, 0, -1, 0);
  for (const FONT_SIZE_CACHE& cache : font->caches)
    EXPECT_EQ(cache.extended, nullptr);
  EXPECT_EQ(caches_in_use(font), 0);  // nothing was cached for any size
  bool drawn = false;
  for (int y = 0; y < 40 && !drawn; ++y)
    for (int x = 0; x < 200 && !drawn; ++x)
      drawn = image.get_pixel(x, y) != 0;
  EXPECT_TRUE(drawn) << "temporary glyphs are still drawn";
  FONT_GLYPH* none = nullptr;
  FONT_SYSTEM::get_glyph(&none, 0x0101, 10, 20, 20);
  EXPECT_EQ(none, nullptr) << "no cache lookup for wide codes while the switch is off";

  FONT_SYSTEM::set_non_english_text(true);
  const int32 codes[] = {0x0107, 0x0101, 0x4E2D, 0x0103};
  for (int32 code : codes) {
    FONT_GLYPH* glyph = nullptr;
    FONT_SYSTEM::get_glyph(&glyph, code, 10, 20, 20);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->code, code);
  }
  FONT_GLYPH* repeat = nullptr;
  FONT_SYSTEM::get_glyph(&repeat, 0x0101, 10, 20, 20);
  const PTRARRAY* extended = nullptr;
  for (const FONT_SIZE_CACHE& cache : font->caches)
    if (cache.extended)
      extended = cache.extended;
  ASSERT_NE(extended, nullptr);
  ASSERT_EQ(extended->count, 4);  // one record per code, found again by search
  for (int i = 1; i < extended->count; ++i)
    EXPECT_LT(static_cast<FONT_GLYPH*>(extended->items[i - 1])->code,
              static_cast<FONT_GLYPH*>(extended->items[i])->code);
  EXPECT_EQ(repeat->code, 0x0101);
  FONT_SYSTEM::set_non_english_text(false);
}

// An 8-pixel bitmap font with one glyph, 'A' as a hollow square.
const char* const bitmap_font =
    "STARTFONT 2.1\n"
    "FONT -test-box-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 8 0 -1\n"
    "STARTPROPERTIES 3\n"
    "FONT_ASCENT 7\n"
    "FONT_DESCENT 1\n"
    "DEFAULT_CHAR 65\n"
    "ENDPROPERTIES\n"
    "CHARS 1\n"
    "STARTCHAR A\n"
    "ENCODING 65\n"
    "SWIDTH 1000 0\n"
    "DWIDTH 8 0\n"
    "BBX 8 8 0 -1\n"
    "BITMAP\n"
    "FF\n81\n81\n81\n81\n81\n81\nFF\n"
    "ENDCHAR\n"
    "ENDFONT\n";

TEST(FontSystem, BitmapFontRendersItsOwnSizeAndFailsOthersQuietly)
{
  FONT_TEST_FOLDER fonts([](const std::string&) { return false; });
  fonts.write_file("box.bdf", bitmap_font);
  FONT_SYSTEM::init();
  FOLDER folder = fonts.folder();
  const int id = FONT_SYSTEM::load_font("box.bdf", "Box", -1, &folder);
  ASSERT_EQ(id, 23);

  FONT_GLYPH* glyph = nullptr;
  FONT_SYSTEM::get_glyph(&glyph, 'A', id, 8, 8);
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->advance, 8);
  ASSERT_EQ(glyph->rows, 8);
  ASSERT_EQ(glyph->bitmap_width, 8);
  // One-bit rows become full coverage bytes.
  EXPECT_EQ(glyph->bitmap[0], 255);
  EXPECT_EQ(glyph->bitmap[7], 255);
  EXPECT_EQ(glyph->bitmap[glyph->pitch + 1], 0);
  EXPECT_EQ(glyph->bitmap[glyph->pitch + 7], 255);

  IMAGE image;
  image.setup(40, 20);
  const colour red = 0xFF0000FFu;
  image.draw_text(0, 2, &red, nullptr, nullptr, id, 8, 8, "A", 0, -1, 0);
  int covered = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      covered += image.get_pixel(x, y) == red;
  EXPECT_EQ(covered, 28);  // the square's outline

  // A size the font does not have: an empty glyph, the program goes on.
  IMAGE_CHANNEL_CAPTURE capture;
  FONT_GLYPH* big = nullptr;
  FONT_SYSTEM::get_glyph(&big, 'A', id, 20, 20);
  image.clear(nullptr, true);
  image.draw_text(0, 0, &red, nullptr, nullptr, id, 20, 20, "AAA", 0, -1, 0);
  std::string log = capture.finish();
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->advance, 0);
  EXPECT_EQ(big->bitmap, nullptr);
  EXPECT_NE(log.find("Unable to set font pixel size"), std::string::npos) << log;
  EXPECT_NE(log.find("render for 'A' failed with code"), std::string::npos) << log;
  EXPECT_EQ(image.get_text_width(id, 20, 20, "AAA"), 0);
}

TEST(FontSystem, ShutdownSummaryCountsOnlyFontsWhoseCachesHeldMemory)
{
  FONT_TEST_FOLDER fonts(is_babel_sans);
  if (fonts.available == 0)
    GTEST_SKIP() << "stand-in font packages not installed";
  fonts.write_file("extra.ttf", fonts.read_target("BabelSans.ttf"));
  FONT_SYSTEM::init();
  FOLDER folder = fonts.folder();
  ASSERT_EQ(FONT_SYSTEM::load_font("extra.ttf", nullptr, -1, &folder), 23);  // loaded, never drawn

  IMAGE image;
  image.setup(100, 30);
  const colour white = 0xFFFFFFFFu;
  image.draw_text(0, 0, &white, nullptr, nullptr, 10, 16, 16, "Hi", 0, -1, 0);
  const FONT_RECORD* font = FONT_SYSTEM::get_font(10);
  uint32 held = 0;
  for (const FONT_SIZE_CACHE& cache : font->caches)
    held += cache.memory;
  EXPECT_GT(held, 2 * FONT_GLYPH_RECORD_BYTES);

  IMAGE_CHANNEL_CAPTURE capture;
  FONT_SYSTEM::shutdown();
  std::string log = capture.finish();
  EXPECT_FALSE(FONT_SYSTEM::is_ready());
  EXPECT_EQ(FONT_SYSTEM::get_fonts_used(), 1);
  EXPECT_EQ(FONT_SYSTEM::get_total_memory(), held);
  EXPECT_NE(log.find("Shutting down font system:\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Summary: Fonts used: 1 Total memory used: " + std::to_string(held) + " bytes"),
            std::string::npos)
      << log;
  EXPECT_EQ(FONT_SYSTEM::get_font_count(), 0);
  EXPECT_EQ(FONT_SYSTEM::get_font(10), nullptr);
}

}  // namespace
