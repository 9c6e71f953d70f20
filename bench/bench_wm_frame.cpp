// One page-manager frame (update pass, dirty-rectangle drawing into the back
// buffer, input pass), headless: the back buffer lives in memory and is never
// presented. The screen is 1920 x 1080 with a gradient background image and
// 500 screen objects in a 20 x 25 grid, labels (WM_SCRIPT) and buttons
// (WM_BUTTON) alternating, each built from a style set, text in a TrueType
// font.
//
// Loads per frame (argument "dirty"):
//   50   - 50 widgets invalidate themselves, spaced so that no two rectangles
//          merge: 50 dirty rectangles are drawn (the target case);
//   0    - nothing changes: the update and input passes over 500 objects;
//   -1   - the whole screen is invalidated: one 1920 x 1080 repaint.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "back_buffer.h"
#include "colour/colour.h"
#include "folder.h"
#include "font_system.h"
#include "image.h"
#include "input.h"
#include "wm/wm.h"
#include "wm/wm_button.h"
#include "wm/wm_script.h"
#include "wm/wm_style_set.h"

namespace {

constexpr int SCREEN_W = 1920, SCREEN_H = 1080;
constexpr int COLUMNS = 20, ROWS = 25;
constexpr int CELL_W = SCREEN_W / COLUMNS, CELL_H = SCREEN_H / ROWS;  // 96 x 43

bool no_present(IMAGE*, bool) { return false; }

// A private HOME and a font folder ($FONTDATA) of links to the installed
// stand-in fonts listed in data/fonts/fonts.map.
std::string make_font_home()
{
  char pattern[] = "/tmp/varo_bench_wm_XXXXXX";
  if (!mkdtemp(pattern))
    std::abort();
  const std::string root = pattern;
  for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    setenv(var, root.c_str(), 1);
  const std::string fonts = root + "/fonts";
  mkdir(fonts.c_str(), 0700);
  std::string source = __FILE__;
  source = source.substr(0, source.rfind('/'));  // bench/
  std::ifstream map(source + "/../data/fonts/fonts.map");
  std::string line;
  while (std::getline(map, line)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos)
      continue;
    const std::string target = line.substr(tab + 1);
    if (access(target.c_str(), R_OK) == 0 && symlink(target.c_str(), (fonts + "/" + line.substr(0, tab)).c_str()) != 0)
      std::abort();
  }
  FOLDER folder;
  if (folder.set_path(fonts.c_str()))
    register_path_alias("$FONTDATA", folder);
  return root;
}

WM_STYLE_SET button_style()
{
  WM_STYLE_SET s;
  s.bg_colour = colour_from_argb(0xFF3050A0u);
  s.fading_colour = colour_from_argb(0xFF102040u);
  s.fg_colour = colour_from_argb(COLOUR_WHITE);
  s.mouse_over_colour = colour_from_argb(0xFF4070C0u);
  s.highlight_colour = colour_from_argb(0xFF60A0FFu);
  s.ssf_flags = ssf_draw_border | ssf_outstanding_border | ssf_vfading | ssf_shadow_text;
  s.shading_flags = WM_SHADE_EDGES | WM_SHADE_CORNERS;
  s.font_id = FONT_DEFAULT_ID;
  s.font_x_sz = s.font_y_sz = 14;
  s.border_left_gap = s.border_right_gap = 4;
  s.border_top_gap = s.border_bottom_gap = 2;
  return s;
}

WM_STYLE_SET label_style()
{
  WM_STYLE_SET s;
  s.bg_colour = colour_from_argb(0xFF202428u);
  s.fg_colour = colour_from_argb(0xFFE0E0D0u);
  s.ssf_flags = ssf_draw_border | ssf_indent_border | ssf_left_justify_text;
  s.shading_flags = WM_SHADE_EDGES;
  s.font_id = FONT_DEFAULT_ID;
  s.font_x_sz = s.font_y_sz = 13;
  s.border_left_gap = s.border_right_gap = 3;
  s.border_top_gap = s.border_bottom_gap = 2;
  return s;
}

struct FRAME_SCENE {
  std::string home;
  WM_PAGE_MANAGER* manager = nullptr;
  std::vector<WM_SCREEN_OBJECT*> objects;  // row by row

  FRAME_SCENE()
  {
    home = make_font_home();
    FONT_SYSTEM::init();
    reset_input_state();
    set_present_callback(&no_present);
    resize_back_buffer(SCREEN_W, SCREEN_H);
    init_window_manager_globals();
    manager = new WM_PAGE_MANAGER(1, 10);

    // Background picture of the screen.
    IMAGE* background = manager->get_screen_image(0);
    const colour top = colour_from_argb(0xFF203040u), bottom = colour_from_argb(0xFF506070u);
    background->fill_gradient_vertical(0, 0, SCREEN_W - 1, SCREEN_H - 1, &top, &bottom, false);

    WM_STYLE_SET buttons = button_style(), labels = label_style();
    WM_SCREEN_OBJECT* root = manager->get_area_root(0);
    for (int row = 0; row < ROWS; ++row)
      for (int col = 0; col < COLUMNS; ++col) {
        const int16 left = int16(col * CELL_W + 4), t = int16(row * CELL_H + 4);
        const int16 right = int16(left + CELL_W - 9), bottom_edge = int16(t + CELL_H - 8);
        const std::string text = ((row + col) % 2 ? "Sign " : "Player ") + std::to_string(row * COLUMNS + col);
        WM_SCREEN_OBJECT* object;
        if ((row + col) % 2)
          object = new WM_BUTTON(left, t, right, bottom_edge, &buttons, text.c_str(), nullptr, nullptr, nullptr,
                                 nullptr, WM_EVENT_RELEASE);
        else
          object = new WM_SCRIPT(left, t, right, bottom_edge, &labels, text.c_str());
        root->add_child(object, false);
        objects.push_back(object);
      }
    // The pointer rests over a label, no button down.
    input_state.mouse_x = int16(CELL_W / 2);
    input_state.mouse_y = int16(CELL_H / 2);
    manager->monitor(false);  // first frame: everything drawn once, glyphs cached
  }
  ~FRAME_SCENE()
  {
    delete manager;
    FONT_SYSTEM::shutdown();
    if (std::system(("rm -rf '" + home + "'").c_str()) != 0)
      std::abort();
  }
};

FRAME_SCENE& scene()
{
  static FRAME_SCENE s;
  return s;
}

void BM_WmFrame(benchmark::State& state)
{
  FRAME_SCENE& s = scene();
  const int dirty = int(state.range(0));
  int frame = 0;
  int64_t rect_total = 0;
  for (auto _ : state) {
    if (dirty == -1) {
      invalidate_screen(nullptr);
    } else if (dirty > 0) {
      // Every fifth row, every second column (10 x 5 = 50); the column
      // parity alternates between frames so that labels and buttons take turns.
      const int shift = frame & 1;
      int made = 0;
      for (int row = 0; row < ROWS && made < dirty; row += 5)
        for (int col = shift; col < COLUMNS && made < dirty; col += 2, ++made)
          s.objects[size_t(row * COLUMNS + col)]->invalidate();
    }
    rect_total += dirty_count;
    s.manager->monitor(false);
    ++frame;
  }
  state.counters["rects_per_frame"] = benchmark::Counter(double(rect_total) / double(state.iterations()));
  state.counters["objects"] = double(s.objects.size());
}
BENCHMARK(BM_WmFrame)->ArgName("dirty")->Arg(50)->Arg(0)->Arg(-1)->Unit(benchmark::kMicrosecond);

}  // namespace
