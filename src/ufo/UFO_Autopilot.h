// Steers the player's saucer without a finger: towards a booster in sight, else the nearest
// item it can abduct, and away from a bigger saucer close by. Used by headless runs with
// --autoplay; the same seed gives the same flight.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class AbductedItem;
class Player_ColliderManager;

class UFO_Autopilot : public bt::Behaviour {
 public:
  /// Seconds between two choices of target.
  static constexpr float kRethink = 0.25f;
  /// Distance within which a bigger saucer is fled [units: world units].
  static constexpr float kDangerRange = 16.0f;
  /// Seconds over a target that the beam does not take before the autopilot gives it up.
  static constexpr float kGiveUp = 2.0f;
  /// Distance within which the autopilot sees a booster and goes for it first [units: world units].
  static constexpr float kBoosterSight = 150.0f;

  UFO_Autopilot() { RequestTicks(bt::kTickUpdate); }
  void Update() override;

  /// From now on every player's saucer that enters a round is flown by an autopilot (the one
  /// already flying included); needs the hub.
  static void FlyEveryPlayer();

 private:
  bool GivenUp(const AbductedItem& item) const;
  AbductedItem* Choose(const Player_ColliderManager& cm);

  float m_wait = 0.0f;
  bt::Ref<AbductedItem> m_target;
  float m_overTarget = 0.0f;
  std::vector<bt::Ref<AbductedItem>> m_givenUp;
};
