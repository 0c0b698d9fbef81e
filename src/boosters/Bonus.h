// A booster pick-up, and the base of every booster effect on a saucer. A pick-up keeps its
// model (`BonusGo`) at the camera's scale for the player's size, so that it reads the same on
// screen as the player grows; effects carry no model.
#pragma once

#include "data/BonusType.h"
#include "boosters/BonusUIIndicator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"

class BonusDatabase;

/// The progression manager's booster tuning; nullptr without one (tools, some tests).
const BonusDatabase* BoosterTuning();

class Bonus : public bt::Behaviour {
 public:
  ::BonusType BonusType = ::BonusType::speed;
  bt::Ref<BonusUIIndicator> Indicator;
  bt::Ref<bt::Entity> BonusGo;
  float TimeToDestroy = 0.0f;

  /// Largest player size whose camera scale a pick-up follows.
  static constexpr int kMaxScaledMass = 9;

  void OnEnable() override;
  void OnDisable() override;

  virtual void AddTimeForBonus() {}
  virtual void TimeChange() {}
  /// Scales `BonusGo` to the camera scale of the player's size `mass` (at most kMaxScaledMass).
  void GrowBonus(int mass);

 private:
  bool m_growSubscribed = false;
};
