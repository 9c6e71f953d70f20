// The model's hooks that a higher layer fills: the tables of the application
// framework (database_app_services), of the game sessions, pictures, reports
// and storylines (load_services), the world's deleters and the later
// subsystems' single hooks. Each is listed here with its state, so the
// start-up check can tell a slot the running program forgot to install from
// one whose code is not built yet.
#pragma once

#include "database_app_services.h"
#include "load_services.h"
#include "service_slots.h"

// Every model slot a higher layer fills, with its state.
SERVICE_SLOTS model_service_slots();
