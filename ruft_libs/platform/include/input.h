// Shared input state: the event side written by the main thread's SDL event
// pump, the application side read by the window manager on the application
// thread, the typed-key queue and the key-code tables.
//
// Flow: the main thread posts each SDL event with post_sdl_event (or the plain
// post_* calls below); once per pass process_os_events locks the input mutex
// and calls copy_posted_input, which hands the changes to set_mouse_button,
// add_mouse_wheel, post_typed_key and post_special_key.
//
// Key codes: the widgets compare macOS virtual key codes (36 Return, 48 Tab,
// 53 Escape, 55 Command, 56 Shift, 59 Control, 115 Home, 116 Page Up,
// 119 End, 121 Page Down, 123-126 the arrows ...). SDL scancodes are mapped
// onto them by position; the platform key numbers 1-104 map onto them too.
#pragma once

#include "ruft_types.h"

union SDL_Event;

// macOS virtual key codes used by name in the platform.
enum OS_KEY_CODE {
  OS_KEY_A = 0,
  OS_KEY_C = 8,
  OS_KEY_V = 9,
  OS_KEY_RETURN = 36,
  OS_KEY_TAB = 48,
  OS_KEY_SPACE = 49,
  OS_KEY_BACKSPACE = 51,
  OS_KEY_ESCAPE = 53,
  OS_KEY_RIGHT_COMMAND = 54,
  OS_KEY_COMMAND = 55,
  OS_KEY_SHIFT = 56,
  OS_KEY_CAPS_LOCK = 57,
  OS_KEY_OPTION = 58,
  OS_KEY_CONTROL = 59,
  OS_KEY_RIGHT_SHIFT = 60,
  OS_KEY_RIGHT_OPTION = 61,
  OS_KEY_RIGHT_CONTROL = 62,
  OS_KEY_KEYPAD_ENTER = 76,
  OS_KEY_F5 = 96,
  OS_KEY_F1 = 122,
  OS_KEY_HELP = 114,
  OS_KEY_HOME = 115,
  OS_KEY_PAGE_UP = 116,
  OS_KEY_DELETE = 117,
  OS_KEY_END = 119,
  OS_KEY_PAGE_DOWN = 121,
  OS_KEY_LEFT = 123,
  OS_KEY_RIGHT = 124,
  OS_KEY_DOWN = 125,
  OS_KEY_UP = 126
};

// Modifier flags of post_modifier_change: the device-independent flags plus
// the device-dependent right-hand bits that tell left and right keys apart.
enum INPUT_MODIFIER_FLAG : uint32 {
  INPUT_MOD_RIGHT_CONTROL_BIT = 0x2000,
  INPUT_MOD_RIGHT_SHIFT_BIT = 0x4,
  INPUT_MOD_RIGHT_OPTION_BIT = 0x40,
  INPUT_MOD_CAPS_LOCK = 0x10000,
  INPUT_MOD_SHIFT = 0x20000,
  INPUT_MOD_CONTROL = 0x40000,
  INPUT_MOD_OPTION = 0x80000,
  INPUT_MOD_COMMAND = 0x100000
};

// Mouse buttons as numbered by set_mouse_button and the posting calls.
// OTHER is the middle button; BACK and FORWARD are the side buttons (X1, X2).
enum INPUT_MOUSE_BUTTON {
  INPUT_BUTTON_LEFT = 1,
  INPUT_BUTTON_RIGHT = 2,
  INPUT_BUTTON_OTHER = 3,
  INPUT_BUTTON_BACK = 4,
  INPUT_BUTTON_FORWARD = 5
};

// Event side, written on the main thread. Every field except key_state, the
// press ticks and event_counter is written under the input mutex.
struct POSTED_INPUT {
  int x, y;                 // last mouse position in back-buffer pixels, -1 = none
  uint8 left_down, right_down, other_down;
  int left_press_tick, right_press_tick, other_press_tick;
  int wheel_steps;          // replaced, not summed, by each wheel event
  int typed_character;      // code point of the last key-down, 0 = none
  int raw_key_code;         // OS key code of the last key-down or modifier change, -1 = none
  int event_counter;        // numbers the trace lines
  volatile uint8 key_state[128];  // 1 while the key with that OS key code is held
  uint8 back_down, forward_down;  // side buttons
  int back_press_tick, forward_press_tick;
};

// Application side, written and read on the application thread only.
struct INPUT_STATE {
  int16 mouse_x, mouse_y;           // current position, -1 = unknown
  int32 mouse_buttons;              // bit n-1 set while button n is down
  int32 wheel_total;                // steps summed since its reader last cleared it
  int16 wheel_x, wheel_y;           // position at the last wheel event
  int16 last_button_x, last_button_y;  // position at the previous button event
  int16 double_click_distance;      // pixels
  int32 double_click_time;          // milliseconds
  uint8 double_clicked;             // set by a left press that counts as a double click
  int32 last_input_time;            // wall-clock seconds of the last mouse event
  int32 last_button_time, button_interval;
  int32 last_press_time, press_interval;
  int32 last_release_time, release_interval;
  int32 last_press_msec;            // get_time_msec at the last left press
  int16 mouse_button_count;         // set to 2 by the first lock_input_state
};

// Typed-key queue.
struct KEY_QUEUE {
  int *keys;            // capacity entries, null when capacity is 0
  int capacity;
  int last_index;       // index of the last queued item, -1 = empty
  int last_typed;       // last typed character (after the character table)
  int last_raw_key;     // -1 = none
  int32 last_key_time;  // wall-clock seconds of the last key event
};

extern POSTED_INPUT posted_input;
extern INPUT_STATE input_state;
extern KEY_QUEUE key_queue;

// Mac OS Roman positions 128-255 to their ISO 8859-1 / Windows-1252 codes;
// every other code maps to itself. Typed characters arrive as Unicode code
// points here, so post_typed_key does not apply it; callers holding Mac OS
// Roman codes convert them with convert_mac_roman_key first.
extern const uint8 key_character_table[256];
int convert_mac_roman_key(int character);

// ---------------------------------------------------------------------------
// Event side (main thread). Positions are back-buffer pixels, origin top left.

// Posts one SDL event: mouse buttons, motion, wheel, key down/up (including
// modifier keys) and text input. Other event types are ignored; answers
// whether the event was an input event.
bool post_sdl_event(const SDL_Event *event);

// Plain-value forms of the same. button: 1 left, 2 right, 3 other.
// control_held turns a left press or release into the right button.
// Presses and releases are queued: the application takes one a frame, at the
// place it happened, so a quick click within one frame is still a click.
void post_mouse_down(int button, int x, int y, bool control_held);
void post_mouse_up(int button, int x, int y, bool control_held);
// dragged_button: 0 plain move, else the button that is held (1-3).
void post_mouse_move(int x, int y, int dragged_button);
void post_mouse_wheel(double vertical_delta);
// A key-down: os_key is the OS key code (or -1 when unknown), character the
// code point it types (0 when none); the function-key range, 127 and 13 are
// folded as the widgets expect.
void post_key_down(int os_key, int character);
void post_key_up(int os_key);
// A modifier key went down or up: os_key is the modifier's code, flags the
// INPUT_MOD_* set now in force.
void post_modifier_change(int os_key, uint32 flags);
// Text input (SDL delivers printable characters apart from the key-down):
// posts the first code point of the UTF-8 text as the typed character.
void post_text_input(const char *utf8_text);

// SDL scancode -> OS key code, -1 when the key has no code.
int sdl_scancode_to_os_key(int scancode);
// INPUT_MOD_* flags from an SDL modifier state (SDL_Keymod).
uint32 sdl_modifiers_to_flags(uint32 sdl_mod);

// Copies the event side to the application side: the next queued press or
// release (pointer at its place), else the pointer's posted place. The caller
// holds the input mutex (process_os_events takes it once for this and its
// own requests); it must not be taken again here.
void copy_posted_input(void);


// ---------------------------------------------------------------------------
// Application side (application thread unless noted).

void set_mouse_button(int button, bool down);
void add_mouse_wheel(int steps, int x, int y);
void post_typed_key(int character);
void post_special_key(int raw_key_code);
int get_typed_key(void);
int get_last_key(void);
void reset_key_buffer(int capacity);
unsigned get_last_input_time(void);
void lock_input_state(void);
void unlock_input_state(void);
int get_mouse_button_count(void);
bool is_key_down(int os_key);  // any thread

// Resets both sides, the queue (capacity 10) and the key states to their
// start-up values.
void reset_input_state(void);

// Platform key numbers 1-104 <-> OS key codes.
enum KEY_MAP_DIRECTION { KEY_MAP_TO_OS = 0, KEY_MAP_FROM_OS = 1 };
// To-OS reads *platform_code and writes *os_key; from-OS the reverse. A code
// missing from the table writes -1; answers whether it was found.
bool map_key_code(int *platform_code, int *os_key, int direction);
int key_code_to_os_key(int platform_code);
int os_key_to_key_code(int os_key);

// ---------------------------------------------------------------------------
// Cursor. Shapes: 0 arrow, 1 pointing hand, 3 open hand, 4 closed hand,
// 5 I-beam; -1 sets the arrow even in query mode.
enum CURSOR_SHAPE {
  CURSOR_ARROW = 0,
  CURSOR_POINTING_HAND = 1,
  CURSOR_OPEN_HAND = 3,
  CURSOR_CLOSED_HAND = 4,
  CURSOR_IBEAM = 5
};
bool set_cursor_shape(int shape, bool query_only);
bool show_system_cursor(bool visible);
void show_cursor(void);
void hide_cursor(void);
// Cursor changes requested on the application thread are carried out here;
// the main thread calls it once per pass of its event pump (SDL cursors
// belong to the thread that owns the window).
void apply_cursor_requests(void);
