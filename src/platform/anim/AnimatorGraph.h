// The description of an animator: parameters, states (each with an optional clip and state
// behaviours), transitions from a state or from any state with conditions on the parameters,
// and clips. A graph is shared read-only between the animators that play it; each animator
// makes its own state behaviours from the graph's factories.
//
// In code:
//   auto graph = std::make_shared<bt::AnimatorGraph>();
//   graph->AddTrigger("Show");
//   int hidden = graph->AddState("Hidden");                 // the first state is the default
//   int shown = graph->AddState("Shown", "Show");           // plays the clip "Show"
//   graph->AddBehaviour<Fader>(shown, [](Fader& f) { f.Speed = 4; });
//   graph->AddTransition(bt::AnimatorGraph::kAnyState, shown).If("Show");
//   graph->AddTransition(shown, hidden).IfNot("Visible").ExitTime(1.0f);
//   animator->SetGraph(graph);
//
// As data, assets/anim/<name>.json:
//   {"parameters": [{"name": "Show", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
//    "defaultState": "Hidden",
//    "states": [{"name": "Hidden"},
//               {"name": "Shown", "clip": "Show", "speed": 1, "cycleOffset": "Offset",
//                "behaviours": [{"type": "Fader", "Speed": 4}]}],
//    "transitions": [{"from": "any", "to": "Shown", "canTransitionToSelf": false,
//                     "conditions": [{"parameter": "Show", "mode": "if"}]},
//                    {"from": "Shown", "to": "Hidden", "exitTime": 1.0,
//                     "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.5}]}],
//    "clips": [ ...AnimationClip::FromJson... ]}
// Condition modes: if, ifNot (bools and triggers), greater, less (floats and ints), equals,
// notEqual (ints). Behaviour types are looked up in the factories the caller passes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/StateBehaviour.h"

namespace bt {

class Assets;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int from = -1;  // kAnyState for a transition from any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Normalized state time from which the transition may fire (with hasExitTime).
  float exitTime = 1.0f;
  /// Whether a transition from any state may re-enter the state it leads to.
  bool canTransitionToSelf = true;

  AnimatorTransition& If(std::string p) { return Add(std::move(p), ConditionMode::If, 0); }
  AnimatorTransition& IfNot(std::string p) { return Add(std::move(p), ConditionMode::IfNot, 0); }
  AnimatorTransition& Greater(std::string p, float v) { return Add(std::move(p), ConditionMode::Greater, v); }
  AnimatorTransition& Less(std::string p, float v) { return Add(std::move(p), ConditionMode::Less, v); }
  AnimatorTransition& Equals(std::string p, int v) { return Add(std::move(p), ConditionMode::Equals, static_cast<float>(v)); }
  AnimatorTransition& NotEqual(std::string p, int v) { return Add(std::move(p), ConditionMode::NotEqual, static_cast<float>(v)); }
  AnimatorTransition& ExitTime(float normalized) { hasExitTime = true; exitTime = normalized; return *this; }
  AnimatorTransition& ToSelf(bool allowed) { canTransitionToSelf = allowed; return *this; }

 private:
  AnimatorTransition& Add(std::string p, ConditionMode m, float v) {
    conditions.push_back({std::move(p), m, v});
    return *this;
  }
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

struct AnimatorState {
  std::string name;
  std::string clip;  // "" = none
  /// Playback speed of the state's time [limit: >= 0].
  float speed = 1.0f;
  /// A float parameter whose value (0..1) is where in the clip the state starts; "" = none.
  std::string cycleOffsetParameter;
  std::vector<StateBehaviourFactory> behaviours;
};

class AnimatorGraph {
 public:
  static constexpr int kAnyState = -1;
  /// Makes a state behaviour from a JSON entry ({"type": ..., its own fields}).
  using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>(const nlohmann::json& entry)>;
  using BehaviourFactories = std::map<std::string, BehaviourFactory>;

  void AddParameter(AnimatorParameter p) { m_parameters.push_back(std::move(p)); }
  void AddTrigger(std::string name) { AddParameter({std::move(name), AnimatorParameterType::Trigger}); }
  void AddBool(std::string name, bool value = false) { AddParameter({std::move(name), AnimatorParameterType::Bool, 0, 0, value}); }
  void AddInt(std::string name, int value = 0) { AddParameter({std::move(name), AnimatorParameterType::Int, 0, value}); }
  void AddFloat(std::string name, float value = 0) { AddParameter({std::move(name), AnimatorParameterType::Float, value}); }
  const std::vector<AnimatorParameter>& Parameters() const { return m_parameters; }
  const AnimatorParameter* FindParameter(const std::string& name) const;

  /// Adds a state and returns its index; the first state added is the default one.
  int AddState(std::string name, std::string clip = "");
  AnimatorState& State(int index) { return m_states[static_cast<size_t>(index)]; }
  const AnimatorState& State(int index) const { return m_states[static_cast<size_t>(index)]; }
  int StateCount() const { return static_cast<int>(m_states.size()); }
  /// The index of the state with this name, or -1.
  int FindState(const std::string& name) const;
  int DefaultState() const { return m_defaultState; }
  void SetDefaultState(int index) { m_defaultState = index; }

  /// Attaches a state behaviour of type T to a state; `setup` fills each new instance.
  template <class T, class Setup>
  void AddBehaviour(int state, Setup setup) {
    State(state).behaviours.push_back([setup]() {
      auto b = std::make_unique<T>();
      setup(*b);
      return std::unique_ptr<StateBehaviour>(std::move(b));
    });
  }
  template <class T>
  void AddBehaviour(int state) {
    AddBehaviour<T>(state, [](T&) {});
  }

  /// Adds a transition; transitions are tried in the order they were added.
  AnimatorTransition& AddTransition(int from, int to);
  const std::vector<AnimatorTransition>& Transitions() const { return m_transitions; }

  void AddClip(AnimationClip clip) { m_clips.push_back(std::move(clip)); }
  const AnimationClip* FindClip(const std::string& name) const;

  /// Checks names and types: conditions on existing parameters of a fitting type, clips that
  /// exist, states in range. Appends one line per fault; true when there is none.
  bool Validate(const std::string& file, std::vector<std::string>& faults) const;

  /// Reads a graph from JSON (format above); nullptr with faults naming file and entry.
  static std::shared_ptr<AnimatorGraph> FromJson(const nlohmann::json& node, const std::string& file,
                                                 const BehaviourFactories& factories, std::vector<std::string>& faults);
  /// Reads the JSON of assets/anim/<name>.json into `out`; false with a fault naming the file.
  static bool ReadJson(const Assets& assets, const std::string& name, nlohmann::json* out,
                       std::vector<std::string>& faults);
  /// Reads assets/anim/<name>.json.
  static std::shared_ptr<AnimatorGraph> Load(const Assets& assets, const std::string& name,
                                             const BehaviourFactories& factories, std::vector<std::string>& faults);
  /// A graph without state behaviours shared by every animator that plays it while one holds
  /// it: read once (faults logged), read again once all have let it go; nullptr on a fault.
  static std::shared_ptr<const AnimatorGraph> Shared(const Assets& assets, const std::string& name);

 private:
  std::vector<AnimatorParameter> m_parameters;
  std::vector<AnimatorState> m_states;
  std::vector<AnimatorTransition> m_transitions;
  std::vector<AnimationClip> m_clips;
  int m_defaultState = 0;
};

}  // namespace bt
