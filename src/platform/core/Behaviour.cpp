/*
 * Reaches the scene and the engine through the behaviour's entity and hands the work on: enabling
 * and tick lists to the scene, routines and delayed calls to the engine's scheduler. The entity
 * pointer is null until Entity::AttachBehaviour sets it, so a constructor must not call what goes
 * through it.
 */
#include "platform/core/Behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/core/Scene.h"

namespace bt {

Scene& Behaviour::GetScene() const { return m_entity->GetScene(); }
Engine& Behaviour::GetEngine() const { return GetScene().GetEngine(); }
const Time& Behaviour::GetTime() const { return GetEngine().GetTime(); }
Random& Behaviour::GetRandom() const { return GetEngine().GetRandom(); }

void Behaviour::SetEnabled(bool enabled) { GetScene().SetBehaviourEnabled(this, enabled); }

bool Behaviour::IsActiveAndEnabled() const { return IsAlive() && m_enabled && m_entity->ActiveInHierarchy(); }

void Behaviour::RequestTicks(unsigned mask) {
  if (!IsAlive()) {
    // A destroyed behaviour is freed at the end of the frame: a tick list must not keep it.
    ReportMisuse("RequestTicks on {}, which is destroyed", ToString());
    return;
  }
  // The scene removes the behaviour while the old mask is still set and adds it again under the
  // new one. While it is not enabled, the mask is just stored.
  bool registered = m_enabledState;
  if (registered) GetScene().UnregisterTicks(this);
  m_tickMask = mask;
  if (registered) GetScene().RegisterTicks(this);
}

void Behaviour::RequestVisibilityReports() {
  m_visibilityReports = true;
  // Called from a constructor there is no entity yet; AttachBehaviour then acts on the flag.
  if (m_entity) m_entity->ListenForVisibility();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  if (!IsAlive() || !m_entity->ActiveInHierarchy()) {
    Log::Warning("Routine not started: {} is inactive or destroyed", ToString());
    return kNoRoutine;
  }
  return GetEngine().Routines().Start(this, std::move(routine));
}

// The id alone decides what stops: unlike StopAllRoutines, no owner is passed.
void Behaviour::StopRoutine(RoutineId id) { GetEngine().Routines().Stop(id); }
void Behaviour::StopAllRoutines() { GetEngine().Routines().StopAll(this); }
bool Behaviour::IsRoutineRunning(RoutineId id) const { return GetEngine().Routines().IsRunning(id); }

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  GetEngine().Routines().Invoke(this, name, delay, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float repeat, std::function<void()> fn) {
  GetEngine().Routines().Invoke(this, name, delay, std::move(fn), repeat);
}

void Behaviour::CancelInvoke(const std::string& name) { GetEngine().Routines().CancelInvoke(this, name); }
void Behaviour::CancelInvoke() { GetEngine().Routines().CancelInvokes(this); }
bool Behaviour::IsInvoking(const std::string& name) const { return GetEngine().Routines().IsInvoking(this, name); }

std::string Behaviour::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler returns memory from malloc, so it must go back through free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Keeps what follows the last "::", so "bt::RectTransform" becomes "RectTransform".
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string Behaviour::ToString() const { return m_entity->Name() + " (" + TypeName() + ")"; }

}  // namespace bt
