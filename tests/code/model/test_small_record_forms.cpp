// Stored forms of small person and player records that no saved-game round
// trip or golden fixture pins: each record writes the bytes worked out by hand
// from its field list, reads them back into a record that writes them again,
// and fails on every cut-short input.
#include <gtest/gtest.h>

#include <string>

#include "mail_message.h"
#include "player.h"
#include "player_subrecords.h"
#include "support/record_io_support.h"
#include "trade.h"

namespace {

// flags_damage: the record's reader also sets the device's error flag on a
// cut-short input.
template <typename T>
void expect_stored_form(T& made, const std::string& expected, bool flags_damage)
{
  EXPECT_EQ(bytes_of(made), expected);
  T back;
  MEMORY_DEVICE in(expected);
  ASSERT_TRUE(back.get_from_data_device(&in));
  EXPECT_EQ(in.pos, static_cast<int64>(expected.size()));
  EXPECT_EQ(bytes_of(back), expected);
  for (size_t n = 0; n < expected.size(); ++n) {
    MEMORY_DEVICE cut(expected.substr(0, n));
    T part;
    EXPECT_FALSE(part.get_from_data_device(&cut)) << "cut at " << n;
    if (flags_damage) {
      EXPECT_TRUE(cut.has_error()) << "cut at " << n;
    }
  }
}

}  // namespace

TEST(SmallRecordForms, MessageRecipientAndTradeLog)
{
  MESSAGE_RECIPIENT recipient;
  recipient.id = 7;
  recipient.message_id = 300;
  recipient.manager_id = 2;
  recipient.read = 1;
  // id, message id, manager id (int32 each), read, removed (bytes): 14 bytes.
  expect_stored_form(recipient, BYTES().i32(7).i32(300).i32(2).u8(1).u8(0).s, false);

  TRADE_LOG log;
  log.trade_id = 5;
  log.date = CALENDAR_DATE(3, 6, 2031);
  // Trade id (int32), then the date: day, month, year (int16), h, m, s.
  expect_stored_form(log, BYTES().i32(5).date(3, 6, 2031).s, false);
}

TEST(SmallRecordForms, LeagueLeaderEntry)
{
  PLAYER_LEAGUE_LEADER leader;
  leader.league_id = 100;
  leader.sub_league_id = 1;
  leader.category = 4;
  leader.year = 2031;
  leader.place = 2;
  leader.amount = 0.3125;
  // League (int32), sub-league, category (bytes), year (int16), place (byte),
  // amount (double): 17 bytes.
  const std::string expected = BYTES().i32(100).u8(1).u8(4).i16(2031).u8(2).f64(0.3125).s;
  ASSERT_EQ(expected.size(), 17u);
  expect_stored_form(leader, expected, false);
}

TEST(SmallRecordForms, PlayerEventStreakAndCompressedReport)
{
  PLAYER_EVENT event;
  event.event_date = CALENDAR_DATE(4, 7, 2030);
  event.mood_effect = -3;
  event.event_kind = 2;
  // Date, mood effect (int16, -3 is 0xFFFD), kind (byte).
  expect_stored_form(event, BYTES().date(4, 7, 2030).i16(-3).u8(2).s, true);

  PLAYER_STREAK streak;
  streak.streak_id = 11;
  streak.streak_kind = 1;
  streak.length = 5;
  streak.start_date = CALENDAR_DATE(1, 4, 2030);
  streak.end_date = CALENDAR_DATE(5, 4, 2030);
  // Id (int32), kind, length, finished (bytes), start and end dates.
  expect_stored_form(streak, BYTES().i32(11).u8(1).u8(5).u8(0).date(1, 4, 2030).date(5, 4, 2030).s, true);

  COMPRESSED_SCOUTING_REPORT report;
  report.coach_id = 9;
  report.date = CALENDAR_DATE(2, 3, 2030);
  report.body = {1, 2, 3};
  // Coach (int32), date, body length (int16), the body bytes.
  expect_stored_form(report, BYTES().i32(9).date(2, 3, 2030).i16(3).u8(1).u8(2).u8(3).s, true);
}

TEST(SmallRecordForms, CompressedReportLengthBeyondTheInputFailsBeforeAllocating)
{
  // A body length of 32000 with three bytes left is damage.
  const std::string bytes = BYTES().i32(9).date(2, 3, 2030).i16(32000).u8(1).u8(2).u8(3).s;
  MEMORY_DEVICE in(bytes);
  COMPRESSED_SCOUTING_REPORT report;
  EXPECT_FALSE(report.get_from_data_device(&in));
  EXPECT_TRUE(in.has_error());
  EXPECT_TRUE(report.body.empty());
}
