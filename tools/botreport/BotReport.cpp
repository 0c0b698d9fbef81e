// beamtown_bot_report [ROUNDS] [LEVEL...]: plays ROUNDS seeded headless rounds (default 20)
// with the autopilot flying the player, at each map level (default 0 5 10 20) and on the
// easiest and the hardest row of the bots' difficulty table, and prints how the bots played:
// the autopilot's wins, the bots' longest idle spans, their kills, their pace of abductions of
// people, cars and buildings next to the autopilot's, and how often they hunted and fled. Same
// arguments, same figures.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bots/BotRecord.h"
#include "bots/SpawnPlayers.h"
#include "core/CustomPrefs.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "data/Bots_Database.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "data/AbductedItemType.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/UFO_Autopilot.h"
#include "game/TownGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Cell {
  int rounds = 0, wins = 0, deaths = 0, bots = 0, botsIdleOver3 = 0;
  double idleSum = 0, idleMax = 0, botKills = 0, botMinutes = 0, minutes = 0;
  double retreats = 0, hunts = 0, botScore = 0, playerScore = 0;
  /// Completed lifts of people, cars and buildings (kKinds' order), by the bots and the autopilot.
  std::array<double, 3> botLifts{}, playerLifts{};
};

constexpr std::array<AbductedItemType, 3> kKinds = {AbductedItemType::human, AbductedItemType::simple,
                                                    AbductedItemType::building};

void AddLifts(const std::array<int, 11>& lifted, std::array<double, 3>& sums) {
  for (size_t k = 0; k < kKinds.size(); ++k) sums[k] += lifted[static_cast<size_t>(kKinds[k])];
}

void PlayRound(int level, int row, uint64_t seed, Cell& cell) {
  bt::Preferences::Install(std::make_unique<bt::MemoryPreferenceStore>());
  Ravelin::CustomPrefs::SetInt("Difficulty", row);
  bt::Engine engine(seed);
  if (!TownGame::Boot(engine, Chunks_Generator::MapChoice{level, 0})) {
    std::fprintf(stderr, "the game does not boot\n");
    std::exit(1);
  }
  UFO_Autopilot::FlyEveryPlayer();
  float length = Chunks_Generator::ChunksSet.RoundTime;
  GameController* round = nullptr;
  for (float t = 0; t < length + 3.0f; t += kFrame) {
    engine.Frame(kFrame);
    round = GameController::Instance();
    if (round && round->IsGameFinished()) break;
  }
  engine.RunSeconds(0.5f, kFrame);  // the leaderboard settles the places
  round = GameController::Instance();
  if (!round || !round->spawnPlayers) return;
  double minutes = (round->IsGameFinished() ? length - round->RoundTime() : length) / 60.0;
  ++cell.rounds;
  cell.minutes += minutes;
  if (round->PlayerPlace == 1 && !round->IsPlayerLose) ++cell.wins;
  if (round->GameResult == "dead") ++cell.deaths;
  if (Player_Input* input = Player_Input::Instance())
    if (auto* cm = input->GetEntity().GetBehaviour<Player_ColliderManager>()) {
      AddLifts(cm->LiftedByKind, cell.playerLifts);
      cell.playerScore += cm->Score();
    }
  for (const auto& bot : round->spawnPlayers->Bots()) {
    ++cell.bots;
    cell.idleSum += bot->idleMax;
    cell.idleMax = std::max(cell.idleMax, static_cast<double>(bot->idleMax));
    if (bot->idleMax > 3.0f) ++cell.botsIdleOver3;
    cell.botKills += bot->kills;
    AddLifts(bot->lifted, cell.botLifts);
    cell.botMinutes += bot->played / 60.0;
    cell.botScore += bot->score;
    cell.retreats += bot->begun[static_cast<size_t>(ActivityTypes::retreat)];
    cell.hunts += bot->begun[static_cast<size_t>(ActivityTypes::hunt)];
    if (std::getenv("BOT_REPORT_DETAIL"))
      std::fprintf(stderr, "  %s %s lvl %d score %d stay %d walk %d chase %d hunt %d retreat %d idle %.2f\n",
                   bot->name.c_str(), ToString(bot->difficulty), bot->sizeLevel, bot->score, bot->begun[1], bot->begun[2],
                   bot->begun[3], bot->begun[4], bot->begun[5], bot->idleMax);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::vector<int> levels;
  for (int i = 2; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
  if (levels.empty()) levels = {0, 5, 10, 20};
  bt::LogCapture quiet;
  int rows = 1;
  {
    bt::Engine probe(1);
    if (TownGame::Setup(probe) && GameManager::Instance() && GameManager::Instance()->Bots_Database)
      rows = static_cast<int>(GameManager::Instance()->Bots_Database->spawnChances.size());
  }
  // Lifts per minute as "bot|autopilot", a bot's minutes counted while it is in play.
  std::printf("level row rounds  wins%%  dead%%  idle_mean idle_max idle>3s  kills/round  people/min  cars/min   buildings/min"
              "  score(bot) score(auto)  hunts/bot retreats/bot\n");
  for (int level : levels)
    for (int row : {0, rows - 1}) {
      Cell c;
      for (int r = 0; r < rounds; ++r) PlayRound(level, row, static_cast<uint64_t>(1000 * level + 100 * row + r + 1), c);
      double bots = std::max(c.bots, 1), n = std::max(c.rounds, 1), minutes = std::max(c.minutes, 1e-6);
      double botMinutes = std::max(c.botMinutes, 1e-6);
      std::printf("%5d %3d %6d %6.0f %6.0f %10.2f %8.2f %7d %12.2f", level, row, c.rounds, 100.0 * c.wins / n,
                  100.0 * c.deaths / n, c.idleSum / bots, c.idleMax, c.botsIdleOver3, c.botKills / n);
      for (size_t k = 0; k < kKinds.size(); ++k)
        std::printf("  %5.1f|%-5.1f", c.botLifts[k] / botMinutes, c.playerLifts[k] / minutes);
      std::printf(" %11.0f %11.0f %10.2f %12.2f\n", c.botScore / bots, c.playerScore / n, c.hunts / bots, c.retreats / bots);
      std::fflush(stdout);
    }
  return 0;
}
