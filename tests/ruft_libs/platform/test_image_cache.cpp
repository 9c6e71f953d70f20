// IMAGE_CACHE sharing, derived entries and stored record; IBOX loading,
// drawing, recolouring and release.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "folder.h"
#include "ibox.h"
#include "image.h"
#include "image_cache.h"

namespace {

constexpr colour rgba(uint32 r, uint32 g, uint32 b, uint32 a) { return r | (g << 8) | (b << 16) | (a << 24); }
colour at(const IMAGE& image, int x, int y) { return image.pixels[y * image.row_length + x]; }

const colour RED = rgba(255, 0, 0, 255), GREEN = rgba(0, 255, 0, 255), BLUE = rgba(0, 0, 255, 255),
             WHITE = rgba(255, 255, 255, 255), GREY = rgba(128, 128, 128, 255);

// A memory device for stored records.
class BYTE_VECTOR_DEVICE : public DATA_DEVICE {
public:
  int64 tell() override { return (int64)pos; }
  void seek(int64 offset, bool from_end) override { pos = from_end ? bytes.size() - (size_t)offset : (size_t)offset; }
  int32 read(void* dst, int32 len) override
  {
    size_t n = std::min((size_t)len, bytes.size() - std::min(pos, bytes.size()));
    std::memcpy(dst, bytes.data() + pos, n);
    pos += n;
    return (int32)n;
  }
  int32 write(const void* src, int32 len) override
  {
    bytes.insert(bytes.begin() + (long)pos, (const uint8*)src, (const uint8*)src + len);
    pos += (size_t)len;
    return len;
  }
  std::vector<uint8> bytes;
  size_t pos = 0;
};

class ImageCacheTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    char tmpl[] = "/tmp/image_cache_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    setenv("HOME", root.c_str(), 1);
    image_fast_scaling = true;
  }
  void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

  // Writes a PNG whose pixel (x, y) is f(x, y), in root or a sub-folder.
  void make_png(const std::string& name, int w, int h, const std::function<colour(int, int)>& f,
                const std::string& sub = "") const
  {
    std::string dir = sub.empty() ? root : root + "/" + sub;
    std::system(("mkdir -p '" + dir + "'").c_str());
    FOLDER folder;
    ASSERT_TRUE(folder.set_path(dir.c_str()));
    IMAGE image;
    image.setup((int16)w, (int16)h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.pixels[y * image.row_length + x] = f(x, y);
    ASSERT_TRUE(image.save_png_file(&folder, (name + ".png").c_str()));
  }
  void make_solid(const std::string& name, int w, int h, colour c) const
  {
    make_png(name, w, h, [c](int, int) { return c; });
  }
  void remove_png(const std::string& name) const { std::remove((root + "/" + name + ".png").c_str()); }

  std::string root;
};

// ---- cache ----

TEST_F(ImageCacheTest, SharesOnePictureAndKeepsItAfterTheLastRelease)
{
  make_solid("piece", 4, 3, RED);
  IMAGE_CACHE cache;
  IMAGE* a = cache.get_image(root.c_str(), "piece", -1, -1, 0);
  IMAGE* b = cache.get_image(root.c_str(), "piece", -1, -1, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  IMAGE_CACHE_ENTRY* e = cache.get_entry(a);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ref_count, 2);
  EXPECT_EQ(e->natural_width, 4);
  EXPECT_EQ(e->width, 4);
  EXPECT_EQ(cache.get_natural_width(a), 4);
  cache.release(e);
  cache.release(e);
  EXPECT_EQ(e->ref_count, 0);
  remove_png("piece");  // cached: no load needed
  EXPECT_EQ(cache.get_image(root.c_str(), "piece", -1, -1, 0), a);
  EXPECT_EQ(cache.get_entry_count(), 1);

  // An uncached image has no entry, its own natural width and no add_ref.
  IMAGE own;
  own.setup(9, 1);
  EXPECT_EQ(cache.get_entry(&own), nullptr);
  EXPECT_EQ(cache.get_natural_width(&own), 9);
  EXPECT_EQ(cache.add_ref(&own), nullptr);
  EXPECT_EQ(cache.add_ref(a), a);
  EXPECT_EQ(e->ref_count, 2);
}

TEST_F(ImageCacheTest, KeyIsTheFolderTextAndTheName)
{
  make_solid("same", 2, 2, RED);
  make_png("same", 3, 3, [](int, int) { return BLUE; }, "other");
  IMAGE_CACHE cache;
  IMAGE* a = cache.get_image(root.c_str(), "same", -1, -1, 0);
  IMAGE* b = cache.get_image((root + "/other").c_str(), "same", -1, -1, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->width, 3);
  EXPECT_EQ(cache.get_entry_count(), 2);
}

TEST_F(ImageCacheTest, MissingPicturesAndTheLookupFlags)
{
  IMAGE_CACHE cache;
  EXPECT_EQ(cache.get_image(root.c_str(), "late", -1, -1, 0), nullptr);
  EXPECT_EQ(cache.get_entry_count(), 1);  // an empty entry stays
  make_solid("late", 2, 2, RED);
  EXPECT_EQ(cache.get_image(root.c_str(), "late", -1, -1, 0), nullptr);  // not loaded again
  // Reload finds the file now.
  IMAGE* reloaded = cache.get_image(root.c_str(), "late", -1, -1, IMAGE_CACHE_RELOAD);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(at(*reloaded, 1, 1), RED);

  EXPECT_EQ(cache.get_image(root.c_str(), "absent", -1, -1, IMAGE_CACHE_NO_FAILED_ENTRY), nullptr);
  EXPECT_EQ(cache.get_entry_count(), 1);
  EXPECT_EQ(cache.get_image(root.c_str(), "other", -1, -1, IMAGE_CACHE_LOOKUP_ONLY), nullptr);
  EXPECT_EQ(cache.get_entry_count(), 1);
}

TEST_F(ImageCacheTest, SizedRequestsDeriveFromTheNaturalPicture)
{
  make_solid("wide", 8, 4, GREEN);
  IMAGE_CACHE cache;
  IMAGE* natural = cache.get_image(root.c_str(), "wide", -1, -1, 0);
  ASSERT_NE(natural, nullptr);
  IMAGE* half = cache.get_image(root.c_str(), "wide", 4, -1, 0);
  ASSERT_NE(half, nullptr);
  EXPECT_NE(half, natural);
  EXPECT_EQ(half->width, 4);
  EXPECT_EQ(half->height, 2);  // the aspect ratio kept
  EXPECT_EQ(at(*half, 3, 1), GREEN);
  // Flag 4 takes the natural entry instead.
  EXPECT_EQ(cache.get_image(root.c_str(), "wide", 2, 2, IMAGE_CACHE_NATURAL_SIZE), natural);
  // A fresh cache loads straight at an exact size.
  IMAGE_CACHE fresh;
  IMAGE* exact = fresh.get_image(root.c_str(), "wide", 3, 3, 0);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->width, 3);
  EXPECT_EQ(fresh.get_entry(exact)->natural_width, 8);
}

TEST_F(ImageCacheTest, ResizeGivesTheCallerADerivedCopyScaledFromTheOriginal)
{
  // Columns 0..3 in four colours.
  const colour cols[4] = {RED, GREEN, BLUE, WHITE};
  make_png("strip", 4, 1, [&](int x, int) { return cols[x]; });
  IMAGE_CACHE cache;
  IMAGE* mine = cache.get_image(root.c_str(), "strip", -1, -1, 0);
  IMAGE* theirs = cache.get_image(root.c_str(), "strip", -1, -1, 0);
  IMAGE* original = mine;
  cache.resize(&mine, 2, 1, false);
  ASSERT_NE(mine, theirs);
  EXPECT_EQ(mine->width, 2);
  EXPECT_EQ(theirs->width, 4);
  EXPECT_EQ(cache.get_entry(theirs)->ref_count, 1);
  IMAGE_CACHE_ENTRY* derived = cache.get_entry(mine);
  EXPECT_EQ(derived->source, cache.get_entry(original));
  // Resizing again starts from the original's four columns, not the two kept.
  cache.resize(&mine, 8, 1, false);
  EXPECT_EQ(cache.get_entry(mine), derived);
  EXPECT_EQ(at(*mine, 2, 0), GREEN);
  EXPECT_EQ(at(*mine, 7, 0), WHITE);

  // A size that another unmodified entry already has is shared, not scaled.
  IMAGE* other = cache.get_image(root.c_str(), "strip", -1, -1, 0);
  EXPECT_EQ(other, original);
  cache.resize(&other, 8, 1, false);
  EXPECT_EQ(other, mine);
  EXPECT_EQ(derived->ref_count, 2);
  EXPECT_EQ(cache.get_entry(original)->ref_count, 1);
  // The same size changes nothing.
  cache.resize(&theirs, 4, 1, false);
  EXPECT_EQ(theirs, original);
}

TEST_F(ImageCacheTest, RecolouredEntriesArePrivateUnstoredAndGoAtTheirLastRelease)
{
  make_solid("tint", 2, 2, GREY);
  IMAGE_CACHE cache;
  IMAGE* shared = cache.get_image(root.c_str(), "tint", -1, -1, 0);
  IMAGE* mine = cache.get_image(root.c_str(), "tint", -1, -1, 0);
  cache.recolour_image(&mine, RED);
  ASSERT_NE(mine, shared);
  EXPECT_EQ(at(*shared, 0, 0), GREY);
  EXPECT_NE(at(*mine, 0, 0), GREY);
  EXPECT_TRUE(cache.get_entry(mine)->modified);
  // Never handed out again.
  EXPECT_EQ(cache.get_image(root.c_str(), "tint", -1, -1, 0), shared);
  // Not stored.
  BYTE_VECTOR_DEVICE device;
  ASSERT_TRUE(cache.put_to_data_device(&device));
  EXPECT_EQ(device.bytes[1], 1);  // count of shareable entries (little-endian int32 after the version)
  EXPECT_EQ(cache.get_entry_count(), 2);
  cache.release(cache.get_entry(mine));
  EXPECT_EQ(cache.get_entry_count(), 1);

  // A natural-size entry with one user is copied too, so the shared one stays clean.
  IMAGE* solo = cache.get_image(root.c_str(), "tint", -1, -1, 0);
  cache.trialpha_image(&solo, RED, GREEN, BLUE, false);
  EXPECT_NE(solo, shared);
}

TEST_F(ImageCacheTest, FlushOrphansImagesInUseAndDeletesTheRest)
{
  make_solid("used", 2, 2, RED);
  make_solid("idle", 2, 2, BLUE);
  IMAGE_CACHE cache;
  IMAGE* used = cache.get_image(root.c_str(), "used", -1, -1, 0);
  IMAGE* idle = cache.get_image(root.c_str(), "idle", -1, -1, 0);
  cache.release(cache.get_entry(idle));
  cache.flush();
  EXPECT_EQ(cache.get_entry_count(), 1);
  EXPECT_EQ(at(*used, 1, 1), RED);  // still valid
  IMAGE* again = cache.get_image(root.c_str(), "used", -1, -1, 0);
  EXPECT_NE(again, used);  // orphans are not handed out
  cache.release(cache.get_entry(used));
  EXPECT_EQ(cache.get_entry_count(), 1);
}

TEST_F(ImageCacheTest, StoredRecordRoundTripsShareableEntriesInReverseOrder)
{
  make_solid("one", 2, 1, RED);
  make_solid("two", 3, 1, BLUE);
  IMAGE_CACHE cache;
  cache.get_image(root.c_str(), "one", -1, -1, 0);
  cache.get_image(root.c_str(), "two", -1, -1, 0);
  BYTE_VECTOR_DEVICE device;
  ASSERT_TRUE(cache.put_to_data_device(&device));
  EXPECT_EQ(device.bytes[0], 2);  // version
  EXPECT_EQ(device.bytes[1], 2);  // count
  // The newest entry comes first: its folder then its name "two".
  EXPECT_EQ(std::string((const char*)&device.bytes[5]), root);
  EXPECT_EQ(std::string((const char*)&device.bytes[5 + 2048 + 4], 3), "two");

  remove_png("one");
  remove_png("two");
  IMAGE_CACHE loaded;
  device.pos = 0;
  ASSERT_TRUE(loaded.get_from_data_device(&device));
  IMAGE* one = loaded.get_image(root.c_str(), "one", -1, -1, IMAGE_CACHE_LOOKUP_ONLY);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(at(*one, 1, 0), RED);
  EXPECT_EQ(loaded.get_entry(one)->ref_count, 1);
  BYTE_VECTOR_DEVICE again;
  loaded.release(loaded.get_entry(one));
  ASSERT_TRUE(loaded.put_to_data_device(&again));
  EXPECT_EQ(std::string((const char*)&again.bytes[5 + 2048 + 4], 3), "one");

  // A cut record fails, keeps what was read and flags the device.
  BYTE_VECTOR_DEVICE cut;
  // Cut inside the second entry's folder field.
  cut.bytes.assign(device.bytes.begin(), device.bytes.end() - 2048);
  IMAGE_CACHE partial;
  EXPECT_FALSE(partial.get_from_data_device(&cut));
  EXPECT_TRUE(cut.has_error());
  EXPECT_EQ(partial.get_entry_count(), 1);
}

TEST_F(ImageCacheTest, DeleteAllClearsTheImagesLinks)
{
  make_solid("gone", 2, 2, RED);
  IMAGE_CACHE cache;
  ASSERT_NE(cache.get_image(root.c_str(), "gone", -1, -1, 0), nullptr);
  cache.delete_all();
  EXPECT_EQ(cache.get_entry_count(), 0);
  EXPECT_EQ(cache.get_image(root.c_str(), "gone", -1, -1, IMAGE_CACHE_LOOKUP_ONLY), nullptr);
}

TEST(ImageGlobals, InitMakesTheCacheOnceAndSetsFrameColours)
{
  init_image_globals();
  IMAGE_CACHE* first = global_image_cache;
  ASSERT_NE(first, nullptr);
  init_image_globals();
  EXPECT_EQ(global_image_cache, first);
  EXPECT_EQ(frame_dark_colour, rgba(128, 128, 128, 255));
  EXPECT_EQ(frame_light_colour, WHITE);
  EXPECT_EQ(groove_colour, rgba(0, 0, 0, 255));
  EXPECT_EQ(outline_colour, rgba(255, 255, 0, 255));
}

// ---- IBOX ----

class IboxTest : public ImageCacheTest {
protected:
  void SetUp() override
  {
    ImageCacheTest::SetUp();
    ibox_render_cache = false;
  }
  void TearDown() override
  {
    ibox_render_cache = false;
    ImageCacheTest::TearDown();
  }
  // The nine pieces of base, each w x h in its own colour.
  void make_nine(const std::string& base, int corner, int edge, bool stretch_centre,
                 const std::function<colour(int, int)>& centre_pixels) const
  {
    make_solid(base + "_top_left", corner, corner, RED);
    make_solid(base + "_top_mid", edge, corner, GREEN);
    make_solid(base + "_top_right", corner, corner, RED);
    make_solid(base + "_mid_left", corner, edge, BLUE);
    make_png(base + (stretch_centre ? "_smid_smid" : "_mid_mid"), 2, 2, centre_pixels);
    make_solid(base + "_mid_right", corner, edge, BLUE);
    make_solid(base + "_bottom_left", corner, corner, RED);
    make_solid(base + "_bottom_mid", edge, corner, GREEN);
    make_solid(base + "_bottom_right", corner, corner, RED);
  }

  IMAGE target;
};

TEST_F(IboxTest, NinePieceFrameTilesOrStretchesItsCentre)
{
  auto checker = [](int x, int y) { return ((x + y) & 1) ? WHITE : GREY; };
  make_nine("tiled", 3, 2, false, checker);
  IMAGE_CACHE cache;
  IBOX box(&cache);
  ASSERT_TRUE(box.load(root.c_str(), "tiled", 0));
  EXPECT_TRUE(box.is_loaded());
  EXPECT_EQ(box.piece_flags, 0);
  target.setup(11, 9);
  box.draw(0, 0, 10, 8, false, &target, 0, false);
  EXPECT_EQ(at(target, 0, 0), RED);
  EXPECT_EQ(at(target, 10, 8), RED);
  EXPECT_EQ(at(target, 5, 0), GREEN);
  EXPECT_EQ(at(target, 0, 4), BLUE);
  EXPECT_EQ(at(target, 3, 3), GREY);   // tiled checker from the centre's corner
  EXPECT_EQ(at(target, 4, 3), WHITE);
  EXPECT_EQ(at(target, 5, 3), GREY);
  EXPECT_EQ(at(target, 7, 5), GREY);

  auto halves = [](int x, int) { return x == 0 ? WHITE : GREY; };
  make_nine("stretched", 3, 2, true, halves);
  IBOX stretched(&cache);
  ASSERT_TRUE(stretched.load(root.c_str(), "stretched", 0));
  EXPECT_EQ(stretched.piece_flags, IBOX_STRETCH_CENTRE);
  target.clear(nullptr, true);
  stretched.draw(0, 0, 10, 8, false, &target, 0, false);
  EXPECT_EQ(stretched.centre->width, 5);  // stretched to the inner size
  EXPECT_EQ(stretched.centre->height, 3);
  EXPECT_EQ(at(target, 3, 3), WHITE);
  EXPECT_EQ(at(target, 4, 4), WHITE);
  EXPECT_EQ(at(target, 7, 5), GREY);
}

TEST_F(IboxTest, NarrowBoxesShrinkTheSidesInProportion)
{
  make_solid("bar_left", 10, 4, RED);
  make_solid("bar_mid", 2, 4, GREEN);
  make_solid("bar_right", 30, 4, BLUE);
  IMAGE_CACHE cache;
  IBOX box(&cache);
  ASSERT_TRUE(box.load(root.c_str(), "bar", 0));
  target.setup(20, 4);
  box.draw(0, 0, 19, 3, false, &target, 0, false);
  EXPECT_EQ(box.left->width, 5);
  EXPECT_EQ(box.right->width, 15);
  EXPECT_EQ(at(target, 4, 1), RED);
  EXPECT_EQ(at(target, 5, 1), BLUE);
  // The shared pictures stay at their natural size for other users.
  IMAGE* shared = cache.get_image(root.c_str(), "bar_left", -1, -1, 0);
  EXPECT_EQ(shared->width, 10);
}

TEST_F(IboxTest, AspectKeepingEndPieces)
{
  make_solid("h_leftr", 20, 10, RED);
  make_solid("h_mid", 4, 10, GREEN);
  make_solid("h_right", 4, 10, BLUE);
  IMAGE_CACHE cache;
  IBOX bar(&cache);
  ASSERT_TRUE(bar.load(root.c_str(), "h", 0));
  EXPECT_EQ(bar.piece_flags, IBOX_LEFT_ASPECT);
  target.setup(200, 40);
  bar.draw(0, 0, 199, 39, false, &target, 0, false);
  EXPECT_EQ(bar.left->width, 80);
  EXPECT_EQ(bar.left->height, 40);
  EXPECT_EQ(at(target, 79, 20), RED);
  EXPECT_EQ(at(target, 80, 20), GREEN);
  EXPECT_EQ(at(target, 199, 39), BLUE);

  make_solid("v_topr", 10, 5, RED);
  make_solid("v_mid", 10, 2, GREEN);
  make_solid("v_bottom", 10, 3, BLUE);
  IBOX column(&cache);
  ASSERT_TRUE(column.load(root.c_str(), "v", 0));
  EXPECT_EQ(column.piece_flags, IBOX_TOP_ASPECT);
  target.setup(20, 40);
  column.draw(0, 0, 19, 39, false, &target, 0, false);
  EXPECT_EQ(column.top->height, 10);  // 20 * 5 / 10
  EXPECT_EQ(at(target, 5, 9), RED);
  EXPECT_EQ(at(target, 5, 10), GREEN);
  EXPECT_EQ(at(target, 5, 37), BLUE);
}

TEST_F(IboxTest, NineWayStripKeepsCornersAndRepeatsTheMiddle)
{
  // 21 x 21: red corners of 10, green middle row and column, grey centre pixel.
  make_png("panel_9way", 21, 21, [](int x, int y) {
    if (x == 10 && y == 10)
      return GREY;
    if (x == 10 || y == 10)
      return GREEN;
    return x < 10 && y < 10 ? RED : BLUE;
  });
  IMAGE_CACHE cache;
  IBOX box(&cache);
  ASSERT_TRUE(box.load(root.c_str(), "panel", 0));
  EXPECT_EQ(box.split_mode, IBOX_SPLIT_9WAY);
  target.setup(100, 50);
  box.draw(0, 0, 99, 49, false, &target, 0, false);
  EXPECT_EQ(at(target, 9, 9), RED);
  EXPECT_EQ(at(target, 10, 0), GREEN);
  EXPECT_EQ(at(target, 89, 0), GREEN);
  EXPECT_EQ(at(target, 90, 0), BLUE);
  EXPECT_EQ(at(target, 0, 39), GREEN);
  EXPECT_EQ(at(target, 50, 25), GREY);
  EXPECT_EQ(at(target, 99, 49), BLUE);
  EXPECT_EQ(box.left, nullptr);  // temporary pieces are gone
  EXPECT_EQ(box.centre->width, 21);
  // Hit test maps onto the uncut picture.
  EXPECT_TRUE(box.hit_test(50, 25, 100, 50));
}

TEST_F(IboxTest, SingleCentredPictureHitTestAndOverlay)
{
  make_png("icon", 4, 4, [](int x, int) { return x < 2 ? RED : rgba(0, 0, 0, 0); });
  make_solid("icon_colay", 2, 2, WHITE);
  IBOX box(nullptr);  // owned pictures
  ASSERT_TRUE(box.load(root.c_str(), "icon", 0));
  target.setup(10, 10);
  box.draw(0, 0, 9, 9, false, &target, 0, false);
  EXPECT_EQ(at(target, 3, 3), RED);
  EXPECT_EQ(at(target, 2, 3), 0u);
  EXPECT_EQ(at(target, 4, 4), WHITE);  // overlay centred on top
  EXPECT_TRUE(box.hit_test(4, 3, 10, 10));
  EXPECT_FALSE(box.hit_test(6, 3, 10, 10));
  EXPECT_FALSE(box.hit_test(0, 0, 10, 10));

  box.draw(0, 0, 9, 9, true, &target, 0, false);  // stretched single picture
  EXPECT_EQ(box.centre->width, 10);

  IBOX missing(nullptr);
  EXPECT_FALSE(missing.load(root.c_str(), "nothing_here", 0));
  EXPECT_FALSE(missing.is_loaded());
}

TEST_F(IboxTest, RecolourRepeatsButTrialphaAppliesOnce)
{
  make_solid("tone", 2, 2, GREY);
  IMAGE_CACHE cache;
  IBOX box(&cache);
  ASSERT_TRUE(box.load(root.c_str(), "tone", 0));
  const colour c1 = rgba(0, 0, 200, 255), c2 = rgba(0, 200, 0, 255), c3 = rgba(200, 0, 0, 255);
  box.trialpha(&c1, &c2, &c3, false);
  const colour first = at(*box.centre, 0, 0);
  box.trialpha(&c3, &c2, &c1, false);
  EXPECT_EQ(at(*box.centre, 0, 0), first);
  EXPECT_EQ(box.applied, IBOX_APPLIED_TRIALPHA);

  IBOX other(&cache);
  ASSERT_TRUE(other.load(root.c_str(), "tone", 0));
  const colour tint = rgba(200, 100, 0, 255);
  other.recolour(&tint);
  const colour once = at(*other.centre, 0, 0);
  other.recolour(&tint);
  EXPECT_NE(at(*other.centre, 0, 0), once);
  // The shared picture is untouched.
  EXPECT_EQ(at(*cache.get_image(root.c_str(), "tone", -1, -1, 0), 0, 0), GREY);
}

TEST_F(IboxTest, RenderCacheDrawsOnceAtTheSameSize)
{
  make_solid("cached", 3, 3, RED);
  IMAGE_CACHE cache;
  IBOX box(&cache);
  ASSERT_TRUE(box.load(root.c_str(), "cached", 0));
  ibox_render_cache = true;
  target.setup(5, 5);
  box.draw(1, 1, 3, 3, false, &target, 0, false);
  EXPECT_EQ(at(target, 2, 2), RED);
  ASSERT_NE(box.render_cache, nullptr);
  // Changing the piece behind the cache's back shows the cached rendering.
  box.centre->pixels[4] = BLUE;
  box.draw(1, 1, 3, 3, false, &target, 0, false);
  EXPECT_EQ(at(target, 2, 2), RED);
  // Recolouring marks the rendering dirty.
  const colour tint = rgba(0, 0, 255, 255);
  box.recolour(&tint);
  EXPECT_TRUE(box.render_dirty);
  box.draw(1, 1, 3, 3, false, &target, 0, false);
  EXPECT_FALSE(box.render_dirty);
}

TEST_F(IboxTest, ReleaseAndAssignShareCachedPictures)
{
  make_solid("shared", 2, 2, RED);
  IMAGE_CACHE cache;
  IBOX a(&cache), b(&cache);
  ASSERT_TRUE(a.load(root.c_str(), "shared", 0));
  b.assign(a);
  EXPECT_EQ(a.centre, b.centre);
  IMAGE_CACHE_ENTRY* e = cache.get_entry(a.centre);
  EXPECT_EQ(e->ref_count, 2);
  a.release();
  EXPECT_EQ(a.centre, nullptr);
  EXPECT_EQ(e->ref_count, 1);
  EXPECT_EQ(at(*b.centre, 1, 1), RED);
  a.release();  // nothing the second time
  EXPECT_EQ(e->ref_count, 1);

  // Uncached pictures are copied, not shared.
  IBOX owned(nullptr), copy(nullptr);
  ASSERT_TRUE(owned.load(root.c_str(), "shared", 0));
  copy.copy_from(&owned);
  ASSERT_NE(copy.centre, nullptr);
  EXPECT_NE(copy.centre, owned.centre);
  EXPECT_EQ(at(*copy.centre, 0, 0), RED);
}

}  // namespace
