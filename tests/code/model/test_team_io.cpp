// The team record's saved form: round trips at every packed version, the
// presence bitmap, version-dependent fields and damaged input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "database.h"
#include "database_app_services.h"
#include "load_repairs.h"
#include "support/model_test_support.h"
#include "packed_fields.h"
#include "team_save_preparation.h"
#include "test_team_io_support.h"

using team_test::team_bytes;

namespace {

// Fields the bitmap pass visits for version and card mode.
int32 packed_field_count(TEAM& team, int32 version, bool card_mode)
{
  MEMORY_DEVICE device;
  VARO_BITFIELD_STREAM stream(&device, true, -1);
  EXPECT_TRUE(team.transfer_packed_fields(stream, version, card_mode));
  return stream.cursor;
}

// Bytes of the bitmap and the packed data alone.
std::string packed_part(TEAM& team, int32 version, bool card_mode)
{
  MEMORY_DEVICE device;
  EXPECT_TRUE(transfer_packed_record(&device, true, -1, [&](VARO_BITFIELD_STREAM& s) {
    return team.transfer_packed_fields(s, version, card_mode);
  }));
  return device.bytes;
}

// A team with every packed value at the stream's default (0, empty, false).
void zero_team(TEAM& t)
{
  t.background_color_id = t.aux_color = t.text_color_id = 0;
  t.def_sub_inning = 0;
  t.def_sub_lead = 0;
  t.logo_flag = t.aux_flag_16 = t.allow_beards = false;
  t.base_lineup_on_opener = t.aux_flag_14 = false;
  t.random_value_1 = t.random_value_2 = 0;
}

TEST(TeamIo, SaveLoadSaveIsByteIdenticalAtEveryPackedVersion)
{
  for (int32 version = TEAM_PACKED_VERSION_MIN; version <= TEAM_VERSION; ++version)
    for (bool card_mode : {false, true}) {
      SCOPED_TRACE(testing::Message() << "version " << version << " card " << card_mode);
      TEAM original;
      team_test::fill_team(original, 7);
      const std::string first = team_bytes(original, version, card_mode);
      ASSERT_NE(first, "<failed>");
      MEMORY_DEVICE in(first);
      TEAM loaded;
      ASSERT_TRUE(loaded.read_version(&in, version, card_mode));
      EXPECT_EQ(in.pos, static_cast<int64>(first.size())) << "record not read to its end";
      const std::string second = team_bytes(loaded, version, card_mode);
      EXPECT_TRUE(first == second) << "differs at byte " << first_difference(first, second);
    }
}

TEST(TeamIo, SwappingDeviceRoundTripsAndSwapsMultiByteValues)
{
  TEAM original;
  team_test::fill_team(original, 5);
  MEMORY_DEVICE swapped;
  swapped.set_swap(1);
  ASSERT_TRUE(original.write_version(&swapped, TEAM_VERSION, true));
  EXPECT_FALSE(swapped.bytes == team_bytes(original, TEAM_VERSION, true));
  swapped.pos = 0;
  TEAM t;
  ASSERT_TRUE(t.read_version(&swapped, TEAM_VERSION, true));
  EXPECT_EQ(swapped.pos, static_cast<int64>(swapped.bytes.size()));
  EXPECT_EQ(t.card_int64, 0x0102030405060708LL);
  EXPECT_EQ(t.finances.ticket_price, 12.75);
  EXPECT_EQ(t.retained_salary_shares, original.retained_salary_shares);
  EXPECT_TRUE(team_bytes(t, TEAM_VERSION, true) == team_bytes(original, TEAM_VERSION, true));
}

TEST(TeamIo, CurrentVersionRestoresEverySection)
{
  TEAM original;
  team_test::fill_team(original, 9);
  MEMORY_DEVICE device;
  ASSERT_TRUE(original.write_version(&device, TEAM_VERSION, false));
  device.pos = 0;
  TEAM t;
  ASSERT_TRUE(t.read_version(&device, TEAM_VERSION, false));

  EXPECT_EQ(t.team_id, 9);
  EXPECT_STREQ(t.local_nickname.c_str(), "Garzas");
  EXPECT_STREQ(t.pending_team_major_transactions.c_str(), "line one\nline two");
  EXPECT_EQ(t.text_color_id, 0xFF778899u);
  EXPECT_EQ(t.affiliate_ids[35], 9 + 2 + 35);
  EXPECT_EQ(t.aux_int64, -0x1122334455667788LL);
  EXPECT_EQ(t.card_int64, 0) << "card-mode group not stored outside the card mode";
  EXPECT_EQ(t.depth_charts[3][12].slots[3].player_id, 502);
  EXPECT_EQ(t.depth_charts[3][12].slots[3].value, -2);
  EXPECT_EQ(t.lineups[8].spots[4].player_id, 506);
  EXPECT_EQ(t.strategy_grid[2][4].values[9], original.strategy_grid[2][4].values[9]);
  EXPECT_EQ(t.strategy_grid[3][8].values[0], 0) << "only 3 x 5 cells are stored";
  EXPECT_EQ(t.def_sub_inning, 8);
  EXPECT_DOUBLE_EQ(t.finances.ticket_price, 12.75);
  EXPECT_EQ(t.last_finances.misc_player_expenses[9], 2009 + 900);
  EXPECT_EQ(t.international_complex[195], 6195);
  EXPECT_EQ(t.third_base_coach, 84);
  EXPECT_EQ(t.personnel_ids[3], 0) << "scout slots 1-5 are not stored";
  EXPECT_EQ(t.logo_mode, 3);
  EXPECT_FALSE(t.allow_beards);
  EXPECT_FALSE(t.logo_flag);
  EXPECT_EQ(t.export_timestamp.year, 2025);

  ASSERT_EQ(t.team_stats.size(), 2u);
  EXPECT_EQ(t.team_stats[102].w, 90);
  ASSERT_EQ(t.game_results.count, 3);
  EXPECT_EQ(static_cast<GAME_RESULT*>(t.game_results.get(2))->opponent_id, 9 + 5);
  ASSERT_EQ(t.team_histories.count, 1);
  EXPECT_EQ(static_cast<TEAM_HISTORY*>(t.team_histories.get(0))->w, 88);
  EXPECT_EQ(t.scouting_set.get_count(), 2);
  ASSERT_EQ(t.draft_lists.count, 1);
  EXPECT_EQ(static_cast<DRAFT_LIST*>(t.draft_lists.get(0))->or_next, 1);
  EXPECT_EQ(t.unsigned_pick_ids, (std::vector<int32>{801, 802}));
  EXPECT_EQ(t.record_book.count(0, 5), 1);
  EXPECT_EQ(t.aux_id_list, (std::vector<int32>{5, 6, 7}));
  EXPECT_STREQ(static_cast<RETIRED_NUMBER*>(t.retired_numbers.get(0))->text.c_str(), "Legend");
  EXPECT_STREQ(static_cast<CUSTOM_LINEUP*>(t.custom_lineups.get(0))->name.c_str(), "Sunday");
  EXPECT_EQ(static_cast<TRADE_TEAM_NEED*>(t.trade_needs.get(0))->max_salary, 3000000);
  EXPECT_EQ(static_cast<TRADE_TEAM_NEED*>(t.scouting_priorities.get(0))->quality, 3);
  EXPECT_EQ(t.get_retained_salary_share(1026), 50);
  ASSERT_EQ(t.daily_lineups.size(), 2u);
  EXPECT_EQ(t.daily_lineups[31].lineup_a.spots[0].player_id, 1000);
  EXPECT_EQ(t.daily_lineups[12].lineup_b.spots[8].position, 7);
  ASSERT_TRUE(t.outfits.outfit_exists(RUFT_STRING("Sunday Blues")));
  EXPECT_STREQ(t.outfits.get_outfit(RUFT_STRING("Sunday Blues"))->font.c_str(), "Block");
  EXPECT_EQ(t.outfits.get_outfit_item("Home", 0)->colors[2], 0xFF0000BBu);
}

TEST(TeamIo, AllDefaultTeamWritesAZeroBitmapAndNoPackedData)
{
  TEAM t;
  zero_team(t);
  const int32 fields = packed_field_count(t, TEAM_VERSION, false);
  const std::string packed = packed_part(t, TEAM_VERSION, false);
  EXPECT_EQ(packed.size(), static_cast<size_t>((fields + 7) / 8));
  EXPECT_EQ(packed, std::string(packed.size(), '\0'));

  const std::string bytes = team_bytes(t);
  MEMORY_DEVICE in(bytes);
  TEAM loaded;
  ASSERT_TRUE(loaded.read_version(&in, TEAM_VERSION, false));
  EXPECT_FALSE(loaded.allow_beards);
  EXPECT_FALSE(loaded.logo_flag);
  EXPECT_EQ(loaded.def_sub_inning, 0);
  EXPECT_EQ(loaded.random_value_1, 0);
  EXPECT_EQ(loaded.background_color_id, 0u);
  EXPECT_TRUE(loaded.name.is_empty());
}

TEST(TeamIo, FieldCountsFollowVersionAndCardMode)
{
  TEAM t;
  EXPECT_EQ(packed_field_count(t, 118, true) - packed_field_count(t, 118, false), 5);
  // 94 stores 3 x 5 cells of 24 bytes and the pinch-hit inning; 93 stores 4 x
  // 9 cells of 23 bytes.
  EXPECT_EQ(packed_field_count(t, 94, false) - packed_field_count(t, 93, false),
            3 * 5 * 24 + 1 - 4 * 9 * 23);
  // 110 drops the inline outfit fields (6 colours, 4 values, 4 texts).
  EXPECT_EQ(packed_field_count(t, 109, false) - packed_field_count(t, 110, false), 14);
}

TEST(TeamIo, OlderStrategyCellsCopyByteEightIntoByteNine)
{
  TEAM original;
  for (auto& row : original.strategy_grid)
    for (STRATEGY_CELL& cell : row)
      for (int b = 0; b < 24; ++b)
        cell.values[b] = static_cast<int8>(b % 11 - 5);
  MEMORY_DEVICE device(team_bytes(original, 93));
  TEAM t;
  ASSERT_TRUE(t.read_version(&device, 93, false));
  for (auto& row : t.strategy_grid)
    for (STRATEGY_CELL& cell : row) {
      EXPECT_EQ(cell.values[9], cell.values[8]);
      EXPECT_EQ(cell.values[23], original.strategy_grid[0][0].values[23]);
    }
}

TEST(TeamIo, NetGateShareOfOlderRecordsIsFolded)
{
  TEAM original;
  original.finances.gate_revenue = 5000;
  original.finances.gate_share_gained = 700;
  original.finances.gate_share_lost = 200;
  original.last_finances.gate_revenue = 4000;
  original.last_finances.gate_share_lost = 300;
  original.finances.int_fa_cap = 9;
  original.finances.luxury_sharing = 8;
  original.finances.int_fa_cap_base = 7;
  MEMORY_DEVICE device(team_bytes(original, 100));
  TEAM t;
  ASSERT_TRUE(t.read_version(&device, 100, false));
  EXPECT_EQ(t.finances.gate_revenue, 5000);
  EXPECT_EQ(t.finances.gate_share_gained, 500);
  EXPECT_EQ(t.finances.gate_share_lost, 0);
  EXPECT_EQ(t.last_finances.gate_revenue, 4000);
  EXPECT_EQ(t.last_finances.gate_share_lost, 300);
  EXPECT_EQ(t.last_finances.gate_share_gained, 0);
  EXPECT_EQ(t.finances.int_fa_cap, 0);
  EXPECT_EQ(t.finances.luxury_sharing, 0);
  EXPECT_EQ(t.finances.int_fa_cap_base, 0);
}

TEST(TeamIo, DefensiveSubstitutionLeadAboveNineteenReadsAsZero)
{
  for (int8 lead : {19, 20}) {
    TEAM original;
    original.def_sub_lead = lead;
    MEMORY_DEVICE device(team_bytes(original));
    TEAM t;
    ASSERT_TRUE(t.read_version(&device, TEAM_VERSION, false));
    EXPECT_EQ(t.def_sub_lead, lead == 19 ? 19 : 0);
  }
}

TEST(TeamIo, AtMost255StatisticsLinesAreStoredLowestLeagueFirst)
{
  TEAM original;
  for (int32 league = 300; league >= 1; --league)
    original.team_stats[league].g = 1;
  MEMORY_DEVICE device(team_bytes(original));
  TEAM t;
  ASSERT_TRUE(t.read_version(&device, TEAM_VERSION, false));
  ASSERT_EQ(t.team_stats.size(), 255u);
  EXPECT_EQ(t.team_stats.begin()->first, 1);
  EXPECT_EQ(t.team_stats.rbegin()->first, 255);
}

TEST(TeamIo, ListsLongerThanTheirCountFieldAreCappedNotWrapped)
{
  TEAM original;
  original.unsigned_pick_ids.assign(40000, 5);
  for (int i = 0; i < 300; ++i)
    original.scouting_priorities.add(new TRADE_TEAM_NEED);
  MEMORY_DEVICE device(team_bytes(original));
  TEAM t;
  ASSERT_TRUE(t.read_version(&device, TEAM_VERSION, false));
  EXPECT_EQ(t.unsigned_pick_ids.size(), 32767u);
  EXPECT_EQ(t.scouting_priorities.count, 255);
  EXPECT_EQ(device.pos, static_cast<int64>(device.bytes.size()));
}

TEST(TeamIo, ReaderKeepsOnlyUsableTrailingEntries)
{
  TEAM original;
  auto* stray = new SCOUTING_REPORT;
  stray->init(0, 5);
  original.scouting_set.add(stray);
  original.daily_lineups[0].starting_pitcher_id = 4;
  original.aux_id_list = {-3, 0, 8};
  MEMORY_DEVICE device(team_bytes(original));
  TEAM t;
  ASSERT_TRUE(t.read_version(&device, TEAM_VERSION, false));
  EXPECT_EQ(t.scouting_set.get_count(), 0);
  EXPECT_TRUE(t.daily_lineups.empty());
  EXPECT_EQ(t.aux_id_list, (std::vector<int32>{8}));
}

TEST(TeamIo, LogoPlaceholderIsRebuiltAndStatisticsOfUnknownLeaguesArePruned)
{
  current_database = nullptr;
  TEAM original("St. Louis", "STL", "Red Birds");
  original.logo_file_name.set("_.png");
  original.team_stats[5].g = 3;
  original.pending_team_major_transactions.set("traded");
  prepare_team_for_save(&original);
  MEMORY_DEVICE device;
  ASSERT_TRUE(original.put_to_data_device(&device));
  EXPECT_STREQ(original.logo_file_name.c_str(), "st_louis_red_birds.png");
  EXPECT_TRUE(original.team_stats.empty()) << "no world: no league exists";
  EXPECT_TRUE(original.pending_team_major_transactions.is_empty());
  device.pos = 0;
  team_current_version = TEAM_VERSION;
  TEAM t;
  ASSERT_TRUE(t.get_from_data_device(&device));
  EXPECT_STREQ(t.logo_file_name.c_str(), "st_louis_red_birds.png");
}

// The writer writes the team as it stands; the placeholder logo name that it
// stores is rebuilt by the load repair, not by the reader.
TEST(TeamIo, WriterChangesNothingAndTheLoadRepairRebuildsThePlaceholderLogo)
{
  current_database = nullptr;
  TEAM original("St. Louis", "STL", "Red Birds");
  original.logo_file_name.set("_.png");
  original.team_stats[5].g = 3;
  MEMORY_DEVICE device;
  ASSERT_TRUE(original.put_to_data_device(&device));
  EXPECT_STREQ(original.logo_file_name.c_str(), "_.png");
  EXPECT_EQ(original.team_stats.size(), 1u);
  device.pos = 0;
  team_current_version = TEAM_VERSION;
  TEAM t;
  ASSERT_TRUE(t.get_from_data_device(&device));
  EXPECT_STREQ(t.logo_file_name.c_str(), "_.png");
  EXPECT_EQ(t.team_stats.count(5), 1u);
  repair_team_after_read(&t);
  EXPECT_STREQ(t.logo_file_name.c_str(), "st_louis_red_birds.png");
  // Without the repair a team read back writes the same bytes again.
  device.pos = 0;
  TEAM plain;
  ASSERT_TRUE(plain.get_from_data_device(&device));
  MEMORY_DEVICE plain_again;
  ASSERT_TRUE(plain.put_to_data_device(&plain_again));
  EXPECT_EQ(plain_again.bytes, device.bytes);
}

// What the loader does with a teams.dat body: count records read one after
// the other, then the id check. ok false on failure; error tells whether the
// device's error flag was set.
struct LOAD_OUTCOME {
  bool ok;
  bool error;
};
LOAD_OUTCOME load_body(const std::string& bytes, int count, int32 version)
{
  MEMORY_DEVICE device(bytes);
  team_current_version = version;
  PTRARRAY teams;
  bool ok = true;
  for (int i = 0; ok && i < count; ++i) {
    auto* team = new TEAM;
    ok = team->get_from_data_device(&device);
    teams.add(team);
  }
  ok = ok && team_ids_match_slots(teams);
  for (int i = 0; i < teams.count; ++i)
    delete static_cast<TEAM*>(teams.get(i));
  team_current_version = TEAM_VERSION;
  return {ok, device.has_error()};
}

// Bad input: every case fails; damaged bytes also set the device's error flag.
TEST(TeamIo, DamagedTeamsFileFailsCleanly)
{
  auto record_of = [](int32 id, int32 version = TEAM_VERSION) {
    TEAM t;
    team_test::fill_team(t, id);
    return team_bytes(t, version);
  };
  const std::string body = record_of(1) + record_of(2);
  TEAM empty;
  empty.team_id = 1;
  const std::string empty_record = team_bytes(empty);
  const size_t trailing = packed_part(empty, TEAM_VERSION, false).size();
  auto patched = [&](size_t offset, const std::string& value) {
    std::string bytes = empty_record;
    bytes.replace(offset, value.size(), value);
    return bytes;
  };
  struct CASE {
    std::string what;
    std::string bytes;
    int count;
    int32 version;
    bool sets_error;
  };
  std::vector<CASE> cases = {
      {"negative game result count", patched(trailing + 1, std::string("\xFF\xFF", 2)), 1, 118, true},
      {"negative history count", patched(trailing + 3, std::string("\xFF\x80", 2)), 1, 118, true},
      {"negative scouting count", patched(trailing + 5, std::string("\xFF\xFF\xFF\xFF", 4)), 1, 118, true},
      {"version below the packed layout", empty_record, 1, 89, true},
      {"version zero", empty_record, 1, 0, true},
      {"negative version", empty_record, 1, -1, true},
      {"version from the future", empty_record, 1, 119, true},
      {"more records than the file holds", body, 3, 118, true},
      {"team id 0", record_of(0), 1, 118, false},
      {"negative team id", record_of(-4), 1, 118, false},
      {"team id beyond the table", record_of(1) + record_of(3), 2, 118, false},
      {"repeated team id", record_of(1) + record_of(1), 2, 118, false},
      {"team ids out of order", record_of(2) + record_of(1), 2, 118, false},
  };
  for (size_t n = 0; n < body.size(); ++n)
    cases.push_back({"truncated", body.substr(0, n), 2, 118, true});
  const std::string old_body = record_of(1, 100) + record_of(2, 100);
  for (size_t n = 0; n < old_body.size(); n += 5)
    cases.push_back({"truncated version 100", old_body.substr(0, n), 2, 100, true});

  EXPECT_TRUE(load_body(body, 2, 118).ok) << "the undamaged body loads";
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " (" << c.bytes.size() << " bytes)");
    const LOAD_OUTCOME outcome = load_body(c.bytes, c.count, c.version);
    EXPECT_FALSE(outcome.ok);
    if (c.sets_error) {
      EXPECT_TRUE(outcome.error);
    }
  }
}

// Records of older versions, written once by this code's writer of each
// older form (VARO_WRITE_FIXTURES=1 writes them again).
TEST(TeamIo, GoldenFixturesOfOlderVersionsReadAndWriteBack)
{
  const int32 versions[] = {90, 92, 93, 94, 96, 98, 100, 101, 103, 105, 106, 107, 109, 110,
                            111, 112, 113, 114, 115, 116, 117, 118};
  for (int32 v : versions) {
    SCOPED_TRACE(v);
    const std::string name = "teams_record_v" + std::to_string(v) + ".dat";
    TEAM made;
    team_test::fill_team(made, static_cast<int32>(v));
    const std::string expected = team_bytes(made, v, v == 110);
    const std::string golden = golden_fixture(name, expected);
    ASSERT_FALSE(golden.empty()) << model_fixture_path(name);
    EXPECT_TRUE(golden == expected) << "writer of version " << v << " changed at byte "
                                    << first_difference(golden, expected);
    MEMORY_DEVICE in(golden);
    TEAM loaded;
    ASSERT_TRUE(loaded.read_version(&in, v, v == 110));
    EXPECT_EQ(loaded.team_id, v);
    EXPECT_EQ(loaded.roster[195], 1195);
    EXPECT_EQ(loaded.finances.gate_revenue, 1000 + v + 1);
    EXPECT_EQ(loaded.bench_fatigue_rp, v >= 107 ? 50 : 0);
    EXPECT_EQ(loaded.local_name.is_empty(), v < 103);
    EXPECT_EQ(loaded.outfits.outfit_exists(RUFT_STRING("Sunday Blues")), v >= 110);
    EXPECT_EQ(loaded.outfits.get_outfit_item("Home", 0)->colors[2], 0xFF0000BBu);
    EXPECT_TRUE(team_bytes(loaded, v, v == 110) == golden);
  }
}

}  // namespace
