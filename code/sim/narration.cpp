// narrate: the one entry point of play events, and its forwarding to the 3D
// view, the game log and the play-by-play of the chosen detail mode.
#include "narration.h"

#include <algorithm>

#include "game.h"
#include "game_pbp.h"
#include "game_steps.h"
#include "text_engine.h"

void (*NARRATION_HOOKS::make_short_line)(GAME*, int, int, int, int, int, int) = nullptr;
void (*NARRATION_HOOKS::full_detail)(GAME*, int, int, int, int, int, int) = nullptr;
void (*NARRATION_HOOKS::generate_movement)(GAME*, int, int, int, int, int, int) = nullptr;
float (*NARRATION_HOOKS::line_timing)(GAME*, int) = nullptr;

void (*CROWD_SOUND_HOOKS::anticipation)(GAME*, int) = nullptr;
void (*CROWD_SOUND_HOOKS::reaction)(GAME*, int, int) = nullptr;
void (*CROWD_SOUND_HOOKS::reaction_to_out)(GAME*, int) = nullptr;
void (*CROWD_SOUND_HOOKS::reaction_to_hit)(GAME*, int) = nullptr;

namespace {

const char* const DUMP_SEPARATOR = "-----------";

void short_line(GAME* game, int event, const int* v)
{
  if (NARRATION_HOOKS::make_short_line)
    NARRATION_HOOKS::make_short_line(game, event, v[0], v[1], v[2], v[3], v[4]);
}

// The events told by the phrase builders in both modes; false for the others.
bool tell_by_builder(GAME* game, int event, const int* v)
{
  switch (event) {
    case PLAY_EVENT_NEW_BATTER_OR_RUNNER:
      pbp_new_batter(game, v[0]);
      return true;
    case PLAY_EVENT_NEW_PITCHER:
      pbp_new_pitcher(game);
      return true;
    case PLAY_EVENT_NEW_FIELDER:
      pbp_new_fielder(game, v[0]);
      return true;
    case PLAY_EVENT_GAME_INTRO:
      pbp_game_intro(game);
      return true;
    case PLAY_EVENT_HALF_INNING_OVER:
      if (game->is_game_over()) {
        pbp_game_over(game);
        pbp_round_won(game);
      } else {
        pbp_half_inning_end(game);
      }
      return true;
    case PLAY_EVENT_PLAY_REMARK:
      pbp_play_remark(game, v[0]);
      return true;
    case PLAY_EVENT_EXTRA_INNING_RUNNER:
      pbp_extra_inning_runner(game);
      return true;
    default:
      return false;
  }
}

// An introduction holds its movement entry long enough to read the lines.
void hold_for_introduction(GAME* game)
{
  if (!game->view_3d || game->movement_entry_count < 1)
    return;
  float t = NARRATION_HOOKS::line_timing ? NARRATION_HOOKS::line_timing(game, 0) : 0.0f;
  const int intro = game->intro_entry_index;
  if (intro >= 0 && intro < game->movement_entry_count) {
    if (MOVEMENT_ENTRY* entry = game->movement_entries.get(intro)) {
      entry->hold_time = std::max(8.0f, t);
      t = 0.0f;
    }
  }
  if (MOVEMENT_ENTRY* first = game->movement_entries.get(0))
    first->start_delay = std::max(first->start_delay, t);
}

}  // namespace

void narrate(GAME* game, int event, int v1, int v2, int v3, int v4, int v5)
{
  if (!game)
    return;
  const int v[5] = {v1, v2, v3, v4, v5};

  // The half-inning summary includes the runs of the play that ended it;
  // the step then books them without counting them again.
  if (event == PLAY_EVENT_HALF_INNING_OVER) {
    game->half_inning_runs = static_cast<int16>(game->half_inning_runs + game->scoring_runners.count);
    game->half_inning_told = 1;
  }

  if (game->view_3d && NARRATION_HOOKS::generate_movement)
    NARRATION_HOOKS::generate_movement(game, event, v1, v2, v3, v4, v5);

  if (game->save_game_log && (event < PLAY_EVENT_NEW_BATTER_OR_RUNNER || event > PLAY_EVENT_GAME_INTRO)) {
    game->short_detail = 0;
    short_line(game, event, v);
  }

  const bool dump = (PBP_SETTINGS::dump_in_game_commentary_to_file & 1) != 0;
  if (game->quick_sim && !dump && !game->save_replay && !game->generate_highlights)
    return;
  if (dump)
    dump_commentary(game, DUMP_SEPARATOR);

  if (PBP_SETTINGS::pbp_detail == PBP_DETAIL_SHORT) {
    game->short_detail = 1;
    if (!tell_by_builder(game, event, v) && event != PLAY_EVENT_HALF_INNING_START)
      short_line(game, event, v);
    game->short_detail = 0;
  } else if (!tell_by_builder(game, event, v) && event != PLAY_EVENT_HALF_INNING_START &&
             event != PLAY_EVENT_RUNNER_HOLDS) {
    if (NARRATION_HOOKS::full_detail)
      NARRATION_HOOKS::full_detail(game, event, v1, v2, v3, v4, v5);
  }

  // In a quick game the lines only go to the dump.
  if (game->quick_sim && dump)
    clear_pbp(game);

  if (event == PLAY_EVENT_NEW_BATTER_OR_RUNNER || event == PLAY_EVENT_GAME_INTRO)
    hold_for_introduction(game);
}

void narrate_step_event(GAME* game, int32 event, int32 value)
{
  switch (event) {
    case EVENT_PICKOFF:
      // The step passes outcome * 10 + base: 2 a balk on the throw, 1 out, 0 safe.
      if (value / 10 == 2)
        narrate(game, PLAY_EVENT_BALK);
      else
        narrate(game, PLAY_EVENT_PICKOFF_THROW, value % 10, value / 10 == 1 ? 1 : 0);
      return;
    case EVENT_START_HALF_INNING:       // value: the inning
    case EVENT_EXTRA_INNING_RUNNER:     // value: the runner's id
      narrate(game, event);
      return;
    default:
      narrate(game, event, value);
      return;
  }
}

void install_narration() { GAME_STEP_SERVICES::play_event = narrate_step_event; }

void crowd_anticipation(GAME* game, int level)
{
  if (CROWD_SOUND_HOOKS::anticipation)
    CROWD_SOUND_HOOKS::anticipation(game, level);
}

void crowd_reaction(GAME* game, int level, int flag)
{
  if (CROWD_SOUND_HOOKS::reaction)
    CROWD_SOUND_HOOKS::reaction(game, level, flag);
}

void crowd_reaction_to_out(GAME* game, int kind)
{
  if (CROWD_SOUND_HOOKS::reaction_to_out)
    CROWD_SOUND_HOOKS::reaction_to_out(game, kind);
}

void crowd_reaction_to_hit(GAME* game, int bases)
{
  if (CROWD_SOUND_HOOKS::reaction_to_hit)
    CROWD_SOUND_HOOKS::reaction_to_hit(game, bases);
}
