// The services start-up hands to the lower libraries (database, utilities,
// page navigation, application monitor) and their tear-down, seen from the
// libraries' side after a windowless start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../../ruft_libs/platform/support/shell_test_display.h"
#include "accounts_data.h"
#include "app_fatal.h"
#include "app_framework.h"
#include "app_monitor.h"
#include "app_settings.h"
#include "database.h"
#include "database_app_services.h"
#include "database_save.h"
#include "file_helpers.h"
#include "league.h"
#include "folder.h"
#include "loading_sequence.h"
#include "msgbox.h"
#include "page_base.h"
#include "page_history.h"
#include "page_link.h"
#include "person.h"
#include "platform.h"
#include "saved_game_file.h"
#include "small_text_helpers.h"
#include "stats_context.h"
#include "tutorial.h"
#include "world.h"

namespace {

std::vector<std::string> fatal_stops;
void keep_stop(const char* text, int) { fatal_stops.push_back(text ? text : ""); }
void no_message_box(const char*, const char*) {}

std::vector<std::string> boxes;
int record_box(const char* title, const char* text, int kind)
{
  boxes.push_back(std::string(title ? title : "") + "|" + (text ? text : "") + "|" + std::to_string(kind));
  return MSGBOX_ANSWER_OK;
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A windowless start against the build's program data in a private home.
class AppServices : public ::testing::Test {
protected:
  void SetUp() override
  {
    home = shell_test::make_private_home();
    prefs = home + "/data/VARO Developments/VARO Vavuderu 24/config";
    fatal_stops.clear();
    boxes.clear();
    reset_app_settings();
    reset_loading_sequence();
    FATAL_STARTUP_HOOKS hooks;
    hooks.show_message = no_message_box;
    hooks.stop = keep_stop;
    set_fatal_startup_hooks(&hooks);
    server_mode = true;
  }
  void TearDown() override
  {
    if (application)
      destroy_application();
    EXPECT_TRUE(fatal_stops.empty()) << fatal_stops.front();
    set_fatal_startup_hooks(nullptr);
    set_msgbox_hook(nullptr);
    reset_app_settings();
    DATABASE::use_sql_db_in_newly_created_databases = true;
    server_mode = false;
    shell_test::remove_tree(home);
  }
  void start(std::vector<std::string> args)
  {
    args.insert(args.begin(), "varo");
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    create_application((int16)args.size(), argv.data());
    ASSERT_NE(application, nullptr);
    ASSERT_TRUE(application->is_started());
  }
  std::string home, prefs;
};

TEST_F(AppServices, StartUpFillsTheDatabaseAndUtilityServicesFromItsSettings)
{
  // Settings of app.cfg the database reads for itself.
  std::system(("mkdir -p '" + prefs + "'").c_str());
  const std::string key(64, 'A');
  write_text(prefs + "/app.cfg", "accounts_key_suffix\n\tSuffixFromCfg\ndatabase_crypt_key\n\t" + key +
                                     "\ndat_file_mode\n\t1\n");
  start({"storyline_trace_mode", "no_text_db_in_new_database"});

  const DATABASE_APP_SERVICES& db = database_app_services;
  EXPECT_NE(db.clear_recent_page_links, nullptr);
  EXPECT_TRUE(db.storyline_trace_mode);
  EXPECT_TRUE(db.server_mode);
  EXPECT_TRUE(db.base_language);
  EXPECT_FALSE(DATABASE::use_sql_db_in_newly_created_databases);
  EXPECT_EQ(database_file_table.count, 17);
  EXPECT_STREQ(accounts_key_suffix.c_str(), "SuffixFromCfg");
  EXPECT_STREQ(database_crypt_settings.key_hex.c_str(), key.c_str());
  EXPECT_EQ(gs_dat_file_mode, 1);

  // The storyline trace of the utilities writes to start-up's channel.
  EXPECT_TRUE(storyline_trace_on);
  ASSERT_NE(storyline_trace_stream, nullptr);
  EXPECT_EQ(storyline_trace_channel, storyline_trace_stream);

  // The utilities' boxes are the program's message boxes.
  set_msgbox_hook(record_box);
  utility_message_box("Import", "3 files read");
  utility_error_box("Disk full");
  EXPECT_EQ(boxes, (std::vector<std::string>{"Import|3 files read|" + std::to_string(MSGBOX_OK),
                                             "Error|Disk full|" + std::to_string(MSGBOX_ERROR)}));
  // Without a progress window nothing is open and nothing is cancelled.
  EXPECT_FALSE(utility_progress_window_open());
  EXPECT_FALSE(utility_progress_cancel_requested());
  EXPECT_NE(utility_services.refresh_screen_throttled, nullptr);

  // Navigation and the monitor's services exist from start-up on: a page
  // the game shows is recorded in the history.
  ASSERT_NE(page_history, nullptr);
  ASSERT_NE(page_base_hooks.add_history_entry, nullptr);
  EXPECT_EQ(page_base_hooks.navigate_page_history, &navigate_page_history);
  PAGE_LINK link;
  link.page_id = 7;
  link.put_32bit(111);
  page_base_hooks.add_history_entry(link, nullptr);
  EXPECT_EQ(page_history->get_count(), 1);
  EXPECT_NE(app_monitor_hooks.save_incident_files, nullptr);
  EXPECT_NE(app_monitor_hooks.memory_reserve_released, nullptr);
}

// The developer-tools and female-faces switches of app.cfg are read by the
// loading sequence, after start-up filled the table: the database sees them
// afterwards.
TEST_F(AppServices, LoadingSequenceSettingsReachTheDatabase)
{
  std::system(("mkdir -p '" + prefs + "'").c_str());
  write_text(prefs + "/app.cfg", "enable_developer_tools\n\t1\nfacegen_female_faces\n\t1\n");
  person_female_faces = false;
  start({});
  EXPECT_FALSE(database_app_services.developer_tools_enabled);
  EXPECT_NE(app_monitor(), 0);  // the first frame runs the loading sequence
  ASSERT_TRUE(loading_sequence_completed());
  EXPECT_TRUE(database_app_services.developer_tools_enabled);
  EXPECT_TRUE(person_female_faces);
  person_female_faces = false;
}

// The loading sequence reads the tutorial with its seen steps; shutdown
// writes the progress back and takes navigation, presence, usage events and
// tutorial steps down. A run without tutorial data leaves tutorials.dat alone.
TEST_F(AppServices, TutorialProgressSurvivesTheRunAndShutdownClearsNavigation)
{
  start({});
  FOLDER custom;
  ASSERT_TRUE(custom.set("$MYCUSTDATA/text", true, nullptr, false, true));
  write_text(std::string(custom.get_path()) + "/" + TUTORIAL_DATA_FILE_NAME,
             "<TUTORIAL_DATA fileversion=\"1\">"
             "<TI i=\"1\" pid=\"13\" tid=\"2\" sf=\"1\" ena=\"1\"><EN>First</EN></TI>"
             "<TI i=\"2\" pid=\"13\" tid=\"2\" sf=\"2\" ena=\"1\"><EN>Second</EN></TI>"
             "</TUTORIAL_DATA>");
  EXPECT_NE(app_monitor(), 0);
  ASSERT_TRUE(loading_sequence_completed());
  ASSERT_EQ(tutorial_data.steps.size(), 2u);
  EXPECT_NE(app_monitor_state.rich_presence, nullptr);
  tutorial_data.steps[1]->shown = 1;
  record_usage_event(USAGE_PAGE, 13);

  destroy_application();
  EXPECT_TRUE(tutorial_data.steps.empty());
  EXPECT_EQ(page_history, nullptr);
  EXPECT_EQ(app_monitor_state.rich_presence, nullptr);
  EXPECT_EQ(get_usage_count(USAGE_PAGE, 13), 0u);
  FOLDER prefs_folder;
  ASSERT_TRUE(prefs_folder.set_path(prefs.c_str()));
  ASSERT_TRUE(prefs_folder.file_exists(TUTORIAL_SEEN_FILE_NAME));

  // The next run takes the seen step back; a run whose tutorial data is
  // missing keeps the file as it is.
  reset_loading_sequence();
  start({});
  EXPECT_NE(app_monitor(), 0);
  ASSERT_EQ(tutorial_data.steps.size(), 2u);
  EXPECT_EQ(tutorial_data.steps[0]->shown, 0);
  EXPECT_EQ(tutorial_data.steps[1]->shown, 1);
  destroy_application();
  const std::string seen = std::string(prefs_folder.get_path()) + "/" + TUTORIAL_SEEN_FILE_NAME;
  std::ifstream before_file(seen, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(before_file)), std::istreambuf_iterator<char>());

  ASSERT_TRUE(custom.delete_file(TUTORIAL_DATA_FILE_NAME));
  reset_loading_sequence();
  start({});
  EXPECT_NE(app_monitor(), 0);
  EXPECT_TRUE(tutorial_data.steps.empty());
  destroy_application();
  std::ifstream after_file(seen, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(after_file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, before);
}

// Advanced statistics of the running program are measured against the open
// game's league: its totals as loaded, then as games add to them; after
// shutdown lines keep the values they have without a league.
TEST_F(AppServices, AdvancedStatisticsMeasureAgainstTheOpenGamesLeague)
{
  start({});
  EXPECT_NE(app_monitor(), 0);
  ASSERT_TRUE(loading_sequence_completed());
  DATABASE* db = current_database;
  ASSERT_NE(db, nullptr);
  if (!db->world)
    db->world = new WORLD(db);
  auto* league = new LEAGUE;
  league->league_id = 7;
  db->world->leagues.add(league);

  // League batting (slot 0) and the pitchers' part of it (slot 1).
  BATTING_STATS& all = league->batting_totals[0];
  all.ab = 5200, all.h = 1270, all.d = 252, all.t = 25, all.hr = 126, all.bb = 505, all.hp = 50, all.sf = 50;
  BATTING_STATS& pitchers = league->batting_totals[1];
  pitchers.ab = 200, pitchers.h = 20, pitchers.d = 2, pitchers.hr = 1, pitchers.bb = 5;
  PITCHING_STATS& lp = league->pitching_totals;
  lp.ip = 1400, lp.er = 600, lp.r = 650, lp.hra = 150, lp.bb = 500, lp.iw = 20, lp.hp = 50, lp.k = 1100;

  BATTING_STATS batter;
  batter.league_id = 7;
  batter.year = static_cast<int16>(league->season_year);
  batter.ab = 500, batter.h = 150, batter.d = 30, batter.t = 5, batter.hr = 25, batter.bb = 60, batter.hp = 5,
  batter.sf = 5;
  PITCHING_STATS pitcher;
  pitcher.league_id = 7;
  pitcher.year = static_cast<int16>(league->season_year);
  pitcher.ip = 180, pitcher.er = 60, pitcher.r = 66, pitcher.hra = 20, pitcher.bb = 50, pitcher.iw = 5,
  pitcher.hp = 5, pitcher.k = 200;

  // OPS+ against the league less its pitchers: AB 5000, H 1250, 2B 250,
  // 3B 25, HR 125, BB 500, HBP 50, SF 50; TB 1925, SLG 1925/5000 = .385,
  // OBP 1800/5600. The batter: TB 265, SLG .530, OBP 215/570.
  // (.530/.385 + (215/570)/(1800/5600) - 1) x 100 = 155.0113.
  batter.calc_advanced_stats(nullptr);
  EXPECT_NEAR(batter.ops_plus, 155.0113, 1e-3);
  // League ERA 9 x 600 / 1400 = 3.857143; its raw FIP
  // (13 x 150 + 3 x (50 + 500 - 20) - 2 x 1100) / 1400 = 0.957143, so the
  // FIP constant is 2.9. The pitcher: ERA 3.00, raw FIP
  // (13 x 20 + 3 x (5 + 50 - 5) - 2 x 200) / 180 = 10/180; FIP 2.955556;
  // ERA+ 3.857143 / 3.00 x 100 = 128.5714.
  pitcher.calc_advanced_stats(nullptr);
  EXPECT_NEAR(pitcher.fip, 2.955556, 1e-5);
  EXPECT_NEAR(pitcher.era_plus, 128.5714, 1e-3);

  // A game adds 9 innings and 12 earned runs: league ERA 9 x 612 / 1409 =
  // 3.909155, ERA+ 130.3052.
  BASIC_PITCHING_STATS game;
  game.ip = 9;
  game.er = 12;
  game.r = 12;
  lp.add_game_line(game);
  pitcher.calc_advanced_stats(nullptr);
  EXPECT_NEAR(pitcher.era_plus, 130.3052, 1e-3);

  // A line of a league the game does not have keeps the values it has
  // without one.
  batter.league_id = 8;
  batter.calc_advanced_stats(nullptr);
  EXPECT_DOUBLE_EQ(batter.ops_plus, 100.0);

  destroy_application();
  EXPECT_EQ(get_stats_context(), nullptr);
}

}  // namespace
