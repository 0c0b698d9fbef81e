// The game's sounds through the real mixer: SDL2_mixer on SDL's dummy output (no sound card
// needed), which mixes in real time like a device does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "audio/SoundScene.h"
#include "platform/audio/SdlAudioBackend.h"

namespace {

// Waits (bounded, in real time) for the audio thread; no duration is asserted.
template <class Condition>
bool EventuallyTrue(Condition condition) {
  for (int i = 0; i < 400 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return condition();
}

TEST(GameSoundRun, EverySoundOfTheGamePlaysThroughSdlMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SoundScene scene;
  bt::Audio& audio = scene.engine.Service<bt::Audio>();
  ASSERT_TRUE(audio.OpenDevice());
  ASSERT_TRUE(audio.OpenDevice()) << "a second open keeps the output";
  auto* mixer = dynamic_cast<bt::SdlAudioBackend*>(&audio.Backend());
  ASSERT_NE(mixer, nullptr);
  SoundManager* manager = scene.StartManager();

  bt::Entity* booster = scene.engine.GetScene().CreateEntity("booster");
  booster->SetPosition({20.0f, 0.0f, 0.0f});
  const auto& names = Sounds_Database::GameSoundNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (i % 3 == 0) manager->PlaySFX(names[i]);
    else if (i % 3 == 1) manager->PlaySFX(0.05f * static_cast<float>(i), names[i]);
    else manager->PlaySFXByDistance(*booster, names[i]);
    scene.engine.RunFrames(2);
  }
  scene.engine.RunFrames(60);

  EXPECT_EQ(mixer->LoadedChunkCount(), static_cast<int>(names.size())) << "every synthesised file decoded";
  EXPECT_EQ(mixer->StartedCount(), static_cast<int>(names.size())) << "every one-shot got a channel";
  EXPECT_TRUE(EventuallyTrue([&] { return mixer->MixedPeak() > 1000; })) << "peak " << mixer->MixedPeak();

  // Switched off in the settings: the mix goes silent, sounds already playing included.
  manager->PlaySFX("Grow");
  scene.settings->ChangeSound();
  uint64_t later = mixer->MixedBufferCount() + 2;
  ASSERT_TRUE(EventuallyTrue([&] { return mixer->MixedBufferCount() > later; }));
  mixer->ResetMixedPeak();
  ASSERT_TRUE(EventuallyTrue([&] { return mixer->MixedBufferCount() > later + 3; }));
  EXPECT_EQ(mixer->MixedPeak(), 0);

  scene.settings->ChangeSound();
  manager->PlaySFX("Grow");
  EXPECT_TRUE(EventuallyTrue([&] { return mixer->MixedPeak() > 1000; }));
}

}  // namespace
