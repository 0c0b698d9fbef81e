/*
 * Keeps an entity's place in the hierarchy, its pose and its behaviours. The local pose is what is
 * stored; world position, rotation, scale, matrix and inverse are caches, each with a stale bit.
 * Setters change the local pose and mark the caches of the whole subtree through MarkPoseDirty,
 * and the getters recompute on demand, asking the parent first. Changes of activity and
 * destruction are passed to the scene, which carries them out.
 */
#include "platform/core/Entity.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Misuse.h"
#include "platform/core/Scene.h"

namespace bt {

namespace {
// One count for every engine of the process (tests run several), so that no two entities, nor
// two states of one, share a stamp.
uint64_t NextBehavioursStamp() {
  static std::atomic<uint64_t> next{0};
  // Relaxed order is enough because the number only has to be unique. The first stamp is 1, so the
  // 0 that an empty BehaviourCache holds matches no entity.
  return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

// A pose set to what it already is, to the bit, changes nothing derived from it (widgets and
// tags are placed every frame, mostly where they stand), so no one is told.
template <class T>
bool SameBits(const T& a, const T& b) {
  // Bits are compared, not values: 0.0 and -0.0 count as a change, while a NaN with the same bits
  // does not.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Entity::Entity(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_behavioursStamp(NextBehavioursStamp()) {}

void Entity::BehavioursChanged() { m_behavioursStamp = NextBehavioursStamp(); }

Entity::~Entity() = default;

void Entity::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  // The scene is given the parent's state, so an entity switched on under an inactive parent does
  // not become active in the hierarchy by that alone.
  m_scene->PropagateActive(this, m_parent ? m_parent->m_activeInHierarchy : true);
}

bool Entity::IsPersistent() const {
  // Only the root's flag counts; one set on a child has no effect while it has a parent.
  const Entity* e = this;
  while (e->m_parent) e = e->m_parent;
  return e->m_persistent;
}

// Marks the given caches stale here and what depends on them below. Moving an entity makes its
// children's position, matrix and inverse stale but leaves their rotation and scale valid.
// Children are visited even if already stale, so that their pose version rises with every change.
void Entity::MarkPoseDirty(unsigned stale) {
  m_stale |= static_cast<uint8_t>(stale);
  ++m_poseVersion;
  ReportChange();
  // A child's place and matrix come from this matrix, its rotation and scale from these alone.
  unsigned below = stale & (kStaleRotation | kStaleScale);
  if (stale & kStaleMatrix) below |= kStalePosition | kStaleMatrix | kStaleInverse;
  for (Entity* c : m_children) c->MarkPoseDirty(below);
}

void Entity::SetLayer(int layer) {
  if (m_layer == layer) return;
  m_layer = layer;
  ReportChange();
}

void Entity::ReportChange() {
  // One report stands for all changes until the flag is cleared, as SetWatcher does; pose and
  // layer changes share it.
  if (!m_watcher || m_changeReported) return;
  m_changeReported = true;
  m_watcher->OnEntityChanged(*this);
}

void Entity::ListenForVisibility() {
  if (m_visibilityListened) return;
  m_visibilityListened = true;
  m_scene->GetEngine().NoteVisibilityListener();
}

void Entity::SetWatcher(EntityWatcher* watcher) {
  m_watcher = watcher;
  m_changeReported = false;
}

void Entity::SetLocalPosition(Vector3 p) {
  if (SameBits(p, m_localPosition)) return;
  m_localPosition = p;
  MarkPoseDirty(kStalePosition | kStaleMatrix | kStaleInverse);
}

void Entity::SetLocalRotation(Quaternion r) {
  // Normalized before the comparison, since the stored rotation is normalized too; a repeated call
  // with an unnormalized input would otherwise look like a change.
  Quaternion normalized = r.Normalized();
  if (SameBits(normalized, m_localRotation)) return;
  m_localRotation = normalized;
  MarkPoseDirty(kStaleRotation | kStaleMatrix | kStaleInverse);
}

void Entity::SetLocalScale(Vector3 s) {
  if (SameBits(s, m_localScale)) return;
  m_localScale = s;
  MarkPoseDirty(kStaleScale | kStaleMatrix | kStaleInverse);
}

Vector3 Entity::Position() const {
  if (m_stale & kStalePosition) {
    // The own matrix is not needed: the position depends on the parent's matrix and the local
    // position, so turning or scaling this entity leaves it valid.
    m_worldPosition = m_parent ? m_parent->LocalToWorld().MultiplyPoint3x4(m_localPosition) : m_localPosition;
    m_stale &= static_cast<uint8_t>(~kStalePosition);
  }
  return m_worldPosition;
}

Quaternion Entity::Rotation() const {
  if (m_stale & kStaleRotation) {
    // Normalizing at each level keeps rounding errors from growing down a deep hierarchy.
    m_worldRotation = m_parent ? (m_parent->Rotation() * m_localRotation).Normalized() : m_localRotation;
    m_stale &= static_cast<uint8_t>(~kStaleRotation);
  }
  return m_worldRotation;
}

Vector3 Entity::LossyScale() const {
  if (m_stale & kStaleScale) {
    // Scales multiply per axis, parent (2, 1, 1) and local (3, 1, 1) giving (6, 1, 1); rotations
    // between the levels are not taken into account.
    m_lossyScale = m_parent ? Vector3::Scale(m_parent->LossyScale(), m_localScale) : m_localScale;
    m_stale &= static_cast<uint8_t>(~kStaleScale);
  }
  return m_lossyScale;
}

const Matrix4x4& Entity::LocalToWorld() const {
  if (m_stale & kStaleMatrix) {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    m_localToWorld = m_parent ? m_parent->LocalToWorld() * local : local;
    m_stale &= static_cast<uint8_t>(~kStaleMatrix);
  }
  return m_localToWorld;
}

Vector3 Entity::InverseTransformPoint(Vector3 p) const {
  // Parents are inverted for every placed child, and most of them stand still: keep the inverse.
  if (m_stale & kStaleInverse) {
    m_worldToLocal = LocalToWorld().Inverse();
    m_stale &= static_cast<uint8_t>(~kStaleInverse);
  }
  return m_worldToLocal.MultiplyPoint3x4(p);
}

void Entity::SetPosition(Vector3 p) {
  if (m_parent) SetLocalPosition(m_parent->InverseTransformPoint(p));
  else SetLocalPosition(p);
}

void Entity::SetRotation(Quaternion r) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  if (m_parent) SetLocalRotation(Quaternion::Inverse(m_parent->Rotation()) * r);
  else SetLocalRotation(r);
}

void Entity::LookAt(Vector3 target, Vector3 up) {
  Vector3 dir = target - Position();
  // A target at the entity's own position gives no direction, so the rotation stays as it is. The
  // limit applies to the squared distance.
  if (dir.SqrMagnitude() < kEpsilon) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

Entity& Entity::Root() {
  Entity* e = this;
  while (e->m_parent) e = e->m_parent;
  return *e;
}

Entity* Entity::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return m_children[static_cast<size_t>(index)];
}

Entity* Entity::FindChild(const std::string& path) const {
  std::stringstream parts(path);
  std::string part;
  const Entity* current = this;
  // Each path part takes the first living child of that name and never goes back: with two
  // children "a", of which only the second has a "b", "a/b" finds nothing. An empty path yields no
  // part and returns null.
  while (std::getline(parts, part, '/')) {
    const Entity* next = nullptr;
    for (Entity* c : current->m_children)
      if (c->IsAlive() && c->m_name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<Entity*>(current);
}

int Entity::SiblingIndex() const {
  if (!m_parent) return 0;
  auto& siblings = m_parent->m_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Entity::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the removal, so the index is the final place: moving A to 2 in [A, B, C] leaves
  // [B, C] and then gives [B, C, A]. A larger index also means last.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

bool Entity::IsChildOf(const Entity* ancestor) const {
  for (const Entity* e = m_parent; e; e = e->m_parent)
    if (e == ancestor) return true;
  return false;
}

void Entity::SetParent(Entity* parent, bool keepWorldPose) {
  if (m_destroyQueued) {
    // Taken out of its dying parent it would escape the destroy of the subtree it belongs to.
    ReportMisuse("SetParent on {}, which is being destroyed", ToString());
    return;
  }
  // Refusing the entity itself and its descendants keeps the hierarchy free of cycles, on which
  // the walks up to the root would never end.
  if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this))) return;
  // The world pose must be read before the parent changes, because stale values are computed from
  // the current parent.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  if (m_parent) {
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  if (keepWorldPose) {
    if (parent) {
      m_localPosition = parent->InverseTransformPoint(worldPos);
      m_localRotation = (Quaternion::Inverse(parent->Rotation()) * worldRot).Normalized();
      Vector3 ps = parent->LossyScale();
      // An axis on which the parent's scale is 0 cannot be divided out and takes the world scale
      // unchanged; otherwise world 6 under parent 2 gives local 3.
      auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
      m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      m_localPosition = worldPos;
      m_localRotation = worldRot;
      m_localScale = worldScale;
    }
  }
  // The local fields were written directly, past the setters, and even an unchanged local pose
  // means another world pose under a new parent.
  MarkPoseDirty();
  if (parent && parent->m_destroyQueued) {
    m_scene->MarkDestroyed(this);  // moved under an entity being destroyed: goes with it
    return;
  }
  m_scene->PropagateActive(this, parent ? parent->m_activeInHierarchy : true);
}

bool Entity::AttachBehaviour(std::unique_ptr<Behaviour> behaviour) {
  // On refusal the behaviour is freed on return, as this method owns it by then.
  if (m_destroyQueued) {
    ReportMisuse("AddBehaviour on {}, which is being destroyed", ToString());
    return false;
  }
  behaviour->m_entity = this;
  if (behaviour->m_visibilityReports) ListenForVisibility();
  Behaviour* raw = behaviour.get();
  m_behaviours.push_back(std::move(behaviour));
  // The stamp changes before the scene is told, so a cached lookup made from there on already sees
  // the new behaviour.
  BehavioursChanged();
  m_scene->OnBehaviourAttached(raw);
  return true;
}

}  // namespace bt
