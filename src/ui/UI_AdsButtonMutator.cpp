/*
 * Runs the wait between a press with no advertisement ready and the return of the ready look.
 * SetMutable starts two things side by side: the hub's update, which polls AdReady through
 * CheckAndSetButton, and the Countdown routine. Whichever finishes first calls
 * SetButtonsState(true), which ends the other. `_cliced` marks a running wait, and `_waited`
 * records that its waiting look is already on.
 */
#include "ui/UI_AdsButtonMutator.h"

#include <string>

#include "ads/AdsManager.h"
#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

void SetShown(bt::Entity* e, bool shown) {
  if (e) e->SetActive(shown);
}

}  // namespace

bool UI_AdsButtonMutator::AdReady() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  return ads && (ads->IsRewardVideoAvailable() || ads->IsInterstitialAvailable());
}

// When first started: the widgets are set after the behaviour is created.
void UI_AdsButtonMutator::OnStart() {
  SetShown(_objectForRotate.Get(), false);
  SetShown(_forNoAds.Get(), false);
  if (_autoConnect && _mutableButton) _mutableButton->OnClick.AddListener(this, [this] { SetMutable(); });
}

void UI_AdsButtonMutator::OnDestroy() { Unsubscribe(); }

void UI_AdsButtonMutator::Unsubscribe() {
  // The flag makes repeated calls harmless; the end of a wait, DisableMe and OnDestroy can all
  // come here.
  if (!m_subscribed) return;
  m_subscribed = false;
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &UI_AdsButtonMutator::CheckAndSetButton);
}

void UI_AdsButtonMutator::SetMutable() {
  if (AdReady() || _cliced) return;
  _cliced = true;
  _time = _timeForChecking;
  if (EventManager* hub = EventManager::Instance(); hub && !m_subscribed) {
    hub->OnUpdate.Subscribe(this, &UI_AdsButtonMutator::CheckAndSetButton);
    m_subscribed = true;
  }
  m_countdown = StartRoutine(Countdown());
}

void UI_AdsButtonMutator::CheckAndSetButton() {
  // The waiting look is applied once per wait, by the first update that finds no advertisement,
  // and not by SetMutable itself.
  if (AdReady()) SetButtonsState(true);
  else if (!_waited) SetButtonsState(false);
}

void UI_AdsButtonMutator::SetButtonsState(bool ready) {
  if (ready) {
    _cliced = false;
    _waited = false;
    SetShown(_forAdsReady.Get(), true);
    SetShown(_forNoAds.Get(), false);
    SetShown(_objectForRotate.Get(), false);
    Unsubscribe();
    if (m_countdown != bt::kNoRoutine) StopRoutine(m_countdown);
    m_countdown = bt::kNoRoutine;
    return;
  }
  _waited = true;
  SetShown(_forAdsReady.Get(), false);
  SetShown(_objectForRotate.Get(), true);
  SetShown(_forNoAds.Get(), true);
}

void UI_AdsButtonMutator::ShowTime() {
  if (_timer) _timer->SetText(std::to_string(static_cast<int>(bt::Mathf::RoundHalfToEven(_time))));
}

bt::Routine UI_AdsButtonMutator::Countdown() {
  _waited = false;
  _time = _timeForChecking;
  ShowTime();
  // A time of 5 shows 5, 4, 3, 2, 1, 0. A time of 2.5 takes three one-second waits and ends at
  // -0.5.
  while (_time > 0.0f) {
    co_await bt::WaitSeconds{1.0f};
    _time -= 1.0f;
    ShowTime();
  }
  // Cleared before SetButtonsState, which would otherwise stop the very routine it is called from.
  m_countdown = bt::kNoRoutine;
  SetButtonsState(true);
  _cliced = false;
  Unsubscribe();
}

void UI_AdsButtonMutator::DisableMe() {
  if (_mutableButton) _mutableButton->OnClick.RemoveListener(this);
  SetShown(_forAdsReady.Get(), true);
  SetShown(_forNoAds.Get(), false);
  SetShown(_objectForRotate.Get(), false);
  Unsubscribe();
  StopAllRoutines();
  GetScene().Destroy(this);
}
