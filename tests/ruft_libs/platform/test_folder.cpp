// FOLDER: alias resolution onto the XDG folders, fall-backs beside the
// application, path texts, alias-relative texts and the stored form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "data_device.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "font_system.h"
#include "support/memory_device.h"

namespace fs = std::filesystem;

namespace {

class FolderTest : public ::testing::Test {
protected:
    std::string root, home, app, exe;

    void SetUp() override
    {
        char tmpl[] = "/tmp/varo_folder_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        home = root + "/home";
        app = root + "/install/bin";
        fs::create_directories(home);
        fs::create_directories(app);
        fs::create_directories(root + "/tmp");
        setenv("HOME", home.c_str(), 1);
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                              "XDG_DOCUMENTS_DIR"})
            unsetenv(v);
        setenv("XDG_DATA_DIRS", (root + "/sysdata").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root + "/sysconf").c_str(), 1);
        setenv("TMPDIR", (root + "/tmp").c_str(), 1);
        exe = get_executable_name();
        FOLDER base;
        ASSERT_TRUE(base.set_path(app.c_str()));
        set_base_path(&base, "Varo");
    }

    void TearDown() override
    {
        set_base_path(nullptr, nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void make(const std::string& relative) { fs::create_directories(root + "/" + relative); }
};

TEST_F(FolderTest, NewFolderStartsAtApp)
{
    FOLDER folder;
    EXPECT_STREQ(folder.get_path(), app.c_str());
}

TEST_F(FolderTest, AliasesMapOntoXdgFolders)
{
    make("home/.local/share/" + exe);
    make("home/.local/share/Varo/bin");
    make("home/.config/" + exe);
    make("home/.cache/" + exe);
    make("home/Documents/" + exe + "/Saves");
    make("sysdata/" + exe);
    make("sysconf/" + exe);
    struct CASE {
        const char* alias;
        std::string expected;
    } cases[] = {
        {"$APP", app},
        {"$BASE", app},
        {"$USERAPP", home + "/.local/share/Varo/bin"},  // the base name when a base path is set
        {"$USERDATA", home + "/.local/share/" + exe},
        {"$USERPREFS", home + "/.config/" + exe},
        {"$USERSAVES", home + "/Documents/" + exe + "/Saves"},
        {"$SYSDATA", root + "/sysdata/" + exe},
        {"$SYSPREFS", root + "/sysconf/" + exe},
        {"$DATA", home + "/.local/share/" + exe},
        {"$TEMP", root + "/tmp/" + exe + "-" + std::to_string(getuid())},
        {"$ROOT0", home},
        {"$ROOT1", "/"},
        {"$userprefs", home + "/.config/" + exe},  // built-in names ignore letter case
    };
    for (const CASE& c : cases) {
        FOLDER folder;
        EXPECT_TRUE(folder.set(c.alias, false, nullptr, false, true)) << c.alias;
        EXPECT_EQ(folder.get_path(), c.expected) << c.alias;
    }
    FOLDER caches;
    EXPECT_TRUE(get_system_path(caches, SYSTEM_PATH_CACHES, nullptr, false));
    EXPECT_EQ(caches.get_path(), home + "/.cache/" + exe);
}

TEST_F(FolderTest, XdgVariablesOverrideTheHomeDefaults)
{
    setenv("XDG_CONFIG_HOME", (root + "/cfg").c_str(), 1);
    setenv("XDG_DATA_HOME", "relative/ignored", 1);  // XDG: relative values do not count
    make("cfg/" + exe);
    make("home/.local/share/" + exe);
    FOLDER prefs;
    EXPECT_TRUE(prefs.set("$USERPREFS/debug", true));
    EXPECT_EQ(prefs.get_path(), root + "/cfg/" + exe + "/debug");
    FOLDER data;
    EXPECT_TRUE(data.set("$USERDATA", false, nullptr, false, true));
    EXPECT_EQ(data.get_path(), home + "/.local/share/" + exe);
}

TEST_F(FolderTest, UnresolvedAliasesFailClearlyAndLeaveTheFolderAtApp)
{
    // Missing user folder, strict: no fall-back.
    FOLDER prefs;
    ASSERT_TRUE(prefs.set_path(home.c_str()));
    EXPECT_FALSE(prefs.set("$USERPREFS/debug", false, nullptr, false, true));
    EXPECT_EQ(prefs.get_path(), app);

    // Not an alias of either table.
    FOLDER unknown;
    ASSERT_TRUE(unknown.set_path(home.c_str()));
    EXPECT_FALSE(unknown.set("$NOSUCHALIAS/x"));
    EXPECT_EQ(unknown.get_path(), app);

    // Absolute texts are not path texts.
    FOLDER absolute;
    ASSERT_TRUE(absolute.set_path(home.c_str()));
    EXPECT_FALSE(absolute.set(home.c_str()));
    EXPECT_EQ(absolute.get_path(), app);

    // A null text changes nothing.
    FOLDER null_text;
    ASSERT_TRUE(null_text.set_path(home.c_str()));
    EXPECT_FALSE(null_text.set(nullptr));
    EXPECT_EQ(null_text.get_path(), home);

    // A missing sub-folder stops at the last component reached.
    make("install/bin/data");
    FOLDER sub;
    EXPECT_FALSE(sub.set("$APPDATA/missing/deeper"));
    EXPECT_EQ(sub.get_path(), app + "/data");
}

TEST_F(FolderTest, UserAliasesFallBackBesideTheApplication)
{
    // Not strict: the first of $APP and its ancestors with a "data" folder.
    make("install/data");
    FOLDER prefs;
    EXPECT_TRUE(prefs.set("$USERPREFS"));
    EXPECT_EQ(prefs.get_path(), root + "/install/data");

    // create_alias makes the alias's own folder instead.
    FOLDER made;
    EXPECT_TRUE(made.set("$USERPREFS/debug", true, nullptr, true));
    EXPECT_EQ(made.get_path(), home + "/.config/" + exe + "/debug");
    EXPECT_TRUE(fs::is_directory(made.get_path()));

    // local_only skips the per-user folders even when they exist.
    FOLDER local;
    EXPECT_TRUE(local.set("$USERPREFS", false, nullptr, false, false, true));
    EXPECT_EQ(local.get_path(), root + "/install/data");
}

TEST_F(FolderTest, AppDataPrefersDataBesideTheApplication)
{
    FOLDER none;
    EXPECT_FALSE(none.set("$APPDATA", false, nullptr, false, true));
    EXPECT_EQ(none.get_path(), app);

    make("install/data");  // an ancestor's data folder: only without strict
    FOLDER ancestor;
    EXPECT_TRUE(ancestor.set("$APPDATA"));
    EXPECT_EQ(ancestor.get_path(), root + "/install/data");

    make("home/.local/share/" + exe);
    FOLDER user;
    EXPECT_TRUE(user.set("$APPDATA"));
    EXPECT_EQ(user.get_path(), home + "/.local/share/" + exe);

    make("install/bin/data");
    FOLDER beside;
    EXPECT_TRUE(beside.set("$instdata"));
    EXPECT_EQ(beside.get_path(), app + "/data");
}

TEST_F(FolderTest, CustomAliasesMatchExactLettersAndCanBeReplaced)
{
    make("game");
    make("game2");
    FOLDER target;
    ASSERT_TRUE(target.set_path((root + "/game").c_str()));
    ASSERT_TRUE(register_path_alias("$MYAPPDATA_T", target));

    FOLDER folder;
    EXPECT_TRUE(folder.set("$MYAPPDATA_T"));
    EXPECT_EQ(folder.get_path(), root + "/game");
    EXPECT_FALSE(folder.set("$myappdata_t"));
    EXPECT_EQ(folder.get_path(), app);

    ASSERT_TRUE(target.set_path((root + "/game2").c_str()));
    ASSERT_TRUE(register_path_alias("$MYAPPDATA_T", target));
    EXPECT_TRUE(folder.set("$MYAPPDATA_T"));
    EXPECT_EQ(folder.get_path(), root + "/game2");
}

TEST_F(FolderTest, TempIsAPrivateFolderAndRefusesAForeignOne)
{
    FOLDER temp;
    ASSERT_TRUE(temp.set("$TEMP", false, nullptr, false, true));
    struct stat st;
    ASSERT_EQ(lstat(temp.get_path(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Someone else's link in the shared temporary folder is not followed.
    std::string link = temp.get_path();
    fs::remove(link);
    make("elsewhere");
    fs::create_directory_symlink(root + "/elsewhere", link);
    FOLDER refused;
    EXPECT_FALSE(refused.set("$TEMP", false, nullptr, false, true));
    make("install/bin/temp");
    FOLDER fallback;
    EXPECT_TRUE(fallback.set("$TEMP"));
    EXPECT_EQ(fallback.get_path(), app + "/temp");
}

TEST_F(FolderTest, MovingUpAndDown)
{
    FOLDER folder;
    ASSERT_TRUE(folder.set_to_root(0));
    EXPECT_FALSE(folder.move_up());  // the home folder has a parent, but it is a root
    EXPECT_STREQ(folder.get_name(), "Home");

    EXPECT_FALSE(folder.move_down("new"));
    EXPECT_STREQ(folder.get_path(), home.c_str());
    EXPECT_TRUE(folder.move_down("new", true));
    EXPECT_EQ(folder.get_path(), home + "/new");
    EXPECT_STREQ(folder.get_name(), "new");
    EXPECT_FALSE(folder.move_down(".."));
    EXPECT_FALSE(folder.move_down("a/b", true));
    EXPECT_TRUE(folder.move_up());

    ASSERT_TRUE(folder.set_to_root(1));
    EXPECT_FALSE(folder.move_up());
    EXPECT_STREQ(folder.get_name(), "File System");
    EXPECT_STREQ(folder.get_full_path(nullptr), "/");
    EXPECT_STREQ(folder.get_full_path("etc"), "/etc");
    EXPECT_FALSE(folder.set_to_root(2));
    EXPECT_EQ(get_root_folder_name(2), nullptr);
}

TEST_F(FolderTest, RelativeTextsWithDotDot)
{
    make("install/sibling");
    FOLDER folder;
    EXPECT_TRUE(folder.set("../sibling"));
    EXPECT_EQ(folder.get_path(), root + "/install/sibling");

    FOLDER missing;
    EXPECT_FALSE(missing.set("../made//here"));
    EXPECT_EQ(missing.get_path(), root + "/install");  // the last component reached
    FOLDER created;
    EXPECT_TRUE(created.set("../made//here", true));
    EXPECT_EQ(created.get_path(), root + "/install/made/here");
    EXPECT_STREQ(created.get_full_path("f.txt"), (root + "/install/made/here/f.txt").c_str());
}

TEST_F(FolderTest, NamesInTheInternalEncodingReachTheDiskAsUtf8)
{
    FOLDER folder;
    ASSERT_TRUE(folder.move_down("caf\xe9", true));  // é as one Latin-1 byte
    ASSERT_TRUE(folder.move_down("\x01,4e2d\x01", true));  // U+4E2D
    EXPECT_TRUE(fs::is_directory(app + "/caf\xc3\xa9/\xe4\xb8\xad"));
    EXPECT_STREQ(folder.get_name(), "\x01,4e2d\x01");
}

TEST_F(FolderTest, OutsideHomeEndsAtAComponent)
{
    make("home2");
    FOLDER folder;
    ASSERT_TRUE(folder.set_path((root + "/home2").c_str()));
    EXPECT_TRUE(folder.is_outside_home());
    ASSERT_TRUE(folder.set_to_root(0));
    EXPECT_FALSE(folder.is_outside_home());
    EXPECT_TRUE(folder_exists(home.c_str()));
    EXPECT_FALSE(folder_exists((home + "/none").c_str()));
}

TEST_F(FolderTest, AliasAndRelativeTexts)
{
    make("home/Music/Rock");
    make("home/Music/Jazz");
    make("install/bin/data/images");
    char text[FOLDER_PATH_SIZE];

    FOLDER images;
    ASSERT_TRUE(images.set("$APPDATA/images"));
    ASSERT_TRUE(images.get_alias_text(text));
    EXPECT_STREQ(text, "$APPDATA/images");

    FOLDER music;
    ASSERT_TRUE(music.set("$ROOT0/Music"));
    ASSERT_TRUE(music.get_alias_text(text));
    EXPECT_STREQ(text, "$ROOT0/Music");

    FOLDER outside;
    ASSERT_TRUE(outside.set_path(root.c_str()));
    ASSERT_TRUE(outside.get_alias_text(text));
    EXPECT_EQ(std::string(text), "$ROOT1" + root);

    FOLDER rock, jazz;
    ASSERT_TRUE(rock.set("$ROOT0/Music/Rock"));
    ASSERT_TRUE(jazz.set("$ROOT0/Music/Jazz"));
    ASSERT_TRUE(jazz.get_relative_text(rock, text));
    EXPECT_STREQ(text, "$HERE/../Jazz");
    ASSERT_TRUE(music.get_relative_text(rock, text));
    EXPECT_STREQ(text, "$HERE/..");
    ASSERT_TRUE(rock.get_relative_text(music, text));
    EXPECT_STREQ(text, "$HERE/Rock");
    FOLDER back;
    EXPECT_TRUE(back.set("$HERE/../Jazz", false, &rock));
    EXPECT_TRUE(back.is_same_folder(jazz));

    // Exactly one of the two outside home: the alias text.
    ASSERT_TRUE(outside.get_relative_text(rock, text));
    EXPECT_EQ(std::string(text), "$ROOT1" + root);
}

TEST_F(FolderTest, StoredForm)
{
    make("home/Pictures");
    FOLDER pictures;
    ASSERT_TRUE(pictures.set("$ROOT0/Pictures"));
    BYTE_VECTOR_DEVICE device;
    ASSERT_TRUE(pictures.put_to_data_device(&device));
    ASSERT_EQ(device.bytes.size(), 1u + FOLDER_PATH_SIZE);
    EXPECT_EQ(device.bytes[0], 255);
    EXPECT_STREQ(reinterpret_cast<const char*>(&device.bytes[1]), "$ROOT0/Pictures");
    device.seek(0, false);
    FOLDER read_back;
    ASSERT_TRUE(read_back.get_from_data_device(&device));
    EXPECT_TRUE(read_back.is_same_folder(pictures));

    // Old forms: marker 17 keeps an existing absolute path, any other marker gives $APP.
    for (uint8 marker : {uint8(17), uint8(0)}) {
        BYTE_VECTOR_DEVICE old;
        old.put_8bit(marker);
        std::vector<char> path(FOLDER_PATH_SIZE, 0);
        std::snprintf(path.data(), path.size(), "%s", home.c_str());
        old.put_bytes(path.data(), FOLDER_PATH_SIZE);
        old.seek(0, false);
        FOLDER folder;
        ASSERT_TRUE(folder.set_to_root(1));
        ASSERT_TRUE(folder.get_from_data_device(&old));
        EXPECT_EQ(folder.get_path(), marker == 17 ? home : app) << int(marker);
    }

    // A path that no longer exists reads back as $APP; a short device fails.
    BYTE_VECTOR_DEVICE gone;
    gone.put_8bit(uint8(17));
    std::vector<char> path(FOLDER_PATH_SIZE, 0);
    std::snprintf(path.data(), path.size(), "%s/gone", root.c_str());
    gone.put_bytes(path.data(), FOLDER_PATH_SIZE);
    gone.seek(0, false);
    FOLDER folder;
    ASSERT_TRUE(folder.get_from_data_device(&gone));
    EXPECT_EQ(folder.get_path(), app);

    BYTE_VECTOR_DEVICE short_device;
    short_device.put_8bit(uint8(255));
    short_device.seek(0, false);
    EXPECT_FALSE(folder.get_from_data_device(&short_device));
    EXPECT_TRUE(short_device.has_error());
}

TEST_F(FolderTest, BasePathWithoutNameKeepsEverythingBesideTheApplication)
{
    make("home/.config/" + exe);
    FOLDER base;
    ASSERT_TRUE(base.set_path(app.c_str()));
    set_base_path(&base, "");
    FOLDER prefs;
    EXPECT_FALSE(prefs.set("$USERPREFS", false, nullptr, false, true));
    EXPECT_TRUE(prefs.set("$USERPREFS"));
    EXPECT_EQ(prefs.get_path(), app);
}

TEST_F(FolderTest, FontAndIconDataAreSearchedInTheirOrder)
{
    FOLDER none;
    EXPECT_FALSE(none.set("$FONTDATA"));
    EXPECT_EQ(none.get_path(), app);

    struct STEP {
        const char* make;  // made before resolving
        const char* alias;
        std::string expected;
    } steps[] = {
        {"install/ruft_libs/data/icons", "$ICONDATA", root + "/install/ruft_libs/data/icons"},
        {"install/data/fonts", "$FONTDATA", root + "/install/data/fonts"},
        {"install/bin/data/fonts", "$FONTDATA", app + "/data/fonts"},  // via $APPDATA
        {nullptr, "$FONTDATA", home + "/.local/share/" + exe + "/fonts"},  // $USERDATA first
    };
    for (const STEP& step : steps) {
        if (step.make != nullptr)
            make(step.make);
        else
            make("home/.local/share/" + exe + "/fonts");
        FOLDER folder;
        EXPECT_TRUE(folder.set(step.alias)) << step.alias;
        EXPECT_EQ(folder.get_path(), step.expected) << step.alias;
    }
}

TEST_F(FolderTest, DefaultPathTraceWhenItsChannelIsOn)
{
    const uint16 old_flags = default_path_trace_stream.get_flags();
    default_path_trace_stream.set_flags(DSF_WRITE_TO_CONSOLE);

    testing::internal::CaptureStdout();
    FOLDER base;
    ASSERT_TRUE(base.set_path(app.c_str()));
    set_base_path(&base, "Varo");
    std::string changed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(changed.rfind("\nBase Path Changed:\n\n$APP => " + app + " (" + app + ")\n", 0), 0u)
        << changed;
    EXPECT_NE(changed.find("$ROOT0 => " + home + " (" + home + ")\n"), std::string::npos);
    EXPECT_NE(changed.find("$ICONDATA => "), std::string::npos);

    // The first set() once the font system is up writes the start-up trace, once.
    FONT_SYSTEM::init();
    testing::internal::CaptureStdout();
    FOLDER first, second;
    first.set("$APP");
    second.set("$APP");
    std::string started = testing::internal::GetCapturedStdout();
    EXPECT_EQ(started.rfind("\nStarting Default Paths:\n\n$APP => ", 0), 0u) << started;
    EXPECT_EQ(started.find("Starting", 5), std::string::npos);
    FONT_SYSTEM::shutdown();

    default_path_trace_stream.set_flags(old_flags);
}

}  // namespace
