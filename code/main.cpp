// Process entry of the game: the platform shell runs the application object.
#include "app_framework.h"
#include "platform.h"

int main(int argc, char** argv)
{
  RUFT_APP_HOOKS hooks = get_application_hooks();
  return ruft_main(argc, argv, &hooks);
}
