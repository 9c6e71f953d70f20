// The open world's rating settings and the card-mode switch.

#include "rating_scales_world.h"

namespace {

WORLD_RATING_SETTINGS open_world_settings;
bool world_open = false;
bool card_mode_running = false;

}  // namespace

const WORLD_RATING_SETTINGS* get_open_world_settings()
{
  return world_open ? &open_world_settings : nullptr;
}

void set_open_world_settings(const WORLD_RATING_SETTINGS* settings)
{
  if (settings == nullptr) {
    world_open = false;
    open_world_settings = WORLD_RATING_SETTINGS();
    return;
  }
  open_world_settings = *settings;
  world_open = true;
}

bool is_card_mode_running() { return card_mode_running; }

void set_card_mode_running(bool running) { card_mode_running = running; }
