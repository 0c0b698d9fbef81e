// Navigation figures on the town fixture: a build from the placed scene, a cached rebuild of
// the same layout, and a path across the whole town.
#include <benchmark/benchmark.h>

#include "TownFixture.h"
#include "platform/nav/NavigationWorld.h"

namespace {

// ClearCache sits inside the timed loop, so its cost is counted with the build. Without it,
// iterations after the first would ask for a layout already seen, which is what BM_NavBuildCached
// measures.
void BM_NavBuild(benchmark::State& state) {
  bench::TownFixture town(static_cast<int>(state.range(0)));
  auto& nav = town.engine.Service<bt::NavigationWorld>();
  for (auto _ : state) {
    nav.ClearCache();
    bool built = town.surface->BuildNavMesh();
    benchmark::DoNotOptimize(built);
  }
  bt::NavBuildSettings s = nav.Settings();
  // The counters are read after the loop and describe the mesh left by the last build.
  state.counters["polygons"] = nav.PolygonCount();
  state.counters["kiB"] = static_cast<double>(nav.DataBytes()) / 1024.0;
  state.counters["cell"] = s.cellSize;
  state.counters["agentRadius"] = s.agentRadius;
}
BENCHMARK(BM_NavBuild)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_NavBuildCached(benchmark::State& state) {
  bench::TownFixture town(static_cast<int>(state.range(0)));
  // This untimed build fills the cache, and nothing clears it before the loop.
  town.surface->BuildNavMesh();
  for (auto _ : state) {
    bool built = town.surface->BuildNavMesh();
    benchmark::DoNotOptimize(built);
  }
}
BENCHMARK(BM_NavBuildCached)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_NavPath(benchmark::State& state) {
  bench::TownFixture town;
  town.surface->BuildNavMesh();
  auto& nav = town.engine.Service<bt::NavigationWorld>();
  // With the default 25 tiles, e is 5 * 72 = 360. Footprints reach at most 7 units from a lot
  // centre that is 9 in from the town's edge, so points 1.5 in from the edge lie outside every
  // building.
  float e = town.extent;
  // Corner to corner and side to side, along the streets between the lots.
  const bt::Vector3 ends[][2] = {{{1.5f, 0, 1.5f}, {e - 1.5f, 0, e - 1.5f}},
                                 {{e - 1.5f, 0, 1.5f}, {1.5f, 0, e - 1.5f}},
                                 {{1.5f, 0, e * 0.5f}, {e - 1.5f, 0, e * 0.5f + 9}},
                                 {{e * 0.5f + 9, 0, 1.5f}, {e * 0.5f, 0, e - 1.5f}}};
  bt::NavMeshPath path;
  size_t i = 0, complete = 0, runs = 0;
  double length = 0;
  for (auto _ : state) {
    // Takes the four routes in turn. When the iteration count is not a multiple of four, the
    // earlier routes weigh one run more in the means.
    const auto& pair = ends[i++ % 4];
    nav.CalculatePath(pair[0], pair[1], bt::kAllAreas, path);
    complete += path.IsComplete() ? 1 : 0;
    length += path.Length();
    ++runs;
  }
  state.counters["complete"] = runs ? static_cast<double>(complete) / runs : 0;
  state.counters["length"] = runs ? length / runs : 0;
  // Unlike the two means above, this is the corner count of the last path alone.
  state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_NavPath)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
