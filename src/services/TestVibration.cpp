/*
 * Debug actions that forward to the vibration call or, through one shared check, to the scene
 * manager.
 */
#include "services/TestVibration.h"

#include "audio/Vibration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

void TestVibration::Do() { Vibration::Vibrate(50); }

void TestVibration::DoStrong() { Vibration::Vibrate(200); }

void TestVibration::OpenIntegrationScene() { Open(kIntegrationScene); }

void TestVibration::OpenTapticScene() { Open(kTapticScene); }

// The check comes first, so an absent scene leaves the current one running; a present one is
// loaded asynchronously.
void TestVibration::Open(const std::string& scene) {
  bt::SceneManager& scenes = GetEngine().Scenes();
  if (!scenes.Has(scene)) {
    bt::Log::Warning("TestVibration: the test scene \"{}\" is not part of this build", scene);
    return;
  }
  scenes.LoadSceneAsync(scene);
}
