// Actions: ordered multicast lists of callbacks of one signature.
//  - subscribing appends; the same callback subscribed twice is called twice;
//  - unsubscribing removes the last registration with the same target and method, and
//    ignores one that is not there;
//  - raising calls every callback in order with the same arguments;
//  - a subscribe or unsubscribe during a raise changes the list for the next raise only
//    (the list is copied on write while a raise holds it).
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace bt {

template <class... Args>
class Action {
 public:
  Action() = default;

  /// Subscribes a member function of `target`.
  template <class T>
  void Subscribe(T* target, void (T::*method)(Args...)) {
    Callback cb;
    cb.target = target;
    static_assert(sizeof(method) <= sizeof(cb.method), "member pointer too large");
    std::memcpy(cb.method, &method, sizeof(method));
    cb.thunk = &CallMember<T>;
    Mutable().push_back(std::move(cb));
  }
  template <class T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    unsigned char key[sizeof(Callback::method)] = {};
    std::memcpy(key, &method, sizeof(method));
    RemoveLast([&](const Callback& cb) {
      return cb.target == target && !cb.function && std::memcmp(cb.method, key, sizeof(key)) == 0;
    });
  }

  /// Subscribes a free function.
  void Subscribe(void (*function)(Args...)) {
    Callback cb;
    std::memcpy(cb.method, &function, sizeof(function));
    cb.thunk = &CallFree;
    Mutable().push_back(std::move(cb));
  }
  void Unsubscribe(void (*function)(Args...)) {
    unsigned char key[sizeof(Callback::method)] = {};
    std::memcpy(key, &function, sizeof(function));
    RemoveLast([&](const Callback& cb) {
      return cb.target == nullptr && !cb.function && cb.thunk == &CallFree &&
             std::memcmp(cb.method, key, sizeof(key)) == 0;
    });
  }

  /// Subscribes any callable under an owner key; Unsubscribe(owner) removes the last one.
  void Subscribe(const void* owner, std::function<void(Args...)> fn) {
    Callback cb;
    cb.target = const_cast<void*>(owner);
    cb.function = std::make_shared<std::function<void(Args...)>>(std::move(fn));
    cb.thunk = &CallFunction;
    Mutable().push_back(std::move(cb));
  }
  void Unsubscribe(const void* owner) {
    RemoveLast([&](const Callback& cb) { return cb.target == owner && cb.function; });
  }

  /// Removes every callback whose target is `owner` (used when an owner goes away).
  void UnsubscribeAll(const void* owner) {
    if (!m_list) return;
    auto& list = Mutable();
    std::erase_if(list, [&](const Callback& cb) { return cb.target == owner; });
  }

  void Raise(Args... args) const {
    if (!m_list || m_list->empty()) return;
    std::shared_ptr<const std::vector<Callback>> held = m_list;  // stable through the raise
    for (const Callback& cb : *held) cb.thunk(cb, args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  bool Empty() const { return !m_list || m_list->empty(); }
  size_t Count() const { return m_list ? m_list->size() : 0; }

 protected:
  void ClearAll() {
    if (m_list) m_list = std::make_shared<std::vector<Callback>>();
  }

 private:
  struct Callback {
    void* target = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
    std::shared_ptr<std::function<void(Args...)>> function;
    void (*thunk)(const Callback&, Args...) = nullptr;
  };

  template <class T>
  static void CallMember(const Callback& cb, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, cb.method, sizeof(method));
    (static_cast<T*>(cb.target)->*method)(args...);
  }
  static void CallFree(const Callback& cb, Args... args) {
    void (*function)(Args...);
    std::memcpy(&function, cb.method, sizeof(function));
    function(args...);
  }
  static void CallFunction(const Callback& cb, Args... args) { (*cb.function)(args...); }

  std::vector<Callback>& Mutable() {
    if (!m_list) m_list = std::make_shared<std::vector<Callback>>();
    else if (m_list.use_count() > 1) m_list = std::make_shared<std::vector<Callback>>(*m_list);
    return *m_list;
  }

  template <class Pred>
  void RemoveLast(Pred pred) {
    if (!m_list) return;
    for (size_t i = m_list->size(); i-- > 0;) {
      if (pred((*m_list)[i])) {
        auto& list = Mutable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::shared_ptr<std::vector<Callback>> m_list;
};

/// A bound event: the callback list a widget or behaviour carries (a button's click).
/// Designers bind to it and code may add, remove and clear.
template <class... Args>
class BoundEvent : public Action<Args...> {
 public:
  void AddListener(const void* owner, std::function<void(Args...)> fn) { this->Subscribe(owner, std::move(fn)); }
  void RemoveListener(const void* owner) { this->Unsubscribe(owner); }
  void RemoveAllListeners() { this->ClearAll(); }
  void Invoke(Args... args) const { this->Raise(args...); }
};

}  // namespace bt
