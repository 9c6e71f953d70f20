// FONT_SYSTEM: the process-wide set of loaded font faces (FreeType). Used from
// the application thread only; no locks.
#pragma once

#include "ruft_types.h"

class FONT_SYSTEM {
public:
  // Starts the font library once per process (a second call does nothing).
  // A font library that cannot start ends the program with "Unable to
  // initialise font system".
  static void init();
  // When started: traces the shutdown and its summary, releases every font,
  // stops the font library. Otherwise nothing.
  static void shutdown();
  // True from a successful init until shutdown.
  static bool is_ready();
  static bool is_initialised() { return is_ready(); }

  // Shutdown counters: fonts whose caches held memory, and the bytes they held.
  static int16 get_fonts_used();
  static uint32 get_total_memory();
};
