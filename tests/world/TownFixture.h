// A small engine for the town's tests: the event hub (whose OnUpdate drives the movers) and a
// fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/core/Engine.h"

class TownTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  TownTest() : engine(7) { engine.GetScene().CreateEntity("Hub")->AddBehaviour<EventManager>(); }

  bt::Scene& Scene() { return engine.GetScene(); }
  bt::Entity* Make(const char* name, bt::Vector3 at = {}, bt::Entity* parent = nullptr) {
    bt::Entity* e = Scene().CreateEntity(name, parent);
    e->SetPosition(at);
    return e;
  }
  /// A path parent with waypoints at the given positions.
  bt::Entity* MakePath(std::initializer_list<bt::Vector3> points) {
    bt::Entity* path = Make("Path");
    for (bt::Vector3 p : points) Make("Waypoint", p, path);
    return path;
  }
  void Frames(int n, float dt = kFrame) { engine.RunFrames(n, dt); }

  bt::Engine engine;
};
