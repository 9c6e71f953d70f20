// Screen background: the grey fill, team and league pictures found under
// their three name forms, scaled to cover the screen and cached, the tint of
// a style set, and the notch rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../ruft_libs/platform/support/wm_test_support.h"
#include "folder.h"
#include "global_objects.h"
#include "screen_background.h"

using namespace wm_test;

namespace {

TEST(ScreenBackground, PicturesAreScaledToCoverTheScreen)
{
  struct CASE {
    int sw, sh, pw, ph, w, h;
  } cases[] = {
      {1440, 900, 1000, 500, 1440, 720},   // aspect 1.6: full width
      {1280, 1024, 1000, 500, 2048, 1024}, // narrower: full height
      {1920, 1080, 1000, 501, 1920, 962},  // rounded to the nearest
      {200, 150, 50, 100, 75, 150},
  };
  for (const CASE& c : cases) {
    int w = 0, h = 0;
    background_cover_size(c.sw, c.sh, c.pw, c.ph, &w, &h);
    EXPECT_EQ(w, c.w) << c.sw << "x" << c.sh;
    EXPECT_EQ(h, c.h) << c.sw << "x" << c.sh;
  }
}

TEST(ScreenBackground, NotchRule)
{
  struct CASE {
    int32 setting;
    int width;
    bool adjust;
  } cases[] = {{-1, 2436, true}, {-1, 2560, false}, {7, 1792, true}, {0, 2436, false},
               {1, 1024, true},  {-1, 2778, true},  {-1, 0, false}};
  for (const CASE& c : cases)
    EXPECT_EQ(notch_adjust_for(c.setting, c.width), c.adjust) << c.setting << " " << c.width;
}

// The background services draw into a screen image of their own here.
IMAGE test_screen;
FOLDER pictures;
bool open_game = true;
RUFT_STRING team_name, league_name;
int skin_redraws = 0;

IMAGE* get_screen() { return &test_screen; }
bool is_game_open() { return open_game; }
const FOLDER* get_pictures() { return &pictures; }
bool team_background(int id, RUFT_STRING* name)
{
  if (id != 1)
    return false;
  *name = team_name;
  return true;
}
bool league_background(int id, RUFT_STRING* name)
{
  if (id != 2)
    return false;
  *name = league_name;
  return true;
}
void draw_skin(bool force)
{
  EXPECT_FALSE(force);
  ++skin_redraws;
}

class Background : public ::testing::Test {
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/varo_background_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    ASSERT_TRUE(pictures.set_path(pattern));
    test_screen.setup(64, 40);
    const colour black = 0xFF000000u;
    test_screen.clear(&black, true);
    screen_background_hooks.screen_image = get_screen;
    screen_background_hooks.game_open = is_game_open;
    screen_background_hooks.picture_folder = get_pictures;
    screen_background_hooks.team_background = team_background;
    screen_background_hooks.league_background = league_background;
    screen_background_hooks.draw_app_background = draw_skin;
    open_game = true;
    skin_redraws = 0;
    background_replaced = false;
    current_background_name.clear();
    clear_background_caches();
  }
  void TearDown() override
  {
    screen_background_hooks = SCREEN_BACKGROUND_HOOKS();
    clear_background_caches();
    std::system(("rm -rf '" + home + "'").c_str());
  }
  // A picture w x h of one colour (red in the lowest byte).
  void write_picture(const char* name, int w, int h, colour c)
  {
    IMAGE picture;
    picture.setup(int16(w), int16(h));
    picture.clear(&c, true);
    ASSERT_TRUE(picture.save_png_file(&pictures, name));
  }
  std::string home;
};

TEST_F(Background, GreyFillReplacesTheSkinBackground)
{
  current_background_name.set("old.png");
  clear_screen_background();
  EXPECT_EQ(test_screen.get_pixel(0, 0), 0xFF808080u);
  EXPECT_EQ(test_screen.get_pixel(63, 39), 0xFF808080u);
  EXPECT_TRUE(background_replaced);
  EXPECT_TRUE(current_background_name.is_empty());
}

TEST_F(Background, TeamPictureIsFoundUnderItsLowerCaseUnderscoredName)
{
  write_picture("home_field.png", 100, 50, 0xFF0000FFu);
  team_name.set("Home Field.png");
  show_background_image(1, 0);
  EXPECT_EQ(test_screen.get_pixel(10, 10), 0xFF0000FFu);
  EXPECT_TRUE(background_replaced);
  EXPECT_STREQ(current_background_name.c_str(), "Home Field.png");
  EXPECT_EQ(skin_redraws, 0);

  // Cached: shown again after the file is gone.
  ASSERT_TRUE(pictures.delete_file("home_field.png"));
  const colour black = 0xFF000000u;
  test_screen.clear(&black, true);
  background_replaced = false;
  show_background_image(1, 0);
  EXPECT_EQ(test_screen.get_pixel(10, 10), 0xFF0000FFu);
  EXPECT_FALSE(background_replaced);  // the cached path leaves the flag alone

  // A league picture when the team has a league beside it; a missing
  // picture falls back to the skin.
  write_picture("league.png", 64, 40, 0xFF00FF00u);
  league_name.set("league.png");
  show_background_image(1, 2);
  EXPECT_EQ(test_screen.get_pixel(10, 10), 0xFF00FF00u);
  league_name.set("missing.png");
  show_background_image(0, 2);
  EXPECT_EQ(skin_redraws, 1);
}

TEST_F(Background, NothingToShowOnlyMarksTheScreenReplaced)
{
  show_background_image(0, 0);
  EXPECT_TRUE(background_replaced);
  EXPECT_EQ(test_screen.get_pixel(5, 5), 0xFF000000u);

  background_replaced = false;
  team_name.set("");
  show_background_image(1, 0);  // a team without a picture: nothing
  EXPECT_FALSE(background_replaced);

  open_game = false;
  show_background_image(0, 0);
  EXPECT_FALSE(background_replaced);
}

}  // namespace
