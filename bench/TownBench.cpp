// Figures for the generated town on the largest map set (5 x 5 chunks): loading the game scene
// (chunks, environment, street life, navigation data), loading it again with the layout
// already seen, one frame of the town's street life with no saucer searching, and one frame of
// a round under way. "allocs_per_frame" counts heap allocations per frame (the binary counts
// every operator new).
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "boosters/BoosterParts.h"
#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "world/TownData.h"
#include "game/TownGame.h"
#include "world/TownScene.h"
#include "ufo/UFO_Autopilot.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A level above every set's unlock level with the counter at 0: the newest set, 5 x 5.
const Chunks_Generator::MapChoice kLargest{99, 0};

std::unique_ptr<bt::Engine> ReadyEngine() {
  auto engine = std::make_unique<bt::Engine>(3);
  if (!TownGame::Setup(*engine, kLargest)) return nullptr;
  return engine;
}

// The load ends with the first frame, in which the placement points, mesh variants, stumps and
// movers settle.
void LoadOnce(bt::Engine& engine) {
  engine.Scenes().LoadSceneNow(TownGame::kSceneName);
  engine.Frame(kFrame);
}

void BM_SceneLoad(benchmark::State& state) {
  bt::LogCapture quiet;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = ReadyEngine();
    if (!engine) {
      state.SkipWithError("the town data does not load");
      return;
    }
    state.ResumeTiming();
    LoadOnce(*engine);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneLoad)->Name("BM_SceneLoad/5x5")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SceneLoadCached(benchmark::State& state) {
  bt::LogCapture quiet;
  auto engine = ReadyEngine();
  if (!engine) {
    state.SkipWithError("the town data does not load");
    return;
  }
  LoadOnce(*engine);  // the layout is seen once
  for (auto _ : state) LoadOnce(*engine);
  state.counters["entities"] = static_cast<double>(engine->GetScene().EntityCount());
}
BENCHMARK(BM_SceneLoadCached)->Name("BM_SceneLoadCached/5x5")->Unit(benchmark::kMillisecond)->Iterations(20);

// The timed loop of the frame benchmarks: one frame per iteration, with the heap allocations
// per frame and the scene's size as counters.
void TimeFrames(benchmark::State& state, bt::Engine& engine, const char* name) {
  benchalloc::TraceBegin();
  uint64_t before = benchalloc::Count();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame(kFrame);
    ++frames;
  }
  uint64_t allocations = benchalloc::Count() - before;
  benchalloc::TraceEnd(name);
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["entities"] = static_cast<double>(engine.GetScene().EntityCount());
}

void BM_TownFrame(benchmark::State& state) {
  bt::LogCapture quiet;
  bt::Engine engine(3);
  engine.GetScene().CreateEntity("Hub")->AddBehaviour<EventManager>();
  DataFaults faults;
  if (!TownData::Load(engine, faults) || !TownScene::BuildTown(engine, kLargest, &BoosterParts::Instance())) {
    state.SkipWithError("the town data does not load");
    return;
  }
  engine.RunFrames(120, kFrame);  // edge blocks settled, movers under way
  TimeFrames(state, engine, "BM_TownFrame");
}
BENCHMARK(BM_TownFrame)->Name("BM_TownFrame/5x5")->Unit(benchmark::kMicrosecond);

// A round under way on the largest town: saucers searching and flying, bots deciding, street
// life moving. "allocs_per_frame" counts the heap allocations of one steady frame.
void BM_RoundFrame(benchmark::State& state) {
  bt::LogCapture quiet;
  bt::Engine engine(3);
  if (!TownGame::Boot(engine, kLargest)) {
    state.SkipWithError("the town data does not load");
    return;
  }
  UFO_Autopilot::FlyEveryPlayer();
  engine.RunSeconds(10.0f, kFrame);  // bots placed, the round under way
  TimeFrames(state, engine, "BM_RoundFrame");
}
BENCHMARK(BM_RoundFrame)->Name("BM_RoundFrame/5x5")->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
