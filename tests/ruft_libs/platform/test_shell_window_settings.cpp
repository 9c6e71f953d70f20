// OPEN_WINDOW_SETTINGS: the size arithmetic of open_window and the stored form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "window_settings.h"

namespace {

class BYTE_VECTOR_DEVICE : public DATA_DEVICE {
public:
  explicit BYTE_VECTOR_DEVICE(size_t limit = (size_t)-1) : limit_(limit) {}
  int64 tell() override { return (int64)pos_; }
  void seek(int64 offset, bool) override { pos_ = (size_t)offset; }
  int32 read(void* dst, int32 len) override
  {
    size_t n = std::min((size_t)len, bytes.size() - std::min(pos_, bytes.size()));
    std::memcpy(dst, bytes.data() + pos_, n);
    pos_ += n;
    return (int32)n;
  }
  int32 write(const void* src, int32 len) override
  {
    if (bytes.size() + (size_t)len > limit_)
      return 0;
    bytes.insert(bytes.end(), (const uint8*)src, (const uint8*)src + len);
    pos_ = bytes.size();
    return len;
  }
  std::vector<uint8> bytes;

private:
  size_t pos_ = 0;
  size_t limit_;
};

TEST(WindowSettings, ConstructorAndInitGiveTheInitialValues)
{
  OPEN_WINDOW_SETTINGS settings;
  settings.width = 800;
  settings.flags = 9;
  settings.title.set("x");
  settings.multisample = 1;
  settings.init_window_settings();
  EXPECT_STREQ(settings.title.c_str(), "");
  EXPECT_EQ(settings.width, -1);
  EXPECT_EQ(settings.height, -1);
  EXPECT_EQ(settings.mode, 0);
  EXPECT_EQ(settings.minimum_width, -1);
  EXPECT_EQ(settings.maximum_height, -1);
  EXPECT_EQ(settings.flags, 0);
  EXPECT_EQ(settings.x, -1);
  EXPECT_EQ(settings.y, -1);
  EXPECT_EQ(settings.multisample, 0);
}

TEST(WindowSettings, GeometryAgainstTheScreenAndTheLimits)
{
  // Screen 1440 x 900, visible 1440 x 875, frame adds 0 x 22, menu bar 25.
  const OPEN_WINDOW_SCREEN screen = {1440, 900, 1440, 875, 0, 22, 25};
  struct CASE {
    const char* name;
    int16 width, height;
    uint8 mode, flags;
    int16 min_w, max_w, min_h, max_h, x, y;
    bool opens;
    int16 ex, ey, ew, eh;
    bool full, borderless, resizable, zoomable;
  };
  const CASE cases[] = {
      {"defaults", -1, -1, 0, 0, -1, -1, -1, -1, -1, -1, true, 0, -1, 1440, 853, false, false, false, false},
      {"borderless uses the whole visible area", -1, -1, 0, 1, -1, -1, -1, -1, -1, -1, true, 0, -12, 1440, 875,
       false, true, false, false},
      {"explicit size and place", 800, 600, 0, 0x0A, -1, -1, -1, -1, 10, 20, true, 10, 20, 800, 600, false,
       false, true, true},
      {"centred", 800, 600, 0, 0, -1, -1, -1, -1, -1, -1, true, 320, 125, 800, 600, false, false, false,
       false},
      {"minimum larger than the visible width", -1, -1, 0, 0, 1600, -1, -1, -1, -1, -1, false, 0, 0, 0, 0, false, false, false, false},
      {"maximum limits the size", -1, -1, 0, 0, -1, 1024, -1, 700, -1, -1, true, 208, 75, 1024, 700, false,
       false, false, false},
      {"mode 1 is full screen at the screen size", -1, -1, 1, 0x0A, -1, -1, -1, -1, 50, 50, true, 0, 0, 1440,
       900, true, true, false, false},
      {"mode 3 sizes against the screen but opens a normal window", -1, -1, 3, 0x08, -1, -1, -1, -1, -1, -1,
       true, 0, 0, 1440, 900, false, false, true, false},
      {"height limit met only before the frame is taken off", -1, 875, 0, 0, -1, -1, 870, -1, -1, -1, false, 0, 0, 0, 0, false, false, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    OPEN_WINDOW_SETTINGS settings;
    settings.width = c.width;
    settings.height = c.height;
    settings.mode = c.mode;
    settings.flags = c.flags;
    settings.minimum_width = c.min_w;
    settings.maximum_width = c.max_w;
    settings.minimum_height = c.min_h;
    settings.maximum_height = c.max_h;
    settings.x = c.x;
    settings.y = c.y;
    OPEN_WINDOW_GEOMETRY g{};
    bool opens = compute_window_geometry(&settings, &screen, &g);
    ASSERT_EQ(opens, c.opens);
    if (!opens)
      continue;
    EXPECT_EQ(g.x, c.ex);
    EXPECT_EQ(g.y, c.ey);
    EXPECT_EQ(g.width, c.ew);
    EXPECT_EQ(g.height, c.eh);
    EXPECT_EQ(g.full_screen, c.full);
    EXPECT_EQ(g.borderless, c.borderless);
    EXPECT_EQ(g.resizable, c.resizable);
    EXPECT_EQ(g.zoomable, c.zoomable);
  }
}

TEST(WindowSettings, OpenWindowRefusesOtherScreensAndImpossibleLimits)
{
  OPEN_WINDOW_SETTINGS settings;
  EXPECT_FALSE(open_window(&settings, 1));
  settings.minimum_width = 30000;  // no screen is that wide
  EXPECT_FALSE(open_window(&settings, 0));
}

TEST(WindowSettings, StoredFormRoundTripsWithSwappingAndDropsMultisample)
{
  OPEN_WINDOW_SETTINGS source;
  source.title.set("VARO");
  source.width = 1280;
  source.height = 720;
  source.mode = 3;
  source.minimum_width = 1024;
  source.maximum_width = 2048;
  source.minimum_height = 700;
  source.maximum_height = -1;
  source.flags = 0x0A;
  source.x = -1;
  source.y = 300;
  source.multisample = 1;
  for (uint8 swap : {0, 1}) {
    SCOPED_TRACE(swap ? "swapped" : "native");
    BYTE_VECTOR_DEVICE device;
    device.swap_flag = swap;
    ASSERT_TRUE(source.put_to_data_device(&device));
    // version, title (4 + 4), 2 sizes, mode, 4 limits, flags, x, y
    ASSERT_EQ(device.bytes.size(), 2u + 8 + 4 + 1 + 8 + 1 + 4);
    EXPECT_EQ(device.bytes[swap ? 1 : 0], 1);  // version 1
    device.seek(0, false);
    OPEN_WINDOW_SETTINGS copy;
    ASSERT_TRUE(copy.get_from_data_device(&device));
    EXPECT_STREQ(copy.title.c_str(), "VARO");
    EXPECT_EQ(copy.width, 1280);
    EXPECT_EQ(copy.height, 720);
    EXPECT_EQ(copy.mode, 3);
    EXPECT_EQ(copy.minimum_width, 1024);
    EXPECT_EQ(copy.maximum_width, 2048);
    EXPECT_EQ(copy.minimum_height, 700);
    EXPECT_EQ(copy.maximum_height, -1);
    EXPECT_EQ(copy.flags, 0x0A);
    EXPECT_EQ(copy.x, -1);
    EXPECT_EQ(copy.y, 300);
    EXPECT_EQ(copy.multisample, 0);
  }
}

TEST(WindowSettings, ShortOrFailingDevicesAnswerFalseWithTheErrorFlag)
{
  OPEN_WINDOW_SETTINGS source;
  source.title.set("abc");
  BYTE_VECTOR_DEVICE full;
  ASSERT_TRUE(source.put_to_data_device(&full));

  BYTE_VECTOR_DEVICE short_device;
  short_device.bytes.assign(full.bytes.begin(), full.bytes.end() - 2);  // y missing
  OPEN_WINDOW_SETTINGS copy;
  EXPECT_FALSE(copy.get_from_data_device(&short_device));
  EXPECT_TRUE(short_device.has_error());
  EXPECT_STREQ(copy.title.c_str(), "abc");  // fields read so far keep their values

  BYTE_VECTOR_DEVICE tiny(5);
  EXPECT_FALSE(source.put_to_data_device(&tiny));
  EXPECT_TRUE(tiny.has_error());
}

}  // namespace
