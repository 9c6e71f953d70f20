// Mouse cursor shape and visibility. The application thread asks; the main
// thread, which owns the window, carries the request out in
// apply_cursor_requests.
#include <SDL.h>

#include <atomic>

#include "input.h"
#include "platform.h"

namespace {

constexpr int NO_REQUEST = -2;

std::atomic<int> requested_shape{NO_REQUEST};
std::atomic<int> requested_visibility{NO_REQUEST};  // 1 show, 0 hide
bool cursor_shown = false;

SDL_Cursor *system_cursors[6] = {};

bool is_supported_shape(int shape) {
  switch (shape) {
    case CURSOR_ARROW:
    case CURSOR_POINTING_HAND:
    case CURSOR_OPEN_HAND:
    case CURSOR_CLOSED_HAND:
    case CURSOR_IBEAM:
      return true;
    default:
      return false;
  }
}

SDL_SystemCursor sdl_cursor_of(int shape) {
  switch (shape) {
    case CURSOR_POINTING_HAND: return SDL_SYSTEM_CURSOR_HAND;
    // SDL has no hand for grabbing: the move cursor says "drag" as well.
    case CURSOR_OPEN_HAND:
    case CURSOR_CLOSED_HAND: return SDL_SYSTEM_CURSOR_SIZEALL;
    case CURSOR_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

bool set_cursor_shape(int shape, bool query_only) {
  if (shape == -1) {
    requested_shape.store(CURSOR_ARROW);
    return true;
  }
  if (!is_supported_shape(shape)) return false;
  if (!query_only) requested_shape.store(shape);
  return true;
}

bool show_system_cursor(bool visible) {
  requested_visibility.store(visible ? 1 : 0);
  set_skip_delay();
  return true;
}

void show_cursor(void) {
  if (cursor_shown) return;
  cursor_shown = true;
  show_system_cursor(true);
}

void hide_cursor(void) {
  if (!cursor_shown) return;
  cursor_shown = false;
  show_system_cursor(false);
}

void apply_cursor_requests(void) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  int shape = requested_shape.exchange(NO_REQUEST);
  if (shape != NO_REQUEST) {
    if (system_cursors[shape] == nullptr) system_cursors[shape] = SDL_CreateSystemCursor(sdl_cursor_of(shape));
    if (system_cursors[shape] != nullptr) SDL_SetCursor(system_cursors[shape]);
  }
  int visibility = requested_visibility.exchange(NO_REQUEST);
  if (visibility != NO_REQUEST) SDL_ShowCursor(visibility ? SDL_ENABLE : SDL_DISABLE);
}
