// An animation state machine on an entity: it plays an AnimatorGraph, holds the parameters
// (triggers, bools, integers, floats) and is evaluated once per frame by the Animators
// service, after the frame tick (frame-loop step 5).
//
// One evaluation: the first one enters the default state. Later ones try the transitions —
// from any state first, then from the current state, each in the order added — and take the
// first whose conditions all hold (and whose exit time is reached). Taking it consumes the
// triggers it tested, calls OnStateExit on the old state's behaviours, then OnStateEnter on
// the new state's. Without a transition the current state's time advances, its clip is
// applied, clip events passed are delivered once, and OnStateUpdate is called. A trigger
// stays set until a transition consumes it or ResetTrigger clears it.
//
//   auto* animator = entity->AddBehaviour<bt::Animator>();
//   animator->SetGraph(graph);                         // a finished graph: states added later
//                                                      // get no behaviours here
//   animator->SetTrigger("Show");                       // takes effect at the next evaluation
//   animator->BindEvent("OnEndHide", this, [this](const bt::AnimationEvent&) { EndHide(); });
//
// Deactivating the entity forgets the state and parameters: when it is active again the
// animator starts over from the default state (no exit calls are made on the way).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorGraph.h"
#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"

namespace bt {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Plays `graph` from its default state at the next evaluation, with fresh parameters and
  /// fresh state behaviours.
  void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
  const AnimatorGraph* Graph() const { return m_graph.get(); }

  // Parameters. Naming a parameter the graph does not have logs a warning (once per name);
  // before a graph is set, parameters are ignored without one.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  /// The current state (index -1 before the first evaluation).
  AnimatorStateInfo GetCurrentStateInfo() const;
  bool IsInState(const std::string& name) const;
  /// Jumps to a state at the next evaluation, leaving the current one (no transition needed).
  void Play(const std::string& state, float normalizedTime = 0.0f);
  /// Back to the default state with default parameters at the next evaluation.
  void Rebind();

  /// Factor on the time every state advances by [limit: >= 0].
  float Speed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed < 0.0f ? 0.0f : speed; }
  AnimatorUpdateMode UpdateMode() const { return m_updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
  /// The frame time of the evaluation in progress (or the last one) [s].
  float DeltaTime() const { return m_deltaTime; }

  /// This animator's state behaviours of type T, in state order then attachment order.
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (const auto& state : m_behaviours)
      for (const auto& b : state)
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetBehaviour() const {
    auto all = GetBehaviours<T>();
    return all.empty() ? nullptr : all.front();
  }
  /// The state behaviours of one state.
  std::vector<StateBehaviour*> StateBehaviours(int state) const;

  /// Every clip event, as it is passed.
  Action<const AnimationEvent&> OnClipEvent;
  /// Calls `fn` for the clip events with this function name.
  void BindEvent(const std::string& function, const void* owner, std::function<void(const AnimationEvent&)> fn);
  void UnbindEvents(const void* owner);

  /// One evaluation [dt: s]; the Animators service calls it each frame.
  void Evaluate(float dt);

  std::string TypeName() const override { return "Animator"; }

 private:
  struct Param {
    std::string name;
    AnimatorParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct EventBinding {
    std::string function;
    const void* owner;
    std::function<void(const AnimationEvent&)> fn;
  };

  Param* Find(const std::string& name, AnimatorParameterType type, const char* op);
  const Param* Find(const std::string& name, AnimatorParameterType type, const char* op) const;
  void ResetParameters();
  void MakeBehaviours();
  void InstallGraph(std::shared_ptr<const AnimatorGraph> graph);
  bool ConditionsHold(const AnimatorTransition& t) const;
  const AnimatorTransition* ChooseTransition() const;
  void Enter(int state, float normalizedTime);
  void Exit();
  void Advance(float dt);
  std::vector<std::unique_ptr<StateBehaviour>>& BehavioursOf(int state);
  const AnimationClip* ClipOf(int state) const;
  float LengthOf(int state) const;
  void FireEvents(float from, float to, bool includeStart);
  void Deliver(const AnimationEvent& e);

  std::shared_ptr<const AnimatorGraph> m_graph;
  std::vector<Param> m_params;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> m_behaviours;
  std::vector<EventBinding> m_eventBindings;
  mutable std::vector<std::string> m_warned;
  int m_current = -1;
  float m_stateTime = 0.0f;
  float m_speed = 1.0f;
  float m_deltaTime = 0.0f;
  AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
  bool m_restart = false;        // enter the default state at the next evaluation
  int m_pendingPlay = -1;
  float m_pendingPlayTime = 0.0f;
  bool m_forgetOnEnable = false;
  bool m_evaluating = false;
  bool m_hasPendingGraph = false;
  std::shared_ptr<const AnimatorGraph> m_pendingGraph;
};

}  // namespace bt
