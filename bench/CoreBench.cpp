// Figures for the engine core: action raise, entity churn, an idle frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Engine.h"

namespace {

struct Sink {
  int hits = 0;
  void Hit() { ++hits; }
};

// Times one raise that reaches every subscriber. The sinks are created in full first, because the
// action is given their addresses and a growing vector would move them.
void BM_ActionRaise(benchmark::State& state) {
  std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
  bt::Action<> action;
  for (auto& s : sinks) action.Subscribe(&s, &Sink::Hit);
  for (auto _ : state) action.Raise();
  // Uses a result of the calls, so the compiler cannot drop them as having no effect.
  benchmark::DoNotOptimize(sinks.front().hits);
}
BENCHMARK(BM_ActionRaise)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Overrides nothing and asks for no ticks, so the entity benchmark measures creation and removal
// alone.
struct Idle : bt::Behaviour {};

// One iteration creates the entities with three behaviours each, destroys them and runs the frame
// that removes them. The engine and the vector's storage are reused between iterations.
void BM_EntitiesCreateDestroy(benchmark::State& state) {
  bt::Engine engine;
  auto& scene = engine.GetScene();
  std::vector<bt::Entity*> made;
  for (auto _ : state) {
    made.clear();
    for (int i = 0; i < state.range(0); ++i) {
      bt::Entity* e = scene.CreateEntity("e");
      e->AddBehaviour<Idle>();
      e->AddBehaviour<Idle>();
      e->AddBehaviour<Idle>();
      made.push_back(e);
    }
    for (bt::Entity* e : made) scene.Destroy(e);
    engine.Frame(1.0f / 60.0f);  // the deferred path: destroys happen at the end of the frame
  }
}
BENCHMARK(BM_EntitiesCreateDestroy)->Arg(10000)->Unit(benchmark::kMillisecond);

// A stand-in for the game's hub: forwards the engine's three ticks as actions.
struct Hub : bt::Behaviour {
  bt::Action<> onUpdate, onLateUpdate, onFixedUpdate;
  Hub() { RequestTicks(bt::kTickUpdate | bt::kTickLateUpdate | bt::kTickFixedUpdate); }
  void Update() override { onUpdate.Raise(); }
  void LateUpdate() override { onLateUpdate.Raise(); }
  void FixedUpdate() override { onFixedUpdate.Raise(); }
};

// Asks for no engine ticks itself; its empty methods are reached only through the hub's actions.
struct Ticker : bt::Behaviour {
  void SelfUpdate() {}
  void SelfLateUpdate() {}
  void SelfFixedUpdate() {}
};

// Measures the cost of dispatch alone: with 5000 tickers and one fixed step, a frame makes 15000
// empty calls.
void BM_IdleFrame(benchmark::State& state) {
  bt::Engine engine;
  auto* hub = engine.GetScene().CreateEntity("hub")->AddBehaviour<Hub>();
  for (int i = 0; i < state.range(0); ++i) {
    auto* t = engine.GetScene().CreateEntity("t")->AddBehaviour<Ticker>();
    hub->onUpdate.Subscribe(t, &Ticker::SelfUpdate);
    hub->onLateUpdate.Subscribe(t, &Ticker::SelfLateUpdate);
    hub->onFixedUpdate.Subscribe(t, &Ticker::SelfFixedUpdate);
  }
  // An untimed first frame keeps the work done only once out of the figures.
  engine.Frame(0.02f);
  for (auto _ : state) engine.Frame(0.02f);  // one fixed step per frame
}
BENCHMARK(BM_IdleFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
