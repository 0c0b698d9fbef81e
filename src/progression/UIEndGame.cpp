/*
 * Creates, reveals and removes the round-end panel in answer to three game events, and builds that
 * panel's widget tree in code. The event handlers share one reference to the live panel and do
 * nothing when it is not in the state they need. Build lays out the card and hands the widgets to
 * UI_EndGameProgress and UI_VictoryPanel as it makes them; the texts and icons it sets for places,
 * rewards and ranks are only starting values.
 */
#include "progression/UIEndGame.h"

#include <memory>
#include <vector>

#include "audio/AnimationAudio.h"
#include "core/EventManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/UI_EndGameProgress.h"
#include "progression/UI_RankIndicator.h"
#include "progression/UI_RewardButton.h"
#include "progression/UI_VictoryPanel.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"

void UIEndGame::OnCreate() {
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameStartedAction.Subscribe(this, &UIEndGame::CreatePanel);
    hub->OnReloadSceneAction.Subscribe(this, &UIEndGame::RemovePanel);
    hub->OnEndGameAction.Subscribe(this, &UIEndGame::PlayPanel);
    // Remembered so that OnDestroy undoes only subscriptions that were really made.
    m_subscribed = true;
  }
}

void UIEndGame::OnDestroy() {
  if (!m_subscribed) return;
  // The hub is looked up again rather than kept, so one that is already gone is skipped.
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameStartedAction.Unsubscribe(this, &UIEndGame::CreatePanel);
    hub->OnReloadSceneAction.Unsubscribe(this, &UIEndGame::RemovePanel);
    hub->OnEndGameAction.Unsubscribe(this, &UIEndGame::PlayPanel);
  }
}

void UIEndGame::CreatePanel() {
  // A start event while a panel is still up keeps that panel, and a holder whose template was not
  // set stays empty.
  if (_leaderBoard || !_endGamePanel.build) return;
  _leaderBoard = GetScene().Instantiate(_endGamePanel, &GetEntity());
}

void UIEndGame::PlayPanel() {
  if (!_leaderBoard) return;
  // Only the panel's root is searched, so the animator that answers "Play" has to sit there.
  if (auto* animator = _leaderBoard->GetBehaviour<bt::Animator>()) animator->SetTrigger("Play");
}

void UIEndGame::RemovePanel() {
  if (_leaderBoard) GetScene().Destroy(_leaderBoard.Get());
  // Cleared by hand so that the next CreatePanel does not depend on when the destroyed entity
  // really goes. Each round needs a new panel: UI_EndGameProgress adds up its credited XP and gems
  // and does not set them back.
  _leaderBoard.Reset();
}

// ---- the panel template ---------------------------------------------------------------------

namespace EndGameTemplates {

namespace {

std::shared_ptr<const bt::AnimatorGraph> PopGraph(bt::Engine& engine) {
  return bt::AnimatorGraph::Shared(engine.Service<bt::Assets>(), "pop");
}

bt::Animator* Pop(bt::Entity& e) {
  auto* animator = e.AddBehaviour<bt::Animator>();
  // Unscaled time keeps the animation moving while the game's time is slowed or stopped.
  animator->SetUpdateMode(bt::AnimatorUpdateMode::UnscaledTime);
  // Without the graph the animator is still returned, so callers can store it and set triggers
  // without a special case.
  if (auto graph = PopGraph(e.GetScene().GetEngine())) animator->SetGraph(graph);
  return animator;
}

bt::Button* AdButton(ScreenBuilder& ui, bt::Entity* row, const char* name, bt::Vector2 position, const char* key,
                     const char* iconFirst) {
  bt::Button* button = ui.Widgets().AddButton(row, name, {0.5f, 0.5f}, position, {300, 120}, UIStyle::kRounded, "",
                                              UIStyle::kAd);
  bt::Entity* e = &button->GetEntity();
  // The first child is the offer's picture (the next rank's icon for the up-rank offer).
  ui.Widgets().AddImage(e, "Icon", {0, 0.5f}, {55, 0}, {84, 84}, iconFirst)->SetRaycastTarget(false);
  // The button's own caption is left empty; this separate label sits right of the middle to leave
  // room for the picture. It is added after the picture, which has to stay the first child.
  ui.Label(e, "Label", {0.5f, 0.5f}, {40, 0}, {190, 90}, key, 44, UIStyle::kText);
  auto* ad = ui.Widgets().AddImage(e, "Ad", {1, 1}, {-10, -10}, {56, 56}, "icons/ui/ad");
  // The badge lies over the button's corner and must let presses through to it.
  ad->SetRaycastTarget(false);
  auto* reward = e->AddBehaviour<UI_RewardButton>();
  reward->_button = button;
  reward->_forAdsReady = &ad->GetEntity();
  return button;
}

void Build(bt::Entity& root) {
  ScreenBuilder ui(root.GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  auto* rt = root.AddBehaviour<bt::RectTransform>();
  // Anchors on opposite corners with a zero size delta make the panel fill its parent at any
  // screen size.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  root.AddBehaviour<bt::PanelGroup>();
  // This is the root animator that PlayPanel triggers.
  Pop(root);

  // Above the bottom banner strip, and within a landscape screen's height.
  bt::Entity* card = &ui.Plate(&root, "Card", {0.5f, 0.5f}, {0, 70}, {980, 880}, UIStyle::kPanel)->GetEntity();
  // Both behaviours are added before their widgets exist, and their fields are filled further
  // down. That is why UI_EndGameProgress first touches its button row in OnStart, not in OnCreate.
  auto* progress = root.AddBehaviour<UI_EndGameProgress>();
  auto* victory = root.AddBehaviour<UI_VictoryPanel>();
  victory->_uiEndGameProgress = progress;

  // The titles keep clear of the card's rounded top corners: a longer one shrinks.
  victory->_endGameTimeOutText =
      ui.Label(card, "TimeOut", {0.5f, 1}, {0, -70}, {700, 110}, "TIME OUT", 84, UIStyle::kBeam);
  // The three titles occupy the same spot, so only one of them may be visible at a time.
  victory->_endGameLoseText =
      ui.Label(card, "Lose", {0.5f, 1}, {0, -70}, {700, 110}, "YOU WERE ABDUCTED", 72, bt::Color::Hex(0xff8a7a));
  victory->_endGameWinText = ui.Label(card, "Win", {0.5f, 1}, {0, -70}, {700, 110}, "YOU WIN!", 84, UIStyle::kAd);

  // Place, big, with the field size beside it.
  ui.Label(card, "PlaceCaption", {0.5f, 1}, {-220, -160}, {300, 50}, "PLACE", UIStyle::kSmallSize, UIStyle::kMuted);
  progress->_placeText = w.AddLabel(card, "Place", {0.5f, 1}, {-250, -263}, {200, 160}, "1", 130);
  progress->_placeText->SetColor(UIStyle::kText);
  // Right-aligned against the left-aligned field size, so the two read as one whatever their
  // digits: second of twelve gives "2" and "/12".
  progress->_placeText->SetAlignment(bt::TextAnchor::MiddleRight);
  progress->_placeMaxText = w.AddLabel(card, "PlaceMax", {0.5f, 1}, {-90, -283}, {120, 80}, "/1", 64,
                                       bt::TextAnchor::MiddleLeft);
  progress->_placeMaxText->SetColor(UIStyle::kMuted);

  // What the round paid.
  ui.Label(card, "XpCaption", {0.5f, 1}, {220, -160}, {300, 50}, "REWARD", UIStyle::kSmallSize, UIStyle::kMuted);
  progress->_rewardXPText = w.AddLabel(card, "RewardXP", {0.5f, 1}, {180, -225}, {240, 70}, "+0", 60,
                                       bt::TextAnchor::MiddleRight);
  progress->_rewardXPText->SetColor(UIStyle::kXp);
  w.AddLabel(card, "XP", {0.5f, 1}, {345, -225}, {90, 70}, "XP", 44, bt::TextAnchor::MiddleLeft)->SetColor(UIStyle::kXp);
  bt::Entity* gems = w.AddRect(card, "Gems", {0.5f, 1}, {220, -295}, {340, 70});
  progress->_rewardGemText = w.AddLabel(gems, "RewardGems", {0, 0.5f}, {130, 0}, {240, 70}, "+0", 60,
                                        bt::TextAnchor::MiddleRight);
  progress->_rewardGemText->SetColor(UIStyle::kGem);
  w.AddImage(gems, "Gem", {0, 0.5f}, {295, 0}, {60, 60}, "icons/ui/gem")->SetRaycastTarget(false);
  // The gem row has an animator of its own, so AddGems can play it without restarting the whole
  // panel's.
  progress->_gemCollectAnimator = Pop(*gems);

  // Rank bar: current rank icon, bar, next rank icon; name above, XP count below.
  bt::Entity* rank = w.AddRect(card, "Rank", {0.5f, 1}, {0, -440}, {900, 200});
  auto* indicator = rank->AddBehaviour<UI_RankIndicator>();
  // Both badges start with fixed icons; SetBaseValue replaces them with the player's current and
  // next rank.
  indicator->PrevRank = w.AddImage(rank, "PrevRank", {0, 0.5f}, {70, 0}, {130, 130}, "icons/ranks/bronze_1");
  indicator->NextRank = w.AddImage(rank, "NextRank", {1, 0.5f}, {-70, 0}, {130, 130}, "icons/ranks/bronze_2");
  indicator->animator = Pop(indicator->PrevRank->GetEntity());
  progress->_curRankIndicator = indicator;
  progress->_curRankName = w.AddLabel(rank, "RankName", {0.5f, 1}, {0, -10}, {560, 60}, "", 52);
  progress->_curRankName->SetColor(UIStyle::kBeam);
  bt::UIImage* back = w.AddImage(rank, "BarBack", {0, 0.5f}, {450, -10}, {560, 56}, UIStyle::kRounded, UIStyle::kBarBack);
  // The anchor is the left edge of a 900-wide box, so with a centred pivot x = 450 puts the bar in
  // the middle, from 170 to 730.
  back->GetEntity().GetBehaviour<bt::RectTransform>()->SetPivot({0.5f, 0.5f});
  // SetBaseValue reads this image's width, 560 here, as the length of a full bar, so resizing it
  // rescales the filling too.
  progress->_backBarImage = back;
  auto bar = [&](const char* name, bt::Color color) {
    // Anchor and pivot both lie on the left edge, so a new width grows the bar to the right only.
    // SetBarWidth spreads the XP over the length beyond a minimum width: if that minimum were 24,
    // 50 of 100 XP would give (560 - 24) / 100 * 50 + 24 = 292.
    bt::UIImage* image = w.AddImage(&back->GetEntity(), name, {0, 0.5f}, {0, 0}, {24, 56}, UIStyle::kRounded, color);
    image->GetEntity().GetBehaviour<bt::RectTransform>()->SetPivot({0, 0.5f});
    image->SetRaycastTarget(false);
    return image;
  };
  progress->_barImage = bar("Bar", UIStyle::kXp);
  // Added after "Bar" so that it lies on top. Both start at the XP held before the round and only
  // "Bar" grows, so the part that shows beyond this one is the gain.
  progress->_staticBarImage = bar("StaticBar", bt::Color::Hex(0x6a55c8));
  progress->_addedXpText = w.AddLabel(rank, "AddedXp", {0.5f, 0}, {0, 20}, {560, 50}, "", 40);
  progress->_addedXpText->SetColor(UIStyle::kText);

  // The next rank's reward, below the XP count with room for a long caption.
  bt::Entity* rewardBox = w.AddRect(card, "NextReward", {0.5f, 1}, {-220, -622}, {420, 110});
  ui.Label(rewardBox, "Caption", {0.5f, 1}, {0, 0}, {420, 44}, "NEXT RANK", 36, UIStyle::kMuted);
  auto* reward = rewardBox->AddBehaviour<UI_EndGame_Reward>();
  reward->RewardIcon = w.AddImage(rewardBox, "Icon", {0, 0.5f}, {70, -20}, {80, 80}, "icons/rewards/gems");
  reward->RewardCount = w.AddLabel(rewardBox, "Count", {0.5f, 0.5f}, {50, -20}, {300, 64}, "", 44,
                                   bt::TextAnchor::MiddleLeft);
  reward->RewardCount->SetColor(UIStyle::kText);
  reward->RewardCount->SetBestFit(true);  // a long label shrinks instead of running into the keys
  // The text may be a short "+N" or a translated caption; it shrinks from 44 to no less than 20.
  reward->RewardCount->SetBestFitRange(20, 44);
  reward->animator = Pop(*rewardBox);
  rewardBox->AddBehaviour<AnimationAudio>();  // the reward's sound, named by its "Get" clip
  progress->_reward = reward;
  // The same animator is held twice: by the reward itself, and by the progress, which sets "Show"
  // on it when the bar stops short of a new rank.
  progress->_rewardEndgameAnimator = reward->animator;

  // Keys towards the next chest.
  bt::Entity* chest = w.AddRect(card, "Chest", {0.5f, 1}, {260, -632}, {360, 90});
  w.AddImage(chest, "Icon", {0, 0.5f}, {45, 0}, {80, 80}, "icons/ui/chest")->SetRaycastTarget(false);
  bt::Entity* keys = w.AddRect(chest, "Keys", {0, 0.5f}, {220, 0}, {240, 40});
  w.AddImage(keys, "Back", {0.5f, 0.5f}, {0, 0}, {240, 40}, UIStyle::kRounded, UIStyle::kBarBack);
  // The fill must stay a direct child of "Keys": SetChestProgress hides the fill's parent to take
  // the whole key bar away. It has the full size of the back and is cut by its fill amount, so two
  // keys show 0.66 of it.
  progress->_chestProgressImage = w.AddImage(keys, "Fill", {0.5f, 0.5f}, {0, 0}, {240, 40}, UIStyle::kRounded, UIStyle::kBeam);
  progress->_chestProgressImage->SetType(bt::ImageType::Filled);
  progress->_chestProgressImage->SetFillMethod(bt::FillMethod::Horizontal);
  progress->_chestKeysText = w.AddLabel(keys, "Count", {0.5f, 0.5f}, {0, 0}, {240, 40}, "0/3", 30);
  progress->_chestKeysText->SetColor(UIStyle::kText);
  progress->_chestKeysText->SetOutline(UIStyle::kBeamText, 2.0f);  // readable over the lit and the dark part
  // A child of the chest box and not of "Keys", so it stays visible when the key bar is hidden in
  // its favour.
  progress->_chestIsReadyText = ui.Label(chest, "Ready", {0, 0.5f}, {220, 0}, {260, 60}, "OPEN", 44, UIStyle::kBeam);

  // The button row, shown once the bar has filled.
  bt::Entity* row = w.AddRect(card, "Buttons", {0.5f, 0}, {0, 95}, {960, 140});
  // One group over the row lets ShowButtons fade and block all the buttons together until the bar
  // has finished.
  progress->_buttons = row->AddBehaviour<bt::PanelGroup>();
  victory->m_CollectButton =
      ui.Button(row, "Collect", {0.5f, 0.5f}, {0, 0}, {300, 120}, "CONTINUE", UIStyle::kBeam, UIStyle::kBeamText);
  // Shares its place with "Collect", so only one of the two may be shown at a time.
  victory->m_OpenChestButton =
      ui.Button(row, "OpenChest", {0.5f, 0.5f}, {0, 0}, {300, 120}, "CHEST ROOM", UIStyle::kBeam, UIStyle::kBeamText);
  victory->m_UpRankForRewardButton = AdButton(ui, row, "UpRank", {-320, 0}, "RANK UP", "icons/ranks/bronze_2");
  // Shares the left place with "UpRank" under the same rule. Neighbouring places are 320 apart and
  // a button is 300 wide, which leaves a gap of 20.
  victory->m_AddGemsForRewardButton = AdButton(ui, row, "AddGems", {-320, 0}, "+0", "icons/ui/gem");
  victory->m_X2ForRewardButton = AdButton(ui, row, "X2", {320, 0}, "GET x2", "icons/rewards/gems_pile");
}

}  // namespace

// Nothing is built here: the template carries a name and a builder, and Build runs when the
// template is instantiated, as CreatePanel does. That builder is also what CreatePanel tests to
// see whether a template was set.
bt::Template Panel() { return bt::Template{"EndGamePanel", [](bt::Entity& root) { Build(root); }}; }

}  // namespace EndGameTemplates
