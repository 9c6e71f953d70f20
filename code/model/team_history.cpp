#include "team_history.h"

#include <cstring>

#include "database.h"
#include "database_save_io.h"
#include "debug_tools/debug_stream.h"
#include "league.h"
#include "packed_fields.h"
#include "player.h"
#include "rating_scales_world.h"
#include "record_book.h"
#include "team.h"
#include "team_versions.h"
#include "translation.h"
#include "world.h"

static_assert(TEAM_HISTORY_CURRENT_VERSION == TEAM_VERSION, "histories are written at the team version");

namespace {

const char* tr(const char* text) { return translate(TEXT_TYPE_INTERFACE, text, nullptr); }

LEAGUE* find_league(int32 league_id)
{
  if (!current_database || !current_database->world || league_id == 0) return nullptr;
  return current_database->world->get_league(league_id);
}

// Long name of a league level; card-level names while the card mode runs.
const char* league_level_long_name(int level)
{
  static const char* const kLevels[12] = {
      "Major League", "Triple A", "Double A", "Class A", "Short Season A", "Rookie League",
      "Independent League", "International League", "Development League", "College",
      "High School", "Tournament"};
  static const char* const kCardLevels[12] = {
      "Kelvara League", "Diamond Level", "Gold Level", "Silver Level", "Bronze Level",
      "Iron Level", "Stone Level", "Rookie Level", "Entry Pool", "College", "High School",
      "Tournament"};
  if (level < 1 || level > 12) return tr("All Levels");
  return tr(is_card_mode_running() ? kCardLevels[level - 1] : kLevels[level - 1]);
}

// Name of a playoff round of league: the round's own name, else "Round n";
// past the last round the championship.
RUFT_STRING playoff_round_name(LEAGUE* league, int round)
{
  RUFT_STRING out;
  if (round >= 0 && round < league->playoffs.rounds.count) {
    auto* settings = static_cast<PLAYOFF_ROUND*>(league->playoffs.rounds.items[round]);
    if (settings && !settings->name.is_empty()) return settings->name;
  }
  if (round >= league->playoffs.max_rounds() && league->playoffs.max_rounds() > 0)
    out.set(tr("Championship"));
  else
    out.format("%s %d", tr("Round"), round + 1);
  return out;
}

int playoff_round_count(LEAGUE* league)
{
  const int rounds = league->playoffs.max_rounds();
  return rounds > 0 ? rounds : league->playoffs.rounds.count;
}

bool row_of(const PTRARRAY& rows, int index, const TEAM_HISTORY** out)
{
  *out = static_cast<const TEAM_HISTORY*>(rows.get(index));
  return *out != nullptr;
}

}  // namespace

RUFT_STRING (*team_history_round_name_hook)(LEAGUE* league, int round) = nullptr;

double winning_percentage(int w, int l, int g)
{
  if (w + l > 0) return static_cast<double>(w) / (w + l);
  if (g > 0) return static_cast<double>(w) / g;
  return 0.0;
}

// ---- construction

TEAM_HISTORY::TEAM_HISTORY(int32 team_id_in) : team_id(team_id_in)
{
  if (team_id == 0 || !current_database) return;
  TEAM* team = current_database->get_team(team_id);
  if (!team) return;
  league_id = team->league_id;
  sub_league_id = static_cast<int8>(team->sub_league_id);
  if (LEAGUE* league = find_league(league_id))
    division_id = static_cast<int8>(league->find_team_division(team_id, team->sub_league_id));
}

bool TEAM_HISTORY::is_card_mode_game()
{
  return is_card_mode_running() || DATABASE::protection_mode == 2;
}

// ---- saved form

bool TEAM_HISTORY::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, team_current_version, is_card_mode_game());
}

bool TEAM_HISTORY::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, TEAM_HISTORY_CURRENT_VERSION, is_card_mode_game());
}

bool TEAM_HISTORY::transfer_packed(VARO_BITFIELD_STREAM& s, int32 version, bool card_mode)
{
  TEAM_FINANCES& f = finances;
  bool ok = s.transfer_bool(&fired) && s.transfer_uint16(&g, 0, false) &&
            s.transfer_uint16(&w, 0, false) && s.transfer_uint16(&l, 0, false) &&
            s.transfer_uint16(&pos, 0, false) && s.transfer_double(&gb, 0.0) &&
            s.transfer_int16(&streak, 0, false) && s.transfer_int16(&magic_number, 0, false) &&
            s.transfer_int16(&season_score, 0, false) && s.transfer_bool(&manager_is_human) &&
            s.transfer_bool(&won_manager_of_the_year) &&
            s.transfer_int32(&f.attendance, 0, false);
  if (!ok) return false;
  if (card_mode) {
    if (!s.transfer_string_default(&league_name, "")) return false;
  } else {
    for (int32* money : {&f.gate_revenue, &f.playoff_revenue, &f.media_revenue,
                         &f.merchandising_revenue, &f.revenue_sharing, &f.cash,
                         &f.player_expenses, &f.staff_expenses})
      if (!s.transfer_int32(money, 0, false)) return false;
    ok = s.transfer_int16(&f.fan_interest, 0, false) && s.transfer_int16(&f.fan_loyalty, 0, false) &&
         s.transfer_int16(&f.fan_modifier, 0, false) &&
         s.transfer_int32(&f.national_media_contract, 0, false) &&
         s.transfer_int32(&f.national_media_contract_expires, 0, false) &&
         s.transfer_int16(&f.market, 0, false);
    if (!ok) return false;
    for (int32* money : {&f.budget, &f.cash_owner, &f.cash_trades, &f.local_media_contract,
                         &f.local_media_contract_expires, &f.development_budget, &f.draft_budget,
                         &f.draft_expenses})
      if (!s.transfer_int32(money, 0, false)) return false;
    for (int32& slot : f.misc_player_expenses)
      if (!s.transfer_int32(&slot, 0, false)) return false;
    for (int32* value : {&manager_value, &f.season_tickets, &f.season_ticket_revenue,
                         &f.previous_balance, &f.scouting_budget, &f.intl_fa_budget})
      if (!s.transfer_int32(value, 0, false)) return false;
    if (version >= TEAM_HISTORY_VERSION_INT_FA_CAP &&
        !(s.transfer_int32(&f.int_fa_cap, 0, false) && s.transfer_int32(&f.next_int_fa_cap, 0, false)))
      return false;
    if (version >= TEAM_HISTORY_VERSION_LUXURY && !s.transfer_int32(&f.luxury_sharing, 0, false))
      return false;
    if (version >= TEAM_HISTORY_VERSION_INT_FA_CAP_BASE &&
        !(s.transfer_int32(&f.int_fa_cap_base, 0, false) &&
          s.transfer_int32(&f.next_int_fa_cap_base, 0, false)))
      return false;
    if (!s.transfer_int32(&f.spent_in_intl, 0, false)) return false;
    if (version >= TEAM_HISTORY_VERSION_GATE_SHARE &&
        !(s.transfer_int32(&f.gate_share_gained, 0, false) &&
          s.transfer_int32(&f.gate_share_lost, 0, false)))
      return false;
  }
  ok = s.transfer_int32(&best_hitter_id, 0, false) && s.transfer_int32(&best_pitcher_id, 0, false) &&
       s.transfer_int32(&best_rookie_id, 0, false) && s.transfer_int32(&manager_id, 0, false) &&
       s.transfer_bool(&made_playoffs) && s.transfer_bool(&won_playoffs) &&
       s.transfer_int8(&position_in_division, 0, false);
  if (!ok) return false;
  for (PLAYOFF_SERIES_RESULT& series : playoff_series)
    if (!(s.transfer_int32(&series.opponent_team_id, 0, false) &&
          s.transfer_int16(&series.round, 0, false) && s.transfer_int8(&series.wins, 0, false) &&
          s.transfer_int8(&series.losses, 0, false)))
      return false;
  ok = s.transfer_int32(&league_id, 0, false) && s.transfer_int8(&sub_league_id, 0, false) &&
       s.transfer_int8(&division_id, 0, false) && s.transfer_string_default(&name, "") &&
       s.transfer_string_default(&nickname, "") && s.transfer_string_default(&abbr, "") &&
       s.transfer_int8(&manager_job, 0, false) && s.transfer_bool(&promoted) &&
       s.transfer_bool(&relegated) && s.transfer_int8(&league_level, 0, false);
  if (!ok) return false;
  if (version >= TEAM_HISTORY_VERSION_PARK_FACTORS)
    for (double* factor : {&park_avg_l, &park_avg_r, &park_hr_l, &park_hr_r, &park_d, &park_t})
      if (!s.transfer_double(factor, 0.0)) return false;
  if (version >= TEAM_HISTORY_VERSION_TIES && !s.transfer_uint16(&t, 0, false)) return false;
  return true;
}

bool TEAM_HISTORY::transfer_legacy(RECORD_FIELDS& r, DATA_DEVICE* device, int32 version,
                                   bool card_mode)
{
  TEAM_FINANCES& f = finances;
  r.i32(team_id).u8(fired).i32(year);
  r.record(batting).record(pitching).record(fielding);
  r.i16(g).i16(w).i16(l).i16(pos).f64(pct).f64(gb).i16(streak).i16(magic_number);
  r.i32(f.gate_revenue).i32(f.playoff_revenue).i32(f.media_revenue).i32(f.merchandising_revenue);
  r.i16(season_score).u8(manager_is_human).u8(won_manager_of_the_year);
  r.i32(f.revenue_sharing).i32(f.cash).i32(f.player_expenses).i32(f.staff_expenses);
  // A list of int32 values the old form carried; written empty, skipped.
  int32 n = 0;
  r.i32(n);
  if (!r.ok()) return false;
  if (!device->can_hold(n, 4)) {
    format_message(&team_records_channel(), "TEAM_HISTORY: list count %d does not fit the data", n);
    return false;
  }
  for (int32 i = 0; i < n; ++i) {
    int32 skipped = 0;
    if (!device->get_32bit(skipped)) return false;
  }
  r.i16(f.fan_interest).i16(f.fan_loyalty).i16(f.fan_modifier);
  r.i32(f.national_media_contract).i32(f.national_media_contract_expires).i16(f.market);
  r.i32(f.budget).i32(f.attendance);
  r.i32(best_hitter_id).i32(best_pitcher_id).i32(best_rookie_id).i32(manager_id);
  r.u8(made_playoffs).u8(won_playoffs).u8(position_in_division);
  for (PLAYOFF_SERIES_RESULT& series : playoff_series)
    r.i32(series.opponent_team_id).i16(series.round).u8(series.wins).u8(series.losses);
  r.i32(league_id).i32(sub_league_id).i32(division_id).text(name).text(nickname).text(abbr);
  if (version >= TEAM_V_HISTORY_OWNER_CASH) r.i32(f.cash_owner).i32(f.cash_trades);
  if (version >= TEAM_V_HISTORY_LOCAL_MEDIA) r.i32(f.local_media_contract).i32(f.local_media_contract_expires).i32(f.development_budget);
  if (version >= TEAM_V_HISTORY_DRAFT_BUDGET) r.i32(f.draft_budget);
  if (version >= TEAM_V_HISTORY_DRAFT_EXPENSES) r.i32(f.draft_expenses);
  if (version >= TEAM_V_HISTORY_MANAGER_JOB) r.u8(manager_job);
  if (version >= TEAM_V_HISTORY_MISC_EXPENSES) {
    const int slots = card_mode ? 9 : TEAM_FINANCES::MISC_SLOTS;
    for (int i = 0; i < slots; ++i) r.i32(f.misc_player_expenses[i]);
    if (card_mode) r.text(league_name);
  }
  if (version >= TEAM_V_HISTORY_MANAGER_VALUE) r.i32(manager_value);
  if (version >= TEAM_V_HISTORY_SEASON_TICKETS) r.i32(f.season_tickets).i32(f.season_ticket_revenue);
  if (version >= TEAM_V_HISTORY_SCOUTING) r.i32(f.previous_balance).i32(f.scouting_budget);
  if (version >= TEAM_V_HISTORY_INTL) r.i32(f.intl_fa_budget).i32(f.spent_in_intl);
  if (version >= TEAM_V_HISTORY_PROMOTION) r.u8(promoted).u8(relegated);
  if (version >= TEAM_V_HISTORY_LEVEL) r.i32(league_level);
  return r.ok();
}

void TEAM_HISTORY::recompute_ticket_price()
{
  if (finances.attendance >= 1)
    finances.ticket_price =
        (static_cast<double>(finances.gate_revenue) + finances.season_ticket_revenue) /
        finances.attendance;
}

bool TEAM_HISTORY::transfer_version(DATA_DEVICE* device, int32 version, bool card_mode, bool writing)
{
  if (version < 1 || version > TEAM_HISTORY_CURRENT_VERSION) {
    format_message(&team_records_channel(), "TEAM_HISTORY: team version %d is not supported", version);
    return transfer_result(device, false);
  }
  RECORD_FIELDS r(device, writing);
  if (version < TEAM_HISTORY_VERSION_BITFIELD)
    return transfer_result(device, transfer_legacy(r, device, version, card_mode));
  const bool packed = transfer_packed_record(device, writing, -1, [&](VARO_BITFIELD_STREAM& s) {
    return transfer_packed(s, version, card_mode);
  });
  if (!packed) return transfer_result(device, false);
  r.i32(team_id).i16(year).record(batting).record(pitching).record(fielding);
  if (version < TEAM_HISTORY_VERSION_NO_SKIPPED_LIST) {
    // A list of i32 values that nothing uses: read and dropped, written empty.
    int16 n = 0;
    r.i16(n);
    if (r.ok() && !writing && !device->can_hold(n, 4)) {
      format_message(&team_records_channel(), "TEAM_HISTORY: list count %d does not fit the data", n);
      return transfer_result(device, false);
    }
    for (int i = 0; i < n && r.ok(); ++i) {
      int32 skipped = 0;
      r.i32(skipped);
    }
  }
  return transfer_result(device, r.ok());
}

bool TEAM_HISTORY::read_version(DATA_DEVICE* device, int32 version, bool card_mode)
{
  if (!transfer_version(device, version, card_mode, false)) return false;
  // Derived values, not stored.
  if (version >= TEAM_HISTORY_VERSION_BITFIELD) pct = winning_percentage(w, l, g);
  recompute_ticket_price();
  return true;
}

bool TEAM_HISTORY::write_version(DATA_DEVICE* device, int32 version, bool card_mode)
{
  return transfer_version(device, version, card_mode, true);
}

// ---- queries

void TEAM_HISTORY::collect_player_ids()
{
  if (!season_player_ids.empty() || !current_database) return;
  const PTRARRAY& players = current_database->players;
  for (int i = 0; i < players.count; ++i) {
    auto* player = static_cast<const PLAYER*>(players.items[i]);
    if (!player || player->deleted) continue;
    bool played = false;
    for (int k = 0; k < player->career_batting.count && !played; ++k) {
      auto* line = static_cast<const BASIC_BATTING_STATS*>(player->career_batting.items[k]);
      played = line->team_id == team_id && line->year == year && line->league_id == league_id;
    }
    for (int k = 0; k < player->career_pitching.count && !played; ++k) {
      auto* line = static_cast<const BASIC_PITCHING_STATS*>(player->career_pitching.items[k]);
      played = line->team_id == team_id && line->year == year && line->league_id == league_id;
    }
    if (played) season_player_ids.push_back(player->id);
  }
}

RUFT_STRING TEAM_HISTORY::get_postseason_text(const char* default_text) const
{
  RUFT_STRING out;
  LEAGUE* league = find_league(league_id);
  auto round_name = [league](int round) {
    return team_history_round_name_hook ? team_history_round_name_hook(league, round)
                                        : playoff_round_name(league, round);
  };
  if (won_playoffs) {
    out.set(tr("WON %championship_name"));
    int position = 0;
    if (is_card_mode_game()) {
      out.replace_next("%championship_name", league_level_long_name(league_level), &position);
    } else if (league) {
      const RUFT_STRING last = round_name(playoff_round_count(league) - 1);
      out.replace_next("%championship_name", last.c_str(), &position);
    } else {
      out.set(tr("WON Championship"));
    }
    return out;
  }
  if (made_playoffs) {
    out.set(tr("Made Playoffs"));
    for (const PLAYOFF_SERIES_RESULT& series : playoff_series) {
      const int played = series.wins + series.losses;
      if (played <= 0) continue;
      out.set(tr(series.losses < series.wins ? "Won " : "Lost "));
      if (league) {
        out.append(round_name(series.round));
      } else {
        out.append(tr("in round "));
        out.append_int(series.round);
      }
      if (played > 1) {
        const int high = series.wins > series.losses ? series.wins : series.losses;
        const int low = series.wins > series.losses ? series.losses : series.wins;
        out.append_format(" (%d-%d)", high, low);
      }
    }
    return out;
  }
  out.set(default_text);
  return out;
}

// ---- TEAM: history

TEAM_HISTORY* TEAM::get_team_history_at(int index) const
{
  return static_cast<TEAM_HISTORY*>(team_histories.get(index));
}

void TEAM::add_team_history(TEAM_HISTORY* history)
{
  if (history && !team_histories.add(history)) delete history;
}

void TEAM::load_season_view(int year, int32 league_id_in)
{
  season_view.clear();
  const int32 lid = league_id_in != 0 ? league_id_in : league_id;
  LEAGUE* league = find_league(lid);
  bool has_row = false;
  const TEAM_HISTORY* row = nullptr;
  for (int i = 0; row_of(team_histories, i, &row) && !has_row; ++i)
    has_row = row->year == year && row->league_id == lid;
  TEAM_STANDINGS_VIEW& v = season_view.standings;
  if (!league || year != league->season_year || has_row) {
    for (int i = 0; row_of(team_histories, i, &row); ++i) {
      if (row->year != year || row->league_id != lid) continue;
      season_view.batting.add(row->batting);
      season_view.pitching.add(row->pitching);
      season_view.fielding.add(row->fielding);
      if (v.g == 0) {
        v.g = row->g;
        v.w = row->w;
        v.l = row->l;
        v.t = row->t;
        v.pos = row->pos;
        v.pct = row->pct;
        v.gb = row->gb;
        v.streak = row->streak;
      } else {
        v.g += row->g;
        v.w += row->w;
        v.l += row->l;
        v.t += row->t;
        v.gb += row->gb;
      }
    }
  } else {
    const TEAM_STATS_STRUCT& live = get_team_stats(lid);
    season_view.batting = live.batting;
    season_view.pitching = live.pitching;
    season_view.fielding = live.fielding;
    v.g = live.g;
    v.w = live.w;
    v.l = live.l;
    v.t = live.t;
    v.pos = live.pos;
    v.pct = live.pct;
    v.gb = live.gb;
    v.streak = live.streak;
  }
  v.pct = winning_percentage(v.w, v.l, v.g);
}

int TEAM::compute_all_time_record(int32 league_id_in, double* pct)
{
  TEAM_STANDINGS_VIEW& v = season_view.standings;
  v.clear();
  const TEAM_HISTORY* row = nullptr;
  for (int i = 0; row_of(team_histories, i, &row); ++i) {
    if (league_id_in != 0 && row->league_id != league_id_in) continue;
    v.w += row->w;
    v.l += row->l;
    v.t += row->t;
    if (row->made_playoffs) ++v.streak;
    if (row->won_playoffs) ++v.magic_number;
  }
  if (!is_deleted() && (league_id_in == 0 || league_id_in == league_id)) {
    LEAGUE* league = find_league(league_id);
    const TEAM_HISTORY* last = get_team_history_at(team_histories.count - 1);
    if (!last || !league || last->year != league->season_year) {
      const TEAM_STATS_STRUCT& live = get_team_stats(league_id);
      v.w += live.w;
      v.l += live.l;
      v.t += live.t;
    }
  }
  v.pct = winning_percentage(v.w, v.l, v.g);
  if (pct) *pct = v.pct;
  return v.w;
}

bool TEAM::has_played_in_league(int32 lid) const
{
  if (lid == league_id && !is_deleted()) return true;
  const TEAM_HISTORY* row = nullptr;
  for (int i = 0; row_of(team_histories, i, &row); ++i)
    if (row->league_id == lid) return true;
  return false;
}

void TEAM::get_former_names_text(RUFT_STRING* out) const
{
  if (!out) return;
  out->clear();
  RUFT_STRING current(name);
  current.append(" ");
  current.append(nickname);
  RUFT_STRING last(current);
  const TEAM_HISTORY* row = nullptr;
  for (int i = 0; row_of(team_histories, i, &row); ++i) {
    if (row->league_id != league_id) continue;
    RUFT_STRING candidate(row->name);
    candidate.append(" ");
    candidate.append(row->nickname);
    if (std::strcmp(candidate.c_str(), last.c_str()) == 0 ||
        std::strcmp(candidate.c_str(), current.c_str()) == 0)
      continue;
    if (!out->is_empty()) out->append(", ");
    out->append(candidate);
    last = candidate;
  }
}

RUFT_STRING TEAM::get_name_for_year(int year, bool with_nickname) const
{
  const TEAM_HISTORY* row = nullptr;
  for (int i = 0; row_of(team_histories, i, &row); ++i) {
    if (row->year != year || row->name.is_empty()) continue;
    RUFT_STRING out(row->name);
    if (with_nickname && !row->nickname.is_empty()) {
      out.append(" ");
      out.append(row->nickname);
    }
    return out;
  }
  const RUFT_STRING* current = get_name_text(with_nickname, false, false);
  return current ? RUFT_STRING(*current) : RUFT_STRING();
}

RUFT_STRING TEAM::get_nickname_for_year(int year) const
{
  const TEAM_HISTORY* row = nullptr;
  for (int i = 0; row_of(team_histories, i, &row); ++i) {
    if (row->year != year || row->name.is_empty()) continue;
    return row->nickname.is_empty() ? row->name : row->nickname;
  }
  return nickname.is_empty() ? name : nickname;
}

RUFT_STRING TEAM::get_abbr_for_year(int year) const
{
  const TEAM_HISTORY* row = nullptr;
  for (int i = 0; row_of(team_histories, i, &row); ++i)
    if (row->year == year && !row->abbr.is_empty()) return row->abbr;
  return abbr;
}
