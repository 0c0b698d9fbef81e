/*
 * Turns a press into at most one reward: Reward checks the room and uses up its free opening, then
 * ApplyReward has the room pay and locks the chest.
 */
#include "chests/UI_chest_button_B.h"

#include "chests/ChestRoom.h"
#include "chests/UI_Show3D.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"

void UI_chest_button_B::OnStart() {
  if (_chestButton) _chestButton->OnClick.AddListener(this, [this] { Reward(); });
}

void UI_chest_button_B::Reward() {
  ChestRoom* room = _chestRoom.Get();
  if (_isOpened || !room || !room->IsFree || !room->HasRewardLeft()) return;
  room->IsFree = false;
  ApplyReward();
}

bool UI_chest_button_B::ApplyReward() {
  ChestRoom* room = _chestRoom.Get();
  // A refused payout returns before the chest is marked opened.
  if (!room || !room->PayReward(_rewardImage.Get(), _rewardText.Get(), show3d.Get())) return false;
  _isOpened = true;
  if (_chestButton) _chestButton->SetInteractable(false);
  room->GetReward_B();
  if (show3d) show3d->Open();
  return true;
}
