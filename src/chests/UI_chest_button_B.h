// A chest of the key kind: it opens only while the room holds a key (one is free; the room
// offers more for rewarded advertisements); a press without a key does nothing.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Text;
class UIImage;
}  // namespace bt

class ChestRoom;
class UI_Show3D;

class UI_chest_button_B : public bt::Behaviour {
 public:
  bt::Ref<ChestRoom> _chestRoom;
  bt::Ref<UI_Show3D> show3d;
  bt::Ref<bt::Button> _chestButton;
  bt::Ref<bt::UIImage> _rewardImage;
  bt::Ref<bt::Text> _rewardText;
  bool _isOpened = false;

  void OnStart() override;

  /// The press.
  void Reward();
  bool ApplyReward();
};
