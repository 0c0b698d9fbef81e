/*
 * Runs the audio service on the real SDL mixer and judges the result by counters and the peak of
 * the mixed samples instead of by ear. Mixing happens on another thread, so tests wait for a
 * condition with a time limit, and before asserting silence they let a number of buffers pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Engine.h"

namespace {

// Waits (in real time, bounded) for the audio thread to report something; not a timing test.
template <class Condition>
bool EventuallyTrue(Condition condition) {
  // Up to 400 waits of 5 ms, about two seconds, and it stops as soon as the condition holds.
  for (int i = 0; i < 400 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return condition();
}

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 means do not overwrite: a driver already chosen in the environment is kept.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed; the mixer still runs
    std::string error;
    auto backend = bt::SdlAudioBackend::Open(&error);
    // A fatal failure in SetUp keeps the test body from running with a null pointer.
    ASSERT_NE(backend, nullptr) << error;
    sdl = backend.get();
    engine.Service<bt::Audio>().UseBackend(std::move(backend));
  }
  bt::Engine engine;
  bt::SdlAudioBackend* sdl = nullptr;
};

TEST_F(SdlAudio, PlaysGeneratedClipsThroughTheMixer) {
  bt::Audio& audio = engine.Service<bt::Audio>();
  ASSERT_TRUE(audio.PlayOneShot({"Grow"}, 1.0f));
  ASSERT_TRUE(audio.PlayOneShot({"XP_UP"}, 0.5f));
  // One chunk for each of the two different clips.
  EXPECT_EQ(sdl->LoadedChunkCount(), 2);
  EXPECT_EQ(sdl->StartedCount(), 2);
  EXPECT_GE(sdl->PlayingChannelCount(), 1);
  EXPECT_TRUE(EventuallyTrue([&] { return sdl->MixedPeak() > 1000; })) << "peak " << sdl->MixedPeak();
}

TEST_F(SdlAudio, SilentMainVolumeSilencesPlayingSounds) {
  bt::Audio& audio = engine.Service<bt::Audio>();
  ASSERT_TRUE(audio.PlayOneShot({"Grow"}));
  ASSERT_TRUE(EventuallyTrue([&] { return sdl->MixedPeak() > 1000; }));
  audio.MainMixer().SetFloat("MainVolume", -80.0f);
  uint64_t after = sdl->MixedBufferCount() + 2;  // buffers mixed before the change may still be in flight
  ASSERT_TRUE(EventuallyTrue([&] { return sdl->MixedBufferCount() > after; }));
  // Must come after the wait above, or a loud buffer mixed before the change would remain in the
  // peak and fail the final check.
  sdl->ResetMixedPeak();
  ASSERT_TRUE(EventuallyTrue([&] { return sdl->MixedBufferCount() > after + 3; }));
  EXPECT_GE(sdl->PlayingChannelCount(), 1) << "the chime should still be playing, only silenced";
  EXPECT_EQ(sdl->MixedPeak(), 0);
}

TEST_F(SdlAudio, PausedOutputHoldsNewAndPlayingSoundsUntilResumed) {
  bt::Audio& audio = engine.Service<bt::Audio>();
  audio.SetPaused(true);
  ASSERT_TRUE(audio.PlayOneShot({"Grow"}));
  // Several mixed buffers prove that the mixer kept running, so a peak of 0 means held sound and
  // not an idle thread.
  uint64_t later = sdl->MixedBufferCount() + 5;
  ASSERT_TRUE(EventuallyTrue([&] { return sdl->MixedBufferCount() > later; }));
  EXPECT_EQ(sdl->MixedPeak(), 0);
  EXPECT_EQ(sdl->PlayingChannelCount(), 1) << "a paused channel still counts as playing";
  audio.SetPaused(false);
  EXPECT_TRUE(EventuallyTrue([&] { return sdl->MixedPeak() > 1000; }));
}

TEST_F(SdlAudio, MissingClipIsNotStarted) {
  EXPECT_FALSE(engine.Service<bt::Audio>().PlayOneShot({"NoSuchSound"}));
  // The failed play must not have taken a channel.
  EXPECT_EQ(sdl->StartedCount(), 0);
}

}  // namespace
