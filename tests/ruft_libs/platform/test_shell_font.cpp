// FONT_SYSTEM start and stop.
#include <gtest/gtest.h>

#include "font_system.h"

namespace {

TEST(FontSystem, StartsOnceAndStopsOnce)
{
  EXPECT_FALSE(FONT_SYSTEM::is_ready());
  FONT_SYSTEM::shutdown();  // not started: nothing happens
  EXPECT_FALSE(FONT_SYSTEM::is_ready());

  FONT_SYSTEM::init();
  EXPECT_TRUE(FONT_SYSTEM::is_ready());
  EXPECT_TRUE(FONT_SYSTEM::is_initialised());
  FONT_SYSTEM::init();  // a second start changes nothing
  EXPECT_TRUE(FONT_SYSTEM::is_ready());

  FONT_SYSTEM::shutdown();
  EXPECT_FALSE(FONT_SYSTEM::is_ready());
  EXPECT_EQ(FONT_SYSTEM::get_fonts_used(), 0);  // no font held glyph memory
  EXPECT_EQ(FONT_SYSTEM::get_total_memory(), 0u);

  // It can start again after a stop.
  FONT_SYSTEM::init();
  EXPECT_TRUE(FONT_SYSTEM::is_ready());
  FONT_SYSTEM::shutdown();
}

}  // namespace
