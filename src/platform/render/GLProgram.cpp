/*
 * Compiles two shader stages, links them into a program and caches uniform locations by name.
 * Build must succeed before Use or Uniform, and needs a current GL context, as does the
 * destructor.
 */
#include "platform/render/GLProgram.h"

#include "platform/render/GLApi.h"

#include <vector>

namespace bt {

namespace {
GLuint Compile(GLenum type, const char* source, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so the log reads as an empty string when the driver reports none.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  glDeleteShader(shader);
  return 0;
}
}  // namespace

GLProgram::~GLProgram() {
  if (m_program) glDeleteProgram(m_program);
}

bool GLProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  m_program = glCreateProgram();
  glAttachShader(m_program, vs);
  glAttachShader(m_program, fs);
  glLinkProgram(m_program);
  // Deleting only marks attached shaders; GL frees them once the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char log[1024] = {};
  glGetProgramInfoLog(m_program, sizeof(log), nullptr, log);
  if (error) *error = std::string("link: ") + log;
  glDeleteProgram(m_program);
  // Keeps the destructor from deleting the program again.
  m_program = 0;
  return false;
}

void GLProgram::Use() const { glUseProgram(m_program); }

int GLProgram::Uniform(const char* name) {
  auto it = m_uniforms.find(name);
  if (it != m_uniforms.end()) return it->second;
  int loc = glGetUniformLocation(m_program, name);
  // A name the program lacks is cached too, as -1, which the glUniform calls ignore.
  m_uniforms.emplace(name, loc);
  return loc;
}

}  // namespace bt
