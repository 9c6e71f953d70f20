// Back buffer of screen 0 and the presentation of its frames.
#include <cstdlib>
#include <cstring>
#include <new>

#include "debug_tools/debug_stream.h"
#include "image.h"
#include "platform_settings.h"
#include "shell_internal.h"
#include "timing_trace.h"

PRESENT_STATE present_state;
DISPLAY_INFO display_info;

namespace {

void wait_no_frame_pending()
{
  while (present_state.frame_pending.load(std::memory_order_acquire))
    SDL_Delay(0);
}

void free_hand_over()
{
  uint8* buffer = present_state.hand_over.exchange(nullptr, std::memory_order_acq_rel);
  std::free(buffer);
  present_state.hand_over_width = 0;
  present_state.hand_over_height = 0;
}

bool dirty_rect_unset()
{
  PRESENT_STATE& ps = present_state;
  return !ps.dirty_left || *ps.dirty_left == -1 || *ps.dirty_top == -1 || *ps.dirty_right == -1 ||
         *ps.dirty_bottom == -1;
}

void point_at_back_buffer(IMAGE* image)
{
  PRESENT_STATE& ps = present_state;
  if (image) {
    ps.dirty_left = &image->dirty_left;
    ps.dirty_top = &image->dirty_top;
    ps.dirty_right = &image->dirty_right;
    ps.dirty_bottom = &image->dirty_bottom;
    ps.pixel_pointer = image->pixels;
  } else {
    ps.dirty_left = ps.dirty_top = ps.dirty_right = ps.dirty_bottom = nullptr;
    ps.pixel_pointer = nullptr;
  }
}

// Waits (application thread) until the main thread has drawn the back buffer.
// Without a running shell there is nobody to draw it and nothing happens.
void present_synchronously()
{
  if (!on_app_thread()) {
    present_state.frame_pending.store(0, std::memory_order_release);
    return;
  }
  present_state.frame_pending.store(1, std::memory_order_release);
  app_handshake([] { return present_state.frame_pending.load(std::memory_order_acquire) == 0; });
}

}  // namespace

// ---------------------------------------------------------------------------
// Application thread
// ---------------------------------------------------------------------------

void blit_to_window(int screen)
{
  if (screen != -1 && screen != 0)
    return;
  PRESENT_STATE& ps = present_state;
  timing_start(shell_timing.blit_to_window);
  IMAGE* back_buffer = ps.back_buffer.load(std::memory_order_acquire);

  if (ps.present_callback) {
    if (ps.present_callback(back_buffer, ps.full_redraw.load() != 0)) {
      // The renderer drew with the application thread's context: finish it
      // before the main thread swaps.
      if (SDL_GL_GetCurrentContext())
        glFinish();
      wait_no_frame_pending();
      free_hand_over();
      present_synchronously();
      ps.blit_retry = 0;
      set_skip_delay();
      ps.full_redraw.store(0);
    }
    timing_stop(shell_timing.blit_to_window);
    return;
  }

  if (!back_buffer || !ps.pixel_pointer || back_buffer->width <= 0) {
    timing_stop(shell_timing.blit_to_window);
    return;
  }
  if (!ps.full_redraw.load() && dirty_rect_unset()) {
    timing_stop(shell_timing.blit_to_window);
    return;
  }

  if (ps.async_blit.load()) {
    if (!ps.hand_over.load(std::memory_order_acquire)) {
      size_t bytes = (size_t)back_buffer->width * (size_t)back_buffer->height * 4;
      uint8* buffer = static_cast<uint8*>(std::malloc(bytes));
      if (buffer) {
        ps.hand_over_width = back_buffer->width;
        ps.hand_over_height = back_buffer->height;
        ps.hand_over.store(buffer, std::memory_order_release);
      }
    }
    uint8* hand_over = ps.hand_over.load(std::memory_order_acquire);
    if (hand_over) {
      if (ps.frame_pending.load(std::memory_order_acquire)) {
        ps.blit_retry = 1;
        timing_stop(shell_timing.blit_to_window);
        return;
      }
      ps.blit_retry = 0;
      // The back buffer has no row padding: one copy of the whole frame.
      std::memcpy(hand_over, ps.pixel_pointer, (size_t)ps.hand_over_width * ps.hand_over_height * 4);
      // The copy takes the frame's dirty area with it, so that what the
      // application draws next is not lost when the main thread presents.
      back_buffer->reset_dirty_rect();
      ps.frame_pending.store(1, std::memory_order_release);
      timing_stop(shell_timing.blit_to_window);
      return;
    }
    // Without a hand-over buffer (allocation failed) present synchronously.
  }

  if (ps.hand_over.load(std::memory_order_acquire)) {
    wait_no_frame_pending();
    free_hand_over();
  }
  ps.blit_retry = 0;
  present_synchronously();
  timing_stop(shell_timing.blit_to_window);
}

IMAGE* get_back_buffer(int screen)
{
  return screen == 0 ? present_state.back_buffer.load(std::memory_order_acquire) : nullptr;
}

bool has_back_buffer(int screen)
{
  IMAGE* image = get_back_buffer(screen);
  return image && image->width > 0;
}

int get_screen_width(int screen)
{
  return screen == 0 ? present_state.back_buffer_width.load() : 0;
}

int get_screen_height(int screen)
{
  return screen == 0 ? present_state.back_buffer_height.load() : 0;
}

int get_desktop_width()
{
  return shell_state.screen_width;
}

int get_desktop_height()
{
  return shell_state.screen_height;
}

bool is_full_screen()
{
  return shell_state.full_screen.load() != 0;
}

void set_full_redraw(bool flag)
{
  present_state.full_redraw.store(flag ? 1 : 0);
}

bool get_full_redraw()
{
  return present_state.full_redraw.load() != 0;
}

void set_present_callback(RUFT_PRESENT_CALLBACK callback)
{
  present_state.present_callback = callback;
  IMAGE* image = present_state.back_buffer.load();
  present_state.pixel_pointer = image ? image->pixels : nullptr;
}

void set_back_buffer_factory(RUFT_BACK_BUFFER_FACTORY factory)
{
  present_state.factory = factory;
}

bool enable_opengl()
{
  return true;
}

void disable_opengl() {}

bool is_opengl_enabled()
{
  return true;
}

void set_async_blit(bool on)
{
  present_state.async_blit.store(on ? 1 : 0);
}

bool get_async_blit()
{
  return present_state.async_blit.load() != 0;
}

void get_gl_version(int16* major, int16* minor, int16* release)
{
  if (major) *major = present_state.gl_version[0];
  if (minor) *minor = present_state.gl_version[1];
  if (release) *release = present_state.gl_version[2];
}

void get_shading_language_version(int16* major, int16* minor)
{
  if (major) *major = present_state.shading_language_version[0];
  if (minor) *minor = present_state.shading_language_version[1];
}

const char* get_gl_vendor()
{
  return present_state.gl_vendor;
}

const char* get_gl_renderer()
{
  return present_state.gl_renderer;
}

const char* get_gl_extensions()
{
  return "";
}

float get_display_scale_x()
{
  return present_state.display_scale_x;
}

float get_display_scale_y()
{
  return present_state.display_scale_y;
}

void set_frame_probe(RUFT_FRAME_PROBE probe)
{
  present_state.frame_probe = probe;
}

// ---------------------------------------------------------------------------
// Back buffer management
// ---------------------------------------------------------------------------

void resize_back_buffer(int width, int height)
{
  PRESENT_STATE& ps = present_state;
  IMAGE* image = ps.back_buffer.load(std::memory_order_acquire);
  bool created = false;
  if (!image) {
    image = ps.factory ? ps.factory(width, height, 0) : nullptr;
    if (!image) {
      image = new (std::nothrow) IMAGE();
      if (!image)
        return;
      image->init(-1, -1);
    }
    ps.back_buffer.store(image, std::memory_order_release);
    created = true;
  }
  // A new size (or a new image, which a factory may already have made at
  // this size) is set up under the size lock and starts opaque black; the
  // same size keeps the pixels. Either way the presentation follows the image.
  if (created || image->width != width || image->height != height) {
    image->fixed_buffer = 0;
    image->setup((int16)width, (int16)height);
    image->fixed_buffer = 1;
    if (image->pixels) {
      const size_t count = (size_t)image->row_length * (size_t)image->height;
      for (size_t i = 0; i < count; ++i)
        image->pixels[i] = 0xFF000000u;
    }
  }
  point_at_back_buffer(image);
  ps.back_buffer_width.store(image->width);
  ps.back_buffer_height.store(image->height);
  display_info.viewport_x = 0;
  display_info.viewport_y = 0;
  display_info.viewport_width = (int16)(image->width * ps.display_scale_x);
  display_info.viewport_height = (int16)(image->height * ps.display_scale_y);
}

void release_back_buffer()
{
  PRESENT_STATE& ps = present_state;
  if (ps.hand_over.load(std::memory_order_acquire)) {
    if (!on_main_thread())
      wait_no_frame_pending();
    else
      ps.frame_pending.store(0, std::memory_order_release);
    free_hand_over();
  }
  IMAGE* image = ps.back_buffer.load(std::memory_order_acquire);
  if (image) {
    image->fixed_buffer = 0;
    image->setup(-1, -1);
    image->fixed_buffer = 1;
  }
  ps.back_buffer_width.store(0);
  ps.back_buffer_height.store(0);
  point_at_back_buffer(nullptr);
}

void delete_back_buffer()
{
  PRESENT_STATE& ps = present_state;
  if (ps.hand_over.load(std::memory_order_acquire)) {
    if (!on_main_thread())
      wait_no_frame_pending();
    free_hand_over();
  }
  IMAGE* image = ps.back_buffer.exchange(nullptr, std::memory_order_acq_rel);
  ps.back_buffer_width.store(0);
  ps.back_buffer_height.store(0);
  point_at_back_buffer(nullptr);
  delete image;
}

void drop_hand_over_buffer()
{
  // The pending copy has the old size; the whole window is redrawn anyway.
  present_state.frame_pending.store(0, std::memory_order_release);
  free_hand_over();
}

// ---------------------------------------------------------------------------
// Main thread: drawing a frame
// ---------------------------------------------------------------------------

void SHELL_DELEGATE::render_scene(int width, int height, const void* pixels, bool from_hand_over)
{
  PRESENT_STATE& ps = present_state;
  SHELL_VIEW* view = shell_view;

  if (ps.present_callback) {
    if (view && view->main_context) {
      view->make_main_context_current();
      glFinish();
      glFlush();
      if (ps.frame_probe)
        ps.frame_probe(width, height);
      SDL_GL_SwapWindow(view->window);
    }
  } else if (view && view->main_context && ps.back_buffer_width.load() > 0 && pixels &&
             (from_hand_over || ps.dirty_left)) {
    if (!from_hand_over) {
      if (!ps.full_redraw.load() && dirty_rect_unset()) {
        ps.frame_pending.store(0, std::memory_order_release);
        return;
      }
      ps.full_redraw.store(0);
      *ps.dirty_left = *ps.dirty_top = *ps.dirty_right = *ps.dirty_bottom = -1;
    }
    view->make_main_context_current();
    const GLint viewport_w = (GLint)(width * ps.display_scale_x);
    const GLint viewport_h = (GLint)(height * ps.display_scale_y);

    if (view->program || platform_settings.shader_mode > 0) {
      GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glBindTexture(GL_TEXTURE_2D, texture ? texture->name : 0);
      glViewport(0, 0, viewport_w, viewport_h);
      if (texture)
        texture->set_data(pixels, TEXTURE_FORMAT_RGBA8888, (unsigned)width, (unsigned)height, width, height);
      glBindTexture(GL_TEXTURE_2D, texture ? texture->name : 0);
      glUseProgram(platform_settings.shader_mode > 0 ? (GLuint)platform_settings.shader_mode : view->program);
      if (view->vertex_array)
        glBindVertexArray(view->vertex_array);
      glBindBuffer(GL_ARRAY_BUFFER, view->vertex_buffer);
      float max_s = texture ? texture->max_s : 1.0f, max_t = texture ? texture->max_t : 1.0f;
      if (max_s != ps.cached_max_s || max_t != ps.cached_max_t) {
        const GLfloat quad[20] = {-1, -1, 0, 0,     max_t, 1, -1, 0, max_s, max_t,
                                  -1, 1,  0, 0,     0,     1, 1,  0, max_s, 0};
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        ps.cached_max_s = max_s;
        ps.cached_max_t = max_t;
      }
      for (GLuint i = 0; i <= 8; ++i)
        glDisableVertexAttribArray(i);
      if (view->position_attribute >= 0) {
        glEnableVertexAttribArray((GLuint)view->position_attribute);
        glVertexAttribPointer((GLuint)view->position_attribute, 3, GL_FLOAT, GL_FALSE, 20, (const void*)0);
      }
      if (view->texture_attribute >= 0) {
        glEnableVertexAttribArray((GLuint)view->texture_attribute);
        glVertexAttribPointer((GLuint)view->texture_attribute, 2, GL_FLOAT, GL_FALSE, 20, (const void*)12);
      }
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      if (view->position_attribute >= 0)
        glDisableVertexAttribArray((GLuint)view->position_attribute);
      if (view->texture_attribute >= 0)
        glDisableVertexAttribArray((GLuint)view->texture_attribute);
      glBindBuffer(GL_ARRAY_BUFFER, 0);
      glUseProgram(0);
      if (depth)
        glEnable(GL_DEPTH_TEST);
      SHELL_GL_CHECK();
    } else {
      // Contexts below OpenGL 2: fixed-function drawing of the same quad.
      GLboolean lighting = glIsEnabled(GL_LIGHTING);
      GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
      GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      glOrtho(0, width, 0, height, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glLoadIdentity();
      glDisable(GL_LIGHTING);
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_TEXTURE_2D);
      glColor4f(1, 1, 1, 0);
      glViewport(0, 0, viewport_w, viewport_h);
      glScissor(0, 0, viewport_w, viewport_h);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      if (texture)
        texture->set_data(pixels, TEXTURE_FORMAT_RGBA8888, (unsigned)width, (unsigned)height, width, height);
      glBindTexture(GL_TEXTURE_2D, texture ? texture->name : 0);
      float max_s = texture ? texture->max_s : 1.0f, max_t = texture ? texture->max_t : 1.0f;
      const GLfloat vertices[] = {0, 0, 0, (GLfloat)width, 0, 0, 0, (GLfloat)height, 0,
                                  (GLfloat)width, (GLfloat)height, 0};
      const GLfloat coordinates[] = {0, max_t, max_s, max_t, 0, 0, max_s, 0};
      glVertexPointer(3, GL_FLOAT, 0, vertices);
      glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      glDisableClientState(GL_VERTEX_ARRAY);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      if (lighting) glEnable(GL_LIGHTING);
      if (depth) glEnable(GL_DEPTH_TEST);
      if (!texturing) glDisable(GL_TEXTURE_2D);
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
      glPopMatrix();
      SHELL_GL_CHECK();
    }
    glFinish();
    glFlush();
    if (ps.frame_probe)
      ps.frame_probe(width, height);
    SDL_GL_SwapWindow(view->window);
    set_skip_delay();
  }
  ps.frame_pending.store(0, std::memory_order_release);
}
