/*
 * Checks that behaviours are told when their entity enters or leaves the camera's view, and that
 * the frustum used for this agrees with the camera's own test. Small listener behaviours ask for
 * reports and write them into a list owned by the test, which then compares the whole list, so a
 * repeated or missing report fails as well. Frames drive the reports; the frustum test needs none
 * and calls the two checks directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Visibility.h"

namespace {

using bt::Vector3;

class SeenJournal : public bt::Behaviour {
 public:
  // Asks on construction, so the entity counts as listening before its first frame, even when its
  // renderer is added later.
  explicit SeenJournal(std::vector<std::string>* lines) : m_lines(lines) { RequestVisibilityReports(); }
  void OnBecameVisible() override { m_lines->push_back("visible"); }
  void OnBecameInvisible() override { m_lines->push_back("invisible"); }

 private:
  std::vector<std::string>* m_lines;
};

TEST(Visibility, FlipsWhenAnObjectLeavesAndReentersTheView) {
  // Declared before the engine and so destroyed after it: behaviours in the scene hold a pointer
  // to this list.
  std::vector<std::string> lines;
  bt::Engine engine;
  engine.Service<bt::PhysicsWorld>();  // brings the pass, as in the game
  bt::Entity* cam = engine.GetScene().CreateEntity("camera");
  cam->SetTag("MainCamera");
  cam->AddBehaviour<bt::Camera>();
  bt::Entity* item = engine.GetScene().CreateEntity("item");
  item->SetPosition({0, 0, 20});
  item->AddBehaviour<SeenJournal>(&lines);
  auto* renderer = item->AddBehaviour<bt::Renderer>();
  engine.Frame(0.02f);
  EXPECT_EQ(lines, (std::vector<std::string>{"visible"}));
  EXPECT_TRUE(renderer->IsVisible());
  item->SetPosition({0, 0, -20});  // behind the camera
  // Three frames out of view but a single "invisible": reports come on a change, not once per
  // frame.
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(lines, (std::vector<std::string>{"visible", "invisible"}));
  item->SetPosition({0, 0, 20});
  engine.Frame(0.02f);
  cam->SetActive(false);  // no camera left: nothing is seen
  engine.Frame(0.02f);
  EXPECT_EQ(lines, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

// Grows its entity's behaviour list from inside the report, as a pickup that arms itself when seen.
class GrowsWhenSeen : public bt::Behaviour {
 public:
  explicit GrowsWhenSeen(std::vector<std::string>* lines) : m_lines(lines) { RequestVisibilityReports(); }
  void OnBecameVisible() override {
    // Each added listener would write its own "visible" if the report reached it, so the list
    // shows exactly who was told.
    for (int i = 0; i < 16; ++i) GetEntity().AddBehaviour<SeenJournal>(m_lines);
  }

 private:
  std::vector<std::string>* m_lines;
};

TEST(Visibility, AReportThatAddsBehavioursReachesOnlyThoseThatWereThere) {
  std::vector<std::string> lines;
  bt::Engine engine;
  engine.Service<bt::PhysicsWorld>();
  // This camera has no tag, unlike the one in the first test, and the item is still seen through
  // it.
  engine.GetScene().CreateEntity("camera")->AddBehaviour<bt::Camera>();
  bt::Entity* item = engine.GetScene().CreateEntity("item");
  item->SetPosition({0, 0, 20});
  item->AddBehaviour<GrowsWhenSeen>(&lines);
  // Added after the growing behaviour, so a pass that walks the list in order still has this one
  // ahead of it when the list grows, and must not lose it.
  item->AddBehaviour<SeenJournal>(&lines);
  item->AddBehaviour<bt::Renderer>();
  engine.Frame(0.02f);
  EXPECT_EQ(lines, (std::vector<std::string>{"visible"}));
  // The three behaviours added above plus the 16 added during the report. They exist, yet only the
  // earlier journal wrote a line.
  EXPECT_EQ(item->Behaviours().size(), 19u);
}

// Asks for the reports once started, after its entity's renderer is in place.
class LateListener : public bt::Behaviour {
 public:
  explicit LateListener(std::vector<std::string>* lines) : m_lines(lines) {}
  void OnStart() override { RequestVisibilityReports(); }
  void OnBecameVisible() override { m_lines->push_back("visible"); }

 private:
  std::vector<std::string>* m_lines;
};

TEST(Visibility, OnlyEntitiesThatAskAreReportedAskingLateIncluded) {
  std::vector<std::string> lines;
  bt::Engine engine;
  engine.Service<bt::PhysicsWorld>();
  engine.GetScene().CreateEntity("camera")->AddBehaviour<bt::Camera>();
  bt::Entity* late = engine.GetScene().CreateEntity("late");
  late->SetPosition({0, 0, 20});
  late->AddBehaviour<bt::Renderer>();
  late->AddBehaviour<LateListener>(&lines);
  bt::Entity* quiet = engine.GetScene().CreateEntity("quiet");
  quiet->SetPosition({0, 0, 20});
  auto* quietRenderer = quiet->AddBehaviour<bt::Renderer>();
  // Two frames leave a complete pass after OnStart has asked, whichever of the two comes first
  // within a frame.
  engine.RunFrames(2, 0.02f);
  EXPECT_EQ(lines, (std::vector<std::string>{"visible"}));
  // It stands in the same spot as the reported one, but nothing on its entity asked for reports,
  // so its flag is never raised. A false flag alone does not mean out of view.
  EXPECT_FALSE(quietRenderer->IsVisible());
}

TEST(Visibility, FrustumTestAgreesWithTheCamera) {
  bt::Engine engine;
  bt::Entity* cam = engine.GetScene().CreateEntity("camera");
  cam->SetPosition({5, 30, -20});
  cam->SetRotation(bt::Quaternion::Euler(50, 10, 0));
  auto* camera = cam->AddBehaviour<bt::Camera>();
  // Taken once and used for the whole grid, which holds only while the camera stands still.
  bt::Visibility::Frustum f = bt::Visibility::FrustumOf(*camera);
  int seen = 0, unseen = 0;
  // A grid of 21 by 31 boxes around a raised, tilted and turned camera, so boxes fall on both
  // sides of its planes.
  for (int x = -200; x <= 200; x += 20)
    for (int z = -200; z <= 400; z += 20) {
      bt::Bounds b{{static_cast<float>(x), 0, static_cast<float>(z)}, {3, 5, 2}};
      bool expected = camera->IsVisible(b);
      EXPECT_EQ(f.Sees(b), expected) << x << "," << z;
      (expected ? seen : unseen) += 1;
    }
  // Without these two counts the comparison could pass on a grid that was wholly in view or wholly
  // out of it.
  EXPECT_GT(seen, 10);
  EXPECT_GT(unseen, 10);
}

}  // namespace
