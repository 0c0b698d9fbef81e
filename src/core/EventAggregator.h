// A typed publish/subscribe bus: listeners subscribe to a payload type and are called when a
// payload of that type is published. Listeners are held weakly (see EventContainer). The bus
// is emptied at every scene unload of the engine its first listener lives in.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/EventContainer.h"
#include "core/TypeName.h"

namespace bt {
class SceneManager;
}

namespace Orbitra {

class EventAggregator {
 public:
  template <class T>
  static void AddListener(bt::Object* listener, std::function<void(const T&)> action) {
    AttachToScenesOf(listener);
    EventHandler<T> handler = std::move(action);
    if (auto* container = Find<T>()) {
      if (!container->HasDuplicates(listener)) container->AddToEvent(listener, std::move(handler));
      return;
    }
    Listeners().push_back(
        {std::type_index(typeid(T)), ReadableTypeName(typeid(T)),
         std::make_shared<EventContainer<T>>(listener, std::move(handler))});
  }

  template <class T>
  static void Invoke(const T& data) {
    if (auto* container = Find<T>()) container->Invoke(data);
  }

  template <class T>
  static void RemoveListener(const bt::Object* listener) {
    if (auto* container = Find<T>()) container->RemoveFromEvent(listener);
  }

  static std::string DebugInfo();
  static void ClearGlobalListeners(const std::string& unloadedScene);
  /// The number of payload types with a container.
  static size_t TypeCount() { return Listeners().size(); }

 private:
  struct Entry {
    std::type_index type;
    std::string typeName;
    std::shared_ptr<IDebugable> container;
  };
  /// GlobalListeners, in the order the types were first subscribed.
  static std::vector<Entry>& Listeners();
  static void AttachToScenesOf(const bt::Object* listener);

  template <class T>
  static EventContainer<T>* Find() {
    for (Entry& e : Listeners())
      if (e.type == std::type_index(typeid(T))) return static_cast<EventContainer<T>*>(e.container.get());
    return nullptr;
  }
};

}  // namespace Orbitra
