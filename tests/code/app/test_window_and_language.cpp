// Window sizes, the background and logo layout, the window-size handler,
// the language choice and the font folder.
#include <gtest/gtest.h>

#include "app_language.h"
#include "support/app_test_support.h"
#include "window_setup.h"

using namespace app_test;

namespace {

TEST(WindowSetup, WindowSizeCodes)
{
  const struct {
    int code, dw, dh, udf_w, udf_h, w, h;
  } cases[] = {
      {97, 2560, 1440, 1280, 768, 1920, 1080}, {97, 1366, 768, 1280, 768, 1280, 768},
      {97, 1920, 1080, 1280, 768, 1920, 1080}, {97, 1700, 1050, 1280, 768, 1680, 1000},
      {97, 1024, 600, 1280, 768, 1024, 600},   {98, 0, 0, 999, 700, 1024, 700},
      {98, 0, 0, 1500, 679, 1500, 768},        {98, 0, 0, 2000, 1200, 2000, 1200},
      {13, 0, 0, 0, 0, 1920, 1080},            {3, 0, 0, 0, 0, 1024, 720},
      {50, 0, 0, 0, 0, 1280, 768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    int w = 0, h = 0;
    get_window_size_for_code(c.code, c.dw, c.dh, c.udf_w, c.udf_h, &w, &h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(WindowSetup, OpenWindowRecordFollowsTheSettings)
{
  reset_app_settings();
  desktop_width = 1920;
  desktop_height = 1080;
  OPEN_WINDOW_SETTINGS s;
  fill_open_window_settings(&s);
  EXPECT_STREQ(s.title.c_str(), "VARO Vavuderu 24");
  EXPECT_EQ(s.width, 1920);
  EXPECT_EQ(s.height, 1080);
  EXPECT_EQ(s.mode, 0);
  window_size = 99;  // as large as the system allows, windowed
  fill_open_window_settings(&s);
  EXPECT_EQ(s.width, -1);
  EXPECT_EQ(s.mode, 0);
  window_size = 5;
  full_screen = true;
  fill_open_window_settings(&s);
  EXPECT_EQ(s.width, -1);
  EXPECT_EQ(s.mode, OWS_MODE_FULL_SCREEN);
}

TEST(WindowSetup, BackgroundCoversTheScreenAndTheLogoScalesBelow1900)
{
  const struct {
    int pw, ph, sw, sh, w, h;
  } cover[] = {
      {1920, 1080, 1280, 1024, 1820, 1024},  // 1.25: as high as the screen
      {1920, 1080, 1920, 1080, 1920, 1080},  // wider: as wide as the screen
      {160, 90, 1280, 800, 1280, 720},       // 1.6 exactly counts as wide
      {3, 2, 1001, 1000, 1500, 1000},        // 1.5 x 1000 = 1500
      {2, 3, 1000, 625, 1000, 1500},
  };
  for (const auto& c : cover) {
    int w = 0, h = 0;
    get_background_cover_size(c.pw, c.ph, c.sw, c.sh, &w, &h);
    EXPECT_EQ(w, c.w) << c.sw << "x" << c.sh;
    EXPECT_EQ(h, c.h) << c.sw << "x" << c.sh;
  }
  int w = 0, h = 0;
  get_logo_size(480, 240, 1900, &w, &h);
  EXPECT_EQ(w, 480);
  get_logo_size(480, 240, 1899, &w, &h);
  EXPECT_EQ(w, 474);  // int(480 * 1899 / 1920.0)
  EXPECT_EQ(h, 237);
}

TEST(WindowSetup, ResizeHandlerRefusesSmallSizesAndStoresTheUsersSize)
{
  APP_TEST_HOME home;
  ASSERT_TRUE(run_startup(home));
  const struct {
    int w, h, maximised;
    bool accepted;
    int code;
  } cases[] = {{1000, 800, 0, false, 97}, {1024, 699, 0, false, 97}, {1400, 900, 0, true, 98},
               {1600, 1000, 1, true, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    EXPECT_EQ(on_window_resized(nullptr, c.w, c.h, c.maximised), c.accepted);
    int stored = -1;
    config_files.app.set_file(APP_CFG_NAME, true);
    config_files.app.read_number(config_files.app_folder, "WINDOW_SIZE", stored);
    EXPECT_EQ(stored, c.code);
    if (c.accepted) {
      config_files.app.read_number(config_files.app_folder, "WINDOW_SIZE_UDF_WIDTH", stored);
      EXPECT_EQ(stored, c.w);
      EXPECT_EQ(screen_layout_request, 0);
    }
  }
  // Size changes made while the window opens are not the user's.
  opening_window = true;
  EXPECT_TRUE(on_window_resized(nullptr, 1800, 1000, 0));
  opening_window = false;
  EXPECT_EQ(window_udf_width, 1600);
  set_fatal_startup_hooks(nullptr);
}

// Without a window there is no OpenGL version (0): every mode that would
// present with OpenGL falls back to no OpenGL and 3D off.
TEST(WindowSetup, OpenGlModeSettlesFromTheRequestAndTheDriver)
{
  const struct {
    int requested;
    bool block, disable_3d;
    int effective;
    bool disabled_after, present, pictures;
  } cases[] = {
      {EGLM_USE_DEFAULT, false, true, EGLM_DO_NOT_USE_OPENGL, true, false, false},
      {EGLM_USE_DEFAULT, false, false, EGLM_DO_NOT_USE_OPENGL, true, false, false},
      {EGLM_USE_OPENGL_ONLY_WHEN_NEEDED, true, false, EGLM_DO_NOT_USE_OPENGL, true, false, false},
      {EGLM_DO_NOT_USE_OPENGL, true, false, EGLM_DO_NOT_USE_OPENGL, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    reset_app_settings();
    opengl_mode = c.requested;
    block_opengl_mode = c.block;
    gs_disable_3d = c.disable_3d;
    set_opengl_modes();
    EXPECT_EQ(effective_opengl_mode, c.effective);
    EXPECT_EQ(gs_disable_3d, c.disabled_after);
    EXPECT_EQ(opengl_present, c.present);
    EXPECT_EQ(opengl_pictures_enabled, c.pictures);
    EXPECT_EQ(anisotropic_level, 1);
  }
}

// A driver of our own in place of the window's OpenGL context.
const char* driver_version = "";
float driver_anisotropy = 0.0f;
const char* fake_version() { return driver_version; }
float fake_anisotropy() { return driver_anisotropy; }
bool fake_usable() { return true; }

TEST(WindowSetup, DriverVersionAndAnisotropyDecideOpenGl)
{
  const struct {
    const char* version;
    float anisotropy;
    bool disabled;
    int effective, level;
  } cases[] = {
      {"1.4 Mesa", 16.0f, true, EGLM_DO_NOT_USE_OPENGL, 1},
      {"2.1 Mesa 22.3.6", 16.0f, false, EGLM_USE_OPENGL_ALL_THE_TIME, 16},
      {"4.5 (Compatibility Profile)", 1.5f, false, EGLM_USE_OPENGL_ALL_THE_TIME, 1},
      {"garbage", 8.0f, true, EGLM_DO_NOT_USE_OPENGL, 1},
  };
  OPENGL_DRIVER_PROBE probe;
  probe.version_text = fake_version;
  probe.max_anisotropy = fake_anisotropy;
  probe.usable = fake_usable;
  set_opengl_driver_probe(&probe);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    reset_app_settings();
    driver_version = c.version;
    driver_anisotropy = c.anisotropy;
    set_opengl_modes();
    EXPECT_EQ(gs_disable_3d, c.disabled);
    EXPECT_EQ(effective_opengl_mode, c.effective);
    EXPECT_EQ(anisotropic_level, c.level);
    EXPECT_EQ(anisotropic_max, c.level);
    EXPECT_EQ(opengl_present, !c.disabled);
  }
  set_opengl_driver_probe(nullptr);
  int16 major = -1, minor = -1, release = -1;
  EXPECT_TRUE(parse_gl_version_text("3.3", &major, &minor, &release));
  EXPECT_EQ(major * 100 + minor * 10 + release, 330);
  EXPECT_FALSE(parse_gl_version_text("", &major, &minor, &release));
  EXPECT_EQ(major, 0);
}

TEST(Language, ChoiceFromTheSettingsOrTheSystemLocale)
{
  const struct {
    int setting;
    const char* locale;
    bool all_languages;
    int chosen;
  } cases[] = {
      {0, "es_ES.UTF-8", false, LANGUAGE_ENGLISH}, {0, "es_ES.UTF-8", true, LANGUAGE_SPANISH},
      {0, "KR_kr.UTF-8", false, LANGUAGE_KOREAN},  {0, "ja_JP.UTF-8", true, LANGUAGE_ENGLISH},
      {0, "jp_JP.UTF-8", true, LANGUAGE_JAPANESE}, {0, nullptr, true, LANGUAGE_ENGLISH},
      {5, "C.UTF-8", false, LANGUAGE_ENGLISH},     {5, "C.UTF-8", true, LANGUAGE_CHINESE},
      {2, "es_ES.UTF-8", true, LANGUAGE_KOREAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale ? c.locale : "(none)");
    reset_app_settings();
    language_japanese_available = language_chinese_available = language_spanish_available =
        c.all_languages;
    language = c.setting;
    choose_language(c.locale);
    EXPECT_EQ(language, c.chosen);
    EXPECT_EQ(speed_unit, c.chosen == LANGUAGE_ENGLISH ? 0 : 1);
  }
}

TEST(Language, LanguageFileNames)
{
  RUFT_STRING out("old");
  get_language_file_name(nullptr, &out);
  EXPECT_TRUE(out.is_empty());
  language = LANGUAGE_KOREAN;
  get_language_file_name("hints_%s.txt", &out);
  EXPECT_STREQ(out.c_str(), "hints_korean.txt");
  language = 77;
  get_language_file_name("hints_%s_%s.txt", &out);
  EXPECT_STREQ(out.c_str(), "hints_english_%s.txt");
}

TEST(Language, SetLanguageWritesTheSpeedUnitOnlyWhenItChanges)
{
  APP_TEST_HOME home;
  ASSERT_TRUE(run_startup(home));
  const std::string cfg = home.prefs() + "/app.cfg";
  set_language(LANGUAGE_KOREAN);
  EXPECT_EQ(speed_unit, 1);
  EXPECT_NE(read_file(cfg).find("SPEED_UNIT\n\t1\n"), std::string::npos);
  // Unchanged: app.cfg is not written again.
  write_file(cfg, "SPEED_UNIT\n\t7\n");
  config_files.app.set_file(APP_CFG_NAME, true);
  set_language(LANGUAGE_SPANISH);
  EXPECT_EQ(read_file(cfg), "SPEED_UNIT\n\t7\n");
  set_language(LANGUAGE_ENGLISH);
  EXPECT_EQ(speed_unit, 0);
  set_fatal_startup_hooks(nullptr);
}

TEST(Language, FontFolderByLanguageAndFontSet)
{
  APP_TEST_HOME home;
  const struct {
    int lang, set;
    std::vector<const char*> folders;  // under fonts/
    const char* expected;              // under app_data
    int final_set;
  } cases[] = {
      {LANGUAGE_CHINESE, 5, {"font40", "chinese"}, "/fonts/font40", 40},
      {LANGUAGE_CHINESE, 5, {"chinese"}, "/fonts/chinese", 40},
      {LANGUAGE_JAPANESE, 33, {"font33"}, "/fonts/font33", 33},
      {LANGUAGE_KOREAN, 3, {}, "/fonts", 20},
      {LANGUAGE_ENGLISH, 23, {"font0"}, "/fonts/font0", 0},
      {LANGUAGE_SPANISH, 4, {"font0"}, "/fonts/font0", 4},
      {LANGUAGE_ENGLISH, 4, {"font0", "font4"}, "/fonts/font4", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string fonts = home.root + "/fonts_case";
    std::system(("rm -rf '" + fonts + "'").c_str());
    make_dirs(fonts + "/fonts");
    for (const char* f : c.folders)
      make_dirs(fonts + "/fonts/" + f);
    FOLDER data;
    ASSERT_TRUE(data.set_path(fonts.c_str()));
    register_path_alias("$MYAPPDATA", data);
    language = c.lang;
    font_set = (int16)c.set;
    ASSERT_TRUE(choose_font_folder());
    FOLDER chosen;
    ASSERT_TRUE(chosen.set("$FONTDATA", false, nullptr, false, true));
    EXPECT_EQ(std::string(chosen.get_path()), fonts + c.expected);
    EXPECT_EQ(font_set, c.final_set);
  }
}

}  // namespace
