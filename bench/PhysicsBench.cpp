// Physics figures on the town fixture: beam-sized capsule queries among the small colliders,
// and one physics step with moving bodies and trigger volumes.
#include <benchmark/benchmark.h>

#include <vector>

#include "TownFixture.h"

namespace {

void BM_CapsuleOverlap(benchmark::State& state) {
  bench::TownFixture town(25, static_cast<int>(state.range(0)));
  auto& physics = town.Physics();
  bt::Random& random = town.engine.GetRandom();
  std::vector<bt::Vector3> spots;
  for (int i = 0; i < 1000; ++i) spots.push_back({random.Range(0.0f, town.extent), 0, random.Range(0.0f, town.extent)});
  std::vector<bt::Collider*> found;
  size_t total = 0;
  for (auto _ : state) {
    // 1,000 beams: from the ground up to a saucer at height 12, radius 5, items only.
    for (const bt::Vector3& p : spots) {
      physics.OverlapCapsule(p, p + bt::Vector3{0, 12, 0}, 5.0f, bt::LayerMask::Of(bench::kSmallLayer),
                             bt::QueryTriggers::Collide, found);
      total += found.size();
    }
  }
  state.counters["hitsPerQuery"] = static_cast<double>(total) / (static_cast<double>(state.iterations()) * 1000.0);
}
BENCHMARK(BM_CapsuleOverlap)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TriggerStep(benchmark::State& state) {
  bench::TownFixture town;
  bt::Scene& scene = town.engine.GetScene();
  bt::Random& random = town.engine.GetRandom();
  std::vector<bt::Rigidbody*> bodies;
  for (int i = 0; i < state.range(0); ++i) {
    bt::Entity* e = scene.CreateEntity("mover");
    e->SetPosition({random.Range(0.0f, town.extent), 1.0f, random.Range(0.0f, town.extent)});
    e->AddBehaviour<bt::SphereCollider>()->SetRadius(0.5f);
    auto* body = e->AddBehaviour<bt::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({random.Range(-6.0f, 6.0f), 0, random.Range(-6.0f, 6.0f)});
    bodies.push_back(body);
  }
  for (int i = 0; i < 50; ++i) {
    bt::Entity* e = scene.CreateEntity("zone");
    e->SetPosition({random.Range(0.0f, town.extent), 2.0f, random.Range(0.0f, town.extent)});
    auto* box = e->AddBehaviour<bt::BoxCollider>();
    box->SetSize({8, 4, 8});
    box->SetIsTrigger(true);
  }
  auto& physics = town.Physics();
  physics.SyncTransforms();
  for (auto _ : state) {
    physics.OnPhysicsStep(0.02f);
    // Keep the movers in town (a few hundred compares, counted in the figure).
    for (bt::Rigidbody* b : bodies) {
      bt::Vector3 p = b->GetEntity().Position(), v = b->Velocity();
      if ((p.x < 0 && v.x < 0) || (p.x > town.extent && v.x > 0)) v.x = -v.x;
      if ((p.z < 0 && v.z < 0) || (p.z > town.extent && v.z > 0)) v.z = -v.z;
      b->SetVelocity(v);
    }
  }
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(BM_TriggerStep)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
