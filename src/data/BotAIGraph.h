// The bots' AI graph, authored as assets/anim/BotAI.json: one state per activity, each with
// an ActivityState of its kind, entered from any state by the activity's trigger.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bt {
class AnimatorGraph;
class Assets;
}  // namespace bt

namespace BotAIGraph {
constexpr const char* kName = "BotAI";
/// Reads and checks the graph; nullptr with a fault per problem.
std::shared_ptr<const bt::AnimatorGraph> Load(const bt::Assets& assets, std::vector<std::string>& faults);
/// The faults of a graph that does not lead every trigger into the state of its activity.
void CheckShape(const bt::AnimatorGraph& graph, const std::string& file, std::vector<std::string>& faults);
}  // namespace BotAIGraph
