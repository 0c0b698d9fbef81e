/*
 * Connects a bot activity to the animator state of its kind and gives activities their shared
 * tools. OnStart looks up the bot's parts and subscribes to the state, whose enter, update and
 * exit events then drive Begin, Step and Stop. Steps steer with Head, watch for a standstill with
 * Stalled, and finish through Succeed or Fail.
 */
#include "bots/BaseActivity.h"

#include "bots/BotDecisionHandler.h"
#include "bots/GlobalDataManager.h"
#include "data/ActivityState.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavAgent.h"

void BaseActivity::SetComponents() {
  myDataManager = GetEntity().GetBehaviourInParent<GlobalDataManager>();
  GlobalDataManager* data = myDataManager.Get();
  myDecisionHandler = data ? data->m_BotDesicionHandler : nullptr;
  myAgent = data ? data->GetEntity().GetBehaviourInParent<bt::NavAgent>() : nullptr;
  // Taken from the object's address, masked to stay non-negative; it differs between runs of the
  // game.
  ActivityID = static_cast<int>(reinterpret_cast<uintptr_t>(this) & 0x7fffffff);
  myActivityState.Reset();
  if (bt::Animator* animator = data ? data->m_AiAnimator.Get() : nullptr)
    for (ActivityState* state : animator->GetBehaviours<ActivityState>())
      if (state->ActivityType == Kind()) myActivityState = state;
}

void BaseActivity::OnStart() {
  SetComponents();
  ActivityState* state = myActivityState.Get();
  if (!state) return;
  state->OnEnterAction.Subscribe(this, [this] {
    // Makes the first Head of each run plan a path, even to the old destination.
    m_headed = false;
    Begin();
  });
  state->OnUpdateAction.Subscribe(this, [this] { Step(); });
  if (HasStop()) state->OnExitAction.Subscribe(this, [this] { Stop(); });
  m_subscribed = true;
}

void BaseActivity::OnDestroy() {
  if (!m_subscribed) return;
  if (ActivityState* state = myActivityState.Get()) {
    state->OnEnterAction.Unsubscribe(this);
    state->OnUpdateAction.Unsubscribe(this);
    state->OnExitAction.Unsubscribe(this);
  }
}

void BaseActivity::Succeed() {
  if (BotDecisionHandler* handler = myDecisionHandler.Get()) handler->SwitchState(m_OnSuccessActivity);
}

void BaseActivity::Fail() {
  if (BotDecisionHandler* handler = myDecisionHandler.Get()) handler->SwitchState(m_OnFailActivity);
}

void BaseActivity::MarkStarted(ActivityTypes as) {
  if (BotDecisionHandler* handler = myDecisionHandler.Get()) handler->SetCurrentActivity(as);
}

bt::Entity& BaseActivity::Saucer() const {
  GlobalDataManager* data = myDataManager.Get();
  bt::Entity* root = data ? data->myRootTransform.Get() : nullptr;
  return root ? *root : GetEntity();
}

void BaseActivity::Head(bt::Vector3 target, float slack) {
  bt::NavAgent* agent = myAgent.Get();
  if (!agent) return;
  // Height is ignored. With a slack of 0.5, a target 0.4 off the destination keeps the path and
  // one 0.6 off replans it.
  if (m_headed && (agent->Destination() - target).Flat().SqrMagnitude() <= slack * slack) return;
  m_headed = agent->SetDestination(target);
}

void BaseActivity::WatchProgress(float measure) {
  m_best = measure;
  m_stalled = 0.0f;
}

bool BaseActivity::Stalled(float measure, bool away) {
  constexpr float kProgress = 0.5f;  // [world units]
  // The best value moves only on real progress, so slow gains add up: from 10, a distance of 9.6
  // still counts as stalling, 9.4 restarts the clock.
  if (away ? measure > m_best + kProgress : measure < m_best - kProgress) {
    WatchProgress(measure);
    return false;
  }
  m_stalled += GetTime().DeltaTime();
  return m_stalled >= m_stallTime;
}
