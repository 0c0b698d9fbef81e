// The base of the booster effects that last a while on a saucer: the time left counts down in
// the hub's frame ticks, and a second pick-up extends it by the booster's own time.
#pragma once

#include "boosters/Bonus.h"

class TimedBonus : public Bonus {
 public:
  void OnDisable() override;
  void AddTimeForBonus() override;

 protected:
  /// This booster's time from the booster data; 0 without data [units: s].
  virtual float BonusTime() const = 0;
  /// Sets the time left to the booster's time and starts counting it down.
  void StartCountdown();
  /// One tick of the countdown: true on the one tick after the time left has run out.
  bool CountDownToEnd();

 private:
  void SubscribeTick(bool on);
  bool m_subscribed = false;
  bool m_ended = false;
};
