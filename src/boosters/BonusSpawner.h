// A booster spawn spot inside a chunk: a few seconds after the round starts it takes one
// booster from the round controller's pool and holds it on the spot until a saucer abducts
// it. An empty pool leaves the spot empty. The spot goes idle when the round ends.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Entity;
}

class BonusSpawner : public bt::Behaviour {
 public:
  void OnStart() override;
  void OnDisable() override;

  void StartTimer();
  /// The countdown to the placement, every frame tick of the round.
  void SelfUpdate();
  void EndGame();
  /// The booster this spot placed; nullptr before the placement, with an empty pool, or once taken.
  bt::Entity* PlacedBonus() const { return _bonus.Get(); }

 private:
  void SpawnBonus();
  void SubscribeCountdown(bool on);

  float _timeToSpawn = 0.0f;
  bt::Ref<bt::Entity> _bonus;
  bool m_subscribed = false;
  bool m_counting = false;
};
