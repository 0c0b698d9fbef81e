// Base of entities and behaviours, and the weak checked reference to them: a reference to a
// destroyed object reads as none (and its text form is "null") from the moment it is destroyed.
#pragma once

#include <memory>
#include <string>

namespace bt {

struct ObjectLife {
  bool alive = true;
};

class Object {
 public:
  Object() : m_life(std::make_shared<ObjectLife>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  bool IsAlive() const { return m_life->alive; }
  const std::shared_ptr<ObjectLife>& Life() const { return m_life; }
  virtual std::string ToString() const = 0;

 protected:
  void MarkDead() { m_life->alive = false; }

 private:
  std::shared_ptr<ObjectLife> m_life;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : m_life(object ? object->Life() : nullptr), m_object(object) {}
  template <class U>
  Ref(const Ref<U>& other) : m_life(other.Get() ? other.Get()->Life() : nullptr), m_object(other.Get()) {}

  /// The object, or nullptr once it is destroyed.
  T* Get() const { return m_life && m_life->alive ? m_object : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { m_life.reset(); m_object = nullptr; }
  /// The engine's text form: the object's own, or "null" once destroyed.
  std::string ToString() const { return Get() ? Get()->ToString() : std::string("null"); }

 private:
  std::shared_ptr<ObjectLife> m_life;
  T* m_object = nullptr;
};

}  // namespace bt
