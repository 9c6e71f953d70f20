// League structure records, the league mutexes, and the draft, playoff and
// derby records the league holds.
#include "league.h"

#include <cstdio>

#include "database_save_io.h"
#include "ruft_thread.h"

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
// Draft, playoff and derby records: the members the league uses so far.

bool DRAFT::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS f(device, false);
  f.i32(draft_type).i32(following).i32(league_id).i32(association_id);
  return f.ok();
}

bool DRAFT::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS f(device, true);
  f.i32(draft_type).i32(following).i32(league_id).i32(association_id);
  return f.ok();
}

PLAYOFFS_STRUCT::~PLAYOFFS_STRUCT()
{
  clear_contents();
  for (int i = 0; i < rounds.count; ++i)
    delete static_cast<PLAYOFF_ROUND*>(rounds.get(i));
  rounds.delete_all();
  series.delete_all();
  qualifiers.delete_all();
}

PLAYOFF_ROUND* PLAYOFFS_STRUCT::get_round(int index)
{
  if (index < 0)
    return nullptr;
  while (rounds.count <= index) {
    auto* round_settings = new PLAYOFF_ROUND();
    if (auto* last = static_cast<PLAYOFF_ROUND*>(rounds.get(rounds.count - 1))) {
      round_settings->best_of = last->best_of;
      round_settings->mode = last->mode;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Round %d", rounds.count + 1);
    round_settings->name.set(text);
    std::snprintf(text, sizeof text, "R%d", rounds.count + 1);
    round_settings->abbr.set(text);
    if (!rounds.add(round_settings)) {
      delete round_settings;
      return nullptr;
    }
  }
  return static_cast<PLAYOFF_ROUND*>(rounds.get(index));
}

void PLAYOFFS_STRUCT::clear_contents()
{
  for (int i = 0; i < series.count; ++i)
    delete static_cast<PLAYOFF_SERIES*>(series.get(i));
  series.remove_all();
  for (int i = 0; i < qualifiers.count; ++i)
    delete static_cast<PLAYOFF_QUALIFIER*>(qualifiers.get(i));
  qualifiers.remove_all();
  round = 0;
}

namespace {
void transfer_playoff_flags(PLAYOFFS_STRUCT& p, RECORD_FIELDS& f)
{
  f.u8(p.max_round).u8(p.play_off_mode).u8(p.round).u8(p.num_wild_cards).u8(p.split_season);
  f.i32(p.winner).u8(p.allstar_winner_homefield).u8(p.use_custom).u8(p.reseed);
  f.u8(p.wc_seeded_last).u8(p.seeding_mode).u8(p.qualifier_mode).u8(p.stagger);
  f.u8(p.tiebreakers).u8(p.fixed_start_dates);
}
}  // namespace

bool PLAYOFFS_STRUCT::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS f(device, true);
  transfer_playoff_flags(*this, f);
  int32 count = rounds.count;
  f.i32(count);
  for (int i = 0; i < rounds.count && f.ok(); ++i) {
    auto* r = static_cast<PLAYOFF_ROUND*>(rounds.get(i));
    f.u8(r->best_of).u8(r->mode).text(r->name).text(r->abbr);
  }
  count = series.count;
  f.i32(count);
  for (int i = 0; i < series.count && f.ok(); ++i) {
    auto* s = static_cast<PLAYOFF_SERIES*>(series.get(i));
    f.i32(s->team_id0).i32(s->team_id1).i32(s->winner).u8(s->finished).u8(s->best_of);
    f.u8(s->played).u8(s->round);
  }
  count = qualifiers.count;
  f.i32(count);
  for (int i = 0; i < qualifiers.count && f.ok(); ++i) {
    auto* q = static_cast<PLAYOFF_QUALIFIER*>(qualifiers.get(i));
    f.i32(q->league_id).i32(q->team_id).u8(q->bye);
  }
  return f.ok();
}

bool PLAYOFFS_STRUCT::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS f(device, false);
  transfer_playoff_flags(*this, f);
  int32 count = 0;
  f.i32(count);
  for (int i = 0; i < count && f.ok(); ++i) {
    auto* r = new PLAYOFF_ROUND();
    f.u8(r->best_of).u8(r->mode).text(r->name).text(r->abbr);
    if (!f.ok() || !rounds.add(r)) {
      delete r;
      return false;
    }
  }
  count = 0;
  f.i32(count);
  for (int i = 0; i < count && f.ok(); ++i) {
    auto* s = new PLAYOFF_SERIES();
    f.i32(s->team_id0).i32(s->team_id1).i32(s->winner).u8(s->finished).u8(s->best_of);
    f.u8(s->played).u8(s->round);
    if (!f.ok() || !series.add(s)) {
      delete s;
      return false;
    }
  }
  count = 0;
  f.i32(count);
  for (int i = 0; i < count && f.ok(); ++i) {
    auto* q = new PLAYOFF_QUALIFIER();
    f.i32(q->league_id).i32(q->team_id).u8(q->bye);
    if (!f.ok() || !qualifiers.add(q)) {
      delete q;
      return false;
    }
  }
  return f.ok();
}

bool HR_DERBY::get_from_data_device(DATA_DEVICE* device)
{
  return device != nullptr;
}

bool HR_DERBY::put_to_data_device(DATA_DEVICE* device)
{
  return device != nullptr;
}

