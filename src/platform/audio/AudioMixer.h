// The audio mixer "MainAudio": named parameters exposed to code, of which "MainVolume" is the
// level of the whole mix in decibels (0 dB full, -80 dB and below silent).
#pragma once

#include <functional>
#include <string>

namespace bt {

class AudioMixer {
 public:
  static constexpr const char* kMainVolume = "MainVolume";
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kFullDb = 0.0f;

  explicit AudioMixer(std::string name, std::function<void()> onChange)
      : m_name(std::move(name)), m_onChange(std::move(onChange)) {}

  const std::string& Name() const { return m_name; }
  /// Sets an exposed parameter; false (and no change) for a name the mixer does not expose.
  /// "MainVolume" [units: dB, limit: -80..0, clamped].
  bool SetFloat(const std::string& parameter, float value);
  /// Reads an exposed parameter into `value`; false for a name the mixer does not expose.
  bool GetFloat(const std::string& parameter, float& value) const;
  /// The linear level of "MainVolume" [limit: 0..1]; exactly 0 at -80 dB.
  float MainGain() const;

  static float DecibelsToGain(float db);

 private:
  std::string m_name;
  std::function<void()> m_onChange;
  float m_mainVolumeDb = kFullDb;
};

}  // namespace bt
