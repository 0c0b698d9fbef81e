// Plays a recorded run back (window or headless): the recorded store (in memory: a replay never
// touches the player's own), settings and calendar clock at the start, then each frame with its
// recorded time step and input. It notes the first frame where the saucer is not where it was,
// and at the end compares the result lines with the recorded ones.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "replay/ReplayFile.h"

namespace bt {
class Config;
}

class ReplayPlayer {
 public:
  /// The replay in the file; nullptr, with `error` saying why, when it is refused.
  static std::unique_ptr<ReplayPlayer> Load(const std::string& path, std::string* error);
  explicit ReplayPlayer(ReplayFile file) : m_file(std::move(file)) {}

  const ReplayFile& File() const { return m_file; }
  int FrameCount() const { return static_cast<int>(m_file.frames.size()); }

  /// Before the boot: the calendar clock, the culture, the screen, and the recorded store.
  void Attach(bt::Engine& engine);
  /// After the build settings are loaded: the recorded ones, and no network.
  void ShapeSettings(bt::Config& config) const;
  /// Feeds the next frame's input and gives its time step.
  float BeginFrame();
  void EndFrame();
  void AddLine(const std::string& line) { m_lines.push_back(line); }
  const std::vector<std::string>& Lines() const { return m_lines; }

  /// The outcome as text; true when the run gave the recorded result lines.
  bool Compare(std::string* report) const;

 private:
  ReplayFile m_file;
  bt::Engine* m_engine = nullptr;
  int m_frame = 0;  // frames begun
  int m_diverged = 0;  // the first frame whose saucer position differs; 0: none
  std::vector<std::string> m_lines;
};
