/*
 * Polls the advertising manager on each update and pushes one readiness flag into both look
 * entities and, if asked, the button, skipping whichever is unset.
 */
#include "progression/UI_RewardButton.h"

#include "ads/AdsManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"

bool UI_RewardButton::AdReady() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  return ads && (ads->IsRewardVideoAvailable() || ads->IsInterstitialAvailable());
}

void UI_RewardButton::Update() {
  bool ready = AdReady();
  if (_forAdsReady) _forAdsReady->SetActive(ready);
  if (_forNoAds) _forNoAds->SetActive(!ready);
  if (_disableButton && _button) _button->SetInteractable(ready);
}
