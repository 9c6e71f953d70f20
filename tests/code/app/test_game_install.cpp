// Installation of game files: unpacking archives of the default data, the
// first-run installation, patch archives, the content-package update; and
// the pieces of the basic game data that read files (hints, conversions,
// win-probability tables, the league file table, the database's game path).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>
#include <zip.h>

#include <string>
#include <vector>

#include "basic_game_data.h"
#include "face_textures.h"
#include "game_install.h"
#include "global_objects.h"
#include "support/app_test_support.h"

using namespace app_test;

namespace {

// Writes a zip archive holding the given (name, content) entries.
void make_zip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& e : entries) {
    zip_source_t* source = zip_source_buffer(archive, e.second.data(), e.second.size(), 0);
    ASSERT_NE(source, nullptr);
    ASSERT_GE(zip_file_add(archive, e.first.c_str(), source, ZIP_FL_OVERWRITE), 0) << e.first;
  }
  ASSERT_EQ(zip_close(archive), 0);
}

void set_mtime(const std::string& path, time_t when)
{
  utimbuf times{when, when};
  utime(path.c_str(), &times);
}

class InstallTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    defaults = home.app_data + "/default_data";
    ASSERT_TRUE(run_startup(home));
    cust = home.user_folder;  // the fresh user folder is the customer data
  }
  void TearDown() override
  {
    gs_trace_mode = false;
    set_fatal_startup_hooks(nullptr);
    reset_loading_sequence();
  }
  std::string stored(const char* key)
  {
    char buffer[CONFIG_VALUE_MAX + 1] = {};
    return config_files.app.read(config_files.app_folder, key, buffer) ? buffer : "<missing>";
  }
  // Trace lines from here on are kept in the pending text.
  void collect_trace()
  {
    gs_trace_mode = true;
    trace_stream = nullptr;
    reset_trace_state();
  }
  APP_TEST_HOME home;
  std::string defaults, cust;
};

TEST_F(InstallTest, FirstRunUnpacksEveryArchiveAndRecordsFailures)
{
  make_zip(defaults + "/b_files.zip", {{"b/two.txt", "2"}, {"b/deep/three.txt", "3"}});
  make_zip(defaults + "/A_files.ZIP", {{"one.txt", "1"}});
  make_zip(defaults + "/escape.zip", {{"fine.txt", "ok"}, {"../outside.txt", "no"}});
  write_file(defaults + "/broken.zip", "this is not an archive");
  write_file(cust + "/one.txt", "old");
  ASSERT_TRUE(request_install_basic_user_data);
  collect_trace();
  ASSERT_TRUE(install_customizable_data());
  EXPECT_FALSE(request_install_basic_user_data);
  EXPECT_EQ(read_file(cust + "/one.txt"), "1");  // replaced
  EXPECT_EQ(read_file(cust + "/b/deep/three.txt"), "3");
  // An archive with an entry that leaves the target is not unpacked at all.
  EXPECT_FALSE(exists(cust + "/fine.txt"));
  EXPECT_FALSE(exists(home.user_folder + "/../outside.txt"));
  const std::string errors = installation_error_text.c_str();
  EXPECT_NE(errors.find("\nPatch installation failed: Could not unpack archive " + defaults + "/escape.zip"),
            std::string::npos);
  EXPECT_NE(errors.find("\nPatch installation failed: Could not open zip file " + defaults + "/broken.zip"),
            std::string::npos);
  // Alphabetical order, case ignored for the extension.
  const std::string trace = get_pending_trace_text().c_str();
  EXPECT_LT(trace.find(defaults + "/A_files.ZIP"), trace.find(defaults + "/b_files.zip"));
  EXPECT_EQ(stored("default_ini_date"), "0");
  EXPECT_EQ(stored("cust_data_patch_file_date"), "0");
  EXPECT_EQ(stored("version_minor"), "11");
}

TEST_F(InstallTest, ContentPackagesOfAnOlderVersionAreInstalledOnce)
{
  for (const CONTENT_PACKAGE& p : content_packages)
    make_zip(defaults + "/" + p.archive.c_str(), {{std::string(p.archive.c_str()) + ".txt", "x"}});
  struct CASE {
    const char* name;
    const char *major, *minor, *build;  // null: key missing
    std::vector<std::string> installed;
  };
  const CASE cases[] = {
      {"24.9.79", "24", "9", "79",
       {"world_template_files.zip", "database_files.zip", "statistic_files.zip"}},
      {"24.11.85", "24", "11", "85", {}},
      {"24.10.90", "24", "10", "90", {"statistic_files.zip"}},
      {"23.1.1", "23", "1", "1", {}},
      {"no version", nullptr, nullptr, nullptr, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    request_install_basic_user_data = false;
    for (const char* key : {"version_major", "version_minor", "version_build"})
      config_files.app.write(config_files.app_folder, key, "");
    if (c.major) {
      app_cfg_write_text("version_major", c.major);
      app_cfg_write_text("version_minor", c.minor);
      app_cfg_write_text("version_build", c.build);
    } else {
      // Unreadable numbers count as missing.
      app_cfg_write_text("version_major", "none");
    }
    collect_trace();
    ASSERT_TRUE(install_customizable_data());
    const std::string trace = get_pending_trace_text().c_str();
    size_t at = 0;
    for (const auto& archive : c.installed) {
      const size_t found = trace.find("Installing default data file " + archive, at);
      ASSERT_NE(found, std::string::npos) << archive << "\n" << trace;
      at = found;
      EXPECT_TRUE(exists(cust + "/" + archive + ".txt"));
    }
    size_t count = 0;
    for (size_t p = trace.find("Installing default data file"); p != std::string::npos;
         p = trace.find("Installing default data file", p + 1))
      ++count;
    EXPECT_EQ(count, c.installed.size());
    EXPECT_EQ(stored("version_major"), "24");
    EXPECT_EQ(stored("version_minor"), "11");
    EXPECT_EQ(stored("version_build"), "85");
  }
}

TEST_F(InstallTest, FlagFileKeepsEveryInstallationOut)
{
  make_zip(defaults + "/a.zip", {{"a.txt", "a"}});
  make_dirs(defaults + "/patches");
  make_zip(defaults + "/patches/cust_data.zip", {{"patched.txt", "p"}});
  write_file(cust + "/" + INSTALL_FLAG_FILE_NAME, "");
  ASSERT_TRUE(install_customizable_data());
  EXPECT_FALSE(exists(cust + "/a.txt"));
  EXPECT_FALSE(exists(cust + "/patched.txt"));
  EXPECT_EQ(stored("version_build"), "85");
}

TEST_F(InstallTest, PatchArchiveInstallsOncePerModificationTime)
{
  make_dirs(defaults + "/patches");
  const std::string patch = defaults + "/patches/cust_data.zip";
  make_zip(patch, {{"patched.txt", "p1"}});
  set_mtime(patch, 1700000000);
  EXPECT_FALSE(look_for_patches(nullptr));
  EXPECT_FALSE(look_for_patches("other_data"));
  EXPECT_FALSE(look_for_patches("app_data"));  // no app_data.zip
  EXPECT_TRUE(look_for_patches("cust_data"));
  EXPECT_EQ(read_file(cust + "/patched.txt"), "p1");
  EXPECT_EQ(stored("cust_data_patch_file_date"), "1700000000");
  EXPECT_FALSE(look_for_patches("cust_data"));  // same date: not again
  make_zip(patch, {{"patched.txt", "p2"}});
  set_mtime(patch, 1700000100);
  EXPECT_TRUE(look_for_patches("cust_data"));
  EXPECT_EQ(read_file(cust + "/patched.txt"), "p2");
  // The app_data patch goes into the program data.
  make_zip(defaults + "/patches/app_data.zip", {{"app_patched.txt", "a"}});
  EXPECT_TRUE(look_for_patches("app_data"));
  EXPECT_TRUE(exists(home.app_data + "/app_patched.txt"));
  // A first run also looks for the patch, and skips the package update.
  request_install_basic_user_data = true;
  set_mtime(patch, 1700000200);
  collect_trace();
  ASSERT_TRUE(install_customizable_data());
  EXPECT_EQ(stored("cust_data_patch_file_date"), "1700000200");
}

TEST_F(InstallTest, ArchiveDisplayNames)
{
  language = LANGUAGE_ENGLISH;
  EXPECT_STREQ(get_archive_display_name("in-game_help_system_files.zip").c_str(), "In-game help system files");
  EXPECT_STREQ(get_archive_display_name("cust_data.zip").c_str(), "Updating customizable game data files");
  EXPECT_STREQ(get_archive_display_name("app_data.zip").c_str(), "Updating game data files");
  language = LANGUAGE_KOREAN;
  EXPECT_STREQ(get_archive_display_name("logo_files.zip").c_str(), "logo files");
  language = LANGUAGE_ENGLISH;
}

// ---------------------------------------------------------------------------
// Files of the basic game data.

TEST_F(InstallTest, HintsOnePerNonEmptyLineWithTheWelcomeFirstOnAFirstRun)
{
  make_dirs(cust + "/misc");
  write_file(cust + "/misc/hints_english.txt", "first\n\nsecond\r\nthird\n\n");
  load_progress_hints(true);
  ASSERT_EQ(get_progress_hint_count(), 4);
  EXPECT_EQ(std::string(get_progress_hint(0)).rfind("Welcome to VARO Vavuderu!", 0), 0u);
  EXPECT_STREQ(get_progress_hint(1), "first");
  EXPECT_STREQ(get_progress_hint(2), "second");
  EXPECT_STREQ(get_progress_hint(3), "third");
  EXPECT_EQ(std::string(progress_hint_text.c_str()), get_progress_hint(0));
  load_progress_hints(false);
  EXPECT_EQ(get_progress_hint_count(), 3);
  // A missing file leaves the list as it is.
  unlink((cust + "/misc/hints_english.txt").c_str());
  load_progress_hints(false);
  EXPECT_EQ(get_progress_hint_count(), 0);
}

TEST_F(InstallTest, ConversionsAndWinProbabilityTables)
{
  make_dirs(cust + "/misc");
  write_file(cust + "/misc/conversions.txt", "a\tb\nno tab\n\tempty left\n x \t y \t z\n");
  write_file(cust + "/misc/li_table.txt",
             "/ comment line\nAway,1,2,1,0,1,0.5,1,1.5,2,2.5,3,3.5,4,4.5\nhome,0,9,0,0,0,1\n");
  FOLDER misc;
  ASSERT_TRUE(misc.set_path((cust + "/misc").c_str()));
  load_text_conversions(misc);
  ASSERT_EQ(text_conversion_count, 2);
  EXPECT_STREQ(text_conversions[0].to.c_str(), "b");
  EXPECT_STREQ(text_conversions[1].from.c_str(), "x");
  EXPECT_STREQ(text_conversions[1].to.c_str(), "y \t z");
  WPA_ROW* rows = nullptr;
  ASSERT_EQ(load_wpa_file(misc, "li_table.txt", LEVERAGE_VALUE_COUNT, &rows), 2);
  EXPECT_TRUE(rows[0].away);
  EXPECT_EQ(rows[0].situation2, 2);
  EXPECT_TRUE(rows[0].flags[0] && !rows[0].flags[1] && rows[0].flags[2]);
  EXPECT_DOUBLE_EQ(rows[0].values[8], 4.5);
  EXPECT_FALSE(rows[1].away);
  EXPECT_EQ(load_wpa_file(misc, "wpa_table.txt", WPA_VALUE_COUNT, &rows), 0);  // missing
  EXPECT_EQ(rows, nullptr);
}

TEST_F(InstallTest, LeagueFileTableAndTheDatabasesGamePath)
{
  build_league_file_table();
  ASSERT_EQ(league_file_count, 17);
  EXPECT_STREQ(league_files[0].file_name.c_str(), "world.dat");
  EXPECT_EQ(league_files[2].required * 100 + league_files[2].second_flag * 10 + league_files[2].third_flag, 10);
  EXPECT_EQ(league_files[15].required + league_files[15].second_flag + league_files[15].third_flag, 0);
  EXPECT_STREQ(league_files[16].file_name.c_str(), "text_data.dat");

  make_dirs(home.user_folder + "/saved_games/Mine.lg");
  const struct {
    const char* request;
    const char* current;
    const char* path;
  } cases[] = {
      {"Mine.lg", "", "Mine.lg"},
      {"Gone.lg", "Other.lg", "Other.lg"},  // a missing requested game falls back
      {"", "abc.lgx", ""},                  // not a league folder name
      {"", "abc", "abc"},                   // three characters or fewer stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    request_load_game.set(c.request);
    local_user.current_game_path.set(c.current);
    EXPECT_STREQ(choose_database_game_path().c_str(), c.path);
  }
  request_load_game.set("");
}

// A small one-colour PNG.
void write_png(const std::string& folder, const char* name, ::colour value)
{
  IMAGE image;
  image.setup(2, 2);
  image.clear(&value, true);
  FOLDER f;
  ASSERT_TRUE(f.set_path(folder.c_str()));
  ASSERT_TRUE(image.save_png_file(&f, name));
}

TEST_F(InstallTest, BeardAndHairTexturesFromTheirFileNames)
{
  const std::string beards = cust + "/facegen/facial_hair_hi", hairs = cust + "/facegen/hair_low";
  make_dirs(beards);
  make_dirs(hairs);
  for (const char* name : {"beard_12_3_full_goatee.png", "beard_3_2_chin_strap.png", "beard_7_6_x.png",
                           "beard_0_1_x.png", "beard_12_4_again.png", "beardless.png", "notes.txt"})
    write_file(beards + "/" + name, "x");
  language = LANGUAGE_ENGLISH;
  EXPECT_FALSE(load_beards(1));  // no facial_hair_med
  ASSERT_TRUE(load_beards(2));
  ASSERT_EQ(beard_textures.count, 2);
  const auto* first = static_cast<BEARD_TEXTURE*>(beard_textures.get(0));
  const auto* second = static_cast<BEARD_TEXTURE*>(beard_textures.get(1));
  EXPECT_STREQ(first->display_name.c_str(), "Chin_Strap");
  EXPECT_STREQ(second->display_name.c_str(), "Full_Goatee");
  EXPECT_EQ(second->id, 12);  // beard_12_4_again.png: the id is taken
  EXPECT_EQ(second->kind, 3);
  EXPECT_STREQ(second->file_name.c_str(), "beard_12_3_full_goatee.png");
  EXPECT_EQ(first->weight, 3500);

  const ::colour base = 0xFF102030u, own = 0xFF405060u;
  write_png(hairs, "hair_5_2_short.png", base);
  write_png(hairs, "hair_6_6_long.png", base);  // colour 6: skipped
  ASSERT_TRUE(load_hairs(0));
  for (int colour = 0; colour < HAIR_COLOUR_COUNT; ++colour) {
    SCOPED_TRACE(colour + 1);
    ASSERT_EQ(hair_textures[colour].count, 1);
    const auto* hair = static_cast<HAIR_TEXTURE*>(hair_textures[colour].get(0));
    EXPECT_EQ(hair->id, 5);
    EXPECT_EQ(hair->weight, 100);
    EXPECT_STREQ(hair->name.c_str(), "short");
    EXPECT_EQ(hair->picture.get_pixel(0, 0), base);
  }
  // A variant file gives its colour its own picture.
  clear_face_textures();
  write_png(hairs, "hair_5_1_short.png", own);
  ASSERT_TRUE(load_hairs(0));
  ASSERT_EQ(hair_textures[0].count, 1);
  EXPECT_EQ(static_cast<HAIR_TEXTURE*>(hair_textures[0].get(0))->picture.get_pixel(0, 0), own);
  EXPECT_EQ(static_cast<HAIR_TEXTURE*>(hair_textures[1].get(0))->picture.get_pixel(0, 0), base);
  clear_face_textures();
}

}  // namespace
