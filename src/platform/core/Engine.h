// The engine: owns the scene, time, the one random generator, routines, the scene manager and
// the services (physics, navigation, animation, UI, audio, ...) and runs the frame loop:
//  1 input; 2 fixed steps (FixedUpdate ticks, then the physics step and its reports);
//  3 pending OnStart; 4 Update ticks, then routines and delayed calls; 5 animation;
//  6 LateUpdate ticks; 7 render; 8 end-of-frame routines; 9 deferred destroys, then
//  completed scene loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace bt {

class Engine;

/// A service of the engine, created on first use by Engine::Service<T>() and called at its
/// steps of the frame loop, in ascending Order().
class EngineService {
 public:
  explicit EngineService(Engine& engine) : m_engine(&engine) {}
  virtual ~EngineService() = default;
  EngineService(const EngineService&) = delete;
  EngineService& operator=(const EngineService&) = delete;
  virtual int Order() const { return 0; }
  virtual void OnInput() {}
  /// Before this frame's fixed steps, even when none is due.
  virtual void OnBeforeFixedSteps() {}
  /// After the FixedUpdate ticks of one fixed step [dt: the fixed step, s].
  virtual void OnPhysicsStep(float /*dt*/) {}
  /// After this frame's fixed steps [alpha: the part of the next step already elapsed, 0..1].
  virtual void OnAfterFixedSteps(float /*alpha*/) {}
  virtual void OnAnimate(float /*dt*/) {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
  Engine& GetEngine() const { return *m_engine; }

 private:
  Engine* m_engine;
};

class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& GetScene() { return *m_scene; }
  Time& GetTime() { return m_time; }
  const Time& GetTime() const { return m_time; }
  Random& GetRandom() { return m_random; }
  RoutineScheduler& Routines() { return m_routines; }
  SceneManager& Scenes() { return m_sceneManager; }

  /// The service of type T, created (with this engine) on first use.
  template <class T>
  T& Service() {
    if (T* found = FindService<T>()) return *found;
    auto owned = std::make_unique<T>(*this);
    T* raw = owned.get();
    AddService(std::type_index(typeid(T)), std::move(owned));
    return *raw;
  }
  template <class T>
  T* FindService() const {
    for (auto& entry : m_services)
      if (entry.first == std::type_index(typeid(T))) return static_cast<T*>(entry.second.get());
    return nullptr;
  }

  /// Runs one frame of the loop with the given real frame time [s].
  void Frame(float realDeltaSeconds);
  /// Runs `frames` frames at a fixed frame time, as headless runs do.
  void RunFrames(int frames, float deltaSeconds = 1.0f / 60.0f);
  /// Runs frames at a fixed frame time until `seconds` of real time have passed.
  void RunSeconds(float seconds, float deltaSeconds = 1.0f / 60.0f);

  int TargetFrameRate() const { return m_targetFrameRate; }
  void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
  void RequestQuit() { m_quitRequested = true; }
  /// True while Frame() runs.
  bool InFrame() const { return m_inFrame; }
  bool QuitRequested() const { return m_quitRequested; }

  // Application events, delivered to every behaviour of the scene.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  enum class ApplicationEvent : uint8_t { Pause, Focus };
  /// Called with every pause and focus event sent from now on (one listener; empty to stop).
  void SetApplicationListener(std::function<void(ApplicationEvent, bool)> listener) {
    m_applicationListener = std::move(listener);
  }
  void SendApplicationQuit();

  /// Counts entities that started listening for visibility reports, so that the visibility
  /// pass knows when to look again for the renderers it tests.
  void NoteVisibilityListener() { ++m_visibilityListeners; }
  uint64_t VisibilityListeners() const { return m_visibilityListeners; }

 private:
  void AddService(std::type_index type, std::unique_ptr<EngineService> service);
  template <class Fn>
  void ForEachService(Fn&& step);

  Time m_time;
  Random m_random;
  RoutineScheduler m_routines;
  SceneManager m_sceneManager;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> m_services;
  // The services in step order, replaced (never changed in place) when one is added, so that a
  // step that creates a service neither repeats nor skips one of the others.
  std::shared_ptr<const std::vector<EngineService*>> m_stepOrder = std::make_shared<std::vector<EngineService*>>();
  std::unique_ptr<Scene> m_scene;
  std::function<void(ApplicationEvent, bool)> m_applicationListener;
  int m_targetFrameRate = -1;
  uint64_t m_visibilityListeners = 0;
  bool m_quitRequested = false;
  bool m_inFrame = false;
};

}  // namespace bt
