/*
 * Checks the physics world's spatial queries against a brute-force pass over the same colliders.
 * One scene of 300 random shapes goes through three rounds of far moves, small nudges and layer
 * changes, with engine frames in between so the world takes them in. Each round then fires 100
 * random capsule overlaps and rays, and the expected answers come from ShapeMath applied to
 * freshly computed world shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using bt::Vector3;

// The grid must find exactly what testing every collider finds, whatever sizes, cells crossed
// and moves: a scene of mixed shapes, some larger than a cell, some moved between queries
// (far, or nudged a little, which may stay inside the footprint the grid keeps), some moved to
// another layer where they stand.
TEST(BroadPhaseAgreement, QueriesMatchTestingEveryCollider) {
  bt::Engine engine(11);
  bt::Random& random = engine.GetRandom();
  auto& physics = engine.Service<bt::PhysicsWorld>();
  std::vector<bt::Collider*> all;
  for (int i = 0; i < 300; ++i) {
    bt::Entity* e = engine.GetScene().CreateEntity("c");
    e->SetPosition({random.Range(-60.0f, 60.0f), random.Range(0.0f, 10.0f), random.Range(-60.0f, 60.0f)});
    e->SetRotation(bt::Quaternion::Euler(0, random.Range(0.0f, 90.0f), 0));
    e->SetLayer(random.Range(0, 3));
    // Every tenth collider is big, 8 to 30 across, and the rest stay at 2 or below.
    float size = i % 10 == 0 ? random.Range(8.0f, 30.0f) : random.Range(0.3f, 2.0f);
    switch (i % 3) {
      case 0: {
        auto* c = e->AddBehaviour<bt::SphereCollider>();
        c->SetRadius(size * 0.5f);
        all.push_back(c);
        break;
      }
      case 1: {
        auto* c = e->AddBehaviour<bt::CapsuleCollider>();
        c->SetRadius(size * 0.25f);
        c->SetHeight(size);
        // Only i = 1, 4, 7, ... get here, alternately odd and even, so the capsules switch between
        // directions 0 and 2.
        c->SetDirection(static_cast<bt::CapsuleCollider::Direction>(i % 2 ? 0 : 2));
        all.push_back(c);
        break;
      }
      default: {
        auto* c = e->AddBehaviour<bt::BoxCollider>();
        c->SetSize({size, size * 0.5f, size * 0.8f});
        all.push_back(c);
        break;
      }
    }
  }
  for (int round = 0; round < 3; ++round) {
    for (int i = round; i < 300; i += 7)  // move some, across cells
      all[static_cast<size_t>(i)]->GetEntity().Translate({random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)});
    // Four nudges of at most 0.4 per axis, each followed by a frame, drift a collider by up to 1.6
    // per axis in a round. Small steps that add up show whether a kept footprint is renewed in
    // time.
    for (int step = 0; step < 4; ++step) {
      for (int i = round + 1; i < 300; i += 5)
        all[static_cast<size_t>(i)]->GetEntity().Translate({random.Range(-0.4f, 0.4f), 0, random.Range(-0.4f, 0.4f)});
      engine.Frame(0.02f);
    }
    std::vector<bt::Collider*> relayered;
    for (int i = round + 2; i < 300; i += 11) {
      bt::Entity& e = all[static_cast<size_t>(i)]->GetEntity();
      // The step modulo 3 always lands on a different layer: 0 becomes 1, 2 becomes 0.
      e.SetLayer((e.Layer() + 1) % 3);
      relayered.push_back(all[static_cast<size_t>(i)]);
    }
    engine.Frame(0.02f);
    for (bt::Collider* c : relayered) {
      // The mask holds the new layer alone, so a collider still filed under its old one would be
      // missed.
      auto found = physics.OverlapSphere(c->GetEntity().Position(), 0.1f, bt::LayerMask::Of(c->GetEntity().Layer()));
      EXPECT_NE(std::find(found.begin(), found.end(), c), found.end()) << "re-layered collider " << c->Serial();
    }
    for (int q = 0; q < 100; ++q) {
      Vector3 p{random.Range(-70.0f, 70.0f), 0, random.Range(-70.0f, 70.0f)};
      float radius = random.Range(0.5f, 12.0f);
      uint32_t mask = q % 4 == 0 ? bt::LayerMask::Of(1) : bt::kAllLayers;
      // Standing from height 0 to 15, the beam spans the whole 0 to 10 range of starting heights,
      // so hits depend mainly on x and z.
      bt::WorldShape beam = bt::WorldShape::Capsule(p, p + Vector3{0, 15, 0}, radius);
      // Filled in creation order and compared as a whole vector, so the query must match in order
      // as well as in content.
      std::vector<bt::Collider*> expected;
      for (bt::Collider* c : all)
        if ((mask & bt::LayerMask::Of(c->GetEntity().Layer())) && bt::ShapeMath::Overlap(beam, c->ComputeWorldShape()))
          expected.push_back(c);
      ASSERT_EQ(physics.OverlapCapsule(p, p + Vector3{0, 15, 0}, radius, mask), expected) << "round " << round << " query " << q;

      bt::Ray ray{{p.x, 5, p.z}, Vector3{random.Range(-1.0f, 1.0f), random.Range(-0.2f, 0.2f), random.Range(-1.0f, 1.0f)}.Normalized()};
      // Starts far above the 200 ray limit, so the first hit always replaces it.
      float nearest = 1e9f;
      bt::Collider* nearestCollider = nullptr;
      for (bt::Collider* c : all) {
        auto each = bt::ShapeMath::Raycast(c->ComputeWorldShape(), ray.origin, ray.direction, 200.0f);
        if (each && each->distance < nearest) {
          nearest = each->distance;
          nearestCollider = c;
        }
      }
      auto hit = physics.Raycast(ray, 200.0f);
      ASSERT_EQ(hit.has_value(), nearestCollider != nullptr) << "ray " << q;
      if (hit) {
        // Distances are compared, not colliders, because two shapes may be hit equally far away
        // and either is then a fair answer.
        EXPECT_NEAR(hit->distance, nearest, 1e-4f) << "ray " << q;
      }
    }
  }
}

}  // namespace
