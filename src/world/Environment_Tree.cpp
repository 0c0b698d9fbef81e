#include "world/Environment_Tree.h"

#include "platform/core/Entity.h"

void Environment_Tree::OnStart() {
  bt::Entity* stump = Stump.Get();
  if (!stump) return;
  bt::Entity* parent = GetEntity().Parent();
  // A tree at the scene's root, or directly below a root entity, leaves its stump without a
  // parent.
  stump->SetParent(parent ? parent->Parent() : nullptr, true);
}
