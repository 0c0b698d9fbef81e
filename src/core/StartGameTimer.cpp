/*
 * Drives the pre-round countdown from frame time: enabling finds the text and darkens the lamps,
 * then Update moves number and lamps until the value falls below zero.
 */
#include "core/StartGameTimer.h"

#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Time.h"

namespace Orbitra {

namespace {
constexpr float kCountsPerSecond = 1.3f;
}

void StartGameTimer::OnEnable() {
  _text = GetEntity().GetBehaviourInChildren<bt::Text>(true);
  Lights.OffAll();
}

void StartGameTimer::Update() {
  if (TimeForStart < 0.0f) return;  // stays at "GO!" with the green lamp
  TimeForStart -= kCountsPerSecond * GetTime().DeltaTime();
  _t = static_cast<int>(TimeForStart);  // toward zero: -0.2 still shows 0
  if (_text) _text->SetText(std::to_string(_t));
  // A value of 1 has no case, so yellow stays lit until TimeForStart drops below 1.
  if (_t == 3) {
    Lights.SetRed();
  } else if (_t == 2) {
    Lights.SetYellow();
  } else if (_t == 0) {
    if (_text) _text->SetText("GO!");
    Lights.SetGreen();
  }
}

}  // namespace Orbitra
