// End of a finished game.

#include "game_end.h"

#include <cmath>

#include "box_score.h"
#include "database.h"
#include "database_app_services.h"
#include "game_steps.h"
#include "league.h"
#include "performance_timer.h"
#include "player.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_results.h"
#include "team_stats.h"
#include "trace_log.h"
#include "world.h"

void (*player_end_game_cleanup_hook)(PLAYER* player, GAME* game) = nullptr;
void (*team_auto_set_rotation_hook)(TEAM* team, int slot) = nullptr;
int32 (*game_gate_revenue_hook)(GAME* game) = nullptr;

namespace {

bool is_tournament_league(const GAME* game, int32 league_id)
{
  if (game->league && game->league->league_id == league_id && game->league->is_tournament)
    return true;
  WORLD* world = game->database ? game->database->world : nullptr;
  return world && world->find_tournament(league_id) != nullptr;
}

void add_developer_minutes(GAME* game)
{
  if (!game->database || !database_app_services.developer_tools_enabled)
    return;
  if (!game->scheduled_game || game->scheduled_game->innings > 9)
    return;
  const long minutes = std::lround(game->elapsed_seconds / 60.0);
  lock_mutex(get_debug_mutex());
  game->database->debug_counters.game_minutes += static_cast<int32>(minutes);
  game->database->debug_counters.games_within_nine += 1;
  unlock_mutex(get_debug_mutex());
}

// Raises the replay's stored runs to the scheduled game's where lower.
void update_replay_line_score(GAME_REPLAY* replay, const SCHEDULED_GAME* scheduled)
{
  if (!replay)
    return;
  for (int t = 0; t < 2; ++t) {
    for (int i = 1; i <= scheduled->innings && i < REPLAY_LINE_SCORE_INNINGS; ++i) {
      const uint8 runs = i < SCHEDULED_GAME_SCORE_INNINGS ? scheduled->score[t][i] : 0;
      if (replay->line_score[t][i] < runs)
        replay->line_score[t][i] = runs;
    }
  }
}

void count_down_suspensions(GAME* game, TEAM* team)
{
  if (!game->database)
    return;
  for (int32 id : team->roster) {
    if (id <= 0)
      continue;
    PLAYER* player = game->database->get_player_by_id(id);
    if (!player)
      continue;
    if (player->suspended_this_game) {
      // Handed out in this game: the count starts with the next one.
      player->suspended_this_game = 0;
      continue;
    }
    if (player->games_suspended > 0)
      --player->games_suspended;
    if (player->is_suspended && player->games_suspended == 0 && !player->suspended_indefinitely)
      player->is_suspended = 0;
  }
}

// Takes every occurrence of line out of list and deletes it once.
template <class LINE>
void drop_game_line(PTRARRAY& list, LINE*& line)
{
  if (!line)
    return;
  for (int i = list.count - 1; i >= 0; --i) {
    if (list.get(i) == line)
      list.remove_at(i);
  }
  delete line;
  line = nullptr;
}

void release_player_records(GAME* game, PLAYER* player)
{
  GAME_PLAYER_STATE* game_state = game->find_player_state(player);
  player->close_game_lines(game_state ? game_state->game_fielding : nullptr);
  if (GAME_PLAYER_STATE* state = game_state) {
    delete state->game_fielding;
    state->game_fielding = nullptr;
  }
  if (game->stats_level < 1) {
    drop_game_line(player->game_batting, player->current_game_batting_line);
    drop_game_line(player->game_pitching, player->current_game_pitching_line);
  }
  if (player_end_game_cleanup_hook)
    player_end_game_cleanup_hook(player, game);
  clear_game_records(player);
}

}  // namespace

void record_game_results(GAME* game)
{
  // The step records them right after the credits; this covers a game ended
  // without the step (results_recorded keeps it to once). credits_done is
  // saved with the game and results_recorded is not: a game restored after
  // the step's end-of-game work must not count twice.
  if (game && game->credits_done && GAME_STEP_SERVICES::team_results)
    return;
  update_team_results(game);
}

void clear_game_records(PLAYER* player)
{
  if (!player)
    return;
  player->current_game_batting_line = nullptr;
  player->current_game_pitching_line = nullptr;
  player->current_game_batting_total = BATTING_STATS();
  player->current_game_pitching_total = PITCHING_STATS();
  player->game_score = 0.0;
  player->suspended_this_game = 0;
}

void GAME::add_totals_to_league()
{
  if (!league || !scheduled_game)
    return;
  const int type = scheduled_game->game_type;
  const bool counts = type == GT_REGULAR || type == GT_TOURNAMENT || (card_mode_game && league->league_level == 12);
  if (counts) {
    LEAGUE_LOCK hold(league);
    for (int i = 0; i < LEAGUE_BATTING_TOTALS; ++i) {
      league->batting_totals[i].add_game_line(position_totals.batting[i]);
      position_totals.batting[i] = BASIC_BATTING_STATS();
    }
    league->pitching_totals.add_game_line(position_totals.pitching);
    position_totals.pitching = BASIC_PITCHING_STATS();
    for (int i = 0; i < LEAGUE_FIELDING_TOTALS; ++i) {
      league->fielding_totals[i].add(position_totals.fielding[i]);
      position_totals.fielding[i] = FIELDING_STATS();
    }
  } else if (type == GT_EXHIBITION) {
    for (int i = 0; i < LEAGUE_FIELDING_TOTALS; ++i) {
      league->exhibition_fielding_totals[i].add(position_totals.fielding[i]);
      position_totals.fielding[i] = FIELDING_STATS();
    }
  }
}

void end_game(GAME* game)
{
  if (!game || game->end_game_done)
    return;
  if (!game->game_over) {
    log_trace("end_game", "game is not over");
    return;
  }
  PERFORMANCE_TIMER timer("end_game");
  game->end_game_done = 1;
  SCHEDULED_GAME* scheduled = game->scheduled_game;
  WORLD* world = game->database ? game->database->world : nullptr;

  game->archive_pitches();
  add_developer_minutes(game);
  game->add_totals_to_league();
  // Before the recap, which reads the teams' games played.
  record_game_results(game);
  make_boxscore(game, false);
  if (game->save_game_log)
    write_log(game);

  if (scheduled) {
    update_replay_line_score(game->game_replay, scheduled);
    update_replay_line_score(game->highlights_replay, scheduled);
  }
  const bool delay_wpa = world && world->delay_wpa;
  if (scheduled && game->game_replay && !game->quick_sim &&
      (game->save_replay || (game->generate_wpa_graph && delay_wpa))) {
    game->game_replay->save(scheduled->make_replay_file_name().c_str(), 1);
    scheduled->replay_saved = true;  // set whatever the write returned
  }
  if (scheduled && game->highlights_replay && game->generate_highlights && !game->quick_sim) {
    game->highlights_replay->save(scheduled->make_highlights_file_name().c_str(), 1);
    scheduled->highlights_saved = true;
  }

  for (int i = 0; i < game->game_texts.count; ++i)
    delete static_cast<RUFT_STRING*>(game->game_texts.get(i));
  game->game_texts.remove_all();

  const int type = scheduled ? scheduled->game_type : static_cast<int>(GT_REGULAR);
  const bool suspensions_count = scheduled && (scheduled->counts_for_suspensions() || type > GT_PROSPECTS) &&
                                 !(game->league && is_tournament_league(game, game->league->league_id));
  const bool rotation_games = is_counting_game_type(type);
  for (int t = 0; t < 2; ++t) {
    TEAM* team = game->teams[t];
    GAME_SIDE& side = game->sides[t];
    if (team) {
      const uint8 next = static_cast<uint8>(static_cast<uint8>(team->next_starter) + 1);
      team->next_starter = next > static_cast<uint8>(team->rotation_size) ? 1 : static_cast<int8>(next);
      if (suspensions_count)
        count_down_suspensions(game, team);
    }
    for (int i = 0; i < side.game_roster.count; ++i) {
      if (auto* player = static_cast<PLAYER*>(side.game_roster.get(i)))
        release_player_records(game, player);
    }
    if (team) {
      if (rotation_games && team_auto_set_rotation_hook)
        team_auto_set_rotation_hook(team, -1);
      if (!is_tournament_league(game, team->league_id) && GAME::remove_temporary_players_hook)
        GAME::remove_temporary_players_hook(team);
    }
    side.game_roster.remove_all();
  }

  if (scheduled) {
    scheduled->played = true;
    scheduled->in_progress = false;
    if (!game->headline.is_empty())
      scheduled->note = game->headline;
  }
}
