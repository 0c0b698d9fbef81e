// A behaviour of type T looked up on an entity and kept until that entity's set of behaviours
// changes (one attached or destroyed), so that code asking every frame skips the type checks.
//
//   mutable bt::BehaviourCache<bt::RectTransform> m_parentRect;
//   if (auto* rt = m_parentRect.Get(*GetEntity().Parent())) ...
//
// The cache never reads the entity it last saw: it compares the entity's address and its
// behaviour stamp, which no other entity ever had.
#pragma once

#include <cstdint>

#include "platform/core/Entity.h"

namespace bt {

template <class T>
class BehaviourCache {
 public:
  /// The first live T on `entity` (as Entity::GetBehaviour), looked up again only when needed.
  T* Get(const Entity& entity) const {
    if (&entity != m_entity || entity.BehavioursStamp() != m_stamp) {
      m_found = entity.GetBehaviour<T>();
      m_entity = &entity;
      m_stamp = entity.BehavioursStamp();
    }
    return m_found;
  }

 private:
  mutable const Entity* m_entity = nullptr;
  mutable uint64_t m_stamp = 0;
  mutable T* m_found = nullptr;
};

}  // namespace bt
