// Advanced batting and pitching values measured against the league: wOBA
// and the run values built on it, OPS+, wRC+, stolen-base runs, FIP, ERA+,
// FIP-, SIERA, WAR and RA9-WAR, rating estimates and rate lines.
#include <algorithm>
#include <cmath>

#include "rating_rates.h"
#include "stats_context.h"
#include "player_subrecords_ratings.h"

namespace {

// wOBA with the fixed weights used before the league is known.
double fixed_weight_woba(const BATTING_STATS& b)
{
  if (b.pa == 0) return 0.0;
  const double ubb = b.bb - b.ibb;
  return (0.72 * ubb + 0.75 * b.hp + 0.9 * b.s + 1.24 * b.d + 1.56 * b.t + 1.95 * b.hr) / b.pa;
}

double weighted_woba(const BATTING_STATS& b, const LINEAR_WEIGHTS& w)
{
  if (b.pa == 0) return 0.0;
  const double ubb = b.bb - b.ibb;
  return (w.w_bb * ubb + w.w_hbp * b.hp + w.w_1b * b.s + w.w_2b * b.d + w.w_3b * b.t + w.w_hr * b.hr) / b.pa;
}

void subtract_counters(BATTING_STATS& b, const BATTING_STATS& o)
{
  b.pa -= o.pa;
  b.ab -= o.ab;
  b.h -= o.h;
  b.k -= o.k;
  b.d -= o.d;
  b.t -= o.t;
  b.hr -= o.hr;
  b.sb -= o.sb;
  b.cs -= o.cs;
  b.rbi -= o.rbi;
  b.r -= o.r;
  b.bb -= o.bb;
  b.ibb -= o.ibb;
  b.hp -= o.hp;
  b.sh -= o.sh;
  b.sf -= o.sf;
  b.ci -= o.ci;
  b.gdp -= o.gdp;
  b.g -= o.g;
  b.gs -= o.gs;
  b.pitches_seen -= o.pitches_seen;
}

// The league's reference totals as a batting line, with a base-runs estimate
// of its runs.
BATTING_STATS reference_line(const STATS_REFERENCE_TOTALS& ref)
{
  BATTING_STATS b;
  b.ab = ref.ab;
  b.h = ref.h;
  b.d = ref.d;
  b.t = ref.t;
  b.hr = ref.hr;
  b.bb = ref.bb;
  b.hp = ref.hp;
  b.k = ref.k;
  b.pa = ref.pa;
  b.compute_derived();
  b.woba = fixed_weight_woba(b);
  const double base = (1.4 * b.tb - 0.6 * b.h - 3.0 * b.hr + 0.1 * (b.bb + b.hp)) * 1.02;
  const double on = b.h + b.bb + b.hp - b.hr;
  double runs;
  if (base + b.ab - b.h > 0)
    runs = b.hr + on * base / (base + b.ab - b.h);
  else
    runs = b.pa != 0 ? static_cast<double>(static_cast<int64>(b.tb) * (b.h + b.bb + b.hp) / b.pa) : 0.0;
  b.r = static_cast<int32>(runs);
  return b;
}

int sub_league_index(int32 sub) { return (sub == 0 || sub == 1) ? sub : 0; }

double raw_fip(const PITCHING_STATS& p)
{
  const double i = p.innings();
  if (i <= 0) return 0.0;
  return (13.0 * p.hra + 3.0 * (p.hp + p.bb - p.iw) - 2.0 * p.k) / i;
}

}  // namespace

// ---------------------------------------------------------------------------
// Batting

void BATTING_STATS::calc_advanced_stats(BATTING_RATINGS* out)
{
  compute_derived();
  const double plate = pa;
  const double ubb = bb - ibb;
  woba = fixed_weight_woba(*this);
  const double c0 = (woba - 0.33) / 1.15;
  wrc = (0.13 + c0) * plate;
  wraa = batting_runs = c0 * plate;
  wsb = bsr = 0.0;
  ops_plus = wrc_plus = 100.0;

  STATS_CONTEXT* context = get_stats_context();
  if (context == nullptr) return;
  STATS_LEAGUE_DATA* league = context->get_league(league_id);
  if (league == nullptr && context->card_mode()) league = context->get_main_league();
  if (league == nullptr) return;

  const int y = year;
  const bool card = context->card_mode();
  const bool team = context->team_exists(team_id);
  const bool current = y == 0 || y == league->season_year;
  LINEAR_WEIGHTS weights;
  BATTING_STATS* totals = &league->batting_totals;
  double pf = 1.0;
  PARK_FACTORS park;
  bool have_park = false;
  if (!current) {
    STATS_LEAGUE_SEASON* entry = card ? nullptr : league->find_history(y);
    if (entry != nullptr) {
      const int index = team ? sub_league_index(context->team_sub_league(team_id, y)) : 0;
      totals = &entry->batting[index];
      weights = entry->weights;
      if (team) {
        pf = context->park_run_factor(team_id, y, totals);
        have_park = context->park_factors(team_id, y, league_id, &park);
      }
    }
  } else {
    weights = league->weights;
    if (team && !(card && league->league_level == 12)) {
      pf = context->park_run_factor(team_id, y, totals);
      have_park = context->park_factors(team_id, 0, league_id, &park);
    }
  }

  // The league line the OPS+ is measured against.
  BATTING_STATS context_line;
  context_line.add(*totals);
  if (current) {
    subtract_counters(context_line, league->batting_totals_subtract);
    context_line.compute_derived();
  }
  if (have_park && park.avg > 0 && park.hr > 0) context_line.apply_park_factors(park);
  context_line.compute_derived();
  totals->compute_derived();
  if (context_line.obp > 0 && context_line.slg > 0)
    ops_plus = (slg / context_line.slg + obp / context_line.obp - 1.0) * 100.0;

  if (pa <= 0) return;

  // A young season measures against the league's reference totals.
  const bool rebuilt = totals->pa < 500 || y == 0 || (card && y < league->season_year);
  BATTING_STATS reference;
  const BATTING_STATS* measure = totals;
  if (rebuilt) {
    reference = reference_line(league->reference_totals);
    weights.compute_from_totals(reference, 4.3 / 27.0);
    measure = &reference;
  }
  woba = weighted_woba(*this, weights);
  double d = measure->pa != 0 ? static_cast<double>(measure->r) / measure->pa : 0.0;
  if (d <= 0) d = 0.13;
  const double scale = weights.woba_scale != 0 ? weights.woba_scale : 1.0;
  const double e = (woba - weights.lg_woba) / scale;
  wrc = (d + e) * plate;
  wraa = e * plate;
  double f;
  if (!rebuilt) {
    totals->woba = weighted_woba(*totals, weights);
    f = totals->woba;
  } else {
    f = reference.woba;
  }
  const double k_runs = (f - weights.lg_woba) / scale + d;
  batting_runs = (d - k_runs) * plate + (1.0 - pf) * d * plate + wraa;
  if (k_runs != 0) wrc_plus = ((d - pf * d) + (wraa / plate + d)) / k_runs * 100.0;

  if (sb + cs >= 1) {
    const double league_on = (measure->bb - measure->ibb) + measure->s + measure->hp;
    const double league_term =
        league_on > 0 ? (weights.run_sb * measure->sb - weights.run_cs * measure->cs) / league_on : 0.0;
    wsb = weights.run_sb * sb - weights.run_cs * cs - (ubb + s + hp) * league_term;
    bsr = wsb + ubr;
  }

  if (out != nullptr && measure->pa > 0) {
    const STATS_RATING_AVERAGES& av = league->averages;
    const double lpa = measure->pa;
    out->contact = static_cast<int16>(
        estimate_rating_from_rate(av.contact, plate, 250, false, measure->avg, avg, av.contact_spread));
    out->gap = static_cast<uint8>(estimate_rating_from_rate(av.gap, plate, 250, false, (measure->t + measure->d) / lpa,
                                                            (t + d) / plate, av.gap_spread));
    out->power = static_cast<int16>(estimate_rating_from_rate(av.power, plate, 550, false, measure->hr / lpa,
                                                              hr / plate, av.power_spread * 0.5));
    out->eye = static_cast<uint8>(
        estimate_rating_from_rate(av.eye, plate, 250, false, measure->bb / lpa, bb / plate, av.eye_spread));
    out->strikeouts = static_cast<uint8>(estimate_rating_from_rate(av.strikeouts, plate, 250, true, measure->k / lpa,
                                                                   k / plate, av.strikeouts_spread * 2.0));
    out->babip = 0;
    out->hp = static_cast<uint8>(hp / pa * 38);
  }
}

void BATTING_STATS::apply_park_factors(const PARK_FACTORS& f)
{
  const double m = 0.35 * f.avg_l + 0.65 * f.avg_r;
  const double n = 0.65 * f.hr_r + 0.35 * f.hr_l;
  if (m > 0 && n > 0) {
    d = static_cast<int32>(stats_round((f.d + 1.0) / 2.0 * d));
    t = static_cast<int32>(stats_round((f.t + 1.0) / 2.0 * t));
    hr = static_cast<int32>(stats_round((n + 1.0) / 2.0 * hr));
    h = static_cast<int32>(stats_round((m + 1.0) / 2.0 * h));
  }
  compute_derived();
}

void BATTING_STATS::to_rates(BATTING_RATES* out) const
{
  if (out == nullptr) return;
  *out = BATTING_RATES();
  if (ab <= 0) return;
  const double f = 550.0 / ab;
  out->ab = 550.0;
  out->h = h * f;
  out->d = d * f;
  out->t = t * f;
  out->hr = hr * f;
  out->bb = bb * f;
  out->k = k * f;
  out->hp = hp * f;
  out->pa = bb * f + 550.0 + hp * f;
  out->calc_averages();
  out->calc_babip();
}

// ---------------------------------------------------------------------------
// Pitching

void PITCHING_STATS::calc_fip(double c, double b, double p)
{
  if (ip + ipf > 0) {
    fip = raw_fip(*this) + c;
    if (fip < 0) fip = 0;
  } else {
    fip = 0;
  }
  fip_minus = b > 0 ? (2.0 - p) * fip / b * 100.0 : 0.0;
}

double PITCHING_STATS::calc_siera() const
{
  if (bf == 0) return 0.0;
  const double n = bf;
  const double kr = k / n;
  const double br = bb / n;
  const double gr = (gb - fb) / n;
  const double sign = fb < gb ? 1.0 : -1.0;
  return 6.145 - 16.986 * kr + 11.434 * br - 1.858 * gr + 7.653 * kr * kr + 6.664 * gr * gr * sign +
         10.13 * kr * gr - 5.195 * br * gr;
}

void PITCHING_STATS::calc_advanced_stats(PITCHING_RATINGS* out)
{
  compute_derived();
  era_plus = 100.0;
  calc_fip(3.2, 4.0, 1.0);
  war = ra9war = 0.0;
  STATS_CONTEXT* context = get_stats_context();
  if (context == nullptr) return;
  STATS_LEAGUE_DATA* league = context->get_league(league_id);
  if (league == nullptr && context->card_mode()) league = context->get_main_league();

  double lg_era = 4.0;    // c
  double ra9 = 4.4;       // a
  double er_share = 0.92;  // s
  double pf = 1.0;
  const BATTING_STATS* estimate_totals = nullptr;
  if (league != nullptr) {
    const int y = year;
    const bool current = y == 0 || y >= league->season_year;
    double constant = 3.2;  // K
    const PITCHING_STATS& lp = league->pitching_totals;
    if (current && lp.er > 0 && lp.ip + lp.ipf > 0) {
      er_share = lp.r > 0 ? static_cast<double>(lp.er) / lp.r : 0.92;
      lg_era = lp.era;
      constant = lg_era - raw_fip(lp);
      ra9 = lg_era / er_share;
      if (league->sub_leagues.size() > 1) {
        // A designated-hitter sub-league against one without.
        const int32 sub = context->team_sub_league(team_id, y);
        bool dh = false, other_dh = false, found = false, other_found = false;
        for (const STATS_SUB_LEAGUE& sl : league->sub_leagues) {
          if (sl.id == sub) {
            dh = sl.designated_hitter;
            found = true;
          } else if (sl.id == 1 - sub) {
            other_dh = sl.designated_hitter;
            other_found = true;
          }
        }
        if (found && other_found && dh && !other_dh) lg_era *= 1.1;
      }
      estimate_totals = &league->batting_totals;
    } else {
      er_share = 0.92;
      bool found = false;
      STATS_LEAGUE_SEASON* entry = context->card_mode() ? nullptr : league->find_history(y);
      if (entry != nullptr) {
        int index = sub_league_index(context->team_sub_league(team_id, y));
        if (entry->pitching[index].ip <= 0) index = 0;
        const PITCHING_STATS& tp = entry->pitching[index];
        if (tp.er > 0 && tp.ip > 0) {
          lg_era = tp.era;
          er_share = tp.r > 0 ? static_cast<double>(tp.er) / tp.r : 0.92;
          ra9 = lg_era / er_share;
          constant = lg_era - raw_fip(tp);
          estimate_totals = &entry->batting[index];
          found = true;
        }
      }
      if (!found) {
        lg_era = 4.0;
        ra9 = 4.4;
        constant = 3.2;
      }
    }
    if (context->team_exists(team_id) && ip > 0)
      pf = context->park_run_factor(team_id, y, &league->batting_totals);
    if (ip > 0) calc_fip(constant, lg_era, pf);
    if (lg_era != 0) era_plus = era == 0 ? 999.0 : lg_era * pf / era * 100.0;
  }

  if (g > 0) {
    const double i = ipf * 0.333 + ip;
    double e, f;
    if (g == gs) {
      e = i;
      f = 0;
    } else if (gs > 0) {
      e = 6.0 * gs / (2.0 * (g - gs) + 6.0 * gs) * i;
      if (e > i) {
        e = i;
        f = 0;
      } else {
        f = i - e;
      }
    } else {
      e = 0;
      f = i;
    }
    const double leverage = bf > 0 ? li / bf : 0.0;
    auto wins = [&](double h) {
      double sum = 0;
      if (gs > 0) {
        const double q = e / gs;
        const double w_runs = ((q * h + (18.0 - q) * ra9) / 18.0 + 2.0) * 1.5;
        sum += ((ra9 - h) / w_runs + 0.12) * e / 9.0;
      }
      if (g - gs > 0) {
        const double q = f / (g - gs);
        const double w_runs = ((q * h + (18.0 - q) * ra9) / 18.0 + 2.0) * 1.5;
        const double m = (ra9 - h) / w_runs;
        sum += (m + 0.03) * f / 9.0 * (std::max(1.0, leverage) + 1.0) / 2.0;
      }
      return sum;
    };
    const double h_fip = fip / er_share / pf;
    war = wins(h_fip);
    ra9war = i > 0 ? wins(9.0 * r / i / pf) : war;
  }

  if (out != nullptr && estimate_totals != nullptr && estimate_totals->pa > 0 && bf > 0) {
    const STATS_RATING_AVERAGES& av = league->averages;
    const double lpa = estimate_totals->pa;
    const double n = bf;
    out->stuff = static_cast<int16>(estimate_rating_from_rate(av.stuff, n, 550, false, estimate_totals->k / lpa,
                                                              k / n, av.stuff_spread * 0.5));
    out->movement = static_cast<uint8>(estimate_rating_from_rate(av.movement, n, 250, true, estimate_totals->hr / lpa,
                                                                 hra / n, av.movement_spread * 0.5));
    out->control = static_cast<uint8>(estimate_rating_from_rate(av.control, n, 250, true, estimate_totals->bb / lpa,
                                                                bb / n, av.control_spread * 0.5));
    out->balk = static_cast<uint8>(bk / bf * 38);
    out->hp = static_cast<uint8>(hp / bf * 38);
    out->wild_pitch = static_cast<uint8>(wp / bf * 38);
  }
}

void PITCHING_STATS::to_rates(PITCHING_RATES* out) const
{
  if (out == nullptr) return;
  *out = PITCHING_RATES();
  if (ab < 1) return;
  const double f = 550.0 / ab;
  out->ab = 550.0;
  out->bf = bf * f;
  out->h = ha * f;
  out->ip = (ip + ipf / 3.0) * f;
  out->hr = hra * f;
  out->bb = bb * f;
  out->k = k * f;
  out->hp = hp * f;
  out->bk = bk * f;
  out->wp = wp * f;
  out->era = era;
  out->avg = avg;
  out->obp = obp;
  out->slg = slg;
  out->babip = babip;
}
