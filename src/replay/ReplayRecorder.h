// Records a run as it is played (window or headless) into a ReplayFile: the start (store,
// settings that shape play, calendar clock), then every frame's time step, the input fed to the
// engine, the window's changes and the saucer's position, and the run's result lines. While it
// records, the game's calendar clock follows the frames' time, so that the replay sees the
// same dates and durations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "replay/ReplayFile.h"

namespace bt {
class Config;
}

class ReplayRecorder {
 public:
  /// Settings of the build that shape play and so travel with a replay; the rest (keys,
  /// endpoints, the debug word) stay out of the file.
  static const std::vector<std::string>& PlayShapingSettings();
  /// The player's saucer now; NaN while there is none.
  static bt::Vector3 SaucerPosition();

  /// Starts listening to `engine`'s input; `header` holds what the run was started with.
  ReplayRecorder(bt::Engine& engine, ReplayFile header);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// The player's store as the run starts, right after it is opened.
  void TakeStore();
  /// The build settings once loaded (and the reachability answer they give).
  void TakeSettings(const bt::Config& config);
  void BeginFrame(float dt);
  void EndFrame();
  void AddLine(const std::string& line) { m_file.lines.push_back(line); }
  void SetEmitAtEnd(bool emit) { m_file.emitAtEnd = emit; }
  void SetUnattended(bool unattended) { m_file.unattended = unattended; }
  /// Writes the file; false with `error` when it cannot.
  bool Write(const std::string& path, std::string* error);

 private:
  bt::Engine& m_engine;
  ReplayFile m_file;
  std::vector<ReplayEvent> m_fed;  // fed and not yet given to a frame
  uint64_t m_taken = 0;            // events given to frames
  std::vector<ReplayEvent> m_window;
  int m_width = -1, m_height = -1;
};
