// The statistics' view of the world: family versions, installed context,
// linear weights from league totals, rating estimates.
#include "stats_context.h"

#include <algorithm>
#include <cmath>

namespace {

STATS_FILE_VERSIONS g_versions;
STATS_CONTEXT* g_context = nullptr;

}  // namespace

STATS_FILE_VERSIONS& stats_file_versions() { return g_versions; }

STATS_CONTEXT* get_stats_context() { return g_context; }
void set_stats_context(STATS_CONTEXT* context) { g_context = context; }

void stats_fix_level(uint8& level_id)
{
  if (g_versions.league <= 76 && level_id >= 7) ++level_id;
}

STATS_LEAGUE_SEASON* STATS_LEAGUE_DATA::find_history(int year)
{
  for (STATS_LEAGUE_SEASON& season : history)
    if (season.year == year) return &season;
  return nullptr;
}

void LINEAR_WEIGHTS::compute_from_totals(const BATTING_STATS& totals, double r)
{
  if (totals.ab <= 200) {
    set_default();
    return;
  }
  const double t = 0.14 + r;       // walk
  const double u = 0.155 + t;      // single
  const double v = 0.3 + u;        // double
  const double w = 0.27 + v;       // triple
  const double a = 0.025 + t;      // hit by pitch
  const double x = 2.0 * r + 0.075;  // caught stealing
  const double ubb = totals.bb - totals.ibb;
  const double singles = totals.h - totals.d - totals.t - totals.hr;
  const double runs = t * ubb + a * totals.hp + u * singles + v * totals.d + w * totals.t + 1.4 * totals.hr +
                      0.2 * totals.sb - x * totals.cs;
  const double outs = totals.ab + totals.sf - totals.h;
  const double c = outs != 0 ? runs / outs : 0.0;
  const double on_base = ubb + totals.hp + totals.h;
  const double denominator = (on_base != 0 ? runs / on_base : 0.0) + c;
  const double scale = denominator != 0 ? 1.0 / denominator : 0.0;
  lg_woba = totals.woba;
  woba_scale = scale;
  w_bb = (t + c) * scale;
  w_hbp = (a + c) * scale;
  w_1b = (u + c) * scale;
  w_2b = (v + c) * scale;
  w_3b = (w + c) * scale;
  w_hr = (1.4 + c) * scale;
  run_sb = 0.2 * scale;
  run_cs = x * scale;
  flag = 0;
}

int estimate_rating_from_rate(double average, double n, int max, bool invert, double p_league, double p_player,
                              double spread)
{
  double h = average;
  if (n > 0) {
    const double variance = (1.0 - p_league) * n * p_league;
    const double g = variance > 0 ? std::sqrt(variance) / n : 0.0;
    if (g > 0) h = invert ? average - (p_player - p_league) / g * spread : average + (p_player - p_league) / g * spread;
  }
  h = std::clamp(h, 1.0, static_cast<double>(max));
  return static_cast<int>(stats_round(h));
}
