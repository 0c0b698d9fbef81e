/*
 * Keeps a queue of buildings inside a trigger volume and, while armed, shoots them down from the
 * front. Trigger enter and exit events fill and trim the queue; a routine started by Activate
 * alternates between waiting and Shoot, whose return value is the next wait. Activate switches the
 * volume, the ground marker and the routine together, so the three agree on whether the range is
 * armed. The end-of-game event destroys the behaviour.
 */
#include "boosters/DestroyBonusCollider.h"

#include <algorithm>

#include "boosters/Bonus.h"
#include "boosters/Laser.h"
#include "core/EventManager.h"
#include "data/BonusDatabase.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/UFO_Feedback.h"
#include "world/AbductedItem.h"
#include "world/BuildingCollider.h"

namespace {
constexpr float kIndicatorHeight = 0.1f;  // [units: world units]

// A building another saucer is already taking (lifting or destroying) gives no more credit.
bool IsTaken(const BuildingCollider& building) {
  if (building.IsDestroying()) return true;
  const AbductedItem* item = building.GetEntity().GetBehaviour<AbductedItem>();
  return item && item->IsAbducted();
}
}  // namespace

bt::Collider* DestroyBonusCollider::Volume() const { return GetEntity().GetBehaviour<bt::Collider>(); }

void DestroyBonusCollider::OnStart() {
  if (const BonusDatabase* db = BoosterTuning()) {
    _laser = db->DBLaser;
    _shootDelay = db->DBShootDelay;
  }
  // Activate may already have run before this start; switching the volume and marker off then
  // would undo the arming.
  if (!m_armed) {
    if (bt::Collider* volume = Volume()) volume->SetEnabled(false);
    if (bt::Entity* marker = _indicator.Get()) marker->SetActive(false);
  }
  _targets.clear();
  _playerColliderManager = GetEntity().GetBehaviourInParent<Player_ColliderManager>();
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnEndGameAction.Subscribe(this, &DestroyBonusCollider::DestroyMe);
    m_subscribed = true;
  }
}

void DestroyBonusCollider::OnEnable() { _targets.clear(); }

void DestroyBonusCollider::OnDestroy() {
  if (!m_subscribed) return;
  if (EventManager* hub = EventManager::Instance()) hub->OnEndGameAction.Unsubscribe(this, &DestroyBonusCollider::DestroyMe);
}

void DestroyBonusCollider::DestroyMe() { GetScene().Destroy(this); }

bool DestroyBonusCollider::IsPlayer() const {
  const Player_ColliderManager* cm = _playerColliderManager.Get();
  return cm && cm->GetEntity().GetBehaviour<Player_Input>() != nullptr;
}

// Arming starts from an empty list: the volume reports every building inside it afresh.
void DestroyBonusCollider::Activate(bool active) {
  m_armed = active;
  // The old routine stops before a new one starts, so arming twice in a row leaves one firing
  // loop, not two.
  StopRoutine(m_routine);
  m_routine = bt::kNoRoutine;
  if (active) _targets.clear();
  if (bt::Collider* volume = Volume()) volume->SetEnabled(active);
  if (bt::Entity* marker = _indicator.Get()) marker->SetActive(active);
  if (active) m_routine = StartRoutine(Shoting(kFirstShot));
}

void DestroyBonusCollider::OnTriggerEnter(bt::Collider& other) {
  if (auto* building = other.GetEntity().GetBehaviour<BuildingCollider>()) _targets.emplace_back(building);
}

void DestroyBonusCollider::OnTriggerExit(bt::Collider& other) {
  auto* building = other.GetEntity().GetBehaviour<BuildingCollider>();
  if (!building) return;
  auto it = std::find_if(_targets.begin(), _targets.end(), [building](const auto& t) { return t.Get() == building; });
  if (it != _targets.end()) _targets.erase(it);
}

void DestroyBonusCollider::PlaceIndicator() {
  bt::Entity* marker = _indicator.Get();
  if (!marker) return;
  bt::Vector3 at = GetEntity().Position();
  // Only x and z follow the saucer; the height stays at 0.1 in the world however high the saucer
  // is.
  marker->SetPosition({at.x, kIndicatorHeight, at.z});
  marker->SetRotation(bt::Quaternion::Euler({90.0f, 0.0f, 0.0f}));
}

bt::Routine DestroyBonusCollider::Shoting(float time) {
  while (true) {
    float waited = 0.0f;
    // Waits whole frames and drops the overshoot: with 0.04 s frames the first wait of 0.1 s ends
    // on the third frame, at 0.12 s, and the next wait counts from 0 again.
    while (waited < time) {
      PlaceIndicator();
      co_await bt::WaitFrame{};
      waited += GetTime().DeltaTime();
    }
    time = Shoot();
  }
}

float DestroyBonusCollider::Shoot() {
  while (!_targets.empty()) {
    BuildingCollider* building = _targets.front().Get();
    // Entries that are gone or taken are dropped without costing a delay: with a taken building
    // ahead of a free one, the free one is shot in this same call.
    if (!building || IsTaken(*building)) {
      _targets.erase(_targets.begin());
      continue;
    }
    bt::Vector3 at = building->GetEntity().Position();
    // Without a laser template the shot only lacks its beam; credit and destruction follow all the
    // same.
    if (_laser.build) {
      bt::Entity* beam = GetScene().Instantiate(_laser, GetEntity().Position(), bt::Quaternion::Identity(), &GetEntity());
      if (auto* laser = beam->GetBehaviour<Laser>()) laser->Target = at;
    }
    if (IsPlayer()) {
      UFO_Feedback::PlaySFX("Buster_Destroy_Laser");
      if (EventManager* hub = EventManager::Instance()) hub->OnMissionProgressAction.Raise(MissionType::laser_destroy, 1);
    } else {
      UFO_Feedback::PlaySFXByDistance(&GetEntity().Root(), "Buster_Destroy_Laser");
    }
    // The mass is read and credited before DestroyBuilding runs; a building with no AbductedItem
    // passes 0 to Grow but still counts in LaserBuildings.
    const AbductedItem* item = building->GetEntity().GetBehaviour<AbductedItem>();
    if (Player_ColliderManager* cm = _playerColliderManager.Get()) {
      cm->Grow(static_cast<float>(item ? item->Mass() : 0));
      ++cm->LaserBuildings;
    }
    building->DestroyBuilding();
    _targets.erase(_targets.begin());
    return _shootDelay;
  }
  return kPollDelay;
}
