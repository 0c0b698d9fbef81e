/*
 * Passes the name to the sound manager; without one, nothing plays.
 */
#include "audio/AnimationAudio.h"

#include "audio/SoundManager.h"

void AnimationAudio::PlaySound(const std::string& name) {
  if (auto* manager = SoundManager::Instance()) manager->PlaySFX(name);
}
