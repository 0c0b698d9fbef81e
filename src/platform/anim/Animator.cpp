/*
 * Plays an animator graph on one entity, one step per call of Evaluate: it enters a state, takes a
 * transition or advances the current state's time. Enter and Advance both apply the state's clip,
 * call its behaviours and fire the clip events reached. Play and the parameter setters only record
 * a request that the next Evaluate acts on, while SetGraph works at once unless an evaluation is
 * running. The graph is shared and const, so everything that changes during play, such as
 * parameters, state time and behaviour objects, is held here.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animators.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"

namespace bt {

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() {
  GetEngine().Service<Animators>().Add(this);
  // The behaviour objects are not rebuilt here, so they keep whatever they stored before the
  // entity was deactivated.
  if (m_forgetOnEnable) {
    m_forgetOnEnable = false;
    m_current = -1;
    m_pendingPlay = -1;
    ResetParameters();
  }
}

void Animator::OnDisable() {
  GetEngine().Service<Animators>().Remove(this);
  // Disabling only this component while its entity stays active keeps the state and parameters.
  // The reset itself waits for OnEnable, so the old state can still be read in the meantime.
  if (!GetEntity().ActiveInHierarchy()) m_forgetOnEnable = true;
}

// ---- graph ---------------------------------------------------------------------------------

void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> graph) {
  // Enter, Exit and Advance hold references into the graph and loop over the behaviour lists,
  // which InstallGraph would free under them. If several graphs are set during one evaluation, the
  // last one wins.
  if (m_evaluating) {  // a state behaviour swapped the graph: finish this evaluation first
    m_pendingGraph = std::move(graph);
    m_hasPendingGraph = true;
    return;
  }
  InstallGraph(std::move(graph));
}

void Animator::InstallGraph(std::shared_ptr<const AnimatorGraph> graph) {
  // The new graph must be in place first, since ResetParameters and MakeBehaviours read it. A null
  // graph leaves both lists empty. Event bindings survive the swap because they match by function
  // name.
  m_graph = std::move(graph);
  m_current = -1;
  m_pendingPlay = -1;
  m_stateTime = 0.0f;
  // Names missing from the old graph may be reported again for the new one.
  m_warned.clear();
  ResetParameters();
  MakeBehaviours();
}

void Animator::ResetParameters() {
  m_params.clear();
  if (!m_graph) return;
  for (const AnimatorParameter& p : m_graph->Parameters()) m_params.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::MakeBehaviours() {
  m_behaviours.clear();
  if (!m_graph) return;
  // The outer index is the state index, so states without behaviours still need their empty list.
  m_behaviours.resize(static_cast<size_t>(m_graph->StateCount()));
  for (int s = 0; s < m_graph->StateCount(); ++s)
    for (const StateBehaviourFactory& make : m_graph->State(s).behaviours)
      if (auto b = make()) m_behaviours[static_cast<size_t>(s)].push_back(std::move(b));
}

std::vector<std::unique_ptr<StateBehaviour>>& Animator::BehavioursOf(int state) {
  // States added to the graph after SetGraph have no behaviours here.
  if (m_behaviours.size() < static_cast<size_t>(m_graph->StateCount())) m_behaviours.resize(static_cast<size_t>(m_graph->StateCount()));
  return m_behaviours[static_cast<size_t>(state)];
}

std::vector<StateBehaviour*> Animator::StateBehaviours(int state) const {
  std::vector<StateBehaviour*> out;
  if (state < 0 || state >= static_cast<int>(m_behaviours.size())) return out;
  for (const auto& b : m_behaviours[static_cast<size_t>(state)]) out.push_back(b.get());
  return out;
}

// ---- parameters ----------------------------------------------------------------------------

const Animator::Param* Animator::Find(const std::string& name, AnimatorParameterType type, const char* op) const {
  // A parameter with the right name but another type does not match, so it ends in the warning
  // below.
  for (const Param& p : m_params)
    if (p.name == name && p.type == type) return &p;
  // Without a graph there is nothing to drive yet (a model whose graph comes later): no warning.
  if (m_graph && std::find(m_warned.begin(), m_warned.end(), name) == m_warned.end()) {
    // The list is mutable so that const getters can warn too. It records the name alone, so a
    // later call that misses on the same name stays silent.
    m_warned.push_back(name);
    Log::Warning("Animator on {}: {} \"{}\": no such parameter of that type", GetEntity().Name(), op, name);
  }
  return nullptr;
}

Animator::Param* Animator::Find(const std::string& name, AnimatorParameterType type, const char* op) {
  return const_cast<Param*>(static_cast<const Animator*>(this)->Find(name, type, op));
}

// A trigger is a flag, not a count: setting it twice before an evaluation still allows one
// transition.
void Animator::SetTrigger(const std::string& name) {
  if (Param* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (Param* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const Param* p = Find(name, AnimatorParameterType::Trigger, "IsTriggerSet");
  return p && p->b;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Param* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}

bool Animator::GetBool(const std::string& name) const {
  const Param* p = Find(name, AnimatorParameterType::Bool, "GetBool");
  return p && p->b;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (Param* p = Find(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}

int Animator::GetInteger(const std::string& name) const {
  const Param* p = Find(name, AnimatorParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (Param* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}

float Animator::GetFloat(const std::string& name) const {
  const Param* p = Find(name, AnimatorParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}

// Matches the name whatever its type and logs no warning, so it suits probing for optional
// parameters.
bool Animator::HasParameter(const std::string& name) const {
  return std::any_of(m_params.begin(), m_params.end(), [&](const Param& p) { return p.name == name; });
}

// ---- state ---------------------------------------------------------------------------------

const AnimationClip* Animator::ClipOf(int state) const {
  const std::string& clip = m_graph->State(state).clip;
  // Null means either that the state names no clip or that the graph has none of that name;
  // callers treat both alike.
  return clip.empty() ? nullptr : m_graph->FindClip(clip);
}

float Animator::LengthOf(int state) const {
  const AnimationClip* clip = ClipOf(state);
  return clip ? clip->length : 1.0f;  // a state without a clip counts as one second long
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  if (!m_graph || m_current < 0) return info;
  const AnimationClip* clip = ClipOf(m_current);
  info.name = m_graph->State(m_current).name;
  info.index = m_current;
  info.time = m_stateTime;
  info.length = LengthOf(m_current);
  // The value is not wrapped for loops: a 2 s clip at 5 s gives 2.5, so an exit time above 1 waits
  // for later passes. A clip of zero length counts as finished.
  info.normalizedTime = info.length > 0.0f ? m_stateTime / info.length : 1.0f;
  info.loop = clip && clip->loop;
  return info;
}

bool Animator::IsInState(const std::string& name) const {
  return m_graph && m_current >= 0 && m_graph->State(m_current).name == name;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  int index = m_graph ? m_graph->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("Animator on {}: Play \"{}\": no such state", GetEntity().Name(), state);
    return;
  }
  // The name is resolved now, but the jump waits for the next Evaluate; a second Play before then
  // replaces the first.
  m_pendingPlay = index;
  m_pendingPlayTime = normalizedTime;
}

// Makes no exit calls and keeps the behaviour objects, unlike SetGraph, which builds new ones.
void Animator::Rebind() {
  m_current = -1;
  m_pendingPlay = -1;
  ResetParameters();
}

// ---- events --------------------------------------------------------------------------------

void Animator::BindEvent(const std::string& function, const void* owner, std::function<void(const AnimationEvent&)> fn) {
  m_eventBindings.push_back({function, owner, std::move(fn)});
}

void Animator::UnbindEvents(const void* owner) {
  // The owner pointer is only compared, never followed; one call drops all bindings made with it.
  std::erase_if(m_eventBindings, [owner](const EventBinding& b) { return b.owner == owner; });
}

void Animator::Deliver(const AnimationEvent& e) {
  OnClipEvent.Raise(e);
  // Taken after OnClipEvent, so binding changes made by its listeners already count for this
  // event, while changes made by the handlers below count from the next.
  std::vector<EventBinding> bindings = m_eventBindings;  // a handler may bind or unbind
  for (const EventBinding& b : bindings)
    if (b.function == e.function) b.fn(e);
}

// Delivers the events after `from` up to and including `to`, so one on the border of two steps
// fires once: an event at 0.25 belongs to the step 0.2 to 0.25, not to 0.25 to 0.3. Enter passes
// an empty span with includeStart to catch events exactly at its start time.
void Animator::FireEvents(float from, float to, bool includeStart) {
  const AnimationClip* clip = ClipOf(m_current);
  if (!clip || clip->events.empty()) return;
  std::vector<std::pair<float, const AnimationEvent*>> due;
  auto consider = [&](float at, const AnimationEvent& e) {
    if ((at > from || (includeStart && at == from)) && at <= to) due.emplace_back(at, &e);
  };
  if (clip->loop && clip->length > 0.0f) {
    // Every pass of the loop delivers its events again.
    float first = std::floor(from / clip->length);
    // For a 2 s clip going from 3.5 to 4.5, passes 1 and 2 are searched; an event at 0.25 maps to
    // 2.25 and 4.25, and only 4.25 is due. The cap bounds the work when a step spans a huge number
    // of passes.
    float last = std::fmin(std::floor(to / clip->length), first + 1000.0f);
    for (float cycle = first; cycle <= last; cycle += 1.0f)
      for (const AnimationEvent& e : clip->events) consider(cycle * clip->length + e.time, e);
  } else {
    for (const AnimationEvent& e : clip->events) consider(e.time, e);
  }
  // Events may be listed in any order and come from several passes, so they are sorted by play
  // time; equal times keep the clip's order.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [at, e] : due) Deliver(*e);
}

// ---- evaluation ----------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // With no conditions the exit time alone decides. With neither, the transition would hold at
  // every evaluation, which Validate reports as a fault.
  if (t.hasExitTime && GetCurrentStateInfo().normalizedTime < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const Param* p = nullptr;
    for (const Param& q : m_params)
      if (q.name == c.parameter) p = &q;
    if (!p) return false;
    float value = p->type == AnimatorParameterType::Float ? p->f : static_cast<float>(p->i);
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = p->b; break;
      case ConditionMode::IfNot: holds = !p->b; break;
      case ConditionMode::Greater: holds = value > c.threshold; break;
      case ConditionMode::Less: holds = value < c.threshold; break;
      case ConditionMode::Equals: holds = p->i == static_cast<int>(c.threshold); break;
      case ConditionMode::NotEqual: holds = p->i != static_cast<int>(c.threshold); break;
    }
    if (!holds) return false;
  }
  return true;
}

const AnimatorTransition* Animator::ChooseTransition() const {
  // Without the check against the current state, a bool that stays true would re-enter the same
  // state at each evaluation.
  for (const AnimatorTransition& t : m_graph->Transitions())
    if (t.from == AnimatorGraph::kAnyState && (t.canTransitionToSelf || t.to != m_current) && ConditionsHold(t)) return &t;
  for (const AnimatorTransition& t : m_graph->Transitions())
    if (t.from == m_current && ConditionsHold(t)) return &t;
  return nullptr;
}

void Animator::Enter(int state, float normalizedTime) {
  // State and time are set before any callback, so behaviours that query the animator see the new
  // state.
  m_current = state;
  const AnimatorState& def = m_graph->State(state);
  // The offset is a fraction of the state's length: 0.25 on a 2 s clip starts it at 0.5 s.
  if (!def.cycleOffsetParameter.empty())
    for (const Param& p : m_params)
      if (p.name == def.cycleOffsetParameter) normalizedTime += p.f;
  m_stateTime = normalizedTime * LengthOf(state);
  if (const AnimationClip* clip = ClipOf(state)) {
    float sample = clip->loop && clip->length > 0.0f ? std::fmod(m_stateTime, clip->length) : m_stateTime;
    clip->Apply(GetEntity(), sample);
  }
  AnimatorStateInfo info = GetCurrentStateInfo();
  // Called after the clip is applied, so a behaviour can override what the clip has just set.
  for (const auto& b : BehavioursOf(state)) b->OnStateEnter(*this, info);
  FireEvents(m_stateTime, m_stateTime, true);
}

void Animator::Exit() {
  // m_current still names the old state here; it changes in Enter, so Exit has to run first.
  AnimatorStateInfo info = GetCurrentStateInfo();
  for (const auto& b : BehavioursOf(m_current)) b->OnStateExit(*this, info);
}

void Animator::Advance(float dt) {
  float from = m_stateTime;
  m_stateTime += dt;
  if (const AnimationClip* clip = ClipOf(m_current)) {
    // A clip that does not loop holds its last values, while m_stateTime keeps growing so that
    // exit times beyond 1 can still be reached.
    float sample = clip->loop && clip->length > 0.0f ? std::fmod(m_stateTime, clip->length) : std::fmin(m_stateTime, clip->length);
    clip->Apply(GetEntity(), sample);
  }
  FireEvents(from, m_stateTime, false);
  AnimatorStateInfo info = GetCurrentStateInfo();
  for (const auto& b : BehavioursOf(m_current)) b->OnStateUpdate(*this, info);
}

void Animator::Evaluate(float dt) {
  m_deltaTime = dt;
  if (!m_graph || m_graph->StateCount() == 0) return;
  m_evaluating = true;
  if (m_pendingPlay >= 0) {
    int state = m_pendingPlay;
    // Cleared before the callbacks run, so a Play made inside one of them stays pending for the
    // next evaluation.
    m_pendingPlay = -1;
    if (m_current >= 0) Exit();
    Enter(state, m_pendingPlayTime);
  } else if (m_current < 0) {
    Enter(m_graph->DefaultState(), 0.0f);
  } else if (const AnimatorTransition* t = ChooseTransition()) {
    // Triggers are cleared before Exit and Enter, so one set again by a callback survives.
    // Triggers that this transition did not test stay set.
    for (const AnimatorCondition& c : t->conditions)
      for (Param& p : m_params)
        if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.b = false;
    int to = t->to;
    Exit();
    Enter(to, 0.0f);
  } else {
    // The speeds multiply: 0.1 s at animator speed 2 and state speed 0.5 advances 0.1 s.
    // Evaluations that enter a state do not use dt for its time, so it starts exactly at its entry
    // time.
    Advance(dt * m_speed * m_graph->State(m_current).speed);
  }
  m_evaluating = false;
  // A separate flag is needed because a null graph is a valid pending value.
  if (m_hasPendingGraph) {
    m_hasPendingGraph = false;
    InstallGraph(std::move(m_pendingGraph));
  }
}

}  // namespace bt
