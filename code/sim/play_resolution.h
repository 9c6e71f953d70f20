// The one installer of the pitch and play resolution: every part of the
// engine puts its functions into the game step's hooks from its own
// install_<topic>(), and install_play_resolution() calls them all.
#pragma once

// Installs the whole pitch and play resolution into the game step. Safe to
// call more than once.
void install_play_resolution();
