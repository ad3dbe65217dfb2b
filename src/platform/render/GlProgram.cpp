/*
 * Compiles two shader bodies behind a common header, links them and offers uniform setters that
 * look up the location by name on each call. Failures do not stop the build: each stage appends
 * its log to the same error string, and a program name is returned even then, so callers must
 * check the string.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

namespace gb {
namespace {

const char* kHeader = "#version 330 core\n";

unsigned Compile(GLenum kind, const char* defines, const char* body, std::string& error) {
  unsigned shader = glCreateShader(kind);
  const char* sources[] = {kHeader, defines, body};
  // The three pieces are read as one source, with the header first because GLSL wants the version
  // line before any other code.
  glShaderSource(shader, 3, sources, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error += std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  }
  return shader;
}

}  // namespace

unsigned LinkGlProgram(const char* vertexBody, const char* fragmentBody, std::string& error,
                       const char* defines) {
  unsigned vs = Compile(GL_VERTEX_SHADER, defines, vertexBody, error);
  unsigned fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentBody, error);
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error += std::string("link: ") + log;
  }
  return program;
}

int UniformAt(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

void SetUniform(unsigned program, const char* name, Color c) {
  glUniform3f(UniformAt(program, name), c.r, c.g, c.b);
}

void SetUniform(unsigned program, const char* name, Vector3 v) {
  glUniform3f(UniformAt(program, name), v.x, v.y, v.z);
}

}  // namespace gb
