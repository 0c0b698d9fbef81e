// The speed booster's effect on a saucer: faster flight for a while (and, for the player, a
// wider view); a second pick-up extends it. A pick-up while the view narrows after the end
// starts a new effect, which takes over the view from the ended one.
#pragma once

#include <optional>

#include "boosters/TimedBonus.h"

class SpeedBonus : public TimedBonus {
 public:
  void OnStart() override;
  void TimeChange() override;

 private:
  float BonusTime() const override;
  bt::Routine ChangeCameraFOV(bool active, float time);
  bool IsPlayer() const;
  /// Ends an ended effect's narrowing; returns the view it was narrowing to.
  std::optional<float> TakeOverEndedView();

  /// The view widening starts from, when not the camera's current one [units: degrees].
  std::optional<float> m_viewBase;
  /// The view the narrowing ends at [units: degrees].
  std::optional<float> m_narrowTarget;
};
