// A check of a bot's neighbourhood, asked by the decision handler in the activities it lists;
// a check that finds something records it as the bot's target, switches the bot to its
// activity and answers true. A check searches at most once per cooldown.
#pragma once

#include <vector>

#include "data/ActivityTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace bt {
class Collider;
}

class DecisionHandler;

class AbstractCheck : public bt::Behaviour {
 public:
  /// The current activities during which the check runs.
  std::vector<ActivityTypes> m_ActivitiesToCheck;
  /// [s]
  float m_checkCooldown = 0.5f;
  /// Physics layers searched.
  uint32_t m_targetMask = 0;
  ActivityTypes m_OnSuccessActivity = ActivityTypes::chase;
  /// The radius of the last search [world units].
  float detectRadius = 0.0f;
  float cooldownTimer = 0.0f;

  virtual bool Check(DecisionHandler& AICore) = 0;

  bool RunsIn(ActivityTypes activity) const;
  /// Counts the cooldown down by one frame.
  void Tick(float dt) {
    if (cooldownTimer > 0.0f) cooldownTimer -= dt;
  }

  void OnStart() override { cooldownTimer = m_checkCooldown; }

 protected:
  /// The solid colliders of the target layers within detectRadius of the vertical line
  /// through `ground`, at any height: saucers fly at their own heights, so the search measures
  /// across the ground.
  void SearchAround(bt::Vector3 ground, std::vector<bt::Collider*>& found);
  /// True when the cooldown has run out.
  bool Ready() const { return cooldownTimer <= 0.0f; }
};
