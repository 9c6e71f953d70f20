// The utilities' hooks that a higher layer fills (utility_services: the
// application's progress window and message boxes, the open game's
// currency and time zone), listed for the start-up check.
#pragma once

#include "file_helpers.h"
#include "service_slots.h"

// Every slot of utility_services with its state.
SERVICE_SLOTS mytools_service_slots();
