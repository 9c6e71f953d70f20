// The command-line keys of start-up: per-argument keys, whole-line switches
// and the saved-league request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_settings.h"
#include "command_line_keys.h"
#include "thread_pool.h"
#include "trace_log.h"

namespace {

RUFT_STRING run_keys(std::vector<std::string> args)
{
  reset_app_settings();
  gs_trace_mode = false;
  threading_enabled = true;
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  RUFT_STRING joined = handle_argument_keys((int)argv.size(), argv.data());
  handle_command_line_switches(joined);
  return joined;
}

TEST(CommandLineKeys, ArgumentsSetTheirSettings)
{
  struct CASE {
    std::vector<std::string> args;
    std::function<bool()> holds;
    const char* what;
  };
  const CASE cases[] = {
      {{"ftp_trace_mode"}, [] { return gs_ftp_trace_mode && !gs_trace_mode; }, "ftp trace only"},
      {{"TRACE_MODE"}, [] { return gs_trace_mode && !gs_ftp_trace_mode; }, "trace mode, any case"},
      {{"storylinetracemode"}, [] { return gs_sl_trace_mode && !gs_trace_mode; }, "storyline trace"},
      {{"debug_chilkat_off"}, [] { return kit_debug_level == 0; }, "kit debug off"},
      {{"debug_chilkat_verbose"}, [] { return kit_debug_level == 2; }, "kit debug verbose"},
      {{"debug_chilkat"}, [] { return kit_debug_level == 1; }, "kit debug on"},
      {{"path_user_data=\"/a b/c\""}, [] { return path_user_data == "/a b/c"; }, "quoted path"},
      {{"xpath_user_data=/a"}, [] { return path_user_data.is_empty(); }, "key not at the start"},
      {{"path_cust_data= /x "}, [] { return path_cust_data == " /x "; }, "value not trimmed"},
      {{"build_skin=dark"}, [] { return skin_to_rebuild == "dark"; }, "skin to rebuild"},
      {{"/p/trace_mode/League.varo24lg"},
       [] { return request_load_game == "League.lg" && !gs_trace_mode; }, "league document wins"},
      {{"\"/Users/x/Leagues/My League.varo24lg\""},
       [] { return request_load_game == "My League.lg"; }, "league document name"},
      {{"x-opengl_mode=3"},
       [] { return opengl_mode == EGLM_USE_OPENGL_ONLY_WHEN_NEEDED && block_opengl_mode; },
       "opengl mode anywhere"},
      {{"do_not_use_opengl"}, [] { return opengl_mode == EGLM_DO_NOT_USE_OPENGL; }, "no opengl"},
      {{"no_text_db_in_new_database"}, [] { return !use_sql_db_in_newly_created_databases; }, "text db"},
      {{"debug_names_and_all_pictures"},
       [] { return gs_debug_names_and_pictures && gs_debug_names_and_all_pictures; }, "names"},
      {{"obups2"}, [] { return online_backend_use_development_server && !online_backend_use_preview_server; },
       "development server"},
      {{"/home/nothread/game"}, [] { return !threading_enabled; }, "nothread inside a path"},
      {{"noupdates", "no3d"}, [] { return updates_disabled && gs_disable_3d; }, "two switches"},
      {{"enable_all_languages"},
       [] { return language_japanese_available && language_chinese_available && language_spanish_available; },
       "all languages"},
      {{"dump_in_game_commentary_to_file"}, [] { return dump_in_game_commentary && !threading_enabled; },
       "commentary dump"},
      {{"continue_current_league"}, [] { return continue_current_game && request_load_game.is_empty(); },
       "continue"},
      {{"load_league=Test.lg", "extra", "words"}, [] { return request_load_game == "Test.lg"; }, "load league"},
      {{"load_league=Test"}, [] { return request_load_game.is_empty(); }, "no .lg, no request"},
      {{"load_game=Old.kx.lg"}, [] { return request_load_game == "Old.kx.lg"; }, "stored as it is"},
      {{"debugfacegen"}, [] { return facegen_debug; }, "facegen debug"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    run_keys(c.args);
    EXPECT_TRUE(c.holds());
  }
}

TEST(CommandLineKeys, JoinedLineSkipsEmptyArgumentsAndAnEmptyLineAppliesNothing)
{
  EXPECT_EQ(std::string(run_keys({"a", "", "b c"}).c_str()), "a b c");
  facegen_debug = true;
  handle_command_line_switches(RUFT_STRING(""));
  EXPECT_FALSE(facegen_debug);  // cleared in every case
  EXPECT_TRUE(run_keys({}).is_empty());
}

TEST(CommandLineKeys, SetRequestLoadGame)
{
  const struct {
    const char* name;
    const char* stored;
  } cases[] = {{"Cards.kx", ""}, {"CARDS.KX", ""}, {"History", "History.lg"},
               {"History.LG", "History.LG"}, {"", ""}, {nullptr, ""}, {"lg", "lg.lg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    reset_app_settings();
    continue_current_game = true;
    EXPECT_STREQ(set_request_load_game(c.name).c_str(), c.stored);
    // Any non-empty name ends the continue request.
    EXPECT_EQ(continue_current_game, !(c.name && *c.name));
  }
}

}  // namespace
