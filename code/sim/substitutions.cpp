// In-game substitutions: the primitives that move players in a side's
// lineup, bring pitchers in and take players out, keeping the batting
// order, the defence, the pitchers used and the players' marks consistent.
#include "substitutions.h"

#include <algorithm>
#include <cmath>

#include "game_lineups.h"
#include "league.h"
#include "player.h"
#include "player_entry.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "team.h"
#include "trace_log.h"

using namespace lineup;

const int SUB_FILL_ORDER[8] = {2, 6, 8, 4, 5, 9, 7, 3};

namespace {

PLAYER* default_choose_new_pitcher(GAME* game, int side) { return game->choose_new_pitcher(side); }
int default_relief_role(GAME* game, int side) { return game->choose_relief_role(side, true); }
bool default_tendency(const GAME*, const TEAM*, int*) { return false; }

double default_value_at_position(const GAME* game, const PLAYER* player, int position)
{
  if (!player)
    return 0.0;
  const double defence = position >= 1 && position <= 9 ? position_rating(game, player, position) : 0.0;
  return player->value.offensive_value + defence * POSITION_WEIGHT[std::clamp(position, 0, 10)];
}

bool default_day_to_day(const PLAYER* player) { return !player_has_serious_injury(player); }
bool default_may_not_start(const PLAYER*) { return false; }
void default_register_line(GAME*, PLAYER*) {}
void default_developer_event(int) {}

void report_error(const char* where, const char* text)
{
  log_trace(where, text);
  if (!LINEUP_SERVICES::pool_run_active() && LINEUP_SERVICES::error_message)
    LINEUP_SERVICES::error_message(text);
}

bool list_has(const PTRARRAY& list, const PLAYER* p) { return p && list.index_of(const_cast<PLAYER*>(p)) >= 0; }

PLAYER* default_find_substitute_hook(const GAME* game, int team, int position, bool relaxed, PTRARRAY* exclusions)
{
  return const_cast<GAME*>(game)->find_substitute(team, position, relaxed, exclusions);
}

void replace_pitcher_hook(GAME* game, int team, bool leave_open) { game->replace_pitcher(team, leave_open); }
void remove_player_hook(GAME* game, int team, PLAYER* player, bool no_replacement)
{
  game->remove_player(team, player, no_replacement);
}

}  // namespace

PLAYER* (*SUBSTITUTION_SERVICES::choose_new_pitcher)(GAME*, int) = default_choose_new_pitcher;
int (*SUBSTITUTION_SERVICES::choose_relief_role)(GAME*, int) = default_relief_role;
bool (*SUBSTITUTION_SERVICES::substitution_tendency)(const GAME*, const TEAM*, int*) = default_tendency;
double (*SUBSTITUTION_SERVICES::value_at_position)(const GAME*, const PLAYER*, int) = default_value_at_position;
bool (*SUBSTITUTION_SERVICES::is_day_to_day)(const PLAYER*) = default_day_to_day;
bool (*SUBSTITUTION_SERVICES::may_not_start)(const PLAYER*) = default_may_not_start;
void (*SUBSTITUTION_SERVICES::register_pitching_line)(GAME*, PLAYER*) = default_register_line;
void (*SUBSTITUTION_SERVICES::count_developer_event)(int) = default_developer_event;

void install_substitution_services()
{
  LINEUP_SERVICES::replace_pitcher = replace_pitcher_hook;
  LINEUP_SERVICES::remove_player = remove_player_hook;
  GAME::manager_find_substitute_hook = default_find_substitute_hook;
}

int32 depth_chart_backup(const TEAM* team, int kind, int position)
{
  if (!team || kind < 0 || kind > 3 || position < 0 || position > 12)
    return 0;
  return team->depth_charts[kind][position].starter_id;
}

int32 depth_chart_defensive_sub(const TEAM* team, int kind, int position)
{
  if (!team || kind < 0 || kind > 3 || position < 0 || position > 12)
    return 0;
  return team->depth_charts[kind][position].slots[2].player_id;
}

bool GAME::SUBSTITUTION_PASS::in_pool(const PLAYER* p) const
{
  return p && std::find(pool.begin(), pool.end(), p) != pool.end();
}

bool GAME::SUBSTITUTION_PASS::is_newcomer(const PLAYER* p) const
{
  return p && std::find(newcomers.begin(), newcomers.end(), p) != newcomers.end();
}

void GAME::SUBSTITUTION_PASS::drop_from_pool(const PLAYER* p)
{
  pool.erase(std::remove(pool.begin(), pool.end(), p), pool.end());
}

// ---- Small helpers

GAME::SUB_PLAYER_MARKS* GAME::get_sub_marks(const PLAYER* player, bool create)
{
  if (!player)
    return nullptr;
  for (SUB_PLAYER_MARKS& m : sub_marks)
    if (m.player_id == player->id)
      return &m;
  if (!create)
    return nullptr;
  sub_marks.push_back(SUB_PLAYER_MARKS());
  sub_marks.back().player_id = player->id;
  return &sub_marks.back();
}

bool GAME::computer_makes_substitutions(int side) const
{
  if (side != 0 && side != 1)
    return false;
  return control_substitutions[side] == 0 || (sim_output && !auto_play);
}

// ---- change_lineup_defense

bool GAME::change_lineup_defense(int s, int k, int c)
{
  const char* where = "change_lineup_defense";
  GAME_SIDE* side = get_side(s);
  if (!side)
    return false;
  if (k < 0 || k > 8) {
    report_error(where, "Invalid spot in change_lineup_defense!");
    return false;
  }
  if ((c == 1 || c == 2) && s == fielding_team)
    new_situation = 1;
  GAME_LINEUP_SLOT* order = side->batting_order;
  PLAYER* p = lookup_player(order[k].player_id);
  if (!p) {
    report_error(where, "No Player in change_lineup_defense!");
    return false;
  }
  if (c < 0 || c > POS_DH) {
    log_trace(where, "position out of range");
    return false;
  }
  GAME_PLAYER_STATE* st = state_of(this, p);
  if (!st)
    return false;

  // A pitcher taken from the batting order (no DH).
  if (c == POS_P && !dh_in_use[s]) {
    bring_in_pitcher(s, p, false);
    for (GAME_LINEUP_SLOT& slot : side->batting_order)
      if (slot.position == POS_P)
        slot.position = 0;
    order[k].position = POS_P;
    pitcher_batting_slot[s] = static_cast<int16>(k);
    return true;
  }

  // A pitcher moved off the mound before facing a batter was never used.
  if (st->game_position == POS_P) {
    const BASIC_PITCHING_STATS* line = get_game_pitching(p);
    if (!line || line->bf == 0) {
      while (pitchers_used[s].index_of(p) >= 0)
        pitchers_used[s].remove_at(pitchers_used[s].index_of(p));
      for (uint8& code : st->game_bytes_a)
        if (code == POS_P)
          code = 0;
    }
  }

  // He loses his position.
  if (c == 0) {
    if (order[k].position == POS_DH) {
      dh_in_use[s] = 0;
      side->defense_by_position[POS_DH] = nullptr;
      order[k].position = 0;
    } else {
      const int own = lineup::slot_of(side->batting_order, p->id);
      if (own >= 0)
        order[own].position = 0;
    }
    st->moved_in_change = 1;
    return true;
  }

  // He takes position c.
  st->game_position = static_cast<uint8>(c);
  st->moved_in_change = 1;
  lineup::append_position_played(st, c);
  if (c != POS_DH)
    LINEUP_SERVICES::open_game_line(p, scheduled_game, 2, c, false, teams[s]);
  // His old place in the defence is not his any more.
  for (int pos = 2; pos <= POS_DH; ++pos)
    if (pos != c && side->defense_by_position[pos] == p)
      side->defense_by_position[pos] = nullptr;

  // The DH takes the field: the side loses the DH and its pitcher bats.
  if (order[k].position == POS_DH) {
    int j = -1;
    for (int i = 0; i < 9 && j < 0; ++i)
      if (i != k && (order[i].position == c || order[i].player_id == 0 || order[i].position == 0))
        j = i;
    if (j >= 0) {
      order[j].position = POS_P;
      pitcher_batting_slot[s] = static_cast<int16>(j);
      if (PLAYER* pitcher_now = side->defense_by_position[POS_P]) {
        PLAYER* leaving = lookup_player(order[j].player_id);
        if (leaving && leaving != pitcher_now)
          if (SUB_PLAYER_MARKS* m = get_sub_marks(leaving, true))
            m->removed = 1;
        order[j].player_id = pitcher_now->id;
        LINEUP_SERVICES::open_game_line(pitcher_now, scheduled_game, 0, POS_P, false, teams[s]);
        PTRARRAY& history = slot_history[s][j];
        if (history.count == 0 || history.get(history.count - 1) != pitcher_now)
          history.add(pitcher_now);
        for (PLAYER*& runner : runners) {
          const GAME_PLAYER_STATE* rs = runner ? find_player_state(runner) : nullptr;
          if (runner && rs && rs->game_flags[GAME_FLAG_MUST_LEAVE] && list_has(history, runner) &&
              runner != pitcher_now) {
            if (GAME_PLAYER_STATE* ps = state_of(this, pitcher_now))
              ps->responsible_pitcher = rs->responsible_pitcher;
            runner = pitcher_now;
            new_situation = 1;
          }
        }
      }
    }
    dh_in_use[s] = 0;
    side->defense_by_position[POS_DH] = nullptr;
    order[k].position = static_cast<uint8>(c);
    side->defense_by_position[c] = p;
    if (c >= 2 && c <= 9)
      if (SUB_PLAYER_MARKS* m = get_sub_marks(p, true))
        m->shown_in_field = 0;
    return true;
  }

  // Everybody else at c loses it.
  for (GAME_LINEUP_SLOT& slot : side->batting_order)
    if (slot.position == c)
      slot.position = 0;
  const int own = lineup::slot_of(side->batting_order, p->id);
  if (own >= 0)
    order[own].position = static_cast<uint8>(c);
  side->defense_by_position[c] = p;
  if (c >= 2 && c <= 9)
    if (SUB_PLAYER_MARKS* m = get_sub_marks(p, true))
      m->shown_in_field = 0;
  return true;
}

// insert_player_lineup: lineup_changes.cpp.

// ---- bring_in_pitcher

void GAME::bring_in_pitcher(int s, PLAYER* p, bool place_in_lineup)
{
  GAME_SIDE* side = get_side(s);
  if (!side || !p)
    return;
  if (pitchers_used[s].index_of(p) >= 0 && side->defense_by_position[POS_P] == p)
    return;
  TEAM* t = teams[s];
  GAME_PLAYER_STATE* st = state_of(this, p);
  const SUB_PLAYER_MARKS* pm = get_sub_marks(p, false);
  if (!st || (pm && pm->removed)) {
    log_trace("bring_in_pitcher", "player has left the game");
    return;
  }
  if (place_in_lineup)
    keep_starter_as_dh(s);
  PLAYER* before = side->defense_by_position[POS_P];
  for (int32& id : warming_up[s])
    if (id == p->id)
      id = 0;
  const PITCHER_STRATEGY strategy = get_pitcher_strategy(p, t ? t->team_id : 0);
  const int primary = strategy.primary_role, secondary = strategy.secondary_role;
  if (SUBSTITUTION_SERVICES::choose_relief_role(this, s) == ROLE_CLOSER &&
      (primary == ROLE_STOPPER || primary == ROLE_CLOSER || secondary == ROLE_STOPPER ||
       secondary == ROLE_CLOSER)) {
    st->late_inning_entry = 1;
    st->game_flags[GAME_FLAG_SPECIALIST_ENTRY] = 0;
  }

  // 5-7. On the mound.
  st->game_position = POS_P;
  st->moved_in_change = 1;
  lineup::append_position_played(st, POS_P);
  pitchers_used[s].add(p);
  const int inning = get_inning();
  st->inning_entered = static_cast<uint8>(std::clamp(inning + (s == 1 && batting_team == 1 ? 1 : 0), 0, 255));
  PLAYER* previous = pitchers_used[s].count >= 2 ? static_cast<PLAYER*>(pitchers_used[s].get(pitchers_used[s].count - 2))
                                                 : nullptr;
  const GAME_PLAYER_STATE* prev_state = previous ? find_player_state(previous) : nullptr;
  if (game_settings.human_substitutions[s] == 0 || (prev_state && prev_state->game_flags[GAME_FLAG_MUST_LEAVE]) ||
      after_delay)
    st->game_flags[GAME_FLAG_WARMED_UP] = 1;

  // 8-9. The defence, the situation and his appearance.
  side->defense_by_position[POS_P] = p;
  st->started_game = 0;
  st->game_flags[GAME_FLAG_USED_IN_GAME] = 1;
  if (s != batting_team) {
    pitcher = p;
    if (batter)
      if (GAME_PLAYER_STATE* bs = state_of(this, batter))
        bs->responsible_pitcher = p;
  }
  st->game_flags[GAME_FLAG_WARMING] = 0;
  LINEUP_SERVICES::open_game_line(p, scheduled_game, 2, POS_P, false, t);
  if (SUB_PLAYER_MARKS* m = get_sub_marks(p, true))
    m->shown_in_field = 1;
  LINEUP_SERVICES::open_game_line(p, scheduled_game, 1, POS_P, false, t);
  // The pitcher he relieves leaves unless he still bats (his slot is taken
  // over below, or he plays on elsewhere).
  if (before && before != p && lineup::slot_of(side->batting_order, before->id) < 0)
    if (SUB_PLAYER_MARKS* m = get_sub_marks(before, true))
      m->removed = 1;

  // 10-11. His pitch budget.
  const PITCHER_FATIGUE fatigue = fatigue_of(this, p);
  if (st->energy == 0)
    st->energy = static_cast<int16>(std::clamp(fatigue.reliever_budget, 0, 32767));
  st->starter_like = 0;
  if (inning <= 4) {
    const bool rotation = is_rotation_starter(s, p);
    const bool opener_before = prev_state && prev_state->starter_like && prev_state->started_game;
    if (secondary == ROLE_FOLLOWER || p == planned_follower[s] || (rotation && secondary != ROLE_OPENER) ||
        opener_before) {
      st->starter_like = 1;
      int energy = fatigue.starter_budget;
      if (lineup_card_mode() && SUBSTITUTION_SERVICES::may_not_start(p))
        energy = (st->energy + fatigue.starter_budget) / 2;
      const bool keeps_full = primary == ROLE_EMERGENCY_STARTER || primary == ROLE_LONG_RELIEF ||
                              primary == ROLE_FOLLOWER || secondary == ROLE_EMERGENCY_STARTER ||
                              secondary == ROLE_LONG_RELIEF || secondary == ROLE_FOLLOWER || rotation;
      if (!keeps_full)
        energy = static_cast<int>(energy * 0.85);
      st->energy = static_cast<int16>(std::clamp(energy, 0, 32767));
    } else if (primary == ROLE_EMERGENCY_STARTER || primary == ROLE_LONG_RELIEF ||
               secondary == ROLE_EMERGENCY_STARTER || secondary == ROLE_LONG_RELIEF) {
      st->energy = static_cast<int16>(std::min(st->energy + 5, 32767));
    }
  }

  // Inherited runners.
  if (s == fielding_team) {
    PLAYER* only = count_runners() == 1 ? runners[1] : nullptr;
    const SUB_PLAYER_MARKS* om = only ? get_sub_marks(only, false) : nullptr;
    const bool nothing_yet = inning_start || (pitches.this_pa.count() == 0 && half_inning_pa_count == 0 && outs == 0);
    if (only && om && om->reached_base_code == 0 && inning > 9 && nothing_yet && league && league->xi) {
      if (GAME_PLAYER_STATE* rs = state_of(this, only))
        rs->responsible_pitcher = p;
      st->inherited_runners = 0;
    } else {
      st->inherited_runners = static_cast<uint8>(count_runners());
      work_pitching = BASIC_PITCHING_STATS();
      work_pitching_inherited = count_runners();
      SUBSTITUTION_SERVICES::register_pitching_line(this, p);
    }
    if (count_runners() > 0 && outs + error_outs > 2) {
      for (PLAYER* runner : runners)
        if (GAME_PLAYER_STATE* rs = runner ? state_of(this, runner) : nullptr)
          rs->game_flags[GAME_FLAG_UNEARNED] = 1;
      error_outs = 0;
    }
  }

  // Save situation.
  if (is_lead_within(s, 3) && (inning > 5 || (scheduled_game && scheduled_game->game_type == GT_SPRING))) {
    st->game_flags[GAME_FLAG_SAVE_OPPORTUNITY] = 1;
    if (s == fielding_team && is_winning(s) && get_score_difference(s) - count_runners() < 3)
      st->game_flags[GAME_FLAG_TYING_RUN_NEAR] = 1;
    st->game_flags[GAME_FLAG_SAVE_SITUATION_ENTRY] = 1;
    if (is_winning(s))
      hold_situation_pitchers.push_back(p->id);  // a hold situation (post-game credits)
  }

  // 14-15.
  const GAME_SIDE& other = sides[1 - s];
  for (int i = 0; i < other.game_roster.count; ++i)
    if (SUB_PLAYER_MARKS* m = get_sub_marks(static_cast<PLAYER*>(other.game_roster.get(i)), false))
      m->times_faced_pitcher = 0;
  needs_new_pitcher[s] = 0;
  update_batter_bats_left();
  team_flag_d[s] = 0;

  // 16-19.
  if (place_in_lineup && !dh_in_use[s]) {
    int slot = pitcher_batting_slot[s];
    if (slot < 0 || slot > 8)
      slot = before ? lineup::slot_of(side->batting_order, before->id) : -1;
    insert_player_lineup(s, p, slot, POS_P);
  }
  if (!inning_start)
    elapsed_seconds += 140 + random_int_1_to_n(20);
  if (st->game_flags[GAME_FLAG_SPECIALIST_ENTRY])
    SUBSTITUTION_SERVICES::count_developer_event(SUB_DEV_SPECIALIST_ENTRY);
  new_situation = 1;
}

// ---- replace_pitcher, remove_player, take_out_player

void GAME::replace_pitcher(int s, bool leave_open)
{
  GAME_SIDE* side = get_side(s);
  if (!side || is_game_over())
    return;
  needs_new_pitcher[s] = 1;
  PLAYER* old = side->defense_by_position[POS_P];
  if (!leave_open && computer_makes_substitutions(s)) {
    PLAYER* p = SUBSTITUTION_SERVICES::choose_new_pitcher(this, s);
    if (p) {
      bring_in_pitcher(s, p, false);
      // Without a DH he also takes the pitcher's turn at bat.
      if (!dh_in_use[s] && !is_in_batting_order(s, p->id)) {
        int slot = pitcher_batting_slot[s];
        if ((slot < 0 || slot > 8) && old)
          slot = lineup::slot_of(side->batting_order, old->id);
        if (slot >= 0 && slot <= 8)
          insert_player_lineup(s, p, slot, POS_P);
      }
      pending_replacement = nullptr;
      return;
    }
  }
  // The mound is left open (for the user, or when nobody can pitch).
  if (old) {
    for (GAME_LINEUP_SLOT& slot : side->batting_order)
      if (slot.player_id == old->id)
        slot = GAME_LINEUP_SLOT();
    if (SUB_PLAYER_MARKS* m = get_sub_marks(old, true))
      m->removed = 1;
  }
  if (s == fielding_team)
    pitcher = nullptr;
  side->defense_by_position[POS_P] = nullptr;
}

void GAME::remove_player(int s, PLAYER* x, bool no_replacement)
{
  GAME_SIDE* side = get_side(s);
  if (!side || !x || is_game_over())
    return;
  pending_replacement = nullptr;
  GAME_PLAYER_STATE* xs = state_of(this, x);
  const int code = xs ? xs->game_position : 0;
  if (code == POS_P)
    needs_new_pitcher[s] = 1;
  int d = code;
  if (code == POS_DH) {
    d = 12;
    injury_in_play = 1;
  }
  const int j = lineup::slot_of(side->batting_order, x->id);
  if (j >= 0) {
    side->batting_order[j].player_id = 0;
    if (!injury_in_play)
      side->batting_order[j].position = 0;
  }
  if (s == batting_team && batter == x)
    batter = nullptr;
  for (int pos = 1; pos <= POS_DH; ++pos)
    if (side->defense_by_position[pos] == x)
      side->defense_by_position[pos] = nullptr;
  if (s == fielding_team && pitcher == x)
    pitcher = nullptr;
  if (SUB_PLAYER_MARKS* m = get_sub_marks(x, true))
    m->removed = 1;

  if (no_replacement || !computer_makes_substitutions(s) || outs > 2)
    return;
  if (code == POS_P && s == fielding_team) {
    make_substitutions(s, SUBSTITUTION_SERVICES::choose_new_pitcher(this, s));
    return;
  }
  int base = -1;
  for (int b = 0; b < 3; ++b)
    if (runners[b] == x)
      base = b;
  if (s != batting_team || base < 0)
    return;
  PLAYER* runner = find_substitute(s, get_inning() < 6 ? d : 12, false, nullptr);
  if (runner && j >= 0 && insert_player_lineup(s, runner, j, 12)) {
    runners[base] = runner;
    if (GAME_PLAYER_STATE* rs = state_of(this, runner))
      rs->responsible_pitcher = xs ? xs->responsible_pitcher : nullptr;
    new_situation = 1;
  } else if (j >= 0 && side->batting_order[j].position == 0) {
    side->batting_order[j].position = static_cast<uint8>(std::clamp(d, 0, 12));
  }
}

bool GAME::take_out_player(int s, PLAYER* x)
{
  GAME_SIDE* side = get_side(s);
  if (!side || !x)
    return true;
  GAME_PLAYER_STATE* xs = state_of(this, x);
  const int code = xs ? xs->game_position : 0;
  const bool computer = computer_makes_substitutions(s);
  if (side->defense_by_position[POS_P] == x) {
    if (computer) {
      bring_in_pitcher(s, SUBSTITUTION_SERVICES::choose_new_pitcher(this, s), true);
      const bool gone = side->defense_by_position[POS_P] != x;
      if (gone)
        if (SUB_PLAYER_MARKS* m = get_sub_marks(x, true))
          m->removed = 1;
      return gone;
    }
    for (GAME_LINEUP_SLOT& slot : side->batting_order)
      if (slot.player_id == x->id)
        slot = GAME_LINEUP_SLOT();
    side->defense_by_position[POS_P] = nullptr;
    if (SUB_PLAYER_MARKS* m = get_sub_marks(x, true))
      m->removed = 1;
    return true;
  }
  if (computer) {
    const int j = lineup::slot_of(side->batting_order, x->id);
    if (j < 0)
      return true;
    PLAYER* z = find_substitute(s, code, true, nullptr);
    if (z && insert_player_lineup(s, z, j, code > 10 ? 12 : code))
      return true;
    const int32 id = add_temporary_player(league, s, code);
    PLAYER* temp = id != 0 ? lookup_player(id) : nullptr;
    if (temp)
      insert_player_lineup(s, temp, j, code >= 1 && code <= 12 ? code : first_open_position(s));
    return false;
  }
  if (code == POS_DH)
    injury_in_play = 1;
  for (int i = 0; i < 9; ++i) {
    GAME_LINEUP_SLOT& slot = side->batting_order[i];
    if (slot.player_id != x->id)
      continue;
    slot.player_id = 0;
    if (i != batting_order_slot[s])
      slot.position = 0;
  }
  for (int pos = 2; pos <= POS_DH; ++pos)
    if (side->defense_by_position[pos] == x)
      side->defense_by_position[pos] = nullptr;
  if (SUB_PLAYER_MARKS* m = get_sub_marks(x, true))
    m->removed = 1;
  return true;
}

// ---- The bench

// find_substitute: lineup_changes.cpp (choose_substitute).

bool GAME::keep_starter_as_dh(int s)
{
  GAME_SIDE* side = get_side(s);
  TEAM* t = side ? teams[s] : nullptr;
  if (!side || !t || dh_in_use[s] || !game_settings.designated_hitter || !league || !league->sp_stay)
    return false;
  // Exactly one pitcher has pitched for the side: the starter.
  if (pitchers_used[s].count != 1)
    return false;
  PLAYER* starter = static_cast<PLAYER*>(pitchers_used[s].get(0));
  const GAME_PLAYER_STATE* st = starter ? find_player_state(starter) : nullptr;
  if (!st)
    return false;
  // An injured, ejected or removed starter cannot stay in the game.
  const SUB_PLAYER_MARKS* sm = get_sub_marks(starter, false);
  if (st->game_flags[GAME_FLAG_MUST_LEAVE] || (sm && sm->removed) || !get_pitcher_strategy(starter, t->team_id).two_way)
    return false;
  const int slot = pitcher_batting_slot[s];
  if (slot < 0 || slot > 8 || side->batting_order[slot].player_id != starter->id)
    return false;
  side->batting_order[slot].position = POS_DH;
  side->defense_by_position[POS_DH] = starter;
  if (GAME_PLAYER_STATE* ws = state_of(this, starter)) {
    ws->game_position = POS_DH;
    lineup::append_position_played(ws, POS_DH);
  }
  if (LINEUP_ENTRY* e = get_lineup_entry(starter, true)) {
    e->position_line_wanted = 1;
    e->entry_position = POS_DH;
    e->entry_inning = static_cast<int16>(get_inning());
  }
  dh_in_use[s] = 1;
  pitcher_batting_slot[s] = -1;
  return true;
}
