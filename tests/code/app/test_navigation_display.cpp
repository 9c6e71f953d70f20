// Page navigation end to end on a private X server: the game starts with a
// private copy of the program data (GUI skin and style sets loaded by its
// loading sequence), then, on the application thread, two small page classes
// registered with the page factory are opened (the first from a page link),
// the page history steps back and forward, and a dialog over the page
// answers a mouse click on its button through its class callback and closes
// on Escape. Every check reads the frame the window was given (the frame
// probe runs before each buffer swap), so it shows what the player sees.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "app_fatal.h"
#include "app_framework.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "dialog_base.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "image.h"
#include "input.h"
#include "loading_sequence.h"
#include "logo_page.h"
#include "main_window_frame.h"
#include "msgbox.h"
#include "page_base.h"
#include "page_factory.h"
#include "page_history.h"
#include "page_link.h"
#include "entry_page.h"
#include "screen_layout.h"
#include "platform.h"
#include "platform_settings.h"
#include "wm/wm_page_manager.h"
#include "support/windowed_app.h"

namespace {

constexpr int32 PAGE_A_ID = 7;
constexpr int32 PAGE_B_ID = 10;
constexpr int32 PAGE_A_MARKER = 111;
constexpr int32 PAGE_B_MARKER = 222;
constexpr colour PAGE_A_FILL = 0xFFC02838u;
constexpr colour PAGE_B_FILL = 0xFF28A048u;
constexpr colour DIALOG_FILL = 0xFF3048E0u;
constexpr intptr_t ANSWER_APPLY = 1;   // stays open
constexpr intptr_t ANSWER_CANCEL = 2;  // closes (Escape's button)
// A run that hangs is ended after this long; the stage it reached and what
// that stage last saw then tell where. A guard only, far beyond the slowest
// run of a loaded machine: every stage waits for its condition, never for a
// time.
constexpr auto HANG_GUARD = std::chrono::seconds(400);

// Fills its rectangle with one colour.
class FILL_BOX : public WM_SCREEN_OBJECT {
public:
  FILL_BOX(int16 bx, int16 by, int16 bw, int16 bh, ::colour fill)
      : WM_SCREEN_OBJECT(true, nullptr, nullptr, nullptr), fill_colour(fill)
  {
    x = bx;
    y = by;
    width = bw;
    height = bh;
  }
  void render() override
  {
    IMAGE* screen = get_back_buffer(0);
    for (int py = y; py < y + height; ++py)
      for (int px = x; px < x + width; ++px)
        screen->put_pixel((int16)px, (int16)py, fill_colour);
  }
  ::colour fill_colour;
};

// What the pages and the dialog did (application thread only).
struct BUILT_PAGE {
  int32 page_id;
  int32 marker;
  bool from_factory;
};
std::vector<BUILT_PAGE> built_pages;
std::vector<intptr_t> dialog_answers;
std::vector<std::string> error_boxes;

// Draws its colour over the content area and writes its marker into its link.
class NAV_PAGE : public PAGE_BASE {
public:
  NAV_PAGE(int32 id, int32 marker_in, bool from_factory_in)
      : PAGE_BASE(id, AREA_CONTENT), marker(marker_in), from_factory(from_factory_in)
  {
  }
  bool write_to_page_link(PAGE_LINK* link) override { return link->put_32bit(marker); }
  void create_page() override
  {
    built_pages.push_back({page_id, marker, from_factory});
    WM_SCREEN_OBJECT* area = the_page_manager->get_area_root(AREA_CONTENT);
    box = new FILL_BOX((int16)(area->x + 40), (int16)(area->y + 40), 480, 300,
                       page_id == PAGE_A_ID ? PAGE_A_FILL : PAGE_B_FILL);
    add_object(box, false);
    set_title(page_id == PAGE_A_ID ? "Navigation A" : "Navigation B");
  }
  int handle_page(WM_SCREEN_OBJECT*, int32, int64) override { return 0; }

  int32 marker;
  bool from_factory;
  FILL_BOX* box = nullptr;
};

bool build_nav_page(PAGE_LINK* link, int32 page_id)
{
  PAGE_LINK_READER reader(link, "NAV_PAGE");
  int32 marker = 0;
  reader.read_int32(&marker, "marker");
  new NAV_PAGE(page_id, marker, true);
  return true;
}

class NAV_DIALOG : public DIALOG_BASE {
public:
  NAV_DIALOG(int16 dx, int16 dy) : DIALOG_BASE(dx, dy, 360, 220, "Navigation", false)
  {
    add_button(gui_skin(), "Apply", this, (void*)ANSWER_APPLY, &NAV_DIALOG::handle_callback,
               DIALOG_BUTTON_POSITIVE);
    add_button(gui_skin(), "Cancel", this, (void*)ANSWER_CANCEL, &NAV_DIALOG::handle_callback,
               DIALOG_BUTTON_NEGATIVE);
  }
  static int handle_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2)
  {
    if (!dialog_callback_ok("NAV_DIALOG", object, data1))
      return 0;
    dialog_answers.push_back((intptr_t)data2);
    return (intptr_t)data2 == ANSWER_CANCEL ? WMM_CLOSE_POPUP : 0;
  }
};

// ---- Frame probe (main thread): each presented frame is kept whole, and
// the script reads it on the application thread at the points where the
// page and the dialog are then, so a point that moved since the frame was
// handed over never reads a stale place.
std::atomic<int> frames_presented{0};
std::mutex frame_mutex;
std::vector<uint8> frame_rgba;  // the last presented frame, GL rows (bottom up)
int frame_width = 0, frame_height = 0;

void probe(int width, int height)
{
  std::vector<uint8> rgba((size_t)width * height * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  {
    std::lock_guard<std::mutex> lock(frame_mutex);
    frame_rgba.swap(rgba);
    frame_width = width;
    frame_height = height;
  }
  ++frames_presented;
}

// The colour at a back-buffer point of the last presented frame (red in the
// low byte); white outside it.
uint32 frame_rgb(int x, int y)
{
  const int bw = the_page_manager->stored_screen_width, bh = the_page_manager->stored_screen_height;
  std::lock_guard<std::mutex> lock(frame_mutex);
  const int width = frame_width, height = frame_height;
  if (bw > 0 && bh > 0) {
    x = x * width / bw;
    y = y * height / bh;
  }
  if (x < 0 || y < 0 || x >= width || y >= height || frame_rgba.empty())
    return 0xFFFFFFu;
  const uint8* p = &frame_rgba[((size_t)(height - 1 - y) * width + x) * 4];
  return p[0] | ((uint32)p[1] << 8) | ((uint32)p[2] << 16);
}

// ---- Input (main thread): what the script asks the event side to post.
enum : int { INPUT_NONE = 0, INPUT_CLICK = 1, INPUT_ESCAPE = 2 };
std::atomic<int> input_request{INPUT_NONE};
std::atomic<int> click_x{0}, click_y{0};
std::atomic<bool> quit_asked{false};
std::chrono::steady_clock::time_point loop_start;

void main_thread_step()
{
  switch (input_request.exchange(INPUT_NONE)) {
  case INPUT_CLICK:
    post_mouse_move(click_x, click_y, 0);
    post_mouse_down(1, click_x, click_y, false);
    post_mouse_up(1, click_x, click_y, false);
    break;
  case INPUT_ESCAPE:
    post_key_down(OS_KEY_ESCAPE, 27);
    post_key_up(OS_KEY_ESCAPE);
    break;
  default:
    break;
  }
  // A run that hangs ends anyway; the stage results then tell where.
  if (!quit_asked && std::chrono::steady_clock::now() - loop_start > HANG_GUARD) {
    quit_asked = true;
    request_quit();
  }
}

// ---- The script (application thread, after each application frame).
struct STAGE_RESULT {
  std::string name;
  bool passed = false;
  uint32 page_colour = 0, dialog_colour = 0;  // last seen
};

struct SCRIPT_STATE {
  int stage = 0;
  int stage_frame = 0;        // frames_presented when the stage's action ran
  bool acted = false;
  uint32 page_colour = 0, dialog_colour = 0;  // what the stage saw last
  int idle_frames = 0;
  std::vector<STAGE_RESULT> results;
  // Start-up's wiring as found, before the test adds anything.
  bool skin_loaded = false;
  bool start_screen_shown = false;
  bool style_set_found = false;
  bool frame_built = false;
  bool history_recorded_by_startup = false;
  bool navigation_wired_by_startup = false;
  bool history_exists = false;
  int history_count_after_b = -1, history_cursor_after_b = -1;
  int history_cursor_after_back = -1, history_cursor_after_forward = -1;
  int back_result = -1, forward_result = -1;
  bool opened_from_link = false;
  NAV_DIALOG* dialog = nullptr;
  FILL_BOX* dialog_box = nullptr;  // alive until Escape closes the dialog
  int dialog_point_x = -1, dialog_point_y = -1;  // inside the dialog's box
  bool open_after_answer = false;
  bool dialog_closed = false;
  bool done = false;
};
SCRIPT_STATE script;
UPPER_AREA_PAGE test_upper_area;
LOWER_AREA_PAGE test_lower_area;

void add_history_entry(const PAGE_LINK& link, PAGE_BASE* page)
{
  if (page_history)
    page_history->add_page(const_cast<PAGE_LINK*>(&link), nullptr, page);
}

uint32 rgb(colour c) { return c & 0x00FFFFFFu; }

// A point inside the page's box, never under the dialog.
uint32 page_colour_seen()
{
  WM_SCREEN_OBJECT* area = the_page_manager->get_area_root(AREA_CONTENT);
  return frame_rgb(area->x + 40 + 20, area->y + 40 + 150);
}

// Waits (from the stage's action on) for a presented frame that shows the
// expected colours (0: not checked); true when the stage ended. Only the
// hang guard ends a stage whose frame never comes (and fails it).
bool wait_for_frame(const char* name, colour page_expected, colour dialog_expected)
{
  const int frames = frames_presented - script.stage_frame;
  script.page_colour = page_colour_seen();
  script.dialog_colour = frame_rgb(script.dialog_point_x, script.dialog_point_y);
  const bool page_ok = page_expected == 0 || script.page_colour == rgb(page_expected);
  const bool dialog_ok = dialog_expected == 0 || script.dialog_colour == rgb(dialog_expected);
  // A frame presented after the stage's action.
  const bool passed = frames >= 1 && page_ok && dialog_ok;
  if (!passed && !quit_asked)
    return false;
  script.results.push_back({name, passed, script.page_colour, script.dialog_colour});
  return true;
}

void mark_action()
{
  script.acted = true;
  script.stage_frame = frames_presented;
}

void next_stage()
{
  ++script.stage;
  script.acted = false;
  script.stage_frame = frames_presented;
}

// The dialog has ended its opening slide and fade: it stands at its place.
bool dialog_at_rest(WM_DIALOG* dialog)
{
  return dialog->x == dialog->get_x() && dialog->y == dialog->get_y() && dialog->alpha == 255 &&
         dialog->alpha_to == 255;
}

void setup_navigation()
{
  script.skin_loaded = get_loaded_skin_name() && *get_loaded_skin_name() != 0;
  script.style_set_found = get_skin_style_set(gui_skin(), "BLUE_BACKGROUND") != nullptr;
  script.frame_built = upper_area_page != nullptr && lower_area_page != nullptr;
  script.history_recorded_by_startup = page_base_hooks.add_history_entry != nullptr;
  script.navigation_wired_by_startup = page_base_hooks.navigate_page_history != nullptr;
  script.history_exists = page_history != nullptr;
  // The frame's bars are not built by start-up yet: the pages get the bare
  // records. There is no game either, which pages otherwise wait for.
  if (!script.frame_built) {
    upper_area_page = &test_upper_area;
    lower_area_page = &test_lower_area;
  }
  page_base_hooks.interface_ready = [] { return true; };
  // Start-up leaves the start screen on; the game's pages live in the
  // standard frame, as when a game has been opened.
  script.start_screen_shown = screen_layout.layout_mode == SCREEN_LAYOUT_START_SCREEN && entry_page != nullptr;
  set_screen_layout(SCREEN_LAYOUT_STANDARD, true, false);
  if (!page_base_hooks.add_history_entry)
    page_base_hooks.add_history_entry = add_history_entry;
  if (!page_base_hooks.navigate_page_history)
    page_base_hooks.navigate_page_history = navigate_page_history;
  // Boxes become trace lines here: a modal box would stop the script.
  set_msgbox_hook([](const char*, const char* text, int) {
    error_boxes.push_back(text ? text : "");
    return 0;
  });
  register_page_builder(PAGE_A_ID, build_nav_page);
  register_page_builder(PAGE_B_ID, build_nav_page);
}

// One step of the script (ends the run after the last stage).
void run_script()
{
  if (script.done)
    return;
  // The dialog slides in: its point follows it.
  if (script.dialog_box && script.stage <= 6) {
    script.dialog_point_x = script.dialog_box->x + script.dialog_box->width / 2;
    script.dialog_point_y = script.dialog_box->y + script.dialog_box->height / 2;
  }
  switch (script.stage) {
  case 0:  // Start-up is over once the logo page has gone.
    if (!loading_sequence_completed() || logo_page_active() || !the_page_manager)
      return;
    if (++script.idle_frames < 10)
      return;
    setup_navigation();
    next_stage();
    return;
  case 1:  // The first page, from a page link.
    if (!script.acted) {
      PAGE_LINK link;
      link.page_id = PAGE_A_ID;
      link.put_32bit(PAGE_A_MARKER);
      script.opened_from_link = link.create_page();
      if (script.opened_from_link)
        the_page_manager->goto_page(AREA_CONTENT);
      mark_action();
    }
    if (wait_for_frame("first page from its link", PAGE_A_FILL, 0))
      next_stage();
    return;
  case 2:  // The second page, made by its class as a page's handler would.
    if (!script.acted) {
      new NAV_PAGE(PAGE_B_ID, PAGE_B_MARKER, false);
      the_page_manager->goto_page(AREA_CONTENT);
      mark_action();
    }
    if (wait_for_frame("second page", PAGE_B_FILL, 0)) {
      if (page_history) {
        script.history_count_after_b = page_history->get_count();
        script.history_cursor_after_b = page_history->get_cursor();
      }
      next_stage();
    }
    return;
  case 3:  // Back.
    if (!script.acted) {
      script.back_result = page_base_hooks.navigate_page_history(true, false);
      if (script.back_result == WMM_GOTO_PAGE)
        the_page_manager->goto_page(AREA_CONTENT);
      script.history_cursor_after_back = page_history ? page_history->get_cursor() : -1;
      mark_action();
    }
    if (wait_for_frame("back to the first page", PAGE_A_FILL, 0))
      next_stage();
    return;
  case 4:  // Forward.
    if (!script.acted) {
      script.forward_result = page_base_hooks.navigate_page_history(false, false);
      if (script.forward_result == WMM_GOTO_PAGE)
        the_page_manager->goto_page(AREA_CONTENT);
      script.history_cursor_after_forward = page_history ? page_history->get_cursor() : -1;
      mark_action();
    }
    if (wait_for_frame("forward to the second page", PAGE_B_FILL, 0))
      next_stage();
    return;
  case 5:  // A dialog over the page, placed over the right part of its box.
    if (!script.acted) {
      WM_SCREEN_OBJECT* area = the_page_manager->get_area_root(AREA_CONTENT);
      script.dialog = new NAV_DIALOG((int16)(area->x + 140), (int16)(area->y + 60));
      WM_MANAGER* content = script.dialog->get_content();
      FILL_BOX* box = new FILL_BOX((int16)(content->x + 4), (int16)(content->y + 4),
                                   (int16)(content->width - 8), (int16)(content->height - 8), DIALOG_FILL);
      script.dialog->add_child(box, false);
      area->add_popup(script.dialog, false);
      script.dialog->show(true);
      script.dialog_box = box;
      mark_action();
    }
    // (The page behind an open dialog is shaded.) Its button is clicked
    // next, so it must stand at its place first.
    if (dialog_at_rest(script.dialog) && wait_for_frame("dialog over the second page", 0, DIALOG_FILL))
      next_stage();
    return;
  case 6:  // A click on its first button answers through the class callback.
    if (!script.acted) {
      // The layout orders the slots (positive action rightmost).
      WM_BUTTON* apply = nullptr;
      for (const DIALOG_BUTTON_ENTRY& entry : script.dialog->buttons)
        if (entry.button && (intptr_t)entry.data2 == ANSWER_APPLY)
          apply = entry.button;
      if (!apply) {
        script.results.push_back({"dialog has its button", false, 0, 0});
        next_stage();
        return;
      }
      click_x = apply->x + apply->width / 2;
      click_y = apply->y + apply->height / 2;
      input_request = INPUT_CLICK;
      mark_action();
    }
    // The dialog stays open after its answer (no frame need follow the
    // release that answered: the last one presented since the click counts).
    if (!dialog_answers.empty() || quit_asked) {
      script.open_after_answer = WM_SCREEN_OBJECT::is_popup(script.dialog);
      if (wait_for_frame("dialog open after its answer", 0, DIALOG_FILL))
        next_stage();
    }
    return;
  case 7:  // Escape closes it.
    if (!script.acted) {
      input_request = INPUT_ESCAPE;
      mark_action();
    }
    if (wait_for_frame("dialog closed by Escape", PAGE_B_FILL, PAGE_B_FILL)) {
      script.dialog_closed = !WM_SCREEN_OBJECT::is_popup(script.dialog);
      next_stage();
    }
    return;
  default:
    script.done = true;
    quit_asked = true;
    request_quit();
    return;
  }
}

class NavigationOnDisplay : public ::testing::Test {
protected:
  void SetUp() override { app.set_up(); }
  void TearDown() override
  {
    page_base_hooks = PAGE_BASE_HOOKS();
    upper_area_page = nullptr;
    lower_area_page = nullptr;
    unregister_page_builder(PAGE_A_ID);
    unregister_page_builder(PAGE_B_ID);
    app.tear_down();
  }
  windowed_app::WINDOWED_APP app;
};

TEST_F(NavigationOnDisplay, PagesHistoryAndDialogShowInThePresentedFrames)
{
  loop_start = std::chrono::steady_clock::now();
  const int rc = app.run(windowed_app::hooks_with_script(run_script), probe, main_thread_step);

  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(windowed_app::fatal_stops().empty()) << windowed_app::fatal_stops().front();
  ASSERT_TRUE(script.done) << "the run ended before the script (stage " << script.stage << ")";
  EXPECT_TRUE(error_boxes.empty()) << error_boxes.front();

  // The loading sequence loaded the GUI skin and the game's style sets.
  EXPECT_TRUE(script.skin_loaded);
  EXPECT_TRUE(script.start_screen_shown) << "start-up ends on the start screen";
  EXPECT_TRUE(script.style_set_found);
  EXPECT_TRUE(script.history_exists) << "start-up made no page history";

  // Each presented frame showed the right thing.
  const char* const expected_stages[] = {
      "first page from its link", "second page", "back to the first page", "forward to the second page",
      "dialog over the second page", "dialog open after its answer", "dialog closed by Escape"};
  ASSERT_EQ(script.results.size(), std::size(expected_stages));
  for (size_t i = 0; i < script.results.size(); ++i) {
    const STAGE_RESULT& r = script.results[i];
    EXPECT_EQ(r.name, expected_stages[i]);
    EXPECT_TRUE(r.passed) << r.name << ": frame showed page point " << std::hex << r.page_colour
                          << ", dialog point " << r.dialog_colour;
  }

  // The first page came from its link, the second from its class; back and
  // forward rebuilt them through the factory from the history's links.
  EXPECT_TRUE(script.opened_from_link);
  ASSERT_EQ(built_pages.size(), 4u);
  const BUILT_PAGE expected_pages[] = {{PAGE_A_ID, PAGE_A_MARKER, true},
                                       {PAGE_B_ID, PAGE_B_MARKER, false},
                                       {PAGE_A_ID, PAGE_A_MARKER, true},
                                       {PAGE_B_ID, PAGE_B_MARKER, true}};
  for (size_t i = 0; i < built_pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(built_pages[i].page_id, expected_pages[i].page_id);
    EXPECT_EQ(built_pages[i].marker, expected_pages[i].marker);
    EXPECT_EQ(built_pages[i].from_factory, expected_pages[i].from_factory);
  }
  EXPECT_EQ(script.history_count_after_b, 2);
  EXPECT_EQ(script.history_cursor_after_b, 1);
  EXPECT_EQ(script.back_result, WMM_GOTO_PAGE);
  EXPECT_EQ(script.history_cursor_after_back, 0);
  EXPECT_EQ(script.forward_result, WMM_GOTO_PAGE);
  EXPECT_EQ(script.history_cursor_after_forward, 1);

  // The click answered once through the class callback, Escape pressed the
  // cancelling button, which closed the dialog.
  EXPECT_EQ(dialog_answers, (std::vector<intptr_t>{ANSWER_APPLY, ANSWER_CANCEL}));
  EXPECT_TRUE(script.open_after_answer);
  EXPECT_TRUE(script.dialog_closed);

  // Start-up's own wiring: pages the page base builds must reach the
  // program-wide history without the test's help.
  EXPECT_TRUE(script.history_recorded_by_startup)
      << "start-up (install_page_navigation_services) leaves page_base_hooks.add_history_entry unset: "
         "no page the game shows is recorded in the page history, so back and forward have nothing to "
         "go to (the test recorded them itself to check the rest)";
  EXPECT_TRUE(script.navigation_wired_by_startup)
      << "start-up leaves page_base_hooks.navigate_page_history unset: the pages' back and forward "
         "do nothing (the test used navigate_page_history itself)";
}

}  // namespace
