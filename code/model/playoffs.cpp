// Playoff records: saved forms, copies, resets, round settings and the
// generators of qualification slots.
#include "playoffs.h"

#include <algorithm>
#include <cstdio>

#include "database_save_io.h"
#include "debug_tools/debug_stream.h"
#include "league.h"
#include "packed_fields.h"
#include "playoffs_internal.h"
#include "record_list.h"
#include "translation.h"
#include "record_transfer.h"

void (*PLAYOFFS_STRUCT::association_league_ids)(ASSOCIATION* association, std::vector<int32>* ids) = nullptr;
bool (*PLAYOFFS_STRUCT::is_exhibition_world)() = nullptr;
int (*PLAYOFFS_STRUCT::pool_rank)(PLAYOFFS_STRUCT* playoffs, TEAM* team) = get_pool_rank;
PTRARRAY* PLAYOFFS_STRUCT::simulation_games = nullptr;

namespace {
// The league's tree builder, set once this library part is linked in.
void build_league_playoff_tree(LEAGUE* league, bool)
{
  if (league)
    league->playoffs.set_up_tree(league);
}
const bool tree_builder_set = [] {
  if (!LEAGUE::build_playoff_tree)
    LEAGUE::build_playoff_tree = build_league_playoff_tree;
  return true;
}();
}  // namespace

DEBUG_STREAM& playoffs_channel()
{
  static DEBUG_STREAM channel("VARO Playoffs");
  return channel;
}

namespace {

constexpr int32 VERSION_OLD_ROUND_DATE = 122;   // up to: one flagged date
constexpr int32 VERSION_OLD_ABBR = 120;         // above: round abbreviations
constexpr int32 VERSION_OLD_QUALIFIER_TABLE = 123;  // up to: the position table
constexpr int32 VERSION_OLD_POOL_ROUND = 138;   // up to: pool round repaired
constexpr int32 VERSION_LOSERS_ROUND = 122;     // from
constexpr int32 VERSION_ALTERNATE_HOME = 130;   // from
constexpr int32 VERSION_ADVANTAGE = 195;        // from
constexpr int OLD_TABLE_SUB_LEAGUES = 2;
constexpr int OLD_TABLE_DIVISIONS = 51;
constexpr int OLD_TABLE_POSITIONS = 50;

bool fail_read(DATA_DEVICE* device, const char* what)
{
  device->set_error(true);
  format_message(&playoffs_channel(), "PLAYOFFS_STRUCT::get_from_data_device: bad %s", what);
  return false;
}

void transfer_fixture(RECORD_FIELDS& f, PLAYOFF_FIXTURE& x)
{
  f.u8(x.best_of).u8(x.finished).u8(x.played).u8(x.result0).u8(x.result1).u8(x.round);
  f.i32(x.team_id0).i32(x.team_id1).i32(x.winner);
}

void transfer_qualifier(RECORD_FIELDS& f, PLAYOFF_QUALIFIER_STRUCT& q)
{
  f.i32(q.league_id).i16(q.seed).u8(q.sl).u8(q.div).u8(q.pos).u8(q.wcpos).u8(q.bye);
}

bool packed_flags(PLAYOFFS_STRUCT& p, VARO_BITFIELD_STREAM& s)
{
  bool losers = p.losers_round != 0;
  const bool ok =
      s.transfer_uint8(&p.max_round, 0, false) && s.transfer_uint8(&p.play_off_mode, 0, false) &&
      s.transfer_uint8(&p.round, 0, false) && s.transfer_uint8(&p.num_wild_cards, 0, false) &&
      s.transfer_bool(&p.split_season) && s.transfer_int32(&p.winner, 0, false) &&
      s.transfer_uint8(&p.allstar_winner, 0, false) && s.transfer_bool(&p.allstar_winner_homefield) &&
      s.transfer_uint8(&p.qualifier_mode, 0, false) && s.transfer_bool(&p.reseed) &&
      s.transfer_bool(&p.use_custom) && s.transfer_bool(&p.wc_seeded_last) && s.transfer_bool(&p.stagger) &&
      s.transfer_bool(&p.fixed_start_dates) && s.transfer_bool(&p.tiebreakers) &&
      s.transfer_uint8(&p.seeding_mode, 0, false) && s.transfer_bool(&losers) &&
      s.transfer_bool(&p.alternate_home) && s.transfer_uint8(&p.playoff_advantage, 0, false) &&
      s.transfer_uint8(&p.rr_pool_size, 0, false) && s.transfer_uint8(&p.rr_pool_advance, 0, false) &&
      s.transfer_uint8(&p.rr_pool_mode, 0, false);
  p.losers_round = losers ? 1 : 0;
  return ok;
}

// Smallest power of two strictly above n.
int power_of_two_above(int n)
{
  int p = 1;
  while (p <= n)
    p <<= 1;
  return p;
}

}  // namespace

int PLAYOFF_FIXTURE::wins_of(int32 team_id) const
{
  if (team_id == 0)
    return 0;
  if (team_id == team_id0)
    return result0;
  if (team_id == team_id1)
    return result1;
  return 0;
}

// ---------------------------------------------------------------------------
// Qualifier slots

bool PLAYOFF_QUALIFIER_STRUCT::same_slot(const PLAYOFF_QUALIFIER_STRUCT& o) const
{
  return league_id == o.league_id && seed == o.seed && sl == o.sl && div == o.div && pos == o.pos &&
         wcpos == o.wcpos && bye == o.bye;
}

namespace {
void transfer_qualifier_record(PLAYOFF_QUALIFIER_STRUCT& q, RECORD_FIELDS& f) { transfer_qualifier(f, q); }
}  // namespace

RECORD_IO_FROM_FIELDS_FLAGGED(PLAYOFF_QUALIFIER_STRUCT, transfer_qualifier_record)

void PLAYOFF_QUALIFIER_STRUCT::transfer_keys(PLAYOFF_KEY_DOCUMENT& d)
{
  if (d.is_writing()) {
    if (league_id != 0)
      d.key_int32("league_id", league_id);
    d.key_byte("sl", sl);
    if (bye) {
      d.key_bool("bye", bye);
    } else if (wcpos == 0) {
      if (seed != 0) {
        d.key_int16("seed", seed);
      } else {
        d.key_byte("div", div);
        d.key_byte("pos", pos);
      }
    } else {
      d.key_byte("wcpos", wcpos);
    }
    return;
  }
  d.key_int32("league_id", league_id);
  bye = false;
  d.key_byte("sl", sl);
  d.key_bool("bye", bye);
  if (bye) {
    seed = 255;
    div = 0;
    pos = 0;
    wcpos = 0;
    return;
  }
  d.key_int16("seed", seed);
  d.key_byte("div", div);
  d.key_byte("pos", pos);
  d.key_byte("wcpos", wcpos);
}

void PLAYOFF_MATCHUP::set(const PLAYOFF_QUALIFIER_STRUCT& a, const PLAYOFF_QUALIFIER_STRUCT& b)
{
  first = a;
  second = b;
}

bool has_position_qualifier(const PLAYOFF_QUALIFIER_STRUCT* first, const PLAYOFF_QUALIFIER_STRUCT* last,
                            int32 league_id, int sl, int div, int pos)
{
  for (const PLAYOFF_QUALIFIER_STRUCT* q = first; q && q < last; ++q)
    if (q->league_id == league_id && q->sl == sl && q->div == div && q->pos == pos)
      return true;
  return false;
}

bool has_wildcard_qualifier(const PLAYOFF_QUALIFIER_STRUCT* first, const PLAYOFF_QUALIFIER_STRUCT* last,
                            int32 league_id, int sl, int wcpos)
{
  for (const PLAYOFF_QUALIFIER_STRUCT* q = first; q && q < last; ++q)
    if (q->league_id == league_id && q->sl == sl && q->wcpos == wcpos)
      return true;
  return false;
}

// ---------------------------------------------------------------------------
// Structure

PLAYOFFS_STRUCT::~PLAYOFFS_STRUCT()
{
  reset_progress();
  delete_rounds();
}

void PLAYOFFS_STRUCT::delete_rounds()
{
  delete_records<PLAYOFF_ROUND>(rounds);
}

void PLAYOFFS_STRUCT::reset_progress()
{
  round = 0;
  losers_round = 0;
  delete_records<PLAYOFF_FIXTURE>(fixtures);
  winner = 0;
  round_dates.clear();
}

void PLAYOFFS_STRUCT::clear_qualifiers(bool keep_rounds)
{
  qualifiers.clear();
  matchups.clear();
  use_custom = false;
  if (!keep_rounds)
    delete_rounds();
}

void PLAYOFFS_STRUCT::clear_contents()
{
  const bool custom = use_custom;
  reset_progress();
  clear_qualifiers(true);
  use_custom = custom;
}

PLAYOFF_ROUND* PLAYOFFS_STRUCT::find_round(int index) const
{
  return static_cast<PLAYOFF_ROUND*>(rounds.get(index));
}

PLAYOFF_ROUND* PLAYOFFS_STRUCT::get_round(int index)
{
  if (index < 0)
    index = 0;
  while (rounds.count <= index) {
    auto* settings = new PLAYOFF_ROUND();
    settings->mode = 3;
    if (auto* last = find_round(rounds.count - 1)) {
      settings->best_of = last->best_of;
      settings->mode = last->mode;
    }
    settings->name.format("%s%d", translate(TEXT_TYPE_INTERFACE, "Round ", nullptr), rounds.count + 1);
    settings->abbr.format("R%d", rounds.count + 1);
    if (!rounds.add(settings)) {
      delete settings;
      return nullptr;
    }
  }
  return find_round(index);
}

void PLAYOFFS_STRUCT::copy_from(const PLAYOFFS_STRUCT& o, bool format_only)
{
  if (&o == this)
    return;
  if (format_only) {
    qualifiers.clear();
    matchups.clear();
    use_custom = false;
    max_round = o.max_round;
    play_off_mode = o.play_off_mode;
  } else {
    reset_progress();
    clear_qualifiers(false);
    max_round = o.max_round;
    play_off_mode = o.play_off_mode;
    round = o.round;
    allstar_winner = o.allstar_winner;
    winner = o.winner;
    for (int i = 0; i < o.fixtures.count; ++i) {
      auto* copy = new PLAYOFF_FIXTURE(*o.get_fixture(i));
      if (!fixtures.add(copy))
        delete copy;
    }
    for (int i = 0; i < o.rounds.count; ++i) {
      auto* copy = new PLAYOFF_ROUND(*o.find_round(i));
      if (!rounds.add(copy))
        delete copy;
    }
    round_dates.insert(round_dates.end(), o.round_dates.begin(), o.round_dates.end());
  }
  num_wild_cards = o.num_wild_cards;
  split_season = o.split_season;
  allstar_winner_homefield = o.allstar_winner_homefield;
  alternate_home = o.alternate_home;
  qualifier_mode = o.qualifier_mode;
  reseed = o.reseed;
  use_custom = o.use_custom;
  wc_seeded_last = o.wc_seeded_last;
  stagger = o.stagger;
  fixed_start_dates = o.fixed_start_dates;
  tiebreakers = o.tiebreakers;
  seeding_mode = o.seeding_mode;
  playoff_advantage = o.playoff_advantage;
  rr_pool_size = o.rr_pool_size;
  rr_pool_advance = o.rr_pool_advance;
  rr_pool_mode = o.rr_pool_mode;
  qualifiers.insert(qualifiers.end(), o.qualifiers.begin(), o.qualifiers.end());
  matchups.insert(matchups.end(), o.matchups.begin(), o.matchups.end());
}

void PLAYOFFS_STRUCT::remap_ids(const std::function<int32(int32, int)>& map)
{
  if (!map)
    return;
  for (PLAYOFF_QUALIFIER_STRUCT& q : qualifiers)
    q.league_id = map(q.league_id, PLAYOFF_REMAP_LEAGUE);
  for (int i = 0; i < fixtures.count; ++i) {
    PLAYOFF_FIXTURE* x = get_fixture(i);
    x->team_id0 = map(x->team_id0, PLAYOFF_REMAP_TEAM);
    x->team_id1 = map(x->team_id1, PLAYOFF_REMAP_TEAM);
    x->winner = map(x->winner, PLAYOFF_REMAP_TEAM);
  }
  winner = map(winner, PLAYOFF_REMAP_TEAM);
}

void PLAYOFFS_STRUCT::remove_qualifier(int index)
{
  if (index < 0 || index >= static_cast<int>(qualifiers.size()))
    return;
  qualifiers[static_cast<size_t>(index)] = qualifiers.back();
  qualifiers.pop_back();
}

void PLAYOFFS_STRUCT::remove_wildcard_qualifiers(int sl, int wcpos)
{
  std::erase_if(qualifiers, [&](const PLAYOFF_QUALIFIER_STRUCT& q) { return q.sl == sl && q.wcpos == wcpos; });
}

int PLAYOFFS_STRUCT::count_qualifiers_of_sub_league(int sl) const
{
  int n = 0;
  for (const PLAYOFF_QUALIFIER_STRUCT& q : qualifiers)
    n += q.sl == sl ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------------------
// Saved form

bool PLAYOFFS_STRUCT::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, league_current_version);
}

bool PLAYOFFS_STRUCT::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, LEAGUE_SAVE_VERSION);
}

bool PLAYOFFS_STRUCT::write_version(DATA_DEVICE* device, int32 v)
{
  if (!device)
    return false;
  RECORD_FIELDS f(device, true);
  if (v >= PLAYOFFS_PACKED_VERSION) {
    if (!transfer_packed_record(device, true, -1, [this](VARO_BITFIELD_STREAM& s) { return packed_flags(*this, s); }))
      return false;
  } else {
    int32 allstar = allstar_winner;
    int32 qmode = qualifier_mode;
    int32 reseed_value = reseed ? 1 : 0;
    f.i16(max_round).i16(play_off_mode).i16(round).i16(num_wild_cards).u8(split_season).i32(winner);
    f.i32(allstar).u8(allstar_winner_homefield).i32(qmode).i32(reseed_value).u8(use_custom).u8(wc_seeded_last);
    uint8 has_date = 0;
    CALENDAR_DATE first_date;
    if (!round_dates.empty()) {
      has_date = 1;
      first_date = round_dates.front();
    }
    if (v <= VERSION_OLD_ROUND_DATE)
      f.u8(has_date);
    f.u8(stagger).u8(fixed_start_dates).u8(tiebreakers);
    if (v <= VERSION_OLD_ROUND_DATE)
      f.date(first_date);
    f.i16(seeding_mode);
  }
  int32 count = fixtures.count;
  f.i32(count);
  for (int i = 0; i < fixtures.count && f.ok(); ++i)
    transfer_fixture(f, *get_fixture(i));
  count = rounds.count;
  f.i32(count);
  for (int i = 0; i < rounds.count && f.ok(); ++i) {
    PLAYOFF_ROUND* r = find_round(i);
    if (v >= PLAYOFFS_PACKED_VERSION)
      f.u8(r->best_of).u8(r->mode);
    else
      f.i16(r->best_of).i16(r->mode);
    f.text(r->name);
    if (v > VERSION_OLD_ABBR)
      f.text(r->abbr);
  }
  if (v > VERSION_OLD_QUALIFIER_TABLE) {
    count = static_cast<int32>(qualifiers.size());
    f.i32(count);
    for (PLAYOFF_QUALIFIER_STRUCT& q : qualifiers)
      transfer_qualifier(f, q);
  } else {
    const PLAYOFF_QUALIFIER_STRUCT* first = qualifiers.data();
    const PLAYOFF_QUALIFIER_STRUCT* last = first + qualifiers.size();
    for (int s = 0; s < OLD_TABLE_SUB_LEAGUES; ++s)
      for (int d = 0; d < OLD_TABLE_DIVISIONS; ++d)
        for (int p = 1; p <= OLD_TABLE_POSITIONS && f.ok(); ++p) {
          uint8 marked = 0;
          for (const PLAYOFF_QUALIFIER_STRUCT* q = first; q < last; ++q)
            if (!q->bye && q->wcpos == 0 && q->sl == s && q->div == d && q->pos == p)
              marked = 1;
          f.u8(marked);
        }
  }
  count = static_cast<int32>(matchups.size());
  f.i32(count);
  for (PLAYOFF_MATCHUP& m : matchups) {
    transfer_qualifier(f, m.first);
    transfer_qualifier(f, m.second);
  }
  if (v >= PLAYOFFS_PACKED_VERSION) {
    count = static_cast<int32>(round_dates.size());
    f.i32(count);
    for (CALENDAR_DATE& d : round_dates)
      f.date(d);
    return f.ok();
  }
  if (v > VERSION_LOSERS_ROUND - 1)
    f.u8(losers_round);
  if (v > VERSION_OLD_ROUND_DATE) {
    count = static_cast<int32>(round_dates.size());
    f.i32(count);
    for (CALENDAR_DATE& d : round_dates)
      f.date(d);
  }
  if (v >= VERSION_ALTERNATE_HOME)
    f.u8(alternate_home);
  if (v >= VERSION_ADVANTAGE)
    f.u8(playoff_advantage);
  return f.ok();
}

bool PLAYOFFS_STRUCT::read_version(DATA_DEVICE* device, int32 v)
{
  if (!device)
    return false;
  reset_progress();
  clear_qualifiers(false);
  RECORD_FIELDS f(device, false);
  if (v >= PLAYOFFS_PACKED_VERSION) {
    if (!transfer_packed_record(device, false, -1, [this](VARO_BITFIELD_STREAM& s) { return packed_flags(*this, s); }))
      return fail_read(device, "flags");
  } else {
    int32 allstar = allstar_winner;
    int32 qmode = qualifier_mode;
    int32 reseed_value = 0;
    f.i16(max_round).i16(play_off_mode).i16(round).i16(num_wild_cards).u8(split_season).i32(winner);
    f.i32(allstar).u8(allstar_winner_homefield).i32(qmode).i32(reseed_value).u8(use_custom).u8(wc_seeded_last);
    allstar_winner = static_cast<uint8>(allstar);
    qualifier_mode = static_cast<uint8>(qmode);
    reseed = reseed_value != 0;
    uint8 has_date = 0;
    if (v <= VERSION_OLD_ROUND_DATE)
      f.u8(has_date);
    f.u8(stagger).u8(fixed_start_dates).u8(tiebreakers);
    if (v <= VERSION_OLD_ROUND_DATE) {
      CALENDAR_DATE date;
      f.date(date);
      if (f.ok() && has_date)
        round_dates.push_back(date);
    }
    f.i16(seeding_mode);
  }
  int32 count = 0;
  if (!f.list_count(count).ok())
    return fail_read(device, "fixture count");
  for (int i = 0; i < count; ++i) {
    PLAYOFF_FIXTURE x;
    transfer_fixture(f, x);
    if (!f.ok())
      return fail_read(device, "fixture");
    auto* kept = new PLAYOFF_FIXTURE(x);
    if (!fixtures.add(kept)) {
      delete kept;
      return fail_read(device, "fixture list");
    }
  }
  if (!f.list_count(count).ok())
    return fail_read(device, "round count");
  for (int i = 0; i < count; ++i) {
    PLAYOFF_ROUND r;
    if (v >= PLAYOFFS_PACKED_VERSION)
      f.u8(r.best_of).u8(r.mode);
    else
      f.i16(r.best_of).i16(r.mode);
    f.text(r.name);
    if (v > VERSION_OLD_ABBR)
      f.text(r.abbr);
    if (!f.ok())
      return fail_read(device, "round");
    if (i == 0 && v <= VERSION_OLD_POOL_ROUND && play_off_mode == PLAYOFF_MODE_ROUND_ROBIN) {
      r.best_of = 3;
      r.mode = 5;
    }
    auto* kept = new PLAYOFF_ROUND(r);
    if (!rounds.add(kept)) {
      delete kept;
      return fail_read(device, "round list");
    }
  }
  if (v > VERSION_OLD_QUALIFIER_TABLE) {
    if (!f.list_count(count).ok())
      return fail_read(device, "qualifier count");
    for (int i = 0; i < count; ++i) {
      PLAYOFF_QUALIFIER_STRUCT q;
      transfer_qualifier(f, q);
      if (!f.ok())
        return fail_read(device, "qualifier");
      qualifiers.push_back(q);
    }
  } else {
    for (int s = 0; s < OLD_TABLE_SUB_LEAGUES; ++s)
      for (int d = 0; d < OLD_TABLE_DIVISIONS; ++d)
        for (int p = 1; p <= OLD_TABLE_POSITIONS; ++p) {
          uint8 marked = 0;
          f.u8(marked);
          if (!f.ok())
            return fail_read(device, "qualifier table");
          if (marked) {
            PLAYOFF_QUALIFIER_STRUCT q;
            q.sl = static_cast<uint8>(s);
            q.div = static_cast<uint8>(d);
            q.pos = static_cast<uint8>(p);
            q.bye = false;
            qualifiers.push_back(q);
          }
        }
  }
  if (!f.list_count(count).ok())
    return fail_read(device, "matchup count");
  for (int i = 0; i < count; ++i) {
    PLAYOFF_MATCHUP m;
    transfer_qualifier(f, m.first);
    transfer_qualifier(f, m.second);
    if (!f.ok())
      return fail_read(device, "matchup");
    matchups.push_back(m);
  }
  const bool packed = v >= PLAYOFFS_PACKED_VERSION;
  if (!packed && v >= VERSION_LOSERS_ROUND)
    f.u8(losers_round);
  if (packed || v > VERSION_OLD_ROUND_DATE) {
    if (!f.list_count(count).ok())
      return fail_read(device, "round date count");
    for (int i = 0; i < count; ++i) {
      CALENDAR_DATE d;
      f.date(d);
      if (!f.ok())
        return fail_read(device, "round date");
      round_dates.push_back(d);
    }
  }
  if (!packed && v >= VERSION_ALTERNATE_HOME)
    f.u8(alternate_home);
  if (!packed && v >= VERSION_ADVANTAGE)
    f.u8(playoff_advantage);
  if (!f.ok())
    return fail_read(device, "tail");
  return true;
}

// ---------------------------------------------------------------------------
// Qualifier generators

void PLAYOFFS_STRUCT::make_default_qualifiers(LEAGUE* league, bool keep_wildcards)
{
  if (!league)
    return;
  const bool no_season = league->rules_schedule_games_per_team == 0;
  const int sub_leagues = league->sub_league_count();
  const SUB_LEAGUE* first = league->get_sub_league(0);
  const int first_divisions = first ? first->division_count() : 0;
  const bool pooled_mode = play_off_mode == PLAYOFF_MODE_MODIFIED_DOUBLE ||
                           play_off_mode == PLAYOFF_MODE_ROUND_ROBIN || play_off_mode == PLAYOFF_MODE_DOUBLE;
  bool divisions_only = true;
  if (split_season) {
    seeding_mode = 1;
  } else if (no_season) {
    seeding_mode = 0;
  } else if (pooled_mode && sub_leagues == 1 && is_power_of_two(first_divisions)) {
    seeding_mode = 0;
  } else {
    seeding_mode = 1;
    divisions_only = false;
  }
  const bool wildcards = !divisions_only;
  qualifier_mode = 0;
  reseed = false;
  wc_seeded_last = true;
  qualifiers.clear();
  if (split_season)
    play_off_mode = PLAYOFF_MODE_DIVISION_WINNERS;
  if (!keep_wildcards && (split_season || divisions_only || play_off_mode == 0 || no_season))
    num_wild_cards = 0;

  for (int i = 0; i < sub_leagues; ++i) {
    const SUB_LEAGUE* sub = league->get_sub_league(i);
    if (!sub)
      continue;
    const int divisions = sub->division_count();
    int c;
    if (no_season)
      c = 999;
    else if (split_season)
      c = 2;
    else if (play_off_mode == PLAYOFF_MODE_WILDCARDS && divisions == 3 && wildcards)
      c = league->count_teams(i) >= 19 ? 2 : 1;
    else if (play_off_mode == PLAYOFF_MODE_LADDER || wildcards)
      c = 1;
    else if (divisions == 1)
      c = 4;
    else if (divisions >= 2 && divisions <= 4)
      c = 2;
    else
      c = 1;
    int added = 0;
    for (int j = 0; j < divisions; ++j) {
      const DIVISION* division = sub->get_division(j);
      const int teams = division ? static_cast<int>(division->team_ids.size()) : 0;
      for (int p = 1; p <= std::min(c, teams); ++p) {
        PLAYOFF_QUALIFIER_STRUCT q;
        q.league_id = league->league_id;
        q.sl = static_cast<uint8>(i);
        q.div = static_cast<uint8>(j);
        q.pos = static_cast<uint8>(p);
        q.bye = false;
        qualifiers.push_back(q);
        ++added;
      }
    }
    if (wildcards && play_off_mode != PLAYOFF_MODE_DIVISION_WINNERS) {
      const int w = keep_wildcards ? num_wild_cards : power_of_two_above(added) - added;
      for (int k = 1; k <= w; ++k) {
        PLAYOFF_QUALIFIER_STRUCT q;
        q.league_id = league->league_id;
        q.sl = static_cast<uint8>(i);
        q.wcpos = static_cast<uint8>(k);
        q.bye = false;
        qualifiers.push_back(q);
      }
      num_wild_cards = static_cast<uint8>(w);
    }
  }
}

void PLAYOFFS_STRUCT::add_association_qualifiers(ASSOCIATION* association)
{
  if (!association || qualifier_mode == 2)
    return;
  std::vector<int32> ids;
  if (association_league_ids)
    association_league_ids(association, &ids);
  add_member_league_qualifiers(ids);
}

void PLAYOFFS_STRUCT::add_member_league_qualifiers(const std::vector<int32>& league_ids)
{
  if (qualifier_mode == 2)
    return;
  qualifiers.clear();
  for (int32 id : league_ids) {
    for (int p = 1; p <= (qualifier_mode == 1 ? 2 : 1); ++p) {
      PLAYOFF_QUALIFIER_STRUCT q;
      q.league_id = id;
      q.pos = static_cast<uint8>(p);
      q.bye = false;
      qualifiers.push_back(q);
    }
  }
}
