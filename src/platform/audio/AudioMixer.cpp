/*
 * Keeps the level of the whole mix in decibels, calls the change callback after an accepted set,
 * and converts the level to a linear gain on request.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace bt {

float AudioMixer::DecibelsToGain(float db) {
  if (db <= kSilentDb) return 0.0f;
  // -20 dB gives 0.1, and a level above 0 dB is capped at 1.
  return std::min(1.0f, std::pow(10.0f, db / 20.0f));
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
  if (parameter != kMainVolume) return false;
  m_mainVolumeDb = std::clamp(value, kSilentDb, kFullDb);
  if (m_onChange) m_onChange();
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  if (parameter != kMainVolume) return false;
  value = m_mainVolumeDb;
  return true;
}

float AudioMixer::MainGain() const { return DecibelsToGain(m_mainVolumeDb); }

}  // namespace bt
