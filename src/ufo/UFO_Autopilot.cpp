/*
 * Flies the player's saucer by writing a direction into Player_Input, so the usual flight code
 * does the rest. Each frame Update times how long the saucer stays over its target; at each
 * rethink it flees a threat, else chases a choice, else heads for the middle. Targets given up
 * stay on a list that later choices skip.
 */
#include "ufo/UFO_Autopilot.h"

#include <cmath>

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/UFO_Targeting.h"
#include "world/AbductedItem.h"

namespace {
void FlyIfPlayer(Player_ColliderManager* saucer) {
  // The check for an existing autopilot keeps a saucer announced twice from getting a second one.
  if (!saucer || saucer->IsBot() || saucer->GetEntity().GetBehaviour<UFO_Autopilot>()) return;
  saucer->GetEntity().AddBehaviour<UFO_Autopilot>();
}
}  // namespace

void UFO_Autopilot::FlyEveryPlayer() {
  EventManager* hub = EventManager::Instance();
  if (!hub) return;
  // Removing the handler first keeps repeated calls from subscribing it twice.
  hub->OnUFOSpawnAction.Unsubscribe(&FlyIfPlayer);
  hub->OnUFOSpawnAction.Subscribe(&FlyIfPlayer);
  if (Player_Input* input = Player_Input::Instance())
    FlyIfPlayer(input->GetEntity().GetBehaviour<Player_ColliderManager>());
}

bool UFO_Autopilot::GivenUp(const AbductedItem& item) const {
  for (const auto& ref : m_givenUp)
    if (ref.Get() == &item) return true;
  return false;
}

void UFO_Autopilot::Update() {
  float dt = GetTime().DeltaTime();
  // A target the beam cannot reach (out of its layers, walled in) would hold the saucer forever.
  if (AbductedItem* target = m_target.Get(); target && !target->IsAbducted()) {
    float d = (target->GetEntity().Position() - GetEntity().Position()).Flat().Magnitude();
    // One frame outside twice the saucer's scale restarts the count, so only an unbroken stay
    // reaches kGiveUp.
    m_overTarget = d < 2.0f * GetEntity().LocalScale().x ? m_overTarget + dt : 0.0f;
    if (m_overTarget > kGiveUp) {
      m_givenUp.emplace_back(target);
      m_target.Reset();
      m_overTarget = 0.0f;
      // Lets the rethink below run in this same frame instead of waiting out kRethink.
      m_wait = 0.0f;
    }
  }
  m_wait -= dt;
  if (m_wait > 0.0f) return;
  m_wait = kRethink;
  auto* input = GetEntity().GetBehaviour<Player_Input>();
  auto* cm = GetEntity().GetBehaviour<Player_ColliderManager>();
  if (!input || !cm || !cm->Enabled()) return;
  bt::Vector3 at = GetEntity().Position().Flat();
  bt::Vector3 heading;
  if (auto* threat = UFO_Targeting::NearestThreat(GetScene(), GetEntity(), cm->Mass, kDangerRange)) {
    heading = at - threat->GetEntity().Position().Flat();
  } else if (auto* prey = Choose(*cm)) {
    if (prey != m_target.Get()) m_overTarget = 0.0f;
    m_target = prey;
    heading = prey->GetEntity().Position().Flat() - at;
  } else {
    heading = UFO_Targeting::Middle(GetScene()) - at;  // nothing to take yet: towards the middle
  }
  // Almost on top of the goal the difference gives no useful direction, so the old one stays.
  if (heading.SqrMagnitude() > 0.01f) input->SetJoyDirection(heading);
}

// A booster in sight first, else the nearest thing the beam can take.
AbductedItem* UFO_Autopilot::Choose(const Player_ColliderManager& cm) {
  auto skip = [this](const AbductedItem& i) { return GivenUp(i); };
  if (auto* booster = UFO_Targeting::NearestBooster(GetScene(), GetEntity(), cm.Mass, kBoosterSight, skip)) return booster;
  return UFO_Targeting::NearestPrey(GetScene(), GetEntity(), cm.Mass, skip);
}
