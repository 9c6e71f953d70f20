// Key-code tables: SDL scancodes and the platform key numbers 1-104 onto the
// OS key codes (macOS virtual key codes) that the widgets compare.
#include <SDL.h>

#include "input.h"

namespace {

// Platform key number n (1-104) -> OS key code, at index n - 1.
const int platform_to_os[104] = {
    53,                                                    // 1 Escape
    122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111,  // 2-13 F1-F12
    48, 51, 36, 49,                                        // 14 Tab, 15 Backspace, 16 Return, 17 Space
    56, 60, 59, 62, 58, 61, 57,                            // 18-24 Shift, Control, Option (left, right), Caps Lock
    114, 117, 115, 119, 121, 116,                          // 25 Insert, 26 Delete, 27 Home, 28 End, 29 PgDn, 30 PgUp
    123, 124, 126, 125,                                    // 31-34 Left, Right, Up, Down
    71, 75, 67, 78, 69, 65,                                // 35 Num Lock, 36-40 keypad / * - + .
    82, 83, 84, 85, 86, 87, 88, 89, 91, 92,                // 41-50 keypad 0-9
    50,                                                    // 51 `
    18, 19, 20, 21, 23, 22, 26, 28, 25, 29,                // 52-61 digits 1-9, 0
    27, 24, 10,                                            // 62 -, 63 =, 64 section
    12, 13, 14, 15, 17, 16, 32, 34, 31, 35, 33, 30,        // 65-76 Q W E R T Y U I O P [ ]
    0, 1, 2, 3, 5, 4, 38, 40, 37, 41, 39, 42,              // 77-88 A S D F G H J K L ; ' backslash
    6, 7, 8, 9, 11, 45, 46, 43, 47, 44,                    // 89-98 Z X C V B N M , . /
    55, 76, 110, 105,                                      // 99 Command, 100 keypad Enter, 101 menu, 102 F13
    259, 260                                               // 103, 104: no key on this platform
};

}  // namespace

bool map_key_code(int *platform_code, int *os_key, int direction) {
  if (platform_code == nullptr || os_key == nullptr) return false;
  if (direction == KEY_MAP_TO_OS) {
    int code = *platform_code;
    *os_key = -1;
    if (code < 1 || code > 104) return false;
    *os_key = platform_to_os[code - 1];
    return true;
  }
  if (direction == KEY_MAP_FROM_OS) {
    int key = *os_key;
    *platform_code = -1;
    for (int i = 0; i < 104; i++) {
      if (platform_to_os[i] == key) {
        *platform_code = i + 1;
        return true;
      }
    }
  }
  return false;
}

int key_code_to_os_key(int platform_code) {
  int os_key = -1;
  map_key_code(&platform_code, &os_key, KEY_MAP_TO_OS);
  return os_key;
}

int os_key_to_key_code(int os_key) {
  int platform_code = -1;
  map_key_code(&platform_code, &os_key, KEY_MAP_FROM_OS);
  return platform_code;
}

// Scancodes name physical positions, as the OS key codes do, so the mapping
// does not depend on the keyboard layout.
int sdl_scancode_to_os_key(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_A: return 0;
    case SDL_SCANCODE_S: return 1;
    case SDL_SCANCODE_D: return 2;
    case SDL_SCANCODE_F: return 3;
    case SDL_SCANCODE_H: return 4;
    case SDL_SCANCODE_G: return 5;
    case SDL_SCANCODE_Z: return 6;
    case SDL_SCANCODE_X: return 7;
    case SDL_SCANCODE_C: return 8;
    case SDL_SCANCODE_V: return 9;
    case SDL_SCANCODE_NONUSBACKSLASH: return 10;
    case SDL_SCANCODE_B: return 11;
    case SDL_SCANCODE_Q: return 12;
    case SDL_SCANCODE_W: return 13;
    case SDL_SCANCODE_E: return 14;
    case SDL_SCANCODE_R: return 15;
    case SDL_SCANCODE_Y: return 16;
    case SDL_SCANCODE_T: return 17;
    case SDL_SCANCODE_1: return 18;
    case SDL_SCANCODE_2: return 19;
    case SDL_SCANCODE_3: return 20;
    case SDL_SCANCODE_4: return 21;
    case SDL_SCANCODE_6: return 22;
    case SDL_SCANCODE_5: return 23;
    case SDL_SCANCODE_EQUALS: return 24;
    case SDL_SCANCODE_9: return 25;
    case SDL_SCANCODE_7: return 26;
    case SDL_SCANCODE_MINUS: return 27;
    case SDL_SCANCODE_8: return 28;
    case SDL_SCANCODE_0: return 29;
    case SDL_SCANCODE_RIGHTBRACKET: return 30;
    case SDL_SCANCODE_O: return 31;
    case SDL_SCANCODE_U: return 32;
    case SDL_SCANCODE_LEFTBRACKET: return 33;
    case SDL_SCANCODE_I: return 34;
    case SDL_SCANCODE_P: return 35;
    case SDL_SCANCODE_RETURN: return 36;
    case SDL_SCANCODE_L: return 37;
    case SDL_SCANCODE_J: return 38;
    case SDL_SCANCODE_APOSTROPHE: return 39;
    case SDL_SCANCODE_K: return 40;
    case SDL_SCANCODE_SEMICOLON: return 41;
    case SDL_SCANCODE_BACKSLASH: return 42;
    case SDL_SCANCODE_NONUSHASH: return 42;
    case SDL_SCANCODE_COMMA: return 43;
    case SDL_SCANCODE_SLASH: return 44;
    case SDL_SCANCODE_N: return 45;
    case SDL_SCANCODE_M: return 46;
    case SDL_SCANCODE_PERIOD: return 47;
    case SDL_SCANCODE_TAB: return 48;
    case SDL_SCANCODE_SPACE: return 49;
    case SDL_SCANCODE_GRAVE: return 50;
    case SDL_SCANCODE_BACKSPACE: return 51;
    case SDL_SCANCODE_ESCAPE: return 53;
    case SDL_SCANCODE_RGUI: return 54;
    case SDL_SCANCODE_LGUI: return 55;
    case SDL_SCANCODE_LSHIFT: return 56;
    case SDL_SCANCODE_CAPSLOCK: return 57;
    case SDL_SCANCODE_LALT: return 58;
    case SDL_SCANCODE_LCTRL: return 59;
    case SDL_SCANCODE_RSHIFT: return 60;
    case SDL_SCANCODE_RALT: return 61;
    case SDL_SCANCODE_RCTRL: return 62;
    case SDL_SCANCODE_F17: return 64;
    case SDL_SCANCODE_KP_PERIOD: return 65;
    case SDL_SCANCODE_KP_MULTIPLY: return 67;
    case SDL_SCANCODE_KP_PLUS: return 69;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 71;
    case SDL_SCANCODE_KP_CLEAR: return 71;
    case SDL_SCANCODE_VOLUMEUP: return 72;
    case SDL_SCANCODE_VOLUMEDOWN: return 73;
    case SDL_SCANCODE_MUTE: return 74;
    case SDL_SCANCODE_KP_DIVIDE: return 75;
    case SDL_SCANCODE_KP_ENTER: return 76;
    case SDL_SCANCODE_KP_MINUS: return 78;
    case SDL_SCANCODE_F18: return 79;
    case SDL_SCANCODE_F19: return 80;
    case SDL_SCANCODE_KP_EQUALS: return 81;
    case SDL_SCANCODE_KP_0: return 82;
    case SDL_SCANCODE_KP_1: return 83;
    case SDL_SCANCODE_KP_2: return 84;
    case SDL_SCANCODE_KP_3: return 85;
    case SDL_SCANCODE_KP_4: return 86;
    case SDL_SCANCODE_KP_5: return 87;
    case SDL_SCANCODE_KP_6: return 88;
    case SDL_SCANCODE_KP_7: return 89;
    case SDL_SCANCODE_F20: return 90;
    case SDL_SCANCODE_KP_8: return 91;
    case SDL_SCANCODE_KP_9: return 92;
    case SDL_SCANCODE_INTERNATIONAL3: return 93;
    case SDL_SCANCODE_INTERNATIONAL1: return 94;
    case SDL_SCANCODE_KP_COMMA: return 95;
    case SDL_SCANCODE_F5: return 96;
    case SDL_SCANCODE_F6: return 97;
    case SDL_SCANCODE_F7: return 98;
    case SDL_SCANCODE_F3: return 99;
    case SDL_SCANCODE_F8: return 100;
    case SDL_SCANCODE_F9: return 101;
    case SDL_SCANCODE_LANG2: return 102;
    case SDL_SCANCODE_F11: return 103;
    case SDL_SCANCODE_LANG1: return 104;
    case SDL_SCANCODE_F13: return 105;
    case SDL_SCANCODE_PRINTSCREEN: return 105;
    case SDL_SCANCODE_F16: return 106;
    case SDL_SCANCODE_F14: return 107;
    case SDL_SCANCODE_SCROLLLOCK: return 107;
    case SDL_SCANCODE_F10: return 109;
    case SDL_SCANCODE_APPLICATION: return 110;
    case SDL_SCANCODE_F12: return 111;
    case SDL_SCANCODE_F15: return 113;
    case SDL_SCANCODE_PAUSE: return 113;
    case SDL_SCANCODE_INSERT: return 114;
    case SDL_SCANCODE_HELP: return 114;
    case SDL_SCANCODE_HOME: return 115;
    case SDL_SCANCODE_PAGEUP: return 116;
    case SDL_SCANCODE_DELETE: return 117;
    case SDL_SCANCODE_F4: return 118;
    case SDL_SCANCODE_END: return 119;
    case SDL_SCANCODE_F2: return 120;
    case SDL_SCANCODE_PAGEDOWN: return 121;
    case SDL_SCANCODE_F1: return 122;
    case SDL_SCANCODE_LEFT: return 123;
    case SDL_SCANCODE_RIGHT: return 124;
    case SDL_SCANCODE_DOWN: return 125;
    case SDL_SCANCODE_UP: return 126;
    default: return -1;
  }
}

uint32 sdl_modifiers_to_flags(uint32 sdl_mod) {
  uint32 flags = 0;
  if (sdl_mod & KMOD_CAPS) flags |= INPUT_MOD_CAPS_LOCK;
  if (sdl_mod & KMOD_SHIFT) flags |= INPUT_MOD_SHIFT;
  if (sdl_mod & KMOD_RSHIFT) flags |= INPUT_MOD_RIGHT_SHIFT_BIT;
  if (sdl_mod & KMOD_CTRL) flags |= INPUT_MOD_CONTROL;
  if (sdl_mod & KMOD_RCTRL) flags |= INPUT_MOD_RIGHT_CONTROL_BIT;
  if (sdl_mod & KMOD_ALT) flags |= INPUT_MOD_OPTION;
  if (sdl_mod & KMOD_RALT) flags |= INPUT_MOD_RIGHT_OPTION_BIT;
  if (sdl_mod & KMOD_GUI) flags |= INPUT_MOD_COMMAND;
  return flags;
}
