#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using bt::Vector3;

// Writes "<own entity> enter|exit|hit <other entity>" for every report it gets.
class Journal : public bt::Behaviour {
 public:
  explicit Journal(std::vector<std::string>* lines) : m_lines(lines) {}
  void OnTriggerEnter(bt::Collider& other) override { Write("enter", other.GetEntity().Name()); }
  void OnTriggerExit(bt::Collider& other) override { Write("exit", other.GetEntity().Name()); }
  void OnCollisionEnter(const bt::Collision& c) override { Write("hit", c.GetEntity().Name()); }

 private:
  void Write(const char* what, const std::string& other) { m_lines->push_back(GetEntity().Name() + " " + what + " " + other); }
  std::vector<std::string>* m_lines;
};

class PhysicsReports : public ::testing::Test {
 protected:
  // A trigger volume with no body, as a respawn point is.
  bt::Entity* Zone(const std::string& name, Vector3 at) {
    bt::Entity* e = engine.GetScene().CreateEntity(name);
    e->SetPosition(at);
    auto* box = e->AddBehaviour<bt::BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    e->AddBehaviour<Journal>(&lines);
    return e;
  }
  // A flying saucer-like body: kinematic, collider on a child entity.
  bt::Entity* Saucer(const std::string& name, Vector3 at) {
    bt::Entity* root = engine.GetScene().CreateEntity(name);
    root->SetPosition(at);
    root->AddBehaviour<bt::Rigidbody>()->SetIsKinematic(true);
    root->AddBehaviour<Journal>(&lines);
    bt::Entity* body = engine.GetScene().CreateEntity(name + ".body", root);
    body->AddBehaviour<bt::SphereCollider>()->SetRadius(1);
    return root;
  }
  void Step(int frames = 1) { engine.RunFrames(frames, 0.02f); }
  std::vector<std::string> Take() {
    auto out = lines;
    lines.clear();
    return out;
  }
  std::vector<std::string> lines;  // outlives the engine: destroy reports write to it
  bt::Engine engine;
};

TEST_F(PhysicsReports, EnterAndExitReachBothSidesOnceEach) {
  Zone("zone", {0, 0, 0});
  bt::Entity* ufo = Saucer("ufo", {10, 0, 0});
  Step();
  EXPECT_TRUE(Take().empty());
  ufo->SetPosition({1, 0, 0});
  Step(5);
  // The body's entity hears of its child's collider; the other side is named by its collider.
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter ufo.body", "ufo enter zone"}));
  ufo->SetPosition({-10, 0, 0});
  Step(5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone exit ufo.body", "ufo exit zone"}));
}

TEST_F(PhysicsReports, DisableDeactivateAndDestroyLeaveWithOneExit) {
  struct Case {
    const char* name;
    void (*leave)(bt::Engine&, bt::Entity* ufo);
    std::vector<std::string> expected;  // the ufo's side hears it while its entity lives
  };
  const Case cases[] = {
      {"collider disabled",
       [](bt::Engine&, bt::Entity* ufo) { ufo->FindChild("ufo.body")->GetBehaviour<bt::SphereCollider>()->SetEnabled(false); },
       {"zone exit ufo.body", "ufo exit zone"}},
      {"entity deactivated", [](bt::Engine&, bt::Entity* ufo) { ufo->SetActive(false); }, {"zone exit ufo.body"}},
      {"entity destroyed", [](bt::Engine& e, bt::Entity* ufo) { e.GetScene().Destroy(ufo); }, {"zone exit ufo.body"}},
      {"collider destroyed",
       [](bt::Engine& e, bt::Entity* ufo) {
         e.GetScene().Destroy(ufo->FindChild("ufo.body")->GetBehaviour<bt::SphereCollider>());
       },
       {"zone exit ufo.body", "ufo exit zone"}},
      // The body's entity heard the enter through its child's collider: it hears the exit too.
      {"body disabled", [](bt::Engine&, bt::Entity* ufo) { ufo->GetBehaviour<bt::Rigidbody>()->SetEnabled(false); },
       {"zone exit ufo.body", "ufo exit zone"}},
      {"body destroyed",
       [](bt::Engine& e, bt::Entity* ufo) { e.GetScene().Destroy(ufo->GetBehaviour<bt::Rigidbody>()); },
       {"zone exit ufo.body", "ufo exit zone"}},
  };
  for (const auto& c : cases) {
    bt::Entity* zone = Zone("zone", {0, 0, 0});
    bt::Entity* ufo = Saucer("ufo", {0, 0, 0});
    Step();
    ASSERT_EQ(Take().size(), 2u) << c.name;
    c.leave(engine, ufo);
    bt::Ref<bt::Entity> ufoRef(ufo);
    Step(3);
    EXPECT_EQ(Take(), c.expected) << c.name;
    engine.GetScene().Destroy(zone);
    engine.GetScene().Destroy(ufoRef.Get());
    Step();
    EXPECT_TRUE(Take().empty()) << c.name << ": nothing more after both are gone";
  }
}

TEST_F(PhysicsReports, TriggerFlagChangeEndsTheOldContactKind) {
  bt::Entity* zone = Zone("zone", {0, 0, 0});
  Saucer("ufo", {0, 0, 0});
  Step();
  ASSERT_EQ(Take().size(), 2u);
  // The zone turns solid: a solid pair with a kinematic body and no simulated one reports nothing.
  zone->GetBehaviour<bt::BoxCollider>()->SetIsTrigger(false);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone exit ufo.body", "ufo exit zone"}));
  zone->GetBehaviour<bt::BoxCollider>()->SetIsTrigger(true);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter ufo.body", "ufo enter zone"}));
}

TEST_F(PhysicsReports, PairsWithoutBodyOrOfTheSameBodyOrIgnoredLayersStaySilent) {
  Zone("zone", {0, 0, 0});
  bt::Entity* post = engine.GetScene().CreateEntity("post");  // static solid, no body
  post->AddBehaviour<bt::SphereCollider>();
  post->AddBehaviour<Journal>(&lines);
  // A saucer whose own detection trigger overlaps its own body.
  bt::Entity* ufo = Saucer("ufo", {30, 0, 0});
  bt::Entity* detect = engine.GetScene().CreateEntity("ufo.detect", ufo);
  auto* sensor = detect->AddBehaviour<bt::SphereCollider>();
  sensor->SetRadius(5);
  sensor->SetIsTrigger(true);
  Step(3);
  EXPECT_TRUE(Take().empty());

  // Layers told not to meet do not report either.
  engine.Service<bt::PhysicsWorld>().SetLayerCollision(4, 0, false);
  ufo->FindChild("ufo.body")->SetLayer(4);
  ufo->SetPosition({0, 0, 0});
  Step(3);
  std::vector<std::string> got = Take();
  // Only the detection trigger (layer 0) meets the zone and the post.
  EXPECT_EQ(got, (std::vector<std::string>{"zone enter ufo.detect", "ufo enter zone", "post enter ufo.detect",
                                           "ufo enter post"}));
}

TEST_F(PhysicsReports, SimulatedBodyHittingAnotherReportsCollisionOnce) {
  bt::Entity* block = engine.GetScene().CreateEntity("block");
  block->SetPosition({0, 1, 0});
  block->AddBehaviour<bt::BoxCollider>()->SetSize({2, 2, 2});
  block->AddBehaviour<bt::Rigidbody>()->SetIsKinematic(true);
  block->AddBehaviour<Journal>(&lines);
  bt::Entity* human = engine.GetScene().CreateEntity("human");
  human->SetPosition({-5, 0.5f, 0});
  human->AddBehaviour<bt::SphereCollider>()->SetRadius(0.5f);
  auto* body = human->AddBehaviour<bt::Rigidbody>();
  body->SetGroundFriction(0);
  human->AddBehaviour<Journal>(&lines);
  body->SetVelocity({10, 0, 0});
  Step(25);  // bodies do not push each other: it goes through and out
  EXPECT_EQ(Take(), (std::vector<std::string>{"block hit human", "human hit block"}));
}

// Disables another collider from inside its enter report, or its exit report.
class Disabler : public bt::Behaviour {
 public:
  explicit Disabler(bt::Collider* target, bool onExit = false) : m_target(target), m_onExit(onExit) {}
  void OnTriggerEnter(bt::Collider&) override {
    if (!m_onExit) Disable();
  }
  void OnTriggerExit(bt::Collider&) override {
    if (m_onExit) Disable();
  }

 private:
  void Disable() {
    if (auto* t = m_target.Get()) t->SetEnabled(false);
  }
  bt::Ref<bt::Collider> m_target;
  bool m_onExit;
};

TEST_F(PhysicsReports, ColliderSwitchedOffFromAnExitReportLeavesItsOtherZoneOnce) {
  bt::Entity* near = Zone("near", {0, 0, 0});
  Zone("far", {3, 0, 0});
  bt::Entity* ufo = Saucer("ufo", {-1, 0, 0});      // in near only
  bt::Entity* other = Saucer("other", {1.5f, 0, 0});  // in near and far
  ufo->AddBehaviour<Disabler>(other->FindChild("other.body")->GetBehaviour<bt::SphereCollider>(), true);
  Step();
  ASSERT_EQ(Take().size(), 6u);
  // Switching the zone off ends its contacts; the ufo's exit switches the other body off, whose
  // own contact with the far zone then ends inside the zone's leaving.
  near->GetBehaviour<bt::BoxCollider>()->SetEnabled(false);
  Step();
  std::vector<std::string> heard = Take();
  // The other body's contact with the zone was still waiting for its exit when it went off.
  for (const char* line : {"near exit ufo.body", "ufo exit near", "near exit other.body", "other exit near",
                           "far exit other.body", "other exit far"})
    EXPECT_EQ(std::count(heard.begin(), heard.end(), line), 1) << line;
  EXPECT_EQ(heard.size(), 6u);
}

// Destroys an entity from inside its enter report.
class Destroyer : public bt::Behaviour {
 public:
  explicit Destroyer(bt::Entity* target) : m_target(target) {}
  void OnTriggerEnter(bt::Collider&) override { GetScene().Destroy(m_target.Get()); }

 private:
  bt::Ref<bt::Entity> m_target;
};

TEST_F(PhysicsReports, ColliderDestroyedByAReportEntersNoOtherZoneInThatStep) {
  bt::Entity* first = Zone("first", {0, 0, 0});
  Zone("second", {1, 0, 0});
  bt::Entity* ufo = Saucer("ufo", {0.5f, 0, 0});  // in both
  first->AddBehaviour<Destroyer>(ufo);
  Step(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"first enter ufo.body", "first exit ufo.body"}));
}

TEST_F(PhysicsReports, ColliderDisabledDuringAReportGetsNoEnterAfterItsExit) {
  bt::Entity* zone = Zone("zone", {0, 0, 0});
  bt::Entity* ufo = Saucer("ufo", {0, 0, 0});
  zone->AddBehaviour<Disabler>(ufo->FindChild("ufo.body")->GetBehaviour<bt::SphereCollider>());
  Step(3);
  // The zone heard the enter, then the exit when its handler switched the body off; the ufo's
  // side never entered, so it hears nothing.
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter ufo.body", "zone exit ufo.body"}));
}

}  // namespace
