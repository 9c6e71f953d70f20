// The fast-blit presentation path: the back buffer goes into a texture on
// the application thread's OpenGL context and is drawn over the window with
// the program's two small shader programs.
#define GL_GLEXT_PROTOTYPES 1
#include "fast_blit.h"

#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <initializer_list>

#include "image.h"
#include "trace_log.h"

namespace {

const char* const k_vertex_source =
    "#version 130\n"
    "in vec4 vPosition;\n"
    "in vec2 vTexCoord;\n"
    "out vec2 texCoord;\n"
    "void main()\n"
    "{\n"
    "    texCoord = vTexCoord;\n"
    "    gl_Position = vPosition;\n"
    "}\n";

const char* const k_fragment_source =
    "#version 130\n"
    "in vec2 texCoord;\n"
    "out vec4 fragColour;\n"
    "uniform sampler2D texUnit0;\n"
    "void main()\n"
    "{\n"
    "    fragColour = texture(texUnit0, texCoord);\n"
    "}\n";

struct FAST_BLIT_RESOURCES {
  bool exist = false;
  GLuint programs[2] = {0, 0};
  GLuint framebuffer = 0;
  GLuint textures[2] = {0, 0};
  GLuint vertex_buffer = 0;
  GLuint vertex_array = 0;
  int width = 0, height = 0;
} res;

GLuint compile(GLenum kind, const char* source)
{
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint status = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  if (!status) {
    char text[1024] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    log_trace("fast_opengl_blit", "Shader compile failed:", text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint link(GLuint vertex, GLuint fragment)
{
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glBindAttribLocation(program, 0, "vPosition");
  glBindAttribLocation(program, 1, "vTexCoord");
  glLinkProgram(program);
  GLint status = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &status);
  if (!status) {
    glDeleteProgram(program);
    return 0;
  }
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "texUnit0"), 1);
  glUseProgram(0);
  return program;
}

void log_gl_errors()
{
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    char number[32];
    std::snprintf(number, sizeof number, "%u", (unsigned)error);
    log_trace("fast_opengl_blit", "OpenGL Error: ", number);
  }
}

void make_texture(GLuint texture, int width, int height)
{
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

bool fast_blit_setup_framebuffer(uint32 framebuffer, uint32 texture, int width, int height)
{
  make_texture(texture, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

bool fast_blit_resources_exist()
{
  return res.exist;
}

bool fast_blit_create_resources(int width, int height)
{
  if (res.exist)
    return true;
  if (!SDL_GL_GetCurrentContext() || width <= 0 || height <= 0)
    return false;
  const GLuint vertex = compile(GL_VERTEX_SHADER, k_vertex_source);
  const GLuint fragments[2] = {compile(GL_FRAGMENT_SHADER, k_fragment_source),
                               compile(GL_FRAGMENT_SHADER, k_fragment_source)};
  if (vertex && fragments[0] && fragments[1]) {
    res.programs[0] = link(vertex, fragments[0]);
    res.programs[1] = link(vertex, fragments[1]);
  }
  for (GLuint shader : {vertex, fragments[0], fragments[1]})
    if (shader)
      glDeleteShader(shader);
  if (!res.programs[0] || !res.programs[1]) {
    fast_blit_release();
    log_gl_errors();
    return false;
  }
  log_gl_errors();
  glGenFramebuffers(1, &res.framebuffer);
  glGenTextures(2, res.textures);
  fast_blit_setup_framebuffer(res.framebuffer, res.textures[0], width, height);
  make_texture(res.textures[1], width, height);
  // A full-window quad: position (x, y, z, w) and texture coordinates, with
  // the first pixel row at the top.
  static const GLfloat quad[] = {-1, -1, 0, 1, 0, 1, 1, -1, 0, 1, 1, 1,
                                 -1, 1,  0, 1, 0, 0, 1, 1,  0, 1, 1, 0};
  glGenVertexArrays(1, &res.vertex_array);
  glBindVertexArray(res.vertex_array);
  glGenBuffers(1, &res.vertex_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, res.vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
  res.width = width;
  res.height = height;
  res.exist = true;
  log_gl_errors();
  return true;
}

bool fast_blit_present(IMAGE* back_buffer, bool)
{
  if (!res.exist || !back_buffer || !back_buffer->has_pixels() || !SDL_GL_GetCurrentContext())
    return false;
  const int width = back_buffer->get_width(), height = back_buffer->get_height();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, res.textures[1]);
  if (width != res.width || height != res.height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    res.width = width;
    res.height = height;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, back_buffer->pixels);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(res.programs[1]);
  glBindVertexArray(res.vertex_array);
  glBindBuffer(GL_ARRAY_BUFFER, res.vertex_buffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(GLfloat), (const void*)0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(GLfloat), (const void*)(4 * sizeof(GLfloat)));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(0);
  glDisableVertexAttribArray(1);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  back_buffer->reset_dirty_rect();
  return true;
}

void fast_blit_release()
{
  if (SDL_GL_GetCurrentContext()) {
    if (res.textures[0] || res.textures[1])
      glDeleteTextures(2, res.textures);
    for (GLuint& program : res.programs)
      if (program)
        glDeleteProgram(program);
    if (res.vertex_buffer)
      glDeleteBuffers(1, &res.vertex_buffer);
    if (res.vertex_array)
      glDeleteVertexArrays(1, &res.vertex_array);
    if (res.framebuffer)
      glDeleteFramebuffers(1, &res.framebuffer);
  }
  res = FAST_BLIT_RESOURCES{};
}
