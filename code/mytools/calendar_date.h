// CALENDAR_DATE: the date, with an optional time of day, of every saved
// record, event, schedule entry, contract, mail and log line.
//
// A date is "set" when day, month and year are all above 0; any of them at 0
// (or below) makes the whole date unset. The setters normalise bad input
// instead of failing (see each one). Stored form: seven bytes, day, month,
// year (16 bits, device byte order), hour, minute, second; no version byte.
#pragma once

#include <ctime>

#include "data_device.h"
#include "ruft_types.h"

struct THREAD_SCRATCH;

class CALENDAR_DATE : public DATA_DEVICE_CLIENT {
 public:
  // Today from the local clock; time of day 00:00:00.
  CALENDAR_DATE();
  // Seconds since 1 January 1970, converted in UTC (all six fields through
  // set_date_time).
  explicit CALENDAR_DATE(uint32 seconds_since_1970);
  // day, month, year through set; time of day 00:00:00.
  CALENDAR_DATE(int day, int month, int year);
  ~CALENDAR_DATE() override = default;
  CALENDAR_DATE(const CALENDAR_DATE&) = default;
  CALENDAR_DATE& operator=(const CALENDAR_DATE&) = default;

  // ---- Setting
  // Month outside 1-12 -> 0, negative 16-bit year -> 0, day <= 0 or beyond the
  // month's length -> 0 (unset). The time of day is not touched.
  void set(int day, int month, int year);
  // Month and year as in set; a bad day becomes 1; hour >= 24, minute or
  // second >= 60 (compared as unsigned bytes) become 0.
  void set_date_time(int day, int month, int year, int hour, int minute, int second);
  // Month and year as in set; a day outside the new month becomes 1.
  void set_month_year(int month, int year);
  // Year as in set; a day outside the month in the new year becomes 0.
  void set_year(int year);
  // All six fields from the local clock.
  void set_to_now();
  // t in local time; with_time: all six fields, else only the date (null t:
  // nothing changes).
  void set_from_time(const time_t* t, bool with_time);

  // ---- Stored form (seven bytes). Reading normalises through
  // set_date_time, except that a stored day of 0 stays 0 (unset).
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // ---- State
  bool is_set() const { return day > 0 && month > 0 && year > 0; }

  // ---- Arithmetic and comparison (an unset date is left alone or answers 0)
  // n days forward (backward for negative n); the time of day stays.
  CALENDAR_DATE& add_days(int n);
  CALENDAR_DATE& subtract_days(int n);
  // n minutes forward (n <= 0: nothing); seconds are not touched.
  void add_minutes(int n);
  // Strict ordering by year, month, day, then time of day (raw fields).
  bool is_later_than(const CALENDAR_DATE& other) const;
  bool is_earlier_than(const CALENDAR_DATE& other) const;
  // Whole days from other to this, time of day counted, rounded toward minus
  // infinity; 0 when either date is unset.
  int get_days_since(const CALENDAR_DATE& other) const;
  // Whole years from this date to other (an age when this is a birth date);
  // never below 0; 0 when either date is unset.
  int get_years_since(const CALENDAR_DATE& other) const;
  // Days from this date's last anniversary (at 00:00:00) up to on; 0 when the
  // anniversary does not exist (29 February in a common year).
  int get_days_since_anniversary(const CALENDAR_DATE& on) const;
  // 1-366; 0 when day, month or year is 0.
  int get_day_of_year() const;

  // ---- Texts (date_texts.cpp)
  // The date by layout code (low 8 bits); unless absolute, or code 12 or 13,
  // today, yesterday and tomorrow are written in relative form. The result
  // is the next rotating buffer of scratch (null: the calling thread's).
  const char* format(int code, bool absolute, THREAD_SCRATCH* scratch) const;
  // The translated "Sun" ... "Sat" of weekday 1-7 (1 = Sunday) in a rotating
  // buffer of the calling thread; "-" outside 1-7.
  static const char* get_weekday_abbreviation(int weekday);

  int16 year = 0;
  int8 day = 0;
  int8 month = 0;
  int8 hour = 0;
  int8 minute = 0;
  int8 second = 0;
};

// Length of month in year: 31, 28/29, 31, 30 ...; 29 for February of a
// Gregorian leap year above 0; 31 for any month outside 1-12.
int days_in_month(int month, int year);
// Weekday 1 (Sunday) to 7 (Saturday); note the argument order.
int get_weekday(int year, int day, int month);
// Weeks counted from the first Monday of d's year (0 before it, or for a year
// of 0 or below, or for null d).
int get_week_of_year(const CALENDAR_DATE* d);
