// A small round for the saucer's tests: the hub, a round controller, the progression manager
// with saucer tuning of known values, a camera rig, and helpers to place saucers and items.
#pragma once

#include <memory>
#include <vector>

#include "boosters/BoosterParts.h"
#include "bots/BotTemplates.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "data/UFO_Database.h"
#include "game/GameRoundParts.h"
#include "platform/core/Engine.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "ufo/CameraRoot.h"
#include "ufo/Player_AbductionCollider.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/Player_Move.h"
#include "ufo/UFO_SkinModels.h"
#include "ufo/UFO_Templates.h"
#include "world/AbductedItem.h"

namespace ufotest {

/// Tables with round numbers: level L flies at 5·L, is L wide, needs 10 points per level.
inline std::unique_ptr<UFO_Database> TestDatabase() {
  auto db = std::make_unique<UFO_Database>();
  db->Speed = 10.0f;
  db->Tilt = 10.0f;
  db->StartHight = 30.0f;
  for (int i = 0; i < UFO_Database::kTableLength; ++i) {
    float l = static_cast<float>(i);
    // Index 0 gets the values of level 1, height 5 and width 1, so a saucer at level 0 still has a
    // size and a height.
    db->HightChange.push_back(5.0f * (l < 1 ? 1 : l));
    db->SizeChange.push_back(l < 1 ? 1 : l);
    db->GrowStepProgress.push_back(10.0f);
    db->KillReward.push_back(100.0f * l);
    // Level 2 gives 1 + 0.5 * 2 = 2, so the rig's scale grows by half a unit with each level.
    db->CameraScale.push_back(1.0f + 0.5f * l);
  }
  db->AbductionPositionCurve = bt::AnimationCurve::Linear(0, 0, 1, 1);
  // Items keep their scale during a lift, so tests need not allow for shrinking.
  db->AbductionScaleCurve = bt::AnimationCurve::Constant(0, 1, 1);
  db->AbductionSpeed = 2.0f;  // half a second per lift
  return db;
}

struct UfoWorld {
  static constexpr float kFrame = 0.02f;  // one physics step per frame

  // A fixed seed, so random choices repeat from run to run.
  bt::Engine engine{7};
  EventManager* hub = nullptr;
  GameController* round = nullptr;
  GameManager* manager = nullptr;
  CameraRoot* rig = nullptr;
  bt::Camera* camera = nullptr;
  // Points into the table owned by the manager. Giving the manager another table would leave this
  // pointer dangling; change values in the existing one instead.
  const UFO_Database* db = nullptr;

  UfoWorld() {
    bt::Scene& s = engine.GetScene();
    hub = s.CreateEntity("Hub")->AddBehaviour<EventManager>();
    manager = s.CreateEntity("GameManager")->AddBehaviour<GameManager>();
    manager->UFO_Database = TestDatabase();
    manager->PlayerLevel = 2;  // past the beginner's score bonus: an item is worth its mass
    db = manager->UFO_Database.get();
    bt::Entity* rigEntity = s.CreateEntity("CameraRoot");
    bt::Entity* camEntity = s.CreateEntity("Camera", rigEntity);
    camEntity->SetTag("MainCamera");
    camEntity->SetLocalPosition({0, 30, -20});
    camEntity->SetLocalEulerAngles({55, 0, 0});
    camera = camEntity->AddBehaviour<bt::Camera>();
    rig = rigEntity->AddBehaviour<CameraRoot>();
    rig->Camera = camera;
    round = s.CreateEntity("GameController")->AddBehaviour<GameController>();
    round->Parts = &GameRoundParts::Instance();
    Run(1);
  }

  void Run(int frames) { engine.RunFrames(frames, kFrame); }
  // Adding a half before the cast rounds to the nearest frame. Otherwise a quotient that lands
  // just below 60, as 1.2 / 0.02 may in floating point, would lose a frame.
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }
  // For tests that need a running round; the others work in the state the constructor leaves.
  void StartRound() { round->SetGameState(GameState::Start); }

  bt::Entity* Saucer(bool player, int mass, bt::Vector3 at) {
    const SaucerBoosters* boosters = &BoosterParts::Instance();
    bt::Template t = player ? UFO_Templates::PlayerSaucer(db, UFO_SkinModels::Default(),
                                                          UFO_Templates::CollectAnoncerTemplate(), boosters)
                            : UFO_Templates::BotSaucer(db, UFO_SkinModels::Default(), BotTemplates::PlainBrain, boosters);
    bt::Entity* e = engine.GetScene().Instantiate(t, at, bt::Quaternion::Identity());
    e->GetBehaviour<Player_ColliderManager>()->Mass = mass;
    e->GetBehaviour<AbductedItem>()->SetMass(mass);
    return e;
  }

  // An item needs the item layer, a collider and its AbductedItem; the radius of 0.5 is the same
  // whatever the mass.
  bt::Entity* Item(AbductedItemType type, int mass, bt::Vector3 at) {
    bt::Entity* e = engine.GetScene().CreateEntity("Item");
    e->SetLayer(UFO_Templates::kItemLayer);
    e->SetPosition(at);
    e->AddBehaviour<bt::SphereCollider>()->SetRadius(0.5f);
    e->AddBehaviour<AbductedItem>(type, mass);
    return e;
  }

  // The beam sits on a child of the saucer, so it is searched for in the children, unlike the two
  // behaviours below, which are on the root.
  static Player_AbductionCollider* Beam(bt::Entity* saucer) {
    return saucer->GetBehaviourInChildren<Player_AbductionCollider>(true);
  }
  static Player_ColliderManager* Growth(bt::Entity* saucer) { return saucer->GetBehaviour<Player_ColliderManager>(); }
  static Player_Move* Move(bt::Entity* saucer) { return saucer->GetBehaviour<Player_Move>(); }
};

}  // namespace ufotest
