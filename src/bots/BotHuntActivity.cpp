/*
 * Carries a hunt from the target found in the bot's shared data to its end. StartHunt takes
 * CurrentTarget and notes it as LastTarget, Hunting re-aims at it on each step while time and size
 * allow, and StopHunting deals with a target that got away.
 */
#include "bots/BotHuntActivity.h"

#include "bots/DecisionHandler.h"
#include "bots/BotDecisionHandler.h"
#include "bots/GlobalDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavAgent.h"
#include "world/AbductedItem.h"

namespace {
/// How far the target may move before its path is planned again [world units].
constexpr float kReplanSlack = 0.5f;
}

void BotHuntActivity::StartHunt() {
  GlobalDataManager* data = myDataManager.Get();
  AbductedItem* target = data ? data->CurrentTarget.Get() : nullptr;
  // The target of the previous hunt is refused while it is still noted as LastTarget.
  if (!target || target == data->LastTarget.Get()) {
    Fail();
    return;
  }
  huntTimer = data->HuntTime;
  if (bt::NavAgent* agent = myAgent.Get()) agent->SetSpeed(data->Speed);
  myTarget = target;
  data->LastTarget = target;
  Head(target->GetEntity().Position().Flat(), kReplanSlack);
  WatchProgress((target->GetEntity().Position() - Saucer().Position()).Flat().Magnitude());
  MarkStarted();
}

void BotHuntActivity::Hunting() {
  AbductedItem* target = myTarget.Get();
  BotDecisionHandler* handler = myDecisionHandler.Get();
  int own = handler ? handler->OwnMass() : 0;
  // Equal mass already ends the hunt. Without a handler own is 0, so a target of mass 0 or more
  // ends it too.
  if (!target || target->IsAbducted() || target->Mass() >= own || huntTimer <= 0.0f) {
    Fail();
    return;
  }
  huntTimer -= GetTime().DeltaTime();
  Head(target->GetEntity().Position().Flat(), kReplanSlack);
  // Under a target the beam cannot take (out of reach above, beside a building): give up.
  if (Stalled((target->GetEntity().Position() - Saucer().Position()).Flat().Magnitude())) Fail();
}

// FoodCheck passes over whatever is LastTarget, so a target that got away is handed to
// ResetLastTarget; one being abducted is left alone.
void BotHuntActivity::StopHunting() {
  AbductedItem* target = myTarget.Get();
  if (!target || target->IsAbducted()) return;
  if (GlobalDataManager* data = myDataManager.Get()) data->ResetLastTarget(target);
}
