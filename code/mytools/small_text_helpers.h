// Time, number and small text helpers: game start times with their time
// zone, dates from day/month/year or the clock, time stamps for file names,
// byte sizes, money amounts typed by the user, games-behind values, random
// strings, SHA-1 digests, the name-entry character filter, a few text
// scanners and the storyline trace.
//
// Texts come back in the calling thread's temporary strings unless a
// RUFT_STRING is passed in.
#pragma once

#include <ctime>
#include <vector>

#include "ruft_string.h"
#include "ruft_types.h"

class CALENDAR_DATE;
class DEBUG_STREAM;

// The alphabet of make_random_string (69 characters).
extern const char* const RANDOM_STRING_ALPHABET;

// "JST" (9), "EET" (2), "CET" (1), "GMT" (0), "VET" (-4.5), "ET" (-5),
// "CT" (-6), "MT" (-7), "PT" (-8), "AT" (-9); "" for any other offset.
const char* get_time_zone_name(float offset_hours);
// A start time hours * 100 + minutes as "7:05 PM", followed (unless
// without_zone, and when a world is loaded) by a blank and the world's zone.
RUFT_STRING* get_game_time_string(int hhmm, bool without_zone);
// The local calendar date and time of day of a system time.
void set_date_from_time(time_t seconds, CALENDAR_DATE* date);
// out = the date in layout 2; "" when the day, month or year is not valid.
void make_date_text(RUFT_STRING* out, int day, int month, int year);
// out = today (local clock) in layout format.
void get_today_string(RUFT_STRING* out, int format);
// out = "YYYYMMDD_HHMMSS" of the date (2024-05-07 13:05:09 gives
// "20240507_130509").
void get_date_time_stamp(RUFT_STRING* out, const CALENDAR_DATE* date);
// "0 byte", "N bytes", "N.NN KB", "N.NN MB" or "N.NN GB" (not translated).
RUFT_STRING* get_byte_size_string(int bytes);
// Removes "$", the open game's currency symbol, ",", "/" and "." from text in
// place and returns atoi of the rest; 0 for an empty text.
int parse_money_text(RUFT_STRING* text);
// "-" for 0; "+" before a lead; the whole games; the half sign (Latin-1 189)
// for a half game: 2.5 gives "2½", -0.5 "+½", -3 "+3".
void get_games_behind_string(RUFT_STRING* out, double games);
// out = length characters drawn uniformly from RANDOM_STRING_ALPHABET; "" for
// length <= 0.
void make_random_string(int length, RUFT_STRING* out);
// out = the SHA-1 digest of the text's UTF-8 bytes as 40 upper-case hex
// digits (null counts as empty).
void sha1_hex(const char* text, RUFT_STRING* out);
// Letters, digits, blank and ! # $ % ' ( ) + - . ; = @ [ ] _ { } ~.
bool is_allowed_name_char(unsigned ch);
// An element equals text (case-sensitive).
bool list_contains_string(const std::vector<RUFT_STRING>& list, const RUFT_STRING& text);
// Position of the first '"' at or after from outside escape runs and not
// preceded by a backslash; -1 when none.
int find_unescaped_quote(const char* text, unsigned from);
// out = the text stored into and read back from the kit's string object ("" for null).
void kit_string_round_trip(const char* text, RUFT_STRING* out);

// ---- Storyline trace

// Switched on by the start-up keys; the channel start-up opens ("storyline_trace"),
// null before that (lines wait in a buffer meanwhile).
extern bool storyline_trace_on;
extern DEBUG_STREAM* storyline_trace_channel;
// Lines written while no channel existed, not yet flushed ("" when none).
RUFT_STRING get_pending_storyline_text();
// "<date layout 14> <where> - <text> <extra>..." to the storyline channel.
void sl_trace(const CALENDAR_DATE* date, const char* where, const char* text,
              const char* extra1 = nullptr, const char* extra2 = nullptr,
              const char* extra3 = nullptr, const char* extra4 = nullptr);
