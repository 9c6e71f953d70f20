// League structure records, the league mutexes, and the draft, playoff and
// derby records the league holds.
#include "league.h"

#include <cstdio>

#include "database_save_io.h"
#include "ruft_thread.h"
#include "record_transfer.h"

HR_DERBY_PREFERENCES hr_derby_preferences;
int32 default_league_colour = 0x1E3C78;
int32 default_league_text_colour = 0xFFFFFF;
void (*league_clear_manager_ballots)(DATABASE* db, int32 league_id) = nullptr;
void (*league_remove_player_references)(TEAM* team, int32 player_id) = nullptr;
bool card_mode_game = false;

// ---------------------------------------------------------------------------
// Structure

bool DIVISION::has_team(int32 team_id) const
{
  for (int32 id : team_ids)
    if (id == team_id)
      return true;
  return false;
}

SUB_LEAGUE::~SUB_LEAGUE()
{
  clear_divisions();
}

DIVISION* SUB_LEAGUE::add_division()
{
  auto* division = new DIVISION();
  if (!divisions.add(division)) {
    delete division;
    return nullptr;
  }
  return division;
}

void SUB_LEAGUE::clear_divisions()
{
  for (int i = 0; i < divisions.count; ++i)
    delete static_cast<DIVISION*>(divisions.get(i));
  divisions.delete_all();
}

SUB_LEAGUE* LEAGUE::add_sub_league()
{
  auto* sub_league = new SUB_LEAGUE();
  if (!sub_leagues.add(sub_league)) {
    delete sub_league;
    return nullptr;
  }
  return sub_league;
}

LEAGUE_HISTORY* LEAGUE::get_history(int year) const
{
  auto it = history.find(year);
  return it == history.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------
// Mutexes

RUFT_MUTEX* league_data_mutex()
{
  static RUFT_MUTEX* const mutex = create_mutex(true);
  return mutex;
}

RUFT_MUTEX* league_mutex(const LEAGUE* league)
{
  return league && league->mutex ? league->mutex : league_data_mutex();
}

LEAGUE_LOCK::LEAGUE_LOCK(const LEAGUE* league) : mutex_(league_mutex(league))
{
  lock_mutex(mutex_);
}

LEAGUE_LOCK::~LEAGUE_LOCK()
{
  unlock_mutex(mutex_);
}

// ---------------------------------------------------------------------------
// Draft and derby records: the members the league uses so far.

namespace {
void transfer_draft(DRAFT& d, RECORD_FIELDS& f)
{
  f.i32(d.draft_type).i32(d.following).i32(d.league_id).i32(d.association_id);
}
}  // namespace

RECORD_IO_FROM_FIELDS_FLAGGED(DRAFT, transfer_draft)

bool HR_DERBY::get_from_data_device(DATA_DEVICE* device)
{
  return device != nullptr;
}

bool HR_DERBY::put_to_data_device(DATA_DEVICE* device)
{
  return device != nullptr;
}

