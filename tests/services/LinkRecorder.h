// Stands in for the desktop's URL opener: a script named xdg-open put first on PATH that
// appends every link it is given to a file, while the recorder lives.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

class LinkRecorder {
 public:
  LinkRecorder() {
    m_dir = std::filesystem::temp_directory_path() / ("beamtown-opener-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    {
      std::ofstream script(m_dir / "xdg-open");
      script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Log().string() << "'\n";
    }
    std::filesystem::permissions(m_dir / "xdg-open", std::filesystem::perms::owner_all);
    m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (m_dir.string() + ":" + m_oldPath).c_str(), 1);
  }
  ~LinkRecorder() {
    setenv("PATH", m_oldPath.c_str(), 1);
    std::filesystem::remove_all(m_dir);
  }

  /// The links opened so far, one a line.
  std::string Opened() const {
    std::ifstream in(Log());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// Waits (the opener runs detached) until the links opened are `expected`, or 4 s passed;
  /// then a moment more, in which a link that should not come would show up.
  std::string WaitFor(const std::string& expected) const {
    for (int i = 0; i < 400 && Opened() != expected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return Opened();
  }

 private:
  std::filesystem::path Log() const { return m_dir / "opened.txt"; }

  std::filesystem::path m_dir;
  std::string m_oldPath;
};
