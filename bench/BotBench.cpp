// Figures for the rival saucers on the largest map set (5 x 5 chunks, 10 bots): one decision
// tick of every bot (each check searching, with its path queries), and a whole headless round
// with the autopilot flying the player, as simulated seconds per wall second, with the peak
// memory of the process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bots/AbstractCheck.h"
#include "bots/BotDecisionHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ufo/UFO_Autopilot.h"
#include "game/TownGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A level above every set's unlock level with the counter at 0: the newest set, 5 x 5.
const Chunks_Generator::MapChoice kLargest{99, 0};

std::unique_ptr<bt::Engine> RoundEngine(uint64_t seed) {
  auto engine = std::make_unique<bt::Engine>(seed);
  if (!TownGame::Boot(*engine, kLargest)) return nullptr;
  UFO_Autopilot::FlyEveryPlayer();
  return engine;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BotsThink(benchmark::State& state) {
  bt::LogCapture quiet;
  auto engine = RoundEngine(11);
  if (!engine) {
    state.SkipWithError("the town data does not load");
    return;
  }
  engine->RunSeconds(4.0f, kFrame);  // every bot placed, landed and deciding
  std::vector<BotDecisionHandler*> bots = engine->GetScene().FindObjectsOfType<BotDecisionHandler>();
  if (static_cast<int64_t>(bots.size()) < state.range(0)) {
    state.SkipWithError("fewer bots than asked for");
    return;
  }
  bots.resize(static_cast<size_t>(state.range(0)));
  int deciding = 0;
  for (BotDecisionHandler* bot : bots) deciding += bot->IsActive() ? 1 : 0;
  for (auto _ : state) {
    for (BotDecisionHandler* bot : bots) {
      for (auto& check : bot->Checks) check->cooldownTimer = 0.0f;
      bot->RunChecks(0.0f);
    }
  }
  state.counters["deciding"] = deciding;
}
BENCHMARK(BM_BotsThink)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_Round(benchmark::State& state) {
  bt::LogCapture quiet;
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = RoundEngine(static_cast<uint64_t>(state.iterations()) + 21);
    if (!engine) {
      state.SkipWithError("the town data does not load");
      return;
    }
    float length = Chunks_Generator::ChunksSet.RoundTime;
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    engine->RunSeconds(length + 1.0f, kFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += engine->GetTime().SinceStart();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_Round)->Name("BM_Round/5x5")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
