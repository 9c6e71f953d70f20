// Playing scheduled games without a screen: sim_a_game plays one game to its
// end on the calling thread; SIM_GAME_HELPER plays a list of games (the
// day's, or copies of them in a test run) on the worker pool, keeping two
// games that share a team or a player apart and playing the games that need
// the calling thread in serial passes before and after the workers.
#pragma once

#include <mutex>
#include <unordered_set>

#include "ptrarray.h"
#include "ruft_types.h"
#include "thread_pool.h"

class DATABASE;
class GAME;
class LEAGUE;
class SCHEDULED_GAME;
class TEAM;

// Plays the scheduled game: true when it was played to its end, or was
// suspended and stored; false when it was not played (refused: deleted set;
// rained out: moved). on_calling_thread is false only on a pool worker.
bool sim_a_game(SCHEDULED_GAME* game, bool on_calling_thread);

// The job of a list of games on the worker pool. Runs with
// run_task(helper, count of games, -1).
class SIM_GAME_HELPER : public TASK {
 public:
  // template_game null: the listed games themselves are played; set: each is
  // played as an exhibition copy carrying the template's id, with
  // copy_value as its stats level.
  SIM_GAME_HELPER(PTRARRAY* games, SCHEDULED_GAME* template_game, int copy_value);
  ~SIM_GAME_HELPER() override;

  const char* get_thread_name() override { return "t_sim_game_helper"; }
  void run(const TASK_RANGE& range) override;  // takes games until none is left
  void begin() override;                       // serial pass before the workers
  void end() override;                         // serial pass after them

  // The next game a worker may play (marked running, its players busy);
  // null when nothing may start.
  SCHEDULED_GAME* next_game();
  void finish_game(SCHEDULED_GAME* game, bool played);
  bool is_finished(SCHEDULED_GAME* game);
  // set: marks the counting rosters' players busy (release: free); without
  // set: false when a player of either roster is busy. True at once during
  // a serial pass; false for a missing team.
  bool lock_players(SCHEDULED_GAME* game, bool set, bool release);
  // Plays an exhibition copy of game carrying template_id.
  bool sim_copy(int32 template_id, SCHEDULED_GAME* game, int copy_value, bool on_calling_thread);

  std::mutex mutex;
  PTRARRAY* games = nullptr;  // not owned, never changed
  bool open = true;
  bool in_end_pass = false;
  bool in_begin_pass = false;
  int32 copy_value = 0;
  SCHEDULED_GAME* template_game = nullptr;
  PTRARRAY running;   // SCHEDULED_GAME*, not owned
  PTRARRAY finished;  // SCHEDULED_GAME*, not owned
  PTRARRAY held_back; // SCHEDULED_GAME*, not owned
  // Wake-ups of the waiting thread (every 20 games reported).
  int32 progress_wakeups = 0;

 private:
  void play_serially(SCHEDULED_GAME* game);
  bool shares_team_with_running(const SCHEDULED_GAME* game) const;
  bool needs_calling_thread(const SCHEDULED_GAME* game) const;
  bool in_list(const PTRARRAY& list, const SCHEDULED_GAME* game) const;
  bool lock_players_locked(SCHEDULED_GAME* game, bool set, bool release);
  // Players of running games (the roster players' busy mark).
  std::unordered_set<int32> busy_players;
};

// Finished games between two wake-ups of the waiting thread.
constexpr int32 SIM_GAME_PROGRESS_STEP = 20;

// Services of other subsystems sim_a_game and the job call. Null or the
// default noted.
struct SIM_GAME_SERVICES {
  // The game among the world's games in progress. Default: searched by id
  // under the world's games mutex.
  static GAME* (*find_game_in_progress)(DATABASE* db, const SCHEDULED_GAME* game);
  // Takes the game off the world's games in progress. Default: removed under
  // the world's games mutex.
  static void (*remove_game_in_progress)(DATABASE* db, GAME* game);
  // Moves a postponed or suspended game to a new date. Default:
  // GAME_SETUP_SERVICES::reschedule_game.
  static void (*reschedule_game)(DATABASE* db, SCHEDULED_GAME* game);
  // Today's postponement notes name the game. Default: false.
  static bool (*postponed_today)(DATABASE* db, int32 game_id);
  // The team rebuilds its rotation (slot -1). Default: team_auto_set_rotation_hook.
  static void (*auto_set_rotation)(TEAM* team, int slot);
  // Refreshes a league's leader ranks before play. Default: nothing.
  static void (*refresh_leader_ranks)(LEAGUE* league);
  // The world's "Save Replays from..." setting (5 None). Default: 5.
  static int (*save_replays_setting)(DATABASE* db);
  // A game is about to be built and played (before its set-up draws).
  // Default: nothing.
  static void (*game_starting)(SCHEDULED_GAME* game);
  // The game is ready to be stepped. Default: nothing.
  static void (*game_ready)(GAME* game);
  // "debug_movements": the 3D movement script of a finished play. Default: nothing.
  static void (*movement_script)(GAME* game);
  // A pool run is active (messages dropped, no in-progress lookup).
  // Default: the global pool has pending pieces.
  static bool (*pool_run_active)();
};
