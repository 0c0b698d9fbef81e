// The speed booster's effect on a saucer: faster flight for a while (and, for the player, a
// wider view); a second pick-up extends it.
#pragma once

#include "boosters/Bonus.h"

class SpeedBonus : public Bonus {
 public:
  void OnStart() override;
  void OnDisable() override;
  void AddTimeForBonus() override;
  void TimeChange() override;

 private:
  bt::Routine ChangeCameraFOV(bool active, float time);
  bool IsPlayer() const;
  bool m_subscribed = false;
  bool m_ended = false;
};
