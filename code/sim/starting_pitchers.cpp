// Starting pitchers of a game, the search for a player for a position, the
// first open position, the league-leader ranks, and the shared lineup
// vocabulary and services.
#include "starting_pitchers.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <cmath>
#include <cstring>
#include <vector>

#include "database.h"
#include "game_lineups.h"
#include "league.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "team.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

// ---- Vocabulary

const char* pitcher_role_abbreviation(int role)
{
  static const char* const names[] = {"",   "SP", "EmSP", "Spe",   "LR", "MR", "SU",
                                      "ST", "CL", "HiLev", "Op", "Fo", "Mop"};
  return role >= 1 && role <= 12 ? names[role] : "";
}

int pitcher_fatigue_class(int readiness)
{
  if (readiness <= 34)
    return 5;
  if (readiness < 50)
    return 4;
  if (readiness > 74)
    return 0;
  return 3;
}

int batter_fatigue_class(int freshness)
{
  if (freshness <= 34)
    return 5;
  if (freshness < 60)
    return 4;
  if (freshness < 90)
    return 3;
  return 0;
}

PITCHER_FATIGUE PITCHER_FATIGUE::unpack(uint64 packed)
{
  PITCHER_FATIGUE f;
  f.starter_budget = static_cast<int>(packed & 0xFFFF);
  f.reliever_budget = static_cast<int>((packed >> 16) & 0xFFFF);
  f.starter_readiness = static_cast<int>((packed >> 32) & 0xFF);
  f.reliever_readiness = static_cast<int>((packed >> 40) & 0xFF);
  return f;
}

uint64 PITCHER_FATIGUE::pack() const
{
  auto clamp = [](int v, int hi) { return static_cast<uint64>(std::clamp(v, 0, hi)); };
  return clamp(starter_budget, 0xFFFF) | (clamp(reliever_budget, 0xFFFF) << 16) |
         (clamp(starter_readiness, 0xFF) << 32) | (clamp(reliever_readiness, 0xFF) << 40);
}

int player_primary_role(const PLAYER* player, const TEAM* team)
{
  return get_pitcher_strategy(player, team ? team->team_id : 0).primary_role;
}

int player_secondary_role(const PLAYER* player, const TEAM* team)
{
  return get_pitcher_strategy(player, team ? team->team_id : 0).secondary_role;
}

bool is_pitcher(const PLAYER* player, const TEAM* team)
{
  if (!player)
    return false;
  if (player->position == 1)
    return true;
  return get_pitcher_strategy(player, team ? team->team_id : 0).two_way;
}

bool is_team_rotation_starter(const TEAM* team, int32 player_id)
{
  if (!team || player_id == 0)
    return false;
  for (int32 id : team->rotation)
    if (id == player_id)
      return true;
  return false;
}

bool lineup_card_mode() { return team_card_mode_active(); }

// ---- Default services

namespace {

uint64 default_pitcher_fatigue(const GAME* game, const PLAYER* player)
{
  PITCHER_FATIGUE f;
  if (!player)
    return f.pack();
  const GAME_PLAYER_STATE* st = game ? game->find_player_state(player) : nullptr;
  const int ready = st ? st->condition_at_start : 100;
  const int stamina = player->ratings.pitching_misc.stamina;
  f.starter_budget = 60 + stamina / 4;
  f.reliever_budget = 20 + stamina / 10;
  f.starter_readiness = f.reliever_readiness = ready;
  return f.pack();
}

bool default_can_play_today(const GAME* game, const PLAYER* player, int, int)
{
  return batter_fatigue_class(lineup::freshness(game, player)) < FATIGUE_EXHAUSTED;
}

int default_usable_pitches(const PLAYER*, const LEAGUE*) { return 3; }
PLAYER* default_probable_starter(const TEAM*) { return nullptr; }

void default_replace_pitcher(GAME* game, int team, bool)
{
  GAME_SIDE* side = game->get_side(team);
  if (!side)
    return;
  side->defense_by_position[1] = nullptr;
  if (team == game->fielding_team)
    game->pitcher = nullptr;
}

void default_remove_player(GAME* game, int team, PLAYER* player, bool)
{
  GAME_SIDE* side = game->get_side(team);
  if (!side || !player)
    return;
  for (PLAYER*& p : side->defense_by_position)
    if (p == player)
      p = nullptr;
  for (int b = 0; b < 3; ++b)
    if (game->runners[b] == player)
      game->runners[b] = nullptr;
  if (game->batter == player)
    game->batter = nullptr;
  if (game->pitcher == player)
    game->pitcher = nullptr;
}

bool default_leverage(int, bool, int, bool, bool, bool, int, double*) { return false; }
// The player's own game lines; the position he takes comes first.
void default_open_line(PLAYER* player, SCHEDULED_GAME* scheduled, int kind, int position, bool started, TEAM* team)
{
  if (!player || !scheduled)
    return;
  player->enter_game_position(scheduled, position);
  if (kind == 0)
    player->open_game_batting_line(scheduled, started, team);
  else if (kind == 1)
    player->open_game_pitching_line(scheduled, started, team);
  else if (kind == 2)
    player->open_game_fielding_line(scheduled, started, team);
}
int default_leaders(LEAGUE*, int, int, PLAYER**, double*, int) { return 0; }
void default_add_player(TEAM* team, PLAYER* player) { player->team_id = team->team_id; }
bool default_sign_player(TEAM* team, PLAYER* player)
{
  player->team_id = team->team_id;
  return true;
}
void default_detach_player(TEAM*, PLAYER* player) { player->team_id = 0; }
void default_leave_team(PLAYER* player) { player->team_id = 0; }
void default_text(TEAM*, const char*) {}
void default_history(PLAYER*, const char*) {}
bool default_pool_active() { return false; }
void default_rebuild(TEAM*) {}
bool default_last_played(const PLAYER*, int, CALENDAR_DATE*) { return false; }

}  // namespace

uint64 (*LINEUP_SERVICES::pitcher_fatigue)(const GAME*, const PLAYER*) = default_pitcher_fatigue;
bool (*LINEUP_SERVICES::can_play_today)(const GAME*, const PLAYER*, int, int) = default_can_play_today;
int (*LINEUP_SERVICES::usable_pitch_count)(const PLAYER*, const LEAGUE*) = default_usable_pitches;
PLAYER* (*LINEUP_SERVICES::probable_starter)(const TEAM*) = default_probable_starter;
void (*LINEUP_SERVICES::replace_pitcher)(GAME*, int, bool) = default_replace_pitcher;
void (*LINEUP_SERVICES::remove_player)(GAME*, int, PLAYER*, bool) = default_remove_player;
bool (*LINEUP_SERVICES::leverage_index)(int, bool, int, bool, bool, bool, int, double*) = default_leverage;
void (*LINEUP_SERVICES::open_game_line)(PLAYER*, SCHEDULED_GAME*, int, int, bool, TEAM*) = default_open_line;
int (*LINEUP_SERVICES::league_leaders)(LEAGUE*, int, int, PLAYER**, double*, int) = default_leaders;
void (*LINEUP_SERVICES::add_player)(TEAM*, PLAYER*) = default_add_player;
bool (*LINEUP_SERVICES::sign_player)(TEAM*, PLAYER*) = default_sign_player;
void (*LINEUP_SERVICES::detach_player)(TEAM*, PLAYER*) = default_detach_player;
void (*LINEUP_SERVICES::leave_team)(PLAYER*) = default_leave_team;
void (*LINEUP_SERVICES::team_transaction)(TEAM*, const char*) = default_text;
void (*LINEUP_SERVICES::player_history)(PLAYER*, const char*) = default_history;
void (*LINEUP_SERVICES::error_message)(const char*) = nullptr;
bool (*LINEUP_SERVICES::pool_run_active)() = default_pool_active;
void (*LINEUP_SERVICES::rebuild_delegated_plans)(TEAM*) = default_rebuild;
bool (*LINEUP_SERVICES::last_played)(const PLAYER*, int, CALENDAR_DATE*) = default_last_played;

// ---- Shared queries

namespace lineup {

const double POSITION_WEIGHT[11] = {0.0, 1.0, 1.6, 0.35, 1.2, 1.15, 1.45, 0.55, 1.15, 0.6, 0.0};

GAME_PLAYER_STATE* state_of(GAME* game, PLAYER* player)
{
  if (!game || !player)
    return nullptr;
  GAME_PLAYER_STATE* st = game->find_player_state(player);
  return st ? st : game->add_player_state(player);
}

PITCHER_FATIGUE fatigue_of(const GAME* game, const PLAYER* player)
{
  return PITCHER_FATIGUE::unpack(LINEUP_SERVICES::pitcher_fatigue(game, player));
}

int starter_readiness(const GAME* game, const PLAYER* player)
{
  return fatigue_of(game, player).starter_readiness;
}

int reliever_readiness(const GAME* game, const PLAYER* player)
{
  return fatigue_of(game, player).reliever_readiness;
}

int freshness(const GAME* game, const PLAYER* player)
{
  const GAME_PLAYER_STATE* st = game && player ? game->find_player_state(player) : nullptr;
  return st ? st->condition_now : 100;
}

int position_rating(const GAME* game, const PLAYER* player, int position, bool raw)
{
  if (!player || position < 1 || position > 9)
    return 0;
  if (raw)
    return player->value.defensive_value_talent[position];
  const GAME_PLAYER_STATE* st = game ? game->find_player_state(player) : nullptr;
  if (st) {
    for (int16 r : st->position_ratings)
      if (r != 0)
        return st->position_ratings[position];
  }
  return player->value.defensive_value[position];
}

bool available(const GAME* game, int team, const PLAYER* player, int position, bool rest_rule, bool injury_check)
{
  return game->is_available_at_position(team, player, position, rest_rule, injury_check, game->get_importance(team));
}

bool on_roster(const GAME* game, int team, const PLAYER* player)
{
  const GAME_SIDE* side = game->get_side(team);
  return side && player && side->game_roster.index_of(const_cast<PLAYER*>(player)) >= 0;
}

bool is_free(const GAME* game, int team, const PLAYER* player)
{
  const GAME_SIDE* side = game->get_side(team);
  if (!side || !player)
    return false;
  if (side->defense_by_position[1] == player || (side->starting_pitcher_id != 0 &&
                                                 side->starting_pitcher_id == player->id))
    return false;
  return !game->is_in_batting_order(team, player->id);
}

bool is_injured(const PLAYER* player) { return player && player->injuries.count > 0; }

int expected_opposing_hand(const GAME* game, int team, bool with_opener_lineups_rule)
{
  const int other = 1 - team;
  const TEAM* t = game->teams[team];
  const GAME_SIDE* o = game->get_side(other);
  PLAYER* facing = o ? o->defense_by_position[1] : nullptr;
  const bool on_follower = t && !t->base_lineup_on_opener && !lineup_card_mode() &&
                           (!with_opener_lineups_rule || !t->use_opener_lineups) &&
                           game->planned_follower[other] != nullptr;
  if (on_follower)
    facing = game->planned_follower[other];
  return facing && facing->throws == 2 ? 2 : 1;
}

int lineup_kind(int hand, bool dh) { return (hand == 2 ? 1 : 0) + (dh ? 2 : 0); }

int bench_fatigue(const PLAYER* player, const TEAM* team, int which)
{
  const PLAYER_STRATEGY_STRUCT* s = find_player_strategy(player, team ? team->team_id : 0);
  int own = 0;
  int global = 0;
  if (which == 0) {
    own = s ? s->strategy_bench_fatigue : 0;
    global = team ? team->bench_fatigue_batters : 0;
  } else if (which == 1) {
    own = s ? s->strategy_sp_bench_fatigue : 0;
    global = team ? team->bench_fatigue_sp : 0;
  } else {
    own = s ? s->strategy_rp_bench_fatigue : 0;
    global = team ? team->bench_fatigue_rp : 0;
  }
  return own > 0 ? own : std::max(global, 0);
}

}  // namespace lineup

using namespace lineup;

// ---- GAME: small lineup queries

bool GAME::is_in_batting_order(int team, int32 player_id) const
{
  const GAME_SIDE* side = get_side(team);
  if (!side || player_id == 0)
    return false;
  for (const GAME_LINEUP_SLOT& slot : side->batting_order)
    if (slot.player_id == player_id)
      return true;
  return false;
}

int GAME::first_open_position(int team) const
{
  const GAME_SIDE* side = get_side(team);
  if (!side)
    return 0;
  bool held[11] = {};
  for (const GAME_LINEUP_SLOT& slot : side->batting_order)
    if (slot.player_id != 0 && slot.position >= 2 && slot.position <= 10)
      held[slot.position] = true;
  static const int order[] = {6, 2, 8, 4, 5, 9, 7, 3};
  for (int p : order)
    if (!held[p])
      return p;
  if (dh_in_use[team] && !held[10])
    return 10;
  return 0;
}

// ---- The starter

namespace {

struct SCORED {
  PLAYER* player;
  double score;
};

void sort_scored(std::vector<SCORED>& list)
{
  std::stable_sort(list.begin(), list.end(), [](const SCORED& a, const SCORED& b) { return a.score > b.score; });
}

bool has_role(const PLAYER* p, const TEAM* t, int role)
{
  return player_primary_role(p, t) == role || player_secondary_role(p, t) == role;
}

// Ready as a starter by the follower rule: his cut, else the team's, else 75.
bool ready_as_starter(const GAME* game, const PLAYER* p, const TEAM* t)
{
  const int cut = bench_fatigue(p, t, 1);
  const int r = starter_readiness(game, p);
  return cut > 0 ? r >= cut : r >= 75;
}

}  // namespace

bool GAME::check_starting_pitcher(int team, bool quiet)
{
  GAME_SIDE* side = get_side(team);
  TEAM* t = side ? teams[team] : nullptr;
  if (!side || !t)
    return false;
  planned_follower[team] = nullptr;
  PLAYER* sp = side->defense_by_position[1];
  const int type = scheduled_game ? scheduled_game->game_type : 0;
  const int imp = get_importance(team);
  auto settle = [&](PLAYER* p) {
    side->defense_by_position[1] = p;
    side->starting_pitcher_id = p ? p->id : 0;
    return side->starting_pitcher_id != 0;
  };

  // Historical and daily-lineup starters stand.
  if (sp && historical_game)
    return settle(sp);
  if (sp && t->use_daily_lineups && scheduled_game && !t->sit_tired_starter) {
    auto it = t->daily_lineups.find(scheduled_game->game_id);
    if (it != t->daily_lineups.end() && it->second.starting_pitcher_id == sp->id &&
        is_available_at_position(team, sp, 1, false, false, 4))
      return settle(sp);
  }

  // Spring training outside the strict rotation: a healthy starter who
  // has not pitched for more than a week starts; otherwise a fully rested
  // emergency starter who has been idle longer takes his turn.
  if (type == GT_SPRING && t->rotation_mode != 1) {
    CALENDAR_DATE today;
    const bool has_today = scheduled_game->get_date(&today) && today.is_set();
    // Days since his last game; -1 when unknown.
    auto idle_days = [&](const PLAYER* p) {
      CALENDAR_DATE last;
      if (!has_today || !LINEUP_SERVICES::last_played(p, 0, &last) || !last.is_set())
        return -1;
      return today.get_days_since(last);
    };
    const int sp_idle = sp && !is_injured(sp) ? idle_days(sp) : 0;
    const bool sp_stands = sp && !is_injured(sp) && (sp_idle < 0 || sp_idle > 7);
    if (!sp_stands) {
      for (int i = 0; i < side->game_roster.count; ++i) {
        auto* p = static_cast<PLAYER*>(side->game_roster.get(i));
        if (!p || starter_readiness(this, p) != 100 || !has_role(p, t, ROLE_EMERGENCY_STARTER))
          continue;
        const int idle = idle_days(p);
        if (idle < 0 || idle > std::max(sp_idle, 0))
          return settle(p);
      }
    }
  }

  // Opener.
  const int o = league ? league->use_of_openers : 0;
  const int u = t->opener_use;
  if (o > 0 && u >= -4) {
    int chance = o + u + (u < 0 ? u : 0);
    if (chance > 0) {
      bool use_opener = random_int_in_range(1, 20) <= chance;
      bool go_on = true;
      const bool sp_ok = sp && available(this, team, sp, 1, false, true) && on_roster(this, team, sp);
      if (chance < 10 && sp_ok) {
        const PITCHER_STRATEGY s = get_pitcher_strategy(sp, t->team_id);
        const int second = s.secondary_role;
        const int bf = s.batters_faced_limit;
        const int pc = s.pitch_count_limit;
        if (second == ROLE_FOLLOWER) {
        } else if (second == ROLE_OPENER || (bf >= 1 && bf <= 8) || (pc >= 1 && pc <= 35) ||
                   (pc == 0 && t->sp_max_pitch_count >= 1 && t->sp_max_pitch_count <= 35)) {
          use_opener = true;
        } else if (!use_opener || starter_readiness(this, sp) > 74) {
          go_on = false;
        }
      }
      if (go_on) {
        PLAYER* opener = nullptr;
        PLAYER* follower = nullptr;
        int follower_ready = 0;
        const int sp_second = player_secondary_role(sp, t);
        if (sp_second == ROLE_OPENER)
          opener = sp;
        if (sp_second == ROLE_FOLLOWER && sp) {
          follower = sp;
          const GAME_PLAYER_STATE* st = find_player_state(sp);
          follower_ready = ((st ? st->condition_at_start : 100) + 100) / 2;
        }
        const bool sp_is_opener = opener != nullptr && opener == sp;
        const bool sp_in_relief = t->starters_may_relieve;
        if (sp && on_roster(this, team, sp)) {
          for (int i = 0; i < side->game_roster.count; ++i) {
            auto* p = static_cast<PLAYER*>(side->game_roster.get(i));
            if (!p || p == opener || !is_pitcher(p, t) || !available(this, team, p, 1, false, true))
              continue;
            const bool rot = is_team_rotation_starter(t, p->id);
            if (follower != sp && player_secondary_role(p, t) == ROLE_FOLLOWER && ready_as_starter(this, p, t) &&
                (!rot || sp_in_relief || (sp_is_opener && !is_team_rotation_starter(t, sp->id)))) {
              const int r = starter_readiness(this, p);
              if (!follower || r > follower_ready) {
                follower = p;
                follower_ready = r;
              }
            }
            if (!sp_is_opener && player_secondary_role(p, t) == ROLE_OPENER && (!rot || sp_in_relief) &&
                p != follower) {
              const int cut = bench_fatigue(p, t, 2);
              const int rr = reliever_readiness(this, p);
              const bool ready = cut > 0 ? rr >= cut
                                         : pitcher_fatigue_class(rr) < (follower == sp && sp ? 4 : 3);
              if (ready) {
                const int mine = find_player_state(p) ? find_player_state(p)->condition_at_start : 100;
                const int theirs =
                    opener && find_player_state(opener) ? find_player_state(opener)->condition_at_start : 100;
                if (!opener || mine > theirs ||
                    (mine == theirs && follower && p->throws != follower->throws &&
                     opener->throws == follower->throws))
                  opener = p;
              }
            }
          }
        }
        if (opener && use_opener && opener == sp && !follower) {
          for (int role : {ROLE_EMERGENCY_STARTER, ROLE_LONG_RELIEF}) {
            std::vector<SCORED> list;
            for (int i = 0; i < side->game_roster.count; ++i) {
              auto* p = static_cast<PLAYER*>(side->game_roster.get(i));
              if (p && p != sp && is_pitcher(p, t) && has_role(p, t, role) &&
                  available(this, team, p, 1, false, true) && ready_as_starter(this, p, t) &&
                  (!is_team_rotation_starter(t, p->id) || sp_in_relief))
                list.push_back({p, static_cast<double>(starter_readiness(this, p))});
            }
            sort_scored(list);
            if (!list.empty()) {
              follower = list.front().player;
              break;
            }
          }
        }
        if (!opener && use_opener)
          opener = find_reliever_for_role(team, ROLE_MIDDLE_RELIEF);
        if (opener && (follower || opener == sp)) {
          const bool take = !sp || sp == follower || use_opener ||
                            (follower && sp->value.pitching_value <
                                             (follower->value.pitching_value + opener->value.pitching_value) / 2.0);
          if (take) {
            side->defense_by_position[1] = opener;
            if (GAME_PLAYER_STATE* st = state_of(this, opener))
              st->starter_like = 1;
            planned_follower[team] = follower;
          }
        }
      }
    }
  }

  // Tired-starter review.
  PLAYER* s = side->defense_by_position[1];
  if (s && available(this, team, s, 1, false, true) && on_roster(this, team, s)) {
    const GAME_PLAYER_STATE* sst = find_player_state(s);
    const int r = starter_readiness(this, s);
    const bool keep = (sst && sst->starter_like) || r > 74 || game_settings.human_team[team];
    if (!keep) {
      const int own_cut = bench_fatigue(s, t, 1);
      const bool default_cut = own_cut <= 0;
      const int c = own_cut > 0 ? own_cut : (t->starters_may_relieve ? 75 : 50);
      const bool tired = (!default_cut && r < c) || r < 50;
      const int8 saved_slot = t->next_starter;
      // The starter stays out of the search: he is the side's starter.
      const int32 alt_id = pick_player_for_position(team, 1, !tired);
      PLAYER* a = alt_id > 0 ? lookup_player(alt_id) : nullptr;
      bool switch_to = false;
      if (a) {
        bool proper = true;
        if (!has_role(a, t, ROLE_EMERGENCY_STARTER) && player_secondary_role(a, t) != ROLE_FOLLOWER &&
            ((t->rotation_mode == 1 && (!t->use_daily_lineups || !t->sit_tired_starter)) ||
             !is_team_rotation_starter(t, a->id))) {
          proper = (tired || (t->starters_may_relieve && r < c)) &&
                   LINEUP_SERVICES::usable_pitch_count(a, league) > 2 && !lineup_card_mode();
        }
        const int ra = starter_readiness(this, a);
        if (r <= ra) {
          if (t->rotation_mode == 1) {
            switch_to = proper;
          } else if ((imp < 2 || proper) && (default_cut || proper || r <= c) &&
                     (proper || fatigue_of(this, a).starter_budget >= fatigue_of(this, s).starter_budget)) {
            const bool first_in_rotation = t->rotation[0] == s->id;
            switch_to = (imp < 3 || tired || !first_in_rotation) &&
                        (imp < 1 || ra > r + 15 || is_team_rotation_starter(t, a->id));
          }
        }
      }
      if (switch_to) {
        side->defense_by_position[1] = a;
      } else if (t->next_starter != saved_slot) {
        t->next_starter = saved_slot;
        log_trace("GAME::check_starting_pitcher", "Was resetting SP, reverted");
      }
    }
    return settle(side->defense_by_position[1]);
  }

  // No usable starter: find one.
  side->defense_by_position[1] = nullptr;
  side->starting_pitcher_id = 0;
  const int32 id = pick_player_for_position(team, 1, false);
  PLAYER* found = id > 0 ? lookup_player(id) : nullptr;
  if (!found) {
    if (quiet) {
      side->defense_by_position[1] = s;
      side->starting_pitcher_id = s ? s->id : 0;
      return false;
    }
    RUFT_STRING text(t->get_name_text(false)->c_str());
    text += translate(0, ": No starting pitcher found!");
    log_trace("GAME::check_starting_pitcher", text.c_str());
    if (!LINEUP_SERVICES::pool_run_active() && LINEUP_SERVICES::error_message)
      LINEUP_SERVICES::error_message(text.c_str());
    return false;
  }
  return settle(found);
}

// ---- A player for a position

namespace {

int32 pick_starter(GAME* game, int team, bool narrow)
{
  GAME_SIDE* side = game->get_side(team);
  TEAM* t = game->teams[team];
  const bool rest = !narrow;
  const bool card = lineup_card_mode();
  auto roster = [&](int i) { return static_cast<PLAYER*>(side->game_roster.get(i)); };
  auto usable = [&](PLAYER* p, bool with_rest) {
    return p && available(game, team, p, 1, with_rest, true) && is_free(game, team, p);
  };
  bool scanned_six = false;
  auto rotation_walk = [&](bool strict) -> PLAYER* {
    if (t->rotation_size <= 0)
      return nullptr;
    if (strict) {
      const int size = std::min<int>(t->rotation_size, 6);
      int slot = t->next_starter >= 1 && t->next_starter <= size ? t->next_starter : 1;
      for (int n = 0; n < size; ++n) {
        PLAYER* p = game->lookup_player(t->rotation[slot - 1]);
        if (p && starter_readiness(game, p) > 74 && usable(p, rest)) {
          t->next_starter = static_cast<int8>(slot);
          return p;
        }
        slot = slot % size + 1;
      }
      return nullptr;
    }
    scanned_six = true;
    for (int32 id : t->rotation) {
      PLAYER* p = game->lookup_player(id);
      if (p && starter_readiness(game, p) > 74 && usable(p, rest))
        return p;
    }
    return nullptr;
  };

  // The rotation.
  const bool daily_ok = !t->use_daily_lineups || t->sit_tired_starter;
  if (t->rotation_mode == 1) {
    if (rest && !card && daily_ok)
      if (PLAYER* p = rotation_walk(true))
        return p->id;
  } else if (daily_ok) {
    if (PLAYER* p = rotation_walk(false))
      return p->id;
  }

  // Candidate lists, best score first.
  std::vector<SCORED> list;
  auto collect = [&](auto test, bool with_stamina) {
    list.clear();
    for (int i = 0; i < side->game_roster.count; ++i) {
      PLAYER* p = roster(i);
      if (!p || !is_pitcher(p, t) || !usable(p, false) || !test(p))
        continue;
      double score = static_cast<double>(p->value.pitching_value) * starter_readiness(game, p);
      if (with_stamina)
        score *= p->ratings.pitching_misc.stamina;
      list.push_back({p, score});
    }
    sort_scored(list);
    return !list.empty();
  };
  auto ready_above = [&](PLAYER* p, int v) { return starter_readiness(game, p) > v; };
  auto staff = [&](PLAYER* p) {
    const int primary = player_primary_role(p, t);
    return primary != 0 && primary <= 5;
  };
  bool found = collect([&](PLAYER* p) { return ready_above(p, 74) && has_role(p, t, ROLE_EMERGENCY_STARTER); }, false) ||
               collect([&](PLAYER* p) { return ready_above(p, 49) && has_role(p, t, ROLE_EMERGENCY_STARTER); }, false) ||
               collect([&](PLAYER* p) { return ready_above(p, 49) && has_role(p, t, ROLE_FOLLOWER); }, false);
  if (!found) {
    const bool walk_again = t->rotation_mode != 1 || (t->use_daily_lineups && t->sit_tired_starter);
    if (walk_again)
      if (PLAYER* p = rotation_walk(t->rotation_mode == 1))
        return p->id;
    found = collect([&](PLAYER* p) { return ready_above(p, 49) && has_role(p, t, ROLE_LONG_RELIEF); }, false);
    if (!found && !scanned_six)
      found = collect(
          [&](PLAYER* p) {
            return is_team_rotation_starter(t, p->id) && ready_above(p, 49) && !has_role(p, t, ROLE_CLOSER) &&
                   !has_role(p, t, ROLE_STOPPER);
          },
          false);
    if (!found)
      found = collect(
          [&](PLAYER* p) {
            return staff(p) && LINEUP_SERVICES::usable_pitch_count(p, game->league) > 2 && ready_above(p, 49);
          },
          true);
    if (!found && rest) {
      found = collect(
                  [&](PLAYER* p) {
                    return staff(p) && p->ratings.pitching_misc.stamina >= 51 && starter_readiness(game, p) >= 50;
                  },
                  true) ||
              collect(
                  [&](PLAYER* p) {
                    return LINEUP_SERVICES::usable_pitch_count(p, game->league) >= 3 &&
                           starter_readiness(game, p) >= 50;
                  },
                  true);
    }
    if (!found && !rest)
      return 0;
  }
  // The first candidate available under the rest rule.
  for (const SCORED& c : list)
    if (usable(c.player, rest))
      return c.player->id;

  // Last resorts, by stamina.
  std::vector<SCORED> by_stamina;
  for (int i = 0; i < side->game_roster.count; ++i)
    if (PLAYER* p = roster(i))
      by_stamina.push_back({p, static_cast<double>(p->ratings.pitching_misc.stamina)});
  sort_scored(by_stamina);
  auto first_of = [&](auto test) -> PLAYER* {
    for (const SCORED& c : by_stamina)
      if (test(c.player))
        return c.player;
    return nullptr;
  };
  PLAYER* p = first_of([&](PLAYER* x) {
    return is_pitcher(x, t) && !is_team_rotation_starter(t, x->id) &&
           (has_role(x, t, ROLE_EMERGENCY_STARTER) || has_role(x, t, ROLE_FOLLOWER)) && usable(x, false) &&
           starter_readiness(game, x) > 49;
  });
  if (!p)
    p = first_of([&](PLAYER* x) {
      return is_pitcher(x, t) && player_primary_role(x, t) != ROLE_CLOSER && !is_team_rotation_starter(t, x->id) &&
             usable(x, true);
    });
  if (!p)
    p = first_of([&](PLAYER* x) { return is_pitcher(x, t) && usable(x, true); });
  if (p)
    return p->id;
  LEAGUE* parent = game->database && game->league ? game->database->get_parent_league(game->league->league_id)
                                                   : nullptr;
  if (t->parent_team_id != 0 && parent && parent->ghost_players) {
    const int32 id = game->add_temporary_player(game->league, team, ROLE_FOLLOWER);
    if (id != 0)
      return id;
  }
  p = first_of([&](PLAYER* x) { return is_pitcher(x, t) && usable(x, false); });
  if (!p)
    p = first_of([&](PLAYER* x) { return is_pitcher(x, t) && is_free(game, team, x); });
  if (!p)
    p = first_of([&](PLAYER* x) { return is_free(game, team, x); });
  if (p)
    return p->id;
  PLAYER* first = side->game_roster.count > 0 ? roster(0) : nullptr;
  return first ? first->id : -1;
}

}  // namespace

int32 GAME::pick_player_for_position(int team, int position, bool narrow)
{
  GAME_SIDE* side = get_side(team);
  TEAM* t = side ? teams[team] : nullptr;
  if (!side || !t || position < 1 || position > 10)
    return 0;
  if (position == 1)
    return pick_starter(this, team, narrow);

  const int hand = expected_opposing_hand(this, team, false);
  const DEPTH_CHART_ENTRY& chart = t->depth_charts[lineup_kind(hand, dh_in_use[team] != 0)][position];
  const int field_pos = position == 10 ? 0 : position;
  auto usable = [&](PLAYER* p) {
    if (!p || !is_free(this, team, p))
      return false;
    if (p->position == 1 && !get_pitcher_strategy(p, t->team_id).two_way)
      return false;
    return available(this, team, p, position, true, true);
  };
  // The depth chart.
  for (int32 id : {chart.starter_id, chart.slots[0].player_id, chart.slots[1].player_id, chart.slots[2].player_id}) {
    PLAYER* p = id != 0 ? lookup_player(id) : nullptr;
    if (p && on_roster(this, team, p) && usable(p))
      return p->id;
  }
  // The roster, pass by pass.
  std::vector<SCORED> list;
  auto pass = [&](auto test) {
    list.clear();
    for (int i = 0; i < side->game_roster.count; ++i) {
      auto* p = static_cast<PLAYER*>(side->game_roster.get(i));
      if (p && test(p))
        list.push_back({p, static_cast<double>(p->value.overall_value)});
    }
    return !list.empty();
  };
  auto rated = [&](PLAYER* p, bool raw) { return field_pos == 0 || position_rating(this, p, field_pos, raw) > 0; };
  // The wider passes drop the injury check of availability but never bring
  // back a player with a current injury: he was just taken out for it.
  auto non_pitcher = [&](PLAYER* p) { return !is_pitcher(p, t) && is_free(this, team, p) && !is_injured(p); };
  const bool loose_suspension = scheduled_game && (scheduled_game->game_type == GT_EXHIBITION ||
                                                   scheduled_game->game_type == GT_SPRING);
  bool found = pass([&](PLAYER* p) { return usable(p) && rated(p, false); }) ||
               pass([&](PLAYER* p) { return usable(p) && rated(p, true); });
  if (!found && narrow)
    return 0;
  if (!found)
    found = pass([&](PLAYER* p) { return non_pitcher(p) && available(this, team, p, position, true, false) &&
                                         rated(p, false); }) ||
            pass([&](PLAYER* p) { return non_pitcher(p) && available(this, team, p, position, false, false) &&
                                         rated(p, false); }) ||
            pass([&](PLAYER* p) { return non_pitcher(p) && available(this, team, p, position, false, false) &&
                                         rated(p, true); }) ||
            pass([&](PLAYER* p) {
              return is_free(this, team, p) && !is_injured(p) && available(this, team, p, position, true, false);
            }) ||
            pass([&](PLAYER* p) {
              return is_free(this, team, p) && !is_injured(p) && available(this, team, p, position, false, false);
            }) ||
            pass([&](PLAYER* p) {
              return is_free(this, team, p) && !is_injured(p) && (loose_suspension || !p->is_suspended);
            });
  if (found) {
    sort_scored(list);
    return list.front().player->id;
  }
  return add_temporary_player(league, team, position);
}

// ---- League-leader ranks

int rank_league_leaders(const double* values, int count, bool lower_is_better, int* ranks)
{
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const bool worse_than_previous =
        i > 0 && (lower_is_better ? values[i] > values[i - 1] : values[i] < values[i - 1]);
    if (i >= 5 && worse_than_previous)
      break;
    int better = 0;
    for (int j = 0; j < i; ++j)
      if (lower_is_better ? values[j] < values[i] : values[j] > values[i])
        ++better;
    ranks[i] = better + 1;
    written = i + 1;
  }
  return written;
}

namespace {
std::mutex& leader_rank_mutex()
{
  static std::mutex m;
  return m;
}
std::map<int32, std::array<uint8, 10>>& leader_rank_table()
{
  static std::map<int32, std::array<uint8, 10>> table;
  return table;
}
}  // namespace

void refresh_league_leader_ranks(int32 league_id)
{
  DATABASE* db = current_database;
  WORLD* world = db ? db->world : nullptr;
  LEAGUE* league = world ? world->get_league(league_id) : nullptr;
  if (!league || world->extra_flag_5 || league->league_state <= LEAGUE_STATE_SPRING_TRAINING ||
      league->count_teams() <= 3)
    return;
  static const int ids[10] = {603, 607, 634, 625, 612, 528, 512, 515, 516, 513};
  constexpr int MAX = 100;
  PLAYER* players[MAX];
  double values[MAX];
  int ranks[MAX];
  for (int sub = 0; sub < std::max(league->sub_league_count(), 1); ++sub)
    for (int j = 0; j < 10; ++j) {
      const int n = std::clamp(LINEUP_SERVICES::league_leaders(league, sub, ids[j], players, values, MAX), 0, MAX);
      const int ranked = rank_league_leaders(values, n, j == 2, ranks);
      std::lock_guard<std::mutex> hold(leader_rank_mutex());
      for (int i = 0; i < ranked; ++i)
        if (players[i])
          leader_rank_table()[players[i]->id][j] = static_cast<uint8>(std::min(ranks[i], 255));
    }
}

int leader_rank_of(int32 player_id, int category)
{
  if (category < 0 || category > 9)
    return 0;
  std::lock_guard<std::mutex> hold(leader_rank_mutex());
  auto it = leader_rank_table().find(player_id);
  return it == leader_rank_table().end() ? 0 : it->second[static_cast<size_t>(category)];
}
