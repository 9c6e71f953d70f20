// Process entry and the main thread: SDL start-up, the event pump, the 18 ms
// timer tick, window requests, message boxes and the menu actions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "command_line.h"
#include "debug_tools/debug_stream.h"
#include "image.h"
#include "input.h"
#include "platform_settings.h"
#include "shell_internal.h"

SHELL_STATE shell_state;
SHELL_APPLICATION shell_application;
SHELL_DELEGATE shell_delegate;
std::atomic<SHELL_VIEW*> shell_view{nullptr};

namespace {

RUFT_MESSAGE_BOX_HOOK message_box_hook = nullptr;
pthread_t main_thread_id;
std::atomic<bool> main_thread_known{false};

char* copy_text(const char* text)
{
  if (!text)
    return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy)
    std::memcpy(copy, text, n);
  return copy;
}

void set_params(RUFT_WINDOW_PARAMS& params, int x, int y, int width, int height, const char* title,
                bool full_screen, bool borderless, bool resizable, bool zoomable, bool multisample)
{
  char* old = params.title;
  params.x = x;
  params.y = y;
  params.width = width;
  params.height = height;
  params.title = copy_text(title);
  std::free(old);
  params.full_screen = full_screen;
  params.borderless = borderless;
  params.resizable = resizable;
  params.zoomable = zoomable;
  params.multisample = multisample;
}

}  // namespace

// ---------------------------------------------------------------------------
// Small shared helpers
// ---------------------------------------------------------------------------

void lock_input_mutex()
{
  if (shell_state.mutexes_ready.load(std::memory_order_acquire))
    pthread_mutex_lock(&shell_state.input_mutex);
}

void unlock_input_mutex()
{
  if (shell_state.mutexes_ready.load(std::memory_order_acquire))
    pthread_mutex_unlock(&shell_state.input_mutex);
}

uint32 get_tick()
{
  return shell_state.tick.load(std::memory_order_relaxed);
}

void request_quit()
{
  lock_input_mutex();
  shell_state.quit_request = 1;
  unlock_input_mutex();
}

void request_about()
{
  lock_input_mutex();
  shell_state.about_request = 1;
  unlock_input_mutex();
}

void request_preferences()
{
  lock_input_mutex();
  shell_state.preferences_request = 1;
  unlock_input_mutex();
}

void request_redraw()
{
  lock_input_mutex();
  shell_state.redraw_request = 1;
  unlock_input_mutex();
}

void set_message_box_hook(RUFT_MESSAGE_BOX_HOOK hook)
{
  message_box_hook = hook;
}

bool on_main_thread()
{
  return main_thread_known.load(std::memory_order_acquire) && pthread_equal(pthread_self(), main_thread_id);
}

void show_message_now(const char* title, const char* text)
{
  if (message_box_hook) {
    message_box_hook(title, text);
    return;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  bool have_display = (display && *display) || (wayland && *wayland);
  if (have_display) {
    SDL_MessageBoxButtonData button = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                       0, "Close"};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = on_main_thread() ? shell_delegate.window_object.handle : nullptr;
    data.title = title;
    data.message = text;
    data.numbuttons = 1;
    data.buttons = &button;
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) == 0)
      return;
  }
  std::fprintf(stderr, "%s\n%s\n", title, text);
  std::fflush(stderr);
}

void reset_shell_state()
{
  SHELL_STATE& s = shell_state;
  s.mutexes_ready.store(0);
  s.app_initialised.store(0);
  s.app_thread_running.store(0);
  s.screen_width = s.screen_height = s.visible_width = s.visible_height = 0;
  s.frame_extra_width = s.frame_extra_height = s.menu_bar_height = 0;
  s.window_open = 0;
  s.frame_x = s.frame_y = s.frame_width = s.frame_height = 0;
  s.view_width = s.view_height = 0;
  s.open_request.store(0);
  s.close_request.store(0);
  s.message_request.store(0);
  s.resize_width.store(-1);
  s.resize_height.store(-1);
  s.resize_answer.store(-1);
  s.redraw_countdown = 0;
  s.full_screen.store(0);
  s.quit_request = s.about_request = s.preferences_request = s.redraw_request = 0;
  s.main_thread_callback = nullptr;
  s.tick.store(0);
  s.quit_flag = 0;
  s.frame_delay = 50;
  s.skip_delay.store(0);
  s.quit_callback = nullptr;
  s.resize_callback = nullptr;
  s.shutdown_callback = nullptr;
  s.about_flag = s.preferences_flag = 0;
  s.argc = 0;
  s.argv = nullptr;
  s.app_hooks = RUFT_APP_HOOKS{};
  present_state.async_blit.store(platform_settings.macos_use_async_blit ? 1 : 0);
  present_state.full_redraw.store(0);
  present_state.frame_pending.store(0);
  present_state.blit_retry = 0;
  present_state.present_callback = nullptr;
  present_state.cached_max_s = present_state.cached_max_t = -1.0f;
  shell_delegate.terminate_requested = false;
  shell_delegate.app_thread_started = false;
}

// ---------------------------------------------------------------------------
// SHELL_MENU
// ---------------------------------------------------------------------------

void SHELL_MENU::build(bool show_about, bool show_preferences)
{
  count = 0;
  if (show_about)
    items[count++] = {"About", 'a', MENU_ABOUT, true};
  if (show_preferences)
    items[count++] = {"Preferences", 'p', MENU_PREFERENCES, true};
  items[count++] = {"Restore", 'r', MENU_RESTORE, true};
  // Items are enabled by hand from here on; Restore starts disabled.
  auto_enables_items = false;
  find_action(MENU_RESTORE)->enabled = false;
  items[count++] = {"Hide", 'h', MENU_HIDE, true};
  items[count++] = {"Quit", 'q', MENU_QUIT, true};
}

SHELL_MENU_ITEM* SHELL_MENU::find_key(char key)
{
  for (int i = 0; i < count; ++i)
    if (items[i].key == key)
      return &items[i];
  return nullptr;
}

SHELL_MENU_ITEM* SHELL_MENU::find_action(SHELL_MENU_ACTION action)
{
  for (int i = 0; i < count; ++i)
    if (items[i].action == action)
      return &items[i];
  return nullptr;
}

// ---------------------------------------------------------------------------
// SHELL_WINDOW
// ---------------------------------------------------------------------------

double SHELL_WINDOW::titlebar_height() const
{
  if (!handle)
    return 0.0;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(handle, &top, &left, &bottom, &right) != 0)
    return 0.0;
  return top;
}

bool SHELL_WINDOW::window_should_close()
{
  request_quit();
  return false;
}

// ---------------------------------------------------------------------------
// SHELL_DELEGATE
// ---------------------------------------------------------------------------

SHELL_WINDOW* SHELL_DELEGATE::window()
{
  return &window_object;
}

void SHELL_DELEGATE::application_did_finish_launching()
{
  initialise_app();
}

bool SHELL_DELEGATE::initialise_app()
{
  SHELL_STATE& s = shell_state;
  if (video_available) {
    SDL_DisplayMode mode;
    if (SDL_GetNumVideoDisplays() > 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      s.screen_width = mode.w;
      s.screen_height = mode.h;
      SDL_Rect usable;
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        s.visible_width = usable.w;
        s.visible_height = usable.h;
      } else {
        s.visible_width = mode.w;
        s.visible_height = mode.h;
      }
    }
  }
  // Window decorations are known only once a window exists (open_window
  // refreshes them); there is no menu bar.
  s.frame_extra_width = 0;
  s.frame_extra_height = 0;
  s.menu_bar_height = 0;

  timer_interval = 0.018;
  s.app_initialised.store(1);
  pthread_mutex_init(&s.input_mutex, nullptr);
  pthread_mutex_init(&s.gl_mutex, nullptr);
  s.mutexes_ready.store(1, std::memory_order_release);
  start_timer();

  // The thread counts as running from its creation: on a loaded machine the
  // first tick can come before the thread has been scheduled at all, and a
  // clear flag would then be taken for a thread that has already ended (the
  // main thread would wait for it in destroy_app while it waits for a tick).
  s.app_thread_running.store(1);
  int rc = pthread_create(&app_thread, nullptr, app_thread_main, nullptr);
  if (rc != 0) {
    std::printf("ERROR: return code from pthread_create() is %d\n", rc);
    std::fflush(stdout);
    std::exit(-1);
  }
  app_thread_started = true;
  return true;
}

void SHELL_DELEGATE::destroy_app()
{
  stop_timer();
  if (app_thread_started) {
    pthread_join(app_thread, nullptr);
    app_thread_started = false;
  }
  if (window_created)
    close_window();
  destroy_retired_windows();
  if (shell_state.mutexes_ready.exchange(0)) {
    pthread_mutex_destroy(&shell_state.input_mutex);
    pthread_mutex_destroy(&shell_state.gl_mutex);
  }
}

bool SHELL_DELEGATE::application_should_terminate()
{
  if (shell_state.app_initialised.load() && !shell_state.app_thread_running.load()) {
    destroy_app();
    return true;
  }
  request_quit();
  return false;
}

void SHELL_DELEGATE::start_timer()
{
  timer_running = true;
}

void SHELL_DELEGATE::stop_timer()
{
  timer_running = false;
}

void SHELL_DELEGATE::about()
{
  request_about();
}

void SHELL_DELEGATE::preferences()
{
  request_preferences();
}

void SHELL_DELEGATE::terminate()
{
  request_quit();
}

void SHELL_DELEGATE::restore()
{
  application_should_handle_reopen(false);
}

bool SHELL_DELEGATE::application_should_handle_reopen(bool has_visible_windows)
{
  SHELL_STATE& s = shell_state;
  if (!has_visible_windows && s.window_open && !window_created) {
    RUFT_WINDOW_PARAMS p = s.window_params;
    char* title = copy_text(s.window_title ? s.window_title : "RUFT App");
    open_window(p.x, p.y, p.width, p.height, title, p.full_screen, p.borderless, p.resizable, p.zoomable,
                p.multisample);
    std::free(title);
  }
  return true;
}

void SHELL_DELEGATE::open_window(int x, int y, int width, int height, const char* title, bool full_screen,
                                 bool borderless, bool resizable, bool zoomable, bool multisample)
{
  SHELL_STATE& s = shell_state;
  // The title may be the stored one: copy it before closing.
  char* own_title = copy_text(title ? title : "");
  close_window();
  if (SHELL_MENU_ITEM* item = shell_application.menu.find_action(MENU_RESTORE))
    item->enabled = false;
  set_params(s.window_params, x, y, width, height, own_title, full_screen, borderless, resizable, zoomable,
             multisample);
  std::free(s.window_title);
  s.window_title = own_title;
  s.window_open = 1;
  s.content_x = x;
  s.content_y = y;
  s.content_width = width;
  s.content_height = height;

  if (!video_available) {
    // No display: the back buffer still gets the window's size, so that the
    // application can run and draw; there is just nothing to show it on.
    s.window_open = 0;
    s.view_width = (int16)width;
    s.view_height = (int16)height;
    return;
  }

  // Pixel format: double buffer, alpha 8, depth 32, stencil 8, optional
  // multisampling with fall-backs (4 samples, 2 samples, none), and a
  // shallower depth buffer when the display has no 32-bit one.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (full_screen)
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  else if (resizable)
    flags |= SDL_WINDOW_RESIZABLE;
  const int sample_choices[3] = {4, 2, 0};
  const int depth_choices[3] = {32, 24, 16};
  SDL_Window* handle = nullptr;
  for (int d = 0; d < 3 && !handle; ++d) {
    for (int m = multisample ? 0 : 2; m < 3 && !handle; ++m) {
      SDL_GL_ResetAttributes();
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth_choices[d]);
      SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, sample_choices[m] ? 1 : 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, sample_choices[m]);
      handle = SDL_CreateWindow(own_title, x, y, width, height, flags);
    }
  }
  if (!handle) {
    DEBUG_MESSAGE(&platform_debug_stream, "SHELL_DELEGATE::open_window - unable to create the window: %s\n",
                  SDL_GetError());
    s.window_open = 0;
    s.view_width = (int16)width;
    s.view_height = (int16)height;
    return;
  }
  window_object.handle = handle;
  window_created = true;
  SDL_SetWindowTitle(handle, own_title);

  SHELL_VIEW* view = new (std::nothrow) SHELL_VIEW();
  if (view && view->init_with_window(handle)) {
    view->prepare_opengl();
  }
  shell_view = view;

  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(handle, &top, &left, &bottom, &right) == 0) {
    s.frame_extra_width = left + right;
    s.frame_extra_height = top + bottom;
  }

  int view_w = width, view_h = height;
  if (full_screen) {
    view_w = s.screen_width > 0 ? s.screen_width : width;
    view_h = s.screen_height > 0 ? s.screen_height : height;
    s.full_screen.store(1);
  }
  s.view_width = (int16)view_w;
  s.view_height = (int16)view_h;
  present_state.cached_max_s = present_state.cached_max_t = -1.0f;

  int wx = 0, wy = 0;
  SDL_GetWindowPosition(handle, &wx, &wy);
  s.frame_x = wx;
  s.frame_y = wy;
  s.frame_width = view_w;
  s.frame_height = view_h;

  if (view && view->main_context) {
    glViewport(0, 0, view_w, view_h);
    glScissor(0, 0, view_w, view_h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, view_w, 0, view_h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    SHELL_GL_CHECK();
    delete texture;
    texture = new (std::nothrow) TEXTURE_2D();
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    SHELL_GL_CHECK();
  }
}

namespace {

void destroy_view_and_window(SHELL_VIEW* view, SDL_Window* handle, TEXTURE_2D** texture)
{
  if (view) {
    if (view->main_context) {
      view->make_main_context_current();
      if (texture) {
        delete *texture;
        *texture = nullptr;
      }
    }
    view->destroy();
    delete view;
  }
  if (handle)
    SDL_DestroyWindow(handle);
}

}  // namespace

void SHELL_DELEGATE::close_window()
{
  SHELL_STATE& s = shell_state;
  s.window_open = 0;
  if (!window_created)
    return;
  SDL_Window* handle = window_object.handle;
  if (SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN)
    SDL_SetWindowFullscreen(handle, 0);
  s.full_screen.store(0);
  SHELL_VIEW* view = shell_view.exchange(nullptr);
  window_object.handle = nullptr;
  window_created = false;

  // Outside a hand-shake the application thread may have this window's
  // context current: hide the window now and destroy it once the thread has
  // let go (the next time the main thread holds the GL mutex).
  bool app_may_use_context = shell_state.app_thread_running.load() && !main_holds_gl;
  if (app_may_use_context) {
    for (int i = 0; i < k_max_retired; ++i) {
      if (!retired_views[i] && !retired_windows[i]) {
        SDL_HideWindow(handle);
        if (view && view->main_context) {
          view->make_main_context_current();
          delete texture;
          texture = nullptr;
        }
        retired_views[i] = view;
        retired_windows[i] = handle;
        return;
      }
    }
  }
  destroy_view_and_window(view, handle, &texture);
  delete texture;
  texture = nullptr;
}

void SHELL_DELEGATE::destroy_retired_windows()
{
  for (int i = 0; i < k_max_retired; ++i) {
    if (retired_views[i] || retired_windows[i])
      destroy_view_and_window(retired_views[i], retired_windows[i], nullptr);
    retired_views[i] = nullptr;
    retired_windows[i] = nullptr;
  }
  if (SHELL_VIEW* view = shell_view.load())
    view->make_main_context_current();
}

void SHELL_DELEGATE::timer_callback()
{
  SHELL_STATE& s = shell_state;
  PRESENT_STATE& ps = present_state;
  SDL_Window* handle = window_object.handle;

  // 1. Full-screen state.
  s.full_screen.store(handle && (SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN) ? 1 : 0);

  // 2. Resize detection.
  if (handle) {
    int w = 0, h = 0;
    SDL_GetWindowSize(handle, &w, &h);
    if (w != 0 && h != 0 && s.resize_width.load(std::memory_order_acquire) == -1 &&
        (!ps.back_buffer.load(std::memory_order_acquire) || w != ps.back_buffer_width.load() ||
         h != ps.back_buffer_height.load())) {
      s.resize_answer.store(-1, std::memory_order_release);
      s.resize_height.store(h, std::memory_order_release);
      s.resize_width.store(w, std::memory_order_release);
    }
  }

  // 3. Resize answer.
  int answer = s.resize_answer.load(std::memory_order_acquire);
  int requested_width = s.resize_width.load(std::memory_order_acquire);
  if (answer != -1 && requested_width != -1) {
    int requested_height = s.resize_height.load(std::memory_order_acquire);
    if (answer == 1) {
      resize_back_buffer(requested_width, requested_height);
      if (IMAGE* image = ps.back_buffer.load()) {
        image->dirty_left = 0;
        image->dirty_top = 0;
        image->dirty_right = (int16)(image->width - 1);
        image->dirty_bottom = (int16)(image->height - 1);
      }
      drop_hand_over_buffer();
      if (handle) {
        SDL_GetWindowPosition(handle, &s.frame_x, &s.frame_y);
        SDL_GetWindowSize(handle, &s.frame_width, &s.frame_height);
      }
    } else if (handle) {
      // Refused: back to the last accepted frame.
      SDL_SetWindowSize(handle, s.frame_width, s.frame_height);
      SDL_SetWindowPosition(handle, s.frame_x, s.frame_y);
    }
    s.resize_width.store(-1, std::memory_order_release);
    s.resize_height.store(-1, std::memory_order_release);
    s.resize_answer.store(-1, std::memory_order_release);
  }

  // 4. Requests, while the application thread waits for us.
  if (s.mutexes_ready.load(std::memory_order_acquire) && pthread_mutex_trylock(&s.gl_mutex) == 0) {
    main_holds_gl = true;
    destroy_retired_windows();
    // A synchronous frame is drawn from the back buffer while the application
    // thread waits. A frame pending with a hand-over buffer is asynchronous:
    // its blit has already taken the dirty area with the copy, so drawing the
    // back buffer here would find nothing to draw and drop the frame; the
    // hand-over step below presents it.
    IMAGE* image = ps.back_buffer.load(std::memory_order_acquire);
    if (image && ps.frame_pending.load(std::memory_order_acquire) && !ps.hand_over.load(std::memory_order_acquire))
      render_scene(image->width, image->height, image->pixels, false);
    if (s.open_request.load(std::memory_order_acquire)) {
      const RUFT_WINDOW_PARAMS& p = s.open_request_params;
      open_window(p.x, p.y, p.width, p.height, p.title ? p.title : "", p.full_screen, p.borderless, p.resizable,
                  p.zoomable, p.multisample);
      s.redraw_countdown = 5;
      s.open_request.store(0, std::memory_order_release);
    }
    if (s.close_request.load(std::memory_order_acquire)) {
      close_window();
      s.close_request.store(0, std::memory_order_release);
    }
    if (s.message_request.load(std::memory_order_acquire)) {
      show_message_now(s.message_title, s.message_text);
      s.message_request.store(0, std::memory_order_release);
    }
    main_holds_gl = false;
    pthread_mutex_unlock(&s.gl_mutex);
  }

  // 5. An asynchronous frame waiting in the hand-over buffer.
  uint8* hand_over = ps.hand_over.load(std::memory_order_acquire);
  if (hand_over && ps.frame_pending.load(std::memory_order_acquire)) {
    if (ps.full_redraw.load()) {
      ps.async_blit.store(0);
      ps.frame_pending.store(0, std::memory_order_release);
    } else {
      render_scene(ps.hand_over_width, ps.hand_over_height, hand_over, true);
    }
  }

  // 6. The application's main-thread hook.
  if (s.main_thread_callback)
    s.main_thread_callback();

  // 7. The application thread has ended: terminate.
  if (s.app_initialised.load() && !s.app_thread_running.load() && app_thread_started) {
    if (application_should_terminate())
      terminate_requested = true;
  }

  // 8. Keep asking for full redraws for a few ticks after a window opened.
  if (s.redraw_countdown > 0) {
    --s.redraw_countdown;
    request_redraw();
  }
}

// ---------------------------------------------------------------------------
// SHELL_APPLICATION
// ---------------------------------------------------------------------------

void SHELL_APPLICATION::send_event(const SDL_Event& event)
{
  SHELL_STATE& s = shell_state;
  switch (event.type) {
    case SDL_QUIT:
      if (shell_delegate.application_should_terminate())
        shell_delegate.terminate_requested = true;
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          shell_delegate.window()->window_should_close();
          return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          if (SHELL_VIEW* view = shell_view.load())
            view->draw_view();
          return;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      if (key.mod & KMOD_CTRL) {
        // Leaving full screen closes the window but remembers that it was
        // open, so that Restore can bring it back.
        if (s.full_screen.load() && (key.sym == SDLK_TAB || key.sym == SDLK_f)) {
          uint8 was_open = s.window_open;
          shell_delegate.close_window();
          s.window_open = was_open;
          if (SHELL_MENU_ITEM* item = menu.find_action(MENU_RESTORE))
            item->enabled = was_open != 0;
          return;
        }
        if (key.sym >= SDLK_a && key.sym <= SDLK_z && !event.key.repeat) {
          SHELL_MENU_ITEM* item = menu.find_key((char)key.sym);
          if (item) {
            if (item->enabled) {
              switch (item->action) {
                case MENU_ABOUT: shell_delegate.about(); break;
                case MENU_PREFERENCES: shell_delegate.preferences(); break;
                case MENU_RESTORE: shell_delegate.restore(); break;
                case MENU_HIDE:
                  if (shell_delegate.window_object.handle)
                    SDL_MinimizeWindow(shell_delegate.window_object.handle);
                  break;
                case MENU_QUIT: shell_delegate.terminate(); break;
              }
            }
            return;
          }
        }
      }
      break;
    }
    default:
      break;
  }
  post_sdl_event(&event);
}

void SHELL_APPLICATION::run()
{
  const uint32 interval = (uint32)(shell_delegate.timer_interval * 1000.0 + 0.5);
  uint32 next_tick = get_time_msec() + interval;
  while (!shell_delegate.terminate_requested) {
    uint32 now = get_time_msec();
    int wait = (int)(int32)(next_tick - now);
    if (wait < 0)
      wait = 0;
    if (shell_delegate.video_available) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, wait)) {
        send_event(event);
        while (!shell_delegate.terminate_requested && SDL_PollEvent(&event))
          send_event(event);
      }
      apply_cursor_requests();
    } else if (wait > 0) {
      sleep_msec((unsigned)wait);
    }
    if (shell_delegate.terminate_requested)
      break;
    now = get_time_msec();
    if ((int32)(now - next_tick) >= 0) {
      if (shell_delegate.timer_running)
        shell_delegate.timer_callback();
      next_tick += interval;
      if ((int32)(now - next_tick) >= 0)
        next_tick = now + interval;
    }
  }
}

// ---------------------------------------------------------------------------
// Entry point
// ---------------------------------------------------------------------------

int ruft_main(int argc, char** argv, const RUFT_APP_HOOKS* hooks)
{
  reset_shell_state();
  if (hooks)
    shell_state.app_hooks = *hooks;
  main_thread_id = pthread_self();
  main_thread_known.store(true, std::memory_order_release);

  // 2. The application menu.
  shell_application.menu.build(platform_settings.macos_show_about, platform_settings.macos_show_preferences);
  shell_state.main_thread_callback = platform_settings.macos_main_thread_callback;

  // 3. The command line (may end the process for the informational options).
  int16 count = 0;
  char** vector = nullptr;
  parse_command_line(argc, argv, &count, &vector);
  shell_state.argc = count;
  shell_state.argv = vector;

  // 4. Run.
  shell_delegate.video_available = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (shell_delegate.video_available) {
    // Without a display SDL falls back to drivers that show nothing; those
    // count as no display unless they were asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
      SDL_Quit();
      SDL_SetError("only the %s video driver is available", driver);
      shell_delegate.video_available = false;
    } else if (driver) {
      format_message(&platform_debug_stream, "Video driver: %s\n", driver);
    }
  }
  if (!shell_delegate.video_available) {
    std::fprintf(stderr, "No display available (%s): running without a window.\n", SDL_GetError());
    std::fflush(stderr);
  }
  shell_delegate.application_did_finish_launching();
  shell_application.run();

  if (shell_delegate.window_created)
    shell_delegate.close_window();
  shell_delegate.destroy_retired_windows();
  if (shell_delegate.video_available)
    SDL_Quit();
  shell_delegate.video_available = false;
  main_thread_known.store(false, std::memory_order_release);
  return 0;
}
