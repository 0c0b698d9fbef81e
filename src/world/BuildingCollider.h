// A building of the town. So far its see-through switch, which the camera rig uses when the
// building stands between the camera and the player's saucer; destruction by the laser comes
// with the town.
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
struct Material;
class Renderer;
}  // namespace bt

class BuildingCollider : public bt::Behaviour {
 public:
  /// Hide (true): put the see-through material on; show (false): put the saved one back.
  void ChangeMat(bool hide);
  bool IsHidden() const { return _isHide; }

  std::shared_ptr<bt::Material> _transparentMaterial;

 private:
  std::shared_ptr<bt::Material> _material;
  bt::Ref<bt::Renderer> _renderer;
  bool _isHide = false;
};
