// The game's single gateway to advertisements: keeps a rewarded video, an interstitial and the
// banner loaded through the platform's ad network, shows them at named placements, mutes the
// game while one plays, paces interstitials by the stored "Interstitial_Limit_Datetime",
// counts load failures and reports every request, start and outcome to analytics. Requesters
// get one finish callback (watched, clicked, failed) per request, at most once.
#pragma once

#include <optional>
#include <string>

#include "ads/AdFinishCallback.h"
#include "analytics/AdTypes.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Behaviour.h"

namespace Ravelin {

class AdsManager : public bt::Behaviour, private bt::AdNetworkListener {
 public:
  /// Seconds of real time after a finish before the quick reload of that kind.
  static constexpr float kReloadDelay = 2.0f;
  /// Longest wait of real time for a reward that comes after its video's close [s].
  static constexpr float kLateRewardWait = 1.0f;

  static AdsManager* Instance() { return s_instance; }

  bool IsShowedBanner = false;
  /// The banner is wanted (authored).
  bool IsShowingBanner = false;
  bool Initialized = false;
  AdFinishCallback finishedRewardedCallback;
  AdFinishCallback finishedInterstitialCallback;
  bool IsInterstitialShowed = false;
  bool isClicked = false;
  std::string rewardedAdUnitId;
  std::string interstitialAdUnitId;
  std::string bannerAdUnitId;
  std::string iosRewardedAdUnitId, iosInterstitialAdUnitId, iosBannerAdUnitId;
  /// Period of the background load check [s of real time].
  float delayBetweenLoadAds = 10.0f;
  /// Minimum interval between paced interstitials [s]; 0 switches pacing off.
  float limitInterstitialFrequency = 0.0f;
  int failedAdsNumberLimit = 1;
  /// Load and display failures since start; never reset.
  int failedAdsNumber = 0;
  bt::BannerPosition bannerPosition = bt::BannerPosition::BottomCenter;
  bool isRewardHandled = false;

  /// Shows a rewarded video, or a forced interstitial when none is ready.
  void ShowVideoForReward(AdFinishCallback callback, AdPlacementTypes placement);
  /// Shows an interstitial subject to pacing; false only when pacing refused the request (and
  /// then the callback is never called).
  bool ShowInterstitial(AdFinishCallback callback, AdPlacementTypes placement, bool isForce = false);

  /// A rewarded video or an interstitial is loaded.
  bool IsAdReady() const;
  bool IsVideoAvailable() const { return IsAdReady(); }
  bool IsRewardVideoAvailable() const;
  bool IsInterstitialAvailable() const;
  /// Now is later than the stored "Interstitial_Limit_Datetime" (true when none is stored).
  bool IsInterstitialActual() const;
  bool IsConnectionAvailable() const;
  AdPlacementTypes Placement() const { return _placement; }
  /// An advertisement is playing (between its show and its finish).
  bool IsPlaying() const { return m_playing.has_value(); }
  /// An advertisement is on screen: from its show until it is closed or fails to display. A
  /// rewarded video finishes at its reward, which may come before its close.
  bool IsAdOnScreen() const { return m_onScreen; }

  /// Stores now + limitInterstitialFrequency seconds as "Interstitial_Limit_Datetime".
  void ResetInterstitialTimer();
  void Init();
  void LoadBanner();
  void HideBanner();
  void LoadInterstitial();
  void LoadRewarded();
  void MuteGame();
  void UnmuteGame();
  void ShowDebugger();

  const std::string& GetRewardedAdUnitId() const { return rewardedAdUnitId; }
  const std::string& GetInterstitialAdUnitId() const { return interstitialAdUnitId; }
  const std::string& GetBannerAdUnitId() const { return bannerAdUnitId; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  bt::AdNetwork& Network() const;
  bool RefuseWhilePlaying(const AdFinishCallback& callback);
  void OnFinishedReward(bool isWatched, bool isClicked, bool isFailed);
  void OnFinishedInterstitial(bool isWatched, bool isClicked, bool isFailed);
  /// A load or display failure of that kind: reported, counted and passed to the requester.
  void FailRequest(AdTypes type, AdResultTypes result);
  void ReportWatch(const char* logPrefix, AdTypes type, bool isWatched, bool isClicked);
  void WarnOfTestUnitIds() const;
  bt::Routine LoadAdsRoutine();
  bt::Routine ReloadAfterDelay(AdTypes type);
  bt::Routine FinishAfterLateReward();

  // Notifications of the ad network.
  void OnSdkInitialized() override;
  void OnInterstitialLoaded() override;
  void OnInterstitialLoadFailed(int code) override;
  void OnInterstitialDisplayFailed(int code) override;
  void OnInterstitialDisplayed() override;
  void OnInterstitialClicked() override;
  void OnInterstitialHidden() override;
  void OnRewardedLoaded() override;
  void OnRewardedLoadFailed(int code) override;
  void OnRewardedDisplayFailed(int code) override;
  void OnRewardedDisplayed() override;
  void OnRewardedClicked() override;
  void OnRewardedHidden() override;
  void OnRewardReceived(const std::string& label, int amount) override;
  void OnBannerLoadFailed(int code) override;
  void OnBannerClicked() override;

  AdPlacementTypes _placement = AdPlacementTypes::no_placement;
  std::optional<AdTypes> m_playing;  // the kind playing, if any
  bool m_onScreen = false;
  bool m_awaitingLateReward = false;
  static inline AdsManager* s_instance = nullptr;
};

}  // namespace Ravelin
