// CALENDAR_DATE: setters, stored form, day arithmetic and comparisons.

#include "calendar_date.h"

#include <algorithm>

#include "data_fields.h"

namespace {

constexpr int SECONDS_PER_DAY = 24 * 3600;

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int normalised_month(int month) { return (month < 1 || month > 12) ? 0 : month; }
int normalised_year(int year) { return static_cast<int16>(year) < 0 ? 0 : static_cast<int16>(year); }

int seconds_of_day(const CALENDAR_DATE& d) { return d.hour * 3600 + d.minute * 60 + d.second; }

// Days before 1 January of year (from the year-1 epoch of the Gregorian
// calendar), plus the day of the year: a running day number for differences.
int64 day_number(const CALENDAR_DATE& d)
{
  int64 y = d.year - 1;
  int64 before_year = y * 365 + y / 4 - y / 100 + y / 400;
  int64 before_month = 0;
  for (int m = 1; m < d.month; m++) before_month += days_in_month(m, d.year);
  return before_year + before_month + d.day;
}

void local_time_of(time_t t, struct tm* out)
{
  if (localtime_r(&t, out) == nullptr) *out = tm{};
}

}  // namespace

int days_in_month(int month, int year)
{
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  if (month == 2 && year > 0 && is_leap_year(year)) return 29;
  return lengths[month - 1];
}

int get_weekday(int year, int day, int month)
{
  static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int offset = (month >= 1 && month <= 12) ? offsets[month - 1] : 0;
  int y = (month == 1 || month == 2) ? year - 1 : year;
  int w = (y + y / 4 - y / 100 + y / 400 + offset + day) % 7;
  if (w < 0) w += 7;  // years before 1 would otherwise give negative weekdays
  return w + 1;
}

int get_week_of_year(const CALENDAR_DATE* d)
{
  if (d == nullptr || d->year <= 0) return 0;
  CALENDAR_DATE monday(1, 1, d->year);
  while (get_weekday(monday.year, monday.day, monday.month) - 1 != 1) monday.add_days(1);
  if (monday.is_later_than(*d)) return 0;
  return (d->get_day_of_year() - monday.get_day_of_year()) / 7 + 1;
}

// ---------------------------------------------------------------------------
// Construction and setting

CALENDAR_DATE::CALENDAR_DATE()
{
  struct tm now;
  local_time_of(time(nullptr), &now);
  set(now.tm_mday, now.tm_mon + 1, now.tm_year + 1900);
}

CALENDAR_DATE::CALENDAR_DATE(uint32 seconds_since_1970)
{
  time_t t = static_cast<time_t>(seconds_since_1970);
  struct tm utc;
  if (gmtime_r(&t, &utc) == nullptr) utc = tm{};
  set_date_time(utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                utc.tm_sec);
}

CALENDAR_DATE::CALENDAR_DATE(int day_in, int month_in, int year_in) { set(day_in, month_in, year_in); }

void CALENDAR_DATE::set(int day_in, int month_in, int year_in)
{
  month = static_cast<int8>(normalised_month(month_in));
  year = static_cast<int16>(normalised_year(year_in));
  day = (day_in <= 0 || day_in > days_in_month(month, year)) ? 0 : static_cast<int8>(day_in);
}

void CALENDAR_DATE::set_date_time(int day_in, int month_in, int year_in, int hour_in,
                                  int minute_in, int second_in)
{
  month = static_cast<int8>(normalised_month(month_in));
  year = static_cast<int16>(normalised_year(year_in));
  day = (day_in <= 0 || day_in > days_in_month(month, year)) ? 1 : static_cast<int8>(day_in);
  hour = static_cast<uint8>(hour_in) >= 24 ? 0 : static_cast<int8>(hour_in);
  minute = static_cast<uint8>(minute_in) >= 60 ? 0 : static_cast<int8>(minute_in);
  second = static_cast<uint8>(second_in) >= 60 ? 0 : static_cast<int8>(second_in);
}

void CALENDAR_DATE::set_month_year(int month_in, int year_in)
{
  month = static_cast<int8>(normalised_month(month_in));
  year = static_cast<int16>(normalised_year(year_in));
  if (day <= 0 || day > days_in_month(month, year)) day = 1;
}

void CALENDAR_DATE::set_year(int year_in)
{
  year = static_cast<int16>(normalised_year(year_in));
  if (day <= 0 || day > days_in_month(month, year)) day = 0;
}

void CALENDAR_DATE::set_to_now()
{
  time_t t = time(nullptr);
  set_from_time(&t, true);
}

void CALENDAR_DATE::set_from_time(const time_t* t, bool with_time)
{
  if (t == nullptr) return;
  struct tm local;
  local_time_of(*t, &local);
  if (with_time)
    set_date_time(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour,
                  local.tm_min, local.tm_sec);
  else
    set(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

// ---------------------------------------------------------------------------
// Stored form

namespace {

// The stored form: day and month bytes, int16 year, hour, minute and second bytes.
struct STORED_DATE {
  int8 day = 0, month = 0, hour = 0, minute = 0, second = 0;
  int16 year = 0;
};

bool transfer_stored_date(DATA_DEVICE* device, bool writing, STORED_DATE& d)
{
  DATA_FIELDS f(device, writing);
  f.u8(d.day).u8(d.month).i16(d.year).u8(d.hour).u8(d.minute).u8(d.second);
  return f.ok();
}

}  // namespace

bool CALENDAR_DATE::get_from_data_device(DATA_DEVICE* device)
{
  STORED_DATE d;
  if (device == nullptr || !transfer_stored_date(device, false, d)) return false;
  set_date_time(d.day, d.month, d.year, d.hour, d.minute, d.second);
  // A stored unset day stays unset: set_date_time would make it day 1, and
  // with a month and year stored that would turn an unset date into a set one.
  if (d.day <= 0) day = 0;
  return true;
}

bool CALENDAR_DATE::put_to_data_device(DATA_DEVICE* device)
{
  if (device == nullptr) return false;
  STORED_DATE d;
  d.day = static_cast<int8>(day);
  d.month = static_cast<int8>(month);
  d.year = year;
  d.hour = static_cast<int8>(hour);
  d.minute = static_cast<int8>(minute);
  d.second = static_cast<int8>(second);
  return transfer_stored_date(device, true, d);
}

// ---------------------------------------------------------------------------
// Arithmetic and comparison

CALENDAR_DATE& CALENDAR_DATE::add_days(int n)
{
  if (!is_set() || n == 0) return *this;
  // Whole runs within a month at once; the result is that of stepping one
  // day at a time.
  int64 left = n > 0 ? int64(n) : -int64(n);
  int d = day, m = month, y = year;
  if (n > 0) {
    while (left > 0) {
      int length = days_in_month(m, y);
      if (d >= length) {
        d = 1;
        if (++m > 12) {
          m = 1;
          if (y >= 32767) {  // beyond the year field: the date becomes unset
            y = 0;
            break;
          }
          y++;
        }
        left--;
      } else {
        int64 step = std::min<int64>(left, length - d);
        d += static_cast<int>(step);
        left -= step;
      }
    }
  } else {
    while (left > 0) {
      if (d > 1) {
        int64 step = std::min<int64>(left, d - 1);
        d -= static_cast<int>(step);
        left -= step;
      } else {
        if (--m < 1) {
          m = 12;
          y--;
        }
        d = days_in_month(m, y);
        left--;
        if (y <= 0) break;  // before year 1: the date has become unset
      }
    }
  }
  day = static_cast<int8>(d);
  month = static_cast<int8>(m);
  year = static_cast<int16>(y);
  return *this;
}

CALENDAR_DATE& CALENDAR_DATE::subtract_days(int n)
{
  if (n == INT32_MIN) {  // -n does not exist as an int
    add_days(INT32_MAX);
    return add_days(1);
  }
  return add_days(-n);
}

void CALENDAR_DATE::add_minutes(int n)
{
  if (n <= 0 || !is_set()) return;
  int64 minutes = int64(minute) + n;
  int64 hours = int64(hour) + minutes / 60;
  minute = static_cast<int8>(minutes % 60);
  hour = static_cast<int8>(hours % 24);
  int64 days = hours / 24;
  while (days > 0) {
    int step = static_cast<int>(std::min<int64>(days, INT32_MAX));
    add_days(step);
    days -= step;
  }
}

bool CALENDAR_DATE::is_later_than(const CALENDAR_DATE& other) const
{
  if (year != other.year) return year > other.year;
  if (month != other.month) return month > other.month;
  if (day != other.day) return day > other.day;
  return seconds_of_day(*this) > seconds_of_day(other);
}

bool CALENDAR_DATE::is_earlier_than(const CALENDAR_DATE& other) const
{
  if (year != other.year) return year < other.year;
  if (month != other.month) return month < other.month;
  if (day != other.day) return day < other.day;
  return seconds_of_day(*this) < seconds_of_day(other);
}

int CALENDAR_DATE::get_days_since(const CALENDAR_DATE& other) const
{
  if (!is_set() || !other.is_set()) return 0;
  int64 seconds = (day_number(*this) - day_number(other)) * SECONDS_PER_DAY +
                  seconds_of_day(*this) - seconds_of_day(other);
  int64 days = seconds / SECONDS_PER_DAY;
  if (seconds % SECONDS_PER_DAY != 0 && seconds < 0) days--;  // toward minus infinity
  return static_cast<int>(days);
}

int CALENDAR_DATE::get_years_since(const CALENDAR_DATE& other) const
{
  if (!is_set() || !other.is_set()) return 0;
  int years = other.year - year;
  if (other.month < month || (other.month == month && other.day < day)) years--;
  return static_cast<int16>(std::max(years, 0));
}

int CALENDAR_DATE::get_days_since_anniversary(const CALENDAR_DATE& on) const
{
  CALENDAR_DATE anniversary(day, month, year + get_years_since(on));
  return static_cast<int16>(on.get_days_since(anniversary));
}

int CALENDAR_DATE::get_day_of_year() const
{
  if (day == 0 || month == 0 || year == 0) return 0;
  int total = day;
  for (int m = 1; m < month; m++) total += days_in_month(m, year);
  return total;
}
