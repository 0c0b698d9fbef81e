// The game on a real small disk that is full: the player's progress is never reset, and the
// rounds played while the disk was full reach the store once there is room again.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/SmallDisk.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Plays headless autoplay rounds on `dataDir`; `afterLine(n)` runs once the n-th round line
// has been read, while the game goes on.
std::vector<nlohmann::json> Play(const std::string& flags, const std::string& dataDir,
                                 const std::function<void(size_t)>& afterLine = {}) {
  std::string command = std::string(BEAMTOWN_EXECUTABLE) + " --headless --autoplay " + flags + " --data-dir '" +
                        dataDir + "' 2>/dev/null";
  std::vector<nlohmann::json> rounds;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return rounds;
  char buffer[16384];
  while (std::fgets(buffer, sizeof buffer, out)) {
    auto line = nlohmann::json::parse(buffer, nullptr, false);
    if (line.is_discarded()) continue;
    rounds.push_back(std::move(line));
    if (afterLine) afterLine(rounds.size());
  }
  EXPECT_EQ(pclose(out), 0) << command;
  return rounds;
}

struct Progress {
  int level = -1, xp = -1, gems = -1, starts = -1;
  bool operator==(const Progress&) const = default;
};

Progress Stored(const std::string& dataDir) {
  auto store = bt::SqlitePreferenceStore::Open(bt::SqlitePreferenceStore::DefaultPath(dataDir));
  if (!store) return {};
  return {store->GetInt("PlayerLevel", -1), store->GetInt("PlayerXP", -1), store->GetInt("Gems", -1),
          store->GetInt("LevelStarts", -1)};
}

Progress Reported(const nlohmann::json& round, int starts) {
  return {round["player_level"].get<int>(), round["player_xp"].get<int>(), round["gems_total"].get<int>(), starts};
}

std::string Show(const Progress& p) {
  return "level " + std::to_string(p.level) + ", xp " + std::to_string(p.xp) + ", gems " + std::to_string(p.gems) +
         ", starts " + std::to_string(p.starts);
}

bool AnyMovedAside(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

TEST(FullDiskRun, ProgressSurvivesAFullDiskAndTheRoundsPlayedMeanwhileAreKept) {
  SmallDisk disk("400k");
  if (!disk.Skipped().empty()) GTEST_SKIP() << disk.Skipped();
  const std::string dir = disk.Path() + "/data";
  std::vector<nlohmann::json> first = Play("--rounds 2 --seed 3", dir);
  ASSERT_EQ(first.size(), 2u);
  const Progress earned = Stored(dir);
  ASSERT_EQ(earned, Reported(first.back(), 2)) << Show(earned);

  // A run that starts on a full disk and ends before there is room plays the same player.
  disk.Fill();
  std::vector<nlohmann::json> stuck = Play("--rounds 1 --seed 4", dir);
  ASSERT_EQ(stuck.size(), 1u);
  EXPECT_GE(stuck[0]["player_level"].get<int>(), earned.level) << "the run played the stored player, not a new one";
  disk.Free();
  EXPECT_FALSE(AnyMovedAside(dir)) << "a full disk is not a damaged store";
  EXPECT_EQ(Stored(dir), earned) << "the store is as the last run that could write left it";

  // A run that starts full and gets room back after its second round keeps every round.
  disk.Fill();
  std::vector<nlohmann::json> later = Play("--rounds 5 --seed 5", dir, [&](size_t n) {
    if (n == 2) disk.Free();
  });
  ASSERT_EQ(later.size(), 5u);
  EXPECT_FALSE(AnyMovedAside(dir));
  const Progress kept = Stored(dir);
  EXPECT_EQ(kept, Reported(later.back(), earned.starts + 5)) << Show(kept);
}

}  // namespace
