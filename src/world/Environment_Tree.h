// A tree variant whose stump stays behind: when first enabled the stump moves up to the tree's
// grandparent (keeping where it stands), so abducting the tree leaves it in place.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class Environment_Tree : public bt::Behaviour {
 public:
  bt::Ref<bt::Entity> Stump;

  void OnStart() override;
};
