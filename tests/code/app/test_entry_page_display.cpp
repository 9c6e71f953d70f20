// The start screen on a private X server at several screen sizes, the way the
// player sees it: the game starts with a private copy of the program data,
// and once its start screen is up a script (on the application thread)
// checks the page's widgets and reads back presented frames (the frame probe
// runs before each buffer swap):
// - every text of the page lies inside its panel (or, along the bottom, on
//   the screen), fits its widget and is neither drawn over by a later widget
//   nor by its own button's icon;
// - no text spills into the frame outside the panels;
// - a hovered and a pressed game-mode entry still show their title;
// - after SHOW MORE MODES the extra entries fit as well;
// - a tooltip keeps a margin round its text and shows its descenders whole.
// Set VARO_SCREENSHOT_DIR to keep the frames the script read as PNG files.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "app_fatal.h"
#include "app_framework.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "entry_page.h"
#include "folder.h"
#include "gui_skin.h"
#include "image.h"
#include "input.h"
#include "llist.h"
#include "loading_sequence.h"
#include "logo_page.h"
#include "msgbox.h"
#include "page_base.h"
#include "platform.h"
#include "platform_settings.h"
#include "wm/wm_button.h"
#include "wm/wm_button_effects.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "support/windowed_app.h"

namespace {

// A run that hangs is ended after this long, and the stage it reached is
// reported. A guard only, far beyond the slowest run of a loaded machine:
// every stage waits for its condition, never for a time.
constexpr auto HANG_GUARD = std::chrono::seconds(400);

// Inclusive rectangle.
struct BOX {
  int l = 0, t = 0, r = -1, b = -1;
  bool empty() const { return r < l || b < t; }
  bool overlaps(const BOX& o) const { return !empty() && !o.empty() && l <= o.r && o.l <= r && t <= o.b && o.t <= b; }
  bool holds(const BOX& o) const { return o.l >= l && o.r <= r && o.t >= t && o.b <= b; }
};

std::string describe(const BOX& b)
{
  return "(" + std::to_string(b.l) + "," + std::to_string(b.t) + ")-(" + std::to_string(b.r) + "," +
         std::to_string(b.b) + ")";
}

BOX box_of(const WM_SCREEN_OBJECT* o) { return {o->x, o->y, o->x + o->width - 1, o->y + o->height - 1}; }

BOX grown(const BOX& b, int by) { return {b.l - by, b.t - by, b.r + by, b.b + by}; }

// ---- Frames (main thread writes, application thread reads).

std::atomic<int> frames_presented{0};
std::mutex frame_mutex;
int capture_after = -1;              // capture the first frame presented after this count
std::vector<uint32> captured;        // RGB, red in the low byte, rows top down
int captured_w = 0, captured_h = 0;  // window size of the capture
bool capture_ready = false;

void probe(int width, int height)
{
  const int presented = ++frames_presented;
  std::lock_guard<std::mutex> lock(frame_mutex);
  if (capture_after < 0 || presented <= capture_after || capture_ready)
    return;
  std::vector<uint8> rgba((size_t)width * height * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  captured.assign((size_t)width * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8* p = &rgba[((size_t)(height - 1 - y) * width + x) * 4];
      captured[(size_t)y * width + x] = p[0] | ((uint32)p[1] << 8) | ((uint32)p[2] << 16);
    }
  captured_w = width;
  captured_h = height;
  capture_ready = true;
}

// ---- Input (main thread posts what the script queued).

struct POINTER_EVENT {
  enum { MOVE, DOWN, UP } kind;
  int x, y;
};
std::mutex input_mutex;
std::vector<POINTER_EVENT> pending_input;
std::atomic<bool> quit_asked{false};
std::chrono::steady_clock::time_point loop_start;

void main_thread_step()
{
  std::vector<POINTER_EVENT> events;
  {
    std::lock_guard<std::mutex> lock(input_mutex);
    events.swap(pending_input);
  }
  for (const POINTER_EVENT& e : events) {
    if (e.kind == POINTER_EVENT::MOVE)
      post_mouse_move(e.x, e.y, 0);
    else if (e.kind == POINTER_EVENT::DOWN)
      post_mouse_down(1, e.x, e.y, false);
    else
      post_mouse_up(1, e.x, e.y, false);
  }
  // A run that hangs ends anyway; the stage reached tells where.
  if (!quit_asked && std::chrono::steady_clock::now() - loop_start > HANG_GUARD) {
    quit_asked = true;
    request_quit();
  }
}

void queue_pointer(decltype(POINTER_EVENT::MOVE) kind, int x, int y)
{
  std::lock_guard<std::mutex> lock(input_mutex);
  pending_input.push_back({kind, x, y});
}

// ---- The page's widgets (application thread).

void collect(WM_SCREEN_OBJECT* object, std::vector<WM_SCREEN_OBJECT*>* out)
{
  out->push_back(object);
  for (LLIST_NODE* node = object->children.first; node; node = node->next)
    if (auto* child = static_cast<WM_SCREEN_OBJECT*>(PTRLLIST::stored_pointer(node)))
      collect(child, out);
}

bool blank(const char* text)
{
  for (; text && *text; ++text)
    if (*text != ' ')
      return false;
  return true;
}

// Where a label or button draws its one line of text, and the area its text
// is clipped to (worked out as the widgets place their text).
struct PLACED_TEXT {
  std::string text;
  BOX text_box, clip_box;
};

bool placed_text(WM_SCREEN_OBJECT* o, PLACED_TEXT* out)
{
  IMAGE* fonts = wm_font_image();
  const char* text = nullptr;
  int font = 0, fx = 0, fy = 0, gl = 0, gr = 0, gt = 0, gb = 0;
  bool left = false, right = false, top = false, bottom = false;
  if (auto* b = dynamic_cast<WM_BUTTON*>(o)) {
    text = b->get_title();
    font = b->font_id, fx = b->font_x_size, fy = b->font_y_size;
    gl = b->gap_left, gr = b->gap_right, gt = b->gap_top, gb = b->gap_bottom;
    left = b->flags & WM_BUTTON_LEFT_JUSTIFY;
    right = !left && (b->flags & WM_BUTTON_RIGHT_JUSTIFY);
    top = b->flags & WM_BUTTON_TOP_ALIGN;
    bottom = !top && (b->flags & WM_BUTTON_BOTTOM_ALIGN);
  } else if (auto* s = dynamic_cast<WM_SCRIPT*>(o)) {
    text = s->get_shown_text();
    font = s->font_id, fx = s->font_x_size, fy = s->font_y_size;
    gl = s->gap_left, gr = s->gap_right, gt = s->gap_top, gb = s->gap_bottom;
    left = s->flags & WM_SCRIPT_LEFT_JUSTIFY;
    right = !left && (s->flags & WM_SCRIPT_RIGHT_JUSTIFY);
    top = s->flags & WM_SCRIPT_TOP_ALIGN;
    bottom = !top && (s->flags & WM_SCRIPT_BOTTOM_ALIGN);
  }
  if (blank(text) || !fonts)
    return false;
  const int tw = fonts->get_text_width(font, (int16)fx, (int16)fy, text, -1);
  const int x = o->x, y = o->y, w = o->width, h = o->height;
  const int tx = left ? x + gl : right ? x + w - 1 - gr - tw : x + gl + (w - (tw + gl + gr)) / 2;
  const int ty = top ? y + gt : bottom ? y + h - 1 - gb - fy : y + gt + (h - (fy + gt + gb)) / 2;
  out->text = text;
  out->text_box = {tx, ty, tx + tw - 1, ty + fy - 1};
  out->clip_box = {x + gl, y + gt, x + w - gr - 1, y + h - gb - 1};
  return true;
}

// Where a button draws its icon (a left, right, top or bottom icon sits in
// that gap; otherwise it is centred on the button).
BOX icon_box(WM_BUTTON* b)
{
  if (b->icon.width == 0)
    return {};
  int bl = b->x, br = b->x + b->width - 1, bt = b->y, bbm = b->y + b->height - 1;
  if (b->flags & WM_BUTTON_ICON_LEFT)
    br = b->x + b->gap_left;
  else if (b->flags & WM_BUTTON_ICON_RIGHT)
    bl = b->x + b->width - 1 - b->gap_right;
  if (b->flags & WM_BUTTON_ICON_TOP)
    bbm = b->y + b->gap_top;
  else if (b->flags & WM_BUTTON_ICON_BOTTOM)
    bt = b->y + b->height - 1 - b->gap_bottom;
  const int iw = b->icon.width, ih = b->icon.height;
  const int ix = bl + (br - bl - iw) / 2, iy = bt + (bbm - bt - ih) / 2;
  return {ix, iy, ix + iw - 1, iy + ih - 1};
}

// The two buttons of one game-mode entry: same place, same command.
bool same_entry(WM_SCREEN_OBJECT* a, WM_SCREEN_OBJECT* b)
{
  auto* x = dynamic_cast<WM_BUTTON*>(a);
  auto* y = dynamic_cast<WM_BUTTON*>(b);
  return x && y && x->x == y->x && x->y == y->y && x->data1 == y->data1 && x->callback == y->callback;
}

std::vector<WM_BUTTON*> buttons_with_code(int32 code)
{
  std::vector<WM_BUTTON*> out;
  if (!entry_page || !entry_page->container)
    return out;
  std::vector<WM_SCREEN_OBJECT*> all;
  collect(entry_page->container, &all);
  for (WM_SCREEN_OBJECT* o : all) {
    auto* b = dynamic_cast<WM_BUTTON*>(o);
    if (b && b->callback == &WM_PAGE_BASE::dispatch_handle_page && reinterpret_cast<intptr_t>(b->data1) == code)
      out.push_back(b);
  }
  return out;
}

// The page's panels as its measures place them.
struct PAGE_FRAME {
  int w = 0, h = 0, top = 0;
  BOX left_panel, right_panel;
  int bottom_row_top = 0;  // highest widget of the bottom bar
};

PAGE_FRAME page_frame()
{
  PAGE_FRAME f;
  WM_SCRIPT* c = entry_page->container;
  f.w = c->width;
  f.h = c->height;
  IMAGE* logo = get_skin_image(gui_skin(), "BIG_LOGO");
  const int logo_h = logo && logo->has_pixels() ? logo->get_height() : 0;
  const ENTRY_PAGE_METRICS m = entry_page_metrics(f.w, f.h, 24, entry_page->show_all_modes != 0, logo_h);
  f.top = m.top;
  f.left_panel = {m.left_x, m.top + 38, m.left_x + m.panel_width - 1, m.top + 552};
  f.right_panel = {m.right_x, m.top + 38, m.right_x + m.panel_width - 1, m.top + 550};
  f.bottom_row_top = f.h;
  // Quit, the small buttons and the community links.
  const int32 bottom_codes[] = {ENTRY_QUIT,    ENTRY_SETTINGS, ENTRY_ADD_ONS,       ENTRY_WEBSITE, ENTRY_FORUMS,
                                ENTRY_MANUAL,  ENTRY_CREDITS,  ENTRY_HOSTED_LEAGUE, ENTRY_PRIVACY, 100,
                                101,           102,            103,                 303,           126};
  for (int32 code : bottom_codes)
    for (WM_BUTTON* b : buttons_with_code(code))
      f.bottom_row_top = std::min<int>(f.bottom_row_top, b->y);
  return f;
}

// Widget checks of the current build; each fault is one line.
void check_widgets(const char* when, std::vector<std::string>* faults)
{
  const PAGE_FRAME f = page_frame();
  const BOX screen{0, 0, f.w - 1, f.h - 1};
  std::vector<WM_SCREEN_OBJECT*> all;
  collect(entry_page->container, &all);
  auto fault = [&](const std::string& text, const std::string& what) {
    faults->push_back(std::string(when) + ": \"" + text + "\" " + what);
  };
  for (size_t i = 0; i < all.size(); ++i) {
    WM_SCREEN_OBJECT* o = all[i];
    PLACED_TEXT t;
    if (!o->visible || !placed_text(o, &t))
      continue;
    // (Right-justified and bottom-aligned captions sit one pixel outside
    // their room, on the blank edge of the glyph cell.)
    if (!grown(t.clip_box, 1).holds(t.text_box))
      fault(t.text, "is cut: drawn at " + describe(t.text_box) + ", room " + describe(t.clip_box));
    if (!screen.holds(t.text_box))
      fault(t.text, "leaves the screen: " + describe(t.text_box));
    // Texts that start in a column's rows belong to its panel.
    if (t.text_box.t >= f.top && t.text_box.t < f.bottom_row_top) {
      const bool in_left = t.text_box.l >= f.left_panel.l && t.text_box.l <= f.left_panel.r;
      const bool in_right = t.text_box.l >= f.right_panel.l && t.text_box.l <= f.right_panel.r;
      const BOX& panel = in_left ? f.left_panel : f.right_panel;
      if (!(in_left || in_right) || !panel.holds(t.text_box))
        fault(t.text, "leaves its panel: " + describe(t.text_box) + " outside " + describe(panel));
    }
    // Nothing drawn later lies over it (the two buttons of an entry share
    // their place by design), nor its own icon.
    for (size_t j = i + 1; j < all.size(); ++j) {
      WM_SCREEN_OBJECT* later = all[j];
      if (!later->visible || same_entry(o, later))
        continue;
      // A label without background or frame paints only its text.
      BOX painted = box_of(later);
      if (auto* label = dynamic_cast<WM_SCRIPT*>(later);
          label && !(label->bg_colour >> 24) && !label->up_images.is_loaded() && label->icon.width == 0 &&
          !(label->flags & (WM_SCRIPT_SUNKEN_FRAME | WM_SCRIPT_RAISED_FRAME))) {
        PLACED_TEXT other;
        painted = placed_text(label, &other) ? other.text_box : BOX{};
      }
      if (painted.overlaps(t.text_box))
        fault(t.text, "is covered by a later widget at " + describe(painted));
    }
    if (auto* b = dynamic_cast<WM_BUTTON*>(o); b && icon_box(b).overlaps(t.text_box))
      fault(t.text, "is covered by its icon at " + describe(icon_box(b)));
  }
}

// ---- Captured frames (application thread, after the capture).

int bb_width = 0, bb_height = 0;  // back-buffer size at the request

uint32 frame_at(int x, int y)
{
  if (bb_width > 0 && bb_height > 0) {
    x = x * captured_w / bb_width;
    y = y * captured_h / bb_height;
  }
  if (x < 0 || y < 0 || x >= captured_w || y >= captured_h)
    return 0;
  return captured[(size_t)y * captured_w + x];
}

bool near_colour(uint32 seen, ::colour want, int tolerance)
{
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = (int)((seen >> shift) & 0xFF), b = (int)((want >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance)
      return false;
  }
  return true;
}

int count_colour(const BOX& box, ::colour want)
{
  int n = 0;
  for (int y = box.t; y <= box.b; ++y)
    for (int x = box.l; x <= box.r; ++x)
      n += near_colour(frame_at(x, y), want, 40) ? 1 : 0;
  return n;
}

// Text colours of the skin are light; the background picture outside the
// panels is dark sky and field (no channel above 110).
bool bright(uint32 c) { return (c & 0xFF) >= 150 || ((c >> 8) & 0xFF) >= 150 || ((c >> 16) & 0xFF) >= 150; }

void check_frame_outside_panels(const char* when, std::vector<std::string>* faults)
{
  const PAGE_FRAME f = page_frame();
  int found = 0;
  BOX first;
  for (int y = f.top + 40; y < f.bottom_row_top; ++y)
    for (int x = 0; x < f.w; ++x) {
      const bool in_panel = (x >= f.left_panel.l && x <= f.left_panel.r && y <= f.left_panel.b) ||
                            (x >= f.right_panel.l && x <= f.right_panel.r && y <= f.right_panel.b);
      if (!in_panel && bright(frame_at(x, y)) && found++ == 0)
        first = {x, y, x, y};
    }
  if (found)
    faults->push_back(std::string(when) + ": " + std::to_string(found) +
                      " light pixels outside the panels, the first at " + describe(first));
}

void save_frame(const std::string& name)
{
  const char* dir = getenv("VARO_SCREENSHOT_DIR");
  if (!dir || !*dir)
    return;
  IMAGE shot;
  shot.setup((int16)captured_w, (int16)captured_h);
  if (!shot.has_pixels())
    return;
  for (int y = 0; y < captured_h; ++y)
    for (int x = 0; x < captured_w; ++x)
      shot.put_pixel((int16)x, (int16)y, captured[(size_t)y * captured_w + x] | 0xFF000000u);
  FOLDER folder;
  if (folder.set_path(dir))
    shot.save_png_file(&folder, name.c_str());
}

// ---- The script.

enum STAGE {
  WAIT_FOR_PAGE,
  CHECK_PAGE,
  HOVER_ENTRY,
  PRESS_ENTRY,
  RELEASE_ENTRY,
  MORE_MODES,
  CHECK_MORE_MODES,
  TOOLTIP,
  FINISHED
};

struct SCRIPT {
  std::string size_name;
  int stage = WAIT_FOR_PAGE;
  int step = 0;  // progress inside a stage
  int mark = 0;  // frames_presented or builds at the last action
  std::vector<std::string> faults;
  std::vector<std::string> stages_done;
  int hover_title_pixels = -1, press_title_pixels = -1;
  int page_width = 0, page_height = 0;
  bool had_more_modes = false;
  bool done = false;
};
SCRIPT script;

void next_stage(int stage)
{
  script.stage = stage;
  script.step = 0;
  script.mark = frames_presented;
}

// Whether the hang guard has ended the run while the stage still waited for
// what (a fault then).
bool timed_out(const char* what)
{
  if (!quit_asked)
    return false;
  script.faults.push_back(std::string("the run was stopped waiting for ") + what);
  return true;
}

// Asks for the next presented frame; the page is repainted so that one is.
void request_capture()
{
  std::lock_guard<std::mutex> lock(frame_mutex);
  capture_ready = false;
  capture_after = frames_presented + 1;
  bb_width = the_page_manager->stored_screen_width;
  bb_height = the_page_manager->stored_screen_height;
}

bool capture_done()
{
  std::lock_guard<std::mutex> lock(frame_mutex);
  if (capture_ready)
    return true;
  if (entry_page && entry_page->container)
    entry_page->container->invalidate();
  return false;
}

// True once n frames were presented since the last mark; the page is
// repainted meanwhile so that frames come.
bool frames_since_mark(int n)
{
  if (frames_presented - script.mark >= n)
    return true;
  if (entry_page && entry_page->container)
    entry_page->container->invalidate();
  return false;
}

bool effects_running(WM_BUTTON* a, WM_BUTTON* b)
{
  auto* x = dynamic_cast<WM_BUTTON_EFFECTS*>(a);
  auto* y = dynamic_cast<WM_BUTTON_EFFECTS*>(b);
  return (x && x->effect_running()) || (y && y->effect_running());
}

// Title pixels of an entry in the captured frame, in its current text colour.
int title_pixels(WM_BUTTON* title)
{
  PLACED_TEXT t;
  if (!placed_text(title, &t))
    return 0;
  return count_colour(t.text_box, title->get_text_colour());
}

// The tooltip's text in the frame: a margin to each edge, and as many rows
// of ink as the same text drawn without a clip.
void check_tooltip(WM_SCRIPT* tip)
{
  PLACED_TEXT t;
  if (!placed_text(tip, &t)) {
    script.faults.push_back("the tooltip has no text");
    return;
  }
  const BOX outer = box_of(tip);
  const int margin = 3;
  if (t.text_box.l - outer.l < margin + 1 || outer.r - t.text_box.r < margin + 1 || t.text_box.t - outer.t < 2 ||
      outer.b - t.text_box.b < 2)
    script.faults.push_back("tooltip \"" + t.text + "\" at " + describe(outer) + " leaves no margin round its text " +
                            describe(t.text_box));

  // Ink rows of the text drawn alone, relative to where it is drawn.
  IMAGE reference;
  const int rw = t.text_box.r - t.text_box.l + 21, rh = 3 * tip->font_y_size + 20;
  reference.setup((int16)rw, (int16)rh);
  const ::colour white = 0xFFFFFFFFu, black = 0xFF000000u, none = 0;
  reference.fill_rect(0, 0, (int16)(rw - 1), (int16)(rh - 1), &white, false);
  reference.draw_text(10, (int16)tip->font_y_size, &black, &none, &none, tip->font_id, tip->font_x_size,
                      tip->font_y_size, t.text.c_str(), 0, -1, 0);
  int ref_top = -1, ref_bottom = -1;
  for (int y = 0; y < rh; ++y)
    for (int x = 0; x < rw; ++x)
      if ((reference.get_pixel((int16)x, (int16)y) & 0xFF) < 128) {
        if (ref_top < 0)
          ref_top = y;
        ref_bottom = y;
      }
  // Ink rows in the frame, inside the tooltip's frame lines.
  const ::colour ink = tip->fg_colour;
  int top = -1, bottom = -1;
  for (int y = outer.t + 2; y <= outer.b - 2; ++y)
    for (int x = t.text_box.l; x <= t.text_box.r; ++x)
      if (near_colour(frame_at(x, y), ink, 100)) {
        if (top < 0)
          top = y;
        bottom = y;
      }
  if (ref_top < 0 || top < 0) {
    script.faults.push_back("tooltip \"" + t.text + "\" shows no text");
    return;
  }
  const int want_top = t.text_box.t + ref_top - tip->font_y_size;
  const int want_bottom = t.text_box.t + ref_bottom - tip->font_y_size;
  if (top > want_top + 1 || bottom < want_bottom - 1)
    script.faults.push_back("tooltip \"" + t.text + "\" cuts its text: ink rows " + std::to_string(top) + ".." +
                            std::to_string(bottom) + ", the text needs " + std::to_string(want_top) + ".." +
                            std::to_string(want_bottom));
}

void run_script()
{
  if (script.done)
    return;
  switch (script.stage) {
  case WAIT_FOR_PAGE:
    if (!loading_sequence_completed() || logo_page_active() || !the_page_manager || !entry_page ||
        !entry_page->container) {
      if (timed_out("the start screen"))
        next_stage(FINISHED);
      return;
    }
    if (!frames_since_mark(10)) {
      if (timed_out("frames of the start screen"))
        next_stage(FINISHED);
      return;
    }
    // Boxes become trace lines: a modal box would stop the script.
    set_msgbox_hook([](const char*, const char*, int) { return 0; });
    script.page_width = entry_page->container->width;
    script.page_height = entry_page->container->height;
    next_stage(CHECK_PAGE);
    return;

  case CHECK_PAGE:
    if (script.step == 0) {
      check_widgets("start screen", &script.faults);
      request_capture();
      script.step = 1;
    }
    if (!capture_done()) {
      if (timed_out("a frame of the start screen"))
        next_stage(HOVER_ENTRY);
      return;
    }
    save_frame("entry_" + script.size_name + "_page.png");
    check_frame_outside_panels("start screen", &script.faults);
    script.stages_done.push_back("page");
    next_stage(HOVER_ENTRY);
    return;

  case HOVER_ENTRY:
  case PRESS_ENTRY: {
    std::vector<WM_BUTTON*> load = buttons_with_code(ENTRY_LOAD);
    if (load.size() != 2) {
      script.faults.push_back("LOAD GAME is not one title and one description button");
      next_stage(MORE_MODES);
      return;
    }
    WM_BUTTON* title = load[0];
    const bool hover = script.stage == HOVER_ENTRY;
    const int px = title->x + title->width / 2, py = title->y + title->height / 2;
    if (script.step == 0) {
      if (hover)
        queue_pointer(POINTER_EVENT::MOVE, px, py);
      else
        queue_pointer(POINTER_EVENT::DOWN, px, py);
      script.step = 1;
      return;
    }
    const bool reached = hover ? title->mouse_over && load[1]->mouse_over : title->pressed || load[1]->pressed;
    if (script.step == 1) {
      if (!reached || effects_running(title, load[1])) {
        if (timed_out(hover ? "the hovered entry" : "the pressed entry"))
          next_stage(hover ? PRESS_ENTRY : RELEASE_ENTRY);
        return;
      }
      request_capture();
      script.step = 2;
    }
    if (!capture_done()) {
      if (timed_out("a frame of the entry"))
        next_stage(hover ? PRESS_ENTRY : RELEASE_ENTRY);
      return;
    }
    save_frame("entry_" + script.size_name + (hover ? "_hover.png" : "_press.png"));
    (hover ? script.hover_title_pixels : script.press_title_pixels) = title_pixels(title);
    script.stages_done.push_back(hover ? "hover" : "press");
    next_stage(hover ? PRESS_ENTRY : RELEASE_ENTRY);
    return;
  }

  case RELEASE_ENTRY:
    // Let go away from the entry, so that it does not act: the application
    // has the pointer away first, then the button up.
    if (script.step == 0) {
      queue_pointer(POINTER_EVENT::MOVE, 4, 4);
      script.step = 1;
      return;
    }
    if (script.step == 1) {
      if (input_state.mouse_x != 4 || input_state.mouse_y != 4) {
        if (timed_out("the pointer away from the entry"))
          next_stage(MORE_MODES);
        return;
      }
      queue_pointer(POINTER_EVENT::UP, 4, 4);
      script.step = 2;
      return;
    }
    if (input_state.mouse_buttons & 1) {
      if (timed_out("the button let go away from the entry"))
        next_stage(MORE_MODES);
      return;
    }
    next_stage(MORE_MODES);
    return;

  case MORE_MODES: {
    std::vector<WM_BUTTON*> more = buttons_with_code(ENTRY_MORE_MODES);
    if (script.step == 0) {
      if (more.empty()) {
        next_stage(TOOLTIP);
        return;
      }
      script.had_more_modes = true;
      queue_pointer(POINTER_EVENT::MOVE, more[0]->x + more[0]->width / 2, more[0]->y + more[0]->height / 2);
      script.step = 1;
      script.mark = frames_presented;
      return;
    }
    if (script.step == 1) {
      if (!more.empty() && !more[0]->mouse_over) {
        if (timed_out("the pointer over SHOW MORE MODES"))
          next_stage(TOOLTIP);
        return;
      }
      queue_pointer(POINTER_EVENT::DOWN, input_state.mouse_x, input_state.mouse_y);
      script.step = 2;
      return;
    }
    if (script.step == 2) {
      if (!more.empty() && !more[0]->pressed) {
        if (timed_out("SHOW MORE MODES pressed"))
          next_stage(TOOLTIP);
        return;
      }
      script.mark = entry_page_builds;
      queue_pointer(POINTER_EVENT::UP, input_state.mouse_x, input_state.mouse_y);
      script.step = 3;
      return;
    }
    if (entry_page_builds == script.mark || !entry_page->show_all_modes) {
      if (timed_out("the page with all modes"))
        next_stage(TOOLTIP);
      return;
    }
    next_stage(CHECK_MORE_MODES);
    return;
  }

  case CHECK_MORE_MODES:
    if (script.step == 0) {
      if (!frames_since_mark(5)) {
        if (timed_out("frames with all modes"))
          next_stage(TOOLTIP);
        return;
      }
      check_widgets("all modes", &script.faults);
      request_capture();
      script.step = 1;
    }
    if (!capture_done()) {
      if (timed_out("a frame with all modes"))
        next_stage(TOOLTIP);
      return;
    }
    save_frame("entry_" + script.size_name + "_all_modes.png");
    check_frame_outside_panels("all modes", &script.faults);
    script.stages_done.push_back("all modes");
    next_stage(TOOLTIP);
    return;

  case TOOLTIP: {
    // The first community link's tooltip.
    std::vector<WM_BUTTON*> link = buttons_with_code(100);
    if (link.empty() || !link[0]->tooltip) {
      script.faults.push_back("the first community link has no tooltip");
      next_stage(FINISHED);
      return;
    }
    WM_BUTTON* b = link[0];
    if (script.step == 0) {
      queue_pointer(POINTER_EVENT::MOVE, b->x + b->width / 2, b->y + b->height / 2);
      script.step = 1;
      return;
    }
    if (script.step == 1) {
      if (!WM_SCREEN_OBJECT::is_popup(b->tooltip) || !b->tooltip->visible) {
        if (timed_out("the tooltip"))
          next_stage(FINISHED);
        return;
      }
      script.mark = frames_presented;
      script.step = 2;
      return;
    }
    if (script.step == 2) {
      if (!frames_since_mark(3)) {
        if (timed_out("frames with the tooltip"))
          next_stage(FINISHED);
        return;
      }
      request_capture();
      script.step = 3;
    }
    if (!capture_done()) {
      if (timed_out("a frame with the tooltip"))
        next_stage(FINISHED);
      return;
    }
    save_frame("entry_" + script.size_name + "_tooltip.png");
    check_tooltip(b->tooltip);
    script.stages_done.push_back("tooltip");
    next_stage(FINISHED);
    return;
  }

  default:
    script.done = true;
    quit_asked = true;
    request_quit();
    return;
  }
}

// The X screen, the window the settings ask for (0: the program's choice
// for the screen) and the page size that results.
struct SCREEN_SIZE {
  int width, height;
  int window_width, window_height;
  int page_width, page_height;
};
std::string size_name(const SCREEN_SIZE& s)
{
  std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
  if (s.window_width)
    name += "_window_" + std::to_string(s.window_width) + "x" + std::to_string(s.window_height);
  return name;
}
void PrintTo(const SCREEN_SIZE& size, std::ostream* out) { *out << size_name(size); }

class EntryPageOnDisplay : public ::testing::TestWithParam<SCREEN_SIZE> {
protected:
  void SetUp() override
  {
    const std::string screen = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "x24";
    app.set_up(screen.c_str());
    if (IsSkipped() || HasFatalFailure())
      return;
    if (GetParam().window_width) {
      app.write_app_cfg("WINDOW_SIZE\n\t98\nWINDOW_SIZE_UDF_WIDTH\n\t" + std::to_string(GetParam().window_width) +
                        "\nWINDOW_SIZE_UDF_HEIGHT\n\t" + std::to_string(GetParam().window_height) + "\n");
      if (HasFatalFailure())
        return;
    }
    script = SCRIPT();
    script.size_name = size_name(GetParam());
    frames_presented = 0;
    capture_after = -1;
    capture_ready = false;
    pending_input.clear();
    quit_asked = false;
  }
  void TearDown() override
  {
    set_msgbox_hook(nullptr);
    app.tear_down();
  }
  windowed_app::WINDOWED_APP app;
};

TEST_P(EntryPageOnDisplay, TextsStayInTheirPanelsUncoveredAndAHoveredEntryKeepsItsTitle)
{
  loop_start = std::chrono::steady_clock::now();
  const int rc = app.run(windowed_app::hooks_with_script(run_script), probe, main_thread_step);

  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(windowed_app::fatal_stops().empty()) << windowed_app::fatal_stops().front();
  ASSERT_TRUE(script.done) << "the run ended before the script (stage " << script.stage << ")";
  EXPECT_EQ(script.page_width, GetParam().page_width);
  EXPECT_EQ(script.page_height, GetParam().page_height);

  std::string faults;
  for (const std::string& f : script.faults)
    faults += "\n  " + f;
  EXPECT_TRUE(script.faults.empty()) << script.size_name << ":" << faults;

  std::vector<std::string> want = {"page", "hover", "press"};
  if (script.had_more_modes)
    want.push_back("all modes");
  want.push_back("tooltip");
  EXPECT_EQ(script.stages_done, want);
  // The title of LOAD GAME shows in its hover colour while the pointer is
  // over the entry and while it is held down (18-pixel capitals leave far
  // more than 20 pixels of the colour; none when covered).
  EXPECT_GE(script.hover_title_pixels, 20);
  EXPECT_GE(script.press_title_pixels, 20);
}

// A screen as low as 720 pixels (no big logo); a 1600 x 1000 screen, on
// which the program opens a 1440 x 900 window, and a 1600 x 1000 window
// asked for in the settings (a page exactly 1000 high: the extra modes
// behind SHOW MORE MODES at the widest entry spacing); a full-HD screen
// (all modes from the start); a screen narrower than 1100 pixels (columns
// of 500 without a gap).
INSTANTIATE_TEST_SUITE_P(Sizes, EntryPageOnDisplay,
                         ::testing::Values(SCREEN_SIZE{1280, 720, 0, 0, 1280, 720},
                                           SCREEN_SIZE{1600, 1000, 0, 0, 1440, 900},
                                           SCREEN_SIZE{1600, 1000, 1600, 1000, 1600, 1000},
                                           SCREEN_SIZE{1920, 1080, 0, 0, 1920, 1080},
                                           SCREEN_SIZE{1024, 768, 0, 0, 1024, 768}),
                         [](const ::testing::TestParamInfo<SCREEN_SIZE>& info) { return size_name(info.param); });

}  // namespace
