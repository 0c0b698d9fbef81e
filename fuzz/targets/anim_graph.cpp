// Animator graphs as JSON (parameters, states, transitions, clips): a graph that loads passes
// its own validation.
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "platform/anim/AnimatorGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json node = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (node.is_discarded()) return 0;
  std::vector<std::string> faults;
  auto graph = bt::AnimatorGraph::FromJson(node, "anim/fuzz.json", {}, faults);
  fuzz::Require((graph == nullptr) == !faults.empty(), "a graph comes back exactly when there is no fault");
  if (!graph) return 0;
  std::vector<std::string> again;
  fuzz::Require(graph->Validate("anim/fuzz.json", again), "a loaded graph is valid");
  return 0;
}
