// The drawing of a plate appearance's result.
#include "pa_result.h"

#include <algorithm>
#include <cmath>

#include "batting_stats.h"
#include "game.h"
#include "game_setup.h"
#include "league.h"
#include "pa_ratings.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "stats_context.h"

namespace {

constexpr int kCardTournamentLevel = 12;
constexpr int kOrderPitchAround = 2;
constexpr int kOrderPitchToContact = 3;
constexpr int kOrderHitBatter = 9;
constexpr double kSameSideFactor = static_cast<double>(1.025f);
constexpr double kSameSideStrikeouts = 0.9259259104728699;

bool default_auto_engine(const LEAGUE* league)
{
  return league && league->auto_in_game_engine != 0;
}

bool default_auto_calc(const LEAGUE* league)
{
  return league && league->auto_calc_modifiers != 0;
}

int default_framing_impact(const LEAGUE* league)
{
  return league ? league->catcher_framing : 0;
}

int default_pitcher_babip_rating(const PLAYER* pitcher, int, bool talent)
{
  if (!pitcher)
    return 0;
  if (pitcher->ratings.pitching_ratings_babip != 0)
    return pitcher->ratings.pitching_ratings_babip;
  const PITCHING_RATINGS& set = talent ? pitcher->ratings.pitching_talent : pitcher->ratings.pitching;
  return pitcher->calc_expected_babip(set.stuff, set.control, set.movement,
                                      pitcher->ratings.pitches.get_pitch(PITCH_KNUCKLEBALL));
}

bool default_warmup_rule(const GAME* game, int)
{
  return game && game->game_settings.pitcher_warmup_rule != 0;
}

int default_fatigue_stage(const GAME* game, PLAYER* pitcher)
{
  return game ? static_cast<int>(game->get_pitcher_fatigue_level(pitcher, false)) : 0;
}

bool default_park_factors(const PARK*, PARK_FACTORS*)
{
  return false;
}

int default_park_import_value(const PARK*)
{
  return 0;
}

int truncate_chance(int chance, double modifier)
{
  const double v = chance * modifier;
  if (!std::isfinite(v))
    return 0;
  return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9));
}

}  // namespace

bool (*PA_RESULT_SERVICES::auto_engine)(const LEAGUE*) = default_auto_engine;
bool (*PA_RESULT_SERVICES::auto_calc)(const LEAGUE*) = default_auto_calc;
int (*PA_RESULT_SERVICES::framing_impact)(const LEAGUE*) = default_framing_impact;
int (*PA_RESULT_SERVICES::pitcher_babip_rating)(const PLAYER*, int, bool) = default_pitcher_babip_rating;
bool (*PA_RESULT_SERVICES::warmup_rule)(const GAME*, int) = default_warmup_rule;
int (*PA_RESULT_SERVICES::fatigue_stage)(const GAME*, PLAYER*) = default_fatigue_stage;
bool (*PA_RESULT_SERVICES::park_factors)(const PARK*, PARK_FACTORS*) = default_park_factors;
int (*PA_RESULT_SERVICES::park_import_value)(const PARK*) = default_park_import_value;

int blend_event_rate(bool old_rules, double b, double c, double d)
{
  if (d == 0.0 || b == 0.0 || c == 0.0)
    return 0;
  if (b >= 1.0 || c >= 1.0)
    return 100000;
  const double root2 = std::sqrt(2.0);
  double f;
  if (2.0 * d <= 0.0 || b + c < 0.0) {
    f = root2;
  } else if (b + c > 2.0 * d) {
    f = 1.0;
  } else {
    const double g = static_cast<float>((b + c) / (2.0 * d));
    f = (1.0 - g) * root2 + g;
  }
  const double additive = d + ((b - d) + (c - d)) / f;
  const double odds = (b * c / d) / ((1.0 - b) * (1.0 - c) / (1.0 - d) + b * c / d);
  double w = std::min(std::fabs(c - d) / std::max(c, d), std::fabs(b - d) / std::max(b, d));
  w = std::clamp(w, 0.05, 0.65);
  if (old_rules)
    w /= 2.0;
  w = static_cast<float>(w);
  const double p = pa_round((additive * (1.0 - w) + odds * w) * 100000.0);
  if (!(p > 0.0))
    return 1;
  if (p > 99999.0)
    return 99999;
  return static_cast<int>(p);
}

PA_RESULT_PROBABILITIES pa_result_probabilities(const PA_CHANCES& c)
{
  PA_RESULT_PROBABILITIES out;
  // The first draw's bands in order; a band past 100,000 is cut off.
  double left = 1.0;
  auto band = [&left](int chance) {
    const double p = std::min(left, std::max(0, chance) / 100000.0);
    left -= p;
    return p;
  };
  out.p[PA_WALK] = band(c.walk);
  out.p[PA_HIT_BY_PITCH] = band(c.hit_by_pitch);
  out.p[PA_STRIKEOUT] = band(c.strikeout);
  out.p[PA_HOME_RUN] = band(c.home_run);
  const double hit = std::clamp(c.hit_in_play / 100000.0, 0.0, 1.0);
  out.p[PA_OUT_IN_PLAY] = left * (1.0 - hit);
  const double hits = left * hit;
  const double dbl = std::clamp(c.double_per_hit / 100000.0, 0.0, 1.0);
  const double tpl = std::clamp(c.triple_per_hit / 100000.0, 0.0, 1.0 - dbl);
  out.p[PA_DOUBLE] = hits * dbl;
  out.p[PA_TRIPLE] = hits * tpl;
  out.p[PA_SINGLE] = hits * (1.0 - dbl - tpl);
  return out;
}

int draw_pa_result(const PA_CHANCES& c, bool* ball_in_play, bool* hit_in_play)
{
  if (ball_in_play)
    *ball_in_play = false;
  if (hit_in_play)
    *hit_in_play = false;
  const int r = random_int_in_range(1, 100000);
  int64 edge = c.walk;
  if (r <= edge)
    return PA_WALK;
  edge += c.hit_by_pitch;
  if (r <= edge)
    return PA_HIT_BY_PITCH;
  edge += c.strikeout;
  if (r <= edge)
    return PA_STRIKEOUT;
  edge += c.home_run;
  if (r <= edge)
    return PA_HOME_RUN;
  if (ball_in_play)
    *ball_in_play = true;
  const int r2 = random_int_in_range(1, 100000);
  if (r2 > c.hit_in_play)
    return PA_OUT_IN_PLAY;
  if (hit_in_play)
    *hit_in_play = true;
  const int r3 = random_int_in_range(1, 100000);
  if (r3 <= c.double_per_hit)
    return PA_DOUBLE;
  if (r3 <= static_cast<int64>(c.double_per_hit) + c.triple_per_hit)
    return PA_TRIPLE;
  return PA_SINGLE;
}

int adjust_walk_off_hit(int code, bool home_batting, int inning, int a, int h, int n, bool runner_on_third)
{
  if (code != PA_DOUBLE && code != PA_TRIPLE)
    return code;
  if (!home_batting || inning < 9)
    return code;
  const bool single = a - h - n < -1 || (runner_on_third && a == h);
  if (single)
    return PA_SINGLE;
  if (code == PA_DOUBLE)
    return PA_DOUBLE;
  return (n > 0 && a - h < n) ? PA_DOUBLE : PA_TRIPLE;
}

bool GAME::compute_pa_chances(bool count_adjusted, int framing_shift, PA_CHANCES* out)
{
  if (!batter || !pitcher || !out)
    return false;
  *out = PA_CHANCES();
  prepare_pa_ratings();

  const PA_PLAYER_VALUES bv = PA_RATING_SERVICES::player_values(this, batter);
  const PA_PLAYER_VALUES pv = PA_RATING_SERVICES::player_values(this, pitcher);
  const LEAGUE* lg = league;
  const bool card = GAME_SETUP_SERVICES::card_mode();
  const bool card_t = card && lg && lg->league_level == kCardTournamentLevel;
  const bool feeding = lg && lg->feeding_league_id != 0;
  const bool historical = lg && lg->historical_league != 0;
  const int year = lg ? lg->historical_year : 2023;
  const bool old_rules = historical && year < 2023;
  const bool auto_engine = lg && PA_RESULT_SERVICES::auto_engine(lg);
  const bool starter = pa_starter_role(pv);
  const LEAGUE_ENVIRONMENT& env = environment;
  const int bat_side = batting_team == 1 ? 1 : 0;
  const int field_side = 1 - bat_side;
  const int inning = get_inning();

  // Rates of the day's ratings.
  BATTING_RATES& B = pa_batter_rates;
  PITCHING_RATES& P = pa_pitcher_rates;
  const RATE_PLAYER_TRAITS traits = batter->get_rate_traits();
  batting_ratings_to_rates(&B, pa_batter_ratings, 550, &traits);
  const int babip_rating = PA_RESULT_SERVICES::pitcher_babip_rating(pitcher, batter->bats, feeding);
  pitching_ratings_to_rates(&P, pa_pitcher_ratings, std::clamp(babip_rating, 0, 255),
                            pitcher->ratings.pitching_misc.ground_fly);

  // A running injury turns triples into doubles.
  if (bv.running_injury > 0) {
    const double moved = 0.2 * bv.running_injury * B.t;
    B.d += moved;
    B.t -= moved;
  }

  // Home-run caps of historical leagues (only against a measured league rate).
  const double H = env.home_run_rate * 550.0;
  if (H > 0.0) {
    if (historical && P.hr > 1.5 * H && starter && pv.has_historical_id) {
      P.hr = 1.5 * H;
    } else if (!auto_engine && old_rules &&
               (PA_RESULT_SERVICES::auto_calc(lg) || PA_RESULT_SERVICES::fatigue_stage(this, pitcher) < 3)) {
      P.hr = std::min(P.hr, (starter ? 2.0 : 2.5) * H);
    }
  }

  // League level.
  if (auto_engine && !card_t) {
    const int L = std::min<int>(lg->league_level, 6);
    if (L >= 2)
      B.hr += L / 2;
    if (L >= 3) {
      B.bb += 2 * L - 2;
      B.babip += 0.003 * (L - 1);
      P.k += 5 * L - 5;
    }
    if (lg->league_level > 5) {
      B.babip += 0.02;
      B.bb += 7;
    }
  }

  // Park.
  if (park) {
    PARK_FACTORS pf;
    const bool gated = card_t && PA_RESULT_SERVICES::park_import_value(park) < 2;
    if (!gated && PA_RESULT_SERVICES::park_factors(park, &pf) && pf.avg_l > 0 && pf.avg_r > 0 && pf.hr_l > 0 &&
        pf.hr_r > 0)
      B.apply_park_factors(pf, batter_bats_left != 0);
  }

  // BABIP from the counts.
  if (P.ab == 0)
    P.ab = 550.0;
  const double p_den = P.ab - P.k - P.hr;
  P.babip = p_den > 0 ? (P.h - P.hr) / p_den : 0.0;
  B.calc_babip();

  // Per-event rates.
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  const double Db = B.pa - B.bb - B.hp + 0.1 * B.ab;
  const double Dp = P.bf - P.bb - P.hp + 0.1 * P.ab;
  PA_EVENT_RATES b;
  b.walk = ratio(B.bb, B.pa);
  b.strikeout = ratio(B.k, Db);
  b.home_run = ratio(B.hr, Db);
  b.hit_by_pitch = ratio(B.hp, Db);
  b.babip = B.babip;
  const double l2 = env.double_share;
  b.doubles_per_hit = ratio(B.d, B.h);
  if (b.doubles_per_hit > 2.0 * l2)
    b.doubles_per_hit = std::min((b.doubles_per_hit + 2.0 * l2) / 2.0, 3.0 * l2);
  b.triples_per_hit = ratio(B.t, B.h);
  PA_EVENT_RATES p;
  p.walk = ratio(P.bb, P.bf);
  p.strikeout = ratio(P.k, Dp);
  p.home_run = ratio(P.hr, Dp);
  p.hit_by_pitch = ratio(P.hp, Dp);
  p.babip = P.babip;

  // Pitcher fatigue.
  double F = 1.0;
  {
    int limit = pv.pitch_limit;
    const int rest = pv.rest_level;
    const int pitches = pv.pitches_thrown;
    if (rest < 35 || limit < 2 || (pitches >= 10 && pitches > limit)) {
      if (rest >= 35) {
        if (limit <= 10)
          limit = 10;
      } else if (limit <= 0) {
        limit = 1;
      }
      if (limit != pv.pitch_limit)
        if (GAME_PLAYER_STATE* state = find_player_state(pitcher))
          state->energy = static_cast<int16>(limit);
      double T = std::max(1.0, static_cast<double>(pitches) / limit);
      const int stage = PA_RESULT_SERVICES::fatigue_stage(this, pitcher);
      if (stage > 5)
        T += (stage - 5) / 2.0;
      if (!card_t)
        T = (std::min(T, 3.0) + 1.0) / 2.0;
      const int lead = std::abs(get_runs(0) - get_runs(1));
      if (lead >= 20)
        T = 1.25;
      else if (lead >= 10)
        T = (T + 1.0) / 2.0;
      else if (rest < 35 && T < 1.35)
        T = 1.0 + (36 - rest) / 100.0;
      const int type = scheduled_game ? static_cast<int>(scheduled_game->game_type) : static_cast<int>(GT_REGULAR);
      if (type == GT_EXHIBITION || type == GT_SPRING || type == GT_ALLSTAR || type == GT_HR_DERBY ||
          type == GT_PROSPECTS)
        T = (T + 3.0) / 4.0;
      F = card_t ? 1.25 : 1.0;
      p.home_run = std::min(0.25 * F, p.home_run * T + env.home_run_rate / 5.0);
      p.walk = std::min(0.3 * F, p.walk * T + env.walk_rate / 5.0);
      p.strikeout /= T;
      p.babip = std::min(0.5 * F, p.babip * (T + 1.0) / 2.0);
      b.babip *= (T + 1.0) / 2.0;
      b.home_run *= (T + 1.0) / 2.0;
    }
  }

  // Card mode: a tired starter.
  if (card && starter && pv.rest_level <= 89)
    p.babip *= 1.0 + (90 - pv.rest_level) / 90.0 * 0.25;

  // Home field.
  if (!card_t) {
    if (bat_side == 1) {
      b.babip *= 1.02;
      b.home_run *= 1.02;
      b.walk *= 1.03;
      b.strikeout *= 0.97;
      p.strikeout *= 0.97;
    } else {
      b.babip *= 0.98;
      b.home_run *= 0.98;
      b.walk *= 0.97;
      b.strikeout *= 1.04;
      p.strikeout *= 1.04;
    }
  }

  // A reliever who has not warmed up.
  if (game_settings.pitcher_warmup_rule && !pv.warmed_up && PA_RESULT_SERVICES::warmup_rule(this, field_side) &&
      !quick_sim) {
    b.home_run *= 1.3;
    b.walk *= 1.75;
    b.strikeout *= 0.6;
  }

  // The fielding team's order.
  if (defense_order == kOrderPitchToContact) {
    b.hit_by_pitch *= 0.25;
    b.walk *= 0.25;
    b.strikeout *= 0.25;
    b.babip *= 1.15;
    b.home_run *= 1.15;
  } else if (defense_order == kOrderPitchAround) {
    b.walk *= 2.5;
    b.strikeout *= 1.1;
    b.babip *= 0.95;
    b.home_run *= 0.8;
  }

  // A batter hot in this game.
  if (defense_order != kOrderPitchAround && batter->current_game_batting_line) {
    const BASIC_BATTING_STATS& line = *batter->current_game_batting_line;
    if (line.hr >= 2) {
      b.home_run *= 0.85;
      b.walk *= 2.5;
    } else if (line.h >= 4) {
      b.babip *= 0.9;
      b.strikeout *= 1.1;
      b.walk *= 2.5;
    }
  }

  // Times through the order.
  if (card || !(historical && year < 1999)) {
    const int S = bv.times_faced_pitcher;
    const int n = pv.usable_pitches;
    const bool first_meeting = S == 0 && (!card || !starter || pv.rest_level >= 90);
    if (first_meeting) {
      p.babip *= 0.99;
      p.strikeout *= 1.05;
      p.home_run *= 0.97;
      p.walk *= 0.97;
    } else if (S <= 1) {
      if (starter && n != 4)
        p.strikeout *= 0.92 + 0.01 * n;
    } else {
      for (int i = 0; i < std::min(S, 4) - 1; ++i) {
        p.babip *= 1.03;
        p.home_run *= 1.03;
        p.walk *= 1.05;
        p.strikeout *= 0.95;
        if (n != 4)
          p.strikeout *= 0.92 + 0.02 * n;
      }
    }
  }

  // Designated and pinch hitters.
  if (bv.game_position == 10 || bv.game_position == 11) {
    b.babip *= 0.97;
    b.strikeout *= 1.03;
    b.walk *= 0.97;
  }

  // Same side.
  if (batter->bats == pitcher->throws) {
    b.walk *= kSameSideFactor;
    p.home_run *= kSameSideFactor;
    p.strikeout *= kSameSideStrikeouts;
  }

  // Count or framing.
  if (count_adjusted) {
    for (int i = 0; i < balls; ++i) {
      b.strikeout *= 0.8;
      b.walk *= 1.5;
    }
    for (int i = 0; i < strikes; ++i) {
      b.strikeout *= 1.5;
      b.walk *= 0.8;
    }
    if (strikes > balls) {
      b.home_run *= 0.9;
      b.babip *= 0.9;
    }
  } else if (framing_shift != 0) {
    const double V = 1.0 + framing_shift * PA_RESULT_SERVICES::framing_impact(lg) / 100.0;
    if (V > 0.0) {
      p.strikeout *= V;
      p.walk /= V;
    }
  }

  // Bounds.
  p.home_run = std::max(p.home_run, env.home_run_rate / 10.0);
  if (card)
    p.home_run = std::min(p.home_run, 2.0 * env.home_run_rate);
  else if (historical)
    p.home_run = std::min(p.home_run, 1.4 * env.home_run_rate);
  const bool pitcher_at_bat = bv.position == 1 && !bv.two_way;
  if (!pitcher_at_bat)
    b.strikeout = std::min(b.strikeout, 0.45);
  p.walk = std::max(p.walk, env.walk_rate / 10.0);

  // Chances per 100,000.
  out->walk = std::clamp(truncate_chance(blend_event_rate(old_rules, b.walk, p.walk, env.walk_rate), env.walk_factor),
                         100, 50000);
  out->hit_by_pitch = std::clamp(
      truncate_chance(blend_event_rate(old_rules, b.hit_by_pitch, p.hit_by_pitch, env.hit_by_pitch_rate),
                      env.hit_by_pitch_factor),
      10, 5000);
  if (card) {
    if (p.strikeout > 0.3)
      p.strikeout = (p.strikeout + 0.3) / 2.0;
    if (b.strikeout > 0.3)
      b.strikeout = (b.strikeout + 0.3) / 2.0;
  }
  out->strikeout = std::max(
      1000, truncate_chance(blend_event_rate(old_rules, b.strikeout, p.strikeout, env.strikeout_rate),
                            env.strikeout_factor));
  int R = truncate_chance(blend_event_rate(old_rules, b.home_run, p.home_run, env.home_run_rate),
                          env.home_run_factor);
  if (R <= 1)
    no_home_run = 1;
  if (R <= 1 || (R <= 10 && no_home_run)) {
    if (inning < 9 || bat_side == 0) {
      R = 10;
    } else {
      const int away_lead = get_runs(0) - get_runs(1);
      R = away_lead <= count_runners() ? 0 : 10;
    }
  } else if (R <= 10) {
    R = 10;
  }
  if (card) {
    if (R > 10000)
      R = (R + 10000) / 2;
    if (out->strikeout > 30000)
      out->strikeout = (out->strikeout + 30000) / 2;
    else if (out->strikeout < 10000)
      out->strikeout = (out->strikeout + 10000) / 2;
  }
  out->home_run = R;
  if (card && b.babip < 0.25)
    b.babip = (b.babip + 0.25) / 2.0;
  b.babip = std::min(b.babip, 0.5 * F);
  out->hit_in_play = truncate_chance(blend_event_rate(old_rules, b.babip, p.babip, env.babip), env.hit_factor);
  out->double_per_hit =
      truncate_chance(blend_event_rate(old_rules, b.doubles_per_hit, l2, l2), env.double_factor);
  out->triple_per_hit = truncate_chance(
      blend_event_rate(old_rules, b.triples_per_hit, env.triple_share, env.triple_share), env.triple_factor);
  last_pa_batter_babip = b.babip;
  return true;
}

int GAME::decide_pa_result(bool count_adjusted, int framing_shift)
{
  if (!batter || !pitcher)
    return PA_STRIKEOUT;
  if (defense_order == kOrderHitBatter)
    return PA_HIT_BY_PITCH;
  const int bat_side = batting_team == 1 ? 1 : 0;
  if (get_runs(bat_side) - get_runs(1 - bat_side) >= 26 && random_int_in_range(0, 99) < 50)
    return PA_OUT_IN_PLAY;

  if (GAME_SETUP_SERVICES::card_mode() && league && league->league_level == kCardTournamentLevel) {
    const PA_PLAYER_VALUES pv = PA_RATING_SERVICES::player_values(this, pitcher);
    if (!pv.temporary) {
      const PA_PLAYER_VALUES bv = PA_RATING_SERVICES::player_values(this, batter);
      bool automatic_out = bv.temporary && random_int_in_range(1, 10) != 1;
      if (!automatic_out && bv.fatigue_level == 0 && random_int_in_range(0, 99) < 50)
        automatic_out = true;
      if (automatic_out)
        return random_int_in_range(0, 99) <= 49 ? PA_STRIKEOUT : PA_OUT_IN_PLAY;
    }
  }

  if (balls == 0 && strikes == 0 && random_int_in_range(1, 60000) < 10)
    return PA_CATCHER_INTERFERENCE;

  PA_CHANCES chances;
  compute_pa_chances(count_adjusted, framing_shift, &chances);
  bool in_play = false;
  bool hit = false;
  int code = draw_pa_result(chances, &in_play, &hit);
  if (in_play && GAME_SETUP_SERVICES::developer_tools()) {
    PA_RATING_SERVICES::count("BABIP chance", chances.hit_in_play);
    PA_RATING_SERVICES::count("Balls in play", 1.0);
    PA_RATING_SERVICES::count("Batter BABIP x 1000", pa_round(last_pa_batter_babip * 1000.0));
    if (hit)
      PA_RATING_SERVICES::count("Hits in play", 1.0);
  }
  return adjust_walk_off_hit(code, bat_side == 1, get_inning(), get_runs(0), get_runs(1), count_runners(),
                             runners[2] != nullptr);
}
