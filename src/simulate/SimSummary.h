// The aggregates of a study's rows (summary.json) and their one-paragraph text: the
// autopilot's places and win rate per difficulty row and per map level, how rounds ended,
// abductions by kind, the bots' idle spans and kills among themselves, and for careers the
// rounds each took to reach every rank group (BRONZE ... MASTER) with their spread.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "simulate/SimRow.h"

namespace SimSummary {
/// The rank group of a rank's name: its first word ("SILVER" of "SILVER IV").
std::string RankGroup(const std::string& rankName);
/// `rankNames` are the ladder's rank names by level, lowest first.
nlohmann::ordered_json Make(const std::vector<SimRow>& rows, const std::vector<std::string>& rankNames);
std::string Text(const nlohmann::ordered_json& summary);
}  // namespace SimSummary
