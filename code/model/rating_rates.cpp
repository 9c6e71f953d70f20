// Ratings <-> expected event rates per 550 at bats, the pitcher's BABIP
// scale, the expected ERA of a pitching line and park neutralisation.
#include "rating_rates.h"

#include <algorithm>
#include <cmath>

#include "batting_stats.h"
#include "pitching_stats.h"
#include "stats_context.h"

namespace {

constexpr double kNeutralBabip = 0.29333333333333333;  // pitcher BABIP rating 120
STUFF_FROM_STRIKEOUTS_HOOK g_stuff_hook = nullptr;

int round_clamp(double x, int low, int high)
{
  return static_cast<int>(std::clamp<int64>(stats_round(x), low, high));
}

int trunc_clamp(double x, int low, int high)
{
  return static_cast<int>(std::clamp<int64>(static_cast<int64>(x), low, high));
}

// Share of a pitcher's home runs that his ground/fly tendency leaves.
double ground_fly_share(int g) { return std::max(0.01, (100.0 - g) / 100.0 * 2.0 / 3.0); }

}  // namespace

void set_stuff_from_strikeouts_hook(STUFF_FROM_STRIKEOUTS_HOOK hook) { g_stuff_hook = hook; }

// ---------------------------------------------------------------------------
// Scales

double contact_to_average(int r) { return r <= 100 ? r / 500.0 + 0.065 : (r - 100) / 1000.0 + 0.265; }
int average_to_contact(double avg)
{
  return round_clamp(avg <= 0.265 ? (avg - 0.065) * 500.0 : (avg - 0.265) * 1000.0 + 100.0, 1, 450);
}

// Forward divides by 666, backward multiplies by 666.6 (not symmetric).
double babip_rating_to_babip(int r) { return r <= 100 ? r / 666.0 + 0.15 : (r - 100) / 1000.0 + 0.3; }
int babip_to_babip_rating(double b)
{
  return round_clamp(b <= 0.3 ? (b - 0.15) * 666.6 : (b - 0.3) * 1000.0 + 100.0, 1, 250);
}

double gap_to_extra_base_hits(int r) { return r / 3.5; }
int extra_base_hits_to_gap(double x) { return round_clamp(x * 3.5, 1, 250); }

double power_to_home_runs(int r)
{
  if (r <= 1) return 0.05;
  if (r <= 100) return r * 16.0 / 100.0;
  if (r <= 200) return (r - 100) * 34.0 / 100.0 + 16.0;
  return (r - 200) * 50.0 / 200.0 + 50.0;
}
int home_runs_to_power(double hr)
{
  double r;
  if (hr <= 16)
    r = hr * 0.0625 * 100.0;
  else if (hr <= 50)
    r = (hr - 16.0) / 34.0 * 100.0 + 100.0;
  else
    r = (hr - 50.0) / 50.0 * 200.0 + 200.0;
  return round_clamp(r, 1, 550);
}

double eye_to_walks(int r)
{
  if (r <= 100) return r * 0.5;
  if (r <= 200) return (r - 100) * 0.5 + 50.0;
  return (r - 200) / 0.6 + 100.0;
}
int walks_to_eye(double bb)
{
  double r;
  if (bb <= 50)
    r = bb * 2.0;
  else if (bb <= 100)
    r = (bb - 50.0) * 2.0 + 100.0;
  else
    r = (bb - 100.0) * 0.6 + 200.0;
  return round_clamp(r, 1, 250);
}

double strikeouts_rating_to_strikeouts(int r)
{
  double k;
  if (r <= 19)
    k = (20 - r) / 0.1 + 200.0;
  else if (r <= 99)
    k = (100 - r) / 0.8 + 100.0;
  else if (r <= 209)
    k = (210 - r) * 60.0 / 110.0 + 40.0;
  else
    k = 250.0 - r;
  return std::max(10.0, k);
}
int strikeouts_to_strikeouts_rating(double k)
{
  int64 r;
  if (k <= 40)
    r = stats_round(250.0 - k);
  else if (k <= 100)
    r = 210 - stats_round((k - 40.0) * 110.0 / 60.0);
  else if (k <= 200)
    r = 100 - stats_round((k - 100.0) * 0.8);
  else
    r = 20 - stats_round((k - 200.0) * 0.1);
  return static_cast<int>(std::clamp<int64>(r, 1, 250));
}

double control_to_walks(int r)
{
  double bb;
  if (r <= 100)
    bb = 150.0 - r;
  else if (r <= 200)
    bb = (200 - r) / 100.0 * 30.0 + 20.0;
  else
    bb = (r - 200) / -50.0 * 15.0 + 20.0;
  return std::max(5.0, bb);
}
int walks_to_control(double bb)
{
  double r;
  if (bb >= 50)
    r = 150.0 - bb;
  else if (bb >= 20)
    r = 200.0 - (bb - 20.0) * 100.0 / 30.0;
  else
    r = 200.0 + (20.0 - bb) * 50.0 / 15.0;
  return round_clamp(r, 1, 250);
}

double stuff_to_strikeouts(int r) { return std::clamp(r <= 200 ? static_cast<double>(r) : (r + 200) * 0.5, 1.0, 380.0); }

double movement_to_home_run_rate(int r, int ground_fly)
{
  double x;
  if (r <= 59)
    x = 15.0 + (60 - r) / 5.0;
  else if (r <= 109)
    x = 10.0 + (110 - r) / 10.0;
  else if (r <= 199)
    x = 5.0 + (200 - r) / 18.0;
  else
    x = 5.0 - (r - 200) / 10.0;
  if (ground_fly > 0) x *= 4.0 * ground_fly_share(ground_fly);
  return std::max(0.0, x);
}

int home_run_rate_to_movement(double x)
{
  double r;
  if (x > 15)
    r = 60.0 - 5.0 * (x - 15.0);
  else if (x > 10)
    r = 110.0 - 10.0 * (x - 10.0);
  else if (x > 5)
    r = 110.0 + 18.0 * (10.0 - x);
  else
    r = 200.0 + 10.0 * (5.0 - x);
  return trunc_clamp(r, 1, 250);
}

double pitcher_babip_rating_to_babip(int r)
{
  double b;
  if (r <= 109)
    b = 0.3 + (110 - r) / 1500.0;
  else if (r <= 199)
    b = 0.3 - (r - 110) * 0.6 / 900.0;
  else
    b = 0.24 - (r - 200) / 1250.0;
  return std::clamp(b, 0.20, 0.38);
}

int babip_to_pitcher_babip_rating(double b)
{
  double r;
  if (b < 0.24)
    r = (0.24 - b) * 1250.0 + 200.0;
  else if (b < 0.3)
    r = (0.3 - b) / 0.6 * 900.0 + 110.0;
  else
    r = 110.0 - (b - 0.3) * 1500.0;
  return trunc_clamp(r, 1, 250);
}

// ---------------------------------------------------------------------------
// Rate records

void BATTING_RATES::calc_babip()
{
  const double denominator = ab - k - hr;
  if (ab != 0 && denominator > 0)
    babip = std::min(1.0, (h - hr) / denominator);
  else
    babip = 0.0;
}

void BATTING_RATES::calc_averages()
{
  if (ab > 0) {
    avg = h / ab;
    slg = (h + d + 2.0 * t + 3.0 * hr) / ab;
  }
  if (ab + bb + hp > 0) obp = (h + bb + hp) / (ab + bb + hp);
}

void BATTING_RATES::add(const BATTING_RATES& o)
{
  h += o.h;
  d += o.d;
  t += o.t;
  hr += o.hr;
  bb += o.bb;
  k += o.k;
  hp += o.hp;
  ab += o.ab;
  pa = bb + ab + hp;
  calc_averages();
  calc_babip();
}

void BATTING_RATES::apply_park_factors(const PARK_FACTORS& f, bool left_handed_batter)
{
  const double avg_factor = left_handed_batter ? f.avg_l : f.avg_r;
  const double hr_factor = left_handed_batter ? f.hr_l : f.hr_r;
  const double old_hits = h;
  double other = h - hr;
  double new_hr = hr;
  if (avg_factor > 0) other *= avg_factor;
  if (hr_factor > 0) new_hr *= hr_factor;
  const double change = new_hr - hr;
  ab += change;
  pa += change;
  hr = new_hr;
  h = other + new_hr;
  if (old_hits > 0) {
    d = d / old_hits * h * (f.d > 0 ? f.d : 1.0);
    t = t / old_hits * h * (f.t > 0 ? f.t : 1.0);
  }
  calc_averages();
}

void PITCHING_RATES::rescale(double f)
{
  for (double* x : {&ab, &bf, &h, &ip, &hr, &bb, &k, &hp, &bk, &wp}) *x *= f;
  if (ab == 0) ab = 550.0;
  const double denominator = ab - k - hr;
  babip = denominator > 0 ? (h - hr) / denominator : 0.0;
}

double PITCHING_RATES::calc_era(int g)
{
  if (ip <= 0) return 0.0;
  double runs = 0.49674 * (h - hr) + 1.294375 * hr + 0.3325 * bb - 0.084691 * k + 0.3077 * hp -
                0.082927 * (bf - hp - bb - k - hr - h);
  if (hr > 10) runs += (hr - 10.0) * 1.294375 * 0.5;
  if (bb > 50) runs += (bb - 50.0) * 0.3325 * 0.5;
  runs = std::max(0.0, runs);
  const double lw_era = 9.0 * runs / ip;

  double w = 0.5 + 10.0 * (babip > kNeutralBabip ? babip - kNeutralBabip : (kNeutralBabip - babip) * 0.5);
  double gf = g;
  if (g > 0)
    w += ((100.0 - g) * (ab - k) / 100.0 * 2.0 / 3.0 * 0.1 - hr) / -20.0;
  else
    gf = 54.0;
  const float blend = static_cast<float>(std::clamp(w, 0.25, 0.9));

  double skill = 0.0;
  if (bf > 0) {
    const double kr = k / bf;
    const double br = bb / bf;
    const double n = (bf - k - bb - hp) * (gf - 54.0) / 100.0 / bf;
    skill = 6.145 - 16.986 * kr + 11.434 * br - 1.858 * n + 7.653 * kr * kr + 10.13 * kr * n - 5.195 * br * n;
    skill += (gf > 54 ? 6.664 : -6.664) * n * n;
  }
  era = blend * lw_era + (1.0 - blend) * skill;
  return lw_era;
}

void PITCHING_RATES::add(const PITCHING_RATES& o)
{
  if (o.ip > 0 && ip + o.ip > 0) era = (era * ip + o.era * o.ip) / (ip + o.ip);
  if (o.bf > 0 && bf + o.bf > 0) slg = (slg * bf + o.slg * o.bf) / (bf + o.bf);
  ab += o.ab;
  bf += o.bf;
  h += o.h;
  ip += o.ip;
  hr += o.hr;
  bb += o.bb;
  k += o.k;
  hp += o.hp;
  bk += o.bk;
  wp += o.wp;
  if (ab != 0) avg = h / ab;
  if (ab - k - hr > 0) babip = (h - hr) / (ab - k - hr);
  if (ab + bb != 0) obp = (h + bb) / (ab + bb);
}

// ---------------------------------------------------------------------------
// Conversions

void batting_ratings_to_rates(BATTING_RATES* out, BATTING_RATINGS ratings, int target_ab,
                              const RATE_PLAYER_TRAITS* player)
{
  if (out == nullptr) return;
  *out = BATTING_RATES();
  out->avg = contact_to_average(ratings.contact);
  const double x = gap_to_extra_base_hits(ratings.gap);
  if (player != nullptr && player->triples_share > 0) {
    out->t = player->triples_share * x;
  } else if (player != nullptr) {
    const int s = player->running_speed;
    if (s <= 49)
      out->t = x / 25.0;
    else if (s <= 89)
      out->t = x / 15.0;
    else if (s >= 181)
      out->t = x / (6.5 - (s - 180) * 0.0625);
    else
      out->t = x / (10 - static_cast<int>(s / 50.0 + 0.5));
  } else {
    out->t = x / 10.0;
  }
  out->d = x - out->t;
  out->hr = power_to_home_runs(ratings.power);
  out->bb = eye_to_walks(ratings.eye);
  out->k = strikeouts_rating_to_strikeouts(ratings.strikeouts);
  if (ratings.babip == 0) {
    // The BABIP the contact rating implies, expressed once through the scale.
    out->ab = 550.0;
    out->h = out->avg * 550.0;
    out->calc_babip();
    ratings.babip = static_cast<uint8>(babip_to_babip_rating(out->babip));
  }
  out->babip = babip_rating_to_babip(ratings.babip);
  out->ab = 550.0;
  out->hp = ratings.hp;
  out->pa = 550.0 + out->bb + out->hp;
  out->avg = ((550.0 - out->k - out->hr) * out->babip + out->hr) / 550.0;
  out->h = out->avg * 550.0;
  out->obp = (out->hp + out->bb + out->h) / out->pa;
  out->slg = (out->h + out->d + 2.0 * out->t + 3.0 * out->hr) / 550.0;
  if (target_ab >= 1 && target_ab != 550) {
    const double f = target_ab / 550.0;
    for (double* v : {&out->h, &out->d, &out->t, &out->hr, &out->bb, &out->k, &out->hp, &out->ab, &out->pa}) *v *= f;
    out->calc_averages();
    out->calc_babip();
  }
  out->calc_babip();
}

void batting_rates_to_ratings(BATTING_RATES* rates, BATTING_RATINGS* out)
{
  if (rates == nullptr || out == nullptr) return;
  if (rates->babip == 0) rates->calc_babip();
  if (rates->ab > 0 && rates->ab != 550) {
    const double f = 550.0 / rates->ab;
    for (double* v : {&rates->h, &rates->d, &rates->t, &rates->hr, &rates->bb, &rates->k, &rates->hp, &rates->ab,
                      &rates->pa})
      *v *= f;
    rates->calc_averages();
    rates->calc_babip();
  }
  out->babip = static_cast<uint8>(babip_to_babip_rating(rates->babip));
  out->contact = static_cast<int16>(average_to_contact(rates->avg));
  out->gap = static_cast<uint8>(extra_base_hits_to_gap(rates->d + rates->t));
  out->power = static_cast<int16>(home_runs_to_power(rates->hr));
  out->eye = static_cast<uint8>(walks_to_eye(rates->bb));
  out->strikeouts = static_cast<uint8>(strikeouts_to_strikeouts_rating(rates->k));
  out->hp = static_cast<uint8>(std::clamp<int64>(stats_round(rates->hp), 0, 255));
}

double pitching_ratings_to_rates(PITCHING_RATES* out, const PITCHING_RATINGS& ratings, int babip_rating,
                                 int ground_fly)
{
  if (out == nullptr) return 0.0;
  *out = PITCHING_RATES();
  out->bb = control_to_walks(ratings.control);
  out->hr = movement_to_home_run_rate(ratings.movement, ground_fly);
  out->k = stuff_to_strikeouts(ratings.stuff);
  const double babip = pitcher_babip_rating_to_babip(babip_rating != 0 ? babip_rating : 120);
  out->hp = ratings.hp;
  out->bk = ratings.balk;
  out->wp = ratings.wild_pitch;
  out->ab = 550.0;
  out->bf = 550.0 + out->bb + out->hp;
  out->h = babip * (550.0 - out->k - out->hr) + out->hr;
  out->avg = out->h / 550.0;
  out->ip = 0.5 * (((550.0 - out->k - out->h) * 1.048 + out->k) / 3.0 + (550.0 - out->h - 1.048 * out->k + out->k) / 3.0);
  const double denominator = 550.0 - out->k - out->hr;
  out->babip = denominator > 0 ? (out->h - out->hr) / denominator : 0.0;
  return out->calc_era(ground_fly);
}

void pitching_rates_to_ratings(const RATE_PLAYER_TRAITS* player, PITCHING_RATES* rates, PITCHING_RATINGS* out)
{
  if (rates == nullptr || out == nullptr) return;
  if (rates->ab > 0 && rates->ab != 550) rates->rescale(550.0 / rates->ab);
  const int g = player != nullptr ? player->ground_fly : 0;
  out->control = static_cast<uint8>(walks_to_control(rates->bb));
  // Without a ground/fly rating the forward scale applies no factor either.
  out->movement = static_cast<uint8>(
      home_run_rate_to_movement(g > 0 ? rates->hr * 0.25 / ground_fly_share(g) : rates->hr));
  const bool reliever = player == nullptr || !player->starting_pitcher;
  if (g_stuff_hook != nullptr) {
    out->stuff = static_cast<int16>(g_stuff_hook(player, rates->k, reliever));
  } else {
    const double k = rates->k;
    out->stuff = static_cast<int16>(round_clamp(k <= 200 ? k : 2.0 * k - 200.0, 1, 550));
  }
  out->balk = static_cast<uint8>(std::clamp<int64>(stats_round(rates->bk), 0, 255));
  out->hp = static_cast<uint8>(std::clamp<int64>(stats_round(rates->hp), 0, 255));
  out->wild_pitch = static_cast<uint8>(std::clamp<int64>(stats_round(rates->wp), 0, 255));
}

int calc_expected_babip(const RATE_PLAYER_TRAITS& player, int16 stuff, int control, int movement, int16 knuckleball)
{
  const int t = control + movement;
  double b = 0.298 - (std::floor(t / 2.0) - 100.0) / (t < 200 ? 2000.0 : 20000.0);
  if (stuff <= 129)
    b -= (stuff - 130) / 3000.0;
  else if (stuff <= 200)
    b -= (stuff - 130) / 8500.0;
  else
    b -= 70.0 / 8500.0;
  if (knuckleball > 0) {
    b -= knuckleball / 200.0 * 0.025;
    if (!player.has_card && player.ratings_year != 0 && player.ratings_year < 2023) b -= 0.015;
  }
  b += (183 - player.height) * 0.0002;
  b -= (54 - player.ground_fly) * 0.0005;
  if (player.throws == 2) b += 0.002;
  return babip_to_pitcher_babip_rating(b);
}

// ---------------------------------------------------------------------------
// Park neutralisation

namespace {

double half_factor(double f) { return (f + 1.0) / 2.0; }

}  // namespace

void neutralize_batting_line(int bats, BASIC_BATTING_STATS* line, const PARK_FACTORS& factors, bool halve)
{
  if (line == nullptr) return;
  PARK_FACTORS f = factors;
  if (halve)
    for (double* x : {&f.avg, &f.avg_l, &f.avg_r, &f.d, &f.t, &f.hr, &f.hr_r, &f.hr_l}) *x = half_factor(*x);
  double avg_factor, hr_factor;
  if (bats == 2) {
    avg_factor = f.avg_l;
    hr_factor = f.hr_l;
  } else if (bats == 3) {
    avg_factor = (f.avg_l + 2.0 * f.avg_r) / 3.0;
    hr_factor = (f.hr_l + 2.0 * f.hr_r) / 3.0;
  } else {
    avg_factor = f.avg_r;
    hr_factor = f.hr_r;
  }
  const double other_divisor = half_factor(avg_factor);
  const double hr_divisor = half_factor(hr_factor);
  const int old_hr = line->hr;
  const double other = line->h - line->hr;
  const int64 new_other = other_divisor > 0 ? stats_round(other / other_divisor) : stats_round(other);
  const int64 new_hr = hr_divisor > 0 ? stats_round(line->hr / hr_divisor) : line->hr;
  if (half_factor(f.d) > 0) line->d = static_cast<uint8>(stats_round(line->d / half_factor(f.d)));
  if (half_factor(f.t) > 0) line->t = static_cast<uint8>(stats_round(line->t / half_factor(f.t)));
  line->hr = static_cast<uint8>(new_hr);
  const int change = line->hr - old_hr;
  line->ab = static_cast<int16>(line->ab + change);
  line->pa = static_cast<int16>(line->pa + change);
  line->h = static_cast<int16>(new_other + line->hr);
}

void neutralize_pitching_line(int throws, BASIC_PITCHING_STATS* line, const PARK_FACTORS& factors, bool halve)
{
  if (line == nullptr) return;
  PARK_FACTORS f = factors;
  if (halve)
    for (double* x : {&f.avg, &f.avg_l, &f.avg_r, &f.d, &f.t, &f.hr, &f.hr_r, &f.hr_l}) *x = half_factor(*x);
  const double right_share = throws == 2 ? 0.8 : 0.5;
  const double avg_factor = right_share * f.avg_r + (1.0 - right_share) * f.avg_l;
  const double hr_factor = right_share * f.hr_r + (1.0 - right_share) * f.hr_l;
  const double other_divisor = half_factor(avg_factor);
  const double hr_divisor = half_factor(hr_factor);
  const int old_hr = line->hra;
  const double other = line->ha - line->hra;
  const int64 new_other = other_divisor > 0 ? stats_round(other / other_divisor) : stats_round(other);
  const int64 new_hr = hr_divisor > 0 ? stats_round(line->hra / hr_divisor) : line->hra;
  line->hra = static_cast<uint8>(new_hr);
  const int change = line->hra - old_hr;
  line->bf = static_cast<int16>(line->bf + change);
  line->ab = static_cast<int16>(line->ab + change);
  line->ha = static_cast<int16>(new_other + line->hra);
}
