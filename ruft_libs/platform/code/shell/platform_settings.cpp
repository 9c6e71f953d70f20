// The program-wide platform settings record.
#include "platform_settings.h"

constinit PLATFORM_SETTINGS platform_settings;
