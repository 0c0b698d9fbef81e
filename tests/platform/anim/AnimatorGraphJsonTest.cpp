/*
 * Checks that animator graphs are built from JSON, move a panel when played, and are refused with
 * readable faults when malformed. Both Load and FromJson return an empty graph on failure and put
 * their messages in the caller's vector, so the tests look at the two together. Load finds a file
 * through the engine's Assets service, whereas FromJson takes a parsed document and a path that
 * serves to label faults. State behaviours are made by factories the caller supplies, here
 * kFactories.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/PanelGroup.h"

namespace {

using bt::AnimatorGraph;

// Does nothing when played; its number shows that an entry's own fields reached the factory.
class Marker : public bt::StateBehaviour {
 public:
  int NextN = 0;
};

// The key is matched with an entry's type, and the factory receives the whole entry. An entry
// without NextN gives 0.
const AnimatorGraph::BehaviourFactories kFactories = {
    {"Marker", [](const nlohmann::json& entry) {
       auto m = std::make_unique<Marker>();
       m->NextN = entry.value("NextN", 0);
       return std::unique_ptr<bt::StateBehaviour>(std::move(m));
     }}};

TEST(AnimatorGraphJson, WindowGraphShowsAndHidesItsPanel) {
  bt::Engine engine;
  std::vector<std::string> faults;
  auto graph = AnimatorGraph::Load(engine.Service<bt::Assets>(), "window", {}, faults);
  // The message is guarded because front on an empty vector is undefined.
  ASSERT_TRUE(graph) << (faults.empty() ? "" : faults.front());
  bt::Entity* window = engine.GetScene().CreateEntity("Window");
  // Sits on the same entity as the animator, whose graph is expected to drive this group's alpha.
  auto* group = window->AddBehaviour<bt::PanelGroup>();
  auto* animator = window->AddBehaviour<bt::Animator>();
  animator->SetGraph(graph);
  int ended = 0;
  animator->BindEvent("OnEndHide", &ended, [&](const bt::AnimationEvent&) { ++ended; });

  // No trigger is set yet, so this frame shows the graph's resting state: the panel starts out
  // invisible.
  engine.Frame(0.05f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  animator->SetTrigger("Show");
  // Ten frames of 0.05 s give the transition half a second, enough to reach Shown with the alpha
  // fully at 1.
  engine.RunFrames(10, 0.05f);
  EXPECT_TRUE(animator->IsInState("Shown"));
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  animator->SetTrigger("Hide");
  engine.RunFrames(10, 0.05f);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  // Exactly one, although frames may go on running after the panel is hidden.
  EXPECT_EQ(ended, 1);
}

TEST(AnimatorGraphJson, StateBehavioursComeFromTheCallersFactories) {
  auto doc = nlohmann::json::parse(R"({
    "states": [{"name": "Menu", "behaviours": [{"type": "Marker", "NextN": 3}]}, {"name": "Shop"}]})");
  std::vector<std::string> faults;
  auto graph = AnimatorGraph::FromJson(doc, "anim/ui.json", kFactories, faults);
  ASSERT_TRUE(graph) << (faults.empty() ? "" : faults.front());
  // Created after the graph, since parsing needs no engine.
  bt::Engine engine;
  auto* animator = engine.GetScene().CreateEntity("UI")->AddBehaviour<bt::Animator>();
  animator->SetGraph(graph);
  // No frame has run, so behaviours must be reachable as soon as the graph is set. Only Menu lists
  // one; Shop adds nothing to the count.
  ASSERT_EQ(animator->GetBehaviours<Marker>().size(), 1u);
  EXPECT_EQ(animator->GetBehaviour<Marker>()->NextN, 3);
}

// A malformed graph and a fragment of the fault it must produce.
struct BadGraph {
  const char* json;
  const char* fault;
};

class BadGraphJson : public ::testing::TestWithParam<BadGraph> {};

TEST_P(BadGraphJson, IsRefusedNamingFileAndEntry) {
  std::vector<std::string> faults;
  auto graph = AnimatorGraph::FromJson(nlohmann::json::parse(GetParam().json), "anim/ui.json", kFactories, faults);
  EXPECT_FALSE(graph);
  // Joined into one text, so the expected fault may be any of those reported and a graph may have
  // several.
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_NE(all.find(GetParam().fault), std::string::npos) << all;
}

// Faults name the path to the bad entry, with indexes counted from 0. The rows cover references to
// things that were not declared (a state, a parameter, a behaviour type, a clip) as well as values
// that do not fit, such as the mode "if" on an int parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadGraphJson,
    ::testing::Values(
        BadGraph{R"({"states": []})", "anim/ui.json: states: a graph needs at least one state"},
        BadGraph{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "conditions": []}]})",
                 "anim/ui.json: transitions[0].to: no state named \"B\""},
        BadGraph{R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A",
                    "conditions": [{"parameter": "Go", "mode": "if"}]}]})",
                 "transitions[0].conditions[0]: no parameter \"Go\""},
        BadGraph{R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
                    "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "N", "mode": "if"}]}]})",
                 "mode does not suit parameter \"N\""},
        BadGraph{R"({"states": [{"name": "A", "behaviours": [{"type": "Nope"}]}]})",
                 "states[0].behaviours[0].type: unknown state behaviour \"Nope\""},
        BadGraph{R"({"states": [{"name": "A", "clip": "Missing"}]})", "states[0].clip: no clip named \"Missing\""},
        BadGraph{R"({"states": [{"name": "A"}], "clips": [{"name": "C", "tracks": [{"property": "glow", "curves": []}]}]})",
                 "clips[0]: tracks[0].property"},
        BadGraph{R"({"parameters": [{"name": "S", "type": "colour"}], "states": [{"name": "A"}]})",
                 "parameters[0].type: expected trigger, bool, int or float"}));

TEST(AnimatorGraphJson, MissingFileIsAFault) {
  bt::Engine engine;
  std::vector<std::string> faults;
  EXPECT_FALSE(AnimatorGraph::Load(engine.Service<bt::Assets>(), "no_such_graph", {}, faults));
  // One missing file gives one fault, with no further messages about the contents it could not
  // read.
  ASSERT_EQ(faults.size(), 1u);
  // A search backwards from position 0 can match only at the start, so this tests for a prefix. It
  // also shows that Load turns a bare name into a path under anim with the json extension.
  EXPECT_EQ(faults[0].rfind("anim/no_such_graph.json", 0), 0u) << faults[0];
}

}  // namespace
