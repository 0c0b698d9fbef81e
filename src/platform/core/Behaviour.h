// A behaviour: game logic attached to an entity, called by the engine at the moments of its
// lifecycle. Per-frame engine calls (Update, LateUpdate, FixedUpdate) are opt-in through
// RequestTicks; most game behaviours subscribe to the hub's tick actions instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace bt {

class Entity;
class Scene;
class Engine;
class Time;
class Random;
class Collider;
struct Collision;

enum TickMask : unsigned {
  kTickNone = 0,
  kTickUpdate = 1u << 0,
  kTickLateUpdate = 1u << 1,
  kTickFixedUpdate = 1u << 2,
};

class Behaviour : public Object {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  Entity& GetEntity() const { return *m_entity; }
  Scene& GetScene() const;
  Engine& GetEngine() const;
  const Time& GetTime() const;
  Random& GetRandom() const;

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an entity active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;

  // Lifecycle.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Engine ticks, called only for the kinds asked for with RequestTicks.
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}

  // Physics and visibility reports.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  /// Called for the renderers of this behaviour's entity, once any behaviour of that entity has
  /// asked with RequestVisibilityReports: the visibility pass skips entities nobody listens on.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // Application events.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines and delayed calls.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;
  /// Calls `fn` after `delay` seconds of scaled time; stop-all does not cancel it.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float repeat, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  /// The class name for logs, as written in code.
  virtual std::string TypeName() const;
  std::string ToString() const override;

 protected:
  /// Which engine ticks to receive (TickMask bits). Refused (engine misuse) once destroyed.
  void RequestTicks(unsigned mask);
  /// Asks the visibility pass to test this entity's renderers and report OnBecameVisible /
  /// OnBecameInvisible (from the constructor or later; the entity keeps being tested).
  void RequestVisibilityReports();

 private:
  friend class Entity;
  friend class Scene;
  Entity* m_entity = nullptr;
  bool m_enabled = true;
  bool m_created = false;      // OnCreate has run
  bool m_enabledState = false; // OnEnable ran and OnDisable has not
  bool m_startQueued = false;
  bool m_started = false;
  bool m_destroyQueued = false;
  unsigned m_tickMask = 0;
  bool m_visibilityReports = false;
  int m_tickIndex[3] = {-1, -1, -1};
  int m_vacatedIndex[3] = {-1, -1, -1};  // the place left when last unregistered
  uint32_t m_vacatedCompaction[3] = {0, 0, 0};
};

}  // namespace bt
