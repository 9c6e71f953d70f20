// Helpers shared by the playoff sources.
#pragma once

#include "debug_tools/debug_stream.h"
#include "playoffs.h"

DEBUG_STREAM& playoffs_channel();

inline bool is_power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

// True when a is weaker than b in the order of strength of qualification
// slots (byes, then wildcards, then seeds, then positions); with by_sub_league
// the higher sub-league index comes first.
bool playoff_slot_weaker(const PLAYOFF_QUALIFIER_STRUCT& a, const PLAYOFF_QUALIFIER_STRUCT& b, bool by_sub_league);
