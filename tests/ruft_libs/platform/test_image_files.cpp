// IMAGE files: PNG, JPEG, PCX and raw images, loading by name.
#include <gtest/gtest.h>

#include <png.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data_file.h"
#include "folder.h"
#include "image.h"
#include "support/temp_folder_test.h"

namespace {

constexpr colour rgba(uint32 r, uint32 g, uint32 b, uint32 a) { return r | (g << 8) | (b << 16) | (a << 24); }

colour at(const IMAGE& image, int x, int y) { return image.pixels[y * image.row_length + x]; }

class ImageFiles : public TEMP_FOLDER_TEST {
protected:
  ImageFiles() : TEMP_FOLDER_TEST("image_files_") {}

  std::string path(const char* name) const { return root + "/" + name; }
  void write_bytes(const char* name, const std::vector<uint8>& bytes) const
  {
    FILE* f = std::fopen(path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  // A picture with distinct pixels and some translucency.
  static void pattern(IMAGE& image, int w, int h)
  {
    image.setup((int16)w, (int16)h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.pixels[y * image.row_length + x] = rgba(x * 20, y * 30, 100, x == 0 ? 0 : 255 - y);
  }

  // Writes a PNG with libpng directly (for forms the program never writes).
  void write_png(const char* name, int w, int h, int depth, int type, const std::vector<uint8>& data,
                 const png_color* palette = nullptr, int palette_count = 0, const png_byte* trns = nullptr,
                 int trns_count = 0) const
  {
    FILE* f = std::fopen(path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, depth, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (palette)
      png_set_PLTE(png, info, palette, palette_count);
    if (trns)
      png_set_tRNS(png, info, trns, trns_count, nullptr);
    png_write_info(png, info);
    const size_t stride = data.size() / h;
    for (int y = 0; y < h; ++y)
      png_write_row(png, data.data() + y * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
  }

  // An 8-bit PCX of w x h whose palette index i is (i, 2i, 3i) and index 7 the transparent key.
  std::vector<uint8> make_pcx(int w, int h, const std::vector<uint8>& rle, int bytes_per_line) const
  {
    std::vector<uint8> out(128, 0);
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    out[8] = (uint8)(w - 1);
    out[10] = (uint8)(h - 1);
    out[65] = 1;
    out[66] = (uint8)bytes_per_line;
    for (uint8 b : rle)
      out.push_back(b);
    out.push_back(12);
    for (int i = 0; i < 256; ++i) {
      if (i == 7) {
        out.push_back(139);
        out.push_back(154);
        out.push_back(37);
      } else {
        out.push_back((uint8)i);
        out.push_back((uint8)(2 * i));
        out.push_back((uint8)(3 * i));
      }
    }
    return out;
  }
};

TEST_F(ImageFiles, PngRoundTripKeepsEveryPixel)
{
  IMAGE out, in;
  pattern(out, 7, 5);
  ASSERT_TRUE(out.save_png_file(&folder, "picture.png"));
  ASSERT_TRUE(in.load_png_file(&folder, "picture.png"));
  ASSERT_EQ(in.width, 7);
  ASSERT_EQ(in.height, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      ASSERT_EQ(at(in, x, y), at(out, x, y)) << x << "," << y;

  // The two text chunks are present.
  FILE* f = std::fopen(path("picture.png").c_str(), "rb");
  std::string bytes(4096, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  EXPECT_NE(bytes.find("Author"), std::string::npos);
  EXPECT_NE(bytes.find("Website"), std::string::npos);

  IMAGE empty;
  EXPECT_FALSE(empty.save_png_file(&folder, "empty.png"));
}

TEST_F(ImageFiles, PngFormsAreWidenedToEightBitRgba)
{
  // 16-bit RGB: high bytes kept, opaque.
  write_png("deep.png", 2, 1, 16, PNG_COLOR_TYPE_RGB, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0, 0, 0x80, 0});
  IMAGE image;
  ASSERT_TRUE(image.load_png_file(&folder, "deep.png"));
  EXPECT_EQ(at(image, 0, 0), rgba(0x12, 0x56, 0x9A, 255));
  EXPECT_EQ(at(image, 1, 0), rgba(0xFF, 0, 0x80, 255));

  // Palette with transparency.
  const png_color palette[2] = {{10, 20, 30}, {40, 50, 60}};
  const png_byte trns[1] = {0};
  write_png("palette.png", 2, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 1}, palette, 2, trns, 1);
  ASSERT_TRUE(image.load_png_file(&folder, "palette.png"));
  EXPECT_EQ(at(image, 0, 0), rgba(10, 20, 30, 0));
  EXPECT_EQ(at(image, 1, 0), rgba(40, 50, 60, 255));

  // 1-bit grey and grey with alpha.
  write_png("bits.png", 3, 1, 1, PNG_COLOR_TYPE_GRAY, {0xA0});
  ASSERT_TRUE(image.load_png_file(&folder, "bits.png"));
  EXPECT_EQ(at(image, 0, 0), rgba(255, 255, 255, 255));
  EXPECT_EQ(at(image, 1, 0), rgba(0, 0, 0, 255));
  write_png("grey.png", 1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {77, 99});
  ASSERT_TRUE(image.load_png_file(&folder, "grey.png"));
  EXPECT_EQ(at(image, 0, 0), rgba(77, 77, 77, 99));
}

TEST_F(ImageFiles, BrokenFilesAnswerFalse)
{
  write_bytes("junk.png", {'x', 'y', 'z', 'w', 1, 2, 3});
  IMAGE good;
  pattern(good, 20, 20);
  ASSERT_TRUE(good.save_png_file(&folder, "full.png"));
  FILE* f = std::fopen(path("full.png").c_str(), "rb");
  std::vector<uint8> bytes(100000);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  bytes.resize(bytes.size() / 2);
  write_bytes("cut.png", bytes);
  write_bytes("cut.jpg", {0xFF, 0xD8, 0xFF});

  IMAGE image;
  EXPECT_FALSE(image.load_png_file(&folder, "missing.png"));
  EXPECT_FALSE(image.load_png_file(&folder, "junk.png"));
  EXPECT_FALSE(image.load_png_file(&folder, "cut.png"));
  EXPECT_FALSE(image.load_jpeg_file(&folder, "cut.jpg", -1, -1));
  EXPECT_FALSE(image.load_pcx_file(&folder, "junk.png"));
  EXPECT_FALSE(image.load_raw_file(&folder, "junk.png"));
  EXPECT_FALSE(image.load_file(&folder, "junk.png"));
  EXPECT_FALSE(image.load_file(&folder, "nothing"));
  EXPECT_FALSE(image.load_file(&folder, ""));
  EXPECT_FALSE(image.load_file(&folder, nullptr));
}

TEST_F(ImageFiles, JpegRoundTripAndRequestedSizes)
{
  IMAGE out;
  out.setup(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      out.pixels[y * 16 + x] = x < 8 ? rgba(200, 40, 40, 100) : rgba(30, 60, 220, 255);
  DATA_FILE* file = open_data_file(&folder, "photo.jpg", DATA_FILE_WRITE);
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(out.save_jpeg(file, 101, false));
  ASSERT_TRUE(out.save_jpeg(file, 95, true));
  close_data_file(file);

  IMAGE in;
  ASSERT_TRUE(in.load_jpeg_file(&folder, "photo.jpg", -1, -1));
  ASSERT_EQ(in.width, 16);
  ASSERT_EQ(in.height, 8);
  EXPECT_NEAR((int)(at(in, 2, 2) & 0xFF), 200, 8);
  EXPECT_NEAR((int)((at(in, 13, 5) >> 16) & 0xFF), 220, 8);
  EXPECT_EQ(at(in, 2, 2) >> 24, 255u);  // alpha dropped on save, opaque on load

  // A requested size comes out by replication, not rescaled afterwards.
  ASSERT_TRUE(in.load_file(&folder, "photo.jpg", 32, 4));
  EXPECT_EQ(in.width, 32);
  EXPECT_EQ(in.height, 4);
  EXPECT_NEAR((int)(at(in, 10, 1) & 0xFF), 200, 8);
  EXPECT_NEAR((int)((at(in, 22, 3) >> 16) & 0xFF), 220, 8);
  ASSERT_TRUE(in.load_file(&folder, "photo.jpg", 200, -1));
  EXPECT_EQ(in.width, 200);
  EXPECT_EQ(in.height, 8);

  // Nothing written for quality 101.
  file = open_data_file(&folder, "none.jpg", DATA_FILE_WRITE);
  EXPECT_FALSE(out.save_jpeg(file, 101, false));
  close_data_file(file);
  FILE* f = std::fopen(path("none.jpg").c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  EXPECT_EQ(std::ftell(f), 0);
  std::fclose(f);
}

TEST_F(ImageFiles, PcxDecodesRunsAcrossRowsAndKeysTransparency)
{
  // 3 x 2 with 4 bytes per line: a run of 3 of index 5 crosses into row 2.
  const std::vector<uint8> rle = {1, 7, 2, 0xC3, 5, 9, 0xC1, 200, 4};
  write_bytes("old.pcx", make_pcx(3, 2, rle, 4));
  IMAGE image;
  ASSERT_TRUE(image.load_pcx_file(&folder, "old.pcx"));
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(at(image, 0, 0), rgba(1, 2, 3, 255));
  EXPECT_EQ(at(image, 1, 0), rgba(139, 154, 37, 0));  // the transparent key
  EXPECT_EQ(at(image, 2, 0), rgba(2, 4, 6, 255));
  EXPECT_EQ(at(image, 0, 1), rgba(5, 10, 15, 255));   // rest of the run
  EXPECT_EQ(at(image, 1, 1), rgba(5, 10, 15, 255));
  EXPECT_EQ(at(image, 2, 1), rgba(9, 18, 27, 255));

  // Wrong palette marker or manufacturer.
  std::vector<uint8> bad = make_pcx(3, 2, rle, 4);
  bad[bad.size() - 769] = 11;
  write_bytes("bad1.pcx", bad);
  EXPECT_FALSE(image.load_pcx_file(&folder, "bad1.pcx"));
  bad = make_pcx(3, 2, rle, 4);
  bad[0] = 9;
  write_bytes("bad2.pcx", bad);
  EXPECT_FALSE(image.load_pcx_file(&folder, "bad2.pcx"));
  // Run-length data shorter than the picture.
  write_bytes("short.pcx", make_pcx(3, 2, {1, 7}, 4));
  EXPECT_FALSE(image.load_pcx_file(&folder, "short.pcx"));
}

TEST_F(ImageFiles, RawAndGzrawCarryTheStoredForm)
{
  IMAGE out, in;
  pattern(out, 5, 4);
  for (bool compressed : {false, true}) {
    const char* name = compressed ? "pic.gzraw" : "pic.raw";
    DATA_FILE* file = open_data_file(&folder, name, DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE, compressed);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(out.put_to_data_device(file));
    close_data_file(file);
    in.setup(0, 0);
    ASSERT_TRUE(compressed ? in.load_gzraw_file(&folder, name) : in.load_raw_file(&folder, name)) << name;
    EXPECT_EQ(in.width, 5);
    EXPECT_EQ(at(in, 4, 3), at(out, 4, 3));
    in.setup(0, 0);
    ASSERT_TRUE(in.load_file(&folder, name)) << name;
    EXPECT_EQ(at(in, 2, 1), at(out, 2, 1));
  }
}

TEST_F(ImageFiles, LoadFileFindsNamesByExtensionOrByTrying)
{
  IMAGE red, blue, image;
  red.setup(2, 2);
  blue.setup(3, 3);
  for (int i = 0; i < 4; ++i)
    red.pixels[i] = rgba(255, 0, 0, 255);
  for (int i = 0; i < 9; ++i)
    blue.pixels[i] = rgba(0, 0, 255, 255);

  // Without extension: ".png" before ".jpg"; the bare name last.
  ASSERT_TRUE(red.save_png_file(&folder, "logo.png"));
  DATA_FILE* file = open_data_file(&folder, "logo.jpg", DATA_FILE_WRITE);
  ASSERT_TRUE(blue.save_jpeg(file, 90, false));
  close_data_file(file);
  ASSERT_TRUE(blue.save_png_file(&folder, "logo"));
  ASSERT_TRUE(image.load_file(&folder, "logo"));
  EXPECT_EQ(image.width, 2);
  std::remove(path("logo.png").c_str());
  ASSERT_TRUE(image.load_file(&folder, "logo"));
  EXPECT_EQ(image.width, 3);
  EXPECT_NEAR((int)((at(image, 1, 1) >> 16) & 0xFF), 255, 8);  // the JPEG
  std::remove(path("logo.jpg").c_str());
  ASSERT_TRUE(image.load_file(&folder, "logo"));  // a PNG without extension
  EXPECT_EQ(at(image, 1, 1), rgba(0, 0, 255, 255));

  // Upper-case extensions; a PNG named .jpg is found by trying every reader.
  ASSERT_TRUE(red.save_png_file(&folder, "SHOUT.PNG"));
  ASSERT_TRUE(image.load_file(&folder, "SHOUT.PNG"));
  EXPECT_EQ(image.width, 2);
  ASSERT_TRUE(blue.save_png_file(&folder, "wrong.jpg"));
  ASSERT_TRUE(image.load_file(&folder, "wrong.jpg"));
  EXPECT_EQ(image.width, 3);

  // A requested size scales the loaded picture.
  ASSERT_TRUE(image.load_file(&folder, "SHOUT.PNG", 6, 4));
  EXPECT_EQ(image.width, 6);
  EXPECT_EQ(image.height, 4);
}

}  // namespace
