// The saucer's sound effects and vibration pulses, gathered in one place: each goes to the
// game's sound manager and vibration once they are there, and is skipped otherwise.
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
