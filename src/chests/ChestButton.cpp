/*
 * Turns a press into an opened chest by one of three ways: the room's free opening, an
 * advertisement that is ready, or a wait for one. All of them end in ApplyReward, which asks
 * ChestRoom to pay before it marks the chest opened. The room then calls ShowForReward on the
 * chests still closed.
 */
#include "chests/ChestButton.h"

#include "ads/AdsManager.h"
#include "chests/ChestRoom.h"
#include "chests/UI_Show3D.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "ui/UI_AdsButtonMutator.h"

namespace {

bool AdReady() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  return ads && ads->IsAdReady();
}

void SetShown(bt::Entity* e, bool shown) {
  if (e) e->SetActive(shown);
}

}  // namespace

// Bound when first run: the template sets the widgets after creating the behaviour.
void ChestButton::OnStart() {
  if (_chestButton) _chestButton->OnClick.AddListener(this, [this] { Reward(); });
}

void ChestButton::Reward() {
  ChestRoom* room = _chestRoom.Get();
  // An empty room spends neither the free opening nor an advertisement.
  if (_isOpened || !room || !room->HasRewardLeft()) return;
  if (room->IsFree) {
    room->IsFree = false;
    SetShown(_openForFree.Get(), false);
    ApplyReward();
  } else if (AdReady()) {
    ShowAd();
  } else {
    if (_AdsButtonMutator) _AdsButtonMutator->SetMutable();
    // Further presses during the wait must not start a second routine, which would play a second
    // advertisement.
    if (m_wait == bt::kNoRoutine) m_wait = StartRoutine(WaitForAd());
  }
}

bt::Routine ChestButton::WaitForAd() {
  while (!AdReady()) co_await bt::WaitEndOfFrame{};
  // Cleared before the advertisement plays, so that a press after an unfinished one can start a
  // new wait.
  m_wait = bt::kNoRoutine;
  ShowAd();
}

void ChestButton::ShowAd() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  if (!ads || _isOpened) return;
  ads->ShowVideoForReward({*this,
                           [this](bool watched, bool, bool) {
                             // Checked again because the chest may have been opened while the
                             // advertisement was playing.
                             if (!watched || _isOpened) return;
                             SetShown(_openForReward.Get(), false);
                             if (_AdsButtonMutator) _AdsButtonMutator->DisableMe();
                             ApplyReward();
                           }},
                          Ravelin::AdPlacementTypes::chest_room);
}

bool ChestButton::ApplyReward() {
  ChestRoom* room = _chestRoom.Get();
  if (!room || !room->PayReward(_rewardImage.Get(), _rewardText.Get(), show3d.Get())) return false;
  // Set before GetReward, which goes through the room's chests and skips opened ones; otherwise
  // this chest would get its paid mark back.
  _isOpened = true;
  if (_chestButton) _chestButton->SetInteractable(false);
  SetShown(_openForReward.Get(), false);
  SetShown(_openForFree.Get(), false);
  room->GetReward();
  if (show3d) show3d->Open();
  return true;
}

void ChestButton::ShowForReward() {
  SetShown(_openForReward.Get(), true);
  SetShown(_openForFree.Get(), false);
}
