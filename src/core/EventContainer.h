// The listeners of one payload type on the typed event bus. Listeners are held weakly: one
// whose object has been destroyed (its text form is then "null") is dropped the next time the
// container is invoked, and its handler is not called.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EventHandler.h"
#include "core/IDebugable.h"
#include "platform/core/Object.h"

namespace Orbitra {

template <class T>
class EventContainer : public IDebugable {
 public:
  static constexpr const char* Error = "null";

  EventContainer(bt::Object* listener, EventHandler<T> action) {
    uint64_t id = AddHandler(std::move(action));
    _activeListenersOfThisType.push_back({bt::Ref<bt::Object>(listener), id});
  }

  bool HasDuplicates(const bt::Object* listener) const {
    for (const Listener& l : _activeListenersOfThisType)
      if (l.target.Get() == listener) return true;
    return false;
  }

  void AddToEvent(bt::Object* listener, EventHandler<T> action) {
    uint64_t id = AddHandler(std::move(action));
    _activeListenersOfThisType.push_back({bt::Ref<bt::Object>(listener), id});
  }

  void RemoveFromEvent(const bt::Object* listener) {
    for (auto it = _activeListenersOfThisType.begin(); it != _activeListenersOfThisType.end(); ++it)
      if (it->target.Get() == listener) {
        RemoveHandler(it->handler);
        _activeListenersOfThisType.erase(it);
        return;
      }
  }

  void Invoke(const T& t) {
    std::vector<uint64_t> gone;
    for (const Listener& l : _activeListenersOfThisType)
      if (l.target.ToString() == Error) gone.push_back(l.handler);
    for (uint64_t id : gone) {
      RemoveHandler(id);
      std::erase_if(_activeListenersOfThisType, [id](const Listener& l) { return l.handler == id; });
    }
    std::shared_ptr<const Handlers> handlers = _eventKeeper.load();
    if (!handlers || handlers->empty()) return;
    for (const auto& entry : *handlers) entry.second(t);
  }

  /// The text form of every listener, one per line, in the order they were added.
  std::string DebugInfo() const override {
    std::string out;
    for (const Listener& l : _activeListenersOfThisType) out += l.target.ToString() + "\n";
    return out;
  }

  size_t ListenerCount() const { return _activeListenersOfThisType.size(); }

 private:
  using Handlers = std::vector<std::pair<uint64_t, EventHandler<T>>>;
  struct Listener {
    bt::Ref<bt::Object> target;
    uint64_t handler;
  };

  // The combined handler is swapped in whole: read, build the new list, swap only if nobody
  // changed it meanwhile, else retry.
  uint64_t AddHandler(EventHandler<T> action) {
    uint64_t id = ++m_nextId;
    std::shared_ptr<const Handlers> current = _eventKeeper.load();
    std::shared_ptr<const Handlers> next;
    do {
      auto built = current ? std::make_shared<Handlers>(*current) : std::make_shared<Handlers>();
      built->emplace_back(id, action);
      next = std::move(built);
    } while (!_eventKeeper.compare_exchange_weak(current, next));
    return id;
  }

  void RemoveHandler(uint64_t id) {
    std::shared_ptr<const Handlers> current = _eventKeeper.load();
    std::shared_ptr<const Handlers> next;
    do {
      auto built = current ? std::make_shared<Handlers>(*current) : std::make_shared<Handlers>();
      std::erase_if(*built, [id](const auto& entry) { return entry.first == id; });
      next = std::move(built);
    } while (!_eventKeeper.compare_exchange_weak(current, next));
  }

  std::atomic<std::shared_ptr<const Handlers>> _eventKeeper;
  std::vector<Listener> _activeListenersOfThisType;
  std::atomic<uint64_t> m_nextId{0};
};

}  // namespace Orbitra
