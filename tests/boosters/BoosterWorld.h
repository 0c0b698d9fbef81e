// The saucers' small round with booster tuning of round numbers and helpers to drop
// pick-ups and put up plain buildings.
#pragma once

#include <memory>

#include "boosters/BonusPickups.h"
#include "data/BonusDatabase.h"
#include "game/GameRoundParts.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "ufo/UfoWorld.h"
#include "world/BuildingCollider.h"

namespace boostertest {

inline std::unique_ptr<BonusDatabase> Tuning() {
  auto db = std::make_unique<BonusDatabase>();
  db->SpeedBonusTime = 5.0f;
  db->SpeedBonusCoef = 1.5f;
  db->SpeedBonusAddFOV = 10.0f;
  db->SizeBonusTime = 5.0f;
  db->SizeBonusCoef = 2;
  db->DBTime = 3.0f;
  db->DBShootDelay = 0.5f;
  db->DBLaserTime = 0.3f;
  db->DBBuidingDestroyTime = 1.0f;
  db->DBLaser.name = "laser_beam";
  db->GMTime = 2.0f;
  db->GMSpeedCoef = 1.2f;
  db->GMUFOParticles.name = "fx_protection";
  db->DelayForFirstSpawn = 4.0f;
  db->DelayForSpawn = 15.0f;
  for (BonusType type : {BonusType::speed, BonusType::size, BonusType::destroy})
    db->AllBonuses.push_back({type, {std::string("bonus_") + ToString(type), {}}});
  BonusPickups::Resolve(*db);
  return db;
}

struct BoosterWorld : ufotest::UfoWorld {
  BonusDatabase* boosters = nullptr;

  // The round controller builds its booster pool when it starts: a new one with the tuning.
  BoosterWorld() {
    manager->BonusDatabase = Tuning();
    boosters = manager->BonusDatabase.get();
    engine.GetScene().Destroy(&round->GetEntity());
    Run(1);
    round = engine.GetScene().CreateEntity("GameController")->AddBehaviour<GameController>();
    round->Parts = &GameRoundParts::Instance();
    Run(1);
  }

  bt::Entity* Drop(BonusType type, bt::Vector3 at) {
    return engine.GetScene().Instantiate(BonusPickups::Pickup(type), at, bt::Quaternion::Identity());
  }

  /// A building of `mass` standing at `at`, 4 units wide.
  BuildingCollider* Building(bt::Vector3 at, int mass = 2) {
    bt::Entity* e = engine.GetScene().CreateEntity("Building");
    e->SetLayer(UFO_Templates::kItemLayer);
    e->SetPosition(at);
    e->AddBehaviour<AbductedItem>(AbductedItemType::building, mass);
    e->AddBehaviour<bt::Rigidbody>()->SetIsKinematic(true);
    e->AddBehaviour<bt::BoxCollider>()->SetSize({4, 4, 4});
    return e->AddBehaviour<BuildingCollider>();
  }
};

}  // namespace boostertest
