// The base of the booster effects that last a while on a saucer: the time left counts down in
// the hub's frame ticks, and a second pick-up extends it by the booster's own time. An effect
// whose time has run out counts as absent for a new pick-up even while it winds down.
#pragma once

#include "boosters/Bonus.h"
#include "platform/core/Entity.h"

class TimedBonus : public Bonus {
 public:
  void OnDisable() override;
  void AddTimeForBonus() override;
  /// True from the tick on which the time ran out.
  bool HasEnded() const { return m_ended; }

  /// Extends the running effect of that kind on the saucer's root, or adds a new one.
  template <class T>
  static void AddOrExtend(bt::Entity& root) {
    for (T* running : root.GetBehaviours<T>())
      if (!running->HasEnded()) {
        running->AddTimeForBonus();
        return;
      }
    root.AddBehaviour<T>();
  }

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
