// The defensive rating at a position: the weights of each position, the
// experience factor, the penalties below a rating's minimum, the first
// baseman's height, left-handed infielders and the floor of 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "database.h"
#include "league.h"
#include "player.h"
#include "world.h"

namespace {

struct FIELDER {
  int ir = 0, ia = 0, tdp = 0, orng = 0, oa = 0, ca = 0, cab = 0, ie = 0, oe = 0;
};

void rate(PLAYER& p, const FIELDER& f, int position, int experience, int throws = 1, int height = 0)
{
  p.ratings.fielding.infield_range = static_cast<uint8>(f.ir);
  p.ratings.fielding.infield_arm = static_cast<uint8>(f.ia);
  p.ratings.fielding.turn_double_play = static_cast<uint8>(f.tdp);
  p.ratings.fielding.outfield_range = static_cast<uint8>(f.orng);
  p.ratings.fielding.outfield_arm = static_cast<uint8>(f.oa);
  p.ratings.fielding.catcher_arm = static_cast<uint8>(f.ca);
  p.ratings.fielding.catcher_ability = static_cast<uint8>(f.cab);
  p.ratings.fielding.infield_error = static_cast<uint8>(f.ie);
  p.ratings.fielding.outfield_error = static_cast<uint8>(f.oe);
  std::fill(std::begin(p.ratings.fielding_experience), std::end(p.ratings.fielding_experience), 0);
  p.ratings.fielding_experience[position] = static_cast<uint8>(experience);
  p.throws = static_cast<int8>(throws);
  p.height = static_cast<int16>(height);
}

}  // namespace

TEST(PlayerPositionRating, WeightsExperienceAndLimits)
{
  const FIELDER shortstop{150, 120, 110, 0, 0, 0, 0, 100, 0};
  const FIELDER short_range{70, 120, 110, 0, 0, 0, 0, 100, 0};
  const FIELDER first_base{100, 100, 100, 0, 0, 0, 0, 80, 0};
  const FIELDER all_200{200, 200, 200, 200, 200, 200, 200, 200, 200};
  const FIELDER nothing{};
  struct CASE {
    const char* name;
    FIELDER f;
    int own_position, position, experience, throws, height;
    bool use_experience, range_and_arm;
    int expected;
  } cases[] = {
      {"shortstop, full weights", shortstop, 6, 6, 200, 1, 0, false, false, 107},
      {"full experience keeps it", shortstop, 6, 6, 200, 1, 0, true, false, 107},
      {"half the experience, half the rating", shortstop, 6, 6, 100, 1, 0, true, false, 53},
      {"no experience with experience counting", shortstop, 6, 6, 0, 1, 0, true, false, 0},
      {"no experience, natural rating", shortstop, 6, 6, 0, 1, 0, false, false, 107},
      {"range-and-arm weights", shortstop, 6, 6, 200, 1, 0, false, true, 123},
      {"left-handed shortstop", shortstop, 6, 6, 200, 2, 0, false, false, 0},
      {"own position by code 0", shortstop, 6, 0, 200, 1, 0, false, false, 107},
      {"code 10 rates nothing", shortstop, 6, 10, 200, 1, 0, false, false, 0},
      {"short of a minimum without experience", short_range, 6, 6, 5, 1, 0, false, false, 0},
      {"short of a minimum, penalised below 0", short_range, 6, 6, 100, 1, 0, false, false, 0},
      {"below 0 with full experience is 1", short_range, 6, 6, 200, 1, 0, false, false, 1},
      {"first base caps range and error", first_base, 3, 3, 200, 1, 0, false, false, 161},
      {"a tall first baseman", first_base, 3, 3, 200, 1, 200, false, false, 194},
      {"a short first baseman", first_base, 3, 3, 200, 1, 100, false, false, 48},
      {"catcher below 50 experience", all_200, 2, 2, 40, 1, 0, true, false, 0},
      {"pitcher capped at 255", all_200, 1, 1, 200, 1, 0, false, false, 255},
      {"codes 11-13 are the pitcher", all_200, 1, 12, 200, 1, 0, false, false, 255},
      {"a pitcher with nothing still pitches", nothing, 1, 1, 0, 1, 0, false, false, 1},
      {"a shortstop with nothing cannot pitch", nothing, 6, 1, 0, 1, 0, false, false, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    PLAYER p;
    p.position = static_cast<uint8>(c.own_position);
    rate(p, c.f, c.position == 0 ? c.own_position : c.position >= 11 ? 1 : c.position < 10 ? c.position : 6,
         c.experience, c.throws, c.height);
    EXPECT_EQ(p.calc_position_rating(c.position, c.use_experience, c.range_and_arm, p.ratings.fielding, false),
              c.expected);
  }
}

TEST(PlayerPositionRating, LeftHandedInfieldersOfTheEarlyGame)
{
  DATABASE db("Position Rating");
  db.world = new WORLD;
  DATABASE* kept = current_database;
  current_database = &db;
  PLAYER p;
  p.position = 6;
  rate(p, {150, 120, 110, 0, 0, 0, 0, 100, 0}, 6, 200, 2);
  db.world->current_date = CALENDAR_DATE(1, 5, 1920);
  EXPECT_EQ(p.position_rating(6, false), 53);  // half the multiplier
  db.world->current_date = CALENDAR_DATE(1, 5, 1921);
  EXPECT_EQ(p.position_rating(6, false), 0);
  current_database = kept;
}
