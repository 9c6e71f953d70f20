// Application shell: process entry, the main (event) thread, the application
// thread and its main loop, and the hand-shakes between the two threads.
//
// Two threads touch the shell. The main thread pumps SDL events, runs the
// 18 ms timer tick and carries out window, message-box, resize and
// presentation requests. The application thread runs the game: it builds the
// application object, calls its monitor once per frame and takes the input
// that the main thread posted (process_os_events).
#pragma once

#include <atomic>
#include <pthread.h>

#include "ruft_types.h"

class IMAGE;
class WM_SCREEN_OBJECT;

// ---------------------------------------------------------------------------
// Callbacks
// ---------------------------------------------------------------------------

// Asked on a quit request; a non-zero answer ends the main loop.
typedef int (*RUFT_QUIT_CALLBACK)(int code);
// Asked on a window resize; false refuses the size (no callback = accept).
typedef bool (*RUFT_RESIZE_CALLBACK)(WM_SCREEN_OBJECT* screen, int width, int height, int flag);
// Run once after the application object has been destroyed.
typedef void (*RUFT_SHUTDOWN_CALLBACK)();
// Optional hook run at the end of every timer tick on the main thread.
typedef void (*RUFT_MAIN_THREAD_CALLBACK)();

// The game's application object as the application thread sees it. The entry
// point is given these so that the platform library does not depend on the
// game: code/main.cpp passes create_application, the application monitor and
// destroy_application.
struct RUFT_APP_HOOKS {
  void (*create)(int16 argc, char** argv);  // build the application object
  int (*monitor)();                         // one frame; 0 ends the loop
  void (*destroy)();                        // tear it down
};

// ---------------------------------------------------------------------------
// Shared shell state (one program-wide instance)
// ---------------------------------------------------------------------------

// Parameters of a window to open (the open-window request and the last
// parameters given to the window, used again by restore).
struct RUFT_WINDOW_PARAMS {
  int x = 0, y = 0, width = 0, height = 0;
  char* title = nullptr;  // owned copy
  uint8 full_screen = 0, borderless = 0, resizable = 0, zoomable = 0, multisample = 0;
};

struct SHELL_STATE {
  // Locks between the two threads.
  pthread_mutex_t input_mutex;  // event side of the input state + quit/about/prefs/redraw requests
  pthread_mutex_t gl_mutex;     // held by the application thread except during hand-shakes
  std::atomic<uint8> mutexes_ready{0};

  std::atomic<uint8> app_initialised{0};
  std::atomic<uint8> app_thread_running{0};

  // Screen metrics (0 without a display).
  int screen_width = 0, screen_height = 0;
  int visible_width = 0, visible_height = 0;
  int frame_extra_width = 0, frame_extra_height = 0;
  int menu_bar_height = 0;

  // Window.
  uint8 window_open = 0;
  RUFT_WINDOW_PARAMS window_params;  // last parameters given to open_window_now
  char* window_title = nullptr;      // owned copy of the last title
  int frame_x = 0, frame_y = 0, frame_width = 0, frame_height = 0;  // last accepted frame
  int16 view_width = 0, view_height = 0;
  double content_x = 0, content_y = 0, content_width = 0, content_height = 0;

  // Requests from the application thread to the main thread (single slots).
  std::atomic<uint8> open_request{0};
  RUFT_WINDOW_PARAMS open_request_params;
  std::atomic<uint8> close_request{0};
  std::atomic<uint8> message_request{0};
  const char* message_title = nullptr;
  const char* message_text = nullptr;
  // Resize hand-shake: all -1 while idle.
  std::atomic<int> resize_width{-1}, resize_height{-1}, resize_answer{-1};

  int16 redraw_countdown = 0;
  std::atomic<uint8> full_screen{0};

  // Requests from the main thread, under the input mutex.
  uint8 quit_request = 0, about_request = 0, preferences_request = 0, redraw_request = 0;

  RUFT_MAIN_THREAD_CALLBACK main_thread_callback = nullptr;

  // Application thread and main loop.
  std::atomic<uint32> tick{0};
  uint8 quit_flag = 0;
  int frame_delay = 50;
  std::atomic<uint8> skip_delay{0};
  RUFT_QUIT_CALLBACK quit_callback = nullptr;
  RUFT_RESIZE_CALLBACK resize_callback = nullptr;
  RUFT_SHUTDOWN_CALLBACK shutdown_callback = nullptr;
  uint8 about_flag = 0, preferences_flag = 0;
  int16 argc = 0;
  char** argv = nullptr;
  RUFT_APP_HOOKS app_hooks{};
};

extern SHELL_STATE shell_state;

// ---------------------------------------------------------------------------
// Entry point and main thread
// ---------------------------------------------------------------------------

// Runs the whole program on the calling (main) thread: parses the command line,
// starts SDL, the timer and the application thread, pumps events until the
// application thread has ended, then tears down and answers 0 (the process
// exit status). When the application thread cannot be started the process
// exits with status -1. Without a display the program runs without a window
// (open_window answers false).
int ruft_main(int argc, char** argv, const RUFT_APP_HOOKS* hooks);

// Lock helpers for the input mutex (the main thread's event handlers take it
// for each event; process_os_events for the whole copy).
void lock_input_mutex();
void unlock_input_mutex();

// Current frame tick of the application thread.
uint32 get_tick();

// Main-thread requests that a menu or the window would raise (each under the
// input mutex). The event pump calls them; tests may too.
void request_quit();
void request_about();
void request_preferences();
void request_redraw();

// ---------------------------------------------------------------------------
// Application thread
// ---------------------------------------------------------------------------

// Thread entry of the application thread.
void* app_thread_main(void* unused);

// Once per loop pass (and from long-running work): hands input over from the
// main thread, answers a pending resize and sleeps the frame delay.
void process_os_events();

// Modal system alert on the main thread; blocks until dismissed. Nothing
// happens when either text is null. Without a display (or before the shell
// runs) the message goes to standard error.
void show_system_message(const char* title, const char* text);
// As show_system_message; with more_info the text gets a question appended.
void show_os_message_box(const char* title, const char* text, const char* more_info);

// Replaces the system alert of show_system_message (tests; a front end of its
// own). Runs where the alert would: on the main thread. Null restores it.
typedef void (*RUFT_MESSAGE_BOX_HOOK)(const char* title, const char* text);
void set_message_box_hook(RUFT_MESSAGE_BOX_HOOK hook);

// Closes the window of screen 0 (or every screen with -1); other numbers are
// ignored.
void close_window(int screen);

// Prints the message (when not empty), closes the window and exits.
[[noreturn]] void fatal_exit(const char* message, int status);

void set_frame_delay(int milliseconds);
void set_quit_callback(RUFT_QUIT_CALLBACK callback);
void set_resize_callback(RUFT_RESIZE_CALLBACK callback);
void set_shutdown_callback(RUFT_SHUTDOWN_CALLBACK callback);

// About / preferences flags raised by the menu; the application clears them.
bool get_about_flag();
void clear_about_flag();
bool get_preferences_flag();
void clear_preferences_flag();

void sleep_seconds(unsigned seconds);
void sleep_msec(unsigned milliseconds);
// Microsecond clock / 1000, wrapping at 32 bits.
uint32 get_time_msec();
// Replaces the clock get_time_msec reads (tests that step time themselves);
// null restores the system's.
typedef uint32 (*TIME_MSEC_SOURCE)();
void set_time_msec_source(TIME_MSEC_SOURCE source);

// A place for a debugger break point, called right after errors are reported.
void debug_break();

// Sets the skip-delay flag (a frame was presented or the cursor changed).
void set_skip_delay();
