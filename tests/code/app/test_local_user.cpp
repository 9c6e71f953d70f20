// LOCAL_USER: the stored form of the user's settings record.
#include <gtest/gtest.h>

#include <string>

#include "../model/support/record_io_support.h"
#include "local_user.h"

namespace {

// Version 1: int16 1, name "Ann" (int32 length 3 and its bytes), nation 7,
// language 2, font set 1 (int16), thread count 4, agreement accepted (byte 1).
const std::string stored_v1("\x01\x00"
                            "\x03\x00\x00\x00" "Ann"
                            "\x07\x00\x00\x00"
                            "\x02\x00\x00\x00"
                            "\x01\x00"
                            "\x04\x00\x00\x00"
                            "\x01",
                            24);

}  // namespace

TEST(LocalUser, StoredFormReadsAndWritesTheSameBytes)
{
  MEMORY_DEVICE device(stored_v1);
  LOCAL_USER user;
  ASSERT_TRUE(user.get_from_data_device(&device));
  EXPECT_EQ(device.pos, static_cast<int64>(stored_v1.size()));
  EXPECT_STREQ(user.user_name.c_str(), "Ann");
  EXPECT_EQ(user.nation, 7);
  EXPECT_EQ(user.language, 2);
  EXPECT_EQ(user.font_set, 1);
  EXPECT_EQ(user.thread_count, 4);
  EXPECT_TRUE(user.eula_accepted);
  EXPECT_EQ(bytes_of(user), stored_v1);
}

TEST(LocalUser, DamagedFormFailsAndKeepsTheSettings)
{
  // Every cut-short input and a version of 0 fail without touching the record.
  std::string version_0 = stored_v1;
  version_0[0] = 0;
  std::string inputs[] = {version_0, stored_v1.substr(0, 1), stored_v1.substr(0, 9),
                          stored_v1.substr(0, 23)};
  for (const std::string& input : inputs) {
    MEMORY_DEVICE device(input);
    LOCAL_USER user;
    user.nation = 99;
    EXPECT_FALSE(user.get_from_data_device(&device)) << input.size();
    EXPECT_TRUE(device.has_error()) << input.size();
    EXPECT_EQ(user.nation, 99) << input.size();
    EXPECT_STREQ(user.user_name.c_str(), "") << input.size();
  }
}
