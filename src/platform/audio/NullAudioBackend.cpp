/*
 * Stands in for a sound output by keeping records instead of playing. Load admits clip names whose
 * file exists, and Play and PlayLoop refuse other names. Each play is stored with the mix level
 * and pause state of that moment.
 */
#include "platform/audio/NullAudioBackend.h"

#include <filesystem>

namespace bt {

// The file must exist, as it must for the real backend, so a missing sound shows up headless.
bool NullAudioBackend::Load(const std::string& clip, const std::string& path) {
  if (m_loaded.count(clip)) return true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  m_loaded.insert(clip);
  return true;
}

bool NullAudioBackend::Play(const std::string& clip, float gain) {
  if (!m_loaded.count(clip)) return false;
  // At 512 records the oldest 256 go, and the push below makes 257, so the reserved room is never
  // outgrown.
  if (m_plays.size() == kKeptPlays)
    m_plays.erase(m_plays.begin(), m_plays.begin() + static_cast<std::ptrdiff_t>(kKeptPlays / 2));
  m_plays.push_back({clip, gain, m_masterGain, m_paused});
  return true;
}

bool NullAudioBackend::PlayLoop(int track, const std::string& clip, float gain) {
  if (track < 0 || track >= kLoopTracks || !m_loaded.count(clip)) return false;
  m_loops[static_cast<size_t>(track)] = {clip, gain};
  ++m_loopStarts;
  return true;
}

void NullAudioBackend::SetLoopGain(int track, float gain) {
  // Changes the level only; the clip stays and no new start is counted.
  if (track >= 0 && track < kLoopTracks) m_loops[static_cast<size_t>(track)].Gain = gain;
}

void NullAudioBackend::StopLoop(int track) {
  if (track >= 0 && track < kLoopTracks) m_loops[static_cast<size_t>(track)] = {};
}

}  // namespace bt
