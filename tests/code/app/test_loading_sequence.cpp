// The loading sequence: its run after start-up, the keep-alive tick and the
// loading animation, the skin choice, the check_xml_file and build_skin
// start-up keys and the fatal stops of a missing or broken loading picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "back_buffer.h"
#include "app_monitor.h"
#include "basic_game_data.h"
#include "database.h"
#include "global_objects.h"
#include "server_news.h"
#include "support/app_test_support.h"
#include "wm/wm_animation.h"
#include "wm/wm_dialog.h"
#include "xml_test_parser.h"

using namespace app_test;

namespace {

class LoadingTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    set_fatal_startup_hooks(nullptr);
    reset_loading_sequence();
    server_mode = false;
  }
  // Start-up in server mode, then the sequence as a windowed run sees it
  // (no window here: the animation has no back buffer to draw on).
  bool start_and_load(APP_TEST_HOME& h, std::vector<std::string> args = {})
  {
    if (!run_startup(h, args))
      return false;
    server_mode = false;
    logo_displaying();
    return loading_sequence_completed();
  }
  APP_TEST_HOME home;
};

int read_key(const APP_TEST_HOME& h, const char* key)
{
  CONFIG_FILE cfg(false);
  cfg.set_file(APP_CFG_NAME, false);
  FOLDER folder;
  int value = -1;
  return folder.set_path(h.prefs().c_str()) && cfg.read_number(folder, key, value) ? value : -1;
}

std::string read_text_key(const APP_TEST_HOME& h, const char* key)
{
  CONFIG_FILE cfg(false);
  cfg.set_file(APP_CFG_NAME, false);
  FOLDER folder;
  char buffer[CONFIG_VALUE_MAX + 1] = {};
  return folder.set_path(h.prefs().c_str()) && cfg.read(folder, key, buffer) ? buffer : "<missing>";
}

// A skin loader that loads the names it is given and records every attempt.
std::vector<std::string> skin_attempts;
std::vector<std::string> loadable_skins;
bool fake_skin_loader(const char* name, bool rebuild, const char*, const char*, SKIN_PROGRESS_CALLBACK,
                      WM_SCREEN_OBJECT*)
{
  skin_attempts.push_back(std::string(rebuild ? "rebuild " : "") + name);
  for (const auto& s : loadable_skins)
    if (s == name)
      return true;
  return false;
}

TEST_F(LoadingTest, RunsToTheEndAndMarksTheStartAsCompleted)
{
  home.add_loading_picture();
  home.add_skin("varo dark");
  ASSERT_TRUE(start_and_load(home, {"trace_mode"}));
  EXPECT_TRUE(capture().stops.empty()) << first_stop();
  EXPECT_EQ(read_key(home, "crashed_on_startup"), 0);
  // The skin of the program data, written back as the current one.
  EXPECT_EQ(std::string(get_loaded_skin_name()), "varo dark");
  EXPECT_EQ(read_text_key(home, "CURRENT_SKIN"), "varo dark");
  // Version keys, news keys written back, the animation gone again.
  EXPECT_EQ(read_key(home, "version_major"), 24);
  EXPECT_EQ(read_key(home, "version_minor"), 11);
  EXPECT_EQ(read_key(home, "version_build"), 85);
  EXPECT_EQ(read_key(home, "load_news_from_server"), 1);
  EXPECT_EQ(read_text_key(home, "facegen_gamma_lut"), "4.00");
  EXPECT_EQ(loading_animation, nullptr);
  EXPECT_EQ(league_file_count, LEAGUE_FILE_COUNT);
  EXPECT_NE(current_database, nullptr);
  ASSERT_NE(app_monitor_state.rich_presence, nullptr);
  EXPECT_STREQ(app_monitor_state.rich_presence->details.c_str(), "Playing VARO");
  EXPECT_TRUE(app_monitor_state.rich_presence->changed);
  // Without a window OpenGL is not there: 3D and faces are off for the run.
  EXPECT_FALSE(opengl_ready);
  EXPECT_TRUE(gs_disable_3d);
  // The dialog backdrop follows the preference (0: darken).
  EXPECT_TRUE(WM_DIALOG::backdrop_darken);
  EXPECT_FALSE(WM_DIALOG::backdrop_grey || WM_DIALOG::backdrop_blur);
}

TEST_F(LoadingTest, ServerModeMakesNoAnimationAndLoadsNoSkin)
{
  ASSERT_TRUE(run_startup(home));  // no loading picture, no skin: not needed
  logo_displaying();
  EXPECT_TRUE(loading_sequence_completed());
  EXPECT_TRUE(capture().stops.empty()) << first_stop();
  EXPECT_TRUE(std::string(get_loaded_skin_name()).empty());
  EXPECT_EQ(loading_animation, nullptr);
  EXPECT_GT(loading_callback_calls, 0u);  // the ticks still count and pump events
  EXPECT_EQ(loading_callback_blits, 0u);
  EXPECT_TRUE(sound_disabled);
  EXPECT_FALSE(load_news_from_server);
  EXPECT_TRUE(asked_for_user_review);
}

// The news steps run when news or usage tracking is on, in their order.
std::vector<std::string> news_calls;
SERVER_NEWS_STEPS recording_news_steps()
{
  SERVER_NEWS_STEPS s;
  s.read_usage = [] { news_calls.push_back("usage"); };
  s.load_stored_news = [] { news_calls.push_back("stored"); };
  s.create_request = [] {
    news_calls.push_back("create");
    return true;
  };
  s.read_install_key = [] { news_calls.push_back("key"); };
  s.send_request = [] { news_calls.push_back("send"); };
  s.collect_answer = [] { news_calls.push_back("collect"); };
  s.close_request = [] { news_calls.push_back("close"); };
  return s;
}

TEST_F(LoadingTest, NewsStepsRunOnlyWithNewsOrUsageTracking)
{
  const struct {
    const char* news;
    const char* tracker;
    std::vector<std::string> calls;
  } cases[] = {
      {"1", "0", {"usage", "stored", "create", "key", "send", "collect", "close"}},
      {"0", "1", {"usage", "stored", "create", "key", "send", "collect", "close"}},
      {"0", "0", {"usage", "stored", "key"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.news) + c.tracker);
    APP_TEST_HOME h;
    h.add_loading_picture();
    ASSERT_TRUE(run_startup(h));
    app_cfg_write_text("load_news_from_server", c.news);
    app_cfg_write_text("confirmed_usage_tracker", c.tracker);
    const SERVER_NEWS_STEPS steps = recording_news_steps();
    set_server_news_steps(&steps);
    news_calls.clear();
    server_mode = false;  // news are off in server mode
    set_gui_skin_loader(fake_skin_loader);
    loadable_skins = {"varo dark"};
    make_dirs(h.app_data + "/skins/varo dark");
    logo_displaying();
    EXPECT_TRUE(loading_sequence_completed());
    EXPECT_EQ(news_calls, c.calls);
    reset_loading_sequence();
  }
}

// Fatal stops of the loading picture and of the skin step.
TEST_F(LoadingTest, FatalStopsOfTheLoadingPictureAndTheSkins)
{
  struct CASE {
    const char* name;
    std::function<void(APP_TEST_HOME&)> prepare;
    std::string message;
  };
  const std::string picture = "APP_FRAMEWORK::logo_displaying - Failed to load loading animation image. "
                              "Please reinstall VARO.";
  const CASE cases[] = {
      {"no loading picture", [](APP_TEST_HOME& h) { h.add_skin("varo dark"); }, picture},
      {"corrupt loading picture",
       [](APP_TEST_HOME& h) {
         h.add_skin("varo dark");
         write_file(h.app_data + "/loading.png", "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDRbroken");
       },
       picture},
      {"no skin loads",
       [](APP_TEST_HOME& h) {
         h.add_loading_picture();
         make_dirs(h.app_data + "/skins/empty one");
       },
       "APP_FRAMEWORK::startup - unable to load any skin"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    APP_TEST_HOME h;
    c.prepare(h);
    EXPECT_FALSE(start_and_load(h));
    ASSERT_EQ(capture().stops.size(), 1u);
    EXPECT_EQ(capture().stops[0], c.message);
    EXPECT_EQ(read_key(h, "crashed_on_startup"), 1);  // the next start sees the failure
    EXPECT_EQ(loading_animation, nullptr);
    reset_loading_sequence();
  }
}

// CURRENT_SKIN first, then "varo dark", then every skin folder in
// alphabetical order; the first that loads is written back.
TEST_F(LoadingTest, SkinChoiceFallsBackInItsOrder)
{
  struct CASE {
    const char* name;
    const char* current_skin;
    std::vector<std::string> loadable;
    std::vector<std::string> attempts;
    std::string chosen;
  };
  const CASE cases[] = {
      {"configured skin loads", "zeta", {"zeta"}, {"zeta"}, "zeta"},
      {"configured skin missing", "gone", {"varo dark"}, {"gone", "varo dark"}, "varo dark"},
      {"empty setting", "", {"varo dark"}, {"varo dark"}, "varo dark"},
      {"alphabetical fallback", "gone", {"beta", "zeta"}, {"gone", "varo dark", "alpha", "beta"}, "beta"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    APP_TEST_HOME h;
    h.add_loading_picture();
    for (const char* skin : {"zeta", "alpha", "varo dark", "beta"})
      make_dirs(h.app_data + "/skins/" + skin);
    ASSERT_TRUE(run_startup(h));
    app_cfg_write_text("CURRENT_SKIN", c.current_skin);
    server_mode = false;
    skin_attempts.clear();
    loadable_skins = c.loadable;
    set_gui_skin_loader(fake_skin_loader);
    ASSERT_TRUE(create_loading_animation());
    EXPECT_TRUE(choose_and_load_skin());
    EXPECT_EQ(skin_attempts, c.attempts);
    EXPECT_EQ(std::string(get_loaded_skin_name()), c.chosen);
    EXPECT_EQ(read_text_key(h, "CURRENT_SKIN"), c.chosen);
    reset_loading_sequence();
  }
}

TEST_F(LoadingTest, CheckXmlFileKeyParsesTheFileAndEndsTheProgramAfterLoading)
{
  const std::string folder = home.root + "/xml/";
  make_dirs(folder);
  write_file(folder + "good.xml", "<?xml version=\"1.0\"?><A><B x=\"1\"/></A>");
  write_file(folder + "bad.xml", "<?xml version=\"1.0\"?>\n<A>\n<B></A>\n");
  struct CASE {
    std::string path;
    std::string message;  // empty: success
  };
  const CASE cases[] = {
      {folder + "good.xml", ""},
      {home.root + "/nowhere/a.xml", "Unable to open folder " + home.root + "/nowhere/"},
      {folder + "missing.xml", "XML file not found"},
      {folder + "bad.xml", "Unable to read XML file " + folder + "bad.xml - mismatched tag at line 3: "},
  };
  ASSERT_TRUE(run_startup(home));
  APP_FRAMEWORK app(0, nullptr);
  application = &app;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.path);
    capture() = FATAL_CAPTURE{};
    app.forced_shutdown = 0;
    check_xml_file.set(c.path.c_str());
    const bool ok = run_check_xml_file_option();
    EXPECT_EQ(ok, c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(capture().stops.empty());
      EXPECT_EQ(app.forced_shutdown, 1);
      EXPECT_TRUE(check_xml_file.is_empty());
      EXPECT_EQ(app.monitor(), 0);  // the next frame ends the program
    } else {
      ASSERT_EQ(capture().stops.size(), 1u);
      EXPECT_EQ(capture().stops[0].substr(0, c.message.size()), c.message);
      EXPECT_EQ(app.forced_shutdown, 0);
    }
  }
  application = nullptr;
}

TEST_F(LoadingTest, XmlTestParserKeepsTheErrorText)
{
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"<a><b/></a>", ""},
      {"<a>\n<b>\n</a>", "mismatched tag at line 3: "},
      {"<a x=1/>", "not well-formed (invalid token) at line 1: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    XML_TEST_PARSER parser;
    parser.parse_buffer(c.text, (int32)std::strlen(c.text));
    EXPECT_EQ(std::string(parser.error_text.c_str()).substr(0, std::strlen(c.error)), c.error);
    EXPECT_EQ(parser.error_text.is_empty(), c.error[0] == 0);
  }
}

TEST_F(LoadingTest, BuildSkinKeyRebuildsTheNamedSkinOrStops)
{
  struct CASE {
    const char* name;
    const char* skin;
    bool loadable;
    std::string message;
  };
  const CASE cases[] = {
      {"rebuilt", "alpha", true, ""},
      {"no such skin folder", "nothing", true,
       "build_skin parameter provided, but the skin folder could not be found..."},
      {"rebuild fails", "alpha", false, "build_skin parameter provided, but could not rebuild the skin..."},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    APP_TEST_HOME h;
    make_dirs(h.app_data + "/skins/alpha");
    write_file(h.app_data + "/skins/alpha/skin.bin", "old cache");
    ASSERT_TRUE(run_startup(h));
    APP_FRAMEWORK app(0, nullptr);
    application = &app;
    skin_attempts.clear();
    loadable_skins = c.loadable ? std::vector<std::string>{c.skin} : std::vector<std::string>{};
    set_gui_skin_loader(fake_skin_loader);
    skin_to_rebuild.set(c.skin);
    EXPECT_EQ(run_build_skin_option(), c.message.empty());
    if (c.message.empty()) {
      EXPECT_EQ(skin_attempts, std::vector<std::string>{"rebuild alpha"});
      EXPECT_FALSE(exists(h.app_data + "/skins/alpha/skin.bin"));
      EXPECT_EQ(read_text_key(h, "CURRENT_SKIN"), "alpha");
      EXPECT_EQ(app.forced_shutdown, 1);
    } else {
      ASSERT_EQ(capture().stops.size(), 1u);
      EXPECT_EQ(capture().stops[0], c.message);
    }
    application = nullptr;
    reset_loading_sequence();
  }
}

// The keep-alive tick on a back buffer without a window.
class COUNTING_OBJECT : public WM_SCREEN_OBJECT {
public:
  COUNTING_OBJECT() : WM_SCREEN_OBJECT(true, nullptr, nullptr, nullptr)
  {
    x = 10, y = 5, width = 4, height = 3;
  }
  int animate(bool) override { return 1; }
  void render() override
  {
    const ::colour red = 0xFF0000FFu;
    if (IMAGE* bb = get_back_buffer(0))
      bb->fill_rect(x, y, (int16)(x + width - 1), (int16)(y + height - 1), &red, false);
  }
};

TEST_F(LoadingTest, KeepAliveTickDrawsOnlyWhenTheAnimationIsEnabled)
{
  set_async_blit(false);  // nobody takes a handed-over frame without a window
  resize_back_buffer(64, 32);
  COUNTING_OBJECT object;
  const struct {
    bool server, disabled;
    uint32 blits;
    bool drawn;
  } cases[] = {{false, false, 1, true}, {false, true, 0, false}, {true, false, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.server) + std::to_string(c.disabled));
    const ::colour black = 0xFF000000u;
    get_back_buffer(0)->clear(&black, true);
    server_mode = c.server;
    startup_animation_disabled = c.disabled;
    loading_callback_calls = loading_callback_blits = 0;
    EXPECT_EQ(loading_skin_callback(&object), 0);
    EXPECT_EQ(loading_callback_calls, 1u);
    EXPECT_EQ(loading_callback_blits, c.blits);
    EXPECT_EQ(get_back_buffer(0)->get_pixel(11, 6) == 0xFF0000FFu, c.drawn);
  }
  // The counters stop at their largest value.
  loading_callback_calls = 0xFFFFFFFFu;
  loading_skin_callback(nullptr);
  EXPECT_EQ(loading_callback_calls, 0xFFFFFFFFu);
  startup_animation_disabled = false;
  delete_back_buffer();
}

TEST_F(LoadingTest, LoadingAnimationIsTheLoadingPictureCutIntoTenFrames)
{
  home.add_loading_picture();
  ASSERT_TRUE(run_startup(home));
  set_async_blit(false);
  resize_back_buffer(1280, 720);
  ASSERT_TRUE(create_loading_animation());
  ASSERT_NE(loading_animation, nullptr);
  EXPECT_EQ(loading_animation->animation->get_frame_count(), LOADING_FRAME_COUNT);
  EXPECT_EQ(loading_animation->x, 1280 / 2 + 100);
  EXPECT_EQ(loading_animation->y, 70);
  EXPECT_EQ(loading_animation->width * 10, loading_image.get_width());
  EXPECT_EQ(loading_animation->animation->get_end_time(0), LOADING_FRAME_TIME);
  delete_loading_animation();
  delete_back_buffer();
}

}  // namespace
