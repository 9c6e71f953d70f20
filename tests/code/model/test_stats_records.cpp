// Stored forms of the statistics records: newest-form round trips compared
// byte for byte, the older forms each reader still accepts, and the fixes
// applied while reading (level renumbering, plate appearances, overflow).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "batting_stats.h"
#include "fielding_stats.h"
#include "pitching_stats.h"
#include "stats_context.h"
#include "support/record_io_support.h"

namespace {

// Sets the family versions for one test and restores the newest after it.
class StatsRecords : public ::testing::Test {
 protected:
  void SetUp() override { stats_file_versions().set_newest(); }
  void TearDown() override { stats_file_versions().set_newest(); }
};

template <typename T>
std::string save(T& record)
{
  MEMORY_DEVICE device;
  EXPECT_TRUE(record.put_to_data_device(&device));
  return device.bytes;
}

template <typename T>
bool load(T& record, const std::string& bytes)
{
  MEMORY_DEVICE device(bytes);
  const bool ok = record.get_from_data_device(&device);
  EXPECT_EQ(device.pos, static_cast<int64>(bytes.size())) << "reader did not consume exactly the record";
  return ok;
}

// save -> load -> save gives the same bytes, and the loaded copy is returned.
template <typename T>
T round_trip(T& record)
{
  const std::string first = save(record);
  T copy;
  EXPECT_TRUE(load(copy, first));
  EXPECT_EQ(save(copy), first);
  return copy;
}

BASIC_BATTING_STATS sample_batting_line()
{
  BASIC_BATTING_STATS b;
  b.label.set("Trade");
  b.year = 2024;
  b.team_id = 17;
  b.game_id = 90001;
  b.league_id = 3;
  b.level_id = 2;
  b.split_id = 3;
  b.position = 6;
  b.stint = 2;
  b.ab = 512;
  b.h = 150;
  b.k = 99;
  b.pa = 580;
  b.pitches_seen = 2301;
  b.r = 80;
  b.rbi = 77;
  b.bb = 55;
  b.sb = 12;
  b.g = 140;
  b.gs = 135;
  b.d = 30;
  b.t = 4;
  b.hr = 21;
  b.cs = 5;
  b.ibb = 3;
  b.gdp = 11;
  b.sh = 1;
  b.sf = 6;
  b.hp = 6;
  b.ci = 1;
  b.wpa = 1.25f;
  b.ubr = -0.5f;
  return b;
}

TEST_F(StatsRecords, NewestFormsRoundTripByteForByte)
{
  BASIC_BATTING_STATS line = sample_batting_line();
  BASIC_BATTING_STATS line_copy = round_trip(line);
  EXPECT_STREQ(line_copy.label.c_str(), "Trade");
  EXPECT_EQ(line_copy.split_id, 3);
  EXPECT_FLOAT_EQ(line_copy.ubr, -0.5f);

  BATTING_STATS total;
  total.add_game_line(line);
  total.spare_real = 7.5;
  BATTING_STATS total_copy = round_trip(total);
  EXPECT_EQ(total_copy.h, 150);
  EXPECT_DOUBLE_EQ(total_copy.spare_real, 7.5);
  EXPECT_DOUBLE_EQ(total_copy.avg, 150.0 / 512.0);  // derived values recomputed on reading
  EXPECT_TRUE(total_copy.label.is_empty());          // accumulators do not store the label

  BASIC_PITCHING_STATS pitch;
  pitch.label.set("x");
  pitch.year = 2023;
  pitch.team_id = 4;
  pitch.league_id = 1;
  pitch.level_id = 1;
  pitch.split_id = 2;
  pitch.stint = 1;
  pitch.ip = 180;
  pitch.ipf = 2;
  pitch.ab = 650;
  pitch.ha = 160;
  pitch.k = 190;
  pitch.bf = 720;
  pitch.hra = 20;
  pitch.hld = 3;
  pitch.ir = 7;
  pitch.irs = 2;
  pitch.sd = 4;
  pitch.md = 1;
  pitch.wpa = 2.5f;
  pitch.li = 700.5f;
  BASIC_PITCHING_STATS pitch_copy = round_trip(pitch);
  EXPECT_EQ(pitch_copy.md, 1);
  EXPECT_FLOAT_EQ(pitch_copy.li, 700.5f);

  PITCHING_STATS pitch_total;
  pitch_total.add_game_line(pitch);
  pitch_total.ws = 3.25;
  pitch_total.ra9war = 4.5;
  PITCHING_STATS pitch_total_copy = round_trip(pitch_total);
  EXPECT_EQ(pitch_total_copy.sd, 4);
  EXPECT_DOUBLE_EQ(pitch_total_copy.ws, 3.25);
  EXPECT_DOUBLE_EQ(pitch_total_copy.kp, pitch_total.kp);

  BASIC_FIELDING_STATS field;
  field.year = 2022;
  field.position = 2;
  field.team_id = 9;
  field.league_id = 1;
  field.level_id = 1;
  field.tc = 900;
  field.po = 850;
  field.a = 40;
  field.e = 10;
  field.ip = 1000;
  field.ipf = 1;
  field.pb = 7;
  field.sba = 90;
  field.rto = 25;
  field.opps[5] = 3;
  field.opps_made[0] = 44;
  field.framing = 6.5f;
  field.arm = -1.5f;
  BASIC_FIELDING_STATS field_copy = round_trip(field);
  EXPECT_EQ(field_copy.split_id, 0);
  EXPECT_FLOAT_EQ(field_copy.arm, -1.5f);

  FIELDING_STATS field_total;
  field_total.add_game_line(field);
  FIELDING_STATS field_total_copy = round_trip(field_total);
  EXPECT_EQ(field_total_copy.opps_made[0], 44);
  EXPECT_DOUBLE_EQ(field_total_copy.framing, 6.5);

  SHORT_BATTING_STATS pa;
  pa.game_id = 77;
  pa.opponent_player_id = 1234;
  pa.team_id = 60000;
  pa.sac = true;
  pa.base2 = true;
  pa.Close = true;
  pa.result = 9;
  pa.run_diff = -3;
  pa.launch_angle = -12;
  pa.exit_velo = 201;
  SHORT_BATTING_STATS pa_copy = round_trip(pa);
  EXPECT_TRUE(pa_copy.sac && pa_copy.base2 && pa_copy.Close);
  EXPECT_FALSE(pa_copy.base1 || pa_copy.pinch);
  EXPECT_EQ(pa_copy.run_diff, -3);
  EXPECT_EQ(pa_copy.launch_angle, -12);
  EXPECT_EQ(pa_copy.team_id, 60000);

  INDIVIDUAL_BATTING_STATS vs;
  vs.opponent_id = 55;
  vs.ab = 300;
  vs.h = 90;
  vs.hr = 12;
  EXPECT_EQ(round_trip(vs).ab, 300);

  REAL_FIELDING_RATINGS real;
  real.year = 1999;
  real.position = 4;
  real.defensive_outs = 3000;
  for (int set = 0; set < 3; ++set)
    for (int n = 0; n < 7; ++n) real.rating[set][n] = static_cast<float>(set * 10 + n + 1);
  real.extra[2] = 0.25f;
  REAL_FIELDING_RATINGS real_copy = round_trip(real);
  EXPECT_FLOAT_EQ(real_copy.rating[2][5], 26.0f);
  EXPECT_FLOAT_EQ(real_copy.extra[2], 0.25f);
}

TEST_F(StatsRecords, SwappingDeviceRoundTripsAndSwapsMultiByteValues)
{
  BASIC_PITCHING_STATS line;
  line.year = 0x0102;
  line.k = 0x0304;
  line.hra = 7;
  line.li = 12.5f;
  MEMORY_DEVICE device;
  device.set_swap(1);
  ASSERT_TRUE(line.put_to_data_device(&device));
  EXPECT_EQ(device.bytes[0], 0x01);  // year written big-endian
  EXPECT_EQ(device.bytes[1], 0x02);
  device.pos = 0;
  BASIC_PITCHING_STATS back;
  ASSERT_TRUE(back.get_from_data_device(&device));
  EXPECT_EQ(back.k, 0x0304);
  EXPECT_EQ(back.hra, 7);
  EXPECT_FLOAT_EQ(back.li, 12.5f);
}

TEST_F(StatsRecords, DefaultLineStoresFixedPartAndClearBitmap)
{
  // The fixed part is 2+4+4+1 bytes and five int16 (21 bytes), then a
  // bitmap of 24 optional fields (3 bytes). A new line's split_id 0 differs
  // from the stored default 1 and costs one value byte.
  BASIC_BATTING_STATS line;
  const std::string bytes = save(line);
  ASSERT_EQ(bytes.size(), 21u + 3u + 1u);
  BASIC_BATTING_STATS empty;
  empty.split_id = 1;
  const std::string clear = save(empty);
  ASSERT_EQ(clear.size(), 21u + 3u);
  EXPECT_EQ(clear[21], 0);
  EXPECT_EQ(clear[22], 0);
  EXPECT_EQ(clear[23], 0);
  BASIC_BATTING_STATS read_line;
  ASSERT_TRUE(load(read_line, clear));
  EXPECT_EQ(read_line.split_id, 1);

  // The accumulator's split default is 0: an all-zero record is its 11-byte
  // head and a bitmap of 26 fields (4 bytes).
  BATTING_STATS total;
  const std::string total_bytes = save(total);
  EXPECT_EQ(total_bytes.size(), 11u + 4u);
  BATTING_STATS read_total;
  read_total.split_id = 9;
  ASSERT_TRUE(load(read_total, total_bytes));
  EXPECT_EQ(read_total.split_id, 0);
}

TEST_F(StatsRecords, OldLeagueVersionShiftsLevelsFromSevenOnce)
{
  struct CASE {
    uint8 stored;
    uint8 read;
  } cases[] = {{6, 6}, {7, 8}, {11, 12}};
  for (const CASE& c : cases) {
    BASIC_BATTING_STATS line = sample_batting_line();
    line.level_id = c.stored;
    const std::string bytes = save(line);
    stats_file_versions().league = 76;
    BASIC_BATTING_STATS old;
    ASSERT_TRUE(load(old, bytes));
    EXPECT_EQ(old.level_id, c.read) << int(c.stored);
    BATTING_STATS total;
    total.level_id = c.stored;
    BATTING_STATS old_total;
    ASSERT_TRUE(load(old_total, save(total)));
    EXPECT_EQ(old_total.level_id, c.read);
    // A later save and load at the current version keeps the fixed level.
    stats_file_versions().league = STATS_FILE_VERSIONS::newest_league;
    BASIC_BATTING_STATS again;
    ASSERT_TRUE(load(again, save(old)));
    EXPECT_EQ(again.level_id, c.read);
  }
  // Version-10 pitching and fielding accumulators are outside the fix.
  PITCHING_STATS pitch;
  pitch.level_id = 7;
  const std::string bytes = save(pitch);
  stats_file_versions().league = 76;
  PITCHING_STATS old_pitch;
  ASSERT_TRUE(load(old_pitch, bytes));
  EXPECT_EQ(old_pitch.level_id, 7);
}

TEST_F(StatsRecords, ZeroPlateAppearancesAreFilledIn)
{
  BASIC_BATTING_STATS line;
  line.ab = 3;
  line.bb = 1;
  line.hp = 1;
  line.sf = 1;
  line.sh = 1;
  line.ci = 1;
  BASIC_BATTING_STATS read_line;
  ASSERT_TRUE(load(read_line, save(line)));
  EXPECT_EQ(read_line.pa, 8);

  BATTING_STATS total;
  total.ab = 3;
  total.bb = 1;
  total.hp = 1;
  total.sf = 1;
  total.sh = 1;
  total.ci = 1;
  BATTING_STATS read_total;
  ASSERT_TRUE(load(read_total, save(total)));
  EXPECT_EQ(read_total.pa, 7);  // catcher's interference not counted here
}

// The plain stored-line head of batting version 9 and earlier.
BYTES old_batting_head(int version)
{
  BYTES b;
  b.i16(2001).i32(5).i32(0).i32(2).u8(1).u8(1).u8(8);
  if (version >= 3) b.u8(1);                                    // stint
  b.i16(400).i16(120).i16(70).i16(0);      // ab h k pa(0)
  b.i16(1500).i16(110).i16(100);                  // pitches g gs
  b.u8(25).u8(2).u8(18);                       // d t hr
  b.i16(60).i16(65).i16(9).u8(3).i16(40);  // r rbi sb cs bb
  for (int i = 0; i < 6; ++i) b.u8(i == 4 ? 2 : 0);           // ibb gdp sh sf hp ci
  return b;
}

TEST_F(StatsRecords, OlderBattingLinesRead)
{
  struct CASE {
    int version;
    bool dropped_real, label, wpa, ubr;
  } cases[] = {
      {2, true, false, false, false},
      {3, true, false, false, false},
      {4, true, true, false, false},
      {5, true, true, true, false},
      {7, false, true, true, true},
      {9, false, true, true, true},
  };
  for (const CASE& c : cases) {
    BYTES b = old_batting_head(c.version);
    if (c.dropped_real) b.f64(123.0);
    if (c.label) b.text("old");
    if (c.wpa) b.f64(0.75);
    if (c.ubr) b.f32(1.5f);
    stats_file_versions().batting = c.version;
    BASIC_BATTING_STATS line;
    ASSERT_TRUE(load(line, b.s)) << c.version;
    EXPECT_EQ(line.stint, c.version >= 3 ? 1 : 0);
    EXPECT_EQ(line.hr, 18);
    EXPECT_EQ(line.hp, 2);
    EXPECT_EQ(line.pa, 400 + 40 + 2);  // filled in
    EXPECT_STREQ(line.label.c_str(), c.label ? "old" : "");
    EXPECT_FLOAT_EQ(line.wpa, c.wpa ? 0.75f : 0.0f);
    EXPECT_FLOAT_EQ(line.ubr, c.ubr ? 1.5f : 0.0f);
    // An old line saves in the newest form and reads back the same.
    stats_file_versions().set_newest();
    round_trip(line);
  }
}

TEST_F(StatsRecords, OlderAccumulatorsRead)
{
  // BATTING_STATS version 5: counters, nine reals, a dropped real, one more
  // dropped real (5 and earlier), then wpa k_pct bb_pct babip.
  BYTES b;
  b.i16(1990).i32(3).i32(0).i32(1).u8(1).u8(1);
  const int32 counters[21] = {500, 150, 80, 0, 0, 140, 140, 30, 3, 20, 70, 75, 10, 4, 50, 5, 12, 2, 4, 3, 0};
  for (int32 c : counters) b.i32(c);
  for (int i = 0; i < 11; ++i) b.f64(9.0);
  for (int i = 0; i < 4; ++i) b.f64(0.5);
  stats_file_versions().batting = 5;
  BATTING_STATS total;
  ASSERT_TRUE(load(total, b.s));
  EXPECT_EQ(total.pa, 3 + 500 + 4 + 2 + 50);
  EXPECT_DOUBLE_EQ(total.avg, 0.3);  // recomputed over the stored 9.0
  EXPECT_DOUBLE_EQ(total.wpa, 0.5);

  // PITCHING_STATS version 8: int32 head and 41 counters, 24 reals, ir/irs,
  // irsp, wpa, li, ra9war.
  BYTES p;
  p.i16(1995).i32(2).i32(0).i32(1).u8(1).u8(1);
  for (int i = 0; i < 41; ++i) p.i32(i + 1);
  for (int i = 0; i < 24; ++i) p.f64(i * 0.5);
  p.i32(6).i32(2).f64(33.3).f64(1.5).f64(50.0).f64(2.25);
  stats_file_versions().pitching = 8;
  PITCHING_STATS pitch;
  ASSERT_TRUE(load(pitch, p.s));
  EXPECT_EQ(pitch.ip, 1);
  EXPECT_EQ(pitch.bf, 6);
  EXPECT_EQ(pitch.rs, 7);
  EXPECT_EQ(pitch.hld, 41);
  EXPECT_DOUBLE_EQ(pitch.babip, 11.5);
  EXPECT_EQ(pitch.irs, 2);
  EXPECT_DOUBLE_EQ(pitch.ra9war, 2.25);

  // FIELDING_STATS version 4: no opportunities yet.
  BYTES f;
  f.i16(1980).i16(6).i32(4).i32(1).u8(1).u8(1);
  for (int i = 0; i < 14; ++i) f.i32(i == 11 ? 90 : 10);  // ip = 90
  for (int i = 0; i < 4; ++i) f.f64(0.0);
  f.i32(300).i32(280).f64(2.5).f64(1.1).i32(4);
  stats_file_versions().fielding = 4;
  FIELDING_STATS field;
  ASSERT_TRUE(load(field, f.s));
  EXPECT_EQ(field.plays_base, 280);
  EXPECT_DOUBLE_EQ(field.zr, 2.5);
  EXPECT_EQ(field.roe, 4);
  EXPECT_NEAR(field.range, 9.0 * 20 / (90 + 10 / 3.0), 1e-12);
}

TEST_F(StatsRecords, OlderPitchingLineTakesLeverageFromBattersFaced)
{
  BYTES b;
  b.i16(2000).i32(1).i32(0).i32(1).u8(1).u8(1).u8(1);
  for (int i = 0; i < 13; ++i) b.i16(i == 5 ? 250 : 1);  // bf = 250
  for (int i = 0; i < 28; ++i) b.u8(2);
  b.text("six").f64(0.5).u8(4).u8(1);
  stats_file_versions().pitching = 6;
  BASIC_PITCHING_STATS line;
  ASSERT_TRUE(load(line, b.s));
  EXPECT_FLOAT_EQ(line.li, 250.0f);
  EXPECT_FLOAT_EQ(line.wpa, 0.5f);
  EXPECT_EQ(line.irs, 1);
  EXPECT_STREQ(line.label.c_str(), "six");
}

TEST_F(StatsRecords, BatterAgainstPitcherByteOverflowRepaired)
{
  stats_file_versions().individual = 2;
  INDIVIDUAL_BATTING_STATS vs;
  BYTES b;
  b.i32(9).u8(4).u8(5).u8(1);
  ASSERT_TRUE(load(vs, b.s));
  EXPECT_EQ(vs.ab, 260);
  EXPECT_EQ(vs.h, 5);

  INDIVIDUAL_BATTING_STATS counted;
  for (int code : {0, 1, 2, 3, 6, 9, 10}) counted.count_result(code);
  counted.count_result(4, true);
  EXPECT_EQ(counted.ab, 4);
  EXPECT_EQ(counted.h, 2);
  EXPECT_EQ(counted.hr, 1);
}

TEST_F(StatsRecords, FieldingFramingPairStoredTwiceSoLinesFollowCleanly)
{
  BASIC_FIELDING_STATS a, b;
  a.position = 2;
  a.framing = 3.0f;
  a.arm = 1.0f;
  b.position = 9;
  b.po = 250;
  MEMORY_DEVICE device;
  ASSERT_TRUE(a.put_to_data_device(&device));
  const int64 first_end = device.pos;
  ASSERT_TRUE(b.put_to_data_device(&device));
  device.pos = 0;
  BASIC_FIELDING_STATS ra, rb;
  ASSERT_TRUE(ra.get_from_data_device(&device));
  EXPECT_EQ(device.pos, first_end);
  ASSERT_TRUE(rb.get_from_data_device(&device));
  EXPECT_FLOAT_EQ(ra.framing, 3.0f);
  EXPECT_EQ(rb.po, 250);
  EXPECT_EQ(rb.position, 9);
  // 12-byte head, 34 bits of block (5 bytes), the split byte (0 differs
  // from the default 1) and framing/arm twice (16 bytes).
  EXPECT_EQ(first_end, 12 + 5 + 1 + 16);
}

TEST_F(StatsRecords, OlderFieldingLinesRead)
{
  // Version 9: position in 16 bits, label, interleaved opportunity pairs.
  BYTES b;
  b.i16(2010).i16(0x0106).i32(4).i32(1).u8(1).u8(1);
  for (int i = 0; i < 14; ++i) b.i16(i + 1);
  b.i16(40).i16(35).i16(2).text("f");
  for (int i = 0; i < 6; ++i) b.i16(10 + i).i16(i);
  stats_file_versions().fielding = 9;
  BASIC_FIELDING_STATS line;
  ASSERT_TRUE(load(line, b.s));
  EXPECT_EQ(line.position, 6);  // low byte
  EXPECT_EQ(line.g, 1);
  EXPECT_EQ(line.er, 14);
  EXPECT_EQ(line.roe, 2);
  EXPECT_STREQ(line.label.c_str(), "f");
  EXPECT_EQ(line.opps[3], 13);
  EXPECT_EQ(line.opps_made[3], 3);

  // Version 13: framing alone as a 64-bit real.
  stats_file_versions().fielding = 13;
  BYTES c;
  c.i16(2015).u8(2).i32(4).i32(1).u8(1);
  // 31 bits (split, 17 counters, 12 opportunities, framing) -> 4 bytes;
  // only split (bit 0) and framing (bit 30) set.
  c.u8(0x01).u8(0).u8(0).u8(0x40).u8(1).f64(4.5);
  BASIC_FIELDING_STATS framed;
  ASSERT_TRUE(load(framed, c.s));
  EXPECT_EQ(framed.split_id, 1);
  EXPECT_FLOAT_EQ(framed.framing, 4.5f);
}

TEST_F(StatsRecords, OlderPlateAppearancesGetTheirMissingValues)
{
  BYTES b;
  b.i32(5).i32(6).i16(7);
  for (int i = 0; i < 16; ++i) b.u8(i == 4 ? 3 : 0);
  stats_file_versions().short_batting = 2;
  SHORT_BATTING_STATS pa;
  ASSERT_TRUE(load(pa, b.s));
  EXPECT_EQ(pa.result, 3);
  EXPECT_EQ(pa.run_diff, 127);
  EXPECT_EQ(pa.hit_loc, 138);
  EXPECT_EQ(pa.hit_xy, 0);
}

TEST_F(StatsRecords, OlderRealFieldingRatingsMapped)
{
  BYTES b;
  b.i16(1970).u8(6).i16(2700);
  for (float x : {1.f, 2.f, 3.f, 4.f, 5.f}) b.f32(x);
  b.f64(0.0).f64(0.0);
  stats_file_versions().fielding = 7;
  REAL_FIELDING_RATINGS r;
  ASSERT_TRUE(load(r, b.s));
  const float set0[7] = {1, 3, 4, 5, 1, 0, 2};
  const float set1[7] = {2, 3, 4, 5, 2, 0, 2};
  for (int n = 0; n < 7; ++n) {
    EXPECT_FLOAT_EQ(r.rating[0][n], set0[n]) << n;
    EXPECT_FLOAT_EQ(r.rating[1][n], set1[n]) << n;
    EXPECT_FLOAT_EQ(r.rating[2][n], set1[n]) << n;
  }

  // Version 12: 64-bit reals in stored order 1 5 7 2 3 4, rating 6 dropped.
  BYTES c;
  c.i16(1980).u8(4).i16(100);
  for (int set = 0; set < 3; ++set)
    for (int n = 0; n < 7; ++n) c.f64(set * 10 + n);
  stats_file_versions().fielding = 12;
  REAL_FIELDING_RATINGS r12;
  ASSERT_TRUE(load(r12, c.s));
  EXPECT_FLOAT_EQ(r12.rating[1][4], 11.0f);  // rating 5 of set 2: second stored
  EXPECT_FLOAT_EQ(r12.rating[1][6], 12.0f);  // rating 7
  EXPECT_FLOAT_EQ(r12.rating[1][5], 0.0f);   // rating 6 not kept
}

TEST_F(StatsRecords, CutShortReadsFail)
{
  BASIC_BATTING_STATS line = sample_batting_line();
  BATTING_STATS total;
  total.add_game_line(line);
  BASIC_PITCHING_STATS pitch;
  pitch.k = 5;
  pitch.label.set("abc");
  BASIC_FIELDING_STATS field;
  field.framing = 2.0f;
  const std::vector<std::string> all = {save(line), save(total), save(pitch), save(field)};
  for (size_t i = 0; i < all.size(); ++i) {
    std::string cut(all[i].begin(), all[i].end() - 1);
    MEMORY_DEVICE device(cut);
    bool ok = true;
    if (i == 0) ok = BASIC_BATTING_STATS().get_from_data_device(&device);
    if (i == 1) ok = BATTING_STATS().get_from_data_device(&device);
    if (i == 2) ok = BASIC_PITCHING_STATS().get_from_data_device(&device);
    if (i == 3) ok = BASIC_FIELDING_STATS().get_from_data_device(&device);
    EXPECT_FALSE(ok) << i;
    EXPECT_TRUE(device.has_error()) << i;
  }
}

}  // namespace
