/*
 * Turns the end of a round into a title and a row of buttons, and carries out their presses. The
 * endgame state runs SetValues, which picks one offer; SetRewardButton then shows the buttons of
 * that offer and lays out the row. The video offers share OfferForReward, which takes away the
 * used button and runs the grant only after a watched video. The layout counts active children
 * alone, so it has to run again whenever a button is shown or hidden. The simpler panel at the end
 * only raises a state for each button.
 */
#include "progression/UI_VictoryPanel.h"

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/StoreItemsDatabase.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/InterstitialPacing.h"
#include "progression/RankRewardLabel.h"
#include "progression/UI_EndGameProgress.h"
#include "ui/ScreenList.h"

using Ravelin::AdPlacementTypes;
using Ravelin::AdsManager;

namespace {

void RaiseState(GameUIState state) {
  if (EventManager* hub = EventManager::Instance()) hub->OnGameUIStateChange.Raise(state);
}

void SetShown(bt::Button* button, bool shown) {
  if (button) button->GetEntity().SetActive(shown);
}

// Gives both the number on the button and the amount granted, so the two agree; 0 when there is no
// database.
int GemsForReward() {
  GameManager* manager = GameManager::Instance();
  return manager && manager->StoreItemsDatabase ? manager->StoreItemsDatabase->GemsCountForReward() : 0;
}

}  // namespace

bool UI_VictoryPanel::Online() {
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsConnectionAvailable();
}

void UI_VictoryPanel::OnCreate() {
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameUIStateChange.Subscribe(this, &UI_VictoryPanel::SetValues);
    m_subscribed = true;
  }
}

// Bound when first started: the template sets the buttons after the panel is created.
void UI_VictoryPanel::OnStart() {
  if (m_CollectButton) m_CollectButton->OnClick.AddListener(this, [this] { Collect(); });
  if (m_OpenChestButton) m_OpenChestButton->OnClick.AddListener(this, [this] { ShowChests(); });
  if (m_AddGemsForRewardButton) m_AddGemsForRewardButton->OnClick.AddListener(this, [this] { AddGemsForReward(); });
  if (m_UpRankForRewardButton) m_UpRankForRewardButton->OnClick.AddListener(this, [this] { UpRankForReward(); });
  if (m_X2ForRewardButton) m_X2ForRewardButton->OnClick.AddListener(this, [this] { X2ForReward(); });
}

// Called from both OnDisable and OnDestroy; the flag makes the second call do nothing.
void UI_VictoryPanel::Unsubscribe() {
  if (!m_subscribed) return;
  m_subscribed = false;
  if (EventManager* hub = EventManager::Instance()) hub->OnGameUIStateChange.Unsubscribe(this, &UI_VictoryPanel::SetValues);
}

void UI_VictoryPanel::OnDisable() { Unsubscribe(); }
void UI_VictoryPanel::OnDestroy() { Unsubscribe(); }

void UI_VictoryPanel::SetValues(GameUIState state) {
  if (state != GameUIState::endgame) return;
  // Must come before SetRewardButton, which hides this button again when a chest is ready.
  SetShown(m_X2ForRewardButton.Get(), Online());
  GameManager* manager = GameManager::Instance();
  // The casts keep the fraction that an integer division would lose. 90 of 120 XP gives 75.0 and
  // proposes the rank; 89 of 120 gives about 74.2 and proposes collect. A maximum of 0 counts as 0
  // percent.
  double ratio = manager && manager->PlayerMaxXp > 0
                     ? static_cast<double>(manager->PlayerXp) / static_cast<double>(manager->PlayerMaxXp) * 100.0
                     : 0.0;
  Result proposed = ratio >= kUpRankFromPercent ? Result::up_rank : Result::collect;
  if (_uiEndGameProgress) _uiEndGameProgress->SetChestProgress();
  ShowTitle();
  // A build without the chest room offers what it would offer without a chest.
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  bool chests = settings && settings->HasKey && ScreenList::RootGroup(ScreenList::kChestRoom);
  // A chest wins over whatever the XP share proposed.
  SetRewardButton(chests ? Result::chests : proposed);
}

// One title says how the round ended: abducted, every rival taken, or the clock ran out.
void UI_VictoryPanel::ShowTitle() {
  GameController* round = GameController::Instance();
  bool lost = round && round->IsPlayerLose;
  // A loss is tested first, so it hides the win title whatever GameResult says. Without a round
  // controller both flags are false and the time-out title shows.
  bool won = !lost && round && round->GameResult == GameController::ResultName(GameController::RoundEnd::LastRival);
  if (_endGameLoseText) _endGameLoseText->GetEntity().SetActive(lost);
  if (_endGameWinText) _endGameWinText->GetEntity().SetActive(won);
  if (_endGameTimeOutText) _endGameTimeOutText->GetEntity().SetActive(!lost && !won);
}

void UI_VictoryPanel::ArrangeRow() {
  // The row is found as the parent of the collect button, so without that button nothing is
  // arranged or scaled.
  bt::Entity* row = m_CollectButton ? m_CollectButton->GetEntity().Parent() : nullptr;
  if (!row) return;
  std::vector<bt::RectTransform*> shown;
  float width = 0.0f;
  for (int i = 0; i < row->ChildCount(); ++i) {
    bt::Entity* child = row->Child(i);
    // A hidden button leaves no gap: it adds neither width nor spacing.
    auto* rt = child && child->ActiveSelf() ? child->GetBehaviour<bt::RectTransform>() : nullptr;
    if (!rt) continue;
    width += rt->Width() + (shown.empty() ? 0.0f : m_RowSpacing);
    shown.push_back(rt);
  }
  // The row is centred on 0. Widths 200, 200 and 100 with gaps of 30 make 560, so the first left
  // edge is -280; with pivots at 0.5 the buttons land at -180, 50 and 230, and the last one ends
  // at 280.
  float left = -width * 0.5f;
  for (bt::RectTransform* rt : shown) {
    // The position refers to the pivot, not the left edge, hence the share of the width added. The
    // height in the row is kept.
    rt->SetAnchoredPosition({left + rt->Width() * rt->Pivot().x, rt->AnchoredPosition().y});
    left += rt->Width() + m_RowSpacing;
  }
  FitCardToScreen(*row);
}

void UI_VictoryPanel::FitCardToScreen(bt::Entity& row) {
  // A phone held upright is narrower than the card (and a full row's ad badges stand out past
  // its buttons' corners): the card shrinks to the screen's width, less a margin each side.
  bt::Entity* card = row.Parent();
  bt::Entity* screen = card ? card->Parent() : nullptr;
  auto* cardRect = card ? card->GetBehaviour<bt::RectTransform>() : nullptr;
  auto* screenRect = screen ? screen->GetBehaviour<bt::RectTransform>() : nullptr;
  if (!cardRect || !screenRect) return;
  const float needed = cardRect->Width() + 2.0f * kCardMargin;
  // A card 1000 wide needs 1048 with its margins; on a screen 786 wide the scale is 0.75. A card
  // that fits gets 1, so it is never enlarged, and an earlier shrink is undone.
  const float scale = needed > screenRect->Width() ? screenRect->Width() / needed : 1.0f;
  card->SetLocalScale({scale, scale, 1.0f});
}

void UI_VictoryPanel::SetRewardButton(Result result) {
  // Offline, the offers that need a video fall back to plain collect, while a chest stays on offer
  // because opening it needs no connection here.
  Result effective = result == Result::chests ? Result::chests : (Online() ? result : Result::collect);
  m_offered = effective;
  // A ready chest is the only way on: the doubled reward waits for a round without one.
  if (effective == Result::chests) SetShown(m_X2ForRewardButton.Get(), false);
  // All four are hidden first, so each case only shows its own buttons and nothing remains from an
  // earlier offer.
  SetShown(m_AddGemsForRewardButton.Get(), false);
  SetShown(m_UpRankForRewardButton.Get(), false);
  SetShown(m_OpenChestButton.Get(), false);
  SetShown(m_CollectButton.Get(), false);
  switch (effective) {
    case Result::collect: SetShown(m_CollectButton.Get(), true); break;
    case Result::chests: SetShown(m_OpenChestButton.Get(), true); break;
    case Result::up_rank: {
      SetShown(m_CollectButton.Get(), true);
      SetShown(m_UpRankForRewardButton.Get(), true);
      GameManager* manager = GameManager::Instance();
      bt::Entity* first = m_UpRankForRewardButton ? m_UpRankForRewardButton->GetEntity().Child(0) : nullptr;
      bt::UIImage* icon = first ? first->GetBehaviour<bt::UIImage>() : nullptr;
      // Level 28 is the last that can be offered a rank. At 29, or when the next rank or the icon
      // image is absent, gems are offered instead.
      if (icon && manager && manager->PlayerLevel <= kTopLevel - 1 && manager->NextRank) {
        icon->SetSprite(manager->NextRank->RankIcon);
      } else {
        // The nested call hides the rank button again and records the new offer. It cannot loop,
        // as neither gems nor collect leads back to this case. The row is then arranged a second
        // time with the same result.
        SetRewardButton(Result::add_gems);
      }
      break;
    }
    case Result::add_gems: {
      SetShown(m_CollectButton.Get(), true);
      SetShown(m_AddGemsForRewardButton.Get(), true);
      if (m_AddGemsForRewardButton)
        if (auto* label = m_AddGemsForRewardButton->GetEntity().GetBehaviourInChildren<bt::Text>())
          label->SetText(PlusLabel(GemsForReward()));
      break;
    }
  }
  ArrangeRow();
}

void UI_VictoryPanel::Collect() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("ReloadScene");
  // Locked before the fade is raised, so a second press cannot start it again.
  if (m_CollectButton) m_CollectButton->SetInteractable(false);
  RaiseState(GameUIState::fade);
  // The flag is true once a video offer on this panel has been watched.
  InterstitialPacing::ShowAfterRound(_isRewardShowed);
}

void UI_VictoryPanel::ShowChests() { RaiseState(GameUIState::chestroom); }

// A rewarded video at `placement`; a watched one hides `button` and grants `grant`.
void UI_VictoryPanel::OfferForReward(Ravelin::AdPlacementTypes placement, bt::Button* button,
                                     std::function<void()> grant) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  // The result can come much later, so the button is kept as a Ref and fetched again then;
  // SetShown accepts null.
  bt::Ref<bt::Button> offer(button);
  ads->ShowVideoForReward({*this,
                           [this, offer, grant](bool watched, bool, bool) {
                             // An unwatched video leaves the button in place, so the offer can be
                             // tried again.
                             if (!watched) return;
                             InterstitialPacing::StoreShowedInterTime();
                             _isRewardShowed = true;
                             // Hidden before the row is arranged, so the remaining buttons close
                             // the gap; the grant comes last.
                             SetShown(offer.Get(), false);
                             ArrangeRow();
                             grant();
                           }},
                          placement);
}

void UI_VictoryPanel::UpRankForReward() {
  OfferForReward(AdPlacementTypes::up_rank, m_UpRankForRewardButton.Get(), [this] {
    if (_uiEndGameProgress) _uiEndGameProgress->UpRank();
  });
}

void UI_VictoryPanel::AddGemsForReward() {
  // Read at the press and captured, so the settings and the gem label receive the same count
  // however long the video takes.
  int count = GemsForReward();
  OfferForReward(AdPlacementTypes::add_gems, m_AddGemsForRewardButton.Get(), [this, count] {
    if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->Gems(count);
    if (_uiEndGameProgress) _uiEndGameProgress->AddGems(count);
  });
}

// The doubled reward: one more credit of the round, after a watched video.
void UI_VictoryPanel::X2ForReward() {
  // Unlike the gem offer, nothing is credited here; GetX2Reward does the whole credit.
  OfferForReward(AdPlacementTypes::double_reward, m_X2ForRewardButton.Get(), [this] {
    if (_uiEndGameProgress) _uiEndGameProgress->GetX2Reward();
  });
}

// Neither button needs the panel itself, so the handlers capture nothing; an unset button is
// skipped.
void VictoryPanel::OnStart() {
  if (_nextButton) _nextButton->OnClick.AddListener(this, [] { RaiseState(GameUIState::menu); });
  if (_bonusButton) _bonusButton->OnClick.AddListener(this, [] { RaiseState(GameUIState::chestroom); });
}
