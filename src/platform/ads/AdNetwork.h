// The seam to an ad-mediation network: what the game asks of one (key, initialisation, load,
// show and readiness of a rewarded video, an interstitial and a banner, the mediation debugger)
// and the notifications it sends back. A network delivers every notification later, on the main
// thread during the frame loop, never inside the call that caused it.
#pragma once

#include <string>

namespace bt {

enum class BannerPosition { TopCenter, BottomCenter };
enum class AdKind { Interstitial, Rewarded, Banner };

/// Receives a network's notifications; every one has an empty default.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  virtual void OnSdkInitialized() {}

  virtual void OnInterstitialLoaded() {}
  virtual void OnInterstitialLoadFailed(int /*code*/) {}
  virtual void OnInterstitialDisplayFailed(int /*code*/) {}
  virtual void OnInterstitialDisplayed() {}
  virtual void OnInterstitialClicked() {}
  virtual void OnInterstitialHidden() {}

  virtual void OnRewardedLoaded() {}
  virtual void OnRewardedLoadFailed(int /*code*/) {}
  virtual void OnRewardedDisplayFailed(int /*code*/) {}
  virtual void OnRewardedDisplayed() {}
  virtual void OnRewardedClicked() {}
  virtual void OnRewardedHidden() {}
  virtual void OnRewardReceived(const std::string& /*label*/, int /*amount*/) {}

  virtual void OnBannerLoadFailed(int /*code*/) {}
  virtual void OnBannerClicked() {}
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  /// The listener of every later notification; nullptr stops them.
  virtual void SetListener(AdNetworkListener* listener) = 0;
  /// The account key; never logged.
  virtual void SetSdkKey(const std::string& key) = 0;
  /// Starts the network; OnSdkInitialized follows.
  virtual void Initialize() = 0;

  virtual void LoadInterstitial(const std::string& unitId) = 0;
  virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
  virtual void ShowInterstitial(const std::string& unitId) = 0;

  virtual void LoadRewarded(const std::string& unitId) = 0;
  virtual bool IsRewardedReady(const std::string& unitId) const = 0;
  virtual void ShowRewarded(const std::string& unitId) = 0;

  virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;

  virtual void ShowMediationDebugger() = 0;
  /// Called by the advertising service at the end of every frame with its real time [s]; a
  /// network that works by itself ignores it.
  virtual void Advance(float /*unscaledDeltaTime*/) {}
  /// The unit id the network publishes for testing that kind ("" when it has none).
  virtual std::string TestUnitId(AdKind kind) const = 0;
};

}  // namespace bt
