// Number and value texts.

#include "number_texts.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "thread_scratch.h"
#include "translation.h"

char* take_scratch_buffer(THREAD_SCRATCH* scratch)
{
  if (scratch == nullptr) return get_temp_buffer();
  int a = scratch->next_buffer;
  if (a < 0 || a >= TEMP_BUFFER_COUNT) a = 0;
  scratch->next_buffer = (a + 1) % TEMP_BUFFER_COUNT;
  return scratch->buffers[a];
}

namespace {

const char* tr(const char* text) { return translate(TEXT_TYPE_INTERFACE, text, nullptr); }

template <typename... ARGS>
const char* print(const char* format, ARGS... args)
{
  char* buffer = get_temp_buffer();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  snprintf(buffer, TEMP_BUFFER_SIZE, format, args...);
#pragma GCC diagnostic pop
  return buffer;
}

// A value in [0, 1) printed without its leading "0"; others as they are.
const char* print_average(const char* format, double value)
{
  char local[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  snprintf(local, sizeof(local), format, value);
#pragma GCC diagnostic pop
  const char* text = local;
  if (value >= 0.0 && value < 1.0 && local[0] == '0') text = local + 1;
  char* buffer = get_temp_buffer();
  snprintf(buffer, TEMP_BUFFER_SIZE, "%s", text);
  return buffer;
}

// Rounding half away from zero.
double round_half_away(double x) { return std::round(x); }

int clamp_to_int(int64 value)
{
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// Scalar formatters

const char* get_short_string(const int16* value) { return value ? print("%hd", *value) : ""; }
const char* get_ushort_string(const uint16* value) { return value ? print("%hu", *value) : ""; }
const char* get_int_string(const int32* value) { return value ? print("%d", *value) : ""; }
const char* get_int64_string(const int64* value)
{
  return value ? print("%lld", static_cast<long long>(*value)) : "";
}
const char* get_uint_string(const uint32* value) { return value ? print("%u", *value) : ""; }
const char* get_uchar_string(const uint8* value)
{
  return value ? print("%hu", static_cast<unsigned short>(*value)) : "";
}
const char* get_char_string(const int8* value)
{
  return value ? print("%hd", static_cast<short>(*value)) : "";
}
const char* get_double_string_0(const double* value) { return value ? print("%.f", *value) : ""; }
const char* get_double_string_16(const double* value) { return value ? print("%.16f", *value) : ""; }
const char* get_double_string_4(const double* value) { return value ? print("%.4f", *value) : ""; }
const char* get_double_string_3(const double* value) { return value ? print("%.3f", *value) : ""; }
const char* get_double_string_2(const double* value) { return value ? print("%.2f", *value) : ""; }
const char* get_double_string_1(const double* value) { return value ? print("%.1f", *value) : ""; }
const char* get_average_string_4(const double* value)
{
  return value ? print_average("%.4f", *value) : "";
}
const char* get_average_string(const double* value) { return value ? print_average("%.3f", *value) : ""; }
const char* get_average_string_2(const double* value)
{
  return value ? print_average("%.2f", *value) : "";
}
const char* get_average_string_1(const double* value)
{
  return value ? print_average("%.1f", *value) : "";
}

// ---------------------------------------------------------------------------
// Other formatters

RUFT_STRING* get_temp_string_of_int(int n)
{
  RUFT_STRING* out = new_temp_string();
  out->format("%d", n);
  return out;
}

RUFT_STRING* get_double_string(int precision, double x)
{
  char* buffer = get_temp_buffer();
  snprintf(buffer, TEMP_BUFFER_SIZE, "%.*lf", precision, x);
  const char* text = buffer;
  if (precision != 1 && precision != 2 && buffer[0] == '0') text = buffer + 1;
  RUFT_STRING* out = new_temp_string();
  out->set(text);
  return out;
}

RUFT_STRING get_grouped_int_string(int n)
{
  char digits[128];
  int64 magnitude = n < 0 ? -int64(n) : int64(n);
  int count = snprintf(digits, sizeof(digits), "%lld", static_cast<long long>(magnitude));
  if (count < 0 || count > 100) return RUFT_STRING("#ERROR");
  char grouped[200];
  int length = 0;
  if (n < 0) grouped[length++] = '-';
  for (int i = 0; i < count; i++) {
    if (i > 0 && (count - i) % 3 == 0) grouped[length++] = ',';
    grouped[length++] = digits[i];
  }
  grouped[length] = 0;
  return RUFT_STRING(grouped);
}

int round_to_nice_amount(int amount, bool finer)
{
  static const struct {
    int above;
    int step;
  } steps[] = {{1000000000, 10000000}, {500000000, 5000000}, {100000000, 10000000},
               {50000000, 5000000},    {30000000, 2500000},  {15000000, 1000000},
               {5000000, 500000},      {2000000, 200000},    {1000000, 100000},
               {500000, 50000},        {100000, 10000},      {50000, 5000},
               {10000, 1000},          {5000, 500},          {1000, 100},
               {500, 50},              {100, 10}};
  if (amount == 0) return 0;
  int step = 1;
  for (const auto& row : steps) {
    if (amount > row.above) {
      step = finer ? row.step / 5 : row.step;
      break;
    }
  }
  if (amount % step == 0) return amount;
  // The next multiple may lie beyond the int range for the largest amounts.
  return clamp_to_int(int64(step) * (amount / step + 1));
}

double round_to_nice_price(double x)
{
  if (!(x > 0.0)) return 0.01;  // also not-a-number
  if (x < 0.01) {
    double factor = 1.0;
    double scaled = x;
    while (scaled < 10.0) {
      scaled *= 10.0;
      factor *= 10.0;
    }
    return round_half_away(scaled) / factor;
  }
  if (x < 1.0) return round_half_away(x * 100.0) / 100.0;
  if (x < 5.0) return round_half_away(x * 20.0) / 20.0;
  if (x < 15.0) return round_half_away(x * 10.0) / 10.0;
  if (x < 40.0) return round_half_away(x * 4.0) / 4.0;
  return round_half_away(x);
}

int round_to_nice_number(int n)
{
  int step = n <= 49 ? 5
             : n <= 99 ? 10
             : n <= 249 ? 25
             : n <= 749 ? 50
             : n <= 1499 ? 100
             : n <= 4999 ? 500
                         : 1000;
  int64 quotient = static_cast<int64>(round_half_away(double(n) / step));
  if (quotient == 0 && n > 0) return step;
  int64 result = quotient * step;
  // Near the top of the int range the nearest multiple may not exist as an
  // int: take the one below.
  if (result > INT_MAX) result -= step;
  if (result < INT_MIN) result += step;
  return static_cast<int>(result);
}

RUFT_STRING* get_duration_string(int days, bool capitalised, bool short_form)
{
  RUFT_STRING* out = new_temp_string();
  if (days == 0) {
    out->set(short_form ? "-" : tr(capitalised ? "No Days" : "no days"));
  } else if (days == 1) {
    out->set(tr(capitalised ? "1 Day" : "1 day"));
  } else if (days == 1000) {
    out->set("?");
  } else if (days < 0 || days <= 5) {
    out->format("%d", days);
    out->append(tr(capitalised ? " Days" : " days"));
  } else if (days <= 9) {
    out->set(short_form ? "1 wk" : tr(capitalised ? "One Week" : "one week"));
  } else if (days <= 60) {
    int r = days % 7;
    int w = days / 7;
    if (r == 3 || r == 4)
      out->format("%d-%d", w, w + 1);
    else if (r == 5 || r == 6)
      out->format("%d", w + 1);
    else
      out->format("%d", w);
    out->append(short_form ? " wk" : tr(capitalised ? " Weeks" : " weeks"));
  } else {
    int m = days / 30;
    int r = (days - 60) % 30;
    if (r <= 10)
      out->format("%d", m);
    else if (r <= 20)
      out->format("%d-%d", m, m + 1);
    else
      out->format("%d", m + 1);
    out->append(short_form ? " mth" : tr(capitalised ? " Months" : " months"));
  }
  return out;
}

int round_duration_days(int days)
{
  if (days == 1000) return 32767;
  if (days < 7) return days;
  if (days > 60) {
    int r = (days - 60) % 30;
    if (r <= 10) return (days / 30) * 30;
    if (r <= 20) return days - days % 30 + 15;
    return clamp_to_int(int64(days) - days % 30 + 30);
  }
  int r = days % 7;
  int base = days - r;
  if (r == 3 || r == 4) return base + 3;
  if (r == 5 || r == 6) return base + 7;
  if (days <= 13) return 7;
  return base;
}

const char* get_seconds_duration_string(int seconds, THREAD_SCRATCH* scratch)
{
  char* buffer = take_scratch_buffer(scratch);
  if (seconds > 86400)
    snprintf(buffer, TEMP_BUFFER_SIZE, "%dd %dh %dm %ds", seconds / 86400, (seconds / 3600) % 24,
             (seconds / 60) % 60, seconds % 60);
  else if (seconds > 3600)
    snprintf(buffer, TEMP_BUFFER_SIZE, "%dh %dm %ds", seconds / 3600, (seconds / 60) % 60,
             seconds % 60);
  else if (seconds <= 60)
    snprintf(buffer, TEMP_BUFFER_SIZE, "%ds", seconds);
  else
    snprintf(buffer, TEMP_BUFFER_SIZE, "%dm %ds", seconds / 60, seconds % 60);
  return buffer;
}
