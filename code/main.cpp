// Process entry of the game: the platform shell runs the application object.
// Every library of the game is linked here, so the services a lower layer
// leaves to a higher one are installed here, before the application starts
// (its own start-up fills the rest at the steps whose settings they need).
#include "app_framework.h"
#include "platform.h"
#include "sim_services.h"

int main(int argc, char** argv)
{
  install_sim_services();
  RUFT_APP_HOOKS hooks = get_application_hooks();
  return ruft_main(argc, argv, &hooks);
}
