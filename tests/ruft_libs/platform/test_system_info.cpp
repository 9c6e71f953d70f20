#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "back_buffer.h"
#include "platform_settings.h"
#include "system_info.h"

namespace {

TEST(SystemInfoNames, OsTypesAndVersions) {
  struct TYPE_CASE {
    int code;
    const char *name;
  } types[] = {{1, "Intel Linux"},     {17, "Mac OS X"},   {0x111, "Mac OS X"}, {33, "Microsoft Windows"},
               {136, "iOS"},           {2, "Unknown OS type"}};
  for (const TYPE_CASE &c : types) EXPECT_STREQ(get_os_type_name(c.code), c.name) << c.code;

  struct VERSION_CASE {
    int code;
    const char *name;
  } versions[] = {{0x0100, "32 Bit Linux"},
                  {0x0101, "64 Bit Linux"},
                  {0x1100, "Mac OS X 10.0 (Cheetah)"},
                  {0x1112, "Mac OS X 10.12 (Vesuvio)"},
                  {0x1113, "Unknown OS version"},
                  {0x1900, "Unknown Mac OS X"},
                  {0x210F, "Windows 10"},
                  {0x250A, "Windows64 Server 2013 R2"},
                  {0x8700, "Andriod"},
                  {0x885B, "iPad Pro 12.9\""},
                  {0x850E, "Unknown OS version"}};
  for (const VERSION_CASE &c : versions) EXPECT_STREQ(get_os_version_name(c.code), c.name) << c.code;
}

TEST(SystemInfoNames, MacReleaseFromKitNumber) {
  struct CASE {
    double kit;
    int system_major, system_minor;
    int major, minor, release, code;
  } cases[] = {{500, 0, 0, 10, 0, 0, 0x1100},      {577, 0, 0, 10, 0, 0, 0x1100},
               {577.1, 0, 0, 10, 1, 0, 0x1101},    {743.15, 0, 0, 10, 3, 3, 0x1103},
               {1265, 0, 0, 10, 9, 0, 0x1109},     {1265.5, 10, 12, 10, 12, 1, 0x1112},
               {1404, 10, 13, 10, 13, 1, 0x1113},  {2000, 11, 2, 11, 2, 1, 0x1900},
               {2000, 10, 14, 10, 14, 1, 0x1900}};
  for (const CASE &c : cases) {
    int major = -1, minor = -1, release = -1;
    int code = get_mac_os_version(c.kit, c.system_major, c.system_minor, 1, &major, &minor, &release);
    EXPECT_EQ(code, c.code) << c.kit;
    EXPECT_EQ(major, c.major) << c.kit;
    EXPECT_EQ(minor, c.minor) << c.kit;
    if (c.kit > 1265) {
      EXPECT_EQ(release, 1) << c.kit;
    }
  }
  EXPECT_STREQ(get_os_version_name(get_mac_os_version(2000, 11, 0, 0, nullptr, nullptr, nullptr)),
               "Unknown Mac OS X");
}

TEST(SystemInfoNames, TouchScaleByDeviceDpi) {
  struct CASE {
    int16 dpi;
    float scale;
  } cases[] = {{0, 1.0f}, {226, 1.0f}, {227, 1.5f}, {280, 1.5f}, {281, 2.0f},
               {400, 2.0f}, {401, 3.0f}, {560, 3.0f}, {561, 3.5f}};
  DISPLAY_INFO display;
  for (const CASE &c : cases) {
    display.device_dpi = c.dpi;
    EXPECT_FLOAT_EQ(get_touch_scale(&display), c.scale) << c.dpi;
  }
  EXPECT_EQ(get_dpi_factor(&display), 1);
}

class SystemInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varo_system_info_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    temp = pattern;
    setenv("HOME", temp.c_str(), 1);
    setenv("XDG_CONFIG_HOME", temp.c_str(), 1);
    setenv("XDG_DATA_HOME", temp.c_str(), 1);
  }
  void TearDown() override {
    std::string command = "rm -rf '" + temp + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  std::string temp;
};

TEST_F(SystemInfoTest, GathersTheRunningSystem) {
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "", 1);
  setenv("LANG", "de_DE.ISO-8859-15@euro", 1);
  SYSTEM_INFO info;
  get_system_info(&info);
  get_system_info(&info);  // refilling frees the first set of parts

  struct utsname names;
  ASSERT_EQ(uname(&names), 0);
  int major = 0, minor = 0, release = 0;
  std::sscanf(names.release, "%d.%d.%d", &major, &minor, &release);
  char build[64];
  std::snprintf(build, sizeof(build), "%d.%d.%d", major, minor, release);

  EXPECT_EQ(info.os_type, OS_TYPE_INTEL_LINUX);
  EXPECT_EQ(info.os_version, sizeof(void *) == 8 ? OS_VERSION_LINUX_64 : OS_VERSION_LINUX_32);
  EXPECT_STREQ(info.os_build, build);
  EXPECT_STREQ(info.os_locale, "de_DE.UTF-8");
  EXPECT_EQ(std::strchr(info.computer_name, '.'), nullptr);
  EXPECT_EQ(info.cpu_count, int(sysconf(_SC_NPROCESSORS_ONLN)));
  ASSERT_NE(info.cpu_speeds, nullptr);
  EXPECT_EQ(info.byte_order, 0);
  EXPECT_GT(info.physical_memory, 0);
  EXPECT_GT(info.virtual_memory, 0);
  EXPECT_GT(info.free_physical_memory, 0);
  EXPECT_LE(info.free_physical_memory, info.physical_memory);
  EXPECT_EQ(info.free_virtual_memory, info.free_physical_memory);
  EXPECT_EQ(info.disk_count, 2);
  ASSERT_NE(info.disk_free, nullptr);
  EXPECT_GT(info.disk_free[1], 0);
  EXPECT_EQ(info.mouse_buttons, 2);
  EXPECT_TRUE(info.window_resizing);
  EXPECT_FALSE(info.joystick);

  setenv("LANG", "C", 1);
  get_system_info(&info);
  EXPECT_STREQ(info.os_locale, "C.UTF-8");
}

TEST_F(SystemInfoTest, SystemReportIsRebuiltInOnePlace) {
  SYSTEM_INFO info;
  get_system_info(&info);
  const char *first = get_system_info_text(&info);
  std::string text = first;
  EXPECT_EQ(text.rfind(std::string("Computer Name:           ") + info.computer_name + "\n", 0), 0u);
  EXPECT_NE(text.find("\nOS:                      Intel Linux\n"), std::string::npos);
  EXPECT_NE(text.find("\nCPU 0 Speed:             "), std::string::npos);
  EXPECT_NE(text.find("\nByte Order:              Least significant byte first\n"), std::string::npos);
  EXPECT_NE(text.find("\nDisk 0 Free:             "), std::string::npos);
  EXPECT_NE(text.find("Mb (Home)\nDisk 1 Free:             "), std::string::npos);
  EXPECT_NE(text.find("Mb (File System)\n"), std::string::npos);
  EXPECT_NE(text.find("\nMouse Buttons:           2\n"), std::string::npos);
  EXPECT_NE(text.find("\nJoystick1:               Disconnected\n"), std::string::npos);

  std::snprintf(info.computer_name, sizeof(info.computer_name), "renamed");
  const char *second = get_system_info_text(&info);
  EXPECT_EQ(second, first);
  EXPECT_EQ(std::string(second).rfind("Computer Name:           renamed\n", 0), 0u);
}

TEST(SystemReports, AppSettingsReport) {
  PLATFORM_SETTINGS saved = platform_settings;
  platform_settings.application_name = "Report App";
  platform_settings.exit_message = true;
  platform_settings.shader_mode = 7;
  platform_settings.touch_mode = 2;
  platform_settings.touch_decision_delay = 200;
  std::string text = get_app_settings_text();
  EXPECT_EQ(text.rfind("Running a 64bit application\n\nApp:                        Report App\nBuild:", 0), 0u);
  EXPECT_NE(text.find("\nExit Msg:                   Enabled\n"), std::string::npos);
  EXPECT_NE(text.find("\nSound Used:                 Yes\n"), std::string::npos);
  EXPECT_NE(text.find("\nOpenGL Shaders:             Custom\n"), std::string::npos);
  EXPECT_NE(text.find("\nTouch Mode:                 2 Cursor Keys + Mouse Wheel\n"), std::string::npos);
  EXPECT_NE(text.find("\nTouch Decision Delay:       200\n"), std::string::npos);
  EXPECT_NE(text.find("\nMacOS Main Thread Callback: Idle\n"), std::string::npos);
  EXPECT_NE(text.find("\nWindows IconID:             100\n"), std::string::npos);
  EXPECT_NE(text.find("\nDPI Factor:                 1\nTouch scale:                1.00\n"), std::string::npos);

  platform_settings.shader_mode = 0;
  platform_settings.sound_disabled = true;
  text = get_app_settings_text();
  EXPECT_NE(text.find("\nOpenGL Shaders:             Unused\n"), std::string::npos);
  EXPECT_NE(text.find("\nSound Used:                 No\n"), std::string::npos);
  platform_settings.shader_mode = -1;
  text = get_app_settings_text();
  EXPECT_NE(text.find("\nOpenGL Shaders:             Built-in\n"), std::string::npos);
  platform_settings = saved;
}

TEST(SystemReports, VariableSizesReport) {
  EXPECT_STREQ(get_variable_sizes_text(),
               "Standard Varible Sizes\n--------------------\n\n"
               "INT_S8 = 1 bytes (8 bits)\nINT_U8 = 1 bytes (8 bits)\n"
               "INT_S16 = 2 bytes (16 bits)\nINT_U16 = 2 bytes (16 bits)\n"
               "INT_S32 = 4 bytes (32 bits)\nINT_U32 = 4 bytes (32 bits)\n"
               "INT_S64 = 8 bytes (64 bits)\nINT_U64 = 8 bytes (64 bits)\n"
               "FLOAT_32 = 4 bytes (32 bits)\nFLOAT_64 = 8 bytes (64 bits)\n"
               "PTR_INT_CAST = 8 bytes (64 bits)\nPTR = 8 bytes (64 bits)\n"
               "size_t = 8 bytes (64 bits)\n");
}

}  // namespace
