/*
 * Owns the current ad network and drives it once a frame. m_network is never left null: a
 * do-nothing network stands in from construction on, so callers of Network() need no check.
 */
#include "platform/ads/Advertising.h"

#include <utility>

namespace bt {

namespace {

// No network at all: nothing loads, nothing is ever ready, showing does nothing.
class NoAdNetwork : public AdNetwork {
 public:
  void SetListener(AdNetworkListener*) override {}
  void SetSdkKey(const std::string&) override {}
  void Initialize() override {}
  void LoadInterstitial(const std::string&) override {}
  bool IsInterstitialReady(const std::string&) const override { return false; }
  void ShowInterstitial(const std::string&) override {}
  void LoadRewarded(const std::string&) override {}
  bool IsRewardedReady(const std::string&) const override { return false; }
  void ShowRewarded(const std::string&) override {}
  void CreateBanner(const std::string&, BannerPosition) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner(const std::string&) override {}
  void ShowMediationDebugger() override {}
  std::string TestUnitId(AdKind) const override { return ""; }
};

}  // namespace

Advertising::Advertising(Engine& engine) : EngineService(engine), m_network(std::make_unique<NoAdNetwork>()) {}

Advertising::~Advertising() { m_network->SetListener(nullptr); }

// Passing null goes back to the network without ads. The listener is not carried over, so it has
// to be set again on the new network, and references taken from Network() before this call are
// dead after it.
void Advertising::UseNetwork(std::unique_ptr<AdNetwork> network) {
  m_network->SetListener(nullptr);
  m_network = network ? std::move(network) : std::make_unique<NoAdNetwork>();
}

// Unscaled time keeps loads and countdowns running while the game's time scale is zero.
void Advertising::OnFrameEnd() { m_network->Advance(GetEngine().GetTime().UnscaledDeltaTime()); }

}  // namespace bt
