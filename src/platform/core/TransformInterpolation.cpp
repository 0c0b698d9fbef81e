/*
 * Switches tracked entities between their exact physics pose and a blended one for drawing.
 * OnBeforeFixedSteps takes the blend off, OnPhysicsStep shifts the current pose to previous and
 * records the new one, and OnAfterFixedSteps puts a blend on. The pose version stored with the
 * blend tells the next OnBeforeFixedSteps whether something else moved the entity meanwhile.
 */
#include "platform/core/TransformInterpolation.h"

#include <algorithm>

namespace bt {

void TransformInterpolation::Track(Entity* entity) {
  if (!entity) return;
  for (auto& t : m_tracked)
    if (t.entity.Get() == entity) return;
  Tracked t;
  t.entity = Ref<Entity>(entity);
  Record(t);
  // Both poses start equal, so a blend before the first step shows the entity where it stands.
  t.previousPosition = t.currentPosition;
  t.previousRotation = t.currentRotation;
  m_tracked.push_back(t);
}

void TransformInterpolation::Untrack(Entity* entity) {
  std::erase_if(m_tracked, [entity](const Tracked& t) { return t.entity.Get() == entity; });
}

void TransformInterpolation::Record(Tracked& t) {
  Entity* e = t.entity.Get();
  t.currentPosition = e->Position();
  t.currentRotation = e->Rotation();
}

void TransformInterpolation::OnBeforeFixedSteps() {
  // The loop below relies on this: it uses the entity without a null check.
  std::erase_if(m_tracked, [](const Tracked& t) { return !t.entity; });
  if (!m_enabled) return;
  for (auto& t : m_tracked) {
    Entity* e = t.entity.Get();
    if (!t.showing) continue;
    t.showing = false;
    if (e->PoseVersion() == t.shownVersion) {
      // Nothing moved it since the blend was shown: back to the exact physics pose.
      e->SetPosition(t.currentPosition);
      e->SetRotation(t.currentRotation);
    } else {
      // Moved by frame logic (a teleport, a respawn): that pose is the truth, without a blend.
      Record(t);
      t.previousPosition = t.currentPosition;
      t.previousRotation = t.currentRotation;
    }
  }
}

void TransformInterpolation::OnPhysicsStep(float) {
  if (!m_enabled) return;
  for (auto& t : m_tracked) {
    if (!t.entity) continue;
    t.previousPosition = t.currentPosition;
    t.previousRotation = t.currentRotation;
    Record(t);
  }
}

void TransformInterpolation::OnAfterFixedSteps(float alpha) {
  if (!m_enabled) return;
  for (auto& t : m_tracked) {
    Entity* e = t.entity.Get();
    if (!e || !e->ActiveInHierarchy()) continue;
    // With alpha 0.25, an x going from 1 to 2 is shown at 1.25.
    e->SetPosition(Vector3::Lerp(t.previousPosition, t.currentPosition, alpha));
    e->SetRotation(Quaternion::Lerp(t.previousRotation, t.currentRotation, alpha));
    // Read after both setters, so the blend's own writes do not count as movement later.
    t.shownVersion = e->PoseVersion();
    t.showing = true;
  }
}

}  // namespace bt
