#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/InlineList.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"

namespace bt {

Scene::Scene(Engine& engine) : m_engine(&engine), m_name("Untitled") {}

Scene::~Scene() {
  // Everything still here is destroyed with its lifecycle calls, persistent entities too.
  DestroyContent(false);
}

// ---- creation ---------------------------------------------------------------------------

Entity* Scene::CreateEntity(std::string name, Entity* parent) {
  m_entities.push_back(std::make_unique<Entity>(*this, std::move(name)));
  Entity* e = m_entities.back().get();
  if (parent) {
    e->m_parent = parent;
    parent->m_children.push_back(e);
    e->m_activeInHierarchy = parent->m_activeInHierarchy;
    // A child made under an entity already being destroyed (say from its OnDestroy) goes with it.
    if (parent->m_destroyQueued) MarkDestroyed(e);
  }
  return e;
}

Entity* Scene::Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Entity* parent) {
  Entity* root = CreateEntity(tmpl.name, parent);
  if (parent) {
    root->m_localPosition = parent->InverseTransformPoint(position);
    root->m_localRotation = (Quaternion::Inverse(parent->Rotation()) * rotation).Normalized();
  } else {
    root->m_localPosition = position;
    root->m_localRotation = rotation.Normalized();
  }
  root->MarkPoseDirty();
  ++m_buildDepth;
  if (tmpl.build) tmpl.build(*root);
  --m_buildDepth;
  if (m_buildDepth == 0) {
    std::vector<Behaviour*> pending;
    pending.swap(m_pendingCreate);
    for (Behaviour* b : pending)
      if (b->IsAlive()) Activate(b);
  }
  return root;
}

Entity* Scene::Instantiate(const Template& tmpl, Entity* parent) {
  Entity* root = Instantiate(tmpl, Vector3::Zero(), Quaternion::Identity(), parent);
  if (parent) {
    root->m_localPosition = Vector3::Zero();
    root->m_localRotation = Quaternion::Identity();
    root->MarkPoseDirty();
  }
  return root;
}

void Scene::OnBehaviourAttached(Behaviour* b) {
  if (m_buildDepth > 0) m_pendingCreate.push_back(b);
  else Activate(b);
}

// ---- lifecycle ---------------------------------------------------------------------------

void Scene::Activate(Behaviour* b) {
  if (!b->IsAlive() || !b->m_entity->ActiveInHierarchy()) return;
  if (!b->m_created) {
    b->m_created = true;
    b->OnCreate();
  }
  if (b->IsAlive() && b->m_enabled && b->m_entity->ActiveInHierarchy() && !b->m_enabledState) EnterEnabled(b);
}

void Scene::EnterEnabled(Behaviour* b) {
  b->m_enabledState = true;
  RegisterTicks(b);
  b->OnEnable();
  if (!b->m_started && !b->m_startQueued && b->IsAlive()) {
    b->m_startQueued = true;
    m_pendingStart.emplace_back(b);
  }
}

void Scene::ExitEnabled(Behaviour* b, bool stopRoutines) {
  if (!b->m_enabledState) return;
  b->m_enabledState = false;
  UnregisterTicks(b);
  if (stopRoutines) m_engine->Routines().StopAll(b);
  b->OnDisable();
}

void Scene::SetBehaviourEnabled(Behaviour* b, bool enabled) {
  if (b->m_enabled == enabled) return;
  b->m_enabled = enabled;
  if (!b->IsAlive() || !b->m_entity->ActiveInHierarchy()) return;
  if (enabled) Activate(b);
  else ExitEnabled(b, false);
}

void Scene::PropagateActive(Entity* e, bool parentActive) {
  bool now = parentActive && e->m_activeSelf && e->IsAlive();
  if (now != e->m_activeInHierarchy) {
    e->m_activeInHierarchy = now;
    // Index loop: a behaviour's OnEnable may add behaviours to this entity.
    for (size_t i = 0; i < e->m_behaviours.size(); ++i) {
      // A behaviour's OnEnable or OnDisable may switch the entity again; that nested call has
      // brought everything below up to date.
      if (e->m_activeInHierarchy != now) return;
      Behaviour* b = e->m_behaviours[i].get();
      if (!b->IsAlive()) continue;
      if (now) Activate(b);
      else ExitEnabled(b, true);
    }
  }
  // A checked copy: activation may re-parent or add children.
  InlineList<Entity*, 16> children;
  for (Entity* c : e->m_children) children.Add(c);
  for (size_t i = 0; i < children.Size(); ++i) PropagateActive(children[i], e->m_activeInHierarchy);
}

void Scene::RunPendingStarts() {
  // Entries appended while this runs (objects made in OnStart) are started in the same pass.
  for (size_t i = 0; i < m_pendingStart.size(); ++i) {
    Behaviour* b = m_pendingStart[i].Get();
    if (!b || b->m_started) continue;
    if (!b->m_enabledState) continue;  // stays queued until enabled again
    b->m_started = true;
    b->OnStart();
  }
  std::erase_if(m_pendingStart, [](const Ref<Behaviour>& r) {
    Behaviour* b = r.Get();
    return !b || b->m_started;
  });
}

// ---- ticks -------------------------------------------------------------------------------

void Scene::RegisterTicks(Behaviour* b) {
  for (int k = 0; k < 3; ++k) {
    if (!(b->m_tickMask & (1u << k)) || b->m_tickIndex[k] >= 0) continue;
    auto& list = m_ticks[k];
    // Switched off and on again before the list was compacted: it takes its old place back, so
    // it keeps its order and, in a pass that has not reached it yet, still ticks this frame.
    int vacated = b->m_vacatedIndex[k];
    if (vacated >= 0 && b->m_vacatedCompaction[k] == m_compactions[k] && list[static_cast<size_t>(vacated)] == nullptr) {
      list[static_cast<size_t>(vacated)] = b;
      b->m_tickIndex[k] = vacated;
    } else {
      b->m_tickIndex[k] = static_cast<int>(list.size());
      list.push_back(b);
    }
    b->m_vacatedIndex[k] = -1;
  }
}

void Scene::UnregisterTicks(Behaviour* b) {
  for (int k = 0; k < 3; ++k) {
    int index = b->m_tickIndex[k];
    if (index < 0) continue;
    m_ticks[k][static_cast<size_t>(index)] = nullptr;
    b->m_tickIndex[k] = -1;
    b->m_vacatedIndex[k] = index;
    b->m_vacatedCompaction[k] = m_compactions[k];
    m_ticksDirty[k] = true;
  }
}

void Scene::ForgetTicks(Behaviour* b) {
  UnregisterTicks(b);
  for (int k = 0; k < 3; ++k) b->m_vacatedIndex[k] = -1;
}

void Scene::CompactTicks(TickKind kind) {
  int k = static_cast<int>(kind);
  if (!m_ticksDirty[k] || m_tickDepth[k] > 0) return;
  auto& list = m_ticks[k];
  size_t out = 0;
  for (Behaviour* b : list) {
    if (!b) continue;
    b->m_tickIndex[k] = static_cast<int>(out);
    list[out++] = b;
  }
  list.resize(out);
  m_ticksDirty[k] = false;
  ++m_compactions[k];
}

void Scene::RunTicks(TickKind kind) {
  int k = static_cast<int>(kind);
  auto& list = m_ticks[k];
  size_t count = list.size();  // behaviours enabled during this pass tick from the next frame
  ++m_tickDepth[k];
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (!b || !b->m_started) continue;  // OnStart comes before the first frame tick
    switch (kind) {
      case TickKind::Update: b->Update(); break;
      case TickKind::LateUpdate: b->LateUpdate(); break;
      case TickKind::FixedUpdate: b->FixedUpdate(); break;
    }
  }
  --m_tickDepth[k];
  CompactTicks(kind);
}

// ---- destruction -------------------------------------------------------------------------

void Scene::Destroy(Entity* entity, float delay) {
  if (!entity || !entity->IsAlive()) return;
  if (delay > 0.0f) {
    // A timed destroy is a delayed call of the one scheduler, under its time rule.
    m_engine->Routines().Invoke(nullptr, std::string(), delay, [this, ref = Ref<Entity>(entity)] {
      if (Entity* e = ref.Get()) MarkDestroyed(e);
    });
    return;
  }
  MarkDestroyed(entity);
}

void Scene::Destroy(Behaviour* behaviour, float delay) {
  if (!behaviour || !behaviour->IsAlive()) return;
  if (delay > 0.0f) {
    m_engine->Routines().Invoke(nullptr, std::string(), delay, [this, ref = Ref<Behaviour>(behaviour)] {
      if (Behaviour* b = ref.Get()) Destroy(b);
    });
    return;
  }
  if (behaviour->m_destroyQueued) return;
  behaviour->m_destroyQueued = true;
  behaviour->MarkDead();
  behaviour->m_entity->BehavioursChanged();
  ForgetTicks(behaviour);
  // Destroyed reads as gone from now on: no routine resumes and no delayed call runs on it.
  m_engine->Routines().StopAll(behaviour);
  m_engine->Routines().CancelInvokes(behaviour);
  m_behaviourDestroyQueue.push_back(behaviour);
}

void Scene::MarkDestroyed(Entity* e) {
  if (e->m_destroyQueued) return;
  // Depth first: the whole subtree reads as destroyed from now on. The walk keeps to the
  // stack above `base`, so that a destroy asked for from inside it (a routine's end) walks
  // its own part.
  const size_t base = m_markStack.size();
  m_markStack.push_back(e);
  while (m_markStack.size() > base) {
    Entity* cur = m_markStack.back();
    m_markStack.pop_back();
    cur->m_destroyQueued = true;
    cur->MarkDead();
    cur->BehavioursChanged();
    for (auto& b : cur->m_behaviours) {
      if (!b->IsAlive() && b->m_destroyQueued) continue;
      b->MarkDead();
      ForgetTicks(b.get());
      m_engine->Routines().StopAll(b.get());
      m_engine->Routines().CancelInvokes(b.get());
    }
    for (Entity* c : cur->m_children) m_markStack.push_back(c);
  }
  m_destroyQueue.push_back(e);
}

void Scene::FinalizeBehaviour(Behaviour* b) {
  if (b->m_enabledState) {
    b->m_enabledState = false;
    b->OnDisable();
  }
  if (b->m_created) b->OnDestroy();
  b->m_created = false;
  // Whatever its last calls asked for goes with it: no tick list, routine or call keeps it.
  ForgetTicks(b);
  m_engine->Routines().CancelInvokes(b);
  m_engine->Routines().StopAll(b);
}

void Scene::FinishDestroy(Entity* e) {
  // Index loops: OnDisable and OnDestroy may reach the lists (additions are refused, but a
  // refusal must not leave a loop on a moved vector).
  for (size_t i = 0; i < e->m_behaviours.size(); ++i) FinalizeBehaviour(e->m_behaviours[i].get());
  for (size_t i = 0; i < e->m_children.size(); ++i) FinishDestroy(e->m_children[i]);
}

void Scene::ProcessDestroys() {
  // Single behaviours first, then entities; each OnDestroy may queue more, handled in this pass.
  for (size_t guard = 0; guard < 64 && (!m_behaviourDestroyQueue.empty() || !m_destroyQueue.empty()); ++guard) {
    std::vector<Behaviour*> behaviours;
    behaviours.swap(m_behaviourDestroyQueue);
    std::vector<Entity*> roots;
    for (Behaviour* b : behaviours) {
      Entity* owner = b->m_entity;
      if (owner->m_destroyQueued) continue;  // the entity's own destroy handles it
      FinalizeBehaviour(b);
      std::erase_if(m_pendingCreate, [b](Behaviour* p) { return p == b; });
      auto& list = owner->m_behaviours;
      std::erase_if(list, [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
    }
    roots.swap(m_destroyQueue);
    for (Entity* e : roots) FinishDestroy(e);
    for (Entity* e : roots) {
      if (e->m_parent && !e->m_parent->m_destroyQueued) {
        auto& siblings = e->m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), e));
        e->m_parent = nullptr;
      }
      m_entitiesDirty = true;
    }
    // The queues keep their storage from frame to frame: the emptied lists go back when no new
    // entry came meanwhile.
    behaviours.clear();
    roots.clear();
    if (m_behaviourDestroyQueue.empty()) m_behaviourDestroyQueue.swap(behaviours);
    if (m_destroyQueue.empty()) m_destroyQueue.swap(roots);
  }
  if (m_entitiesDirty) {
    std::erase_if(m_pendingCreate, [](Behaviour* b) { return b->m_entity->m_destroyQueued; });
    std::erase_if(m_entities, [](const std::unique_ptr<Entity>& e) { return e->m_destroyQueued; });
    m_entitiesDirty = false;
  }
}

void Scene::MarkPersistent(Entity* entity) {
  if (!entity) return;
  entity->Root().m_persistent = true;
}

void Scene::ReplaceContent(const std::string& newName) {
  DestroyContent(true);
  m_name = newName;
}

void Scene::DestroyContent(bool keepPersistent) {
  // What an OnDisable or OnDestroy creates meanwhile is no part of what comes after: it goes
  // the same way in the next round, with its whole lifecycle.
  constexpr int kRounds = 16;
  std::vector<Entity*> roots;
  for (int round = 0; round < kRounds; ++round) {
    roots.clear();
    for (auto& e : m_entities)
      if (!e->m_parent && !e->m_destroyQueued && !(keepPersistent && e->m_persistent)) roots.push_back(e.get());
    if (roots.empty() && m_destroyQueue.empty() && m_behaviourDestroyQueue.empty()) return;
    for (Entity* e : roots) MarkDestroyed(e);
    ProcessDestroys();
  }
  ReportMisuse("entities are still being made after {} rounds of clearing the scene '{}'", kRounds, m_name);
}

// ---- lookups -----------------------------------------------------------------------------

Entity* Scene::Find(const std::string& name) const {
  for (auto& e : m_entities)
    if (e->IsAlive() && e->ActiveInHierarchy() && e->Name() == name) return e.get();
  return nullptr;
}

Entity* Scene::FindWithTag(const std::string& tag) const {
  for (auto& e : m_entities)
    if (e->IsAlive() && e->ActiveInHierarchy() && e->Tag() == tag) return e.get();
  return nullptr;
}

std::vector<Entity*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<Entity*> out;
  for (auto& e : m_entities)
    if (e->IsAlive() && e->ActiveInHierarchy() && e->Tag() == tag) out.push_back(e.get());
  return out;
}

}  // namespace bt
