// One row of a study's rounds.csv: what a round's result line says that a balance question
// needs, with the job that played it and the wall time it took. Rows are written by the job
// that played them and read back when a study's rows are merged.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "simulate/SimJob.h"

struct SimRow {
  int job = 0;
  /// -1 for an independent round.
  int career = -1;
  /// 1-based round within its career; 1 for an independent round.
  int round = 1;
  unsigned long long seed = 0;
  int mapLevel = 0;
  int difficulty = 0;
  int bots = 0;
  int place = 0;
  int score = 0;
  std::string result;
  int kills = 0;
  int deaths = 0;
  std::map<std::string, int> boosters;
  std::map<std::string, int> abducted;
  /// Round time between two samples of the series below [s].
  double stepSeconds = 0.0;
  std::vector<int> sizeByTime;
  std::vector<int> scoreByTime;
  int botKills = 0;
  /// Saucers the bots took from one another (the bots' kills less the player's deaths).
  int botOnBotKills = 0;
  /// The longest span any bot spent idle, and each bot's longest [s].
  double botIdleMax = 0.0;
  std::vector<double> botIdle;
  int playerLevel = 0;
  std::string rank;
  /// Simulated seconds from the scene's load to the report, and the wall time taken [s].
  double simSeconds = 0.0;
  double wallSeconds = 0.0;

  /// The row of a round's result line; nothing with `error` filled when the line is not one.
  static std::optional<SimRow> FromRoundLine(const std::string& line, const SimJob& job, int round,
                                             double wallSeconds, std::string* error);
  static const char* CsvHeader();
  std::string Csv() const;
  /// Reads a line made by Csv().
  static std::optional<SimRow> FromCsv(const std::string& line, std::string* error);
};
