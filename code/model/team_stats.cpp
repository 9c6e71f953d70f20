#include "team_stats.h"

#include "database_save_io.h"
#include "team.h"

namespace {

bool transfer_team_stats(TEAM_STATS_STRUCT& s, RECORD_FIELDS& f, int32 version)
{
  f.record(s.batting).record(s.pitching).record(s.bullpen_pitching).record(s.starting_pitching);
  f.record(s.fielding);
  f.i16(s.g).i16(s.w).i16(s.l).i16(s.pos).f64(s.pct).f64(s.gb).i16(s.streak).i16(s.magic_number);
  if (version >= TEAM_STATS_VERSION_STANDINGS)
    f.u8(s.clinch_status).u8(s.race_deficit).u8(s.aux_standing_byte);
  if (version >= TEAM_STATS_VERSION_TIES) f.i16(s.t);
  return f.ok();
}

bool transfer_game_result(GAME_RESULT& r, RECORD_FIELDS& f, int32 version)
{
  f.u8(r.day).u8(r.month).i32(r.opponent_id).u8(r.runs_scored).u8(r.runs_allowed).u8(r.home);
  if (version >= GAME_RESULT_VERSION_LEAGUE) f.i32(r.league_id);
  return f.ok();
}

}  // namespace

// ---- TEAM_STATS_STRUCT

bool TEAM_STATS_STRUCT::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, team_current_version);
}

bool TEAM_STATS_STRUCT::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, TEAM_VERSION);
}

DEFINE_RECORD_TRANSFER_VERSION_IO(TEAM_STATS_STRUCT, transfer_team_stats)

void TEAM_STATS_STRUCT::reset() { *this = TEAM_STATS_STRUCT(); }

void TEAM_SEASON_VIEW::clear()
{
  batting = BATTING_STATS();
  pitching = PITCHING_STATS();
  fielding = FIELDING_STATS();
  standings.clear();
}

// ---- GAME_RESULT

bool GAME_RESULT::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, team_current_version);
}

bool GAME_RESULT::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, TEAM_VERSION);
}

DEFINE_RECORD_TRANSFER_VERSION_IO(GAME_RESULT, transfer_game_result)

// ---- TEAM: statistics, results and record book

namespace {

int32 resolve_stats_league(const TEAM* team, int32 league_id)
{
  if (league_id != 0) return league_id;
  return team->league_id != 0 ? team->league_id : team->fallback_league_id;
}

// The line handed out for leagues a team has no line of; built on first use.
const TEAM_STATS_STRUCT& shared_empty_team_stats()
{
  static const TEAM_STATS_STRUCT empty;
  return empty;
}

}  // namespace

const TEAM_STATS_STRUCT& TEAM::get_team_stats(int32 league_id) const
{
  auto it = team_stats.find(resolve_stats_league(this, league_id));
  return it != team_stats.end() ? it->second : shared_empty_team_stats();
}

TEAM_STATS_STRUCT& TEAM::add_team_stats(int32 league_id)
{
  return team_stats[resolve_stats_league(this, league_id)];
}

void TEAM::add_game_result(const GAME_RESULT& result)
{
  auto* copy = new GAME_RESULT(result);
  if (!game_results.add(copy)) delete copy;
}

GAME_RESULT* TEAM::get_game_result(int index) const
{
  return static_cast<GAME_RESULT*>(game_results.get(index));
}

void TEAM::clear_game_results(int32 league_id)
{
  int kept = 0;
  for (int i = 0; i < game_results.count; ++i) {
    auto* result = static_cast<GAME_RESULT*>(game_results.items[i]);
    if (league_id == 0 || result->league_id == league_id)
      delete result;
    else
      game_results.items[kept++] = result;
  }
  game_results.count = kept;
}
