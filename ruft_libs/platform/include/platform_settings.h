// PLATFORM_SETTINGS: how the application configures the platform. The
// application fills the one record in its static initialisation, before the
// entry point runs; the platform only reads it.
#pragma once

#include "ruft_types.h"

typedef void (*RUFT_MAIN_THREAD_CALLBACK)();

struct PLATFORM_SETTINGS {
  const char* application_name = "RUFT App";
  bool exit_message = false;       // show the about text when the application thread ends
  bool sound_disabled = false;
  int shader_mode = -1;            // 0 none, below 0 built-in shaders, above 0 a custom GL program id
  bool macos_show_about = true;
  bool macos_show_preferences = false;
  bool macos_use_async_blit = true;
  RUFT_MAIN_THREAD_CALLBACK macos_main_thread_callback = nullptr;
  int8 touch_mode = 0;             // 0-5, reported only
  int touch_decision_delay = 0;
  int touch_drag_delay = 0;
  int touch_mouse_wheel_step = 0;
  void* touch_mode_callback = nullptr;
  int touch_min_x_mouse_movement = 0;
  int touch_min_y_mouse_movement = 0;
  int8 bits = (int8)(sizeof(void*) * 8);

  // Kept for other platforms; only the application-settings report shows them.
  void* linux_icon = nullptr;
  int psp_splash_time = 1000;
  void* psp_splash_images = nullptr;
  bool psp_flash_leds = false;
  int gp2x_joystick = 0;
  int gp2x_mouse_rate = 0;
  int gp2x_display_type = 0;
  int windows_icon_id = 100;
  bool windows_ignore_gl_blit = false;
  bool nds_console = false;
  bool nds_memory_check = false;
  bool nds_rotated = false;
  bool ios_detect_large_displays = true;
  bool ios_disable_screen_saver = true;
  void* android_download_splash = nullptr;
  bool android_keep_display_awake = false;
};

// The program-wide record (constant-initialised, so the application's static
// initialisation always runs after these defaults are in place).
extern PLATFORM_SETTINGS platform_settings;
