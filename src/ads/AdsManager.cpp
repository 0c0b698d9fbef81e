/*
 * Loads advertisements, shows them one at a time and turns the network's notifications into one
 * answer for the requester. Init registers the manager as listener and starts the load loop, so it
 * has to run before a shown advertisement can report back. A show request sets m_playing, mutes
 * the game and calls the network; the notifications then lead to OnFinishedReward or
 * OnFinishedInterstitial, which free m_playing, unmute, report, plan a reload and call the
 * requester. m_onScreen is kept apart from m_playing because a reward can finish a video that is
 * still open.
 */
#include "ads/AdsManager.h"

#include "analytics/MetricsEventManager.h"
#include "core/CustomPrefs.h"
#include "core/SingleInstance.h"
#include "platform/ads/Advertising.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/Audio.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Ravelin {

namespace {

constexpr const char* kLimitKey = PrefKeys::InterstitialLimitDatetime.Name;

// A click outranks the rest: a video closed early but clicked, (false, true), is reported as
// clicked and not as canceled.
AdResultTypes WatchResult(bool isWatched, bool isClicked) {
  if (isClicked) return AdResultTypes::clicked;
  return isWatched ? AdResultTypes::watched : AdResultTypes::canceled;
}

void LogProductEvent(bt::Engine& engine, const char* name, AdPlacementTypes placement) {
  engine.Service<bt::Analytics>().ProductAnalytics().LogEvent(name, {{"placement", ToString(placement)}});
}

}  // namespace

// ---- Lifecycle ----------------------------------------------------------------------------

void AdsManager::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity)) return;
}

void AdsManager::OnDestroy() {
  // A manager that does not hold the instance slot leaves it and the listener alone, so destroying
  // a duplicate does not cut off the live one.
  if (s_instance != this) return;
  // Init set the listener, so only then is there one to remove; left in place, the network would
  // notify a destroyed object.
  if (Initialized) Network().SetListener(nullptr);
  s_instance = nullptr;
}

bt::AdNetwork& AdsManager::Network() const { return GetEngine().Service<bt::Advertising>().Network(); }

void AdsManager::Init() {
  // A second call would start a second load loop beside the first.
  if (Initialized) return;
  bt::AdNetwork& network = Network();
  // Set before Initialize so that a notification sent during initialisation already finds its
  // listener.
  network.SetListener(this);
  network.Initialize();
  if (IsShowingBanner) network.CreateBanner(bannerAdUnitId, bannerPosition);
  StartRoutine(LoadAdsRoutine());
  if (IsConnectionAvailable()) MetricsEventManager::SendBuffer();
  WarnOfTestUnitIds();
  Initialized = true;
}

void AdsManager::WarnOfTestUnitIds() const {
  const bt::AdNetwork& network = Network();
  if (!rewardedAdUnitId.empty() && rewardedAdUnitId == network.TestUnitId(bt::AdKind::Rewarded))
    bt::Log::Error("The rewarded ad unit id is the SDK's test unit id");
  if (!interstitialAdUnitId.empty() && interstitialAdUnitId == network.TestUnitId(bt::AdKind::Interstitial))
    bt::Log::Error("The interstitial ad unit id is the SDK's test unit id");
  if (!bannerAdUnitId.empty() && bannerAdUnitId == network.TestUnitId(bt::AdKind::Banner))
    bt::Log::Error("The banner ad unit id is the SDK's test unit id");
}

bt::Routine AdsManager::LoadAdsRoutine() {
  for (;;) {
    // With the default limit of 1, counts 0 and 1 load unconditionally; from 2 on, each round
    // needs a connection. The count never goes down, so past the limit this check stays in force
    // for the rest of the run.
    if (failedAdsNumber <= failedAdsNumberLimit || IsConnectionAvailable()) {
      if (!IsInterstitialAvailable()) LoadInterstitial();
      if (!IsRewardVideoAvailable()) LoadRewarded();
      // OnBannerLoadFailed clears IsShowedBanner, which makes the next round try the banner again.
      if (IsShowingBanner && !IsShowedBanner) LoadBanner();
    }
    co_await bt::WaitSecondsRealtime{delayBetweenLoadAds};
  }
}

// Makes a single attempt without checking for a loaded advertisement, beside the slower periodic
// loop. Anything but rewarded loads an interstitial; the callers pass only these two kinds.
bt::Routine AdsManager::ReloadAfterDelay(AdTypes type) {
  co_await bt::WaitSecondsRealtime{kReloadDelay};
  if (type == AdTypes::rewarded) LoadRewarded();
  else LoadInterstitial();
}

// ---- Queries ------------------------------------------------------------------------------

bool AdsManager::IsRewardVideoAvailable() const { return Network().IsRewardedReady(rewardedAdUnitId); }

bool AdsManager::IsInterstitialAvailable() const { return Network().IsInterstitialReady(interstitialAdUnitId); }

bool AdsManager::IsAdReady() const { return IsRewardVideoAvailable() || IsInterstitialAvailable(); }

bool AdsManager::IsInterstitialActual() const {
  if (!CustomPrefs::HasKey(kLimitKey)) return true;
  // The comparison is strict: a request at exactly the stored time is still too early.
  return bt::Clock::Now() > CustomPrefs::GetDateTime(kLimitKey, bt::DateTime());
}

bool AdsManager::IsConnectionAvailable() const { return MetricsEventManager::IsConnectionAvailable(); }

// With a frequency of 60, a call at 12:00:00 stores 12:01:00, and paced interstitials are refused
// up to and including that moment.
void AdsManager::ResetInterstitialTimer() {
  CustomPrefs::SetDateTime(kLimitKey, bt::Clock::Now().AddSeconds(limitInterstitialFrequency));
}

// ---- Commands -----------------------------------------------------------------------------

void AdsManager::LoadBanner() {
  bt::Log::Info("LOAD BANNER");
  // Set at the request, not at a confirmed display, so the load loop does not ask again while the
  // banner is on its way.
  IsShowedBanner = true;
  IsShowingBanner = true;
  Network().ShowBanner(bannerAdUnitId);
}

void AdsManager::HideBanner() {
  // Clearing the wanted flag keeps the load loop from bringing the banner back.
  IsShowingBanner = false;
  Network().HideBanner(bannerAdUnitId);
  IsShowedBanner = false;
}

void AdsManager::LoadInterstitial() { Network().LoadInterstitial(interstitialAdUnitId); }

void AdsManager::LoadRewarded() { Network().LoadRewarded(rewardedAdUnitId); }

void AdsManager::MuteGame() { GetEngine().Service<bt::Audio>().SetListenerVolume(0.0f); }

void AdsManager::UnmuteGame() { GetEngine().Service<bt::Audio>().SetListenerVolume(1.0f); }

void AdsManager::ShowDebugger() { Network().ShowMediationDebugger(); }

// Must run before a request changes _placement or isClicked, which still belong to the
// advertisement that is playing. Returns true when it refused, after answering the new requester
// with a failure.
bool AdsManager::RefuseWhilePlaying(const AdFinishCallback& callback) {
  if (!m_playing) return false;
  // One advertisement at a time: a second request would take the first one's callback slot.
  bt::Log::Warning("An advertisement is already playing; the request is refused");
  callback(false, false, true);
  return true;
}

void AdsManager::ShowVideoForReward(AdFinishCallback callback, AdPlacementTypes placement) {
  if (RefuseWhilePlaying(callback)) return;
  _placement = placement;
  isClicked = false;
  // Read once, so that the availability reported and the branch taken below agree.
  const bool ready = IsRewardVideoAvailable();
  MetricsEventManager::AdvAvailable(AdTypes::rewarded, placement,
                                    ready ? AdResultTypes::success : AdResultTypes::not_available,
                                    IsConnectionAvailable());
  if (!ready) {
    // Forced, because a pacing refusal would return without calling the callback and leave the
    // requester waiting. Analytics gets two availability events in this case, one for each kind.
    ShowInterstitial(std::move(callback), placement, true);
    return;
  }
  if (callback) finishedRewardedCallback = std::move(callback);
  MuteGame();
  LogProductEvent(GetEngine(), "ad_reward", placement);
  MetricsEventManager::AdvStarted(AdTypes::rewarded, placement, AdResultTypes::start, IsConnectionAvailable());
  // All of this state is set before the network call, since a notification could arrive from
  // within it. With isRewardHandled still true from the last video, a display failure would be
  // dropped and m_playing would stay set.
  isRewardHandled = false;
  m_awaitingLateReward = false;
  m_playing = AdTypes::rewarded;
  m_onScreen = true;
  Network().ShowRewarded(rewardedAdUnitId);
}

bool AdsManager::ShowInterstitial(AdFinishCallback callback, AdPlacementTypes placement, bool isForce) {
  if (limitInterstitialFrequency > 0.0f && !isForce) {
    // The only path that returns false, and the callback is dropped uncalled; the caller has to
    // act on the result.
    if (!IsInterstitialActual()) return false;
    // The first paced request goes through and starts the interval itself. With a frequency of 60,
    // one at 12:00:00 passes and stores 12:01:00, so another at 12:00:30 is refused, even if the
    // first found nothing loaded.
    if (!CustomPrefs::HasKey(kLimitKey)) ResetInterstitialTimer();
  }
  if (RefuseWhilePlaying(callback)) return true;
  _placement = placement;
  isClicked = false;
  const bool ready = IsInterstitialAvailable();
  MetricsEventManager::AdvAvailable(AdTypes::interstitial, placement,
                                    ready ? AdResultTypes::success : AdResultTypes::not_available,
                                    IsConnectionAvailable());
  if (!ready) {
    // Answered directly and not through OnFinishedInterstitial: nothing was muted or started, and
    // an empty shelf does not count as a failure.
    callback(false, false, true);
    return true;
  }
  if (callback) finishedInterstitialCallback = std::move(callback);
  MuteGame();
  LogProductEvent(GetEngine(), "ad_interstitial", placement);
  MetricsEventManager::AdvStarted(AdTypes::interstitial, placement, AdResultTypes::start, IsConnectionAvailable());
  m_playing = AdTypes::interstitial;
  m_onScreen = true;
  Network().ShowInterstitial(interstitialAdUnitId);
  return true;
}

// ---- Finishing ----------------------------------------------------------------------------

void AdsManager::ReportWatch(const char* logPrefix, AdTypes type, bool isWatched, bool isClicked) {
  AdResultTypes result = WatchResult(isWatched, isClicked);
  bt::Log::Info("{}{} isWatched = {} isClicked = {}", logPrefix, Ravelin::ToString(result), bt::BoolText(isWatched), bt::BoolText(isClicked));
  MetricsEventManager::AdvWatch(type, _placement, result, IsConnectionAvailable());
}

void AdsManager::OnFinishedReward(bool isWatched, bool isClicked_, bool isFailed) {
  // Only a rewarded video that is playing is ended here; a rewarded load that fails during an
  // interstitial leaves m_playing alone.
  if (!isRewardHandled && m_playing == AdTypes::rewarded) m_playing.reset();
  // A background load failure of one kind does not unmute the other kind while it plays.
  if (!m_playing) UnmuteGame();
  // The outcome was already delivered. The flag stays set until ShowVideoForReward clears it,
  // which keeps the requester from being called twice.
  if (isRewardHandled) return;
  // Releases FinishAfterLateReward, which then ends without reporting a second outcome.
  m_awaitingLateReward = false;
  if (isFailed) ++failedAdsNumber;
  else ReportWatch("Reward AdvWatch: ", AdTypes::rewarded, isWatched, isClicked_);
  // Stricter than the test in LoadAdsRoutine: with a limit of 1, the first failure already ends
  // quick reloads, and the periodic loop does the loading from then on.
  if (failedAdsNumber < failedAdsNumberLimit) StartRoutine(ReloadAfterDelay(AdTypes::rewarded));
  // Taken out of its slot before the call: a callback that asks for another advertisement
  // keeps that new request's callback.
  AdFinishCallback callback = std::move(finishedRewardedCallback);
  finishedRewardedCallback = nullptr;
  // Set before the call, because the callback may start another rewarded video that clears the
  // flag; setting it afterwards would mark the new video as already handled.
  isRewardHandled = true;
  callback(isWatched, isClicked_, isFailed);
}

void AdsManager::OnFinishedInterstitial(bool isWatched, bool isClicked_, bool isFailed) {
  if (m_playing == AdTypes::interstitial) m_playing.reset();
  if (!m_playing) UnmuteGame();
  if (isFailed) ++failedAdsNumber;
  else {
    ReportWatch("Inter AdvWatch: ", AdTypes::interstitial, isWatched, isClicked_);
    // Only an interstitial that was shown restarts the interval; a failure leaves the stored time
    // as it was.
    ResetInterstitialTimer();
  }
  if (failedAdsNumber < failedAdsNumberLimit) StartRoutine(ReloadAfterDelay(AdTypes::interstitial));
  AdFinishCallback callback = std::move(finishedInterstitialCallback);
  finishedInterstitialCallback = nullptr;
  callback(isWatched, isClicked_, isFailed);
}

bt::Routine AdsManager::FinishAfterLateReward() {
  // The close came first: the reward may still be on its way.
  m_awaitingLateReward = true;
  // For a video closed at 20.0 s the wait ends at 21.0 s at the latest. A reward at 20.4 s
  // finishes the request as watched; without one it is reported as canceled, or as clicked. Until
  // then m_playing stays set, so the game stays muted and new requests are refused.
  const double until = GetTime().RealSinceStart() + kLateRewardWait;
  co_await bt::WaitUntil{[this, until] { return !m_awaitingLateReward || GetTime().RealSinceStart() >= until; }};
  // The flag still being set shows that no finish ran during the wait.
  if (m_awaitingLateReward) OnFinishedReward(false, isClicked, false);
}

// ---- Network notifications ----------------------------------------------------------------

void AdsManager::FailRequest(AdTypes type, AdResultTypes result) {
  MetricsEventManager::AdvAvailable(type, _placement, result, IsConnectionAvailable());
  if (type == AdTypes::rewarded) OnFinishedReward(false, false, true);
  else OnFinishedInterstitial(false, isClicked, true);
}

void AdsManager::OnSdkInitialized() { bt::Log::Info("OnSdkInitializedEvent"); }

void AdsManager::OnInterstitialLoaded() { bt::Log::Info("OnInterstitialLoadedEvent"); }

void AdsManager::OnInterstitialLoadFailed(int code) {
  bt::Log::Info("OnInterstitialFailedEvent. CODE: {}", code);
  // A background load can fail with no requester waiting; the callback slot is then empty, and
  // calling it does nothing.
  FailRequest(AdTypes::interstitial, AdResultTypes::failed);
}

void AdsManager::OnInterstitialDisplayFailed(int code) {
  bt::Log::Info("InterstitialFailedToDisplayEvent. CODE: {}", code);
  m_onScreen = false;
  FailRequest(AdTypes::interstitial, AdResultTypes::not_available);
}

void AdsManager::OnInterstitialHidden() {
  bt::Log::Info("OnInterstitialDismissedEvent.");
  // Cleared before finishing: the requester's callback may show another advertisement, whose own
  // m_onScreen = true must not be overwritten.
  m_onScreen = false;
  // Closing an interstitial counts as having watched it, however soon it was closed.
  OnFinishedInterstitial(true, isClicked, false);
}

void AdsManager::OnInterstitialDisplayed() { bt::Log::Info("OnInterstitialDisplayedEvent"); }

// Kept until the next show request clears it, so the finish that follows can report the click.
void AdsManager::OnInterstitialClicked() { isClicked = true; }

void AdsManager::OnRewardedLoaded() { bt::Log::Info("OnRewardedAdLoadedEvent."); }

void AdsManager::OnRewardedLoadFailed(int code) {
  bt::Log::Info("OnRewardedAdFailedEvent. Error: {}", code);
  FailRequest(AdTypes::rewarded, AdResultTypes::failed);
}

void AdsManager::OnRewardedDisplayFailed(int code) {
  bt::Log::Info("OnRewardedAdFailedToDisplayEvent. Error: {}", code);
  m_onScreen = false;
  FailRequest(AdTypes::rewarded, AdResultTypes::not_available);
}

void AdsManager::OnRewardedDisplayed() { bt::Log::Info("OnRewardedAdDisplayedEvent."); }

void AdsManager::OnRewardedClicked() {
  isClicked = true;
  bt::Log::Info("OnRewardedAdClickedEvent.");
}

void AdsManager::OnRewardedHidden() {
  bt::Log::Info("OnRewardedAdDismissedEvent.");
  m_onScreen = false;
  // Either the reward came first and the request is finished, or a wait is already running;
  // starting another could report the same video twice.
  if (isRewardHandled || m_awaitingLateReward) return;
  StartRoutine(FinishAfterLateReward());
}

void AdsManager::OnRewardReceived(const std::string& label, int amount) {
  // A rewarded video also pushes back the next paced interstitial, so the two do not follow each
  // other closely.
  ResetInterstitialTimer();
  bt::Log::Info("OnRewardedAdReceivedRewardEvent. {} {}", label, amount);
  OnFinishedReward(true, isClicked, false);
}

void AdsManager::OnBannerLoadFailed(int code) {
  IsShowedBanner = false;
  bt::Log::Info("OnBannerAdLoadFailedEvent. Error: {}", code);
}

void AdsManager::OnBannerClicked() {
  // A banner belongs to no request, so its click is reported at once without a placement and
  // leaves isClicked untouched.
  MetricsEventManager::AdvWatch(AdTypes::banner, AdPlacementTypes::no_placement, AdResultTypes::clicked,
                                IsConnectionAvailable());
}

}  // namespace Ravelin
