// The desktop ad network: house advertisements of the game itself. A load completes after a
// short delay of real time; a shown advertisement is an input-blocking overlay (the creative's
// art, its title, a countdown in real time that runs while the game is paused); a rewarded one
// grants its reward when the countdown ends, before its close; a click on the creative opens
// the store link. The banner is a strip along the bottom of the screen. Every notification is
// delivered at the end of a frame, never inside the call that caused it; headless runs count
// the same real time from the simulated frame clock, so nothing waits in wall time there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Object.h"

namespace bt {

class Engine;
class Entity;
class Text;

/// One creative: its art (a sprite name below assets/) and its texts, already translated.
struct HouseAd {
  std::string sprite;
  std::string title;
  std::string line;
};

/// The overlay's own texts, already translated; "#" in `countdown` is the seconds left.
struct HouseAdTexts {
  std::string badge = "AD";
  std::string countdown = "Reward in #";
  std::string rewardEarned = "Reward earned!";
  std::string close = "CLOSE";
  std::string open = "OPEN STORE";
};

struct DesktopAdSettings {
  /// Real time a load takes [s, limit: >= 0].
  float loadDelay = 1.5f;
  /// Countdown of a rewarded video, ended by its reward [s].
  float rewardedSeconds = 5.0f;
  /// Countdown of an interstitial before its close button shows [s].
  float interstitialSeconds = 3.0f;
  /// Closes by itself this long after its countdown (as a viewer would); < 0 waits for the
  /// close button [s].
  float autoCloseAfter = -1.0f;
  /// Every load fails (ads_desktop_fail_load), or every show (ads_desktop_fail_show).
  bool failLoad = false;
  bool failShow = false;
  /// Opened by a click on a creative (http and https only).
  std::string storeLink;
};

class DesktopAdNetwork : public AdNetwork {
 public:
  /// Network error codes of its notifications.
  static constexpr int kNoFill = 204;
  static constexpr int kNotReady = -24;
  static constexpr int kDisplayFailed = -23;

  DesktopAdNetwork(Engine& engine, DesktopAdSettings settings);
  ~DesktopAdNetwork() override;

  void SetCreatives(std::vector<HouseAd> creatives) { m_creatives = std::move(creatives); }
  void SetTexts(HouseAdTexts texts) { m_texts = std::move(texts); }
  /// Both at once after a change of language: a banner on the screen takes its creative's new
  /// title and the new badge at once.
  void Relabel(std::vector<HouseAd> creatives, HouseAdTexts texts);
  /// How a link is opened (the desktop's URL opener unless replaced).
  void SetUrlOpener(std::function<void(const std::string&)> opener) { m_openUrl = std::move(opener); }

  void SetListener(AdNetworkListener* listener) override { m_listener = listener; }
  void SetSdkKey(const std::string& key) override { m_keySet = !key.empty(); }
  void Initialize() override;
  void LoadInterstitial(const std::string& unitId) override { Load(m_interstitial, unitId); }
  bool IsInterstitialReady(const std::string&) const override { return m_interstitial.ready; }
  void ShowInterstitial(const std::string& unitId) override { Show(m_interstitial, unitId); }
  void LoadRewarded(const std::string& unitId) override { Load(m_rewarded, unitId); }
  bool IsRewardedReady(const std::string&) const override { return m_rewarded.ready; }
  void ShowRewarded(const std::string& unitId) override { Show(m_rewarded, unitId); }
  void CreateBanner(const std::string& unitId, BannerPosition position) override;
  void ShowBanner(const std::string& unitId) override;
  void HideBanner(const std::string& unitId) override;
  void ShowMediationDebugger() override;
  std::string TestUnitId(AdKind kind) const override;

  /// Advances loads, the overlay and the banner by the frame's real time, then delivers what
  /// happened.
  void Advance(float unscaledDeltaTime) override;

  // What a player sees, for tests and the window.
  bool OverlayShown() const { return m_overlay.up; }
  /// The overlay's countdown text ("" when none shows).
  std::string CountdownText() const;
  bool BannerShown() const { return static_cast<bool>(m_banner.root); }
  /// Presses the overlay's close button (only once it shows) or the creative.
  void PressClose();
  void PressCreative();

 private:
  struct Unit {
    AdKind kind;
    bool loading = false;
    bool ready = false;
    float loadLeft = 0.0f;
  };
  struct Overlay {
    bool up = false;
    Ref<Entity> root;
    Ref<Entity> closeButton;
    Ref<Text> countdown;
    AdKind kind = AdKind::Interstitial;
    float left = 0.0f;
    float sinceEnd = 0.0f;
    bool ended = false;
    bool clicked = false;  // one ad opens the store once, however often it is pressed
  };
  struct Banner {
    bool wanted = false;
    bool loading = false;
    float loadLeft = 0.0f;
    BannerPosition position = BannerPosition::BottomCenter;
    Ref<Entity> root;
    Ref<Text> badge, title;
    size_t creative = 0;   // the creative it shows
    bool clicked = false;  // as the overlay's: once per banner shown
  };

  void Load(Unit& unit, const std::string& unitId);
  void Show(Unit& unit, const std::string& unitId);
  void AdvanceLoad(Unit& unit, float dt);
  void AdvanceOverlay(float dt);
  void AdvanceBanner(float dt);
  void EndCountdown();
  void CloseOverlay();
  void OpenStore();
  const HouseAd& NextCreative();
  void BuildOverlay(AdKind kind);
  void BuildBanner();
  void Post(std::function<void(AdNetworkListener&)> notification);

  Engine* m_engine;
  DesktopAdSettings m_settings;
  HouseAdTexts m_texts;
  std::vector<HouseAd> m_creatives;
  size_t m_nextCreative = 0;
  std::function<void(const std::string&)> m_openUrl;
  AdNetworkListener* m_listener = nullptr;
  bool m_keySet = false;
  Unit m_interstitial{AdKind::Interstitial};
  Unit m_rewarded{AdKind::Rewarded};
  Overlay m_overlay;
  Banner m_banner;
  std::vector<std::function<void(AdNetworkListener&)>> m_pending;
};

}  // namespace bt
