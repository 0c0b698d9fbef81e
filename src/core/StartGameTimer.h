// The pre-round countdown display: counts TimeForStart down at 1.3 per second, shows the whole
// number, and lights red at 3, yellow at 2 and green with "GO!" at 0. A display only: the round
// starts on OnGameStartedAction, not here.
#pragma once

#include "core/TraficLights.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class GamePanel;

namespace Orbitra {

class StartGameTimer : public bt::Behaviour {
 public:
  StartGameTimer() { RequestTicks(bt::kTickUpdate); }

  /// Count-down value; counts down to below zero.
  float TimeForStart = 3.5f;
  /// The round HUD; not used by the countdown.
  ::GamePanel* GamePanel = nullptr;
  int _t = 0;
  TraficLights Lights;

  void StartMove() {}

  void OnEnable() override;
  void Update() override;

 private:
  bt::Ref<bt::Text> _text;
};

}  // namespace Orbitra
