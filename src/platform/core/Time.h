// Frame timing: scaled and real frame time, time scale, the fixed physics step.
#pragma once

#include <cstdint>

namespace bt {

class Time {
 public:
  /// Scaled frame time [s]; inside a physics tick, the fixed step.
  float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
  /// Real frame time [s], not affected by the time scale.
  float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
  float FixedDeltaTime() const { return m_fixedDeltaTime; }
  float TimeScale() const { return m_timeScale; }
  /// [limit: >= 0]; 0 stands every scaled thing still, physics included.
  void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
  /// Scaled time since start [s].
  double SinceStart() const { return m_time; }
  /// Real time since start [s].
  double RealSinceStart() const { return m_unscaledTime; }
  double FixedSinceStart() const { return m_fixedTime; }
  int64_t FrameCount() const { return m_frameCount; }
  bool InFixedStep() const { return m_inFixedStep; }
  /// Largest real frame time taken into account [s].
  float MaximumDeltaTime() const { return m_maximumDeltaTime; }
  void SetMaximumDeltaTime(float seconds) { m_maximumDeltaTime = seconds; }

 private:
  friend class Engine;
  float m_deltaTime = 0.0f;
  float m_unscaledDeltaTime = 0.0f;
  float m_fixedDeltaTime = 0.02f;
  float m_timeScale = 1.0f;
  float m_maximumDeltaTime = 1.0f / 3.0f;
  double m_time = 0.0;
  double m_unscaledTime = 0.0;
  double m_fixedTime = 0.0;
  double m_fixedAccumulator = 0.0;
  int64_t m_frameCount = 0;
  bool m_inFixedStep = false;
};

}  // namespace bt
