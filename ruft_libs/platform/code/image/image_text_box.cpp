// IMAGE text box: word wrapping into a rectangle, alignment and height.
#include <cstdint>
#include <vector>

#include "../font/font_text_internal.h"
#include "debug_tools/debug_stream.h"
#include "font_system.h"
#include "font_text.h"
#include "image.h"
#include "platform.h"

namespace {

TEXT_BOX_LINE line_table[TEXT_BOX_MAX_LINES];
int line_table_count = 0;  // lines of the last layout that are drawn

// One character of the line being filled.
struct LAID_CHAR {
  int32 raw_start;  // before the inline codes that precede it
  bool hex_before;
  int32 end;        // after it (and its hex comma)
  bool hex_after;
  int32 code;
  int32 width;
};

bool is_blank(int32 code)
{
  return code == ' ' || code == '\t';
}

// Width and character count of the text from walker's position up to the
// next newline or the end; at_end tells which.
int32 measure_rest(const TEXT_FONT& font, TEXT_WALKER walker, int32* chars, bool* at_end)
{
  int32 total = 0;
  int32 code = 0;
  *chars = 0;
  *at_end = true;
  for (;;) {
    if (!walker.next(&code))
      return total;
    if (code == '\n') {
      *at_end = false;
      return total;
    }
    ++*chars;
    total += text_char_advance(font, code);
  }
}

// Fills line_table with the text wrapped to box_width in at most max_lines
// lines; answers the number of lines to draw.
int layout_text_box(const TEXT_FONT& font, const char* text, int32 box_width, int max_lines,
                    int32 ellipsis_width, int32 hyphen_width)
{
  if (max_lines < 1)
    max_lines = 1;
  if (max_lines > TEXT_BOX_MAX_LINES)
    max_lines = TEXT_BOX_MAX_LINES;
  int current = 0;
  line_table[0] = TEXT_BOX_LINE{0, 0, 0, 0};
  std::vector<LAID_CHAR> chars;
  chars.reserve(64);
  TEXT_WALKER walker(text, false);
  bool finished = false;

  // Starts the next line at a byte offset with the given hex mode and re-walks
  // the text from there.
  auto start_line = [&](int32 start, bool hex) {
    ++current;
    line_table[current] = TEXT_BOX_LINE{start, 0, 0, (uint8)(hex ? TEXT_LINE_HEX : 0)};
    chars.clear();
    walker.pos = start;
    walker.hex = hex;
  };

  while (!finished) {
    TEXT_BOX_LINE& line = line_table[current];
    LAID_CHAR ch;
    ch.raw_start = walker.pos;
    ch.hex_before = walker.hex;
    if (!walker.next(&ch.code))
      break;
    ch.end = walker.pos;
    ch.hex_after = walker.hex;

    if (is_blank(ch.code) && line.count == 0) {
      line.start = ch.end;
      line.flags = (uint8)(ch.hex_after ? TEXT_LINE_HEX : 0);
      continue;
    }
    if (ch.code == '\n') {
      if (current + 1 >= max_lines)
        break;
      start_line(ch.end, ch.hex_after);
      continue;
    }
    ch.width = text_char_advance(font, ch.code);

    if (current == max_lines - 1 && line.width + ch.width + ellipsis_width > box_width) {
      TEXT_WALKER rest_walker = walker;
      rest_walker.pos = ch.raw_start;
      rest_walker.hex = ch.hex_before;
      int32 rest_chars = 0;
      bool at_end = true;
      const int32 rest = measure_rest(font, rest_walker, &rest_chars, &at_end);
      if (line.width + rest > box_width) {
        line.flags |= TEXT_LINE_ELLIPSIS;
      } else {
        line.count = at_end ? -1 : line.count + rest_chars;
        line.width += rest;
      }
      break;
    }
    // A line holds at least one character, however narrow the box.
    if (line.width + ch.width < box_width || line.count == 0) {
      chars.push_back(ch);
      ++line.count;
      line.width += ch.width;
      continue;
    }
    if (current == max_lines - 1) {
      // Only reached without a usable ellipsis width.
      line.flags |= TEXT_LINE_ELLIPSIS;
      break;
    }
    // A blank that does not fit is itself the break: the words before it stay.
    if (is_blank(ch.code)) {
      start_line(ch.raw_start, ch.hex_before);
      continue;
    }

    // The line is full: break after a hyphen, before a blank, or split the word.
    int remembered = -1;
    int32 width = line.width;
    int break_kind = 0;  // 1 hyphen, 2 blank
    int index = (int)chars.size() - 1;
    for (; index >= 0; --index) {
      if (chars[index].code == '-') {
        break_kind = 1;
        break;
      }
      if (is_blank(chars[index].code)) {
        break_kind = 2;
        break;
      }
      width -= chars[index].width;
      if (remembered < 0 && index > 0 && width + hyphen_width < box_width)
        remembered = index;
    }
    if (break_kind == 1) {
      int32 kept = 0;
      for (int i = 0; i <= index; ++i)
        kept += chars[i].width;
      line.count = index + 1;
      line.width = kept;
      start_line(chars[index].end, chars[index].hex_after);
    } else if (break_kind == 2) {
      int32 kept = 0;
      for (int i = 0; i < index; ++i)
        kept += chars[i].width;
      line.count = index;
      line.width = kept;
      start_line(chars[index].raw_start, chars[index].hex_before);
    } else if (remembered > 0) {
      int32 kept = 0;
      for (int i = 0; i < remembered; ++i)
        kept += chars[i].width;
      line.count = remembered;
      line.width = kept;
      line.flags |= TEXT_LINE_HYPHEN;
      start_line(chars[remembered].raw_start, chars[remembered].hex_before);
    } else {
      start_line(ch.raw_start, ch.hex_before);
    }
  }
  line_table_count = current + (line_table[current].count != 0 ? 1 : 0);
  return line_table_count;
}

bool text_box_font(const IMAGE* image, int font, int16 width, int16 height, const char* text,
                   TEXT_FONT* out)
{
  return text && *text && resolve_text_font(image, font, width, height, out);
}

}  // namespace

const TEXT_BOX_LINE* get_text_box_lines(int* count)
{
  if (count)
    *count = line_table_count;
  return line_table;
}

void IMAGE::draw_text_box(int16 x1, int16 y1, int16 x2, int16 y2, const colour* text_colour,
                          const colour* background, const colour* underline, int font,
                          int16 width, int16 height, const char* text, int flags)
{
  TEXT_FONT resolved;
  if (!text_box_font(this, font, width, height, text, &resolved))
    return;
  if (!drawing_enabled || clip_left == -1 || clip_right == -1 || clip_top == -1 ||
      clip_bottom == -1)
    return;
  if (!pixels) {
    format_message(&image_debug_stream, "Image setup not called\n");
    debug_break();
    return;
  }
  if (x2 < x1) {
    int16 t = x1;
    x1 = x2;
    x2 = t;
  }
  if (y2 < y1) {
    int16 t = y1;
    y1 = y2;
    y2 = t;
  }
  add_dirty_rect(x1, y1, x2, y2);
  line_table_count = 0;
  line_table[0] = TEXT_BOX_LINE{0, 0, 0, 0};

  const int16 h = resolved.height;
  const int32 ellipsis_width = get_text_width(resolved.id, resolved.width, h, "...", -1, 0);
  const int32 hyphen_width = get_text_width(resolved.id, resolved.width, h, "-", -1, 0);
  const int32 box_width = x2 - x1 + 1;
  const int32 box_height = y2 - y1 + 1;
  int max_lines = box_height / h;
  const int lines = layout_text_box(resolved, text, box_width, max_lines, ellipsis_width, hyphen_width);
  if (lines == 0)
    return;

  for (int i = 0; i < lines; ++i) {
    const TEXT_BOX_LINE& line = line_table[i];
    int32 y;
    if (flags & TEXT_BOX_TOP)
      y = y1 + i * h;
    else if (flags & TEXT_BOX_BOTTOM)
      y = y2 - (lines - i) * h;
    else
      y = y1 + (box_height - lines * h) / 2 + i * h;
    const int32 tail = (line.flags & TEXT_LINE_ELLIPSIS) ? ellipsis_width
                       : (line.flags & TEXT_LINE_HYPHEN) ? hyphen_width
                                                          : 0;
    int32 x;
    if (flags & TEXT_BOX_LEFT)
      x = x1;
    else if (flags & TEXT_BOX_RIGHT)
      x = x2 - line.width - tail;
    else
      x = x1 + (box_width - line.width) / 2 - tail / 2;
    if (line.count != 0)
      draw_text((int16)x, (int16)y, text_colour, background, underline, resolved.id, resolved.width,
                h, text + line.start, flags, line.count, line.flags & TEXT_LINE_HEX);
    if (line.flags & TEXT_LINE_ELLIPSIS)
      draw_text((int16)(x + line.width), (int16)y, text_colour, background, underline, resolved.id,
                resolved.width, h, "...", flags, -1, 0);
    else if (line.flags & TEXT_LINE_HYPHEN)
      draw_text((int16)(x + line.width), (int16)y, text_colour, background, underline, resolved.id,
                resolved.width, h, "-", flags, -1, 0);
  }
}

int16 IMAGE::get_text_box_height(int16 box_width, int font, int16 width, int16 height,
                                 const char* text) const
{
  TEXT_FONT resolved;
  if (!text_box_font(this, font, width, height, text, &resolved)) {
    const int16 h = height == -1 ? current_font_height : height;
    return h > 0 ? h : 0;
  }
  const int16 h = resolved.height;
  const int32 ellipsis_width = get_text_width(resolved.id, resolved.width, h, "...", -1, 0);
  const int32 hyphen_width = get_text_width(resolved.id, resolved.width, h, "-", -1, 0);
  int lines = layout_text_box(resolved, text, box_width, TEXT_BOX_MAX_LINES, ellipsis_width,
                              hyphen_width);
  if (lines < 1)
    lines = 1;
  const int32 total = lines * h;
  return (int16)(total > INT16_MAX ? INT16_MAX : total);
}

int16 IMAGE::get_wrapped_text_height(int16 box_width, int font, int16 width, int16 height,
                                     const char* text) const
{
  TEXT_FONT resolved;
  if (!text_box_font(this, font, width, height, text, &resolved))
    return 0;
  return get_text_box_height(box_width, font, width, height, text);
}
