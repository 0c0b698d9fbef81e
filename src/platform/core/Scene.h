// The scene: owns every entity, runs the behaviours' lifecycle, ticks and deferred destroys.
// There is one scene at a time; entities marked persistent survive when the scene manager
// replaces the rest with another named scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Entity.h"

namespace bt {

class Engine;

/// A stored entity description: a factory that fills a fresh root entity with behaviours and
/// children. Lifecycle calls of everything it builds run after it returns.
struct Template {
  std::string name;
  std::function<void(Entity&)> build;
};

enum class TickKind { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return *m_engine; }
  const std::string& Name() const { return m_name; }

  Entity* CreateEntity(std::string name = "Entity", Entity* parent = nullptr);
  Entity* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Entity* parent = nullptr);
  Entity* Instantiate(const Template& tmpl, Entity* parent = nullptr);

  /// Destroys at the end of this frame, or after `delay` seconds of scaled time (the time rule of
  /// Routine.h: counted from the next frame). The entity and
  /// everything below it read as destroyed from the moment the destroy takes effect.
  void Destroy(Entity* entity, float delay = 0.0f);
  void Destroy(Behaviour* behaviour, float delay = 0.0f);
  /// Marks the entity's root to survive scene loads.
  void MarkPersistent(Entity* entity);

  Entity* Find(const std::string& name) const;
  Entity* FindWithTag(const std::string& tag) const;
  std::vector<Entity*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& e : m_entities) {
      if (!e->IsAlive() || (!includeInactive && !e->ActiveInHierarchy())) continue;
      if (auto* t = e->GetBehaviour<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& e : m_entities) {
      if (!e->IsAlive() || (!includeInactive && !e->ActiveInHierarchy())) continue;
      for (T* t : e->GetBehaviours<T>()) out.push_back(t);
    }
    return out;
  }
  size_t EntityCount() const { return m_entities.size(); }
  const std::vector<std::unique_ptr<Entity>>& Entities() const { return m_entities; }

  // Frame-loop steps, called by the engine.
  void RunPendingStarts();
  void RunTicks(TickKind kind);
  void ProcessDestroys();
  /// Destroys every entity that is not persistent and takes the new scene's name.
  void ReplaceContent(const std::string& newName);
  /// Destroys every entity (but the persistent ones, with `keepPersistent`) with its lifecycle
  /// calls, and so also what their OnDisable and OnDestroy create meanwhile.
  void DestroyContent(bool keepPersistent);

 private:
  friend class Entity;
  friend class Behaviour;
  void OnBehaviourAttached(Behaviour* b);
  void Activate(Behaviour* b);
  void EnterEnabled(Behaviour* b);
  void ExitEnabled(Behaviour* b, bool stopRoutines);
  void RegisterTicks(Behaviour* b);
  void UnregisterTicks(Behaviour* b);
  /// Unregisters for good: no old place is kept to come back to.
  void ForgetTicks(Behaviour* b);
  void SetBehaviourEnabled(Behaviour* b, bool enabled);
  void PropagateActive(Entity* e, bool parentActive);
  void MarkDestroyed(Entity* e);
  void FinishDestroy(Entity* e);
  void FinalizeBehaviour(Behaviour* b);
  void CompactTicks(TickKind kind);

  Engine* m_engine;
  std::string m_name;
  std::vector<std::unique_ptr<Entity>> m_entities;
  std::vector<Behaviour*> m_ticks[3];
  bool m_ticksDirty[3] = {false, false, false};
  uint32_t m_compactions[3] = {0, 0, 0};  // a vacated place is valid until the next compaction
  int m_tickDepth[3] = {0, 0, 0};
  std::vector<Ref<Behaviour>> m_pendingStart;
  std::vector<Behaviour*> m_pendingCreate;  // built inside a template: lifecycle after build
  int m_buildDepth = 0;
  std::vector<Entity*> m_destroyQueue;
  std::vector<Entity*> m_markStack;  // MarkDestroyed's walk, kept from call to call
  std::vector<Behaviour*> m_behaviourDestroyQueue;
  bool m_entitiesDirty = false;
};

}  // namespace bt
