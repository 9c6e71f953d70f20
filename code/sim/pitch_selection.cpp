// Throwing a pitch: the count tables that fit each pitch to the plate
// appearance's drawn result, the orders, the batter's eye, the pitch type
// and speed, checked swings and the catcher's framing; and the one-time
// introductions of the players on the field.
#include "pitch_selection.h"

#include <algorithm>
#include <cmath>

#include "game_setup.h"
#include "game_steps.h"
#include "league.h"
#include "narration.h"
#include "player.h"
#include "random_numbers.h"

void (*PITCH_SELECTION_SERVICES::count_framing_attempt)(LEAGUE*, int) = nullptr;
void (*PITCH_SELECTION_SERVICES::queue_3d_pitch)(GAME*, const PITCH_RECORD*) = nullptr;
bool (*PITCH_SELECTION_SERVICES::wants_introductions)(const GAME*) = nullptr;
void (*PITCH_SELECTION_SERVICES::developer_tally)(GAME*, int, int) = nullptr;

namespace {

// ---- Count tables: per count (balls 0..3 x strikes 0..2) n and the bounds
// of ball, swinging strike, called strike, foul and the ending pitch; -1
// where the result cannot occur. Rows of 3-0 of the ball-in-play groups
// depend on the batter (see pitch_table_row).
struct TABLE_ENTRY {
  int n;
  int bound[5];
};
constexpr int X = -1;

constexpr TABLE_ENTRY strikeout_table[4][3] = {
    {{23491, {8181, 10986, 19930, 23491, X}}, {15275, {5716, 8751, 11529, 15275, X}}, {11165, {4893, 8143, 9412, 11165, X}}},
    {{8164, {2111, 3461, 6220, 8164, X}}, {11722, {3240, 5901, 8251, 11722, X}}, {16268, {5104, 11078, 13168, 16268, X}}},
    {{2105, {355, 664, 1573, 2105, X}}, {4977, {804, 2006, 2982, 4977, X}}, {11882, {2415, 7433, 9180, 11882, X}}},
    {{353, {X, 23, 327, 353, X}}, {1151, {X, 261, 640, 1151, X}}, {4719, {X, 2555, 3536, 4719, X}}},
};

constexpr TABLE_ENTRY walk_table[4][3] = {
    {{12362, {9239, 9633, 11586, 12362, X}}, {3122, {2422, 2602, 2820, 3122, X}}, {817, {700, X, X, 817, X}}},
    {{9239, {6686, 7151, 8339, 9239, X}}, {4975, {3707, 4050, 4413, 4975, X}}, {2464, {1968, X, X, 2464, X}}},
    {{6680, {4663, 4924, 6011, 6680, X}}, {5718, {4035, 4391, 4807, 5718, X}}, {4863, {3641, X, X, 4863, X}}},
    {{4624, {2788, 2828, 4509, 4624, X}}, {5818, {3944, 4240, 4864, 5818, X}}, {7584, {5438, X, X, 7584, X}}},
};

// The 3-0 entry (n = 0 here) is made by pitch_table_row.
constexpr TABLE_ENTRY out_table[4][3] = {
    {{83581, {34753, 39037, 59607, 67791, 83581}}, {33036, {14365, 16650, 19497, 23836, 33036}},
     {11503, {5665, X, X, 7699, 11503}}},
    {{34752, {10135, 12619, 19719, 24933, 34752}}, {29162, {9918, 12058, 14779, 19457, 29162}},
     {19285, {6932, X, X, 11015, 19285}}},
    {{10135, {1725, 2281, 5164, 6795, 10135}}, {14988, {3176, 4319, 5664, 8613, 14988}},
     {16338, {3996, X, X, 7968, 16338}}},
    {{0, {X, X, X, X, X}}, {4669, {X, 271, 985, 1962, 4669}}, {8193, {X, X, X, 2235, 8193}}},
};

constexpr TABLE_ENTRY hit_table[4][3] = {
    {{36533, {15615, 17458, 26469, 30023, 36533}}, {14408, {6485, 7430, 8610, 10517, 14408}},
     {4894, {2447, X, X, 3309, 4894}}},
    {{15615, {4707, 5749, 8876, 11311, 15615}}, {13089, {4555, 5522, 6670, 8734, 13089}},
     {8548, {3124, X, X, 5046, 8548}}},
    {{4707, {770, 1033, 2317, 3086, 4707}}, {6871, {1479, 1929, 2490, 3810, 6871}}, {7270, {1821, X, X, 3637, 7270}}},
    {{0, {X, X, X, X, X}}, {2138, {X, 119, 466, 917, 2138}}, {3820, {X, X, X, 1082, 3820}}},
};

constexpr TABLE_ENTRY hit_by_pitch_table[4][3] = {
    {{979, {282, 339, 632, 760, 979}}, {478, {145, 198, 245, 323, 478}}, {220, {65, X, X, 107, 220}}},
    {{282, {65, 92, 164, 226, 282}}, {306, {64, 104, 136, 202, 306}}, {257, {55, X, X, 109, 257}}},
    {{65, {10, X, 32, 48, 65}}, {102, {9, 23, 33, 75, 102}}, {166, {24, X, X, 69, 166}}},
    {{10, {X, X, 5, 6, 10}}, {15, {X, X, X, 5, 15}}, {44, {X, X, X, 15, 44}}},
};

PITCH_TABLE_ROW to_row(const TABLE_ENTRY& entry)
{
  PITCH_TABLE_ROW row;
  row.n = entry.n;
  for (int i = 0; i < 5; ++i)
    row.bound[i] = entry.bound[i];
  return row;
}

// Base speed (mph) and spread of velocity bands 0..20.
constexpr int band_base[21] = {70, 75, 79, 81, 82, 83, 84, 85, 86, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 100};
constexpr int band_spread[21] = {5, 5, 4, 3, 3, 3, 3, 3, 3, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

// Orders 6..10 send runners on a steal: the batter takes the pitch.
constexpr int32 OFFENSE_STEAL_ORDER_LAST = 10;

int percent() { return random_int_in_range(0, 99); }
bool one_in(int n) { return random_int_1_to_n(n) == 1; }
int non_negative_mod(int32 value, int m) { return ((value % m) + m) % m; }

bool two_strike_count(int strikes) { return strikes == 2; }
// 2-0, 3-0, 3-1 and 3-2: the pitcher must throw a strike.
bool hitters_count(int balls, int strikes) { return (balls == 2 && strikes == 0) || balls == 3; }

int engine_setting(const char* key)
{
  return GAME_STEP_SERVICES::engine_setting ? GAME_STEP_SERVICES::engine_setting(key) : 100;
}

bool card_mode() { return card_mode_game; }

// Counts a branch for the developer tools; never changes play.
void tally(GAME* game, int kind, int value)
{
  if (PITCH_SELECTION_SERVICES::developer_tally && GAME_SETUP_SERVICES::developer_tools &&
      GAME_SETUP_SERVICES::developer_tools())
    PITCH_SELECTION_SERVICES::developer_tally(game, kind, value);
}

int pitches_thrown(const GAME_PLAYER_STATE* state)
{
  return state && state->pitch_count < NO_PITCH_COUNT ? state->pitch_count : 0;
}

// The speed change of a pitch type from the pitcher's base speed v.
int speed_for_type(int type, int v, int32 second_random)
{
  int speed = v;
  switch (type) {
    case PITCH_FASTBALL:
      speed = percent() >= 50 ? v - random_int_in_range(1, 2) : v + random_int_in_range(-1, 2);
      break;
    case PITCH_SLIDER:
      speed = round_half_away(v * (0.88 + non_negative_mod(second_random, 6) / 100.0));
      break;
    case PITCH_CURVEBALL:
    case PITCH_SCREWBALL:
      speed = std::max(65, round_half_away(v * (0.72 + non_negative_mod(second_random, 8) / 100.0)));
      break;
    case PITCH_FORKBALL:
    case PITCH_SPLITTER:
      speed = round_half_away(v * (0.90 + non_negative_mod(second_random, 4) / 100.0));
      break;
    case PITCH_CHANGEUP:
    case PITCH_CIRCLECHANGE:
    case PITCH_KNUCKLECURVE:
      speed = round_half_away(v * (0.82 + non_negative_mod(second_random, 4) / 100.0));
      if (speed < 62)
        speed = 65;
      break;
    case PITCH_SINKER:
      speed = percent() < 50 ? v - random_int_in_range(1, 2) : v - random_int_in_range(2, 3);
      break;
    case PITCH_KNUCKLEBALL:
      speed = 64 + random_int_1_to_n(9);
      break;
    case PITCH_CUTTER:
      speed = percent() < 50 ? v - random_int_in_range(2, 3) : v - random_int_in_range(3, 4);
      break;
    default:
      break;
  }
  switch (type) {
    case PITCH_SLIDER:
    case PITCH_CURVEBALL:
    case PITCH_SCREWBALL:
    case PITCH_FORKBALL:
    case PITCH_SPLITTER:
    case PITCH_CHANGEUP:
    case PITCH_CIRCLECHANGE:
    case PITCH_KNUCKLECURVE:
      speed += percent() < 50 ? random_int_1_to_n(4) - 2 : random_int_1_to_n(2) - 1;
      break;
    default:
      break;
  }
  return speed;
}

}  // namespace

// ---- Tables

PITCH_TABLE_ROW pitch_table_row(int pa_result, int balls, int strikes, int power, int contact)
{
  if (balls < 0 || balls > 3 || strikes < 0 || strikes > 2)
    return PITCH_TABLE_ROW();
  switch (pa_result) {
    case PA_STRIKEOUT:
      return to_row(strikeout_table[balls][strikes]);
    case PA_WALK:
      return to_row(walk_table[balls][strikes]);
    case PA_OUT_IN_PLAY:
    case PA_GROUND_OUT:
    case PA_FLY_OUT:
      if (balls == 3 && strikes == 0) {
        PITCH_TABLE_ROW row;
        row.n = power > 139 ? 2000 : (power > 79 || contact >= 130 ? 1800 : 1433);
        row.bound[1] = 25;
        row.bound[2] = 1413;
        row.bound[3] = 1493;
        row.bound[4] = row.n;
        return row;
      }
      return to_row(out_table[balls][strikes]);
    case PA_SINGLE:
    case PA_DOUBLE:
    case PA_TRIPLE:
    case PA_HOME_RUN:
      if (balls == 3 && strikes == 0) {
        PITCH_TABLE_ROW row;
        row.n = power > 139 ? 870 : (power > 99 || contact >= 130 ? 770 : 659);
        row.bound[1] = 8;
        row.bound[2] = 619;
        row.bound[3] = 659;
        row.bound[4] = row.n;
        return row;
      }
      return to_row(hit_table[balls][strikes]);
    case PA_HIT_BY_PITCH:
    case PA_CATCHER_INTERFERENCE:
      return to_row(hit_by_pitch_table[balls][strikes]);
    default:
      return PITCH_TABLE_ROW();
  }
}

int pitch_result_from_row(const PITCH_TABLE_ROW& row, int d)
{
  for (int i = 0; i < 5; ++i)
    if (row.bound[i] >= 0 && d <= row.bound[i])
      return i;
  return -1;
}

// ---- Speed and repertoire

void pitch_speed_base(int velocity_band, int* base, int* spread)
{
  if (velocity_band > 20) {
    *base = 99;
    *spread = 5;
    return;
  }
  const int b = std::max(0, velocity_band);
  *base = band_base[b];
  *spread = band_spread[b];
}

PITCH_REPERTOIRE pitch_repertoire_of(const PLAYER* pitcher)
{
  PITCH_REPERTOIRE list;
  if (!pitcher)
    return list;
  const PITCH_RATINGS& pitches = pitcher->ratings.pitches;
  const int ground_fly = pitcher->ratings.pitching_misc.ground_fly;
  const bool has_fastball = pitches.fastball > 0;
  // The order of the game pitch list: the first rated pitch is the primary.
  int order[14];
  int k = 0;
  order[k++] = PITCH_KNUCKLEBALL;
  if (ground_fly >= 60)
    order[k++] = PITCH_SINKER;
  if (!has_fastball)
    order[k++] = PITCH_CUTTER;
  order[k++] = PITCH_FASTBALL;
  order[k++] = PITCH_CHANGEUP;
  order[k++] = PITCH_CURVEBALL;
  order[k++] = PITCH_SLIDER;
  order[k++] = PITCH_SPLITTER;
  if (ground_fly < 60)
    order[k++] = PITCH_SINKER;
  order[k++] = PITCH_SCREWBALL;
  order[k++] = PITCH_CIRCLECHANGE;
  order[k++] = PITCH_FORKBALL;
  if (has_fastball)
    order[k++] = PITCH_CUTTER;
  order[k++] = PITCH_KNUCKLECURVE;
  for (int i = 0; i < k && list.count < PITCH_TYPE_COUNT; ++i) {
    const int rating = pitches.get_pitch(order[i]);
    if (rating <= 0)
      continue;
    list.type[list.count] = order[i];
    list.rating[list.count] = rating;
    ++list.count;
  }
  return list;
}

int league_framing_impact(const LEAGUE* league)
{
  if (!league)
    return 0;
  const int impact =
      PA_RESULT_SERVICES::framing_impact ? PA_RESULT_SERVICES::framing_impact(league) : league->catcher_framing;
  return std::clamp(impact, 0, 10);
}

void install_pitch_selection() {}

// ---- GAME operations

int GAME::get_eye_index(const PLAYER* player) const
{
  if (!player || !league || league->avg_rating_eye <= 0)
    return 100;
  const int index = 100 * player->ratings.batting.eye / league->avg_rating_eye;
  return std::clamp(index, 10, 200);
}

void GAME::credit_framing(bool strike_gained)
{
  const float amount = strike_gained ? 0.135f : -0.135f;
  const GAME_SIDE* side = get_side(fielding_team);
  PLAYER* catcher = side ? side->defense_by_position[2] : nullptr;
  // The fielder's game line and the game's line of his position, as the
  // other fielding credits.
  const struct {
    PLAYER* player;
    int position;
  } credited[2] = {{catcher, 2}, {pitcher, 1}};
  for (const auto& c : credited) {
    if (!c.player)
      continue;
    if (GAME_PLAYER_STATE* state = find_player_state(c.player))
      if (BASIC_FIELDING_STATS* line = state->get_game_fielding(true))
        line->framing += amount;
    position_totals.fielding[c.position].framing += amount;
  }
}

void GAME::introduce_new_players()
{
  const bool wants_text = save_game_log || save_replay || generate_highlights ||
                          (PITCH_SELECTION_SERVICES::wants_introductions &&
                           PITCH_SELECTION_SERVICES::wants_introductions(this));
  if (quick_sim && !wants_text)
    return;
  // Marks a player introduced in a role; true when he was not yet.
  auto first_time = [this](const PLAYER* player, int role) {
    if (!player)
      return false;
    std::vector<int32>& ids = introduced_players[role];
    if (std::find(ids.begin(), ids.end(), player->id) != ids.end())
      return false;
    ids.push_back(player->id);
    return true;
  };
  if (!game_intro_done) {
    game_intro_done = 1;
    narrate(this, PLAY_EVENT_GAME_INTRO);
  }
  if (first_time(pitcher, 1))
    narrate(this, PLAY_EVENT_NEW_PITCHER);
  const GAME_SIDE* side = get_side(fielding_team);
  for (int position = 2; position <= 9 && side; ++position)
    if (first_time(side->defense_by_position[position], 2))
      narrate(this, PLAY_EVENT_NEW_FIELDER, position);
  for (int base = 0; base < 3; ++base)
    if (first_time(runners[base], 0))
      narrate(this, PLAY_EVENT_NEW_BATTER_OR_RUNNER, base + 1);
  if (first_time(batter, 0))
    narrate(this, PLAY_EVENT_NEW_BATTER_OR_RUNNER, 0);
}

void GAME::throw_pitch()
{
  pitch_location_class = LOCATION_CLASS_NONE;
  give_up_pitch = 0;

  // 1. Nobody to throw or to bat: a called strike down the middle.
  if (!batter || !pitcher) {
    pitch_result = PITCH_RESULT_CALLED_STRIKE;
    PITCH_RECORD* record = start_new_pitch();
    set_pitch_result(*record, PITCH_RESULT_CALLED_STRIKE);
    return;
  }

  // 2. Flags of the pitch.
  edge_pitch = 0;
  framing_changed = 0;
  checked_swing = 0;
  exit_velocity = 0;
  const int eye = get_eye_index(batter);
  const int b = std::clamp<int>(balls, 0, 3);
  const int s = std::clamp<int>(strikes, 0, 2);
  const bool runner_going_now = runner_going[0] || runner_going[1] || runner_going[2];
  const BATTING_RATINGS& bat = batter->ratings.batting;
  const PITCHING_RATINGS& arm = pitcher->ratings.pitching;
  const int control = arm.control;
  GAME_PLAYER_STATE* mound_state = find_player_state(pitcher);
  const int thrown = pitches_thrown(mound_state);
  const int limit = mound_state ? mound_state->energy : 0;
  // A result that was never drawn is drawn now, so that the pitch can fit one.
  if (pa_result < PA_STRIKEOUT || pa_result > PA_CATCHER_INTERFERENCE)
    pa_result = decide_pa_result(false, 0);

  // 3. The intentional walk: granted without pitches from 2017 on.
  const bool walk_order = defense_order == DEFENSE_INTENTIONAL_WALK;
  if (walk_order && league && league->historical_year >= STEP_AUTOMATIC_WALK_SEASON) {
    pitch_result = PITCH_RESULT_PA_ENDS;
    pa_result = PA_WALK;
    if (view_3d && PITCH_SELECTION_SERVICES::queue_3d_pitch)
      PITCH_SELECTION_SERVICES::queue_3d_pitch(this, nullptr);
    return;
  }
  PITCH_RECORD& pitch = *start_new_pitch();

  // 4. The outcome from the count table of the result.
  int result = PITCH_RESULT_BALL;
  if (walk_order) {
    result = PITCH_RESULT_BALL;
  } else if ((pa_result == PA_HIT_BY_PITCH || pa_result == PA_CATCHER_INTERFERENCE) &&
             defense_order == DEFENSE_HIT_BATTER) {
    result = PITCH_RESULT_PA_ENDS;
  } else {
    const PITCH_TABLE_ROW row = pitch_table_row(pa_result, b, s, bat.power, bat.contact);
    const int d = random_int_1_to_n(row.n);
    result = pitch_result_from_row(row, d);
    if (result < 0)
      result = PITCH_RESULT_BALL;
  }

  // 5. A tired pitcher in a blowout gives in.
  const int runs_allowed = pitcher->current_game_pitching_line ? pitcher->current_game_pitching_line->r : 0;
  if (thrown > limit && runs_allowed > 5 && lead_at_least(7) && pa_result != PA_STRIKEOUT && pa_result != PA_WALK &&
      percent() < 50) {
    result = PITCH_RESULT_PA_ENDS;
    give_up_pitch = 1;
  }

  // 6. The kind of strikeout, and the batter's eye.
  if (walk_order || pa_result == PA_STRIKEOUT || pa_result == PA_WALK) {
    if (pa_result == PA_STRIKEOUT && s == 2 &&
        (result == PITCH_RESULT_SWINGING_STRIKE || result == PITCH_RESULT_CALLED_STRIKE) && one_in(3)) {
      int on_base = 0;
      for (PLAYER* runner : runners)
        on_base += runner ? 1 : 0;
      result = random_chance(10000, 7700 + 100 * on_base - eye, 100) ? PITCH_RESULT_SWINGING_STRIKE
                                                                     : PITCH_RESULT_CALLED_STRIKE;
      tally(this, PITCH_TALLY_STRIKEOUT_KIND, result);
    }
  } else if (!(b == 3 && s == 2)) {
    if (result == PITCH_RESULT_PA_ENDS && eye > 100) {
      if (random_int_1_to_n(170) <= eye - 100) {
        if (b == 3) {
          const int d = random_int_1_to_n(1500);
          result = d <= 271 ? PITCH_RESULT_SWINGING_STRIKE
                            : (d <= 985 ? PITCH_RESULT_CALLED_STRIKE : PITCH_RESULT_FOUL);
        } else if (s == 2) {
          result = random_int_1_to_n(7699) <= 5665 ? PITCH_RESULT_BALL : PITCH_RESULT_FOUL;
        } else {
          result = PITCH_RESULT_FOUL;
        }
      }
    } else if (eye < 100 && result != PITCH_RESULT_PA_ENDS) {
      if (random_int_1_to_n(100) > eye && one_in(6))
        result = PITCH_RESULT_PA_ENDS;
    }
  }

  // 7. The orders. An intentional ball is never swung at, whatever the
  // batting side ordered.
  if (walk_order) {
    result = PITCH_RESULT_BALL;
    pa_result = PA_WALK;
  } else if (offense_order == OFFENSE_HIT_AND_RUN) {
    int t = bat.strikeouts + 2 * bat.contact - arm.stuff + (result == PITCH_RESULT_BALL ? -50 : 150);
    if (defense_order == DEFENSE_PITCH_OUT)
      t = 0;
    if (random_int_1_to_n(600) < t) {
      result = PITCH_RESULT_PA_ENDS;
      if (pa_result < PA_OUT_IN_PLAY || pa_result > PA_HOME_RUN)
        pa_result = random_chance(2500, t, engine_setting("GAME_HIT_RUN_SUCCESS")) ? PA_SINGLE : PA_OUT_IN_PLAY;
    } else {
      if (defense_order == DEFENSE_PITCH_OUT)
        result = PITCH_RESULT_SWINGING_STRIKE;
      else if (random_int_1_to_n(bat.strikeouts + bat.contact) <= 50 && !one_in(5))
        result = PITCH_RESULT_SWINGING_STRIKE;
      else
        result = PITCH_RESULT_FOUL;
      if (result == PITCH_RESULT_SWINGING_STRIKE && s == 2)
        pa_result = PA_STRIKEOUT;
    }
  } else if (defense_order == DEFENSE_PITCH_OUT) {
    result = PITCH_RESULT_BALL;
    tally(this, PITCH_TALLY_PITCH_OUT_BALL, 0);
    if (b == 3)
      pa_result = PA_WALK;
  } else if (offense_order == OFFENSE_TAKE_PITCH ||
             (offense_order >= OFFENSE_STEAL_SECOND && offense_order <= OFFENSE_STEAL_ORDER_LAST)) {
    if (result == PITCH_RESULT_SWINGING_STRIKE) {
      result = PITCH_RESULT_CALLED_STRIKE;
    } else if (result == PITCH_RESULT_FOUL ||
               (result == PITCH_RESULT_PA_ENDS && pa_result != PA_HIT_BY_PITCH)) {
      result = random_int_1_to_n(1000) <= 2 * control + 400 ? PITCH_RESULT_CALLED_STRIKE : PITCH_RESULT_BALL;
    }
    if (result == PITCH_RESULT_CALLED_STRIKE && s == 2)
      pa_result = PA_STRIKEOUT;
    if (result == PITCH_RESULT_BALL && b == 3)
      pa_result = PA_WALK;
  }

  // 8. The count ends: ball four only for the walk, strike three only for
  // the strikeout; otherwise the plate appearance ends with its result.
  if (b == 3 && result == PITCH_RESULT_BALL && pa_result != PA_WALK)
    result = PITCH_RESULT_PA_ENDS;
  if (s == 2 && (result == PITCH_RESULT_SWINGING_STRIKE || result == PITCH_RESULT_CALLED_STRIKE) &&
      pa_result != PA_STRIKEOUT)
    result = PITCH_RESULT_PA_ENDS;
  pitch_result = result;

  // 9. Location class (or a fixed place).
  int location = LOCATION_CLASS_NONE;
  const bool ends = result == PITCH_RESULT_PA_ENDS;
  if (walk_order || defense_order == DEFENSE_PITCH_OUT) {
    set_pitch_cell(pitch, batter_bats_left ? 0 : 6, 7);
    edge_pitch = place_pitch_in_cell(pitch, true) ? 1 : 0;
    if (runner_going_now)
      edge_pitch = 0;
  } else if (b == 3 && s == 0 && defense_order != DEFENSE_PITCH_AROUND && result != PITCH_RESULT_BALL &&
             !(ends && pa_result == PA_HIT_BY_PITCH)) {
    // A 3-0 strike comes down the middle (a pitch that hits the batter
    // still goes to his side, below).
    set_pitch_cell(pitch, 3, 4);
    edge_pitch = place_pitch_in_cell(pitch, false) ? 1 : 0;
    if (runner_going_now)
      edge_pitch = 0;
  } else {
    const int g = random_int_1_to_n(100);
    if (result == PITCH_RESULT_FOUL || (ends && pa_result >= PA_SINGLE && pa_result <= PA_TRIPLE)) {
      location = g <= 1 ? 0 : g <= 5 ? 1 : g <= 14 ? 2 : (g < 90 - (200 - control) / 7 ? 3 : 4);
    } else if (ends && pa_result == PA_HOME_RUN) {
      location = g < 6 ? 1 : g < 15 ? 2 : (g < 60 - (200 - control) / 10 ? 3 : 4);
    } else if (ends && pa_result == PA_HIT_BY_PITCH) {
      location = 0;
    } else if (defense_order == DEFENSE_PITCH_TO_CONTACT) {
      if (result == PITCH_RESULT_BALL)
        location = g < control / 7 + 50 ? 2 : 1;
      else
        location = one_in(3) ? 3 : 4;
    } else if (result == PITCH_RESULT_BALL) {
      const int f = std::max(thrown - limit, -5);
      const bool two = two_strike_count(s);
      if (g < (200 - control) / 10 + f + (two ? 25 : 9))
        location = 0;
      else if (g < (200 - control) / 4 + (two ? f + 50 : 2 * f + 35))
        location = 1;
      else
        location = 2;
    } else if (result == PITCH_RESULT_CALLED_STRIKE) {
      if (hitters_count(b, s))
        location = g < 60 ? 3 : 4;
      else
        location = g > 79 && (s < 2 || one_in(20)) ? 4 : 3;
    } else {
      // Swinging strike or another ending.
      location = g < 4 ? 0 : g <= 9 ? 1 : g <= 44 ? 2 : (g < 80 ? 3 : 4);
    }
  }
  pitch_location_class = location;

  // 10. Pitch type and speed.
  int type = PITCH_FASTBALL;
  const PITCH_REPERTOIRE repertoire = pitch_repertoire_of(pitcher);
  const int velocity = pitcher->ratings.pitching_misc.velocity;
  const bool starter_role = is_handled_as_starter(pitcher);
  if (walk_order || defense_order == DEFENSE_PITCH_OUT || repertoire.count == 0) {
    type = PITCH_FASTBALL;
  } else if (repertoire.count == 1) {
    type = repertoire.type[0];
  } else {
    const double w0 = repertoire.rating[0];
    const bool squeeze = hitters_count(b, s) || s == 2;
    double weights[PITCH_TYPE_COUNT] = {};
    double sum = 0.0;
    for (int i = 1; i < repertoire.count; ++i) {
      double w = repertoire.rating[i];
      if (squeeze && w < w0 / 2)
        w = w * w / w0;
      weights[i] = w;
      sum += w;
    }
    int p = static_cast<int>(100.0 * 3.0 * w0 / (3.0 * w0 + sum));
    if (p <= 0)
      p = 50;
    if (pitcher->ratings.pitches.knuckleball > 0 && non_negative_mod(pitcher->random_numbers[0], 3) != 1) {
      p = 75;
    } else {
      p += round_half_away(velocity / 4.0);
      if (starter_role)
        p = static_cast<int>(p * 0.9);
    }
    if (hitters_count(b, s))
      p += 20;
    if (s == 2)
      p -= 15;
    p = std::clamp(p, 20, 95);
    if (random_int_1_to_n(100) <= p) {
      type = repertoire.type[0];
    } else if (repertoire.count == 2) {
      type = repertoire.type[1];
    } else {
      const int r = random_int_1_to_n(static_cast<int>(sum));
      type = PITCH_FASTBALL;
      double running = 0.0;
      for (int i = 1; i < repertoire.count; ++i) {
        running = std::trunc(running + weights[i]);
        if (running >= r) {
          type = repertoire.type[i];
          break;
        }
      }
    }
  }
  set_pitch_type(pitch, type);

  int base = 0, spread = 0;
  pitch_speed_base(velocity, &base, &spread);
  int v = base + random_int_1_to_n(spread);
  if (v > 97 && percent() < 50)
    v -= 2;
  if (percent() < 50) {
    int usable = mound_state ? mound_state->game_values_b[2] : 0;
    if (usable <= 0)
      usable = repertoire.count;  // not stored at set-up: the rated pitches
    if (starter_role && usable != 4)
      v = round_half_away(v * (0.97 - 0.02 * (4 - usable)));
    else if (!starter_role && usable >= 3)
      v = round_half_away(v * (1.0 + 0.02 * (usable - 2)));
  }
  if (v > 100 && !one_in(20))
    v = 100;
  const int fresh_limit = round_half_away(0.85 * limit);
  if (thrown > fresh_limit)
    v = v - 1 - (thrown - fresh_limit) / 5;
  if (give_up_pitch)
    v -= 5;
  v = speed_for_type(type, v, pitcher->random_numbers[1]);
  set_pitch_speed(pitch, std::clamp(v, 0, 255));

  // 11. Location and the strike flag.
  if (location != LOCATION_CLASS_NONE)
    choose_pitch_cell(location);
  set_pitch_strike(pitch, result == PITCH_RESULT_SWINGING_STRIKE || result == PITCH_RESULT_CALLED_STRIKE ||
                              result == PITCH_RESULT_FOUL);
  set_pitch_result(pitch, result);

  // 12. Checked swing.
  if ((result < PITCH_RESULT_PA_ENDS || pa_result == PA_STRIKEOUT || pa_result == PA_WALK) && !runner_going_now &&
      !walk_order) {
    const int column = pitch_column_of(pitch);
    int n = (pitch_is_strike(pitch) ? 50 : -50) - batter->ratings.batting_talent_2.eye / 4 + 225;
    if (s != 2)
      n += 25;
    const bool own_half = batter_bats_left ? column > 3 : column < 3;
    n += own_half ? 25 : -25;
    n += (location == LOCATION_EDGE_OUTSIDE || location == LOCATION_EDGE_INSIDE) ? -50 : 50;
    checked_swing = random_int_1_to_n(std::max(100, n)) < 11 ? 1 : 0;
  }

  // 13. Framing: the catcher may sway the call of a taken pitch on the edge.
  const GAME_SIDE* fielding = get_side(fielding_team);
  PLAYER* catcher = fielding ? fielding->defense_by_position[2] : nullptr;
  const int impact = league_framing_impact(league);
  if (!checked_swing && !edge_pitch && catcher &&
      (result == PITCH_RESULT_BALL || result == PITCH_RESULT_CALLED_STRIKE) &&
      (location == LOCATION_EDGE_OUTSIDE || location == LOCATION_EDGE_INSIDE) && impact != 0) {
    const double p = called_strike_probability(pitch);
    double x = 0.0;
    if (location == LOCATION_EDGE_OUTSIDE) {
      const double modifier = league ? league->position_range_modifiers[0] : 1.0;
      x = (modifier < 0.5 ? 0.25 : std::min(modifier, 2.0) / 2.0) * (p < 0.5 ? (p + 0.5) / 2.0 : p);
    } else {
      x = 1.0 - (p > 0.5 ? (p + 0.5) / 2.0 : p);
    }
    const bool cards = card_mode();
    int w = std::max(1, round_half_away((100 - engine_setting("GAME_FRAMING_INFLUENCE")) / 100.0 * 1000.0 + 1000.0));
    if (!cards && league && league->league_level > LEAGUE_LEVEL_MAJOR)
      w *= 2;
    if (random_int_1_to_n(1000) < impact * x * 125.0) {
      tally(this, PITCH_TALLY_FRAMING_TRY, location);
      if (simulated_copy && league && PITCH_SELECTION_SERVICES::count_framing_attempt) {
        LEAGUE_LOCK lock(league);
        PITCH_SELECTION_SERVICES::count_framing_attempt(league, location);
      }
      // The catcher against the league's reference: his in-game rating at
      // catcher when the game has rated him, else his stored one.
      GAME_PLAYER_STATE* catcher_state = find_player_state(catcher);
      int strength = catcher->value.defensive_value[2];
      if (catcher_state &&
          std::any_of(std::begin(catcher_state->position_ratings), std::end(catcher_state->position_ratings),
                      [](int16 r) { return r != 0; }))
        strength = catcher_state->position_ratings[2];
      const int average = league ? league->avg_rating_fielding[2] : 0;
      int a = average - 110;
      if (a < 0)
        a /= 2;
      int reference = a / 2 + 110;
      bool scale_fatigue = true;
      if (cards) {
        if (a <= 74)
          a = (a + 75) / 2;
        reference = 2 * (a / 2) + 110;
        if (strength >= a + 50) {
          // strong enough: kept as it is
        } else if (strength == 0) {
          strength = -200;
          scale_fatigue = false;
        } else if (strength < a / 4 + 10) {
          strength = -75 - 10 * (a / 4 + 10 - strength);
        } else if (strength < a / 2 + 25) {
          strength = -5 * (a / 2 + 25 - strength);
        } else {
          strength = 2 * strength - a - 50;
        }
      }
      const int rested = catcher_state ? catcher_state->condition_now : 100;
      if (scale_fatigue && rested < 90 && strength > 0) {
        strength = strength * rested / 90;
        if (rested < 50) {
          strength = strength * rested / 50;
          if (cards)
            strength += 2 * rested - 100;
        }
      }
      int q = 0;
      if (average > 0) {
        reference = (reference + average) / 2;
        q = (reference - average) / 3;
      }
      const int window = static_cast<int>(0.65 * w);
      if (result == PITCH_RESULT_CALLED_STRIKE) {
        const int first = cards ? random_int_1_to_n(std::max(q, 0) + 50) : random_int_1_to_n(50);
        if (first <= impact || random_int_1_to_n(window) < reference - strength + 250) {
          result = PITCH_RESULT_BALL;
          set_pitch_strike(pitch, false);
          set_pitch_result(pitch, PITCH_RESULT_BALL);
          framing_changed = 1;
          credit_framing(false);
          tally(this, PITCH_TALLY_FRAMING_CHANGE, 0);
          pa_result = b == 3 ? PA_WALK : decide_pa_result(false, -1);
        }
      } else if (random_int_1_to_n(50) <= impact || random_int_1_to_n(window) < strength - reference + 250) {
        result = PITCH_RESULT_CALLED_STRIKE;
        set_pitch_strike(pitch, true);
        set_pitch_result(pitch, PITCH_RESULT_CALLED_STRIKE);
        framing_changed = 1;
        credit_framing(true);
        tally(this, PITCH_TALLY_FRAMING_CHANGE, 1);
        pa_result = s == 2 ? PA_STRIKEOUT : decide_pa_result(false, 1);
      }
      pitch_result = result;
    }
  }

  // 14. Counted, and shown.
  ++half_inning_pitches;
  if (view_3d && PITCH_SELECTION_SERVICES::queue_3d_pitch)
    PITCH_SELECTION_SERVICES::queue_3d_pitch(this, &pitch);
}
