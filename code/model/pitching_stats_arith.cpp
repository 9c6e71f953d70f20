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

void PITCHING_STATS::add(const PITCHING_STATS& other)
{
  year = other.year;
  team_id = other.team_id;
  game_id = other.game_id;
  league_id = other.league_id;
  level_id = other.level_id;
  split_id = other.split_id;
  label = other.label;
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
  add_innings(ip, ipf, other.ip, other.ipf);
  ab += other.ab;
  bf += other.bf;
  tb += other.tb;
  ha += other.ha;
  k += other.k;
  rs += other.rs;
  bb += other.bb;
  r += other.r;
  er += other.er;
  g += other.g;
  gs += other.gs;
  w += other.w;
  l += other.l;
  s += other.s;
  sa += other.sa;
  da += other.da;
  sh += other.sh;
  sf += other.sf;
  ta += other.ta;
  hra += other.hra;
  bk += other.bk;
  ci += other.ci;
  iw += other.iw;
  wp += other.wp;
  hp += other.hp;
  gf += other.gf;
  dp += other.dp;
  qs += other.qs;
  svo += other.svo;
  bs += other.bs;
  ra += other.ra;
  cg += other.cg;
  sho += other.sho;
  sb += other.sb;
  cs += other.cs;
  hld += other.hld;
  pi += other.pi;
  gb += other.gb;
  fb += other.fb;
  sd += other.sd;
  md += other.md;
  war += other.war;
  ra9war += other.ra9war;
  wpa += other.wpa;
  li += other.li;
  ir += other.ir;
  irs += other.irs;
  if (ir > 0) irsp = static_cast<double>(irs) / ir * 100.0;
  tb = ha + da + 2 * ta + 3 * hra;
  add_level(*this, other.bf, other.level_id);
  compute_derived();
}

void PITCHING_STATS::add_game_line(const BASIC_PITCHING_STATS& line)
{
  year = line.year;
  team_id = line.team_id;
  game_id = line.game_id;
  league_id = line.league_id;
  level_id = line.level_id;
  split_id = line.split_id;
  label = line.label;
  add_innings(ip, ipf, line.ip, line.ipf);
  ab += line.ab;
  bf += line.bf;
  tb += line.tb;
  ha += line.ha;
  k += line.k;
  rs += line.rs;
  bb += line.bb;
  r += line.r;
  er += line.er;
  g += line.g;
  gs += line.gs;
  w += line.w;
  l += line.l;
  s += line.s;
  sa += line.sa;
  da += line.da;
  sh += line.sh;
  sf += line.sf;
  ta += line.ta;
  hra += line.hra;
  bk += line.bk;
  ci += line.ci;
  iw += line.iw;
  wp += line.wp;
  hp += line.hp;
  gf += line.gf;
  dp += line.dp;
  qs += line.qs;
  svo += line.svo;
  bs += line.bs;
  ra += line.ra;
  cg += line.cg;
  sho += line.sho;
  sb += line.sb;
  cs += line.cs;
  hld += line.hld;
  ir += line.ir;
  irs += line.irs;
  pi += line.pi;
  gb += line.gb;
  fb += line.fb;
  sd += line.sd;
  md += line.md;
  if (ir > 0) irsp = static_cast<double>(irs) / ir * 100.0;
  wpa += line.wpa;
  li += line.li;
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
