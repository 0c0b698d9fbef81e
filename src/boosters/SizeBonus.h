// The size booster's effect on a saucer: a few more levels for a while (what it can abduct
// grows, what can abduct it does not); a second pick-up extends it.
#pragma once

#include "boosters/Bonus.h"

class SizeBonus : public Bonus {
 public:
  void OnStart() override;
  void OnDisable() override;
  void AddTimeForBonus() override;
  void TimeChange() override;

 private:
  int m_levels = 0;
  bool m_subscribed = false;
  bool m_ended = false;
};
