// The loading sequence run once from the logo page's monitor. For now it
// marks the start as completed (crashed_on_startup 0 in app.cfg); data
// patches, server news, skins and the basic game data join it later.
#pragma once

void logo_displaying();
// True once logo_displaying has completed in this run.
bool loading_sequence_completed();
