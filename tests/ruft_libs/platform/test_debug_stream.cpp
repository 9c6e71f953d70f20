#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "platform.h"

namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Each test gets its own home and XDG folders, so "$USERPREFS/debug" is private to it.
class DebugStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/varo_debug_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(var, root.c_str(), 1);
        FOLDER folder;
        ASSERT_TRUE(folder.set("$USERPREFS/debug", true, nullptr, true, true));
        debug_folder = folder.get_path();
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

    void write_settings(const char* channel, const std::vector<std::pair<const char*, const char*>>& keys)
    {
        std::ofstream out(debug_folder + "/" + channel + "_release.cfg");
        for (auto& [key, value] : keys)
            out << key << "\n\t" << value << "\n";
    }

    // Console output of one write.
    static std::string console_of(DEBUG_STREAM& channel, const char* file, int line, const char* text, bool newline)
    {
        testing::internal::CaptureStdout();
        channel.write(file, line, text, newline);
        return testing::internal::GetCapturedStdout();
    }

    std::string root;
    std::string debug_folder;
};

TEST_F(DebugStream, WithoutSettingsFileChannelIsSilent)
{
    set_last_error(4103, "keep me");
    DEBUG_STREAM channel("Silent Channel", DSF_WRITE_TO_CONSOLE | DSF_WRITE_TO_FILE, true);
    // Looking for the missing settings file does not replace the platform's last error.
    EXPECT_EQ(get_last_error_code(), 4103);
    EXPECT_STREQ(get_last_error_argument(), "keep me");
    EXPECT_EQ(channel.get_flags(), 0);
    EXPECT_STREQ(channel.get_log_file_name(), "Silent Channel.txt");
    testing::internal::CaptureStdout();
    channel.write("x.cpp", 1, "nothing", true);
    format_message(&channel, "%s", "nothing either");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(file_exists(debug_folder + "/Silent Channel.txt"));
}

TEST_F(DebugStream, UnusableLogFolderDropsOnlyTheFileOutput)
{
    // The preferences folder is a plain file: the debug folder cannot be made.
    std::string blocker = root + "/blocked";
    std::ofstream(blocker) << "x";
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    DEBUG_STREAM channel("No Folder", 0, false);
    channel.set_flags(DSF_WRITE_TO_CONSOLE | DSF_WRITE_TO_FILE);
    platform_debug_stream.set_flags(DSF_WRITE_TO_CONSOLE | DSF_WRITE_TO_FILE);
    set_last_error(4103, "keep me");
    std::string out = console_of(channel, nullptr, 0, "still shown", true);
    platform_debug_stream.set_flags(0);
    EXPECT_EQ(out.substr(out.size() - 12), "still shown\n");
    EXPECT_EQ(channel.log_file, nullptr);
    // The channel's own file work leaves the platform's last error alone.
    EXPECT_EQ(get_last_error_code(), 4103);
    EXPECT_STREQ(get_last_error_argument(), "keep me");
}

TEST_F(DebugStream, ConsolePrefixes)
{
    DEBUG_STREAM channel("Prefix Test", 0, false);
    struct {
        uint16 flags;
        const char* file;
        const char* expected;
    } cases[] = {
        {DSF_WRITE_TO_CONSOLE, "a.cpp", "hello\n"},
        {DSF_WRITE_TO_CONSOLE | DSF_WRITE_STREAM_NAME, "a.cpp", "<Prefix Test> : hello\n"},
        {DSF_WRITE_TO_CONSOLE | DSF_WRITE_CODE_LOCATION, "a.cpp", "(a.cpp,12) : hello\n"},
        {DSF_WRITE_TO_CONSOLE | DSF_WRITE_CODE_LOCATION, nullptr, "hello\n"},
        {DSF_WRITE_TO_CONSOLE | DSF_WRITE_STREAM_NAME | DSF_WRITE_CODE_LOCATION, "a.cpp",
         "<Prefix Test> (a.cpp,12) : hello\n"},
    };
    for (auto& c : cases) {
        channel.set_flags(c.flags);
        EXPECT_EQ(console_of(channel, c.file, 12, "hello", true), c.expected);
    }
    // Internal-encoding text reaches the terminal as UTF-8.
    channel.set_flags(DSF_WRITE_TO_CONSOLE);
    EXPECT_EQ(console_of(channel, nullptr, 0, "caf\xE9 \x01,4e2d\x01!", false), "caf\xC3\xA9 \xE4\xB8\xAD!");
    channel.set_flags(DSF_WRITE_TO_CONSOLE | DSF_WRITE_TIMESTAMP);
    std::string stamped = console_of(channel, nullptr, 0, "hello", false);
    EXPECT_TRUE(std::regex_match(
        stamped, std::regex("[A-Z][a-z][a-z], [0-9]{2} [A-Z][a-z][a-z] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} GMT : hello")))
        << stamped;
}

std::string popup_title, popup_text;
void record_popup(const char* title, const char* text)
{
    popup_title = title;
    popup_text = text;
}

TEST_F(DebugStream, PopupShowsMessageWithoutChannelName)
{
    set_message_box_hook(record_popup);
    DEBUG_STREAM channel("Popup Test", 0, false);
    channel.set_flags(DSF_WRITE_TO_POPUP_DIALOG | DSF_WRITE_STREAM_NAME | DSF_WRITE_CODE_LOCATION);
    EXPECT_EQ(console_of(channel, "p.cpp", 4, "look here", true), "");   // popup only
    EXPECT_EQ(popup_title, "Popup Test");
    EXPECT_EQ(popup_text, "(p.cpp,4) : look here\n");
    channel.set_flags(DSF_WRITE_TO_POPUP_DIALOG | DSF_WRITE_STREAM_NAME);
    std::string big(3000, 'q');
    channel.write(nullptr, 0, big.c_str(), false);
    EXPECT_EQ(popup_text, std::string(2047, 'q'));
    set_message_box_hook(nullptr);
}

TEST_F(DebugStream, SettingsFileKeys)
{
    write_settings("Keyed", {{"filename", "custom.log"},
                             {"write_to_console", "1"},
                             {"write_to_file", "0"},
                             {"write_stream_name", "5"},
                             {"trigger_breakpoint", "1"},
                             {"file_rolling_backup", "1"},
                             {"file_rolling_limit", "7"}});
    DEBUG_STREAM channel("Keyed", DSF_WRITE_TO_POPUP_DIALOG, true);
    // The breakpoint is never switched on from the file.
    EXPECT_EQ(channel.get_flags(), DSF_WRITE_TO_CONSOLE | DSF_WRITE_STREAM_NAME | DSF_FILE_ROLLING_BACKUP);
    EXPECT_STREQ(channel.get_log_file_name(), "custom.log");
    EXPECT_EQ(channel.get_rolling_limit(), 7);

    write_settings("Disabled", {{"disabled", "1"}, {"write_to_console", "1"}, {"write_to_file", "1"}});
    DEBUG_STREAM off("Disabled", 0, true);
    EXPECT_EQ(off.get_flags(), 0);
    EXPECT_EQ(off.get_rolling_limit(), 100);
    EXPECT_EQ(console_of(off, nullptr, 0, "quiet", true), "");
}

TEST_F(DebugStream, RollingBackupAfterLimit)
{
    write_settings("Roller", {{"filename", "roll.txt"},
                              {"write_to_file", "1"},
                              {"file_rolling_backup", "1"},
                              {"file_rolling_limit", "3"}});
    {
        std::ofstream old(debug_folder + "/roll.txt.bak");
        old << "older backup\n";
    }
    DEBUG_STREAM channel("Roller", 0, true);
    for (const char* m : {"m1", "m2", "m3", "m4"})
        channel.write(nullptr, 0, m, true);
    EXPECT_EQ(read_file(debug_folder + "/roll.txt.bak"), "m1\nm2\nm3\n");
    EXPECT_EQ(read_file(debug_folder + "/roll.txt"), "m4\n");
    for (const char* m : {"m5", "m6", "m7"})
        channel.write(nullptr, 0, m, true);
    EXPECT_EQ(read_file(debug_folder + "/roll.txt.bak"), "m4\nm5\nm6\n");
    EXPECT_EQ(read_file(debug_folder + "/roll.txt"), "m7\n");
}

TEST_F(DebugStream, FirstWriteTruncatesAndWritesHeader)
{
    {
        std::ofstream old(debug_folder + "/Header Test.txt");
        old << "from an earlier run\n";
    }
    DEBUG_STREAM channel("Header Test", 0, false);
    channel.set_flags(DSF_WRITE_TO_FILE | DSF_TRUNCATE_FILE_ON_FIRST_WRITE | DSF_WRITE_FILE_HEADER |
                      DSF_WRITE_CODE_LOCATION);
    channel.write("f.cpp", 9, "first", true);
    channel.write(nullptr, 0, "second", false);
    std::string text = read_file(debug_folder + "/Header Test.txt");
    EXPECT_TRUE(std::regex_match(
        text, std::regex("======================================\n> Debug stream: Header Test\n> Written: [^\n]* GMT\n\n"
                         "\\(f\\.cpp,9\\) : first\nsecond")))
        << text;

    // Without truncation the log is appended to.
    DEBUG_STREAM again("Header Test", 0, false);
    again.set_flags(DSF_WRITE_TO_FILE | DSF_KEEP_FILE_OPEN);
    again.write(nullptr, 0, "+third", true);
    EXPECT_NE(again.log_file, nullptr);   // kept open between writes
    EXPECT_EQ(read_file(debug_folder + "/Header Test.txt").substr(text.size()), "+third\n");
}

TEST_F(DebugStream, WorkerThreadsDoNotInterleave)
{
    DEBUG_STREAM channel("Threads", 0, false);
    channel.set_flags(DSF_WRITE_TO_FILE | DSF_WRITE_STREAM_NAME);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&channel, t] {
            for (int i = 0; i < 100; ++i)
                format_message(&channel, "worker %d line %03d %s\n", t, i, std::string(40, char('a' + t)).c_str());
        });
    for (auto& w : workers)
        w.join();
    std::istringstream lines(read_file(debug_folder + "/Threads.txt"));
    const std::regex whole("<Threads> : worker ([0-3]) line [0-9]{3} ([a-d]{40})");
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, whole)) << line;
        EXPECT_EQ(m[2].str(), std::string(40, char('a' + std::stoi(m[1].str()))));
    }
    EXPECT_EQ(count, 400);
}

TEST_F(DebugStream, SaveSettingsInOrderAndLoadBack)
{
    {
        DEBUG_STREAM channel("Saver", 0, false);
        channel.set_log_file_name("saved.log");
        channel.set_rolling_limit(42);
        channel.set_flags(DSF_WRITE_TO_CONSOLE | DSF_KEEP_FILE_OPEN | DSF_TRIGGER_BREAKPOINT | DSF_WRITE_TIMESTAMP |
                          DSF_SAVE_SETTINGS_ON_CLOSE);
    }   // saved on destruction
    std::string text = read_file(debug_folder + "/Saver_release.cfg");
    std::vector<std::string> keys, values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '\t')
            values.push_back(line.substr(1));
        else
            keys.push_back(line);
    }
    const std::vector<std::string> expected_keys = {
        "filename", "disabled", "write_to_console", "write_to_popup_dialog", "write_to_file",
        "truncate_file_on_first_write", "keep_file_open", "write_file_header", "write_stream_name",
        "write_code_location", "trigger_breakpoint", "file_rolling_backup", "file_rolling_limit"};
    EXPECT_EQ(keys, expected_keys);
    const std::vector<std::string> expected_values = {"saved.log", "0", "1", "0", "0", "0", "1",
                                                      "0",         "0", "0", "1", "0", "42"};
    EXPECT_EQ(values, expected_values);

    DEBUG_STREAM loaded("Saver", 0, true);
    EXPECT_EQ(loaded.get_flags(), DSF_WRITE_TO_CONSOLE | DSF_KEEP_FILE_OPEN);
    EXPECT_STREQ(loaded.get_log_file_name(), "saved.log");
    EXPECT_EQ(loaded.get_rolling_limit(), 42);

    // No flag at all is saved as disabled.
    loaded.set_flags(DSF_WRITE_TIMESTAMP);
    ASSERT_TRUE(loaded.save_settings());
    EXPECT_NE(read_file(debug_folder + "/Saver_release.cfg").find("disabled\n\t1\n"), std::string::npos);
}

TEST_F(DebugStream, ChannelListAndNames)
{
    const char* standard[] = {"RUFT Platform", "RUFT Modules", "Timing Trace", "Default Path Trace", "Email Trace",
                              "Translation Debug"};
    int previous = -1;
    for (const char* name : standard) {
        DEBUG_STREAM* channel = DEBUG_STREAM::find_channel(name);
        ASSERT_NE(channel, nullptr) << name;
        int index = -1;
        for (int16 i = 0; i < DEBUG_STREAM::get_channel_count(); ++i)
            if (DEBUG_STREAM::get_channel(i) == channel)
                index = i;
        EXPECT_GT(index, previous) << name;   // construction order
        previous = index;
    }
    EXPECT_EQ(DEBUG_STREAM::find_channel("RUFT Platform"), &platform_debug_stream);

    int16 before = DEBUG_STREAM::get_channel_count();
    auto* unnamed = new DEBUG_STREAM(nullptr, 0, false);
    char expected[64];
    std::snprintf(expected, sizeof(expected), "Debug Stream %p", static_cast<void*>(unnamed));
    EXPECT_STREQ(unnamed->get_name(), expected);
    EXPECT_EQ(DEBUG_STREAM::get_channel(before), unnamed);
    std::string long_name(400, 'n');
    auto* long_one = new DEBUG_STREAM(long_name.c_str(), 0, false);
    EXPECT_EQ(std::strlen(long_one->get_name()), 255u);
    delete unnamed;
    EXPECT_EQ(DEBUG_STREAM::get_channel(before), long_one);
    delete long_one;
    EXPECT_EQ(DEBUG_STREAM::get_channel_count(), before);
    EXPECT_EQ(DEBUG_STREAM::get_channel(before), nullptr);
}

TEST_F(DebugStream, FormatMessageCutsAt2047)
{
    DEBUG_STREAM channel("Long", 0, false);
    channel.set_flags(DSF_WRITE_TO_CONSOLE);
    std::string big(3000, 'x');
    testing::internal::CaptureStdout();
    format_message(&channel, "%s", big.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(2047, 'x'));
    testing::internal::CaptureStdout();
    DEBUG_MESSAGE(&channel, "n=%d", 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "n=5");
}

TEST(PlatformError, ErrorTexts)
{
    struct {
        uint16 code;
        const char* argument;
        const char* expected;
    } cases[] = {
        {0, "ignored", "No Error"},
        {256, "/prefs/settings - volume",
         "Warning: The requested entry was not found in the config file /prefs/settings - volume."},
        {257, "a.cfg",
         "Warning: Found end of config file before it was expected, this may indicate a corrupt file (a.cfg)."},
        {4096, "x", "Error: Colour darkening percentage was over 100% or less than -100% which makes no sense."},
        {4102, "p.pkg", "Error: Unable to open the package file p.pkg in write mode"},
        {4107, "x",
         "Error: Unable to allocate dynamic memory for package system. Make sure that you have enough free memory "
         "by closing other running applications."},
        {4108, nullptr, "Error: Can not open file  as it was not found."},
        {4112, "%s%d%n", "Error: File %s%d%n not found in package."},   // the argument is never a format
        {4113, "x", "Unknown Error Code"},
        {1, "x", "Unknown Error Code"},
    };
    for (auto& c : cases)
        EXPECT_STREQ(get_error_text(c.code, c.argument), c.expected) << c.code;
}

TEST(PlatformError, LastErrorAndReport)
{
    std::string long_text(1500, 'p');
    set_last_error(4103, long_text.c_str());
    EXPECT_EQ(get_last_error_code(), 4103);
    EXPECT_EQ(std::strlen(get_last_error_argument()), 1023u);

    set_last_error(4111, "out.bin");
    EXPECT_STREQ(get_last_error_text(), "Error: Unable to create file out.bin.");
    platform_debug_stream.set_flags(0);
    const char* message = report_last_error("here.cpp", 3);
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message, "Error: Unable to create file out.bin.");

    platform_debug_stream.set_flags(DSF_WRITE_TO_CONSOLE | DSF_WRITE_CODE_LOCATION);
    testing::internal::CaptureStdout();
    message = REPORT_LAST_ERROR();
    std::string out = testing::internal::GetCapturedStdout();
    platform_debug_stream.set_flags(0);
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(out, std::string("(") + __FILE__ + "," + std::to_string(__LINE__ - 4) +
                       ") : Error: Unable to create file out.bin.\n");

    set_last_error(0, nullptr);
    EXPECT_STREQ(get_last_error_argument(), "");
    EXPECT_STREQ(get_last_error_text(), "No Error");
}

// A loopback peer that collects whole connections (until the client closes).
class ECHO_PEER {
public:
    ECHO_PEER()
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener, 4);
        socklen_t length = sizeof(address);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~ECHO_PEER() { close(listener); }
    // Accepts one connection (waiting up to timeout_ms) and reads it to its end.
    bool take(std::string& out, int timeout_ms)
    {
        timeval tv{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
        setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        int fd = accept(listener, nullptr, nullptr);
        if (fd < 0)
            return false;
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        char buffer[4096];
        out.clear();
        for (ssize_t n; (n = recv(fd, buffer, sizeof(buffer), 0)) > 0;)
            out.append(buffer, size_t(n));
        close(fd);
        return true;
    }
    int listener;
    uint16 port;
};

TEST_F(DebugStream, EchoPostsConsoleOutputWithResetOnFirst)
{
    ECHO_PEER peer;
    DEBUG_STREAM channel("Echo Test", 0, false);
    channel.set_flags(DSF_WRITE_TO_CONSOLE | DSF_WRITE_STREAM_NAME);
    set_debug_echo_host("127.0.0.1", peer.port);

    // Without an echo id nothing is posted.
    console_of(channel, nullptr, 0, "not echoed", true);
    std::string request;
    EXPECT_FALSE(peer.take(request, 200));

    set_debug_echo_id("abc123");
    console_of(channel, nullptr, 0, "first", true);
    ASSERT_TRUE(peer.take(request, 2000));
    const std::string body = "<Echo Test> : first\n";
    EXPECT_EQ(request, "POST /cgi-bin/trace?abc123,reset HTTP/1.0\r\n"
                       "Host: 127.0.0.1\r\n"
                       "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
                       "User-Agent: RUFT Ltd Browser (compatible; MSIE 5.01; Windows NT 5.0)\r\n"
                       "Content-Type: application/x-www-form-urlencoded\r\n"
                       "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);

    console_of(channel, nullptr, 0, "second & more", false);
    ASSERT_TRUE(peer.take(request, 2000));
    EXPECT_EQ(request.rfind("POST /cgi-bin/trace?abc123 HTTP/1.0\r\n", 0), 0u) << request;
    EXPECT_EQ(request.substr(request.size() - 27), "<Echo Test> : second & more");

    // File-only output is not echoed.
    channel.set_flags(DSF_WRITE_TO_FILE);
    channel.write(nullptr, 0, "file only", true);
    EXPECT_FALSE(peer.take(request, 200));

    // A refused connection drops the echo; the console output still happens.
    uint16 closed_port = peer.port;
    close(peer.listener);
    peer.listener = socket(AF_INET, SOCK_STREAM, 0);
    set_debug_echo_host("127.0.0.1", closed_port);
    channel.set_flags(DSF_WRITE_TO_CONSOLE);
    EXPECT_EQ(console_of(channel, nullptr, 0, "dropped", true), "dropped\n");
    set_debug_echo_id(nullptr);
    set_debug_echo_host(nullptr, 80);
}

} // namespace
