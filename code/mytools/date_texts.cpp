// Date and time texts: CALENDAR_DATE::format and its neighbours.

#include "date_texts.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "number_texts.h"
#include "thread_pool.h"
#include "thread_scratch.h"
#include "translation.h"

int32 language = LANGUAGE_ENGLISH;

bool is_east_asian_language(int32 lang)
{
  return lang == LANGUAGE_KOREAN || lang == LANGUAGE_JAPANESE || lang == LANGUAGE_CHINESE;
}

namespace {

const char* tr(const char* text, const char* comment = nullptr)
{
  return translate(TEXT_TYPE_INTERFACE, text, comment);
}

// Appends into one scratch buffer, always zero-terminated, never past its end.
class TEXT_OUT {
 public:
  explicit TEXT_OUT(char* buffer) : text(buffer) { text[0] = 0; }

  void add(const char* piece)
  {
    if (piece == nullptr) return;
    size_t n = strlen(piece);
    if (n > TEMP_BUFFER_SIZE - 1 - length) n = TEMP_BUFFER_SIZE - 1 - length;
    memcpy(text + length, piece, n);
    length += n;
    text[length] = 0;
  }
  void addf(const char* format, ...) __attribute__((format(printf, 2, 3)))
  {
    va_list args;
    va_start(args, format);
    add_vformat(format, args);
    va_end(args);
  }
  // A format that comes from a translation: checked by the caller.
  void add_checked_format(const char* format, int a, int b)
  {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = snprintf(text + length, TEMP_BUFFER_SIZE - length, format, a, b);
#pragma GCC diagnostic pop
    settle(n);
  }
  void cut_trailing_space()
  {
    if (length > 0 && text[length - 1] == ' ') text[--length] = 0;
  }
  const char* get() const { return text; }

 private:
  void add_vformat(const char* format, va_list args)
  {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = vsnprintf(text + length, TEMP_BUFFER_SIZE - length, format, args);
#pragma GCC diagnostic pop
    settle(n);
  }
  void settle(int n)
  {
    if (n < 0) {
      text[length] = 0;
      return;
    }
    length += static_cast<size_t>(n);
    if (length > TEMP_BUFFER_SIZE - 1) length = TEMP_BUFFER_SIZE - 1;
  }

  char* text;
  size_t length = 0;
};

// True when a translated time format reads at most the two integers it is
// given ("%d" with optional flags and width) and nothing else; any other
// conversion would make printf read arguments that are not there.
bool is_safe_time_format(const char* format)
{
  if (format == nullptr) return false;
  int conversions = 0;
  for (const char* p = format; *p != 0; p++) {
    if (*p != '%') continue;
    p++;
    if (*p == '%') continue;
    while (*p == '0' || *p == '-' || *p == ' ' || *p == '+') p++;
    while (*p >= '0' && *p <= '9') p++;
    if (*p != 'd') return false;
    conversions++;
  }
  return conversions <= 2;
}

void add_time_format(TEXT_OUT& out, const char* english, const char* comment, int a, int b)
{
  const char* format = tr(english, comment);
  if (!is_safe_time_format(format)) format = english;
  out.add_checked_format(format, a, b);
}

const char* const weekday_names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// ---- Pieces of the composed layouts; each ends in a space.

const char* const weekday_pieces[7] = {"Sunday ",   "Monday ", "Tuesday ", "Wednesday ",
                                       "Thursday ", "Friday ", "Saturday "};
const char* const on_weekday_pieces[7] = {"on Sunday ",   "on Monday ", "on Tuesday ",
                                          "on Wednesday ", "on Thursday ", "on Friday ",
                                          "on Saturday "};
const char* const comma_weekday_pieces[7] = {"Sunday, ",   "Monday, ", "Tuesday, ",
                                             "Wednesday, ", "Thursday, ", "Friday, ",
                                             "Saturday, "};
const char* const weekday_abbreviation_pieces[7] = {"Sun. ", "Mon. ", "Tue. ", "Wed. ",
                                                    "Thu. ", "Fri. ", "Sat. "};
const char* const month_pieces[12] = {"January ", "February ", "March ",     "April ",
                                      "May ",     "June ",     "July ",      "August ",
                                      "September ", "October ", "November ", "December "};
const char* const month_abbreviation_pieces[12] = {"Jan. ", "Feb. ", "Mar. ", "Apr. ",
                                                   "May ",  "Jun. ", "Jul. ", "Aug. ",
                                                   "Sep. ", "Oct. ", "Nov. ", "Dec. "};

enum WEEKDAY_FORM { WEEKDAY_FULL, WEEKDAY_ON, WEEKDAY_COMMA, WEEKDAY_ABBREVIATION };

void add_weekday(TEXT_OUT& out, const CALENDAR_DATE& d, WEEKDAY_FORM form)
{
  if (d.day == 0 || d.month == 0 || d.year == 0) return;
  int w = get_weekday(d.year, d.day, d.month) - 1;
  const char* const* table = form == WEEKDAY_FULL ? weekday_pieces
                             : form == WEEKDAY_ON ? on_weekday_pieces
                             : form == WEEKDAY_COMMA ? comma_weekday_pieces
                                                     : weekday_abbreviation_pieces;
  out.add(tr(table[w]));
}

void add_month(TEXT_OUT& out, const CALENDAR_DATE& d, bool abbreviated)
{
  if (d.month < 1 || d.month > 12) {
    out.add(abbreviated ? "--- " : "------ ");
    return;
  }
  if (abbreviated)
    out.add(tr(month_abbreviation_pieces[d.month - 1], "month abbreviation"));
  else
    out.add(tr(month_pieces[d.month - 1], "month"));
}

void add_year(TEXT_OUT& out, const CALENDAR_DATE& d)
{
  if (d.year == 0)
    out.add("----");
  else
    out.addf("%d", d.year);
}

// The day number without separator: "5th", "5" (plain), the East-Asian
// "5" + U+C77C, or "----" for a missing day.
void add_day_core(TEXT_OUT& out, const CALENDAR_DATE& d, bool plain)
{
  int n = d.day;
  if (n == 0) {
    out.add("----");
    return;
  }
  if (plain) {
    out.addf("%d", n);
    return;
  }
  if (is_east_asian_language(language)) {
    out.addf("%d", n);
    if (n > 0) {
      char suffix[16];
      bool run = false;
      int bytes = encode_char(suffix, TEXT_ENCODING_INTERNAL, 0xC77C, &run);
      if (run) bytes += encode_char(suffix + bytes, TEXT_ENCODING_INTERNAL, 0, &run);
      suffix[bytes] = 0;
      out.add(suffix);
    }
    return;
  }
  const char* ending = "th";
  if (n == 1 || n == 21 || n == 31) ending = "st";
  else if (n == 2 || n == 22) ending = "nd";
  else if (n == 3 || n == 23) ending = "rd";
  out.addf("%d%s", n, ending);
}

// The day before the month: "5th " (East-Asian: "5<U+C77C>" with no space).
void add_day(TEXT_OUT& out, const CALENDAR_DATE& d)
{
  add_day_core(out, d, false);
  if (d.day == 0 || !is_east_asian_language(language)) out.add(" ");
}

// The day after the month, with the layout's separator.
void add_day_after_month(TEXT_OUT& out, const CALENDAR_DATE& d, bool plain, const char* separator)
{
  add_day_core(out, d, plain);
  out.add(separator);
}

void add_12_hour_suffix(TEXT_OUT& out, const CALENDAR_DATE& d)
{
  if (!d.is_set()) {
    out.add(" --:--");
    return;
  }
  static const char* const pm = " %02d:%02d PM";
  static const char* const am = " %02d:%02d AM";
  static const char* const pm_comment = "Time of the day in the afternoon, as in '10:30 PM'";
  static const char* const am_comment = "Time of the day in the morning, as in '10:30 AM'";
  if (d.hour == 12)
    add_time_format(out, pm, pm_comment, 12, d.minute);
  else if (d.hour > 12)
    add_time_format(out, pm, pm_comment, d.hour - 12, d.minute);
  else
    add_time_format(out, am, am_comment, d.hour, d.minute);
}

void add_at_time_suffix(TEXT_OUT& out, const CALENDAR_DATE& d)
{
  if (!d.is_set())
    out.add(tr(" at --:--",
               "The time of the day with placeholder, as in 'we will have dinner at --:--'"));
  else
    add_time_format(out, " at %02d:%02d",
                    "The time of the day, as in 'we will have dinner at 15:30'", d.hour,
                    d.minute);
}

void add_time_suffix(TEXT_OUT& out, const CALENDAR_DATE& d, int code)
{
  if (code == 9)
    add_12_hour_suffix(out, d);
  else if (code == 10 || code == 11)
    add_at_time_suffix(out, d);
}

const char* relative_word(int relation, int code, int hour)
{
  static const char* const parts_of_day[3][3] = {
      {"this morning ", "this afternoon ", "tonight "},
      {"yesterday morning ", "yesterday afternoon ", "last night "},
      {"tomorrow morning ", "tomorrow afternoon ", "tomorrow night "}};
  static const char* const days[3] = {"Today ", "Yesterday ", "Tomorrow "};
  int r = relation - DATE_RELATION_TODAY;
  if (code == 10 || code == 11) {
    int part = hour <= 11 ? 0 : hour <= 16 ? 1 : 2;
    return parts_of_day[r][part];
  }
  return days[r];
}

// Position past the leading digits of text[first..last]: their decimal value
// (0 when there are none).
int number_at(const std::vector<uint32>& text, int first, int last)
{
  int value = 0;
  for (int i = first; i <= last && i < int(text.size()); i++) {
    if (text[i] < '0' || text[i] > '9') break;
    value = value * 10 + int(text[i] - '0');
  }
  return value;
}

bool char_is(const std::vector<uint32>& text, int position, char c)
{
  return position < int(text.size()) && text[position] == uint32(uint8(c));
}

}  // namespace

// ---------------------------------------------------------------------------

int get_date_relation(const CALENDAR_DATE& date, const CALENDAR_DATE& today)
{
  if (!date.is_set() || !today.is_set()) return DATE_RELATION_NONE;
  if (date.day == today.day && date.month == today.month && date.year == today.year)
    return DATE_RELATION_TODAY;
  // Yesterday: the day before in the same month, or the last day of the month
  // before today's, or 31 December before 1 January.
  if (date.month == today.month && date.year == today.year && date.day == today.day - 1)
    return DATE_RELATION_YESTERDAY;
  if (date.day == days_in_month(date.month, date.year) && today.day == 1 &&
      today.month == date.month + 1 && today.year == date.year)
    return DATE_RELATION_YESTERDAY;
  if (date.day == 31 && date.month == 12 && today.day == 1 && today.month == 1 &&
      today.year == date.year + 1)
    return DATE_RELATION_YESTERDAY;
  // Tomorrow: the mirror image.
  if (date.month == today.month && date.year == today.year && date.day == today.day + 1)
    return DATE_RELATION_TOMORROW;
  if (today.day == days_in_month(today.month, today.year) && date.day == 1 &&
      date.month == today.month + 1 && date.year == today.year)
    return DATE_RELATION_TOMORROW;
  if (today.day == 31 && today.month == 12 && date.day == 1 && date.month == 1 &&
      date.year == today.year + 1)
    return DATE_RELATION_TOMORROW;
  return DATE_RELATION_NONE;
}

const char* CALENDAR_DATE::format(int code, bool absolute, THREAD_SCRATCH* scratch) const
{
  code &= 0xFF;
  TEXT_OUT out(take_scratch_buffer(scratch));

  // Raw fields, whatever they hold.
  if (code == 12) {
    out.addf("%04d-%02d-%02d", year, month, day);
    return out.get();
  }
  if (code == 13) {
    out.addf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return out.get();
  }

  if (!absolute) {
    CALENDAR_DATE today;
    today.set_to_now();
    int relation = get_date_relation(*this, today);
    if (relation != DATE_RELATION_NONE) {
      out.add(tr(relative_word(relation, code, hour)));
      out.cut_trailing_space();
      add_time_suffix(out, *this, code);
      return out.get();
    }
  }

  bool set = is_set();
  switch (code) {
    case 2:
      if (set) out.addf("%02d/%02d/%04d", month, day, year);
      return out.get();
    case 14:
      if (set) out.addf("%04d-%02d-%02d", year, month, day);
      return out.get();
    case 15:
      if (set) out.addf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
      return out.get();
    case 16:
      if (set) out.addf("%04d%02d%02d", year, month, day);
      return out.get();
    case 20:
      if (set) out.addf("%02d:%02d:%02d", hour, minute, second);
      return out.get();
    case 22:
      if (set) out.addf("%02d/%02d", month, year % 100);
      return out.get();
    case 25:
      if (set) {
        if (hour == 0)
          out.addf("%02d:%02d AM", 12, minute);
        else if (hour < 12)
          out.addf("%02d:%02d AM", hour, minute);
        else if (hour == 12)
          out.addf("%02d:%02d PM", 12, minute);
        else
          out.addf("%02d:%02d PM", hour - 12, minute);
      }
      return out.get();
    case 4:
      add_month(out, *this, false);
      add_year(out, *this);
      break;
    case 5:
      add_day(out, *this);
      add_month(out, *this, true);
      break;
    case 6:
      add_day(out, *this);
      add_month(out, *this, false);
      add_year(out, *this);
      break;
    case 7:
      add_weekday(out, *this, WEEKDAY_FULL);
      add_day(out, *this);
      add_month(out, *this, false);
      add_year(out, *this);
      break;
    case 8:
      add_weekday(out, *this, WEEKDAY_COMMA);
      add_month(out, *this, false);
      add_day_after_month(out, *this, false, ", ");
      add_year(out, *this);
      break;
    case 9:
      add_weekday(out, *this, WEEKDAY_ABBREVIATION);
      add_day(out, *this);
      add_month(out, *this, true);
      break;
    case 10:
      add_weekday(out, *this, WEEKDAY_ON);
      add_day(out, *this);
      add_month(out, *this, false);
      break;
    case 11:
      add_weekday(out, *this, WEEKDAY_FULL);
      add_day(out, *this);
      add_month(out, *this, false);
      break;
    case 17:
      add_weekday(out, *this, WEEKDAY_ABBREVIATION);
      add_month(out, *this, true);
      add_day_after_month(out, *this, false, ", ");
      add_year(out, *this);
      break;
    case 18:
      add_month(out, *this, false);
      add_day_after_month(out, *this, false, ", ");
      add_year(out, *this);
      break;
    case 19:
      add_weekday(out, *this, WEEKDAY_ABBREVIATION);
      add_month(out, *this, true);
      add_day_after_month(out, *this, true, ", ");
      break;
    case 21:
      add_month(out, *this, false);
      add_day_after_month(out, *this, false, " ");
      break;
    case 23:
      add_month(out, *this, true);
      add_day_after_month(out, *this, false, ", ");
      add_year(out, *this);
      break;
    case 24:
      add_month(out, *this, true);
      add_day_after_month(out, *this, false, " ");
      break;
    default:  // 0, 1, 3 and 26 upwards
      add_day(out, *this);
      add_month(out, *this, true);
      add_year(out, *this);
      break;
  }
  out.cut_trailing_space();
  add_time_suffix(out, *this, code);
  return out.get();
}

const char* CALENDAR_DATE::get_weekday_abbreviation(int weekday)
{
  static const char* const words[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const comments[7] = {
      "Abbreviation of weekday Sunday",   "Abbreviation of weekday Monday",
      "Abbreviation of weekday Tuesday",  "Abbreviation of weekday Wednesday",
      "Abbreviation of weekday Thursday", "Abbreviation of weekday Friday",
      "Abbreviation of weekday Saturday"};
  char* buffer = take_scratch_buffer(nullptr);
  const char* text = (weekday >= 1 && weekday <= 7) ? tr(words[weekday - 1], comments[weekday - 1])
                                                    : "-";
  snprintf(buffer, TEMP_BUFFER_SIZE, "%s", text);
  return buffer;
}

// ---------------------------------------------------------------------------

const char* get_date_string(const CALENDAR_DATE* date, int code)
{
  if (date == nullptr || !date->is_set() || global_thread_pool == nullptr) return "";
  return date->format(code, true, get_thread_scratch());
}

RUFT_STRING* get_weekday_string(const CALENDAR_DATE* date, bool long_form)
{
  static const char* const short_words[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const short_comments[7] = {
      "day abbreviation for Sunday",   "day abbreviation for Monday",
      "day abbreviation for Tuesday",  "day abbreviation for Wednesday",
      "day abbreviation for Thursday", "day abbreviation for Friday",
      "day abbreviation for Saturday"};
  RUFT_STRING* out = new_temp_string();
  if (date == nullptr || !date->is_set()) {
    out->set("-");
    return out;
  }
  int w = get_weekday(date->year, date->day, date->month) - 1;
  out->set(long_form ? tr(weekday_names[w]) : tr(short_words[w], short_comments[w]));
  return out;
}

RUFT_STRING* get_weekday_name(int n)
{
  RUFT_STRING* out = new_temp_string();
  int r = n % 7;
  if (r < 0) {
    out->set("");
    return out;
  }
  out->set(tr(weekday_names[(r + 6) % 7]));
  return out;
}

const char* get_month_string(int month, bool long_form)
{
  static const char* const long_words[12] = {"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
  static const char* const short_words[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (month < 1 || month > 12) return "-";
  return long_form ? tr(long_words[month - 1], "month")
                   : tr(short_words[month - 1], "month abbreviation");
}

bool parse_date_string(CALENDAR_DATE* date, const RUFT_STRING& text)
{
  if (date == nullptr) return false;
  date->day = date->month = 0;
  date->year = 0;
  date->hour = date->minute = date->second = 0;
  if (text.is_empty()) return false;

  // Positions count characters, so the text is read as code points.
  std::vector<uint32> chars;
  const char* p = text.c_str();
  bool run = false;
  for (;;) {
    int16 length = 0;
    uint32 c = decode_char(p, TEXT_ENCODING_INTERNAL, &length, &run);
    if (c == 0 || length <= 0) break;
    chars.push_back(c);
    p += length;
  }

  auto day_of = [](int v) { return int(static_cast<int8>(v)); };
  auto year_of = [](int v) { return int(static_cast<int16>(v)); };
  const int n = int(chars.size());
  switch (n) {
    case 10:
      if (char_is(chars, 4, '-') && char_is(chars, 7, '-'))
        date->set(day_of(number_at(chars, 8, 9)), day_of(number_at(chars, 5, 6)),
                  year_of(number_at(chars, 0, 3)));
      else if (char_is(chars, 2, '.') && char_is(chars, 5, '.'))
        date->set(day_of(number_at(chars, 0, 1)), day_of(number_at(chars, 3, 4)),
                  year_of(number_at(chars, 6, 9)));
      return true;
    case 9:
      if (char_is(chars, 4, '-') && char_is(chars, 6, '-'))
        date->set(day_of(number_at(chars, 7, 8)), day_of(number_at(chars, 5, 5)),
                  year_of(number_at(chars, 0, 3)));
      else if (char_is(chars, 4, '-') && char_is(chars, 7, '-'))
        date->set(day_of(number_at(chars, 8, 8)), day_of(number_at(chars, 5, 6)),
                  year_of(number_at(chars, 0, 3)));
      return true;
    case 8:
      if (char_is(chars, 4, '-') && char_is(chars, 6, '-'))
        date->set(day_of(number_at(chars, 7, 7)), day_of(number_at(chars, 5, 5)),
                  year_of(number_at(chars, 0, 3)));
      else
        date->set(day_of(number_at(chars, 6, 7)), day_of(number_at(chars, 4, 5)),
                  year_of(number_at(chars, 0, 3)));
      return true;
    case 14:
      date->set_date_time(day_of(number_at(chars, 6, 7)), day_of(number_at(chars, 4, 5)),
                          year_of(number_at(chars, 0, 3)), number_at(chars, 8, 9),
                          number_at(chars, 10, 11), number_at(chars, 12, 13));
      return true;
    case 19:
    case 25: {
      int hour = number_at(chars, 11, 12);
      int minute = number_at(chars, 14, 15);
      int second = number_at(chars, 17, 18);
      if (char_is(chars, 4, '-') && char_is(chars, 7, '-'))
        date->set_date_time(day_of(number_at(chars, 8, 9)), day_of(number_at(chars, 5, 6)),
                            year_of(number_at(chars, 0, 3)), hour, minute, second);
      else if (char_is(chars, 2, '.') && char_is(chars, 5, '.'))
        date->set_date_time(day_of(number_at(chars, 0, 1)), day_of(number_at(chars, 3, 4)),
                            year_of(number_at(chars, 6, 9)), hour, minute, second);
      return true;
    }
    default:
      return false;
  }
}

RUFT_STRING* get_utc_offset_string(float hours)
{
  RUFT_STRING* out = new_temp_string();
  if (!(hours >= -14.0f && hours <= 14.0f)) {  // also refuses not-a-number
    out->set("");
    return out;
  }
  char text[64];
  snprintf(text, sizeof(text), "UTC%s%.2f", hours >= 0 ? "+" : "", double(hours));
  out->set(text);
  int position = 0;
  out->replace_next(".00", "", &position);
  return out;
}
