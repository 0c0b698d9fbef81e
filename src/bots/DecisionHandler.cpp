/*
 * Implements the deciding shared by bots, along with the helpers common to their checks. RunChecks
 * asks the checks that apply to the current activity, and one that succeeds calls SwitchState,
 * which sets a trigger on the AI graph. The current activity does not change there but in
 * SetCurrentActivity, which the activity calls as it starts.
 */
#include "bots/DecisionHandler.h"

#include <algorithm>

#include "bots/AbstractCheck.h"
#include "bots/GlobalDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "world/AbductedItem.h"

namespace {
// Must list only activities for which TriggerOf gives a name, because SwitchState passes the
// result on without a null test.
constexpr ActivityTypes kTriggered[] = {ActivityTypes::stay,    ActivityTypes::walk,    ActivityTypes::chase,
                                        ActivityTypes::hunt,    ActivityTypes::retreat, ActivityTypes::inactive};
}

bool AbstractCheck::RunsIn(ActivityTypes activity) const {
  return std::find(m_ActivitiesToCheck.begin(), m_ActivitiesToCheck.end(), activity) != m_ActivitiesToCheck.end();
}

// The capsule stands upright from the ground, so detectRadius works as a horizontal distance and
// saucers are found whatever their height.
void AbstractCheck::SearchAround(bt::Vector3 ground, std::vector<bt::Collider*>& found) {
  constexpr float kSky = 1000.0f;  // above every flight height [world units]
  // Room for a grown saucer's search from the first one on, so later searches reuse it.
  constexpr size_t kFoundRoom = 512;
  if (found.capacity() < kFoundRoom) found.reserve(kFoundRoom);
  GetEngine().Service<bt::PhysicsWorld>().OverlapCapsule(ground, ground + bt::Vector3{0, kSky, 0}, detectRadius,
                                                          m_targetMask, bt::QueryTriggers::Ignore, found);
}

// Clears the checks before collecting them, so a repeated call does not list them twice.
void DecisionHandler::SetComponents() {
  bt::Entity& e = GetEntity();
  myRig = e.GetBehaviourInParent<bt::Rigidbody>();
  myAnimator = e.GetBehaviourInParent<bt::Animator>();
  myAgent = e.GetBehaviourInParent<bt::NavAgent>();
  myAbduction = e.GetBehaviourInParent<AbductedItem>();
  myDataManager = e.GetBehaviour<GlobalDataManager>();
  Checks.clear();
  bt::Entity* root = ChecksRoot ? ChecksRoot.Get() : &e;
  for (AbstractCheck* check : root->GetBehaviours<AbstractCheck>()) Checks.emplace_back(check);
}

int DecisionHandler::OwnMass() const {
  AbductedItem* self = myAbduction.Get();
  return self ? self->Mass() : 0;
}

// The first activity has no predecessor and becomes its own: walk gives LastActivity walk, and a
// hunt after it leaves LastActivity at walk and the current one at hunt.
void DecisionHandler::SetCurrentActivity(ActivityTypes activity) {
  if (hasLastActivity) {
    LastActivity = _currentActivity;
  } else {
    LastActivity = activity;
    hasLastActivity = true;
  }
  _currentActivity = activity;
  OnActivityChange.Raise(activity);
}

void DecisionHandler::SwitchState(ActivityTypes next) {
  // No trigger leads out of inactive; SetCurrentActivity has to be called with another activity
  // first.
  if (_currentActivity == ActivityTypes::inactive) return;
  bt::Animator* animator = myAnimator.Get();
  // Clears triggers still pending from earlier requests, so that only the newest can take effect.
  if (animator)
    for (ActivityTypes t : kTriggered) animator->ResetTrigger(TriggerOf(t));
  if (next == ActivityTypes::last) {
    next = LastActivity;
    // No activity has started yet, so there is none to return to.
    if (next == ActivityTypes::last) return;
  }
  const char* trigger = TriggerOf(next);
  if (animator && trigger) animator->SetTrigger(trigger);
}

void DecisionHandler::RunChecks(float dt) {
  // Cooldowns run down in a pass of their own, because the asking below may return early and would
  // hold back the later checks' timers.
  for (auto& ref : Checks)
    if (AbstractCheck* check = ref.Get()) check->Tick(dt);
  if (_currentActivity == ActivityTypes::inactive) return;
  for (auto& ref : Checks) {
    AbstractCheck* check = ref.Get();
    if (check && check->RunsIn(_currentActivity) && check->Check(*this)) return;
  }
}
