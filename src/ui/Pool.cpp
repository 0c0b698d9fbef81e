/*
 * Keeps one stack of idle entities per template name, so the one put back last is reused first,
 * and an entity must keep its name to return to its stack.
 */
#include "ui/Pool.h"

namespace Quillon::Utils {

bt::Entity* Pool::Take(bt::Scene& scene, const bt::Template& tmpl, bt::Vector3 position, bt::Quaternion rotation,
                       bt::Entity* parent) {
  // Indexing creates the stack on first use, which is what later lets Destroy find the name.
  auto& stack = pools[tmpl.name];
  // Entities of a scene that has been replaced are gone: skip them.
  while (!stack.empty() && !stack.top()) stack.pop();
  if (stack.empty()) {
    bt::Entity* e = scene.Instantiate(tmpl, position, rotation, parent);
    if (e) e->SetName(tmpl.name);
    return e;
  }
  bt::Entity* e = stack.top().Get();
  stack.pop();
  e->SetActive(true);
  return e;
}

void Pool::Destroy(bt::Entity* entity) {
  if (!entity) return;
  entity->SetActive(false);
  auto it = pools.find(entity->Name());
  if (it != pools.end()) it->second.emplace(entity);
  else entity->GetScene().Destroy(entity);
}

}  // namespace Quillon::Utils
