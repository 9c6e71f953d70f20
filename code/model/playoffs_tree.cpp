// Playoff tree set-up from the qualification slots, series creation with the
// choice of home field, the qualifier and seed ranks, and the league's
// playoff team lookups.
#include <algorithm>

#include "database.h"
#include "league.h"
#include "playoffs.h"
#include "playoffs_internal.h"
#include "team.h"
#include "world.h"

namespace {

int slot_category(const PLAYOFF_QUALIFIER_STRUCT& q)
{
  if (q.bye)
    return 0;
  if (q.wcpos > 0)
    return 1;
  if (q.seed > 0)
    return 2;
  return 3;
}

// Smallest power of two at or above n (1 for n <= 1).
int power_of_two_at_least(int n)
{
  int p = 1;
  while (p < n)
    p <<= 1;
  return p;
}

int log2_floor(int n)
{
  int r = 0;
  while (n > 1) {
    n >>= 1;
    ++r;
  }
  return r;
}

bool is_exhibition()
{
  return PLAYOFFS_STRUCT::is_exhibition_world && PLAYOFFS_STRUCT::is_exhibition_world();
}

WORLD* current_world_of_playoffs()
{
  return current_database ? current_database->world : nullptr;
}

TEAM* team_of(int32 id)
{
  return current_database && id > 0 ? current_database->get_team(id) : nullptr;
}

// Both sub-leagues 0 and 1 hold equally many qualifiers (two halves).
bool halves_balanced(const PLAYOFFS_STRUCT& p, const LEAGUE* league, bool exactly_two)
{
  if (!league)
    return false;
  const int n = league->sub_league_count();
  if (exactly_two ? n != 2 : n < 2)
    return false;
  return p.count_qualifiers_of_sub_league(0) == p.count_qualifiers_of_sub_league(1);
}

PLAYOFF_QUALIFIER_STRUCT bye_slot(int sl)
{
  PLAYOFF_QUALIFIER_STRUCT q;
  q.seed = 255;
  q.sl = static_cast<uint8>(sl);
  q.div = 0;
  q.pos = 255;
  q.wcpos = 0;
  q.bye = true;
  return q;
}

// Sub-league index of a team in the league's divisions; -1 when absent.
int sub_league_of_team(const LEAGUE* league, int32 team_id)
{
  for (int s = 0; s < league->sub_league_count(); ++s) {
    const SUB_LEAGUE* sub = league->get_sub_league(s);
    for (int d = 0; sub && d < sub->division_count(); ++d)
      if (sub->get_division(d)->has_team(team_id))
        return s;
  }
  return -1;
}

void collect_sub_league_teams(const LEAGUE* league, int sl, PTRARRAY* list)
{
  list->remove_all();
  const SUB_LEAGUE* sub = league->get_sub_league(sl);
  for (int d = 0; sub && d < sub->division_count(); ++d)
    for (int32 id : sub->get_division(d)->team_ids)
      if (TEAM* t = team_of(id))
        if (!t->deleted)
          list->add(t);
}

// The team a qualifier of the league's own playoffs stands for.
TEAM* resolve_qualifier(LEAGUE* league, const PLAYOFF_QUALIFIER_STRUCT& q)
{
  if (q.bye)
    return nullptr;
  if (q.wcpos > 0)
    return league->get_wildcard_team(q.sl, q.wcpos);
  return league->get_division_team(q.sl, q.div, q.pos);
}

// The host of the pair by the standings: the list (b, a), ordered when the
// league's standings count; the first hosts.
TEAM* standings_host(LEAGUE* league, const PLAYOFFS_STRUCT& p, TEAM* a, TEAM* b)
{
  if (league && (league->rules_schedule_games_per_team > 0 || p.tiebreakers) && !is_exhibition()) {
    PTRARRAY list;
    list.add(b);
    list.add(a);
    LEAGUE::sort_teams_for_standings(league, &list, 0, 2, 0);
    auto* first = static_cast<TEAM*>(list.get(0));
    list.remove_all();
    return first ? first : b;
  }
  return b;
}

// The team at place n (from 1) of the list in standings order; the list is
// left empty.
TEAM* standings_place(LEAGUE* league, PTRARRAY* list, int n, int criterion)
{
  LEAGUE::sort_teams_for_standings(league, list, 0, -1, criterion);
  auto* team = static_cast<TEAM*>(list->get(n - 1));
  list->remove_all();
  return team;
}

}  // namespace

bool playoff_slot_weaker(const PLAYOFF_QUALIFIER_STRUCT& a, const PLAYOFF_QUALIFIER_STRUCT& b, bool by_sub_league)
{
  if (by_sub_league && a.sl != b.sl)
    return a.sl > b.sl;
  const int ca = slot_category(a);
  const int cb = slot_category(b);
  if (ca != cb)
    return ca < cb;
  switch (ca) {
    case 1:
      return a.wcpos > b.wcpos;
    case 2:
      return a.seed > b.seed;
    case 3:
      if (a.pos != b.pos)
        return a.pos > b.pos;
      return a.div < b.div;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Preparation and tree

void PLAYOFFS_STRUCT::prepare(LEAGUE* league, ASSOCIATION* association)
{
  // No round records past the last round.
  while (rounds.count > max_round) {
    delete find_round(rounds.count - 1);
    rounds.remove_at(rounds.count - 1);
  }
  // Matchups of two empty slots go.
  auto empty = [](const PLAYOFF_QUALIFIER_STRUCT& q) {
    return !q.bye && q.pos == 0 && q.wcpos == 0 && q.seed == 0;
  };
  for (int i = static_cast<int>(matchups.size()) - 1; i >= 0; --i)
    if (empty(matchups[static_cast<size_t>(i)].first) && empty(matchups[static_cast<size_t>(i)].second))
      matchups.erase(matchups.begin() + i);
  // At most 2^(max_round - 1) first-round pairings.
  if (play_off_mode != PLAYOFF_MODE_ROUND_ROBIN) {
    const size_t limit = max_round >= 1 && max_round <= 31 ? size_t{1} << (max_round - 1) : 0;
    if (max_round >= 1 && matchups.size() > limit)
      matchups.resize(limit);
    else if (max_round == 0)
      matchups.clear();
  }
  // Byes and seed slots are the set-up's own.
  std::erase_if(qualifiers, [](const PLAYOFF_QUALIFIER_STRUCT& q) { return q.bye || q.seed > 0; });
  // Slots edited by hand.
  if (qualifier_mode == 2 || (use_custom && !split_season)) {
    if (!league) {
      if (!association)
        return;
      if (qualifiers.empty())
        add_association_qualifiers(association);
      if (matchups.size() * 2 >= qualifiers.size())
        return;
    } else {
      for (PLAYOFF_QUALIFIER_STRUCT& q : qualifiers) {
        const SUB_LEAGUE* sub = league->get_sub_league(q.sl);
        if (sub && q.div >= sub->division_count() && q.pos != 0) {
          q.wcpos = q.pos;
          q.pos = 0;
        }
      }
      std::erase_if(qualifiers, [](const PLAYOFF_QUALIFIER_STRUCT& q) {
        return q.wcpos == 0 && q.seed == 0 && q.pos == 0 && !q.bye;
      });
      for (PLAYOFF_QUALIFIER_STRUCT& q : qualifiers)
        q.league_id = league->league_id;
      for (PLAYOFF_MATCHUP& m : matchups) {
        m.first.league_id = league->league_id;
        m.second.league_id = league->league_id;
      }
      if (!use_custom || play_off_mode == PLAYOFF_MODE_LADDER ||
          (!matchups.empty() && !qualifiers.empty() && matchups.size() * 2 >= qualifiers.size()))
        return;
      if (qualifiers.empty())
        make_default_qualifiers(league, false);
    }
  } else if (association) {
    // An association's playoffs draw their qualifiers from its leagues.
    add_association_qualifiers(association);
  }
  // Build the tree from the qualifiers.
  set_up_tree(league);
}

void PLAYOFFS_STRUCT::set_up_tree(LEAGUE* league)
{
  // Default qualifiers unless the set-up is custom and not a split season.
  if ((!use_custom || split_season) && league)
    make_default_qualifiers(league, false);
  const int q_count = static_cast<int>(qualifiers.size());

  // Pool settings.
  if (play_off_mode == PLAYOFF_MODE_ROUND_ROBIN) {
    PLAYOFF_ROUND* first = get_round(0);
    if (!use_custom) {
      rr_pool_size = 4;
      rr_pool_advance = 2;
      rr_pool_mode = 0;
      if (first) {
        first->best_of = 3;
        first->mode = 5;
      }
    } else if (rr_pool_size < 3) {
      rr_pool_size = 4;
    }
    int n = rr_pool_size;
    if (n < q_count) {
      while (q_count % n != 0)
        ++n;
    } else {
      n = q_count;
    }
    rr_pool_size = static_cast<uint8>(std::clamp(n, 0, 255));
    if (first) {
      if (n > 1 && first->best_of % (n - 1) != 0)
        first->best_of = static_cast<uint8>(n - 1);
      if (first->mode < first->best_of)
        first->mode = first->best_of;
    }
  }

  // Fewer than two qualifiers: no rounds.
  if (q_count < 2) {
    max_round = 0;
    return;
  }

  // Rounds and byes.
  int byes = 0;
  int rounds_total = 0;
  bool in_league = league != nullptr;
  const bool two_ladders = halves_balanced(*this, league, false);
  switch (play_off_mode) {
    case PLAYOFF_MODE_LADDER:
      byes = q_count - 2;
      rounds_total = q_count - 1;
      if (two_ladders) {
        byes = q_count - 4;
        rounds_total = q_count / 2;
      }
      break;
    case PLAYOFF_MODE_ROUND_ROBIN: {
      const int pools = rr_pool_size > 0 ? q_count / rr_pool_size : 0;
      const int advancing = pools * rr_pool_advance;
      rounds_total = advancing < 2 ? 1 : 1 + log2_floor(advancing);
      byes = ((rr_pool_size + 1) / 2) * pools * 2 - q_count;
      break;
    }
    case PLAYOFF_MODE_MODIFIED_DOUBLE:
    case PLAYOFF_MODE_DOUBLE:
      if (!is_power_of_two(q_count)) {
        max_round = 0;
        return;
      }
      [[fallthrough]];
    default:
      byes = is_power_of_two(q_count) ? 0 : power_of_two_at_least(q_count) - q_count;
      rounds_total = log2_floor(q_count + byes);
      if (play_off_mode == PLAYOFF_MODE_MODIFIED_DOUBLE || play_off_mode == PLAYOFF_MODE_DOUBLE)
        ++rounds_total;
      break;
  }
  max_round = static_cast<uint8>(std::clamp(rounds_total, 0, 255));
  byes = std::max(byes, 0);

  // One first-round matchup for each two of the qualifiers and byes.
  matchups.clear();
  if (q_count + byes > 1)
    matchups.resize(static_cast<size_t>((q_count + byes) / 2));

  // Split season: slots in their order.
  if (split_season && play_off_mode != PLAYOFF_MODE_LADDER) {
    for (size_t k = 0; k < matchups.size(); ++k) {
      if (2 * k < qualifiers.size())
        matchups[k].first = qualifiers[2 * k];
      if (2 * k + 1 < qualifiers.size())
        matchups[k].second = qualifiers[2 * k + 1];
    }
    return;
  }

  // Seed list.
  const int groups = in_league ? std::max(1, league->sub_league_count()) : 1;
  std::vector<int> per_group(static_cast<size_t>(std::max(groups, 256)), 0);
  std::vector<PLAYOFF_QUALIFIER_STRUCT> seeds;
  for (const PLAYOFF_QUALIFIER_STRUCT& q : qualifiers) {
    const int g = in_league ? q.sl : 0;
    ++per_group[static_cast<size_t>(g)];
    if (seeding_mode == 1) {
      PLAYOFF_QUALIFIER_STRUCT s;
      s.seed = static_cast<int16>(per_group[static_cast<size_t>(g)]);
      s.sl = static_cast<uint8>(g);
      s.div = 0;
      s.pos = 255;
      s.wcpos = 0;
      s.bye = false;
      s.league_id = 0;
      seeds.push_back(s);
    } else {
      seeds.push_back(q);
    }
  }

  // Byes.
  if (play_off_mode != PLAYOFF_MODE_ROUND_ROBIN) {
    const int group_count = in_league ? groups : 1;
    for (int g = 0; g < group_count && byes > 0; ++g) {
      const int c = per_group[static_cast<size_t>(g)];
      int e = play_off_mode == PLAYOFF_MODE_LADDER ? c - 2 : (c > 0 ? power_of_two_at_least(c) - c : 0);
      for (; e > 0 && byes > 0; --e, --byes)
        seeds.push_back(bye_slot(g));
    }
    if (byes > 0) {
      if (play_off_mode == PLAYOFF_MODE_LADDER) {
        byes = 2 * q_count - static_cast<int>(seeds.size()) - 2;
        max_round = static_cast<uint8>(std::clamp(q_count - 1, 0, 255));
      }
      for (; byes > 0; --byes)
        seeds.push_back(bye_slot(0));
      in_league = false;
    }
  }

  // Wild-card slots.
  int wildcard_slots = 0;
  for (const PLAYOFF_QUALIFIER_STRUCT& q : qualifiers)
    wildcard_slots += q.wcpos > 0 ? 1 : 0;
  if (in_league && league->sub_league_count() > 0)
    wildcard_slots /= league->sub_league_count();
  num_wild_cards = static_cast<uint8>(std::clamp(wildcard_slots, 0, 255));
  std::stable_sort(seeds.begin(), seeds.end(), [&](const PLAYOFF_QUALIFIER_STRUCT& a, const PLAYOFF_QUALIFIER_STRUCT& b) {
    return playoff_slot_weaker(a, b, in_league);
  });

  // Matchups from the seed list (weakest first).
  const int n = static_cast<int>(seeds.size());
  const int m_count = static_cast<int>(matchups.size());
  const bool halves = in_league && league->sub_league_count() == 2 && q_count > 2 &&
                      count_qualifiers_of_sub_league(0) == count_qualifiers_of_sub_league(1);
  auto slot = [&](int i) { return seeds[static_cast<size_t>(i)]; };
  if (play_off_mode == PLAYOFF_MODE_ROUND_ROBIN) {
    const int h = std::max(1, (rr_pool_size + 1) / 2);
    auto pass = [&](int m_first, int m_total, int s_first, int s_end) {
      int k = 0;
      bool forward = true;
      for (int i = s_first; i < s_end && m_total > 0; ++i) {
        PLAYOFF_MATCHUP& m = matchups[static_cast<size_t>(m_first + k)];
        const bool into_first = m.first.bye;
        (into_first ? m.first : m.second) = slot(i);
        if (forward) {
          if (k < m_total - h) {
            k += h;
          } else {
            if (!into_first)
              k = std::min(k + 1, m_total - 1);
            forward = false;
          }
        } else {
          if (k >= h) {
            k -= h;
          } else {
            if (!into_first)
              k = std::min(k + 1, m_total - 1);
            forward = true;
          }
        }
      }
    };
    if (halves) {
      pass(0, m_count / 2, 0, n / 2);
      pass(m_count / 2, m_count - m_count / 2, n / 2, n);
    } else {
      pass(0, m_count, 0, n);
    }
  } else if (play_off_mode == PLAYOFF_MODE_LADDER) {
    auto part = [&](int lo, int hi) {
      for (int t = 0; t < (hi - lo) / 2; ++t) {
        const int k = lo / 2 + t;
        if (k < m_count)
          matchups[static_cast<size_t>(k)].set(slot(hi - 1 - t), slot(lo + t));
      }
    };
    if (halves_balanced(*this, league, false) && in_league) {
      part(0, n / 2);
      part(n / 2, n);
    } else {
      part(0, n);
    }
  } else if (halves) {
    std::rotate(seeds.begin(), seeds.begin() + n / 2, seeds.end());
    auto part = [&](int lo, int hi) {
      const int pairs = (hi - lo) / 2;
      for (int t = 0; t < pairs; ++t) {
        const int k = lo / 2 + t;
        if (k < m_count)
          matchups[static_cast<size_t>(k)].set(slot(lo + t), slot(hi - 1 - t));
      }
      if (pairs >= 4) {
        const int base = lo / 2;
        if (base + pairs - 1 < m_count)
          std::swap(matchups[static_cast<size_t>(base + 1)], matchups[static_cast<size_t>(base + pairs - 1)]);
      }
    };
    part(0, n / 2);
    part(n / 2, n);
  } else if (n > 2) {
    std::vector<std::pair<int, int>> pairs{{1, 2}};
    for (int r = 1; static_cast<int>(pairs.size()) < n / 2 && r < 30; ++r) {
      const int x = (1 << (r + 1)) + 1;
      std::vector<std::pair<int, int>> next;
      for (const auto& [a, b] : pairs) {
        next.emplace_back(a, x - a);
        next.emplace_back(x - b, b);
      }
      pairs.swap(next);
    }
    for (int i = 0; i < n / 2 && i < m_count && i < static_cast<int>(pairs.size()); ++i) {
      const int m = std::max(pairs[static_cast<size_t>(i)].first, pairs[static_cast<size_t>(i)].second);
      if (m < 1 || m > n)
        continue;
      matchups[static_cast<size_t>(i)].set(slot(n - m), slot(m - 1));
    }
  } else if (n == 2 && m_count >= 1) {
    matchups[0].set(slot(1), slot(0));
  }
}

// ---------------------------------------------------------------------------
// Series creation

PLAYOFF_FIXTURE* PLAYOFFS_STRUCT::make_series(TEAM* a, TEAM* b, LEAGUE* league, PLAYOFF_FIXTURE* fixture,
                                              int index, bool keep)
{
  const int r = round;
  const int last = max_round - 1;
  const bool is_new = fixture == nullptr;
  PLAYOFF_FIXTURE* x = is_new ? new PLAYOFF_FIXTURE() : fixture;
  if (!keep)
    *x = PLAYOFF_FIXTURE();
  x->round = static_cast<uint8>(r);
  if (PLAYOFF_ROUND* settings = get_round(r))
    x->best_of = settings->best_of;
  if (a && a->team_id <= 0)
    a = nullptr;
  if (b && b->team_id <= 0)
    b = nullptr;
  if (a) {
    x->team_id0 = a->team_id;
    a->playoff_mark = 1;
  }
  if (b) {
    x->team_id1 = b->team_id;
    b->playoff_mark = 1;
  }
  if (is_new && !insert_fixture(x, index)) {
    delete x;
    format_message(&playoffs_channel(), "PLAYOFFS_STRUCT::make_series: the series list cannot grow");
    return nullptr;
  }

  // A series without opponent is a walkover.
  if (!a || !b) {
    x->finished = true;
    const int wins = x->best_of / 2 + 1;
    if (a) {
      x->winner = a->team_id;
      x->result0 = static_cast<uint8>(wins);
    } else if (b) {
      x->winner = b->team_id;
      x->result1 = static_cast<uint8>(wins);
    }
    return x;
  }

  TEAM* host = nullptr;
  bool start_today = keep;
  const bool final_round = r >= last;
  if (final_round && a->sub_league_id != b->sub_league_id && (allstar_winner_homefield || alternate_home)) {
    if (allstar_winner_homefield && b->sub_league_id == allstar_winner) {
      host = b;
    } else if (!alternate_home) {
      host = a;
    } else {
      WORLD* world = current_world_of_playoffs();
      const int year = world ? world->current_date.year : 0;
      if (year < 1995)
        host = (a->sub_league_id % 2) != (year % 2) ? a : b;
      else
        host = (b->sub_league_id % 2) != (year % 2) ? a : b;
    }
  }
  if (!host) {
    const bool no_season = league && league->rules_schedule_games_per_team == 0;
    if ((r == 0 && play_off_mode == PLAYOFF_MODE_MODIFIED_DOUBLE) ||
        (r == 1 && (play_off_mode == PLAYOFF_MODE_MODIFIED_DOUBLE || play_off_mode == PLAYOFF_MODE_ROUND_ROBIN))) {
      host = b;
    } else if (play_off_mode == PLAYOFF_MODE_DOUBLE) {
      host = b;
      start_today = false;
    } else if (play_off_mode == PLAYOFF_MODE_ROUND_ROBIN && r >= 2 && !reseed) {
      const int rank_a = pool_rank ? pool_rank(this, a) : 0;
      const int rank_b = pool_rank ? pool_rank(this, b) : 0;
      if (rank_a != rank_b)
        host = rank_a < rank_b ? a : b;
      else
        host = standings_host(league, *this, a, b);
      start_today = false;
    } else if (no_season && !tiebreakers && !is_exhibition()) {
      host = b;
    } else if (seeding_mode == 1 && wc_seeded_last) {
      if (final_round || !league) {
        host = standings_host(league, *this, a, b);
      } else {
        const int seed_a = get_standings_seed(league, a);
        const int seed_b = get_standings_seed(league, b);
        host = seed_a < seed_b ? a : b;
      }
    } else if (seeding_mode == 0 && league) {
      const int rank_a = get_qualifier_rank(league, a);
      const int rank_b = get_qualifier_rank(league, b);
      host = rank_a < rank_b ? a : b;
    } else {
      host = standings_host(league, *this, a, b);
    }
  }
  TEAM* visitor = host == a ? b : a;
  schedule_series(visitor->team_id, host->team_id, league, x, index, start_today);
  return x;
}

// ---------------------------------------------------------------------------
// Ranks

int get_qualifier_rank(LEAGUE* league, TEAM* team)
{
  if (!league)
    return 1;
  const std::vector<PLAYOFF_QUALIFIER_STRUCT>& qs = league->playoffs.qualifiers;
  if (qs.empty() || !team)
    return 0;
  const PLAYOFF_QUALIFIER_STRUCT* own = nullptr;
  for (const PLAYOFF_QUALIFIER_STRUCT& q : qs)
    if (resolve_qualifier(league, q) == team) {
      own = &q;
      break;
    }
  if (!own)
    return 0;
  int rank = 0;
  for (const PLAYOFF_QUALIFIER_STRUCT& q : qs) {
    if (&q == own)
      continue;
    if (q.sl < own->sl || (q.sl == own->sl && playoff_slot_weaker(*own, q, false)))
      ++rank;
  }
  return rank;
}

int get_standings_seed(LEAGUE* league, TEAM* team)
{
  if (!league || !team)
    return 255;
  const int s = sub_league_of_team(league, team->team_id);
  if (s < 0)
    return 255;
  const int n = league->count_teams(s);
  for (int i = 1; i < n; ++i)
    if (league->get_seeded_team(s, i) == team)
      return i;
  return 255;
}

// ---------------------------------------------------------------------------
// League lookups

TEAM* LEAGUE::get_division_team(int sub_league, int division, int position)
{
  if (position < 1)
    return nullptr;
  PTRARRAY list;
  get_division_teams(&list, sub_league, division);
  return standings_place(this, &list, position, 0);
}

TEAM* LEAGUE::get_wildcard_team(int sub_league, int n)
{
  if (n < 1)
    return nullptr;
  PTRARRAY list;
  collect_sub_league_teams(this, sub_league, &list);
  for (const PLAYOFF_QUALIFIER_STRUCT& q : playoffs.qualifiers) {
    if (q.bye || q.wcpos > 0 || q.seed > 0 || q.sl != sub_league || (q.league_id != 0 && q.league_id != league_id))
      continue;
    if (TEAM* placed = get_division_team(q.sl, q.div, q.pos)) {
      const int at = list.index_of(placed);
      if (at >= 0)
        list.remove_at(at);
    }
  }
  return standings_place(this, &list, n, 0);
}

TEAM* LEAGUE::get_seeded_team(int sub_league, int i)
{
  if (i < 1)
    return nullptr;
  PTRARRAY list;
  for (const PLAYOFF_QUALIFIER_STRUCT& q : playoffs.qualifiers) {
    if (q.bye || q.seed > 0 || q.sl != sub_league || (q.league_id != 0 && q.league_id != league_id))
      continue;
    TEAM* team = resolve_qualifier(this, q);
    if (!team || list.index_of(team) >= 0)
      continue;
    set_team_wild_card(team, q.wcpos > 0);
    list.add(team);
  }
  return standings_place(this, &list, i, playoffs.wc_seeded_last ? -1 : 0);
}
