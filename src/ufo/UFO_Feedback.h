// The saucer's sound effects, vibration pulses and camera shakes, gathered in one place: sounds
// go to the sound manager when the scene has one, pulses to the vibration (which honours the
// setting), shakes to the camera rig.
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
/// Shakes the view, `strength` in [0, 1].
void Shake(float strength);
/// The shake of the player lifting a building of `mass`: a bigger building, a harder shake.
float BuildingShake(int mass);
/// The shakes of the player lifting a rival saucer and of the player's saucer being taken.
inline constexpr float kBotShake = 0.6f;
inline constexpr float kTakenShake = 1.0f;
}  // namespace UFO_Feedback
