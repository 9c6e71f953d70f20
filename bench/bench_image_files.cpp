// PNG save and load of a 2048 x 2048 picture through the image record, and
// the smooth scaler on the same picture (down to 1024 x 1024, up to
// 3000 x 3000); the nearest-pixel scaler runs beside it for comparison.
//
// The picture has structure like a real skin or photo: a two-way gradient,
// filled discs and boxes with hard edges, a band of fine noise and a region
// with an alpha ramp. The file goes to a private temporary folder.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "folder.h"
#include "image.h"

namespace {

constexpr int16 SIDE = 2048;

colour rgba(uint32 r, uint32 g, uint32 b, uint32 a)
{
  return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16 | (a & 0xFF) << 24;
}

void paint_picture(IMAGE* picture)
{
  picture->setup(SIDE, SIDE);
  uint32 seed = 12345;
  for (int y = 0; y < SIDE; ++y) {
    colour* row = picture->pixels + y * picture->row_length;
    for (int x = 0; x < SIDE; ++x) {
      uint32 r = uint32(x * 255 / (SIDE - 1));
      uint32 g = uint32(y * 255 / (SIDE - 1));
      uint32 b = uint32((x + y) * 255 / (2 * SIDE - 2));
      uint32 a = 255;
      // A noise band (a photo-like region that compresses poorly).
      if (y >= 1200 && y < 1500) {
        seed = seed * 1664525u + 1013904223u;
        const int n = int(seed >> 27) - 16;
        r = uint32(std::clamp(int(r) + n, 0, 255));
        g = uint32(std::clamp(int(g) - n, 0, 255));
      }
      // An alpha ramp in the lower right corner.
      if (x >= 1536 && y >= 1536)
        a = uint32(255 - (x - 1536) / 2);
      row[x] = rgba(r, g, b, a);
    }
  }
  // Hard-edged shapes over the gradient.
  for (int i = 0; i < 40; ++i) {
    const int16 cx = int16(100 + (i * 397) % 1800), cy = int16(100 + (i * 613) % 1000);
    const colour c = rgba(uint32(i * 37), uint32(255 - i * 11), uint32(i * 71), 255);
    picture->draw_circle(cx, cy, int16(20 + i % 7 * 12), &c, 100, IMAGE_CIRCLE_DISC, 1, true, false);
    const colour box = rgba(uint32(i * 53), uint32(i * 29), 200, 255);
    picture->fill_rect(int16(cx + 40), int16(cy + 40), int16(cx + 140), int16(cy + 90), &box, false);
  }
}

struct IMAGE_FIXTURE {
  std::string dir;
  FOLDER folder;
  IMAGE picture;
  off_t file_size = 0;

  IMAGE_FIXTURE()
  {
    char pattern[] = "/tmp/varo_bench_image_XXXXXX";
    if (!mkdtemp(pattern))
      std::abort();
    dir = pattern;
    if (!folder.set_path(dir.c_str()))
      std::abort();
    paint_picture(&picture);
    if (!picture.save_png_file(&folder, "picture.png"))
      std::abort();
    struct stat st {};
    if (stat((dir + "/picture.png").c_str(), &st) == 0)
      file_size = st.st_size;
  }
  ~IMAGE_FIXTURE()
  {
    if (std::system(("rm -rf '" + dir + "'").c_str()) != 0)
      std::abort();
  }
};

IMAGE_FIXTURE& fixture()
{
  static IMAGE_FIXTURE f;
  return f;
}

void BM_SavePng2048(benchmark::State& state)
{
  IMAGE_FIXTURE& f = fixture();
  for (auto _ : state) {
    if (!f.picture.save_png_file(&f.folder, "saved.png")) {
      state.SkipWithError("save_png_file failed");
      break;
    }
  }
  state.counters["file_MB"] = double(f.file_size) / (1024.0 * 1024.0);
  state.SetBytesProcessed(state.iterations() * int64_t(SIDE) * SIDE * 4);
}
BENCHMARK(BM_SavePng2048)->Unit(benchmark::kMillisecond);

void BM_LoadPng2048(benchmark::State& state)
{
  IMAGE_FIXTURE& f = fixture();
  IMAGE loaded;
  for (auto _ : state) {
    if (!loaded.load_png_file(&f.folder, "picture.png")) {
      state.SkipWithError("load_png_file failed");
      break;
    }
    benchmark::DoNotOptimize(loaded.pixels);
  }
  if (loaded.width != SIDE || loaded.height != SIDE)
    state.SkipWithError("loaded picture has the wrong size");
  state.counters["file_MB"] = double(f.file_size) / (1024.0 * 1024.0);
  state.SetBytesProcessed(state.iterations() * int64_t(SIDE) * SIDE * 4);
}
BENCHMARK(BM_LoadPng2048)->Unit(benchmark::kMillisecond);

// Argument 0: target side; argument 1: 1 smooth, 0 nearest pixel.
void BM_Scale2048(benchmark::State& state)
{
  IMAGE_FIXTURE& f = fixture();
  const int16 side = int16(state.range(0));
  const bool smooth = state.range(1) != 0;
  IMAGE scaled;
  for (auto _ : state) {
    scaled.scale(side, side, smooth, &f.picture);
    benchmark::DoNotOptimize(scaled.pixels);
  }
  if (scaled.width != side || scaled.height != side)
    state.SkipWithError("scaled picture has the wrong size");
  state.SetBytesProcessed(state.iterations() * int64_t(side) * side * 4);
}
BENCHMARK(BM_Scale2048)
    ->ArgNames({"side", "smooth"})
    ->Args({1024, 1})
    ->Args({3000, 1})
    ->Args({1024, 0})
    ->Args({3000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
