// A linked OpenGL shader program (GL backend only): compiled from vertex and fragment source,
// with uniform locations looked up once by name.
#pragma once

#include <map>
#include <string>

namespace bt {

class GLProgram {
 public:
  GLProgram() = default;
  ~GLProgram();
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;

  /// Compiles and links; on failure fills `error` with the driver's log.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
  void Use() const;
  int Uniform(const char* name);
  unsigned Id() const { return m_program; }

 private:
  unsigned m_program = 0;
  std::map<std::string, int> m_uniforms;
};

}  // namespace bt
