// The base of a bot's decision maker: it owns the current activity, fires the AI graph's
// triggers (SwitchState) and every frame tick asks its checks, in order, whether something
// nearby calls for a change; the first check that succeeds ends the round of asking.
#pragma once

#include <vector>

#include "data/ActivityTypes.h"
#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Animator;
class Entity;
class NavAgent;
class Rigidbody;
}  // namespace bt
class AbductedItem;
class AbstractCheck;
class GlobalDataManager;

class DecisionHandler : public bt::Behaviour {
 public:
  /// The entity whose checks are used; the handler's own when not set.
  bt::Ref<bt::Entity> ChecksRoot;
  std::vector<bt::Ref<AbstractCheck>> Checks;
  bt::Ref<bt::Animator> myAnimator;
  bool hasLastActivity = false;
  bt::Ref<AbductedItem> myAbduction;
  bt::Ref<bt::NavAgent> myAgent;
  bt::Ref<bt::Rigidbody> myRig;
  bt::Ref<GlobalDataManager> myDataManager;
  ActivityTypes LastActivity = ActivityTypes::last;
  /// Raised on every change of the current activity.
  bt::Action<ActivityTypes> OnActivityChange;

  ActivityTypes CurrentActivity() const { return _currentActivity; }
  /// Written by an activity as it starts; the one before becomes LastActivity.
  void SetCurrentActivity(ActivityTypes activity);
  /// Fires the trigger of `next` on the AI graph (`last`: the last activity's).
  void SwitchState(ActivityTypes next);
  /// The bot's own size level (the mass of its abductable record).
  int OwnMass() const;

  virtual void SetComponents();
  /// One frame of deciding: counts the checks' cooldowns down by `dt` [s] and asks them.
  void RunChecks(float dt);

  void OnCreate() override { SetComponents(); }

 protected:

  ActivityTypes _currentActivity = ActivityTypes::last;
};
