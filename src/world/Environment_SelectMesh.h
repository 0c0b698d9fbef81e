// Shows one of several look variants (child entities) chosen at random when first enabled.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class Environment_SelectMesh : public bt::Behaviour {
 public:
  /// At least one entry.
  std::vector<bt::Ref<bt::Entity>> Meshes;

  void OnStart() override;
};
