// Figures for the preference store: one committed integer write to the SQLite file, and one
// integer read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

// Returns a path with no database behind it. The -wal and -shm files go too, since SQLite keeps
// them beside the database and a leftover log must not meet a new file. Removing a missing file is
// no error, so a first run passes.
std::string ScratchFile(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / "beamtown-bench";
  std::filesystem::create_directories(dir);
  auto path = dir / name;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  return path.string();
}

void BM_PrefsSetInt(benchmark::State& state) {
  auto store = bt::SqlitePreferenceStore::Open(ScratchFile("set.sqlite"));
  int value = 0;
  // The value rises each time, so no write repeats the number already stored.
  for (auto _ : state) store->SetInt("Gems", ++value);
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  auto store = bt::SqlitePreferenceStore::Open(ScratchFile("get.sqlite"));
  for (int i = 0; i < 40; ++i) store->SetInt("Key" + std::to_string(i), i);  // about the game's key count
  // Built once outside the loop, to keep string construction out of the timing.
  const std::string key = "Key17";
  int sum = 0;
  for (auto _ : state) sum += store->GetInt(key, 0);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
