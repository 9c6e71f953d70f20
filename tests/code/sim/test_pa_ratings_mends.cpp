// The guards of the plate-appearance ratings and the drawing against values
// that would otherwise wipe out a rating or a rate: each row's expected value
// holds only while its guard is in place; a neighbouring row shows that the
// rule itself still acts on ordinary values.
#include <functional>

#include "league.h"
#include "pa_ratings.h"
#include "pa_result.h"
#include "random_numbers.h"
#include "test_game_fixture.h"

namespace {

void set_pitching(PITCHING_RATINGS& r, int stuff, int control, int movement)
{
  r.stuff = static_cast<int16>(stuff);
  r.control = static_cast<uint8>(control);
  r.movement = static_cast<uint8>(movement);
  r.hp = 5;
}

void set_batting(BATTING_RATINGS& r, int value, int babip)
{
  r.contact = static_cast<int16>(value);
  r.power = static_cast<int16>(value);
  r.gap = static_cast<uint8>(value);
  r.eye = static_cast<uint8>(value);
  r.strikeouts = static_cast<uint8>(value);
  r.hp = 5;
  r.babip = static_cast<uint8>(babip);
}

// The rating sets of the pure rows: split sets 90, talent sets 130.
PLAYER_RATINGS pitcher_sets()
{
  PLAYER_RATINGS r;
  set_pitching(r.pitching, 100, 100, 100);
  set_pitching(r.pitching_vsr, 90, 90, 90);
  set_pitching(r.pitching_vsl, 90, 90, 90);
  set_pitching(r.pitching_talent, 130, 130, 130);
  return r;
}

PLAYER_RATINGS batter_sets(int babip)
{
  PLAYER_RATINGS r;
  for (BATTING_RATINGS* s : {&r.batting, &r.batting_vsr, &r.batting_vsl, &r.batting_talent})
    set_batting(*s, 100, babip);
  return r;
}

// The day's ratings of a starter (or, relief, a reliever) against a batter.
PA_RATINGS_OUT day_ratings(int babip, const std::function<void(PA_PLAYER_VALUES&, PA_PLAYER_VALUES&, PA_RATING_CONTEXT&)>& setup)
{
  PA_PLAYER_VALUES b, p;
  p.started = true;
  p.position = 1;
  b.position = 6;
  PA_RATING_CONTEXT c;
  c.matchup_noise = false;
  setup(b, p, c);
  return compute_pa_ratings(batter_sets(babip), b, pitcher_sets(), p, c);
}

void feeding_reliever(PA_PLAYER_VALUES& p, PA_RATING_CONTEXT& c, int relief_stuff)
{
  c.feeding_league = true;
  c.inning = 5;
  p.started = false;
  p.relief_stuff = relief_stuff;
}

// A game in the first inning: batter player 1 against the home starter
// player 6 (a historical player with two pitches), league rates measured
// from the two.
class PaRatingsMendsTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    get_thread_rng()->seed(20261218);
    game = make_game();
    game->league = db.world->get_league(3);
    game->park = nullptr;
    batter = player(1);
    pitcher = player(6);
    batter->position = 6;
    pitcher->position = 1;
    pitcher->throws = 2;
    batter->ratings = batter_sets(0);
    pitcher->ratings = pitcher_sets();
    pitcher->ratings.pitching_misc.ground_fly = 54;
    pitcher->ratings.pitches.fastball = 60;
    pitcher->ratings.pitches.slider = 60;
    pitcher->historical_id = "histp01";
    GAME_PLAYER_STATE* ps = game->find_player_state(pitcher);
    ps->started_game = 1;
    ps->energy = 100;
    game->batter = batter;
    game->pitcher = pitcher;
    game->batting_team = 0;
    game->fielding_team = 1;
    scheduled.innings = 1;
    LEAGUE_ENVIRONMENT& e = game->environment;
    e.walk_rate = 0.08;
    e.strikeout_rate = 0.2;
    e.home_run_rate = 0.03;
    e.hit_by_pitch_rate = 0.01;
    e.babip = 0.3;
    e.double_share = 0.2;
    e.triple_share = 0.02;
  }
  void TearDown() override
  {
    delete game;
    GameFixture::TearDown();
  }

  PA_CHANCES chances(int framing_shift)
  {
    PA_CHANCES c;
    EXPECT_TRUE(game->compute_pa_chances(false, framing_shift, &c));
    return c;
  }
  int usable_pitches() { return default_pa_player_values(game, pitcher).usable_pitches; }

  GAME* game = nullptr;
  PLAYER* batter = nullptr;
  PLAYER* pitcher = nullptr;
};

TEST_F(PaRatingsMendsTest, GuardsKeepRatingsAndRates)
{
  struct ROW {
    const char* name;
    std::function<int()> measure;
    int expected;
  };
  LEAGUE* league = game->league;
  GAME_PLAYER_STATE* ps = game->find_player_state(pitcher);
  const ROW rows[] = {
      // A reliever's relief stuff replaces the talent stuff from the 5th
      // inning on in a feeding league, but a relief stuff of 0 (never
      // computed) leaves the talent stuff.
      {"feeding league reliever, relief stuff 120",
       [] { return day_ratings(0, [](auto&, auto& p, auto& c) { feeding_reliever(p, c, 120); }).pitcher.stuff; },
       120},
      {"feeding league reliever, relief stuff 0",
       [] { return day_ratings(0, [](auto&, auto& p, auto& c) { feeding_reliever(p, c, 0); }).pitcher.stuff; },
       130},
      // A batter's day changes his BABIP rating; 0 ("derived from contact")
      // stays 0.
      {"rusty batter, BABIP 100",
       [] { return static_cast<int>(day_ratings(100, [](auto& b, auto&, auto&) { b.rust = 10; }).batter.babip); },
       95},
      {"rusty batter, BABIP 0",
       [] { return static_cast<int>(day_ratings(0, [](auto& b, auto&, auto&) { b.rust = 10; }).batter.babip); }, 0},
      // The home-run cap of a historical league needs a measured league
      // home-run rate; without one the pitcher keeps his home runs.
      {"historical league without a league home-run rate",
       [&] {
         league->historical_league = 1;
         league->historical_year = 2000;
         game->environment.home_run_rate = 0.0;
         chances(0);
         const int kept = game->pa_pitcher_rates.hr > 0.0 ? 1 : 0;
         league->historical_league = 0;
         league->historical_year = 2023;
         game->environment.home_run_rate = 0.03;
         return kept;
       },
       1},
      // Framing shifts the pitcher's strikeouts and walks; an impact that
      // would make the factor 0 or less changes nothing.
      {"framing call lost, impact 10",
       [&] {
         league->catcher_framing = 10;
         return chances(-1).walk > chances(0).walk ? 1 : 0;
       },
       1},
      {"framing call lost, impact 100",
       [&] {
         league->catcher_framing = 100;
         const PA_CHANCES framed = chances(-1);
         const PA_CHANCES plain = chances(0);
         league->catcher_framing = 5;
         return framed.walk == plain.walk && framed.strikeout == plain.strikeout ? 1 : 0;
       },
       1},
      // The usable pitch count stored at game setup; 0 (not stored) counts
      // the repertoire, and an empty repertoire counts as a full one.
      {"usable pitches stored as 3", [&] { ps->game_values_b[2] = 3; return usable_pitches(); }, 3},
      {"usable pitches not stored, two pitches", [&] { ps->game_values_b[2] = 0; return usable_pitches(); }, 2},
      {"usable pitches not stored, no pitches",
       [&] {
         ps->game_values_b[2] = 0;
         const PITCH_RATINGS kept = pitcher->ratings.pitches;
         pitcher->ratings.pitches = PITCH_RATINGS();
         const int n = usable_pitches();
         pitcher->ratings.pitches = kept;
         return n;
       },
       4},
  };
  for (const ROW& row : rows)
    EXPECT_EQ(row.measure(), row.expected) << row.name;
}

}  // namespace
