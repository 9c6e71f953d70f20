// Batting arithmetic: adding lines into accumulators, derived rates,
// scaling, best-of records, game score and minor-league translation.
#include <algorithm>

#include "batting_stats.h"
#include "stats_context.h"
#include "thread_scratch.h"
#include "translation.h"

namespace {

template <typename T>
T round_to(double x)
{
  return static_cast<T>(stats_round(x));
}

// Level weighting shared by add and add_game_line.
void add_level(BATTING_STATS& b, int32 other_pa, int other_level)
{
  const int32 m = b.level_weight;
  if (m + other_pa != 0)
    b.average_level = (static_cast<double>(other_pa) * other_level + m * b.average_level) / (m + other_pa);
  b.level_weight = m + other_pa;
}

}  // namespace

void BATTING_STATS::compute_derived()
{
  ebh = d + t + hr;
  s = h - ebh;
  tb = h + d + 2 * t + 3 * hr;
  if (sf < 0) sf = 0;
  if (ab > 0) {
    avg = static_cast<double>(h) / ab;
    slg = static_cast<double>(tb) / ab;
    const int32 denominator = ab + bb + hp + sh + sf;
    if (denominator > 0)
      rc = static_cast<double>(h + bb + hp - cs - gdp) * (tb + 0.26 * (bb - ibb + hp) + 0.52 * (sh + sf + sb)) /
           denominator;
    else
      rc = 0.0;
    const int32 outs = ab - h + sh + sf + cs + gdp;
    if (outs > 0) rc27 = rc / outs * 27.0;
  }
  if (pa == 0) pa = ab + bb + sf + hp;
  if (ab + bb + sf + hp > 0) obp = static_cast<double>(h + bb + hp) / (ab + bb + sf + hp);
  if (pa > 0) {
    k_pct = static_cast<double>(k) / pa * 100.0;
    bb_pct = static_cast<double>(bb) / pa * 100.0;
  }
  if (ab + sf - k - hr > 0) babip = static_cast<double>(h - hr) / (ab + sf - k - hr);
  iso = slg - avg;
  ops = obp + slg;
  if (sb + cs > 0) sbp = static_cast<double>(sb) / (sb + cs) * 100.0;
}

namespace {

// What add and add_game_line share: the added line's identity and label, its
// counts and those derived from them, its win probability and base running,
// its share of the level average, then the derived rates.
template <typename LINE>
void add_line(BATTING_STATS& b, const LINE& x)
{
  b.year = x.year;
  b.team_id = x.team_id;
  b.game_id = x.game_id;
  b.league_id = x.league_id;
  b.level_id = x.level_id;
  b.split_id = x.split_id;
  b.label = x.label;
  b.pa += x.pa;
  b.ab += x.ab;
  b.h += x.h;
  b.k += x.k;
  b.d += x.d;
  b.t += x.t;
  b.hr += x.hr;
  b.sb += x.sb;
  b.cs += x.cs;
  b.rbi += x.rbi;
  b.r += x.r;
  b.bb += x.bb;
  b.ibb += x.ibb;
  b.hp += x.hp;
  b.sh += x.sh;
  b.sf += x.sf;
  b.ci += x.ci;
  b.gdp += x.gdp;
  b.g += x.g;
  b.gs += x.gs;
  b.pitches_seen += x.pitches_seen;
  b.s = b.h - (b.d + b.t + b.hr);
  b.tb = b.h + b.d + 2 * b.t + 3 * b.hr;
  b.ebh = b.d + b.t + b.hr;
  b.wpa += x.wpa;
  b.ubr += x.ubr;
  add_level(b, x.pa, x.level_id);
  b.compute_derived();
}

}  // namespace

void BATTING_STATS::add(const BATTING_STATS& other)
{
  // The rates the counts cannot give back are averaged by plate appearances.
  const double a = other.pa;
  const double b = pa;
  if (a > 0) {
    ops_plus = (other.ops_plus * a + ops_plus * b) / (a + b);
    woba = (other.woba * a + woba * b) / (a + b);
    wrc_plus = (other.wrc_plus * a + wrc_plus * b) / (a + b);
  }
  war += other.war;
  wrc += other.wrc;
  wraa += other.wraa;
  batting_runs += other.batting_runs;
  wsb += other.wsb;
  bsr += other.bsr;
  add_line(*this, other);
}

void BATTING_STATS::add_game_line(const BASIC_BATTING_STATS& line) { add_line(*this, line); }

void BATTING_STATS::scale_to_162_games(BATTING_STATS* out) const
{
  if (out == nullptr || g <= 0) return;
  const double f = 162.0 / g;
  auto sc = [f](int32 v) { return round_to<int32>(v * f); };
  out->ab = sc(ab);
  out->pa = sc(pa);
  out->h = sc(h);
  out->k = sc(k);
  out->tb = sc(tb);
  out->s = sc(s);
  out->d = sc(d);
  out->t = sc(t);
  out->hr = sc(hr);
  out->sb = sc(sb);
  out->cs = sc(cs);
  out->rbi = sc(rbi);
  out->r = sc(r);
  out->bb = sc(bb);
  out->ibb = sc(ibb);
  out->hp = sc(hp);
  out->sh = sc(sh);
  out->sf = sc(sf);
  out->ci = sc(ci);
  out->gdp = sc(gdp);
  out->g = sc(g);
  out->gs = sc(gs);
  out->ebh = sc(ebh);
  out->pitches_seen = sc(pitches_seen);
  out->war = static_cast<double>(stats_round(war * f));
  out->wpa = static_cast<double>(stats_round(wpa * f));
  out->wrc = static_cast<double>(stats_round(wrc * f));
  out->wraa = static_cast<double>(stats_round(wraa * f));
  out->batting_runs = static_cast<double>(stats_round(batting_runs * f));
  out->bsr = static_cast<double>(stats_round(bsr * f));
  out->wrc_plus = wrc_plus;
  out->ops_plus = ops_plus;
  out->woba = woba;
  out->compute_derived();
}

void BATTING_STATS::scale(double x)
{
  for (int32* c : {&ab, &pa, &h, &k, &tb, &s, &d, &t, &hr, &sb, &cs, &rbi, &r, &bb, &ibb, &hp, &sh, &sf, &ci, &gdp,
                   &g, &gs, &ebh, &pitches_seen})
    *c = round_to<int32>(*c * x);
  for (double* v : {&rc, &war, &wrc, &wraa, &batting_runs, &wsb, &bsr}) *v *= x;
}

void BATTING_STATS::keep_best(BATTING_STATS* best)
{
  if (best == nullptr) return;
  bool qualifies = false;
  if (STATS_CONTEXT* context = get_stats_context()) {
    STATS_LEAGUE_DATA* league = context->get_league(league_id);
    if (league == nullptr) {
      // The line's league is gone: measure against the first league.
      league = context->get_first_league();
      if (league != nullptr) league_id = league->league_id;
    } else {
      qualifies = pa > stats_round(3.1 * league->games_per_season);
    }
  }
  auto more = [](int32& b, int32 v) { b = std::max(b, v); };
  more(best->ab, ab);
  more(best->pa, pa);
  more(best->h, h);
  more(best->k, k);
  more(best->tb, tb);
  more(best->s, s);
  more(best->d, d);
  more(best->t, t);
  more(best->hr, hr);
  more(best->sb, sb);
  more(best->cs, cs);
  more(best->rbi, rbi);
  more(best->r, r);
  more(best->bb, bb);
  more(best->ibb, ibb);
  more(best->hp, hp);
  more(best->sh, sh);
  more(best->sf, sf);
  more(best->ci, ci);
  more(best->gdp, gdp);
  more(best->g, g);
  more(best->gs, gs);
  more(best->ebh, ebh);
  more(best->pitches_seen, pitches_seen);
  auto morer = [](double& b, double v) { b = std::max(b, v); };
  morer(best->war, war);
  morer(best->wpa, wpa);
  morer(best->rc, rc);
  morer(best->ops_plus, ops_plus);
  morer(best->wrc, wrc);
  morer(best->bsr, bsr);
  morer(best->wrc_plus, wrc_plus);
  morer(best->wraa, wraa);
  morer(best->batting_runs, batting_runs);
  if (qualifies) {
    morer(best->avg, avg);
    morer(best->obp, obp);
    morer(best->slg, slg);
    morer(best->k_pct, k_pct);
    morer(best->bb_pct, bb_pct);
    morer(best->rc27, rc27);
    morer(best->iso, iso);
    morer(best->woba, woba);
    morer(best->ops, ops);
    morer(best->sbp, sbp);
    morer(best->babip, babip);
  }
}

void BATTING_STATS::destroy_in_place()
{
  *this = BATTING_STATS();
  label.free_buffer();
}

// ---------------------------------------------------------------------------

int BASIC_BATTING_STATS::game_score() const
{
  const int64 x = stats_round(8.0 * h + 7.0 * r + 5.0 * hr + 7.0 * rbi + 5.0 * bb);
  return static_cast<int>(x + 4 * (h - ab));
}

void BASIC_BATTING_STATS::copy_translated(BASIC_BATTING_STATS* target) const
{
  if (target == nullptr) return;
  *target = *this;
  if (level_id <= 1) return;
  const double f = stats_translation_factor(level_id);
  target->h = round_to<int16>(h * f);
  target->d = round_to<uint8>(d * f);
  target->t = round_to<uint8>(t * f);
  target->hr = round_to<uint8>(hr * f * 0.9);
  target->k = round_to<int16>(k / f * 1.2);
  target->bb = round_to<int16>(bb * f);
  target->hp = round_to<uint8>(hp * f);
  target->pa = static_cast<int16>(target->ab + target->bb + target->hp + target->sh + target->sf);
}

RUFT_STRING* INDIVIDUAL_BATTING_STATS::opponent_team_label() const
{
  RUFT_STRING* out = new_temp_string();
  STATS_CONTEXT* context = get_stats_context();
  if (context == nullptr || !context->player_exists(opponent_id))
    out->set(" A");
  else if (context->player_retired(opponent_id))
    out->set(translate(1, " B"));
  else
    out->set(context->player_team_name(opponent_id));
  return out;
}
