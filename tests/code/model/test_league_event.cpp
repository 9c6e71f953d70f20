// LEAGUE_EVENT: the record's saved forms, the move of old event types and
// the types that stop the day-advance.
#include <gtest/gtest.h>

#include "league_event.h"
#include "saved_game_file.h"
#include "test_world_file_support.h"

namespace {

LEAGUE_EVENT sample_event()
{
  LEAGUE_EVENT event(CALENDAR_DATE(14, 7, 2031), LE_SIMULATION, 0, "Simulation", 714);
  event.event_id = 9;
  event.event_over = 1;
  return event;
}

void expect_same(const LEAGUE_EVENT& a, const LEAGUE_EVENT& b, bool with_real_date)
{
  EXPECT_EQ(a.event_id, b.event_id);
  EXPECT_EQ(a.league_id, b.league_id);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.start_date.day, b.start_date.day);
  EXPECT_EQ(a.start_date.year, b.start_date.year);
  EXPECT_STREQ(a.name.c_str(), b.name.c_str());
  EXPECT_EQ(a.event_over, b.event_over);
  EXPECT_EQ(a.deleted, b.deleted);
  EXPECT_EQ(a.needs_human_action, b.needs_human_action);
  EXPECT_EQ(b.real_sim_date, with_real_date ? a.real_sim_date : 0);
}

TEST(LeagueEvent, SavedFormsRoundTrip)
{
  LEAGUE_EVENT event = sample_event();
  MEMORY_DEVICE current;
  ASSERT_TRUE(event.put_to_data_device(&current));
  LEAGUE_EVENT back;
  world_current_file_version = WORLD_FILE_VERSION;
  current.pos = 0;
  ASSERT_TRUE(back.get_from_data_device(&current));
  expect_same(event, back, true);
  MEMORY_DEVICE again;
  ASSERT_TRUE(back.put_to_data_device(&again));
  EXPECT_EQ(again.bytes, current.bytes);

  // Before 130 the type is an int32 and there is no real-life date.
  MEMORY_DEVICE old;
  ASSERT_TRUE(event.write_version(&old, 129));
  EXPECT_EQ(old.bytes.size(), current.bytes.size());  // +2 type bytes, -2 date bytes
  LEAGUE_EVENT old_back;
  old_back.real_sim_date = 55;
  old.pos = 0;
  ASSERT_TRUE(old_back.read_version(&old, 129));
  expect_same(event, old_back, false);

  // Cut anywhere, the record fails and says so.
  EXPECT_EQ(first_accepted_prefix(current.bytes,
                                  [](DATA_DEVICE* d) {
                                    LEAGUE_EVENT partial;
                                    return partial.read_version(d, WORLD_FILE_VERSION);
                                  }),
            -1);
}

TEST(LeagueEvent, OldTypesMoveToTheCurrentNumbering)
{
  struct CASE {
    int32 version;
    int16 stored, expected;
  } cases[] = {
      {77, 31, 101},  // 33, 34, 35, then 101
      {90, 34, 101},  // 35, then 101
      {26, 26, 101},  // every step from the first
      {26, 25, 25},   // below every threshold
      {77, 25, 25},
      {104, 31, 31},  // current numbering
      {103, 35, 101},
      {103, 34, 34},
      {81, 33, 101},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(LEAGUE_EVENT::convert_old_type(c.stored, c.version), c.expected)
        << c.version << " " << c.stored;
    // The record's reader applies the move.
    LEAGUE_EVENT event(CALENDAR_DATE(1, 1, 2000), c.stored, 1, "x");
    MEMORY_DEVICE out;
    ASSERT_TRUE(event.write_version(&out, c.version));
    LEAGUE_EVENT back;
    out.pos = 0;
    ASSERT_TRUE(back.read_version(&out, c.version));
    EXPECT_EQ(back.type, c.expected);
  }
}

TEST(LeagueEvent, HumanActionTypes)
{
  for (int16 type = 1; type <= 104; ++type) {
    const bool stops = type == 1 || type == 2 || type == 4 || type == 6 || type == 7 || type == 28;
    LEAGUE_EVENT event(CALENDAR_DATE(1, 1, 2000), type, 1, "x");
    EXPECT_EQ(event.needs_human_action, stops ? 1 : 0) << type;
    EXPECT_EQ(event.deleted, 0);
    EXPECT_EQ(event.event_over, 0);
  }
}

}  // namespace
