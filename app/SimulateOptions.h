// Flags of `beamtown simulate`, the balancing simulator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SimulateOptions {
  bool help = false;
  bool plan = false;                 // print the job lines and exit
  std::string job;                   // run this one job line and print its rows
  std::vector<std::string> merge;    // row files to merge into --out
  int rounds = 0;                    // independent rounds
  int careerRounds = 0;              // rounds of each career
  int careers = 8;                   // careers played when careerRounds > 0
  std::vector<int> mapLevels;        // empty: every map set's level
  std::vector<int> difficulties;     // empty: every difficulty row
  uint64_t seed = 1;
  int jobs = 0;                      // worker processes; 0: the core count
  std::string out;                   // the report folder
  bool report = true;                // make report.html with the plotting script
  std::string dataDir;               // --job: the player's store (default: a fresh temporary folder)
  std::string assetsDir;
  std::string configPath;
};

/// Parses the words after "simulate"; on a fault returns nothing and fills `error`.
std::optional<SimulateOptions> ParseSimulateOptions(int argc, char** argv, std::string* error);
const char* SimulateUsage();
