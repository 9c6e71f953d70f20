// TEXT_BOX_WORD, construction, layout and positions of TEXT_BOX_BASE (the
// input side is in text_box_edit.cpp).
#include "text_box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "image.h"
#include "tagged_text.h"
#include "wm/wm_floating_menu.h"
#include "wm/wm_grid.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "wm/wm_style_set.h"

namespace {

char* copy_text(const char* t)
{
  if (!t)
    t = "";
  const size_t n = std::strlen(t);
  char* out = new char[n + 1];
  std::memcpy(out, t, n + 1);
  return out;
}

// A colour span's value: an unsigned decimal with red and blue exchanged.
::colour span_colour(const char* value)
{
  const uint32 v = uint32(std::strtoul(value, nullptr, 10));
  return (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
}

}  // namespace

void TEXT_BOX_TAG::delete_me(void* item) { delete static_cast<TEXT_BOX_TAG*>(item); }

// ---------------------------------------------------------------------------
// TEXT_BOX_WORD
// ---------------------------------------------------------------------------

TEXT_BOX_WORD::TEXT_BOX_WORD(int16 run_width, int16 run_height, WM_STYLE_SET* style,
                             const char* run_text)
    : WM_SCREEN_OBJECT(true, nullptr, nullptr, nullptr)
{
  IMAGE* bb = wm_get_back_buffer();
  if (style) {
    text_colour = style->fg_colour;
    selection_colour = style->highlight_colour;
    font_id = style->font_id;
    font_x_size = style->font_x_sz;
    font_y_size = style->font_y_sz;
    top_gap = style->border_top_gap < 0 ? int16(0) : style->border_top_gap;
    bottom_gap = style->border_bottom_gap < 0 ? int16(0) : style->border_bottom_gap;
  }
  if (bb) {
    if (font_id >= 128)
      font_id = bb->current_font;
    if (font_x_size < 0)
      font_x_size = bb->current_font_width;
    if (font_y_size < 0)
      font_y_size = bb->current_font_height;
  }
  if (font_y_size < 0)
    font_y_size = 0;
  text = copy_text(run_text);
  fixed_width = run_width >= 0;
  width = fixed_width ? run_width : get_text_width();
  height = run_height >= 0 ? run_height : int16(font_y_size + top_gap + bottom_gap);
}

TEXT_BOX_WORD::~TEXT_BOX_WORD() { delete[] text; }

int32 TEXT_BOX_WORD::get_length() const { return int32(std::strlen(text)); }

int16 TEXT_BOX_WORD::get_text_width(int32 count) const
{
  if (count == 0 || !text[0])
    return 0;
  const int32 length = get_length();
  if (count < 0 || count > length)
    count = length;
  IMAGE* bb = wm_get_back_buffer();
  if (!bb)
    return int16(count);
  // Measured on the prefix itself: the measure of a part must not depend on
  // what follows it.
  const std::string prefix(text, size_t(count));
  return int16(bb->get_text_width(font_id, font_x_size, font_y_size, prefix.c_str()));
}

void TEXT_BOX_WORD::set_text(const char* run_text)
{
  char* fresh = copy_text(run_text);
  delete[] text;
  text = fresh;
  if (!fixed_width)
    width = get_text_width();
}

void TEXT_BOX_WORD::render()
{
  IMAGE* bb = wm_get_back_buffer();
  if (!bb || !bb->has_pixels() || width <= 0 || height <= 0)
    return;
  const int16 cl = bb->clip_left, ct = bb->clip_top, cr = bb->clip_right, cb = bb->clip_bottom;
  const int16 x2 = int16(x + width - 1), y2 = int16(y + height - 1);
  bb->narrow_clip_window(x, y, x2, y2);
  if (enabled && selection_start >= 0 && selection_end > selection_start)
    bb->fill_rect(int16(x + selection_start), y, int16(x + selection_end - 1), y2, &selection_colour,
                  true);
  const int16 line_height = font_y_size;
  const int16 ty = int16(y + top_gap + (height - top_gap - line_height - bottom_gap) / 2);
  if (text[0])
    bb->draw_text(x, ty, &text_colour, nullptr, nullptr, font_id, font_x_size, font_y_size, text,
                  enabled ? 0 : 4);
  if (enabled && caret_offset >= 0)
    bb->fill_rect(int16(x + caret_offset), ty, int16(x + caret_offset),
                  int16(ty + std::max<int>(line_height, 1) - 1), &text_colour, false);
  bb->set_clip_window(cl, ct, cr, cb);
}

// ---------------------------------------------------------------------------
// TEXT_BOX_BASE: construction
// ---------------------------------------------------------------------------

TEXT_BOX_BASE::TEXT_BOX_BASE(GUI_SKIN_HANDLE skin_handle, int16 left, int16 top, int16 right,
                             int16 bottom, const char* initial_text, int16 max_len,
                             const char* allowed_chars, uint16 box_flags, const char* prefix,
                             WM_CALLBACK box_callback, void* box_data1, void* box_data2)
    : WM_SCREEN_OBJECT(true, box_callback, box_data1, box_data2), skin(skin_handle)
{
  skin_prefix[0] = 0;
  if (prefix) {
    std::strncpy(skin_prefix, prefix, TEXT_BOX_PREFIX_MAX);
    skin_prefix[TEXT_BOX_PREFIX_MAX] = 0;
  }
  tags.item_callback = &TEXT_BOX_TAG::delete_me;
  undo_history.item_callback = [](void* item) { delete[] static_cast<char*>(item); };
  x = left;
  y = top;
  width = int16(right - left + 1);
  height = int16(bottom - top + 1);
  flags = box_flags;
  max_length = max_len < 1 ? TEXT_BOX_DEFAULT_MAX_LENGTH : max_len;
  if (allowed_chars)
    allowed_characters = copy_text(allowed_chars);
  text.set(initial_text ? initial_text : "");
  if (get_length() > max_length)
    max_length = int16(std::min(get_length(), 32767));
  WM_STYLE_SET* background = get_skin_style_set(skin, TEXT_BOX_STYLE_BACKGROUND, skin_prefix);
  container = new WM_SCRIPT(0, 0, int16(width - 1), int16(height - 1), background, "");
  add_child(container, true);
}

TEXT_BOX_BASE::~TEXT_BOX_BASE()
{
  if (edit_menu && WM_SCREEN_OBJECT::is_popup(edit_menu))
    remove_popup(edit_menu, true, false);
  edit_menu = nullptr;
  delete[] allowed_characters;
}

bool TEXT_BOX_BASE::is_focusable()
{
  return enabled && (flags & (TEXT_BOX_SELECTABLE | TEXT_BOX_EDITABLE)) != 0;
}

WM_SCREEN_OBJECT* TEXT_BOX_BASE::create_tag_object(TEXT_BOX_TAG*, ::colour, bool) { return nullptr; }

void TEXT_BOX_BASE::set_enabled(bool on)
{
  if (enabled == on)
    return;
  enabled = on;
  if (!on && focus_object == this)
    release_focus();
  for (auto& line : lines)
    for (auto& cell : line)
      if (cell.run)
        cell.run->enabled = on;
  if (visible)
    show(true);
}

void TEXT_BOX_BASE::set_text(const char* new_text)
{
  text.set(new_text ? new_text : "");
  if (get_length() > max_length)
    max_length = int16(std::min(get_length(), 32767));
  layout();
  place_caret_at_index(get_length());
}

void TEXT_BOX_BASE::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width == width && new_height == height)
    return;
  if (grid) {
    container->remove_child(grid, true, false);
    grid = nullptr;
    lines.clear();
  }
  WM_SCREEN_OBJECT::resize(new_width, new_height, false);
  container->resize(new_width, new_height, with_children);
  layout();
  place_caret_at_index(get_length());
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void TEXT_BOX_BASE::build_grid()
{
  WM_STYLE_SET* word_style = get_skin_style_set(skin, TEXT_BOX_STYLE_WORD, skin_prefix);
  WM_STYLE_SET* bar_style = get_skin_style_set(skin, TEXT_BOX_STYLE_SCROLLBAR, skin_prefix);
  WM_STYLE_SET* blank_style = get_skin_style_set(skin, TEXT_BOX_STYLE_BLANK);
  int16 row_h;
  {
    TEXT_BOX_WORD probe(-1, -1, word_style, " ");
    row_h = probe.get_height();
  }
  const int16 gl = container->gap_left, gt = container->gap_top;
  const int16 right = int16(container->get_width() - container->gap_right - 1);
  const int16 bottom = int16(container->get_height() - container->gap_bottom - 1);
  const int16 one = 1;
  grid = new WM_GRID(gl, gt, right, bottom, std::max<int16>(row_h, 1), 1, &one, blank_style,
                     bar_style, nullptr, nullptr, nullptr);
  container->add_child(grid, true);
  line_width = grid->get_width();
}

void TEXT_BOX_BASE::layout()
{
  if (width <= 1 || height <= 1)
    return;
  if (!grid)
    build_grid();
  needs_layout = false;
  for (int pass = 0; pass < 3; ++pass)
    if (layout_pass())
      break;
  caret = TEXT_BOX_POSITION();
  selection_start = selection_end = TEXT_BOX_POSITION();
  caret_shown = false;
}

namespace {

// Builds the cells of one layout pass.
class LAYOUT_BUILDER {
public:
  LAYOUT_BUILDER(TEXT_BOX_BASE* owner) : box(owner)
  {
    word_style = get_skin_style_set(box->skin, TEXT_BOX_STYLE_WORD, box->skin_prefix);
    multi = (box->flags & TEXT_BOX_MULTI_LINE) != 0;
    editable = (box->flags & TEXT_BOX_EDITABLE) != 0;
    password = (box->flags & TEXT_BOX_PASSWORD) != 0;
    plain = (box->flags & TEXT_BOX_PLAIN) != 0;
  }

  void run()
  {
    const char* t = box->text.c_str();
    // Positions are 16-bit: text past them is not shown.
    const int32 n = std::min<int32>(box->get_length(), TEXT_BOX_LAYOUT_LIMIT);
    int32 i = 0;
    bool spans_possible = !plain;
    while (i < n) {
      const char c = t[i];
      if (c == ' ' || c == '\t' || (c == '\n' && !multi)) {
        add_blank(int16(i));
        ++i;
        continue;
      }
      if (c == '\n') {
        end_line(int16(i));
        ++i;
        continue;
      }
      if (c == '<' && spans_possible) {
        int32 colon, hash, close;
        if (find_tagged_span(t, n, i, &colon, &hash, &close)) {
          add_span(t, i, colon, hash, close);
          i = close + 1;
          continue;
        }
        spans_possible = false;
      }
      // A word: up to a break, a "<" (spans on) or 1023 bytes.
      int32 end = i + 1;
      while (end < n && end - i < TEXT_BOX_WORD_MAX) {
        const char d = t[end];
        if (d == ' ' || d == '\t' || d == '\n' || (d == '<' && !plain))
          break;
        ++end;
      }
      add_word(t + i, int16(i), int16(end - i));
      i = end;
    }
    end_line(int16(n));
  }

private:
  TEXT_BOX_CELL* last_cell() { return line.empty() ? nullptr : &line.back(); }

  // The previous run of the line, when text may be appended to it.
  TEXT_BOX_CELL* appendable()
  {
    TEXT_BOX_CELL* last = last_cell();
    if (!last || !last->run || last->atomic || last->terminator || !last->run->text[0])
      return nullptr;
    if (colour_set && last->run->text_colour != colour_in_force)
      return nullptr;
    return last;
  }

  bool fits(int extra) const { return !multi || used + extra <= box->line_width; }

  TEXT_BOX_WORD* make_run(const char* shown)
  {
    TEXT_BOX_WORD* run = new TEXT_BOX_WORD(-1, -1, word_style, shown);
    if (colour_set)
      run->text_colour = colour_in_force;
    run->enabled = box->enabled;
    return run;
  }

  void push_cell(TEXT_BOX_CELL cell)
  {
    used += cell.width;
    line.push_back(cell);
  }

  // Appends shown text covering [first, first + count) to the previous run
  // or makes a new run; starts a new line first when it does not fit.
  void place_text(const char* shown, int16 first, int16 count, bool blank)
  {
    TEXT_BOX_WORD probe(-1, -1, word_style, shown);
    const int extra = probe.get_width();
    if (!fits(extra) && !line.empty()) {
      end_line(first);
      if (blank && !editable)
        return;  // the blank is dropped
    }
    if (TEXT_BOX_CELL* prev = appendable()) {
      std::string joined = std::string(prev->run->text) + shown;
      prev->run->set_text(joined.c_str());
      used += prev->run->get_width() - prev->width;
      prev->width = prev->run->get_width();
      prev->last = int16(first + count - 1);
      return;
    }
    TEXT_BOX_CELL cell;
    cell.run = make_run(shown);
    cell.object = cell.run;
    cell.first = first;
    cell.last = int16(first + count - 1);
    cell.width = cell.run->get_width();
    push_cell(cell);
  }

  void add_word(const char* bytes, int16 first, int16 count)
  {
    std::string shown = password ? std::string(size_t(count), '*') : std::string(bytes, size_t(count));
    place_text(shown.c_str(), first, count, false);
  }

  void add_blank(int16 at) { place_text(password ? "*" : " ", at, 1, true); }

  void add_span(const char* t, int32 open, int32 colon, int32 hash, int32 close)
  {
    TEXT_BOX_TAG* tag = new TEXT_BOX_TAG;
    auto field = [&](RUFT_STRING& out, int32 from, int32 to) {
      std::string part(t + from, size_t(std::max(0, to - from)));
      if (part.size() > size_t(TEXT_BOX_SPAN_FIELD_MAX))
        part.resize(TEXT_BOX_SPAN_FIELD_MAX);
      out.set(part.c_str());
    };
    field(tag->label, open + 1, colon);
    field(tag->tag, colon + 1, hash);
    field(tag->value, hash + 1, close);
    if (!box->tags.add(tag)) {
      delete tag;
      return;
    }
    if (strcasecmp(tag->tag.c_str(), "colour") == 0) {
      colour_in_force = span_colour(tag->value.c_str());
      colour_set = true;
      return;
    }
    TEXT_BOX_CELL cell;
    cell.first = int16(open);
    cell.last = int16(close);
    cell.atomic = true;
    cell.object = box->create_tag_object(tag, colour_set ? colour_in_force : 0, box->enabled);
    if (!cell.object) {
      std::string shown = password ? std::string(size_t(tag->label.get_byte_length()), '*')
                                   : std::string(tag->label.c_str());
      cell.run = make_run(shown.c_str());
      cell.object = cell.run;
    }
    cell.width = cell.object->get_width();
    if (!fits(cell.width) && !line.empty())
      end_line(int16(open));
    push_cell(cell);
  }

  void end_line(int16 at)
  {
    TEXT_BOX_CELL term;
    term.run = make_run("");
    term.object = term.run;
    term.first = at;
    term.last = int16(at - 1);
    term.terminator = true;
    term.width = 1;
    line.push_back(term);
    box->lines.push_back(line);
    line.clear();
    used = 0;
  }

  TEXT_BOX_BASE* box;
  WM_STYLE_SET* word_style = nullptr;
  bool multi = false, editable = false, password = false, plain = false;
  std::vector<TEXT_BOX_CELL> line;
  int used = 0;
  bool colour_set = false;
  ::colour colour_in_force = 0;
};

}  // namespace

bool TEXT_BOX_BASE::layout_pass()
{
  grid->clear(false);
  lines.clear();
  tags.delete_all();
  LAYOUT_BUILDER(this).run();

  // The cells into the grid, one row per line.
  std::vector<int16> widths;
  for (size_t r = 0; r < lines.size(); ++r) {
    auto& line = lines[r];
    widths.assign(line.size(), 0);
    for (size_t c = 0; c < line.size(); ++c)
      widths[c] = line[c].terminator ? int16(1) : int16(-std::max<int>(line[c].width, 1));
    grid->set_columns(int16(line.size()), widths.data());
    for (size_t c = 0; c < line.size(); ++c) {
      if (!grid->set_cell_object(int16(c), int16(r), line[c].object)) {
        // The grid refused the row: the rest of the text cannot be shown.
        for (size_t k = c; k < line.size(); ++k)
          delete line[k].object;
        for (size_t q = r + 1; q < lines.size(); ++q)
          for (auto& cell : lines[q])
            delete cell.object;
        line.resize(c);
        lines.resize(r + 1);
        if (line.empty())
          lines.pop_back();
        return true;
      }
    }
  }

  if (!(flags & TEXT_BOX_MULTI_LINE))
    return true;
  const int16 wanted =
      int16(grid->get_width() - (grid->needs_scrolling() ? grid->style.grid_scrollbar_width : 0));
  if (wanted == line_width)
    return true;
  line_width = wanted;
  return false;
}

bool TEXT_BOX_BASE::needs_scroll_bar() { return grid && grid->needs_scrolling(); }

int16 TEXT_BOX_BASE::get_row_count() const { return int16(lines.size()); }

int16 TEXT_BOX_BASE::get_run_count(int16 row) const
{
  return row >= 0 && row < int16(lines.size()) ? int16(lines[row].size()) : int16(0);
}

TEXT_BOX_WORD* TEXT_BOX_BASE::get_run(int16 row, int16 run) const
{
  if (row < 0 || row >= int16(lines.size()) || run < 0 || run >= int16(lines[row].size()))
    return nullptr;
  return lines[row][run].run;
}

// ---------------------------------------------------------------------------
// Positions
// ---------------------------------------------------------------------------

int32 TEXT_BOX_BASE::get_text_index(const TEXT_BOX_POSITION& p) const
{
  if (!p.is_set() || p.row >= int16(lines.size()) || p.run >= int16(lines[p.row].size()))
    return -1;
  return lines[p.row][p.run].first + p.offset;
}

void TEXT_BOX_BASE::fit_position(TEXT_BOX_POSITION* p) const
{
  const TEXT_BOX_CELL& cell = lines[p->row][p->run];
  if (p->offset <= 0 || cell.atomic || cell.terminator)
    p->offset = 0;
  p->pixel = (cell.run && !cell.atomic) ? cell.run->get_text_width(p->offset) : int16(0);
}

TEXT_BOX_POSITION TEXT_BOX_BASE::position_of_index(int32 index) const
{
  TEXT_BOX_POSITION p;
  if (lines.empty())
    return p;
  for (int16 r = 0; r < int16(lines.size()); ++r) {
    const auto& line = lines[r];
    for (int16 c = 0; c < int16(line.size()); ++c) {
      const TEXT_BOX_CELL& cell = line[c];
      if (cell.terminator) {
        // The terminator holds the index of the break that ends the line,
        // or the first index of the next line (wrapping).
        if (index <= cell.first) {
          p.row = r;
          p.run = c;
          p.offset = 0;
          fit_position(&p);
          return p;
        }
        continue;
      }
      if (index < cell.first) {
        p.row = r;
        p.run = c;
        p.offset = 0;
        fit_position(&p);
        return p;
      }
      if (index <= cell.last) {
        p.row = r;
        p.run = c;
        p.offset = cell.atomic ? int16(0) : int16(index - cell.first);
        fit_position(&p);
        return p;
      }
    }
  }
  // Past the end: the last terminator.
  p.row = int16(lines.size() - 1);
  p.run = int16(lines.back().size() - 1);
  p.offset = 0;
  fit_position(&p);
  return p;
}

bool TEXT_BOX_BASE::step_right(TEXT_BOX_POSITION* p) const
{
  const auto& line = lines[p->row];
  const TEXT_BOX_CELL& cell = line[p->run];
  if (cell.terminator) {
    if (p->row + 1 >= int16(lines.size()))
      return false;
    *p = TEXT_BOX_POSITION{0, int16(p->row + 1), 0, 0};
    return true;
  }
  if (!cell.atomic && p->offset < cell.length() - 1) {
    ++p->offset;
  } else {
    ++p->run;
    p->offset = 0;
  }
  fit_position(p);
  return true;
}

bool TEXT_BOX_BASE::step_left(TEXT_BOX_POSITION* p) const
{
  if (p->offset > 0) {
    --p->offset;
  } else if (p->run > 0) {
    --p->run;
    const TEXT_BOX_CELL& cell = lines[p->row][p->run];
    p->offset = cell.atomic ? int16(0) : int16(cell.length() - 1);
  } else if (p->row > 0) {
    --p->row;
    p->run = int16(lines[p->row].size() - 1);
    p->offset = 0;
  } else {
    return false;
  }
  fit_position(p);
  return true;
}

bool TEXT_BOX_BASE::move_char_left(TEXT_BOX_POSITION* p) const
{
  return p->is_set() && step_left(p);
}

bool TEXT_BOX_BASE::move_char_right(TEXT_BOX_POSITION* p) const
{
  return p->is_set() && step_right(p);
}

bool TEXT_BOX_BASE::position_is_row_start(const TEXT_BOX_POSITION& p) const
{
  return p.run == 0 && p.offset == 0;
}

char TEXT_BOX_BASE::char_before(const TEXT_BOX_POSITION& p) const
{
  const int32 i = get_text_index(p);
  return i > 0 && i <= get_length() ? text.c_str()[i - 1] : char(0);
}

char TEXT_BOX_BASE::char_at(const TEXT_BOX_POSITION& p) const
{
  const int32 i = get_text_index(p);
  return i >= 0 && i < get_length() ? text.c_str()[i] : char(0);
}

bool TEXT_BOX_BASE::move_word_left(TEXT_BOX_POSITION* p) const
{
  if (!p->is_set())
    return false;
  bool moved = false;
  while (step_left(p)) {
    moved = true;
    if (lines[p->row][p->run].terminator)
      continue;
    if (position_is_row_start(*p))
      break;
    if (char_before(*p) == ' ' && char_at(*p) != ' ')
      break;
  }
  return moved;
}

bool TEXT_BOX_BASE::move_word_right(TEXT_BOX_POSITION* p) const
{
  if (!p->is_set())
    return false;
  bool moved = false;
  while (step_right(p)) {
    moved = true;
    if (lines[p->row][p->run].terminator)
      continue;
    if (position_is_row_start(*p))
      break;
    if (char_before(*p) == ' ' && char_at(*p) != ' ')
      break;
  }
  return moved;
}

int16 TEXT_BOX_BASE::run_screen_x(int16 row, int16 run) const
{
  int x_pos = 0;
  for (int16 c = 0; c < run && c < int16(lines[row].size()); ++c)
    x_pos += lines[row][c].width;
  return int16(x_pos);
}

TEXT_BOX_POSITION TEXT_BOX_BASE::position_in_row(int16 row, int16 rx) const
{
  TEXT_BOX_POSITION p{0, row, 0, 0};
  const auto& line = lines[row];
  int cx = 0;
  for (int16 c = 0; c < int16(line.size()); ++c) {
    const TEXT_BOX_CELL& cell = line[c];
    p.run = c;
    if (cell.terminator || rx < cx + cell.width) {
      if (cell.terminator)
        break;
      const int local = rx - cx;
      if (cell.atomic || !cell.run || cell.length() <= 0) {
        if (local * 2 > cell.width)
          p.run = int16(c + 1);
        break;
      }
      // The character under x, then the boundary rule.
      int16 n = 0;
      const int16 len = cell.length();
      while (n < len - 1 && cell.run->get_text_width(n + 1) <= local)
        ++n;
      const int before = cell.run->get_text_width(n);
      const int after = cell.run->get_text_width(n + 1);
      // A point on the boundary before the character stays there.
      if (local > before && after - local < (local - before) + 2)
        ++n;
      if (n >= len) {
        p.run = int16(c + 1);
        n = 0;
      }
      p.offset = n;
      break;
    }
    cx += cell.width;
  }
  fit_position(&p);
  return p;
}

bool TEXT_BOX_BASE::move_line_up(TEXT_BOX_POSITION* p) const
{
  if (!p->is_set())
    return false;
  const TEXT_BOX_POSITION old = *p;
  if (p->row == 0) {
    move_text_start(p);
  } else {
    *p = position_in_row(int16(p->row - 1), int16(run_screen_x(p->row, p->run) + p->pixel));
  }
  return get_text_index(*p) != get_text_index(old) || p->row != old.row;
}

bool TEXT_BOX_BASE::move_line_down(TEXT_BOX_POSITION* p) const
{
  if (!p->is_set())
    return false;
  const TEXT_BOX_POSITION old = *p;
  if (p->row + 1 >= int16(lines.size())) {
    move_text_end(p);
  } else {
    *p = position_in_row(int16(p->row + 1), int16(run_screen_x(p->row, p->run) + p->pixel));
  }
  return get_text_index(*p) != get_text_index(old) || p->row != old.row || p->run != old.run;
}

bool TEXT_BOX_BASE::move_line_start(TEXT_BOX_POSITION* p) const
{
  if (!p->is_set())
    return false;
  *p = TEXT_BOX_POSITION{0, p->row, 0, 0};
  fit_position(p);
  return true;
}

bool TEXT_BOX_BASE::move_line_end(TEXT_BOX_POSITION* p) const
{
  if (!p->is_set())
    return false;
  *p = TEXT_BOX_POSITION{int16(lines[p->row].size() - 1), p->row, 0, 0};
  return true;
}

bool TEXT_BOX_BASE::move_text_start(TEXT_BOX_POSITION* p) const
{
  if (lines.empty())
    return false;
  *p = TEXT_BOX_POSITION{0, 0, 0, 0};
  fit_position(p);
  return true;
}

bool TEXT_BOX_BASE::move_text_end(TEXT_BOX_POSITION* p) const
{
  if (lines.empty())
    return false;
  *p = TEXT_BOX_POSITION{int16(lines.back().size() - 1), int16(lines.size() - 1), 0, 0};
  return true;
}

TEXT_BOX_POSITION TEXT_BOX_BASE::position_at_point(int16 px, int16 py) const
{
  TEXT_BOX_POSITION p;
  if (!grid || lines.empty())
    return p;
  // Into the visible rows.
  int16 first = std::max<int16>(grid->first_visible_row, 0);
  int16 last = std::min<int16>(grid->last_visible_row, int16(lines.size() - 1));
  if (last < first)
    last = first = 0;
  int16 row = last;
  for (int16 r = first; r <= last; ++r) {
    int16 x1, y1, x2, y2;
    grid->get_cell_rect(0, r, &x1, &y1, &x2, &y2, grid->needs_scrolling());
    const int16 h = grid->get_row(r) ? grid->get_row(r)->height : int16(0);
    if (r == first && py < y1) {
      row = r;
      break;
    }
    if (py <= y1 + h - 1) {
      row = r;
      break;
    }
  }
  int16 x1, y1, x2, y2;
  grid->get_cell_rect(0, row, &x1, &y1, &x2, &y2, grid->needs_scrolling());
  const int rx = std::max(0, px - x1);
  return position_in_row(row, int16(std::min(rx, 32000)));
}
