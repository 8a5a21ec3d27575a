/*
 * Compiles a vertex and a fragment shader and links them into a program. A failure at either step
 * logs GL's message under the given name, frees what was made and returns 0. The caller owns a
 * program it gets back.
 */
#include "engine/render/internal/Gl.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

GLuint Compile(GLenum kind, const char* source, const char* name) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    LogError(std::string("shader '") + name + "' does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  // Both shaders have been compiled by now, so one call reports the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    LogError(std::string("shader '") + name + "' does not link: " + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace engine::gl
