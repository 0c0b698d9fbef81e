#include "bots/BotChaseActivity.h"

#include "bots/GlobalDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavAgent.h"
#include "world/AbductedItem.h"

namespace {
/// How far a target may move before its path is planned again [world units].
constexpr float kReplanSlack = 0.5f;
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
  WatchProgress((target->GetEntity().Position() - Saucer().Position()).Flat().Magnitude());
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
  if (!Stalled((at - Saucer().Position()).Flat().Magnitude())) return;
  // Out of reach (walled in, out of the beam's layers): leave it alone for a while.
  if (GlobalDataManager* data = myDataManager.Get()) {
    data->LastTarget = target;
    data->ResetLastTarget(target);
  }
  Fail();
}
