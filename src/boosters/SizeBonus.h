// The size booster's effect on a saucer: a few more levels for a while (what it can abduct
// grows, what can abduct it does not); a second pick-up extends it.
#pragma once

#include "boosters/TimedBonus.h"

class SizeBonus : public TimedBonus {
 public:
  void OnStart() override;
  void TimeChange() override;

 private:
  float BonusTime() const override;
  int m_levels = 0;
};
