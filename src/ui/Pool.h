// The reusable UI package's entity pool: entities put back are kept inactive under their
// template's name and handed out again before any new one is made. A reused entity keeps the
// place and parent it had.
#pragma once

#include <map>
#include <stack>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace Quillon::Utils {

class Pool {
 public:
  /// An entity of `tmpl` with its behaviour T: a pooled one, activated, or else a new one at
  /// `position`/`rotation` under `parent`, named after the template.
  template <class T>
  static T* Instantiate(bt::Scene& scene, const bt::Template& tmpl, bt::Vector3 position, bt::Quaternion rotation,
                        bt::Entity* parent) {
    bt::Entity* e = Take(scene, tmpl, position, rotation, parent);
    return e ? e->GetBehaviour<T>() : nullptr;
  }
  /// Deactivates `entity` and keeps it for its name; destroys it when no pool has that name.
  static void Destroy(bt::Entity* entity);
  /// Forgets every pooled entity (their scene destroys them).
  static void Clear() { pools.clear(); }

  static inline std::map<std::string, std::stack<bt::Ref<bt::Entity>>> pools;

 private:
  static bt::Entity* Take(bt::Scene& scene, const bt::Template& tmpl, bt::Vector3 position, bt::Quaternion rotation,
                          bt::Entity* parent);
};

}  // namespace Quillon::Utils
