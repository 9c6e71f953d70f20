// Text drawing and measuring with a warm glyph cache (glyphs per second).
// The font is the installed DejaVu Sans, loaded as an extra font.
#include <benchmark/benchmark.h>

#include <cstring>

#include "folder.h"
#include "font_system.h"
#include "font_text.h"
#include "image.h"

namespace {

const char* const line_text =
    "Rodriguez singles to left, Martin scores; 2 outs in the 7th (3-2 count)";

struct TEXT_FIXTURE {
  int font = -1;
  TEXT_FIXTURE()
  {
    FONT_SYSTEM::init();
    FOLDER folder;
    if (folder.set_path("/usr/share/fonts/truetype/dejavu"))
      font = FONT_SYSTEM::load_font("DejaVuSans.ttf", "Bench Sans", -1, &folder);
  }
};

int bench_font()
{
  static TEXT_FIXTURE fixture;
  return fixture.font;
}

void BM_DrawTextWarm(benchmark::State& state)
{
  const int font = bench_font();
  if (font < 0) {
    state.SkipWithError("DejaVuSans.ttf not installed");
    return;
  }
  const int16 size = (int16)state.range(0);
  IMAGE image;
  image.setup(1024, 64);
  const colour white = 0xFFFFFFFFu, black = 0xFF000000u;
  image.clear(&black, true);
  image.draw_text(0, 4, &white, nullptr, nullptr, font, size, size, line_text, 0, -1, 0);  // warm
  const int64_t glyphs = (int64_t)std::strlen(line_text);
  for (auto _ : state) {
    image.draw_text(0, 4, &white, nullptr, nullptr, font, size, size, line_text, 0, -1, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * glyphs);
}
BENCHMARK(BM_DrawTextWarm)->Arg(12)->Arg(16)->Arg(24);

void BM_DrawTextShadowWarm(benchmark::State& state)
{
  const int font = bench_font();
  if (font < 0) {
    state.SkipWithError("DejaVuSans.ttf not installed");
    return;
  }
  IMAGE image;
  image.setup(1024, 64);
  const colour white = 0xFFFFFFFFu, black = 0xFF000000u;
  image.clear(&black, true);
  image.draw_text(0, 4, &white, nullptr, nullptr, font, 16, 16, line_text, TEXT_FLAG_SHADOW, -1, 0);
  const int64_t glyphs = (int64_t)std::strlen(line_text);
  for (auto _ : state) {
    image.draw_text(0, 4, &white, nullptr, nullptr, font, 16, 16, line_text, TEXT_FLAG_SHADOW, -1, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * glyphs);
}
BENCHMARK(BM_DrawTextShadowWarm);

void BM_MeasureTextWarm(benchmark::State& state)
{
  const int font = bench_font();
  if (font < 0) {
    state.SkipWithError("DejaVuSans.ttf not installed");
    return;
  }
  IMAGE image;
  const int64_t glyphs = (int64_t)std::strlen(line_text);
  benchmark::DoNotOptimize(image.get_text_width(font, 16, 16, line_text));
  for (auto _ : state)
    benchmark::DoNotOptimize(image.get_text_width(font, 16, 16, line_text));
  state.SetItemsProcessed(state.iterations() * glyphs);
}
BENCHMARK(BM_MeasureTextWarm);

void BM_DrawTextBoxWarm(benchmark::State& state)
{
  const int font = bench_font();
  if (font < 0) {
    state.SkipWithError("DejaVuSans.ttf not installed");
    return;
  }
  IMAGE image;
  image.setup(320, 200);
  const colour white = 0xFFFFFFFFu, black = 0xFF000000u;
  image.clear(&black, true);
  const char* text =
      "The club signed the veteran left-hander to a one-year deal on Tuesday, adding depth to a "
      "bullpen that has struggled in late innings; he will report to the minor-league camp.";
  image.draw_text_box(0, 0, 299, 199, &white, nullptr, nullptr, font, 16, 16, text, TEXT_BOX_LEFT);
  const int64_t glyphs = (int64_t)std::strlen(text);
  for (auto _ : state) {
    image.draw_text_box(0, 0, 299, 199, &white, nullptr, nullptr, font, 16, 16, text, TEXT_BOX_LEFT);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * glyphs);
}
BENCHMARK(BM_DrawTextBoxWarm);

}  // namespace
