/*
 * Turns its entity on the event hub's OnUpdate, so without a hub at creation it stays still. Each
 * update resolves the configured axis to world space, then passes axis, pivot and angle to
 * PropMotion.
 */
#include "world/ObjectRotator.h"

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "world/PropMotion.h"

void ObjectRotator::OnCreate() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Subscribe(this, &ObjectRotator::SelfUpdate);
}

void ObjectRotator::OnDestroy() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &ObjectRotator::SelfUpdate);
}

void ObjectRotator::SelfUpdate() {
  bt::Entity& self = GetEntity();
  bt::Entity* other = m_object.Get();
  switch (m_AxisType) {
    case AxisType::Local: axis = self.TransformDirection(m_axis); break;
    case AxisType::Global: axis = m_axis; break;
    case AxisType::Target: axis = other ? other->TransformDirection(m_axis) : m_axis; break;
  }
  float degrees = m_speed * GetTime().DeltaTime();
  if (m_Type == RotationType::AroundObject) {
    // An orbit needs its pivot, so the prop holds still while the reference is empty.
    if (other) PropMotion::RotateAround(self, other->Position(), axis, degrees);
  } else {
    PropMotion::RotateAround(self, self.Position(), axis, degrees);
  }
}
