// --record FILE and --replay FILE as the runners see them: one object that is told about the
// boot and each frame, and at the end writes the replay or compares the run with it.
#pragma once

#include <memory>
#include <string>

#include "AppOptions.h"

namespace bt {
class Config;
class Engine;
}  // namespace bt
class ReplayPlayer;
class ReplayRecorder;

class ReplayRun {
 public:
  /// For --record or --replay: fills `run` (left empty without either) and, for a replay, sets
  /// `options` to the recorded run's. False, with `error`, when the replay is refused.
  static bool Prepare(AppOptions& options, std::unique_ptr<ReplayRun>* run, std::string* error);
  ~ReplayRun();

  bool Replaying() const { return m_player != nullptr; }
  /// Before the boot.
  void Attach(bt::Engine& engine);
  /// The boot's preference store is open (a replay installs its own in Attach).
  void StoreReady();
  void SettingsLoaded(bt::Config& config);
  /// Whether advertisements close as soon as they may: the run's own answer, or the recorded.
  bool Unattended(bool own);
  float BeginFrame(float dt);
  void EndFrame();
  /// Whether the round still running gives its line at the end: the run's own answer, or the recorded.
  bool EmitAtEnd(bool own);
  /// Writes the replay, or compares the replayed run; the exit status of the run. Called while
  /// the engine still lives.
  int Finish();

 private:
  ReplayRun() = default;

  std::string m_path;
  std::string m_scratch;  // a replay's data folder
  AppOptions m_options;
  bt::Engine* m_engine = nullptr;
  std::unique_ptr<ReplayRecorder> m_recorder;
  std::unique_ptr<ReplayPlayer> m_player;
};
