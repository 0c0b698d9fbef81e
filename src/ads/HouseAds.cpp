/*
 * Builds the desktop network completely (settings, creatives, texts) before handing it to the
 * advertising service; a later language change rebuilds just the creatives and texts and pushes
 * them into the network already installed. Both paths share the same two builders, which look up
 * their strings at the call and keep nothing between calls. The game manager and its databases
 * should therefore be filled before Install runs, or the creatives shrink to a single fallback.
 */
#include "ads/HouseAds.h"

#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "data/BonusDatabase.h"
#include "data/LocalizedTexts.h"
#include "data/StoreItemsDatabase.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"

namespace HouseAds {

namespace {

/// Seconds a viewer takes to close an advertisement once it may be closed.
constexpr float kViewerCloseDelay = 0.5f;
/// Skins of the catalogue shown as creatives, at most.
constexpr size_t kSkinCreatives = 4;

// Skins go in first and boosters after them, so the skin limit can be checked against the list's
// size.
std::vector<bt::HouseAd> Creatives() {
  std::vector<bt::HouseAd> ads;
  GameManager* manager = GameManager::Instance();
  const std::string skinLine = LocalizedTexts::Get("Fly a new saucer in Beamtown");
  if (manager && manager->StoreItemsDatabase)
    for (const StoreUFO* skin : manager->StoreItemsDatabase->AllUFOList) {
      // Counts accepted skins, not visited ones: if the second of six has no icon, the first,
      // third, fourth and fifth are taken.
      if (ads.size() >= kSkinCreatives) break;
      if (skin && !skin->StoreIcon.empty()) ads.push_back({skin->StoreIcon, LocalizedTexts::Get("NEW SKIN"), skinLine});
    }
  const std::string boosterLine = LocalizedTexts::Get("Grab boosters and grow faster");
  if (manager && manager->BonusDatabase) {
    for (const std::string* icon : {&manager->BonusDatabase->SpeedBonusIcon, &manager->BonusDatabase->SizeBonusIcon})
      if (!icon->empty()) ads.push_back({*icon, LocalizedTexts::Get("GET BOOSTER"), boosterLine});
  }
  // Keeps the list from ever being empty, even without a manager or with all icons blank.
  if (ads.empty()) ads.push_back({"icons/rewards/skin", LocalizedTexts::Get("NEW SKIN"), skinLine});
  return ads;
}

bt::HouseAdTexts Texts() {
  bt::HouseAdTexts texts;
  texts.badge = LocalizedTexts::Get("AD");
  texts.countdown = LocalizedTexts::Get("Reward in #");
  texts.rewardEarned = LocalizedTexts::Get("Reward earned!");
  texts.close = LocalizedTexts::Get("CLOSE");
  texts.open = LocalizedTexts::Get("OPEN STORE");
  return texts;
}

}  // namespace

void Install(bt::Engine& engine, const bt::Config& config, bool viewerCloses) {
  bt::DesktopAdSettings settings;
  // The struct's own value is passed as the fallback, so the network's default lives in one place.
  settings.loadDelay = config.GetFloat("ads_desktop_load_delay", settings.loadDelay);
  settings.rewardedSeconds = config.GetFloat("ads_desktop_rewarded_seconds", settings.rewardedSeconds);
  settings.interstitialSeconds = config.GetFloat("ads_desktop_interstitial_seconds", settings.interstitialSeconds);
  settings.failLoad = config.GetBool("ads_desktop_fail_load", false);
  settings.failShow = config.GetBool("ads_desktop_fail_show", false);
  settings.storeLink = config.Get("store_link");
  // A negative delay stands for no closing by itself; the close button is then needed.
  settings.autoCloseAfter = viewerCloses ? kViewerCloseDelay : -1.0f;
  auto network = std::make_unique<bt::DesktopAdNetwork>(engine, settings);
  network->SetCreatives(Creatives());
  network->SetTexts(Texts());
  // Ownership moves to the service here, so creatives and texts must be set earlier: the local
  // pointer is null afterwards.
  engine.Service<bt::Advertising>().UseNetwork(std::move(network));
}

void Relocalize(bt::Engine& engine) {
  // Casting the address gives null for another network type, where a reference cast would throw.
  if (auto* house = dynamic_cast<bt::DesktopAdNetwork*>(&engine.Service<bt::Advertising>().Network()))
    house->Relabel(Creatives(), Texts());
}

}  // namespace HouseAds
