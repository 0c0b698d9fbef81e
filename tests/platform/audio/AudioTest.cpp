/*
 * Checks the audio service against a backend that makes no sound but records what it is told. The
 * fixture hands such a backend to the service and keeps a pointer to it, so a test can act on the
 * service or on a source and then read the recorded plays, gain and pause state. Covered are the
 * level arithmetic, the bounded play record, the handling of clips without a file, and what
 * carries over when the backend is replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

class AudioService : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<bt::NullAudioBackend>();
    // The service takes ownership on the next line. This pointer is for looking only and must not
    // be used once another backend has been installed.
    backend = owned.get();
    audio().UseBackend(std::move(owned));
  }
  bt::Audio& audio() { return engine.Service<bt::Audio>(); }
  bt::Engine engine;
  bt::NullAudioBackend* backend = nullptr;
};

struct LevelCase {
  float mainVolumeDb;
  float listenerVolume;
  float expectedGain;
};

class MasterLevel : public AudioService, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MasterLevel, MainVolumeAndListenerVolumeSetTheLevelOfTheMix) {
  const LevelCase& c = GetParam();
  ASSERT_TRUE(audio().LoadMixer("MainAudio")->SetFloat("MainVolume", c.mainVolumeDb));
  audio().SetListenerVolume(c.listenerVolume);
  // The gain is 10^(dB/20) times the listener volume: -6.0206 dB is 0.5, and with a listener
  // volume of 0.5 the result is 0.25.
  EXPECT_NEAR(audio().MasterGain(), c.expectedGain, 1e-4f);
  EXPECT_NEAR(backend->MasterGain(), c.expectedGain, 1e-4f);
}

// The rows at the edges pin the limits: +12 dB alone would be almost 4 but is held at 1, and -80
// dB or less comes out as silence.
INSTANTIATE_TEST_SUITE_P(Table, MasterLevel,
                         ::testing::Values(LevelCase{0.0f, 1.0f, 1.0f}, LevelCase{-80.0f, 1.0f, 0.0f},
                                           LevelCase{-6.0206f, 1.0f, 0.5f}, LevelCase{0.0f, 0.0f, 0.0f},
                                           LevelCase{-120.0f, 1.0f, 0.0f}, LevelCase{12.0f, 1.0f, 1.0f},
                                           LevelCase{-6.0206f, 0.5f, 0.25f}));

TEST_F(AudioService, MixerExposesOnlyMainVolume) {
  bt::AudioMixer* mixer = audio().LoadMixer("MainAudio");
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(audio().LoadMixer("Other"), nullptr);
  EXPECT_FALSE(mixer->SetFloat("EffectsVolume", -10.0f));
  float value = 1.0f;
  EXPECT_FALSE(mixer->GetFloat("EffectsVolume", value));
  ASSERT_TRUE(mixer->SetFloat("MainVolume", -30.0f));
  ASSERT_TRUE(mixer->GetFloat("MainVolume", value));
  // The mixer gives back the decibels that were set, not the gain derived from them.
  EXPECT_FLOAT_EQ(value, -30.0f);
}

TEST_F(AudioService, SourcePlaysClipAtItsVolumeTimesTheCallsLevel) {
  bt::Entity* entity = engine.GetScene().CreateEntity("sfx");
  auto* source = entity->AddBehaviour<bt::AudioSource>();
  source->SetVolume(0.5f);
  ASSERT_TRUE(source->PlayOneShot({"Buy"}, 0.8f));
  ASSERT_EQ(backend->Plays().size(), 1u);
  EXPECT_EQ(backend->Plays()[0].Clip, "Buy");
  // Source volume 0.5 times call level 0.8.
  EXPECT_FLOAT_EQ(backend->Plays()[0].Gain, 0.4f);
  entity->SetActive(false);
  EXPECT_FALSE(source->PlayOneShot({"Buy"}));
}

// A headless run plays for as long as it runs: the record keeps the latest plays, in order.
TEST_F(AudioService, PlayRecordKeepsTheLatestPlaysOfALongRun) {
  // A few plays more than the record holds, so that it has to drop some.
  const size_t plays = bt::NullAudioBackend::kKeptPlays + 7;
  // The gain rises with i and so serves as a serial number for the order checks below.
  for (size_t i = 0; i < plays; ++i) ASSERT_TRUE(audio().PlayOneShot({"Buy"}, static_cast<float>(i) / plays));
  ASSERT_LE(backend->Plays().size(), bt::NullAudioBackend::kKeptPlays);
  // The lower bound leaves room for dropping old plays in blocks rather than one by one, as long
  // as at least half of the limit remains.
  ASSERT_GE(backend->Plays().size(), bt::NullAudioBackend::kKeptPlays / 2);
  for (size_t i = 1; i < backend->Plays().size(); ++i) EXPECT_LT(backend->Plays()[i - 1].Gain, backend->Plays()[i].Gain);
  EXPECT_FLOAT_EQ(backend->Plays().back().Gain, static_cast<float>(plays - 1) / plays);
}

TEST_F(AudioService, ClipWithoutFileIsReportedOnce) {
  bt::LogCapture log;
  EXPECT_FALSE(audio().PlayOneShot({"Missing_Clip"}));
  EXPECT_FALSE(audio().PlayOneShot({"Missing_Clip"}));
  EXPECT_EQ(log.Count("Missing_Clip"), 1u);
  EXPECT_TRUE(backend->Plays().empty());
}

// Counts the files the service asks for.
class CountingBackend : public bt::NullAudioBackend {
 public:
  // Counts the request before passing it on, so failed loads count too.
  bool Load(const std::string& clip, const std::string& path) override {
    ++loads;
    return NullAudioBackend::Load(clip, path);
  }
  int loads = 0;
};

TEST_F(AudioService, ClipWithoutFileIsLookedForOncePerBackend) {
  bt::LogCapture log;
  auto owned = std::make_unique<CountingBackend>();
  CountingBackend* counting = owned.get();
  audio().UseBackend(std::move(owned));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(audio().PlayOneShot({"Missing_Clip"}));
  EXPECT_EQ(counting->loads, 1) << "a sound played every frame reads no file after the first miss";
  // A new backend starts without remembered misses, so the same clip is looked for once more. The
  // old counter is gone after the swap, hence the new pointer.
  owned = std::make_unique<CountingBackend>();
  counting = owned.get();
  audio().UseBackend(std::move(owned));
  EXPECT_FALSE(audio().PlayOneShot({"Missing_Clip"}));
  EXPECT_EQ(counting->loads, 1);
}

TEST_F(AudioService, PauseReachesTheBackendAndOutlivesABackendChange) {
  audio().SetPaused(true);
  EXPECT_TRUE(backend->Paused());
  auto next = std::make_unique<bt::NullAudioBackend>();
  bt::NullAudioBackend* replacement = next.get();
  // Set while the first backend is still installed; the replacement must receive the level as well
  // as the pause when it takes over.
  audio().SetListenerVolume(0.0f);
  audio().UseBackend(std::move(next));
  EXPECT_TRUE(replacement->Paused());
  EXPECT_EQ(replacement->MasterGain(), 0.0f);
  audio().SetPaused(false);
  EXPECT_FALSE(replacement->Paused());
}

}  // namespace
