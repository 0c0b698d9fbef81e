// An ad network the test scripts: it records every call, answers readiness as the test sets
// it, and sends the notifications the test asks for (as a real network would, later and not
// from inside the manager's call).
#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"

class ScriptedAdNetwork : public bt::AdNetwork {
 public:
  bt::AdNetworkListener* listener = nullptr;
  bool interstitialReady = false;
  bool rewardedReady = false;
  std::string sdkKey;
  /// Every call in order: "init", "load interstitial", "show rewarded", "show banner", ...
  std::vector<std::string> calls;

  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  void SetListener(bt::AdNetworkListener* l) override { listener = l; }
  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  void Initialize() override { calls.push_back("init"); }
  void LoadInterstitial(const std::string&) override { calls.push_back("load interstitial"); }
  bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
  void ShowInterstitial(const std::string&) override {
    calls.push_back("show interstitial");
    interstitialReady = false;
  }
  void LoadRewarded(const std::string&) override { calls.push_back("load rewarded"); }
  bool IsRewardedReady(const std::string&) const override { return rewardedReady; }
  void ShowRewarded(const std::string&) override {
    calls.push_back("show rewarded");
    rewardedReady = false;
  }
  void CreateBanner(const std::string&, bt::BannerPosition) override { calls.push_back("create banner"); }
  void ShowBanner(const std::string&) override { calls.push_back("show banner"); }
  void HideBanner(const std::string&) override { calls.push_back("hide banner"); }
  void ShowMediationDebugger() override { calls.push_back("debugger"); }
  std::string TestUnitId(bt::AdKind kind) const override {
    switch (kind) {
      case bt::AdKind::Interstitial: return "test-interstitial";
      case bt::AdKind::Rewarded: return "test-rewarded";
      case bt::AdKind::Banner: return "test-banner";
    }
    return "";
  }

  // Scripted outcomes of a shown advertisement.
  void WatchRewarded(bool click = false) {
    if (click) listener->OnRewardedClicked();
    listener->OnRewardReceived("gems", 1);
    listener->OnRewardedHidden();
  }
  void CloseInterstitial(bool click = false) {
    if (click) listener->OnInterstitialClicked();
    listener->OnInterstitialHidden();
  }
};
