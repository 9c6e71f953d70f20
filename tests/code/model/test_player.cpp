// PLAYER's own operations, his events and streaks, the packed rating
// section across file versions, the plain strategy form, and the statistics
// queries over his lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database.h"
#include "database_app_services.h"
#include "injury.h"
#include "packed_fields.h"
#include "player.h"
#include "saved_game_file.h"
#include "support/record_io_support.h"
#include "team.h"
#include "team_history.h"

namespace {

// ---- record operations

TEST(PlayerRecord, NewPlayerDefaults)
{
  PLAYER p;
  EXPECT_EQ(p.person_type, PERSON_TYPE_PLAYER);
  EXPECT_EQ(p.acquired, -1);
  EXPECT_EQ(p.card_type, -1);
  EXPECT_EQ(p.manager_relationship, 100);
  EXPECT_EQ(p.manager_relationship_2, 100);
  EXPECT_EQ(p.staff_relationship, 100);
  EXPECT_EQ(p.ratings.split_ratios.contact, 1.0);
  EXPECT_EQ(p.ratings.split_ratios.control, 1.0);
  EXPECT_EQ(p.ratings.pitching_misc.arm_slot, 0);
  EXPECT_EQ(p.contract.is_major, 1);
  EXPECT_EQ(p.career_batting.count, 0);
  EXPECT_GE(p.game_batting.grow_step, 64);
  EXPECT_GE(p.career_fielding.grow_step, 32);
  EXPECT_EQ(p.transient_values[4], -1);
}

TEST(PlayerRecord, IsOnLoan)
{
  struct CASE {
    int32 loan_league;
    uint8 loaned_out;
    uint8 dfa;
    int32 asked;
    bool expected;
  } cases[] = {
      {5, 1, 0, 5, true},  {5, 1, 0, 6, false}, {5, 1, 0, 0, true},   {0, 1, 0, 0, false},
      {5, 0, 0, 5, false}, {5, 1, 1, 0, false}, {5, 1, 0, -1, false},
  };
  for (const CASE& c : cases) {
    PLAYER p;
    p.loan_league_id = c.loan_league;
    p.loaned_out = c.loaned_out;
    p.designated_for_assignment = c.dfa;
    EXPECT_EQ(p.is_on_loan(c.asked), c.expected) << c.loan_league << " " << c.asked;
  }
}

TEST(PlayerRecord, AgeOfCardPlayersAndOthers)
{
  PLAYER p;
  p.date_of_birth.set(10, 3, 1970);
  CALENDAR_DATE when(1, 1, 2000);
  EXPECT_EQ(p.get_age(when), 29);
  p.has_card = 1;
  p.card_type = 1;  // live card, no year: 1 July 2023
  EXPECT_EQ(p.get_age(when), 53);
  p.card_year = 1990;
  EXPECT_EQ(p.get_age(when), 20);
  p.has_card = 0;
  p.age = 44;  // nothing to count from: the stored age
  EXPECT_EQ(p.get_age(CALENDAR_DATE(0, 0, 0)), 44);
}

TEST(PlayerRecord, RandomNumbersAndSeededTable)
{
  PLAYER p;
  p.assign_random_numbers(false);
  for (int32 n : p.random_numbers) {
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 10000000);
  }
  for (int32 s : p.random_seeds)
    EXPECT_GE(s, 1);
  EXPECT_GE(p.random_value, 1);
  EXPECT_LE(p.random_value, 200);
  int16 table[PLAYER_SEEDED_TABLE_SIZE];
  fill_seeded_random_table(table, p.random_seeds[0]);
  EXPECT_EQ(std::memcmp(table, p.seeded_random_table, sizeof table), 0);

  int32 numbers[2] = {p.random_numbers[0], p.random_numbers[1]};
  int32 seeds[3] = {p.random_seeds[0], p.random_seeds[1], p.random_seeds[2]};
  p.assign_random_numbers(false);  // all set: nothing changes
  EXPECT_EQ(std::memcmp(numbers, p.random_numbers, sizeof numbers), 0);
  EXPECT_EQ(std::memcmp(seeds, p.random_seeds, sizeof seeds), 0);
  p.assign_random_numbers(true);
  EXPECT_FALSE(p.random_numbers[0] == numbers[0] && p.random_numbers[1] == numbers[1] &&
               p.random_seeds[0] == seeds[0]);

  // The table is the standard MT19937 sequence of the seed, mapped to 1..65535.
  int16 a[PLAYER_SEEDED_TABLE_SIZE], b[PLAYER_SEEDED_TABLE_SIZE];
  fill_seeded_random_table(a, 12345);
  fill_seeded_random_table(b, 12345);
  EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
  for (int16 v : a)
    EXPECT_NE(static_cast<uint16>(v), 0);
}

TEST(PlayerRecord, ArmSlotIsDrawnFromTheWeights)
{
  // A starter without curve or slider: slots 2..4 only (slot 1 weighs 0).
  for (int i = 0; i < 200; ++i) {
    PLAYER p;
    p.assign_arm_slot();
    EXPECT_GE(p.ratings.pitching_misc.arm_slot, 2);
    EXPECT_LE(p.ratings.pitching_misc.arm_slot, 4);
  }
}

TEST(PlayerRecord, ResetValuesAndValueCache)
{
  PLAYER p;
  p.value.overall_value = 900;
  p.value_2.career_value = 12;
  p.best_position_current = 6;
  p.cached_overall_rating = 55;
  p.usable_pitch_cache[3] = 4;
  for (int i = 0; i < 3; ++i) {
    PLAYER_VALUE_CACHE_ITEM item;
    item.coach_id = i;
    p.add_value_cache_item(item);
  }
  p.remove_value_cache_item(0);  // the last moves into its place
  ASSERT_EQ(p.value_cache.size(), 2u);
  EXPECT_EQ(p.value_cache[0].coach_id, 2);
  p.remove_value_cache_item(7);
  EXPECT_EQ(p.value_cache.size(), 2u);

  p.reset_values(false);
  EXPECT_EQ(p.value.overall_value, 0);
  EXPECT_EQ(p.value_2.career_value, 0);
  EXPECT_EQ(p.best_position_current, 0);
  EXPECT_EQ(p.cached_overall_rating, 0);
  EXPECT_TRUE(p.value_cache.empty());
  EXPECT_TRUE(p.usable_pitch_cache.empty());
}

TEST(PlayerRecord, RemoveStrategiesOfOneTeamOrAll)
{
  PLAYER p;
  for (int32 team : {3, 4, 3}) {
    auto* s = new PLAYER_STRATEGY_STRUCT;
    s->team_id = team;
    p.strategies.add(s);
  }
  p.remove_strategies(3);
  ASSERT_EQ(p.strategies.count, 1);
  EXPECT_EQ(static_cast<PLAYER_STRATEGY_STRUCT*>(p.strategies.get(0))->team_id, 4);
  p.remove_strategies(0);
  EXPECT_EQ(p.strategies.count, 0);
}

// ---- events and streaks

TEST(PlayerStreak, ContinueStopsAt255AndEndingKeepsTheLongest)
{
  PLAYER_STREAK s;
  s.length = 254;
  EXPECT_EQ(s.continue_streak(), 255);
  EXPECT_EQ(s.continue_streak(), 255);

  PLAYER p;
  CALENDAR_DATE day(1, 5, 2030);
  for (int i = 0; i < 5; ++i)
    p.continue_or_start_streak(9, 1, day);
  p.end_streak(9, 1, CALENDAR_DATE(6, 5, 2030));
  ASSERT_EQ(p.streaks.count, 1);
  auto* best = static_cast<PLAYER_STREAK*>(p.streaks.get(0));
  EXPECT_EQ(best->length, 5);
  EXPECT_TRUE(best->finished);
  EXPECT_EQ(best->end_date.day, 6);

  // A shorter streak is deleted when it ends; a longer one replaces the best.
  p.continue_or_start_streak(9, 1, day);
  EXPECT_EQ(p.streaks.count, 2);
  p.end_streak(9, 1, day);
  ASSERT_EQ(p.streaks.count, 1);
  EXPECT_EQ(static_cast<PLAYER_STREAK*>(p.streaks.get(0))->length, 5);
  for (int i = 0; i < 7; ++i)
    p.continue_or_start_streak(9, 1, day);
  p.end_streak(9, 1, day);
  ASSERT_EQ(p.streaks.count, 1);
  EXPECT_EQ(static_cast<PLAYER_STREAK*>(p.streaks.get(0))->length, 7);
  // Other pairs are separate streaks.
  p.continue_or_start_streak(9, 2, day);
  EXPECT_EQ(p.streaks.count, 2);
}

TEST(PlayerStreak, StoredFormsRoundTripAndFailWhenCut)
{
  PLAYER_STREAK s;
  s.streak_id = 70000;
  s.streak_kind = 3;
  s.length = 12;
  s.start_date.set(4, 4, 2031);
  MEMORY_DEVICE device;
  ASSERT_TRUE(s.put_to_data_device(&device));
  PLAYER_EVENT e;
  e.event_date.set(5, 5, 2031);
  e.mood_effect = -30;
  e.event_kind = 38;
  ASSERT_TRUE(e.put_to_data_device(&device));

  device.pos = 0;
  PLAYER_STREAK s2;
  PLAYER_EVENT e2;
  ASSERT_TRUE(s2.get_from_data_device(&device));
  ASSERT_TRUE(e2.get_from_data_device(&device));
  EXPECT_EQ(s2.streak_id, 70000);
  EXPECT_EQ(s2.length, 12);
  EXPECT_EQ(s2.finished, 0);
  EXPECT_EQ(s2.start_date.year, 2031);
  EXPECT_FALSE(s2.end_date.is_set());
  EXPECT_EQ(e2.mood_effect, -30);
  EXPECT_EQ(e2.event_kind, 38);
  EXPECT_EQ(e2.event_date.day, 5);

  MEMORY_DEVICE cut;
  cut.bytes = device.bytes.substr(0, 6);
  EXPECT_FALSE(s2.get_from_data_device(&cut));
  EXPECT_TRUE(cut.has_error());
}

// ---- packed rating section

std::string write_section(PLAYER_RATINGS& r, int32 version)
{
  MEMORY_DEVICE device;
  EXPECT_TRUE(r.write_version(&device, version));
  return device.bytes;
}

TEST(PlayerRatingSection, DefaultsCostOnlyTheirBitsAndWidthsFollowTheVersion)
{
  PLAYER_RATINGS plain;
  plain.pitching_misc.arm_slot = 3;
  std::string bytes = write_section(plain, 137);
  // 60 optional bits (8 map bytes, all clear) and 94 bytes of direct fields.
  ASSERT_EQ(bytes.size(), 102u);
  EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0'));

  struct CASE {
    int32 version;
    int16 contact_in;
    int16 contact_out;
    uint8 babip_in;
    uint8 babip_out;
  } cases[] = {
      {137, 300, 300, 77, 77},  // contact in two bytes
      {135, 300, 300, 77, 77},
      {134, 200, 200, 77, 77},  // one zero-extended byte
      {134, 300, 44, 77, 77},   // the low byte of 300
      {130, 300, 44, 77, 0},    // no pitcher BABIP yet
  };
  for (const CASE& c : cases) {
    PLAYER_RATINGS r;
    r.batting.contact = c.contact_in;
    r.pitching_ratings_babip = c.babip_in;
    r.pitching_misc.arm_slot = 0;  // differs from the stream default 3
    MEMORY_DEVICE device;
    device.bytes = write_section(r, c.version);
    PLAYER_RATINGS back;
    ASSERT_TRUE(back.read_version(&device, c.version)) << c.version;
    EXPECT_EQ(back.batting.contact, c.contact_out) << c.version;
    EXPECT_EQ(back.pitching_ratings_babip, c.babip_out) << c.version;
    EXPECT_EQ(back.pitching_misc.arm_slot, 0) << c.version;
    EXPECT_EQ(device.pos, static_cast<int64>(device.bytes.size()));
  }
}

TEST(PlayerRatingSection, CutterTravelsLastAndRatiosKeepTheirOrder)
{
  PLAYER_RATINGS r;
  r.pitches.cutter = 61;
  r.pitches.circlechange = 62;
  r.pitches_talent_2.knucklecurve = 63;
  r.split_ratios.gap = 0.5;
  r.split_ratios.strikeouts = 1.5;
  r.triples_share = 0.25;
  r.pitching_talent.stuff = 410;
  r.batting_talent_2.contact = 0;  // filled from the talent set on reading
  r.batting_talent.contact = 333;
  MEMORY_DEVICE device;
  device.bytes = write_section(r, 137);
  PLAYER_RATINGS back;
  ASSERT_TRUE(back.read_version(&device, 137));
  EXPECT_EQ(back.pitches.cutter, 61);
  EXPECT_EQ(back.pitches.circlechange, 62);
  EXPECT_EQ(back.pitches_talent_2.knucklecurve, 63);
  EXPECT_EQ(back.split_ratios.gap, 0.5);
  EXPECT_EQ(back.split_ratios.strikeouts, 1.5);
  EXPECT_EQ(back.triples_share, 0.25);
  EXPECT_EQ(back.pitching_talent.stuff, 410);
  EXPECT_EQ(back.batting_talent_2.contact, 333);

  EXPECT_EQ(first_accepted_prefix(device.bytes,
                                  [](DATA_DEVICE* d) {
                                    PLAYER_RATINGS partial;
                                    return partial.read_version(d, 137);
                                  }),
            -1);
}

TEST(PlayerRatingSection, WidenedTransfersOnTheirOwn)
{
  MEMORY_DEVICE device;
  int16 wide = 200, narrow = 200, optional = 0;
  ASSERT_TRUE(transfer_packed_record(&device, true, -1, [&](VARO_BITFIELD_STREAM& s) {
    return transfer_int16_as_byte(s, &narrow, 0, true) && transfer_widened_int16(s, 137, 135, &wide, 0, true) &&
           transfer_int16_as_byte(s, &optional, 0, false);
  }));
  EXPECT_EQ(device.bytes.size(), 1u + 1u + 2u);  // map byte, one byte, two bytes
  device.pos = 0;
  int16 r_narrow = -1, r_wide = -1, r_optional = -1;
  ASSERT_TRUE(transfer_packed_record(&device, false, -1, [&](VARO_BITFIELD_STREAM& s) {
    return transfer_int16_as_byte(s, &r_narrow, 0, true) && transfer_widened_int16(s, 137, 135, &r_wide, 0, true) &&
           transfer_int16_as_byte(s, &r_optional, 0, false);
  }));
  EXPECT_EQ(r_narrow, 200);  // zero-extended, not -56
  EXPECT_EQ(r_wide, 200);
  EXPECT_EQ(r_optional, 0);
}

// ---- plain strategy form of team files

TEST(PlayerStrategyPlain, RoundTripAndOldCardTeamFiles)
{
  PLAYER_STRATEGY_STRUCT s;
  s.team_id = 17;
  s.strategy_stealing = 3;
  s.strategy_bench_days = 2;
  s.strategy_sp_bench_fatigue = 40;
  s.strategy_rp_bench_fatigue = 50;
  s.strategy_outfield_depth = 6;
  s.strategy_skip_dh = true;
  MEMORY_DEVICE device;
  ASSERT_TRUE(s.put_plain(&device));
  EXPECT_EQ(device.bytes.size(), 4u + 44u);

  device.pos = 0;
  PLAYER_STRATEGY_STRUCT back;
  ASSERT_TRUE(back.get_plain(&device, 120));
  EXPECT_EQ(back.team_id, 17);
  EXPECT_EQ(back.strategy_stealing, 3);
  EXPECT_EQ(back.strategy_bench_days, 2);
  EXPECT_EQ(back.strategy_rp_bench_fatigue, 50);
  EXPECT_EQ(back.strategy_outfield_depth, 6);
  EXPECT_TRUE(back.strategy_skip_dh);

  // Old team files only matter to a card-mode game; bytes read per version.
  database_app_services.card_mode_game_open = true;
  struct CASE {
    int32 version;
    size_t bytes;
  } cases[] = {{110, 4 + 24}, {111, 4 + 28}, {113, 4 + 40}, {114, 4 + 44}};
  for (const CASE& c : cases) {
    MEMORY_DEVICE old;
    old.bytes = device.bytes;
    PLAYER_STRATEGY_STRUCT read;
    ASSERT_TRUE(read.get_plain(&old, c.version)) << c.version;
    EXPECT_EQ(static_cast<size_t>(old.pos), c.bytes) << c.version;
  }
  MEMORY_DEVICE v112;
  v112.bytes = device.bytes;
  PLAYER_STRATEGY_STRUCT read112;
  ASSERT_TRUE(read112.get_plain(&v112, 112));
  EXPECT_EQ(read112.strategy_rp_bench_fatigue, 40);  // takes the starter's value
  database_app_services.card_mode_game_open = false;

  // The card-mode import drops the bench days.
  player_strategy_card_import = true;
  device.pos = 0;
  PLAYER_STRATEGY_STRUCT imported;
  ASSERT_TRUE(imported.get_plain(&device, 120));
  EXPECT_EQ(imported.strategy_bench_days, 0);
  EXPECT_EQ(imported.strategy_position, s.strategy_position);
  player_strategy_card_import = false;
}

// ---- statistics queries

BASIC_BATTING_STATS* bat(PLAYER& p, int year, int32 team, int32 league, int split, int level, int g, int gs, int h,
                         const char* label = "")
{
  auto* line = new BASIC_BATTING_STATS;
  line->year = static_cast<int16>(year);
  line->team_id = team;
  line->league_id = league;
  line->split_id = static_cast<uint8>(split);
  line->level_id = static_cast<uint8>(level);
  line->g = static_cast<int16>(g);
  line->gs = static_cast<int16>(gs);
  line->ab = static_cast<int16>(h * 4);
  line->h = static_cast<int16>(h);
  line->pa = static_cast<int16>(h * 4 + 5);
  line->label.set(label);
  p.career_batting.add(line);
  return line;
}

BASIC_PITCHING_STATS* pitch(PLAYER& p, int year, int32 league, int g, int gs)
{
  auto* line = new BASIC_PITCHING_STATS;
  line->year = static_cast<int16>(year);
  line->league_id = league;
  line->split_id = 1;
  line->level_id = 1;
  line->g = static_cast<uint8>(g);
  line->gs = static_cast<uint8>(gs);
  p.career_pitching.add(line);
  return line;
}

BASIC_FIELDING_STATS* field(PLAYER& p, int year, int position, int g, int gs)
{
  auto* line = new BASIC_FIELDING_STATS;
  line->year = static_cast<int16>(year);
  line->league_id = 1;
  line->level_id = 1;
  line->position = static_cast<uint8>(position);
  line->g = static_cast<int16>(g);
  line->gs = static_cast<int16>(gs);
  line->po = 10;
  p.career_fielding.add(line);
  return line;
}

TEST(PlayerStats, NoLinesGiveEmptyAnswers)
{
  PLAYER p;
  BATTING_STATS b;
  PITCHING_STATS pi;
  FIELDING_STATS f;
  p.get_batting_stats_for_year(&b, 2030, 0, 0, 1, -1, 0);
  p.get_career_pitching_stats(&pi, 0, 1, 0, 0, false);
  EXPECT_EQ(p.sum_fielding_stats_for_year(&f, 2030, 0, 0, 0, -1), 0);
  EXPECT_EQ(b.h, 0);
  EXPECT_EQ(pi.g, 0);
  EXPECT_EQ(f.g, 0);
  EXPECT_EQ(p.get_first_stats_year(0, 0), 0);
  EXPECT_EQ(p.get_last_stats_year(0, 0), 0);
  EXPECT_EQ(p.get_career_relief_share(0), 0.0);
  RUFT_STRING team;
  p.get_team_abbr_for_year(&team, 2030);
  EXPECT_TRUE(team.is_empty());
}

TEST(PlayerStats, YearAndCareerFilters)
{
  PLAYER p;
  bat(p, 2029, 1, 1, 1, 1, 100, 90, 100);
  bat(p, 2030, 1, 1, 1, 1, 80, 70, 60, "AAA");
  bat(p, 2030, 2, 1, 1, 1, 60, 50, 40, "BBB");
  bat(p, 2030, 2, 1, 2, 1, 30, 30, 11);   // versus left-handers
  bat(p, 2030, 2, 1, 0, 1, 1, 1, 1);      // split 0 matches every split
  bat(p, 2030, 7, 2, 1, 3, 20, 20, 20);   // another league, double-A
  struct CASE {
    int year;
    int32 league;
    int32 team;
    int split;
    int level;
    int32 hits;
  } cases[] = {
      {2030, 0, 0, 1, 0, 60 + 40 + 1 + 20}, {2030, 1, 0, 1, 0, 101}, {2030, 0, 2, 1, 0, 41},
      {2030, 0, 0, 2, 0, 12},               {2030, 0, 0, 1, 3, 20},  {2028, 0, 0, 1, 0, 0},
  };
  for (const CASE& c : cases) {
    BATTING_STATS b;
    p.get_batting_stats_for_year(&b, c.year, c.league, c.team, c.split, -1, c.level);
    EXPECT_EQ(b.h, c.hits) << c.year << " " << c.league << " " << c.team << " " << c.split << " " << c.level;
  }
  BATTING_STATS career;
  p.get_career_batting_stats(&career, 1, 1, 0, 0, 0, true);
  EXPECT_EQ(career.h, 100 + 60 + 40 + 1);
  EXPECT_EQ(p.get_first_stats_year(0, 0), 2029);
  EXPECT_EQ(p.get_last_stats_year(2, 0), 2030);
  EXPECT_EQ(p.get_first_stats_year(0, 7), 2030);

  // The team text names the team he played the most games for.
  RUFT_STRING team;
  p.get_team_abbr_for_year(&team, 2030);
  EXPECT_STREQ(team.c_str(), "AAA");

  PTRARRAY rows;
  p.get_batting_stats_rows(&rows, 0, 1, 0, 1);  // split compared exactly
  EXPECT_EQ(rows.count, 3);
  rows.remove_all();
}

// The sub-league filter takes the team's sub-league of that season from its
// history row, and its sub-league now for a season without a row; lines of a
// team that does not exist never match.
TEST(PlayerStats, SubLeagueFilterFollowsTheTeamsSubLeagueOfThatSeason)
{
  DATABASE db(nullptr);
  DATABASE* saved = current_database;
  current_database = &db;
  auto* moved = new TEAM;  // team 1: sub-league 1 now, sub-league 0 in 2029
  moved->sub_league_id = 1;
  db.add_team(moved, false);
  auto* row = new TEAM_HISTORY;
  row->team_id = moved->team_id;
  row->year = 2029;
  row->league_id = 1;
  row->sub_league_id = 0;
  moved->add_team_history(row);
  db.add_team(new TEAM, false);  // team 2: sub-league 0, no rows

  PLAYER p;
  bat(p, 2029, 1, 1, 1, 1, 10, 10, 10);
  bat(p, 2030, 1, 1, 1, 1, 20, 20, 20);
  bat(p, 2030, 2, 1, 1, 1, 40, 40, 40);
  bat(p, 2030, 9, 1, 1, 1, 80, 80, 80);  // no team 9
  struct CASE {
    int year;
    int sub_league;
    int32 hits;
  } cases[] = {
      {2029, 0, 10}, {2029, 1, 0}, {2030, 1, 20}, {2030, 0, 40}, {2030, -1, 20 + 40 + 80},
  };
  for (const CASE& c : cases) {
    BATTING_STATS b;
    p.get_batting_stats_for_year(&b, c.year, 0, 0, 1, c.sub_league, 0);
    EXPECT_EQ(b.h, c.hits) << c.year << " sub-league " << c.sub_league;
  }
  current_database = saved;
}

TEST(PlayerStats, MaximumAgeLimitsTheCareer)
{
  PLAYER p;
  p.date_of_birth.set(15, 5, 2000);
  bat(p, 2024, 1, 1, 1, 1, 10, 10, 5);  // 24 on 1 June
  bat(p, 2026, 1, 1, 1, 1, 10, 10, 7);  // 26
  BATTING_STATS b;
  p.get_career_batting_stats(&b, 0, 1, 0, 0, 25, true);
  EXPECT_EQ(b.h, 5);

  PLAYER june;
  june.date_of_birth.set(15, 6, 2000);
  EXPECT_EQ(p.get_age_in_season(2026, false), 26);
  EXPECT_EQ(june.get_age_in_season(2026, false), 25);
}

TEST(PlayerStats, MainPositionOfASeason)
{
  PLAYER dh;
  bat(dh, 2030, 1, 1, 1, 1, 155, 150, 150);
  field(dh, 2030, 3, 25, 20);
  EXPECT_TRUE(dh.played_position_in_year(2030, 0, 0, 10));
  EXPECT_FALSE(dh.played_position_in_year(2030, 0, 0, 3));

  PLAYER first_baseman;
  bat(first_baseman, 2030, 1, 1, 1, 1, 150, 140, 150);
  field(first_baseman, 2030, 3, 140, 135);
  field(first_baseman, 2030, 9, 10, 5);
  EXPECT_TRUE(first_baseman.played_position_in_year(2030, 0, 0, 3));

  PLAYER pitcher;  // no fielding lines
  pitch(pitcher, 2030, 1, 6, 6);
  EXPECT_TRUE(pitcher.played_position_in_year(2030, 0, 0, 1));
  PLAYER five;
  pitch(five, 2030, 1, 5, 5);
  EXPECT_FALSE(five.played_position_in_year(2030, 0, 0, 1));
}

TEST(PlayerStats, ReliefShareAndLeaderPlaces)
{
  PLAYER p;
  pitch(p, 2029, 1, 40, 0);
  pitch(p, 2030, 1, 20, 10);
  pitch(p, 2030, 2, 50, 50);
  EXPECT_DOUBLE_EQ(p.get_career_relief_share(1), 1.0 - 10.0 / 60.0);

  auto* leader = new PLAYER_LEAGUE_LEADER;
  leader->year = 2030;
  leader->league_id = 4;
  leader->category = 0;  // statistic 502
  leader->place = 3;
  p.league_leaders.add(leader);
  auto* later = new PLAYER_LEAGUE_LEADER;
  *later = *leader;
  later->category = 59;  // statistic 673, the last of the table
  later->place = 9;
  p.league_leaders.add(later);
  EXPECT_EQ(p.get_league_leader_place(502, 2030, 0), 3);
  EXPECT_EQ(p.get_league_leader_place(502, 2030, 4), 3);
  EXPECT_EQ(p.get_league_leader_place(502, 2030, 5), 0);
  EXPECT_EQ(p.get_league_leader_place(673, 2030, 0), 9);
  EXPECT_EQ(p.get_league_leader_place(501, 2030, 0), 0);
}

TEST(PlayerStats, RemovingStatistics)
{
  PLAYER p;
  bat(p, 2028, 1, 1, 1, 1, 10, 10, 1);
  bat(p, 2028, 1, 1, 21, 1, 3, 3, 1);
  bat(p, 2030, 1, 1, 1, 1, 10, 10, 1);
  bat(p, 2030, 1, 2, 1, 1, 10, 10, 1);
  pitch(p, 2028, 1, 3, 3);
  field(p, 2028, 6, 3, 3);
  auto* award = new PLAYER_AWARD;
  award->year = 2028;
  award->league_id = 1;
  p.awards.add(award);

  // League 1 before 2030, keeping regular-season lines.
  p.remove_stats(1, true, 2030);
  EXPECT_EQ(p.career_batting.count, 3);
  EXPECT_EQ(p.career_pitching.count, 1);
  EXPECT_EQ(p.awards.count, 1);
  // Without the flag: batting, pitching, fielding and awards of league 1 go.
  p.remove_stats(1, false, 2030);
  EXPECT_EQ(p.career_batting.count, 2);
  EXPECT_EQ(p.career_pitching.count, 0);
  EXPECT_EQ(p.career_fielding.count, 0);
  EXPECT_EQ(p.awards.count, 0);

  p.game_batting.add(new BASIC_BATTING_STATS);
  p.current_game_batting_line = static_cast<BASIC_BATTING_STATS*>(p.game_batting.get(0));
  p.remove_detail_stats(-1);
  EXPECT_EQ(p.career_batting.count, 0);
  EXPECT_EQ(p.game_batting.count, 0);
  EXPECT_EQ(p.current_game_batting_line, nullptr);
}

TEST(PlayerStats, CurrentGameTotalsFollowTheGameLines)
{
  PLAYER p;
  auto* line = new BASIC_BATTING_STATS;
  line->ab = 4;
  line->h = 2;
  p.game_batting.add(line);
  p.current_game_batting_line = line;
  p.refresh_current_game_totals();
  EXPECT_EQ(p.current_game_batting_total.h, 2);
  line->h = 3;
  p.refresh_current_game_totals();
  EXPECT_EQ(p.current_game_batting_total.h, 3);
  p.current_game_batting_line = nullptr;
  p.refresh_current_game_totals();
  EXPECT_EQ(p.current_game_batting_total.h, 0);
}

}  // namespace

// ---- injury texts

namespace {

int body_part_of(const INJURY_TYPE* type) { return type->kind; }  // the tests keep the code in kind

class PlayerInjuryTexts : public ::testing::Test {
 protected:
  void SetUp() override
  {
    for (int code : {2, 5}) {
      auto* type = new INJURY_TYPE;
      type->id = db.injuries.count + 1;
      type->kind = static_cast<uint8>(code);
      type->name.set(code == 2 ? "torn ligament" : "bruise");
      db.injuries.add(type);
    }
    injury_type_body_part_hook = body_part_of;
  }
  void TearDown() override { injury_type_body_part_hook = nullptr; }
  PLAYER_INJURY* add(PLAYER& p, int32 type, int32 days, bool dtd, const char* text = "", bool pending = false)
  {
    auto* injury = new PLAYER_INJURY;
    injury->injury_id = type;
    injury->days_left = days;
    injury->day_to_day = dtd ? 1 : 0;
    injury->pending = pending ? 1 : 0;
    injury->text.set(text);
    p.injuries.add(injury);
    return injury;
  }
  DATABASE db{"Injury texts"};
};

TEST_F(PlayerInjuryTexts, BodyPartWithSide)
{
  struct CASE {
    int32 type;
    uint8 side;
    bool bracket;
    const char* expected;
  } cases[] = {
      {1, 2, false, "left knee"}, {1, 2, true, "(left knee)"}, {1, 1, false, "right knee"},
      {1, 0, false, "right knee"}, {2, 2, false, "upper body"}, {0, 2, true, ""}, {3, 2, false, ""},
  };
  for (const CASE& c : cases) {
    PLAYER_INJURY injury;
    injury.injury_id = c.type;
    injury.side = c.side;
    RUFT_STRING text;
    get_injury_body_part_text(injury, c.bracket, &text, &db);
    EXPECT_STREQ(text.c_str(), c.expected) << c.type << " " << int(c.side);
  }
}

TEST_F(PlayerInjuryTexts, NamesAndTheMostSeriousInjury)
{
  PLAYER p;
  EXPECT_STREQ(get_most_serious_injury_text(&db, &p), "");
  add(p, 1, 3, false);
  add(p, 2, 2000, true);  // day-to-day: 2000 / 1000 = 2
  EXPECT_STREQ(get_most_serious_injury_text(&db, &p), "Torn ligament");

  PLAYER tie;
  add(tie, 1, 5, false, "sore hamstring");
  add(tie, 2, 5, false);
  EXPECT_STREQ(get_most_serious_injury_text(&db, &tie), "Bruise");  // the later one

  PLAYER pending;
  PLAYER_INJURY* waiting = add(pending, 1, 9, false, "own text", true);
  RUFT_STRING name;
  get_injury_name(*waiting, &name, &db);
  EXPECT_STREQ(name.c_str(), "Pending...");
  EXPECT_STREQ(get_most_serious_injury_text(&db, &pending), "Unknown");

  PLAYER unknown;
  PLAYER_INJURY* lost = add(unknown, 40, 9, false);
  get_injury_name(*lost, &name, &db);
  EXPECT_STREQ(name.c_str(), "Unknown");
}

}  // namespace
