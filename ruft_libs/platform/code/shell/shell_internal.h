// Classes and state shared by the files of the application shell. Not part of
// the public API: other modules use platform.h and back_buffer.h.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <atomic>

#include "back_buffer.h"
#include "platform.h"
#include "ruft_types.h"

class DEBUG_STREAM;
class IMAGE;
class RUFT_TIMING_TRACE;

// Prints every pending OpenGL error with the source location.
void shell_check_gl(const char* file, int line);
#define SHELL_GL_CHECK() shell_check_gl(__FILE__, __LINE__)

// ---------------------------------------------------------------------------
// TEXTURE_2D: one OpenGL texture holding a frame, drawn as a quad.
// ---------------------------------------------------------------------------
enum : int {
  TEXTURE_FORMAT_RGBA8888 = 1,
  TEXTURE_FORMAT_RGB565 = 2,
  TEXTURE_FORMAT_A8 = 3,
};

class TEXTURE_2D {
public:
  // A texture object working on the context's default texture (name 0).
  TEXTURE_2D() = default;
  ~TEXTURE_2D();
  TEXTURE_2D(const TEXTURE_2D&) = delete;
  TEXTURE_2D& operator=(const TEXTURE_2D&) = delete;

  // Generates a texture name of its own and uploads the data.
  bool init_with_data(const void* data, int format, unsigned wide, unsigned high, double content_w,
                      double content_h);
  // Uploads level 0; false (nothing uploaded) for an unknown format.
  bool set_data(const void* data, int format, unsigned wide, unsigned high, double content_w,
                double content_h);
  // The texture centred on a point / over a rectangle, through the two shader
  // attributes.
  void draw_at_point(float x, float y, GLint position_attribute, GLint texture_attribute) const;
  void draw_in_rect(float x, float y, float w, float h, GLint position_attribute,
                    GLint texture_attribute) const;
  // "<TEXTURE_2D = 0x...> | Name = n | Dimensions = wxh | Coordinates = (s, t)"
  const char* description() const;

  GLuint name = 0;
  int pixel_format = 0;
  unsigned pixels_wide = 0, pixels_high = 0;
  double content_width = 0, content_height = 0;
  float max_s = 0, max_t = 0;
};

// ---------------------------------------------------------------------------
// SHELL_VIEW: the window's OpenGL surface: its contexts, shaders and the GL
// description. The main thread presents with the view's own context; the
// application thread gets a second context sharing its objects, so that both
// threads can have a context current on the window at the same time.
// ---------------------------------------------------------------------------
class SHELL_VIEW {
public:
  // Creates both contexts for the window; "No OpenGL Context!" when it fails.
  bool init_with_window(SDL_Window* window);
  // GL description, shaders, traces, swap interval (main context current).
  void prepare_opengl();
  // Deletes the program, the shaders and both contexts.
  void destroy();
  // Marks the whole window for a redraw (the redraw request).
  void draw_view();

  void make_main_context_current();

  SDL_Window* window = nullptr;
  SDL_GLContext main_context = nullptr;
  std::atomic<SDL_GLContext> app_context{nullptr};
  GLuint program = 0, vertex_shader = 0, fragment_shader = 0;
  GLint position_attribute = -1, texture_attribute = -1;
  GLuint vertex_array = 0, vertex_buffer = 0;
};

// ---------------------------------------------------------------------------
// SHELL_WINDOW: the one application window.
// ---------------------------------------------------------------------------
class SHELL_WINDOW {
public:
  // Frame height minus content height (0 without a window).
  double titlebar_height() const;
  // Close button: raises the quit request and answers false (the window never
  // closes by itself).
  bool window_should_close();

  SDL_Window* handle = nullptr;
};

// ---------------------------------------------------------------------------
// SHELL_MENU: the application menu. There is no menu bar here; the items keep
// their key equivalents (with Control) and their enabled state.
// ---------------------------------------------------------------------------
enum SHELL_MENU_ACTION { MENU_ABOUT, MENU_PREFERENCES, MENU_RESTORE, MENU_HIDE, MENU_QUIT };

struct SHELL_MENU_ITEM {
  const char* title;
  char key;
  SHELL_MENU_ACTION action;
  bool enabled;
};

class SHELL_MENU {
public:
  // "About" / "Preferences" by the settings, then Restore (disabled), Hide, Quit.
  void build(bool show_about, bool show_preferences);
  SHELL_MENU_ITEM* find_key(char key);
  SHELL_MENU_ITEM* find_action(SHELL_MENU_ACTION action);

  SHELL_MENU_ITEM items[5];
  int count = 0;
  bool auto_enables_items = true;
};

// ---------------------------------------------------------------------------
// SHELL_DELEGATE: the main thread's behaviour: start-up, the timer tick,
// window requests, presentation, the menu actions and tear-down.
// ---------------------------------------------------------------------------
class SHELL_DELEGATE {
public:
  void application_did_finish_launching();
  // True: terminate now (the application thread has ended). Otherwise the
  // quit request is raised and the answer is false.
  bool application_should_terminate();
  bool initialise_app();
  void destroy_app();
  void open_window(int x, int y, int width, int height, const char* title, bool full_screen,
                   bool borderless, bool resizable, bool zoomable, bool multisample);
  void close_window();
  void render_scene(int width, int height, const void* pixels, bool from_hand_over);
  void timer_callback();
  void start_timer();
  void stop_timer();
  void about();
  void preferences();
  void restore();
  void terminate();
  bool application_should_handle_reopen(bool has_visible_windows);
  SHELL_WINDOW* window();

  // Destroys windows that were closed while the application thread could
  // still have had their context current (main thread, GL mutex held or the
  // application thread gone).
  void destroy_retired_windows();

  SHELL_WINDOW window_object;
  bool window_created = false;
  // The main thread holds the GL mutex (timer step 4): the application
  // thread has let go of its context.
  bool main_holds_gl = false;
  static constexpr int k_max_retired = 4;
  SHELL_VIEW* retired_views[k_max_retired] = {};
  SDL_Window* retired_windows[k_max_retired] = {};
  bool timer_running = false;
  double timer_interval = 0.018;
  TEXTURE_2D* texture = nullptr;
  bool terminate_requested = false;
  bool video_available = false;
  pthread_t app_thread{};
  bool app_thread_started = false;
};

// ---------------------------------------------------------------------------
// SHELL_APPLICATION: event dispatch of the main thread.
// ---------------------------------------------------------------------------
class SHELL_APPLICATION {
public:
  // Menu key equivalents and leaving full screen are handled here; window
  // events go to the delegate; input goes to the shared input state.
  void send_event(const SDL_Event& event);
  // Runs the event pump and the timer until the application terminates.
  void run();

  SHELL_MENU menu;
};

// The program-wide shell objects.
extern SHELL_APPLICATION shell_application;
extern SHELL_DELEGATE shell_delegate;
extern std::atomic<SHELL_VIEW*> shell_view;  // null while no window is open

// ---------------------------------------------------------------------------
// Presentation state (back buffer and hand-over).
// ---------------------------------------------------------------------------
struct PRESENT_STATE {
  std::atomic<IMAGE*> back_buffer{nullptr};
  RUFT_BACK_BUFFER_FACTORY factory = nullptr;
  colour* pixel_pointer = nullptr;
  int16* dirty_left = nullptr;
  int16* dirty_top = nullptr;
  int16* dirty_right = nullptr;
  int16* dirty_bottom = nullptr;
  // Size of the back buffer as the main thread may read it at any time.
  std::atomic<int> back_buffer_width{0}, back_buffer_height{0};
  std::atomic<uint8> frame_pending{0};
  uint8 blit_retry = 0;
  std::atomic<uint8> async_blit{1};
  std::atomic<uint8> full_redraw{0};
  RUFT_PRESENT_CALLBACK present_callback = nullptr;
  std::atomic<uint8*> hand_over{nullptr};
  int hand_over_width = 0, hand_over_height = 0;
  float cached_max_s = -1.0f, cached_max_t = -1.0f;
  float display_scale_x = 1.0f, display_scale_y = 1.0f;
  int16 gl_version[3] = {0, 0, 0};
  int16 shading_language_version[2] = {0, 0};
  char gl_vendor[256] = {0};
  char gl_renderer[256] = {0};
  RUFT_FRAME_PROBE frame_probe = nullptr;
};
extern PRESENT_STATE present_state;

// Frees the hand-over buffer (main thread, after an accepted resize: the
// pending copy has the old size and is dropped).
void drop_hand_over_buffer();

// ---------------------------------------------------------------------------
// Application-thread helpers.
// ---------------------------------------------------------------------------

// Timing blocks of the application thread (null when absent).
struct SHELL_TIMING {
  RUFT_TIMING_TRACE* startup = nullptr;
  RUFT_TIMING_TRACE* font_constructor = nullptr;
  RUFT_TIMING_TRACE* app_constructor = nullptr;
  RUFT_TIMING_TRACE* app_main = nullptr;
  RUFT_TIMING_TRACE* process_os_events = nullptr;
  RUFT_TIMING_TRACE* blit_to_window = nullptr;
  RUFT_TIMING_TRACE* shutdown = nullptr;
  RUFT_TIMING_TRACE* font_shutdown = nullptr;
  RUFT_TIMING_TRACE* app_shutdown = nullptr;
};
extern SHELL_TIMING shell_timing;
// Changes whenever the shell's timing blocks are made or deleted: blocks that
// others hang under them are stale after a change.
extern uint32 shell_timing_generation;
void timing_start(RUFT_TIMING_TRACE* block);
void timing_stop(RUFT_TIMING_TRACE* block);

// True on the application thread (it owns the GL mutex).
bool on_app_thread();
bool on_main_thread();

// The hand-shake: the request is filled and its flag set by the caller; this
// releases the GL mutex (and the thread's context), spins until done()
// answers true, takes the mutex again and makes the context current.
template <typename DONE>
void app_handshake(DONE done);
void app_release_gl();
void app_acquire_gl();

template <typename DONE>
void app_handshake(DONE done)
{
  app_release_gl();
  while (!done())
    SDL_Delay(0);
  app_acquire_gl();
}

// Makes the application-thread context current (nothing without a view).
void make_app_context_current();

// Message box on the calling thread (main thread, or any thread without the
// shell): the hook, SDL, or standard error without a display.
void show_message_now(const char* title, const char* text);

// Resets the shell state for a fresh run of ruft_main.
void reset_shell_state();
