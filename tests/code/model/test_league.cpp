// League structure records, the draft and playoff records the league holds,
// and the league mutexes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "database.h"
#include "league.h"
#include "ruft_thread.h"
#include "support/record_io_support.h"
#include "support/model_test_support.h"

namespace {

class LeagueTest : public ::testing::Test {
 protected:
  NO_OPEN_DATABASE no_database;
};

TEST_F(LeagueTest, SubLeaguesAndDivisionsKeepIndexOrder)
{
  LEAGUE league;
  SUB_LEAGUE* first = league.add_sub_league();
  SUB_LEAGUE* second = league.add_sub_league();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(league.sub_league_count(), 2);
  EXPECT_EQ(league.get_sub_league(0), first);
  EXPECT_EQ(league.get_sub_league(1), second);
  EXPECT_EQ(league.get_sub_league(2), nullptr);
  EXPECT_EQ(league.get_sub_league(-1), nullptr);

  DIVISION* east = second->add_division();
  DIVISION* west = second->add_division();
  EXPECT_EQ(east->division_id, 0);
  east->team_ids = {4, 9};
  west->team_ids = {11};
  EXPECT_EQ(second->division_count(), 2);
  EXPECT_EQ(second->get_division(1), west);
  EXPECT_EQ(second->get_division(2), nullptr);
  EXPECT_TRUE(east->has_team(9));
  EXPECT_FALSE(east->has_team(11));
  EXPECT_TRUE(west->has_team(11));
}

TEST_F(LeagueTest, SubLeagueFreesItsDivisions)
{
  const int32 divisions = DIVISION::get_live_count();
  {
    SUB_LEAGUE sub;
    sub.add_division();
    sub.add_division();
    EXPECT_EQ(DIVISION::get_live_count(), divisions + 2);
    sub.clear_divisions();
    EXPECT_EQ(sub.division_count(), 0);
    EXPECT_EQ(DIVISION::get_live_count(), divisions);
    sub.add_division();
  }
  EXPECT_EQ(DIVISION::get_live_count(), divisions);
}

TEST_F(LeagueTest, PlayoffRoundsAreMadeOnAccessFromTheLastRound)
{
  PLAYOFFS_STRUCT playoffs;
  PLAYOFF_ROUND* first = playoffs.get_round(-1);  // a negative index is round 0
  EXPECT_EQ(first, playoffs.get_round(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->best_of, 7);
  EXPECT_STREQ(first->name.c_str(), "Round 1");
  EXPECT_STREQ(first->abbr.c_str(), "R1");
  first->best_of = 5;
  first->mode = 2;
  first->name.set("Division Series");
  PLAYOFF_ROUND* third = playoffs.get_round(2);
  EXPECT_EQ(playoffs.rounds.count, 3);
  EXPECT_EQ(third->best_of, 5);
  EXPECT_EQ(third->mode, 2);
  EXPECT_STREQ(third->name.c_str(), "Round 3");
  EXPECT_STREQ(playoffs.get_round(1)->abbr.c_str(), "R2");
  EXPECT_EQ(playoffs.get_round(0), first);  // existing rounds are kept

  playoffs.fixtures.add(new PLAYOFF_FIXTURE);
  playoffs.qualifiers.push_back(PLAYOFF_QUALIFIER_STRUCT());
  playoffs.round = 2;
  playoffs.clear_contents();
  EXPECT_EQ(playoffs.fixtures.count, 0);
  EXPECT_TRUE(playoffs.qualifiers.empty());
  EXPECT_EQ(playoffs.round, 0);
  EXPECT_EQ(playoffs.rounds.count, 3);
}

template <typename T>
std::string written(T& record)
{
  MEMORY_DEVICE device;
  EXPECT_TRUE(record.put_to_data_device(&device));
  return device.bytes;
}

template <typename T>
bool read_back(T& record, const std::string& bytes)
{
  MEMORY_DEVICE device;
  device.bytes = bytes;
  return record.get_from_data_device(&device);
}

TEST_F(LeagueTest, DraftAndPlayoffRecordsRoundTripAndRefuseShortInput)
{
  DRAFT draft;
  draft.draft_type = DRAFT_TYPE_EXPANSION;
  draft.following = 1;
  draft.league_id = 44;
  draft.association_id = 3;
  const std::string draft_bytes = written(draft);
  DRAFT draft_back;
  ASSERT_TRUE(read_back(draft_back, draft_bytes));
  EXPECT_EQ(written(draft_back), draft_bytes);
  EXPECT_EQ(draft_back.league_id, 44);

  PLAYOFFS_STRUCT playoffs;
  playoffs.max_round = 3;
  playoffs.winner = 17;
  playoffs.stagger = 1;
  playoffs.get_round(1)->name.set("Finals");
  auto* series = new PLAYOFF_SERIES;
  series->team_id0 = 5;
  series->team_id1 = 6;
  series->round = 1;
  playoffs.fixtures.add(series);
  PLAYOFF_QUALIFIER_STRUCT slot;
  slot.league_id = 1;
  slot.seed = 5;
  playoffs.qualifiers.push_back(slot);
  const std::string playoff_bytes = written(playoffs);
  PLAYOFFS_STRUCT playoffs_back;
  ASSERT_TRUE(read_back(playoffs_back, playoff_bytes));
  EXPECT_EQ(written(playoffs_back), playoff_bytes);
  EXPECT_STREQ(playoffs_back.get_round(1)->name.c_str(), "Finals");

  for (size_t cut = 0; cut < playoff_bytes.size(); ++cut) {
    PLAYOFFS_STRUCT partial;
    EXPECT_FALSE(read_back(partial, playoff_bytes.substr(0, cut))) << cut;
  }
  for (size_t cut = 0; cut < draft_bytes.size(); ++cut) {
    DRAFT partial;
    EXPECT_FALSE(read_back(partial, draft_bytes.substr(0, cut))) << cut;
  }
}

TEST_F(LeagueTest, HistoriesAreFoundByYear)
{
  LEAGUE league;
  EXPECT_EQ(league.get_history(2023), nullptr);
}

TEST_F(LeagueTest, LeagueMutexesAreRecursiveAndFallBackToTheProgramWideOne)
{
  LEAGUE first, second;
  ASSERT_NE(league_data_mutex(), nullptr);
  EXPECT_EQ(league_data_mutex(), league_data_mutex());
  EXPECT_EQ(league_mutex(nullptr), league_data_mutex());
  EXPECT_EQ(league_mutex(&first), first.mutex);
  EXPECT_NE(first.mutex, second.mutex);
  EXPECT_NE(first.mutex, first.plain_mutex);
  {
    LEAGUE_LOCK outer(&first);
    LEAGUE_LOCK inner(&first);  // recursive: the same thread may take it again
    LEAGUE_LOCK global(nullptr);
    LEAGUE_LOCK global_again(nullptr);
  }

  // While one thread holds the league's lock another waits for it.
  std::atomic<int> stage{0};
  int counter = 0;
  lock_mutex(first.mutex);
  std::thread other([&] {
    stage = 1;
    LEAGUE_LOCK lock(&first);
    counter += 1;
  });
  while (stage == 0)
    std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(counter, 0);
  counter = 10;
  unlock_mutex(first.mutex);
  other.join();
  EXPECT_EQ(counter, 11);
}

}  // namespace
