/*
 * Passes the saucer's sound and vibration requests on; a sound is dropped when there is no sound
 * manager, a sound by distance also when there is no source.
 */
#include "ufo/UFO_Feedback.h"

#include "audio/SoundManager.h"
#include "audio/Vibration.h"
#include "platform/core/Entity.h"

namespace UFO_Feedback {

void PlaySFX(const std::string& name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(name);
}

void PlaySFXByDistance(bt::Entity* source, const std::string& name) {
  if (SoundManager* sound = SoundManager::Instance(); sound && source) sound->PlaySFXByDistance(*source, name);
}

void Vibrate(int milliseconds) { Vibration::Vibrate(milliseconds); }

}  // namespace UFO_Feedback
