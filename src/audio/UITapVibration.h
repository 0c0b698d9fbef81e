// The UI's tap pulse: every button a finger clicks gives the shared VibrationProcessor's shot
// (50 ms, when the vibration setting is on). Long-lived: one for the game, across every load
// of the game scene.
#pragma once

#include "audio/VibrationProcessor.h"
#include "platform/core/Behaviour.h"

namespace bt {
class Selectable;
}

class UITapVibration : public bt::Behaviour {
 public:
  VibrationProcessor Processor;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick(bt::Selectable& widget);
  bool m_subscribed = false;
};
