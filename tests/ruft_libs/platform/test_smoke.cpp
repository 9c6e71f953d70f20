#include <gtest/gtest.h>
#include "ruft_types.h"

TEST(Types, Sizes) {
  EXPECT_EQ(sizeof(int16), 2u);
  EXPECT_EQ(sizeof(colour), 4u);
}
