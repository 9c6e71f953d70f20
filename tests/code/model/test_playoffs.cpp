// The playoff record: saved forms by league record version, copies and
// resets, round settings, the key form of a slot and the generated
// qualification slots for several league shapes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "database.h"
#include "league.h"
#include "league_history.h"
#include "playoffs.h"
#include "support/record_io_support.h"
#include "team.h"
#include "world.h"

namespace {

PLAYOFF_QUALIFIER_STRUCT position_slot(int sl, int div, int pos, int32 league_id = 0)
{
  PLAYOFF_QUALIFIER_STRUCT q;
  q.league_id = league_id;
  q.sl = static_cast<uint8>(sl);
  q.div = static_cast<uint8>(div);
  q.pos = static_cast<uint8>(pos);
  q.bye = false;
  return q;
}

PLAYOFF_QUALIFIER_STRUCT wildcard_slot(int sl, int wcpos)
{
  PLAYOFF_QUALIFIER_STRUCT q;
  q.sl = static_cast<uint8>(sl);
  q.wcpos = static_cast<uint8>(wcpos);
  q.bye = false;
  return q;
}

// A structure with something in every saved list.
void fill(PLAYOFFS_STRUCT& p)
{
  p.max_round = 3;
  p.play_off_mode = PLAYOFF_MODE_WILDCARDS;
  p.round = 1;
  p.num_wild_cards = 2;
  p.winner = 0;
  p.allstar_winner = 1;
  p.allstar_winner_homefield = true;
  p.qualifier_mode = 1;
  p.reseed = true;
  p.use_custom = true;
  p.wc_seeded_last = true;
  p.stagger = true;
  p.fixed_start_dates = true;
  p.tiebreakers = false;
  p.seeding_mode = 1;
  p.losers_round = 1;
  p.alternate_home = true;
  p.playoff_advantage = 1;
  p.rr_pool_size = 5;
  p.rr_pool_advance = 1;
  p.rr_pool_mode = 1;
  for (int r = 0; r < 3; ++r) {
    PLAYOFF_ROUND* round = p.get_round(r);
    round->best_of = static_cast<uint8>(3 + 2 * r);
    round->mode = static_cast<uint8>(r + 1);
    round->name.format("Stage %d", r + 1);
    round->abbr.format("S%d", r + 1);
  }
  for (int i = 0; i < 2; ++i) {
    auto* x = new PLAYOFF_FIXTURE;
    x->team_id0 = 10 + i;
    x->team_id1 = 20 + i;
    x->winner = i == 0 ? 10 : 0;
    x->finished = i == 0;
    x->best_of = 5;
    x->played = static_cast<uint8>(3 + i);
    x->round = static_cast<uint8>(i);
    x->result0 = 3;
    x->result1 = static_cast<uint8>(i);
    p.fixtures.add(x);
  }
  p.qualifiers.push_back(position_slot(0, 0, 1, 7));
  p.qualifiers.push_back(position_slot(1, 0, 2, 7));
  p.qualifiers.push_back(wildcard_slot(1, 1));
  PLAYOFF_MATCHUP m;
  m.set(p.qualifiers[0], p.qualifiers[2]);
  p.matchups.push_back(m);
  p.round_dates.push_back(CALENDAR_DATE(3, 10, 2030));
  p.round_dates.push_back(CALENDAR_DATE(9, 10, 2030));
}

std::string write_at(PLAYOFFS_STRUCT& p, int32 version)
{
  return written_by([&](DATA_DEVICE* d) { return p.write_version(d, version); });
}

bool read_at(PLAYOFFS_STRUCT& p, const std::string& bytes, int32 version)
{
  MEMORY_DEVICE device(bytes);
  return p.read_version(&device, version) && device.pos == static_cast<int64>(bytes.size());
}

}  // namespace

TEST(Playoffs, FreshStructureKeepsItsDefaultsThroughTheSavedForm)
{
  PLAYOFFS_STRUCT fresh;
  const std::string bytes = bytes_of(fresh);
  PLAYOFFS_STRUCT back;
  back.rr_pool_size = 9;
  back.tiebreakers = false;
  back.allstar_winner = 0;
  MEMORY_DEVICE device(bytes);
  league_current_version = LEAGUE_SAVE_VERSION;
  ASSERT_TRUE(back.get_from_data_device(&device));
  EXPECT_EQ(back.rr_pool_size, 4);
  EXPECT_EQ(back.rr_pool_advance, 2);
  EXPECT_TRUE(back.tiebreakers);
  EXPECT_EQ(back.allstar_winner, 255);
  EXPECT_EQ(back.max_round, 0);
  EXPECT_EQ(back.rounds.count, 0);
}

// Each version writes and reads its own form; what a form lacks reads back
// as the default.
TEST(Playoffs, EveryFormRoundTripsWithTheFieldsItCarries)
{
  for (int32 version : {120, 121, 122, 123, 124, 129, 130, 194, 195, 201, 202, LEAGUE_SAVE_VERSION}) {
    SCOPED_TRACE(version);
    PLAYOFFS_STRUCT made;
    fill(made);
    const std::string bytes = write_at(made, version);
    PLAYOFFS_STRUCT back;
    ASSERT_TRUE(read_at(back, bytes, version));
    EXPECT_EQ(write_at(back, version), bytes) << "differs at " << first_difference(write_at(back, version), bytes);

    const bool packed = version >= 202;
    EXPECT_EQ(back.max_round, 3);
    EXPECT_EQ(back.allstar_winner, 1);
    EXPECT_TRUE(back.reseed);
    EXPECT_FALSE(back.tiebreakers);
    EXPECT_EQ(back.seeding_mode, 1);
    EXPECT_EQ(back.losers_round, version >= 122 ? 1 : 0);
    EXPECT_EQ(back.alternate_home, version >= 130);
    EXPECT_EQ(back.playoff_advantage, version >= 195 ? 1 : 0);
    EXPECT_EQ(back.rr_pool_size, packed ? 5 : 4);
    EXPECT_EQ(back.rr_pool_mode, packed ? 1 : 0);
    // Up to 122 only the first round date is kept.
    ASSERT_EQ(back.round_dates.size(), version <= 122 ? 1u : 2u);
    EXPECT_EQ(back.round_dates[0].day, 3);
    ASSERT_EQ(back.fixture_count(), 2);
    EXPECT_EQ(back.get_fixture(1)->team_id1, 21);
    EXPECT_EQ(back.get_fixture(1)->result1, 1);
    EXPECT_EQ(back.get_fixture(0)->winner, 10);
    ASSERT_EQ(back.rounds.count, 3);
    EXPECT_EQ(back.find_round(2)->best_of, 7);
    EXPECT_STREQ(back.find_round(2)->abbr.c_str(), version > 120 ? "S3" : "");
    // The old position table keeps only position slots, without league ids.
    if (version <= 123) {
      ASSERT_EQ(back.qualifiers.size(), 2u);
      EXPECT_EQ(back.qualifiers[1].sl, 1);
      EXPECT_EQ(back.qualifiers[1].pos, 2);
      EXPECT_EQ(back.qualifiers[1].league_id, 0);
    } else {
      ASSERT_EQ(back.qualifiers.size(), 3u);
      EXPECT_EQ(back.qualifiers[2].wcpos, 1);
      EXPECT_EQ(back.qualifiers[0].league_id, 7);
    }
    ASSERT_EQ(back.matchups.size(), 1u);
    EXPECT_EQ(back.matchups[0].second.wcpos, 1);
  }
}

TEST(Playoffs, OlderFilesGetTheirRepairs)
{
  // Version 123: the table marks sub-league 1, division 0, position 2.
  PLAYOFFS_STRUCT made;
  made.qualifiers.push_back(position_slot(1, 0, 2));
  PLAYOFFS_STRUCT back;
  ASSERT_TRUE(read_at(back, write_at(made, 123), 123));
  ASSERT_EQ(back.qualifiers.size(), 1u);
  const PLAYOFF_QUALIFIER_STRUCT& q = back.qualifiers[0];
  EXPECT_EQ(q.sl, 1);
  EXPECT_EQ(q.div, 0);
  EXPECT_EQ(q.pos, 2);
  EXPECT_EQ(q.wcpos, 0);
  EXPECT_FALSE(q.bye);

  // Up to 138 the pool round of mode 3 is read as best of 3 over 5 days.
  for (int32 version : {130, 139}) {
    PLAYOFFS_STRUCT pool;
    pool.play_off_mode = PLAYOFF_MODE_ROUND_ROBIN;
    pool.get_round(1)->best_of = 6;
    PLAYOFFS_STRUCT read;
    ASSERT_TRUE(read_at(read, write_at(pool, version), version));
    EXPECT_EQ(read.find_round(0)->best_of, version <= 138 ? 3 : 7) << version;
    EXPECT_EQ(read.find_round(0)->mode, version <= 138 ? 5 : 3) << version;
    EXPECT_EQ(read.find_round(1)->best_of, 6);
  }
}

TEST(Playoffs, CutShortOrDamagedInputFails)
{
  for (int32 version : {122, 201, LEAGUE_SAVE_VERSION}) {
    SCOPED_TRACE(version);
    PLAYOFFS_STRUCT made;
    fill(made);
    const std::string whole = write_at(made, version);
    EXPECT_EQ(first_accepted_prefix(whole, [&](DATA_DEVICE* d) {
                PLAYOFFS_STRUCT p;
                return p.read_version(d, version);
              }),
              -1);
  }
  // A negative count fails: the fixture count follows the packed flags.
  PLAYOFFS_STRUCT made;
  made.fixtures.add(new PLAYOFF_FIXTURE{0x5A5A5A01, 0, 0, false, 0, 0, 0, 0, 0});
  std::string bytes = write_at(made, LEAGUE_SAVE_VERSION);
  const size_t mark = bytes.find(int32_bytes(0x5A5A5A01));
  ASSERT_NE(mark, std::string::npos);
  poke32(bytes, mark - 6 - 4, -1);
  MEMORY_DEVICE device(bytes);
  PLAYOFFS_STRUCT read;
  EXPECT_FALSE(read.read_version(&device, LEAGUE_SAVE_VERSION));
  EXPECT_TRUE(device.has_error());
}

TEST(Playoffs, RoundsAreMadeOnDemandFromTheLastOne)
{
  PLAYOFFS_STRUCT p;
  PLAYOFF_ROUND* third = p.get_round(2);
  ASSERT_EQ(p.rounds.count, 3);
  for (int r = 0; r < 3; ++r) {
    const PLAYOFF_ROUND* round = p.find_round(r);
    EXPECT_EQ(round->best_of, 7);
    EXPECT_EQ(round->mode, 3);
    const char* names[] = {"Round 1", "Round 2", "Round 3"};
    const char* abbrs[] = {"R1", "R2", "R3"};
    EXPECT_STREQ(round->name.c_str(), names[r]);
    EXPECT_STREQ(round->abbr.c_str(), abbrs[r]);
  }
  third->best_of = 5;
  third->mode = 1;
  EXPECT_EQ(p.get_round(3)->best_of, 5);
  EXPECT_EQ(p.get_round(3)->mode, 1);
  EXPECT_EQ(p.get_round(-4), p.find_round(0));
}

TEST(Playoffs, CopiesResetsAndRemovals)
{
  PLAYOFFS_STRUCT source;
  fill(source);

  PLAYOFFS_STRUCT full;
  full.get_round(5);
  full.copy_from(source, false);
  EXPECT_EQ(full.round, 1);
  EXPECT_EQ(full.fixture_count(), 2);
  EXPECT_NE(full.get_fixture(0), source.get_fixture(0));  // duplicated, not shared
  EXPECT_EQ(full.rounds.count, 3);
  EXPECT_EQ(full.round_dates.size(), 2u);
  EXPECT_EQ(full.qualifiers.size(), 3u);
  EXPECT_EQ(full.losers_round, 0);  // never copied
  EXPECT_EQ(full.rr_pool_size, 5);

  PLAYOFFS_STRUCT format;
  format.get_round(0)->best_of = 9;
  format.qualifiers.push_back(wildcard_slot(0, 4));
  format.round = 2;
  format.copy_from(source, true);
  EXPECT_EQ(format.round, 2);                  // progress stays
  EXPECT_EQ(format.find_round(0)->best_of, 9);  // rounds stay
  EXPECT_EQ(format.qualifiers.size(), 3u);      // replaced by the source's
  EXPECT_EQ(format.max_round, 3);
  EXPECT_TRUE(format.use_custom);
  full.copy_from(full, false);  // self copy changes nothing
  EXPECT_EQ(full.fixture_count(), 2);

  full.reset_progress();
  EXPECT_EQ(full.fixture_count(), 0);
  EXPECT_EQ(full.winner, 0);
  EXPECT_TRUE(full.round_dates.empty());
  EXPECT_EQ(full.rounds.count, 3);
  full.clear_qualifiers(true);
  EXPECT_TRUE(full.qualifiers.empty());
  EXPECT_TRUE(full.matchups.empty());
  EXPECT_FALSE(full.use_custom);
  EXPECT_EQ(full.rounds.count, 3);
  full.clear_qualifiers(false);
  EXPECT_EQ(full.rounds.count, 0);

  source.qualifiers.push_back(wildcard_slot(1, 2));
  source.qualifiers.push_back(wildcard_slot(1, 1));
  source.remove_wildcard_qualifiers(1, 1);
  ASSERT_EQ(source.qualifiers.size(), 3u);
  source.remove_qualifier(0);  // the last one moves into its place
  EXPECT_EQ(source.qualifiers[0].wcpos, 2);
  const auto* first = source.qualifiers.data();
  EXPECT_TRUE(has_position_qualifier(first, first + source.qualifiers.size(), 7, 1, 0, 2));
  EXPECT_FALSE(has_position_qualifier(first, first + source.qualifiers.size(), 0, 1, 0, 2));
  EXPECT_TRUE(has_wildcard_qualifier(first, first + source.qualifiers.size(), 0, 1, 2));

  source.remap_ids([](int32 id, int kind) { return kind == PLAYOFF_REMAP_TEAM ? id + 100 : id * 2; });
  EXPECT_EQ(source.get_fixture(0)->team_id0, 110);
  EXPECT_EQ(source.get_fixture(0)->winner, 110);
  EXPECT_EQ(source.winner, 100);
  EXPECT_EQ(source.qualifiers[1].league_id, 14);
}

namespace {
class MAP_DOCUMENT : public PLAYOFF_KEY_DOCUMENT {
 public:
  explicit MAP_DOCUMENT(bool write) : writing(write) {}
  bool is_writing() const override { return writing; }
  void key_byte(const char* k, uint8& v) override { move(k, v); }
  void key_int16(const char* k, int16& v) override { move(k, v); }
  void key_int32(const char* k, int32& v) override { move(k, v); }
  void key_bool(const char* k, bool& v) override { move(k, v); }
  std::map<std::string, int> keys;
  bool writing;

 private:
  template <typename T>
  void move(const char* k, T& v)
  {
    if (writing)
      keys[k] = static_cast<int>(v);
    else if (auto it = keys.find(k); it != keys.end())
      v = static_cast<T>(it->second);
  }
};
}  // namespace

TEST(Playoffs, KeyFormWritesOnlyWhatTheSlotKindNeeds)
{
  struct CASE {
    PLAYOFF_QUALIFIER_STRUCT slot;
    std::map<std::string, int> keys;
  };
  PLAYOFF_QUALIFIER_STRUCT bye;
  bye.sl = 1;
  PLAYOFF_QUALIFIER_STRUCT seed = position_slot(0, 2, 3, 9);
  seed.seed = 4;
  const CASE cases[] = {
      {bye, {{"sl", 1}, {"bye", 1}}},
      {seed, {{"league_id", 9}, {"sl", 0}, {"seed", 4}}},
      {position_slot(1, 2, 3), {{"sl", 1}, {"div", 2}, {"pos", 3}}},
      {wildcard_slot(0, 2), {{"sl", 0}, {"wcpos", 2}}},
  };
  for (const CASE& c : cases) {
    MAP_DOCUMENT out(true);
    PLAYOFF_QUALIFIER_STRUCT slot = c.slot;
    slot.transfer_keys(out);
    EXPECT_EQ(out.keys, c.keys);
    MAP_DOCUMENT in(false);
    in.keys = out.keys;
    PLAYOFF_QUALIFIER_STRUCT back = position_slot(0, 0, 0);
    back.transfer_keys(in);
    EXPECT_EQ(back.bye, c.slot.bye);
    EXPECT_EQ(back.sl, c.slot.sl);
    if (c.slot.bye) {
      EXPECT_EQ(back.seed, 255);
      EXPECT_EQ(back.pos, 0);
    } else {
      EXPECT_EQ(back.wcpos, c.slot.wcpos);
    }
  }
}

// ---------------------------------------------------------------------------
// Generated qualifiers

namespace {
// A league of sub-leagues, each a list of division sizes; team ids from 1.
LEAGUE* make_league(const std::vector<std::vector<int>>& shape, int games_per_team = 162)
{
  auto* league = new LEAGUE;
  league->league_id = 3;
  league->rules_schedule_games_per_team = static_cast<int16>(games_per_team);
  int32 next = 1;
  for (const auto& divisions : shape) {
    SUB_LEAGUE* sub = league->add_sub_league();
    for (int size : divisions) {
      DIVISION* d = sub->add_division();
      for (int i = 0; i < size; ++i)
        d->team_ids.push_back(next++);
    }
  }
  return league;
}

int count_kind(const PLAYOFFS_STRUCT& p, int sl, bool wildcard)
{
  int n = 0;
  for (const PLAYOFF_QUALIFIER_STRUCT& q : p.qualifiers)
    n += q.sl == sl && (q.wcpos > 0) == wildcard ? 1 : 0;
  return n;
}
}  // namespace

TEST(Playoffs, DefaultQualifiersFollowTheLeagueShape)
{
  struct CASE {
    const char* name;
    std::vector<std::vector<int>> shape;
    int mode;
    int games;
    bool split;
    int positions0, wildcards0, positions1, wildcards1;
    int seeding;
  };
  const CASE cases[] = {
      {"four divisions, double elimination", {{4, 4, 4, 4}}, PLAYOFF_MODE_DOUBLE, 162, false, 8, 0, 0, 0, 0},
      {"two divisions of five with wildcards", {{5, 5}}, PLAYOFF_MODE_WILDCARDS, 162, false, 2, 2, 0, 0, 1},
      {"two sub-leagues of three divisions", {{5, 5, 5}, {5, 5, 5}}, PLAYOFF_MODE_WILDCARDS, 162, false, 3, 1, 3,
       1, 1},
      {"three big divisions take two each", {{7, 6, 6}}, PLAYOFF_MODE_WILDCARDS, 162, false, 6, 2, 0, 0, 1},
      {"division winners only", {{5, 5}, {5, 5}}, PLAYOFF_MODE_DIVISION_WINNERS, 162, false, 2, 0, 2, 0, 1},
      {"no divisions: one group", {{6}}, PLAYOFF_MODE_WILDCARDS, 162, false, 1, 1, 0, 0, 1},
      {"one division, modified double", {{6}}, PLAYOFF_MODE_MODIFIED_DOUBLE, 162, false, 4, 0, 0, 0, 0},
      {"no regular season: everybody", {{3, 2}}, PLAYOFF_MODE_WILDCARDS, 0, false, 5, 0, 0, 0, 0},
      {"split season: two per division", {{4, 4}}, PLAYOFF_MODE_WILDCARDS, 162, true, 4, 0, 0, 0, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    LEAGUE* league = make_league(c.shape, c.games);
    PLAYOFFS_STRUCT& p = league->playoffs;
    p.play_off_mode = static_cast<uint8>(c.mode);
    p.split_season = c.split;
    p.num_wild_cards = 3;
    p.make_default_qualifiers(league, false);
    EXPECT_EQ(count_kind(p, 0, false), c.positions0);
    EXPECT_EQ(count_kind(p, 0, true), c.wildcards0);
    EXPECT_EQ(count_kind(p, 1, false), c.positions1);
    EXPECT_EQ(count_kind(p, 1, true), c.wildcards1);
    EXPECT_EQ(p.seeding_mode, c.seeding);
    EXPECT_TRUE(p.wc_seeded_last);
    EXPECT_EQ(p.num_wild_cards, c.wildcards0);
    for (const PLAYOFF_QUALIFIER_STRUCT& q : p.qualifiers) {
      EXPECT_EQ(q.league_id, 3);
      EXPECT_FALSE(q.bye);
    }
    if (c.split) {
      EXPECT_EQ(p.play_off_mode, PLAYOFF_MODE_DIVISION_WINNERS);
    }
    delete league;
  }

  // Kept wildcards: the current count is used as it is.
  LEAGUE* league = make_league({{5, 5}});
  league->playoffs.play_off_mode = PLAYOFF_MODE_WILDCARDS;
  league->playoffs.num_wild_cards = 3;
  league->playoffs.make_default_qualifiers(league, true);
  EXPECT_EQ(count_kind(league->playoffs, 0, true), 3);
  delete league;
}

TEST(Playoffs, AssociationSlotsArePerMemberLeague)
{
  PLAYOFFS_STRUCT p;
  p.qualifiers.push_back(wildcard_slot(0, 1));
  p.add_member_league_qualifiers({4, 9});
  ASSERT_EQ(p.qualifiers.size(), 2u);
  EXPECT_EQ(p.qualifiers[1].league_id, 9);
  EXPECT_EQ(p.qualifiers[1].pos, 1);
  p.qualifier_mode = 1;
  p.add_member_league_qualifiers({4, 9});
  ASSERT_EQ(p.qualifiers.size(), 4u);
  EXPECT_EQ(p.qualifiers[3].pos, 2);
  p.qualifier_mode = 2;  // slots chosen by hand stay
  p.add_member_league_qualifiers({5});
  EXPECT_EQ(p.qualifiers.size(), 4u);
}

// A history record of the old inline layout keeps the fixture results and
// the all-star winner it stores.
TEST(Playoffs, OldHistoryLayoutKeepsResultsAndAllStarWinner)
{
  LEAGUE_HISTORY made(0);
  made.playoffs->allstar_winner = 1;
  made.playoffs->fixtures.add(new PLAYOFF_FIXTURE{5, 6, 5, true, 7, 6, 0, 4, 2});
  const std::string bytes = written_by([&](DATA_DEVICE* d) { return made.write_version(d, 133); });
  MEMORY_DEVICE device(bytes);
  LEAGUE_HISTORY read(0);
  ASSERT_TRUE(read.read_version(&device, 133));
  ASSERT_EQ(read.playoffs->fixture_count(), 1);
  EXPECT_EQ(read.playoffs->get_fixture(0)->result0, 4);
  EXPECT_EQ(read.playoffs->get_fixture(0)->result1, 2);
  EXPECT_EQ(read.playoffs->allstar_winner, 1);
}
