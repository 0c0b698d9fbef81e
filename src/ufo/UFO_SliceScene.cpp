// Sections: [pieces] long-lived set-up; [bots] the simple rival minds; [round] the round that
// is already running; [ground] the test ground and its items; [boot] registration.
#include "ufo/UFO_SliceScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "boosters/BonusPickups.h"
#include "bots/BotDecisionHandler.h"
#include "bots/RespawnPoint_Logic.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "data/StoreItemsDatabase.h"
#include "data/UFO_Database.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ModelBuilder.h"
#include "platform/render/RenderSettings.h"
#include "ufo/AbductedItem.h"
#include "ufo/GameSceneSetup.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Move.h"
#include "ufo/UFO_SkinModels.h"
#include "ufo/UFO_Targeting.h"
#include "ufo/UFO_Templates.h"
#include "world/BuildingCollider.h"

namespace {

using bt::Color;
using bt::PrimitiveType;
using bt::Vector3;

// ---- [pieces] ----

/// How far the main camera sees over the test ground [units: world units].
constexpr float kFarClip = 900.0f;

// Faults found while loading are logged together. The result depends on the saucer tuning alone,
// since the ground cannot be built without it.
bool EnsureData(bt::Engine& engine, GameManager& manager) {
  DataFaults faults;
  GameSceneSetup::EnsureSaucerData(engine.Service<bt::Assets>(), manager, faults);
  BonusPickups::Resolve(*manager.BonusDatabase);
  GameSceneSetup::LogFaults(faults);
  return manager.UFO_Database != nullptr;
}

// ---- [bots] ----

// A rival that flies straight at the nearest thing it can take and away from a bigger saucer
// nearby; it stands in for the bots' decisions on the test ground.
class SliceBotBrain : public BotDecisionHandler {
 public:
  // Time between two decisions [units: s].
  static constexpr float kRethink = 0.5f;
  // Share of the saucer's own move speed a rival uses: at a speed of 10 it flies at 8.
  static constexpr float kSpeedFactor = 0.8f;
  // Distance within which a bigger saucer makes the rival flee [units: world units].
  static constexpr float kDangerRange = 14.0f;

  // The end of the round is listened to for the behaviour's whole life, the fixed tick only while
  // the rival is flying.
  void OnStart() override {
    if (auto* hub = EventManager::Instance()) hub->OnEndGameAction.Subscribe(this, &SliceBotBrain::EndGame);
  }
  // Both subscriptions hold a pointer to this object, so they must be gone before it is. The fixed
  // tick is dropped only if it was taken.
  void OnDestroy() override {
    if (auto* hub = EventManager::Instance()) {
      hub->OnEndGameAction.Unsubscribe(this, &SliceBotBrain::EndGame);
      if (m_flying) hub->OnFixedUpdate.Unsubscribe(this, &SliceBotBrain::SelfFixedUpdate);
    }
  }
  void ActivateBot() override {
    BotDecisionHandler::ActivateBot();
    // A second activation must not subscribe again, or each fixed tick would steer twice and run
    // the decision timer down at double speed.
    if (m_flying) return;
    if (auto* hub = EventManager::Instance()) hub->OnFixedUpdate.Subscribe(this, &SliceBotBrain::SelfFixedUpdate);
    m_flying = true;
  }
  void DeactivateBot() override {
    BotDecisionHandler::DeactivateBot();
    if (!m_flying) return;
    if (auto* hub = EventManager::Instance()) hub->OnFixedUpdate.Unsubscribe(this, &SliceBotBrain::SelfFixedUpdate);
    m_flying = false;
    // A rigidbody keeps its last velocity, so without this the rival would drift on after its mind
    // has stopped.
    if (auto* rb = GetEntity().GetBehaviour<bt::Rigidbody>()) rb->SetVelocity(Vector3::Zero());
  }
  void EndGame() { DeactivateBot(); }

  // One fixed step of flight: now and then picks a heading, then applies the last one picked.
  // While the move behaviour is disabled nothing is steered and the decision timer stands still.
  void SelfFixedUpdate() {
    auto* move = GetEntity().GetBehaviour<Player_Move>();
    auto* cm = GetEntity().GetBehaviour<Player_ColliderManager>();
    auto* rb = GetEntity().GetBehaviour<bt::Rigidbody>();
    if (!move || !cm || !rb || !move->Enabled()) return;
    m_wait -= GetTime().DeltaTime();
    Vector3 at = GetEntity().Position().Flat();
    // Decisions are spaced out because each may search the scene for saucers and items; with a
    // fixed step of 0.02 s one falls about every 25 steps.
    if (m_wait <= 0.0f) {
      m_wait = kRethink;
      // Fleeing comes before feeding. With neither a threat nor prey the rival heads for the
      // origin, the middle of the ground: from (30, 0, 40) the heading is (-0.6, 0, -0.8).
      if (auto* threat = UFO_Targeting::NearestThreat(GetScene(), GetEntity(), cm->Mass, kDangerRange))
        m_heading = (at - threat->GetEntity().Position().Flat()).Normalized();
      else if (auto* prey = UFO_Targeting::NearestPrey(GetScene(), GetEntity(), cm->Mass))
        m_heading = (prey->GetEntity().Position().Flat() - at).Normalized();
      else
        m_heading = (at * -1.0f).Normalized();
    }
    move->SetMoveDirection(m_heading);
    // Set anew each step so that collisions or other pushes do not change the course for longer
    // than a step.
    rb->SetVelocity(m_heading * move->MoveSpeed() * kSpeedFactor);
    // The heading is flat, so physics moves the rival only across the ground; its height is
    // written directly from the move behaviour and follows changes of the flight height at once.
    Vector3 p = GetEntity().Position();
    GetEntity().SetPosition({p.x, move->FlyHight(), p.z});
  }

 private:
  Vector3 m_heading{0, 0, 1};
  // Starts at zero so that the first step makes a decision.
  float m_wait = 0.0f;
  bool m_flying = false;
};

// ---- [round] ----

// Starts the round one frame after the scene is in place, and plays the next round on a
// fresh test ground a few seconds after one ends.
class SliceRound : public bt::Behaviour {
 public:
  static constexpr float kNextRoundDelay = 5.0f;

  // A round time that is already set is kept; the test ground's own is only a fallback. It is
  // filled in before the start event is raised.
  void OnStart() override {
    if (auto* gc = GameController::Instance(); gc && gc->RoundTimeStart <= 0.0f)
      gc->RoundTimeStart = UFO_SliceScene::kRoundTime;
    if (auto* hub = EventManager::Instance()) hub->OnEndGameAction.Subscribe(this, &SliceRound::RoundEnded);
    StartRoutine(StartSoon());
  }
  void OnDestroy() override {
    if (auto* hub = EventManager::Instance()) hub->OnEndGameAction.Unsubscribe(this, &SliceRound::RoundEnded);
  }
  // Loading the scene by its name runs BuildGround again, which also adds a new SliceRound for the
  // next round.
  void RoundEnded() {
    Invoke("NextRound", kNextRoundDelay, [this] { GetEngine().Scenes().LoadSceneAsync(UFO_SliceScene::kSceneName); });
  }

 private:
  bt::Routine StartSoon() {
    // The event reaches only those subscribed when it is raised. The name tags, for one, hide
    // themselves in OnStart and show on this event, so raising it before their OnStart would leave
    // them hidden.
    co_await bt::WaitFrame{};
    if (auto* hub = EventManager::Instance()) hub->OnGameStartedAction.Raise();
  }
};

// ---- [ground] ----

std::shared_ptr<bt::Material> Mat(const char* name, Color color, float glow = 0.0f) {
  auto m = std::make_shared<bt::Material>();
  m->name = name;
  m->color = color;
  if (glow > 0.0f) m->SetFloat("_EmissionCoef", glow);
  return m;
}

// The materials that the items of one ground share. BuildGround keeps it only while building; the
// shared pointers let the materials live on in the models that use them.
struct Palette {
  std::vector<std::shared_ptr<bt::Material>> clothes, cars, walls;
  std::shared_ptr<bt::Material> skin = Mat("skin", Color::Hex(0xf1c7a0));
  std::shared_ptr<bt::Material> trunk = Mat("trunk", Color::Hex(0x7a5232));
  std::shared_ptr<bt::Material> leaves = Mat("leaves", Color::Hex(0x3f9a3a));
  std::shared_ptr<bt::Material> pine = Mat("pine", Color::Hex(0x2f7a4a));
  std::shared_ptr<bt::Material> glass = Mat("glass", Color::Hex(0x9fc8e8), 0.2f);
  std::shared_ptr<bt::Material> tyre = Mat("tyre", Color::Hex(0x222222));
  std::shared_ptr<bt::Material> roof = Mat("roof", Color::Hex(0xa8473a));
  std::shared_ptr<bt::Material> window = Mat("window", Color::Hex(0xffe9a8), 0.5f);
  std::shared_ptr<bt::Material> road = Mat("road", Color::Hex(0x55595e));
  std::shared_ptr<bt::Material> stripe = Mat("stripe", Color::Hex(0xe8e4d0));
  std::shared_ptr<bt::Material> pavement = Mat("pavement", Color::Hex(0xb9b4a8));
  std::shared_ptr<bt::Material> grass = Mat("grass", Color::Hex(0x6fae55));
  std::shared_ptr<bt::Material> lawn = Mat("lawn", Color::Hex(0x8cc06a));
  Palette() {
    for (unsigned c : {0xd94a4a, 0x4a7ad9, 0xe8c23a, 0x5ab85a, 0x9a5ad9, 0xf08a3a, 0xeeeeee, 0x333a44})
      clothes.push_back(Mat("clothes", Color::Hex(c)));
    for (unsigned c : {0xd9343a, 0x2f6fd0, 0xf2f2f2, 0x2a2a2a, 0xf0b52a, 0x3aa070})
      cars.push_back(Mat("car", Color::Hex(c)));
    for (unsigned c : {0xe9dcc4, 0xc9d6de, 0xe8c4a8, 0xb8c8a8, 0xd8b8c8, 0xa8b0b8})
      walls.push_back(Mat("wall", Color::Hex(c)));
  }
};

template <class T>
const T& Pick(bt::Random& random, const std::vector<T>& from) {
  // The upper bound of the integer Range is exclusive, so the index stays inside the list. The
  // list must not be empty.
  return from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))];
}

// The common part of everything a beam can take; the caller adds the collider and the model.
// Masses on this ground rise from 1 for people through 2 for trees, 3 for cars and 4 or 5 for
// houses to 6 to 8 for buildings. The yaw is in degrees.
bt::Entity* Item(bt::Scene& scene, const char* name, AbductedItemType type, int mass, Vector3 at, float yaw) {
  bt::Entity* e = scene.CreateEntity(name);
  e->SetLayer(UFO_Templates::kItemLayer);
  e->SetPosition(at);
  e->SetEulerAngles({0, yaw, 0});
  e->AddBehaviour<AbductedItem>(type, mass);
  return e;
}

// The entity's origin is at the feet: a capsule 1.8 high centred at 0.9 stands on the ground.
void Human(bt::Scene& scene, const Palette& p, bt::Random& r, Vector3 at) {
  bt::Entity* e = Item(scene, "Human", AbductedItemType::human, 1, at, r.Range(0.0f, 360.0f));
  auto* c = e->AddBehaviour<bt::CapsuleCollider>();
  c->SetRadius(0.35f);
  c->SetHeight(1.8f);
  c->SetCenter({0, 0.9f, 0});
  bt::ModelBuilder m(*e, Pick(r, p.clothes));
  m.Part(PrimitiveType::Capsule, {0, 0.75f, 0}, {0.55f, 0.5f, 0.45f});
  m.Part(PrimitiveType::Sphere, {0, 1.55f, 0}, {0.42f, 0.42f, 0.42f}, p.skin);
}

void Tree(bt::Scene& scene, const Palette& p, bt::Random& r, Vector3 at) {
  bt::Entity* e = Item(scene, "Tree", AbductedItemType::tree, 2, at, r.Range(0.0f, 360.0f));
  auto* c = e->AddBehaviour<bt::CapsuleCollider>();
  c->SetRadius(0.9f);
  c->SetHeight(4.0f);
  c->SetCenter({0, 2.0f, 0});
  // Varies the look only; the collider is the same for each tree. The trunk's height and centre
  // scale together, so its foot stays at height 0.
  float size = r.Range(0.85f, 1.25f);
  bt::ModelBuilder m(*e, p.trunk);
  m.Part(PrimitiveType::Cylinder, {0, 0.9f * size, 0}, {0.35f, 1.8f * size, 0.35f});
  // One tree in three is a pine.
  if (r.Range(0, 3) == 0) m.Part(PrimitiveType::Cone, {0, 3.0f * size, 0}, {2.2f * size, 3.2f * size, 2.2f * size}, p.pine);
  else m.Part(PrimitiveType::Sphere, {0, 2.8f * size, 0}, {2.4f * size, 2.3f * size, 2.4f * size}, p.leaves);
}

void Car(bt::Scene& scene, const Palette& p, bt::Random& r, Vector3 at, float yaw) {
  bt::Entity* e = Item(scene, "Car", AbductedItemType::simple, 3, at, yaw);
  auto* c = e->AddBehaviour<bt::BoxCollider>();
  c->SetSize({2.0f, 1.5f, 4.2f});
  c->SetCenter({0, 0.75f, 0});
  bt::ModelBuilder m(*e, Pick(r, p.cars));
  m.Part(PrimitiveType::Box, {0, 0.65f, 0}, {2.0f, 0.75f, 4.2f});
  m.Part(PrimitiveType::Box, {0, 1.3f, -0.2f}, {1.7f, 0.6f, 2.2f}, p.glass);
  // Wheels of diameter 0.7 centred at 0.35 touch the ground; the turn of 90 degrees about z lays
  // their axles across the car.
  for (float x : {-0.95f, 0.95f})
    for (float z : {-1.35f, 1.35f}) m.Part(PrimitiveType::Cylinder, {x, 0.35f, z}, {0.7f, 0.3f, 0.7f}, p.tyre, {0, 0, 90});
}

void House(bt::Scene& scene, const Palette& p, bt::Random& r, Vector3 at, int mass) {
  // Mass 4 is the small house; the other value passed in, 5, gets the larger one.
  float w = mass == 4 ? 5.0f : 7.0f, d = mass == 4 ? 5.0f : 7.5f, h = mass == 4 ? 3.5f : 5.0f;
  bt::Entity* e = Item(scene, "House", AbductedItemType::building, mass, at, static_cast<float>(r.Range(0, 4)) * 90.0f);
  auto* c = e->AddBehaviour<bt::BoxCollider>();
  // The extra 1.5 takes in the lower part of the roof as well as the walls.
  c->SetSize({w, h + 1.5f, d});
  c->SetCenter({0, (h + 1.5f) * 0.5f, 0});
  e->AddBehaviour<BuildingCollider>();
  bt::ModelBuilder m(*e, Pick(r, p.walls));
  m.Part(PrimitiveType::Box, {0, h * 0.5f, 0}, {w, h, d});
  // A square bar turned by 45 degrees, so that its upper edge forms the ridge. Its diagonal is
  // about 1.1 times the wall width, 5.5 over a wall of 5, which leaves small eaves.
  m.Part(PrimitiveType::Box, {0, h + 0.2f, 0}, {w * 0.78f, w * 0.78f, d + 0.3f}, p.roof, {0, 0, 45});
  m.Part(PrimitiveType::Box, {0, h * 0.55f, -d * 0.5f - 0.02f}, {w * 0.5f, h * 0.3f, 0.05f}, p.window);
}

void Building(bt::Scene& scene, const Palette& p, bt::Random& r, Vector3 at, int mass) {
  // Size follows mass: 6 gives 6 wide and 8 high, 7 gives 8 and 14, 8 gives 10 and 20.
  float w = 6.0f + static_cast<float>(mass - 6) * 2.0f, h = 8.0f + static_cast<float>(mass - 6) * 6.0f;
  bt::Entity* e = Item(scene, "Building", AbductedItemType::building, mass, at, static_cast<float>(r.Range(0, 4)) * 90.0f);
  auto* c = e->AddBehaviour<bt::BoxCollider>();
  c->SetSize({w, h, w});
  c->SetCenter({0, h * 0.5f, 0});
  e->AddBehaviour<BuildingCollider>();
  bt::ModelBuilder m(*e, Pick(r, p.walls));
  m.Part(PrimitiveType::Box, {0, h * 0.5f, 0}, {w, h, w});
  // One window band every 3 units, stopping short of the roof: a height of 8 gets bands at 2.5 and
  // 5.5. They are 0.1 wider than the walls so that the two surfaces do not coincide and flicker.
  for (float y = 2.5f; y < h - 1.0f; y += 3.0f) m.Part(PrimitiveType::Box, {0, y, 0}, {w + 0.1f, 0.9f, w + 0.1f}, p.window);
  m.Part(PrimitiveType::Box, {0, h + 0.3f, 0}, {w * 0.5f, 0.6f, w * 0.5f}, p.roof);
}

// Scenery without collider or AbductedItem, so it is not among the things to abduct. The entity
// stays at the origin and the box is offset inside it; lawns and pavements go by the name "Road"
// too.
void Decoration(bt::Scene& scene, const std::shared_ptr<bt::Material>& material, Vector3 at, Vector3 size) {
  bt::Entity* e = scene.CreateEntity("Road");
  bt::ModelBuilder m(*e, material);
  m.Part(PrimitiveType::Box, at, size);
}

constexpr int kBlocks = 7;          // blocks per side
constexpr float kBlock = 34.0f;     // block pitch [units: world units]
constexpr float kRoad = 8.0f;       // road width
// Half the side of the town: 7 x 34 / 2 = 119.
constexpr float kHalf = kBlocks * kBlock * 0.5f;

// A random ground point in the block's area between the roads, kept `margin` from its edge. The
// area reaches 13 from the centre, so a margin of 2 allows 11 each way; the margin must stay below
// 13.
Vector3 InBlock(bt::Random& r, Vector3 center, float margin) {
  float half = (kBlock - kRoad) * 0.5f - margin;
  return {center.x + r.Range(-half, half), 0.0f, center.z + r.Range(-half, half)};
}

void Roads(bt::Scene& scene, const Palette& p) {
  // Seven blocks need eight roads each way, counting both outer edges.
  for (int i = 0; i <= kBlocks; ++i) {
    float line = -kHalf + static_cast<float>(i) * kBlock;
    // The extra road width in the length fills the corners where the outermost roads meet. Layers
    // are stacked to avoid flicker: block ground tops out at 0.02, roads at 0.04 and stripes at
    // 0.06.
    Decoration(scene, p.road, {line, 0.02f, 0}, {kRoad, 0.04f, kHalf * 2 + kRoad});
    Decoration(scene, p.road, {0, 0.02f, line}, {kHalf * 2 + kRoad, 0.04f, kRoad});
    // Dashes 2.5 long, one every 6 units.
    for (float s = -kHalf; s < kHalf; s += 6.0f) {
      Decoration(scene, p.stripe, {line, 0.05f, s + 1.5f}, {0.3f, 0.02f, 2.5f});
      Decoration(scene, p.stripe, {s + 1.5f, 0.05f, line}, {2.5f, 0.02f, 0.3f});
    }
  }
}

void People(bt::Scene& scene, const Palette& p, bt::Random& r, Vector3 center, int count) {
  for (int i = 0; i < count; ++i) Human(scene, p, r, InBlock(r, center, 0.5f));
}

// One block of town: what it holds depends on how far it lies from the middle, so the
// saucer meets small things first and the big buildings stand further out.
void Block(bt::Scene& scene, const Palette& p, bt::Random& r, int bx, int bz) {
  // Centre of the block; block 3 of 0 to 6 lies at 0 and block 0 at -102.
  Vector3 c{-kHalf + (static_cast<float>(bx) + 0.5f) * kBlock, 0, -kHalf + (static_cast<float>(bz) + 0.5f) * kBlock};
  // Counts square rings around the middle block: 0 there, 3 along the edge of the town.
  int ring = std::max(std::abs(bx - kBlocks / 2), std::abs(bz - kBlocks / 2));
  // The middle block is always a park; elsewhere the four kinds are equally likely.
  int kind = ring == 0 ? 0 : r.Range(0, 4);
  const auto& ground = kind == 0 ? p.grass : kind == 1 ? p.lawn : p.pavement;
  Decoration(scene, ground, {c.x, 0.01f, c.z}, {kBlock - kRoad, 0.02f, kBlock - kRoad});
  switch (kind) {
    case 0:  // a park: trees, people, gems
      for (int i = 0; i < 7; ++i) Tree(scene, p, r, InBlock(r, c, 2.0f));
      // The middle park, over which the player starts, gets more than twice the people of other
      // parks.
      People(scene, p, r, c, ring == 0 ? 24 : 10);
      for (int i = 0; i < 4; ++i) scene.Instantiate(BonusPickups::Gem(), InBlock(r, c, 1.0f), bt::Quaternion::Identity());
      break;
    case 1:  // houses with gardens
      // Larger houses appear only from the second ring outwards, and there for about half of the
      // draws. The wide margin keeps the walls off the roads.
      for (int i = 0; i < 3; ++i) House(scene, p, r, InBlock(r, c, 4.5f), ring >= 2 && r.Range(0, 2) ? 5 : 4);
      for (int i = 0; i < 4; ++i) Tree(scene, p, r, InBlock(r, c, 1.5f));
      People(scene, p, r, c, 6);
      break;
    case 2:  // a car park
      // Six cars from 9 left to 9 right of the centre, 3.6 apart, in two rows 8 apart.
      for (int i = 0; i < 6; ++i)
        Car(scene, p, r, {c.x - 9.0f + 3.6f * static_cast<float>(i), 0, c.z + (i % 2 ? 4.0f : -4.0f)}, 0.0f);
      People(scene, p, r, c, 6);
      if (r.Range(0, 2)) scene.Instantiate(BonusPickups::Gem(), InBlock(r, c, 1.0f), bt::Quaternion::Identity());
      break;
    default:  // downtown: one building of the block's mass, people around it
      // Mass grows with the ring: 6 in ring 1, 7 in ring 2 and 8 in ring 3.
      Building(scene, p, r, c, std::min(6 + ring - 1, 8));
      for (int i = 0; i < 2; ++i) Tree(scene, p, r, InBlock(r, c, 1.5f));
      People(scene, p, r, c, 8);
      break;
  }
}

// Three cars for each line index, each placed on one of the two roads that share it, 1.8 off the
// centre line and turned along the road.
void StreetCars(bt::Scene& scene, const Palette& p, bt::Random& r) {
  for (int i = 0; i <= kBlocks; ++i) {
    float line = -kHalf + static_cast<float>(i) * kBlock;
    for (int k = 0; k < 3; ++k) {
      float along = r.Range(-kHalf, kHalf);
      if (r.Range(0, 2)) Car(scene, p, r, {line + 1.8f, 0, along}, 0.0f);
      else Car(scene, p, r, {along, 0, line - 1.8f}, 90.0f);
    }
  }
}

void Boosters(bt::Scene& scene, bt::Random& r) {
  // Listing a type twice is what makes two of it appear. Points keep 10 units away from the town's
  // edge.
  for (BonusType type : {BonusType::speed, BonusType::size, BonusType::speed, BonusType::size, BonusType::key}) {
    Vector3 at{r.Range(-kHalf + 10, kHalf - 10), 0, r.Range(-kHalf + 10, kHalf - 10)};
    scene.Instantiate(BonusPickups::Pickup(type), at, bt::Quaternion::Identity());
  }
}

void RespawnPoints(bt::Scene& scene) {
  for (Vector3 at : {Vector3{-60, 0, -60}, Vector3{60, 0, -60}, Vector3{-60, 0, 60}, Vector3{60, 0, 60},
                     Vector3{0, 0, 80}, Vector3{0, 0, -80}}) {
    bt::Entity* e = scene.CreateEntity("RespawnPoint");
    e->SetTag("Respawn");
    e->SetPosition(at);
    // A trigger reports overlaps without blocking, so saucers and items can pass through.
    auto* trigger = e->AddBehaviour<bt::SphereCollider>();
    trigger->SetRadius(6.0f);
    trigger->SetIsTrigger(true);
    e->AddBehaviour<RespawnPoint_Logic>();
  }
}

// Places the player over the middle and the rivals on a circle of radius 70 around it. `db` must
// not be null, which BuildGround checks; the catalogue may be null or empty, and then all rivals
// wear the default model.
void Saucers(bt::Scene& scene, const UFO_Database* db, StoreItemsDatabase* catalogue, bt::Random& r) {
  scene.Instantiate(UFO_Templates::PlayerSaucer(db, UFO_SkinModels::Default(), UFO_Templates::CollectAnoncerTemplate()),
                    {0, db->StartHight, 0}, bt::Quaternion::Identity());
  auto brain = [](bt::Entity& root) -> BotDecisionHandler* { return root.AddBehaviour<SliceBotBrain>(); };
  for (int i = 0; i < UFO_SliceScene::kBots; ++i) {
    // The half step keeps rivals off the +x axis: four of them would stand at 45, 135, 225 and 315
    // degrees.
    float a = (static_cast<float>(i) + 0.5f) * 2.0f * bt::kPi / UFO_SliceScene::kBots;
    bt::Template model = UFO_SkinModels::Default();
    if (catalogue && !catalogue->AllUFOList.empty()) model = catalogue->GetRandom(r)->Template;
    // A catalogue skin may carry only a name; its build function is then looked up here, as a
    // template without one cannot make a model.
    if (!model.build) model = UFO_SkinModels::Find(model.name);
    scene.Instantiate(UFO_Templates::BotSaucer(db, model, brain), {70.0f * std::cos(a), db->StartHight, 70.0f * std::sin(a)},
                      bt::Quaternion::Identity());
  }
}

// Runs on every load of the scene, so each round gets a new town from the engine's random numbers.
// It reads the manager afresh and stops before creating anything if the tuning is absent.
void BuildGround(bt::Scene& scene) {
  bt::Engine& engine = scene.GetEngine();
  GameManager* manager = GameManager::Instance();
  const UFO_Database* db = manager ? manager->UFO_Database.get() : nullptr;
  if (!db) {
    bt::Log::Error("test ground: no saucer tuning loaded; the scene stays empty");
    return;
  }
  auto& sky = engine.Service<bt::RenderSettings>();
  sky.GroundColor = Color::Hex(0x78a85a);
  sky.SunDirection = {0.35f, -1.0f, 0.55f};
  bt::Random& r = engine.GetRandom();

  // Its spawner finds the bots already placed.
  GameSceneSetup::AddRoundController(scene, *manager).AddBehaviour<SliceRound>();

  Palette palette;
  Roads(scene, palette);
  for (int bx = 0; bx < kBlocks; ++bx)
    for (int bz = 0; bz < kBlocks; ++bz) Block(scene, palette, r, bx, bz);
  StreetCars(scene, palette, r);
  Boosters(scene, r);
  RespawnPoints(scene);
  // Saucers come last, once the ground, the items and the respawn points are in place.
  Saucers(scene, db, manager->StoreItemsDatabase.get(), r);
}

}  // namespace

// ---- [boot] ----

namespace UFO_SliceScene {

// Data comes first because BuildGround reads it as soon as the scene loads, and the scene must be
// registered before it can be loaded by name. Managers, sound and camera are set up here and not
// in BuildGround, so later rounds do not repeat that work. False means that the tuning is absent
// or the load failed.
bool Boot(bt::Engine& engine) {
  bt::Scene& scene = engine.GetScene();
  if (!EnsureData(engine, GameSceneSetup::EnsureManagers(scene))) return false;
  GameSceneSetup::EnsureSoundAndCamera(scene, kFarClip);
  engine.Scenes().Register(kSceneName, BuildGround);
  return engine.Scenes().LoadSceneNow(kSceneName);
}

}  // namespace UFO_SliceScene
