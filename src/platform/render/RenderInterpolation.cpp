/*
 * Keeps the last two physics poses of each tracked entity and turns them into a per-frame
 * correction matrix. Within a frame the hooks must run in order: the check for outside moves, then
 * each physics step, then the blend, which DrawCorrection reads. An entity's draw slot is its
 * index in the tracked list, with a negative value for untracked.
 */
#include "platform/render/RenderInterpolation.h"

namespace bt {

namespace {
const Matrix4x4 kIdentity = Matrix4x4::Identity();
}  // namespace

void RenderInterpolation::Track(Entity* entity) {
  if (!entity || entity->DrawSlot() >= 0) return;
  Tracked t;
  t.entity = Ref<Entity>(entity);
  Record(t);
  // Equal poses mean no blend until a physics step moves the entity.
  t.previousPosition = t.currentPosition;
  t.previousRotation = t.currentRotation;
  entity->SetDrawSlot(static_cast<int>(m_tracked.size()));
  m_tracked.push_back(t);
}

void RenderInterpolation::Untrack(Entity* entity) {
  if (!entity) return;
  int slot = entity->DrawSlot();
  if (slot < 0 || slot >= static_cast<int>(m_tracked.size())) return;
  entity->SetDrawSlot(-1);
  // The last one takes the freed slot.
  if (slot + 1 != static_cast<int>(m_tracked.size())) {
    // Swap-and-pop keeps the list dense: removing slot 1 of 4 moves entry 3 into slot 1, and its
    // entity must learn the new index or lookups would hit the wrong entry.
    m_tracked[static_cast<size_t>(slot)] = m_tracked.back();
    if (Entity* moved = m_tracked[static_cast<size_t>(slot)].entity.Get()) moved->SetDrawSlot(slot);
  }
  m_tracked.pop_back();
}

void RenderInterpolation::Record(Tracked& t) {
  Entity* e = t.entity.Get();
  t.currentPosition = e->Position();
  t.currentRotation = e->Rotation();
}

void RenderInterpolation::OnBeforeFixedSteps() {
  if (!m_enabled) return;
  for (auto& t : m_tracked) {
    Entity* e = t.entity.Get();
    if (!e) continue;
    // Moved since the last step by frame logic: drawn where it is, without a blend.
    Vector3 p = e->Position();
    Quaternion r = e->Rotation();
    if (p != t.currentPosition) t.previousPosition = t.currentPosition = p;
    if (!(r == t.currentRotation)) t.previousRotation = t.currentRotation = r;
  }
}

void RenderInterpolation::OnPhysicsStep(float) {
  if (!m_enabled) return;
  for (auto& t : m_tracked) {
    if (!t.entity) continue;
    // When several steps run in one frame, each shifts the pair along, so the blend spans the last
    // two poses.
    t.previousPosition = t.currentPosition;
    t.previousRotation = t.currentRotation;
    Record(t);
  }
}

void RenderInterpolation::OnAfterFixedSteps(float alpha) {
  m_alpha = alpha;
  if (!m_enabled) return;
  for (auto& t : m_tracked) {
    t.blending = t.entity && (t.previousPosition != t.currentPosition || !(t.previousRotation == t.currentRotation));
    if (!t.blending) continue;
    Matrix4x4 shown = Matrix4x4::TRS(Vector3::Lerp(t.previousPosition, t.currentPosition, alpha),
                                     Quaternion::Lerp(t.previousRotation, t.currentRotation, alpha), Vector3::One());
    Matrix4x4 exact = Matrix4x4::TRS(t.currentPosition, t.currentRotation, Vector3::One());
    // Multiplied onto the entity's matrix, this cancels the exact pose and applies the blended
    // one, leaving scale untouched. Moving from x = 0 to x = 1 without rotation, at alpha 0.25, it
    // shifts the drawing by -0.75.
    t.correction = shown * exact.Inverse();
  }
}

const Matrix4x4& RenderInterpolation::DrawCorrection(const Entity& entity) const {
  if (!m_enabled) return kIdentity;
  // Walks up the parents so that parts attached to a body shift with it. The nearest tracked
  // entity decides, even when it is not blending itself.
  for (const Entity* e = &entity; e; e = e->Parent()) {
    int slot = e->DrawSlot();
    if (slot < 0 || slot >= static_cast<int>(m_tracked.size())) continue;
    const Tracked& t = m_tracked[static_cast<size_t>(slot)];
    return t.blending ? t.correction : kIdentity;
  }
  return kIdentity;
}

}  // namespace bt
