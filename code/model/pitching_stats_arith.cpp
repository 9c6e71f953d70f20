// Pitching arithmetic: adding lines, derived rates, scaling, best-of
// records and minor-league translation.
#include <algorithm>

#include "pitching_stats.h"
#include "stats_context.h"

namespace {

template <typename T>
T round_to(double x)
{
  return static_cast<T>(stats_round(x));
}

// ERA+ as a run ratio, so that two values average by innings.
double era_plus_ratio(double x)
{
  if (x <= 0) return 999.0;
  if (x >= 999) return 0.0;
  return 100.0 / x;
}

void add_level(PITCHING_STATS& p, int32 other_bf, int other_level)
{
  const int32 m = p.level_weight;
  if (m + other_bf != 0)
    p.average_level = (static_cast<double>(other_bf) * other_level + m * p.average_level) / (m + other_bf);
  p.level_weight = m + other_bf;
}

// Whole innings and outs summed with one carry.
void add_innings(int32& ip, int32& ipf, int32 other_ip, int32 other_ipf)
{
  ip += other_ip;
  ipf += other_ipf;
  if (ipf > 2) {
    ip += 1;
    ipf -= 3;
  }
}

}  // namespace

void PITCHING_STATS::compute_derived()
{
  const double i = innings();
  if (ip + ipf > 0) {
    era = 9.0 * er / i;
    hr9 = 9.0 * hra / i;
    bb9 = 9.0 * bb / i;
    h9 = 9.0 * ha / i;
    k9 = 9.0 * k / i;
    r9 = 9.0 * (ha + bb + hp) / i;
    whip = (ha + bb) / i;
  }
  if (bb > 0) kbb = static_cast<double>(k) / bb;
  if (g > 0) pig = static_cast<double>(pi) / g;
  if (gs > 0) {
    qsp = static_cast<double>(qs) / gs;
    cgp = static_cast<double>(cg) / gs;
    rsg = static_cast<double>(rs) / gs;
  }
  if (ra > 0) gfp = static_cast<double>(gf) / ra;
  if (gb + fb > 0) gbfbp = static_cast<double>(gb) / (gb + fb);
  if (ab != 0) {
    avg = static_cast<double>(ha) / ab;
    slg = static_cast<double>(ha + da + 2 * ta + 3 * hra) / ab;
    if (ab + sf - hra - k > 0) babip = static_cast<double>(ha - hra) / (ab + sf - hra - k);
  }
  if (ab + bb + hp + sf > 0) {
    obp = static_cast<double>(bb + hp + ha) / (ab + bb + hp + sf);
    ops = obp + slg;
  }
  tb = ha + da + 2 * ta + 3 * hra;
  if (w + l > 0) winp = static_cast<double>(w) / (w + l);
  if (s + bs > 0) {
    svp = static_cast<double>(s) / (s + bs);
    if (svo > 0) bsvp = static_cast<double>(bs) / svo;
  }
  if (ir > 0) irsp = static_cast<double>(irs) / ir * 100.0;
  if (bf > 0) {
    kp = k * 100.0 / bf;
    bbp = bb * 100.0 / bf;
    kbbp = kp - bbp;
  }
  const double base = ha + bb + hp - 1.4 * hra;
  if (base > 0)
    lob_pct = std::clamp((ha + bb + hp - r) * 100.0 / base, 0.0, 100.0);
  else
    lob_pct = 0.0;
}

namespace {

// What add and add_game_line share: the added line's identity and label, its
// innings and counts, the inherited-runner rate, its win probability and
// leverage.
template <typename LINE>
void add_line_counts(PITCHING_STATS& p, const LINE& x)
{
  p.year = x.year;
  p.team_id = x.team_id;
  p.game_id = x.game_id;
  p.league_id = x.league_id;
  p.level_id = x.level_id;
  p.split_id = x.split_id;
  p.label = x.label;
  add_innings(p.ip, p.ipf, x.ip, x.ipf);
  p.ab += x.ab;
  p.bf += x.bf;
  p.tb += x.tb;
  p.ha += x.ha;
  p.k += x.k;
  p.rs += x.rs;
  p.bb += x.bb;
  p.r += x.r;
  p.er += x.er;
  p.g += x.g;
  p.gs += x.gs;
  p.w += x.w;
  p.l += x.l;
  p.s += x.s;
  p.sa += x.sa;
  p.da += x.da;
  p.sh += x.sh;
  p.sf += x.sf;
  p.ta += x.ta;
  p.hra += x.hra;
  p.bk += x.bk;
  p.ci += x.ci;
  p.iw += x.iw;
  p.wp += x.wp;
  p.hp += x.hp;
  p.gf += x.gf;
  p.dp += x.dp;
  p.qs += x.qs;
  p.svo += x.svo;
  p.bs += x.bs;
  p.ra += x.ra;
  p.cg += x.cg;
  p.sho += x.sho;
  p.sb += x.sb;
  p.cs += x.cs;
  p.hld += x.hld;
  p.ir += x.ir;
  p.irs += x.irs;
  p.pi += x.pi;
  p.gb += x.gb;
  p.fb += x.fb;
  p.sd += x.sd;
  p.md += x.md;
  if (p.ir > 0) p.irsp = static_cast<double>(p.irs) / p.ir * 100.0;
  p.wpa += x.wpa;
  p.li += x.li;
}

}  // namespace

void PITCHING_STATS::add(const PITCHING_STATS& other)
{
  // Rates the counts cannot give back are averaged by innings.
  const double e = innings();
  const double gi = other.innings();
  const double f = e + gi;
  if (f > 0) {
    if (gi == 0) {
      // era_plus stays.
    } else if (e == 0) {
      era_plus = other.era_plus;
    } else if (era_plus + other.era_plus == 0) {
      era_plus = 0;
    } else {
      const double u = (era_plus_ratio(other.era_plus) * gi + era_plus_ratio(era_plus) * e) / (gi + e);
      era_plus = u > 0 ? 100.0 / u : 999.0;
    }
    fip = (other.fip * gi + fip * e) / f;
    fip_minus = (other.fip_minus * gi + fip_minus * e) / f;
  }
  add_line_counts(*this, other);
  war += other.war;
  ra9war += other.ra9war;
  tb = ha + da + 2 * ta + 3 * hra;
  add_level(*this, other.bf, other.level_id);
  compute_derived();
}

void PITCHING_STATS::add_game_line(const BASIC_PITCHING_STATS& line)
{
  add_line_counts(*this, line);
  // Run values against the league are recomputed by calc_advanced_stats.
  war = 0;
  ra9war = 0;
  fip = 0;
  fip_minus = 0;
  add_level(*this, line.bf, line.level_id);
  compute_derived();
}

void PITCHING_STATS::scale(double x)
{
  const double scaled = (ipf * 0.3333 + ip) * x;
  ip = static_cast<int32>(scaled);
  ipf = round_to<int32>((scaled - ip) * 3.0);
  if (ipf == 3) {
    ipf = 0;
    ip += 1;
  }
  for (int32* c : {&ab, &bf, &tb, &ha, &k, &rs, &bb, &r, &er, &gb, &fb, &pi, &g, &gs, &w, &l, &s, &sa, &da, &sh, &sf,
                   &ta, &hra, &bk, &ci, &iw, &wp, &hp, &gf, &dp, &qs, &svo, &bs, &ra, &cg, &sho, &sb, &cs, &hld})
    *c = round_to<int32>(*c * x);
  war *= x;
  ra9war *= x;
  level_weight = round_to<int32>(level_weight * x);
  calc_advanced_stats(nullptr);
}

int PITCHING_STATS::keep_best(PITCHING_STATS* best)
{
  int q = 162;
  if (STATS_CONTEXT* context = get_stats_context()) {
    STATS_LEAGUE_DATA* league = context->get_league(league_id);
    if (league == nullptr) {
      league = context->get_first_league();
      if (league != nullptr) league_id = league->league_id;
    }
    if (league != nullptr) {
      q = league->games_in_year(year);
      if (g / 2 < g - gs) q /= 4;  // a reliever's line
    }
  }
  if (best == nullptr) return q;
  const bool qualifies = league_id != 0 && ip >= q;
  const double mine = bf > 0 ? li / bf : 0.0;
  const double theirs = best->bf > 0 ? best->li / best->bf : 0.0;
  const double c = std::max(mine, theirs);
  if (ip + 0.3 * ipf > best->ip + 0.3 * best->ipf) {
    best->ip = ip;
    best->ipf = ipf;
  }
  auto more = [](auto& b, auto v) {
    if (v > b) b = v;
  };
  more(best->ab, ab);
  more(best->war, war);
  more(best->tb, tb);
  more(best->ha, ha);
  more(best->k, k);
  more(best->bf, bf);
  more(best->rs, rs);
  more(best->bb, bb);
  more(best->r, r);
  more(best->er, er);
  more(best->gb, gb);
  more(best->fb, fb);
  more(best->pi, pi);
  for (auto [b, v] : {std::pair{&best->g, g}, {&best->gs, gs}, {&best->w, w}, {&best->l, l}, {&best->s, s},
                      {&best->sa, sa}, {&best->da, da}, {&best->sh, sh}, {&best->sf, sf}, {&best->ta, ta},
                      {&best->hra, hra}, {&best->bk, bk}, {&best->ci, ci}, {&best->iw, iw}, {&best->wp, wp},
                      {&best->hp, hp}, {&best->gf, gf}, {&best->dp, dp}, {&best->qs, qs}, {&best->svo, svo},
                      {&best->bs, bs}, {&best->ra, ra}, {&best->cg, cg}, {&best->sho, sho}, {&best->sb, sb},
                      {&best->cs, cs}, {&best->hld, hld}, {&best->ir, ir}, {&best->irs, irs}})
    more(*b, v);
  auto lower = [](double& b, double v) {
    if (v < b || b == 0) b = v;
  };
  lower(best->r9, r9);
  if (qualifies) {
    for (auto [b, v] : {std::pair{&best->avg, avg}, {&best->irsp, irsp}, {&best->obp, obp}, {&best->slg, slg},
                        {&best->ops, ops}, {&best->babip, babip}, {&best->h9, h9}, {&best->hr9, hr9},
                        {&best->bb9, bb9}, {&best->bbp, bbp}, {&best->fip, fip}, {&best->era, era},
                        {&best->whip, whip}, {&best->fip_minus, fip_minus}})
      lower(*b, v);
    for (auto [b, v] : {std::pair{&best->k9, k9}, {&best->kp, kp}, {&best->kbbp, kbbp}, {&best->cgp, cgp},
                        {&best->winp, winp}, {&best->kbb, kbb}, {&best->era_plus, era_plus}})
      more(*b, v);
    if (lob_pct > best->lob_pct || best->lob_pct == 0) best->lob_pct = lob_pct;
  }
  for (auto [b, v] : {std::pair{&best->qsp, qsp}, {&best->rsg, rsg}, {&best->svp, svp}, {&best->bsvp, bsvp},
                      {&best->gfp, gfp}, {&best->pig, pig}, {&best->ws, ws}, {&best->gbfbp, gbfbp},
                      {&best->wpa, wpa}})
    more(*b, v);
  best->li = c * best->bf;
  return q;
}

void PITCHING_STATS::destroy_in_place()
{
  *this = PITCHING_STATS();
  label.free_buffer();
}

void BASIC_PITCHING_STATS::copy_translated(BASIC_PITCHING_STATS* target) const
{
  if (target == nullptr) return;
  *target = *this;
  if (level_id <= 1) return;
  const double f = stats_translation_factor(level_id);
  target->ha = round_to<int16>(ha / f);
  target->da = round_to<uint8>(da / f);
  target->ta = round_to<uint8>(ta / f);
  target->hra = round_to<uint8>(hra / f / 0.8);
  target->k = round_to<int16>(k * f);
  target->bb = round_to<int16>(bb / f);
  target->bf = static_cast<int16>(3 * ip + ipf + target->ha + target->bb + iw + hp);
}
