// Date and time texts: the everyday date text, weekday and month names, the
// reader of date texts and the UTC-offset text of a time zone.
//
// The layouts themselves are CALENDAR_DATE::format (calendar_date.h). Every
// user word goes through translate() with text type 1 and the translator
// comment that belongs to it. Results live in the calling thread's scratch
// (thread_scratch.h): copy what you keep.
#pragma once

#include "calendar_date.h"
#include "ruft_string.h"
#include "ruft_types.h"

// The interface language: 0 not chosen, 1 English, 2 Korean, 3 Spanish,
// 4 Japanese, 5 Chinese (the LANGUAGE_ values of translation.h). Set on the
// application thread at start-up, before any worker exists.
extern int32 language;
// Korean, Japanese and Chinese write the day as a number with a suffix.
bool is_east_asian_language(int32 lang);

// Relation of a date to today, day fields only (the time of day does not
// count); an unset date is always DATE_RELATION_NONE.
enum : int32 {
  DATE_RELATION_NONE = 0,
  DATE_RELATION_TODAY = 1,
  DATE_RELATION_YESTERDAY = 2,
  DATE_RELATION_TOMORROW = 3
};
int get_date_relation(const CALENDAR_DATE& date, const CALENDAR_DATE& today);

// "" when the date is null or unset, or while there is no worker pool; else
// date->format(code, true, calling thread's scratch).
const char* get_date_string(const CALENDAR_DATE* date, int code);
// The weekday: long form "Sunday" ..., short form "Sun" ...; "-" for an
// unset date. A temporary string.
RUFT_STRING* get_weekday_string(const CALENDAR_DATE* date, bool long_form);
// n modulo 7: 1 Sunday ... 6 Friday, 0 Saturday; "" for a negative n that is
// not a multiple of 7. A temporary string.
RUFT_STRING* get_weekday_name(int n);
// "January" ... / "Jan" ... translated; "-" outside 1-12.
const char* get_month_string(int month, bool long_form);
// Reads a date (and time) by the text's length and separators: YYYY-MM-DD,
// DD.MM.YYYY, YYYY-M-DD, YYYY-MM-D, YYYY-M-D, YYYYMMDD, YYYYMMDDhhmmss and the
// 19- or 25-character date-and-time forms. The date is cleared first; true
// for every text of length 8, 9, 10, 14, 19 or 25 (even when no layout
// matched and the date stays all zero), false otherwise.
bool parse_date_string(CALENDAR_DATE* date, const RUFT_STRING& text);
// "UTC+5", "UTC+5.50", "UTC-3.50", "UTC+0"; "" outside -14..14. A temporary
// string.
RUFT_STRING* get_utc_offset_string(float hours);
