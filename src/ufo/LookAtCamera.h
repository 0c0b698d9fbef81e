// A billboard: keeps its entity facing the same way as the main camera.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Camera;
}

class LookAtCamera : public bt::Behaviour {
 public:
  LookAtCamera();

  bt::Ref<bt::Camera> myCamera;

  void OnStart() override;
  void Update() override;
};
