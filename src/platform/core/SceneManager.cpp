/*
 * Swaps the scene's content for what a named builder function makes. LoadSceneAsync only queues an
 * operation, which later ProcessLoads calls carry through, while LoadSceneNow swaps at once
 * outside a frame. Both paths end in Replace, which works on the one Scene object the engine
 * holds.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/core/Scene.h"

namespace bt {

void SceneManager::Register(const std::string& name, std::function<void(Scene&)> builder) {
  m_builders[name] = std::move(builder);
}

const std::string& SceneManager::ActiveSceneName() const { return m_engine->GetScene().Name(); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Has(name)) {
    Log::Error("Scene '{}' is not registered", name);
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  m_pending.push_back(op);
  return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (m_engine->InFrame()) {
    // Replacing the scene under the frame loop frees what its steps are walking.
    ReportMisuse("LoadSceneNow('{}') inside a frame; use LoadSceneAsync", name);
    return false;
  }
  if (!Has(name)) {
    Log::Error("Scene '{}' is not registered", name);
    return false;
  }
  Replace(name);
  return true;
}

void SceneManager::Replace(const std::string& name) {
  Scene& scene = m_engine->GetScene();
  // Copied, because Name() returns a reference to the string that ReplaceContent overwrites.
  std::string old = scene.Name();
  scene.ReplaceContent(name);
  SceneUnloaded.Raise(old);
  auto builder = m_builders[name];  // a copy: the builder may register scenes
  builder(scene);
  SceneLoaded.Raise(name);
}

void SceneManager::ProcessLoads() {
  if (m_pending.empty()) return;
  std::vector<std::shared_ptr<SceneLoadOperation>> ops;
  // Taken out first: a load requested by a builder or handler during Replace lands in m_pending
  // without disturbing this loop, and waits for the next call.
  ops.swap(m_pending);
  for (auto& op : ops) {
    // Progress starts at 0, so an operation's first pass only sets 0.9; a later pass replaces the
    // scene once activation is allowed.
    if (op->progress < 0.9f || !op->allowSceneActivation) {
      op->progress = 0.9f;  // loaded in the background, waiting to be activated
      m_pending.push_back(op);
      continue;
    }
    Replace(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
    op->completed.Raise();
  }
}

}  // namespace bt
