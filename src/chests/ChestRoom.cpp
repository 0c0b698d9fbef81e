/*
 * Runs one visit to the chest room. SetButtons draws the visit's rewards and resets its state;
 * PayReward rolls one reward, pays it and shows it on the chest; GetReward or GetReward_B then
 * counts the opened chest and brings up the buttons. That count decides whether more keys are
 * offered and whether leaving may show an interstitial. Continue reports the results and asks for
 * the fade state.
 */
#include "chests/ChestRoom.h"

#include <string>

#include "ads/AdsManager.h"
#include "analytics/AnaliticsManager.h"
#include "audio/SoundManager.h"
#include "chests/ChestButton.h"
#include "chests/UI_Show3D.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/RewardDatabase.h"
#include "data/StoreItemsDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/InterstitialPacing.h"

namespace {

// Null without a game manager or without the database, so callers test the result before use.
RewardDatabase* Rewards() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->RewardDatabase.get() : nullptr;
}

StoreItemsDatabase* Catalogue() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->StoreItemsDatabase.get() : nullptr;
}

void SetShown(bt::Button* button, bool shown) {
  if (button) button->GetEntity().SetActive(shown);
}

}  // namespace

void ChestRoom::OnStart() {
  if (ContinueButton) ContinueButton->OnClick.AddListener(this, [this] { Continue(); });
  if (_addKeyButton) {
    _addKeyButton->OnClick.AddListener(this, [this] { AddKeyForReward(); });
    SetShown(_addKeyButton.Get(), false);
  }
  SetButtons();
}

void ChestRoom::SetButtons() {
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->HasKey = false;
  IsFree = true;
  StoreItemsDatabase* catalogue = Catalogue();
  // The list depends on whether a chest skin is still locked; without a catalogue the answer is
  // false.
  if (RewardDatabase* rewards = Rewards())
    rewards->SetRewardsList(catalogue && catalogue->ClosedUFOExistForChest(), GetRandom());
  else
    bt::Log::Error("ChestRoom: no reward data; the chests stay closed");
  OpenedChestCount = 0;
  SetShown(ContinueButton.Get(), false);
  IsBestRewardGet = false;
}

void ChestRoom::GetReward() {
  SetShown(ContinueButton.Get(), true);
  OpenedChestCount += 1;
  // The free opening is used up, so the chests still closed switch to their paid marks.
  for (const bt::Ref<ChestButton>& chest : _chests)
    if (chest && !chest->_isOpened) chest->ShowForReward();
}

void ChestRoom::GetReward_B() {
  OpenedChestCount += 1;
  // The room has three chests: after the first or second there is still one to open, while the
  // third no longer brings the button up.
  if (OpenedChestCount <= 2) SetShown(_addKeyButton.Get(), true);
  SetShown(ContinueButton.Get(), true);
}

void ChestRoom::AddKeyForReward() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  if (!ads || !HasRewardLeft()) return;
  ads->ShowVideoForReward({*this,
                           [this](bool watched, bool, bool) {
                             // An advertisement not watched to the end changes nothing, and the
                             // button stays for another try.
                             if (!watched) return;
                             IsFree = true;
                             SetShown(_addKeyButton.Get(), false);
                             // Continue is hidden while a free opening is in hand; GetReward_B
                             // shows it again after the next chest.
                             SetShown(ContinueButton.Get(), false);
                           }},
                          Ravelin::AdPlacementTypes::chest_room);
}

void ChestRoom::Continue() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("ReloadScene");
  if (AnaliticsManager* analytics = AnaliticsManager::instance())
    analytics->SendChestRoomResults(OpenedChestCount, IsBestRewardGet);
  // A second chest always took an advertisement: no interstitial follows it.
  if (OpenedChestCount <= 1) InterstitialPacing::ShowAfterRound(false);
  if (EventManager* hub = EventManager::Instance()) hub->OnGameUIStateChange.Raise(GameUIState::fade);
}

bool ChestRoom::HasRewardLeft() const {
  const RewardDatabase* rewards = Rewards();
  return rewards && rewards->CanDraw();
}

bool ChestRoom::PayReward(bt::UIImage* rewardImage, bt::Text* rewardText, UI_Show3D* view) {
  RewardDatabase* rewards = Rewards();
  // "FirstChest" is written once the very first chest ever has given its (best) reward.
  const bool first = Ravelin::CustomPrefs::Get(PrefKeys::FirstChest) == 0;
  const RewardData* rolled = rewards ? rewards->GetReward(GetRandom(), first) : nullptr;
  if (!rolled) return false;
  // Written only after a successful roll, so a room without rewards does not use up the first
  // chest's special draw.
  if (first) Ravelin::CustomPrefs::Set(PrefKeys::FirstChest, 1);
  // Held by value, so the payout below does not depend on the database's own entry staying as it
  // was.
  const RewardData reward = *rolled;
  if (EventManager* hub = EventManager::Instance()) hub->OnMissionProgressAction.Raise(MissionType::chest_open, 1);

  StoreItemsDatabase* catalogue = Catalogue();
  // Null for a gem reward, without a catalogue, or when no chest skin is locked. This one pointer
  // chooses between the skin branch and the gem branch below.
  StoreUFO* skin = reward.RewardType == RewardType::skin && catalogue ? catalogue->GetCloseUFOForChest(GetRandom()) : nullptr;
  std::string icon = reward.RewardIcon, label;
  if (skin) {
    const std::string name = skin->Name;
    Ravelin::CustomPrefs::Set(PrefKeys::SelectedUFO, name);
    catalogue->OpenUFO(name, "chest");
    icon = skin->StoreIcon;
    label = name;  // the won skin is named under its model
    IsBestRewardGet = true;
    if (view) view->ShowSkin(skin->Template.name);
  } else {
    // A skin reward with every chest skin open pays the best gem reward instead.
    int gems = reward.Count;
    // Entry 1 stands in only if the list has one; a shorter list leaves the rolled reward's own
    // count and icon in place.
    if (reward.RewardType == RewardType::skin && rewards->Rewards_Best.size() > 1) {
      gems = rewards->Rewards_Best[1].Count;
      icon = rewards->Rewards_Best[1].RewardIcon;
    }
    if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->Gems(gems);
    label = std::to_string(gems);
  }
  if (rewardImage) {
    rewardImage->SetSprite(icon);
    // A won skin turning in 3D stands for its icon.
    rewardImage->GetEntity().SetActive(!(skin && view && view->Prize()));
  }
  if (rewardText) rewardText->SetText(label);
  // Raised after the gems or the skin are stored, so listeners that read them get the new values.
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
  return true;
}
