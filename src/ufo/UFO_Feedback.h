// The saucer's sound effects and vibration pulses, gathered in one place: sounds go to the
// sound manager when the scene has one, pulses to the vibration (which honours the setting).
#pragma once

#include <string>

namespace bt {
class Entity;
}

namespace UFO_Feedback {
void PlaySFX(const std::string& name);
/// Louder the nearer `source` is to the camera.
void PlaySFXByDistance(bt::Entity* source, const std::string& name);
void Vibrate(int milliseconds);
}  // namespace UFO_Feedback
