// The silent audio backend of headless runs and tests: it plays nothing and records what it
// was asked, so a test can see which clip started at which level. It keeps the latest plays
// only (kKeptPlays, in room reserved at once), so that a long run neither grows nor allocates.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bt {

class NullAudioBackend : public AudioBackend {
 public:
  struct PlayRecord {
    std::string Clip;
    float Gain;        // the per-call level
    float MasterGain;  // the level of the mix when it started
    bool Paused;
  };

  /// Plays kept; past that the older half is dropped.
  static constexpr size_t kKeptPlays = 512;

  NullAudioBackend() { m_plays.reserve(kKeptPlays); }
  const char* Name() const override { return "null"; }
  bool Load(const std::string& clip, const std::string& path) override;
  bool Play(const std::string& clip, float gain) override;
  void SetMasterGain(float gain) override { m_masterGain = gain; }
  void SetPaused(bool paused) override { m_paused = paused; }

  /// A music track as it stands: its clip (empty while stopped) and level.
  struct Loop {
    std::string Clip;
    float Gain = 0.0f;
  };
  bool PlayLoop(int track, const std::string& clip, float gain) override;
  void SetLoopGain(int track, float gain) override;
  void StopLoop(int track) override;
  const Loop& LoopOn(int track) const { return m_loops[static_cast<size_t>(track)]; }
  /// Loops started since the backend was made.
  int LoopStarts() const { return m_loopStarts; }

  const std::vector<PlayRecord>& Plays() const { return m_plays; }
  void ClearPlays() { m_plays.clear(); }
  float MasterGain() const { return m_masterGain; }
  bool Paused() const { return m_paused; }

 private:
  std::set<std::string> m_loaded;
  std::vector<PlayRecord> m_plays;
  std::array<Loop, kLoopTracks> m_loops;
  int m_loopStarts = 0;
  float m_masterGain = 1.0f;
  bool m_paused = false;
};

}  // namespace bt
