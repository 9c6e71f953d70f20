#include "record_book.h"

#include <algorithm>
#include <cmath>

#include "database.h"
#include "database_save_io.h"
#include "debug_tools/debug_stream.h"
#include "league.h"
#include "number_texts.h"
#include "player.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "world.h"

namespace {

// Statistic codes of rows 0-10 (and again of rows 11-21).
constexpr int kRowStatCodes[CAREER_RECORD_BOOK::STAT_COUNT] = {505, 510, 511, 512, 517, 516,
                                                               515, 513, 603, 625, 607};

int compare_values(int64 a, int64 b) { return a > b ? -1 : (a < b ? 1 : 0); }

// Date then time of day, later first.
int compare_dates(const CALENDAR_DATE& a, const CALENDAR_DATE& b)
{
  const int64 ka = ((int64(a.year) * 13 + a.month) * 32 + a.day);
  const int64 kb = ((int64(b.year) * 13 + b.month) * 32 + b.day);
  if (int c = compare_values(ka, kb)) return c;
  const int64 ta = (int64(a.hour) * 60 + a.minute) * 60 + a.second;
  const int64 tb = (int64(b.hour) * 60 + b.minute) * 60 + b.second;
  return compare_values(ta, tb);
}

int round_half_away_from_zero(double x)
{
  const double r = std::round(x);
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

}  // namespace

DEBUG_STREAM& team_records_channel()
{
  static DEBUG_STREAM channel("VARO Team Records");
  return channel;
}

// ---- RECORD_ENTRY

namespace {
void transfer_record_entry(RECORD_ENTRY& e, RECORD_FIELDS& f)
{
  f.date(e.date).i32(e.player_id).i32(e.team_id).i32(e.extra).i16(e.value);
}
}  // namespace

bool RECORD_ENTRY::get_from_data_device(DATA_DEVICE* device)
{
  return run_record_transfer(*this, device, false, transfer_record_entry);
}

bool RECORD_ENTRY::put_to_data_device(DATA_DEVICE* device) const
{
  RECORD_ENTRY stored(*this);  // the writer takes a record it may pass on as a whole
  return run_record_transfer(stored, device, true, transfer_record_entry);
}

int compare_record_entries(const RECORD_ENTRY* a, const RECORD_ENTRY* b, bool descending)
{
  int c = compare_values(a->value, b->value);
  if (c == 0) c = compare_dates(a->date, b->date);
  if (c == 0) c = compare_values(a->player_id, b->player_id);
  if (c == 0) c = compare_values(a->extra, b->extra);
  return descending ? -c : c;
}

int compare_record_entries_callback(const void* a, const void* b, void*)
{
  return compare_record_entries(static_cast<const RECORD_ENTRY*>(a),
                                static_cast<const RECORD_ENTRY*>(b), false);
}

void sort_record_entries(PTRARRAY* entries)
{
  if (entries->count > 1) entries->sort(compare_record_entries_callback, nullptr);
}

void delete_record_entries(PTRARRAY* entries)
{
  for (int i = 0; i < entries->count; ++i)
    delete static_cast<RECORD_ENTRY*>(entries->items[i]);
  entries->count = 0;
  entries->delete_all();
}

// ---- CAREER_RECORD_BOOK

CAREER_RECORD_BOOK::CAREER_RECORD_BOOK() : mutex(create_mutex(false)) {}

CAREER_RECORD_BOOK::~CAREER_RECORD_BOOK()
{
  clear();
  if (mutex) destroy_mutex(mutex);
}

int CAREER_RECORD_BOOK::row_stat_code(int row)
{
  if (row < 0 || row >= ROW_COUNT) return 0;
  return kRowStatCodes[row % STAT_COUNT];
}

int CAREER_RECORD_BOOK::row_capacity(int row)
{
  if (row < 0 || row >= ROW_COUNT) return 0;
  return row < STAT_COUNT ? SEASON_ROW_CAPACITY : CAREER_ROW_CAPACITY;
}

int CAREER_RECORD_BOOK::count(int row) const
{
  return row >= 0 && row < ROW_COUNT ? rows[row].count : 0;
}

RECORD_ENTRY* CAREER_RECORD_BOOK::get(int row, int index) const
{
  if (row < 0 || row >= ROW_COUNT) return nullptr;
  return static_cast<RECORD_ENTRY*>(rows[row].get(index));
}

void CAREER_RECORD_BOOK::clear()
{
  for (PTRARRAY& row : rows) delete_record_entries(&row);
}

bool CAREER_RECORD_BOOK::get_from_data_device(DATA_DEVICE* device)
{
  for (PTRARRAY& row : rows) {
    int32 n = 0;
    if (!device->get_32bit(n)) return false;
    if (!device->can_hold(n, 1)) {
      format_message(&team_records_channel(), "CAREER_RECORD_BOOK: count %d does not fit the data", n);
      device->set_error(true);
      return false;
    }
    for (int32 i = 0; i < n; ++i) {
      auto* entry = new RECORD_ENTRY;
      if (!entry->get_from_data_device(device)) {
        delete entry;
        sort_record_entries(&row);
        return false;
      }
      if (!row.add(entry)) {
        delete entry;
        device->set_error(true);
        return false;
      }
    }
    sort_record_entries(&row);
  }
  return true;
}

bool CAREER_RECORD_BOOK::put_to_data_device(DATA_DEVICE* device)
{
  for (PTRARRAY& row : rows) {
    if (!device->put_32bit(row.count)) return false;
    for (int i = 0; i < row.count; ++i)
      if (!static_cast<RECORD_ENTRY*>(row.items[i])->put_to_data_device(device)) return false;
  }
  return true;
}

bool CAREER_RECORD_BOOK::add_mark(int row, const RECORD_ENTRY& mark)
{
  if (row < 0 || row >= ROW_COUNT || !mutex) return false;
  lock();
  PTRARRAY& list = rows[row];
  auto* entry = new RECORD_ENTRY(mark);
  bool kept = false;
  if (list.add(entry)) {
    sort_record_entries(&list);
    const int capacity = row_capacity(row);
    while (list.count > capacity) {
      auto* last = static_cast<RECORD_ENTRY*>(list.items[list.count - 1]);
      list.remove_at(list.count - 1);
      delete last;
    }
    kept = list.index_of(entry) >= 0;
  } else {
    delete entry;
  }
  unlock();
  return kept;
}

bool CAREER_RECORD_BOOK::check_record(int32 player_id, int32 team_id, int row, int value, int season_year,
                                      int history_seasons, const CALENDAR_DATE& now, uint8* position, bool* tie,
                                      int32* other_id, bool* news)
{
  if (position) *position = 0;
  if (tie) *tie = false;
  if (other_id) *other_id = 0;
  if (news) *news = false;
  if (row < 0 || row >= ROW_COUNT || !mutex) return false;
  const bool season = row < STAT_COUNT;
  const int capacity = row_capacity(row);
  // Values live in 16 bits; a larger total is kept at the limit.
  const int16 stored = static_cast<int16>(std::clamp(value, -32768, 32767));
  auto at_index = [](const PTRARRAY& list, int i) { return static_cast<RECORD_ENTRY*>(list.items[i]); };

  lock();
  PTRARRAY& list = rows[row];
  if (list.count >= capacity && stored < at_index(list, list.count - 1)->value) {
    unlock();
    return false;
  }
  RECORD_ENTRY* entry = nullptr;
  int old_position = 0;
  bool tied_before = false;
  for (int i = 0; i < list.count && !entry; ++i) {
    RECORD_ENTRY* e = at_index(list, i);
    if (e->player_id != player_id || (season && e->date.year < season_year)) continue;
    entry = e;
    old_position = i + 1;
    tied_before = i + 1 < list.count && at_index(list, i + 1)->value == e->value;
  }
  if (!entry) {
    entry = new RECORD_ENTRY;
    if (!list.add(entry)) {
      delete entry;
      unlock();
      return false;
    }
    entry->player_id = player_id;
  }
  entry->team_id = team_id;
  entry->value = stored;
  entry->date = now;
  sort_record_entries(&list);

  const int at = list.index_of(entry);
  const bool kept = at >= 0 && at < capacity;
  const int new_position = at + 1;
  bool tie_now = false;
  int32 below = 0;
  bool is_news = false;
  if (kept) {
    if (at + 1 < list.count) {
      const RECORD_ENTRY* next = at_index(list, at + 1);
      tie_now = next->value == entry->value;
      below = next->player_id;
    }
    if (new_position == 1 && tied_before && list.count >= 2) {
      const RECORD_ENTRY* second = at_index(list, 1);
      is_news = second->player_id != player_id && second->date.year != entry->date.year &&
                history_seasons >= (season ? 1 : 5);
    }
  }
  while (list.count > capacity) {
    RECORD_ENTRY* last = at_index(list, list.count - 1);
    list.remove_at(list.count - 1);
    delete last;
  }
  unlock();

  if (!kept) return false;
  if (position) *position = static_cast<uint8>(std::min(new_position, 255));
  if (tie) *tie = tie_now;
  if (other_id) *other_id = below;
  if (news) *news = is_news;
  const bool moved_up = old_position > new_position;
  return value >= 5 && (moved_up || tied_before) && history_seasons >= (season ? 1 : 5);
}

void CAREER_RECORD_BOOK::lock() const
{
  if (mutex) lock_mutex(mutex);
}

void CAREER_RECORD_BOOK::unlock() const
{
  if (mutex) unlock_mutex(mutex);
}

// ---- RECORD_BOOK

namespace {

// News-line bars by category.
constexpr int kNewsBars[RECORD_BOOK::CATEGORY_COUNT] = {7, 4, 3, 2, 1, 2, 6, 4, 3, 4, 7, 11};

}  // namespace

RECORD_BOOK::RECORD_BOOK() : mutex(create_mutex(false)) {}

RECORD_BOOK::~RECORD_BOOK()
{
  clear();
  if (mutex) destroy_mutex(mutex);
}

void RECORD_BOOK::init()
{
  clear();
  league_id = 0;
}

void RECORD_BOOK::clear()
{
  for (PTRARRAY& list : lists) delete_record_entries(&list);
}

PTRARRAY* RECORD_BOOK::get_list(int category, int list)
{
  if (category < 0 || category >= CATEGORY_COUNT || list < 0 || list >= LIST_COUNT) return nullptr;
  return &lists[category * LIST_COUNT + list];
}

const PTRARRAY* RECORD_BOOK::get_list(int category, int list) const
{
  return const_cast<RECORD_BOOK*>(this)->get_list(category, list);
}

int RECORD_BOOK::count(int category, int list) const
{
  const PTRARRAY* entries = get_list(category, list);
  return entries ? entries->count : 0;
}

RECORD_BOOK_ENTRY* RECORD_BOOK::get(int category, int list, int index) const
{
  const PTRARRAY* entries = get_list(category, list);
  return entries ? static_cast<RECORD_BOOK_ENTRY*>(entries->get(index)) : nullptr;
}

bool RECORD_BOOK::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, league_current_version);
}

bool RECORD_BOOK::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, LEAGUE_SAVE_VERSION);
}

bool RECORD_BOOK::read_version(DATA_DEVICE* device, int32 league_version)
{
  if (!device->get_32bit(league_id)) return transfer_result(device, false);
  if (league_version <= RECORD_BOOK_VERSION_LISTS) return true;
  for (int category = 0; category < STORED_CATEGORY_COUNT; ++category) {
    for (int list = 0; list < LIST_COUNT; ++list) {
      PTRARRAY* kept = category < CATEGORY_COUNT ? &lists[category * LIST_COUNT + list] : nullptr;
      int32 n = 0;
      if (!device->get_32bit(n)) return transfer_result(device, false);
      if (!device->can_hold(n, 1)) {
        format_message(&team_records_channel(), "RECORD_BOOK: count %d does not fit the data", n);
        return transfer_result(device, false);
      }
      for (int32 i = 0; i < n; ++i) {
        auto* entry = new RECORD_BOOK_ENTRY;
        if (!entry->get_from_data_device(device)) {
          delete entry;
          if (kept) sort_record_entries(kept);
          return transfer_result(device, false);
        }
        if (!kept) {
          delete entry;  // categories past 11 are read and dropped
        } else if (!kept->add(entry)) {
          delete entry;
          return transfer_result(device, false);
        }
      }
      if (kept) sort_record_entries(kept);
    }
  }
  return true;
}

bool RECORD_BOOK::write_version(DATA_DEVICE* device, int32 league_version)
{
  if (!device->put_32bit(league_id)) return transfer_result(device, false);
  if (league_version <= RECORD_BOOK_VERSION_LISTS) return true;
  for (int category = 0; category < STORED_CATEGORY_COUNT; ++category) {
    for (int list = 0; list < LIST_COUNT; ++list) {
      if (category >= CATEGORY_COUNT) {
        if (!device->put_32bit(0)) return transfer_result(device, false);
        continue;
      }
      const PTRARRAY& entries = lists[category * LIST_COUNT + list];
      if (!device->put_32bit(entries.count)) return transfer_result(device, false);
      for (int i = 0; i < entries.count; ++i)
        if (!static_cast<const RECORD_BOOK_ENTRY*>(entries.items[i])->put_to_data_device(device))
          return transfer_result(device, false);
    }
  }
  return true;
}

int RECORD_BOOK::list_for_game(int game_type, int innings)
{
  const bool long_game = innings > 9;
  switch (game_type) {
    case GT_REGULAR:
    case GT_TOURNAMENT:
      return long_game ? 1 : 0;
    case GT_PLAYOFF:
    case GT_TOURNAMENT_PLAYOFF:
      return long_game ? 3 : 2;
    default:
      return -1;
  }
}

int RECORD_BOOK::news_bar(int category)
{
  return category >= 0 && category < CATEGORY_COUNT ? kNewsBars[category] : 0;
}

bool RECORD_BOOK::enter_game_value(const PLAYER* player, int category, int value,
                                   const SCHEDULED_GAME* game, bool* is_record, bool* is_tie)
{
  if (is_record) *is_record = false;
  if (is_tie) *is_tie = false;
  if (!player) return false;
  RECORD_GAME_INFO info;
  if (game) {
    info.game_id = game->game_id;
    info.game_type = game->game_type;
    info.innings = game->innings;
  }
  CALENDAR_DATE today(0, 0, 0);
  if (current_database && current_database->world) today = current_database->world->current_date;
  return enter_game_value(player->id, player->team_id, category, value, game ? &info : nullptr,
                          today, is_record, is_tie);
}

bool RECORD_BOOK::enter_game_value(int32 player_id, int32 team_id, int category, int value,
                                   const RECORD_GAME_INFO* game, const CALENDAR_DATE& date,
                                   bool* is_record, bool* is_tie)
{
  if (is_record) *is_record = false;
  if (is_tie) *is_tie = false;
  if (category < 0 || category >= CATEGORY_COUNT) return false;
  const int list_index = game ? list_for_game(game->game_type, game->innings) : 0;
  if (list_index < 0) return false;
  const int32 game_id = game ? game->game_id : 0;
  // Values live in 16 bits; a larger one is kept at the limit.
  const int16 stored = static_cast<int16>(value > 32767 ? 32767 : (value < -32768 ? -32768 : value));

  if (!mutex) {
    format_message(&team_records_channel(), "RECORD_BOOK: no lock, value not entered");
    return false;
  }
  lock_mutex(mutex);
  PTRARRAY& list = lists[category * LIST_COUNT + list_index];
  bool record = false;
  bool tie = false;
  if (list.count >= LIST_CAPACITY) {
    auto* last = static_cast<RECORD_BOOK_ENTRY*>(list.get(list.count - 1));
    if (!last || stored < last->value) {
      unlock_mutex(mutex);
      return false;
    }
  }
  RECORD_BOOK_ENTRY* entry = nullptr;
  for (int i = 0; i < list.count && !entry; ++i) {
    auto* e = static_cast<RECORD_BOOK_ENTRY*>(list.items[i]);
    if (e->player_id == player_id && e->game_id == game_id) entry = e;
  }
  if (!entry) {
    entry = new RECORD_BOOK_ENTRY;
    if (!list.add(entry)) {
      delete entry;
      unlock_mutex(mutex);
      return false;
    }
    entry->player_id = player_id;
    entry->game_id = game_id;
  }
  entry->team_id = team_id;
  entry->value = stored;
  entry->date = date;
  sort_record_entries(&list);

  const int at = list.index_of(entry);
  auto* first = static_cast<RECORD_BOOK_ENTRY*>(list.items[0]);
  if (at == 0) {
    record = true;
    tie = list.count > 1 && static_cast<RECORD_BOOK_ENTRY*>(list.items[1])->value == entry->value;
  } else if (first->value == entry->value) {
    record = tie = true;
  }
  while (list.count > LIST_CAPACITY) {
    auto* dropped = static_cast<RECORD_BOOK_ENTRY*>(list.items[list.count - 1]);
    list.remove_at(list.count - 1);
    delete dropped;
  }
  unlock_mutex(mutex);

  if (is_record) *is_record = record;
  if (is_tie) *is_tie = tie;
  if (!record) return false;
  if (category == 0 && tie) return false;
  return value > news_bar(category);
}

// ---- qualifying minimum

int record_minimum_for(int stat_code, int mode, int history_seasons, int games_per_team)
{
  const double factor = std::clamp((std::max(history_seasons, 0) + 1) * 0.25, 1.0, 6.0);
  const int games = std::max(games_per_team, 0);
  const int span = round_half_away_from_zero(factor * games);
  if (stat_code >= 500 && stat_code <= 549)
    return std::max(round_to_nice_number(round_half_away_from_zero(span * 3.1)),
                    round_half_away_from_zero(games * 3.1));
  const int base = std::max(round_to_nice_number(span), games);
  if (stat_code >= 600 && stat_code <= 685) return base;
  const double f = mode == 1 ? 1.0 : 4.0;
  return std::max(round_to_nice_number(round_half_away_from_zero(base * f)), 4 * games);
}

int LEAGUE::get_record_minimum(int stat_code, int mode) const
{
  return record_minimum_for(stat_code, mode, static_cast<int>(history.size()),
                            rules_schedule_games_per_team);
}
