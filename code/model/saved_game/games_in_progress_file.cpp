// games_in_progress.dat: the transfers its writer and its reader share, and
// the writer of the body.
#include "games_in_progress_file.h"

#include <vector>

#include "database_save_io.h"
#include "load_services.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "world.h"

void transfer_rts_state(RECORD_FIELDS& f, WORLD& w)
{
  f.u8(w.rts_running).i32(w.rts_speed).i32(w.rts_resume_speed).i32(w.rts_clock).i32(w.rts_value_4);
  f.date(w.rts_target_date);
}

void transfer_game_in_progress_entry(RECORD_FIELDS& f, GAME_IN_PROGRESS_ENTRY& entry)
{
  f.i32(entry.scheduled_game_id).i32(entry.park_id).u8(entry.start_option);
}

void transfer_live_ticker_item(RECORD_FIELDS& f, LIVE_TICKER_ITEM& item)
{
  f.text(item.text);
  for (int16& value : item.values_a)
    f.i16(value);
  f.i32(item.values_b[0]).i32(item.values_b[1]).i16(item.value_c).u8(item.flag).i32(item.value_d);
}

namespace {

struct KEPT_GAME {
  GAME* game;
  GAME_IN_PROGRESS_ENTRY entry;
};

// The games to write: those the engine describes whose scheduled game
// stands at its place in the world's schedule (the reader finds it there).
std::vector<KEPT_GAME> games_to_write(WORLD& w)
{
  std::vector<KEPT_GAME> kept;
  if (!load_services.describe_game_in_progress || !load_services.write_game_in_progress)
    return kept;
  for (int i = 0; i < w.games_in_progress.count; ++i) {
    auto* game = static_cast<GAME*>(w.games_in_progress.get(i));
    SCHEDULED_GAME* scheduled = nullptr;
    KEPT_GAME item{game, {}};
    if (!game ||
        !load_services.describe_game_in_progress(game, &scheduled, &item.entry.park_id, &item.entry.start_option) ||
        !scheduled || scheduled->game_id < 1 || scheduled->game_id > w.scheduled_games.count ||
        w.scheduled_games.get(scheduled->game_id - 1) != scheduled)
      continue;
    item.entry.scheduled_game_id = scheduled->game_id;
    scheduled->in_progress = true;
    kept.push_back(item);
  }
  return kept;
}

}  // namespace

bool write_games_in_progress(WORLD& w, DATA_DEVICE* device)
{
  RECORD_FIELDS f(device, true);
  transfer_rts_state(f, w);
  bool ok = f.ok();
  if (ok) {
    if (w.games_in_progress_mutex)
      lock_mutex(w.games_in_progress_mutex);
    std::vector<KEPT_GAME> games = games_to_write(w);
    int32 count = static_cast<int32>(games.size());
    ok = f.i32(count).ok();
    for (KEPT_GAME& item : games) {
      transfer_game_in_progress_entry(f, item.entry);
      ok = ok && f.ok() && load_services.write_game_in_progress(item.game, device);
    }
    if (w.games_in_progress_mutex)
      unlock_mutex(w.games_in_progress_mutex);
  }
  int32 items = w.live_ticker.count;
  ok = ok && f.i32(items).ok();
  for (int i = 0; ok && i < items; ++i) {
    auto* item = static_cast<LIVE_TICKER_ITEM*>(w.live_ticker.get(i));
    if (!item)
      return false;
    transfer_live_ticker_item(f, *item);
    ok = f.ok();
  }
  return ok;
}
