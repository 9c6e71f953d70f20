// System information gathered from Linux (/proc, /sys, sysconf, statvfs)
// and the reports built from it.
#include "system_info.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "back_buffer.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "input.h"
#include "platform_settings.h"
#include "ruft_socket.h"

namespace {

const char *yes_no(bool value) { return value ? "Yes" : "No"; }
const char *supported(bool value) { return value ? "Supported" : "Unsupported"; }

void copy_text(char *out, size_t size, const char *text) {
  std::snprintf(out, size, "%s", text ? text : "");
}

// The value of "key" (up to the colon) in a "key: value" file such as
// /proc/meminfo; false when the key is missing.
bool read_key_value(const char *path, const char *key, char *value, size_t value_size) {
  FILE *file = std::fopen(path, "r");
  if (file == nullptr) return false;
  char line[512];
  size_t key_length = std::strlen(key);
  bool found = false;
  while (std::fgets(line, sizeof(line), file) != nullptr) {
    if (std::strncmp(line, key, key_length) != 0) continue;
    const char *rest = line + key_length;
    while (*rest == ' ' || *rest == '\t') rest++;
    if (*rest != ':') continue;
    rest++;
    while (*rest == ' ' || *rest == '\t') rest++;
    copy_text(value, value_size, rest);
    value[std::strcspn(value, "\n")] = 0;
    found = true;
    break;
  }
  std::fclose(file);
  return found;
}

// A "... kB" entry of a /proc file in MB, 0 when missing.
int read_kb_entry_mb(const char *path, const char *key) {
  char value[128];
  if (!read_key_value(path, key, value, sizeof(value))) return 0;
  return int(std::strtoll(value, nullptr, 10) >> 10);
}

int cpu_type_of_machine() {
  char vendor[128] = "";
  read_key_value("/proc/cpuinfo", "vendor_id", vendor, sizeof(vendor));
  if (std::strstr(vendor, "AMD") != nullptr) return CPU_TYPE_AMD;
  if (std::strstr(vendor, "Intel") != nullptr) return CPU_TYPE_INTEL;
  struct utsname names;
  if (uname(&names) != 0) return CPU_TYPE_UNKNOWN;
  const char *machine = names.machine;
  if (std::strcmp(machine, "x86_64") == 0 || (machine[0] == 'i' && std::strstr(machine, "86") != nullptr)) {
    return CPU_TYPE_INTEL;
  }
  if (std::strncmp(machine, "ppc", 3) == 0 || std::strncmp(machine, "powerpc", 7) == 0) return CPU_TYPE_POWERPC;
  if (std::strncmp(machine, "armv7", 5) == 0) return CPU_TYPE_ARMV7;
  if (std::strncmp(machine, "arm", 3) == 0 || std::strcmp(machine, "aarch64") == 0) return CPU_TYPE_ARM;
  return CPU_TYPE_UNKNOWN;
}

// Frequency of one CPU in hertz >> 20: the cpufreq maximum when the kernel
// publishes it, else the "cpu MHz" line of that processor.
int cpu_speed_of(int cpu) {
  char path[128];
  std::snprintf(path, sizeof(path), "/sys/devices/system/cpu/cpu%d/cpufreq/cpuinfo_max_freq", cpu);
  FILE *file = std::fopen(path, "r");
  if (file != nullptr) {
    long long khz = 0;
    int read = std::fscanf(file, "%lld", &khz);
    std::fclose(file);
    if (read == 1 && khz > 0) return int((khz * 1000) >> 20);
  }
  file = std::fopen("/proc/cpuinfo", "r");
  if (file == nullptr) return 0;
  char line[512];
  int processor = -1;
  int speed = 0;
  while (std::fgets(line, sizeof(line), file) != nullptr) {
    if (std::strncmp(line, "processor", 9) == 0) {
      const char *colon = std::strchr(line, ':');
      if (colon != nullptr) processor = std::atoi(colon + 1);
    } else if (processor == cpu && std::strncmp(line, "cpu MHz", 7) == 0) {
      const char *colon = std::strchr(line, ':');
      if (colon != nullptr) speed = int((long long)(std::atof(colon + 1) * 1000000.0) >> 20);
      break;
    }
  }
  std::fclose(file);
  return speed;
}

int free_space_mb(const char *path) {
  struct statvfs stats;
  if (path == nullptr || statvfs(path, &stats) != 0) return 0;
  return int((unsigned long long)(stats.f_bavail) * stats.f_frsize >> 20);
}

// The locale identifier ("en_US") from the environment, as the desktop sets it.
void locale_identifier(char *out, size_t size) {
  const char *names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  const char *value = nullptr;
  for (const char *name : names) {
    value = std::getenv(name);
    if (value != nullptr && value[0] != 0) break;
    value = nullptr;
  }
  copy_text(out, size, value ? value : "C");
  out[std::strcspn(out, ".@")] = 0;
  if (out[0] == 0) copy_text(out, size, "C");
}

// Empties a report's buffer but keeps it, so that every call of a report
// answers the same text position.
void start_report(RUFT_STRING &text) {
  constexpr int32 REPORT_BUFFER_SIZE = 16384;
  if (text.minimum_size < REPORT_BUFFER_SIZE) text.minimum_size = REPORT_BUFFER_SIZE;
  text.reserve(REPORT_BUFFER_SIZE);
  text.clear();
}

}  // namespace

// ---------------------------------------------------------------------------
// SYSTEM_INFO

SYSTEM_INFO::SYSTEM_INFO()
    : os_type(0), os_version(0), os_build(nullptr), os_locale(nullptr), desktop_icons(false),
      desktop_menu(false), computer_name{}, cpu_count(0), cpu_type(0), cpu_speeds(nullptr), byte_order(0),
      physical_memory(0), virtual_memory(0), free_physical_memory(0), free_virtual_memory(0),
      system_folders(false), disk_count(0), disk_free(nullptr), full_screen(false), windowed(false),
      optional_window_borders(false), window_positioning(false), window_resizing(false),
      window_maximising(false), gl_version{}, shading_language_version{}, host_name{}, ip_address{},
      hardware_keyboard(false), mouse(false), mouse_buttons(0), joystick(false), joystick1_connected(false),
      multiple_windows(false), speaking_text(false), disable_logout(false) {}

SYSTEM_INFO::~SYSTEM_INFO() { free_owned(); }

void SYSTEM_INFO::free_owned() {
  std::free(os_build);
  os_build = nullptr;
  std::free(os_locale);
  os_locale = nullptr;
  delete[] cpu_speeds;
  cpu_speeds = nullptr;
  delete[] disk_free;
  disk_free = nullptr;
  cpu_count = 0;
  disk_count = 0;
}

void get_system_info(SYSTEM_INFO *info) {
  if (info == nullptr) return;
  info->free_owned();

  int major = 0, minor = 0, release = 0;
  struct utsname names;
  if (uname(&names) == 0) std::sscanf(names.release, "%d.%d.%d", &major, &minor, &release);
  format_message(&platform_debug_stream, "Running OS Version Number: %.3f\n", major + minor / 1000.0);

  info->os_type = OS_TYPE_INTEL_LINUX;
  info->os_version = sizeof(void *) == 8 ? OS_VERSION_LINUX_64 : OS_VERSION_LINUX_32;
  info->os_build = static_cast<char *>(std::malloc(SYSTEM_INFO_OS_BUILD_SIZE));
  if (info->os_build != nullptr) {
    std::snprintf(info->os_build, SYSTEM_INFO_OS_BUILD_SIZE, "%d.%d.%d", major, minor, release);
  }
  char locale[128];
  locale_identifier(locale, sizeof(locale));
  size_t locale_size = std::strlen(locale) + sizeof(".UTF-8");
  info->os_locale = static_cast<char *>(std::malloc(locale_size));
  if (info->os_locale != nullptr) std::snprintf(info->os_locale, locale_size, "%s.UTF-8", locale);

  info->desktop_icons = true;
  info->desktop_menu = false;

  char host[SYSTEM_INFO_COMPUTER_NAME_SIZE] = "";
  if (gethostname(host, sizeof(host) - 1) != 0) host[0] = 0;
  host[std::strcspn(host, ".")] = 0;
  copy_text(info->computer_name, sizeof(info->computer_name), host);

  long processors = sysconf(_SC_NPROCESSORS_ONLN);
  info->cpu_count = processors > 0 ? int(processors) : 1;
  info->cpu_type = cpu_type_of_machine();
  info->cpu_speeds = new (std::nothrow) int[size_t(info->cpu_count)];
  if (info->cpu_speeds == nullptr) {
    info->cpu_count = 0;
  } else {
    for (int i = 0; i < info->cpu_count; i++) info->cpu_speeds[i] = cpu_speed_of(i);
  }

  const uint16 probe = 1;
  info->byte_order = *reinterpret_cast<const uint8 *>(&probe) == 1 ? 0 : 1;

  info->physical_memory = read_kb_entry_mb("/proc/meminfo", "MemTotal");
  info->virtual_memory = read_kb_entry_mb("/proc/self/status", "VmSize");
  long page_size = sysconf(_SC_PAGESIZE);
  long free_pages = sysconf(_SC_AVPHYS_PAGES);
  info->free_physical_memory =
      (page_size > 0 && free_pages > 0) ? int(((unsigned long long)free_pages * (unsigned long long)page_size) >> 20) : 0;
  info->free_virtual_memory = info->free_physical_memory;

  info->system_folders = true;
  info->disk_count = FOLDER_ROOT_COUNT;
  info->disk_free = new (std::nothrow) int[size_t(info->disk_count)];
  if (info->disk_free == nullptr) {
    info->disk_count = 0;
  } else {
    // Disk 0 is the home folder's file system, disk 1 the root's.
    info->disk_free[0] = free_space_mb(get_home_folder_path());
    info->disk_free[1] = free_space_mb("/");
  }

  info->full_screen = info->windowed = info->optional_window_borders = true;
  info->window_positioning = info->window_resizing = info->window_maximising = true;

  get_gl_version(&info->gl_version[0], &info->gl_version[1], &info->gl_version[2]);
  info->gl_vendor.set(get_gl_vendor());
  info->gl_renderer.set(get_gl_renderer());
  info->gl_extensions.set(get_gl_extensions());
  get_shading_language_version(&info->shading_language_version[0], &info->shading_language_version[1]);

  copy_text(info->host_name, sizeof(info->host_name), get_host_name());
  copy_text(info->ip_address, sizeof(info->ip_address),
            info->host_name[0] ? resolve_host_name(info->host_name) : "");

  info->hardware_keyboard = true;
  info->mouse = true;
  info->mouse_buttons = get_mouse_button_count();
  info->joystick = info->joystick1_connected = info->multiple_windows = false;
  info->speaking_text = info->disable_logout = false;
}

// ---------------------------------------------------------------------------
// Names

const char *get_os_type_name(int code) {
  switch (code & 0xFF) {
    case 1: return "Intel Linux";
    case 17: return "Mac OS X";
    case 33: return "Microsoft Windows";
    case 129: return "GP2X Linux";
    case 130: return "ARM Windows Mobile";
    case 131: return "PSP OS";
    case 132: return "NintendoDS OS";
    case 133: return "iPhone OS";
    case 134: return "Pandora Linux";
    case 135: return "Android";
    case 136: return "iOS";
    default: return "Unknown OS type";
  }
}

const char *get_os_version_name(int code) {
  switch (code) {
    case 0x0100: return "32 Bit Linux";
    case 0x0101: return "64 Bit Linux";
    case 0x1100: return "Mac OS X 10.0 (Cheetah)";
    case 0x1101: return "Mac OS X 10.1 (Puma)";
    case 0x1102: return "Mac OS X 10.2 (Jaguar)";
    case 0x1103: return "Mac OS X 10.3 (Panther)";
    case 0x1104: return "Mac OS X 10.4 (Tiger)";
    case 0x1105: return "Mac OS X 10.5 (Leopard)";
    case 0x1106: return "Mac OS X 10.6 (Snow Leopard)";
    case 0x1107: return "Mac OS X 10.7 (Lion)";
    case 0x1108: return "Mac OS X 10.8 (Mountain Lion)";
    case 0x1109: return "Mac OS X 10.9 (Mavericks)";
    case 0x1110: return "Mac OS X 10.10 (Yosemite)";
    case 0x1111: return "Mac OS X 10.11 (El Capitan)";
    case 0x1112: return "Mac OS X 10.12 (Vesuvio)";
    case 0x1900: return "Unknown Mac OS X";
    case 0x2100: return "Windows NT3.5";
    case 0x2101: return "Windows NT4";
    case 0x2102: return "Windows 95";
    case 0x2103: return "Windows 98";
    case 0x2104: return "Windows ME";
    case 0x2105: return "Windows 2000";
    case 0x2106: return "Windows XP";
    case 0x2107: return "Windows Server 2003";
    case 0x2108: return "Windows Vista";
    case 0x2109: return "Windows Server 2008";
    case 0x210A: return "Windows 7";
    case 0x210B: return "Windows 8";
    case 0x210C: return "Windows Server 2012";
    case 0x210D: return "Windows 8.1";
    case 0x210E: return "Windows Server 2012 R2";
    case 0x210F: return "Windows 10";
    case 0x2501: return "Windows64 2000";
    case 0x2502: return "Windows64 XP";
    case 0x2503: return "Windows64 Server 2003";
    case 0x2504: return "Windows64 Vista";
    case 0x2505: return "Windows64 Server 2008";
    case 0x2506: return "Windows64 7";
    case 0x2507: return "Windows64 8";
    case 0x2508: return "Windows64 Server 2012";
    case 0x2509: return "Windows64 8.1";
    case 0x250A: return "Windows64 Server 2013 R2";
    case 0x250B: return "Windows64 10";
    case 0x2FFF: return "Unknown Windows";
    case 0x8100: return "F100";
    case 0x8101: return "F200";
    case 0x8200: return "Windows Mob";
    case 0x8300: return "Generic";
    case 0x8400: return "Generic";
    case 0x8500: return "Unknown iPhone";
    case 0x8501: return "iOS 32bit Simulator";
    case 0x8502: return "1st Gen iPod";
    case 0x8503: return "2nd Gen iPod";
    case 0x8504: return "Original iPhone";
    case 0x8505: return "3G iPhone";
    case 0x8506: return "3GS iPhone";
    case 0x8507: return "3rd Gen iPod";
    case 0x8508: return "iPhone 4";
    case 0x8509: return "iPad";
    case 0x850A: return "4th Gen iPod";
    case 0x850B: return "Verizon iPhone 4";
    case 0x850C: return "iPhone 4S";
    case 0x850D: return "iPad 3G";
    case 0x850F: return "iOS 64bit Simulator";
    case 0x8510: return "iPad 2";
    case 0x8511: return "iPhone 5";
    case 0x8512: return "iPhone 5C";
    case 0x8513: return "iPhone 5S";
    case 0x8514: return "iPhone 6Plus";
    case 0x8515: return "iPhone 6";
    case 0x8516: return "iPad 4";
    case 0x8517: return "iPad Mini 1";
    case 0x8518: return "iPad Mini 2";
    case 0x8519: return "iPad 5 Air";
    case 0x8600: return "Pandora Rev1 Zaxxon";
    case 0x8700: return "Andriod";
    case 0x8801: return "32bit Simulator";
    case 0x8802: return "64bit Simulator";
    case 0x8803: return "iPod Touch 1G";
    case 0x8804: return "iPod Touch 2G";
    case 0x8805: return "iPod Touch 3G";
    case 0x8806: return "iPod Touch 4G";
    case 0x8807: return "iPod Touch 5G";
    case 0x8808: return "iPod Touch 6G";
    case 0x8810: return "iPhone 1G";
    case 0x8811: return "iPhone 3G";
    case 0x8812: return "iPhone 3GS";
    case 0x8813: return "iPhone 4";
    case 0x8814: return "iPhone 4 (Verizon)";
    case 0x8815: return "iPhone 4S";
    case 0x8816: return "iPhone 5";
    case 0x8817: return "iPhone 5C";
    case 0x8818: return "iPhone 5S";
    case 0x8819: return "iPhone 6 Plus";
    case 0x881A: return "iPhone 6";
    case 0x881B: return "iPhone 6S";
    case 0x881C: return "iPhone 6S Plus";
    case 0x881D: return "iPhone SE";
    case 0x881E: return "iPhone 7";
    case 0x881F: return "iPhone 7 Plus";
    case 0x8850: return "iPad 1";
    case 0x8851: return "iPad 1 3G";
    case 0x8852: return "iPad 2";
    case 0x8853: return "iPad 3";
    case 0x8854: return "iPad 4";
    case 0x8855: return "iPad Mini";
    case 0x8856: return "iPad Mini Retina";
    case 0x8857: return "iPad Mini 3";
    case 0x8858: return "iPad Air";
    case 0x8859: return "iPad Air 2";
    case 0x885A: return "iPad Pro 9.7\"";
    case 0x885B: return "iPad Pro 12.9\"";
    default: return "Unknown OS version";
  }
}

const char *get_touch_mode_name(int mode) {
  switch (mode) {
    case 0: return "Mouse Only";
    case 1: return "4 Cursor Keys + Mouse Wheel";
    case 2: return "2 Cursor Keys + Mouse Wheel";
    case 3: return "Mouse Only No Reset";
    case 4: return "4 Cursor Keys + Hold Mouse Wheel";
    case 5: return "2 Cursor Keys + Mouse Wheel + Hold Mouse Wheel";
    default: return "Unknown";
  }
}

int get_mac_os_version(double kit_version, int system_major, int system_minor, int system_release, int *major,
                       int *minor, int *release) {
  struct THRESHOLD {
    double kit;
    int major, minor, release;
  };
  static const THRESHOLD thresholds[] = {
      {577, 10, 0, 0},     {620, 10, 1, 0},     {663, 10, 2, 0},     {663.6, 10, 2, 3},   {743, 10, 3, 0},
      {743.14, 10, 3, 2},  {743.2, 10, 3, 3},   {743.24, 10, 3, 5},  {743.33, 10, 3, 7},  {743.36, 10, 3, 9},
      {824, 10, 4, 0},     {824.1, 10, 4, 1},   {824.23, 10, 4, 3},  {824.33, 10, 4, 4},  {824.41, 10, 4, 7},
      {949, 10, 5, 0},     {949.27, 10, 5, 2},  {949.33, 10, 5, 3},  {1038, 10, 6, 0},    {1138, 10, 7, 0},
      {1138.23, 10, 7, 2}, {1138.32, 10, 7, 3}, {1138.47, 10, 7, 4}, {1187, 10, 8, 0},    {1265, 10, 9, 0}};
  int found_major = system_major, found_minor = system_minor, found_release = system_release;
  for (const THRESHOLD &threshold : thresholds) {
    if (kit_version <= threshold.kit) {
      found_major = threshold.major;
      found_minor = threshold.minor;
      found_release = threshold.release;
      break;
    }
  }
  if (major) *major = found_major;
  if (minor) *minor = found_minor;
  if (release) *release = found_release;
  static const int codes[14] = {0x1100, 0x1101, 0x1102, 0x1103, 0x1104, 0x1105, 0x1106,
                                0x1107, 0x1108, 0x1109, 0x1110, 0x1111, 0x1112, 0x1113};
  if (found_major == 10 && found_minor >= 0 && found_minor <= 13) return codes[found_minor];
  return OS_VERSION_UNKNOWN_MAC_OS_X;
}

float get_touch_scale(const DISPLAY_INFO *display) {
  int dpi = display ? display->device_dpi : 0;
  if (dpi < 227) return 1.0f;
  if (dpi < 281) return 1.5f;
  if (dpi < 401) return 2.0f;
  if (dpi < 561) return 3.0f;
  return 3.5f;
}

int16 get_dpi_factor(const DISPLAY_INFO *) { return 1; }

// ---------------------------------------------------------------------------
// Reports

const char *get_app_settings_text(void) {
  static RUFT_STRING text;
  const PLATFORM_SETTINGS &s = platform_settings;
  const char *enabled[2] = {"Disabled", "Enabled"};
  start_report(text);
  text.append_format("Running a %dbit application\n\n", int(s.bits));
  text.append("App:                        ");
  text.append(s.application_name ? s.application_name : "");
  text.append("\n");
  text.append_format("Build:                      %s %s\n", __DATE__, __TIME__);
  text.append_format("Exit Msg:                   %s\n", enabled[s.exit_message ? 1 : 0]);
  text.append_format("Sound Used:                 %s\n", s.sound_disabled ? "No" : "Yes");
  text.append_format("OpenGL Shaders:             %s\n",
                     s.shader_mode == 0 ? "Unused" : (s.shader_mode > 0 ? "Custom" : "Built-in"));
  text.append_format("Linux Icon:                 %s\n", s.linux_icon ? "Custom" : "Default");
  text.append_format("PSP Splash Time:            %d\n", s.psp_splash_time);
  text.append_format("PSP Splash Imgs:            %s\n", s.psp_splash_images ? "Present" : "Absent");
  text.append_format("PSP flash_leds:             %s\n", yes_no(s.psp_flash_leds));
  text.append_format("GP2X Joystick:              %d\n", s.gp2x_joystick);
  text.append_format("GP2X Mouse Rate:            %d\n", s.gp2x_mouse_rate);
  text.append_format("GP2X Display Type:          %d\n", s.gp2x_display_type);
  text.append_format("Windows IconID:             %d\n", s.windows_icon_id);
  text.append_format("Windows Ignore GL Blit:     %s\n", yes_no(s.windows_ignore_gl_blit));
  text.append_format("NDS Console:                %s\n", yes_no(s.nds_console));
  text.append_format("NDS Memory Chk:             %s\n", enabled[s.nds_memory_check ? 1 : 0]);
  text.append_format("NDS Rotated:                %s\n", yes_no(s.nds_rotated));
  text.append_format("MacOS Show About:           %s\n", yes_no(s.macos_show_about));
  text.append_format("MacOS Show Preferences:     %s\n", yes_no(s.macos_show_preferences));
  text.append_format("MacOS Use Async Blit:       %s\n", yes_no(s.macos_use_async_blit));
  text.append_format("MacOS Main Thread Callback: %s\n", s.macos_main_thread_callback ? "In-use" : "Idle");
  text.append_format("Touch Mode:                 %s\n", get_touch_mode_name(s.touch_mode));
  text.append_format("Touch Decision Delay:       %d\n", s.touch_decision_delay);
  text.append_format("Touch Drag Delay:           %d\n", s.touch_drag_delay);
  text.append_format("Touch Mouse Wheel Step:     %d\n", s.touch_mouse_wheel_step);
  text.append_format("Touch Mode Callback Set:    %s\n", yes_no(s.touch_mode_callback != nullptr));
  text.append_format("Touch Min X Mouse Movement: %d\n", s.touch_min_x_mouse_movement);
  text.append_format("Touch Min Y Mouse Movement: %d\n", s.touch_min_y_mouse_movement);
  text.append_format("iOS Detect Large Displays:  %s\n", yes_no(s.ios_detect_large_displays));
  text.append_format("iOS Disable Screen Saver:   %s\n", yes_no(s.ios_disable_screen_saver));
  text.append_format("Android Download Splash:    %s\n", s.android_download_splash ? "Custom" : "Default");
  text.append_format("Android Keep Display Awake: %s\n", yes_no(s.android_keep_display_awake));
  text.append_format("Device DPI:                 %hd\n", display_info.device_dpi);
  text.append_format("Back buffer DPI:            %hd\n", display_info.back_buffer_dpi);
  text.append_format("DPI Factor:                 %hd\n", get_dpi_factor(&display_info));
  text.append_format("Touch scale:                %.2f\n", double(get_touch_scale(&display_info)));
  return text.c_str();
}

const char *get_variable_sizes_text(void) {
  static RUFT_STRING text;
  struct SIZE_LINE {
    const char *name;
    int size;
  };
  const SIZE_LINE lines[] = {
      {"INT_S8", int(sizeof(int8))},         {"INT_U8", int(sizeof(uint8))},
      {"INT_S16", int(sizeof(int16))},       {"INT_U16", int(sizeof(uint16))},
      {"INT_S32", int(sizeof(int32))},       {"INT_U32", int(sizeof(uint32))},
      {"INT_S64", int(sizeof(int64))},       {"INT_U64", int(sizeof(uint64))},
      {"FLOAT_32", int(sizeof(float))},      {"FLOAT_64", int(sizeof(double))},
      {"PTR_INT_CAST", int(sizeof(intptr_t))}, {"PTR", int(sizeof(void *))},
      {"size_t", int(sizeof(size_t))}};
  start_report(text);
  text.append("Standard Varible Sizes\n--------------------\n\n");
  for (const SIZE_LINE &line : lines) {
    text.append_format("%s = %d bytes (%d bits)\n", line.name, line.size, line.size * 8);
  }
  return text.c_str();
}

const char *get_system_info_text(const SYSTEM_INFO *info) {
  static RUFT_STRING text;
  start_report(text);
  if (info == nullptr) return text.c_str();
  const char *connected[2] = {"Disconnected", "Connected"};
  text.append_format("Computer Name:           %s\n", info->computer_name);
  text.append_format("OS:                      %s\n", get_os_type_name(info->os_type));
  text.append_format("OS Version:              %s\n", get_os_version_name(info->os_version));
  text.append_format("OS Build:                %s\n", info->os_build ? info->os_build : "");
  text.append_format("OS Locale:               %s\n", info->os_locale ? info->os_locale : "");
  text.append_format("Desktop Icons:           %s\n", supported(info->desktop_icons));
  text.append_format("Desktop Menu:            %s\n", supported(info->desktop_menu));
  text.append_format("CPUs:                    %d\n", info->cpu_count);
  const char *cpu_names[6] = {"Unknown CPU type", "AMD", "Intel", "PowerPC", "ARM", "ARMv7"};
  text.append_format("CPU Type:                %s\n",
                     info->cpu_type >= 1 && info->cpu_type <= 5 ? cpu_names[info->cpu_type] : cpu_names[0]);
  for (int i = 0; info->cpu_speeds != nullptr && i < info->cpu_count; i++) {
    text.append_format("CPU %d Speed:             %d\n", i, info->cpu_speeds[i]);
  }
  const char *byte_order = info->byte_order == 0   ? "Least significant byte first"
                           : info->byte_order == 1 ? "Most significant byte first"
                                                   : "Unknown byte order";
  text.append_format("Byte Order:              %s\n", byte_order);
  text.append_format("Phy Mem:                 %dMb\n", info->physical_memory);
  text.append_format("Virt Mem:                %dMb\n", info->virtual_memory);
  text.append_format("Free Phy Mem:            %dMb\n", info->free_physical_memory);
  text.append_format("Free Virt Mem:           %dMb\n", info->free_virtual_memory);
  text.append_format("System Folders:          %s\n", supported(info->system_folders));
  text.append_format("Disks:                   %d\n", int(info->disk_count));
  for (int i = 0; info->disk_free != nullptr && i < info->disk_count; i++) {
    const char *name = get_root_folder_name(i);
    text.append_format("Disk %d Free:             %dMb (%s)\n", i, info->disk_free[i], name ? name : "");
  }
  text.append_format("Fullscreen:              %s\n", supported(info->full_screen));
  text.append_format("Windowed:                %s\n", supported(info->windowed));
  text.append_format("Desktop Size:            %dx%d\n", get_desktop_width(), get_desktop_height());
  text.append_format("Optional Window Borders: %s\n", supported(info->optional_window_borders));
  text.append_format("Window Positioning:      %s\n", supported(info->window_positioning));
  text.append_format("Window Resizing:         %s\n", supported(info->window_resizing));
  text.append_format("Window Maximising:       %s\n", supported(info->window_maximising));
  text.append_format("OpenGL Version:          %d.%d.%d\n", info->gl_version[0], info->gl_version[1],
                     info->gl_version[2]);
  text.append("OpenGL vender:           ");
  text.append(info->gl_vendor);
  text.append("\nOpenGL Renderer:         ");
  text.append(info->gl_renderer);
  text.append("\nOpenGL Extensions:       ");
  text.append(info->gl_extensions);
  text.append("\n");
  text.append_format("OpenGL Shading Lang Ver: %d.%02d\n", info->shading_language_version[0],
                     info->shading_language_version[1]);
  text.append_format("Hostame:                 %s\n", info->host_name);
  text.append_format("IP:                      %s\n", info->ip_address);
  text.append_format("Hardware Keyboard:       %s\n", supported(info->hardware_keyboard));
  text.append_format("Mouse:                   %s\n", supported(info->mouse));
  text.append_format("Mouse Buttons:           %d\n", info->mouse_buttons);
  text.append_format("Joystick:                %s\n", supported(info->joystick));
  text.append_format("Joystick1:               %s\n", connected[info->joystick1_connected ? 1 : 0]);
  text.append_format("Multiple Windows:        %s\n", supported(info->multiple_windows));
  text.append_format("Speaking Text:           %s\n", supported(info->speaking_text));
  text.append_format("Disable Logout:          %s\n", supported(info->disable_logout));
  return text.c_str();
}
