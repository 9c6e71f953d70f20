// The player's defensive rating at a position, computed from his fielding
// ratings and his experience there; never stored.
#include <algorithm>
#include <cmath>

#include "database.h"
#include "league.h"
#include "player.h"
#include "world.h"

namespace {

struct POSITION_TERM {
  int rating;  // index into the fielding set
  double full, range_arm;
  int minimum;
};

struct POSITION_WEIGHTS {
  int minimum_experience;
  POSITION_TERM terms[4];
  double divisor;
};

enum { IR, IA, TDP, OR, OA, CA, CAB, IE, OE };

// Positions 1..9: four ratings each with the full and the range-and-arm
// weight and the rating's minimum.
const POSITION_WEIGHTS weights[10] = {
    {},
    {100, {{IR, 0.45, 0.8, 10}, {IA, 0.1, 0.2, 0}, {IE, 0.4, 0, 0}, {TDP, 0.05, 0, 0}}, 0.4},
    {50, {{CAB, 0.7, 1.0, 40}, {CA, 0.3, 0, 40}, {IE, 0, 0, 0}, {TDP, 0, 0, 0}}, 0.9},
    {10, {{IR, 0.6, 0.95, 0}, {IA, 0.025, 0.05, 0}, {IE, 0.35, 0, 0}, {TDP, 0.025, 0, 0}}, 0.55},
    {10, {{IR, 0.55, 0.9, 40}, {IA, 0.05, 0.1, 10}, {IE, 0.2, 0, 50}, {TDP, 0.2, 0, 60}}, 0.8},
    {10, {{IR, 0.35, 0.5, 40}, {IA, 0.35, 0.5, 80}, {IE, 0.2, 0, 40}, {TDP, 0.1, 0, 20}}, 0.85},
    {10, {{IR, 0.55, 0.8, 80}, {IA, 0.05, 0.2, 60}, {IE, 0.2, 0, 50}, {TDP, 0.2, 0, 60}}, 0.9},
    {10, {{OR, 0.75, 1.0, 30}, {OA, 0.15, 0, 30}, {OE, 0.1, 0, 30}, {TDP, 0, 0, 0}}, 0.75},
    {10, {{OR, 0.8, 1.0, 90}, {OA, 0.1, 0, 40}, {OE, 0.1, 0, 40}, {TDP, 0, 0, 0}}, 0.9},
    {10, {{OR, 0.65, 1.0, 40}, {OA, 0.25, 0, 60}, {OE, 0.1, 0, 40}, {TDP, 0, 0, 0}}, 0.8},
};

int rating_at(const FIELDING_RATINGS& f, int index)
{
  const uint8 values[9] = {f.infield_range,  f.infield_arm,   f.turn_double_play,
                           f.outfield_range, f.outfield_arm,  f.catcher_arm,
                           f.catcher_ability, f.infield_error, f.outfield_error};
  return values[index];
}

int world_year()
{
  const DATABASE* db = current_database;
  return db && db->world ? db->world->current_date.year : 0;
}

bool tournament_main_league()
{
  const DATABASE* db = current_database;
  const LEAGUE* main = db && db->world ? db->world->get_main_league() : nullptr;
  return main && main->league_level == 12;
}

// Ratings below their minimum are penalised; with too little experience a
// rating short of its minimum rules the position out.
int position_rating_formula(int experience, int minimum_experience, const int r[4], const double w[4],
                            const int m[4], double divisor, double multiplier)
{
  int s[4];
  bool short_of_minimum = false;
  for (int i = 0; i < 4; ++i) {
    s[i] = r[i];
    if (r[i] < m[i]) {
      short_of_minimum = true;
      s[i] = i % 2 == 0 ? r[i] - 5 * (m[i] - r[i]) : 2 * r[i] - m[i];
    }
  }
  if (experience < minimum_experience && short_of_minimum)
    return 0;
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    const int product = (s[i] - m[i]) * 200;
    sum += w[i] * (product / static_cast<double>(200 - m[i]));
  }
  const double value = std::round(sum / divisor * multiplier);
  return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

}  // namespace

bool PLAYER::can_play_position(int p) const
{
  if (p < 1 || p > 9)
    return false;
  if (has_card && (card_type == 1 || card_type == 6))
    return calc_position_rating(p, false, false, ratings.fielding, false) != 0;
  return card_bytes[p - 1] != 0;
}

int PLAYER::calc_position_rating(int p, bool use_experience, bool range_and_arm_only, const FIELDING_RATINGS& fielding,
                                 bool ignore_card_rules) const
{
  if (p == 0)
    p = position;
  if (p >= 11 && p <= 13)
    p = 1;
  if (p < 1 || p > 9)
    return 0;
  const int experience = ratings.fielding_experience[p];
  const bool card = card_mode_game;
  bool experience_counts = use_experience;
  if (experience_counts && card && !ignore_card_rules && experience != 0 && tournament_main_league())
    experience_counts = false;
  double multiplier = 1.0;
  if (experience_counts) {
    if (experience == 0)
      return 0;
    multiplier = experience / 200.0;
  } else if (card && has_card && card_type != 1 && card_type != 6 && !can_play_position(p) && experience == 0 &&
             p != 1) {
    return 0;
  }
  if (throws == 2 && (p == 4 || p == 5 || p == 6)) {
    const int year = world_year();
    const bool early = (year != 0 && year <= 1920) || (card && card_year >= 1 && card_year <= 1920);
    if (!early)
      return 0;
    multiplier /= 2;
  }
  const POSITION_WEIGHTS& table = weights[p];
  int r[4], m[4];
  double w[4];
  for (int i = 0; i < 4; ++i) {
    const POSITION_TERM& t = table.terms[i];
    r[i] = rating_at(fielding, t.rating);
    m[i] = t.minimum;
    w[i] = range_and_arm_only ? t.range_arm : t.full;
  }
  if (p == 3) {
    for (int i : {0, 2})
      if (r[i] > 90)
        r[i] = 90 + static_cast<int>(std::round((r[i] - 90) * 0.25));
    if (height != 0)
      multiplier *= std::clamp(1 + (height - 190) * 0.02, 0.3, 1.5);
  }
  if (p == 2 && experience_counts && experience < 50)
    return 0;
  // A card-mode game without experience at the position needs no minimum
  // experience.
  const int minimum_experience = card && multiplier == 1.0 ? 0 : table.minimum_experience;
  int value = position_rating_formula(experience, minimum_experience, r, w, m, table.divisor, multiplier);
  if (p == 1) {
    if (value > 150)
      value = std::min((value + 150) / 2, 255);
    if (value > 0)
      return value;
    if (position == 1 || (position >= 11 && position <= 13))
      return 1;
  } else if (value > 0) {
    return std::min(value, 255);
  }
  return experience >= 200 ? 1 : 0;
}
