// WM_DEBUG_TOOLS_DIALOG: lists every registered debug channel and switches
// the selected channel's outputs on and off with check boxes. Changes take
// effect on the channel at once; they reach its settings file through
// DEBUG_STREAM::save_settings (or "Save config on close" when the channel goes).
#pragma once

#include "ruft_types.h"
#include "wm/wm_dialog.h"

class WM_BUTTON;
class WM_CHECK_BOX;
class WM_GRID;
class WM_SCRIPT;

// Callback actions of the dialog's controls (their data1).
enum : int {
  WM_DEBUG_TOOLS_CLOSE = 1,
  WM_DEBUG_TOOLS_CHANNEL = 2,  // data2 = row index
  WM_DEBUG_TOOLS_OPTION = 3,   // data2 = flag bit
};

constexpr int WM_DEBUG_TOOLS_OPTION_ROWS = 6;
constexpr int WM_DEBUG_TOOLS_OPTION_COUNT = 12;

// The option boxes: label and flag bit, column 0 first (rows top to bottom).
struct WM_DEBUG_TOOLS_OPTION_INFO {
  const char* label;
  uint16 bit;
};
extern const WM_DEBUG_TOOLS_OPTION_INFO wm_debug_tools_options[WM_DEBUG_TOOLS_OPTION_COUNT];

class WM_DEBUG_TOOLS_DIALOG : public WM_DIALOG {
public:
  // Titled "Debug Streams", centred, styles copied from the dialog defaults.
  WM_DEBUG_TOOLS_DIALOG(int16 width, int16 height);
  ~WM_DEBUG_TOOLS_DIALOG() override;

  // The callback of every control: data1 = action, data2 = row index or flag bit.
  static int handle_callback(WM_SCREEN_OBJECT* object, void* action, void* value);

  // Action 2: selects the row's channel, or deselects it when it is the selection.
  void select_channel(int16 row);
  // Action 3: toggles the bit on the selected channel (nothing without a selection).
  void toggle_flag(uint16 bit);
  // Every box shows its bit of the selected channel's flags (all clear without one).
  void refresh_boxes();

  WM_CHECK_BOX* get_option_box(uint16 bit);
  WM_BUTTON* get_channel_row(int16 row);

  // --- fields ---
  WM_GRID* channel_grid = nullptr;
  WM_GRID* options_grid = nullptr;
  WM_BUTTON* close_button = nullptr;
  WM_SCRIPT* label = nullptr;
  int16 selected_channel = -1;
  ::colour unselected_text_colour = 0;
  ::colour selected_text_colour = 0;
};
