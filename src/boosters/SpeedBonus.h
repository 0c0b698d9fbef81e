// The speed booster's effect on a saucer: faster flight for a while (and, for the player, a
// wider view); a second pick-up extends it.
#pragma once

#include "boosters/TimedBonus.h"

class SpeedBonus : public TimedBonus {
 public:
  void OnStart() override;
  void TimeChange() override;

 private:
  float BonusTime() const override;
  bt::Routine ChangeCameraFOV(bool active, float time);
  bool IsPlayer() const;
};
