#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Misuse.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using bt::Engine;
using bt::Entity;

// Records every lifecycle call as "name:Call" into a shared journal.
class Recorder : public bt::Behaviour {
 public:
  Recorder(std::vector<std::string>* journal, std::string name) : m_journal(journal), m_name(std::move(name)) {
    RequestTicks(bt::kTickUpdate);
  }
  void OnCreate() override { Log("OnCreate"); }
  void OnEnable() override { Log("OnEnable"); }
  void OnStart() override { Log("OnStart"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) { m_journal->push_back(m_name + ":" + what); }
  std::vector<std::string>* m_journal;
  std::string m_name;
};

// Creates a child entity with a recorder during its first frame tick.
class Spawner : public bt::Behaviour {
 public:
  explicit Spawner(std::vector<std::string>* journal) : m_journal(journal) { RequestTicks(bt::kTickUpdate); }
  void Update() override {
    if (m_spawned) return;
    m_spawned = true;
    GetScene().CreateEntity("late")->AddBehaviour<Recorder>(m_journal, "late");
  }

 private:
  std::vector<std::string>* m_journal;
  bool m_spawned = false;
};

// Makes a recorded entity from its OnDestroy, and looks the recorders up from there.
class SpawnsOnDestroy : public bt::Behaviour {
 public:
  SpawnsOnDestroy(std::vector<std::string>* journal, int* foundRecorders) : m_journal(journal), m_found(foundRecorders) {}
  void OnDestroy() override {
    *m_found = static_cast<int>(GetEngine().GetScene().FindObjectsOfType<Recorder>().size());
    GetScene().CreateEntity("leftover")->AddBehaviour<Recorder>(m_journal, "leftover");
  }

 private:
  std::vector<std::string>* m_journal;
  int* m_found;
};

const std::vector<std::string> kWholeLifecycle{"leftover:OnCreate", "leftover:OnEnable", "leftover:OnDisable",
                                               "leftover:OnDestroy"};

TEST(Lifecycle, WhatOnDestroyMakesWhileTheSceneIsReplacedGoesWithIt) {
  std::vector<std::string> j;
  int found = -1;
  Engine engine;
  engine.Scenes().Register("town", [&](bt::Scene& s) {
    s.CreateEntity("a")->AddBehaviour<Recorder>(&j, "a");
    s.CreateEntity("spawner")->AddBehaviour<SpawnsOnDestroy>(&j, &found);
  });
  engine.Scenes().Register("menu", [](bt::Scene&) {});
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("town"));
  j.clear();
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("menu"));
  EXPECT_EQ(engine.GetScene().Find("leftover"), nullptr);
  EXPECT_EQ(engine.GetScene().EntityCount(), 0u);
  j.erase(std::remove_if(j.begin(), j.end(), [](const std::string& line) { return line.rfind("a:", 0) == 0; }),
          j.end());
  EXPECT_EQ(j, kWholeLifecycle);
  EXPECT_EQ(found, 0) << "what is being destroyed is not found";
}

TEST(Lifecycle, WhatOnDestroyMakesDuringEngineTeardownGetsItsWholeLifecycle) {
  std::vector<std::string> j;
  int found = -1;
  {
    Engine engine;
    engine.GetScene().CreateEntity("a")->AddBehaviour<Recorder>(&j, "a");
    engine.GetScene().CreateEntity("spawner")->AddBehaviour<SpawnsOnDestroy>(&j, &found);
    j.clear();
  }
  j.erase(std::remove_if(j.begin(), j.end(), [](const std::string& line) { return line.rfind("a:", 0) == 0; }),
          j.end());
  EXPECT_EQ(j, kWholeLifecycle);
  EXPECT_EQ(found, 0) << "the scene answers lookups while it is torn down, with none";
}

// Each one makes the next from its OnDestroy: clearing gives up with a misuse line, not a hang.
class EndlessHeir : public bt::Behaviour {
 public:
  explicit EndlessHeir(int* made) : m_made(made) {}
  void OnDestroy() override {
    ++*m_made;
    GetScene().CreateEntity("heir")->AddBehaviour<EndlessHeir>(m_made);
  }

 private:
  int* m_made;
};

TEST(Lifecycle, ClearingThatNeverEmptiesStopsWithAMisuseLine) {
  std::vector<std::string> misuse;
  bt::ScopedMisuseHandler handler([&misuse](const std::string& what) { misuse.push_back(what); });
  int made = 0;
  Engine engine;
  engine.Scenes().Register("menu", [](bt::Scene&) {});
  engine.GetScene().CreateEntity("first")->AddBehaviour<EndlessHeir>(&made);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("menu"));
  ASSERT_EQ(misuse.size(), 1u);
  EXPECT_NE(misuse[0].find("still being made"), std::string::npos) << misuse[0];
  EXPECT_GT(made, 1);
}

// A frame time that is no duration counts as none: time neither stops for good nor runs back.
TEST(Lifecycle, FramesOfNoDurationCountNoTime) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), -1.0f, std::numeric_limits<float>::infinity()}) {
    Engine engine;
    int calls = 0;
    engine.Routines().Invoke(nullptr, "later", 0.1f, [&calls] { ++calls; });
    engine.RunFrames(2, 0.02f);
    engine.Frame(bad);
    EXPECT_NEAR(engine.GetTime().SinceStart(), 0.04, 1e-6) << bad;
    EXPECT_NEAR(engine.GetTime().RealSinceStart(), 0.04, 1e-6) << bad;
    engine.RunFrames(4, 0.02f);
    EXPECT_EQ(calls, 1) << bad << ": countdowns still end";
    EXPECT_NEAR(engine.GetTime().FixedSinceStart(), 0.12, 1e-6) << bad << ": physics still steps";
  }
}

TEST(Lifecycle, OrderFromCreationToDestroy) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  Entity* e = engine.GetScene().CreateEntity("a");
  e->AddBehaviour<Recorder>(&j, "a");
  EXPECT_EQ(j, (std::vector<std::string>{"a:OnCreate", "a:OnEnable"}));
  engine.Frame(0.016f);
  engine.Frame(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"a:OnCreate", "a:OnEnable", "a:OnStart", "a:Update", "a:Update"}));
  j.clear();
  engine.GetScene().Destroy(e);
  EXPECT_TRUE(j.empty()) << "destroy is deferred to the end of the frame";
  engine.Frame(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST(Lifecycle, ObjectCreatedDuringFrameStartsBeforeItsFirstTick) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  engine.GetScene().CreateEntity("spawner")->AddBehaviour<Spawner>(&j);
  engine.Frame(0.016f);  // spawner creates "late" during the frame tick
  EXPECT_EQ(j, (std::vector<std::string>{"late:OnCreate", "late:OnEnable"}));
  engine.Frame(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"late:OnCreate", "late:OnEnable", "late:OnStart", "late:Update"}));
}

TEST(Lifecycle, ReEnabledBehaviourStartsOnlyOnce) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  auto* r = engine.GetScene().CreateEntity("a")->AddBehaviour<Recorder>(&j, "a");
  engine.Frame(0.016f);
  r->SetEnabled(false);
  engine.Frame(0.016f);
  r->SetEnabled(true);
  engine.Frame(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"a:OnCreate", "a:OnEnable", "a:OnStart", "a:Update", "a:OnDisable",
                                         "a:OnEnable", "a:Update"}));
}

TEST(Lifecycle, DeactivatingParentReachesChildren) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  Entity* parent = engine.GetScene().CreateEntity("p");
  Entity* child = engine.GetScene().CreateEntity("c", parent);
  child->AddBehaviour<Recorder>(&j, "c");
  engine.Frame(0.016f);
  j.clear();
  parent->SetActive(false);
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  engine.Frame(0.016f);
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST(Lifecycle, BehaviourOnInactiveEntityIsCreatedWhenFirstActivated) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  Entity* e = engine.GetScene().CreateEntity("a");
  e->SetActive(false);
  e->AddBehaviour<Recorder>(&j, "a");
  engine.Frame(0.016f);
  EXPECT_TRUE(j.empty());
  e->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"a:OnCreate", "a:OnEnable"}));
}

TEST(Lifecycle, TemplateRunsLifecycleAfterBuild) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  // A behaviour that looks up its sibling at creation: it must find it though it was added later.
  struct Looker : bt::Behaviour {
    bool foundSibling = false;
    void OnCreate() override { foundSibling = GetEntity().GetBehaviour<Recorder>() != nullptr; }
  };
  Looker* looker = nullptr;
  bt::Template tmpl{"thing", [&](Entity& root) {
                      looker = root.AddBehaviour<Looker>();
                      root.AddBehaviour<Recorder>(&j, "r");
                    }};
  Entity* e = engine.GetScene().Instantiate(tmpl, {1, 2, 3}, bt::Quaternion::Identity());
  EXPECT_TRUE(looker->foundSibling);
  EXPECT_EQ(e->Position(), (bt::Vector3{1, 2, 3}));
  EXPECT_EQ(e->Name(), "thing");
}

TEST(WeakRef, ReadsAsNoneFromTheMomentOfDestroy) {
  Engine engine;
  Entity* e = engine.GetScene().CreateEntity("a");
  Entity* child = engine.GetScene().CreateEntity("child", e);
  auto* r = child->AddBehaviour<bt::Behaviour>();
  bt::Ref<Entity> ref(e);
  bt::Ref<bt::Behaviour> behaviourRef(r);
  EXPECT_EQ(ref.Get(), e);
  engine.GetScene().Destroy(e);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(behaviourRef.Get(), nullptr) << "children's behaviours go with the entity";
  EXPECT_EQ(ref.ToString(), "null");
  engine.Frame(0.016f);
  EXPECT_EQ(engine.GetScene().EntityCount(), 0u);
  EXPECT_FALSE(ref);
}

TEST(WeakRef, DestroyingOneBehaviourKeepsTheEntity) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  Entity* e = engine.GetScene().CreateEntity("a");
  auto* r = e->AddBehaviour<Recorder>(&j, "a");
  engine.GetScene().Destroy(r);
  engine.Frame(0.016f);
  EXPECT_EQ(e->GetBehaviour<Recorder>(), nullptr);
  EXPECT_TRUE(e->IsAlive());
  EXPECT_EQ(j.back(), "a:OnDestroy");
}

// Leaves a spark behind under its own entity when destroyed, as an effect parented to the dying object.
class SparksOnDestroy : public bt::Behaviour {
 public:
  explicit SparksOnDestroy(std::vector<std::string>* journal) : m_journal(journal) {}
  void OnDestroy() override {
    GetScene().CreateEntity("spark", &GetEntity())->AddBehaviour<Recorder>(m_journal, "spark");
  }

 private:
  std::vector<std::string>* m_journal;
};

// Collects the engine's misuse reports instead of stopping a debug build.
struct MisuseLog {
  std::vector<std::string> reports;
  bt::ScopedMisuseHandler handler{[this](const std::string& what) { reports.push_back(what); }};
};

TEST(WeakRef, WhatJoinsAnEntityBeingDestroyedGoesWithIt) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  bt::Scene& scene = engine.GetScene();
  MisuseLog misuse;
  // A child made from OnDestroy, and one moved under a dying parent, go with the parent.
  Entity* dying = scene.CreateEntity("dying");
  dying->AddBehaviour<SparksOnDestroy>(&j);
  Entity* moved = scene.CreateEntity("moved");
  bt::Ref<Recorder> movedRecorder(moved->AddBehaviour<Recorder>(&j, "moved"));
  scene.Destroy(dying);
  moved->SetParent(dying);
  EXPECT_FALSE(movedRecorder);
  j.clear();
  engine.RunFrames(3, 0.016f);
  EXPECT_EQ(scene.EntityCount(), 0u);
  EXPECT_EQ(j, (std::vector<std::string>{"moved:OnDisable", "moved:OnDestroy"}))
      << "nothing added to a dying entity is created, started or ticked";
  EXPECT_EQ(misuse.reports.size(), 1u) << "the spark's behaviour is refused";
}

// Destroys another entity when its routine is ended, as an effect tied to a running routine.
class DestroysWhenItsRoutineEnds : public bt::Behaviour {
 public:
  explicit DestroysWhenItsRoutineEnds(Entity* other) : m_other(other) {}
  void OnStart() override { StartRoutine(Hold()); }

 private:
  struct Guard {
    bt::Ref<Entity> other;
    ~Guard() {
      if (Entity* e = other.Get()) e->GetScene().Destroy(e);
    }
  };
  bt::Routine Hold() {
    Guard guard{m_other};
    for (;;) co_await bt::WaitFrame{};
  }
  bt::Ref<Entity> m_other;
};

TEST(WeakRef, DestroyAskedForWhileAnotherSubtreeIsMarkedTakesBothWhole) {
  Engine engine;
  bt::Scene& scene = engine.GetScene();
  // The walk over `root` ends the routine on `second` while `first` still waits its turn.
  Entity* other = scene.CreateEntity("other");
  bt::Ref<Entity> otherChild(scene.CreateEntity("otherChild", other));
  Entity* root = scene.CreateEntity("root");
  bt::Ref<Entity> first(scene.CreateEntity("first", root));
  bt::Ref<Entity> firstChild(scene.CreateEntity("firstChild", first.Get()));
  Entity* second = scene.CreateEntity("second", root);
  second->AddBehaviour<DestroysWhenItsRoutineEnds>(other);
  engine.RunFrames(2, 0.016f);
  scene.Destroy(root);
  EXPECT_FALSE(first);
  EXPECT_FALSE(firstChild);
  EXPECT_FALSE(otherChild);
  engine.RunFrames(1, 0.016f);
  EXPECT_EQ(scene.EntityCount(), 0u);
}

// Asks for a behaviour on its own entity from its OnDestroy, as an effect left behind.
class GreedyOnDestroy : public bt::Behaviour {
 public:
  explicit GreedyOnDestroy(std::vector<std::string>* journal) : m_journal(journal) {}
  void OnDestroy() override {
    bt::Behaviour* added = GetEntity().AddBehaviour<Recorder>(m_journal, "added");
    m_journal->push_back(added ? "added" : "refused");
  }

 private:
  std::vector<std::string>* m_journal;
};

class AsksForTicks : public bt::Behaviour {
 public:
  explicit AsksForTicks(std::vector<std::string>* journal) : m_journal(journal) {}
  void Ask() { RequestTicks(bt::kTickUpdate | bt::kTickLateUpdate); }
  void Update() override { m_journal->push_back("asker:Update"); }

 private:
  std::vector<std::string>* m_journal;
};

TEST(DestroyQueued, RefusesNewParentBehaviourAndTicks) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  bt::Scene& scene = engine.GetScene();
  MisuseLog misuse;

  // A child taken out of its dying parent would escape the destroy: it stays and goes with it.
  Entity* parent = scene.CreateEntity("parent");
  Entity* child = scene.CreateEntity("child", parent);
  child->AddBehaviour<Recorder>(&j, "child");
  child->AddBehaviour<bt::SphereCollider>()->SetRadius(1.0f);
  // A behaviour added to a dying entity is not kept; one added from OnDestroy neither (the
  // destroy pass walks the list it would grow).
  Entity* late = scene.CreateEntity("late");
  late->AddBehaviour<GreedyOnDestroy>(&j);
  // A destroyed behaviour asking for ticks would stay on a tick list after it is freed.
  auto* asker = scene.CreateEntity("asker")->AddBehaviour<AsksForTicks>(&j);
  engine.Frame(0.016f);
  j.clear();

  scene.Destroy(parent);
  child->SetParent(nullptr);
  scene.Destroy(late);
  EXPECT_EQ(late->AddBehaviour<Recorder>(&j, "late"), nullptr);
  scene.Destroy(asker);
  asker->Ask();
  EXPECT_EQ(child->Parent(), parent);
  engine.RunFrames(3, 0.016f);

  EXPECT_EQ(misuse.reports.size(), 4u) << "SetParent, AddBehaviour, RequestTicks, and OnDestroy's AddBehaviour";
  EXPECT_EQ(j, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy", "refused"}));
  EXPECT_EQ(scene.EntityCount(), 1u) << "only the entity of the destroyed behaviour stays";
  auto& physics = engine.Service<bt::PhysicsWorld>();
  EXPECT_EQ(physics.ColliderCount(), 0u);
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 5.0f).empty());
}

// Switches its own entity off as soon as it is enabled, as a pooled object that parks itself.
class ParksItself : public bt::Behaviour {
 public:
  void OnEnable() override { GetEntity().SetActive(false); }
};

TEST(Activation, EntitySwitchedOffFromOnEnableLeavesItsChildrenOff) {
  std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
  Engine engine;
  Entity* pooled = engine.GetScene().CreateEntity("pooled");
  pooled->SetActive(false);
  pooled->AddBehaviour<ParksItself>();
  Entity* child = engine.GetScene().CreateEntity("child", pooled);
  child->AddBehaviour<Recorder>(&j, "child");
  pooled->SetActive(true);
  EXPECT_FALSE(pooled->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  engine.Frame(0.016f);
  EXPECT_TRUE(j.empty()) << "the child never came to life under an inactive parent";
}

// Switches another behaviour off and on again in its frame tick, as a panel that refreshes a widget.
class Toggler : public bt::Behaviour {
 public:
  Toggler() { RequestTicks(bt::kTickUpdate); }
  void Update() override {
    target->SetEnabled(false);
    target->SetEnabled(true);
  }
  bt::Behaviour* target = nullptr;
};

TEST(Activation, BehaviourToggledDuringTheTickPassTicksOncePerFrame) {
  for (bool togglerFirst : {true, false}) {
    std::vector<std::string> j;  // outlives the engine: OnDestroy writes to it
    Engine engine;
    Entity* e = engine.GetScene().CreateEntity("e");
    Entity* holder = engine.GetScene().CreateEntity("holder");
    Recorder* target = nullptr;
    if (!togglerFirst) target = e->AddBehaviour<Recorder>(&j, "t");
    auto* toggler = holder->AddBehaviour<Toggler>();
    if (togglerFirst) target = e->AddBehaviour<Recorder>(&j, "t");
    toggler->target = target;
    engine.RunFrames(3, 0.016f);
    EXPECT_EQ(std::count(j.begin(), j.end(), "t:Update"), 3) << (togglerFirst ? "toggler first" : "toggler after");
  }
}

TEST(WeakRef, DelayedDestroyWaitsScaledSeconds) {
  Engine engine;
  Entity* e = engine.GetScene().CreateEntity("a");
  bt::Ref<Entity> ref(e);
  engine.GetScene().Destroy(e, 0.5f);
  engine.RunFrames(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(ref);
  engine.RunFrames(6, 0.02f);
  EXPECT_FALSE(ref);
}

TEST(Transform, ReparentKeepsOrDropsWorldPose) {
  Engine engine;
  Entity* parent = engine.GetScene().CreateEntity("p");
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(bt::Quaternion::Euler(0, 90, 0));
  Entity* child = engine.GetScene().CreateEntity("c");
  child->SetPosition({10, 0, 5});
  child->SetParent(parent, true);
  EXPECT_NEAR(child->Position().z, 5.0f, 1e-4f);
  EXPECT_NEAR(child->LocalPosition().x, -5.0f, 1e-4f) << "+z of the world is -x of a parent turned 90 degrees";
  Entity* other = engine.GetScene().CreateEntity("o");
  other->SetPosition({1, 0, 0});
  other->SetParent(parent, false);
  EXPECT_NEAR(other->Position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(other->Position().z, -1.0f, 1e-4f);
}

TEST(Lookups, ByTagTypeAncestorAndDescendant) {
  Engine engine;
  struct Marker : bt::Behaviour {};
  Entity* root = engine.GetScene().CreateEntity("root");
  Entity* mid = engine.GetScene().CreateEntity("mid", root);
  Entity* leaf = engine.GetScene().CreateEntity("leaf", mid);
  root->AddBehaviour<Marker>();
  leaf->SetTag("Player");
  EXPECT_EQ(leaf->GetBehaviourInParent<Marker>(), root->GetBehaviour<Marker>());
  auto* leafMarker = leaf->AddBehaviour<Marker>();
  EXPECT_EQ(root->GetBehavioursInChildren<Marker>().size(), 2u);
  EXPECT_EQ(engine.GetScene().FindWithTag("Player"), leaf);
  EXPECT_EQ(engine.GetScene().FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(root->FindChild("mid/leaf"), leaf);
  mid->SetActive(false);
  EXPECT_EQ(engine.GetScene().FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(root->GetBehavioursInChildren<Marker>(true).back(), leafMarker);
}

}  // namespace
