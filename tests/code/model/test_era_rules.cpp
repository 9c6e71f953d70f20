// Era rules: the strategy settings of a league replaying a season.
#include <gtest/gtest.h>

#include "era_rules.h"
#include "league.h"

namespace {

struct ERA_CASE {
  int year;
  int rotation, relievers, closers, stamina, ph_pitchers, ph_position, stealing, hit_and_run, bunting, shifts;
};

// Rows at their edges, so a row that starts a year early or late shows.
const ERA_CASE era_cases[] = {
    {1870, 1, -2, -2, 2, -2, 2, 1, 2, 2, -2},  {1878, 1, -2, -2, 2, -2, 2, 1, 2, 2, -2},
    {1879, 2, -2, -2, 2, -2, 2, 1, 2, 2, -2},  {1887, 3, -2, -2, 2, -2, 2, 1, 2, 2, -2},
    {1900, 4, -2, -2, 2, -2, 2, 1, 2, 2, -2},  {1901, 4, -2, -2, 2, -2, 2, 0, 2, 2, -2},
    {1910, 4, -2, -2, 1, -2, 2, 0, 2, 3, -2},  {1919, 5, -2, -2, 1, -2, 2, 0, 2, 3, -2},
    {1926, 5, -2, -2, 1, -2, 2, 0, 1, 2, -2},  {1930, 5, -1, -2, 1, -2, 1, -1, 1, 1, -2},
    {1955, 5, 0, -2, 1, -1, 0, -1, 1, 1, -2},  {1956, 5, 0, -2, 1, -1, 0, -1, 1, 0, -2},
    {1974, 5, 0, -1, 0, 0, 0, -1, 0, 0, -2},   {1975, 5, 1, 0, 0, 1, 0, -1, 0, 1, -2},
    {1981, 5, 1, 1, 0, 1, -1, -1, 0, 1, -2},   {1982, 5, 1, 1, 0, 1, -1, -1, 0, 0, -2},
    {1999, 5, 2, 2, -1, 2, -1, -1, -1, -1, -2}, {2003, 5, 2, 2, -1, 2, -1, -1, -1, -1, -1},
    {2004, 5, 2, 2, -1, 2, -1, -1, -1, -2, -1}, {2009, 5, 3, 2, -1, 2, -1, -1, -1, -2, 0},
    {2013, 5, 3, 2, -2, 2, -1, -1, -1, -2, 1},  {2014, 5, 3, 2, -2, 2, -1, -1, -1, -2, 2},
    {2017, 5, 3, 2, -2, 2, -1, -1, -1, -3, 2},  {2018, 5, 3, 2, -2, 2, -1, -1, -1, -4, 2},
    {2023, 5, 3, 2, -2, 2, -1, -1, -1, -4, 2},
};

TEST(EraRules, SettingsFollowTheEraOfTheHistoricalYear)
{
  for (const ERA_CASE& c : era_cases) {
    SCOPED_TRACE(c.year);
    const ERA_STRATEGY& row = era_strategy_for_year(c.year);
    EXPECT_EQ(row.rotation_size, c.rotation);
    LEAGUE league;
    league.historical_year = static_cast<int16>(c.year);
    league.apply_era_rules();
    // Before 1901 the roster shape sets the era's own small rotations.
    if (c.year > 1900) {
      EXPECT_EQ(league.rotation_size, c.rotation);
    }
    EXPECT_EQ(league.use_of_relievers, c.relievers);
    EXPECT_EQ(league.use_of_closers, c.closers);
    EXPECT_EQ(league.pitcher_stamina, c.stamina);
    EXPECT_EQ(league.pinch_hit_for_pitchers, c.ph_pitchers);
    EXPECT_EQ(league.pinch_hit_for_position_players, c.ph_position);
    EXPECT_EQ(league.stealing_bases, c.stealing);
    EXPECT_EQ(league.hit_and_run, c.hit_and_run);
    EXPECT_EQ(league.bunting, c.bunting);
    EXPECT_EQ(league.infield_shifts, c.shifts);
    EXPECT_EQ(league.starters_in_relief, c.year <= 1930 ? 1 : 0);
  }
}

TEST(EraRules, ShiftBanFramingOpenersAndRelieverMinimum)
{
  struct CASE {
    int year;
    uint8 ban_before;
    int ban, framing, card_framing, openers;
    int rp_min_before, rp_min;
  } cases[] = {
      {1900, 0, 1, 0, 1, 0, 3, 1},   {1925, 1, 0, 1, 2, 0, 3, 1},   {1960, 1, 1, 1, 2, 0, 3, 1},
      {1974, 0, 0, 1, 2, 0, 3, 1},   {1980, 1, 0, 2, 2, 0, 3, 1},   {2009, 1, 0, 3, 3, 0, 3, 1},
      {2010, 1, 0, 4, 3, 0, 3, 1},   {2017, 0, 0, 4, 3, 0, 3, 1},   {2018, 0, 0, 5, 4, 2, 3, 1},
      {2019, 0, 0, 5, 4, 2, 4, 1},   {2020, 1, 0, 5, 4, 2, 4, 4},   {1950, 0, 0, 1, 2, 0, 2, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.year);
    for (bool card : {false, true}) {
      card_mode_game = card;
      LEAGUE league;
      league.historical_year = static_cast<int16>(c.year);
      league.ban_infield_shifts = c.ban_before;
      league.rp_min = static_cast<uint8>(c.rp_min_before);
      league.apply_era_rules();
      EXPECT_EQ(league.ban_infield_shifts, c.ban);
      EXPECT_EQ(league.catcher_framing, card ? c.card_framing : c.framing);
      EXPECT_EQ(league.use_of_openers, c.openers);
      EXPECT_EQ(league.rp_min, c.rp_min);
    }
  }
  card_mode_game = false;
}

TEST(EraRules, MinorLeaguesBaseTheirStaffOnPotential)
{
  struct CASE {
    int32 parent;
    int16 feeding;
    int expected;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 3, 1}, {0, -1, 0}};
  for (const CASE& c : cases) {
    LEAGUE league;
    league.historical_year = 2023;  // no roster shape after the rules
    league.parent_league_id = c.parent;
    league.feeding_league_id = c.feeding;
    league.depth_by_potential = static_cast<uint8>(1 - c.expected);
    league.apply_era_rules();
    EXPECT_EQ(league.depth_by_potential, c.expected) << c.parent << " " << c.feeding;
  }
}

// The roster shape is derived up to 2022 only.
TEST(EraRules, RosterShapeDerivedUpTo2022)
{
  for (int year : {1905, 2022, 2023}) {
    LEAGUE league;
    league.historical_year = static_cast<int16>(year);
    league.relievers_no_dh = league.position_players_no_dh = 99;
    league.relievers_dh = league.position_players_dh = 99;
    league.apply_era_rules();
    LEAGUE shaped;
    shaped.historical_year = static_cast<int16>(year);
    shaped.apply_era_rules();
    shaped.set_roster_shape();
    if (year <= 2022) {
      EXPECT_EQ(league.relievers_no_dh, shaped.relievers_no_dh) << year;
      EXPECT_EQ(league.position_players_dh, shaped.position_players_dh) << year;
      EXPECT_NE(league.relievers_no_dh, 99) << year;
    } else {
      EXPECT_EQ(league.relievers_no_dh, 99);
      EXPECT_EQ(league.position_players_dh, 99);
    }
  }
}

}  // namespace
