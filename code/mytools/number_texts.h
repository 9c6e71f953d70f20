// Number and value texts: plain and fixed-decimal numbers, batting-average
// decimals without the leading zero, grouped integers, money rounding and
// spans of days or seconds in words.
//
// Results live in the calling thread's scratch (thread_scratch.h): a rotating
// buffer stays valid for 15 further buffers on that thread, a temporary
// string until its ring comes round. Copy what you keep.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

struct THREAD_SCRATCH;

// The next rotating text buffer of scratch (null: the calling thread's).
char* take_scratch_buffer(THREAD_SCRATCH* scratch);

// ---- Scalar formatters (value by pointer; null gives "")
const char* get_short_string(const int16* value);           // "%hd"
const char* get_ushort_string(const uint16* value);         // "%hu"
const char* get_int_string(const int32* value);             // "%d"
const char* get_int64_string(const int64* value);           // "%lld"
const char* get_uint_string(const uint32* value);           // "%u"
const char* get_uchar_string(const uint8* value);           // "%hu"
const char* get_char_string(const int8* value);             // "%hd"
const char* get_double_string_0(const double* value);       // "%.f"
const char* get_double_string_16(const double* value);      // "%.16f"
const char* get_double_string_4(const double* value);       // "%.4f"
const char* get_double_string_3(const double* value);       // "%.3f"
const char* get_double_string_2(const double* value);       // "%.2f"
const char* get_double_string_1(const double* value);       // "%.1f"
// As above, but a value in [0, 1) loses its leading "0" (.325).
const char* get_average_string_4(const double* value);
const char* get_average_string(const double* value);        // three decimals
const char* get_average_string_2(const double* value);
const char* get_average_string_1(const double* value);

// ---- Other formatters
// A temporary string holding the decimal text of n.
RUFT_STRING* get_temp_string_of_int(int n);
// "%.*lf" of x; for every precision but 1 and 2 a first "0" is dropped
// (0.3 at 3 gives .300; 0 at 0 gives ""). A temporary string.
RUFT_STRING* get_double_string(int precision, double x);
// 1234567 -> "1,234,567", -1000 -> "-1,000".
RUFT_STRING get_grouped_int_string(int n);
// Money: raised to the next multiple of a size-dependent step (finer: a fifth
// of it). Never above 2147483647.
int round_to_nice_amount(int amount, bool finer);
// Prices: two significant digits below 0.01, then steps of 0.01, 0.05, 0.1,
// 0.25 and 1 by size; 0.01 for zero, negative or not-a-number prices.
double round_to_nice_price(double x);
// Nearest multiple of a size-dependent step (5 ... 1,000); a positive n never
// gives 0. Never above 2147483647.
int round_to_nice_number(int n);
// A span of days in words ("2-3 weeks", "One Week", "1 mth"). A temporary
// string.
RUFT_STRING* get_duration_string(int days, bool capitalised, bool short_form);
// The number of days get_duration_string describes.
int round_duration_days(int days);
// "1d 0h 0m 1s", "1h 2m 3s", "5m 0s", "60s" in the next rotating buffer of
// scratch (null: the calling thread's).
const char* get_seconds_duration_string(int seconds, THREAD_SCRATCH* scratch);
