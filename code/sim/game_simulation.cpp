// sim_a_game and the job that plays a list of games on the worker pool.
#include "game_simulation.h"

#include <cstring>

#include "database.h"
#include "player.h"
#include "game.h"
#include "game_end.h"
#include "game_setup.h"
#include "game_steps.h"
#include "league.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

namespace {

GAME* default_find_in_progress(DATABASE* db, const SCHEDULED_GAME* game)
{
  WORLD* world = db ? db->world : nullptr;
  if (!world || !game)
    return nullptr;
  GAME* found = nullptr;
  if (world->games_in_progress_mutex)
    lock_mutex(world->games_in_progress_mutex);
  for (int i = 0; i < world->games_in_progress.count && !found; ++i) {
    auto* g = static_cast<GAME*>(world->games_in_progress.get(i));
    if (g && g->scheduled_game && g->scheduled_game->game_id == game->game_id)
      found = g;
  }
  if (world->games_in_progress_mutex)
    unlock_mutex(world->games_in_progress_mutex);
  return found;
}

void default_remove_in_progress(DATABASE* db, GAME* game)
{
  WORLD* world = db ? db->world : nullptr;
  if (!world || !game)
    return;
  if (world->games_in_progress_mutex)
    lock_mutex(world->games_in_progress_mutex);
  const int index = world->games_in_progress.index_of(game);
  if (index >= 0)
    world->games_in_progress.remove_at(index);
  if (world->games_in_progress_mutex)
    unlock_mutex(world->games_in_progress_mutex);
}

void default_reschedule(DATABASE* db, SCHEDULED_GAME* game)
{
  if (GAME_SETUP_SERVICES::reschedule_game)
    GAME_SETUP_SERVICES::reschedule_game(db, game);
}

bool never_postponed(DATABASE*, int32) { return false; }

void default_auto_set_rotation(TEAM* team, int slot)
{
  if (team_auto_set_rotation_hook)
    team_auto_set_rotation_hook(team, slot);
}

void no_league(LEAGUE*) {}
int replays_none(DATABASE*) { return 5; }
void no_game(GAME*) {}
void no_scheduled(SCHEDULED_GAME*) {}

bool default_pool_run_active() { return global_thread_pool && global_thread_pool->pending_pieces.load() > 0; }

DATABASE* db() { return current_database; }

TEAM* team_by_id(int32 id)
{
  DATABASE* d = db();
  return d && id >= 1 ? d->get_team(id) : nullptr;
}

LEAGUE* league_by_id(int32 id)
{
  DATABASE* d = db();
  return d && d->world ? d->world->get_league(id) : nullptr;
}

// The roster that counts: the playoff roster while the league is in its
// playoff phase.
const int32* counting_roster(const TEAM* team)
{
  const LEAGUE* league = league_by_id(team->league_id);
  return league && league->league_state == LEAGUE_STATE_PLAYOFFS ? team->playoff_roster : team->active_roster;
}

void advance_rotation(TEAM* team)
{
  if (!team || team->rotation_size <= 0)
    return;
  team->next_starter = static_cast<int8>(team->next_starter + 1 > team->rotation_size ? 1 : team->next_starter + 1);
}

// Steps the game until it is over or suspended; the debug hook on every play.
void step_to_end(GAME* game, bool with_suspension)
{
  int guard = 0;
  while (!game->game_over && ++guard < 200000) {
    if (GAME::step(game, 0) && GAME_SETUP_SERVICES::debug_movements())
      SIM_GAME_SERVICES::movement_script(game);
    if (with_suspension && game->postponed)
      return;
  }
}

}  // namespace

GAME* (*SIM_GAME_SERVICES::find_game_in_progress)(DATABASE*, const SCHEDULED_GAME*) = default_find_in_progress;
void (*SIM_GAME_SERVICES::remove_game_in_progress)(DATABASE*, GAME*) = default_remove_in_progress;
void (*SIM_GAME_SERVICES::reschedule_game)(DATABASE*, SCHEDULED_GAME*) = default_reschedule;
bool (*SIM_GAME_SERVICES::postponed_today)(DATABASE*, int32) = never_postponed;
void (*SIM_GAME_SERVICES::auto_set_rotation)(TEAM*, int) = default_auto_set_rotation;
void (*SIM_GAME_SERVICES::refresh_leader_ranks)(LEAGUE*) = no_league;
int (*SIM_GAME_SERVICES::save_replays_setting)(DATABASE*) = replays_none;
void (*SIM_GAME_SERVICES::game_starting)(SCHEDULED_GAME*) = no_scheduled;
void (*SIM_GAME_SERVICES::game_ready)(GAME*) = no_game;
void (*SIM_GAME_SERVICES::movement_script)(GAME*) = no_game;
bool (*SIM_GAME_SERVICES::pool_run_active)() = default_pool_run_active;

bool sim_a_game(SCHEDULED_GAME* scheduled, bool on_calling_thread)
{
  DATABASE* d = db();
  if (!scheduled || !d)
    return false;
  if (GAME_SETUP_SERVICES::trading_deadline_running(d))
    return false;
  TEAM* home = team_by_id(scheduled->home_team);
  TEAM* away = team_by_id(scheduled->away_team);
  LEAGUE* league = league_by_id(scheduled->league_id);
  if (!home || !away || home->is_deleted() || away->is_deleted() || home == away) {
    scheduled->deleted = true;
    return false;
  }
  if (league && league->is_tournament) {
    if (scheduled->game_type == GT_REGULAR)
      scheduled->game_type = GT_TOURNAMENT;
    else if (scheduled->game_type == GT_PLAYOFF)
      scheduled->game_type = GT_TOURNAMENT_PLAYOFF;
  }

  SIM_GAME_SERVICES::game_starting(scheduled);
  const bool pool_active = SIM_GAME_SERVICES::pool_run_active();
  GAME* game = nullptr;
  bool from_list = false;
  if (!pool_active) {
    game = SIM_GAME_SERVICES::find_game_in_progress(d, scheduled);
    if (game) {
      from_list = true;
      game->prepare_resumed_game();
    }
  }
  if (!game) {
    const GAME_SETTINGS settings = GAME_SETUP_SERVICES::sim_settings(scheduled);
    game = construct_game(scheduled, settings, d, false);
    if (!game)
      return false;
    bool ready = false;
    const bool stored = scheduled->in_progress;
    if (stored) {
      ready = restore_game(game);
      if (!ready) {
        // A stored game that cannot be read starts afresh.
        scheduled->in_progress = false;
        delete game;
        game = construct_game(scheduled, settings, d, false);
      }
    }
    if (!ready) {
      if (!game->set_up_game(!on_calling_thread)) {
        if (game->postponed && !stored)
          SIM_GAME_SERVICES::reschedule_game(d, scheduled);
        delete game;
        return false;
      }
      game->validate_lineups();
    }
  }

  game->game_settings.simulated = 1;
  game->game_settings.pitcher_warmup_rule = 0;
  game->sim_output = 1;
  SIM_GAME_SERVICES::game_ready(game);

  bool result = false;
  step_to_end(game, true);
  if (game->game_over) {
    end_game(game);
    if (from_list)
      SIM_GAME_SERVICES::remove_game_in_progress(d, game);
    result = true;
  } else if (game->postponed) {
    SIM_GAME_SERVICES::reschedule_game(d, scheduled);
    game->postponed = 0;
    game->resume_pending = 1;
    for (TEAM* club : {away, home}) {
      advance_rotation(club);
      if (scheduled->counts_for_suspensions())
        SIM_GAME_SERVICES::auto_set_rotation(club, -1);
    }
    GAME::save_game_in_progress(game);
    if (from_list)
      SIM_GAME_SERVICES::remove_game_in_progress(d, game);
    result = true;
  }
  delete game;
  return result;
}

// ---- SIM_GAME_HELPER

SIM_GAME_HELPER::SIM_GAME_HELPER(PTRARRAY* list, SCHEDULED_GAME* template_scheduled, int value)
    : games(list), copy_value(value), template_game(template_scheduled)
{
  if (template_game || !games)
    return;
  for (int i = 0; i < games->count; ++i)
    if (auto* g = static_cast<SCHEDULED_GAME*>(games->get(i)))
      lock_players(g, true, true);
  const int setting = SIM_GAME_SERVICES::save_replays_setting(db());
  if (setting == 5)
    return;
  PTRARRAY leagues;
  for (int i = 0; i < games->count; ++i) {
    auto* g = static_cast<SCHEDULED_GAME*>(games->get(i));
    if (!g || !g->passes_filter(static_cast<uint8>(setting)))
      continue;
    LEAGUE* league = league_by_id(g->league_id);
    if (league && leagues.index_of(league) < 0)
      leagues.add(league);
  }
  for (int i = 0; i < leagues.count; ++i)
    SIM_GAME_SERVICES::refresh_leader_ranks(static_cast<LEAGUE*>(leagues.get(i)));
}

SIM_GAME_HELPER::~SIM_GAME_HELPER() = default;

bool SIM_GAME_HELPER::in_list(const PTRARRAY& list, const SCHEDULED_GAME* game) const
{
  for (int i = 0; i < list.count; ++i) {
    auto* g = static_cast<const SCHEDULED_GAME*>(list.get(i));
    if (g == game || (g && game && g->game_id == game->game_id && g->game_id != 0))
      return true;
  }
  return false;
}

bool SIM_GAME_HELPER::needs_calling_thread(const SCHEDULED_GAME* g) const
{
  if (g->in_progress)
    return true;
  if (g->game_type >= GT_ALLSTAR && g->game_type <= GT_PROSPECTS)
    return true;
  if (g->game_type == GT_REGULAR) {
    const LEAGUE* league = league_by_id(g->league_id);
    if (league && league->use_historical_lineups && league->season_year <= 2022)
      return true;
  }
  return g->game_type == GT_EXHIBITION && template_game;
}

void SIM_GAME_HELPER::play_serially(SCHEDULED_GAME* g)
{
  {
    std::lock_guard<std::mutex> lock(mutex);
    running.add(g);
  }
  const bool played = template_game ? sim_copy(template_game->game_id, g, copy_value, true) : sim_a_game(g, true);
  finish_game(g, played);
}

void SIM_GAME_HELPER::begin()
{
  in_begin_pass = true;
  for (int i = 0; games && i < games->count; ++i) {
    auto* g = static_cast<SCHEDULED_GAME*>(games->get(i));
    if (g && needs_calling_thread(g))
      play_serially(g);
  }
  in_begin_pass = false;
}

void SIM_GAME_HELPER::run(const TASK_RANGE&)
{
  while (SCHEDULED_GAME* g = next_game()) {
    const bool played = template_game ? sim_copy(template_game->game_id, g, copy_value, false) : sim_a_game(g, false);
    finish_game(g, played);
  }
}

void SIM_GAME_HELPER::end()
{
  in_end_pass = true;
  DATABASE* d = db();
  for (int i = 0; games && i < games->count; ++i) {
    auto* g = static_cast<SCHEDULED_GAME*>(games->get(i));
    if (!g || SIM_GAME_SERVICES::postponed_today(d, g->game_id))
      continue;
    if (is_finished(g) && (template_game || g->played))
      continue;
    play_serially(g);
  }
  if (d) {
    DATABASE_LOCK guard(d);
    for (int i = 0; i < d->temporary_players.count; ++i)
      delete static_cast<PLAYER*>(d->temporary_players.get(i));
    d->temporary_players.remove_all();
  }
  in_end_pass = false;
}

namespace {

bool shares_team(const PTRARRAY& list, const SCHEDULED_GAME* g)
{
  for (int i = 0; i < list.count; ++i) {
    auto* r = static_cast<const SCHEDULED_GAME*>(list.get(i));
    if (r && r != g &&
        (r->home_team == g->home_team || r->home_team == g->away_team || r->away_team == g->home_team ||
         r->away_team == g->away_team))
      return true;
  }
  return false;
}

}  // namespace

// A game waits while a game of its teams runs, and also behind a held-back
// game of its teams, so that a team's games keep their list order.
bool SIM_GAME_HELPER::shares_team_with_running(const SCHEDULED_GAME* g) const
{
  return shares_team(running, g) || shares_team(held_back, g);
}

SCHEDULED_GAME* SIM_GAME_HELPER::next_game()
{
  std::lock_guard<std::mutex> lock(mutex);
  if (!open || !games)
    return nullptr;
  for (int i = 0; i < games->count; ++i) {
    auto* g = static_cast<SCHEDULED_GAME*>(games->get(i));
    if (!g)
      continue;
    // The job's lists first: a running game's played flag is its worker's.
    if (in_list(running, g) || in_list(finished, g) || in_list(held_back, g) || (!template_game && g->played))
      continue;
    if (shares_team_with_running(g) || !lock_players_locked(g, false, false)) {
      held_back.add(g);
      continue;
    }
    lock_players_locked(g, true, false);
    running.add(g);
    return g;
  }
  return nullptr;
}

void SIM_GAME_HELPER::finish_game(SCHEDULED_GAME* g, bool played)
{
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (int i = 0; i < running.count; ++i) {
      auto* r = static_cast<SCHEDULED_GAME*>(running.get(i));
      if (r == g || (r && g && r->game_id == g->game_id)) {
        running.remove_at_fast(i);  // the last entry takes its place
        break;
      }
    }
    lock_players_locked(g, true, true);
    (played ? finished : held_back).add(g);
    const int done = finished.count + held_back.count;
    if (done % SIM_GAME_PROGRESS_STEP == 0) {
      ++progress_wakeups;
      wake = true;
    }
  }
  if (wake && global_thread_pool)
    global_thread_pool->notify_piece_done();
}

bool SIM_GAME_HELPER::is_finished(SCHEDULED_GAME* g)
{
  std::lock_guard<std::mutex> lock(mutex);
  if (in_list(finished, g))
    return true;
  return !in_list(running, g) && !template_game && g->played;
}

bool SIM_GAME_HELPER::lock_players(SCHEDULED_GAME* g, bool set, bool release)
{
  std::lock_guard<std::mutex> lock(mutex);
  return lock_players_locked(g, set, release);
}

bool SIM_GAME_HELPER::lock_players_locked(SCHEDULED_GAME* g, bool set, bool release)
{
  if (in_begin_pass || in_end_pass)
    return true;
  bool free = true;
  for (int32 id : {g->home_team, g->away_team}) {
    TEAM* club = team_by_id(id);
    if (!club)
      return false;
    const int32* roster = counting_roster(club);
    for (int i = 0; i < 200; ++i) {
      const int32 player_id = roster[i];
      if (player_id == 0)
        continue;
      if (set) {
        if (release)
          busy_players.erase(player_id);
        else
          busy_players.insert(player_id);
      } else if (busy_players.count(player_id)) {
        free = false;
      }
    }
  }
  return free;
}

bool SIM_GAME_HELPER::sim_copy(int32 template_id, SCHEDULED_GAME* g, int value, bool on_calling_thread)
{
  SCHEDULED_GAME copy;
  copy.game_id = g->game_id;
  copy.league_id = g->league_id;
  copy.home_team = g->home_team;
  copy.away_team = g->away_team;
  copy.attendance = g->attendance;
  copy.day = g->day;
  copy.month = g->month;
  copy.year = g->year;
  copy.time = g->time;
  copy.park_id = g->park_id;
  copy.playoff_game = g->playoff_game;
  copy.innings = g->innings;
  copy.at_away_park = g->at_away_park;
  copy.game_id = template_id;
  copy.game_type = GT_EXHIBITION;
  copy.played = false;
  copy.box_score_flag = false;
  copy.log_written = false;

  TEAM* home = team_by_id(copy.home_team);
  TEAM* away = team_by_id(copy.away_team);
  if (!home || !away || home == away) {
    std::lock_guard<std::mutex> lock(mutex);
    open = false;
    return false;
  }
  SIM_GAME_SERVICES::game_starting(&copy);
  GAME_SETTINGS settings = GAME_SETUP_SERVICES::sim_settings(g);
  settings.simulated = 1;
  GAME* game = construct_game(&copy, settings, db(), true);
  if (!game || !game->set_up_game(!on_calling_thread)) {
    delete game;
    std::lock_guard<std::mutex> lock(mutex);
    open = false;
    return false;
  }
  game->stats_level = value;
  game->validate_lineups();
  SIM_GAME_SERVICES::game_ready(game);
  step_to_end(game, false);
  end_game(game);
  delete game;
  return true;
}
