// The computer manager's substitution pass for one side: lineup repair,
// late-inning defence, double switches, filling uncovered positions,
// placing newcomers in the batting order, the new pitcher and final
// defensive swaps. Every change goes through the substitution primitives.
#include <algorithm>
#include <cmath>

#include "game_lineups.h"
#include "league.h"
#include "lineup_changes.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "substitutions.h"
#include "team.h"

using namespace lineup;

namespace {

// Team strategy categories read by the double switch.
constexpr int CATEGORY_PINCH_HIT_PITCHERS = 13;
constexpr int CATEGORY_PINCH_HIT_BATTERS = 14;
constexpr int CATEGORY_PINCH_RUNNERS = 15;

double weight(int position) { return position >= 0 && position <= 10 ? POSITION_WEIGHT[position] : 0.0; }

struct MOVE {
  PLAYER* player;
  int from;  // 0: from outside the defence
  int to;
};

// Ratings at a position: in this game, and without the in-game adjustments.
int rating(const GAME* g, const PLAYER* p, int q) { return p && q >= 1 && q <= 9 ? position_rating(g, p, q) : 0; }
int base_rating(const GAME* g, const PLAYER* p, int q)
{
  if (!p || q < 1 || q > 9)
    return 0;
  const GAME_PLAYER_STATE* st = g->find_player_state(p);
  if (st && st->game_values_a[q] != 0)
    return st->game_values_a[q];
  return position_rating(g, p, q, true);
}

bool two_way(const PLAYER* p, const TEAM* t) { return p && get_pitcher_strategy(p, t ? t->team_id : 0).two_way; }
bool pitcher_only(const PLAYER* p, const TEAM* t) { return p && p->position == 1 && !two_way(p, t); }

void add_entry_code(GAME* g, PLAYER* p, int code)
{
  GAME::SUB_PLAYER_MARKS* m = g->get_sub_marks(p, true);
  if (m && m->entry_code_count < 4)
    m->entry_codes[m->entry_code_count++] = static_cast<uint8>(code);
}

int last_entry_code(GAME* g, const PLAYER* p)
{
  const GAME::SUB_PLAYER_MARKS* m = g->get_sub_marks(p, false);
  if (!m || m->entry_code_count == 0)
    return 10;
  const int code = m->entry_codes[m->entry_code_count - 1];
  return code == SUB_CODE_CONFIRMED ? 0 : code;
}

int entry_code_count(GAME* g, const PLAYER* p)
{
  const GAME::SUB_PLAYER_MARKS* m = g->get_sub_marks(p, false);
  return m ? m->entry_code_count : 0;
}

void set_planned(GAME* g, PLAYER* p, int q)
{
  if (GAME::SUB_PLAYER_MARKS* m = g->get_sub_marks(p, true))
    m->planned_position = static_cast<int16>(q);
}

int planned_of(GAME* g, const PLAYER* p)
{
  const GAME::SUB_PLAYER_MARKS* m = g->get_sub_marks(p, false);
  return m ? m->planned_position : 0;
}

// A moved player with entry codes does not keep the position he is about to
// leave in his list of positions played.
void drop_last_position_played(GAME* g, PLAYER* p)
{
  GAME_PLAYER_STATE* st = g->find_player_state(p);
  if (!st || !st->moved_in_change || entry_code_count(g, p) == 0)
    return;
  for (int i = 9; i >= 1; --i)
    if (st->game_bytes_a[i] != 0) {
      st->game_bytes_a[i] = 0;
      return;
    }
}

int plate_appearances(const GAME* g, const PLAYER* p)
{
  if (!p)
    return 0;
  int pa = p->current_game_batting_line ? p->current_game_batting_line->pa : 0;
  if (const GAME_PLAYER_STATE* st = g->find_player_state(p))
    pa = std::max(pa, static_cast<int>(st->plate_appearances));
  return pa;
}

}  // namespace

// ---- The pass

void GAME::make_substitutions(int s, PLAYER* new_pitcher)
{
  GAME_SIDE* side = get_side(s);
  TEAM* t = side ? teams[s] : nullptr;
  if (!side || !t)
    return;
  GAME_LINEUP_SLOT* order = side->batting_order;
  SUBSTITUTION_PASS pass;
  pass.side = s;
  pass.used_dh_at_start = dh_in_use[s] != 0;
  PLAYER*& np = pass.new_pitcher;
  np = new_pitcher;
  const int inning = get_inning();
  const int lead = get_score_difference(s);
  const int imp = get_importance(s);
  const int next = std::clamp<int>(batting_order_slot[s], 0, 8);
  auto batters_until = [&](int slot) { return (slot - next + 9) % 9; };

  // Set-up.
  int tendency = 0;
  const bool has_manager = SUBSTITUTION_SERVICES::substitution_tendency(this, t, &tendency);
  double tend = has_manager ? 0.6 - 0.02 * tendency : 0.6;
  const bool close_lead = (lead >= 1 && lead <= 5) || (has_manager && tendency < 0 && lead == 0);
  if (lead < 0)
    tend /= 2;
  const int dsi = t->def_sub_inning;
  const int dsl = t->def_sub_lead;
  const bool lead_fits = dsl == 0 || (dsl >= 1 && dsl <= 5 && lead <= dsl) || (dsl <= -2 && dsl >= -5 && lead >= -dsl);
  const bool window = inning >= dsi && lead > 0 && lead_fits;
  if (np && league && league->sp_stay && !dh_in_use[s] && game_settings.designated_hitter)
    keep_starter_as_dh(s);
  for (int i = 0; i < side->game_roster.count; ++i) {
    auto* p = static_cast<PLAYER*>(side->game_roster.get(i));
    if (SUB_PLAYER_MARKS* m = get_sub_marks(p, false)) {
      m->planned_position = 0;
      m->depth_chart_used = 0;
    }
    if (GAME_PLAYER_STATE* st = p ? find_player_state(p) : nullptr)
      st->moved_in_change = 0;
  }
  PTRARRAY excluded;  // the newcomers, for the substitute search
  auto refresh_excluded = [&]() {
    excluded.remove_all();
    for (PLAYER* n : pass.newcomers)
      excluded.add(n);
  };
  auto cover = [&](int q, PLAYER* p, int slot) {
    pass.covered[q] = true;
    pass.player_at[q] = p;
    pass.slot_of[q] = slot;
  };
  auto add_newcomer = [&](PLAYER* p, int q, int code) {
    pass.newcomers.push_back(p);
    set_planned(this, p, q);
    add_entry_code(this, p, code);
    pass.placed[q] = true;
    if (pass.player_at[q] && pass.player_at[q] != p && !pass.in_pool(pass.player_at[q]) &&
        is_in_batting_order(s, pass.player_at[q]->id))
      pass.pool.push_back(pass.player_at[q]);
    cover(q, p, -1);
    refresh_excluded();
  };
  // A batting-order player takes position q.
  auto move_to = [&](PLAYER* p, int q, int code) {
    const int slot = lineup::slot_of(side->batting_order, p->id);
    if (slot < 0 || !change_lineup_defense(s, slot, q))
      return false;
    pass.drop_from_pool(p);
    add_entry_code(this, p, code);
    cover(q, p, slot);
    return true;
  };

  // Lineup scan.
  for (int k = 0; k < 9; ++k) {
    GAME_LINEUP_SLOT& slot = order[k];
    if (slot.position == POS_DH && !dh_in_use[s])
      slot.position = 0;
    PLAYER* p = lookup_player(slot.player_id);
    if (!p) {
      slot = GAME_LINEUP_SLOT();
      continue;
    }
    const GAME_PLAYER_STATE* st = find_player_state(p);
    SUB_PLAYER_MARKS* m = get_sub_marks(p, false);
    const bool leaves = (m && m->removed) || (st && st->game_flags[GAME_FLAG_MUST_LEAVE]) ||
                        (player_has_injury(p) && !SUBSTITUTION_SERVICES::is_day_to_day(p));
    if (leaves) {
      if (slot.position == POS_DH)
        pass.dh_slot = k;
      slot = GAME_LINEUP_SLOT();
      for (PLAYER*& d : side->defense_by_position)
        if (d == p)
          d = nullptr;
      if (SUB_PLAYER_MARKS* mm = get_sub_marks(p, true))
        mm->removed = 1;
      continue;
    }
    const int c = slot.position;
    if (c >= 1 && c <= POS_DH && !pass.covered[c]) {
      cover(c, p, k);
    } else {
      slot.position = 0;
      pass.pool.push_back(p);
    }
  }

  // DH.
  if (dh_in_use[s] && !pass.covered[POS_DH]) {
    int slot = pass.dh_slot;
    for (int k = 0; k < 9 && slot < 0; ++k) {
      const PTRARRAY& h = slot_history[s][k];
      const PLAYER* last = h.count > 0 ? static_cast<PLAYER*>(h.get(h.count - 1)) : nullptr;
      const GAME_PLAYER_STATE* ls = last ? find_player_state(last) : nullptr;
      if (ls && ls->game_position == POS_DH && order[k].player_id == 0)
        slot = k;
    }
    for (int k = 0; k < 9 && slot < 0; ++k)
      if (order[k].player_id == 0 && order[k].position == 0)
        slot = k;
    PLAYER* z = find_substitute(s, POS_DH, false, nullptr);
    if (z && slot >= 0 && insert_player_lineup(s, z, slot, POS_DH)) {
      cover(POS_DH, z, slot);
      add_entry_code(this, z, SUB_CODE_DH);
    }
  }

  // Pitcher.
  if (!dh_in_use[s] && !pass.covered[POS_P] && !np) {
    for (int k = 0; k < 9; ++k) {
      PLAYER* p = lookup_player(order[k].player_id);
      const GAME_PLAYER_STATE* st = p ? find_player_state(p) : nullptr;
      if (!p || order[k].position != 0 || (p->position != 1 && !two_way(p, t)) || is_rotation_starter(s, p) ||
          (st && st->needs_rest))
        continue;
      if (change_lineup_defense(s, k, POS_P)) {
        pass.drop_from_pool(p);
        add_entry_code(this, p, SUB_CODE_POOL_PITCHER);
        cover(POS_P, p, k);
        break;
      }
    }
    if (!pass.covered[POS_P])
      np = SUBSTITUTION_SERVICES::choose_new_pitcher(this, s);
  }
  // A side without anybody on the mound gets a pitcher with a DH too.
  if (dh_in_use[s] && !np && !side->defense_by_position[POS_P])
    np = SUBSTITUTION_SERVICES::choose_new_pitcher(this, s);

  // Late-inning defensive candidates.
  const PLAYER* facing = sides[1 - s].defense_by_position[POS_P];
  const int kind = (facing && facing->throws == 2 ? 1 : 0) + (dh_in_use[s] ? 2 : 0);
  if (window || (close_lead && inning >= dsi - 2)) {
    for (int q = 2; q <= 9; ++q) {
      const int k = pass.slot_of[q];
      PLAYER* r = side->defense_by_position[q];
      bool keep = !is_winning(s) || (k >= 0 && batters_until(k) < 4 && inning < 9);
      if (r) {
        const PLAYER_STRATEGY_STRUCT* rs = find_player_strategy(r, t->team_id);
        const int remove_inning = rs ? rs->strategy_def_sub_remove_inning : 0;
        if (remove_inning > inning || (remove_inning == 0 && inning < dsi))
          keep = true;
      }
      PLAYER* in_slot = k >= 0 ? lookup_player(order[k].player_id) : nullptr;
      const bool batted = plate_appearances(this, in_slot) > 0;
      if (!(batted || k < 0))
        continue;
      PLAYER* d = lookup_player(depth_chart_defensive_sub(t, kind, q));
      if (!d || !on_roster(this, s, d))
        continue;
      const GAME_PLAYER_STATE* ds = find_player_state(d);
      const PLAYER_STRATEGY_STRUCT* dstrat = find_player_strategy(d, t->team_id);
      if (ds && ds->tired_at_start && !(dstrat && dstrat->strategy_def_sub_if_tired))
        continue;
      if (q == POS_C && batted && freshness(this, d) < 95)
        continue;
      const int dslot = lineup::slot_of(side->batting_order, d->id);
      if (dslot >= 0) {
        if (order[dslot].position != POS_DH && d->id != side->starting_pitcher_id)
          pass.lineup_sub[q] = d;
      } else if (!keep) {
        const int insert_inning = dstrat ? dstrat->strategy_def_sub_insert_inning : 0;
        const SUB_PLAYER_MARKS* dm = get_sub_marks(d, false);
        if (!(dm && dm->removed) && is_available_at_position(s, d, q, false, true, imp, false) &&
            insert_inning < inning && can_substitute(this, s, q, false))
          pass.bench_sub[q] = d;
      }
    }
  }

  // New pitcher.
  if (np) {
    pass.newcomers.push_back(np);
    pass.covered[POS_P] = true;
    pass.player_at[POS_P] = np;
    add_entry_code(this, np, SUB_CODE_NEW_PITCHER);
    set_planned(this, np, POS_P);
    for (PLAYER*& b : pass.bench_sub)
      if (b == np)
        b = nullptr;
    if (!dh_in_use[s])
      pass.placed[POS_P] = true;
    refresh_excluded();
  }

  // Double switch.
  const GAME_PLAYER_STATE* nps = np ? find_player_state(np) : nullptr;
  if (np && !dh_in_use[s] && control_substitutions[s] == 0 && !(nps && nps->game_flags[GAME_FLAG_SPECIALIST_ENTRY]) &&
      (s != fielding_team || (nps ? nps->energy : 0) >= 25 - 5 * outs) &&
      (inning < 7 || inning > 9 || (nps && nps->late_inning_entry))) {
    const STRATEGY_CELL* cell = get_team_strategy_record(s);
    const int score = 5 * (strategy_byte(cell, CATEGORY_PINCH_HIT_PITCHERS) + strategy_byte(cell, STRATEGY_HOOK_RELIEF) +
                           manager_rules.hook_for_relievers) +
                      strategy_byte(cell, STRATEGY_HOOK_START) + manager_rules.hook_for_starters -
                      strategy_byte(cell, STRATEGY_LR_PITCHING) + strategy_byte(cell, CATEGORY_PINCH_HIT_BATTERS) +
                      strategy_byte(cell, CATEGORY_PINCH_RUNNERS) + 4 * imp;
    const int m = std::min(std::max(6 + (s == 1 ? 1 : 0) - (outs + score / 5), 3), 7);
    const int ps = pitcher_batting_slot[s];
    if (is_score_within(count_runners() + imp + 3) && inning >= m && ps >= 0 && ps <= 8 && batters_until(ps) <= 3) {
      int target = -1;
      for (int back = 1; back <= 4 && target < 0; ++back) {
        const int k = (next - back + 18) % 9;
        if (k == ps)
          continue;
        const int c = order[k].position;
        if (order[k].player_id == 0 || c == 0 || c > 9 || (c >= 2 && pass.bench_sub[c]))
          target = k;
      }
      for (int back = 1; back <= 4 && target < 0; ++back) {
        const int k = (next - back + 18) % 9;
        const int c = order[k].position;
        PLAYER* y = lookup_player(order[k].player_id);
        if (k == ps || !y || c < 2 || c > 9)
          continue;
        const PLAYER_STRATEGY_STRUCT* ys = find_player_strategy(y, t->team_id);
        bool take = false;
        if (!(ys && ys->strategy_never_pinch_hit)) {
          PLAYER* z = find_substitute(s, c, true, nullptr);
          if (z) {
            const double vz = SUBSTITUTION_SERVICES::value_at_position(this, z, c);
            const double vy = SUBSTITUTION_SERVICES::value_at_position(this, y, c);
            take = vz > 0.85 * vy || (inning >= 6 && is_winning(s) && rating(this, z, c) > rating(this, y, c)) ||
                   (inning >= 6 && lead < 0 && z->value.offensive_value > y->value.offensive_value);
          }
        }
        if (take || (imp == 0 && k > 4))
          target = k;
      }
      if (target >= 0) {
        PLAYER* out = lookup_player(order[target].player_id);
        pass.taken_out = out;
        const int c = order[target].position;
        if (out && c >= 1 && c <= 9 && !pass.bench_sub[c]) {
          pass.covered[c] = false;
          pass.player_at[c] = nullptr;
        }
      }
    }
  }
  auto usable_pool = [&](PLAYER* p) { return p && p != pass.taken_out; };

  // Defensive chains.
  if (window) {
    for (int q = 2; q <= 9; ++q) {
      PLAYER* l = pass.lineup_sub[q];
      const int ls = l ? lineup::slot_of(side->batting_order, l->id) : -1;
      const int c = ls >= 0 ? order[ls].position : 0;
      if (!l || c < 2 || c > 9 || c == q)
        continue;
      std::vector<MOVE> chain{{l, c, q}};
      auto in_chain = [&](const PLAYER* p) {
        return std::any_of(chain.begin(), chain.end(), [&](const MOVE& mv) { return mv.player == p; });
      };
      bool dropped = false;
      while (!dropped) {
        const int src = chain.front().from;
        if (src < 2 || src > 9 || src == q)
          break;
        PLAYER* m = pass.lineup_sub[src];
        const int mslot = m ? lineup::slot_of(side->batting_order, m->id) : -1;
        const int mpos = mslot >= 0 ? order[mslot].position : 0;
        if (!m || mpos == POS_P || mpos == POS_DH || mpos == 0 || in_chain(m))
          break;
        if (mpos == q) {
          for (const MOVE& mv : chain)
            pass.lineup_sub[mv.to] = nullptr;
          pass.lineup_sub[src] = nullptr;
          dropped = true;
        } else if (std::any_of(chain.begin(), chain.end(), [&](const MOVE& mv) { return mv.from == mpos; })) {
          for (PLAYER*& sub : pass.lineup_sub)
            if (sub == m || in_chain(sub))
              sub = nullptr;
          dropped = true;
        } else {
          chain.insert(chain.begin(), MOVE{m, mpos, src});
        }
      }
      if (dropped)
        continue;
      for (bool grew = true; grew;) {
        grew = false;
        const int end = chain.back().to;
        for (int q2 = 2; q2 <= 9 && !grew; ++q2) {
          PLAYER* m = pass.lineup_sub[q2];
          const int mslot = m ? lineup::slot_of(side->batting_order, m->id) : -1;
          if (!m || mslot < 0 || order[mslot].position != end || in_chain(m) || q2 == chain.front().from)
            continue;
          chain.push_back({m, end, q2});
          grew = true;
        }
      }
      double old_value = 0.0, new_value = 0.0;
      int leaving = 0;
      for (const MOVE& mv : chain) {
        if (mv.from >= 2 && mv.from <= 9) {
          old_value += rating(this, mv.player, mv.from) * weight(mv.from);
          ++leaving;
        }
        new_value += rating(this, mv.player, mv.to) * weight(mv.to);
      }
      const int open = chain.front().from;
      PLAYER* outsider = nullptr;
      if (open >= 2 && open <= 9) {
        double best = pass.bench_sub[open] ? rating(this, pass.bench_sub[open], open) : 0.0;
        for (PLAYER* p : pass.pool)
          if (usable_pool(p) && !in_chain(p) && rating(this, p, open) > best) {
            best = rating(this, p, open);
            outsider = p;
          }
        PLAYER* fs = find_substitute(s, open, true, &excluded);
        if (fs && !in_chain(fs) && rating(this, fs, open) > 1.1 * best) {
          best = rating(this, fs, open);
          outsider = fs;
        }
        if (best <= 0.0)
          continue;
        new_value += best * weight(open);
        if (outsider)
          chain.insert(chain.begin(), MOVE{outsider, 0, open});
      }
      const int last = chain.back().to;
      PLAYER* covering = pass.player_at[last];
      if (covering && !in_chain(covering) && leaving < static_cast<int>(chain.size()))
        old_value += rating(this, covering, last) * weight(last);
      if (!(old_value < new_value))
        continue;
      for (const MOVE& mv : chain)
        if (mv.from >= 2 && mv.from <= 9) {
          for (int k = 0; k < 9; ++k)
            if (order[k].position == mv.from) {
              PLAYER* p = lookup_player(order[k].player_id);
              order[k].position = 0;
              if (p && !pass.in_pool(p)) {
                pass.pool.push_back(p);
                add_entry_code(this, p, SUB_CODE_CHAIN);
              }
            }
          pass.covered[mv.from] = false;
          pass.player_at[mv.from] = nullptr;
        }
      for (const MOVE& mv : chain) {
        if (is_in_batting_order(s, mv.player->id)) {
          const int slot = lineup::slot_of(side->batting_order, mv.player->id);
          if (change_lineup_defense(s, slot, mv.to)) {
            pass.drop_from_pool(mv.player);
            add_entry_code(this, mv.player, SUB_CODE_CHAIN);
            cover(mv.to, mv.player, slot);
          }
        } else {
          add_newcomer(mv.player, mv.to, SUB_CODE_CHAIN_BENCH);
        }
        for (PLAYER*& sub : pass.lineup_sub)
          if (sub == mv.player)
            sub = nullptr;
      }
    }
  }

  // Bench defensive substitutes.
  if (window)
    for (int q = 2; q <= 9; ++q) {
      PLAYER* b = pass.bench_sub[q];
      if (!b || pass.placed[q] || pass.is_newcomer(b))
        continue;
      PLAYER* now = pass.player_at[q];
      if (!pass.covered[q] || !now || rating(this, now, q) < rating(this, b, q))
        add_newcomer(b, q, SUB_CODE_BENCH_DEF_SUB);
    }

  // Value filling of uncovered positions.
  const double threshold_real = tend * 50 + 25;
  const int h = static_cast<int>(threshold_real) * (close_lead ? 2 : 1);
  auto best_pool_at = [&](int q, double above, bool base) {
    PLAYER* best = nullptr;
    double best_r = above;
    for (PLAYER* p : pass.pool) {
      if (!usable_pool(p) || pitcher_only(p, t))
        continue;
      const double r = base ? base_rating(this, p, q) : rating(this, p, q);
      if (r > best_r) {
        best_r = r;
        best = p;
      }
    }
    return best;
  };
  for (int q : SUB_FILL_ORDER)
    if (!pass.covered[q])
      if (PLAYER* p = best_pool_at(q, h, false))
        move_to(p, q, SUB_CODE_POOL_ABOVE_TENDENCY);
  if (close_lead) {
    const double threshold = threshold_real * 2;
    for (int q : SUB_FILL_ORDER) {
      if (pass.covered[q])
        continue;
      PLAYER *best_y = nullptr, *best_z = nullptr;
      int best_r = 0;
      double best_value = threshold;
      for (int r = 2; r <= 9; ++r) {
        PLAYER* y = pass.covered[r] ? pass.player_at[r] : nullptr;
        if (!y || y == pass.taken_out || pass.is_newcomer(y) || rating(this, y, q) <= 0)
          continue;
        for (PLAYER* z : pass.pool) {
          if (!usable_pool(z) || rating(this, z, r) <= 0)
            continue;
          const double value = rating(this, z, r) * weight(r) + rating(this, y, q) * weight(q) -
                                rating(this, y, r) * weight(r);
          if (value > best_value) {
            best_value = value;
            best_y = y;
            best_z = z;
            best_r = r;
          }
        }
      }
      if (best_y && move_to(best_y, q, SUB_CODE_COVER_AND_REPLACE)) {
        pass.covered[best_r] = false;
        pass.player_at[best_r] = nullptr;
        move_to(best_z, best_r, SUB_CODE_COVER_AND_REPLACE);
      }
    }
  } else {
    for (int q : SUB_FILL_ORDER)
      if (!pass.covered[q])
        if (PLAYER* p = best_pool_at(q, 0, false))
          move_to(p, q, SUB_CODE_POOL_UNCOVERED);
  }
  for (int q : SUB_FILL_ORDER) {
    if (pass.covered[q])
      continue;
    PLAYER* b = pass.bench_sub[q];
    if (close_lead && b && !pass.is_newcomer(b) && is_available_at_position(s, b, q, true, true, imp, false))
      add_newcomer(b, q, SUB_CODE_BENCH_UNCOVERED);
    else if (PLAYER* z = find_substitute(s, q, true, &excluded))
      add_newcomer(z, q, SUB_CODE_BENCH_UNCOVERED);
  }
  bool all_filled = true;
  for (int q = 2; q <= 9; ++q)
    if (!pass.covered[q] && !fill_position(s, q, pass, SUB_CODE_FILL_FIRST))
      all_filled = false;
  if (!all_filled)
    for (int q = 2; q <= 9; ++q)
      if (!pass.covered[q] && !pass.placed[q])
        fill_position(s, q, pass, SUB_CODE_FILL_SECOND);
  refresh_excluded();

  // Spring training.
  if (scheduled_game && scheduled_game->game_type == GT_SPRING && inning >= 5 && inning <= 7 && inning_start) {
    for (int q = 2; q <= 9; ++q) {
      PLAYER* r = pass.covered[q] && !pass.placed[q] ? pass.player_at[q] : nullptr;
      const GAME_PLAYER_STATE* rs = r ? find_player_state(r) : nullptr;
      if (!rs || !rs->started_game || plate_appearances(this, r) < 2)
        continue;
      if (r->rust <= 19 && random_int_in_range(0, 99) > 49)
        continue;
      PLAYER* z = find_substitute(s, q, true, &excluded);
      if (!z || freshness(this, z) != 100)
        continue;
      bool backup = false;
      for (int k2 : {dh_in_use[s] ? 2 : 0, dh_in_use[s] ? 3 : 1})
        for (int pos = 2; pos <= 10; ++pos)
          if (depth_chart_backup(t, k2, pos) == z->id)
            backup = true;
      if (!backup)
        add_newcomer(z, q, SUB_CODE_SPRING);
    }
  }

  // Placing newcomers.
  if (dh_in_use[s] && np)
    pass.newcomers.erase(std::remove(pass.newcomers.begin(), pass.newcomers.end(), np), pass.newcomers.end());
  std::stable_sort(pass.newcomers.begin(), pass.newcomers.end(), [](const PLAYER* a, const PLAYER* b) {
    if (a->value.offensive_value != b->value.offensive_value)
      return a->value.offensive_value > b->value.offensive_value;
    return a->id > b->id;
  });
  int open_slots = 0;
  for (int k = 0; k < 9; ++k) {
    const int c = order[k].position;
    if (c == 0 || (c <= POS_DH && pass.placed[c] && pass.player_at[c] != lookup_player(order[k].player_id))) {
      order[k].position = 0;
      ++open_slots;
    }
  }
  if (static_cast<int>(pass.newcomers.size()) < open_slots)
    for (int q = 2; q <= 9; ++q) {
      if (pass.covered[q])
        continue;
      for (int i = 0; i < 9; ++i) {
        const int k = (next + i) % 9;
        PLAYER* p = lookup_player(order[k].player_id);
        if (p && order[k].position == 0 && p != np && !pitcher_only(p, t) && move_to(p, q, SUB_CODE_POOL_UNCOVERED))
          break;
      }
    }
  size_t taken = 0;
  for (int i = 0; i < 9 && taken < pass.newcomers.size(); ++i) {
    const int k = (next + i) % 9;
    if (order[k].position != 0 || (k == pitcher_batting_slot[s] && !np && !dh_in_use[s]))
      continue;
    PLAYER* n = pass.newcomers[taken];
    int q;
    if (n == np) {
      q = POS_P;
    } else {
      q = planned_of(this, n);
      if (q >= 1 && q <= 9 && !is_available_at_position(s, n, q, false, false, imp, false)) {
        ++taken;
        --i;
        continue;
      }
      if (q < 2 || q > 9 || (pass.player_at[q] && pass.player_at[q] != n && is_in_batting_order(s, pass.player_at[q]->id))) {
        q = 0;
        for (int x = 2; x <= 9 && q == 0; ++x)
          if (!pass.covered[x] || pass.player_at[x] == n)
            q = x;
        if (q == 0)
          q = POS_DH;
      }
    }
    ++taken;
    if (insert_player_lineup(s, n, k, q))
      cover(q, n, k);
  }

  // Consistency pass.
  {
    bool seen[13] = {};
    for (int k = 0; k < 9; ++k) {
      PLAYER* p = lookup_player(order[k].player_id);
      GAME_PLAYER_STATE* st = p ? state_of(this, p) : nullptr;
      if (!st)
        continue;
      const int c = order[k].position;
      if (c == st->game_position) {
        if (c >= 1 && c <= POS_DH && !seen[c])
          cover(c, p, k);
      } else if (st->game_position != 0) {
        if (c == 0) {
          const int open = first_open_position(s);
          order[k].position = static_cast<uint8>(open);
          st->game_position = static_cast<uint8>(open);
        } else {
          st->game_position = static_cast<uint8>(c);
        }
        add_entry_code(this, p, SUB_CODE_CONFIRMED);
      }
      const int now = order[k].position;
      if (now != 0 && seen[now])
        order[k].position = 0;
      else if (now != 0)
        seen[now] = true;
    }
  }

  // Placing the pitcher.
  if (np && !dh_in_use[s] && !is_in_batting_order(s, np->id)) {
    for (int i = 1; i <= 9; ++i) {
      const int k = (next - i + 18) % 9;
      if (order[k].position == 0) {
        insert_player_lineup(s, np, k, POS_P);
        break;
      }
    }
  }

  // Open slots and empty positions.
  auto valid_code = [&](int c) { return (c == POS_P && !dh_in_use[s]) || (c >= 2 && c <= 9) || (c == POS_DH && dh_in_use[s]); };
  for (int k = 0; k < 9; ++k) {
    PLAYER* p = lookup_player(order[k].player_id);
    if (!p)
      continue;
    if (order[k].position == 0) {
      const int open = first_open_position(s);
      if (open != 0)
        change_lineup_defense(s, k, open);
    } else if (valid_code(order[k].position) && side->defense_by_position[order[k].position] != p &&
               order[k].position != POS_P) {
      change_lineup_defense(s, k, order[k].position);
    }
  }
  auto slot_has = [&](int q) {
    for (int k = 0; k < 9; ++k)
      if (order[k].player_id != 0 && order[k].position == q)
        return true;
    return false;
  };
  const int last_q = pass.used_dh_at_start && dh_in_use[s] ? POS_DH : 9;
  for (int q = 2; q <= last_q; ++q) {
    if (slot_has(q))
      continue;
    const int ps = pitcher_batting_slot[s];
    bool done = false;
    int free_slot = -1;
    for (int k = 0; k < 9 && free_slot < 0; ++k)
      if (k != ps && order[k].position == 0)
        free_slot = k;
    // 1. A fielder moves over and a substitute takes his place.
    for (int k = 0; k < 9 && !done && free_slot >= 0 && q <= 9; ++k) {
      const int c = order[k].position;
      PLAYER* f = lookup_player(order[k].player_id);
      if (k == ps || !f || c < 2 || c > 9 || rating(this, f, q) <= 0)
        continue;
      SUBSTITUTION_SERVICES::count_developer_event(SUB_DEV_FILL_ATTEMPT);
      PLAYER* sub = find_substitute(s, c, true, nullptr);
      if (!sub)
        continue;
      if (change_lineup_defense(s, k, q) && insert_player_lineup(s, sub, free_slot, c))
        done = true;
    }
    // 2. A slot without a position.
    for (int k = 0; k < 9 && !done; ++k) {
      if (order[k].position != 0 || (k == ps && !dh_in_use[s] && order[k].player_id == 0))
        continue;
      PLAYER* z = find_substitute(s, q, false, nullptr);
      PLAYER* y = lookup_player(order[k].player_id);
      if (y && !z) {
        done = change_lineup_defense(s, k, q);
        add_entry_code(this, y, SUB_CODE_OPEN_NO_BENCH);
        break;
      }
      if (!z)
        break;
      const int yq = rating(this, y, q), zq = rating(this, z, q);
      const bool y_plays = y && (yq > zq || (pitcher_only(z, t) && zq == 0) ||
                                 (yq == 0 && zq == 0 && base_rating(this, y, q) >= base_rating(this, z, q)));
      if (y_plays) {
        done = change_lineup_defense(s, k, q);
        add_entry_code(this, y, SUB_CODE_OPEN_BETTER);
      } else {
        done = insert_player_lineup(s, z, k, q);
        add_entry_code(this, z, SUB_CODE_BENCH_DEF_SUB);
      }
      break;
    }
  }
  for (int guard = 0; guard < 20; ++guard) {
    const int q = first_open_position(s);
    if (q == 0)
      break;
    int k = -1;
    for (int i = 0; i < 9 && k < 0; ++i)
      if (!valid_code(order[i].position) &&
          !(i == pitcher_batting_slot[s] && !dh_in_use[s] && order[i].player_id == 0))
        k = i;
    if (k >= 0) {
      if (order[k].player_id != 0) {
        if (!change_lineup_defense(s, k, q))
          break;
        continue;
      }
      PLAYER* z = find_substitute(s, q, false, nullptr);
      if (!z) {
        const int32 id = add_temporary_player(league, s, q);
        z = id != 0 ? lookup_player(id) : nullptr;
      }
      if (!z || !insert_player_lineup(s, z, k, q))
        break;
      continue;
    }
    bool seen[13] = {};
    for (int i = 0; i < 9 && k < 0; ++i) {
      const int c = order[i].position;
      if (seen[c])
        k = i;
      seen[c] = true;
    }
    if (k < 0 || !change_lineup_defense(s, k, q))
      break;
  }

  // Bringing in the pitcher.
  if (np)
    bring_in_pitcher(s, np, false);

  // Final defensive swaps (1B-RF; the catcher is never swapped).
  auto pos_of = [&](int k) { return static_cast<int>(order[k].position); };
  for (int u = 0; u < 9; ++u) {
    PLAYER* a = lookup_player(order[u].player_id);
    const GAME_PLAYER_STATE* as = a ? find_player_state(a) : nullptr;
    if (!as || !as->moved_in_change || pos_of(u) < 3 || pos_of(u) > 9)
      continue;
    for (int v = 0; v < 9; ++v) {
      PLAYER* b = lookup_player(order[v].player_id);
      const int pu = pos_of(u), pv = pos_of(v);
      if (v == u || !b || pv < 3 || pv > 9)
        continue;
      const bool a_fits = rating(this, a, pv) > 9 || rating(this, a, pv) >= rating(this, a, pu);
      const bool b_fits = rating(this, b, pu) > 10 || rating(this, b, pu) >= rating(this, b, pv);
      if (!a_fits || !b_fits || entry_code_count(this, a) + entry_code_count(this, b) == 0)
        continue;
      const double now = rating(this, b, pv) * weight(pv) + rating(this, a, pu) * weight(pu);
      const double swapped = rating(this, b, pu) * weight(pu) + rating(this, a, pv) * weight(pv);
      if (!(swapped - now > 10) || !(last_entry_code(this, a) > 9 || last_entry_code(this, b) > 9))
        continue;
      drop_last_position_played(this, a);
      drop_last_position_played(this, b);
      change_lineup_defense(s, u, pv);
      change_lineup_defense(s, v, pu);
    }
  }
  for (int u = 0; u < 9; ++u) {
    PLAYER* a = lookup_player(order[u].player_id);
    const GAME_PLAYER_STATE* as = a ? find_player_state(a) : nullptr;
    const int pu = pos_of(u);
    if (!as || !as->moved_in_change || pu < 3 || pu > 9 || rating(this, a, pu) >= 50)
      continue;
    bool rotated = false;
    for (int v = 0; v < 9 && !rotated; ++v)
      for (int w = 0; w < 9 && !rotated; ++w) {
        const int pv = pos_of(v), pw = pos_of(w);
        if (v == u || w == u || v == w || pv < 3 || pv > 9 || pw < 3 || pw > 9)
          continue;
        PLAYER* b = lookup_player(order[v].player_id);
        PLAYER* c = lookup_player(order[w].player_id);
        if (!b || !c || rating(this, a, pv) <= 50 || rating(this, b, pw) <= 50 || rating(this, c, pu) <= 50)
          continue;
        const double gain = (rating(this, b, pw) - rating(this, c, pw)) * weight(pw) +
                            (rating(this, a, pv) - rating(this, b, pv)) * weight(pv) +
                            (rating(this, c, pu) - rating(this, a, pu)) * weight(pu);
        if (!(gain > 40))
          continue;
        drop_last_position_played(this, a);
        drop_last_position_played(this, b);
        drop_last_position_played(this, c);
        change_lineup_defense(s, u, pv);
        change_lineup_defense(s, v, pw);
        change_lineup_defense(s, w, pu);
        rotated = true;
      }
  }
}

// ---- One uncovered position

bool GAME::fill_position(int s, int q, SUBSTITUTION_PASS& pass, int b)
{
  GAME_SIDE* side = get_side(s);
  TEAM* t = side ? teams[s] : nullptr;
  if (!side || !t || q < 2 || q > 9)
    return false;
  PTRARRAY excluded;
  for (PLAYER* n : pass.newcomers)
    excluded.add(n);
  auto cover = [&](PLAYER* p, int slot) {
    pass.covered[q] = true;
    pass.player_at[q] = p;
    pass.slot_of[q] = slot;
  };
  auto newcomer = [&](PLAYER* p, int position, int code) {
    pass.newcomers.push_back(p);
    excluded.add(p);
    set_planned(this, p, position);
    add_entry_code(this, p, code);
    pass.placed[position] = true;
    pass.covered[position] = true;
    pass.player_at[position] = p;
    pass.slot_of[position] = -1;
  };
  auto move_pool = [&](PLAYER* p, int code) {
    const int slot = lineup::slot_of(side->batting_order, p->id);
    if (slot < 0 || !change_lineup_defense(s, slot, q))
      return false;
    pass.drop_from_pool(p);
    add_entry_code(this, p, code);
    cover(p, slot);
    return true;
  };
  auto pool_best = [&](bool base) {
    PLAYER* best = nullptr;
    int best_r = 0;
    for (PLAYER* p : pass.pool) {
      if (!p || p == pass.taken_out || pitcher_only(p, t))
        continue;
      const int r = base ? base_rating(this, p, q) : rating(this, p, q);
      if (r > best_r) {
        best_r = r;
        best = p;
      }
    }
    return best;
  };
  auto roster_first = [&](bool base) -> PLAYER* {
    for (int i = 0; i < side->game_roster.count; ++i) {
      auto* p = static_cast<PLAYER*>(side->game_roster.get(i));
      if (!p || pass.is_newcomer(p) || is_in_batting_order(s, p->id) || pitcher_only(p, t) ||
          p == side->defense_by_position[POS_P])
        continue;
      const SUB_PLAYER_MARKS* m = get_sub_marks(p, false);
      if ((m && m->removed) || !is_available_at_position(s, p, q, false, true, get_importance(s), false))
        continue;
      if ((base ? base_rating(this, p, q) : rating(this, p, q)) > 0)
        return p;
    }
    return nullptr;
  };

  // 1.
  if (PLAYER* p = pool_best(false))
    if (move_pool(p, b))
      return true;
  // 2.
  {
    PLAYER *best_n = nullptr, *best_s = nullptr;
    int best_gain = 0, best_r = 0;
    for (PLAYER* n : pass.newcomers) {
      const int r = planned_of(this, n);
      if (n == pass.new_pitcher || rating(this, n, q) <= 0 || r < 2 || r > 9)
        continue;
      PLAYER* sub = find_substitute(s, r, true, &excluded);
      if (!sub)
        continue;
      const int gain = static_cast<int>(rating(this, n, q) + rating(this, sub, r) * weight(r)) -
                       static_cast<int>(rating(this, n, r) * weight(r));
      if (gain > best_gain) {
        best_gain = gain;
        best_n = n;
        best_s = sub;
        best_r = r;
      }
    }
    if (best_n) {
      set_planned(this, best_n, q);
      add_entry_code(this, best_n, b + 1);
      pass.placed[q] = true;
      cover(best_n, -1);
      newcomer(best_s, best_r, b + 1);
      return true;
    }
  }
  // 3.
  if (PLAYER* z = find_substitute(s, q, true, &excluded)) {
    newcomer(z, q, b + 2);
    return true;
  }
  // 4.
  if (PLAYER* p = roster_first(false)) {
    newcomer(p, q, b + 3);
    return true;
  }
  // 5.
  if (PLAYER* p = pool_best(true))
    if (move_pool(p, b + 4))
      return true;
  // 6.
  if (PLAYER* p = roster_first(true)) {
    newcomer(p, q, b + 5);
    return true;
  }
  // 7.
  const int next = std::clamp<int>(batting_order_slot[s], 0, 8);
  for (int i = 0; i < 9; ++i) {
    const int k = (next + i) % 9;
    const int c = side->batting_order[k].position;
    PLAYER* p = lookup_player(side->batting_order[k].player_id);
    if (!p || p == pass.taken_out || pitcher_only(p, t) || !(c == 0 || (c <= POS_DH && pass.placed[c])))
      continue;
    if (p == pass.player_at[c] && c != 0)
      continue;
    if (change_lineup_defense(s, k, q)) {
      pass.drop_from_pool(p);
      add_entry_code(this, p, b + 6);
      cover(p, k);
      return true;
    }
  }
  // 8.
  if (PLAYER* z = find_substitute(s, q, false, &excluded)) {
    newcomer(z, q, b + 7);
    return true;
  }
  return false;
}
