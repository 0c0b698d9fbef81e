/*
 * Builds the persistent UI root on demand and loads the screen graph its animator plays. Ensure
 * returns the existing list when the current UIManager's entity has one; otherwise LoadGraph reads
 * the JSON, CheckStates looks for bad state entries, and FromJson builds the graph with factories
 * for the two screen behaviours. Faults collect in one vector owned by the caller, and a new one
 * from either step fails the load.
 */
#include "ui/UIRoot.h"

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetBuilder.h"
#include "ui/FadeScreen.h"
#include "ui/ScreenList.h"
#include "ui/SwitchPanels.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace UIRoot {

namespace {

constexpr const char* kGraph = "ui";

// A screen index field of a state behaviour, checked against the list.
bool ScreenIndex(const nlohmann::json& entry, const char* field, int* out, const std::string& where,
                 std::vector<std::string>& faults) {
  // A missing index is a fault here because the factories would quietly read it as screen 0.
  if (!entry.contains(field)) {
    faults.push_back(where + "." + field + ": expected a screen index");
    return false;
  }
  const auto& v = entry[field];
  // The order matters: get<int> on a string would throw, so the type is tested first. With a count
  // of 5, index 4 passes and 5 is refused.
  if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() >= ScreenList::kScreenCount) {
    faults.push_back(where + "." + field + ": expected a screen index 0 ... " +
                     std::to_string(ScreenList::kScreenCount - 1));
    return false;
  }
  *out = v.get<int>();
  return true;
}

// A missing, non-numeric, zero or negative speed gives the fallback, which the factories take from
// the new behaviour's own default. CheckStates reports all of these but the missing one.
float Speed(const nlohmann::json& entry, float fallback) {
  const auto it = entry.find("TransitionSpeed");
  return it != entry.end() && it->is_number() && it->get<float>() > 0.0f ? it->get<float>() : fallback;
}

// Checks what the factories cannot report: they run later, when the root's animator is made.
void CheckStates(const nlohmann::json& node, const std::string& file, std::vector<std::string>& faults) {
  // Without a states array there is nothing to check, and no fault is added here; LoadGraph still
  // hands the same node to FromJson.
  if (!node.contains("states") || !node["states"].is_array()) return;
  const auto& states = node["states"];
  for (size_t i = 0; i < states.size(); ++i) {
    if (!states[i].contains("behaviours") || !states[i]["behaviours"].is_array()) continue;
    const auto& behaviours = states[i]["behaviours"];
    for (size_t b = 0; b < behaviours.size(); ++b) {
      const auto& entry = behaviours[b];
      // Gives, for example, "anim/ui.json: states[2].behaviours[0]", to which ScreenIndex appends
      // ".NextN" or ".FadeN".
      std::string where = file + ": states[" + std::to_string(i) + "].behaviours[" + std::to_string(b) + "]";
      std::string type = entry.value("type", "");
      int index = 0;
      // The index read is discarded: only the fault counts, and the factory reads the field again.
      if (type == "SwitchPanels") ScreenIndex(entry, "NextN", &index, where, faults);
      if (type == "FadeScreen") ScreenIndex(entry, "FadeN", &index, where, faults);
      if (entry.contains("TransitionSpeed") &&
          (!entry["TransitionSpeed"].is_number() || entry["TransitionSpeed"].get<float>() <= 0.0f))
        faults.push_back(where + ".TransitionSpeed: expected a number > 0");
    }
  }
}

}  // namespace

std::shared_ptr<bt::AnimatorGraph> LoadGraph(const bt::Assets& assets, std::vector<std::string>& faults) {
  const std::string file = std::string("anim/") + kGraph + ".json";
  nlohmann::json node;
  if (!bt::AnimatorGraph::ReadJson(assets, kGraph, &node, faults)) return nullptr;
  // The caller's vector may already hold faults, so only growth past this count fails the load: 3
  // before and 3 after succeeds, 4 after does not.
  size_t before = faults.size();
  CheckStates(node, file, faults);
  bt::AnimatorGraph::BehaviourFactories factories;
  factories["SwitchPanels"] = [](const nlohmann::json& entry) {
    auto s = std::make_unique<SwitchPanels>();
    s->NextN = entry.value("NextN", 0);
    s->AutoNext = entry.value("AutoNext", false);
    s->TransitionSpeed = Speed(entry, s->TransitionSpeed);
    return std::unique_ptr<bt::StateBehaviour>(std::move(s));
  };
  factories["FadeScreen"] = [](const nlohmann::json& entry) {
    auto f = std::make_unique<FadeScreen>();
    f->FadeN = entry.value("FadeN", 0);
    f->TransitionSpeed = Speed(entry, f->TransitionSpeed);
    return std::unique_ptr<bt::StateBehaviour>(std::move(f));
  };
  // Runs even when CheckStates found faults, so one load can report the problems of both.
  auto graph = bt::AnimatorGraph::FromJson(node, file, factories, faults);
  if (faults.size() != before) return nullptr;
  return graph;
}

ScreenList* Ensure(bt::Scene& scene) {
  // The rounded plate of buttons and panels keeps round corners at any width.
  scene.GetEngine().Service<bt::UISystem>().SetSliced(UIStyle::kRounded, UIStyle::kRoundedSlice);
  if (UIManager* manager = UIManager::Instance())
    if (ScreenList* list = manager->GetEntity().GetBehaviour<ScreenList>()) return list;
  std::vector<std::string> faults;
  // Loaded before the canvas is made, so a failed load leaves no half-built root in the scene.
  auto graph = LoadGraph(scene.GetEngine().Service<bt::Assets>(), faults);
  if (!graph) {
    for (const std::string& line : faults) bt::Log::Error("{}", line);
    return nullptr;
  }
  bt::WidgetBuilder ui(scene);
  bt::Entity* root = ui.AddCanvas("UI", kSortingOrder);
  scene.MarkPersistent(root);
  auto* list = root->AddBehaviour<ScreenList>();
  // The fade panel first, so that screens registered later start hidden under it.
  bt::PanelGroup* fade = ui.AddPanel(root, "FadePanel", UIStyle::kFade);
  list->Register(ScreenList::kFade, fade);
  auto* animator = root->AddBehaviour<bt::Animator>();
  animator->SetUpdateMode(bt::AnimatorUpdateMode::UnscaledTime);  // screens switch while a round is paused
  animator->SetGraph(graph);
  // UIManager looks for the animator on this entity when it starts, so both must be here. The
  // instance it claims is how the next Ensure finds this root.
  root->AddBehaviour<UIManager>();
  return list;
}

}  // namespace UIRoot
