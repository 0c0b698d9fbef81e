/*
 * Loads the bots' animator graph and accepts it only if its triggers lead to the right activities.
 * Load builds the graph with Factories, then CheckShape asks Leads about each activity that has a
 * trigger, and Leads uses StateStandsFor to inspect the target state.
 */
#include "data/BotAIGraph.h"

#include <nlohmann/json.hpp>

#include "data/ActivityState.h"
#include "platform/anim/AnimatorGraph.h"

namespace BotAIGraph {

namespace {

bt::AnimatorGraph::BehaviourFactories Factories() {
  return {{"ActivityState", [](const nlohmann::json& entry) -> std::unique_ptr<bt::StateBehaviour> {
             auto it = entry.find("ActivityType");
             std::optional<ActivityTypes> type;
             if (it != entry.end() && it->is_string()) type = ActivityFromName(it->get<std::string>());
             // A missing, non-text or unknown activity name yields no behaviour instead of a state
             // with the default activity.
             if (!type) return nullptr;
             auto state = std::make_unique<ActivityState>();
             state->ActivityType = *type;
             return state;
           }}};
}

bool StateStandsFor(const bt::AnimatorGraph& graph, int state, ActivityTypes type) {
  // The inactive state needs no ActivityState, so its trigger may lead to any state.
  if (type == ActivityTypes::inactive) return true;
  // The graph holds factories, not behaviours, so each one is built briefly just to read its
  // activity.
  for (const bt::StateBehaviourFactory& make : graph.State(state).behaviours) {
    std::unique_ptr<bt::StateBehaviour> b = make();
    if (auto* activity = dynamic_cast<ActivityState*>(b.get()); activity && activity->ActivityType == type) return true;
  }
  return false;
}

bool Leads(const bt::AnimatorGraph& graph, ActivityTypes type) {
  const char* trigger = TriggerOf(type);
  for (const bt::AnimatorTransition& t : graph.Transitions()) {
    // A further condition or an exit time could hold the transition back after the trigger is set,
    // so such transitions do not count.
    if (t.from != bt::AnimatorGraph::kAnyState || t.conditions.size() != 1 || t.hasExitTime) continue;
    const bt::AnimatorCondition& c = t.conditions.front();
    if (c.parameter == trigger && c.mode == bt::ConditionMode::If && StateStandsFor(graph, t.to, type)) return true;
  }
  return false;
}

}  // namespace

void CheckShape(const bt::AnimatorGraph& graph, const std::string& file, std::vector<std::string>& faults) {
  // The activities last and powerup must stay out of this list: TriggerOf returns nullptr for
  // them, and both Leads and the message need a text.
  for (ActivityTypes type : {ActivityTypes::stay, ActivityTypes::walk, ActivityTypes::chase, ActivityTypes::hunt,
                             ActivityTypes::retreat, ActivityTypes::inactive})
    if (!Leads(graph, type))
      faults.push_back(file + ": transitions: no transition from any state on the trigger \"" + TriggerOf(type) +
                       "\" alone into a state of the activity " + ToString(type));
}

std::shared_ptr<const bt::AnimatorGraph> Load(const bt::Assets& assets, std::vector<std::string>& faults) {
  size_t before = faults.size();
  std::shared_ptr<bt::AnimatorGraph> graph = bt::AnimatorGraph::Load(assets, kName, Factories(), faults);
  if (!graph) return nullptr;
  CheckShape(*graph, std::string("anim/") + kName + ".json", faults);
  // `faults` may already hold entries from elsewhere, so only growth counts: 2 before and 3 now
  // rejects the graph, 2 and 2 accepts it.
  if (faults.size() != before) return nullptr;
  return graph;
}

}  // namespace BotAIGraph
