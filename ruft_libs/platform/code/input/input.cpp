// Shared input state: the event side posted by the main thread, the
// application side read by the window manager, and the typed-key queue.
#include "input.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "debug_tools/debug_stream.h"
#include "platform.h"
#include "text_encoding.h"

POSTED_INPUT posted_input = {-1, -1, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, {}, 0, 0, 0, 0};
INPUT_STATE input_state = {-1, -1, 0, 0, -1, -1, -1, -1, 20, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
KEY_QUEUE key_queue = {nullptr, 0, -1, 0, -1, 0};

const uint8 key_character_table[256] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
    32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
    64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
    80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95,
    96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
    196, 197, 199, 201, 209, 214, 220, 225, 224, 226, 228, 227, 229, 231, 233, 232,
    234, 235, 237, 236, 238, 239, 241, 243, 242, 244, 246, 245, 250, 249, 251, 252,
    160, 176, 162, 163, 167, 165, 182, 223, 174, 169, 153, 145, 168, 173, 198, 216,
    176, 177, 178, 179, 165, 181, 182, 183, 184, 185, 186, 170, 186, 189, 230, 248,
    191, 161, 172, 195, 196, 197, 198, 171, 187, 133, 160, 192, 195, 213, 206, 207,
    208, 209, 147, 148, 145, 146, 247, 215, 255, 217, 218, 164, 220, 221, 222, 223,
    224, 183, 226, 227, 228, 194, 202, 193, 203, 200, 205, 206, 207, 204, 211, 212,
    240, 210, 218, 219, 217, 245, 246, 247, 175, 249, 250, 251, 184, 253, 254, 255,
};

// Registered with the platform's channels; this platform sends them nothing.
DEBUG_STREAM touch_debug_stream("Touch Debug");
DEBUG_STREAM http_request_trace_stream("HTTP Request Trace");

namespace {

// Start-up creates the queue with room for 10 characters; exit frees it.
struct KEY_QUEUE_LIFETIME {
  KEY_QUEUE_LIFETIME() {
    if (key_queue.keys == nullptr) reset_key_buffer(10);
  }
  ~KEY_QUEUE_LIFETIME() {
    std::free(key_queue.keys);
    key_queue.keys = nullptr;
    key_queue.capacity = 0;
    key_queue.last_index = -1;
  }
} key_queue_lifetime;

// Whether the last left press was turned into a right press by Control, so
// that its release goes to the same button whatever Control does meanwhile.
bool left_press_became_right = false;

// Button presses and releases in the order they came, handed to the
// application one a frame, each at the place it happened: a press and its
// release that arrive within one frame are both seen. Guarded by the input
// mutex (the event side takes it; copy_posted_input's caller holds it).
struct BUTTON_EVENT {
  int button;
  bool down;
  int x, y;
};
constexpr int BUTTON_QUEUE_SIZE = 64;
BUTTON_EVENT button_queue[BUTTON_QUEUE_SIZE];
int button_queue_first = 0;
int button_queue_count = 0;

// A full queue drops the event; the button's posted state still reaches the
// application once the queue has emptied.
void queue_button_event(int button, bool down, int x, int y) {
  if (button_queue_count == BUTTON_QUEUE_SIZE) return;
  button_queue[(button_queue_first + button_queue_count) % BUTTON_QUEUE_SIZE] = BUTTON_EVENT{button, down, x, y};
  button_queue_count++;
}

bool take_button_event(BUTTON_EVENT *out) {
  if (button_queue_count == 0) return false;
  *out = button_queue[button_queue_first];
  button_queue_first = (button_queue_first + 1) % BUTTON_QUEUE_SIZE;
  button_queue_count--;
  return true;
}

int32 now_seconds() { return int32(std::time(nullptr)); }

void trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
void trace(const char *format, ...) {
  if (!platform_debug_stream.is_enabled()) return;
  va_list args;
  va_start(args, format);
  format_message_v(&platform_debug_stream, format, args);
  va_end(args);
}

struct BUTTON_FIELDS {
  uint8 *down;
  int *press_tick;
  const char *name;
};

BUTTON_FIELDS button_fields(int button) {
  switch (button) {
    case INPUT_BUTTON_LEFT: return {&posted_input.left_down, &posted_input.left_press_tick, "Left"};
    case INPUT_BUTTON_RIGHT: return {&posted_input.right_down, &posted_input.right_press_tick, "Right"};
    case INPUT_BUTTON_BACK: return {&posted_input.back_down, &posted_input.back_press_tick, "Back"};
    case INPUT_BUTTON_FORWARD: return {&posted_input.forward_down, &posted_input.forward_press_tick, "Forward"};
    default: return {&posted_input.other_down, &posted_input.other_press_tick, "Other"};
  }
}

// The widgets expect Return as a line feed, Delete as backspace and nothing
// for the function keys (whose characters lie in the private-use range).
int fold_typed_character(int character) {
  if (character >= 0xE000 && character <= 0xF8FF) return 0;
  if (character == 127) return 8;
  if (character == 13) return 10;
  return character;
}

bool control_is_held() {
  return posted_input.key_state[OS_KEY_CONTROL] != 0 || posted_input.key_state[OS_KEY_RIGHT_CONTROL] != 0;
}

bool is_modifier_scancode(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI:
    case SDL_SCANCODE_CAPSLOCK:
      return true;
    default:
      return false;
  }
}

// The character a key-down types when SDL sends no text for it: -1 when a
// text event follows, 0 for keys that type nothing.
int key_down_character(const SDL_Keysym &keysym) {
  switch (keysym.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_BACKSPACE:
      return 127;
    case SDLK_TAB:
      return 9;
    case SDLK_ESCAPE:
      return 27;
    default:
      break;
  }
  switch (keysym.scancode) {
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_HELP:
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_PRINTSCREEN:
    case SDL_SCANCODE_SCROLLLOCK:
    case SDL_SCANCODE_PAUSE:
    case SDL_SCANCODE_APPLICATION:
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return 0;
    default:
      break;
  }
  if (keysym.scancode >= SDL_SCANCODE_F1 && keysym.scancode <= SDL_SCANCODE_F12) return 0;
  if (keysym.scancode >= SDL_SCANCODE_F13 && keysym.scancode <= SDL_SCANCODE_F24) return 0;
  // With Control or the Command (GUI) key held SDL sends no text; the widgets
  // still need the letter for their shortcuts (copy, paste, select all ...).
  if ((keysym.mod & (KMOD_CTRL | KMOD_GUI)) && keysym.sym >= 32 && keysym.sym < 127) return int(keysym.sym);
  return -1;
}

int sdl_button_number(uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return INPUT_BUTTON_LEFT;
    case SDL_BUTTON_RIGHT: return INPUT_BUTTON_RIGHT;
    case SDL_BUTTON_X1: return INPUT_BUTTON_BACK;
    case SDL_BUTTON_X2: return INPUT_BUTTON_FORWARD;
    default: return INPUT_BUTTON_OTHER;
  }
}

}  // namespace

int convert_mac_roman_key(int character) {
  if (character >= 0 && character <= 255) return key_character_table[character];
  return character;
}

// ---------------------------------------------------------------------------
// Event side

void post_mouse_down(int button, int x, int y, bool control_held) {
  if (button == INPUT_BUTTON_LEFT) {
    left_press_became_right = control_held;
    if (control_held) button = INPUT_BUTTON_RIGHT;
  }
  if (button < INPUT_BUTTON_LEFT || button > INPUT_BUTTON_FORWARD) return;
  BUTTON_FIELDS fields = button_fields(button);
  uint32 tick = get_tick();
  posted_input.event_counter++;
  trace("%d. MOUSE DOWN: %s - tick: %d\n", posted_input.event_counter, fields.name, int(tick));
  trace("\t%s (%d,%d)\n", *fields.down ? "*** ALREADY DOWN ***" : "New click", posted_input.x, posted_input.y);
  lock_input_mutex();
  *fields.down = 1;
  posted_input.x = x;
  posted_input.y = y;
  queue_button_event(button, true, x, y);
  unlock_input_mutex();
  *fields.press_tick = int(tick);
}

void post_mouse_up(int button, int x, int y, bool control_held) {
  if (button == INPUT_BUTTON_LEFT) {
    // The release goes where the press went: a Control press or release in
    // between must not leave a button stuck down.
    if (left_press_became_right) {
      button = INPUT_BUTTON_RIGHT;
    } else if (!posted_input.left_down && control_held) {
      button = INPUT_BUTTON_RIGHT;
    }
    left_press_became_right = false;
  }
  if (button < INPUT_BUTTON_LEFT || button > INPUT_BUTTON_FORWARD) return;
  BUTTON_FIELDS fields = button_fields(button);
  posted_input.event_counter++;
  trace("%d. MOUSE UP: %s - tick: %d\n", posted_input.event_counter, fields.name, int(get_tick()));
  trace("\t%s (%d,%d)\n", *fields.down ? "New release" : "*** ALREADY UP ***", posted_input.x, posted_input.y);
  lock_input_mutex();
  *fields.down = 0;
  posted_input.x = x;
  posted_input.y = y;
  queue_button_event(button, false, x, y);
  unlock_input_mutex();
}

void post_mouse_move(int x, int y, int dragged_button) {
  posted_input.event_counter++;
  switch (dragged_button) {
    case INPUT_BUTTON_LEFT:
    case INPUT_BUTTON_RIGHT:
    case INPUT_BUTTON_OTHER:
      trace("%d. MOUSE DRAGGED: %s - (%d,%d)\n", posted_input.event_counter, button_fields(dragged_button).name,
            posted_input.x, posted_input.y);
      break;
    default:
      trace("%d. MOUSE MOVED: (%d,%d)\n", posted_input.event_counter, posted_input.x, posted_input.y);
      break;
  }
  lock_input_mutex();
  posted_input.x = x;
  posted_input.y = y;
  unlock_input_mutex();
}

void post_mouse_wheel(double vertical_delta) {
  lock_input_mutex();
  posted_input.event_counter++;
  trace("%d. MOUSE WHEEL: %d\n", posted_input.event_counter, int(vertical_delta));
  double magnitude = vertical_delta < 0 ? -vertical_delta : vertical_delta;
  if (magnitude >= 1e-12) {
    if (magnitude < 1.0) {
      posted_input.wheel_steps = vertical_delta < 0 ? -1 : 1;
    } else {
      posted_input.wheel_steps = int(vertical_delta);
    }
  }
  unlock_input_mutex();
}

void post_key_down(int os_key, int character) {
  lock_input_mutex();
  if (os_key >= 0) posted_input.raw_key_code = os_key;
  if (os_key >= 0 && os_key < 128) posted_input.key_state[os_key] = 1;
  if (character >= 0) posted_input.typed_character = fold_typed_character(character);
  unlock_input_mutex();
}

void post_key_up(int os_key) {
  if (os_key >= 0 && os_key < 128) posted_input.key_state[os_key] = 0;
}

void post_modifier_change(int os_key, uint32 flags) {
  lock_input_mutex();
  if (os_key >= 0) posted_input.raw_key_code = os_key == OS_KEY_RIGHT_COMMAND ? OS_KEY_COMMAND : os_key;
  volatile uint8 *state = posted_input.key_state;
  state[OS_KEY_CAPS_LOCK] = (flags & INPUT_MOD_CAPS_LOCK) ? 1 : 0;
  // The left entry is set when only the flag is on, the right one when the
  // device-dependent right-hand bit is on too.
  auto pair = [&](uint32 flag, uint32 right_bit, int left, int right) {
    bool on = (flags & flag) != 0;
    bool right_hand = (flags & right_bit) != 0;
    state[left] = (on && !right_hand) ? 1 : 0;
    state[right] = (on && right_hand) ? 1 : 0;
  };
  pair(INPUT_MOD_SHIFT, INPUT_MOD_RIGHT_SHIFT_BIT, OS_KEY_SHIFT, OS_KEY_RIGHT_SHIFT);
  pair(INPUT_MOD_CONTROL, INPUT_MOD_RIGHT_CONTROL_BIT, OS_KEY_CONTROL, OS_KEY_RIGHT_CONTROL);
  pair(INPUT_MOD_OPTION, INPUT_MOD_RIGHT_OPTION_BIT, OS_KEY_OPTION, OS_KEY_RIGHT_OPTION);
  state[OS_KEY_COMMAND] = (flags & INPUT_MOD_COMMAND) ? 1 : 0;
  unlock_input_mutex();
}

void post_text_input(const char *utf8_text) {
  if (utf8_text == nullptr || utf8_text[0] == 0) return;
  int16 length = 0;
  uint32 code_point = decode_char(utf8_text, TEXT_ENCODING_UTF8, &length, nullptr);
  if (code_point == 0) return;
  lock_input_mutex();
  posted_input.typed_character = fold_typed_character(int(code_point));
  unlock_input_mutex();
}

bool post_sdl_event(const SDL_Event *event) {
  if (event == nullptr) return false;
  switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym &keysym = event->key.keysym;
      int os_key = sdl_scancode_to_os_key(keysym.scancode);
      if (is_modifier_scancode(keysym.scancode)) {
        post_modifier_change(os_key, sdl_modifiers_to_flags(keysym.mod));
      } else if (event->type == SDL_KEYUP) {
        post_key_up(os_key);
      } else {
        int character = key_down_character(keysym);
        if (os_key >= 0 || character >= 0) post_key_down(os_key, character);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      post_text_input(event->text.text);
      return true;
    case SDL_MOUSEBUTTONDOWN:
      post_mouse_down(sdl_button_number(event->button.button), event->button.x, event->button.y, control_is_held());
      return true;
    case SDL_MOUSEBUTTONUP:
      post_mouse_up(sdl_button_number(event->button.button), event->button.x, event->button.y, control_is_held());
      return true;
    case SDL_MOUSEMOTION: {
      uint32 state = event->motion.state;
      int dragged = 0;
      if (state & SDL_BUTTON_LMASK) {
        dragged = INPUT_BUTTON_LEFT;
      } else if (state & SDL_BUTTON_RMASK) {
        dragged = INPUT_BUTTON_RIGHT;
      } else if (state & (SDL_BUTTON_MMASK | SDL_BUTTON_X1MASK | SDL_BUTTON_X2MASK)) {
        dragged = INPUT_BUTTON_OTHER;
      }
      post_mouse_move(event->motion.x, event->motion.y, dragged);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      double delta = event->wheel.preciseY;
      if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
      post_mouse_wheel(delta);
      return true;
    }
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus send no key-up:
      // forget them rather than leave Shift or Control stuck down.
      if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        for (int i = 0; i < 128; i++) posted_input.key_state[i] = 0;
      }
      return false;
    default:
      return false;
  }
}

void copy_posted_input(void) {
  BUTTON_EVENT event{};
  if (take_button_event(&event)) {
    // One press or release a frame, at the place it happened; the pointer
    // catches up with the posted place once the queue is empty.
    input_state.mouse_x = int16(event.x);
    input_state.mouse_y = int16(event.y);
    set_mouse_button(event.button, event.down);
  } else {
    if (posted_input.x != input_state.mouse_x || posted_input.y != input_state.mouse_y) {
      input_state.last_input_time = now_seconds();
      input_state.mouse_x = int16(posted_input.x);
      input_state.mouse_y = int16(posted_input.y);
    }
    // Events a full queue dropped: the buttons follow their posted state.
    const uint8 downs[5] = {posted_input.left_down, posted_input.right_down, posted_input.other_down,
                           posted_input.back_down, posted_input.forward_down};
    for (int button = 1; button <= 5; button++) {
      bool down = downs[button - 1] != 0;
      bool app_down = (input_state.mouse_buttons & (1 << (button - 1))) != 0;
      if (down != app_down) set_mouse_button(button, down);
    }
  }
  if (posted_input.wheel_steps != 0) {
    add_mouse_wheel(posted_input.wheel_steps, input_state.mouse_x, input_state.mouse_y);
    posted_input.wheel_steps = 0;
  }
  if (posted_input.typed_character != 0 || posted_input.raw_key_code != -1) {
    post_typed_key(posted_input.typed_character);
    posted_input.typed_character = 0;
    post_special_key(posted_input.raw_key_code);
    posted_input.raw_key_code = -1;
  }
}

// ---------------------------------------------------------------------------
// Application side

void set_mouse_button(int button, bool down) {
  int32 now = now_seconds();
  input_state.button_interval = now - input_state.last_button_time;
  input_state.last_button_time = now;
  input_state.last_input_time = now;
  if (button == INPUT_BUTTON_LEFT) {
    if (down) {
      uint32 ms = get_time_msec();
      int dx = input_state.mouse_x - input_state.last_button_x;
      int dy = input_state.mouse_y - input_state.last_button_y;
      int distance = input_state.double_click_distance;
      bool in_time = int64(uint32(ms - uint32(input_state.last_press_msec))) < int64(input_state.double_click_time);
      input_state.double_clicked = (in_time && std::abs(dx) < distance && std::abs(dy) < distance) ? 1 : 0;
      input_state.last_press_msec = int32(ms);
      input_state.press_interval = now - input_state.last_press_time;
      input_state.last_press_time = now;
      input_state.mouse_buttons |= 1;
    } else {
      input_state.release_interval = now - input_state.last_release_time;
      input_state.last_release_time = now;
      input_state.mouse_buttons &= ~1;
    }
  } else if (button >= 2 && button <= 32) {
    uint32 bit = uint32(1) << (button - 1);
    if (down) {
      input_state.mouse_buttons = int32(uint32(input_state.mouse_buttons) | bit);
    } else {
      input_state.mouse_buttons = int32(uint32(input_state.mouse_buttons) & ~bit);
    }
  } else {
    return;
  }
  input_state.last_button_x = input_state.mouse_x;
  input_state.last_button_y = input_state.mouse_y;
}

void add_mouse_wheel(int steps, int x, int y) {
  input_state.last_input_time = now_seconds();
  input_state.wheel_total += steps;
  input_state.wheel_x = int16(x);
  input_state.wheel_y = int16(y);
}

void post_typed_key(int character) {
  key_queue.last_key_time = now_seconds();
  key_queue.last_typed = character;
  if (key_queue.keys != nullptr && character != 0 && key_queue.last_index < key_queue.capacity - 1) {
    key_queue.keys[++key_queue.last_index] = character;
  }
}

void post_special_key(int raw_key_code) {
  key_queue.last_raw_key = raw_key_code;
  key_queue.last_key_time = now_seconds();
}

int get_typed_key(void) {
  if (key_queue.keys == nullptr || key_queue.last_index < 0) return 0;
  int character = key_queue.keys[0];
  if (key_queue.last_index > 0) {
    std::memmove(key_queue.keys, key_queue.keys + 1, sizeof(int) * size_t(key_queue.last_index));
  }
  key_queue.last_index--;
  return character;
}

int get_last_key(void) {
  int key = key_queue.last_raw_key;
  key_queue.last_raw_key = -1;
  return key;
}

void reset_key_buffer(int capacity) {
  if (capacity < 0) return;
  if (capacity == key_queue.capacity) {
    key_queue.last_index = -1;
    return;
  }
  std::free(key_queue.keys);
  key_queue.keys = nullptr;
  key_queue.capacity = 0;
  key_queue.last_index = -1;
  if (capacity == 0) return;
  key_queue.keys = static_cast<int *>(std::malloc(sizeof(int) * size_t(capacity)));
  if (key_queue.keys != nullptr) key_queue.capacity = capacity;
}

unsigned get_last_input_time(void) {
  lock_input_state();
  int32 latest = key_queue.last_key_time > input_state.last_input_time ? key_queue.last_key_time
                                                                       : input_state.last_input_time;
  unlock_input_state();
  return unsigned(latest);
}

void lock_input_state(void) {
  if (input_state.mouse_button_count == 0) input_state.mouse_button_count = int16(get_mouse_button_count());
}

void unlock_input_state(void) {}

int get_mouse_button_count(void) { return 2; }

bool is_key_down(int os_key) {
  if (os_key < 0 || os_key >= 128) return false;
  return posted_input.key_state[os_key] != 0;
}

void reset_input_state(void) {
  posted_input.x = posted_input.y = -1;
  posted_input.left_down = posted_input.right_down = posted_input.other_down = 0;
  posted_input.left_press_tick = posted_input.right_press_tick = posted_input.other_press_tick = 0;
  posted_input.back_down = posted_input.forward_down = 0;
  posted_input.back_press_tick = posted_input.forward_press_tick = 0;
  posted_input.wheel_steps = 0;
  posted_input.typed_character = 0;
  posted_input.raw_key_code = -1;
  posted_input.event_counter = 0;
  for (int i = 0; i < 128; i++) posted_input.key_state[i] = 0;
  input_state = INPUT_STATE{-1, -1, 0, 0, -1, -1, -1, -1, 20, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  left_press_became_right = false;
  lock_input_mutex();
  button_queue_first = button_queue_count = 0;
  unlock_input_mutex();
  reset_key_buffer(10);
  key_queue.last_index = -1;
  key_queue.last_typed = 0;
  key_queue.last_raw_key = -1;
  key_queue.last_key_time = 0;
}
