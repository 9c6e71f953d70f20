// install_play_resolution: one line per part of the engine.
#include "play_resolution.h"

#include "baserunning.h"
#include "batted_ball.h"
#include "bunts.h"
#include "continue_pitch.h"
#include "fielder_choice.h"
#include "fielding_errors.h"
#include "fly_outs.h"
#include "force_plays.h"
#include "game_feats.h"
#include "game_bookkeeping.h"
#include "game_records.h"
#include "ground_outs.h"
#include "hits.h"
#include "ingame_injuries.h"
#include "lineup_changes.h"
#include "narration.h"
#include "post_game.h"
#include "prepitch_decisions.h"
#include "process_play.h"
#include "replay_capture.h"
#include "runner_send.h"
#include "short_lines.h"
#include "steals.h"
#include "strikeouts_hbp.h"
#include "substitutions.h"
#include "series_results.h"
#include "team_results.h"

void install_play_resolution()
{
  // First: it puts the plain defaults back before the others install theirs.
  install_process_play();
  install_substitution_services();
  install_narration();
  install_short_lines();
  install_continue_pitch();
  install_prepitch_decisions();
  install_lineup_changes();
  install_batted_ball();
  install_fielder_choice();
  install_fielding_errors();
  install_force_plays();
  install_ground_outs();
  install_hits();
  install_fly_outs();
  install_strikeouts_hbp();
  install_bunts();
  install_steals();
  install_baserunning();
  install_runner_send();
  install_ingame_injuries();
  install_game_records();
  install_team_results();
  install_series_results();
  install_post_game();
  install_game_bookkeeping();
  install_replay_capture();
  // Keep last: the feats run ahead of any per-player step installed above.
  install_game_feats();
}
