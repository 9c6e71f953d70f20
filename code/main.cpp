// Process entry of the game: the platform shell runs the application object.
// The game simulation's services are installed here, where every library of
// the game is linked.
#include "app_framework.h"
#include "game_setup.h"
#include "platform.h"
#include "play_resolution.h"

int main(int argc, char** argv)
{
  install_play_resolution();
  install_games_in_progress_services();
  RUFT_APP_HOOKS hooks = get_application_hooks();
  return ruft_main(argc, argv, &hooks);
}
