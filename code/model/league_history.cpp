#include "league_history.h"

#include <cmath>

#include "database.h"
#include "database_save_io.h"
#include "debug_tools/debug_stream.h"
#include "league_records.h"
#include "league.h"
#include "team.h"
#include "team_history.h"
#include "world.h"

namespace {

// League record versions at which the history's saved form grew.
constexpr int32 HISTORY_VERSION_EXTRA_FIELDING = 24;
constexpr int32 HISTORY_VERSION_BALLOT = 91;
constexpr int32 HISTORY_VERSION_OFFENSE_AWARDS = 96;
constexpr int32 HISTORY_VERSION_ALL_STARS_50 = 102;
constexpr int32 HISTORY_VERSION_ROUND_COUNT = 120;
constexpr int32 HISTORY_VERSION_ROUND_ABBR = 121;
constexpr int32 HISTORY_VERSION_PLAYOFF_RECORD = 134;
constexpr int32 HISTORY_VERSION_ALLSTAR_HOST = 190;
constexpr int32 HISTORY_VERSION_GAMES_PER_TEAM = 205;
constexpr int OLD_FIXED_ROUNDS = 50;

void delete_sub_leagues(PTRARRAY& list)
{
  for (int i = 0; i < list.count; ++i)
    delete static_cast<SUB_LEAGUE*>(list.get(i));
  list.delete_all();
}

// The playoff layout of league records before the structure had its own
// saved form.
bool transfer_old_playoffs(PLAYOFFS_STRUCT& p, RECORD_FIELDS& f, int32 version)
{
  const bool writing = f.is_writing();
  if (version >= HISTORY_VERSION_ROUND_COUNT) {
    int32 rounds = p.rounds.count;
    transfer_count(f, rounds);
    for (int i = 0; i < rounds && f.ok(); ++i) {
      PLAYOFF_ROUND* r = writing ? static_cast<PLAYOFF_ROUND*>(p.rounds.get(i)) : p.get_round(i);
      if (!r)
        return false;
      f.u8(r->best_of).text(r->name);
      if (version >= HISTORY_VERSION_ROUND_ABBR)
        f.text(r->abbr);
    }
  } else {
    // Always 50 rounds: the best-of bytes, then the names. Rounds the
    // structure lacks are written as the defaults get_round would make.
    PLAYOFF_ROUND defaults[OLD_FIXED_ROUNDS];
    auto round_at = [&](int i) -> PLAYOFF_ROUND* {
      if (!writing)
        return p.get_round(i);
      if (auto* r = static_cast<PLAYOFF_ROUND*>(p.rounds.get(i)))
        return r;
      defaults[i].name.format("Round %d", i + 1);
      return &defaults[i];
    };
    for (int i = 0; i < OLD_FIXED_ROUNDS && f.ok(); ++i) {
      PLAYOFF_ROUND* r = round_at(i);
      if (!r)
        return false;
      f.u8(r->best_of);
    }
    for (int i = 0; i < OLD_FIXED_ROUNDS && f.ok(); ++i)
      f.text(round_at(i)->name);
  }
  f.i16(p.max_round).i16(p.play_off_mode).i16(p.round).i16(p.num_wild_cards);
  int32 allstar_winner = p.allstar_winner;
  f.u8(p.split_season).i32(p.winner).i32(allstar_winner).u8(p.allstar_winner_homefield);
  p.allstar_winner = static_cast<uint8>(allstar_winner);
  int32 fixtures = p.fixtures.count;
  transfer_count(f, fixtures);
  for (int i = 0; i < fixtures && f.ok(); ++i) {
    PLAYOFF_FIXTURE scratch;
    PLAYOFF_FIXTURE* s = writing ? p.get_fixture(i) : &scratch;
    f.u8(s->best_of).u8(s->finished).u8(s->played).u8(s->result0).u8(s->result1).u8(s->round);
    f.i32(s->team_id0).i32(s->team_id1).i32(s->winner);
    if (!writing && f.ok()) {
      auto* kept = new PLAYOFF_FIXTURE(scratch);
      if (!p.fixtures.add(kept)) {
        delete kept;
        return false;
      }
    }
  }
  return f.ok();
}

}  // namespace

namespace {
class FAILED_STEP : public DATA_DEVICE_CLIENT {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override { return fail(device); }
  bool put_to_data_device(DATA_DEVICE* device) override { return fail(device); }

 private:
  static bool fail(DATA_DEVICE* device)
  {
    device->set_error(true);
    return false;
  }
};
}  // namespace

void stop_fields(RECORD_FIELDS& fields)
{
  FAILED_STEP step;
  fields.record(step);
}

RECORD_FIELDS& transfer_count(RECORD_FIELDS& fields, int32& count)
{
  const bool was_ok = fields.ok();
  if (!fields.list_count(count).ok() && was_ok && !fields.is_writing()) {
    format_message(&league_io_channel(), "league record: list count %d does not fit the data",
                   count);
    count = 0;
  }
  return fields;
}

// ---------------------------------------------------------------------------
// Sub-leagues and divisions

bool write_sub_league(RECORD_FIELDS& f, SUB_LEAGUE& s)
{
  int32 divisions = s.divisions.count;
  f.i32(s.sub_league_id).text(s.abbr).text(s.name).i32(s.gender).u8(s.designated_hitter);
  transfer_count(f, divisions);
  for (int d = 0; d < divisions && f.ok(); ++d) {
    DIVISION* division = s.get_division(d);
    int32 teams = static_cast<int32>(division->team_ids.size());
    f.i32(division->division_id).text(division->name).i32(division->gender);
    transfer_count(f, teams);
    for (int32& team_id : division->team_ids)
      f.i32(team_id);
  }
  return f.ok();
}

SUB_LEAGUE* read_sub_league(RECORD_FIELDS& f)
{
  auto* s = new SUB_LEAGUE();
  int32 divisions = 0;
  f.i32(s->sub_league_id).text(s->abbr).text(s->name).i32(s->gender).u8(s->designated_hitter);
  transfer_count(f, divisions);
  for (int d = 0; d < divisions && f.ok(); ++d) {
    auto* division = new DIVISION();
    int32 teams = 0;
    f.i32(division->division_id).text(division->name).i32(division->gender);
    transfer_count(f, teams);
    for (int t = 0; t < teams && f.ok(); ++t) {
      int32 team_id = 0;
      if (f.i32(team_id).ok())
        division->team_ids.push_back(team_id);
    }
    if (!f.ok() || !s->divisions.add(division)) {
      delete division;
      break;
    }
  }
  if (!f.ok() || s->divisions.count != divisions) {
    delete s;
    return nullptr;
  }
  return s;
}

bool write_sub_league_list(RECORD_FIELDS& f, const PTRARRAY& list)
{
  int32 count = list.count;
  transfer_count(f, count);
  for (int i = 0; i < count && f.ok(); ++i)
    write_sub_league(f, *static_cast<SUB_LEAGUE*>(list.get(i)));
  return f.ok();
}

bool read_sub_league_list(RECORD_FIELDS& f, PTRARRAY& list)
{
  int32 count = 0;
  transfer_count(f, count);
  for (int i = 0; i < count && f.ok(); ++i) {
    SUB_LEAGUE* s = read_sub_league(f);
    if (!s)
      return false;
    if (!list.add(s)) {
      delete s;
      return false;
    }
  }
  return f.ok();
}

// ---------------------------------------------------------------------------
// LEAGUE_HISTORY

LEAGUE_HISTORY::LEAGUE_HISTORY(int league) : league_id(league), playoffs(new PLAYOFFS_STRUCT())
{
  if (league == 0)
    return;
  LEAGUE* source = nullptr;
  if (current_database && current_database->world)
    source = current_database->world->get_league(league);
  if (!source) {
    format_message(&league_io_channel(), "LEAGUE_HISTORY: league %d does not exist; structure left empty", league);
    return;
  }
  for (int i = 0; i < source->sub_leagues.count; ++i) {
    const SUB_LEAGUE* from = source->get_sub_league(i);
    auto* s = new SUB_LEAGUE();
    s->sub_league_id = from->sub_league_id;
    s->name = from->name;
    s->abbr = from->abbr;
    s->gender = from->gender;
    s->designated_hitter = from->designated_hitter;
    for (int d = 0; d < from->divisions.count; ++d) {
      const DIVISION* division = from->get_division(d);
      DIVISION* copy = s->add_division();
      if (!copy)
        break;
      copy->division_id = division->division_id;
      copy->name = division->name;
      copy->gender = division->gender;
      copy->team_ids = division->team_ids;
    }
    if (!sub_leagues.add(s))
      delete s;
  }
}

LEAGUE_HISTORY::~LEAGUE_HISTORY()
{
  clear_sub_leagues();
  delete playoffs;
}

void LEAGUE_HISTORY::clear_sub_leagues() { delete_sub_leagues(sub_leagues); }

bool LEAGUE_HISTORY::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, league_current_version);
}

bool LEAGUE_HISTORY::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, LEAGUE_SAVE_VERSION);
}

namespace {

// Every item of the history's saved form at a version, in both directions.
bool transfer_history(LEAGUE_HISTORY& h, RECORD_FIELDS& f, int32 v)
{
  const bool writing = f.is_writing();
  f.i32(h.league_id).i32(h.year);
  for (int s = 0; s < 2; ++s) {
    f.record(h.batting_stats[s]).record(h.pitching_stats[s]).record(h.fielding_stats[s]);
    f.i32(h.best_hitter_id[s]).i32(h.best_pitcher_id[s]).i32(h.best_rookie_id[s]).i32(h.custom_award_id[s]);
    for (int32& id : h.best_fielder_id[s])
      f.i32(id);
    for (int i = 0; i < 30; ++i)
      f.i32(h.all_stars[s][i]);
    if (v >= HISTORY_VERSION_ALL_STARS_50) {
      for (int i = 30; i < 50; ++i)
        f.i32(h.all_stars[s][i]);
    } else if (!writing) {
      for (int i = 30; i < 50; ++i)
        h.all_stars[s][i] = 0;
    }
    if (v >= HISTORY_VERSION_OFFENSE_AWARDS) {
      for (int32& id : h.offense_award_ids[s])
        f.i32(id);
      f.i32(h.best_reliever_id[s]);
    }
  }
  if (!f.ok())
    return false;
  if (v >= HISTORY_VERSION_PLAYOFF_RECORD) {
    RECORD_AT_VERSION<PLAYOFFS_STRUCT> playoffs(*h.playoffs, v);
    f.record(playoffs);
  }
  else if (!transfer_old_playoffs(*h.playoffs, f, v))
    return false;
  if (!f.ok())
    return false;
  if (writing ? !write_sub_league_list(f, h.sub_leagues) : !read_sub_league_list(f, h.sub_leagues))
    return false;
  if (v >= HISTORY_VERSION_EXTRA_FIELDING)
    for (FIELDING_STATS& line : h.extra_fielding_stats)
      f.record(line);
  if (v >= HISTORY_VERSION_BALLOT) {
    int32 count = static_cast<int32>(h.hall_of_fame_ballot.size());
    transfer_count(f, count);
    for (int i = 0; i < count && f.ok(); ++i) {
      HALL_OF_FAME_BALLOT_ENTRY entry;
      if (writing)
        entry = h.hall_of_fame_ballot[static_cast<size_t>(i)];
      f.i32(entry.player_id).f64(entry.vote_percentage);
      if (!writing && f.ok())
        h.hall_of_fame_ballot.push_back(entry);
    }
  }
  if (v >= HISTORY_VERSION_ALLSTAR_HOST)
    f.i32(h.allstar_host_team_id);
  if (v >= HISTORY_VERSION_GAMES_PER_TEAM)
    f.i16(h.games_per_team);
  return f.ok();
}

bool transfer_history_on(LEAGUE_HISTORY& h, DATA_DEVICE* device, int32 version, bool writing)
{
  RECORD_FIELDS f(device, writing);
  if (!h.playoffs)
    h.playoffs = new PLAYOFFS_STRUCT();
  return transfer_result(device, transfer_history(h, f, version));
}

}  // namespace

bool LEAGUE_HISTORY::read_version(DATA_DEVICE* device, int32 version)
{
  return transfer_history_on(*this, device, version, false);
}

bool LEAGUE_HISTORY::write_version(DATA_DEVICE* device, int32 version)
{
  return transfer_history_on(*this, device, version, true);
}

void LEAGUE_HISTORY::get_teams(PTRARRAY* list, int index) const
{
  if (!list)
    return;
  list->remove_all();
  const auto* s = static_cast<const SUB_LEAGUE*>(sub_leagues.get(index));
  if (!s || !current_database)
    return;
  for (int d = 0; d < s->divisions.count; ++d) {
    for (int32 team_id : s->get_division(d)->team_ids) {
      if (team_id <= 0)
        continue;
      if (TEAM* team = current_database->get_team(team_id))
        list->add(team);
    }
  }
}

// ---------------------------------------------------------------------------
// LEAGUE queries on its histories

int LEAGUE::get_games_per_team_in_year(int year) const
{
  const int scheduled = rules_schedule_games_per_team;
  if (year > season_year || (year == season_year && league_state <= LEAGUE_STATE_REGULAR_SEASON))
    return scheduled;
  const LEAGUE_HISTORY* h = get_history(year);
  if (!h)
    return scheduled;
  PTRARRAY teams;
  h->get_teams(&teams, 0);
  int64 games = 0;
  for (int i = 0; i < teams.count; ++i) {
    const auto* team = static_cast<const TEAM*>(teams.get(i));
    for (int r = 0; r < team->count_team_histories(); ++r) {
      const TEAM_HISTORY* row = team->get_team_history_at(r);
      if (row && row->year == year && row->league_id == league_id) {
        games += row->g;
      }
    }
  }
  const int team_count = teams.count;
  teams.remove_all();
  if (games <= 0 || team_count == 0)
    return scheduled;
  return static_cast<int>(std::lround(static_cast<double>(games) / team_count));
}
