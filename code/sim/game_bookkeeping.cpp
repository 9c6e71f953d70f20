// Player of the game, streaks, rust, fatigue restore, season and exhibition
// statistics and the developer statistics of a finished game.

#include "game_bookkeeping.h"

#include <algorithm>
#include <cmath>

#include "batting_stats.h"
#include "calendar_date.h"
#include "database.h"
#include "database_app_services.h"
#include "fielding_stats.h"
#include "game_records.h"
#include "game_setup.h"
#include "game_steps.h"
#include "human_manager.h"
#include "league.h"
#include "pitching_stats.h"
#include "player.h"
#include "play_common.h"
#include "post_game.h"
#include "random_numbers.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_results.h"
#include "team_stats.h"
#include "translation.h"
#include "world.h"

namespace {

using SERVICES = GAME_BOOKKEEPING_SERVICES;

bool exempt(const GAME* game, const PLAYER* player)
{
  return POST_GAME_SERVICES::record_exempt && POST_GAME_SERVICES::record_exempt(game, player);
}

POST_GAME_PITCHER_FLAGS flags_of(const GAME* game, const PLAYER* pitcher)
{
  POST_GAME_PITCHER_FLAGS flags;
  if (pitcher && POST_GAME_SERVICES::pitcher_flags)
    POST_GAME_SERVICES::pitcher_flags(game, pitcher, &flags);
  return flags;
}

int32 league_id_of(const GAME* game) { return game->league ? game->league->league_id : 0; }

CALENDAR_DATE today_of(const GAME* game)
{
  if (game->database && game->database->world)
    return game->database->world->current_date;
  CALENDAR_DATE date{0, 0, 0};
  if (game->scheduled_game)
    game->scheduled_game->get_date(&date);
  return date;
}

// The game fielding line of the player (the game's state first).
const BASIC_FIELDING_STATS* game_fielding_line(const GAME* game, const PLAYER* player)
{
  if (const GAME_PLAYER_STATE* state = game->find_player_state(player); state && state->game_fielding)
    return state->game_fielding;
  return player->current_game_fielding_line.get();
}

template <class FN>
void for_each_roster_player(GAME* game, int side, FN fn)
{
  const GAME_SIDE* roster = game->get_side(side);
  if (!roster)
    return;
  for (int i = 0; i < roster->game_roster.count; ++i)
    if (auto* player = static_cast<PLAYER*>(roster->game_roster.get(i)))
      fn(player);
}

bool developer_tools_on()
{
  return SERVICES::developer_tools ? SERVICES::developer_tools() : database_app_services.developer_tools_enabled;
}

GAME_DEVELOPER_STATISTICS developer_counters;

// Runs fn on the counters under the debug mutex.
template <class FN>
void change_developer_counters(FN fn)
{
  RUFT_MUTEX* mutex = get_debug_mutex();
  if (mutex)
    lock_mutex(mutex);
  fn(developer_counters);
  if (mutex)
    unlock_mutex(mutex);
}

// ---- Defaults and hook wrappers.

bool default_performance_morale_enabled(const GAME*) { return false; }

TEAM_STATS_STRUCT* default_exhibition_statistics(TEAM* team)
{
  return TEAM_RESULTS_SERVICES::exhibition_record ? TEAM_RESULTS_SERVICES::exhibition_record(team) : nullptr;
}

void (*previous_player_feats)(GAME*, int, PLAYER*, HUMAN_MANAGER*) = nullptr;

void per_player_hook(GAME* game, int side, PLAYER* player, HUMAN_MANAGER* manager)
{
  if (previous_player_feats)
    previous_player_feats(game, side, player, manager);
  player_bookkeeping(game, side, player, manager);
}

void choose_player_of_game_hook(GAME* game) { choose_player_of_the_game(game); }

// The team results add the day's wear after the credits: a game that must
// not tire anybody puts the copy back once more after them.
void (*previous_team_results)(GAME*) = nullptr;

void team_results_hook(GAME* game)
{
  if (previous_team_results)
    previous_team_results(game);
  if (!game || !game->restore_fatigue)
    return;
  for (int side = 0; side < 2; ++side)
    for_each_roster_player(game, side, [&](PLAYER* player) { restore_fatigue_from_copy(game, player); });
}

void developer_statistics_hook(GAME* game) { count_developer_pitchers_used(game); }

}  // namespace

bool (*GAME_BOOKKEEPING_SERVICES::performance_morale_enabled)(const GAME*) = default_performance_morale_enabled;
double (*GAME_BOOKKEEPING_SERVICES::season_performance)(const GAME*, PLAYER*) = nullptr;
void (*GAME_BOOKKEEPING_SERVICES::add_history_entry)(PLAYER*, int, const char*) = nullptr;
TEAM_STATS_STRUCT* (*GAME_BOOKKEEPING_SERVICES::exhibition_statistics)(TEAM*) = default_exhibition_statistics;
bool (*GAME_BOOKKEEPING_SERVICES::developer_tools)() = nullptr;

// ---- Player of the game.

int pitching_game_score(const BASIC_PITCHING_STATS& line)
{
  const int outs = 3 * line.ip + line.ipf;
  const int score = outs + 2 * line.ip + line.k - 2 * line.er - line.bb - 2 * (line.ha + line.r) + 27;
  return line.ip < 5 ? score / 3 : score;
}

int raw_game_score(const PLAYER* player)
{
  if (!player)
    return 0;
  if (const BASIC_PITCHING_STATS* pitching = player->current_game_pitching_line)
    return pitching_game_score(*pitching);
  if (const BASIC_BATTING_STATS* batting = player->current_game_batting_line)
    return batting->game_score();
  return 0;
}

double winning_side_game_score(int raw, int type)
{
  const double factor = type == GT_PLAYOFF || type == GT_TOURNAMENT_PLAYOFF ? 1.2 : 1.1;
  return raw * factor;
}

PLAYER* choose_player_of_the_game(GAME* game)
{
  if (!game)
    return nullptr;
  const int winner = winning_side(game);
  const int type = play_game_type(game);
  PLAYER* best = nullptr;
  for (int side = 0; side < 2; ++side) {
    for_each_roster_player(game, side, [&](PLAYER* player) {
      const int raw = raw_game_score(player);
      player->game_score = side == winner ? winning_side_game_score(raw, type) : raw;
      // Only a player who batted or pitched can be the player of the game
      // (a bench player's 0 would otherwise beat an all-negative game).
      if (!player->current_game_pitching_line && !player->current_game_batting_line)
        return;
      if (!best || player->game_score > best->game_score)
        best = player;
    });
  }
  game->player_of_the_game = best;
  return best;
}

void give_player_of_the_game_honours(GAME* game)
{
  PLAYER* star = game ? game->player_of_the_game : nullptr;
  if (!star)
    return;
  if (game->scheduled_game)
    game->scheduled_game->player_of_the_game = star->id;
  const int type = play_game_type(game);
  if (type != GT_PROSPECTS && type != GT_ALLSTAR)
    return;
  const bool futures = type == GT_PROSPECTS;
  LEAGUE* league = game->league;
  if (!league)
    return;
  if (SERVICES::add_history_entry) {
    RUFT_STRING text(futures ? translate(1, "Earned %d %s Futures Game MVP honors.",
                                         "EX: Earned 2020 AAleague Futures Game MVP honors.")
                             : translate(1, "Earned %d %s All-Star Game MVP honors.",
                                         "EX: Earned 2020 AAleague All-Star Game MVP honors."));
    RUFT_STRING year;
    year.set_int(league->season_year);
    int at = 0;
    text.replace_next("%d", year.c_str(), &at);
    text.replace_next("%s", league->name.c_str(), &at);
    SERVICES::add_history_entry(star, 2, text.c_str());
  }
  TEAM* team = game->database ? game->database->get_team(star->team_id) : nullptr;
  if (!team || team->league_id != league->league_id)
    return;
  HUMAN_MANAGER* manager = team->get_human_manager();
  if (!manager)
    return;
  RUFT_STRING text(futures ? translate(1, "Futures Game MVP: %s") : translate(1, "All-Star MVP: %s"));
  int at = 0;
  text.replace_next("%s", person_name_tag(star).c_str(), &at);
  RUFT_STRING key;
  award_manager_achievement(game, manager, star, ACH_ALL_STAR_MVP, &text, &key);
}

// ---- Streaks.

int update_player_streak(PLAYER* player, int kind, int32 league_id, bool continued, const CALENDAR_DATE& today)
{
  if (!player || kind < 0 || kind > 255)
    return 0;
  const auto streak_kind = static_cast<uint8>(kind);
  if (continued) {
    const PLAYER_STREAK* streak = player->continue_or_start_streak(league_id, streak_kind, today);
    return streak ? streak->length : 0;
  }
  int length = 0;
  for (int i = 0; i < player->streaks.count; ++i) {
    const auto* s = static_cast<const PLAYER_STREAK*>(player->streaks.get(i));
    if (s && s->streak_id == league_id && s->streak_kind == streak_kind && !s->finished)
      length = s->length;
  }
  if (length > 0)
    player->end_streak(league_id, streak_kind, today);
  return length;
}

void update_game_streaks(GAME* game, PLAYER* player, HUMAN_MANAGER* manager)
{
  if (!game || !player || !game_counts_for_streaks(game) || exempt(game, player))
    return;
  const int32 league_id = league_id_of(game);
  const CALENDAR_DATE today = today_of(game);
  auto run = [&](int kind, bool continued) {
    const int length = update_player_streak(player, kind, league_id, continued, today);
    if (!continued && length > 0)
      give_streak_achievement(game, manager, player, kind, length);
  };
  if (const BASIC_PITCHING_STATS* p = player->current_game_pitching_line; p && p->bf > 0) {
    if (p->w > 0 || p->l > 0) {
      const bool won = p->w > 0;
      run(PG_STREAK_WINNING, won);
      run(STREAK_KIND_LOSING, !won);
    }
    if (p->gs > 0)
      run(STREAK_KIND_UNDEFEATED, player != game->losing_pitcher);
    // The save as the credits give it: the save pitcher who is not also
    // the winning pitcher.
    if (player == game->save_pitcher && player != game->winning_pitcher)
      run(PG_STREAK_SAVES, true);
    else if (p->bs > 0)
      run(PG_STREAK_SAVES, false);
    if (p->sd > 0)
      run(PG_STREAK_SHUTDOWN, true);
    else if (p->md > 0)
      run(PG_STREAK_SHUTDOWN, false);
    run(PG_STREAK_SCORELESS, p->r == 0);
    if (p->qs > 0)
      run(PG_STREAK_QUALITY_START, true);
    else if (p->gs > 0)
      run(PG_STREAK_QUALITY_START, false);
  }
  if (const BASIC_BATTING_STATS* b = player->current_game_batting_line) {
    if (b->ab > 0) {
      run(PG_STREAK_HITTING, b->h > 0);
      run(PG_STREAK_HOME_RUN, b->hr > 0);
      run(PG_STREAK_EXTRA_BASE_HIT, b->d + b->t + b->hr > 0);
    }
    if (b->pa > 0) {
      run(PG_STREAK_RBI, b->rbi > 0);
      run(PG_STREAK_RUN, b->r > 0);
      run(PG_STREAK_ON_BASE, b->h + b->bb + b->hp + b->ci > 0);
    }
  }
}

// ---- Rust.

double rust_factor(const GAME* game)
{
  if (!game || play_game_type(game) != GT_SPRING || !game->league || game->league->spring_training_length == 0)
    return 1.0;
  return 5.0 / game->league->spring_training_length * 0.5;
}

int batter_rust_count(const BASIC_BATTING_STATS& line, bool has_fielding_line, double factor)
{
  const int v = (line.pa > 0 ? 1 : 0) + static_cast<int>(std::trunc(line.pa * factor)) + 1 - (has_fielding_line ? 0 : 1);
  return std::clamp(v, 1, 4);
}

int pitcher_rust_count(const BASIC_PITCHING_STATS& line, bool reliever, double factor)
{
  if (reliever)
    return std::clamp(static_cast<int>(std::trunc(factor * line.bf)) + line.ip, 3, 6);
  return std::clamp(static_cast<int>(std::trunc(factor * (line.bf / 3))) + line.ip, 4, 8);
}

bool counts_as_reliever(bool started_game, bool role_swapped) { return started_game == role_swapped; }

void lower_rust(PLAYER* player, int count)
{
  if (!player || player->rust <= 0 || count <= 0)
    return;
  player->rust = static_cast<int16>(std::max(0, player->rust - count));
}

void count_down_batter_rust(GAME* game, PLAYER* player)
{
  if (!game || !player || !player->current_game_batting_line)
    return;
  const bool fielded = game_fielding_line(game, player) != nullptr;
  lower_rust(player, batter_rust_count(*player->current_game_batting_line, fielded, rust_factor(game)));
}

void count_down_pitcher_rust(GAME* game, PLAYER* pitcher)
{
  if (!game || !pitcher)
    return;
  const BASIC_PITCHING_STATS* line = pitcher->current_game_pitching_line;
  if (!line) {
    if (play_game_type(game) != GT_SPRING || random_int_in_range(1, 10) == 1)
      lower_rust(pitcher, 1);
    return;
  }
  const POST_GAME_PITCHER_FLAGS flags = flags_of(game, pitcher);
  const bool reliever = counts_as_reliever(flags.started_game, flags.role_swapped);
  lower_rust(pitcher, pitcher_rust_count(*line, reliever, rust_factor(game)));
}

// ---- Fatigue.

void take_fatigue_copy(GAME* game)
{
  if (!game)
    return;
  game->fatigue_copies.clear();
  for (int side = 0; side < 2; ++side) {
    for_each_roster_player(game, side, [&](PLAYER* player) {
      GAME::FATIGUE_COPY copy;
      copy.player_id = player->id;
      std::copy(std::begin(player->fatigue_pitches), std::end(player->fatigue_pitches), std::begin(copy.pitches));
      copy.value = player->fatigue_value;
      copy.points = player->fatigue_points;
      copy.played_today = player->fatigue_played_today;
      game->fatigue_copies.push_back(copy);
    });
  }
}

bool restore_fatigue_from_copy(GAME* game, PLAYER* player)
{
  if (!game || !player || !game->restore_fatigue)
    return false;
  for (const GAME::FATIGUE_COPY& copy : game->fatigue_copies) {
    if (copy.player_id != player->id)
      continue;
    std::copy(std::begin(copy.pitches), std::end(copy.pitches), std::begin(player->fatigue_pitches));
    player->fatigue_value = copy.value;
    player->fatigue_points = copy.points;
    player->fatigue_played_today = copy.played_today;
    return true;
  }
  return false;
}

// ---- Season statistics and player state.

bool game_counts_for_season_statistics(const GAME* game)
{
  if (!game)
    return false;
  const int type = play_game_type(game);
  if (type == GT_REGULAR || type == GT_TOURNAMENT)
    return true;
  const LEAGUE* league = game->league;
  return league && (league->is_tournament || (play_card_mode(POST_GAME_SERVICES::card_mode) && league->league_level == 12));
}

int season_morale_change(int p)
{
  if (p >= 11)
    return 10;
  if (p >= 1)
    return 5;
  if (p <= -11)
    return -10;
  if (p <= -1)
    return -5;
  return 0;
}

bool played_in_game(const GAME* game, const PLAYER* player)
{
  if (!game || !player)
    return false;
  return player->current_game_batting_line || player->current_game_pitching_line ||
         game_fielding_line(game, player) != nullptr;
}

void add_team_season_statistics(GAME* game, int side)
{
  TEAM* team = game ? game->get_team(side) : nullptr;
  if (!team)
    return;
  const int other = 1 - side;
  int other_sb = 0;
  int other_cs = 0;
  for_each_roster_player(game, other, [&](PLAYER* player) {
    if (const BASIC_BATTING_STATS* b = player->current_game_batting_line) {
      other_sb += b->sb;
      other_cs += b->cs;
    }
  });
  game->side_game_batting[side] = BATTING_STATS();
  game->side_game_pitching[side] = PITCHING_STATS();
  game->side_game_fielding[side] = FIELDING_STATS();

  TEAM_LOCK hold(team);
  TEAM_STATS_STRUCT& stats = team->add_team_stats(league_id_of(game));
  const int32 old_batting_g = stats.batting.g;
  const int32 old_pitching_g = stats.pitching.g;
  const int32 old_fielding_g = stats.fielding.g;
  const int32 old_shutouts = stats.pitching.sho;
  const int32 old_dp = stats.fielding.dp;
  const int32 old_tp = stats.fielding.tp;
  const int32 old_sba = stats.fielding.sba;
  const int32 old_rto = stats.fielding.rto;
  for_each_roster_player(game, side, [&](PLAYER* player) {
    if (const BASIC_BATTING_STATS* b = player->current_game_batting_line) {
      game->side_game_batting[side].add_game_line(*b);
      stats.batting.add_game_line(*b);
    }
    if (const BASIC_PITCHING_STATS* p = player->current_game_pitching_line) {
      game->side_game_pitching[side].add_game_line(*p);
      stats.pitching.add_game_line(*p);
    }
    if (const BASIC_FIELDING_STATS* f = game_fielding_line(game, player)) {
      game->side_game_fielding[side].add_game_line(*f);
      stats.fielding.add_game_line(*f);
    }
  });
  // One game for the team, whatever its players' lines counted.
  stats.batting.g = old_batting_g + 1;
  stats.pitching.g = old_pitching_g + 1;
  stats.fielding.g = old_fielding_g + 1;
  stats.pitching.sho = old_shutouts + (game->get_runs(other) == 0 ? 1 : 0);
  stats.fielding.dp = old_dp + game->double_plays[side];
  stats.fielding.tp = old_tp + game->triple_plays[side];
  stats.fielding.sba = old_sba + other_sb + other_cs;
  stats.fielding.rto = old_rto + other_cs;
}

void add_exhibition_statistics(GAME* game)
{
  if (!game || !SERVICES::exhibition_statistics)
    return;
  for (int side = 0; side < 2; ++side) {
    TEAM* team = game->get_team(side);
    TEAM_STATS_STRUCT* stats = team ? SERVICES::exhibition_statistics(team) : nullptr;
    if (!stats)
      continue;
    TEAM_LOCK hold(team);
    for_each_roster_player(game, side, [&](PLAYER* player) {
      if (const BASIC_BATTING_STATS* b = player->current_game_batting_line)
        stats->batting.add_game_line(*b);
      if (const BASIC_PITCHING_STATS* p = player->current_game_pitching_line) {
        stats->pitching.add_game_line(*p);
        const POST_GAME_PITCHER_FLAGS flags = flags_of(game, player);
        if (counts_as_reliever(flags.started_game, flags.role_swapped)) {
          stats->bullpen_pitching.add_game_line(*p);
        } else {
          BASIC_PITCHING_STATS start = *p;
          start.gs = 1;
          stats->starting_pitching.add_game_line(start);
        }
      }
      if (const BASIC_FIELDING_STATS* f = game_fielding_line(game, player))
        stats->fielding.add_game_line(*f);
    });
  }
}

void season_bookkeeping(GAME* game)
{
  if (!game)
    return;
  if (!game_counts_for_season_statistics(game)) {
    if (play_game_type(game) == GT_EXHIBITION)
      add_exhibition_statistics(game);
    return;
  }
  game->season_credit_count = static_cast<int16>(game->season_credit_count + 1);
  const bool morale_on = SERVICES::performance_morale_enabled && SERVICES::performance_morale_enabled(game) &&
                         SERVICES::season_performance;
  for (int side = 0; side < 2; ++side) {
    for_each_roster_player(game, side, [&](PLAYER* player) {
      if (!morale_on || !played_in_game(game, player))
        return;
      const int p = static_cast<int>(std::trunc(SERVICES::season_performance(game, player)));
      player->morale_player_performance = static_cast<int16>(
          std::clamp(player->morale_player_performance + season_morale_change(p), -32768, 32767));
    });
    // The per-position games of the season fielding rows are counted once,
    // when he takes a position, and the game's merge adds no games to them:
    // nothing is taken back here.
  }
  for (int side = 0; side < 2; ++side)
    add_team_season_statistics(game, side);
}

void add_starter_reliever_statistics(GAME* game, int side, PLAYER* pitcher, int index)
{
  if (!game || !pitcher)
    return;
  const BASIC_PITCHING_STATS* line = pitcher->current_game_pitching_line;
  TEAM* team = game->get_team(side);
  if (line && team && game_counts_for_season_statistics(game)) {
    TEAM_LOCK hold(team);
    TEAM_STATS_STRUCT& stats = team->add_team_stats(league_id_of(game));
    (index == 0 ? stats.starting_pitching : stats.bullpen_pitching).add_game_line(*line);
  }
  count_developer_pitcher(game, pitcher);
}

// ---- The per-player pass.

void player_bookkeeping(GAME* game, int, PLAYER* player, HUMAN_MANAGER* manager)
{
  if (!game || !player)
    return;
  restore_fatigue_from_copy(game, player);
  count_down_batter_rust(game, player);
  update_game_streaks(game, player, manager);
}

// ---- Developer statistics.

GAME_DEVELOPER_STATISTICS get_game_developer_statistics()
{
  GAME_DEVELOPER_STATISTICS copy;
  change_developer_counters([&](GAME_DEVELOPER_STATISTICS& counters) { copy = counters; });
  return copy;
}

void reset_game_developer_statistics()
{
  change_developer_counters([](GAME_DEVELOPER_STATISTICS& counters) { counters = GAME_DEVELOPER_STATISTICS(); });
}

void count_developer_complete_game(GAME* game)
{
  if (!game || !developer_tools_on())
    return;
  change_developer_counters([](GAME_DEVELOPER_STATISTICS& counters) { ++counters.complete_games; });
}

void count_developer_pitchers_used(GAME* game)
{
  if (!game || !developer_tools_on())
    return;
  for (int side = 0; side < 2; ++side) {
    const PTRARRAY& used = game->pitchers_used[side];
    int distinct = 0;
    for (int i = 0; i < used.count; ++i) {
      bool seen = used.get(i) == nullptr;
      for (int j = 0; j < i && !seen; ++j)
        seen = used.get(j) == used.get(i);
      if (!seen)
        ++distinct;
    }
    if (distinct == 0)
      continue;
    const int slot = std::min(distinct, 7);
    change_developer_counters([&](GAME_DEVELOPER_STATISTICS& counters) { ++counters.teams_by_pitchers_used[slot]; });
  }
}

void count_developer_pitcher(GAME* game, PLAYER* pitcher)
{
  const BASIC_PITCHING_STATS* line = pitcher ? pitcher->current_game_pitching_line : nullptr;
  if (!game || !line || !developer_tools_on())
    return;
  const int outs = 3 * line->ip + line->ipf;
  change_developer_counters([&](GAME_DEVELOPER_STATISTICS& c) {
    if (line->gs > 0) {
      ++c.starter_appearances;
      c.starter_batters_faced += line->bf;
      c.starter_outs += outs;
      c.starter_pitches += line->pi;
    } else {
      ++c.reliever_appearances;
      c.reliever_batters_faced += line->bf;
      c.reliever_outs += outs;
      c.reliever_pitches += line->pi;
      c.reliever_saves += line->s;
      c.reliever_holds += line->hld;
      c.reliever_blown_saves += line->bs;
    }
  });
}

// ---- Installation.

void install_game_bookkeeping()
{
  if (POST_GAME_SERVICES::player_feats != per_player_hook) {
    previous_player_feats = POST_GAME_SERVICES::player_feats;
    POST_GAME_SERVICES::player_feats = per_player_hook;
  }
  if (GAME_STEP_SERVICES::team_results != team_results_hook) {
    previous_team_results = GAME_STEP_SERVICES::team_results;
    GAME_STEP_SERVICES::team_results = team_results_hook;
  }
  POST_GAME_SERVICES::rust_countdown = count_down_pitcher_rust;
  POST_GAME_SERVICES::starter_reliever_stats = add_starter_reliever_statistics;
  POST_GAME_SERVICES::developer_statistics = developer_statistics_hook;
  POST_GAME_SERVICES::developer_complete_game = count_developer_complete_game;
  POST_GAME_SERVICES::choose_player_of_game = choose_player_of_game_hook;
  POST_GAME_SERVICES::player_of_game_honours = give_player_of_the_game_honours;
  POST_GAME_SERVICES::season_bookkeeping = season_bookkeeping;
}
