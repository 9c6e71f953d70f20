#include "sim_services.h"

#include "game_setup.h"
#include "play_resolution.h"

void install_sim_services()
{
  install_play_resolution();
  install_games_in_progress_services();
}
