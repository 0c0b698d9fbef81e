/*
 * Keeps a pick-up's model scaled to the player's current mass. Enabling subscribes to the grow
 * event and scales once straight away, later events go through the same GrowBonus, and disabling
 * ends the subscription. The booster effects read their numbers through BoosterTuning.
 */
#include "boosters/Bonus.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/UFO_Database.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"

const BonusDatabase* BoosterTuning() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->BonusDatabase.get() : nullptr;
}

namespace {
int PlayerMass() {
  Player_Input* input = Player_Input::Instance();
  Player_ColliderManager* cm = input ? input->GetEntity().GetBehaviour<Player_ColliderManager>() : nullptr;
  return cm ? cm->Mass : 0;
}
}  // namespace

// Only pick-ups (with a model) follow the player's growth; the effects on a saucer have none.
void Bonus::OnEnable() {
  if (!BonusGo) return;
  if (EventManager* hub = EventManager::Instance(); hub && !m_growSubscribed) {
    hub->OnPlayerGrowAction.Subscribe(this, &Bonus::GrowBonus);
    m_growSubscribed = true;
  }
  // The event only tells of growth still to come, so a pick-up enabled mid-round takes the present
  // size here.
  GrowBonus(PlayerMass());
}

void Bonus::OnDisable() {
  if (!m_growSubscribed) return;
  if (EventManager* hub = EventManager::Instance()) hub->OnPlayerGrowAction.Unsubscribe(this, &Bonus::GrowBonus);
  m_growSubscribed = false;
}

void Bonus::GrowBonus(int mass) {
  bt::Entity* model = BonusGo.Get();
  GameManager* manager = GameManager::Instance();
  if (!model || !manager || !manager->UFO_Database) return;
  // Masses above the cap share its entry: a mass of 12 reads the scale for 9.
  float scale = UFO_Database::At(manager->UFO_Database->CameraScale, std::min(mass, kMaxScaledMass));
  model->SetLocalScale(bt::Vector3::One() * scale);
}
