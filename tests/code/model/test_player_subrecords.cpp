// The player's small records: current forms round-trip byte for byte, and
// the older forms of the player file (and award) versions read as they should.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "player_subrecords.h"
#include "support/record_io_support.h"

namespace {

// Feeds bytes to a reader of the record.
bool feed(const std::string& bytes, const std::function<bool(DATA_DEVICE*)>& reader,
          size_t cut = std::string::npos)
{
  MEMORY_DEVICE in(bytes.substr(0, cut));
  return reader(&in);
}

// A record, written, read back into a fresh copy and written again must give
// the same bytes; every cut of the bytes must fail.
template <typename T>
void check_round_trip(T& record, const std::function<bool(T&, DATA_DEVICE*)>& read)
{
  const std::string first = bytes_of(record);
  T back;
  ASSERT_TRUE(feed(first, [&](DATA_DEVICE* d) { return read(back, d); }));
  EXPECT_EQ(bytes_of(back), first);
  EXPECT_EQ(first_accepted_prefix(first,
                                  [&](DATA_DEVICE* d) {
                                    T part;
                                    return read(part, d);
                                  }),
            -1);
}

}  // namespace

TEST(PlayerSubrecords, CurrentFormsRoundTrip)
{
  const int32 v = PLAYER_SUBRECORDS_VERSION;

  PLAYER_STRATEGY_STRUCT strategy;
  strategy.team_id = 12;
  strategy.strategy_override_team = true;
  strategy.strategy_stealing = 4;
  strategy.strategy_dtd_allow_ph = false;
  strategy.strategy_rp_bench_fatigue = 70;
  strategy.strategy_guard_lines = 2;
  strategy.strategy_def_sub_insert_inning = 7;
  strategy.strategy_skip_dh = true;
  check_round_trip<PLAYER_STRATEGY_STRUCT>(
      strategy, [v](PLAYER_STRATEGY_STRUCT& r, DATA_DEVICE* d) { return r.read_version(d, v); });

  PLAYER_VALUE_CACHE_ITEM cached;
  cached.date.set(3, 4, 2031);
  cached.coach_id = 8;
  cached.value.team_id = 5;
  cached.value.offensive_value = 1100;
  cached.value.defensive_value[9] = -30;
  cached.value.pitching_stats_mod_2 = 11;
  cached.value.career_value = 2500;
  check_round_trip<PLAYER_VALUE_CACHE_ITEM>(
      cached, [v](PLAYER_VALUE_CACHE_ITEM& r, DATA_DEVICE* d) { return r.read_version(d, v); });

  PLAYER_SALARY_HISTORY salary;
  salary.team_id = 3;
  salary.salary = 2500000;
  salary.year = 2030;
  salary.uniform = 0;  // a known 0 survives the current form
  check_round_trip<PLAYER_SALARY_HISTORY>(
      salary, [v](PLAYER_SALARY_HISTORY& r, DATA_DEVICE* d) { return r.read_version(d, v); });

  PLAYER_INJURY injury;
  injury.injury_id = 40;
  injury.side = 2;
  injury.length = 60;
  injury.days_left = 12;
  injury.career_ended = -1;
  injury.dtd_effect = -3;
  injury.date.set(1, 7, 2031);
  injury.text.set("Torn labrum");
  check_round_trip<PLAYER_INJURY>(
      injury, [v](PLAYER_INJURY& r, DATA_DEVICE* d) { return r.read_version(d, v); });

  PLAYER_GAME_ACHIEVEMENT achievement;
  achievement.kind = 3;
  achievement.league_id = 100;
  achievement.text.set("Hit for the cycle (League: ABL)");
  check_round_trip<PLAYER_GAME_ACHIEVEMENT>(
      achievement, [v](PLAYER_GAME_ACHIEVEMENT& r, DATA_DEVICE* d) { return r.read_version(d, v); });

  PLAYER_AWARD award;
  award.league_id = 100;
  award.team_id = 4;
  award.award_id = 2;
  award.year = 2031;
  award.finish = 3;
  check_round_trip<PLAYER_AWARD>(award, [](PLAYER_AWARD& r, DATA_DEVICE* d) {
    return r.read_version(d, PLAYER_AWARD_VERSION);
  });

  PLAYER_LEAGUE_LEADER leader;
  leader.league_id = 100;
  leader.category = 9;
  leader.place = 2;
  leader.year = 2031;
  leader.amount = 0.3456;
  check_round_trip<PLAYER_LEAGUE_LEADER>(
      leader, [](PLAYER_LEAGUE_LEADER& r, DATA_DEVICE* d) { return r.get_from_data_device(d); });
}

TEST(PlayerSubrecords, DefaultStrategyIsTeamIdAndSixBytesOfBits)
{
  PLAYER_STRATEGY_STRUCT strategy;
  strategy.team_id = 9;
  const std::string bytes = bytes_of(strategy);
  ASSERT_EQ(bytes.size(), 4u + 6u);
  EXPECT_EQ(PLAYER_STRATEGY_STRUCT::packed_field_count(137), 44);
  // Only bit 20 (strategy_dtd_allow_ph): byte 2, bit 3.
  EXPECT_EQ(bytes.substr(4), std::string("\0\0\x08\0\0\0", 6));
}

TEST(PlayerSubrecords, OlderStrategyForms)
{
  // Version 118: 28 bits in 4 bytes; the single fatigue limit serves
  // relievers. Bits 20 (dtd_allow_ph), 25 and 26 (fatigue), 28
  // (ph_for_player), then the values.
  BYTES b;
  b.i32(6);
  b.u8(0).u8(0).u8(0x08).u8(0x01 | 0x02 | 0x08);  // dtd_allow_ph; 25, 26, 28
  b.u8(50).u8(65).u8(3);
  PLAYER_STRATEGY_STRUCT r118;
  r118.strategy_rp_bench_fatigue = 1;
  ASSERT_TRUE(feed(b.s, [&](DATA_DEVICE* d) { return r118.read_version(d, 118); }));
  EXPECT_EQ(r118.team_id, 6);
  EXPECT_EQ(r118.strategy_bench_fatigue, 50);
  EXPECT_EQ(r118.strategy_sp_bench_fatigue, 65);
  EXPECT_EQ(r118.strategy_rp_bench_fatigue, 65);
  EXPECT_EQ(r118.strategy_ph_for_player, 3);
  EXPECT_TRUE(r118.strategy_dtd_allow_ph);
  EXPECT_FALSE(r118.strategy_skip_dh);

  // Version 71: plain bytes, seven skipped, ends after role_extra's gap.
  BYTES p71;
  p71.i32(3);
  for (int i = 1; i <= 9; ++i) p71.u8(i);  // override .. pitch_count
  p71.u8(0xEE).u8(20).u8(0xEE).u8(0xEE).u8(1).u8(0).u8(0xEE).u8(0xEE);
  p71.u8(4).u8(5).u8(1).u8(6).u8(10).u8(7).u8(0xEE).u8(0xEE);
  PLAYER_STRATEGY_STRUCT r71;
  ASSERT_TRUE(feed(p71.s, [&](DATA_DEVICE* d) { return r71.read_version(d, 71); }));
  EXPECT_EQ(r71.strategy_pitch_count, 9);
  EXPECT_EQ(r71.strategy_pitch_around, 20);
  EXPECT_TRUE(r71.strategy_flag_31);
  EXPECT_EQ(r71.strategy_bench_days, 4);
  EXPECT_EQ(r71.strategy_opener_role, 10);
  EXPECT_EQ(r71.strategy_role_extra, 7);
  EXPECT_TRUE(r71.strategy_dtd_allow_ph) << "keeps the constructor's value";
  EXPECT_FALSE(feed(p71.s, [&](DATA_DEVICE* d) { return r71.read_version(d, 71); },
                    p71.s.size() - 1));

  // Version 100: no gaps, through the lineup spots.
  BYTES p100;
  p100.i32(3);
  for (int i = 1; i <= 9; ++i) p100.u8(i);
  p100.u8(20).u8(0).u8(1).u8(4).u8(5).u8(1).u8(6).u8(10).u8(7);
  p100.u8(3).u8(0).u8(1).u8(90).u8(4).u8(10);
  PLAYER_STRATEGY_STRUCT r100;
  ASSERT_TRUE(feed(p100.s, [&](DATA_DEVICE* d) { return r100.read_version(d, 100); }));
  EXPECT_EQ(r100.strategy_dtd_sit_min, 3);
  EXPECT_FALSE(r100.strategy_dtd_allow_ph);
  EXPECT_TRUE(r100.strategy_two_way);
  EXPECT_EQ(r100.strategy_batters_faced, 90);
  EXPECT_EQ(r100.strategy_lineup_vs_rhp, 10);
}

TEST(PlayerSubrecords, OlderValueForms)
{
  PLAYER_VALUE value;
  value.team_id = 2;
  value.ratings_value = 900;
  value.stats_value_0 = 10;
  value.stats_mod_0 = 11;
  value.stats_value_1 = 20;
  value.stats_mod_1 = 21;
  value.pitching_stats_value_0 = 99;
  value.overall_value = 1500;
  const std::string current = bytes_of(value);
  // 4 + 8*2 + 20*2 + 8*2 + 3*4*2 + 3*2 bytes.
  EXPECT_EQ(current.size(), 4u + 16u + 40u + 16u + 24u + 6u);
  // Version 78 holds only the batting statistics pairs and no totals.
  BYTES b;
  b.s = current.substr(0, 4 + 16 + 40 + 16);
  b.i16(10).i16(11).i16(20).i16(21).i16(30).i16(31);
  PLAYER_VALUE old;
  old.overall_value = 7;
  ASSERT_TRUE(feed(b.s, [&](DATA_DEVICE* d) { return old.read_version(d, 78); }));
  EXPECT_EQ(old.stats_value_1, 20);
  EXPECT_EQ(old.stats_mod_2, 31);
  EXPECT_EQ(old.pitching_stats_value_0, 0);
  EXPECT_EQ(old.overall_value, 7) << "not in the file: unchanged";
  EXPECT_EQ(old.ratings_value, 900);
}

TEST(PlayerSubrecords, OlderSalaryInjuryAchievementAndAwardForms)
{
  struct SALARY_CASE {
    int version;
    bool wide_year;
    int stored_uniform;  // -1 none
    int expected_uniform;
  };
  const SALARY_CASE salaries[] = {
      {60, true, -1, 255}, {70, true, 0, 255}, {70, true, 14, 14}, {71, true, 0, 0},
      {110, false, 0, 0},
  };
  for (const SALARY_CASE& c : salaries) {
    BYTES b;
    b.i32(4).i32(750000);
    if (c.wide_year) b.i32(2029); else b.i16(2029);
    if (c.stored_uniform >= 0) b.u8(c.stored_uniform);
    PLAYER_SALARY_HISTORY s;
    ASSERT_TRUE(feed(b.s, [&](DATA_DEVICE* d) { return s.read_version(d, c.version); }))
        << "version " << c.version;
    EXPECT_EQ(s.year, 2029);
    EXPECT_EQ(s.uniform, c.expected_uniform) << "version " << c.version;
    if (c.wide_year) {  // the year was four bytes: a cut before its end fails
      EXPECT_FALSE(feed(b.s, [&](DATA_DEVICE* d) { return s.read_version(d, c.version); }, 11));
    }
  }

  BYTES inj;
  inj.i32(40).u8(1).u8(2).u8(0).u8(1).i32(30).i32(5).i16(-2).u8(1).u8(0).date(2, 5, 2020);
  PLAYER_INJURY i66;
  i66.career_ended = 4;
  ASSERT_TRUE(feed(inj.s, [&](DATA_DEVICE* d) { return i66.read_version(d, 66); }));
  EXPECT_EQ(i66.days_left, 5);
  EXPECT_EQ(i66.date.month, 5);
  EXPECT_TRUE(i66.text.is_empty());
  EXPECT_EQ(i66.career_ended, 4) << "absent before 68";
  inj.text("Sore arm");
  PLAYER_INJURY i67;
  ASSERT_TRUE(feed(inj.s, [&](DATA_DEVICE* d) { return i67.read_version(d, 67); }));
  EXPECT_STREQ(i67.text.c_str(), "Sore arm");

  BYTES ach;
  ach.i32(0x0305).i32(100).text("Cycle: Hit for the cycle (League: ABL)");
  PLAYER_GAME_ACHIEVEMENT a100;
  ASSERT_TRUE(feed(ach.s, [&](DATA_DEVICE* d) { return a100.read_version(d, 100); }));
  EXPECT_EQ(a100.kind, 5);
  EXPECT_STREQ(a100.text.c_str(), " Hit for the cycle (League: ABL)");
  BYTES plain;
  plain.i32(2).i32(100).text("No title here");
  PLAYER_GAME_ACHIEVEMENT a2;
  ASSERT_TRUE(feed(plain.s, [&](DATA_DEVICE* d) { return a2.read_version(d, 109); }));
  EXPECT_STREQ(a2.text.c_str(), "No title here");

  PLAYER_AWARD award;
  award.finish = 4;
  award.month = 10;
  std::string bytes = bytes_of(award);
  bytes.pop_back();  // an award-version-2 record has no finish byte
  PLAYER_AWARD old;
  old.finish = 9;
  ASSERT_TRUE(feed(bytes, [&](DATA_DEVICE* d) { return old.read_version(d, 2); }));
  EXPECT_EQ(old.finish, 1);
  EXPECT_EQ(old.month, 10);
}

TEST(PlayerSubrecords, PitchesByCodeAndSecondTalentFill)
{
  PITCH_RATINGS pitches;
  pitches.fastball = 80;
  pitches.cutter = 55;
  pitches.knucklecurve = 40;
  EXPECT_EQ(pitches.get_pitch(PITCH_CUTTER), 55);
  EXPECT_EQ(pitches.get_pitch(PITCH_KNUCKLECURVE), 40);
  EXPECT_EQ(pitches.get_pitch(0), 80);
  EXPECT_EQ(pitches.get_pitch(13), 80);

  PLAYER_RATINGS ratings;
  ratings.batting_talent.contact = 300;
  ratings.batting_talent.hp = 5;
  ratings.batting_talent.babip = 90;
  ratings.pitching_talent.movement = 120;
  ratings.batting_talent_2.power = 44;  // a set second-talent rating stays
  ratings.batting_talent.power = 99;
  const std::string bytes = bytes_of(ratings);
  PLAYER_RATINGS back;
  ASSERT_TRUE(feed(bytes, [&](DATA_DEVICE* d) {
    return back.read_version(d, PLAYER_SUBRECORDS_VERSION);
  }));
  EXPECT_EQ(back.batting_talent_2.contact, 300);
  EXPECT_EQ(back.batting_talent_2.babip, 90);
  EXPECT_EQ(back.batting_talent_2.power, 44);
  EXPECT_EQ(back.batting_talent_2.hp, 0) << "hp is not filled";
  EXPECT_EQ(back.pitching_talent_2.movement, 120);
}
