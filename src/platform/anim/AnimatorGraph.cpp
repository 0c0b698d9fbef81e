/*
 * Holds the parameters, clips, states and transitions of a state machine and builds them from
 * JSON. Load reads the file with ReadJson and passes it to FromJson, which collects faults across
 * the whole document instead of stopping at the first. Parameters, clips and states come before
 * the default state and transitions, which look states up by name. Validate then checks the
 * references between the parts, and any fault means no graph is returned. Shared adds a cache, so
 * that users of one name get the same graph.
 */
#include "platform/anim/AnimatorGraph.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace bt {

const AnimatorParameter* AnimatorGraph::FindParameter(const std::string& name) const {
  for (const AnimatorParameter& p : m_parameters)
    if (p.name == name) return &p;
  return nullptr;
}

int AnimatorGraph::AddState(std::string name, std::string clip) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  m_states.push_back(std::move(s));
  // The new state's index is how transitions and the default state refer to it.
  return StateCount() - 1;
}

int AnimatorGraph::FindState(const std::string& name) const {
  // The first match wins if a name occurs twice; -1 means there is none.
  for (int i = 0; i < StateCount(); ++i)
    if (m_states[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

AnimatorTransition& AnimatorGraph::AddTransition(int from, int to) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  m_transitions.push_back(std::move(t));
  // Returned so the caller can fill in the new transition at once, as FromJson does with its exit
  // time and conditions.
  return m_transitions.back();
}

const AnimationClip* AnimatorGraph::FindClip(const std::string& name) const {
  for (const AnimationClip& c : m_clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool AnimatorGraph::Validate(const std::string& file, std::vector<std::string>& faults) const {
  // Only faults added from here on decide the result, so a list that already holds entries from
  // other files does not fail this graph.
  size_t before = faults.size();
  auto fault = [&](const std::string& where, const std::string& what) { faults.push_back(file + ": " + where + ": " + what); };
  // The default state is checked only when there are states, so an empty graph gives one fault
  // here rather than two.
  if (m_states.empty()) fault("states", "a graph needs at least one state");
  else if (m_defaultState < 0 || m_defaultState >= StateCount()) fault("defaultState", "no such state");
  // Each name is compared with those before it, so the later declaration gets the blame. A name
  // used three times gives three faults.
  for (size_t i = 0; i < m_parameters.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (m_parameters[i].name == m_parameters[j].name)
        fault("parameters[" + std::to_string(i) + "]", "\"" + m_parameters[i].name + "\" is declared twice");
  for (size_t i = 0; i < m_states.size(); ++i) {
    const AnimatorState& s = m_states[i];
    std::string where = "states[" + std::to_string(i) + "]";
    // An empty clip name is allowed; the animator then treats the state as one second long.
    if (!s.clip.empty() && !FindClip(s.clip)) fault(where + ".clip", "no clip named \"" + s.clip + "\"");
    if (s.speed < 0.0f) fault(where + ".speed", "must be >= 0");
    // The type must be float because Animator::Enter adds the parameter's float value to the start
    // position.
    if (!s.cycleOffsetParameter.empty()) {
      const AnimatorParameter* p = FindParameter(s.cycleOffsetParameter);
      if (!p || p->type != AnimatorParameterType::Float)
        fault(where + ".cycleOffset", "no float parameter \"" + s.cycleOffsetParameter + "\"");
    }
  }
  for (size_t i = 0; i < m_transitions.size(); ++i) {
    const AnimatorTransition& t = m_transitions[i];
    std::string where = "transitions[" + std::to_string(i) + "]";
    // The any-state marker is accepted as a source only, never as a target.
    if (t.from != kAnyState && (t.from < 0 || t.from >= StateCount())) fault(where + ".from", "no such state");
    if (t.to < 0 || t.to >= StateCount()) fault(where + ".to", "no such state");
    // Such a transition would hold at every evaluation and leave its source state at once.
    if (t.conditions.empty() && !t.hasExitTime) fault(where, "needs a condition or an exit time");
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      const AnimatorCondition& cond = t.conditions[c];
      std::string at = where + ".conditions[" + std::to_string(c) + "]";
      const AnimatorParameter* p = FindParameter(cond.parameter);
      if (!p) {
        fault(at, "no parameter \"" + cond.parameter + "\"");
        // The mode check below needs the parameter's type, so an unknown name ends this condition
        // here.
        continue;
      }
      // Flags take if and ifNot, and numbers take greater and less. Equality is for ints alone,
      // because the animator compares the int field.
      bool flag = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
      bool ok = false;
      switch (cond.mode) {
        case ConditionMode::If:
        case ConditionMode::IfNot: ok = flag; break;
        case ConditionMode::Greater:
        case ConditionMode::Less: ok = !flag; break;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: ok = p->type == AnimatorParameterType::Int; break;
      }
      // The switch accepts ifNot for every flag; this takes it back for triggers, leaving `if` as
      // their only mode.
      if (cond.mode == ConditionMode::IfNot && p->type == AnimatorParameterType::Trigger) ok = false;
      if (!ok) fault(at, "mode does not suit parameter \"" + cond.parameter + "\"");
    }
  }
  return faults.size() == before;
}

namespace {

// Names must match exactly, in lower case; anything else returns nothing, and the caller reports
// it with its position.
std::optional<AnimatorParameterType> ParameterType(const std::string& s) {
  if (s == "trigger") return AnimatorParameterType::Trigger;
  if (s == "bool") return AnimatorParameterType::Bool;
  if (s == "int") return AnimatorParameterType::Int;
  if (s == "float") return AnimatorParameterType::Float;
  return std::nullopt;
}

std::optional<ConditionMode> Mode(const std::string& s) {
  if (s == "if") return ConditionMode::If;
  if (s == "ifNot") return ConditionMode::IfNot;
  if (s == "greater") return ConditionMode::Greater;
  if (s == "less") return ConditionMode::Less;
  if (s == "equals") return ConditionMode::Equals;
  if (s == "notEqual") return ConditionMode::NotEqual;
  return std::nullopt;
}

const nlohmann::json* ArrayAt(const nlohmann::json& node, const char* key, const std::string& file,
                              std::vector<std::string>& faults) {
  // A missing array is no fault: callers skip the section. Only a value of the wrong kind is
  // reported, though both cases return null.
  if (!node.contains(key)) return nullptr;
  if (!node[key].is_array()) {
    faults.push_back(file + ": " + key + ": expected an array");
    return nullptr;
  }
  return &node[key];
}

// A missing key, a value that is not a string and a node that is not an object all give "".
// Callers reject that where a name is required and read it as "not given" for optional fields such
// as a state's clip.
std::string Text(const nlohmann::json& node, const char* key) {
  return node.is_object() && node.contains(key) && node[key].is_string() ? node[key].get<std::string>() : "";
}

}  // namespace

std::shared_ptr<AnimatorGraph> AnimatorGraph::FromJson(const nlohmann::json& node, const std::string& file,
                                                       const BehaviourFactories& factories, std::vector<std::string>& faults) {
  size_t before = faults.size();
  auto fault = [&](const std::string& where, const std::string& what) { faults.push_back(file + ": " + where + ": " + what); };
  if (!node.is_object()) {
    fault("(root)", "expected an object");
    return nullptr;
  }
  auto graph = std::make_shared<AnimatorGraph>();

  if (const auto* params = ArrayAt(node, "parameters", file, faults))
    for (size_t i = 0; i < params->size(); ++i) {
      const auto& p = (*params)[i];
      std::string where = "parameters[" + std::to_string(i) + "]";
      auto type = ParameterType(Text(p, "type"));
      if (Text(p, "name").empty()) fault(where + ".name", "expected a name");
      if (!type) fault(where + ".type", "expected trigger, bool, int or float");
      // Skipped only after both checks, so an entry lacking name and type reports both faults at
      // once.
      if (Text(p, "name").empty() || !type) continue;
      AnimatorParameter param{Text(p, "name"), *type};
      if (p.contains("default")) {
        const auto& d = p["default"];
        // A whole number suits a float parameter, but 1.5 does not suit an int. No case accepts a
        // trigger, so a trigger with a default is a fault.
        bool fits = (*type == AnimatorParameterType::Bool && d.is_boolean()) ||
                    (*type == AnimatorParameterType::Int && d.is_number_integer()) ||
                    (*type == AnimatorParameterType::Float && d.is_number());
        if (!fits) fault(where + ".default", "does not suit the type");
        else if (*type == AnimatorParameterType::Bool) param.defaultBool = d.get<bool>();
        else if (*type == AnimatorParameterType::Int) param.defaultInt = d.get<int>();
        else param.defaultFloat = d.get<float>();
      }
      graph->AddParameter(std::move(param));
    }

  if (const auto* clips = ArrayAt(node, "clips", file, faults))
    for (size_t i = 0; i < clips->size(); ++i) {
      std::string why;
      auto clip = AnimationClip::FromJson((*clips)[i], &why);
      // The clip reader gives the reason, and the index in front of it tells which clip failed.
      if (!clip) fault("clips[" + std::to_string(i) + "]", why);
      else graph->AddClip(std::move(*clip));
    }

  const auto* states = ArrayAt(node, "states", file, faults);
  if (states)
    for (size_t i = 0; i < states->size(); ++i) {
      const auto& s = (*states)[i];
      std::string where = "states[" + std::to_string(i) + "]";
      if (Text(s, "name").empty()) {
        fault(where + ".name", "expected a name");
        continue;
      }
      // The duplicate is still added so that the rest of its entry gets checked; the fault makes
      // sure that the graph is dropped in the end.
      if (graph->FindState(Text(s, "name")) >= 0) fault(where + ".name", "\"" + Text(s, "name") + "\" is declared twice");
      int index = graph->AddState(Text(s, "name"), Text(s, "clip"));
      AnimatorState& state = graph->State(index);
      if (s.contains("speed")) {
        if (!s["speed"].is_number()) fault(where + ".speed", "expected a number");
        else state.speed = s["speed"].get<float>();
      }
      state.cycleOffsetParameter = Text(s, "cycleOffset");
      if (const auto* behaviours = ArrayAt(s, "behaviours", file, faults))
        for (size_t b = 0; b < behaviours->size(); ++b) {
          const auto& entry = (*behaviours)[b];
          std::string type = Text(entry, "type");
          auto factory = factories.find(type);
          if (factory == factories.end()) {
            fault(where + ".behaviours[" + std::to_string(b) + "].type", "unknown state behaviour \"" + type + "\"");
            continue;
          }
          // The closure owns copies of the factory and the settings, because it runs later, each
          // time an animator builds its behaviours, when the JSON and the factory map may be gone.
          BehaviourFactory make = factory->second;
          nlohmann::json copy = entry;
          state.behaviours.push_back([make, copy]() { return make(copy); });
        }
    }
  if (!states || graph->StateCount() == 0) fault("states", "a graph needs at least one state");

  if (node.contains("defaultState")) {
    // Names of added states are never empty, so a defaultState that is not a string finds no match
    // and is reported as well.
    int d = graph->FindState(Text(node, "defaultState"));
    if (d < 0) fault("defaultState", "no state named \"" + Text(node, "defaultState") + "\"");
    else graph->SetDefaultState(d);
  }

  if (const auto* transitions = ArrayAt(node, "transitions", file, faults))
    for (size_t i = 0; i < transitions->size(); ++i) {
      const auto& t = (*transitions)[i];
      std::string where = "transitions[" + std::to_string(i) + "]";
      std::string fromName = Text(t, "from"), toName = Text(t, "to");
      // "any" is reserved as a source name, so a state called "any" cannot be named in "from".
      int from = fromName == "any" ? kAnyState : graph->FindState(fromName);
      int to = graph->FindState(toName);
      if (fromName != "any" && from < 0) fault(where + ".from", "no state named \"" + fromName + "\"");
      if (to < 0) fault(where + ".to", "no state named \"" + toName + "\"");
      // The name is tested along with the index, so the any-state marker is not taken for a failed
      // lookup, whatever its number.
      if ((fromName != "any" && from < 0) || to < 0) continue;
      AnimatorTransition& tr = graph->AddTransition(from, to);
      if (t.contains("exitTime")) {
        if (!t["exitTime"].is_number()) fault(where + ".exitTime", "expected a number");
        else tr.ExitTime(t["exitTime"].get<float>());
      }
      if (t.contains("canTransitionToSelf")) {
        if (!t["canTransitionToSelf"].is_boolean()) fault(where + ".canTransitionToSelf", "expected true or false");
        else tr.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
      }
      if (const auto* conds = ArrayAt(t, "conditions", file, faults))
        for (size_t c = 0; c < conds->size(); ++c) {
          const auto& cond = (*conds)[c];
          auto mode = Mode(Text(cond, "mode"));
          std::string at = where + ".conditions[" + std::to_string(c) + "]";
          if (!mode) {
            fault(at + ".mode", "expected if, ifNot, greater, less, equals or notEqual");
            continue;
          }
          // The threshold stays 0 when left out, which suits if and ifNot, since they do not read
          // it.
          float threshold = 0.0f;
          if (cond.contains("threshold")) {
            if (!cond["threshold"].is_number()) fault(at + ".threshold", "expected a number");
            else threshold = cond["threshold"].get<float>();
          }
          // The parameter name is stored unchecked; Validate later confirms that it exists and
          // that its type fits the mode.
          tr.conditions.push_back({Text(cond, "parameter"), *mode, threshold});
        }
    }

  // Entries skipped above would cause misleading follow-on faults, such as a condition naming a
  // parameter that was dropped, so Validate runs only after a clean read.
  if (faults.size() == before) graph->Validate(file, faults);
  if (faults.size() != before) return nullptr;
  return graph;
}

bool AnimatorGraph::ReadJson(const Assets& assets, const std::string& name, nlohmann::json* out,
                             std::vector<std::string>& faults) {
  std::string file = "anim/" + name + ".json";
  std::string error;
  auto text = assets.ReadText(file, &error);
  if (!text) {
    faults.push_back(file + ": " + (error.empty() ? "cannot be read" : error));
    return false;
  }
  *out = nlohmann::json::parse(*text, nullptr, false);
  // The parser is called with exceptions off, so malformed text shows up as a discarded value here
  // instead of a throw.
  if (out->is_discarded()) {
    faults.push_back(file + ": not valid JSON");
    return false;
  }
  return true;
}

std::shared_ptr<AnimatorGraph> AnimatorGraph::Load(const Assets& assets, const std::string& name,
                                                   const BehaviourFactories& factories, std::vector<std::string>& faults) {
  nlohmann::json node;
  if (!ReadJson(assets, name, &node, faults)) return nullptr;
  // The path is built the same way as in ReadJson, so faults from both stages name the same file.
  return FromJson(node, "anim/" + name + ".json", factories, faults);
}

std::shared_ptr<const AnimatorGraph> AnimatorGraph::Shared(const Assets& assets, const std::string& name) {
  // Weak pointers let a graph be freed once its last user lets go; the next request for that name
  // then loads it anew.
  static std::map<std::string, std::weak_ptr<const AnimatorGraph>> cache;
  std::weak_ptr<const AnimatorGraph>& slot = cache[name];
  if (auto graph = slot.lock()) return graph;
  std::vector<std::string> faults;
  // No factories are passed, so a file whose states list behaviours fails here with "unknown state
  // behaviour". Such graphs have to go through Load with their factories.
  std::shared_ptr<const AnimatorGraph> graph = Load(assets, name, {}, faults);
  for (const std::string& line : faults) Log::Error("{}", line);
  // After a failed load this stores null, so the next call reads the file and logs its faults
  // again.
  slot = graph;
  return graph;
}

}  // namespace bt
