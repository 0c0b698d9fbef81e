#include "bots/BotRetreatActivity.h"

#include "bots/BotDecisionHandler.h"
#include "bots/GlobalDataManager.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavAgent.h"
#include "world/AbductedItem.h"

void BotRetreatActivity::StartEscape() {
  GlobalDataManager* data = myDataManager.Get();
  AbductedItem* threat = data ? data->CurrentTarget.Get() : nullptr;
  if (!threat) {
    Fail();
    return;
  }
  myFear = threat;
  WatchProgress(0.0f);
  m_from = Saucer().Position();
  MarkStarted();
}

void BotRetreatActivity::Escape() {
  AbductedItem* threat = myFear.Get();
  BotDecisionHandler* handler = myDecisionHandler.Get();
  GlobalDataManager* data = myDataManager.Get();
  int own = handler ? handler->OwnMass() : 0;
  if (!threat || threat->IsAbducted() || threat->Mass() <= own || !data) {
    Succeed();
    return;
  }
  bt::Vector3 at = Saucer().Position();
  bt::Vector3 f = threat->GetEntity().Position();
  f.y = at.y;
  float distance = data->RetreatDistance();
  if ((at - f).SqrMagnitude() > distance * distance) {
    Succeed();
    return;
  }
  // Cornered (the way away runs into the edge of the data): walk off another way instead.
  if (Stalled((at - m_from).Flat().Magnitude(), true)) {
    Fail();
    return;
  }
  bt::Vector3 away = at - f;
  // A threat straight above gives no direction: the bot keeps its last velocity.
  if (away.SqrMagnitude() < 1e-8f) return;
  if (bt::NavAgent* agent = myAgent.Get()) agent->SetVelocity(away.Normalized() * data->Speed);
}
