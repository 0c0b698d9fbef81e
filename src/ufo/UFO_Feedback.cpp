/*
 * Forwards sounds and shakes only when a sound manager or camera rig exists, so callers need no
 * check of their own.
 */
#include "ufo/UFO_Feedback.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "audio/Vibration.h"
#include "platform/core/Entity.h"
#include "ufo/CameraRoot.h"

namespace UFO_Feedback {

void PlaySFX(const std::string& name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(name);
}

void PlaySFXByDistance(bt::Entity* source, const std::string& name) {
  if (SoundManager* sound = SoundManager::Instance(); sound && source) sound->PlaySFXByDistance(*source, name);
}

void Vibrate(int milliseconds) { Vibration::Vibrate(milliseconds); }

void Shake(float strength) {
  if (CameraRoot* rig = CameraRoot::Instance()) rig->Shake(strength);
}

// Mass 1 gives 0.23 and mass 5 gives 0.35; from mass 10 on it stays at 0.5.
float BuildingShake(int mass) { return std::min(0.5f, 0.2f + 0.03f * static_cast<float>(mass)); }

}  // namespace UFO_Feedback
