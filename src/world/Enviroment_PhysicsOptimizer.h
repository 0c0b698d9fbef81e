// Freezes a prop's rigid body while no camera sees it and lets it move again once one does,
// so off-screen props cost the physics step nothing.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Rigidbody;
}

class Enviroment_PhysicsOptimizer : public bt::Behaviour {
 public:
  bt::Ref<bt::Rigidbody> _rb;

  Enviroment_PhysicsOptimizer() { RequestVisibilityReports(); }

  void OnStart() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};
