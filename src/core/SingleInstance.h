// The "one instance" rule of the game's managers in one place: the first behaviour of a type
// to be created becomes its Instance; a later one is destroyed at once (the behaviour alone,
// or its whole entity where the entity exists for the manager) and never enters the slot.
// Managers made on first use derive from Singleton<T> (core/Singleton.h) instead.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace SingleInstance {

/// What a second instance takes with it when it destroys itself.
enum class Remove { Behaviour, Entity };

template <class T>
T* Current(T* slot) {
  return slot;
}

template <class T>
T* Current(const bt::Ref<T>& slot) {
  return slot.Get();
}

/// Makes `self` the instance held in `slot` (a raw pointer or a bt::Ref) unless another one is
/// there; then destroys `self`, or its entity, and answers false.
template <class T, class Slot>
bool Claim(Slot& slot, T& self, Remove remove) {
  T* current = Current(slot);
  if (current && current != &self) {
    if (remove == Remove::Entity) self.GetScene().Destroy(&self.GetEntity());
    else self.GetScene().Destroy(&self);
    return false;
  }
  slot = &self;
  return true;
}

}  // namespace SingleInstance
