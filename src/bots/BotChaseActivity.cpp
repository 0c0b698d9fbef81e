#include "bots/BotChaseActivity.h"

#include "bots/GlobalDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavAgent.h"
#include "ufo/AbductedItem.h"

namespace {
/// How far a target may move before its path is planned again [world units].
constexpr float kReplanSlack = 0.5f;
/// Getting this much nearer counts as closing in [world units].
constexpr float kProgress = 0.5f;
}  // namespace

void BotChaseActivity::StartChase() {
  GlobalDataManager* data = myDataManager.Get();
  AbductedItem* target = data ? data->CurrentTarget.Get() : nullptr;
  if (!target) {
    Fail();
    return;
  }
  if (bt::NavAgent* agent = myAgent.Get()) agent->SetSpeed(data->Speed);
  myTarget = target;
  Head(target->GetEntity().Position(), kReplanSlack);
  m_closest = (target->GetEntity().Position() - Saucer().Position()).Flat().Magnitude();
  m_stalled = 0.0f;
  MarkStarted();
}

void BotChaseActivity::Chasing() {
  AbductedItem* target = myTarget.Get();
  if (!target) {
    Fail();
    return;
  }
  if (target->IsAbducted()) {
    Succeed();
    return;
  }
  bt::Vector3 at = target->GetEntity().Position();
  Head(at, kReplanSlack);
  float distance = (at - Saucer().Position()).Flat().Magnitude();
  if (distance < m_closest - kProgress) {
    m_closest = distance;
    m_stalled = 0.0f;
    return;
  }
  m_stalled += GetTime().DeltaTime();
  if (m_stalled < m_stallTime) return;
  // Out of reach (walled in, out of the beam's layers): leave it alone for a while.
  if (GlobalDataManager* data = myDataManager.Get()) {
    data->LastTarget = target;
    data->ResetLastTarget(target);
  }
  Fail();
}
