// The game's house advertisements on the desktop ad network: creatives made of the game's own
// art (skins of the catalogue, the boosters) with translated texts, and the network's settings
// from the build settings (store_link, ads_desktop_load_delay, ads_desktop_rewarded_seconds,
// ads_desktop_interstitial_seconds, ads_desktop_fail_load, ads_desktop_fail_show).
#pragma once

namespace bt {
class Config;
class Engine;
}  // namespace bt

namespace HouseAds {

/// Installs the desktop network into the engine's advertising service. `viewerCloses`: a
/// finished advertisement closes itself shortly after (runs without a player: headless,
/// autoplay), instead of waiting for its close button.
void Install(bt::Engine& engine, const bt::Config& config, bool viewerCloses);

/// After a change of language: the installed house network's texts in the new language (its
/// banner too, if one is up). Does nothing when another network is installed.
void Relocalize(bt::Engine& engine);

}  // namespace HouseAds
