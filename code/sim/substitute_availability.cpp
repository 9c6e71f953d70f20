// can_substitute: whether a side still has a legal replacement for a kind
// of vacancy, so that nobody is taken out (injury, ejection, pinch hitter,
// pitching change, defensive change) who cannot be replaced.
#include <algorithm>

#include "bullpen.h"
#include "game.h"
#include "game_lineups.h"
#include "ingame_manager.h"
#include "lineup_changes.h"
#include "player.h"
#include "pinch.h"
#include "player_subrecords.h"
#include "scheduled_game.h"
#include "starting_pitchers.h"
#include "substitutions.h"
#include "team.h"

namespace {

struct VACANCY_CHECK {
  const GAME* g = nullptr;
  int s = 0;
  const TEAM* club = nullptr;
  int imp = 0;

  bool two_way(const PLAYER* p) const { return get_pitcher_strategy(p, club->team_id).two_way; }
  // Hitters and fielders: position players and two-way pitchers; pitchers:
  // pitchers and two-way position players.
  bool eligible(const PLAYER* p, bool for_pitching) const
  {
    if (!p)
      return false;
    const bool is_pitcher = p->position == POS_P;
    return for_pitching ? (is_pitcher || two_way(p)) : (!is_pitcher || two_way(p));
  }
  // Not batting, not on the mound, never in this game.
  bool on_bench(const PLAYER* p) const
  {
    const GAME_SIDE& side = g->sides[s];
    if (!p || g->is_in_batting_order(s, p->id) || p == side.defense_by_position[POS_P])
      return false;
    if (g->pitchers_used[s].index_of(const_cast<PLAYER*>(p)) >= 0)
      return false;
    const GAME_PLAYER_STATE* st = g->find_player_state(p);
    if (st && (st->game_flags[GAME_FLAG_MUST_LEAVE] || st->game_flags[GAME_FLAG_USED_IN_GAME]))
      return false;
    const GAME::SUB_PLAYER_MARKS* m = const_cast<GAME*>(g)->get_sub_marks(p, false);
    if (m && m->removed)
      return false;
    for (const PTRARRAY& history : g->slot_history[s])
      if (history.index_of(const_cast<PLAYER*>(p)) >= 0)
        return false;
    return true;
  }
  template <typename F>
  bool any(bool for_pitching, F f) const
  {
    const PTRARRAY& roster = g->sides[s].game_roster;
    for (int i = 0; i < roster.count; ++i) {
      auto* p = static_cast<const PLAYER*>(roster.get(i));
      if (eligible(p, for_pitching) && on_bench(p) && f(p))
        return true;
    }
    return false;
  }
  bool available(const PLAYER* p, bool strict, int position, bool dtd, bool relaxed) const
  {
    return g->is_available_at_position(s, p, position, strict, dtd, imp, relaxed);
  }
  const GAME_PLAYER_STATE* state(const PLAYER* p) const { return g->find_player_state(p); }
  bool tired(const PLAYER* p) const
  {
    const GAME_PLAYER_STATE* st = state(p);
    return st && st->tired_at_start;
  }
  bool worn(const PLAYER* p) const
  {
    const GAME_PLAYER_STATE* st = state(p);
    return st && st->needs_rest;
  }
  int rating(const PLAYER* p, int position) const { return lineup::position_rating(g, p, position); }
  bool rotation(const PLAYER* p) const { return g->is_rotation_starter(s, p); }
  bool trails() const { return g->get_score_difference(s) < 0; }
};

bool relief_available(const VACANCY_CHECK& v, bool emergency)
{
  const GAME* g = v.g;
  // 1. A fresh bullpen arm.
  if (v.any(true, [&](const PLAYER* p) {
        return !v.rotation(p) && v.available(p, false, POS_P, false, false) && (emergency || !v.worn(p));
      }))
    return true;
  // 2-3. Otherwise only under late pressure or with a spent pitcher.
  const bool late = g->get_inning() >= 9 && v.s == g->batting_team &&
                    (v.trails() || (g->is_tied() && g->count_runners() >= 1));
  PLAYER* current = g->sides[v.s].defense_by_position[POS_P];
  if (!current)
    current = g->get_current_pitcher(v.s);
  const int stage = current ? static_cast<int>(g->get_pitcher_fatigue_level(current, false)) : 0;
  if (stage < 6 && !late)
    return false;
  // 4. Starters in relief as the team allows.
  const bool allow_yes = v.club->starters_may_relieve;
  const bool allow_crucial = BULLPEN_SERVICES::sp_in_relief_crucial(v.club);
  return v.any(true, [&](const PLAYER* p) {
    return (!v.rotation(p) || allow_yes || (late && allow_crucial)) &&
           v.available(p, v.imp == 0 && !late, POS_P, true, stage > 5);
  });
}

// Fill order of positions left open.
const int COVER_ORDER[8] = {2, 6, 8, 4, 5, 9, 7, 3};

bool fielder_available(const VACANCY_CHECK& v, int kind, bool emergency)
{
  const GAME* g = v.g;
  const GAME_SIDE& side = g->sides[v.s];
  // 1. Covered positions.
  bool covered[10] = {};
  int n = 0;
  for (const GAME_LINEUP_SLOT& slot : side.batting_order)
    if (slot.player_id != 0 && slot.position >= POS_C && slot.position <= POS_RF) {
      covered[slot.position] = true;
      ++n;
    }
  auto cover = [&](const PLAYER* p) {
    for (int pos : COVER_ORDER)
      if (!covered[pos] && v.rating(p, pos) > 50) {
        covered[pos] = true;
        ++n;
        return;
      }
  };
  // 2. Lineup players without a fielding position.
  int q = 0;
  if (n < 8)
    for (const GAME_LINEUP_SLOT& slot : side.batting_order) {
      if (slot.player_id == 0 ||
          !(slot.position == 0 || slot.position == POSITION_PINCH_HITTER || slot.position == POSITION_PINCH_RUNNER))
        continue;
      const PLAYER* p = g->lookup_player(slot.player_id);
      if (!p)
        continue;
      if (v.rating(p, kind) < 1)
        cover(p);
      else
        ++q;
    }
  // 3-4. The bench.
  const int inning = g->get_inning();
  const bool late = inning >= 9 && v.trails();
  const int type = g->scheduled_game ? static_cast<int>(g->scheduled_game->game_type) : 0;
  const bool loose_game = type == GT_EXHIBITION || type == GT_ALLSTAR || type == GT_HR_DERBY || type == GT_PROSPECTS;
  const bool keep_catcher = inning < 9 && !loose_game &&
                            !(inning == 8 && v.s == g->batting_team && g->is_score_within(g->count_runners()));
  int fresh = 0;
  const bool now = v.any(false, [&](const PLAYER* p) {
    if (!v.available(p, v.imp == 0, kind, true, false) || !(emergency || !v.tired(p) || late))
      return false;
    // The backup catcher is kept for the catcher's job until late.
    if (kind != POS_C && p->position == POS_C && keep_catcher)
      return false;
    if (late)
      return true;
    const PLAYER_STRATEGY_STRUCT* strat = find_player_strategy(p, v.club->team_id);
    if ((strat && strat->strategy_dtd_allow_ph) || (!v.tired(p) && !lineup::is_injured(p)))
      ++fresh;
    if (v.rating(p, kind) < 1 && n < 8)
      cover(p);
    else
      ++q;
    return false;
  });
  if (now)
    return true;
  // 5. Somebody fresh; two catchers before the late innings.
  if (fresh == 0)
    return false;
  if (kind == POS_C && inning < 9 && !loose_game && q < 2)
    return false;
  // 6. Enough qualified players for the open positions of the group.
  int needed = 1;
  if (n < 8) {
    int from = kind, to = kind;
    if (kind == POS_1B) {
      from = POS_1B;
      to = POS_RF;
    } else if (kind >= POS_2B && kind <= POS_SS) {
      from = POS_2B;
      to = POS_SS;
    } else if (kind >= POS_LF) {
      from = POS_LF;
      to = POS_RF;
    }
    for (int pos = from; pos <= to; ++pos)
      if (!covered[pos])
        ++needed;
  }
  return q >= needed;
}

}  // namespace

bool can_substitute(const GAME* game, int side, int kind, bool emergency)
{
  if (!game || (side != 0 && side != 1) || kind < 0 || kind > VACANCY_PINCH_HITTER || !game->teams[side])
    return false;
  VACANCY_CHECK v;
  v.g = game;
  v.s = side;
  v.club = game->teams[side];
  v.imp = game->get_importance(side);
  if (kind == VACANCY_ANY_HITTER || kind == VACANCY_PINCH_HITTER)
    return v.any(false, [&](const PLAYER* p) { return v.available(p, v.imp == 0, POS_DH, true, false); });
  if (kind == VACANCY_PITCHER)
    return relief_available(v, emergency);
  return fielder_available(v, kind, emergency);
}
