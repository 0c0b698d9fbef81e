// The bots' part of the round's result line: how many saucers started, how many saucers the
// bots abducted, and one entry per bot.
#pragma once

#include <nlohmann/json.hpp>

namespace BotRoundReport {
/// Adds "saucers", "bot_kills" and "bots" (name, difficulty, size_level, score, kills, alive,
/// idle_max_s) for the current round; zeros and an empty list without a round.
void AddTo(nlohmann::ordered_json& line);
}  // namespace BotRoundReport
