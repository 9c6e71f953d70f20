// The services the game step runs around each pitch: bullpen warm-ups,
// keeping the day's other running games in step, and the struck-out-the-side
// test of the commentary.
#include <algorithm>

#include "database.h"
#include "game.h"
#include "game_end.h"
#include "pa_result.h"
#include "pitching_stats.h"
#include "platform.h"
#include "player.h"
#include "player_entry.h"
#include "random_numbers.h"
#include "replay_capture.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "substitutions.h"
#include "thread_pool.h"
#include "world.h"

uint8 PER_PITCH_SETTINGS::auto_sit_relievers = 1;

namespace {

WORLD* default_world(const GAME* game) { return game && game->database ? game->database->world : nullptr; }
void default_step(GAME* game) { GAME::step(game, 0); }
int64 default_time() { return static_cast<int64>(get_time_msec()); }

// Lowest rest level that still loses 3 points per pitch of overwork.
constexpr int TIRING_REST_FLOOR = 21;
// Lowest pitch limit that overwork lowers further.
constexpr int TIRING_LIMIT_FLOOR = 10;
// Steps without any progress of its clock after which a caught-up game is
// left for the next pitch (a game whose step no longer moves the clock).
constexpr int STALLED_STEPS = 1000;

int draw(int low, int high) { return get_thread_rng()->uniform(low, high); }

// The side's pitcher now in the game.
PLAYER* mound_pitcher(const GAME* game, int side)
{
  PLAYER* p = game->sides[side].defense_by_position[1];
  return p ? p : game->get_current_pitcher(side);
}

// A reliever warming past the top level: he sits down (the automatic
// switch) or, pitch by pitch, tires.
void overwork(GAME* game, int side, PLAYER* player, GAME_PLAYER_STATE* state, GAME::WARMUP_MARK* mark,
              bool ten_steps)
{
  if (PER_PITCH_SETTINGS::auto_sit_relievers) {
    state->game_flags[GAME_FLAG_WARMING] = 0;
    mark->warmup_level = WARMUP_MAX_LEVEL;
    for (int32& id : game->warming_up[side])
      if (id == player->id)
        id = 0;
    return;
  }
  if (ten_steps)
    return;
  const int rest_before = state->condition_now;
  if (rest_before >= TIRING_REST_FLOOR)
    state->condition_now = static_cast<uint8>(rest_before - 3);
  if ((rest_before < TIRING_REST_FLOOR || state->condition_now <= 79) && draw(0, 99) <= 49 &&
      state->energy > TIRING_LIMIT_FLOOR)
    --state->energy;
}

void warm_up_reliever(GAME* game, int side, PLAYER* player, GAME_PLAYER_STATE* state, GAME::WARMUP_MARK* mark,
                      bool ten_steps)
{
  uint8& warmed = state->game_flags[GAME_FLAG_WARMED_UP];
  int32& level = mark->warmup_level;
  const bool batting = side == game->batting_team;
  if (ten_steps) {
    level = level > WARMUP_MAX_LEVEL || level + 10 <= WARMUP_MAX_LEVEL ? level + 10 : WARMUP_MAX_LEVEL;
  } else if (!warmed || !batting) {
    ++level;
  } else if (level <= WARMUP_MAX_LEVEL - 1 && draw(0, 99) <= 49) {
    ++level;
  }
  if (!batting && !warmed && draw(1, 4) == 1)
    ++level;
  if (!warmed && level > WARMUP_READY_LEVEL) {
    warmed = 1;
    level += WARMUP_READY_LEVEL;
  }
  if (level > WARMUP_MAX_LEVEL)
    overwork(game, side, player, state, mark, ten_steps);
}

void warm_up_side(GAME* game, int side, bool ten_steps)
{
  const int d = ten_steps ? 10 : 1;
  const bool rule = PA_RESULT_SERVICES::warmup_rule ? PA_RESULT_SERVICES::warmup_rule(game, side)
                                                    : game->game_settings.pitcher_warmup_rule != 0;
  PLAYER* mound = mound_pitcher(game, side);
  const PTRARRAY& roster = game->sides[side].game_roster;
  for (int i = 0; i < roster.count; ++i) {
    auto* player = static_cast<PLAYER*>(roster.get(i));
    GAME_PLAYER_STATE* state = player && player != mound ? game->find_player_state(player) : nullptr;
    GAME::WARMUP_MARK* mark = state ? game->get_warmup_mark(player, true) : nullptr;
    if (!mark)
      continue;
    uint8& warming = state->game_flags[GAME_FLAG_WARMING];
    uint8& warmed = state->game_flags[GAME_FLAG_WARMED_UP];
    if (!rule) {
      warming = 0;
      warmed = 0;
      mark->warmup_level = 0;
    } else if (game->warmup_waived) {
      mark->warmup_level = 0;
      warmed = 1;
    } else if (warming) {
      warm_up_reliever(game, side, player, state, mark, ten_steps);
    } else if (mark->warmup_level > 0) {
      mark->warmup_level = std::max(0, mark->warmup_level - d);
      warmed = mark->warmup_level > WARMUP_READY_LEVEL ? 1 : 0;
    } else {
      warmed = 0;
    }
  }
  // The pitcher on the mound keeps loosening up until he is ready.
  GAME_PLAYER_STATE* state = mound ? game->find_player_state(mound) : nullptr;
  GAME::WARMUP_MARK* mark = state ? game->get_warmup_mark(mound, true) : nullptr;
  if (mark && !state->game_flags[GAME_FLAG_WARMED_UP]) {
    ++mark->warmup_level;
    if (mark->warmup_level > WARMUP_READY_LEVEL || ten_steps || game->warmup_waived)
      state->game_flags[GAME_FLAG_WARMED_UP] = 1;
  }
}

int32 clock_of(const GAME* game) { return game->start_seconds + game->elapsed_seconds; }

// Set while this thread catches other games up, so that their own steps do
// not start another catch-up.
thread_local bool catching_up = false;

class RUNNING_GAMES_LOCK {
 public:
  explicit RUNNING_GAMES_LOCK(WORLD* world) : mutex_(world->games_in_progress_mutex)
  {
    if (mutex_)
      lock_mutex(mutex_);
  }
  ~RUNNING_GAMES_LOCK()
  {
    if (mutex_)
      unlock_mutex(mutex_);
  }
  RUNNING_GAMES_LOCK(const RUNNING_GAMES_LOCK&) = delete;
  RUNNING_GAMES_LOCK& operator=(const RUNNING_GAMES_LOCK&) = delete;

 private:
  RUFT_MUTEX* mutex_;
};

GAME* running_game(WORLD* world, int index)
{
  RUNNING_GAMES_LOCK lock(world);
  return index < world->games_in_progress.count ? static_cast<GAME*>(world->games_in_progress.get(index)) : nullptr;
}

int running_game_count(WORLD* world)
{
  RUNNING_GAMES_LOCK lock(world);
  return world->games_in_progress.count;
}

void remove_running_game(WORLD* world, GAME* game)
{
  RUNNING_GAMES_LOCK lock(world);
  const int index = world->games_in_progress.index_of(game);
  if (index >= 0)
    world->games_in_progress.remove_at(index);
}

// Steps the game until its clock reaches the target or it is over.
void catch_up(GAME* game, int32 target)
{
  if (!game->engine_3d && ENGINE_3D::factory)
    game->create_3d_engine();
  int stalled = 0;
  while (!game->game_over && clock_of(game) < target && stalled < STALLED_STEPS) {
    const int32 before = clock_of(game);
    PER_PITCH_SERVICES::step_game(game);
    stalled = clock_of(game) == before ? stalled + 1 : 0;
  }
}

}  // namespace

WORLD* (*PER_PITCH_SERVICES::get_world)(const GAME*) = default_world;
void (*PER_PITCH_SERVICES::top_up_running_games)(WORLD*) = nullptr;
void (*PER_PITCH_SERVICES::step_game)(GAME*) = default_step;
void (*PER_PITCH_SERVICES::finish_game)(GAME*) = end_game;
int64 (*PER_PITCH_SERVICES::time_msec)() = default_time;

GAME::WARMUP_MARK* GAME::get_warmup_mark(const PLAYER* player, bool create)
{
  if (!player)
    return nullptr;
  for (WARMUP_MARK& mark : warmup_marks)
    if (mark.player_id == player->id)
      return &mark;
  if (!create)
    return nullptr;
  warmup_marks.push_back(WARMUP_MARK{player->id, 0});
  return &warmup_marks.back();
}

void bullpen_warmup_step(GAME* game, bool ten_steps)
{
  if (!game || !game->game_settings.pitcher_warmup_rule)
    return;
  warm_up_side(game, 0, ten_steps);
  warm_up_side(game, 1, ten_steps);
}

void keep_other_games_in_step(GAME* game)
{
  if (!game || catching_up)
    return;
  const int type = game->scheduled_game ? static_cast<int>(game->scheduled_game->game_type) : GT_REGULAR;
  if (type == GT_ALLSTAR || type == GT_HR_DERBY || type == GT_PROSPECTS)
    return;
  // Nothing is kept in step while the worker pool plays games.
  if (is_pool_busy())
    return;
  WORLD* world = PER_PITCH_SERVICES::get_world ? PER_PITCH_SERVICES::get_world(game) : nullptr;
  if (!world)
    return;
  const SCHEDULED_GAME* watched = world->rts_watched_game;
  const bool is_watched = watched && watched == game->scheduled_game;
  if (game->quick_sim && !game->page_stepping && !is_watched)
    return;
  // Only the game on the screen moves the world's clock and its running
  // games: a game played without one (the day's games on the worker pool,
  // the background games themselves) leaves them alone unless it plays
  // itself on the game page.
  if (game->sim_output && !game->auto_play && !is_watched)
    return;
  const int32 target = clock_of(game);
  world->rts_clock = target;

  catching_up = true;
  bool removed = false;
  for (int i = 0; i < running_game_count(world);) {
    GAME* other = running_game(world, i);
    if (!other || other == game || (watched && other->scheduled_game == watched)) {
      ++i;
      continue;
    }
    if (!other->game_over && clock_of(other) < target)
      catch_up(other, target);
    if (other->game_over) {
      // The next game moves into this place; the walk stays at i.
      if (PER_PITCH_SERVICES::finish_game)
        PER_PITCH_SERVICES::finish_game(other);
      remove_running_game(world, other);
      delete other;
      removed = true;
      continue;
    }
    ++i;
  }
  catching_up = false;
  if (removed && PER_PITCH_SERVICES::top_up_running_games)
    PER_PITCH_SERVICES::top_up_running_games(world);
  const int64 now = PER_PITCH_SERVICES::time_msec ? PER_PITCH_SERVICES::time_msec() : 0;
  for (int32& stamp : world->rts_clock_stamps)
    stamp = static_cast<int32>(now);
}

bool struck_out_the_side(const GAME* game)
{
  if (!game || game->pa_result != 1 || game->outs != 3 || (game->batting_team != 0 && game->batting_team != 1))
    return false;
  const int32* codes = game->recent_play_codes[game->batting_team];
  if (codes[9] != 1 || codes[8] != 1)
    return false;
  if (game->pa_complete && codes[7] != 1)
    return false;
  const BASIC_PITCHING_STATS* line = GAME::get_game_pitching(game->pitcher);
  return line && line->k >= 3;
}
