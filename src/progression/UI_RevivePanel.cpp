/*
 * Runs the revive offer as a small state machine around m_open. Showing the panel pauses the round
 * and starts the countdown; from there a video result, the skip button or the end of the countdown
 * closes it. Each of these exits lifts the pause and raises either the respawn or the loss.
 * Results arrive by callback, possibly late, so each carries a request number that is checked
 * before it may act.
 */
#include "progression/UI_RevivePanel.h"

#include <string>

#include "ads/AdsManager.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Culture.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace {

EventManager* Hub() { return EventManager::Instance(); }

bool RewardedReady() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  return ads && ads->IsRewardVideoAvailable();
}

bool AdOnScreen() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  return ads && ads->IsAdOnScreen();
}

bool RoundOver() {
  GameController* round = GameController::Instance();
  return !round || round->IsGameFinished();
}

}  // namespace

void UI_RevivePanel::OnCreate() {
  if (EventManager* hub = Hub()) {
    hub->OnShowRivivePanelAction.Subscribe(this, &UI_RevivePanel::ShowRevivePanel);
    m_subscribed = true;
  }
  // Hidden only after subscribing; the subscription lasts until OnDestroy, so the event can still
  // open the panel.
  GetEntity().SetActive(false);
  if (bt::Button* revive = _reviveButton.Get()) revive->OnClick.AddListener(this, [this] { Revive(); });
  if (bt::Button* skip = _skipReviveButton.Get()) skip->OnClick.AddListener(this, [this] { SkipRevive(); });
}

void UI_RevivePanel::OnDestroy() {
  if (EventManager* hub = Hub(); hub && m_subscribed)
    hub->OnShowRivivePanelAction.Unsubscribe(this, &UI_RevivePanel::ShowRevivePanel);
  m_subscribed = false;
}

int UI_RevivePanel::SecondsShown(float secondsLeft) {
  // The countdown's last step can take the time below zero, for example to -0.01, which shows as
  // 0.
  return secondsLeft > 0.0f ? static_cast<int>(bt::Mathf::RoundHalfToEven(secondsLeft)) : 0;
}

void UI_RevivePanel::ShowRevivePanel() {
  // Without a rewarded video the loss is raised at once. No pause was raised yet, so none has to
  // be lifted.
  if (!RewardedReady()) {
    if (EventManager* hub = Hub()) hub->OnPlayerWasEatedAction.Raise();
    return;
  }
  // Activated before the countdown starts, since a deactivated panel's routines end.
  GetEntity().SetActive(true);
  m_open = true;
  SetButtons(true);
  m_countdown = StartRoutine(Countdown());
  if (EventManager* hub = Hub()) hub->OnGamePauseAction.Raise(true);
}

bt::Routine UI_RevivePanel::Countdown() {
  float t = _timeToHidePanel;
  while (t > 0.0f) {
    // Unscaled time keeps the count going even when the pause stops game time.
    t -= GetTime().UnscaledDeltaTime();
    if (bt::Text* label = _timerText.Get()) label->SetText(std::to_string(SecondsShown(t)));
    // With 5 seconds in all and 2 left, the fill is 0.4.
    if (bt::UIImage* fill = _timeIndicator.Get())
      fill->SetFillAmount(_timeToHidePanel > 0.0f ? t / _timeToHidePanel : 0.0f);
    co_await bt::WaitFrame{};
  }
  m_countdown = bt::kNoRoutine;
  EventManager* hub = Hub();
  if (hub) hub->OnGamePauseAction.Raise(false);
  // Closed before the loss is raised, so a video result that comes in later finds m_open false and
  // is dropped.
  Close();
  if (hub) hub->OnPlayerWasEatedAction.Raise();
}

void UI_RevivePanel::Revive() {
  if (!m_open) return;
  Invoke("SetActiveButtons", kSkipUnlockDelay, [this] { SetActiveButtons(); });
  // Only a rewarded video that is there locks the buttons and stops the countdown. A press
  // without one falls back (an interstitial, or not watched at once) while the countdown runs
  // on: the paused round never waits on the fallback, and the countdown's end decides unless a
  // result comes first.
  if (RewardedReady()) {
    SetButtons(false);
    if (m_countdown != bt::kNoRoutine) StopRoutine(m_countdown);
    m_countdown = bt::kNoRoutine;
  }
  // Without a rewarded video the revive button stays usable, so several requests can be open.
  // After a second press m_request is 2, and the result of request 1 no longer matches.
  const uint64_t request = ++m_request;
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  if (!ads) {
    // No ads manager counts as a video not watched, which ends the round as lost.
    OnVideoFinished(request, false);
    return;
  }
  ads->ShowVideoForReward({*this, [this, request](bool watched, bool, bool) { OnVideoFinished(request, watched); }},
                          Ravelin::AdPlacementTypes::revive);
}

void UI_RevivePanel::OnVideoFinished(uint64_t request, bool isWatched) {
  // A result for a panel already closed, an older request or a finished round is stale.
  if (!m_open || request != m_request || RoundOver()) return;
  if (AdOnScreen()) {
    // The result is kept in the routine and handed back here once the screen is free. All the
    // checks above run again then, as the round may have ended meanwhile.
    StartRoutine(AfterTheAdvertisement(request, isWatched));
    return;
  }
  EventManager* hub = Hub();
  if (isWatched) {
    if (hub) hub->OnGamePauseAction.Raise(false);
    if (hub) hub->OnPlayerRespawnAction.Raise();
    Close();
  } else {
    Close();
    if (hub) hub->OnGamePauseAction.Raise(false);
    if (hub) hub->OnPlayerWasEatedAction.Raise();
  }
  // The time is stored after either outcome, watched or not.
  Ravelin::CustomPrefs::Set(PrefKeys::ShowedInterTime, bt::Culture::Current().Format(bt::Clock::Now()));
}

// The round stays paused under the advertisement; its close lets the result act.
bt::Routine UI_RevivePanel::AfterTheAdvertisement(uint64_t request, bool isWatched) {
  co_await bt::WaitUntil{[] { return !AdOnScreen(); }};
  OnVideoFinished(request, isWatched);
}

void UI_RevivePanel::SkipRevive() {
  if (!m_open) return;
  // m_open goes false first, so a request still under way cannot revive the player after the skip.
  Close();
  if (EventManager* hub = Hub()) {
    hub->OnGamePauseAction.Raise(false);
    hub->OnPlayerWasEatedAction.Raise();
  }
}

void UI_RevivePanel::SetActiveButtons() {
  // Revive stays locked; ShowRevivePanel enables both buttons again.
  if (bt::Button* skip = _skipReviveButton.Get()) skip->SetInteractable(true);
}

void UI_RevivePanel::SetButtons(bool interactable) {
  if (bt::Button* revive = _reviveButton.Get()) revive->SetInteractable(interactable);
  if (bt::Button* skip = _skipReviveButton.Get()) skip->SetInteractable(interactable);
}

// Hides the panel; deactivating it also ends its countdown.
void UI_RevivePanel::Close() {
  m_open = false;
  // Covers a pending AfterTheAdvertisement as well as the countdown.
  StopAllRoutines();
  m_countdown = bt::kNoRoutine;
  GetEntity().SetActive(false);
}
