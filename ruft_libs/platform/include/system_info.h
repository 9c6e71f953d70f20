// System information: the SYSTEM_INFO record gathered from the operating
// system and the three plain-text reports (application settings, variable
// sizes, system) that the command-line options print.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

struct DISPLAY_INFO;

// OS type codes (the low byte names the type).
enum : int {
  OS_TYPE_INTEL_LINUX = 1,
  OS_TYPE_MAC_OS_X = 17,
  OS_TYPE_WINDOWS = 33
};

// OS version codes used on this platform (see get_os_version_name for all).
enum : int {
  OS_VERSION_LINUX_32 = 0x0100,
  OS_VERSION_LINUX_64 = 0x0101,
  OS_VERSION_UNKNOWN_MAC_OS_X = 0x1900
};

// CPU types: 1 AMD, 2 Intel, 3 PowerPC, 4 ARM, 5 ARMv7.
enum : int {
  CPU_TYPE_UNKNOWN = 0,
  CPU_TYPE_AMD = 1,
  CPU_TYPE_INTEL = 2,
  CPU_TYPE_POWERPC = 3,
  CPU_TYPE_ARM = 4,
  CPU_TYPE_ARMV7 = 5
};

constexpr int SYSTEM_INFO_OS_BUILD_SIZE = 50;
constexpr int SYSTEM_INFO_COMPUTER_NAME_SIZE = 256;
constexpr int SYSTEM_INFO_HOST_NAME_SIZE = 100;
constexpr int SYSTEM_INFO_IP_ADDRESS_SIZE = 20;

// Filled by get_system_info; owns its strings and arrays.
struct SYSTEM_INFO {
  SYSTEM_INFO();
  ~SYSTEM_INFO();
  SYSTEM_INFO(const SYSTEM_INFO &) = delete;
  SYSTEM_INFO &operator=(const SYSTEM_INFO &) = delete;

  // Frees the owned strings and arrays (the record can be refilled).
  void free_owned();

  int os_type;
  int os_version;
  char *os_build;   // owned, SYSTEM_INFO_OS_BUILD_SIZE bytes: "%d.%d.%d"
  char *os_locale;  // owned: locale identifier + ".UTF-8"
  bool desktop_icons, desktop_menu;
  char computer_name[SYSTEM_INFO_COMPUTER_NAME_SIZE];  // host name cut at its first "."
  int cpu_count;
  int cpu_type;
  int *cpu_speeds;  // owned, cpu_count entries: frequency in hertz >> 20
  int8 byte_order;  // 0 least significant byte first, 1 most significant first
  int physical_memory, virtual_memory, free_physical_memory, free_virtual_memory;  // MB
  bool system_folders;
  int16 disk_count;
  int *disk_free;   // owned, disk_count entries, MB (0 "Home", 1 "File System")
  bool full_screen, windowed, optional_window_borders, window_positioning, window_resizing,
      window_maximising;
  int16 gl_version[3];
  RUFT_STRING gl_vendor, gl_renderer, gl_extensions;
  int16 shading_language_version[2];
  char host_name[SYSTEM_INFO_HOST_NAME_SIZE];
  char ip_address[SYSTEM_INFO_IP_ADDRESS_SIZE];
  bool hardware_keyboard, mouse;
  int mouse_buttons;
  bool joystick, joystick1_connected, multiple_windows, speaking_text, disable_logout;
};

// Frees the record's owned parts and fills it from the running system.
void get_system_info(SYSTEM_INFO *info);

// Reports, each rebuilt into its own buffer on every call; the text stays
// valid until the next call of the same report.
const char *get_system_info_text(const SYSTEM_INFO *info);
const char *get_app_settings_text(void);
const char *get_variable_sizes_text(void);

const char *get_os_type_name(int code);
const char *get_os_version_name(int code);
// "Mouse Only", "4 Cursor Keys + Mouse Wheel", ... for touch modes 0-5.
const char *get_touch_mode_name(int mode);

// Scale of touch input by the device DPI; the DPI factor is always 1.
float get_touch_scale(const DISPLAY_INFO *display);
int16 get_dpi_factor(const DISPLAY_INFO *display);

// The macOS release from an application-kit version number (used when the
// reports describe a macOS host): thresholds up to 1265, above that the
// given system version triple. Answers the OS version code for it.
int get_mac_os_version(double kit_version, int system_major, int system_minor, int system_release,
                       int *major, int *minor, int *release);
