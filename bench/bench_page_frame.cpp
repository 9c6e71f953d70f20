// One frame of a game page (the page manager's monitor: update pass, drawing
// of the dirty rectangles into the back buffer, input pass) with a dialog
// open over it. Headless: the back buffer lives in memory, nothing is
// presented.
//
// Set-up as in the game: the game's page manager (8 areas), the "varo dark"
// skin loaded from a private copy of data/skins, a PAGE_BASE page in the
// content area holding a 200-widget table (a header of 5 headings, then 39
// rows of 4 labels and a button, built from skin style sets), and a
// DIALOG_BASE with two buttons and six labels attached as a popup, its
// opening animation finished. Screen 1920 x 1080.
//
// Arguments: "load" per frame
//   0 idle    - nothing changes;
//   1 hover   - the pointer moves between the dialog's two buttons (both
//               change their look every frame);
//   2 labels  - 20 labels of the table change their text (live values);
//   3 full    - the whole screen is invalidated (page, backdrop, dialog);
//   4 opening - frames of the dialog's opening slide and fade (a new dialog
//               replaces the old one, untimed, each time one has opened);
// and "backdrop", the dialog's backdrop effect: 0 none, 1 darken (the
// game's default setting), 2 blur.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "back_buffer.h"
#include "colour/colour.h"
#include "dialog_base.h"
#include "folder.h"
#include "font_system.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "image.h"
#include "input.h"
#include "main_window_frame.h"
#include "page_base.h"
#include "platform.h"
#include "wm/wm.h"
#include "wm/wm_button.h"
#include "wm/wm_dialog.h"
#include "wm/wm_script.h"

namespace {

constexpr int SCREEN_W = 1920, SCREEN_H = 1080;
constexpr int TABLE_ROWS = 39, ROW_H = 24, TABLE_X = 120, TABLE_Y = 80;
constexpr int COLUMN_X[5] = {0, 420, 520, 620, 740};
constexpr int COLUMN_W[5] = {410, 90, 90, 110, 120};

bool no_present(IMAGE*, bool) { return false; }

std::string source_dir()
{
  std::string file = __FILE__;
  return file.substr(0, file.rfind('/')) + "/..";
}

// A private HOME, a font folder ($FONTDATA) of links to the installed
// stand-in fonts of data/fonts/fonts.map, and a copy of the game's skins
// under $MYAPPDATA (loading a skin writes its cache file beside it).
std::string make_home()
{
  char pattern[] = "/tmp/varo_bench_page_XXXXXX";
  if (!mkdtemp(pattern))
    std::abort();
  const std::string root = pattern;
  for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    setenv(var, root.c_str(), 1);
  const std::string fonts = root + "/fonts";
  mkdir(fonts.c_str(), 0700);
  std::ifstream map(source_dir() + "/data/fonts/fonts.map");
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

  std::error_code error;
  std::filesystem::create_directories(root + "/appdata", error);
  std::filesystem::copy(source_dir() + "/data/skins", root + "/appdata/skins",
                        std::filesystem::copy_options::recursive, error);
  FOLDER appdata;
  if (appdata.set_path((root + "/appdata").c_str()))
    register_path_alias("$MYAPPDATA", appdata);
  return root;
}

int ignore_event(WM_SCREEN_OBJECT*, void*, void*) { return 0; }

// A standings-like table page.
class TABLE_PAGE : public PAGE_BASE {
public:
  TABLE_PAGE() : PAGE_BASE(PAGE_ID_STANDINGS, AREA_CONTENT) {}

  bool write_to_page_link(PAGE_LINK*) override { return true; }
  int handle_page(WM_SCREEN_OBJECT*, int32, int64) override { return 0; }

  void create_page() override
  {
    set_title("League Standings", "American League");
    WM_STYLE_SET* heading = get_skin_style_set(gui_skin(), "TABLE_HEADING_MIDDLE");
    WM_STYLE_SET* entry = get_skin_style_set(gui_skin(), "GRID_ENTRY");
    WM_STYLE_SET* button = get_skin_style_set(gui_skin(), "PANEL_BUTTON");
    static const char* const headings[5] = {"TEAM", "W", "L", "PCT", ""};
    for (int c = 0; c < 5; ++c)
      add(new WM_SCRIPT(int16(TABLE_X + COLUMN_X[c]), int16(TABLE_Y), int16(TABLE_X + COLUMN_X[c] + COLUMN_W[c] - 1),
                        int16(TABLE_Y + ROW_H - 2), heading, headings[c]));
    for (int r = 0; r < TABLE_ROWS; ++r) {
      const int16 top = int16(TABLE_Y + (r + 1) * ROW_H), bottom = int16(top + ROW_H - 2);
      char texts[4][32];
      std::snprintf(texts[0], sizeof texts[0], "Team number %d", r + 1);
      std::snprintf(texts[1], sizeof texts[1], "%d", 90 - r);
      std::snprintf(texts[2], sizeof texts[2], "%d", 72 + r);
      std::snprintf(texts[3], sizeof texts[3], ".%03d", 555 - r * 3);
      for (int c = 0; c < 4; ++c) {
        WM_SCRIPT* label = new WM_SCRIPT(int16(TABLE_X + COLUMN_X[c]), top,
                                         int16(TABLE_X + COLUMN_X[c] + COLUMN_W[c] - 1), bottom, entry,
                                         texts[c]);
        add(label);
        if (c == 1 || c == 2)
          value_labels.push_back(label);
      }
      add(new WM_BUTTON(int16(TABLE_X + COLUMN_X[4]), top, int16(TABLE_X + COLUMN_X[4] + COLUMN_W[4] - 1), bottom,
                        button, "View", nullptr, &PAGE_BASE::fire_handle_page, reinterpret_cast<void*>(intptr_t(100 + r)),
                        nullptr, WM_EVENT_RELEASE));
    }
  }

  void add(WM_SCREEN_OBJECT* object)
  {
    add_object(object, false);
    ++widgets;
  }

  std::vector<WM_SCRIPT*> value_labels;
  int widgets = 0;
};

struct PAGE_SCENE {
  std::string home;
  bool skin_loaded = false;
  WM_PAGE_MANAGER* manager = nullptr;
  TABLE_PAGE* page = nullptr;
  DIALOG_BASE* dialog = nullptr;

  PAGE_SCENE()
  {
    home = make_home();
    FONT_SYSTEM::init();
    reset_input_state();
    set_present_callback(&no_present);
    resize_back_buffer(SCREEN_W, SCREEN_H);
    init_window_manager_globals();
    init_dialog_default_styles();
    manager = get_varo_page_manager();
    if (!manager)
      std::abort();
    skin_loaded = GUI_SKIN::load(GUI_SKIN_DEFAULT_NAME, 0, 0, "$MYAPPDATA", nullptr, true);

    IMAGE* background = manager->get_screen_image(0);
    const colour top = colour_from_argb(0xFF202830u), bottom = colour_from_argb(0xFF404850u);
    background->fill_gradient_vertical(0, 0, SCREEN_W - 1, SCREEN_H - 1, &top, &bottom, false);

    upper_area_page = new UPPER_AREA_PAGE;
    lower_area_page = new LOWER_AREA_PAGE;
    page_base_hooks.interface_ready = [] { return true; };
    input_state.mouse_x = 20;
    input_state.mouse_y = 20;

    // The page: scheduled by its constructor, built by the next frame.
    page = new TABLE_PAGE;
    for (int i = 0; i < 5; ++i)
      manager->monitor(false);

    open_dialog();
    // Frames until the opening slide and fade are over.
    const uint32 start = get_time_msec();
    do {
      manager->monitor(false);
      usleep(5000);
    } while (get_time_msec() - start < 2500);
  }
  ~PAGE_SCENE()
  {
    destroy_varo_page_manager();
    delete upper_area_page;
    delete lower_area_page;
    upper_area_page = nullptr;
    lower_area_page = nullptr;
    FONT_SYSTEM::shutdown();
    if (std::system(("rm -rf '" + home + "'").c_str()) != 0)
      std::abort();
  }

  // A new dialog, attached as a popup of the content area as the pages do;
  // its opening animation starts with its first draw.
  void open_dialog()
  {
    dialog = new DIALOG_BASE(gui_skin(), -1, -1, 640, 360, "Trade offer", "Accept", nullptr, nullptr,
                             DIALOG_BUTTON_POSITIVE, "Decline", nullptr, nullptr, DIALOG_BUTTON_CLOSING,
                             &ignore_event, nullptr);
    WM_STYLE_SET* label = get_skin_style_set(gui_skin(), "DIALOG_LABEL_LEFT_ALIGNED");
    for (int i = 0; i < 6; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "Offer line %d: player for two prospects", i + 1);
      dialog->add_child(new WM_SCRIPT(16, int16(16 + i * 30), 600, int16(40 + i * 30), label, text), true);
    }
    WM_SCREEN_OBJECT* root = manager->get_area_root(AREA_CONTENT);
    root->add_popup(dialog, false);
    dialog->show(true);
  }

  void close_dialog()
  {
    manager->get_area_root(AREA_CONTENT)->remove_popup(dialog, true, false);
    dialog = nullptr;
  }

  bool dialog_opening() const
  {
    return !dialog->drawn || dialog->alpha != dialog->alpha_to || dialog->x != dialog->slide_to_x ||
           dialog->y != dialog->slide_to_y;
  }

  // Centre of a dialog button.
  void button_centre(int slot, int16* px, int16* py)
  {
    WM_BUTTON* b = dialog->get_button(slot);
    *px = b ? int16(b->get_x() + b->get_width() / 2) : 0;
    *py = b ? int16(b->get_y() + b->get_height() / 2) : 0;
  }
};

PAGE_SCENE& scene()
{
  static PAGE_SCENE s;
  return s;
}

void BM_PageFrame(benchmark::State& state)
{
  PAGE_SCENE& s = scene();
  const int load = int(state.range(0));
  const int backdrop = int(state.range(1));
  WM_DIALOG::backdrop_darken = backdrop == 1;
  WM_DIALOG::backdrop_grey = false;
  WM_DIALOG::backdrop_blur = backdrop == 2;
  invalidate_screen(nullptr);
  s.manager->monitor(false);  // the new backdrop drawn once

  int16 hover_x[2], hover_y[2];
  s.button_centre(0, &hover_x[0], &hover_y[0]);
  s.button_centre(1, &hover_x[1], &hover_y[1]);
  const int16 rest_x = input_state.mouse_x, rest_y = input_state.mouse_y;
  int frame = 0;
  int64_t rect_total = 0, painted = 0, openings = 0;
  double slowest = 0;
  for (auto _ : state) {
    switch (load) {
      case 1:
        input_state.mouse_x = hover_x[frame & 1];
        input_state.mouse_y = hover_y[frame & 1];
        break;
      case 2:
        // Every other row of the W and L columns: 20 labels.
        for (size_t i = 0; i < 20; ++i) {
          WM_SCRIPT* label = s.page->value_labels[(i * 4 + size_t(frame & 1) * 2) % s.page->value_labels.size()];
          label->set_text(frame & 2 ? "101" : "99");
        }
        break;
      case 3:
        invalidate_screen(nullptr);
        break;
      case 4:
        // A new dialog as soon as the last one has finished opening.
        if (!s.dialog_opening()) {
          state.PauseTiming();
          s.close_dialog();
          s.manager->monitor(false);
          s.open_dialog();
          ++openings;
          state.ResumeTiming();
        }
        break;
      default:
        break;
    }
    rect_total += dirty_count;
    IMAGE* back_buffer = get_back_buffer(0);
    back_buffer->reset_dirty_rect();
    const auto frame_start = std::chrono::steady_clock::now();
    s.manager->monitor(false);
    slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - frame_start).count());
    if (back_buffer->has_dirty_rect())
      painted += int64_t(back_buffer->dirty_right - back_buffer->dirty_left + 1) *
                 (back_buffer->dirty_bottom - back_buffer->dirty_top + 1);
    ++frame;
  }
  if (load == 4) {
    state.counters["openings"] = double(openings);
    while (s.dialog_opening()) {  // leave it open for the next benchmark
      s.manager->monitor(false);
      usleep(5000);
    }
  }
  input_state.mouse_x = rest_x;
  input_state.mouse_y = rest_y;
  // Dirty-table entries queued before the frame (the 20 label changes merge
  // into one); hover and opening invalidate inside the frame instead.
  state.counters["dirty_in"] = benchmark::Counter(double(rect_total) / double(state.iterations()));
  // Pixels inside the back buffer's changed area per frame (its bounding box).
  state.counters["kpx_painted"] = benchmark::Counter(double(painted) / 1000.0 / double(state.iterations()));
  // The slowest single monitor call (microseconds).
  state.counters["max_frame_us"] = slowest;
  state.counters["page_widgets"] = s.page->widgets;
  state.counters["skin"] = s.skin_loaded ? 1 : 0;
}
BENCHMARK(BM_PageFrame)
    ->ArgNames({"load", "backdrop"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({2, 2})
    ->Args({3, 2})
    ->Args({4, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
