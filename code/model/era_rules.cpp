#include "era_rules.h"

#include "league.h"

namespace {

// Rows by first season; a row holds until the next row's first season.
// Columns: first year, rotation, relievers, closers, stamina, PH for
// pitchers, PH for position players, stealing, hit & run, bunting, shifts,
// ban shifts (-1 unchanged), framing base.
const ERA_STRATEGY era_rows[] = {
    {0, 1, -2, -2, 2, -2, 2, 1, 2, 2, -2, 1, 0},
    {1879, 2, -2, -2, 2, -2, 2, 1, 2, 2, -2, 1, 0},
    {1887, 3, -2, -2, 2, -2, 2, 1, 2, 2, -2, 1, 0},
    {1898, 4, -2, -2, 2, -2, 2, 1, 2, 2, -2, 1, 0},
    {1901, 4, -2, -2, 2, -2, 2, 0, 2, 2, -2, 1, 0},
    {1910, 4, -2, -2, 1, -2, 2, 0, 2, 3, -2, 1, 1},
    {1919, 5, -2, -2, 1, -2, 2, 0, 2, 3, -2, 0, 1},
    {1926, 5, -2, -2, 1, -2, 2, 0, 1, 2, -2, 0, 1},
    {1930, 5, -1, -2, 1, -2, 1, -1, 1, 1, -2, 0, 1},
    {1941, 5, 0, -2, 1, -1, 0, -1, 1, 1, -2, 0, 1},
    {1956, 5, 0, -2, 1, -1, 0, -1, 1, 0, -2, 0, 1},
    {1960, 5, 0, -1, 0, 0, 0, -1, 0, 0, -2, -1, 1},
    {1975, 5, 1, 0, 0, 1, 0, -1, 0, 1, -2, 0, 1},
    {1980, 5, 1, 1, 0, 1, -1, -1, 0, 1, -2, 0, 2},
    {1982, 5, 1, 1, 0, 1, -1, -1, 0, 0, -2, 0, 2},
    {1993, 5, 2, 2, -1, 2, -1, -1, -1, -1, -2, 0, 2},
    {2000, 5, 2, 2, -1, 2, -1, -1, -1, -1, -1, 0, 3},
    {2004, 5, 2, 2, -1, 2, -1, -1, -1, -2, -1, 0, 3},
    {2005, 5, 3, 2, -1, 2, -1, -1, -1, -2, 0, 0, 3},
    {2010, 5, 3, 2, -1, 2, -1, -1, -1, -2, 0, 0, 4},
    {2012, 5, 3, 2, -2, 2, -1, -1, -1, -2, 1, 0, 4},
    {2014, 5, 3, 2, -2, 2, -1, -1, -1, -2, 2, 0, 4},
    {2015, 5, 3, 2, -2, 2, -1, -1, -1, -3, 2, 0, 4},
    {2018, 5, 3, 2, -2, 2, -1, -1, -1, -4, 2, 0, 5},
};

}  // namespace

const ERA_STRATEGY& era_strategy_for_year(int year)
{
  const ERA_STRATEGY* found = &era_rows[0];
  for (const ERA_STRATEGY& row : era_rows)
    if (year >= row.first_year)
      found = &row;
  return *found;
}

int era_framing_impact(int year, bool card_mode_game)
{
  int framing = era_strategy_for_year(year).framing_base;
  if (card_mode_game) {
    if (year < 1980)
      ++framing;
    else if (year >= 2010)
      --framing;
  }
  return framing;
}

void LEAGUE::apply_era_rules()
{
  const int year = historical_year;
  const ERA_STRATEGY& era = era_strategy_for_year(year);
  rotation_size = era.rotation_size;
  use_of_relievers = era.use_of_relievers;
  use_of_closers = era.use_of_closers;
  pitcher_stamina = era.pitcher_stamina;
  pinch_hit_for_pitchers = era.pinch_hit_for_pitchers;
  pinch_hit_for_position_players = era.pinch_hit_for_position_players;
  stealing_bases = era.stealing_bases;
  hit_and_run = era.hit_and_run;
  bunting = era.bunting;
  infield_shifts = era.infield_shifts;
  if (era.ban_infield_shifts >= 0)
    ban_infield_shifts = static_cast<uint8>(era.ban_infield_shifts);
  catcher_framing = static_cast<uint8>(era_framing_impact(year, card_mode_game));
  starters_in_relief = year <= 1930 ? 1 : 0;
  depth_by_potential = (parent_league_id != 0 || feeding_league_id > 0) ? 1 : 0;
  if (year <= 2019) {
    rp_min = 1;
    use_of_openers = year >= 2018 ? 2 : 0;
  } else {
    use_of_openers = 2;
  }
  if (year <= 2022)
    set_roster_shape();
}
