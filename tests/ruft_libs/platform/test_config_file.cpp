// CONFIG_FILE: the key/value format, direct rewrites that keep comments,
// the cached list, numbers, and the last-error codes of every failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "config_file.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "ruft_string.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

class ConfigFileTest : public TEMP_FOLDER_TEST {
protected:
    ConfigFileTest() : TEMP_FOLDER_TEST("varo_cfg_") {}

    void SetUp() override
    {
        TEMP_FOLDER_TEST::SetUp();
        unsetenv("XDG_CONFIG_HOME");
    }
};

using PAIRS = std::vector<std::pair<std::string, std::string>>;

void collect(const char* key, const char* value, void* user_data)
{
    static_cast<PAIRS*>(user_data)->emplace_back(key, value);
}

TEST_F(ConfigFileTest, DirectReadAndWriteKeepCommentsAndTabs)
{
    put("app.cfg", "a\n\t1\n# comment\n\n  b\n2\nb\n\tsecond\n");
    CONFIG_FILE config(false);
    config.set_file("app.cfg", false);
    char value[CONFIG_VALUE_MAX + 1];
    ASSERT_TRUE(config.read(folder, "b", value));
    EXPECT_STREQ(value, "2");  // no tab needed; the first of two pairs wins

    ASSERT_TRUE(config.write(folder, "a", "9"));
    EXPECT_EQ(get("app.cfg"), "a\n\t9\n# comment\n\nb\n\t2\nb\n\tsecond\n");
    ASSERT_TRUE(config.write(folder, "new", nullptr));
    EXPECT_EQ(get("app.cfg"), "a\n\t9\n# comment\n\nb\n\t2\nb\n\tsecond\nnew\n\t\n");
    EXPECT_FALSE(fs::exists(path_of("app.cfg.tmp")));

    PAIRS pairs;
    ASSERT_TRUE(config.for_each_entry(folder, collect, &pairs));
    EXPECT_EQ(pairs, PAIRS({{"a", "9"}, {"b", "2"}, {"b", "second"}, {"new", ""}}));

    // Writing into a folder with no file yet gives just the pair.
    config.set_file("fresh.cfg", false);
    ASSERT_TRUE(config.write(folder, "k", "v"));
    EXPECT_EQ(get("fresh.cfg"), "k\n\tv\n");
}

TEST_F(ConfigFileTest, FailuresLeaveTheirCodeInTheLastError)
{
    put("cut.cfg", "a\n\t1\nlonely");
    put("ok.cfg", "a\n\t1\n");
    CONFIG_FILE config(false);
    char value[CONFIG_VALUE_MAX + 1];

    struct CASE {
        const char* what;
        const char* file;
        const char* key;
        uint16 code;
        std::string argument;
    } cases[] = {
        {"missing key", "ok.cfg", "zz", RUFT_WARN_CONFIG_ENTRY_NOT_FOUND, path_of("ok.cfg") + " - zz"},
        {"key line without value", "cut.cfg", "zz", RUFT_WARN_CONFIG_UNEXPECTED_END, path_of("cut.cfg")},
        {"missing file", "none.cfg", "a", RUFT_ERR_CONFIG_OPEN, path_of("none.cfg")},
        {"empty key", "ok.cfg", "", RUFT_ERR_CONFIG_INVALID_ID, path_of("ok.cfg")},
        {"null key", "ok.cfg", nullptr, RUFT_ERR_CONFIG_INVALID_ID, path_of("ok.cfg")},
    };
    for (bool cached : {false, true}) {
        for (const CASE& c : cases) {
            if (cached && c.code == RUFT_WARN_CONFIG_UNEXPECTED_END)
                continue;  // the cached load keeps the pairs before the cut; below
            config.set_file(c.file, cached);
            set_last_error(0, nullptr);
            EXPECT_FALSE(config.read(folder, c.key, value)) << c.what << cached;
            EXPECT_EQ(get_last_error_code(), c.code) << c.what << cached;
            EXPECT_EQ(get_last_error_argument(), c.argument) << c.what << cached;
        }
    }
    // The cut-short pair is a warning: the pairs before it are still there.
    config.set_file("cut.cfg", true);
    ASSERT_TRUE(config.read(folder, "a", value));
    EXPECT_EQ(get_last_error_code(), RUFT_WARN_CONFIG_UNEXPECTED_END);

    // The messages say what went wrong.
    EXPECT_STREQ(get_error_text(RUFT_WARN_CONFIG_ENTRY_NOT_FOUND, "f - k"),
                 "Warning: The requested entry was not found in the config file f - k.");

    config.set_file("ok.cfg", false);
    for (const char* key : {"", "#comment", "  ", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(config.write(folder, key, "v")) << (key ? key : "null");
        EXPECT_EQ(get_last_error_code(), RUFT_ERR_CONFIG_INVALID_ID);
    }
    EXPECT_EQ(get("ok.cfg"), "a\n\t1\n");
    EXPECT_FALSE(config.for_each_entry(folder, nullptr, nullptr));
    EXPECT_EQ(get_last_error_code(), RUFT_ERR_CONFIG_NO_CALLBACK);
    config.set_file("none.cfg", false);
    PAIRS pairs;
    EXPECT_FALSE(config.for_each_entry(folder, collect, &pairs));
    EXPECT_EQ(get_last_error_code(), RUFT_ERR_CONFIG_OPEN);

    // A file that cannot be created (a folder holds its name) keeps nothing half-done.
    fs::create_directory(root + "/blocked.cfg");
    config.set_file("blocked.cfg", false);
    EXPECT_FALSE(config.write(folder, "a", "1"));
    EXPECT_EQ(get_last_error_code(), RUFT_ERR_CONFIG_OPEN);
    config.set_file("blocked.cfg", true);
    EXPECT_FALSE(config.write(folder, "a", "1"));
    EXPECT_EQ(get_last_error_code(), RUFT_ERR_CONFIG_OPEN);
    EXPECT_TRUE(fs::is_directory(root + "/blocked.cfg"));
    EXPECT_FALSE(fs::exists(root + "/blocked.cfg.tmp"));
}

TEST_F(ConfigFileTest, ValuesAreCutAndKeptOnOneLine)
{
    CONFIG_FILE config(false);
    config.set_file("long.cfg", false);
    std::string long_value(1500, 'v');
    std::string long_key(100, 'k');
    ASSERT_TRUE(config.write(folder, long_key.c_str(), long_value.c_str()));
    ASSERT_TRUE(config.write(folder, "after", "ok"));
    char value[CONFIG_VALUE_MAX + 1];
    ASSERT_TRUE(config.read(folder, long_key.substr(0, CONFIG_KEY_MAX).c_str(), value));
    EXPECT_EQ(std::string(value), long_value.substr(0, CONFIG_VALUE_MAX));
    ASSERT_TRUE(config.read(folder, "after", value));  // the long line did not spill over
    EXPECT_STREQ(value, "ok");

    // A line break inside a value cannot add a key of its own.
    ASSERT_TRUE(config.write(folder, "name", "x\nadmin\n\t1"));
    ASSERT_TRUE(config.read(folder, "name", value));
    EXPECT_STREQ(value, "x admin \t1");
    EXPECT_FALSE(config.read(folder, "admin", value));

    // Escape runs survive, and a cut never splits one.
    ASSERT_TRUE(config.write(folder, "wide", "\x01,4e2d\x01!"));
    EXPECT_NE(get("long.cfg").find("wide\n\t\xE4\xB8\xAD!\n"), std::string::npos);
    ASSERT_TRUE(config.read(folder, "wide", value));
    EXPECT_STREQ(value, "\x01,4e2d\x01!");
}

TEST_F(ConfigFileTest, CachedModeKeepsFirstAddedOrder)
{
    put("c.cfg", "# dropped in cached mode\nzeta\n\t1\nalpha\n\t2\n");
    CONFIG_FILE config(true);
    config.set_file("c.cfg", true);
    ASSERT_TRUE(config.write(folder, "beta", "3"));
    ASSERT_TRUE(config.write(folder, "alpha", "22"));
    EXPECT_EQ(get("c.cfg"), "zeta\n\t1\nalpha\n\t22\nbeta\n\t3\n");

    PAIRS pairs;
    ASSERT_TRUE(config.for_each_entry(folder, collect, &pairs));
    EXPECT_EQ(pairs, PAIRS({{"alpha", "22"}, {"beta", "3"}, {"zeta", "1"}}));

    // The list is read once: later changes by others are not seen.
    put("c.cfg", "zeta\n\tchanged\n");
    char value[CONFIG_VALUE_MAX + 1];
    ASSERT_TRUE(config.read(folder, "zeta", value));
    EXPECT_STREQ(value, "1");
    config.set_file("c.cfg", true);
    ASSERT_TRUE(config.read(folder, "zeta", value));
    EXPECT_STREQ(value, "changed");

    // load/save directly; a missing file is an empty list unless reported.
    config.set_file("absent.cfg", true);
    EXPECT_TRUE(config.load(folder, false));
    EXPECT_FALSE(config.load(folder, true));
    EXPECT_EQ(get_last_error_code(), RUFT_ERR_CONFIG_OPEN);
}

TEST_F(ConfigFileTest, Numbers)
{
    put("n.cfg", "hex\n\tFF\ndec\n\t-42\ntext\n\tabc\n");
    CONFIG_FILE config(false);
    config.set_file("n.cfg", false);
    int n = 7;
    ASSERT_TRUE(config.read_number(folder, "hex", n, true));
    EXPECT_EQ(n, 255);
    ASSERT_TRUE(config.read_number(folder, "dec", n));
    EXPECT_EQ(n, -42);
    EXPECT_FALSE(config.read_number(folder, "text", n));
    EXPECT_EQ(n, -42);

    ASSERT_TRUE(config.write_number(folder, "w_hex", 48879, true));
    ASSERT_TRUE(config.write_number(folder, "w_dec", -5));
    ASSERT_TRUE(config.write_double(folder, "w_double", 2, 3.14159));
    char value[CONFIG_VALUE_MAX + 1];
    ASSERT_TRUE(config.read(folder, "w_hex", value));
    EXPECT_STREQ(value, "BEEF");
    ASSERT_TRUE(config.read(folder, "w_dec", value));
    EXPECT_STREQ(value, "-5");
    ASSERT_TRUE(config.read(folder, "w_double", value));
    EXPECT_STREQ(value, "3.14");
}

TEST_F(ConfigFileTest, OwnFolderIsUserPrefs)
{
    const std::string prefs = root + "/.config/" + get_executable_name();
    fs::create_directories(prefs);
    std::ofstream(prefs + "/settings") << "title\n\tHello\n";
    CONFIG_FILE config;
    EXPECT_STREQ(config.get_file_name(), "settings");
    EXPECT_EQ(config.folder.get_path(), prefs);
    EXPECT_TRUE(config.exists(config.folder));
    EXPECT_FALSE(config.exists(folder));
    RUFT_STRING title("unchanged");
    EXPECT_FALSE(config.read_string("missing", title));
    EXPECT_STREQ(title.c_str(), "unchanged");
    ASSERT_TRUE(config.read_string("title", title));
    EXPECT_STREQ(title.c_str(), "Hello");
}

}  // namespace
