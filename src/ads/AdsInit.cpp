/*
 * Create puts the manager and its starter on one persistent entity and copies the settings into
 * their public fields. OnStart reads those fields, so it has to run after Create has filled them.
 */
#include "ads/AdsInit.h"

#include "ads/AdsManager.h"
#include "platform/ads/Advertising.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace Ravelin {

AdsManager* AdsInit::Create(bt::Scene& scene, const bt::Config& config) {
  if (AdsManager::Instance()) return nullptr;
  bt::Entity* entity = scene.CreateEntity("AdsManager");
  scene.MarkPersistent(entity);
  auto* ads = entity->AddBehaviour<AdsManager>();
  ads->rewardedAdUnitId = config.Get("ads_rewarded_unit");
  ads->interstitialAdUnitId = config.Get("ads_interstitial_unit");
  ads->bannerAdUnitId = config.Get("ads_banner_unit");
  // The field's own value serves as the fallback, so an absent setting keeps the class default,
  // here 10 seconds.
  ads->delayBetweenLoadAds = config.GetFloat("ads_load_period", ads->delayBetweenLoadAds);
  ads->failedAdsNumberLimit = config.GetInt("ads_failed_limit", ads->failedAdsNumberLimit);
  ads->IsShowingBanner = config.GetBool("ads_show_banner", ads->IsShowingBanner);
  entity->AddBehaviour<AdsInit>()->ADS_KEY = config.Get("ads_sdk_key");
  return ads;
}

void AdsInit::OnStart() {
  // The key goes in ahead of Init, which initialises the network.
  GetEngine().Service<bt::Advertising>().Network().SetSdkKey(ADS_KEY);
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->Init();
  ads->LoadBanner();
}

}  // namespace Ravelin
