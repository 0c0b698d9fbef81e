#include "progression/UI_EndGameProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "audio/Vibration.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/StoreItemsDatabase.h"
#include "hud/LeaderboardLogic.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/RankRewardLabel.h"
#include "progression/UI_RankIndicator.h"

namespace {

// Changes the width only and keeps the height; a missing image or transform is ignored.
void SetWidth(bt::UIImage* image, float width) {
  if (!image) return;
  if (auto* rt = image->GetEntity().GetBehaviour<bt::RectTransform>()) rt->SetSize({width, rt->Size().y});
}

}  // namespace

int UI_EndGameProgress::UfoStartCount() {
  LeaderboardLogic* board = LeaderboardLogic::Instance();
  return board ? board->UfoStartCount() : 0;
}

void UI_EndGameProgress::OnCreate() {
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnSetRewardsAction.Subscribe(this, &UI_EndGameProgress::SetEndGameValues);
    m_subscribed = true;
  }
}

// The button row waits for the bar, except at the top of the ladder where nothing fills. (When
// first started: the template sets the widgets after the behaviour is created.)
void UI_EndGameProgress::OnStart() {
  GameManager* manager = GameManager::Instance();
  // If the rewards arrived before the first start, a fill is already under way and will show the
  // row itself, so it is left alone. Without a manager the row starts hidden.
  if (!m_filling) ShowButtons(manager && manager->PlayerLevel >= kTopLevel);
}

void UI_EndGameProgress::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance())
      hub->OnSetRewardsAction.Unsubscribe(this, &UI_EndGameProgress::SetEndGameValues);
}

// Both settings are needed: alpha alone would leave invisible buttons that still react to presses.
void UI_EndGameProgress::ShowButtons(bool shown) {
  if (!_buttons) return;
  _buttons->SetAlpha(shown ? 1.0f : 0.0f);
  _buttons->SetInteractable(shown);
}

// Maps XP to a width between _minPos and the full bar. With a bar of 560, a minimum of 24 and 1000
// XP to the next rank, 250 XP gives 536 / 1000 * 250 + 24 = 158, and 1000 XP gives the full 560.
void UI_EndGameProgress::SetBarWidth(bt::UIImage* image, float xp) {
  // A bar of no XP would divide by zero: it stays at its empty width.
  float fill = _maxXp > 0.0f ? (_barSize - _minPos) / _maxXp * xp : 0.0f;
  SetWidth(image, fill + _minPos);
}

void UI_EndGameProgress::ShowAddedXp() {
  if (!_addedXpText) return;
  // The bar's scale is the need of the level it stands at (the menu's answer); at the top of
  // the ladder it is the full bar.
  int max = static_cast<int>(_maxXp);
  _addedXpText->SetText(std::to_string(static_cast<int>(std::lround(_curXP))) + "/" + std::to_string(max) + " XP");
}

void UI_EndGameProgress::SetEndGameValues() {
  SetBaseValue(Credit::Round);
  // Without a next rank the values are shown and credited but no fill starts.
  if (_nextRank) StartRoutine(StartAfterDelay());
}

bt::Routine UI_EndGameProgress::StartAfterDelay() {
  // Set before the wait, so the delay already counts as filling for IsFilling and OnStart.
  m_filling = true;
  co_await bt::WaitSeconds{_delayForStart};
  AddXP();
}

void UI_EndGameProgress::SetBaseValue(Credit credit) {
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  if (auto* rt = _backBarImage ? _backBarImage->GetEntity().GetBehaviour<bt::RectTransform>() : nullptr)
    _barSize = rt->Size().x;
  _playerLevel = manager->PlayerLevel;
  _curRank = manager->CurRank;
  _nextRank = manager->NextRank && !manager->NextRank->RankIcon.empty() ? manager->NextRank : nullptr;
  _curXP = static_cast<float>(manager->PlayerXp);
  _addingXP = static_cast<float>(manager->PlayerAddingXP);
  _maxXp = _nextRank ? static_cast<float>(manager->XpNeededAt(_playerLevel)) : kTopBarXp;

  if (_curRankName && _curRank) _curRankName->SetText(_curRank->Name);
  if (_curRankIndicator && _curRank) {
    if (_nextRank) _curRankIndicator->SetSprites(_curRank->RankIcon, _nextRank->RankIcon);
    else _curRankIndicator->SetSprites(_curRank->RankIcon);
    // At the top of the ladder the current rank stands alone.
    if (_curRankIndicator->NextRank) _curRankIndicator->NextRank->GetEntity().SetActive(_nextRank != nullptr);
  }
  SetBarWidth(_staticBarImage.Get(), _curXP);
  SetBarWidth(_barImage.Get(), _curXP);
  ShowAddedXp();

  if (_placeText) _placeText->SetText(std::to_string(manager->PlayerPlace + 1));
  if (_placeMaxText) {
    std::string count = std::to_string(UfoStartCount());
    count.insert(count.begin(), '/');
    _placeMaxText->SetText(count);
  }
  // The labels show what this screen has credited: a doubled reward credits the round again.
  if (credit == Credit::Round) {
    m_creditedXp += static_cast<int>(_addingXP);
    m_creditedGems += manager->CollectedGems;
  }
  if (_rewardXPText)
    _rewardXPText->SetText(PlusLabel(credit == Credit::Round ? m_creditedXp : static_cast<int>(_addingXP)));
  if (_rewardGemText) _rewardGemText->SetText(PlusLabel(m_creditedGems));

  // The round is credited when its result is shown; an up-rank adds only the XP it bought.
  if (credit == Credit::Round) manager->AddXP();
  else manager->AddXP(false);

  if (_nextRank && _reward) {
    RankRewardLabel reward = RankRewardLabel::For(*_nextRank, manager->StoreItemsDatabase.get());
    _reward->UpdateReward(reward.icon, reward.label);
  }
}

void UI_EndGameProgress::AddXP() {
  _newXP = _curXP + _addingXP;
  if (!_nextRank) {
    ShowButtons(true);
    m_filling = false;
    return;
  }
  bool levelUp = false;
  float target = _maxXp;  // the need of the level the bar stands at
  if (_newXP >= target) {
    _addingXP = _newXP - target;
    _newXP = target;
    levelUp = true;
  } else {
    _addingXP = 0.0f;
  }
  m_filling = true;
  StartRoutine(Adding(levelUp));
}

bt::Routine UI_EndGameProgress::Adding(bool levelUp) {
  while (_curXP < _newXP) {
    // A speed of 0 or below would never arrive: the bar jumps to its end.
    if (_fillingSpeed <= 0.0f) break;
    // The last step stops at the target: the label never reads past it.
    _curXP = std::fmin(_curXP + GetTime().DeltaTime() * _fillingSpeed, _newXP);
    ShowAddedXp();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("XP_UP");
    Vibration::Vibrate(5);
    SetBarWidth(_barImage.Get(), std::fmin(_curXP, _newXP));
    co_await bt::WaitFrame{};
  }
  _curXP = _newXP;
  ShowAddedXp();
  if (!levelUp) {
    if (_rewardEndgameAnimator) _rewardEndgameAnimator->SetTrigger("Show");
    ShowButtons(true);
    m_filling = false;
    co_return;
  }
  // The count starts again from 0 towards the need of the rank just reached, never the old one.
  _curXP = 0.0f;
  AdvanceRank();
  ShowAddedXp();
  StartRoutine(NextRankRoutine());
}

void UI_EndGameProgress::AdvanceRank() {
  _playerLevel += 1;
  // The ladder at the level the bar has reached: the manager rises one level per credit, so
  // in a fill through two ranks its own ranks would stay one behind.
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  _curRank = manager->RankAt(_playerLevel);
  _nextRank = manager->RankAt(_playerLevel + 1);
  _maxXp = _nextRank ? static_cast<float>(manager->XpNeededAt(_playerLevel)) : kTopBarXp;
}

bt::Routine UI_EndGameProgress::NextRankRoutine() {
  co_await bt::WaitSeconds{_delayForCurRank};
  if (_curRankName && _curRank) _curRankName->SetText(_curRank->Name);
  // The left badge becomes the rank just reached, the right one the rank the bar fills towards.
  if (_curRankIndicator && _curRank)
    _curRankIndicator->Change(_curRank->RankIcon, _nextRank ? _nextRank->RankIcon : std::string());
  co_await bt::WaitSeconds{_delayForNextRank};
  co_await bt::WaitSeconds{_delayForReward};
  if (_reward) _reward->GetReward();
  SetWidth(_staticBarImage.Get(), _minPos);
  SetWidth(_barImage.Get(), _minPos);
  co_await bt::WaitSeconds{_delayForProgress};
  AddXP();
}

void UI_EndGameProgress::SetChestProgress() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  if (!settings || !_chestProgressImage) return;
  bt::Entity* holder = _chestProgressImage->GetEntity().Parent();
  if (settings->HasKey) {
    if (holder) holder->SetActive(false);
    if (_chestIsReadyText) _chestIsReadyText->GetEntity().SetActive(true);
    _chestProgressImage->SetFillAmount(0.99f);
    return;
  }
  if (holder) holder->SetActive(true);
  if (_chestIsReadyText) _chestIsReadyText->GetEntity().SetActive(false);
  const int keys = settings->Keys();
  if (_chestKeysText)
    _chestKeysText->SetText(std::to_string(std::clamp(keys, 0, Orbitra::Settings::kKeysForChest)) + "/" +
                            std::to_string(Orbitra::Settings::kKeysForChest));
  switch (keys) {
    case 0: _chestProgressImage->SetFillAmount(0.0f); break;
    case 1: _chestProgressImage->SetFillAmount(0.33f); break;
    case 2: _chestProgressImage->SetFillAmount(0.66f); break;
    case 3: _chestProgressImage->SetFillAmount(0.99f); break;
    default: break;
  }
}

void UI_EndGameProgress::UpRank() {
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  // The old chain must stop first, or two routines would advance _curXP at once. AddXP afterwards
  // sets m_filling again or ends it.
  StopAllRoutines();
  manager->UpRank();
  SetBaseValue(Credit::XpOnly);
  AddXP();
}

void UI_EndGameProgress::GetX2Reward() {
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  StopAllRoutines();
  SetBaseValue(Credit::Round);  // the second credit of the round
  AddXP();
}

void UI_EndGameProgress::AddGems(int count) {
  if (_gemCollectAnimator) _gemCollectAnimator->SetTrigger("Play");
  m_creditedGems += count;
  if (_rewardGemText) _rewardGemText->SetText(PlusLabel(m_creditedGems));
}
