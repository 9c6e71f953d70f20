// Zone rating and defensive efficiency of a fielding line against the
// league's fielding totals at the same position, with the league's linear
// weights as run values; pitchers and catchers also earn runs for the
// running game, catchers lose runs for passed balls.
#include <algorithm>

#include "fielding_stats.h"
#include "stats_context.h"

void FIELDING_STATS::calc_advanced_stats(bool catcher_and_pitcher)
{
  double sbl = 2750, csl = 1000;    // league attempts split into steals and caught
  double attempts = 0.09;           // steal attempts per inning
  double pb_rate = 0.0075;          // passed balls per inning
  double run_sb = 0.2, run_cs = 0.485;
  double o = 0.6, m = 1.2;          // single and extra-base values
  double lp = 0, lq = 0, lf = 0;    // league plays, plays base, reached on error
  double lopps[6] = {}, lmade[6] = {};

  STATS_CONTEXT* context = get_stats_context();
  STATS_LEAGUE_DATA* league = nullptr;
  if (context != nullptr) {
    league = context->get_league(league_id);
    if (league == nullptr && context->card_mode()) league = context->get_main_league();
  }
  if (league != nullptr && position >= 1 && position <= 9) {
    const bool current = year == league->season_year || context->card_mode();
    STATS_LEAGUE_SEASON* entry = current ? nullptr : league->find_history(year);
    const FIELDING_STATS* totals = nullptr;
    const LINEAR_WEIGHTS* weights = nullptr;
    if (current) {
      totals = &league->fielding_totals[position];
      weights = &league->weights;
    } else if (entry != nullptr) {
      totals = &entry->fielding[position];
      weights = &entry->weights;
    }
    if (totals != nullptr) {
      lp = totals->plays;
      lq = totals->plays_base;
      lf = totals->roe;
      for (int i = 0; i < 6; ++i) {
        lopps[i] = totals->opps[i];
        lmade[i] = totals->opps_made[i];
      }
      run_sb = weights->run_sb;
      run_cs = weights->run_cs;
      o = std::clamp(weights->woba_scale * (weights->w_1b - run_cs), 0.5, 0.8);
      m = std::clamp(weights->woba_scale * (weights->w_2b - run_cs), o, 1.2);
    }
    if (position <= 2 && (current || entry != nullptr)) {
      double league_innings = 0;
      bool enough = false;
      double passed_balls = 0;
      if (current) {
        sbl = league->batting_totals.sb;
        csl = league->batting_totals.cs;
        league_innings = league->pitching_totals.innings();
        enough = league->pitching_totals.ip > 50;
        passed_balls = league->fielding_totals[2].pb;
      } else {
        sbl = entry->batting[0].sb + entry->batting[1].sb;
        csl = entry->batting[0].cs + entry->batting[1].cs;
        league_innings = entry->pitching[0].innings() + entry->pitching[1].innings();
        enough = entry->pitching[0].ip + entry->pitching[0].ipf + entry->pitching[1].ip + entry->pitching[1].ipf > 100;
        passed_balls = entry->fielding[2].pb;
      }
      if (sbl + csl <= 0) {
        sbl = 2750;
        csl = 1000;
        attempts = 0.09;
        pb_rate = (enough && passed_balls > 0 && league_innings > 0) ? passed_balls / league_innings : 0.0075;
      } else if (enough && league_innings > 0) {
        attempts = (sbl + csl) / league_innings;
        pb_rate = passed_balls > 0 ? passed_balls / league_innings : 0.0075;
      } else {
        attempts = 0.09;
        pb_rate = 0.0075;
      }
    }
  }

  // Thin league samples are pulled towards average.
  static const double kMadeRegression[5] = {237.5, 187.5, 125, 62.5, 25};
  for (int i = 0; i < 6; ++i)
    if (lopps[i] <= 249) {
      lopps[i] += 250;
      if (i < 5) lmade[i] = static_cast<double>(static_cast<int64>(lmade[i] + kMadeRegression[i]));
    }

  if (position == 3 || position == 5)
    o = 0.9 * o + 0.1 * m;
  else if (position >= 7)
    o = (o + m) / 2.0;

  if (lp < 250 || lq < 250) {
    lp += 250;
    lq += 250;
  }
  eff = 0;
  const double dd = (lp - lf) / lq;
  if (plays_base > 0 && dd > 0) eff = static_cast<double>(plays - roe) / plays_base / dd;

  const double e_rate = (lq + lf - lp) / lp;
  double z = (e_rate * plays - (roe + plays_base - plays)) * o;
  int32 opportunity_sum = 0;
  for (int i = 0; i < 6; ++i) opportunity_sum += opps[i];
  if (opportunity_sum > 0) {
    double made = 0;
    for (int i = 0; i < 6; ++i) made += opps_made[i] - lmade[i] * opps[i] / lopps[i];
    z = (z + o * made) / 2.0;
  }
  zr = z;

  const double innings = ip + ipf / 3.0;
  if (catcher_and_pitcher && (position == 1 || position == 2)) {
    if (sbl > 0 && csl > 0 && sba > 0) {
      const double h = attempts * innings - sba;
      const double v = (sbl * run_sb - run_cs * csl) / (sbl + csl);
      z += (std::max(0.0, h) * std::max(0.25 * run_sb, v) + (run_cs + run_sb) * (rto - csl / (sbl + csl) * sba)) *
           (position == 1 ? 0.65 : 0.35);
      zr = z;
    } else if (position == 2) {
      z += (rto - 0.3 * sba) * (run_cs + run_sb);
    }
  }
  if (position == 2) zr = z - 0.25 * (pb - pb_rate * innings);
}
