// A booster pick-up, and the base of every booster effect on a saucer.
// (So far only the fields the round controller reads; the effects come with the boosters.)
#pragma once

#include "boosters/BonusType.h"
#include "boosters/BonusUIIndicator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"

class Bonus : public bt::Behaviour {
 public:
  ::BonusType BonusType = ::BonusType::speed;
  bt::Ref<BonusUIIndicator> Indicator;
  bt::Ref<bt::Entity> BonusGo;
  float TimeToDestroy = 0.0f;

  virtual void AddTimeForBonus() {}
  virtual void TimeChange() {}
};
