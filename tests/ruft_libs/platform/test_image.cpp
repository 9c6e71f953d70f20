// IMAGE record: set-up, clip window, dirty rectangle, pixels, stored form,
// memory block form, foreign buffers, mirror and luminance.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "image.h"

namespace {

// A memory device that can be limited to a number of bytes (short reads and
// failed writes past the limit).
class BYTE_VECTOR_DEVICE : public DATA_DEVICE {
public:
  explicit BYTE_VECTOR_DEVICE(size_t limit = (size_t)-1) : limit_(limit) {}
  int64 tell() override { return (int64)pos_; }
  void seek(int64 offset, bool from_end) override { pos_ = from_end ? bytes.size() - (size_t)offset : (size_t)offset; }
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
    bytes.insert(bytes.begin() + (long)pos_, (const uint8*)src, (const uint8*)src + len);
    pos_ += (size_t)len;
    return len;
  }
  std::vector<uint8> bytes;

private:
  size_t pos_ = 0;
  size_t limit_;
};

const colour A = 0xFF0000FFu, B = 0xFF00FF00u, C = 0xFFFF0000u;

void fill(IMAGE& image, colour value)
{
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels[y * image.row_length + x] = value;
}

TEST(Image, ConstructionGivesTheDocumentedDefaults)
{
  IMAGE image;
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(image.height, 0);
  EXPECT_EQ(image.pixels, nullptr);
  EXPECT_EQ(image.current_font, 10);
  EXPECT_EQ(image.current_font_width, 22);
  EXPECT_EQ(image.current_font_height, 22);
  EXPECT_EQ(image.clip_left, -1);
  EXPECT_FALSE(image.has_dirty_rect());
  EXPECT_EQ(image.cache_entry, nullptr);
  EXPECT_EQ(image.drawing_enabled, 1);
}

TEST(Image, SizesBelowOneGiveAnEmptyImageThatIgnoresPixelAccess)
{
  struct CASE {
    int16 w, h;
  };
  for (CASE c : {CASE{0, 5}, CASE{5, 0}, CASE{-1, -1}, CASE{-3, 4}}) {
    IMAGE image;
    image.setup(8, 8);
    image.setup(c.w, c.h);
    EXPECT_EQ(image.pixels, nullptr) << c.w << "x" << c.h;
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.clip_left, -1);
    EXPECT_EQ(image.clip_right, -1);
    EXPECT_EQ(image.clip_top, -1);
    EXPECT_EQ(image.clip_bottom, -1);
    image.put_pixel(0, 0, A);  // no crash, no effect
    EXPECT_EQ(image.get_pixel(0, 0), 0u);
  }
}

TEST(Image, SetupAllocatesZeroedPixelsAndSameSizeKeepsThem)
{
  IMAGE image;
  image.setup(4, 3);
  ASSERT_NE(image.pixels, nullptr);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(image.pixels[i], 0u);
  EXPECT_EQ(image.clip_left, 0);
  EXPECT_EQ(image.clip_right, 3);
  EXPECT_EQ(image.clip_bottom, 2);

  image.put_pixel(2, 1, A);
  image.set_clip_window(1, 1, 1, 1);
  image.reset_dirty_rect();
  colour* before = image.pixels;
  image.maximum_width = 50;
  image.setup(4, 3);
  EXPECT_EQ(image.pixels, before);
  EXPECT_EQ(image.get_pixel(2, 1), A);  // kept, not cleared
  EXPECT_EQ(image.clip_right, 3);       // clip window reset
  EXPECT_EQ(image.maximum_width, 0);
  EXPECT_EQ(image.dirty_left, 0);       // whole image marked
  EXPECT_EQ(image.dirty_bottom, 2);

  image.setup(5, 3);  // a new size: fresh zeroed buffer
  EXPECT_EQ(image.get_pixel(2, 1), 0u);
}

TEST(Image, SizeLockKeepsTheImage)
{
  IMAGE image;
  image.setup(4, 4);
  image.fixed_buffer = 1;
  image.setup(8, 8);
  EXPECT_EQ(image.width, 4);
  image.setup(-1, -1);
  EXPECT_NE(image.pixels, nullptr);
}

TEST(Image, RowAlignmentPadsRowsThatAreNeverDrawn)
{
  IMAGE image;
  image.row_alignment = 8;
  image.extra_rows = 2;
  image.setup(13, 3);
  EXPECT_EQ(image.row_length, 16);
  for (int16 y = 0; y < 3; ++y)
    for (int16 x = -2; x < 18; ++x)
      image.put_pixel(x, y, A);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(image.pixels[y * 16 + x], (y < 3 && x < 13) ? A : 0u) << x << "," << y;
  // The same size with a changed layout makes a new buffer.
  image.row_alignment = 4;
  image.setup(13, 3);
  EXPECT_EQ(image.row_length, 16);
  EXPECT_EQ(image.get_pixel(0, 0), 0u);
}

TEST(Image, ClipWindowClampsOrdersAndNarrows)
{
  IMAGE image;
  image.setup(10, 8);
  image.set_clip_window(12, 5, -4, 2);
  EXPECT_EQ(image.clip_left, 0);
  EXPECT_EQ(image.clip_right, 9);
  EXPECT_EQ(image.clip_top, 2);
  EXPECT_EQ(image.clip_bottom, 5);

  image.narrow_clip_window(7, 9, 3, 4);
  EXPECT_EQ(image.clip_left, 3);
  EXPECT_EQ(image.clip_right, 7);
  EXPECT_EQ(image.clip_top, 4);
  EXPECT_EQ(image.clip_bottom, 5);

  image.put_pixel(3, 4, A);
  image.put_pixel(2, 4, A);  // outside the window
  EXPECT_EQ(image.get_pixel(3, 4), A);
  EXPECT_EQ(image.pixels[4 * 10 + 2], 0u);
  image.pixels[0] = B;
  EXPECT_EQ(image.get_pixel(0, 0), 0u);  // inside the image, outside the window

  image.narrow_clip_window(0, 0, 1, 1);  // no overlap
  EXPECT_EQ(image.clip_left, -1);
  EXPECT_EQ(image.clip_bottom, -1);
  image.narrow_clip_window(0, 0, 9, 7);  // stays empty
  EXPECT_EQ(image.clip_left, -1);
  EXPECT_EQ(image.get_pixel(3, 4), 0u);
}

TEST(Image, DirtyRectangleMergesClampedAreas)
{
  IMAGE image;
  image.setup(20, 10);
  image.reset_dirty_rect();
  image.add_dirty_rect(5, 6, 2, 3);
  EXPECT_EQ(image.dirty_left, 2);
  EXPECT_EQ(image.dirty_top, 3);
  EXPECT_EQ(image.dirty_right, 5);
  EXPECT_EQ(image.dirty_bottom, 6);
  image.add_dirty_rect(10, -5, 40, 4);
  EXPECT_EQ(image.dirty_left, 2);
  EXPECT_EQ(image.dirty_top, 0);
  EXPECT_EQ(image.dirty_right, 19);
  EXPECT_EQ(image.dirty_bottom, 6);
}

TEST(Image, OriginShiftsEveryCoordinate)
{
  IMAGE image;
  image.origin_x = 100;
  image.origin_y = 50;
  image.setup(4, 4);
  image.set_clip_window(0, 0, 1000, 1000);
  EXPECT_EQ(image.clip_left, 100);
  EXPECT_EQ(image.clip_right, 103);
  image.put_pixel(101, 52, A);
  EXPECT_EQ(image.pixels[2 * 4 + 1], A);
  EXPECT_EQ(image.get_pixel(101, 52), A);
}

TEST(Image, StoredFormRoundTripsWithAndWithoutSwapping)
{
  IMAGE source;
  source.setup(3, 2);
  source.pixels[0] = 0x80112233u;
  source.pixels[1] = A;
  source.pixels[5] = C;
  for (uint8 swap : {0, 1}) {
    BYTE_VECTOR_DEVICE device;
    device.swap_flag = swap;
    ASSERT_TRUE(source.put_to_data_device(&device));
    ASSERT_EQ(device.bytes.size(), 15u + 4 * 6);
    EXPECT_EQ(std::memcmp(device.bytes.data(), "ruftrawimg", 10), 0);
    EXPECT_EQ(device.bytes[10], 1);
    if (!swap) {
      // Pixel red 0x33, green 0x22, blue 0x11, alpha 0x80 written as
      // 0xAARRGGBB little-endian: blue, green, red, alpha.
      const uint8 first[4] = {0x11, 0x22, 0x33, 0x80};
      EXPECT_EQ(std::memcmp(device.bytes.data() + 15, first, 4), 0);
    }
    device.seek(0, false);
    IMAGE copy;
    ASSERT_TRUE(copy.get_from_data_device(&device));
    ASSERT_EQ(copy.width, 3);
    ASSERT_EQ(copy.height, 2);
    EXPECT_EQ(std::memcmp(copy.pixels, source.pixels, 6 * 4), 0);
  }
}

TEST(Image, StoredFormRejectsBadInputAndAcceptsEmptySizes)
{
  IMAGE source;
  source.setup(2, 2);
  BYTE_VECTOR_DEVICE good;
  ASSERT_TRUE(source.put_to_data_device(&good));

  {  // wrong tag
    BYTE_VECTOR_DEVICE device;
    device.bytes = good.bytes;
    device.bytes[0] = 'x';
    IMAGE image;
    EXPECT_FALSE(image.get_from_data_device(&device));
  }
  {  // wrong version
    BYTE_VECTOR_DEVICE device;
    device.bytes = good.bytes;
    device.bytes[10] = 2;
    IMAGE image;
    EXPECT_FALSE(image.get_from_data_device(&device));
  }
  {  // short pixel data
    BYTE_VECTOR_DEVICE device;
    device.bytes.assign(good.bytes.begin(), good.bytes.end() - 5);
    IMAGE image;
    EXPECT_FALSE(image.get_from_data_device(&device));
    EXPECT_TRUE(device.has_error());
  }
  {  // width 0, height 7: an empty image, read successfully
    BYTE_VECTOR_DEVICE device;
    device.bytes.assign(good.bytes.begin(), good.bytes.begin() + 11);
    for (uint8 b : {0, 0, 7, 0})
      device.bytes.push_back(b);
    IMAGE image;
    image.setup(3, 3);
    EXPECT_TRUE(image.get_from_data_device(&device));
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.pixels, nullptr);
  }
  {  // an empty image writes tag, version and two zero sizes
    BYTE_VECTOR_DEVICE device;
    IMAGE empty;
    ASSERT_TRUE(empty.put_to_data_device(&device));
    EXPECT_EQ(device.bytes.size(), 15u);
  }
  {  // a failing write answers false
    BYTE_VECTOR_DEVICE device(20);
    EXPECT_FALSE(source.put_to_data_device(&device));
    EXPECT_TRUE(device.has_error());
  }
}

TEST(Image, MemoryBlockIsBigEndianSizesAndBgraPixels)
{
  const uint8 block[] = {0, 0, 2, 0, 1, /* pixel 0 */ 0x10, 0x20, 0x30, 0x40, /* pixel 1 */ 1, 2, 3, 4};
  IMAGE image;
  ASSERT_TRUE(image.set_from_memory(block));
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 1);
  EXPECT_EQ(image.pixels[0], 0x40102030u);  // red 0x30, green 0x20, blue 0x10, alpha 0x40
  EXPECT_EQ(image.pixels[1], 0x04010203u);

  const uint8 no_rows[] = {0, 0, 2, 0x80, 0};  // height with its top bit set
  IMAGE other;
  EXPECT_TRUE(other.set_from_memory(no_rows));
  EXPECT_EQ(other.pixels, nullptr);
}

TEST(Image, ForeignBuffersByDirectionFormatAndRotation)
{
  IMAGE image;
  image.setup(2, 3);
  for (int i = 0; i < 6; ++i)
    image.pixels[i] = 0xFF000000u | (colour)(i + 1);  // red channel 1..6

  struct CASE {
    int direction, format;
    bool rotate;
    std::vector<colour> expected;
  };
  const colour s1 = image_swap_red_blue(0xFF000001u);
  const CASE cases[] = {
      {IMAGE_DIRECTION_DOWN, IMAGE_FORMAT_RGBA, false,
       {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u, 0xFF000006u}},
      {-1, IMAGE_FORMAT_RGBA, false,
       {0xFF000005u, 0xFF000006u, 0xFF000003u, 0xFF000004u, 0xFF000001u, 0xFF000002u}},
      {IMAGE_DIRECTION_UP, IMAGE_FORMAT_RGBA, false,
       {0xFF000005u, 0xFF000006u, 0xFF000003u, 0xFF000004u, 0xFF000001u, 0xFF000002u}},
      // Each buffer row is one column read from the bottom up.
      {IMAGE_DIRECTION_DOWN, IMAGE_FORMAT_RGBA, true,
       {0xFF000005u, 0xFF000003u, 0xFF000001u, 0xFF000006u, 0xFF000004u, 0xFF000002u}},
  };
  for (const CASE& c : cases) {
    std::vector<colour> buffer(6, 0);
    image.write_pixels(buffer.data(), -1, c.direction, c.format, c.rotate);
    EXPECT_EQ(buffer, c.expected) << "direction " << c.direction << " rotate " << c.rotate;
    IMAGE back;
    back.read_pixels(buffer.data(), 2, 3, -1, c.direction, c.format, c.rotate);
    EXPECT_EQ(std::memcmp(back.pixels, image.pixels, 24), 0) << "read back, direction " << c.direction;
  }

  std::vector<colour> swapped(6, 0);
  image.write_pixels(swapped.data(), -1, IMAGE_DIRECTION_DOWN, IMAGE_FORMAT_BGRA, false);
  EXPECT_EQ(swapped[0], s1);
  EXPECT_EQ(swapped[0], 0xFF010000u);

  // A wider buffer row leaves the padding alone.
  std::vector<colour> wide(12, 7);
  image.write_pixels(wide.data(), 4, IMAGE_DIRECTION_DOWN, IMAGE_FORMAT_RGBA, false);
  EXPECT_EQ(wide[1], 0xFF000002u);
  EXPECT_EQ(wide[2], 7u);
  EXPECT_EQ(wide[4], 0xFF000003u);
}

TEST(Image, MirrorReversesEveryRow)
{
  IMAGE image;
  image.setup(3, 2);
  image.pixels[0] = A;
  image.pixels[1] = B;
  image.pixels[2] = C;
  image.pixels[3] = C;
  image.mirror();
  EXPECT_EQ(image.pixels[0], C);
  EXPECT_EQ(image.pixels[1], B);
  EXPECT_EQ(image.pixels[2], A);
  EXPECT_EQ(image.pixels[5], C);
  EXPECT_EQ(image.pixels[3], 0u);

  image.fixed_buffer = 1;  // locked images are mirrored in place
  image.mirror();
  EXPECT_EQ(image.pixels[0], A);
  EXPECT_EQ(image.pixels[2], C);
}

TEST(Image, AverageLuminanceOfOpaquePixelsInTheClipWindow)
{
  IMAGE image;
  image.setup(2, 2);
  EXPECT_DOUBLE_EQ(image.get_average_luminance(), 0.0);  // all transparent
  fill(image, 0xFFFFFFFFu);
  image.pixels[3] = 0x00FFFFFFu;  // transparent: left out
  image.pixels[2] = 0xFF000000u;
  EXPECT_NEAR(image.get_average_luminance(), 2.0 / 3.0, 1e-9);
  image.set_clip_window(0, 0, 0, 0);
  EXPECT_NEAR(image.get_average_luminance(), 1.0, 1e-9);
  image.pixels[0] = 0xFF0000FFu;  // pure red
  EXPECT_NEAR(image.get_average_luminance(), 0.299, 1e-9);
}

TEST(Image, InitResetsTheRecord)
{
  IMAGE image;
  image.setup(4, 4);
  colour* own = image.pixels;
  image.current_font = 3;
  image.keep_aspect = 1;
  image.fixed_buffer = 1;
  // init does not free a buffer it may not own: hand ours back first.
  image.pixels = nullptr;
  free(own);
  image.init(2, 2);
  EXPECT_EQ(image.current_font, 10);
  EXPECT_EQ(image.keep_aspect, 0);
  EXPECT_EQ(image.fixed_buffer, 0);
  EXPECT_EQ(image.width, 2);
  EXPECT_NE(image.pixels, nullptr);
}

}  // namespace
