// A saucer's beam: at a fixed cadence it looks for abductable items in a vertical capsule under
// the saucer, takes every item strictly smaller than the saucer's level, lifts each into the
// beam along the authored curves and applies its effect when the lift completes (growth and
// score, gems, boosters, missions, a rival's end or the player's defeat). It also brings the
// player's saucer back after a revive.
#pragma once

#include <cstdint>
#include <vector>

#include "data/UFO_Database.h"
#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "core/MissionType.h"
#include "data/AbductedItemType.h"

namespace bt {
class Collider;
class Entity;
}  // namespace bt
class AbductedItem;
class Player_ColliderManager;
class SaucerBoosters;

class Player_AbductionCollider : public bt::Behaviour {
 public:
  /// Raised when a beam has lifted a saucer, with the taker's and the taken saucer's roots.
  static inline bt::Action<bt::Entity&, bt::Entity&> SaucerTaken;

  std::vector<bt::Ref<bt::Entity>> Respawns;
  /// Layers searched by the beam.
  uint32_t _layer = 0xFFFFFFFFu;
  bt::Ref<bt::Collider> _playerColl;
  /// Beam radius at saucer scale 1 [units: world units].
  float _radius = 2.2f;
  /// Time between two searches [units: s].
  float _timeToCast = 0.1f;
  int _respawnTryCount = 0;
  /// Used when the progression manager holds no saucer tuning (tests, tools).
  const UFO_Database* FallbackData = nullptr;
  /// Gives a taken booster its effect and a revived saucer its protection (none when null).
  const SaucerBoosters* Boosters = nullptr;

  Player_ColliderManager* ColliderManager() const { return _playerColliderManager.Get(); }
  bool IsPlayer() const { return _isPlayer; }
  /// Lifts in progress on this beam.
  int LiftsRunning() const { return m_lifts; }

  void OnStart() override;
  void OnDestroy() override;

  void DestroyMe();
  void StartEating();
  void Respawn();
  /// Switches a saucer's physical presence on or off (see the .cpp).
  void ActivatePlayerComponents(bool active);
  /// One search of the beam, as the search routine runs it.
  void Search();

 private:
  bt::Routine SearchRoutine();
  bt::Routine Lift(bt::Ref<AbductedItem> item, AbductedItemType type, int mass);
  void StartAbduction(AbductedItem& item);
  // `item` is the lifted item's entity (nullptr if it went during the lift).
  void ApplyPlayerEffect(AbductedItemType type, int mass, bt::Entity* item);
  void ApplyBotEffect(AbductedItemType type, int mass, bt::Entity* item);
  void ApplyBonusEffect(AbductedItemType type, bt::Entity* pickUp);
  void Mission(MissionType type);
  bt::Entity& SaucerRoot() const;

  bt::Ref<Player_ColliderManager> _playerColliderManager;
  std::vector<bt::Collider*> _found;               // Search's scratch lists
  std::vector<bt::Ref<AbductedItem>> _taken;
  UFO_Database::Curve _abductionPositionCurve;
  UFO_Database::Curve _abductionScaleCurve;
  float _abductionSpeed = 1.0f;
  bool _isPlayer = false;
  bool m_subscribed = false;
  int m_lifts = 0;
};
