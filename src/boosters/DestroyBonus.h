// The laser booster's effect on a saucer. So far its time on the saucer (a second pick-up
// extends it); the laser's shots at buildings come with the laser destroyer.
#pragma once

#include "boosters/Bonus.h"

class DestroyBonus : public Bonus {
 public:
  void OnStart() override;
  void OnDisable() override;
  void AddTimeForBonus() override;
  void TimeChange() override;

 private:
  bool m_subscribed = false;
};
