// The menu offer's slot-machine strip: four booster icons stacked 150 apart are shuffled, spun
// down along an authored curve for `_rollTime`, then moved on at the last step until one lands
// within ±10 of the window's middle; that icon's booster ("speed", "grow" or "destroy") is
// announced with OnAddStartBonusAction, which places it next to the player's saucer.
#pragma once

#include <string>
#include <vector>

#include "data/BonusType.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class RectTransform;
}

class UI_MenuBonusIconRoller : public bt::Behaviour {
 public:
  /// An icon within this distance of the middle has landed [units: canvas units].
  static constexpr float kLandWindow = 10.0f;
  /// Below this an icon wraps to the top of the strip, by kWrap (four icons of 150).
  static constexpr float kWrapBelow = -150.0f;
  static constexpr float kWrap = 600.0f;
  /// The settling step is kept in this range: above the window's width an icon could jump
  /// over the window for ever; near 0 it would never arrive [units: canvas units per frame].
  static constexpr float kMinSettleStep = 5.0f;
  static constexpr float kMaxSettleStep = 2.0f * kLandWindow;

  std::vector<bt::Ref<bt::RectTransform>> _icons;
  bt::AnimationCurve _rollingCurve;
  /// Base strip movement per frame [units: canvas units].
  float _moveStep = 60.0f;
  /// [units: s]
  float _rollTime = 2.0f;

  /// Shuffles the strip and spins it; the landed icon's booster is announced when it stops.
  void RollAndAddBonus();
  bool IsRolling() const { return IsRoutineRunning(m_roll); }
  /// The booster an icon's name stands for: "destroy" → destroy, "grow" → size, else speed.
  static BonusType KindOf(const std::string& iconName);
  /// The step the strip settles with after a spin whose last step was `lastStep`.
  static float SettleStep(float lastStep);

 private:
  bt::Routine Roll();
  static void MoveDown(bt::RectTransform& icon, float step);

  bt::RoutineId m_roll = bt::kNoRoutine;
};
