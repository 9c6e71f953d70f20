#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "debug_tools/debug_stream.h"
#include "debug_tools/fatal_error.h"

namespace {

struct STOPPED {};   // thrown by the test's stop hook in place of ending the process

std::string shown_title, shown_text, stop_message;
int32 stop_status = 0;
int breaks = 0;

void record_message(const char* title, const char* text)
{
    shown_title = title ? title : "";
    shown_text = text ? text : "";
}
void record_break() { ++breaks; }
[[noreturn]] void record_stop(const char* message, int32 status)
{
    stop_message = message ? message : "";
    stop_status = status;
    throw STOPPED{};
}
void return_from_stop(const char*, int32) {}

void fatal_with_returning_stop()
{
    FATAL_ERROR_HOOKS hooks{record_message, record_break, return_from_stop};
    set_fatal_error_hooks(&hooks);
    platform_fatal_error(11, nullptr);
}

class FatalError : public ::testing::Test {
protected:
    void SetUp() override
    {
        shown_title.clear();
        shown_text.clear();
        stop_message.clear();
        stop_status = 0;
        breaks = 0;
        FATAL_ERROR_HOOKS hooks{record_message, record_break, record_stop};
        set_fatal_error_hooks(&hooks);
    }
    void TearDown() override { set_fatal_error_hooks(nullptr); }
};

TEST_F(FatalError, TableTexts)
{
    char text[1100];
    EXPECT_TRUE(get_fatal_error_text(11, "ignored detail", text, sizeof(text)));
    EXPECT_STREQ(text, "ERROR: 000B:\nUnable to allocate dynamic memory for TCP/IP layer \n\nDo you require more information?");
    EXPECT_FALSE(get_fatal_error_text(10, "ignored detail", text, sizeof(text)));
    EXPECT_STREQ(text, "ERROR: 000A:\nReceive buffer ssize supplied to TCPIP::TCPIP() was invalid ");
    EXPECT_FALSE(get_fatal_error_text(0x1234, nullptr, text, sizeof(text)));
    EXPECT_STREQ(text, "ERROR: Undefined error encountered");
    char tiny[8];
    get_fatal_error_text(11, nullptr, tiny, sizeof(tiny));
    EXPECT_STREQ(tiny, "ERROR: ");
}

TEST_F(FatalError, PlatformFatalErrorShowsBoxThenStops)
{
    EXPECT_THROW(platform_fatal_error(11, nullptr), STOPPED);
    EXPECT_EQ(shown_title, "Error");
    EXPECT_EQ(shown_text.rfind("ERROR: 000B:\n", 0), 0u);
    EXPECT_NE(shown_text.find("Do you require more information?"), std::string::npos);
    EXPECT_EQ(stop_message, "Application was unable to continue");
    EXPECT_EQ(stop_status, -1);

    EXPECT_THROW(show_fatal_error(77, "x"), STOPPED);
    EXPECT_EQ(shown_text, "ERROR: Undefined error encountered");
}

TEST_F(FatalError, ReportWritesChannelBreaksAndStops)
{
    DEBUG_STREAM channel("Fatal Test", 0, false);
    channel.set_flags(DSF_WRITE_TO_CONSOLE);
    testing::internal::CaptureStdout();
    EXPECT_THROW(report_fatal_error(&channel, "no memory for title"), STOPPED);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "FATAL ERROR ruft_libs/platform/include/debug_tools: 132 - no memory for title\n");
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(stop_message, "no memory for title");
    EXPECT_EQ(stop_status, -1);
}

// The real paths end the process.
TEST(FatalErrorDeathTest, NeverReturns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EXIT(platform_fatal_error(10, nullptr), ::testing::ExitedWithCode(255), "ERROR: 000A");
    EXPECT_EXIT(report_fatal_error(&platform_debug_stream, "stop now"), ::testing::ExitedWithCode(255), "");
    // A replaced stop that returns still does not let the caller go on.
    EXPECT_EXIT(fatal_with_returning_stop(), ::testing::KilledBySignal(SIGABRT), "");
}

} // namespace
