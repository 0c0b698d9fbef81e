// The laser booster's effect on a saucer. So far its time on the saucer (a second pick-up
// extends it); the laser's shots at buildings come with the laser destroyer.
#pragma once

#include "boosters/TimedBonus.h"

class DestroyBonus : public TimedBonus {
 public:
  void OnStart() override;
  void TimeChange() override;

 private:
  float BonusTime() const override;
};
