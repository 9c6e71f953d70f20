#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "debug_tools/debug_stream.h"
#include "input.h"
#include "platform.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_input_state();
    shell_state.tick = 1000;
  }

  static SDL_Event key_event(uint32 type, SDL_Scancode scancode, SDL_Keycode sym, uint16 mod = 0) {
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
  }

  static void press(SDL_Scancode scancode, SDL_Keycode sym, uint16 mod = 0) {
    SDL_Event event = key_event(SDL_KEYDOWN, scancode, sym, mod);
    post_sdl_event(&event);
  }

  static void release(SDL_Scancode scancode, SDL_Keycode sym, uint16 mod = 0) {
    SDL_Event event = key_event(SDL_KEYUP, scancode, sym, mod);
    post_sdl_event(&event);
  }

  static void text(const char *utf8) {
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof(event.text.text), "%s", utf8);
    post_sdl_event(&event);
  }

  static SDL_Event mouse_button_event(uint32 type, uint8 button, int x, int y) {
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  // One frame of the application thread: the copy process_os_events makes.
  static void frame() {
    lock_input_mutex();
    copy_posted_input();
    unlock_input_mutex();
  }
};

// ---------------------------------------------------------------------------
// Key-code tables

TEST_F(InputTest, PlatformKeyNumbersMapBothWays) {
  struct CASE {
    int platform_code, os_key;
  } cases[] = {{1, 53},   {2, 122},  {13, 111}, {14, 48},  {15, 51},  {16, 36},  {18, 56},  {19, 60},
               {20, 59},  {24, 57},  {25, 114}, {26, 117}, {27, 115}, {28, 119}, {29, 121}, {30, 116},
               {31, 123}, {32, 124}, {33, 126}, {34, 125}, {35, 71},  {41, 82},  {49, 91},  {50, 92},
               {51, 50},  {52, 18},  {56, 23},  {57, 22},  {61, 29},  {64, 10},  {65, 12},  {77, 0},
               {88, 42},  {89, 6},   {98, 44},  {99, 55},  {100, 76}, {101, 110}, {102, 105}, {103, 259},
               {104, 260}};
  for (const CASE &c : cases) {
    EXPECT_EQ(key_code_to_os_key(c.platform_code), c.os_key) << c.platform_code;
    EXPECT_EQ(os_key_to_key_code(c.os_key), c.platform_code) << c.os_key;
  }
  // Every number maps to its own key, so the table has no repeats.
  for (int code = 1; code <= 104; code++) EXPECT_EQ(os_key_to_key_code(key_code_to_os_key(code)), code);

  int platform_code = 0, os_key = 7;
  EXPECT_FALSE(map_key_code(&platform_code, &os_key, KEY_MAP_TO_OS));
  EXPECT_EQ(os_key, -1);
  platform_code = 7;
  os_key = 52;  // a key code with no platform number
  EXPECT_FALSE(map_key_code(&platform_code, &os_key, KEY_MAP_FROM_OS));
  EXPECT_EQ(platform_code, -1);
  EXPECT_EQ(key_code_to_os_key(105), -1);
}

TEST_F(InputTest, ScancodesReachEveryPlatformKey) {
  struct CASE {
    SDL_Scancode scancode;
    int os_key;
  } cases[] = {{SDL_SCANCODE_A, 0},         {SDL_SCANCODE_RETURN, 36},   {SDL_SCANCODE_TAB, 48},
               {SDL_SCANCODE_ESCAPE, 53},   {SDL_SCANCODE_LGUI, 55},     {SDL_SCANCODE_LSHIFT, 56},
               {SDL_SCANCODE_LCTRL, 59},    {SDL_SCANCODE_HOME, 115},    {SDL_SCANCODE_PAGEUP, 116},
               {SDL_SCANCODE_END, 119},     {SDL_SCANCODE_PAGEDOWN, 121}, {SDL_SCANCODE_LEFT, 123},
               {SDL_SCANCODE_RIGHT, 124},   {SDL_SCANCODE_DOWN, 125},    {SDL_SCANCODE_UP, 126},
               {SDL_SCANCODE_F1, 122},      {SDL_SCANCODE_KP_ENTER, 76}, {SDL_SCANCODE_DELETE, 117},
               {SDL_SCANCODE_BACKSPACE, 51}, {SDL_SCANCODE_UNKNOWN, -1}};
  for (const CASE &c : cases) EXPECT_EQ(sdl_scancode_to_os_key(c.scancode), c.os_key) << c.scancode;

  std::set<int> reachable;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; scancode++) reachable.insert(sdl_scancode_to_os_key(scancode));
  for (int code = 1; code <= 102; code++) {
    EXPECT_TRUE(reachable.count(key_code_to_os_key(code))) << "platform key " << code;
  }
}

// ---------------------------------------------------------------------------
// Keyboard

TEST_F(InputTest, KeyDownsPostCharacterAndRawCode) {
  struct CASE {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    int character, raw;
  } cases[] = {{SDL_SCANCODE_RETURN, SDLK_RETURN, 10, 36},  {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 10, 76},
               {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8, 51}, {SDL_SCANCODE_TAB, SDLK_TAB, 9, 48},
               {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27, 53},  {SDL_SCANCODE_UP, SDLK_UP, 0, 126},
               {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 123},      {SDL_SCANCODE_F1, SDLK_F1, 0, 122},
               {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, 117},  {SDL_SCANCODE_HOME, SDLK_HOME, 0, 115}};
  for (const CASE &c : cases) {
    press(c.scancode, c.sym);
    EXPECT_TRUE(is_key_down(c.raw)) << c.raw;
    frame();
    EXPECT_EQ(get_typed_key(), c.character) << c.raw;
    EXPECT_EQ(get_typed_key(), 0);
    EXPECT_EQ(get_last_key(), c.raw);
    EXPECT_EQ(get_last_key(), -1);
    release(c.scancode, c.sym);
    EXPECT_FALSE(is_key_down(c.raw)) << c.raw;
  }
}

TEST_F(InputTest, TextArrivesApartFromItsKeyDown) {
  press(SDL_SCANCODE_A, SDLK_a);
  text("a");
  frame();
  EXPECT_EQ(get_typed_key(), 'a');
  EXPECT_EQ(get_last_key(), 0);  // the A key's code

  // Only the first character of a text event counts; code points above 255
  // pass unchanged, and Latin-1 letters are not mistaken for Mac OS Roman.
  text("\xe4\xb8\xad" "b");
  frame();
  EXPECT_EQ(get_typed_key(), 0x4E2D);
  text("\xc3\xa9");  // é
  frame();
  EXPECT_EQ(get_typed_key(), 0xE9);
  post_typed_key(192);  // À from the on-screen keyboard
  EXPECT_EQ(get_typed_key(), 192);
  EXPECT_EQ(convert_mac_roman_key(142), 233);
  EXPECT_EQ(convert_mac_roman_key(128), 196);
  EXPECT_EQ(convert_mac_roman_key('a'), 'a');
  EXPECT_EQ(convert_mac_roman_key(300), 300);
}

TEST_F(InputTest, ControlShortcutsStillTypeTheirLetter) {
  press(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL);
  press(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  frame();
  EXPECT_TRUE(is_key_down(OS_KEY_CONTROL));
  EXPECT_EQ(get_typed_key(), 'c');
  EXPECT_EQ(get_last_key(), OS_KEY_C);
}

TEST_F(InputTest, ModifierKeysFollowTheModifierState) {
  struct CASE {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    uint16 mod;
    int raw;
    int down;    // the key that reads as held
    int not_down;  // its other-hand twin, not held
  } cases[] = {{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, 56, 56, 60},
               {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT, 60, 60, 56},
               {SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, 59, 59, 62},
               {SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, 62, 62, 59},
               {SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, 58, 58, 61},
               {SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT, 61, 61, 58},
               {SDL_SCANCODE_RGUI, SDLK_RGUI, KMOD_RGUI, 55, 55, 54},  // right Command reads as Command
               {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS, 57, 57, 56}};
  for (const CASE &c : cases) {
    press(c.scancode, c.sym, c.mod);
    EXPECT_TRUE(is_key_down(c.down)) << c.raw;
    EXPECT_FALSE(is_key_down(c.not_down)) << c.raw;
    frame();
    EXPECT_EQ(get_last_key(), c.raw);
    EXPECT_EQ(get_typed_key(), 0);
    release(c.scancode, c.sym, 0);
    EXPECT_FALSE(is_key_down(c.down)) << c.raw;
    frame();
    EXPECT_EQ(get_last_key(), c.raw);  // a release is a modifier change too
  }
  EXPECT_FALSE(is_key_down(200));
  EXPECT_FALSE(is_key_down(-1));
}

TEST_F(InputTest, LosingTheFocusReleasesHeldKeys) {
  press(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
  press(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT);
  SDL_Event event;
  std::memset(&event, 0, sizeof(event));
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_FALSE(post_sdl_event(&event));  // the shell handles window events itself
  EXPECT_FALSE(is_key_down(OS_KEY_SHIFT));
  EXPECT_FALSE(is_key_down(OS_KEY_A));
}

TEST_F(InputTest, TypedKeyQueueKeepsItsCapacity) {
  for (int i = 0; i < 11; i++) post_typed_key('a' + i);  // the eleventh is dropped
  for (int i = 0; i < 10; i++) EXPECT_EQ(get_typed_key(), 'a' + i);
  EXPECT_EQ(get_typed_key(), 0);
  EXPECT_EQ(key_queue.last_typed, 'a' + 10);

  post_typed_key(0);  // not queued
  EXPECT_EQ(get_typed_key(), 0);

  post_typed_key('x');
  reset_key_buffer(-1);  // nothing
  EXPECT_EQ(key_queue.capacity, 10);
  reset_key_buffer(10);  // the same capacity only empties
  EXPECT_EQ(get_typed_key(), 0);

  reset_key_buffer(3);
  for (int i = 0; i < 5; i++) post_typed_key('1' + i);
  EXPECT_EQ(get_typed_key(), '1');
  EXPECT_EQ(get_typed_key(), '2');
  EXPECT_EQ(get_typed_key(), '3');
  EXPECT_EQ(get_typed_key(), 0);

  reset_key_buffer(0);  // no queue at all
  post_typed_key('z');
  EXPECT_EQ(get_typed_key(), 0);
  EXPECT_EQ(key_queue.keys, nullptr);
}

TEST_F(InputTest, LastInputTimeIsTheLaterOfKeysAndMouse) {
  input_state.last_input_time = 100;
  key_queue.last_key_time = 50;
  EXPECT_EQ(get_last_input_time(), 100u);
  key_queue.last_key_time = 150;
  EXPECT_EQ(get_last_input_time(), 150u);
  EXPECT_EQ(input_state.mouse_button_count, 2);  // set by lock_input_state
}

// ---------------------------------------------------------------------------
// Mouse

TEST_F(InputTest, WheelDeltasBecomeWholeSteps) {
  struct CASE {
    double delta;
    int steps;
  } cases[] = {{0.3, 1}, {-0.3, -1}, {2.7, 2}, {-2.7, -2}, {1.0, 1}, {0.0, 0}, {1e-13, 0}};
  for (const CASE &c : cases) {
    post_mouse_wheel(c.delta);
    EXPECT_EQ(posted_input.wheel_steps, c.steps) << c.delta;
    input_state.wheel_total = 0;
    frame();
    EXPECT_EQ(input_state.wheel_total, c.steps) << c.delta;
    EXPECT_EQ(posted_input.wheel_steps, 0);
  }
  // Each wheel event replaces the pending steps; the application side sums.
  post_mouse_wheel(3.0);
  post_mouse_wheel(-1.0);
  post_mouse_move(40, 50, 0);
  frame();
  EXPECT_EQ(input_state.wheel_total, -1);
  EXPECT_EQ(input_state.wheel_x, 40);
  EXPECT_EQ(input_state.wheel_y, 50);
}

TEST_F(InputTest, ButtonsAndMovesReachTheApplicationSide) {
  post_mouse_move(10, 20, 0);
  frame();
  EXPECT_EQ(input_state.mouse_x, 10);
  EXPECT_EQ(input_state.mouse_y, 20);
  EXPECT_NE(input_state.last_input_time, 0);

  SDL_Event down = mouse_button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 30, 40);
  EXPECT_TRUE(post_sdl_event(&down));
  frame();
  EXPECT_EQ(input_state.mouse_buttons, 4);  // button 3, "other"
  EXPECT_EQ(input_state.last_button_x, 30);
  shell_state.tick += 5;
  SDL_Event up = mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 31, 41);
  post_sdl_event(&up);
  frame();
  EXPECT_EQ(input_state.mouse_buttons, 0);
  EXPECT_EQ(input_state.mouse_x, 31);

  // Buttons 4-32 only set their bits; other numbers leave the bits alone.
  set_mouse_button(32, true);
  EXPECT_EQ(uint32(input_state.mouse_buttons), 0x80000000u);
  set_mouse_button(33, true);
  set_mouse_button(0, true);
  EXPECT_EQ(uint32(input_state.mouse_buttons), 0x80000000u);
}

// The side buttons keep their own numbers (back 4, forward 5): the pages
// step through their history with them.
TEST_F(InputTest, SideButtonsReachTheApplicationSideAsBackAndForward) {
  struct CASE {
    uint8 sdl_button;
    int32 bits;
  } cases[] = {{SDL_BUTTON_X1, 1 << (INPUT_BUTTON_BACK - 1)}, {SDL_BUTTON_X2, 1 << (INPUT_BUTTON_FORWARD - 1)}};
  for (const CASE& c : cases) {
    SDL_Event down = mouse_button_event(SDL_MOUSEBUTTONDOWN, c.sdl_button, 3, 4);
    EXPECT_TRUE(post_sdl_event(&down));
    EXPECT_EQ(posted_input.other_down, 0);
    frame();
    EXPECT_EQ(input_state.mouse_buttons, c.bits);
    shell_state.tick += 5;
    SDL_Event up = mouse_button_event(SDL_MOUSEBUTTONUP, c.sdl_button, 3, 4);
    post_sdl_event(&up);
    frame();
    EXPECT_EQ(input_state.mouse_buttons, 0);
  }
  // A reset forgets a side button held down.
  SDL_Event down = mouse_button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 3, 4);
  post_sdl_event(&down);
  reset_input_state();
  EXPECT_EQ(posted_input.back_down, 0);
}

TEST_F(InputTest, ControlClickIsTheRightButton) {
  press(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL);
  SDL_Event down = mouse_button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6);
  post_sdl_event(&down);
  EXPECT_EQ(posted_input.right_down, 1);
  EXPECT_EQ(posted_input.left_down, 0);
  frame();
  EXPECT_EQ(input_state.mouse_buttons, 2);

  // Control let go before the button: the release still ends the right press.
  release(SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0);
  shell_state.tick += 5;
  SDL_Event up = mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6);
  post_sdl_event(&up);
  EXPECT_EQ(posted_input.right_down, 0);
  EXPECT_EQ(posted_input.left_down, 0);
  EXPECT_EQ(posted_input.left_press_tick, 0);  // left fields untouched
  frame();
  EXPECT_EQ(input_state.mouse_buttons, 0);

  // A plain press with Control pressed before its release stays left.
  post_mouse_down(INPUT_BUTTON_LEFT, 5, 6, false);
  shell_state.tick += 5;
  post_mouse_up(INPUT_BUTTON_LEFT, 5, 6, true);
  EXPECT_EQ(posted_input.left_down, 0);
  EXPECT_EQ(posted_input.right_down, 0);
}

TEST_F(InputTest, ReleaseWaitsForTheApplicationToSeeThePress) {
  post_mouse_down(INPUT_BUTTON_LEFT, 1, 1, false);
  EXPECT_EQ(posted_input.left_press_tick, 1000);

  // The tick moves on: the release goes through once it reaches +5.
  std::thread releaser([] { post_mouse_up(INPUT_BUTTON_LEFT, 2, 2, false); });
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  frame();
  EXPECT_EQ(input_state.mouse_buttons, 1);  // the application sees the press first
  shell_state.tick = 1004;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(posted_input.left_down, 1);
  shell_state.tick = 1005;
  releaser.join();
  frame();
  EXPECT_EQ(input_state.mouse_buttons, 0);

  // A stalled tick holds the release for its 300 ms, then lets it go.
  post_mouse_down(INPUT_BUTTON_LEFT, 1, 1, false);
  const auto start = std::chrono::steady_clock::now();
  post_mouse_up(INPUT_BUTTON_LEFT, 1, 1, false);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(posted_input.left_down, 0);
}

TEST_F(InputTest, DoubleClickNeedsTimeAndDistance) {
  struct CASE {
    int msec_since_last, dx, dy;
    bool double_click;
  } cases[] = {{900, 19, 19, true}, {900, 20, 0, false}, {900, 0, -20, false}, {1000, 0, 0, false},
               {5000, 1, 1, false}};
  for (const CASE &c : cases) {
    input_state.mouse_x = 100;
    input_state.mouse_y = 100;
    input_state.mouse_buttons = 0;
    input_state.last_button_x = int16(100 - c.dx);
    input_state.last_button_y = int16(100 - c.dy);
    input_state.last_press_msec = int32(get_time_msec() - uint32(c.msec_since_last));
    set_mouse_button(INPUT_BUTTON_LEFT, true);
    EXPECT_EQ(input_state.double_clicked != 0, c.double_click)
        << c.msec_since_last << " ms, " << c.dx << "," << c.dy;
    EXPECT_EQ(input_state.mouse_buttons, 1);
    set_mouse_button(INPUT_BUTTON_LEFT, false);
    EXPECT_EQ(input_state.mouse_buttons, 0);
  }
}

TEST_F(InputTest, MouseEventsAreTracedToThePlatformChannel) {
  uint16 saved = platform_debug_stream.get_flags();
  platform_debug_stream.set_flags(DSF_WRITE_TO_CONSOLE);
  ::testing::internal::CaptureStdout();
  post_mouse_move(3, 4, 0);
  post_mouse_down(INPUT_BUTTON_LEFT, 5, 6, false);
  post_mouse_down(INPUT_BUTTON_LEFT, 5, 6, false);
  post_mouse_move(7, 8, INPUT_BUTTON_LEFT);
  shell_state.tick = 1005;
  post_mouse_up(INPUT_BUTTON_LEFT, 9, 10, false);
  post_mouse_up(INPUT_BUTTON_RIGHT, 9, 10, false);
  post_mouse_wheel(-2.5);
  std::string out = ::testing::internal::GetCapturedStdout();
  platform_debug_stream.set_flags(saved);
  EXPECT_EQ(out,
            "1. MOUSE MOVED: (-1,-1)\n"
            "2. MOUSE DOWN: Left - tick: 1000\n\tNew click (3,4)\n"
            "3. MOUSE DOWN: Left - tick: 1000\n\t*** ALREADY DOWN *** (5,6)\n"
            "4. MOUSE DRAGGED: Left - (5,6)\n"
            "5. MOUSE UP: Left - tick: 1005\n\tNew release (7,8)\n"
            "6. MOUSE UP: Right - tick: 1005\n\t*** ALREADY UP *** (9,10)\n"
            "7. MOUSE WHEEL: -2\n");
}

// ---------------------------------------------------------------------------
// Cursor

TEST_F(InputTest, CursorShapesAndVisibility) {
  struct CASE {
    int shape;
    bool supported;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {6, false}, {-1, true}, {-2, false}};
  for (const CASE &c : cases) {
    EXPECT_EQ(set_cursor_shape(c.shape, true), c.supported) << c.shape;
    EXPECT_EQ(set_cursor_shape(c.shape, false), c.supported) << c.shape;
  }

  // The system cursor is asked for only when the shown flag changes; each
  // change skips the next frame delay.
  shell_state.skip_delay = 0;
  hide_cursor();
  EXPECT_EQ(shell_state.skip_delay.load(), 0);
  show_cursor();
  EXPECT_EQ(shell_state.skip_delay.load(), 1);
  shell_state.skip_delay = 0;
  show_cursor();
  EXPECT_EQ(shell_state.skip_delay.load(), 0);
  hide_cursor();
  EXPECT_EQ(shell_state.skip_delay.load(), 1);
  apply_cursor_requests();  // without a video subsystem: nothing to do
}

}  // namespace
