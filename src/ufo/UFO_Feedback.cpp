#include "ufo/UFO_Feedback.h"

#include "platform/core/Log.h"

// The sound manager and vibration are not part of this build yet; the calls are logged at
// debug level so a run shows what would sound.
namespace UFO_Feedback {
void PlaySFX(const std::string& name) { bt::Log::Debug("sfx {}", name); }
void PlaySFXByDistance(bt::Entity*, const std::string& name) { bt::Log::Debug("sfx by distance {}", name); }
void Vibrate(int milliseconds) { bt::Log::Debug("vibrate {} ms", milliseconds); }
}  // namespace UFO_Feedback
