#include "boosters/BonusUIIndicator.h"

#include <cmath>

#include "boosters/Bonus.h"
#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetBuilder.h"
#include "ufo/AbductedItem.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
// Under the round's HUD: a marker over a booster on screen passes under the HUD as the town
// does; the edge marker keeps clear of the HUD's panels instead.
constexpr int kSortingOrder = 2;
/// How far the edge marker reaches from its centre: the arrow's tip, with a small gap [canvas units].
constexpr float kMarkerReach = 110.0f;
constexpr bt::Color kBacking{0.05f, 0.07f, 0.12f, 0.85f};
}  // namespace

// ---- placement ----

bool BonusUIIndicator::IsOutside(bt::Vector2 p, bt::Vector2 screen) {
  return p.x <= 0.0f || p.y <= 0.0f || p.x >= screen.x || p.y >= screen.y;
}

// A point behind the camera projects mirrored through the screen's centre; mirroring it back
// about the centre (not about the pixel origin) gives the side of the screen it lies on.
BonusUIIndicator::Placement BonusUIIndicator::Place(bt::Vector3 s, bt::Vector2 screen, float radius,
                                                    const std::vector<bt::Rect>& keepClear, float reach) {
  Placement p;
  p.onScreen = {s.x, s.y};
  p.behind = s.z < 0.0f;
  bt::Vector2 edge = p.onScreen;
  if (p.behind) edge = {screen.x - s.x, screen.y - s.y};
  edge.x = std::fmin(std::fmax(edge.x, radius), screen.x - radius);
  edge.y = std::fmin(std::fmax(edge.y, radius), screen.y - radius);
  p.edge = keepClear.empty() ? edge : KeepClear(edge, screen, radius, keepClear, reach);
  p.arrowDegrees = std::atan2(p.onScreen.y - p.edge.y, p.onScreen.x - p.edge.x) * kRadToDeg;
  if (p.behind) p.arrowDegrees += 180.0f;
  return p;
}

// Candidates are the sides and corners of every rectangle grown by the marker's reach, seen
// from `edge`; the nearest one inside the margins and outside every grown rectangle wins.
bt::Vector2 BonusUIIndicator::KeepClear(bt::Vector2 edge, bt::Vector2 screen, float radius,
                                        const std::vector<bt::Rect>& keepClear, float reach) {
  std::vector<bt::Rect> grown;
  grown.reserve(keepClear.size());
  for (const bt::Rect& r : keepClear) grown.push_back({r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach});
  auto blocked = [&grown](bt::Vector2 p) {
    for (const bt::Rect& g : grown)
      if (p.x > g.x && p.x < g.x + g.width && p.y > g.y && p.y < g.y + g.height) return true;
    return false;
  };
  if (!blocked(edge)) return edge;
  auto inside = [&](bt::Vector2 p) {
    return p.x >= radius && p.x <= screen.x - radius && p.y >= radius && p.y <= screen.y - radius;
  };
  bt::Vector2 best = edge;
  float bestDistance = -1.0f;
  for (const bt::Rect& g : grown) {
    const float xs[] = {edge.x, g.x, g.x + g.width};
    const float ys[] = {edge.y, g.y, g.y + g.height};
    for (float x : xs)
      for (float y : ys) {
        const bt::Vector2 p{x, y};
        const float distance = (p - edge).SqrMagnitude();
        if ((bestDistance < 0.0f || distance < bestDistance) && inside(p) && !blocked(p)) {
          best = p;
          bestDistance = distance;
        }
      }
  }
  return best;
}

std::string BonusUIIndicator::DistanceText(float distance) {
  long whole = std::lround(distance);
  return (whole == 0 ? std::string() : std::to_string(whole)) + " m";
}

// ---- lifecycle ----

void BonusUIIndicator::OnStart() {
  m_started = true;
  if (!m_shown) Hide();
  MainCamera = bt::Camera::Main(GetScene());
}

void BonusUIIndicator::OnEnable() {
  EventManager* hub = EventManager::Instance();
  if (!hub || m_subscribed) return;
  hub->OnLateUpdate.Subscribe(this, &BonusUIIndicator::SelfLateUpdate);
  hub->OnEndGameAction.Subscribe(this, &BonusUIIndicator::Hide);
  m_subscribed = true;
}

void BonusUIIndicator::OnDisable() {
  if (!m_subscribed) return;
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnLateUpdate.Unsubscribe(this, &BonusUIIndicator::SelfLateUpdate);
    hub->OnEndGameAction.Unsubscribe(this, &BonusUIIndicator::Hide);
  }
  m_subscribed = false;
}

// The canvas sits at the scene's root (screen canvases are not placed by a 3D parent), so the
// pointer takes it along when it goes.
void BonusUIIndicator::OnDestroy() {
  if (bt::Canvas* c = canvas.Get()) GetScene().Destroy(&c->GetEntity());
}

void BonusUIIndicator::Show() {
  m_shown = true;
  if (bt::Canvas* c = canvas.Get()) c->GetEntity().SetActive(true);
}

void BonusUIIndicator::Hide() {
  m_shown = false;
  if (bt::Canvas* c = canvas.Get()) c->GetEntity().SetActive(false);
}

bool BonusUIIndicator::IsShown() const { return m_shown; }

void BonusUIIndicator::SetColor(bt::Color color) {
  if (auto* label = OffScreenDistance.Get()) label->SetColor(color);
  if (auto* arrow = OffScreenDirection.Get()) arrow->SetColor(color);
}

// The canvas scales with the screen: a point in pixels is that many pixels over its scale.
void BonusUIIndicator::PlaceAt(bt::Entity& widget, bt::Vector2 pixels) const {
  bt::Canvas* c = canvas.Get();
  auto* rect = widget.GetBehaviour<bt::RectTransform>();
  if (!c || !rect) return;
  rect->SetAnchoredPosition(pixels / c->ScaleFactor());
}

void BonusUIIndicator::SelfLateUpdate() {
  bt::Camera* cam = MainCamera.Get();
  if (!m_shown || !cam) return;
  // A pick-up on its way up a beam is taken: its pointer steps aside until it is gone.
  if (bt::Canvas* c = canvas.Get()) c->GetEntity().SetActive(!IsBeingLifted());
  const bt::Input& input = GetEngine().Service<bt::Input>();
  bt::Vector2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
  bt::Vector3 target = GetEntity().Position();
  const bt::Canvas* c = canvas.Get();
  const float reach = kMarkerReach * (c ? c->ScaleFactor() : 1.0f);
  Placement p = Place(cam->WorldToScreenPoint(target + Offset), screen, OffScreenRadius,
                      GetEngine().Service<bt::UISystem>().KeepClearRects(), reach);
  // The edge marker follows where the marker stood on the previous tick, as the marker does.
  if (bt::Entity* off = OffScreen.Get()) off->SetActive(m_wasOffScreen);
  if (bt::Entity* on = OnScreen.Get()) {
    on->SetActive(!m_wasOffScreen);
    PlaceAt(*on, p.onScreen);
  }
  m_wasOffScreen = p.behind || IsOutside(p.onScreen, screen);
  if (bt::Entity* off = OffScreen.Get()) PlaceAt(*off, p.edge);
  if (auto* arrow = OffScreenDirection.Get()) arrow->GetEntity().SetLocalEulerAngles({0.0f, 0.0f, p.arrowDegrees});
  if (bt::Entity* icon = Icon.Get()) icon->SetRotation(bt::Quaternion::Identity());
  if (auto* label = OffScreenDistance.Get())
    label->SetText(DistanceText((target - cam->GetEntity().Position()).Flat().Magnitude()));
}

bool BonusUIIndicator::IsBeingLifted() const {
  const bt::Entity* host = GetEntity().Parent();
  if (!host || !host->GetBehaviour<Bonus>()) return false;
  const AbductedItem* item = host->GetBehaviour<AbductedItem>();
  return item && item->IsAbducted();
}

// ---- template ----

BonusUIIndicator* BonusUIIndicator::Create(bt::Entity& host, const std::string& iconSprite, bt::Color color) {
  bt::Scene& scene = host.GetScene();
  bt::Entity* self = scene.CreateEntity("Indicator", &host);
  auto* pointer = self->AddBehaviour<BonusUIIndicator>();
  bt::WidgetBuilder ui(scene);
  bt::Entity* root = ui.AddCanvas("BonusIndicatorCanvas", kSortingOrder);
  // Only a steering finger lands on this canvas: none of its images takes the press.
  auto image = [&ui](bt::Entity* parent, const char* name, bt::Vector2 position, bt::Vector2 size,
                     const std::string& sprite, bt::Color color) {
    bt::UIImage* widget = ui.AddImage(parent, name, {0.5f, 0.5f}, position, size, sprite, color);
    widget->SetRaycastTarget(false);
    return widget;
  };
  pointer->canvas = root->GetBehaviour<bt::Canvas>();
  const bt::Vector2 middle{0.0f, 0.0f};
  // On screen: the booster's icon on a dark disc, floating over it.
  bt::Entity* on = ui.AddRect(root, "OnScreen", middle, {}, {0, 0});
  image(on, "Disc", {}, {96, 96}, "icons/ui/circle", kBacking);
  image(on, "Icon", {}, {72, 72}, iconSprite, bt::Color::White());
  pointer->OnScreen = on;
  // Off screen: an arrow round the disc pointing at the booster, its icon upright, the distance
  // below on a dark pill, so that a marker drawn over another hides it whole.
  bt::Entity* off = ui.AddRect(root, "OffScreen", middle, {}, {0, 0});
  pointer->OffScreen = off;
  // The arrow turns about the marker's centre: its pivot lies left of the image.
  bt::UIImage* arrow = image(off, "Direction", {}, {48, 48}, "icons/ui/arrow", color);
  arrow->GetRectTransform().SetPivot({-1.05f, 0.5f});
  pointer->OffScreenDirection = arrow;
  image(off, "Disc", {}, {100, 100}, "icons/ui/circle", kBacking);
  bt::UIImage* icon = image(off, "Icon", {}, {72, 72}, iconSprite, bt::Color::White());
  pointer->Icon = &icon->GetEntity();
  image(off, "DistanceBack", {0, -58}, {130, 40}, "icons/ui/rounded", kBacking);
  bt::Text* distance = ui.AddLabel(off, "Distance", {0.5f, 0.5f}, {0, -58}, {130, 40}, " m", 30);
  pointer->OffScreenDistance = distance;
  pointer->SetColor(color);
  return pointer;
}
