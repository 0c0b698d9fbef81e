// The laser booster's effect on a saucer: arms the saucer's laser range for its time, then
// disarms it. A second pick-up while armed leaves the time as it is.
#pragma once

#include "boosters/TimedBonus.h"

class DestroyBonusCollider;

class DestroyBonus : public TimedBonus {
 public:
  void OnStart() override;
  void TimeChange() override;
  void AddTimeForBonus() override {}

 private:
  float BonusTime() const override;
  DestroyBonusCollider* Range() const;
};
