// OPEN_WINDOW_SETTINGS: how the application window is to be opened (title,
// size, limits, position, style), and open_window, which turns a record into
// the actual window and sizes the back buffer to it.
#pragma once

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

// Bits of OPEN_WINDOW_SETTINGS::mode and ::flags.
enum : uint8 {
  OWS_MODE_WHOLE_SCREEN = 0x01,  // size against the whole screen (mode 1 exactly: full screen)
  OWS_MODE_FULL_SCREEN = 1,
  OWS_FLAG_BORDERLESS = 0x01,
  OWS_FLAG_ZOOMABLE = 0x02,
  OWS_FLAG_RESIZABLE = 0x08,
  OWS_MULTISAMPLE = 0x01,
};

class OPEN_WINDOW_SETTINGS : public DATA_DEVICE_CLIENT {
public:
  OPEN_WINDOW_SETTINGS();
  ~OPEN_WINDOW_SETTINGS() override = default;

  // Stored form: int16 version 1, the title (int32 byte count + bytes),
  // width, height, mode, minimum/maximum width, minimum/maximum height, flags,
  // x, y. The multisample byte is not stored.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Every field to its initial value.
  void init_window_settings();

  RUFT_STRING title;
  int16 width = -1, height = -1;      // -1: the screen's (visible) size
  uint8 mode = 0;
  int16 minimum_width = -1, maximum_width = -1;
  int16 minimum_height = -1, maximum_height = -1;
  uint8 flags = 0;
  int16 x = -1, y = -1;               // -1 centres on the visible screen
  uint8 multisample = 0;
};

// Opens the window described by the settings on screen 0 (other screens
// answer false): works the size out against the screen and the limits, asks
// the main thread to open it and sizes the back buffer. False, with nothing
// opened, when the window cannot satisfy its own limits on this screen.
bool open_window(const OPEN_WINDOW_SETTINGS* settings, int screen);

// The size arithmetic of open_window, without opening anything: fills the
// final position and size and answers whether the limits can be met.
struct OPEN_WINDOW_GEOMETRY {
  int16 x, y, width, height;
  bool full_screen, borderless, resizable, zoomable, multisample;
};
struct OPEN_WINDOW_SCREEN {
  int screen_width, screen_height, visible_width, visible_height;
  int frame_extra_width, frame_extra_height, menu_bar_height;
};
bool compute_window_geometry(const OPEN_WINDOW_SETTINGS* settings, const OPEN_WINDOW_SCREEN* screen,
                             OPEN_WINDOW_GEOMETRY* out);
