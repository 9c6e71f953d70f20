// Lineup changes during a game: insert_lineup (GAME::insert_player_lineup),
// the bench choice (GAME::find_substitute), the two-way starter kept as DH
// and the first baseman's hold decision.
#include "lineup_changes.h"

#include <algorithm>
#include <vector>

#include "database.h"
#include "game.h"
#include "game_lineups.h"
#include "ingame_manager.h"
#include "league.h"
#include "pinch.h"
#include "player.h"
#include "scheduled_game.h"
#include "starting_pitchers.h"
#include "substitutions.h"
#include "team.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

namespace {

int default_hitting_injury_effect(const PLAYER* player)
{
  if (!player || player->injuries.count == 0)
    return 0;
  if (player_has_serious_injury(player))
    return 3;
  int sum = 0;
  for (int i = 0; i < player->injuries.count; ++i) {
    const auto* injury = static_cast<const PLAYER_INJURY*>(player->injuries.get(i));
    if (injury && injury->day_to_day)
      sum += std::max<int>(injury->dtd_effect, 0);
  }
  return std::min(sum, 3);
}

// Reported to the user outside parallel jobs; always traced.
void report(const char* where, const char* text)
{
  log_trace(where, text);
  if (!LINEUP_SERVICES::pool_run_active() && LINEUP_SERVICES::error_message)
    LINEUP_SERVICES::error_message(translate(1, text));
}

bool has_left_game(const GAME* game, const PLAYER* p)
{
  const GAME::SUB_PLAYER_MARKS* m = const_cast<GAME*>(game)->get_sub_marks(p, false);
  const GAME_PLAYER_STATE* st = game->find_player_state(p);
  return (m && m->removed) || (st && st->game_flags[GAME_FLAG_MUST_LEAVE]);
}

}  // namespace

int (*LINEUP_CHANGE_SERVICES::hitting_injury_effect)(const PLAYER*) = default_hitting_injury_effect;

// ---- Entry records

GAME::LINEUP_ENTRY* GAME::get_lineup_entry(const PLAYER* player, bool create)
{
  if (!player)
    return nullptr;
  for (LINEUP_ENTRY& e : lineup_entries)
    if (e.player_id == player->id)
      return &e;
  if (!create)
    return nullptr;
  lineup_entries.push_back(LINEUP_ENTRY());
  lineup_entries.back().player_id = player->id;
  return &lineup_entries.back();
}

const GAME::LINEUP_ENTRY* GAME::get_lineup_entry(const PLAYER* player) const
{
  if (!player)
    return nullptr;
  for (const LINEUP_ENTRY& e : lineup_entries)
    if (e.player_id == player->id)
      return &e;
  return nullptr;
}

// ---- insert_lineup

bool apply_insert_lineup(GAME* g, int s, PLAYER* x, int j, int c)
{
  const char* where = "insert_lineup";
  GAME_SIDE* side = g ? g->get_side(s) : nullptr;
  if (!side) {
    log_trace(where, "no such side");
    return false;
  }
  if (!x) {
    report(where, "No Player in insert_lineup");
    return false;
  }
  if (j < 0 || j > 8) {
    report(where, "Invalid spot in insert_player_lineup!");
    return false;
  }
  if (c < 0 || c > POSITION_PINCH_RUNNER) {
    log_trace(where, "position code out of range");
    return false;
  }
  GAME_LINEUP_SLOT* order = side->batting_order;
  const bool in_game = !g->lineup_setup;
  // A player who has left never returns, and nobody bats twice.
  const int already = lineup::slot_of(order, x->id);
  const GAME::SUB_PLAYER_MARKS* xm = g->get_sub_marks(x, false);
  if ((in_game && xm && xm->removed) || (already >= 0 && already != j)) {
    log_trace(where, "player not free for the lineup");
    return false;
  }
  GAME_PLAYER_STATE* xs = lineup::state_of(g, x);
  if (!xs)
    return false;
  PTRARRAY& history = g->slot_history[s][j];

  // The spot's holder: in the lineup, else the last in the spot's history.
  PLAYER* holder = g->lookup_player(order[j].player_id);
  if (!holder && history.count > 0)
    holder = static_cast<PLAYER*>(history.get(history.count - 1));
  const bool same = holder == x;
  if (same)
    holder = nullptr;
  const GAME_PLAYER_STATE* hs = holder ? g->find_player_state(holder) : nullptr;
  const bool holder_is_dh =
      holder && ((hs && hs->game_position == POS_DH) ||
                 (order[j].player_id == holder->id && order[j].position == POS_DH));

  if (!g->dh_in_use[s] && c != POS_P && j == g->pitcher_batting_slot[s]) {
    g->pitcher_spot_taken[s] = 1;
    if (in_game)
      g->needs_new_pitcher[s] = 1;
  }

  if (holder) {
    if (GAME::LINEUP_ENTRY* he = g->get_lineup_entry(holder, false))
      he->last_at_bat_inning = 0;
    // A two-way starter relieved on the mound stays in his spot as the DH;
    // the reliever takes the mound without a turn at bat.
    if (c == POS_P && hs && hs->game_position == POS_P && hs->started_game &&
        keep_starter_as_dh(g, s, g->teams[s])) {
      g->pitcher_spot_taken[s] = 0;
      side->defense_by_position[POS_P] = x;
      if (in_game) {
        xs->game_position = POS_P;
        xs->moved_in_change = 1;
        xs->game_flags[GAME_FLAG_USED_IN_GAME] = 1;
        lineup::append_position_played(xs, POS_P);
        if (s == g->fielding_team && g->pitcher != x) {
          g->pitcher = x;
          g->update_batter_bats_left();
        }
        g->new_situation = 1;
      }
      g->pa_result_stale = 1;
      return true;
    }
    if (holder_is_dh && g->dh_in_use[s])
      c = POS_DH;
  }

  // The holder leaves the defence; the player leaves any other place.
  if (holder) {
    for (int pos = 2; pos <= POS_DH; ++pos)
      if (side->defense_by_position[pos] == holder)
        side->defense_by_position[pos] = nullptr;
    if (side->defense_by_position[POS_P] == holder && c != POS_P) {
      side->defense_by_position[POS_P] = nullptr;
      if (in_game && g->pitcher == holder) {
        g->pitcher = nullptr;
        g->new_situation = 1;
      }
    }
  }
  for (int pos = 2; pos <= POS_DH; ++pos)
    if (pos != c && side->defense_by_position[pos] == x)
      side->defense_by_position[pos] = nullptr;
  if (c >= POS_P && c <= POS_DH) {
    for (int k = 0; k < 9; ++k)
      if (order[k].position == c)
        order[k].position = 0;
    side->defense_by_position[c] = x;
  }
  order[j].player_id = x->id;
  order[j].position = static_cast<uint8>(c);

  if (in_game) {
    TEAM* t = g->teams[s];
    GAME::LINEUP_ENTRY* xe = g->get_lineup_entry(x, true);
    if (c >= POS_P) {
      xs->game_position = static_cast<uint8>(c);
      xs->moved_in_change = 1;
      xe->position_line_wanted = 1;
      lineup::append_position_played(xs, c);
    }
    if (history.count == 0 || history.get(history.count - 1) != x)
      history.add(x);
    if (!same)
      xs->started_game = 0;
    xs->game_flags[GAME_FLAG_USED_IN_GAME] = 1;
    if (c >= POS_C && c <= POS_DH)
      LINEUP_SERVICES::open_game_line(x, g->scheduled_game, 2, c, false, t);
    LINEUP_SERVICES::open_game_line(x, g->scheduled_game, 0, c, false, t);

    // Runners: the holder's base, or for a new spot the base of a runner
    // who has left the game.
    if (holder) {
      if (GAME::SUB_PLAYER_MARKS* hm = g->get_sub_marks(holder, true))
        hm->removed = 1;
      for (int b = 0; b < 3; ++b)
        if (g->runners[b] == holder) {
          g->runners[b] = x;
          xs->responsible_pitcher = hs ? hs->responsible_pitcher : nullptr;
          const GAME::SUB_PLAYER_MARKS* om = g->get_sub_marks(holder, false);
          if (GAME::SUB_PLAYER_MARKS* nm = g->get_sub_marks(x, true))
            nm->reached_base_code = om ? om->reached_base_code : 1;
          xs->game_flags[GAME_FLAG_UNEARNED] = hs ? hs->game_flags[GAME_FLAG_UNEARNED] : 0;
          g->new_situation = 1;
        }
    } else if (!same) {
      // One player takes one base: the last base whose runner has left.
      int base = -1;
      for (int b = 0; b < 3; ++b)
        if (s == g->batting_team && g->runners[b] && g->runners[b] != x && has_left_game(g, g->runners[b]))
          base = b;
      if (base >= 0) {
        const GAME_PLAYER_STATE* rs = g->find_player_state(g->runners[base]);
        xs->responsible_pitcher = rs ? rs->responsible_pitcher : nullptr;
        g->runners[base] = x;
        g->new_situation = 1;
      } else {
        xs->responsible_pitcher = g->pitcher;
      }
    }

    // The batter.
    if ((holder && g->batter == holder) ||
        (!same && j == g->batting_order_slot[s] && s == g->batting_team && g->batter != x)) {
      g->batter = x;
      if (std::find(std::begin(g->runners), std::end(g->runners), x) == std::end(g->runners))
        xs->responsible_pitcher = g->pitcher;
      g->new_situation = 1;
    }
    g->update_batter_bats_left();

    // Entry records of a substitute (pitchers keep theirs in the pitchers used).
    if (c != POS_P && !same) {
      g->substitution_count[s] = static_cast<int16>(g->substitution_count[s] + 1);
      xe->substitution_number = g->substitution_count[s];
      xe->entry_inning = static_cast<int16>(g->get_inning());
      xe->entry_position = static_cast<int16>(c);
      const int at = history.index_of(x);
      const PLAYER* before = at > 0 ? static_cast<PLAYER*>(history.get(at - 1)) : x;
      xe->replaced_id = before ? before->id : x->id;
    }
  }

  if (c == POS_P && !g->dh_in_use[s]) {
    g->pitcher_batting_slot[s] = static_cast<int16>(j);
    if (in_game && s == g->fielding_team && g->pitcher != x) {
      g->pitcher = x;
      g->update_batter_bats_left();
      g->new_situation = 1;
    }
  }
  if (holder_is_dh && g->dh_in_use[s] && xs->game_position != POS_P && xs->game_position != POS_DH && in_game) {
    xs->game_position = POS_DH;
    order[j].position = POS_DH;
    side->defense_by_position[POS_DH] = x;
  }

  // The plate appearance is drawn again when it may change.
  const GAME_SIDE& fielding = g->sides[g->fielding_team == 1 ? 1 : 0];
  const bool user_side = g->game_settings.human_team[s] || g->control_substitutions[s] || g->control_offense[s] ||
                         g->control_defense[s] || g->control_pitching[s];
  if (x == g->batter || x == g->pitcher || x == fielding.defense_by_position[POS_C] || (!g->quick_sim && user_side))
    g->pa_result_stale = 1;
  return true;
}

void insert_lineup(GAME* game, int side, PLAYER* player, int spot, int position)
{
  apply_insert_lineup(game, side, player, spot, position);
}

bool GAME::insert_player_lineup(int s, PLAYER* x, int j, int c) { return apply_insert_lineup(this, s, x, j, c); }

// ---- keep_starter_as_dh

bool keep_starter_as_dh(GAME* game, int side, TEAM* team)
{
  if (!game || (side != 0 && side != 1))
    return false;
  if (team && team != game->teams[side]) {
    log_trace("keep_starter_as_dh", "team is not the side's");
    return false;
  }
  return game->keep_starter_as_dh(side);
}

// ---- decide_first_baseman_holds

bool decide_first_baseman_holds(GAME* game) { return game && game->should_hold_runner(); }

// ---- choose_substitute

namespace {

struct CANDIDATE {
  PLAYER* player = nullptr;
  int score = 0;
  bool from_depth_chart = false;
};

struct BENCH_SEARCH {
  GAME* g = nullptr;
  int s = 0;
  int position = 0;
  bool force = false;
  const PTRARRAY* excluded = nullptr;
  TEAM* club = nullptr;
  int imp = 0;
  int hand = 1;  // the opposing pitcher's throwing hand
  const DEPTH_CHART_ENTRY* chart = nullptr;
  const DEPTH_CHART_ENTRY* ph_chart = nullptr;
  std::vector<CANDIDATE> list;

  bool fielding() const { return position >= POS_C && position <= POS_RF; }
  bool can_play_field(const PLAYER* p) const
  {
    return p && (p->position != POS_P || get_pitcher_strategy(p, club->team_id).two_way);
  }
  int rating(const PLAYER* p) const { return lineup::position_rating(g, p, position); }
  int natural(const PLAYER* p) const { return lineup::position_rating(g, p, position, true); }
  int offence(const PLAYER* p) const
  {
    return hand == HAND_LEFT ? player_offensive_value_vsl(p) : player_offensive_value_vsr(p);
  }
  bool available(const PLAYER* p, bool strict, bool dtd, int importance, int at) const
  {
    return g->is_available_at_position(s, p, at, strict, dtd, importance, false);
  }
  bool listed(const PLAYER* p) const
  {
    for (const CANDIDATE& c : list)
      if (c.player == p)
        return true;
    return false;
  }
  void add(PLAYER* p, int score, bool from_chart = false)
  {
    if (p && !listed(p))
      list.push_back({p, score, from_chart});
  }
  // On the side's bench: rostered, not batting, not on the mound, never in
  // this game, not excluded.
  bool bench(const PLAYER* p) const
  {
    if (!p || !lineup::on_roster(g, s, p) || g->is_in_batting_order(s, p->id))
      return false;
    const GAME_SIDE& side = g->sides[s];
    if (p == side.defense_by_position[POS_P] || g->pitchers_used[s].index_of(const_cast<PLAYER*>(p)) >= 0)
      return false;
    if (excluded && excluded->index_of(const_cast<PLAYER*>(p)) >= 0)
      return false;
    const GAME_PLAYER_STATE* st = g->find_player_state(p);
    if (st && (st->game_flags[GAME_FLAG_MUST_LEAVE] || st->game_flags[GAME_FLAG_USED_IN_GAME]))
      return false;
    if (has_left_game(g, p))
      return false;
    for (const PTRARRAY& history : g->slot_history[s])
      if (history.index_of(const_cast<PLAYER*>(p)) >= 0)
        return false;
    return true;
  }
  template <typename F>
  void each_bench(F f)
  {
    const PTRARRAY& roster = g->sides[s].game_roster;
    for (int i = 0; i < roster.count; ++i) {
      auto* p = static_cast<PLAYER*>(roster.get(i));
      if (bench(p))
        f(p);
    }
  }
  PLAYER* chart_player(const DEPTH_CHART_ENTRY* c, int i) const
  {
    const int32 id = c && i >= 0 && i < 4 ? c->slots[i].player_id : 0;
    return id != 0 ? g->lookup_player(id) : nullptr;
  }
  int ph_place(const PLAYER* p) const
  {
    for (int i = 0; ph_chart && p && i < 4; ++i)
      if (ph_chart->slots[i].player_id != 0 && ph_chart->slots[i].player_id == p->id)
        return i;
    return -1;
  }
  void sort_by_score()
  {
    stable_sort_small(list, [](const CANDIDATE& a, const CANDIDATE& b) { return a.score > b.score; });
  }
  // Offensive value order: the larger value first, equal values the larger id first.
  void sort_by_offence()
  {
    for (CANDIDATE& c : list)
      c.score = offence(c.player);
    stable_sort_small(list, [](const CANDIDATE& a, const CANDIDATE& b) {
      return a.score != b.score ? a.score > b.score : a.player->id > b.player->id;
    });
  }
  PLAYER* take(size_t index)
  {
    const CANDIDATE& c = list[std::min(index, list.size() - 1)];
    if (c.from_depth_chart)
      if (GAME::SUB_PLAYER_MARKS* m = g->get_sub_marks(c.player, true))
        m->depth_chart_used = 1;
    return c.player;
  }
  PLAYER* last_resort();
};

// The forced search over the whole bench, in widening attempts.
PLAYER* BENCH_SEARCH::last_resort()
{
  list.clear();
  const bool field = fielding();
  auto own = [&](const PLAYER* p) { return available(p, false, false, -1, p->position); };
  for (int attempt = 0; attempt < 6 && list.empty(); ++attempt) {
    each_bench([&](PLAYER* p) {
      if (!own(p))
        return;
      bool ok = false;
      switch (attempt) {
        case 0: ok = can_play_field(p) && (!field || rating(p) > 0); break;
        case 1: ok = can_play_field(p) && (!field || natural(p) > 50); break;
        case 2: ok = field && rating(p) > 25; break;
        case 3: ok = can_play_field(p) && natural(p) > 0; break;
        case 4: ok = can_play_field(p); break;
        default: ok = true; break;
      }
      if (ok)
        add(p, 0);
    });
  }
  if (list.empty())
    return nullptr;
  sort_by_offence();
  const int inning = g->get_inning();
  const bool best = list.size() == 1 || inning >= 8 || (g->is_score_within(3) && g->count_runners() > 0);
  return take(best ? 0 : 1);
}

}  // namespace

PLAYER* choose_substitute(GAME* game, int side, int position, bool force, const PTRARRAY* excluded)
{
  if (!game || (side != 0 && side != 1) || !game->teams[side] || position < POS_C || position > POSITION_PINCH_RUNNER)
    return nullptr;
  BENCH_SEARCH b;
  b.g = game;
  b.s = side;
  b.position = position;
  b.force = force;
  b.excluded = excluded;
  b.club = game->teams[side];
  b.imp = game->get_importance(side);
  const PLAYER* facing = game->sides[1 - side].defense_by_position[POS_P];
  b.hand = facing && facing->throws == HAND_LEFT ? HAND_LEFT : HAND_RIGHT;
  const int kind = lineup::lineup_kind(b.hand, game->dh_in_use[side] != 0);
  b.chart = &b.club->depth_charts[kind][position];
  b.ph_chart = &b.club->depth_charts[kind][POSITION_PINCH_HITTER];
  const int inning = game->get_inning();
  const int imp = b.imp;
  const bool field = b.fielding();
  // Step 1 (and 5) arguments.
  const bool strict1 = imp == 0 && !force;
  const bool dtd1 = !force;

  // 1. The late-inning defensive replacement, else the depth chart's
  // substitutes in their order (the first listed scores highest).
  if (field) {
    if (inning >= b.club->def_sub_inning - 1 && game->is_winning(side)) {
      PLAYER* d = b.chart_player(b.chart, 2);
      if (b.bench(d) && b.available(d, strict1, dtd1, imp, position))
        b.add(d, 1000, true);
    }
    if (b.list.empty())
      for (int i = 0; i < 3; ++i) {
        PLAYER* d = b.chart_player(b.chart, i);
        if (b.bench(d) && b.available(d, strict1, dtd1, imp, position))
          b.add(d, 3 - i, true);
      }
  }

  // 2. In a blowout, rested players who have not played for a while.
  if ((field || position == POS_DH) && game->lead_at_least(7) && !game->simulated_copy) {
    const CALENDAR_DATE* today = game->database && game->database->world ? &game->database->world->current_date
                                                                          : nullptr;
    b.each_bench([&](PLAYER* p) {
      if (!b.can_play_field(p) || b.natural(p) <= 0 || !b.available(p, true, true, imp, position))
        return;
      CALENDAR_DATE last{0, 0, 0};
      const bool has_last = PINCH_SERVICES::last_game_date(p, &last) && last.year != 0;
      if (has_last && today && today->get_days_since(last) <= 5)
        return;
      b.add(p, b.natural(p));
    });
  }

  // 3. Anybody who can play there.
  if (b.list.empty()) {
    const bool exhibition = game->scheduled_game && game->scheduled_game->game_type == GT_EXHIBITION;
    const bool catcher_kept =
        !exhibition && inning < 9 &&
        !(inning == 8 && side == game->batting_team &&
          std::abs(game->get_score_difference(side)) <= game->count_runners());
    const PLAYER* first_ph = b.chart_player(b.ph_chart, 0);
    b.each_bench([&](PLAYER* p) {
      if (!b.can_play_field(p) || (field && b.rating(p) <= 0) || !b.available(p, imp == 0, true, imp, position))
        return;
      if (position >= POS_DH && p->position == POS_C && p != first_ph && catcher_kept)
        return;
      b.add(p, field ? b.rating(p) : 0);
    });
  }

  // 4. Hitters: by the bat against the opposing hand.
  if (position >= POS_DH) {
    if (b.list.empty())
      return force ? b.last_resort() : nullptr;
    for (CANDIDATE& c : b.list) {
      const int injury = LINEUP_CHANGE_SERVICES::hitting_injury_effect(c.player);
      c.score = substitute_hitter_score(b.offence(c.player), b.ph_place(c.player), lineup::freshness(game, c.player),
                                        injury, c.player->position == POS_P);
    }
    b.sort_by_score();
    const int runners = game->count_runners();
    const bool best = b.list.size() == 1 || inning >= 9 || (inning >= 7 && game->is_score_within(3) && runners > 0) ||
                      (inning >= 8 && !game->is_winning(side));
    return b.take(best ? 0 : 1);
  }

  // 5. Fielders with any rating there.
  if (b.list.empty())
    b.each_bench([&](PLAYER* p) {
      if (b.can_play_field(p) && b.rating(p) >= 1 && b.available(p, strict1, dtd1, imp, position))
        b.add(p, b.rating(p));
    });

  // 6. Forced: anybody who can play the field.
  if (b.list.empty()) {
    if (!force)
      return nullptr;
    b.each_bench([&](PLAYER* p) {
      if (b.can_play_field(p) && b.rating(p) > 0 && b.available(p, false, false, -1, position))
        b.add(p, b.rating(p));
    });
    if (b.list.empty())
      b.each_bench([&](PLAYER* p) {
        if (b.can_play_field(p) && b.natural(p) > 0 && b.available(p, false, false, -1, position))
          b.add(p, b.natural(p));
      });
    if (b.list.empty())
      return b.last_resort();
  }

  // 7. The best score.
  b.sort_by_score();
  return b.take(0);
}

PLAYER* GAME::find_substitute(int s, int position, bool relaxed, const PTRARRAY* exclusions)
{
  return choose_substitute(this, s, position, relaxed, exclusions);
}

int substitute_hitter_score(int offensive_value, int list_place, int fatigue, int injury_level, bool pitcher)
{
  static const double place_factor[4] = {1.5, 1.25, 1.15, 1.05};
  int score = offensive_value;
  if (list_place >= 0 && list_place < 4)
    score = round_half_away(score * place_factor[list_place]);
  if (fatigue <= 94)
    score = round_half_away(score * (fatigue / 100.0));
  if (injury_level >= 1 && injury_level <= 3)
    score = round_half_away(score * (1.0 - 0.15 * injury_level));
  if (pitcher)
    score = round_half_away(score * 0.75);
  return score;
}

void install_lineup_changes()
{
  PINCH_SERVICES::has_substitute_for = [](const GAME* game, int team, int, bool emergency) {
    return can_substitute(game, team, VACANCY_ANY_HITTER, emergency);
  };
}
