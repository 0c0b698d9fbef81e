/*
 * Simulates an ad network with timers and widgets. Load starts a timer, Advance runs it down and
 * marks the unit ready, and Show spends that readiness on an overlay whose countdown, reward and
 * closing are driven by later Advance calls. Outcomes are queued through Post and reach the
 * listener in that order at the end of Advance, so nothing is reported unless Advance keeps
 * running. Interstitial and rewarded units load independently but share one overlay, while the
 * banner has its own timer and state. Overlay and banner take their creatives from one shared
 * rotation.
 */
#include "platform/ads/DesktopAdNetwork.h"

#include <SDL.h>

#include <cmath>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"

namespace bt {

namespace {

// Above every screen of the game; the banner under the overlay.
constexpr int kOverlayOrder = 10000;
/// Space a text spanning the overlay keeps from either side [canvas units].
constexpr float kOverlayMargin = 60.0f;

// The label's current font size becomes the upper bound, so it must already have its full size
// here: a title built at 80 with smallest 40 is fitted between 40 and 80.
void Shrinks(Text& text, int smallest) {
  text.SetBestFit(true);
  text.SetBestFitRange(smallest, text.FontSize());
}

// Stretches a label laid out at the overlay's centre across its width less the margin.
Text& AcrossScreen(Text& text) {
  // Position and height are read before the anchors change and written back after, so the label
  // keeps its place. Anchored to both sides, its width is the parent's plus the size delta: -2 *
  // 60 = -120 turns a canvas 1080 wide into a label 960 wide.
  if (auto* rect = text.GetEntity().GetBehaviour<RectTransform>()) {
    const Vector2 at = rect->AnchoredPosition();
    const float height = rect->Size().y;
    rect->SetAnchors({0, 0.5f}, {1, 0.5f});
    rect->SetSizeDelta({-2.0f * kOverlayMargin, height});
    rect->SetAnchoredPosition(at);
  }
  return text;
}
constexpr int kBannerOrder = 9000;
constexpr float kBannerHeight = 120.0f;

const Color kShade{0.04f, 0.05f, 0.10f, 0.94f};
const Color kAccent{1.0f, 0.78f, 0.18f, 1.0f};
const Color kBannerColor{0.10f, 0.13f, 0.24f, 0.96f};

// The comparison is case sensitive, and an empty link fails it.
bool IsWebLink(std::string_view link) { return link.starts_with("https://") || link.starts_with("http://"); }

void OpenWithDesktop(const std::string& link) {
  if (SDL_OpenURL(link.c_str()) != 0) Log::Warning("House ad: the store link could not be opened: {}", SDL_GetError());
}

// Rounds up, so the text never shows 0 while time is left: 4.2 gives 5 and 0.1 gives 1. Only the
// first '#' is replaced; a pattern without one gets the number appended after a space.
std::string Countdown(const std::string& pattern, float left) {
  std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
  size_t at = pattern.find('#');
  return at == std::string::npos ? pattern + " " + seconds : pattern.substr(0, at) + seconds + pattern.substr(at + 1);
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(Engine& engine, DesktopAdSettings settings)
    : m_engine(&engine), m_settings(std::move(settings)), m_openUrl(OpenWithDesktop) {
  // NextCreative divides by the size of the list, so one built-in creative stands in it until
  // SetCreatives replaces it.
  m_creatives.push_back({"icons/ui/ad", "Beamtown", ""});
}

// The click handlers on both canvases capture this, so the canvases are taken down together with
// the network.
DesktopAdNetwork::~DesktopAdNetwork() {
  // The scene may already be gone with the engine; only live widgets are destroyed.
  if (Entity* root = m_overlay.root.Get()) m_engine->GetScene().Destroy(root);
  if (Entity* root = m_banner.root.Get()) m_engine->GetScene().Destroy(root);
}

void DesktopAdNetwork::Initialize() {
  // A missing key only warns; the listener is still told that the network is initialized, at the
  // next Advance.
  if (!m_keySet) Log::Warning("House ads: started without an account key");
  Post([](AdNetworkListener& l) { l.OnSdkInitialized(); });
}

// The ids only label the kinds: loading, showing and the banner ignore the id they are given.
std::string DesktopAdNetwork::TestUnitId(AdKind kind) const {
  switch (kind) {
    case AdKind::Interstitial: return "house-test-interstitial";
    case AdKind::Rewarded: return "house-test-rewarded";
    case AdKind::Banner: return "house-test-banner";
  }
  return "";
}

// The listener is looked up at delivery, not here, so one set after the event but before the next
// delivery still receives it.
void DesktopAdNetwork::Post(std::function<void(AdNetworkListener&)> notification) {
  m_pending.push_back(std::move(notification));
}

// ---- Loading and showing ------------------------------------------------------------------

void DesktopAdNetwork::Load(Unit& unit, const std::string&) {
  // A repeated request neither restarts the delay nor queues a second notification.
  if (unit.loading || unit.ready) return;
  unit.loading = true;
  unit.loadLeft = m_settings.loadDelay;
}

void DesktopAdNetwork::AdvanceLoad(Unit& unit, float dt) {
  if (!unit.loading) return;
  unit.loadLeft -= dt;
  // A delay of 0 completes at the next Advance; 1.5 s at 0.5 s a frame completes on the third.
  if (unit.loadLeft > 0.0f) return;
  unit.loading = false;
  const bool rewarded = unit.kind == AdKind::Rewarded;
  // A failed unit is left neither loading nor ready, so the next Load starts afresh.
  if (m_settings.failLoad) {
    Post([rewarded](AdNetworkListener& l) {
      if (rewarded) l.OnRewardedLoadFailed(kNoFill);
      else l.OnInterstitialLoadFailed(kNoFill);
    });
    return;
  }
  unit.ready = true;
  Post([rewarded](AdNetworkListener& l) {
    if (rewarded) l.OnRewardedLoaded();
    else l.OnInterstitialLoaded();
  });
}

void DesktopAdNetwork::Show(Unit& unit, const std::string&) {
  const bool rewarded = unit.kind == AdKind::Rewarded;
  // Not being ready is reported ahead of a display failure. A display failure, which includes
  // another overlay being up, leaves the unit ready, so the same advertisement can be shown later
  // without a new load.
  const int code = !unit.ready ? kNotReady : (m_settings.failShow || OverlayShown()) ? kDisplayFailed : 0;
  if (code != 0) {
    Post([rewarded, code](AdNetworkListener& l) {
      if (rewarded) l.OnRewardedDisplayFailed(code);
      else l.OnInterstitialDisplayFailed(code);
    });
    return;
  }
  // One load pays for one show; while ready stayed set, Load would ignore the request for the next
  // advertisement.
  unit.ready = false;
  BuildOverlay(unit.kind);
  Post([rewarded](AdNetworkListener& l) {
    if (rewarded) l.OnRewardedDisplayed();
    else l.OnInterstitialDisplayed();
  });
}

// Timers run before delivery, so whatever completes in this frame is also reported in it.
void DesktopAdNetwork::Advance(float dt) {
  AdvanceLoad(m_interstitial, dt);
  AdvanceLoad(m_rewarded, dt);
  AdvanceOverlay(dt);
  AdvanceBanner(dt);
  // Delivered from a copy: a listener may ask for more (a reload) while being told.
  std::vector<std::function<void(AdNetworkListener&)>> pending;
  // The swap leaves m_pending empty, so anything posted during delivery waits for the next
  // Advance. With no listener set the batch is dropped.
  pending.swap(m_pending);
  for (auto& notification : pending)
    if (m_listener) notification(*m_listener);
}

// ---- The overlay --------------------------------------------------------------------------

const HouseAd& DesktopAdNetwork::NextCreative() {
  // The counter only grows and the remainder wraps it: with 3 creatives, 4 picks index 1. The list
  // must not be empty, and the returned reference holds only until the list is replaced.
  const HouseAd& ad = m_creatives[m_nextCreative % m_creatives.size()];
  ++m_nextCreative;
  return ad;
}

void DesktopAdNetwork::BuildOverlay(AdKind kind) {
  Scene& scene = m_engine->GetScene();
  WidgetBuilder ui(scene);
  const HouseAd& ad = NextCreative();
  Entity* canvas = ui.AddCanvas("HouseAdOverlay", kOverlayOrder);
  scene.MarkPersistent(canvas);
  PanelGroup* panel = ui.AddPanel(canvas, "Shade", kShade);
  panel->SetBlocksInput(true);
  Entity* body = &panel->GetEntity();
  // The badge reads left to right from the corner and shrinks before it reaches the countdown.
  Text* badge = ui.AddLabel(body, "Badge", {0, 1}, {170, -60}, {280, 70}, m_texts.badge, 44, TextAnchor::MiddleLeft);
  badge->SetColor(kAccent);
  Shrinks(*badge, 24);
  Button* creative = ui.AddButton(body, "Creative", {0.5f, 0.5f}, {0, 170}, {560, 560}, ad.sprite, "");
  // The art and the store button share this handler, so pressing both still counts as one click.
  creative->OnClick.AddListener(this, [this] { PressCreative(); });
  // Title and line span the screen less a margin (a phone's canvas is narrower than its
  // reference) and shrink a long translation to fit.
  Shrinks(AcrossScreen(*ui.AddLabel(body, "Title", {0.5f, 0.5f}, {0, -190}, {0, 110}, ad.title, 80)), 40);
  Shrinks(AcrossScreen(*ui.AddLabel(body, "Line", {0.5f, 0.5f}, {0, -290}, {0, 80}, ad.line, 46)), 24);
  Button* open = ui.AddButton(body, "Open", {0.5f, 0.5f}, {0, -430}, {520, 130}, "icons/ui/rounded", m_texts.open, kAccent);
  open->OnClick.AddListener(this, [this] { PressCreative(); });
  // Between the badge and the close button; a long translation shrinks.
  Text* countdown = ui.AddLabel(body, "Countdown", {1, 1}, {-410, -60}, {520, 70}, "", 44, TextAnchor::MiddleRight);
  Shrinks(*countdown, 24);
  Button* close = ui.AddButton(body, "Close", {1, 1}, {-80, -70}, {110, 110}, "icons/ui/close", "");
  close->OnClick.AddListener(this, [this] { PressClose(); });
  // EndCountdown makes the button visible; until then PressClose refuses as well.
  close->GetEntity().SetActive(false);

  // Starting from a fresh struct keeps ended, sinceEnd and clicked of the previous advertisement
  // from leaking into this one.
  m_overlay = Overlay{};
  m_overlay.up = true;
  m_overlay.root = canvas;
  m_overlay.closeButton = &close->GetEntity();
  m_overlay.countdown = countdown;
  m_overlay.kind = kind;
  m_overlay.left = kind == AdKind::Rewarded ? m_settings.rewardedSeconds : m_settings.interstitialSeconds;
  // An interstitial counts down without text; its label stays empty.
  countdown->SetText(kind == AdKind::Rewarded ? Countdown(m_texts.countdown, m_overlay.left) : "");
}

void DesktopAdNetwork::AdvanceOverlay(float dt) {
  if (!m_overlay.up) return;
  if (!m_overlay.root) {
    // Destroyed by something else: the advertisement counts as closed.
    CloseOverlay();
    return;
  }
  // The frame that ends the countdown returns here, and its surplus time is not carried into
  // sinceEnd. With autoCloseAfter at 0 the overlay therefore closes on the following Advance, not
  // on this one.
  if (!m_overlay.ended) {
    m_overlay.left -= dt;
    if (m_overlay.left <= 0.0f) EndCountdown();
    else if (m_overlay.kind == AdKind::Rewarded && m_overlay.countdown)
      m_overlay.countdown->SetText(Countdown(m_texts.countdown, m_overlay.left));
    return;
  }
  m_overlay.sinceEnd += dt;
  if (m_settings.autoCloseAfter >= 0.0f && m_overlay.sinceEnd >= m_settings.autoCloseAfter) PressClose();
}

// Runs once per overlay, because ended keeps AdvanceOverlay out of the countdown branch
// afterwards; that is what limits the reward to one. The reward is queued before any close can be,
// so the listener hears of it first.
void DesktopAdNetwork::EndCountdown() {
  m_overlay.ended = true;
  m_overlay.sinceEnd = 0.0f;
  if (Entity* close = m_overlay.closeButton.Get()) close->SetActive(true);
  if (m_overlay.kind == AdKind::Rewarded) {
    if (m_overlay.countdown) m_overlay.countdown->SetText(m_texts.rewardEarned);
    Post([](AdNetworkListener& l) { l.OnRewardReceived("house_reward", 1); });
  } else if (m_overlay.countdown) {
    m_overlay.countdown->SetText("");
  }
}

std::string DesktopAdNetwork::CountdownText() const {
  Text* text = m_overlay.countdown.Get();
  return text ? text->GetText() : "";
}

void DesktopAdNetwork::PressClose() {
  // Closing resets the overlay, so a second press finds no root and queues no second hidden
  // notification.
  if (!m_overlay.root || !m_overlay.ended) return;
  CloseOverlay();
}

void DesktopAdNetwork::CloseOverlay() {
  // Read before the reset below, which puts kind back to Interstitial and would make a rewarded
  // advertisement report the wrong hidden notification.
  const bool rewarded = m_overlay.kind == AdKind::Rewarded;
  if (Entity* root = m_overlay.root.Get()) m_engine->GetScene().Destroy(root);
  m_overlay = Overlay{};
  Post([rewarded](AdNetworkListener& l) {
    if (rewarded) l.OnRewardedHidden();
    else l.OnInterstitialHidden();
  });
}

void DesktopAdNetwork::PressCreative() {
  if (!m_overlay.root || m_overlay.clicked) return;
  m_overlay.clicked = true;
  const bool rewarded = m_overlay.kind == AdKind::Rewarded;
  Post([rewarded](AdNetworkListener& l) {
    if (rewarded) l.OnRewardedClicked();
    else l.OnInterstitialClicked();
  });
  // The link opens within the press, while the click notification waits for the end of Advance.
  OpenStore();
}

void DesktopAdNetwork::OpenStore() {
  if (!IsWebLink(m_settings.storeLink)) {
    Log::Warning("House ad: the store link is not an http or https link; nothing is opened");
    return;
  }
  m_openUrl(m_settings.storeLink);
}

// ---- The banner ---------------------------------------------------------------------------

void DesktopAdNetwork::CreateBanner(const std::string&, BannerPosition position) { m_banner.position = position; }

void DesktopAdNetwork::ShowBanner(const std::string&) {
  m_banner.wanted = true;
  // A banner already up or on its way is left alone, so repeated calls do not restart the delay.
  if (BannerShown() || m_banner.loading) return;
  m_banner.loading = true;
  m_banner.loadLeft = m_settings.loadDelay;
}

void DesktopAdNetwork::HideBanner(const std::string&) {
  m_banner.wanted = false;
  // Stops a load under way, which would otherwise put the strip up after it was hidden.
  m_banner.loading = false;
  if (Entity* root = m_banner.root.Get()) m_engine->GetScene().Destroy(root);
  m_banner.root.Reset();
}

void DesktopAdNetwork::AdvanceBanner(float dt) {
  if (!m_banner.loading) return;
  m_banner.loadLeft -= dt;
  if (m_banner.loadLeft > 0.0f) return;
  m_banner.loading = false;
  if (m_settings.failLoad) {
    Post([](AdNetworkListener& l) { l.OnBannerLoadFailed(kNoFill); });
    // Nothing retries by itself; another ShowBanner starts the next load.
    return;
  }
  if (m_banner.wanted) BuildBanner();
}

void DesktopAdNetwork::Relabel(std::vector<HouseAd> creatives, HouseAdTexts texts) {
  SetCreatives(std::move(creatives));
  SetTexts(std::move(texts));
  if (Text* badge = m_banner.badge.Get()) badge->SetText(m_texts.badge);
  // The new title comes from the same slot of the list, so translations must keep the order of the
  // creatives. The remainder keeps the index in range if the new list is shorter.
  if (Text* title = m_banner.title.Get(); title && !m_creatives.empty())
    title->SetText(m_creatives[m_banner.creative % m_creatives.size()].title);
}

void DesktopAdNetwork::BuildBanner() {
  Scene& scene = m_engine->GetScene();
  WidgetBuilder ui(scene);
  // Stored before NextCreative moves the counter on, so Relabel can find the creative this strip
  // shows.
  m_banner.creative = m_nextCreative % m_creatives.size();
  const HouseAd& ad = NextCreative();
  Entity* canvas = ui.AddCanvas("HouseAdBanner", kBannerOrder);
  scene.MarkPersistent(canvas);
  const bool top = m_banner.position == BannerPosition::TopCenter;
  // The one value serves as vertical anchor and pivot: 1 hangs the strip down from the top edge, 0
  // stands it on the bottom one. The position is read only here, so a CreateBanner call while a
  // strip is up affects the next strip.
  const float edge = top ? 1.0f : 0.0f;
  Button* strip = ui.AddButton(canvas, "Strip", {0.5f, edge}, {0, 0}, {0, kBannerHeight}, "", "", kBannerColor);
  RectTransform& rect = *strip->GetEntity().GetBehaviour<RectTransform>();
  rect.SetAnchors({0, edge}, {1, edge});
  rect.SetPivot({0.5f, edge});
  rect.SetSizeDelta({0, kBannerHeight});
  rect.SetAnchoredPosition({0, 0});
  ui.KeepClear(&strip->GetEntity());
  m_banner.clicked = false;
  strip->OnClick.AddListener(this, [this] {
    if (m_banner.clicked) return;
    m_banner.clicked = true;
    Post([](AdNetworkListener& l) { l.OnBannerClicked(); });
    OpenStore();
  });
  Entity* body = &strip->GetEntity();
  ui.AddImage(body, "Art", {0, 0.5f}, {80, 0}, {96, 96}, ad.sprite);
  // The badge starts right of the art and shrinks to its box in every language ("WERBUNG").
  Text* badge = ui.AddLabel(body, "Badge", {0, 0.5f}, {210, 0}, {160, 50}, m_texts.badge, 30, TextAnchor::MiddleLeft);
  badge->SetColor(kAccent);
  badge->SetBestFit(true);
  badge->SetBestFitRange(14, 30);
  Text* title = ui.AddLabel(body, "Title", {0.5f, 0.5f}, {80, 0}, {560, 90}, ad.title, 44);
  title->SetBestFit(true);
  title->SetBestFitRange(20, 44);
  m_banner.badge = badge;
  m_banner.title = title;
  // From here BannerShown answers true and ShowBanner starts no further load.
  m_banner.root = canvas;
}

void DesktopAdNetwork::ShowMediationDebugger() {
  Log::Info("House ads: interstitial {}, rewarded {}, banner {}", m_interstitial.ready ? "ready" : "not ready",
            m_rewarded.ready ? "ready" : "not ready", BannerShown() ? "shown" : "not shown");
}

}  // namespace bt
