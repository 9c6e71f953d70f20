// The simulation's one installer: the game engine's own hooks (the pitch
// and play resolution) and the model's hooks that the simulation fills (the
// games in progress kept by the saved game).
#pragma once

// Installs every service of the simulation. Safe to call more than once.
void install_sim_services();
