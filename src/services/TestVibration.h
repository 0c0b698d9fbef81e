// Test buttons of the debug panel: a short and a strong vibration pulse, and the two test
// scenes, which this build does not ship (asking for one logs that instead of loading).
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class TestVibration : public bt::Behaviour {
 public:
  static constexpr const char* kIntegrationScene = "IntegrationDemoScene";
  static constexpr const char* kTapticScene = "TapticFeedback";

  /// 50 ms / 200 ms.
  void Do();
  void DoStrong();
  void OpenIntegrationScene();
  void OpenTapticScene();

 private:
  void Open(const std::string& scene);
};
