// Profiler sections, scope timers, lap lists, the HTML report and elapsed time.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "folder.h"
#include "performance_timer.h"

namespace {

// The profiler's clock in the tests: microseconds since the epoch, moved by
// the test.
int64 clock_usec = 0;
void stepped_clock(timeval* now)
{
  now->tv_sec = static_cast<time_t>(clock_usec / 1000000);
  now->tv_usec = static_cast<suseconds_t>(clock_usec % 1000000);
}

struct PerformanceTable : ::testing::Test {
  void SetUp() override
  {
    char pattern[] = "/tmp/varo_perf_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    performance_table = new PERFORMANCE_TABLE;
    clock_usec = 1700000000LL * 1000000;
    set_performance_clock(stepped_clock);
  }
  void TearDown() override
  {
    set_performance_clock(nullptr);
    delete performance_table;
    performance_table = nullptr;
    std::filesystem::remove_all(dir);
  }
  PERFORMANCE_TABLE& table() { return *performance_table; }
  PERFORMANCE_SECTION* section(const char* name)
  {
    lock_mutex(table().mutex);
    PERFORMANCE_SECTION* found = table().find_section(name);
    unlock_mutex(table().mutex);
    return found;
  }
  std::string report()
  {
    FOLDER folder;
    EXPECT_TRUE(folder.set_path(dir.c_str()));
    EXPECT_TRUE(table().write_report(&folder, "performance_data.html", 1));
    std::ifstream in(dir + "/performance_data.html");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string dir;
};


}  // namespace

TEST_F(PerformanceTable, SectionsStartAndStopByName)
{
  table().add_sample("never_started", 1);
  EXPECT_EQ(section("never_started"), nullptr) << "an unknown name does nothing";

  table().start_section("step");
  clock_usec += 120000;
  table().start_section("step");  // restarts: only the second start counts
  clock_usec += 2000;
  table().add_sample("step", 3);
  PERFORMANCE_SECTION* s = section("step");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 3);
  EXPECT_EQ(s->total_usec, 2000);
  EXPECT_EQ(s->max_usec, 2000);
  EXPECT_FALSE(s->resolution_error);

  // A stop without a start measures 0 and marks the section.
  table().add_sample("step", 1);
  EXPECT_EQ(s->count, 4);
  EXPECT_TRUE(s->resolution_error);

  table().start_section("");
  table().start_section(nullptr);
  EXPECT_EQ(table().sections.count, 1);
  EXPECT_EQ(section(""), nullptr);
}

TEST_F(PerformanceTable, ScopeTimersRecordOnlyWhenATableExistedAndEnabled)
{
  {
    PERFORMANCE_TIMER timer("scoped");
    clock_usec += 2000;
  }
  {
    PERFORMANCE_TIMER timer("scoped");
    clock_usec += 500;
  }
  PERFORMANCE_SECTION* s = section("scoped");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 2);
  EXPECT_EQ(s->total_usec, 2500);
  EXPECT_EQ(s->max_usec, 2000);

  {
    PERFORMANCE_TIMER disabled("disabled", false);
  }
  EXPECT_EQ(section("disabled"), nullptr);

  PERFORMANCE_TABLE* saved = performance_table;
  performance_table = nullptr;
  {
    PERFORMANCE_TIMER early("early");
    performance_table = saved;  // a table made while the timer runs
  }
  EXPECT_EQ(section("early"), nullptr);
}

TEST_F(PerformanceTable, TimersFromManyThreadsAddUp)
{
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; t++)
    threads.emplace_back([] {
      for (int i = 0; i < 200; i++) PERFORMANCE_TIMER timer("shared");
    });
  for (auto& thread : threads) thread.join();
  ASSERT_NE(section("shared"), nullptr);
  EXPECT_EQ(section("shared")->count, 1600);
  EXPECT_EQ(table().sections.count, 1);
}

TEST_F(PerformanceTable, LapListsRestartByName)
{
  LAP_LIST* laps = table().start_laps("advance_world");
  ASSERT_NE(laps, nullptr);
  table().add_lap(laps);
  table().add_lap(laps);
  EXPECT_EQ(laps->stamps.count, 3);
  EXPECT_EQ(table().start_laps("advance_world"), laps);
  EXPECT_EQ(laps->stamps.count, 1) << "a restart empties the stamps and takes one";
  table().start_laps("other");
  table().remove_laps("advance_world");
  ASSERT_EQ(table().lap_lists.count, 1);
  EXPECT_STREQ(static_cast<LAP_LIST*>(table().lap_lists.get(0))->name.c_str(), "other");
  table().clear_laps();
  EXPECT_EQ(table().lap_lists.count, 0);
}

TEST_F(PerformanceTable, EmptyReport)
{
  std::string html = report();
  EXPECT_NE(html.find("<title>VARO Performance Data</title>"), std::string::npos);
  EXPECT_NE(html.find("<h2>No performance data saved</h2>\n"), std::string::npos);
  EXPECT_EQ(html.find("<table"), std::string::npos);
  EXPECT_NE(html.find("created by the VARO performance profiler"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 16), "</body>\n</html>\n");
}

TEST_F(PerformanceTable, ReportRows)
{
  table().start_section("never_run");  // count 0
  table().start_section("zero");
  {
    lock_mutex(table().mutex);
    table().find_section("zero")->start = timeval{0, 0};
    unlock_mutex(table().mutex);
  }
  table().add_sample("zero", 1);  // measured 0
  table().start_section("noted");
  table().add_sample("noted", 1);
  section("noted")->notes.set("see log");
  section("noted")->resolution_error = true;
  table().merge_sample("exact", 1500000, 2);
  table().merge_sample("exact", 500000, 1);

  std::string html = report();
  const std::string error = "<b>Error: system timer resolution too low, values are inaccurate</b>";
  EXPECT_NE(html.find("<tr><td>ID</td><td>Notes</td><td>Count</td><td>Seconds</td><td>Average "
                      "usec</td><td>Max</td></tr>\n"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>never_run</td><td></td><td>0</td><td>0.0000</td><td>0.0000</td>"
                      "<td>0.0000</td></tr>\n"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>zero</td><td>" + error + "</td><td>1</td>"), std::string::npos)
      << "no <br> before the error when the notes are empty";
  EXPECT_NE(html.find("<td>see log<br>" + error + "</td>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>exact</td><td></td><td>3</td><td>2.0000</td><td>666666.6667</td>"
                      "<td>1500000.0000</td></tr>\n"),
            std::string::npos);
  // Rows in first-use order.
  EXPECT_LT(html.find("never_run"), html.find("zero"));
  EXPECT_LT(html.find("noted"), html.find("exact"));

  table().clear_sections();
  EXPECT_EQ(table().sections.count, 0);
}

TEST_F(PerformanceTable, ReportRefusesBadTargets)
{
  FOLDER folder;
  ASSERT_TRUE(folder.set_path(dir.c_str()));
  EXPECT_FALSE(table().write_report(&folder, "", 1));
  EXPECT_FALSE(table().write_report(&folder, nullptr, 1));
  EXPECT_FALSE(table().write_report(nullptr, "x.html", 1));
  EXPECT_FALSE(table().write_report(&folder, "missing/x.html", 1));
}

// Microseconds of the monotonic clock: a 20 ms sleep reads as at least 20,000
// less the truncation, and never more than the steady clock saw around it.
TEST(ElapsedTime, MonotonicMicroseconds)
{
  int64 before = 0, after = 0;
  const auto outer_start = std::chrono::steady_clock::now();
  get_elapsed_time(&before);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  get_elapsed_time(&after);
  const auto outer = std::chrono::steady_clock::now() - outer_start;
  EXPECT_GE(after - before, 19999);
  EXPECT_LE(after - before, std::chrono::duration_cast<std::chrono::microseconds>(outer).count() + 1);
  get_elapsed_time(nullptr);  // ignored
}
