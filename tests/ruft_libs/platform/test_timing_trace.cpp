#include <gtest/gtest.h>

#include <string>

#include "debug_tools/debug_stream.h"
#include "timing_trace.h"

namespace {

uint32 fake_now = 1000;
uint32 fake_clock() { return fake_now; }

// Routes the timing channel to the console with a fake clock, and captures what it writes.
class TimingTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_timing_clock(fake_clock);
        fake_now = 1000;
        timing_trace_stream.set_flags(DSF_WRITE_TO_CONSOLE);
        testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        if (capturing)
            testing::internal::GetCapturedStdout();
        timing_trace_stream.set_flags(0);
        set_timing_output(false);
        set_timing_clock(nullptr);
    }
    std::string output()
    {
        capturing = false;
        return testing::internal::GetCapturedStdout();
    }
    bool capturing = true;
};

// Runs first in its process: the first block of the run fixes the application start (1000).
TEST_F(TimingTrace, BlockReportWithChildrenAndRest)
{
    auto* outer = new RUFT_TIMING_TRACE("outer");
    auto* inner = new RUFT_TIMING_TRACE("inner", outer);
    auto* idle = new RUFT_TIMING_TRACE("idle");
    outer->start();
    fake_now = 1010;
    inner->start();
    fake_now = 1030;
    inner->stop();
    fake_now = 1100;
    outer->stop();
    fake_now = 1200;
    write_timing_report();
    EXPECT_EQ(output(),
              "outer\n"
              "> Duration:     0.10 seconds (50.0% of block) (50.0% of app)\n"
              "> Called:       1 times\n"
              "> Avg per call: 0.10 seconds\n"
              "{\n"
              "\tinner\n"
              "\t> Duration:     0.02 seconds (20.0% of block) (10.0% of app)\n"
              "\t> Called:       1 times\n"
              "\t> Avg per call: 0.02 seconds\n"
              "\n"
              "\tDuration:     0.08 seconds (80.0% of block) (40.0% of app)\n"
              "}\n"
              "\n"
              "idle\n"
              "> Duration:     0.00 seconds (0.0% of block) (0.0% of app)\n"
              "> Called:       0 times\n"
              "> Avg per call: Invalid\n"
              "\n"
              "Duration:     0.10 seconds (50.0% of block) (50.0% of app)\n");
    RUFT_TIMING_TRACE::delete_me(outer);   // deletes inner with it
    RUFT_TIMING_TRACE::delete_me(idle);
    for (int i = 0; i < get_timing_trace_list().count; ++i)
        EXPECT_EQ(get_timing_trace_list().get(i), nullptr);
}

TEST_F(TimingTrace, StartTwiceCountsOnceAndKeepsFirstStart)
{
    RUFT_TIMING_TRACE block("twice");
    block.start();
    fake_now = 1005;
    block.start();
    fake_now = 1020;
    set_timing_output(true);
    block.stop();
    block.stop();   // not running: nothing
    EXPECT_EQ(block.call_count, 1u);
    EXPECT_EQ(block.milliseconds, 20u);
    EXPECT_FALSE(block.is_running());
    EXPECT_EQ(output(), "TIMING: twice - 20\n");
}

TEST_F(TimingTrace, EventReportSkipsSameTimeMarksAndNestsBlocks)
{
    RUFT_TASK_TIMING_TRACE event("page change");
    event.start();
    event.add_mark("begin", 0);
    event.add_mark("same millisecond", 1);
    fake_now = 1010;
    event.add_mark("built", 0);
    event.add_mark("{{indent}}Event Timing: nested\n{{indent}}{\n{{indent}}}\n", 2);
    fake_now = 1030;
    event.stop();
    RUFT_STRING report = event.get_report("  ");
    EXPECT_STREQ(report.c_str(),
                 "  Event Timing: page change\n"
                 "  {\n"
                 "  \tdTime:   0ms Last:   0ms (  0%) - begin\n"
                 "  \tdTime:  10ms Last:  10ms ( 33%) - built\n"
                 "  \tdTime:  10ms Last:   0ms (  0%) - >>>\n"
                 "  \t\tEvent Timing: nested\n"
                 "  \t\t{\n"
                 "  \t\t}\n"
                 "\n"
                 "  \tdTime:  30ms Last:  20ms ( 66%) - Finshed\n"
                 "  }\n");
    // A kind-1 mark at a new time is kept.
    event.start();
    EXPECT_EQ(event.marks.count, 0);
    event.add_mark("a", 0);
    fake_now = 1031;
    event.add_mark("b", 1);
    event.stop();
    EXPECT_NE(std::string(event.get_report("").c_str()).find("- b\n"), std::string::npos);
}

TEST_F(TimingTrace, EventStoppedAtOnceUsesOneMillisecondAndRunningGivesNothing)
{
    RUFT_TASK_TIMING_TRACE event("quick");
    event.start();
    EXPECT_TRUE(event.is_running());
    EXPECT_TRUE(event.get_report("").is_empty());
    event.stop();
    EXPECT_STREQ(event.get_report("").c_str(),
                 "Event Timing: quick\n{\n\n\tdTime:   1ms Last:   0ms (  0%) - Finshed\n}\n");
    event.write_report();
    EXPECT_EQ(output(), "Event Timing: quick\n{\n\n\tdTime:   1ms Last:   0ms (  0%) - Finshed\n}\n\n");

    // start() on a running event changes nothing.
    RUFT_TASK_TIMING_TRACE running("running");
    running.start();
    running.add_mark("kept", 0);
    fake_now = 1500;
    running.start();
    EXPECT_EQ(running.start_time, 1000u);
    EXPECT_EQ(running.marks.count, 1);
}

} // namespace
