// An audio source on an entity: the place one-shots are played from. Sounds of this game are
// not positioned in space (callers scale them by distance themselves), so a source only
// forwards to the audio service with its own volume.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace bt {

class AudioSource : public Behaviour {
 public:
  /// Plays `clip` once at this source's volume times `volumeScale`; false if it did not start.
  bool PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

  /// [limit: 0..1]
  float Volume() const { return m_volume; }
  void SetVolume(float volume) { m_volume = volume; }

 private:
  float m_volume = 1.0f;
};

}  // namespace bt
