// The app.cfg settings read by the loading sequence: defaults, accepted
// ranges, write-backs, server-mode overrides and the saved online login.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database_save.h"
#include "global_objects.h"
#include "performance_timer.h"
#include "support/app_test_support.h"

using namespace app_test;

namespace {

class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(run_startup(home)); }
  void TearDown() override
  {
    set_fatal_startup_hooks(nullptr);
    reset_loading_sequence();
    server_mode = false;
  }
  APP_TEST_HOME home;
};

std::string stored(const char* key)
{
  char buffer[CONFIG_VALUE_MAX + 1] = {};
  return config_files.app.read(config_files.app_folder, key, buffer) ? buffer : "<missing>";
}

// Each case writes one key (null value: the key stays as start-up left it)
// and checks the setting after the settings step.
TEST_F(SettingsTest, KeysOfTheSettingsStepKeepTheirRanges)
{
  struct CASE {
    const char* key;
    const char* value;
    std::function<bool()> check;
  };
  const CASE cases[] = {
      {"csv_delimiter", " ; ", [] { return csv_delimiter == ";"; }},
      {"csv_delimiter", ";;", [] { return csv_delimiter == ","; }},
      {"max_txt_file_cache_size", "0", [] { return max_txt_file_cache_size == 3000; }},
      {"max_txt_file_cache_size", "10001", [] { return max_txt_file_cache_size == 3000; }},
      {"max_txt_file_cache_size", "10000", [] { return max_txt_file_cache_size == 10000; }},
      {"ftp_timeout_milliseconds", "999", [] { return ftp_timeout_milliseconds == 1000; }},
      {"ftp_timeout_milliseconds", "1000", [] { return ftp_timeout_milliseconds == 1000; }},
      {"http_connect_timeout_ms", "12", [] { return http_connect_timeout_ms == 3000; }},
      {"ftp_buffer_size", "abc", [] { return ftp_buffer_size == 131072; }},
      {"facegen_zoom", "5", [] { return facegen_zoom == 1; }},
      {"facegen_zoom", "0", [] { return facegen_zoom == 0; }},
      {"dat_file_mode", "0", [] { return gs_dat_file_mode == ODFM_AUTO_BACKUP; }},
      {"dat_file_mode", "1", [] { return gs_dat_file_mode == ODFM_PLAIN_SAVE; }},
      {"online_mode", "0", [] { return online_mode == 0; }},
      {"gl_perspective_far", "750", [] { return gl_perspective_far == 7.5; }},
      {"dump_max_file_size", "17", [] { return dump_max_file_size == 1024; }},
      {"audience_vividness", "129", [] { return audience_vividness == 0 && crowd_vividness == 0; }},
      {"audience_vividness", "64", [] { return crowd_vividness == 64; }},
      {"dump_in_game_commentary_to_file", "1",
       [] { return dump_in_game_commentary && !threading_enabled; }},
      {"disable_sound", "1", [] { return sound_disabled; }},
      {"enable_quib", "0", [] { return quib_disabled; }},
      {"performance_profiler", "1", [] { return performance_profiler_mode == 0; }},  // no developer tools
      {"online_map_url", nullptr, [] { return stored("online_map_url") == ""; }},    // written back
      {"bb_cards_template_set", "  mine  ", [] { return card_template_set == "mine"; }},
      {"last_dismissed_version_string", "24.12.0", [] { return last_dismissed_version == "24.12.0"; }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + (c.value ? c.value : "(none)"));
    reset_loading_settings();
    threading_enabled = true;
    sound_disabled = quib_disabled = false;
    if (c.value) {
      ASSERT_TRUE(app_cfg_write_text(c.key, c.value));
    }
    read_loading_settings(nullptr);
    EXPECT_TRUE(c.check());
    if (c.value)
      config_files.app.write(config_files.app_folder, c.key, "");
  }
}

TEST_F(SettingsTest, FeatureSwitchesAlreadyOffSkipTheirKeys)
{
  ASSERT_TRUE(app_cfg_write_text("disable_3d", "1"));
  read_loading_settings(nullptr);
  EXPECT_TRUE(gs_disable_3d);
  // Already off by the command line: the key is not what turns it off, and
  // the command line's notice is logged.
  reset_trace_state();
  trace_stream = nullptr;
  gs_trace_mode = true;  // keeps the lines (and shows the notices as boxes)
  gs_disable_3d = true;
  faces_disabled = true;
  read_loading_settings(nullptr);
  const std::string trace = get_pending_trace_text().c_str();
  EXPECT_NE(trace.find("3D features disabled due to command line parameter 'no3d'!"), std::string::npos);
  EXPECT_NE(trace.find("due to command line parameter 'nofacegen'!"), std::string::npos);
  EXPECT_EQ(trace.find("disable_3d is set to '1'"), std::string::npos);
  gs_trace_mode = false;
}

TEST_F(SettingsTest, NewsKeysWriteBackAndServerModeOverridesThem)
{
  struct CASE {
    bool server;
    const char* gamma;  // null: key missing
    bool news, review;
    float gamma_value;
    const char* gamma_stored;
  };
  const CASE cases[] = {
      {false, nullptr, true, false, 4.0f, "4.00"},  // missing: written back with two decimals
      {false, "5.5", true, false, 4.0f, "5.5"},     // refused, not rewritten
      {false, "abc", true, false, 4.0f, "abc"},
      {false, "2.5", true, false, 2.5f, "2.5"},
      {true, nullptr, false, true, 4.0f, "4.00"},   // server mode: news off, never asked
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.gamma ? c.gamma : "(none)");
    APP_TEST_HOME h;
    ASSERT_TRUE(run_startup(h));
    if (c.gamma) {
      ASSERT_TRUE(app_cfg_write_text("facegen_gamma_lut", c.gamma));
    }
    ASSERT_TRUE(app_cfg_write_text("load_news_from_server", "1"));
    server_mode = c.server;
    read_news_settings();
    EXPECT_EQ(load_news_from_server, c.news);
    EXPECT_EQ(asked_for_user_review, c.review);
    EXPECT_FLOAT_EQ(facegen_gamma_lut, c.gamma_value);
    EXPECT_EQ(stored("facegen_gamma_lut"), c.gamma_stored);
    EXPECT_EQ(stored("asked_for_user_review"), "0");  // missing keys take the value read
    server_mode = false;
  }
}

TEST_F(SettingsTest, OnlineLoginIsReadByCharacterPositions)
{
  struct CASE {
    const char* plain;
    bool ok;
    const char* account;
    const char* password;
    bool second, remember;
  };
  const CASE cases[] = {
      // "1", padding 3 "abc", account 4, password 6, flags, then padding.
      {"103abc040610userpasswdXYZ", true, "user", "passwd", true, false},
      {"101x040001userXX", true, "user", "", false, true},  // "00": no password even with the flag
      {"105abcde0203", false, "", "", false, false},          // cut short
      {"1xx", false, "", "", false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.plain);
    ONLINE_LOGIN login;
    EXPECT_EQ(parse_online_settings(c.plain, &login), c.ok);
    EXPECT_STREQ(login.account.c_str(), c.account);
    EXPECT_STREQ(login.password.c_str(), c.password);
    EXPECT_EQ(login.second_flag, c.second);
    EXPECT_EQ(login.remember_password, c.remember);
  }
  // The stored value is the scrambled text.
  RUFT_STRING value("103abc040610userpasswdXYZ");
  value.scramble();
  ASSERT_TRUE(app_cfg_write_text("online_settings", value.c_str()));
  read_online_settings();
  EXPECT_STREQ(online_login.account.c_str(), "user");
  EXPECT_STREQ(online_login.password.c_str(), "passwd");
}

}  // namespace
