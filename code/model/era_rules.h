// Era rules: how baseball was managed in a given season, as the strategy
// settings of a league that replays it. LEAGUE::apply_era_rules (era_rules.cpp)
// writes them into the league.
#pragma once

#include "ruft_types.h"

// The settings of one era row; ban_infield_shifts -1 leaves the league's
// value as it is.
struct ERA_STRATEGY {
  int16 first_year;  // first season of the row (rows run to the next row's first year)
  int8 rotation_size;
  int8 use_of_relievers;
  int8 use_of_closers;
  int8 pitcher_stamina;
  int8 pinch_hit_for_pitchers;
  int8 pinch_hit_for_position_players;
  int8 stealing_bases;
  int8 hit_and_run;
  int8 bunting;
  int8 infield_shifts;
  int8 ban_infield_shifts;
  int8 framing_base;
};

// The era row of a season (the first row for every year up to 1878, the
// last for 2018 and later).
const ERA_STRATEGY& era_strategy_for_year(int year);

// Catcher framing impact of a season: the row's base, one more before 1980
// and one less from 2010 in a card-mode game.
int era_framing_impact(int year, bool card_mode_game);
