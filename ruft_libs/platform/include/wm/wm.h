// The window manager's core in one include.
#pragma once

#include "wm/wm_draw.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_screen_object.h"
