// BATTING_RATINGS and PITCHING_RATINGS: a player's batting and pitching
// rating sets as the rate conversions read and fill them (contact 1..450,
// power and stuff 1..550, the byte ratings 1..250; hp, balk and wild_pitch
// are expected counts per 550 at bats).
#pragma once

#include "ruft_types.h"

struct BATTING_RATINGS {
  int16 contact = 0;
  int16 power = 0;
  uint8 gap = 0;
  uint8 eye = 0;
  uint8 strikeouts = 0;  // avoiding strikeouts: high = few
  uint8 babip = 0;       // 0 = not set, derived from contact
  uint8 hp = 0;
};

struct PITCHING_RATINGS {
  int16 stuff = 0;
  uint8 control = 0;
  uint8 movement = 0;
  uint8 balk = 0;
  uint8 hp = 0;
  uint8 wild_pitch = 0;
};
