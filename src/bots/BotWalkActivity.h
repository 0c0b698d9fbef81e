// Walk: the bot picks a direction toward a reachable point some way off and keeps heading
// that way, one step ahead at a time, until its walk time runs out (success) or the edge of
// the navigation data blocks the next step (failure).
#pragma once

#include <optional>

#include "bots/BaseActivity.h"
#include "platform/core/Math.h"

class BotWalkActivity : public BaseActivity {
 public:
  /// Draws of a walk goal before the walk fails.
  static constexpr int kGoalAttempts = 30;
  /// How far from a drawn point a point of the navigation data may lie [world units].
  static constexpr float kGoalSnap = 3.0f;

  /// How far away a walk goal is sought [world units].
  float m_sampleRadius = 20.0f;
  /// [s]
  float m_minWalkTime = 1.5f;
  float m_maxWalkTime = 3.0f;
  bt::Vector3 myDirection;
  float walkTimer = 0.0f;

  void StartWalk();
  void Walk();
  /// A reachable point around `center` about `range` away, farther than the step length.
  std::optional<bt::Vector3> RandomGoal(bt::Vector3 center, float range);

 protected:
  ActivityTypes Kind() const override { return ActivityTypes::walk; }
  void Begin() override { StartWalk(); }
  void Step() override { Walk(); }

 private:
  bool ChooseDirection();
  float StepLength() const;
  /// Where the bot stood when it last aimed a step ahead.
  bt::Vector3 m_aimedFrom;
};
