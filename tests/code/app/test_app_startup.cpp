// The start-up of the game: the order of its steps and log lines, the fatal
// messages of missing or broken folders and files, and the fall-backs that
// keep it going.
#include <gtest/gtest.h>

#include <dirent.h>

#include <regex>

#include "app_folders.h"
#include "app_language.h"
#include "folder.h"
#include "font_system.h"
#include "support/app_test_support.h"

using namespace app_test;

namespace {

class StartupTest : public ::testing::Test {
protected:
  void TearDown() override { set_fatal_startup_hooks(nullptr); }
  APP_TEST_HOME home;
};

std::string find_trace_file(const std::string& folder)
{
  DIR* dir = opendir(folder.c_str());
  std::string found;
  if (!dir)
    return found;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name.rfind("varo_trace_", 0) == 0)
      found = name;
  }
  closedir(dir);
  return found;
}

std::string alias_path(const char* alias)
{
  FOLDER f;
  return f.set(alias, false, nullptr, false, true) ? f.get_path() : "";
}

int read_app_key(const APP_TEST_HOME& home, const char* key)
{
  CONFIG_FILE cfg(false);
  cfg.set_file(APP_CFG_NAME, false);
  FOLDER folder;
  if (!folder.set_path(home.prefs().c_str()))
    return -12345;
  int value = -1;
  return cfg.read_number(folder, key, value) ? value : -1;
}

TEST_F(StartupTest, RunsItsStepsInOrderWithTheirLogLinesAndSetsUpAFreshUserFolder)
{
  ASSERT_TRUE(run_startup(home, {"trace_mode"}));
  EXPECT_TRUE(capture().stops.empty());

  const std::string debug = home.user_folder + "/debug";
  const std::string trace_name = find_trace_file(debug);
  EXPECT_TRUE(std::regex_match(trace_name,
                               std::regex("varo_trace_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.txt")))
      << trace_name;
  const std::string trace = read_file(debug + "/" + trace_name);
  const char* const in_order[] = {
      "startup: Starting game",
      "startup: MOBILE_EDITION is false",
      "startup: Checking command line parameters:",
      "startup: path_app_data set to " ,
      "startup: gs_trace_mode set to TRUE",
      "startup: Program started with command line parameters: path_app_data=",
      "startup: Set DMPT_APP_DATA to ",
      "startup: Folder for app.cfg file set to config_files_path",
      "startup: Folder for paths.cfg file set to config_files_path",
      "Set request_install_basic_user_data to TRUE because cust_data folder missing",
      "Successfully tried to open $USERSAVES/saved_games, using ",
      "startup: Set DMPT_CUST_DATA_RO to:",
      "startup: This is the DMPT_APP path now: ",
      "startup: This is the DMPT_SAVED_GAMES path now: ",
      "startup: Opened folder fonts",
      "startup: $FONTDATA is now",
      "startup: Initializing threading: USE_CPP11_THREAD is DISABLED.",
      "startup: Initializing threading: Number of threads is",
  };
  size_t at = 0;
  for (const char* line : in_order) {
    const size_t found = trace.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << trace;
    at = found;
  }

  // The fresh user folder: configuration, first-run files and aliases.
  const std::string app_cfg = read_file(home.prefs() + "/app.cfg");
  EXPECT_EQ(app_cfg.rfind("CURRENT_SKIN\n\tvaro dark\nshow_rebuild_skin\n\t0\nFULL_SCREEN\n\t0\n", 0), 0u);
  EXPECT_NE(app_cfg.find("WINDOW_SIZE\n\t97\n"), std::string::npos);
  EXPECT_NE(app_cfg.find("bb_cards_template_set\n\tvaro_mac\n"), std::string::npos);
  EXPECT_NE(app_cfg.find("online_db_retro_url\n\t"), std::string::npos);
  EXPECT_EQ(read_app_key(home, "crashed_on_startup"), 1);
  const std::string engine_cfg = read_file(home.prefs() + "/engine.cfg");
  EXPECT_EQ(engine_cfg.rfind("#\tGame Engine configuration file\n", 0), 0u);
  EXPECT_LT(engine_cfg.find("GAME_TRIPLE_PLAY_FREQUENCY"), engine_cfg.find("GAME_LINE_DOUBLE_PLAY_FREQUENCY"));
  EXPECT_NE(engine_cfg.find("HISTORICAL_SP_STAMINA_CALCULATION_CGP_WEIGHT\n\t50\n"), std::string::npos);
  EXPECT_EQ(engine_cfg.find("GAME_FRAMING_INFLUENCE"), std::string::npos);
  EXPECT_TRUE(request_install_basic_user_data);
  EXPECT_TRUE(exists(home.user_folder + "/misc/hints_english.txt"));
  for (const char* sub : {"/saved_games", "/tables", "/ballparks", "/online_data/cache/pc3", "/debug"})
    EXPECT_TRUE(exists(home.user_folder + sub)) << sub;
  EXPECT_EQ(alias_path("$MYPREFDATA"), home.prefs());
  EXPECT_EQ(alias_path("$MYCUSTDATA"), home.user_folder);
  EXPECT_EQ(alias_path("$MYUSERDATA"), home.user_folder);
  EXPECT_EQ(alias_path("$USERPREFS"), home.user_folder);
  EXPECT_EQ(alias_path("$SAVEDGAMES"), home.user_folder + "/saved_games");
  EXPECT_EQ(alias_path("$MYAPPDATA"), home.app_data);
  EXPECT_EQ(alias_path("$FONTDATA"), home.app_data + "/fonts/font0");
  EXPECT_EQ(language, LANGUAGE_ENGLISH);
  EXPECT_TRUE(trace_only_in_trace_mode);

  // The loading sequence marks the start as completed.
  logo_displaying();
  EXPECT_EQ(read_app_key(home, "crashed_on_startup"), 0);
}

TEST_F(StartupTest, EmptyCommandLineLogsNoParameterLineAndFindsTheDataFolderBesideTheProgram)
{
  make_dirs(home.prefs());
  write_file(home.prefs() + "/app.cfg", "trace_mode\n\t1\n");
  ASSERT_TRUE(run_startup(home, {}, false));
  const std::string debug = home.user_folder + "/debug";
  const std::string trace = read_file(debug + "/" + find_trace_file(debug));
  EXPECT_NE(trace.find("startup: Starting game"), std::string::npos) << debug << "\n" << trace;
  EXPECT_EQ(trace.find("Checking command line parameters"), std::string::npos);
  EXPECT_EQ(trace.find("Program started with command line parameters"), std::string::npos);
  // The nearest ancestor of the program's folder with a "data" sub-folder.
  EXPECT_EQ(alias_path("$MYAPPDATA"), std::string(VARO_BINARY_DIR) + "/data");
}

// The fatal paths: each ends start-up with its own message, shown once.
TEST_F(StartupTest, FatalConditionsShowTheirOwnMessageAndEndStartup)
{
  struct CASE {
    const char* name;
    std::function<void(APP_TEST_HOME&)> prepare;
    std::vector<std::string> args;
    std::function<std::string(const APP_TEST_HOME&)> message;
    bool server = true;
  };
  auto fixed = [](const char* text) {
    return [text](const APP_TEST_HOME&) { return std::string(text); };
  };
  const std::string reinstall = "! Please reinstall VARO Vavuderu.";
  std::vector<CASE> cases = {
      {"program data folder unreachable",
       [](APP_TEST_HOME& h) { h.app_data = h.root + "/nowhere"; }, {},
       [](const APP_TEST_HOME& h) {
         return "Unable to open the program data folder given by the setting path_app_data: " +
                h.root + "/nowhere";
       }},
      {"no skins folder", [](APP_TEST_HOME& h) { std::system(("rm -r '" + h.app_data + "/skins'").c_str()); },
       {}, [reinstall](const APP_TEST_HOME& h) { return "Unable to open the skins folder in " + h.app_data + reinstall; }},
      {"no fonts folder", [](APP_TEST_HOME& h) { std::system(("rm -r '" + h.app_data + "/fonts'").c_str()); },
       {}, [reinstall](const APP_TEST_HOME& h) { return "Unable to open the fonts folder in " + h.app_data + reinstall; }},
      {"no background picture", [](APP_TEST_HOME& h) { unlink((h.app_data + "/background.png").c_str()); },
       {}, fixed("APP_FRAMEWORK::startup - Failed to load background image. Please reinstall VARO.")},
      {"corrupt background picture",
       [](APP_TEST_HOME& h) { write_file(h.app_data + "/background.png", "\x89PNG\r\n\x1a\nbroken"); },
       {}, fixed("APP_FRAMEWORK::startup - Failed to load background image. Please reinstall VARO.")},
      {"app.cfg cannot be created",
       [](APP_TEST_HOME& h) {
         make_dirs(h.prefs());
         symlink("/nonexistent_varo_folder/app.cfg", (h.prefs() + "/app.cfg").c_str());
       },
       {}, fixed("Unable to create the config file /config/app.cfg in your application data folder! Please reinstall VARO Vavuderu.")},
      {"engine.cfg cannot be created",
       [](APP_TEST_HOME& h) {
         make_dirs(h.prefs());
         symlink("/nonexistent_varo_folder/engine.cfg", (h.prefs() + "/engine.cfg").c_str());
       },
       {}, fixed("Unable to create the config file /config/engine.cfg in your application data folder! Please reinstall VARO Vavuderu.")},
      {"preferences folder with a file named config",
       [](APP_TEST_HOME& h) {
         make_dirs(h.root + "/prefs");
         write_file(h.root + "/prefs/config", "x");
       },
       {"path_pref_data=PREFS"},
       fixed("Unable to open or create the application data config folder! Please reinstall VARO Vavuderu.")},
      {"first run without default_data",
       [](APP_TEST_HOME& h) { std::system(("rm -r '" + h.app_data + "/default_data'").c_str()); },
       {}, fixed("Could not open folder /default_data. Please reinstall VARO Vavuderu.")},
      {"default_data without misc",
       [](APP_TEST_HOME& h) { std::system(("rm -r '" + h.app_data + "/default_data/misc'").c_str()); },
       {}, fixed("Could not open user default folder misc. Please reinstall VARO Vavuderu.")},
      {"default_data without the hints file",
       [](APP_TEST_HOME& h) { unlink((h.app_data + "/default_data/misc/hints_english.txt").c_str()); },
       {}, fixed("Could not copy file hints_english.txt to user data folder. Please reinstall VARO Vavuderu.")},
      {"customer data folder unreachable", nullptr, {"path_cust_data=/nonexistent_varo"},
       fixed("APP_FRAMEWORK::startup - unable to open the path_cust_data folder /nonexistent_varo")},
      {"user data folder unreachable", nullptr, {"path_user_data=\"/nonexistent_varo\""},
       fixed("APP_FRAMEWORK::startup - unable to open the path_user_data folder /nonexistent_varo")},
      {"saved-games folder unreachable", nullptr, {"path_saved_games=/nonexistent_varo"},
       fixed("APP_FRAMEWORK::startup - unable to open the path_saved_games folder /nonexistent_varo")},
      {"no window can be opened", nullptr, {},
       fixed("Unable to open graphics. Make sure your screen resolution is at least 1024*768 and that "
             "your task bar is not set to always remain on top."),
       false},
  };
  for (CASE& c : cases) {
    SCOPED_TRACE(c.name);
    APP_TEST_HOME h;
    if (c.prepare)
      c.prepare(h);
    std::vector<std::string> args;
    for (std::string a : c.args) {
      const size_t at = a.find("PREFS");
      if (at != std::string::npos)
        a.replace(at, 5, h.root + "/prefs");
      args.push_back(a);
    }
    EXPECT_FALSE(run_startup(h, args, true, nullptr, c.server));
    ASSERT_EQ(capture().stops.size(), 1u);
    EXPECT_EQ(capture().stops[0], c.message(h));
    ASSERT_FALSE(capture().messages.empty());
    EXPECT_EQ(capture().messages.back(), c.message(h));  // the box shows the same text
  }
}

TEST_F(StartupTest, BrokenOrMissingFilesFallBackToDefaults)
{
  struct CASE {
    const char* name;
    std::function<void(APP_TEST_HOME&)> prepare;
    std::vector<std::string> args;
    std::function<void(const APP_TEST_HOME&)> check;
  };
  const CASE cases[] = {
      {"unreadable app.cfg",
       [](APP_TEST_HOME& h) {
         make_dirs(h.prefs());
         write_file(h.prefs() + "/app.cfg", std::string("\x00\x01\xff\tWINDOW_SIZE\n\n\t\x7f", 16));
       },
       {},
       [](const APP_TEST_HOME&) {
         EXPECT_EQ(window_size, 97);
         EXPECT_EQ(weight_unit, 2);
       }},
      {"app.cfg with malformed numbers",
       [](APP_TEST_HOME& h) {
         make_dirs(h.prefs());
         write_file(h.prefs() + "/app.cfg",
                    "WINDOW_SIZE\n\tbig\nWINDOW_SIZE_UDF_WIDTH\n\t123456\nFONT_SIZE_MODIFIER\n\tx\n"
                    "disable_updates\n\t0\n");
       },
       {"noupdates"},
       [](const APP_TEST_HOME&) {
         EXPECT_EQ(window_size, 97);
         EXPECT_EQ(window_udf_width, 1280);
         EXPECT_EQ(font_size_modifier, 0);  // text that does not start with a number counts as 0
         EXPECT_FALSE(updates_disabled);    // app.cfg switches updates back on
       }},
      {"truncated user.dat",
       [](APP_TEST_HOME& h) {
         make_dirs(h.prefs());
         write_file(h.prefs() + "/user.dat", std::string("\x00\x01\x00", 3));
       },
       {},
       [](const APP_TEST_HOME&) {
         EXPECT_EQ(language, LANGUAGE_ENGLISH);
         EXPECT_TRUE(show_eula_dialog);
       }},
      {"updates disabled on a first run without default_data",
       [](APP_TEST_HOME& h) { std::system(("rm -r '" + h.app_data + "/default_data'").c_str()); },
       {"nopatches"},
       [](const APP_TEST_HOME& h) {
         EXPECT_FALSE(request_install_basic_user_data);
         EXPECT_FALSE(exists(h.user_folder + "/misc/hints_english.txt"));
       }},
      {"missing font set folder",
       [](APP_TEST_HOME& h) { write_user_dat(h, LANGUAGE_ENGLISH, 7, 0); },
       {},
       [](const APP_TEST_HOME& h) { EXPECT_EQ(alias_path("$FONTDATA"), h.app_data + "/fonts/font0"); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    APP_TEST_HOME h;
    c.prepare(h);
    EXPECT_TRUE(run_startup(h, c.args));
    EXPECT_TRUE(capture().stops.empty()) << first_stop();
    c.check(h);
  }
}

TEST_F(StartupTest, CrashedOnStartupFlagResetsTheGraphicsSettingsOnce)
{
  ASSERT_TRUE(run_startup(home));
  EXPECT_TRUE(capture().messages.empty());
  // The start died before the loading sequence: the flag stayed 1.
  ASSERT_TRUE(config_files.app.write_number(config_files.app_folder, "WINDOW_SIZE", 5));
  ASSERT_TRUE(config_files.app.write_number(config_files.app_folder, "FULL_SCREEN", 1));
  ASSERT_TRUE(run_startup(home));
  ASSERT_EQ(capture().messages.size(), 1u);
  EXPECT_NE(capture().messages[0].find("crashed_on_startup flag is set"), std::string::npos);
  EXPECT_EQ(read_app_key(home, "WINDOW_SIZE"), 97);
  EXPECT_EQ(read_app_key(home, "FULL_SCREEN"), 0);
  EXPECT_TRUE(crashed_on_startup);
  logo_displaying();
  ASSERT_TRUE(run_startup(home));
  EXPECT_TRUE(capture().messages.empty());
}

TEST_F(StartupTest, OtherLanguagesLoadTheirTranslationsOrStayInEnglishTexts)
{
  const std::string good = read_file(std::string(VARO_SOURCE_DIR) + "/data/gui_translations.xml");
  ASSERT_FALSE(good.empty());
  struct CASE {
    const char* name;
    std::string file;  // empty: no text folder
    bool loaded;
  };
  const CASE cases[] = {
      {"valid file", good, true},
      {"file cut short", good.substr(0, good.size() / 2), false},
      {"not XML", "no translations here", false},
      {"no text folder", "", false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    APP_TEST_HOME h;
    write_user_dat(h, LANGUAGE_KOREAN, 0, 0);
    if (!c.file.empty()) {
      make_dirs(h.user_folder + "/text");
      write_file(h.user_folder + "/text/gui_translations.xml", c.file);
    }
    make_dirs(h.app_data + "/fonts/korean");
    EXPECT_TRUE(run_startup(h));
    EXPECT_EQ(language, LANGUAGE_KOREAN);
    EXPECT_EQ(translations_loaded, c.loaded);
    EXPECT_EQ(translation_store.active, c.loaded);
    EXPECT_TRUE(FONT_SYSTEM::get_non_english_text());
    EXPECT_EQ(speed_unit, 1);
    EXPECT_EQ(font_set, 20);
    EXPECT_EQ(alias_path("$FONTDATA"), h.app_data + "/fonts/korean");
  }
}

TEST_F(StartupTest, ThreadCountOfTheUserSettings)
{
  const int processors = get_processor_count();
  const struct {
    int setting;
    int workers;
    bool threading;
  } cases[] = {{0, 0, false}, {2, 2, true}, {129, processors, true}, {-5, processors, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    APP_TEST_HOME h;
    write_user_dat(h, LANGUAGE_ENGLISH, 0, c.setting);
    int workers = -1;
    EXPECT_TRUE(run_startup(h, {}, true, [&workers](APP_FRAMEWORK*) {
      workers = global_thread_pool ? global_thread_pool->worker_count.load() : -1;
    }));
    EXPECT_EQ(workers, c.workers);
    EXPECT_EQ(threading_enabled, c.threading);
  }
}

TEST_F(StartupTest, EngineFactorsComeFromEngineCfgWithDefaultsForMissingKeys)
{
  make_dirs(home.prefs());
  write_file(home.prefs() + "/engine.cfg",
             "# mine\nGAME_DOUBLE_PLAY_FREQUENCY\n\t120\nGAME_BALK_FREQUENCY\n\t0\n"
             "GAME_FRAMING_INFLUENCE\n\tabc\n");
  ASSERT_TRUE(run_startup(home));
  EXPECT_EQ(engine_factors[EF_DOUBLE_PLAY_FREQUENCY], 120);
  EXPECT_EQ(engine_factors[EF_BALK_FREQUENCY], 0);
  EXPECT_EQ(engine_factors[EF_FRAMING_INFLUENCE], 100);  // unreadable
  EXPECT_EQ(engine_factors[EF_HISTORICAL_SP_STAMINA_CGP_WEIGHT], 50);
  EXPECT_EQ(engine_factors[EF_IFH_FREQUENCY], 100);
  // A reload takes the edited file without a restart.
  write_file(home.prefs() + "/engine.cfg", "GAME_DOUBLE_PLAY_FREQUENCY\n\t80\n");
  read_engine_factors();
  EXPECT_EQ(engine_factors[EF_DOUBLE_PLAY_FREQUENCY], 80);
}

TEST_F(StartupTest, PreferencesFolderFromTheCommandLine)
{
  for (const char* name : {"Config", "prefs"}) {
    SCOPED_TRACE(name);
    APP_TEST_HOME h;
    make_dirs(h.root + "/" + name);
    ASSERT_TRUE(run_startup(h, {"path_pref_data=" + h.root + "/" + name}));
    const std::string expected =
        h.root + "/" + name + (std::string(name) == "Config" ? "" : "/config");
    EXPECT_EQ(alias_path("$MYPREFDATA"), expected);
    EXPECT_TRUE(exists(expected + "/app.cfg"));
  }
}

// A customer-data folder that passes check_cust_data_folder.
void make_complete_cust_folder(const std::string& cust)
{
  const char* const required[][2] = {
      {"ballcaps", "_readme.txt"}, {"ballparks", "default_grass.jpg"}, {"bb_cards", "_readme.txt"},
      {"database", "names.xml"}, {"fg_files", "_readme.txt"}, {"jerseys", "_readme.txt"},
      {"logo_templates", "_readme.txt"}, {"logos", "_readme.txt"}, {"misc", "conversions.txt"},
      {"online_scripts", "_readme.txt"}, {"photos", "_readme.txt"},
      {"pictures", "default_player_photo.png"}, {"schedules", "_readme.txt"},
      {"sounds", "_license.txt"}, {"stats", "Master.csv"}, {"storylines", "_readme.txt"},
      {"strategy_profiles", "fictional_general_manager_settings_english.txt"},
      {"templates", "boxscores_page.tpl"}, {"text", "english.xml"},
      {"world_templates", "default.wtp"}, {"facegen/3d", "si.ctl"}, {"help/templates", "toc.tpl"}};
  for (const auto& r : required) {
    make_dirs(cust + "/" + r[0]);
    write_file(cust + "/" + r[0] + "/" + r[1], "x");
  }
}

TEST_F(StartupTest, CustomerDataFolderCheckNamesTheFirstMissingFile)
{
  const std::string cust = home.root + "/cust";
  make_complete_cust_folder(cust);
  reset_startup_state();
  FOLDER folder;
  ASSERT_TRUE(folder.set_path(cust.c_str()));
  EXPECT_TRUE(check_cust_data_folder(folder));
  unlink((cust + "/help/templates/toc.tpl").c_str());
  EXPECT_FALSE(check_cust_data_folder(folder));
  EXPECT_NE(std::string(get_pending_trace_text().c_str())
                .find("Problem: " + cust + "/help/templates/toc.tpl not found"),
            std::string::npos);

  // A complete customer-data folder from paths.cfg is used and no install is asked for.
  write_file(cust + "/help/templates/toc.tpl", "x");
  make_dirs(home.prefs());
  write_file(home.prefs() + "/paths.cfg", "path_cust_data\n\t " + cust + " \n");
  ASSERT_TRUE(run_startup(home));
  EXPECT_EQ(alias_path("$MYCUSTDATA"), cust);
  EXPECT_EQ(alias_path("$MYCUSTDATA_RO"), cust);
  EXPECT_FALSE(request_install_basic_user_data);
}

// Files next to the application: a portable configuration, the custom
// setup marker and the installation marker files. The application folder is
// a temporary one published as $APP.
TEST_F(StartupTest, FilesNextToTheApplicationDecideConfigurationAndInstallation)
{
  struct CASE {
    const char* name;
    std::function<void(APP_TEST_HOME&, const std::string& app)> prepare;
    std::vector<std::string> args;
    std::function<void(const APP_TEST_HOME&, const std::string& app)> check;
  };
  const CASE cases[] = {
      {"portable configuration",
       [](APP_TEST_HOME&, const std::string& app) {
         write_file(app + "/app.cfg", "WINDOW_SIZE\n\t5\nHEIGHT_UNIT\n\t1\n");
       },
       {},
       [](const APP_TEST_HOME& h, const std::string& app) {
         EXPECT_EQ(std::string(config_files.app_folder.get_path()), app);
         EXPECT_EQ(std::string(config_files.engine_folder.get_path()), h.prefs());
         EXPECT_EQ(window_size, 5);
         EXPECT_EQ(height_unit, 1);
         EXPECT_TRUE(exists(h.prefs() + "/engine.cfg"));
         EXPECT_FALSE(exists(h.prefs() + "/app.cfg"));
       }},
      {"custom setup",
       [](APP_TEST_HOME& h, const std::string& app) {
         write_file(app + "/custom_folders.ini", "");
         make_dirs(h.app_data + "/saved_games");
       },
       {},
       [](const APP_TEST_HOME& h, const std::string&) {
         EXPECT_EQ(alias_path("$MYCUSTDATA"), h.app_data);
         EXPECT_EQ(alias_path("$MYUSERDATA"), h.app_data);
         EXPECT_TRUE(request_install_basic_user_data);
         EXPECT_TRUE(exists(h.app_data + "/misc/hints_english.txt"));
       }},
      {"marker file newer than recorded",
       [](APP_TEST_HOME& h, const std::string& app) {
         make_complete_cust_folder(h.root + "/cust");
         write_file(app + "/default_folders.ini", "");
       },
       {"path_cust_data=CUST"},
       [](const APP_TEST_HOME&, const std::string&) { EXPECT_TRUE(request_install_basic_user_data); }},
      {"marker dates as recorded",
       [](APP_TEST_HOME& h, const std::string& app) {
         make_complete_cust_folder(h.root + "/cust");
         write_file(app + "/default_folders.ini", "");
         struct stat st;
         stat((app + "/default_folders.ini").c_str(), &st);
         make_dirs(h.prefs());
         write_file(h.prefs() + "/app.cfg",
                    "default_ini_date\n\t" + std::to_string((long)st.st_mtime) + "\n");
       },
       {"path_cust_data=CUST"},
       [](const APP_TEST_HOME&, const std::string&) { EXPECT_FALSE(request_install_basic_user_data); }},
      {"marker file newer, updates disabled",
       [](APP_TEST_HOME& h, const std::string& app) {
         make_complete_cust_folder(h.root + "/cust");
         write_file(app + "/default_folders.ini", "");
       },
       {"path_cust_data=CUST", "noupdates"},
       [](const APP_TEST_HOME&, const std::string&) { EXPECT_FALSE(request_install_basic_user_data); }},
      {"no marker files",
       [](APP_TEST_HOME& h, const std::string&) { make_complete_cust_folder(h.root + "/cust"); },
       {"path_cust_data=CUST"},
       [](const APP_TEST_HOME&, const std::string&) { EXPECT_FALSE(request_install_basic_user_data); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    APP_TEST_HOME h;
    const std::string app = h.root + "/app";
    make_dirs(app);
    FOLDER app_folder;
    ASSERT_TRUE(app_folder.set_path(app.c_str()));
    register_path_alias("$APP", app_folder);
    c.prepare(h, app);
    std::vector<std::string> args;
    for (std::string a : c.args) {
      const size_t at = a.find("CUST");
      if (at != std::string::npos)
        a.replace(at, 4, h.root + "/cust");
      args.push_back(a);
    }
    EXPECT_TRUE(run_startup(h, args));
    EXPECT_TRUE(capture().stops.empty()) << first_stop();
    EXPECT_EQ(alias_path("$MYAPP"), app);
    c.check(h, app);
  }
}

}  // namespace
