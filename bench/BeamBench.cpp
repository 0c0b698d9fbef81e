// Figures for the saucers' beams: one search of every beam of 10 saucers over a ground of
// abductable items.
#include <benchmark/benchmark.h>

#include <vector>

#include "boosters/BoosterParts.h"
#include "bots/BotTemplates.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/UFO_Database.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/physics/SphereCollider.h"
#include "ufo/Player_AbductionCollider.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/UFO_SkinModels.h"
#include "ufo/UFO_Templates.h"
#include "world/AbductedItem.h"

namespace {

// 10 level-5 saucers spread over a 300 x 300 ground; the items are of mass 5 to 9, so every
// search runs the query and the checks but lifts nothing and the ground stays the same.
void BM_BeamSearch(benchmark::State& state) {
  bt::Engine engine(3);
  bt::Scene& scene = engine.GetScene();
  scene.CreateEntity("Hub")->AddBehaviour<EventManager>();
  auto* manager = scene.CreateEntity("GameManager")->AddBehaviour<GameManager>();
  DataFaults faults;
  manager->UFO_Database = UFO_Database::Load(engine.Service<bt::Assets>(), faults);
  if (!manager->UFO_Database) {
    state.SkipWithError(faults.Text().c_str());
    return;
  }
  const UFO_Database* db = manager->UFO_Database.get();
  bt::Random& r = engine.GetRandom();
  for (int i = 0; i < state.range(0); ++i) {
    bt::Entity* e = scene.CreateEntity("Item");
    e->SetLayer(UFO_Templates::kItemLayer);
    e->SetPosition({r.Range(-150.0f, 150.0f), 0.5f, r.Range(-150.0f, 150.0f)});
    e->AddBehaviour<bt::SphereCollider>()->SetRadius(0.6f);
    e->AddBehaviour<AbductedItem>(AbductedItemType::simple, r.Range(5, 10));
  }
  std::vector<Player_AbductionCollider*> beams;
  for (int i = 0; i < 10; ++i) {
    bt::Vector3 at{r.Range(-140.0f, 140.0f), db->StartHight, r.Range(-140.0f, 140.0f)};
    bt::Template bot =
        UFO_Templates::BotSaucer(db, UFO_SkinModels::Default(), BotTemplates::PlainBrain, &BoosterParts::Instance());
    bt::Entity* saucer = scene.Instantiate(bot, at, bt::Quaternion::Identity());
    saucer->GetBehaviour<Player_ColliderManager>()->Mass = 5;
    beams.push_back(saucer->GetBehaviourInChildren<Player_AbductionCollider>());
  }
  engine.RunFrames(3, 0.02f);
  for (auto _ : state)
    for (auto* beam : beams) beam->Search();
  int lifted = 0;
  for (auto* beam : beams) lifted += beam->LiftsRunning();
  state.counters["lifts"] = lifted;
}
BENCHMARK(BM_BeamSearch)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
