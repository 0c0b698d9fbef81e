// A behaviour base for a single instance created on first use: the first call to Instance
// finds the one in the scene or creates it on a persistent entity named "(singleton) <type>".
// Once the instance has been destroyed (the application quitting), Instance answers none.
//
// The scene to search and create in is passed in: the engine has no global scene. A derived
// class that overrides OnDestroy calls Singleton<T>::OnDestroy from it.
#pragma once

#include <mutex>
#include <string>

#include "core/TypeName.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

template <class T>
class Singleton : public bt::Behaviour {
 public:
  static T* Instance(bt::Scene& scene) {
    const std::string typeName = Orbitra::ReadableTypeName(typeid(T));
    if (applicationIsQuitting) {
      bt::Log::Warning("[Singleton] Instance '" + typeName +
                       "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard lock(_lock);
    if (!_instance) {
      std::vector<T*> found = scene.FindObjectsOfType<T>(true);
      _instance = found.empty() ? nullptr : found.front();
      if (found.size() > 1) {
        bt::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
        return _instance.Get();
      }
      if (!_instance) {
        bt::Entity* holder = scene.CreateEntity();
        _instance = holder->AddBehaviour<T>();
        holder->SetName("(singleton) " + typeName);
        scene.MarkPersistent(holder);
        bt::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                      holder->ToString() + "' was created with DontDestroyOnLoad.");
      } else {
        bt::Log::Info("[Singleton] Using instance already created: " + _instance->GetEntity().Name());
      }
    }
    InstanceCreated = true;
    return _instance.Get();
  }

  static inline bool InstanceCreated = false;
  static inline bool applicationIsQuitting = false;

  void OnDestroy() override { applicationIsQuitting = true; }

 private:
  static inline bt::Ref<T> _instance;
  static inline std::mutex _lock;
};
