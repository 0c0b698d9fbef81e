/*
 * Decides whether an interstitial may be asked for after a round, and keeps the time of the last
 * one as text in the preference store. ShowAfterRound goes through its refusals in turn and asks
 * the ads manager only when none applies. The new time is stored by the advertisement's callback,
 * not at the moment of asking.
 */
#include "progression/InterstitialPacing.h"

#include "ads/AdsManager.h"
#include "core/CustomPrefs.h"
#include "core/GameManager.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Culture.h"
#include "platform/core/Log.h"

using Ravelin::CustomPrefs;

namespace InterstitialPacing {

float DelayBetweenAds() { return static_cast<float>(CustomPrefs::Get(PrefKeys::DelayBetweenAdsInSeconds)); }

void StoreShowedInterTime() {
  CustomPrefs::SetString(kShowedInterTime, bt::Culture::Current().Format(bt::Clock::Now()));
}

double SecondsSinceLastAd() {
  bt::DateTime now = bt::Clock::Now();
  std::string text = CustomPrefs::GetString(kShowedInterTime, "");
  std::optional<bt::DateTime> last;
  if (text.size() > 1) last = bt::Culture::Current().Parse(text);
  if (!last) {
    if (text.size() > 1) bt::Log::Warning("\"{}\" holds no date and time; counted as absent", kShowedInterTime);
    last = now.AddSeconds(-3600.0);
    // Written back so that later calls measure from the same moment: ten minutes on, the result is
    // about 4200 s, not 3600 again.
    CustomPrefs::SetString(kShowedInterTime, bt::Culture::Current().Format(*last));
  }
  return now.SecondsSince(*last);
}

bool ShowAfterRound(bool isRewardShowed) {
  if (isRewardShowed) return false;
  double elapsed = SecondsSinceLastAd();
  GameManager* manager = GameManager::Instance();
  float delay = manager && manager->GameSettings ? DelayBetweenAds() : 0.0f;
  // The comparison is strict: with a delay of 60, exactly 60 s still refuses. Without game
  // settings the delay is 0.
  if (!(elapsed > delay)) return false;
  int fromStarts = manager && manager->GameSettings ? manager->GameSettings->StartAdsFromLevelStarts : 0;
  if (CustomPrefs::Get(PrefKeys::LevelStarts) < fromStarts) return false;
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  if (!ads) return false;
  // The result only writes the store, and often comes after the screen that asked has gone
  // with its scene: it needs no owner.
  ads->ShowInterstitial(Ravelin::AdFinishCallback::Unowned([](bool, bool, bool) { StoreShowedInterTime(); }),
                        Ravelin::AdPlacementTypes::continue_play);
  return true;
}

}  // namespace InterstitialPacing
