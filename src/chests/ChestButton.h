// A chest of the advertisement kind: the room's first chest opens for free, every further
// chest after its own watched rewarded advertisement. With no advertisement ready the chest
// waits (one wait per chest), checking at the end of every frame, and plays it once ready.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace bt {
class Button;
class Entity;
class Text;
class UIImage;
}  // namespace bt

class ChestRoom;
class UI_AdsButtonMutator;
class UI_Show3D;

class ChestButton : public bt::Behaviour {
 public:
  bt::Ref<ChestRoom> _chestRoom;
  bt::Ref<UI_AdsButtonMutator> _AdsButtonMutator;
  bt::Ref<bt::UIImage> _rewardImage;
  bt::Ref<bt::Text> _rewardText;
  bt::Ref<UI_Show3D> show3d;
  bt::Ref<bt::Button> _chestButton;
  /// Marks of how the chest opens: for free, or for an advertisement.
  bt::Ref<bt::Entity> _openForFree, _openForReward;
  bool _isOpened = false;

  void OnStart() override;

  /// The press.
  void Reward();
  /// Opens the chest and pays its reward; false, with the chest left closed, when the room
  /// holds no reward.
  bool ApplyReward();
  /// Shows the chest's marks for a paid opening.
  void ShowForReward();
  bool Waiting() const { return m_wait != bt::kNoRoutine; }

 private:
  void ShowAd();
  bt::Routine WaitForAd();

  bt::RoutineId m_wait = bt::kNoRoutine;
};
