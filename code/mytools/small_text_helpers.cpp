// Time, number and small text helpers.
#include "small_text_helpers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calendar_date.h"
#include "crypt_kit.h"
#include "debug_tools/debug_stream.h"
#include "file_helpers.h"
#include "platform.h"
#include "random_numbers.h"
#include "ruft_thread.h"
#include "thread_scratch.h"
#include "trace_log.h"
#include "translation.h"

const char* const RANDOM_STRING_ALPHABET =
    "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-*!=._";

bool storyline_trace_on = false;
DEBUG_STREAM* storyline_trace_channel = nullptr;

namespace {

constexpr char RUN_MARKER = 1;
constexpr const char* STORYLINE_SOURCE = "code/mytools/tools";

RUFT_STRING& storyline_pending() {
  static RUFT_STRING pending;
  return pending;
}

class TRACE_LOCK {
 public:
  TRACE_LOCK() : mutex(get_trace_mutex()) { lock_mutex(mutex); }
  ~TRACE_LOCK() { unlock_mutex(mutex); }
  TRACE_LOCK(const TRACE_LOCK&) = delete;
  TRACE_LOCK& operator=(const TRACE_LOCK&) = delete;

 private:
  RUFT_MUTEX* mutex;
};

}  // namespace

const char* get_time_zone_name(float offset_hours) {
  struct ZONE {
    float offset;
    const char* name;
  };
  static const ZONE zones[] = {{9.0f, "JST"}, {2.0f, "EET"}, {1.0f, "CET"}, {0.0f, "GMT"},
                               {-4.5f, "VET"}, {-5.0f, "ET"}, {-6.0f, "CT"}, {-7.0f, "MT"},
                               {-8.0f, "PT"}, {-9.0f, "AT"}};
  for (const ZONE& zone : zones)
    if (zone.offset == offset_hours) return zone.name;
  return "";
}

RUFT_STRING* get_game_time_string(int hhmm, bool without_zone) {
  RUFT_STRING* out = new_temp_string();
  int h = hhmm / 100;
  int m = hhmm - 100 * h;
  if (hhmm >= 2400) {
    h -= 24;
    if (h < 0) h += 24;
  }
  const int shown = h == 0 ? 12 : (h <= 12 ? h : h - 12);
  if (m > 59) m = 59;
  out->format("%d:%s%d", shown, m < 10 ? "0" : "", m);
  out->append(translate(TEXT_TYPE_INTERFACE, h < 12 ? " AM" : " PM"));
  float offset = 0.0f;
  if (!without_zone && utility_services.world_time_zone != nullptr &&
      utility_services.world_time_zone(&offset)) {
    out->append(" ");
    out->append(get_time_zone_name(offset));
  }
  return out;
}

void set_date_from_time(time_t seconds, CALENDAR_DATE* date) {
  if (date != nullptr) date->set_from_time(&seconds, true);
}

void make_date_text(RUFT_STRING* out, int day, int month, int year) {
  if (out == nullptr) return;
  out->set("");
  CALENDAR_DATE date(day, month, year);
  if (!date.is_set()) return;
  out->set(date.format(2, true, nullptr));
}

void get_today_string(RUFT_STRING* out, int format) {
  if (out == nullptr) return;
  CALENDAR_DATE today;
  out->set(today.format(format, true, nullptr));
}

void get_date_time_stamp(RUFT_STRING* out, const CALENDAR_DATE* date) {
  if (out == nullptr) return;
  out->set("");
  if (date == nullptr) return;
  out->format("%d%02d%02d_%02d%02d%02d", date->year, date->month, date->day, date->hour,
              date->minute, date->second);
}

RUFT_STRING* get_byte_size_string(int bytes) {
  RUFT_STRING* out = new_temp_string();
  if (bytes <= 0) {
    out->set("0 byte");
  } else if (bytes < 1024) {
    out->format("%d bytes", bytes);
  } else if (bytes < 1048576) {
    out->format("%.2f KB", bytes / 1024.0);
  } else if (bytes / 1048576.0 < 1024.0) {
    out->format("%.2f MB", bytes / 1048576.0);
  } else {
    out->format("%.2f GB", bytes / 1073741824.0);
  }
  return out;
}

int parse_money_text(RUFT_STRING* text) {
  if (text == nullptr || text->is_empty()) return 0;
  std::string s = text->c_str();
  auto remove_all = [&s](const char* what) {
    const size_t n = std::strlen(what);
    if (n == 0) return;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, n);
  };
  remove_all("$");
  const char* symbol = utility_services.currency_symbol ? utility_services.currency_symbol() : nullptr;
  if (symbol != nullptr) remove_all(symbol);
  remove_all(",");
  remove_all("/");
  remove_all(".");
  text->set(s.c_str());
  return std::atoi(s.c_str());
}

void get_games_behind_string(RUFT_STRING* out, double games) {
  if (out == nullptr) return;
  out->set("");
  if (games == 0.0) {
    out->set("-");
    return;
  }
  if (games < 0) out->append("+");
  const double magnitude = std::fabs(games);
  if (magnitude >= 1.0) out->append_format("%d", static_cast<int>(magnitude));
  if (magnitude != std::floor(magnitude)) out->append("\xBD");  // Latin-1 one half
}

void make_random_string(int length, RUFT_STRING* out) {
  if (out == nullptr) return;
  std::string s;
  // The alphabet holds 69 characters; a draw of 0..69 would pick its
  // terminator and cut the string short.
  const int last = static_cast<int>(std::strlen(RANDOM_STRING_ALPHABET)) - 1;
  RNG* rng = get_thread_rng();
  for (int i = 0; i < length; ++i) s.push_back(RANDOM_STRING_ALPHABET[rng->uniform(0, last)]);
  out->set(s.c_str());
}

void sha1_hex(const char* text, RUFT_STRING* out) {
  if (out == nullptr) return;
  HASH_KIT hash;
  hash.set_algorithm("sha1");
  hash.set_encoding("hex");
  if (!hash.hash_string(text != nullptr ? text : "", out)) out->set("");
}

bool is_allowed_name_char(unsigned ch) {
  if (ch < 128 && std::isalnum(static_cast<int>(ch))) return true;
  return ch != 0 && ch < 128 && std::strchr(" !#$%'()+-.;=@[]_{}~", static_cast<int>(ch)) != nullptr;
}

bool list_contains_string(const std::vector<RUFT_STRING>& list, const RUFT_STRING& text) {
  for (const RUFT_STRING& item : list)
    if (std::strcmp(item.c_str(), text.c_str()) == 0) return true;
  return false;
}

int find_unescaped_quote(const char* text, unsigned from) {
  if (text == nullptr) return -1;
  bool in_run = false;
  for (unsigned i = 0; text[i] != 0; ++i) {
    const char c = text[i];
    if (c == RUN_MARKER) {
      in_run = !in_run;
      continue;
    }
    if (in_run || i < from || c != '"') continue;
    if (i == 0 || text[i - 1] != '\\') return static_cast<int>(i);
  }
  return -1;
}

void kit_string_round_trip(const char* text, RUFT_STRING* out) {
  if (out == nullptr) return;
  if (text == nullptr) {
    out->set("");
    return;
  }
  KIT_STRING kit;
  kit.set(text);
  out->set(kit.get());
}

RUFT_STRING get_pending_storyline_text() {
  TRACE_LOCK lock;
  return storyline_pending();
}

void sl_trace(const CALENDAR_DATE* date, const char* where, const char* text, const char* extra1,
              const char* extra2, const char* extra3, const char* extra4) {
  if (!storyline_trace_on) return;
  if (where == nullptr || text == nullptr) {
    show_system_message("Error", "sl_trace - missing parameter!");
    return;
  }
  TRACE_LOCK lock;
  RUFT_STRING line;
  if (date != nullptr) {
    line.set(date->format(14, true, nullptr));
    line.append(" ");
  }
  line.append(where);
  line.append(" - ");
  line.append(text);
  for (const char* extra : {extra1, extra2, extra3, extra4}) {
    if (extra == nullptr) continue;
    line.append(" ");
    line.append(extra);
  }
  RUFT_STRING& pending = storyline_pending();
  DEBUG_STREAM* channel = storyline_trace_channel;
  if (channel == nullptr) {
    pending.append(line);
    pending.append("\n");
    return;
  }
  if (!channel->has_flag(DSF_WRITE_TO_FILE)) return;
  if (!pending.is_empty()) {
    channel->write(STORYLINE_SOURCE, __LINE__, pending.c_str(), false);
    pending.clear();
  }
  channel->write(STORYLINE_SOURCE, __LINE__, line.c_str(), true);
}
