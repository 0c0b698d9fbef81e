// The smallest game scene that sound and vibration need: the hub, the player state (with its
// own in-memory preference store), a main camera at the origin, 20 units up, and the sound
// manager. Audio and haptics keep their silent, recording backends unless a test swaps them.
#pragma once

#include <memory>

#include "audio/SoundManager.h"
#include "core/EventManager.h"
#include "core/PrefsScope.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHapticsBackend.h"
#include "platform/render/Camera.h"

class SoundScene {
 public:
  SoundScene() : catalogue(MakeCatalogue(2, 1, 1)) {
    auto audioBackend = std::make_unique<bt::NullAudioBackend>();
    audio = audioBackend.get();
    engine.Service<bt::Audio>().UseBackend(std::move(audioBackend));
    auto hapticsBackend = std::make_unique<bt::NullHapticsBackend>();
    haptics = hapticsBackend.get();
    engine.Service<bt::Haptics>().UseBackend(std::move(hapticsBackend));
    bt::Scene& scene = engine.GetScene();
    scene.CreateEntity("hub")->AddBehaviour<EventManager>();
    settings = scene.CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(catalogue.get());
    bt::Entity* camera = scene.CreateEntity("camera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0.0f, 20.0f, 0.0f});
    camera->AddBehaviour<bt::Camera>();
  }
  /// Creates the manager and runs a frame, so it has started.
  SoundManager* StartManager() {
    manager = engine.GetScene().CreateEntity("sound")->AddBehaviour<SoundManager>();
    engine.RunFrames(1);
    return manager;
  }
  float MainVolumeDb() {
    float db = 1.0f;
    engine.Service<bt::Audio>().MainMixer().GetFloat("MainVolume", db);
    return db;
  }

  PrefsScope prefs;
  std::unique_ptr<StoreItemsDatabase> catalogue;
  bt::Engine engine;
  bt::NullAudioBackend* audio = nullptr;
  bt::NullHapticsBackend* haptics = nullptr;
  Orbitra::Settings* settings = nullptr;
  SoundManager* manager = nullptr;
};
