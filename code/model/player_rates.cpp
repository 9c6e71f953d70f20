// Thin wrappers of the rate conversions for one player: his traits, expected
// pitcher BABIP and park-neutral lines.
#include "player.h"
#include "rating_rates.h"

RATE_PLAYER_TRAITS PLAYER::get_rate_traits() const
{
  RATE_PLAYER_TRAITS traits;
  traits.running_speed = ratings.running.speed;
  traits.triples_share = ratings.triples_share;
  if (height > 0)
    traits.height = height;
  traits.throws = throws != 0 ? throws : 1;
  traits.ground_fly = ratings.pitching_misc.ground_fly;
  traits.has_card = has_card != 0;
  traits.ratings_year = ratings_year;
  traits.starting_pitcher = role == 11;
  return traits;
}

int PLAYER::calc_expected_babip(int16 stuff, int control, int movement, int16 knuckleball) const
{
  return ::calc_expected_babip(get_rate_traits(), stuff, control, movement, knuckleball);
}

void PLAYER::neutralize_batting_line(BASIC_BATTING_STATS* line, const PARK_FACTORS& factors, bool halve) const
{
  ::neutralize_batting_line(bats != 0 ? bats : 1, line, factors, halve);
}

void PLAYER::neutralize_pitching_line(BASIC_PITCHING_STATS* line, const PARK_FACTORS& factors, bool halve) const
{
  ::neutralize_pitching_line(throws != 0 ? throws : 1, line, factors, halve);
}


double BATTING_RATINGS::refresh_contact()
{
  BATTING_RATES rates;
  batting_ratings_to_rates(&rates, *this, 550, nullptr);
  BATTING_RATINGS back;
  batting_rates_to_ratings(&rates, &back);
  contact = back.contact;
  return rates.avg;
}
