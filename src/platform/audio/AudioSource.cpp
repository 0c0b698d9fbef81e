/*
 * Refuses a one-shot while the source is inactive or disabled; otherwise the two volumes multiply,
 * 0.5 and 0.5 giving 0.25.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace bt {

bool AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!IsActiveAndEnabled()) return false;
  return GetEngine().Service<Audio>().PlayOneShot(clip, m_volume * volumeScale);
}

}  // namespace bt
