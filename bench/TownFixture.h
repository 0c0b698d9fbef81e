// The town every physics and navigation figure is measured on: 5 x 5 tiles of 72 x 72 units,
// 16 box buildings per tile (4 x 4 lots of 18 units, footprints 6-14, heights 6-20) with
// kinematic bodies as the game's buildings have, a flat ground box, and 10,000 small static
// colliders (spheres, capsules and boxes of 0.3-1 units) scattered over it.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace bench {

constexpr float kTileSize = 72.0f;
constexpr int kBuildingLayer = 1;
constexpr int kSmallLayer = 2;

// The constructor does all the building. Sizes and places come from one shared random sequence, so
// an added or reordered draw shifts everything placed after it and makes figures hard to compare
// with earlier ones.
struct TownFixture {
  explicit TownFixture(int tiles = 25, int smallColliders = 10000) : engine(7) {
    bt::Scene& scene = engine.GetScene();
    bt::Random& random = engine.GetRandom();
    root = scene.CreateEntity("town");
    // Finds the smallest square grid that holds the tiles: 25 gives 5, 26 gives 6. Starting at 1
    // keeps the divisions by side below valid.
    int side = 1;
    while (side * side < tiles) ++side;
    extent = side * kTileSize;
    bt::Entity* ground = scene.CreateEntity("ground", root);
    // The box is 1 unit thick and centred at -0.5, which puts its top at y = 0, where the
    // buildings stand.
    ground->SetPosition({extent * 0.5f, -0.5f, extent * 0.5f});
    ground->AddBehaviour<bt::BoxCollider>()->SetSize({extent, 1.0f, extent});
    for (int t = 0; t < tiles; ++t) {
      // Tiles fill along z first: with side 5, tile 7 is column 1, row 2, and starts at (72, 144).
      float tx = (t / side) * kTileSize, tz = (t % side) * kTileSize;
      for (int lot = 0; lot < 16; ++lot) {
        float w = random.Range(6.0f, 14.0f), d = random.Range(6.0f, 14.0f), h = random.Range(6.0f, 20.0f);
        // Lot 6 has its centre at (27, 45) within its tile. Footprints of at most 14 on lots of 18
        // leave at least 4 units of street between neighbours.
        float cx = tx + 9.0f + 18.0f * (lot / 4), cz = tz + 9.0f + 18.0f * (lot % 4);
        bt::Entity* b = scene.CreateEntity("building", root);
        b->SetLayer(kBuildingLayer);
        b->SetPosition({cx, h * 0.5f, cz});
        b->AddBehaviour<bt::BoxCollider>()->SetSize({w, h, d});
        b->AddBehaviour<bt::Rigidbody>()->SetIsKinematic(true);
        buildings.push_back(b);
      }
    }
    for (int i = 0; i < smallColliders; ++i) {
      bt::Entity* e = scene.CreateEntity("small", root);
      e->SetLayer(kSmallLayer);
      float size = random.Range(0.3f, 1.0f);
      // The centre height equals size, so a sphere of that radius, or a box twice as high, just
      // touches the ground.
      e->SetPosition({random.Range(0.0f, extent), size, random.Range(0.0f, extent)});
      switch (i % 3) {
        case 0: e->AddBehaviour<bt::SphereCollider>()->SetRadius(size); break;
        case 1: {
          auto* c = e->AddBehaviour<bt::CapsuleCollider>();
          c->SetRadius(size * 0.5f);
          c->SetHeight(size * 2.0f);
          break;
        }
        default: e->AddBehaviour<bt::BoxCollider>()->SetSize({size, size * 2.0f, size}); break;
      }
    }
    surface = root->AddBehaviour<bt::NavMeshSurface>();
    // Just the building layer is named, which keeps the small colliders from counting as
    // obstacles.
    surface->SetObstacleLayers(bt::LayerMask::Of(kBuildingLayer));
    // Runs the first frame here, so its work falls outside the benchmarks' timed loops.
    engine.Frame(0.02f);
  }

  bt::PhysicsWorld& Physics() { return engine.Service<bt::PhysicsWorld>(); }

  // Declared first and therefore destroyed last. The pointers below refer to objects in its scene
  // and are not deleted by the fixture.
  bt::Engine engine;
  bt::Entity* root = nullptr;
  bt::NavMeshSurface* surface = nullptr;
  std::vector<bt::Entity*> buildings;
  float extent = 0.0f;
};

}  // namespace bench
