// A side's game lineup: its choice (historical, daily or standard lineup),
// its preparation (removals, depth-chart starts, open positions, defence,
// batting order) and the players a historical lineup brings to the team.
#include "game_lineups.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database.h"
#include "league.h"
#include "league_records.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "team.h"
#include "trace_log.h"
#include "world.h"

using namespace lineup;

namespace {

int empty_entries(const LINEUP_SPOT* spots)
{
  int n = 0;
  for (int i = 0; i < 9; ++i)
    if (spots[i].player_id == 0)
      ++n;
  return n;
}

// Empties later entries that repeat an id or a position.
void remove_duplicates(LINEUP_SPOT* spots)
{
  for (int i = 1; i < 9; ++i)
    for (int j = 0; j < i; ++j)
      if (spots[j].player_id != 0 &&
          (spots[i].player_id == spots[j].player_id || (spots[i].position != 0 && spots[i].position == spots[j].position))) {
        spots[i] = LINEUP_SPOT();
        break;
      }
}

// The last slot (from 9 up) without a position, -1 when none.
int last_slot_without_position(const GAME_SIDE& side)
{
  for (int i = 8; i >= 0; --i)
    if (side.batting_order[i].position == 0 || side.batting_order[i].player_id == 0)
      return i;
  return -1;
}

PLAYER* find_by_historical_id(DATABASE* db, const PTRARRAY& roster, const RUFT_STRING& key, bool whole_database)
{
  if (key.get_length() == 0)
    return nullptr;
  for (int i = 0; i < roster.count; ++i) {
    auto* p = static_cast<PLAYER*>(roster.get(i));
    if (p && p->historical_id == key)
      return p;
  }
  if (!whole_database || !db)
    return nullptr;
  for (int i = 0; i < db->players.count; ++i) {
    auto* p = static_cast<PLAYER*>(db->players.get(i));
    if (p && !p->is_deleted() && p->historical_id == key)
      return p;
  }
  return nullptr;
}

void place_on_active_roster(TEAM* t, int32 id)
{
  for (int32 a : t->active_roster)
    if (a == id)
      return;
  for (int32& a : t->active_roster)
    if (a == 0) {
      a = id;
      return;
    }
}

}  // namespace

RUFT_STRING lineup::fill_token(const char* pattern, const char* token, const char* value)
{
  std::string text(pattern);
  const size_t at = text.find(token);
  if (at != std::string::npos)
    text.replace(at, std::strlen(token), value ? value : "");
  return RUFT_STRING(text.c_str());
}

int lineup::slot_of(const GAME_LINEUP_SLOT* order, int32 id)
{
  for (int i = 0; i < 9; ++i)
    if (id != 0 && order[i].player_id == id)
      return i;
  return -1;
}

// ---- Choosing the game lineup

void GAME::select_game_lineup(int team)
{
  GAME_SIDE* side = get_side(team);
  TEAM* t = side ? teams[team] : nullptr;
  if (!side || !t)
    return;
  const int other = 1 - team;
  LINEUP_SERVICES::rebuild_delegated_plans(t);
  for (int p = 2; p <= 10; ++p)
    side->defense_by_position[p] = nullptr;
  for (GAME_LINEUP_SLOT& slot : side->batting_order)
    slot = GAME_LINEUP_SLOT();
  dh_in_use[team] = game_settings.designated_hitter;
  pitcher_batting_slot[team] = -1;
  daily_lineup_used[team] = 0;
  PLAYER* starter = side->defense_by_position[1];

  // Historical game: the real lineup of this side.
  if (historical_game) {
    auto* real = static_cast<LEAGUE_HISTORICAL_LINEUP*>(historical_game);
    bool second = team == 1;
    if (t->historical_id.get_length() > 0) {
      if (real->team_key_1 == t->historical_id)
        second = false;
      else if (real->team_key_2 == t->historical_id)
        second = true;
    }
    const RUFT_STRING* keys = second ? real->lineup_2_players : real->lineup_1_players;
    const uint8* positions = second ? real->lineup_2_positions : real->lineup_1_positions;
    bool filled = false;
    for (int i = 0; i < 9; ++i) {
      PLAYER* p = find_by_historical_id(database, side->game_roster, keys[i], false);
      if (!p && !quick_sim) {
        PLAYER* real_player = find_by_historical_id(database, side->game_roster, keys[i], true);
        if (real_player && assign_real_lineups(real_player, team)) {
          p = real_player;
          if (side->game_roster.index_of(p) < 0)
            side->game_roster.add(p);
        }
      }
      if (!p)
        continue;
      p->clear_injuries();
      p->unlisted = 0;
      place_on_active_roster(t, p->id);
      side->batting_order[i].player_id = p->id;
      side->batting_order[i].position = positions[i];
      filled = true;
      if (positions[i] == POS_DH)
        dh_in_use[team] = 1;
      if (positions[i] == POS_P || (positions[i] == POS_DH && p == starter)) {
        pitcher_batting_slot[team] = static_cast<int16>(i);
        side->batting_order[i].position = POS_P;
        dh_in_use[team] = 0;
      }
    }
    if (filled) {
      const PLAYER* facing = sides[other].defense_by_position[1];
      const int kind = lineup_kind(facing && facing->throws == 2 ? 2 : 1, dh_in_use[team] != 0);
      LINEUP& standard = t->lineups[kind];
      for (int i = 0; i < 9; ++i) {
        standard.spots[i].player_id = i == pitcher_batting_slot[team] ? 0 : side->batting_order[i].player_id;
        standard.spots[i].position =
            i == pitcher_batting_slot[team] ? 0 : static_cast<int8>(side->batting_order[i].position);
      }
    }
    return;
  }

  bool done = false;
  // Daily lineups.
  if (t->use_daily_lineups && !quick_sim && scheduled_game) {
    auto it = t->daily_lineups.find(scheduled_game->game_id);
    if (it != t->daily_lineups.end()) {
      const DAILY_LINEUP& day = it->second;
      const int hand = expected_opposing_hand(this, team, false);
      int selector = hand == 2 ? day.flag_b : day.flag_a;
      int used_hand = hand;
      if (selector == 0 && !t->default_if_hand_differs) {
        used_hand = hand == 2 ? 1 : 2;
        selector = used_hand == 2 ? day.flag_b : day.flag_a;
      }
      LINEUP_SPOT spots[9];
      bool have = false;
      if (selector == 1) {
        std::memcpy(spots, (used_hand == 2 ? day.lineup_b : day.lineup_a).spots, sizeof spots);
        have = true;
      } else if (selector >= 2 && selector - 2 < t->custom_lineups.count) {
        if (auto* custom = static_cast<CUSTOM_LINEUP*>(t->custom_lineups.get(selector - 2))) {
          std::memcpy(spots, custom->spots, sizeof spots);
          have = true;
        }
      }
      if (have && !dh_in_use[team]) {
        for (const LINEUP_SPOT& s : spots)
          if (s.position == POS_DH)
            have = false;
      }
      if (have) {
        remove_duplicates(spots);
        if (empty_entries(spots) > 3)
          have = false;
      }
      if (have) {
        for (int i = 0; i < 9; ++i) {
          GAME_LINEUP_SLOT& slot = side->batting_order[i];
          slot.player_id = spots[i].player_id;
          slot.position = static_cast<uint8>(std::max<int8>(spots[i].position, 0));
          const bool is_starter = starter && slot.player_id == starter->id;
          if (is_starter) {
            slot.position = POS_P;
            pitcher_batting_slot[team] = static_cast<int16>(i);
            if (dh_in_use[team])
              dh_in_use[team] = 0;
          } else if (!game_settings.designated_hitter &&
                     (slot.position == POS_DH || slot.player_id == 0 || slot.position == POS_P)) {
            slot = GAME_LINEUP_SLOT();
          }
        }
        if (dh_in_use[team] && pitcher_batting_slot[team] < 0 && day.starting_pitcher_id == 0 && starter &&
            find_player_strategy(starter, t->team_id) && find_player_strategy(starter, t->team_id)->strategy_skip_dh) {
          for (int i = 0; i < 9; ++i)
            if (side->batting_order[i].position == POS_DH) {
              side->batting_order[i].player_id = starter->id;
              side->batting_order[i].position = POS_P;
              pitcher_batting_slot[team] = static_cast<int16>(i);
              dh_in_use[team] = 0;
              break;
            }
        }
        daily_lineup_used[team] = 1;
        done = true;
      }
    }
  }

  // Standard lineups.
  if (!done) {
    const int hand = expected_opposing_hand(this, team, true);
    const int kind = lineup_kind(hand, dh_in_use[team] != 0);
    const LINEUP* chosen = &t->lineups[kind];
    if (t->use_opener_lineups && planned_follower[other]) {
      const LINEUP& opener = t->lineups[TEAM::lineup_slot_for_kind(kind + 6)];
      if (empty_entries(opener.spots) <= empty_entries(chosen->spots))
        chosen = &opener;
    }
    for (int i = 0; i < 9; ++i) {
      const LINEUP_SPOT& s = chosen->spots[i];
      if (s.position == POS_P || s.position <= 0 || s.position > POS_DH || (s.position == POS_DH && !dh_in_use[team]))
        continue;
      side->batting_order[i].player_id = s.player_id;
      side->batting_order[i].position = static_cast<uint8>(s.position);
    }
    if (!dh_in_use[team])
      for (int i = 8; i >= 0; --i)
        if (side->batting_order[i].player_id == 0) {
          pitcher_batting_slot[team] = static_cast<int16>(i);
          break;
        }
  }

  // The pitcher's slot.
  if (!dh_in_use[team] && pitcher_batting_slot[team] < 0) {
    const int slot = last_slot_without_position(*side);
    const int use = slot >= 0 ? slot : 8;
    side->batting_order[use] = GAME_LINEUP_SLOT();
    pitcher_batting_slot[team] = static_cast<int16>(use);
  } else if (!done && dh_in_use[team] && starter) {
    const PLAYER_STRATEGY_STRUCT* s = find_player_strategy(starter, t->team_id);
    if (s && s->strategy_skip_dh) {
      dh_in_use[team] = 0;
      int last = -1;
      for (int i = 0; i < 9; ++i)
        if (side->batting_order[i].position == POS_DH || side->batting_order[i].position == 0) {
          side->batting_order[i] = GAME_LINEUP_SLOT();
          last = i;
        }
      pitcher_batting_slot[team] = static_cast<int16>(last >= 0 ? last : 8);
      side->batting_order[pitcher_batting_slot[team]] = GAME_LINEUP_SLOT();
    }
  }
}

// ---- Utility starts

bool GAME::utility_starts_today(int team, PLAYER* utility, int position, int starts, PLAYER* regular,
                                const uint8 (*calendar)[32])
{
  TEAM* t = teams[team];
  if (!t || !utility)
    return false;
  const int type = scheduled_game ? scheduled_game->game_type : 0;
  const GAME_PLAYER_STATE* rs = regular ? find_player_state(regular) : nullptr;
  const bool regular_tired = rs && rs->tired_at_start;
  const int imp = get_importance(team);
  const bool card = lineup_card_mode();
  if (card && regular) {
    const int cut = bench_fatigue(regular, t, 0);
    if (cut > 0 && freshness(this, regular) < cut)
      return true;
  }
  if (imp > 1 && !regular_tired)
    return false;
  const int games_played = t->count_game_results();
  if (starts < 2 || (type == GT_REGULAR && games_played == 0))
    return false;
  if (daily_lineup_used[team] && !regular_tired)
    return false;
  LEAGUE* parent = database && league ? database->get_parent_league(league->league_id) : nullptr;
  if (type == GT_REGULAR && parent) {
    if (regular && regular->rehab_days > 0)
      return false;
    if (utility->rehab_days > 0)
      return true;
  }
  if (type == GT_EXHIBITION)
    return starts == games_played % starts + 1;
  if (stats_level > 0 && regular) {
    CALENDAR_DATE last;
    CALENDAR_DATE today;
    const bool has_today = scheduled_game && scheduled_game->get_date(&today) && today.is_set();
    const bool has_last = LINEUP_SERVICES::last_played(regular, 0, &last);
    if (!is_injured(regular) && freshness(this, regular) >= 95 && has_today &&
        (!has_last || today.get_days_since(last) > 3))
      return false;
  }
  if (calendar && type != GT_SPRING && scheduled_game) {
    CALENDAR_DATE today;
    scheduled_game->get_date(&today);
    CALENDAR_DATE last;
    if (LINEUP_SERVICES::last_played(utility, position, &last)) {
      if (!last.is_set() || !today.is_set() || today.get_days_since(last) <= 0)
        return false;
      int count = 0;
      CALENDAR_DATE day = last;
      for (day.add_days(1); today.get_days_since(day) > 0; day.add_days(1))
        if (day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31 && calendar[day.month][day.day])
          if (++count >= starts - 1)
            return true;
      return false;
    }
    return team_results_counted[team] >= starts - 1;
  }
  return random_int_1_to_n(starts) == 1;
}

// ---- Preparing the lineup

namespace {

struct SLOT_STATE {
  int vacated = 0;  // the position a removed player held; 0 none
  bool changed = false;
};

}  // namespace

void GAME::prepare_lineup(int team, bool check_only, bool human_sets_lineup)
{
  GAME_SIDE* side = get_side(team);
  TEAM* t = side ? teams[team] : nullptr;
  if (!side || !t)
    return;
  GAME_LINEUP_SLOT* order = side->batting_order;
  const int type = scheduled_game ? scheduled_game->game_type : 0;
  const int imp = get_importance(team);
  const int hand = expected_opposing_hand(this, team, false);
  const int kind = lineup_kind(hand, dh_in_use[team] != 0);
  PLAYER* starter = side->defense_by_position[1];
  const int ps = pitcher_batting_slot[team];
  CALENDAR_DATE today;
  const bool has_today = scheduled_game && scheduled_game->get_date(&today) && today.is_set();

  // 1. The team's game days.
  uint8 calendar[13][32] = {};
  team_results_counted[team] = 0;
  if (type != GT_PLAYOFF && type != GT_TOURNAMENT_PLAYOFF) {
    for (int i = 0; i < t->count_game_results(); ++i)
      if (const GAME_RESULT* r = t->get_game_result(i))
        if (r->month <= 12 && r->day <= 31)
          calendar[r->month][r->day] = 1;
    team_results_counted[team] = t->count_game_results();
  }

  // 2-4. Cleaning and removal.
  SLOT_STATE slots[9];
  auto clean_repeats = [&](bool positions_too) {
    for (int i = 1; i < 9; ++i)
      for (int j = 0; j < i; ++j) {
        if (i == ps || j == ps || order[i].player_id == 0 || order[j].player_id == 0)
          continue;
        if (order[i].player_id == order[j].player_id ||
            (positions_too && order[i].position != 0 && order[i].position == order[j].position)) {
          order[i] = GAME_LINEUP_SLOT();
          break;
        }
      }
  };
  for (int i = 0; i < 9; ++i) {
    if (i == ps)
      continue;
    GAME_LINEUP_SLOT& s = order[i];
    if (s.player_id == 0 || s.position == 0 || s.position > POS_DH || (s.position == POS_DH && !dh_in_use[team]))
      s = GAME_LINEUP_SLOT();
  }
  clean_repeats(false);
  for (int i = 0; i < 9; ++i) {
    if (i == ps || order[i].player_id == 0)
      continue;
    PLAYER* p = lookup_player(order[i].player_id);
    const bool keep = p && !p->is_deleted() &&
                      available(this, team, p, order[i].position, !check_only, true) &&
                      !(p->is_suspended && is_counting_game_type(type)) && p != starter && p != planned_follower[team] &&
                      on_roster(this, team, p);
    if (!keep) {
      slots[i].vacated = order[i].position;
      order[i] = GAME_LINEUP_SLOT();
    }
  }
  clean_repeats(true);
  std::vector<int> tired;
  for (int i = 0; i < 9; ++i)
    if (i != ps && order[i].player_id != 0 && freshness(this, lookup_player(order[i].player_id)) <= 99)
      tired.push_back(i);
  if (check_only)
    return;

  // 6. Depth-chart starts.
  if (!(daily_lineup_used[team] && !t->allow_depth_chart) && !historical_game) {
    std::stable_sort(tired.begin(), tired.end(), [&](int a, int b) {
      return freshness(this, lookup_player(order[a].player_id)) < freshness(this, lookup_player(order[b].player_id));
    });
    std::vector<int> visit = tired;
    for (int i = 0; i < 9; ++i)
      if (std::find(visit.begin(), visit.end(), i) == visit.end())
        visit.push_back(i);
    const bool card = lineup_card_mode();
    for (int i : visit) {
      if (i == ps)
        continue;
      PLAYER* p = order[i].player_id ? lookup_player(order[i].player_id) : nullptr;
      const int q = order[i].player_id ? order[i].position : slots[i].vacated;
      bool due = false;
      bool exhausted = false;
      int bench_days = 0;
      if (p) {
        const int f = freshness(this, p);
        const int cls = batter_fatigue_class(f);
        exhausted = cls == FATIGUE_EXHAUSTED;
        const PLAYER_STRATEGY_STRUCT* strat = find_player_strategy(p, t->team_id);
        bench_days = strat ? strat->strategy_bench_days : 0;
        if (bench_days == 0 && !exhausted) {
          if (!(q == 0 || LINEUP_SERVICES::can_play_today(this, p, q, imp)))
            slots[i].vacated = q;
        } else if (q != 0) {
          slots[i].vacated = q;
        }
        CALENDAR_DATE last;
        const int cut = bench_fatigue(p, t, 0);
        if (slots[i].vacated)
          due = true;
        if (q == POS_C && !quick_sim && has_today && LINEUP_SERVICES::last_played(p, POS_C, &last) &&
            last.year == today.year && last.month == today.month && last.day == today.day)
          due = true;
        if (cut > 0) {
          if (f < cut) {
            due = true;
            slots[i].vacated = q;
          }
        } else if (imp >= 3) {
          due = due || exhausted;
        } else if (imp >= 1) {
          due = due || cls >= 4;
        } else {
          due = due || cls != 0;
        }
        if (f <= 99 && is_pitcher(p, t) && LINEUP_SERVICES::probable_starter(t) == p)
          due = true;
        if (type == GT_SPRING && !human_sets_lineup && league && has_today &&
            league->start_date.get_days_since(today) > 7) {
          if (is_injured(p) || (team == 0 && random_chance(5, 1, 100)))
            due = true;
        }
      } else {
        due = true;
      }
      const bool games_none = t->count_game_results() == 0;
      if (p && (imp > 1 || daily_lineup_used[team] || (games_none && type == GT_EXHIBITION)) &&
          (!game_settings.human_team[team] || daily_lineup_used[team]) && !due &&
          (imp > 2 || daily_lineup_used[team] || !card))
        continue;
      // The depth chart at the position.
      if (q >= 2 && q <= POS_DH) {
        const DEPTH_CHART_ENTRY& chart = t->depth_charts[kind][q];
        for (int u = 0; u < 2; ++u) {
          int32 uid = chart.slots[u].player_id;
          int starts = chart.slots[u].value;
          if (uid == 0 || (starts == 0 && !slots[i].vacated))
            continue;
          if (p && uid == p->id) {
            if (chart.starter_id == 0 || chart.starter_id == p->id)
              continue;
            uid = chart.starter_id;
            starts = 1;
          }
          PLAYER* up = lookup_player(uid);
          if (!up || up == p || up == starter || !on_roster(this, team, up) ||
              !available(this, team, up, q, true, true))
            continue;
          const bool start = (due && (starts != 0 || slots[i].vacated)) ||
                             utility_starts_today(team, up, q, starts, p, calendar);
          if (!start)
            continue;
          const int u_slot = slot_of(order, up->id);
          bool placed = false;
          if (u_slot < 0) {
            order[i].player_id = up->id;
            order[i].position = static_cast<uint8>(q);
            placed = true;
          } else if (order[u_slot].position >= 2 && order[u_slot].position <= POS_DH &&
                     t->depth_charts[kind][order[u_slot].position].starter_id == up->id) {
            // U is the regular at B: B's own utility takes P's slot at B and
            // U moves over to Q.
            const int b = order[u_slot].position;
            const DEPTH_CHART_ENTRY& bchart = t->depth_charts[kind][b];
            for (int w = 0; w < 2 && !placed; ++w) {
              PLAYER* wp = lookup_player(bchart.slots[w].player_id);
              if (!wp || wp == up || wp == starter || !on_roster(this, team, wp) ||
                  !available(this, team, wp, b, true, true))
                continue;
              if (wp == p) {
                if (!(due || freshness(this, p) <= 99))
                  continue;
                order[i].position = static_cast<uint8>(b);
                order[u_slot].position = static_cast<uint8>(q);
                placed = true;
                break;
              }
              const int w_slot = slot_of(order, wp->id);
              if (w_slot < 0) {
                if (slots[i].vacated || bchart.slots[w].value != 0 ||
                    utility_starts_today(team, wp, b, bchart.slots[w].value, up, calendar)) {
                  order[i] = {wp->id, static_cast<uint8>(b)};
                  order[u_slot].position = static_cast<uint8>(q);
                  placed = true;
                }
                continue;
              }
              const int c_pos = order[w_slot].position;
              if (c_pos < 2 || c_pos > POS_DH || t->depth_charts[kind][c_pos].starter_id != wp->id)
                continue;
              const DEPTH_CHART_ENTRY& cchart = t->depth_charts[kind][c_pos];
              for (int x = 0; x < 2 && !placed; ++x) {
                PLAYER* xp = lookup_player(cchart.slots[x].player_id);
                if (!xp || xp == starter || cchart.slots[x].value == 0 || slot_of(order, xp->id) >= 0 ||
                    !on_roster(this, team, xp) || !available(this, team, xp, c_pos, true, true))
                  continue;
                order[i] = {xp->id, static_cast<uint8>(c_pos)};
                order[w_slot].position = static_cast<uint8>(b);
                order[u_slot].position = static_cast<uint8>(q);
                if (GAME_PLAYER_STATE* st = state_of(this, wp))
                  st->moved_in_change = 1;
                placed = true;
              }
            }
            if (placed)
              if (GAME_PLAYER_STATE* st = state_of(this, up))
                st->moved_in_change = 1;
          }
          if (!placed)
            continue;
          slots[i].changed = true;
          slots[i].vacated = 0;
          for (int j = 0; j < 9; ++j)
            if (j != i && slots[j].vacated == q)
              slots[j].vacated = 0;
          break;
        }
      }
      if (!slots[i].changed && (bench_days > 0 || exhausted || !p)) {
        if (order[i].player_id != 0 && order[i].position != 0)
          slots[i].vacated = order[i].position;
        order[i] = GAME_LINEUP_SLOT();
      }
    }
  }
  clean_repeats(true);
  for (int i = 0; i < 9; ++i)
    if (i != ps && order[i].player_id == 0)
      slots[i].changed = true;

  if (!human_sets_lineup) {
    // 8.1 Open positions.
    LEAGUE* parent = database && league ? database->get_parent_league(league->league_id) : nullptr;
    const bool narrow = parent && league && league->ghost_players;
    for (int guard = 0; guard < 20; ++guard) {
      const int c = first_open_position(team);
      if (c == 0)
        break;
      int32 id = pick_player_for_position(team, c, narrow);
      PLAYER* p = id != 0 && id != -1 ? lookup_player(id) : nullptr;
      if (!p || !is_free(this, team, p)) {
        id = add_temporary_player(league, team, c);
        p = id != 0 ? lookup_player(id) : nullptr;
        if (!p || !is_free(this, team, p))
          break;
      }
      int slot = -1;
      for (int i = 0; i < 9 && slot < 0; ++i)
        if (i != pitcher_batting_slot[team] && order[i].player_id == 0)
          slot = i;
      if (slot < 0 && c == POS_DH && pitcher_batting_slot[team] >= 0 &&
          order[pitcher_batting_slot[team]].player_id == 0) {
        slot = pitcher_batting_slot[team];
        dh_in_use[team] = 1;
        pitcher_batting_slot[team] = -1;
      }
      if (slot < 0)
        break;
      order[slot].player_id = p->id;
      order[slot].position = static_cast<uint8>(c);
      slots[slot].changed = true;
      if (GAME_PLAYER_STATE* st = state_of(this, p))
        st->moved_in_change = 1;
    }

    // 8.2 Defence: swap positions where the changed player fits elsewhere.
    const int pslot = pitcher_batting_slot[team];
    for (int i = 0; i < 9; ++i) {
      if (!slots[i].changed || i == pslot || order[i].player_id == 0)
        continue;
      for (int round = 0; round < 9; ++round) {
        PLAYER* n = lookup_player(order[i].player_id);
        const int y = order[i].position;
        int best = -1;
        double best_gain = 0.0;
        for (int j = 0; j < 9; ++j) {
          if (j == i || j == pslot || order[j].player_id == 0)
            continue;
          PLAYER* r = lookup_player(order[j].player_id);
          const int x = order[j].position;
          if (!n || !r || x < 2 || x > POS_DH || y < 2 || y > POS_DH)
            continue;
          double gain = 0.0;
          if (x == POS_DH) {
            const double ry = position_rating(this, r, y), ny = position_rating(this, n, y);
            if (freshness(this, r) >= 95 && !is_injured(r) && ry > ny * 1.1)
              gain = (ry - ny) * POSITION_WEIGHT[y];
          } else if (y == POS_DH) {
            const double nx = position_rating(this, n, x), rx = position_rating(this, r, x);
            if (freshness(this, n) >= 95 && !is_injured(n) &&
                (nx > rx * 1.1 || (nx > rx && freshness(this, r) < freshness(this, n))))
              gain = (nx - rx) * POSITION_WEIGHT[x];
          } else {
            const double ry = position_rating(this, r, y), nx = position_rating(this, n, x);
            if (ry >= 101 && nx >= 101) {
              const double now = position_rating(this, r, x) * POSITION_WEIGHT[x] + position_rating(this, n, y) * POSITION_WEIGHT[y];
              const double swapped = ry * POSITION_WEIGHT[y] + nx * POSITION_WEIGHT[x];
              gain = swapped > now * 1.1 ? swapped - now : 0.0;
            }
          }
          if (gain >= 1.0 && gain > best_gain) {
            best_gain = gain;
            best = j;
          }
        }
        if (best < 0)
          break;
        std::swap(order[i].position, order[best].position);
        if (GAME_PLAYER_STATE* st = state_of(this, lookup_player(order[best].player_id)))
          st->moved_in_change = 1;
      }
    }

    // 8.3 Batting order: newcomers leave their slots and are placed again.
    struct NEWCOMER {
      GAME_LINEUP_SLOT slot;
      int own = -1;     // his lineup spot against the hand, 0-based; -1 none
      int before = -1;  // the slot he came from
    };
    auto own_spot = [&](int32 id) {
      const PLAYER_STRATEGY_STRUCT* s = find_player_strategy(lookup_player(id), t->team_id);
      const int spot = s ? (hand == 2 ? s->strategy_lineup_vs_lhp : s->strategy_lineup_vs_rhp) : 0;
      return spot >= 1 && spot <= 9 ? spot - 1 : -1;
    };
    auto offense = [&](int32 id) {
      PLAYER* p = lookup_player(id);
      return p ? static_cast<double>(hand == 2 ? p->value.offensive_value_vsl : p->value.offensive_value_vsr) : 0.0;
    };
    auto leadoff = [&](int32 id) {
      PLAYER* p = lookup_player(id);
      return p ? static_cast<double>(hand == 2 ? p->value.leadoff_value_vsl : p->value.leadoff_value_vsr) : 0.0;
    };
    bool open[9] = {};
    std::vector<NEWCOMER> newcomers;
    for (int i = 0; i < 9; ++i)
      if (slots[i].changed && i != pslot) {
        open[i] = true;
        if (order[i].player_id != 0)
          newcomers.push_back({order[i], own_spot(order[i].player_id), i});
        order[i] = GAME_LINEUP_SLOT();
      }
    std::stable_sort(newcomers.begin(), newcomers.end(), [&](const NEWCOMER& a, const NEWCOMER& b) {
      PLAYER* pa = lookup_player(a.slot.player_id);
      PLAYER* pb = lookup_player(b.slot.player_id);
      const int va = pa ? pa->value.offensive_value : 0, vb = pb ? pb->value.offensive_value : 0;
      return va != vb ? va > vb : a.slot.player_id < b.slot.player_id;
    });
    auto take = [&](size_t k, int slot) {
      order[slot] = newcomers[k].slot;
      open[slot] = false;
      newcomers.erase(newcomers.begin() + static_cast<long>(k));
    };
    // Own spots first.
    for (size_t k = 0; k < newcomers.size();) {
      const int spot = newcomers[k].own;
      if (spot >= 0 && open[spot])
        take(k, spot);
      else
        ++k;
    }
    // A batting pitcher waits for his standard slot, else the eighth.
    auto held_back = [&](const NEWCOMER& n, int slot) {
      if (n.slot.position != POS_P || newcomers.size() <= 1)
        return false;
      int wait_for = 7;
      const PLAYER_STRATEGY_STRUCT* s = find_player_strategy(lookup_player(n.slot.player_id), t->team_id);
      if (!human_sets_lineup && !(s && s->strategy_locked))
        for (int j = 0; j < 9; ++j)
          if (t->lineups[kind].spots[j].player_id == n.slot.player_id)
            wait_for = j;
      return slot < wait_for;
    };
    const bool placing_pitcher_any = std::any_of(newcomers.begin(), newcomers.end(),
                                                 [](const NEWCOMER& n) { return n.slot.position == POS_P; });
    for (int i = 0; i < 9 && !newcomers.empty(); ++i) {
      if (i == pslot)
        continue;
      if (open[i]) {
        size_t pick = newcomers.size();
        if (i <= 1) {
          // The one whose spot this is, else the best leadoff man.
          for (size_t k = 0; k < newcomers.size() && pick == newcomers.size(); ++k)
            if (newcomers[k].own == i && !held_back(newcomers[k], i))
              pick = k;
          for (size_t k = 0; k < newcomers.size() && (pick == newcomers.size() || newcomers[pick].own != i); ++k)
            if (!held_back(newcomers[k], i) &&
                (pick == newcomers.size() ||
                 leadoff(newcomers[k].slot.player_id) > leadoff(newcomers[pick].slot.player_id)))
              pick = k;
        } else {
          for (size_t k = 0; k < newcomers.size() && pick == newcomers.size(); ++k)
            if (!held_back(newcomers[k], i))
              pick = k;
        }
        if (pick == newcomers.size())
          continue;
        const NEWCOMER& n = newcomers[pick];
        double mine = i <= 1 ? leadoff(n.slot.player_id) : offense(n.slot.player_id);
        if (i > 1 && n.own > i)
          mine *= 0.9;
        else if (i > 1 && n.own >= 0 && n.own < i)
          mine *= 1.1;
        // Regulars of later unchanged slots may move up instead.
        int rival = -1;
        double best = mine;
        for (int j = (i <= 1 ? std::max(i + 1, 4) : i + 1); j < 9; ++j) {
          if (j == pslot || open[j] || order[j].player_id == 0)
            continue;
          const int32 id = order[j].player_id;
          const int spot = own_spot(id);
          if (spot == j)
            continue;
          double value;
          if (i <= 1) {
            if (order[j].position == POS_C)
              continue;
            value = leadoff(id);
          } else {
            value = offense(id) * 1.05;
            if (spot == i)
              value *= 1.1;
            if (placing_pitcher_any && j >= 7)
              value *= 1.0 + (i - 5 + (j - i)) / 20.0;
          }
          if (value > best) {
            best = value;
            rival = j;
          }
        }
        if (rival >= 0) {
          order[i] = order[rival];
          order[rival] = GAME_LINEUP_SLOT();
          open[i] = false;
          open[rival] = true;
        } else {
          take(pick, i);
        }
      } else if (order[i].player_id != 0) {
        // A newcomer whose own spot (or, late in the order, the slot below
        // his old one) is this unchanged slot pushes the regulars down.
        size_t pick = newcomers.size();
        for (size_t k = 0; k < newcomers.size() && pick == newcomers.size(); ++k)
          if ((newcomers[k].own == i || (i >= 6 && newcomers[k].before + 1 == i)) && !held_back(newcomers[k], i))
            pick = k;
        if (pick == newcomers.size())
          continue;
        int end = -1;
        bool blocked = false;
        for (int j = i; j < 9; ++j) {
          if (j == pslot)
            continue;
          if (open[j]) {
            end = j;
            break;
          }
          const int32 id = order[j].player_id;
          if ((j < 4 && own_spot(id) == j) ||
              (j < newcomers[pick].before && offense(id) > offense(newcomers[pick].slot.player_id))) {
            blocked = true;
            break;
          }
        }
        if (blocked || end < 0)
          continue;
        int to = end;
        for (int j = end - 1; j >= i; --j) {
          if (j == pslot)
            continue;
          order[to] = order[j];
          to = j;
        }
        open[end] = false;
        order[i] = GAME_LINEUP_SLOT();
        open[i] = true;
        take(pick, i);
      }
    }
    // Newcomers left over fill the remaining open slots in order.
    for (int i = 0; i < 9 && !newcomers.empty(); ++i)
      if (open[i] && i != pslot)
        take(0, i);

    // 8.4 The pitcher's slot.
    pitcher_batting_slot[team] = -1;
    for (int i = 0; i < 9; ++i)
      if (order[i].position == POS_P)
        pitcher_batting_slot[team] = static_cast<int16>(i);
    if (pitcher_batting_slot[team] < 0 && !dh_in_use[team])
      pitcher_batting_slot[team] = static_cast<int16>(pslot);
  }

  // 9. Without DH the starter goes into the pitcher's slot later.
  if (!dh_in_use[team] && pitcher_batting_slot[team] >= 0)
    order[pitcher_batting_slot[team]] = GAME_LINEUP_SLOT();
}

void GAME::fill_pitcher_slot(int team)
{
  GAME_SIDE* side = get_side(team);
  if (!side)
    return;
  PLAYER* starter = side->defense_by_position[1];
  if (!dh_in_use[team] && starter) {
    int slot = pitcher_batting_slot[team];
    if (slot < 0 || slot > 8 || (side->batting_order[slot].player_id != 0 && side->batting_order[slot].player_id != starter->id))
      for (int i = 8; i >= 0 && (slot < 0 || slot > 8 || side->batting_order[slot].player_id != 0); --i)
        if (side->batting_order[i].player_id == 0)
          slot = i;
    if (slot >= 0 && slot <= 8 && (side->batting_order[slot].player_id == 0 ||
                                   side->batting_order[slot].player_id == starter->id)) {
      side->batting_order[slot].player_id = starter->id;
      side->batting_order[slot].position = POS_P;
      pitcher_batting_slot[team] = static_cast<int16>(slot);
    }
  }
  for (int p = 2; p <= POS_DH; ++p)
    side->defense_by_position[p] = nullptr;
  for (const GAME_LINEUP_SLOT& s : side->batting_order)
    if (s.player_id != 0 && s.position >= 2 && s.position <= POS_DH)
      side->defense_by_position[s.position] = lookup_player(s.player_id);
}

// ---- Historical lineup players

bool GAME::assign_real_lineups(PLAYER* player, int team)
{
  TEAM* t = team == 0 || team == 1 ? teams[team] : nullptr;
  if (!player || !t)
    return false;
  if (player->unlisted && !quick_sim)
    player->unlisted = 0;
  if (player->team_id == t->team_id || quick_sim)
    return player->team_id == t->team_id;
  const char* where = "GAME::assign_real_lineups";
  RUFT_STRING name(player->get_full_name(false).c_str());
  const RUFT_STRING added = fill_token("Added %p (Historical Lineup)", "%p", name.c_str());
  const RUFT_STRING history = fill_token("Added to %t1 (Historical Lineups)", "%t1", t->get_name_text(true)->c_str());
  TEAM* old = database && player->team_id > 0 ? database->get_team(player->team_id) : nullptr;
  auto org = [](const TEAM* x) { return x->parent_team_id != 0 ? x->parent_team_id : x->team_id; };
  if (old && org(old) == org(t)) {
    LINEUP_SERVICES::add_player(t, player);
    LINEUP_SERVICES::team_transaction(t, added.c_str());
    LINEUP_SERVICES::player_history(player, history.c_str());
    RUFT_STRING line("Player ");
    line += name.c_str();
    line += " not on team. Assigned to roster from organization.";
    log_trace(where, line.c_str());
    return true;
  }
  if (old) {
    LINEUP_SERVICES::detach_player(old, player);
    LINEUP_SERVICES::team_transaction(old, fill_token("Lost %p (Historical Lineup)", "%p", name.c_str()).c_str());
  }
  LINEUP_SERVICES::leave_team(player);
  RUFT_STRING line("Player ");
  line += name.c_str();
  if (LINEUP_SERVICES::sign_player(t, player)) {
    line += " not on team. Assigned to roster.";
    log_trace(where, line.c_str());
    LINEUP_SERVICES::team_transaction(t, added.c_str());
    LINEUP_SERVICES::player_history(player, history.c_str());
    return true;
  }
  line += " not on team. Failed to add to roster.";
  log_trace(where, line.c_str());
  return player->team_id == t->team_id;
}
