// The window's OpenGL surface (contexts, presentation shaders, GL
// description) and the frame texture.
#include <cstdio>
#include <cstring>

#include "debug_tools/debug_stream.h"
#include "shell_internal.h"

namespace {

const char* const k_vertex_shader_source =
    "#version 140\n"
    "in vec4 v_position;\n"
    "in vec2 a_texcoord;\n"
    "out vec2 v_texcoord;\n"
    "void main()\n"
    "{\n"
    "    v_texcoord = a_texcoord;\n"
    "    gl_Position = v_position;\n"
    "}\n";

const char* const k_fragment_shader_source =
    "#version 140\n"
    "precision mediump float;\n"
    "in vec2 v_texcoord;\n"
    "out vec4 FragColor;\n"
    "uniform sampler2D Texture0;\n"
    "void main()\n"
    "{\n"
    "    FragColor = texture(Texture0, v_texcoord);\n"
    "}\n";

GLuint compile_shader(GLenum kind, const char* source, const char* label)
{
  GLuint id = glCreateShader(kind);
  glShaderSource(id, 1, &source, nullptr);
  glCompileShader(id);
  GLint status = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &status);
  std::printf("%s Shader Compile: %d (id=%d)\n", label, (int)status, (int)id);
  if (status) {
    std::printf("\t%s shader built successfully!\n", label);
  } else {
    char log[2048] = {0};
    glGetShaderInfoLog(id, sizeof log, nullptr, log);
    std::printf("ERROR: %s shader failed to build: %s\n", label, log);
  }
  std::fflush(stdout);
  return id;
}

}  // namespace

void shell_check_gl(const char* file, int line)
{
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    std::printf("GL error on line %s:%d - 0x%X\n", file, line, (unsigned)error);
}

// ---------------------------------------------------------------------------
// TEXTURE_2D
// ---------------------------------------------------------------------------

TEXTURE_2D::~TEXTURE_2D()
{
  if (name != 0)
    glDeleteTextures(1, &name);
}

bool TEXTURE_2D::init_with_data(const void* data, int format, unsigned wide, unsigned high,
                                double content_w, double content_h)
{
  glGenTextures(1, &name);
  SHELL_GL_CHECK();
  return set_data(data, format, wide, high, content_w, content_h);
}

bool TEXTURE_2D::set_data(const void* data, int format, unsigned wide, unsigned high,
                          double content_w, double content_h)
{
  GLenum gl_format, gl_type;
  switch (format) {
    case TEXTURE_FORMAT_RGBA8888: gl_format = GL_RGBA; gl_type = GL_UNSIGNED_BYTE; break;
    case TEXTURE_FORMAT_RGB565: gl_format = GL_RGB; gl_type = GL_UNSIGNED_SHORT_5_6_5; break;
    case TEXTURE_FORMAT_A8: gl_format = GL_ALPHA; gl_type = GL_UNSIGNED_BYTE; break;
    default:
      DEBUG_MESSAGE(&platform_debug_stream, "TEXTURE_2D::set_data - invalid pixel format %d\n", format);
      return false;
  }
  GLint saved = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, format == TEXTURE_FORMAT_RGBA8888 ? 4 : 1);
  GLint internal = format == TEXTURE_FORMAT_A8 ? GL_ALPHA : (GLint)gl_format;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, (GLsizei)wide, (GLsizei)high, 0, gl_format, gl_type, data);
  SHELL_GL_CHECK();
  glBindTexture(GL_TEXTURE_2D, (GLuint)saved);
  content_width = content_w;
  content_height = content_h;
  pixels_wide = wide;
  pixels_high = high;
  pixel_format = format;
  max_s = wide ? (float)(content_w / wide) : 0.0f;
  max_t = high ? (float)(content_h / high) : 0.0f;
  return true;
}

namespace {

void draw_quad(const GLfloat* vertices, const GLfloat* coordinates, GLint position_attribute,
               GLint texture_attribute, GLuint name)
{
  glBindTexture(GL_TEXTURE_2D, name);
  for (GLuint i = 0; i <= 8; ++i)
    glDisableVertexAttribArray(i);
  if (position_attribute >= 0) {
    glEnableVertexAttribArray((GLuint)position_attribute);
    glVertexAttribPointer((GLuint)position_attribute, 3, GL_FLOAT, GL_FALSE, 0, vertices);
  }
  if (texture_attribute >= 0) {
    glEnableVertexAttribArray((GLuint)texture_attribute);
    glVertexAttribPointer((GLuint)texture_attribute, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
  }
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  if (position_attribute >= 0)
    glDisableVertexAttribArray((GLuint)position_attribute);
  if (texture_attribute >= 0)
    glDisableVertexAttribArray((GLuint)texture_attribute);
  SHELL_GL_CHECK();
}

}  // namespace

void TEXTURE_2D::draw_at_point(float x, float y, GLint position_attribute, GLint texture_attribute) const
{
  float w = max_s * pixels_wide / 2.0f, h = max_t * pixels_high / 2.0f;
  const GLfloat coordinates[] = {0, max_t, max_s, max_t, 0, 0, max_s, 0};
  const GLfloat vertices[] = {x - w, y - h, 0, x + w, y - h, 0, x - w, y + h, 0, x + w, y + h, 0};
  draw_quad(vertices, coordinates, position_attribute, texture_attribute, name);
}

void TEXTURE_2D::draw_in_rect(float x, float y, float w, float h, GLint position_attribute,
                              GLint texture_attribute) const
{
  const GLfloat coordinates[] = {0, max_t, max_s, max_t, 0, 0, max_s, 0};
  const GLfloat vertices[] = {x, y, 0, x + w, y, 0, x, y + h, 0, x + w, y + h, 0};
  draw_quad(vertices, coordinates, position_attribute, texture_attribute, name);
}

const char* TEXTURE_2D::description() const
{
  static thread_local char text[160];
  std::snprintf(text, sizeof text, "<TEXTURE_2D = %p> | Name = %u | Dimensions = %ux%u | Coordinates = (%.2f, %.2f)",
                (const void*)this, (unsigned)name, pixels_wide, pixels_high, (double)max_s, (double)max_t);
  return text;
}

// ---------------------------------------------------------------------------
// SHELL_VIEW
// ---------------------------------------------------------------------------

bool SHELL_VIEW::init_with_window(SDL_Window* sdl_window)
{
  window = sdl_window;
  main_context = SDL_GL_CreateContext(window);
  if (!main_context) {
    DEBUG_MESSAGE(&platform_debug_stream, "No OpenGL Context!\n");
    std::printf("No OpenGL Context! (%s)\n", SDL_GetError());
    return false;
  }
  // The application thread's context shares the main context's objects.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_GLContext second = SDL_GL_CreateContext(window);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (!second)
    DEBUG_MESSAGE(&platform_debug_stream, "No OpenGL Context for the application thread: %s\n", SDL_GetError());
  app_context.store(second, std::memory_order_release);
  SDL_GL_MakeCurrent(window, main_context);

  // Backing pixels per window point.
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  present_state.display_scale_x = (ww > 0 && dw > 0) ? (float)dw / (float)ww : 1.0f;
  present_state.display_scale_y = (wh > 0 && dh > 0) ? (float)dh / (float)wh : 1.0f;
  format_message(&platform_debug_stream, "Display Scale: x=%.1f y=%.1f (used by glViewport())\n",
                 (double)present_state.display_scale_x, (double)present_state.display_scale_y);
  return true;
}

void SHELL_VIEW::prepare_opengl()
{
  PRESENT_STATE& ps = present_state;
  const char* version = (const char*)glGetString(GL_VERSION);
  ps.gl_version[0] = ps.gl_version[1] = ps.gl_version[2] = 0;
  if (version)
    std::sscanf(version, "%hd.%hd.%hd", &ps.gl_version[0], &ps.gl_version[1], &ps.gl_version[2]);
  const char* vendor = (const char*)glGetString(GL_VENDOR);
  const char* renderer = (const char*)glGetString(GL_RENDERER);
  std::snprintf(ps.gl_vendor, sizeof ps.gl_vendor, "%s", vendor ? vendor : "");
  std::snprintf(ps.gl_renderer, sizeof ps.gl_renderer, "%s", renderer ? renderer : "");

  if (ps.gl_version[0] > 1) {
    const char* sl = (const char*)glGetString(GL_SHADING_LANGUAGE_VERSION);
    ps.shading_language_version[0] = ps.shading_language_version[1] = 0;
    if (sl)
      std::sscanf(sl, "%hd.%hd", &ps.shading_language_version[0], &ps.shading_language_version[1]);

    vertex_shader = compile_shader(GL_VERTEX_SHADER, k_vertex_shader_source, "Vertex");
    fragment_shader = compile_shader(GL_FRAGMENT_SHADER, k_fragment_shader_source, "Fragment");
    program = glCreateProgram();
    glAttachShader(program, vertex_shader);
    glAttachShader(program, fragment_shader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    std::printf("Program Link: %d\n", (int)linked);
    if (linked) {
      std::printf("\tProgram linked successfully!\n");
    } else {
      char log[2048] = {0};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      std::printf("ERROR: Shader program failed to link: %s\n", log);
    }
    position_attribute = glGetAttribLocation(program, "v_position");
    texture_attribute = glGetAttribLocation(program, "a_texcoord");
    std::printf("\tVertex Index=%d, Texture Index=%d\n", (int)position_attribute, (int)texture_attribute);
    std::fflush(stdout);
    glUseProgram(program);
    GLint sampler = glGetUniformLocation(program, "Texture0");
    if (sampler >= 0)
      glUniform1i(sampler, 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vertex_array);
    glBindVertexArray(vertex_array);
    glGenBuffers(1, &vertex_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
      format_message(&platform_debug_stream, "OpenGL Error: 0x%04X", (unsigned)error);
  }

  format_message(&platform_debug_stream, "OpenGL Version:          %d.%d.%d\n", ps.gl_version[0],
                 ps.gl_version[1], ps.gl_version[2]);
  format_message(&platform_debug_stream, "OpenGL vender:           %s\n", ps.gl_vendor);
  format_message(&platform_debug_stream, "OpenGL Renderer:         %s\n", ps.gl_renderer);
  format_message(&platform_debug_stream, "OpenGL Extensions:       %s\n", "");
  format_message(&platform_debug_stream, "OpenGL Shading Lang Ver: %d.%02d\n",
                 ps.shading_language_version[0], ps.shading_language_version[1]);
  SDL_GL_SetSwapInterval(1);
}

void SHELL_VIEW::destroy()
{
  if (main_context) {
    SDL_GL_MakeCurrent(window, main_context);
    if (program) glDeleteProgram(program);
    if (vertex_shader) glDeleteShader(vertex_shader);
    if (fragment_shader) glDeleteShader(fragment_shader);
    if (vertex_buffer) glDeleteBuffers(1, &vertex_buffer);
    if (vertex_array) glDeleteVertexArrays(1, &vertex_array);
    program = vertex_shader = fragment_shader = vertex_buffer = vertex_array = 0;
    SDL_GL_MakeCurrent(window, nullptr);
  }
  SDL_GLContext second = app_context.exchange(nullptr);
  if (second)
    SDL_GL_DeleteContext(second);
  if (main_context)
    SDL_GL_DeleteContext(main_context);
  main_context = nullptr;
  window = nullptr;
}

void SHELL_VIEW::draw_view()
{
  request_redraw();
}

void SHELL_VIEW::make_main_context_current()
{
  if (window && main_context)
    SDL_GL_MakeCurrent(window, main_context);
}
