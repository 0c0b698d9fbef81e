// An entity of the scene: name, tag, layer, active flag, a transform in a parent/child
// hierarchy and an ordered list of behaviours. World poses are derived from the hierarchy
// and cached until something above them moves.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeCast.h"

namespace bt {

class Scene;
class Entity;

/// Told when a watched entity's pose (its own or an ancestor's) or layer changes, so that a
/// service keeps what it derives from poses without reading every entity's pose each step.
class EntityWatcher {
 public:
  virtual void OnEntityChanged(Entity& entity) = 0;

 protected:
  ~EntityWatcher() = default;
};

class Entity : public Object {
 public:
  Entity(Scene& scene, std::string name);
  ~Entity() override;

  Scene& GetScene() const { return *m_scene; }
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  /// A view: comparing with a long literal makes no string.
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  /// [limit: 0..31]
  int Layer() const { return m_layer; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);
  bool IsPersistent() const;

  // Transform, local.
  Vector3 LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return m_localRotation; }
  void SetLocalRotation(Quaternion r);
  Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  Vector3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vector3 s);

  // Transform, world.
  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion r);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  /// World scale approximated as the product of local scales up the hierarchy.
  Vector3 LossyScale() const;
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  const Matrix4x4& LocalToWorld() const;
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDeg)); }
  /// Grows by one every time this entity's world pose may have changed.
  uint64_t PoseVersion() const { return m_poseVersion; }
  /// Its slot in the renderer's interpolation between physics poses (-1: none); kept there.
  int DrawSlot() const { return m_drawSlot; }
  void SetDrawSlot(int slot) { m_drawSlot = slot; }
  /// One engine service told of this entity's pose or layer changes (null: none): told once,
  /// at the first change after it was set or after it called ChangeSeen().
  void SetWatcher(EntityWatcher* watcher);
  EntityWatcher* Watcher() const { return m_watcher; }
  /// The watcher has read the changes: the next one is reported again.
  void ChangeSeen() { m_changeReported = false; }
  /// The watcher's own mark on this entity (the physics world's first proxy here).
  int WatchMark() const { return m_watchMark; }
  void SetWatchMark(int mark) { m_watchMark = mark; }
  /// A behaviour here asked for visibility reports: the visibility pass tests its renderers.
  bool VisibilityListened() const { return m_visibilityListened; }
  /// From now on the visibility pass reports to this entity's renderers.
  void ListenForVisibility();

  // Hierarchy.
  Entity* Parent() const { return m_parent; }
  Entity& Root();
  const std::vector<Entity*>& Children() const { return m_children; }
  int ChildCount() const { return static_cast<int>(m_children.size()); }
  Entity* Child(int index) const;
  /// Direct child by name, or a path of names separated by '/'.
  Entity* FindChild(const std::string& path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// Re-parents; with keepWorldPose the world position, rotation and scale are kept. Refused
  /// (engine misuse) for an entity being destroyed; an entity moved under one being destroyed
  /// goes with it.
  void SetParent(Entity* parent, bool keepWorldPose = true);
  bool IsChildOf(const Entity* ancestor) const;

  // Behaviours. Adding one to an entity that is being destroyed is refused (engine misuse): the
  // behaviour is not kept and the call returns null.
  template <class T, class... A>
  T* AddBehaviour(A&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    return AttachBehaviour(std::move(owned)) ? raw : nullptr;
  }
  template <class T>
  T* GetBehaviour() const {
    for (auto& b : m_behaviours)
      if (b->IsAlive())
        if (auto* t = BehaviourCast<T>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (auto& b : m_behaviours)
      if (b->IsAlive())
        if (auto* t = BehaviourCast<T>(b.get())) out.push_back(t);
    return out;
  }
  /// On this entity or its nearest ancestor that has one.
  template <class T>
  T* GetBehaviourInParent() const {
    for (const Entity* e = this; e; e = e->m_parent)
      if (auto* t = e->GetBehaviour<T>()) return t;
    return nullptr;
  }
  /// On this entity or its descendants, depth first; inactive ones only if asked.
  template <class T>
  T* GetBehaviourInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (auto* t = GetBehaviour<T>()) return t;
    for (Entity* c : m_children)
      if (auto* t = c->GetBehaviourInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return m_behaviours; }
  /// Changes whenever a behaviour is attached here or destroyed; unique among all entities,
  /// so that a lookup kept with it (BehaviourCache) is known to be still true.
  uint64_t BehavioursStamp() const { return m_behavioursStamp; }

  std::string ToString() const override { return m_name + " (Entity)"; }

 private:
  friend class Scene;
  friend class Behaviour;
  bool AttachBehaviour(std::unique_ptr<Behaviour> behaviour);
  // The world values derived from the hierarchy, each worked out when first read after it
  // went stale, so that a mover reading its rotation after a step does not rebuild matrices.
  enum StaleBits : uint8_t {
    kStalePosition = 1u << 0,
    kStaleRotation = 1u << 1,
    kStaleScale = 1u << 2,
    kStaleMatrix = 1u << 3,
    kStaleInverse = 1u << 4,
    kStaleAll = 0x1f,
  };
  /// The pose changed here in the ways `stale` names (all of them by default): tells the
  /// watcher and the subtree, whose values derived from these go stale too.
  void MarkPoseDirty(unsigned stale = kStaleAll);
  void BehavioursChanged();
  void ReportChange();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (auto& b : m_behaviours)
      if (b->IsAlive())
        if (auto* t = BehaviourCast<T>(b.get())) out.push_back(t);
    for (Entity* c : m_children) c->CollectInChildren<T>(out, includeInactive);
  }

  Scene* m_scene;
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_persistent = false;
  bool m_destroyQueued = false;
  bool m_visibilityListened = false;
  bool m_changeReported = false;
  EntityWatcher* m_watcher = nullptr;
  int m_watchMark = -1;

  Vector3 m_localPosition;
  Quaternion m_localRotation;
  Vector3 m_localScale = Vector3::One();
  Entity* m_parent = nullptr;
  std::vector<Entity*> m_children;
  std::vector<std::unique_ptr<Behaviour>> m_behaviours;
  uint64_t m_behavioursStamp;

  uint64_t m_poseVersion = 0;
  int m_drawSlot = -1;
  mutable uint8_t m_stale = kStaleAll;
  mutable Matrix4x4 m_localToWorld;
  mutable Matrix4x4 m_worldToLocal;
  mutable Vector3 m_worldPosition;
  mutable Quaternion m_worldRotation;
  mutable Vector3 m_lossyScale = Vector3::One();
};

}  // namespace bt
