// Named scenes: a scene is a builder function registered under a name. Loading replaces the
// current content (persistent entities stay) at the end of a frame and raises the scene-loaded
// and scene-unloaded notifications.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Action.h"

namespace bt {

class Scene;
class Engine;

/// The progress of an asynchronous scene load.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0.0f;  // 0.9 while waiting to be activated, 1 when done
  bool isDone = false;
  bool allowSceneActivation = true;
  Action<> completed;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : m_engine(&engine) {}

  void Register(const std::string& name, std::function<void(Scene&)> builder);
  bool Has(const std::string& name) const { return m_builders.count(name) > 0; }
  /// Starts loading; the scene is in place at the end of the next frame (progress 0.9 after the
  /// first frame end, then 1). Returns null, with a log line, for an unknown name.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  /// Replaces the scene now; outside the frame loop only (start-up and tests), refused as
  /// engine misuse inside a frame.
  bool LoadSceneNow(const std::string& name);
  const std::string& ActiveSceneName() const;

  Action<const std::string&> SceneLoaded;
  Action<const std::string&> SceneUnloaded;

  /// Frame-loop step 9.
  void ProcessLoads();

 private:
  void Replace(const std::string& name);

  Engine* m_engine;
  std::map<std::string, std::function<void(Scene&)>> m_builders;
  std::vector<std::shared_ptr<SceneLoadOperation>> m_pending;
};

}  // namespace bt
