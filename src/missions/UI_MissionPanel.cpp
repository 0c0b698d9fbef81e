/*
 * Runs the missions window and builds its widgets. Build creates every row, button and text for
 * every state at once and stores them in the panel's fields; UpdateButtons then decides from the
 * manager's set and reward flag which of them are visible. The panel keeps no mission state of its
 * own: a claim changes the manager or the settings and raises OnUpdateUIAction, which brings
 * control back to UpdateButtons. A new set for a video travels the same way, through the hub
 * rather than by a direct call to the manager.
 */
#include "missions/UI_MissionPanel.h"

#include <string>

#include "ads/AdsManager.h"
#include "analytics/AnaliticsManager.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "missions/MissionManager.h"
#include "missions/UI_MissionItem.h"
#include "missions/UI_MissionUpdateTimer.h"
#include "progression/RankRewardLabel.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/ScreenBuilder.h"
#include "ui/ScreensVisited.h"
#include "ui/UIStyle.h"
#include "ui/BackKey.h"

namespace {

// Switches the widget's whole entity, so children such as a button's icon and label go with it. A
// null widget is skipped, which lets a window without some of the parts still work.
template <class T>
void Show(T* widget, bool shown) {
  if (widget) widget->GetEntity().SetActive(shown);
}

}  // namespace

void UI_MissionPanel::OnStart() {
  ScreensVisited::Note("missions");
  if (_closeButton) _closeButton->OnClick.AddListener(this, [this] { Close(); });
  if (_compliteAllButton) _compliteAllButton->OnClick.AddListener(this, [this] { GetRewardForAll(); });
  if (_resetForReward) _resetForReward->OnClick.AddListener(this, [this] { ResetMissions(); });
  UpdateButtons();
  if (MissionManager* manager = MissionManager::Instance()) manager->CheckMissionsInGame();
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnUpdateUIAction.Subscribe(this, &UI_MissionPanel::UpdateButtons);
    m_subscribed = true;
  }
}

void UI_MissionPanel::OnDestroy() {
  // The hub holds a callback into this object, so it has to be withdrawn before the panel goes
  // away.
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Unsubscribe(this, &UI_MissionPanel::UpdateButtons);
}

// The behaviour sits on the window's root entity, so destroying that entity removes the whole
// window.
void UI_MissionPanel::Close() { GetScene().Destroy(&GetEntity()); }

void UI_MissionPanel::UpdateButtons() {
  MissionManager* manager = MissionManager::Instance();
  int collected = 0;
  for (size_t i = 0; i < _missionItems.size(); ++i) {
    // A row without a mission gets null, which hides it. This covers both a missing manager and a
    // set with fewer missions than rows.
    Mission* mission = manager && i < manager->CurrentMissions.size() ? manager->CurrentMissions[i].get() : nullptr;
    if (_missionItems[i]) _missionItems[i]->SetMission(mission);
    if (mission && mission->IsRewardCollected) ++collected;
  }
  // Everything that depends on the state is hidden first, and each branch below shows only its own
  // widgets. A widget added for one state must be hidden here too, or it would stay visible in the
  // next.
  Show(_resetForReward.Get(), false);
  Show(_comleteAllText.Get(), false);
  Show(_newMissionsText.Get(), false);
  Show(_newMissionsTimerText.Get(), false);
  Show(_compliteAllButton.Get(), false);
  if (bt::Entity* status = m_AllMissionsStatus.Get()) status->SetActive(false);
  bool rewardTaken = manager && manager->IsMainRewardGetted();
  // Two collected missions show "2/3" beside the text; the third brings the claim button; once
  // that reward is taken, the countdown and the button for a new set replace both. The count is
  // tested first, so a fresh set returns to the progress view.
  if (collected < 3) {
    Show(_comleteAllText.Get(), true);
    if (bt::Entity* status = m_AllMissionsStatus.Get()) status->SetActive(true);
    if (m_AllMissionsProgress) m_AllMissionsProgress->SetText(std::to_string(collected) + "/3");
  } else if (rewardTaken) {
    Show(_resetForReward.Get(), true);
    Show(_newMissionsText.Get(), true);
    Show(_newMissionsTimerText.Get(), true);
  } else {
    Show(_comleteAllText.Get(), true);
    Show(_compliteAllButton.Get(), true);
  }
}

void UI_MissionPanel::GetRewardForAll() {
  MissionManager* manager = MissionManager::Instance();
  // The size test has to come before the loop: an empty set would pass the loop without a single
  // collected mission.
  if (!manager || manager->IsMainRewardGetted() || static_cast<int>(manager->CurrentMissions.size()) != 3) return;
  for (const auto& mission : manager->CurrentMissions)
    if (!mission->IsRewardCollected) return;
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->Gems(MissionManager::AllMissionsReward());
  Show(_compliteAllButton.Get(), false);
  // The flag must be set before the event below, because UpdateButtons reads it to switch from the
  // claim button to the countdown, and because it makes a second call return at the top.
  manager->SetAllMissionsComplete();
  if (AnaliticsManager* analytics = AnaliticsManager::instance()) analytics->SendMissionComplite();
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
}

void UI_MissionPanel::ResetMissions() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  if (!ads) return;
  ads->ShowVideoForReward({*this,
                           [](bool watched, bool, bool) {
                             // A video that was not watched to the reward changes nothing. The
                             // callback captures nothing and reaches the game through the hub, so
                             // it does not touch the panel's members.
                             if (!watched) return;
                             EventManager* hub = EventManager::Instance();
                             if (!hub) return;
                             // The manager subscribes its own ResetMissions to this event, so the
                             // set is already replaced when the UI event follows. That second
                             // event also refreshes the UI when the manager has no tables and
                             // returns without raising it.
                             hub->OnResetMissionAction.Raise();
                             hub->OnUpdateUIAction.Raise();
                           }},
                          Ravelin::AdPlacementTypes::reset_missions);
}

// ---- the window template ------------------------------------------------------------------

namespace MissionPanelTemplate {

namespace {

// Serves as the width of the bar's background and as the full width of its fill; the two must
// agree, or a finished bar would not meet the end of its background.
constexpr float kBarWidth = 460.0f;

// Builds one row and fills the fields of its UI_MissionItem. Rows stand 185 units apart: indexes
// 0, 1 and 2 give y = -180, -365 and -550, and with a height of 170 that leaves 15 units between
// neighbours.
UI_MissionItem* Row(ScreenBuilder& ui, bt::Entity* card, int index) {
  bt::WidgetBuilder& w = ui.Widgets();
  bt::Entity* row =
      &ui.Plate(card, "Mission" + std::to_string(index), {0.5f, 1}, {0, -180.0f - 185.0f * index}, {920, 170},
                UIStyle::kPanelLight)
           ->GetEntity();
  auto* item = row->AddBehaviour<UI_MissionItem>();
  item->_missionText = w.AddLabel(row, "Description", {0, 1}, {300, -50}, {560, 70}, "", 44, bt::TextAnchor::MiddleLeft);
  item->_missionText->SetBestFit(true);  // some languages say it at length
  item->_missionText->SetBestFitRange(20, 44);
  item->_missionText->SetBestFit(true);
  item->_missionText->SetBestFitRange(24, 44);
  bt::UIImage* back = w.AddImage(row, "BarBack", {0, 0}, {250, 45}, {kBarWidth, 36}, UIStyle::kRounded, UIStyle::kBarBack);
  // Pictures and bars that only decorate are no raycast targets, so they do not catch clicks meant
  // for something else.
  back->SetRaycastTarget(false);
  item->_missionProgressImageBack = back;
  bt::UIImage* bar = w.AddImage(&back->GetEntity(), "Bar", {0, 0.5f}, {0, 0}, {0, 36}, UIStyle::kRounded, UIStyle::kAd);
  // The pivot on the left edge makes the fill grow to the right when SetMissionValue changes its
  // width, which starts at 0.
  bar->GetRectTransform().SetPivot({0, 0.5f});
  bar->SetRaycastTarget(false);
  item->_missionProgressImage = bar;
  item->_progressImageSize = kBarWidth;
  item->_missionProgressText =
      w.AddLabel(&back->GetEntity(), "Count", {1, 0.5f}, {90, 0}, {160, 50}, "", 36, bt::TextAnchor::MiddleCenter);
  item->_missionProgressText->SetColor(UIStyle::kMuted);

  // One entity per row state, on the right.
  bt::Entity* notReady = w.AddRect(row, "NotReady", {1, 0.5f}, {-150, 0}, {260, 160});
  w.AddImage(notReady, "Gem", {0.5f, 0.5f}, {-55, 0}, {64, 64}, "icons/ui/gem")->SetRaycastTarget(false);
  item->_rewardCountNotReady = w.AddLabel(notReady, "Reward", {0.5f, 0.5f}, {45, 0}, {140, 70}, "", 44);
  item->_rewardCountNotReady->SetColor(UIStyle::kGem);
  item->_notReadyGO = notReady;

  // The collect button lives inside this entity, so it can be pressed only while the row is in its
  // ready state.
  bt::Entity* ready = w.AddRect(row, "Ready", {1, 0.5f}, {-150, 0}, {260, 160});
  item->_rewardCountReady = w.AddLabel(ready, "Reward", {0.5f, 0.5f}, {0, 52}, {200, 44}, "", 34);
  item->_rewardCountReady->SetColor(UIStyle::kGem);
  item->_collectButton = ui.Button(ready, "Collect", {0.5f, 0.5f}, {0, -22}, {240, 96}, "COLLECT", UIStyle::kBeam,
                                   UIStyle::kBeamText);
  item->_readyGO = ready;

  bt::Entity* done = w.AddRect(row, "Complete", {1, 0.5f}, {-150, 0}, {260, 160});
  w.AddImage(done, "Check", {0.5f, 0.5f}, {-70, 0}, {72, 72}, "icons/ui/check", UIStyle::kAd)->SetRaycastTarget(false);
  ui.Label(done, "Done", {0.5f, 0.5f}, {40, 0}, {160, 60}, "DONE", 40, UIStyle::kAd);
  item->_completeGo = done;
  return item;
}

// Lays out the window under `root` and wires the references that UI_MissionPanel works with. Click
// handlers are not set here; OnStart adds them.
void Build(bt::Entity& root) {
  ScreenBuilder ui(root.GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  bt::Entity* card = ui.Window(root, "MISSIONS", {1000, 860});
  auto* panel = root.AddBehaviour<UI_MissionPanel>();
  panel->_closeButton =
      w.AddButton(card, "Close", {1, 1}, {-65, -55}, {96, 96}, "icons/ui/close", "", UIStyle::kMuted);
  BackKey::Mark(*panel->_closeButton);
  // The row order is the order of CurrentMissions, since UpdateButtons pairs the two by index.
  for (int i = 0; i < 3; ++i) panel->_missionItems[static_cast<size_t>(i)] = Row(ui, card, i);

  // The all-missions reward while the set runs; the next set's countdown once it is taken. The
  // row stands high enough to keep clear of the card's rounded bottom corners.
  panel->_comleteAllText =
      ui.Label(card, "CompleteAll", {0.5f, 0}, {-170, 130}, {560, 80}, "Complete all missions", 44, UIStyle::kText);
  // The claim button, the progress status and the new-missions button all occupy the lower right
  // of the card. They rely on UpdateButtons to keep only one of them visible.
  panel->_compliteAllButton = ui.Button(card, "ClaimAll", {0.5f, 0}, {300, 130}, {320, 110}, "", UIStyle::kBeam);
  bt::Entity* claim = &panel->_compliteAllButton->GetEntity();
  w.AddImage(claim, "Gem", {0.5f, 0.5f}, {-90, 0}, {64, 64}, "icons/ui/gem")->SetRaycastTarget(false);
  bt::Text* all = w.AddLabel(claim, "Reward", {0.5f, 0.5f}, {40, 0}, {180, 80}, "", 48);
  all->SetColor(UIStyle::kBeamText);
  // The amount is read while the window is built and is not refreshed later; the status label
  // below gets the same value.
  all->SetText(PlusLabel(MissionManager::AllMissionsReward()));
  // Where the claim button comes once all three are collected: what it will pay, and how far.
  bt::Entity* status = w.AddRect(card, "AllMissionsStatus", {0.5f, 0}, {280, 130}, {320, 110});
  w.AddImage(status, "Gem", {0, 0.5f}, {40, 0}, {56, 56}, "icons/ui/gem")->SetRaycastTarget(false);
  w.AddLabel(status, "Reward", {0, 0.5f}, {135, 0}, {130, 70}, PlusLabel(MissionManager::AllMissionsReward()), 44)
      ->SetColor(UIStyle::kGem);
  // The "0/3" is a starting text that UpdateButtons overwrites whenever the status is shown.
  panel->m_AllMissionsProgress = w.AddLabel(status, "Progress", {1, 0.5f}, {-50, 0}, {100, 70}, "0/3", 44);
  panel->m_AllMissionsProgress->SetColor(UIStyle::kText);
  panel->m_AllMissionsStatus = status;

  // Caption and countdown stand at y = 165 and 105, one above the other in the place of the
  // "Complete all missions" text, which is hidden while they show.
  panel->_newMissionsText =
      ui.Label(card, "NewMissionsIn", {0.5f, 0}, {-230, 165}, {480, 60}, "New missions in", 40, UIStyle::kMuted);
  panel->_newMissionsTimerText = w.AddLabel(card, "Timer", {0.5f, 0}, {-230, 105}, {480, 70}, "00:00:00", 56);
  panel->_newMissionsTimerText->SetColor(UIStyle::kBeam);
  // The countdown behaviour sits on the text's own entity, so hiding the text also deactivates the
  // entity that carries the countdown.
  panel->_newMissionsTimerText->GetEntity().AddBehaviour<UI_MissionUpdateTimer>()->_timerText =
      panel->_newMissionsTimerText;
  panel->_resetForReward = w.AddButton(card, "NewMissions", {0.5f, 0}, {235, 130}, {390, 120}, UIStyle::kRounded, "",
                                       UIStyle::kAd);
  bt::Entity* reset = &panel->_resetForReward->GetEntity();
  ui.Label(reset, "Label", {0.5f, 0.5f}, {-20, 0}, {300, 90}, "NEW MISSIONS", 40, UIStyle::kText);
  w.AddImage(reset, "Ad", {1, 1}, {-10, -10}, {56, 56}, "icons/ui/ad")->SetRaycastTarget(false);
}

}  // namespace

// Returns only a recipe: the lambda runs Build when it is given a root entity, so reward amounts
// are read at that moment and not here.
bt::Template Panel() { return bt::Template{"MissionsPanel", [](bt::Entity& root) { Build(root); }}; }

}  // namespace MissionPanelTemplate
