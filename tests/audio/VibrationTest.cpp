/*
 * Records what reaches a haptics backend and shows that Vibrate(10) and the shot's pulse obey the
 * setting, while the plain Vibrate(), a pattern and Cancel() go through even with it off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/SoundScene.h"
#include "audio/Vibration.h"
#include "audio/VibrationProcessor.h"

namespace {

using Call = bt::NullHapticsBackend::Call;

struct SwitchCase {
  bool vibrationOn;
  std::vector<Call> expected;  // after Vibrate(10), Shot(), Vibrate(), Cancel()
};

class VibrationSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(VibrationSwitch, OnlyTheTimedPulseHonoursTheSetting) {
  SoundScene scene;
  // ChangeVibration() toggles, so this relies on a scene that starts with vibration on; the
  // assertion below stops the test otherwise.
  if (!GetParam().vibrationOn) scene.settings->ChangeVibration();
  ASSERT_EQ(scene.settings->Vibration(), GetParam().vibrationOn);
  Vibration::Vibrate(10);
  VibrationProcessor{}.Shot();
  Vibration::Vibrate();
  Vibration::Cancel();
  EXPECT_EQ(scene.haptics->Calls(), GetParam().expected);
  EXPECT_TRUE(Vibration::HasVibrator());
}

// With the setting off, {false, 10} and {false, 50} drop out, while {false, 400} and the cancel
// entry {true, 0} remain.
INSTANTIATE_TEST_SUITE_P(Table, VibrationSwitch,
                         ::testing::Values(SwitchCase{true, {{false, 10}, {false, 50}, {false, 400}, {true, 0}}},
                                           SwitchCase{false, {{false, 400}, {true, 0}}}));

TEST(Vibration, PatternIgnoresTheSetting) {
  SoundScene scene;
  scene.settings->ChangeVibration();
  Vibration::Vibrate(std::vector<int64_t>{0, 20}, -1);
  EXPECT_EQ(scene.haptics->Calls(), (std::vector<Call>{{false, 20}}));
}

TEST(Vibration, WithoutAnyHapticsServiceNothingBreaks) {
  ASSERT_EQ(bt::Haptics::SystemService(), nullptr);
  Vibration::Vibrate(10);
  Vibration::Cancel();
}

}  // namespace
