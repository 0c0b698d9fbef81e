/*
 * Plays sounds through a SoundManager and checks which clips reach the recording audio backend and
 * at what gain. A test typically builds a SoundScene, starts the manager with one frame, requests
 * sounds by entry name or by clip, and reads the plays back. Expected gains come from the
 * manager's own database, so the tests hold when an entry's volume changes. The sound switch is
 * checked through the mixer's main volume, and delays by running frames of a chosen length. The
 * distance factor is also checked on a bare engine that has no camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/AnimationAudio.h"
#include "audio/SoundScene.h"
#include "core/CustomPrefs.h"
#include "platform/core/Log.h"

namespace {

// An unknown name throws here and fails the test, where a default of 0 could hide a missing entry.
float EntryVolume(SoundManager& manager, const std::string& name) {
  return manager.SoundsDatabase()->GetVolumeByName(name).value();
}

// A target position and the share of the entry's volume expected from there.
struct DistanceCase {
  bt::Vector3 target;  // the camera stands at (0, 20, 0)
  float factor;
};

class PlayedByDistance : public ::testing::TestWithParam<DistanceCase> {};

// Plays by name and by clip from the same spot, since both overloads must apply the same factor.
TEST_P(PlayedByDistance, VolumeFallsOffBeyondTenUnitsIgnoringHeight) {
  SoundScene scene;
  SoundManager* manager = scene.StartManager();
  bt::Entity* target = scene.engine.GetScene().CreateEntity("booster");
  target->SetPosition(GetParam().target);
  manager->PlaySFXByDistance(*target, "Buster_Speed");
  manager->PlaySFXByDistance(*target, bt::AudioClip{"Buster_Grow"});
  ASSERT_EQ(scene.audio->Plays().size(), 2u);
  EXPECT_EQ(scene.audio->Plays()[0].Clip, "Buster_Speed");
  EXPECT_NEAR(scene.audio->Plays()[0].Gain, EntryVolume(*manager, "Buster_Speed") * GetParam().factor, 1e-5f);
  EXPECT_NEAR(scene.audio->Plays()[1].Gain, EntryVolume(*manager, "Buster_Grow") * GetParam().factor, 1e-5f);
}

// The factor is 10 divided by the distance in x and z, capped at 1. For (-24, 0, 32) that distance
// is 40, so 10 / 40 = 0.25; for (0, -30, 20) it is 20, and the 50 units of height between target
// and camera do not count.
INSTANTIATE_TEST_SUITE_P(Table, PlayedByDistance,
                         ::testing::Values(DistanceCase{{5.0f, 0.0f, 0.0f}, 1.0f},      // 5 units away: full
                                           DistanceCase{{0.0f, -30.0f, 20.0f}, 0.5f},   // 20 units away: half
                                           DistanceCase{{0.0f, 20.0f, 0.0f}, 1.0f},     // right at the camera
                                           DistanceCase{{0.0f, 0.0f, 0.0f}, 1.0f},      // under it, 20 below
                                           DistanceCase{{10.0f, 5.0f, 0.0f}, 1.0f},     // on the edge
                                           DistanceCase{{-24.0f, 0.0f, 32.0f}, 0.25f}));  // 40 away

TEST(SoundManager, PlaysTheEntryAtItsVolume) {
  SoundScene scene;
  SoundManager* manager = scene.StartManager();
  manager->PlaySFX("Grow");
  manager->PlaySFX(bt::AudioClip{"XP_UP"});
  ASSERT_EQ(scene.audio->Plays().size(), 2u);
  EXPECT_EQ(scene.audio->Plays()[0].Clip, "Grow");
  EXPECT_FLOAT_EQ(scene.audio->Plays()[0].Gain, EntryVolume(*manager, "Grow"));
  EXPECT_EQ(scene.audio->Plays()[1].Clip, "XP_UP");
  EXPECT_FLOAT_EQ(scene.audio->Plays()[1].Gain, EntryVolume(*manager, "XP_UP"));
}

// At -80 dB the usual conversion would still leave a gain of 0.0001; the exact 0 expected here
// means the lowest level counts as full silence. Switching back must restore 0 dB, which is a gain
// of 1.
TEST(SoundManager, SoundSwitchSetsMainVolumeToSilentAndBack) {
  SoundScene scene;
  scene.StartManager();
  EXPECT_EQ(scene.MainVolumeDb(), 0.0f);
  scene.manager->PlaySFX("Grow");
  scene.settings->ChangeSound();
  EXPECT_EQ(scene.MainVolumeDb(), -80.0f);
  EXPECT_EQ(scene.audio->MasterGain(), 0.0f) << "the playing chime goes silent with the mix";
  scene.settings->ChangeSound();
  EXPECT_EQ(scene.MainVolumeDb(), 0.0f);
  EXPECT_EQ(scene.audio->MasterGain(), 1.0f);
}

TEST(SoundManager, StartsSilentWhenSoundWasSwitchedOff) {
  SoundScene scene;
  // Written before the manager starts, so the switch is already off at its first frame and no
  // change is announced to it.
  Ravelin::CustomPrefs::SetInt("Sound", 0);
  scene.StartManager();
  EXPECT_EQ(scene.MainVolumeDb(), -80.0f);
}

// Three requests for one unknown name, the delayed one included, give a single log line, while the
// unknown clip gets its own. The quotes in the searched text keep "Boing" from also matching
// "Boing_Clip".
TEST(SoundManager, UnknownNameIsReportedOnceAndPlaysNothing) {
  SoundScene scene;
  SoundManager* manager = scene.StartManager();
  bt::LogCapture log;
  manager->PlaySFX("Boing");
  manager->PlaySFX("Boing");
  manager->PlaySFX(0.1f, "Boing");
  manager->PlaySFX(bt::AudioClip{"Boing_Clip"});
  // Gives the delayed request time to come due, so that it too is shown to play nothing.
  scene.engine.RunFrames(20);
  EXPECT_EQ(log.Count("\"Boing\""), 1u);
  EXPECT_EQ(log.Count("\"Boing_Clip\""), 1u);
  EXPECT_TRUE(scene.audio->Plays().empty());
}

// The 60 frames at time scale 0 cover 1.2 s, longer than both delays, yet nothing plays. After
// that 15 frames of 0.02 s make 0.3 s, past 0.25 but short of 0.5, and the next 15 reach 0.6 s.
// The plays therefore come in order of delay, not of request.
TEST(SoundManager, DelayedSoundWaitsGameTime) {
  SoundScene scene;
  SoundManager* manager = scene.StartManager();
  manager->PlaySFX(0.5f, "StartGame");
  manager->PlaySFX(0.25f, bt::AudioClip{"Buy"});
  scene.engine.GetTime().SetTimeScale(0.0f);
  scene.engine.RunFrames(60, 0.02f);
  EXPECT_TRUE(scene.audio->Plays().empty()) << "a paused round holds the sound back";
  scene.engine.GetTime().SetTimeScale(1.0f);
  scene.engine.RunFrames(15, 0.02f);
  ASSERT_EQ(scene.audio->Plays().size(), 1u);
  EXPECT_EQ(scene.audio->Plays()[0].Clip, "Buy");
  scene.engine.RunFrames(15, 0.02f);
  ASSERT_EQ(scene.audio->Plays().size(), 2u);
  EXPECT_EQ(scene.audio->Plays()[1].Clip, "StartGame");
}

TEST(SoundManager, SecondManagerRemovesItself) {
  SoundScene scene;
  SoundManager* first = scene.StartManager();
  // Held as a Ref because the manager is gone after the next frame: the Ref then tests false,
  // where a raw pointer would dangle.
  bt::Ref<SoundManager> second = scene.engine.GetScene().CreateEntity("sound 2")->AddBehaviour<SoundManager>();
  scene.engine.RunFrames(1);
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_FALSE(second);
  scene.settings->ChangeSound();  // the removed one no longer listens; nothing may break
  EXPECT_EQ(scene.MainVolumeDb(), -80.0f);
}

// With the manager destroyed nothing answers the sound switch, so the main volume keeps its 0 dB.
TEST(SoundManager, ManagerGoneLeavesNoInstance) {
  SoundScene scene;
  SoundManager* manager = scene.StartManager();
  scene.engine.GetScene().Destroy(&manager->GetEntity());
  scene.engine.RunFrames(1);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  scene.settings->ChangeSound();
  EXPECT_EQ(scene.MainVolumeDb(), 0.0f) << "no listener is left on the hub";
}

TEST(SoundManager, AnimationEventPlaysThroughTheManager) {
  SoundScene scene;
  scene.StartManager();
  auto* animation = scene.engine.GetScene().CreateEntity("chest")->AddBehaviour<AnimationAudio>();
  animation->PlaySound("Chest_Open");
  ASSERT_EQ(scene.audio->Plays().size(), 1u);
  EXPECT_EQ(scene.audio->Plays()[0].Clip, "Chest_Open");
}

// The static form takes two positions: (30, 0, 40) is 50 units away, giving 10 / 50 = 0.2, and
// equal positions give 1 despite the zero distance. The member form has no camera to measure from
// here and falls back to full volume.
TEST(SoundManager, DistanceFactorWithoutCameraIsFull) {
  bt::Engine engine;
  EXPECT_FLOAT_EQ(SoundManager::DistanceFactor({0, 0, 0}, {0, 0, 0}), 1.0f);
  EXPECT_FLOAT_EQ(SoundManager::DistanceFactor({30, 0, 40}, {0, 0, 0}), 0.2f);
  auto* manager = engine.GetScene().CreateEntity("sound")->AddBehaviour<SoundManager>();
  EXPECT_FLOAT_EQ(manager->DistanceFactorOf(*engine.GetScene().CreateEntity("far")), 1.0f);
  engine.GetScene().Destroy(&manager->GetEntity());
  engine.RunFrames(1);
}

}  // namespace
