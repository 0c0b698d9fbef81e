#include "bots/BotWalkActivity.h"

#include "bots/GlobalDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "world/Chunks_Generator.h"

float BotWalkActivity::StepLength() const {
  GlobalDataManager* data = myDataManager.Get();
  return data ? data->SampleRadius : 3.0f;
}

std::optional<bt::Vector3> BotWalkActivity::RandomGoal(bt::Vector3 center, float range) {
  auto& nav = GetEngine().Service<bt::NavigationWorld>();
  float minDistance = StepLength();
  for (int attempt = 0; attempt < kGoalAttempts; ++attempt) {
    bt::Vector3 direction;
    // A draw of (0, 0) has no direction: it is drawn again.
    while (direction.SqrMagnitude() < 1e-8f) direction = {GetRandom().Range(-1.0f, 1.0f), 0.0f, GetRandom().Range(-1.0f, 1.0f)};
    // Goals lie inside the town, so walks near its rim look for points on its ground.
    bt::Vector3 candidate = Chunks_Generator::ClampToTown(center + direction.Normalized() * range);
    std::optional<bt::NavMeshHit> hit = nav.SamplePosition(candidate, kGoalSnap, bt::kAllAreas);
    if (hit && (hit->position - center).Flat().Magnitude() > minDistance) return hit->position;
  }
  return std::nullopt;
}

bool BotWalkActivity::ChooseDirection() {
  bt::Vector3 c = Saucer().Position().Flat();
  std::optional<bt::Vector3> goal = RandomGoal(c, m_sampleRadius);
  if (!goal) return false;
  myDirection = *goal - c;
  walkTimer = GetRandom().Range(m_minWalkTime, m_maxWalkTime);
  return true;
}

void BotWalkActivity::StartWalk() {
  if (!ChooseDirection()) {
    Fail();
    return;
  }
  GlobalDataManager* data = myDataManager.Get();
  if (bt::NavAgent* agent = myAgent.Get(); agent && data) agent->SetSpeed(data->Speed);
  m_aimedFrom = bt::Vector3(1e9f, 0.0f, 1e9f);
  MarkStarted();
}

// The step ahead is aimed again once the bot has covered half a step since the last aim:
// the same heading, checked against the edge often enough that the bot never reaches it.
void BotWalkActivity::Walk() {
  if (walkTimer <= 0.0f) {
    Succeed();
    return;
  }
  walkTimer -= GetTime().DeltaTime();
  float step = StepLength();
  bt::Vector3 p = Saucer().Position().Flat();
  if ((p - m_aimedFrom).SqrMagnitude() < 0.25f * step * step) return;
  bt::Vector3 q = p + myDirection.Normalized() * step;
  bt::NavMeshHit hit;
  auto& nav = GetEngine().Service<bt::NavigationWorld>();
  if (nav.Raycast(p, q, bt::kWalkableAreaMask, hit) && (hit.position - p).Flat().Magnitude() < step) {
    Fail();
    return;
  }
  m_aimedFrom = p;
  if (bt::NavAgent* agent = myAgent.Get()) agent->SetDestination(q);
}
