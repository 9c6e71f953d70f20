#include "entry_page.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "back_buffer.h"
#include "database.h"
#include "folder.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "local_user.h"
#include "logo_page.h"
#include "page_base.h"
#include "platform.h"
#include "trace_log.h"
#include "translation.h"
#include "wm/wm_button.h"
#include "wm/wm_button_effects.h"
#include "wm/wm_image.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "wm/wm_style_set.h"

ENTRY_PAGE* entry_page = nullptr;
int32 entry_page_builds = 0;

namespace {

// The standard row height until start-up sets it from the font size.
constexpr int k_row_height = 24;
// The previous major version whose games can be imported.
constexpr int k_previous_version = 23;

const char* tr1(const char* text) { return translate(1, text); }

void* code_data(int32 code) { return reinterpret_cast<void*>(static_cast<intptr_t>(code)); }

WM_STYLE_SET* style(const char* name) { return get_skin_style_set(gui_skin(), name); }

IMAGE* picture(const char* name) { return get_skin_image(gui_skin(), name); }

// A picture at (x, y) in its own size, as a child of parent.
WM_IMAGE* add_picture(WM_SCREEN_OBJECT* parent, IMAGE* image, int x, int y)
{
  if (!image || !image->has_pixels())
    return nullptr;
  auto* shown = new WM_IMAGE((int16)x, (int16)y, image->get_width(), image->get_height(), true, nullptr,
                             nullptr, nullptr, 0);
  shown->set_image(image, true);
  parent->add_child(shown, false);
  return shown;
}

// A headline bar with its picture centred at y 12 inside it.
void add_headline(WM_SCREEN_OBJECT* parent, int left, int top, int right, int bottom, const char* bar_style,
                  const char* headline)
{
  auto* bar = new WM_SCRIPT((int16)left, (int16)top, (int16)right, (int16)bottom, style(bar_style), "");
  parent->add_child(bar, false);
  IMAGE* image = picture(headline);
  if (image && image->has_pixels())
    add_picture(bar, image, bar->x + bar->width / 2 - image->get_width() / 2, bar->y + 12);
}

WM_BUTTON_EFFECTS* add_effects_button(WM_SCREEN_OBJECT* parent, int x, int y, const char* style_name,
                                      const char* title, int32 code)
{
  auto* button = new WM_BUTTON_EFFECTS((int16)x, (int16)y, -1, -1, style(style_name), title, nullptr,
                                       &WM_PAGE_BASE::dispatch_handle_page, code_data(code), nullptr,
                                       WM_EVENT_RELEASE);
  parent->add_child(button, false);
  return button;
}

// A title button and its description button at the same place, both as wide
// as the wider of the two. Returns the title button.
WM_BUTTON_EFFECTS* add_entry_pair(WM_SCREEN_OBJECT* parent, int x, int y, const char* style_name,
                                  const char* title, const char* description, int32 code, bool enabled)
{
  WM_BUTTON_EFFECTS* top = add_effects_button(parent, x, y, style_name, title, code);
  WM_BUTTON_EFFECTS* sub = add_effects_button(parent, x, y, "ENTRY_SCREEN_BUTTON_SUB", description, code);
  top->enabled = sub->enabled = enabled;
  if (top->width < sub->width)
    top->resize(sub->width, top->height, false);
  else if (sub->width < top->width)
    sub->resize(top->width, sub->height, false);
  return top;
}

WM_SCRIPT* add_text(WM_SCREEN_OBJECT* parent, int x, int y, const char* style_name, const char* text)
{
  auto* label = new WM_SCRIPT((int16)x, (int16)y, -1, -1, style(style_name), text);
  parent->add_child(label, false);
  return label;
}

// The smallest font height a text is shrunk to.
constexpr int k_min_font_size = 10;

// Width of a text at a font height, the font's width kept in proportion.
int text_width_at(uint8 font, int16 font_w, int16 font_h, int height, const char* text)
{
  IMAGE* fonts = wm_font_image();
  const int16 w = (int16)(font_h > 0 ? height * font_w / font_h : height);
  return fonts ? fonts->get_text_width(font, w, (int16)height, text, -1) : 0;
}

// Labels of one style that must end left of right_edge: when a text is too
// wide for its room, the whole group is drawn in the largest smaller font
// (down to k_min_font_size) in which every text fits, so that the lines keep
// one size; what still does not fit is clipped by the label's width.
void fit_labels(std::initializer_list<WM_SCRIPT*> labels, int right_edge)
{
  auto fits = [&](int height) {
    for (WM_SCRIPT* l : labels)
      if (l->x + l->gap_left + l->gap_right +
              text_width_at(l->font_id, l->font_x_size, l->font_y_size, height, l->get_shown_text()) >
          right_edge)
        return false;
    return true;
  };
  if (labels.size() == 0)
    return;
  const int height = (*labels.begin())->font_y_size;
  int size = height;
  while (size > k_min_font_size && !fits(size))
    --size;
  if (size == height)
    return;
  for (WM_SCRIPT* l : labels) {
    const int width = l->gap_left + l->gap_right +
                      text_width_at(l->font_id, l->font_x_size, l->font_y_size, size, l->get_shown_text());
    const int room = right_edge - l->x;
    const int height_now = l->height - (l->font_y_size - size);
    l->font_x_size = (int16)(size * l->font_x_size / l->font_y_size);
    l->font_y_size = (int16)size;
    l->resize((int16)(width < room ? width : room), (int16)height_now, false);
  }
}

// Whether the saved game still exists: its ".lg" folder (else the ".kx" one)
// under the saved-games folder holds world.dat.
bool saved_game_exists(const char* name)
{
  for (const char* extension : {".lg", ".kx"}) {
    RUFT_STRING path("$SAVEDGAMES/");
    path.append(name);
    path.append(extension);
    FOLDER folder;
    if (folder.set(path.c_str(), false) && folder.file_exists("world.dat"))
      return true;
  }
  return false;
}

bool ends_with_ignoring_case(const char* text, const char* tail)
{
  const size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && strcasecmp(text + n - m, tail) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pure helpers

ENTRY_PAGE_METRICS entry_page_metrics(int page_w, int page_h, int row_height, bool show_all_modes, int logo_h)
{
  ENTRY_PAGE_METRICS m;
  m.big_logo = page_h >= 850;
  m.top = (int16)(m.big_logo ? logo_h + 84 : (page_h - 602) / 2);
  int pw = 500;
  if (page_w >= 1100) {
    pw = page_w / 2 - 4 * row_height;
    pw = pw < 500 ? 500 : pw > 650 ? 650 : pw;
  }
  m.panel_width = (int16)pw;
  m.gap = (int16)(page_w < 1100 ? 0 : 50);
  m.left_x = (int16)((page_w - 2 * pw - m.gap) / 2);
  m.right_x = (int16)(page_w / 2 + m.gap / 2);
  if (page_h > 999)
    m.spacing = (int16)(show_all_modes ? 16 : 40);
  else
    m.spacing = (int16)(show_all_modes ? 0 : 24);
  return m;
}

void entry_page_last_game_name(const char* path, RUFT_STRING* out)
{
  out->set(path ? path : "");
  if (ends_with_ignoring_case(out->c_str(), ".kx")) {
    out->set("");  // a card-mode league is never continued from here
  } else if (ends_with_ignoring_case(out->c_str(), ".lg")) {
    out->remove_range(out->get_length() - 3, -1);
  }
}

// ---------------------------------------------------------------------------
// The page

ENTRY_PAGE::ENTRY_PAGE()
{
  WM_PAGE_MANAGER* manager = the_page_manager;
  register_page(AREA_START_SCREEN, manager, true, true, 0);
  show_all_modes = get_screen_height(0) > 1000 ? 1 : 0;
  if (gs_trace_mode) {
    debug_banner.append(tr1("Trace mode is enabled"));
    debug_banner.append("\n");
  }
  entry_page = this;
}

ENTRY_PAGE::~ENTRY_PAGE()
{
  if (entry_page == this)
    entry_page = nullptr;
}

void ENTRY_PAGE::create(WM_PAGE_MANAGER* page_manager)
{
  ++entry_page_builds;
  container = nullptr;
  content_area = nullptr;
  const int sw = get_screen_width(0), sh = get_screen_height(0);
  WM_SCREEN_OBJECT* root = page_manager ? page_manager->get_area_root(AREA_START_SCREEN) : nullptr;
  const int w = root && root->width > 0 ? root->width : sw;
  const int h = root && root->height > 0 ? root->height : sh;

  // Last game: the open game, else the user's current game.
  entry_page_last_game_name(current_database ? current_database->game_folder_name.c_str()
                                             : local_user.current_game_path.c_str(),
                            &last_game_name);

  // Background, scaled once to cover the screen.
  if (!background_image.has_pixels()) {
    IMAGE* source = picture("ES_BACKGROUND");
    if (source && source->has_pixels() && sw > 0 && sh > 0) {
      int nw = 0, nh = 0;
      get_background_cover_size(source->get_width(), source->get_height(), sw, sh, &nw, &nh);
      background_image.scale((int16)nw, (int16)nh, true, source);
    }
  }
  if (background_image.has_pixels()) {
    auto* back = new WM_IMAGE(0, 0, (int16)sw, (int16)sh, true, nullptr, nullptr, nullptr, 0);
    back->set_image(&background_image, true);
    add_object(back, false);
  }

  // Skin styles whose font size the page sets.
  if (WM_STYLE_SET* sub = style("ENTRY_SCREEN_BUTTON_SUB"))
    sub->font_x_sz = sub->font_y_sz = 14;
  if (WM_STYLE_SET* small = style("ENTRY_SCREEN_BUTTON_SMALL"))
    small->font_x_sz = small->font_y_sz = 16;

  container = new WM_SCRIPT(0, 0, (int16)(w - 1), (int16)(h - 1), style("BLANK"), "");
  add_object(container, false);

  IMAGE* logo = picture("BIG_LOGO");
  const int logo_h = logo && logo->has_pixels() ? logo->get_height() : 0;
  const ENTRY_PAGE_METRICS m = entry_page_metrics(w, h, k_row_height, show_all_modes != 0, logo_h);
  panel_width = m.panel_width;
  if (m.big_logo && logo_h > 0)
    add_picture(container, logo, sw / 2 - logo->get_width() / 2, 42);
  const int t = m.top, x = m.left_x, x2 = m.right_x, pw = m.panel_width;

  // The game modes.
  add_headline(container, x + 16, t, x + pw - 17, t + 40, "ENTRY_SCREEN_HEADLINE_BACKGROUND", "VARO_HEADLINE");
  auto* modes_box = new WM_SCRIPT((int16)x, (int16)(t + 38), (int16)(x + pw - 1), (int16)(t + 552),
                                  style("ENTRY_SCREEN_BOX"), "");
  container->add_child(modes_box, false);
  if (!last_game_name.is_empty() && !saved_game_exists(last_game_name.c_str()))
    last_game_name.set("");
  // Without a last game the disabled CONTINUE says so instead of naming none.
  RUFT_STRING last_line;
  if (last_game_name.is_empty()) {
    last_line.set(tr1("No game to continue"));
  } else {
    last_line.set(tr1("Last played game: "));
    last_line.append(last_game_name.c_str());
  }
  RUFT_STRING import_title;
  import_title.format(tr1("IMPORT VARO %d GAME"), k_previous_version);
  struct ENTRY {
    const char* style_name;
    const char* title;
    const char* description;
    int32 code;
    int extra;  // pixels added after the entry
  };
  const ENTRY entries[] = {
      {"ENTRY_SCREEN_BUTTON_CONTINUE", tr1("CONTINUE GAME"), last_line.c_str(), ENTRY_CONTINUE, 0},
      {"ENTRY_SCREEN_BUTTON_LOAD", tr1("LOAD GAME"), tr1("Load a previously saved game"), ENTRY_LOAD, 8},
      {"ENTRY_SCREEN_BUTTON_TUTORIAL", tr1("NEW TUTORIAL GAME"), tr1("Load a step-by-step walkthrough tutorial"),
       ENTRY_TUTORIAL, 0},
      {"ENTRY_SCREEN_BUTTON_STANDARD", tr1("NEW STANDARD GAME"), tr1("Play with real 2023 DUV and/or KBO rosters"),
       ENTRY_STANDARD, 0},
      {"ENTRY_SCREEN_BUTTON_HISTORICAL", tr1("NEW HISTORICAL GAME"), tr1("Play any historical season (1871-2022)"),
       ENTRY_HISTORICAL, 0},
      {"ENTRY_SCREEN_BUTTON_CUSTOM", tr1("NEW CUSTOM GAME"), tr1("Create your own baseball world"), ENTRY_CUSTOM, 0},
  };
  const ENTRY more[] = {
      {"ENTRY_SCREEN_BUTTON_QUICK", tr1("NEW QUICKSTART GAME"), tr1("Start a pre-configured game"),
       ENTRY_QUICK_START, 0},
      {"ENTRY_SCREEN_BUTTON_IMPORT", import_title.c_str(), tr1("Continue with a game from the previous version"),
       ENTRY_IMPORT, 8},
      {"ENTRY_SCREEN_BUTTON_EXHIBITION", tr1("HISTORICAL EXHIBITION"),
       tr1("Play a series or tournament between historical teams"), ENTRY_EXHIBITION, 0},
  };
  int y = t + 62;
  for (const ENTRY& e : entries) {
    const bool enabled = e.code != ENTRY_CONTINUE || !last_game_name.is_empty();
    WM_BUTTON_EFFECTS* b = add_entry_pair(container, x + 32, y, e.style_name, e.title, e.description, e.code, enabled);
    y += b->height + m.spacing + e.extra;
  }
  if (show_all_modes) {
    for (const ENTRY& e : more) {
      WM_BUTTON_EFFECTS* b = add_entry_pair(container, x + 32, y, e.style_name, e.title, e.description, e.code, true);
      y += b->height + m.spacing + e.extra;
    }
  } else {
    WM_BUTTON_EFFECTS* b =
        add_effects_button(container, x + 32, y, "ENTRY_SCREEN_BUTTON_MORE", tr1("SHOW MORE MODES"), ENTRY_MORE_MODES);
    y += b->height + m.spacing;
  }
  // A skin whose entries are taller than the box allows still keeps them
  // inside it: the box grows to the last entry.
  const int entries_bottom = y - m.spacing + 8;
  if (entries_bottom > modes_box->y + modes_box->height)
    modes_box->resize(modes_box->width, (int16)(entries_bottom - modes_box->y), false);

  // The card-mode column: without the online service only its headline and
  // the introduction.
  add_headline(container, x2 + 8, t, x2 + pw - 32, t + 40, "ENTRY_SCREEN_KX_HEADLINE_BACKGROUND", "KX_HEADLINE");
  const int boxes[3][2] = {{38, 228}, {216, 374}, {362, 550}};
  for (const auto& b : boxes)
    container->add_child(new WM_SCRIPT((int16)x2, (int16)(t + b[0]), (int16)(x2 + pw - 1), (int16)(t + b[1]),
                                       style("ENTRY_SCREEN_BOX"), ""),
                         false);
  add_picture(container, picture("ENTRY_ADVERTISEMENT_OVERLAY"), x2 + 340, t - 44);
  const char* bullets[] = {"Build and customize your very own Kelvara Team!",
                           "Open packs and collect baseball cards from the past, present and future.",
                           "Play against Kelvara Team managers from all over the world.",
                           "Compete in various exciting tournaments with different rule sets."};
  IMAGE* bullet = picture("BULLET_POINT");
  // Texts of the column end this far inside its right edge.
  const int text_right = x2 + pw - 16;
  WM_SCRIPT* bullet_lines[4];
  for (int i = 0; i < 4; ++i) {
    const int line_y = t + 56 + 24 * i;
    bullet_lines[i] = add_text(container, x2 + 40, line_y, "ENTRY_SCREEN_KX_TEXT", tr1(bullets[i]));
    if (bullet && bullet->has_pixels()) {
      auto* dot = new WM_IMAGE((int16)(x2 + 30), (int16)(line_y + 5), 5, 5, true, nullptr, nullptr, nullptr, 0);
      dot->set_image(bullet, true);
      container->add_child(dot, false);
    }
  }
  fit_labels({bullet_lines[0], bullet_lines[1], bullet_lines[2], bullet_lines[3]}, text_right);
  WM_SCRIPT* gets =
      add_text(container, x2 + 32, t + 238, "ENTRY_SCREEN_KX_TEXT", tr1("Every new user gets the following:"));
  fit_labels({gets}, text_right);
  // The pack icon stands left of "6 STARTER PACKS!", below the line above
  // and above the points icon (centred on the packs line when there is room).
  const int points_icon_top = t + 306;
  if (IMAGE* pack = picture("KX_ICON_PACK_SHINY"); pack && pack->has_pixels()) {
    const int below_line = gets->y + gets->height + 2;
    int pack_y = t + 280 - pack->get_height() / 2;
    if (pack_y + pack->get_height() > points_icon_top - 2)
      pack_y = points_icon_top - 2 - pack->get_height();
    if (pack_y < below_line)
      pack_y = below_line;
    add_picture(container, pack, x2 + 22, pack_y);
  }
  RUFT_STRING packs(tr1("6 Starter Packs!")), points(tr1("1000 Kelvara Points!"));
  packs.make_upper();
  points.make_upper();
  WM_SCRIPT* packs_line = add_text(container, x2 + 82, t + 272, "ENTRY_SCREEN_KX_TEXT", packs.c_str());
  container->add_child(new WM_SCRIPT((int16)(x2 + 48), (int16)points_icon_top, (int16)(x2 + 67),
                                     (int16)(points_icon_top + 19), style("KP_BUTTON"), " "),
                       false);
  WM_SCRIPT* points_line = add_text(container, x2 + 82, t + 308, "ENTRY_SCREEN_KX_TEXT", points.c_str());
  fit_labels({packs_line, points_line}, text_right);

  // Along the bottom: the community links, quit, the small buttons and the
  // version line.
  const struct {
    const char* style_name;
    const char* tooltip;
    int32 code;
  } social[] = {{"SOCIAL_FACEBOOK", "Open the VARO Facebook page", 100},
                {"SOCIAL_TWITTER", "Open the VARO Twitter page", 101},
                {"SOCIAL_YOUTUBE", "Open the VARO YouTube channel page", 102},
                {"SOCIAL_TWITCH", "Open the VARO Twitch channel page", 103},
                {"SOCIAL_DISCORD", "Open the VARO Discord channel page", 303},
                {"SOCIAL_NAVER", "Open the Korean VARO Community", 126}};
  for (int i = 0; i < 6; ++i) {
    const int16 bx = (int16)(32 + 36 * i);
    auto* b = new WM_BUTTON_EFFECTS(bx, (int16)(h - 54), (int16)(bx + 23), (int16)(h - 31), style(social[i].style_name),
                                    "", tr1(social[i].tooltip), &WM_PAGE_BASE::dispatch_handle_page,
                                    code_data(social[i].code), nullptr, WM_EVENT_RELEASE);
    b->flags = 1u << 24;
    b->redraw();
    container->add_child(b, false);
  }
  WM_BUTTON_EFFECTS* quit = add_effects_button(container, 0, h - 50, "ENTRY_SCREEN_BUTTON_EXIT", tr1("QUIT"), ENTRY_QUIT);
  int quit_width = quit->width;
  if (IMAGE* exit_picture = picture("EXIT"); exit_picture && exit_picture->has_pixels()) {
    // The picture goes in a left gap of its own, as far from the edge as
    // from the text.
    quit->icon.copy_from(exit_picture);
    quit->flags &= ~(WM_BUTTON_ICON_RIGHT | WM_BUTTON_ICON_TOP | WM_BUTTON_ICON_BOTTOM | WM_BUTTON_ICON_ATTACH |
                     WM_BUTTON_ICON_IN_XGAP | WM_BUTTON_ICON_SCALE_TO_HEIGHT);
    quit->flags |= WM_BUTTON_ICON_LEFT;
    const int added = quit->gap_left + exit_picture->get_width();
    quit->gap_left = (int16)(quit->gap_left + added);
    quit_width += added;
  }
  quit->resize((int16)quit_width, 24, false);
  quit->move_to((int16)(w - quit->width - 36), (int16)(h - 50));
  const struct {
    const char* title;
    int32 code;
    int flags;  // -1 keeps the style's
  } small_buttons[] = {{"SETTINGS", ENTRY_SETTINGS, -1},       {"ADD-ONS CENTRAL", ENTRY_ADD_ONS, -1},
                       {"OFFICIAL WEBSITE", ENTRY_WEBSITE, -1}, {"FORUMS", ENTRY_FORUMS, 0},
                       {"ONLINE MANUAL", ENTRY_MANUAL, 2},      {"CREDITS", ENTRY_CREDITS, 2},
                       {"QUICK-JOIN ONLINE LEAGUE", ENTRY_HOSTED_LEAGUE, 0}, {"PRIVACY", ENTRY_PRIVACY, 0}};
  std::vector<WM_BUTTON_EFFECTS*> row;
  for (const auto& s : small_buttons) {
    WM_BUTTON_EFFECTS* b = add_effects_button(container, 0, 0, "ENTRY_SCREEN_BUTTON_SMALL", tr1(s.title), s.code);
    if (s.flags >= 0) {
      b->flags = (uint32)s.flags;
      b->redraw();
    }
    row.push_back(b);
  }
  // Wide screens put the row on the bottom line between the community links
  // and QUIT; a row too long for that room (wide texts of a skin or a
  // translation) takes the line above, as on narrower screens.
  auto row_width = [&row](int gap) {
    int total = 0;
    for (WM_BUTTON_EFFECTS* b : row)
      total += b->width + gap;
    return total - gap;
  };
  const int links_right = 32 + 36 * 5 + 23;
  int row_x = sw / 2 - 464, row_y = h - 66, row_gap = 24;
  if (sw <= 1399 || row_x <= links_right + row_gap || row_x + row_width(row_gap) + row_gap > quit->x) {
    row_x = sw >= 1200 ? x + 32 : 32;
    row_gap = 16;
    row_y = h - 84;
  }
  // A row longer than the page (narrow screens) closes its gaps, then takes
  // the largest smaller font in which it fits.
  const int row_right = w - 32;
  if (row_x + row_width(row_gap) > row_right) {
    row_gap = 8;
    auto width_at = [&](int height) {
      int total = row_gap * ((int)row.size() - 1);
      for (WM_BUTTON_EFFECTS* b : row)
        total += b->gap_left + b->gap_right +
                 text_width_at(b->font_id, b->font_x_size, b->font_y_size, height, b->get_title());
      return total;
    };
    int size = row.front()->font_y_size;
    while (size > k_min_font_size && row_x + width_at(size) > row_right)
      --size;
    for (WM_BUTTON_EFFECTS* b : row) {
      const int width =
          b->gap_left + b->gap_right + text_width_at(b->font_id, b->font_x_size, b->font_y_size, size, b->get_title());
      b->font_x_size = (int16)(size * b->font_x_size / b->font_y_size);
      b->font_y_size = (int16)size;
      b->resize((int16)width, b->height, false);
    }
  }
  for (WM_BUTTON_EFFECTS* b : row) {
    b->move_to((int16)row_x, (int16)row_y);
    row_x += b->width + row_gap;
  }
  RUFT_STRING version(tr1("Version "));
  version.append(get_version_text());
  version.append(", ");
  version.append(tr1("Copyright the VARO developers. All rights reserved."));
  container->add_child(new WM_SCRIPT(0, (int16)(container->height - 34), (int16)(w - 1), -1,
                                     style("ENTRY_SCREEN_VERSION_TEXT"), version.c_str()),
                       false);
}

int ENTRY_PAGE::handle_page(WM_SCREEN_OBJECT*, void* data1, void*)
{
  const int32 code = (int32)reinterpret_cast<intptr_t>(data1);
  switch (code) {
    case ENTRY_QUIT:
      log_trace("entry page", "quit");
      request_quit();
      return 0;
    case ENTRY_MORE_MODES:
      show_all_modes = 1;
      if (page_manager)
        page_manager->get_area(AREA_START_SCREEN)->rebuild_request = true;
      return 0;
    default:
      // The commands that open games, settings and the online services come
      // with their screens.
      return 0;
  }
}

int ENTRY_PAGE::monitor() { return 0; }
