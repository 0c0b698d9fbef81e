#include "boosters/BonusUIIndicator.h"

#include <cmath>
#include <string>
#include <vector>

#include "boosters/Bonus.h"
#include "core/EventManager.h"
#include "core/GameController.h"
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
#include "ufo/Player_ColliderManager.h"
#include "ufo/UFO_NameIndicator_Element.h"
#include "world/AbductedItem.h"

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
BonusUIIndicator::Placement BonusUIIndicator::Place(bt::Vector3 s, bt::Vector2 screen, float radius) {
  Placement p;
  p.onScreen = {s.x, s.y};
  p.behind = s.z < 0.0f;
  bt::Vector2 edge = p.onScreen;
  if (p.behind) edge = {screen.x - s.x, screen.y - s.y};
  edge.x = std::fmin(std::fmax(edge.x, radius), screen.x - radius);
  edge.y = std::fmin(std::fmax(edge.y, radius), screen.y - radius);
  p.edge = edge;
  p.arrowDegrees = bt::Mathf::Atan2(p.onScreen.y - p.edge.y, p.onScreen.x - p.edge.x) * kRadToDeg;
  if (p.behind) p.arrowDegrees += 180.0f;
  return p;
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

float BonusUIIndicator::Reach() const {
  const bt::Canvas* c = canvas.Get();
  return kMarkerReach * (c ? c->ScaleFactor() : 1.0f);
}

bool BonusUIIndicator::ShowsEdgeMarker() const {
  const bt::Entity* off = OffScreen.Get();
  return m_shown && off && off->ActiveInHierarchy();
}

// The saucer stands above its tag, about as wide as the tag.
bt::Rect BonusUIIndicator::PlayerZone(bt::Scene& scene, const bt::Camera& cam, const bt::UISystem& ui) {
  GameController* round = GameController::Instance();
  bt::Entity* player = round ? round->Player() : nullptr;
  if (!player) return {};
  for (UFO_NameIndicator_Element* tag : scene.FindObjectsOfType<UFO_NameIndicator_Element>()) {
    const Player_ColliderManager* owner = tag->colliderManager.Get();
    if (!owner || (&owner->GetEntity() != player && !owner->GetEntity().IsChildOf(player))) continue;
    const auto* rect = tag->GetEntity().GetBehaviour<bt::RectTransform>();
    bt::Rect box = rect ? ui.ScreenRect(*rect) : bt::Rect{};
    bt::Vector3 saucer = cam.WorldToScreenPoint(player->Position());
    if (box.width <= 0.0f || saucer.z < 0.0f) return box;
    float half = box.width * 0.5f;
    bt::Vector2 lo{std::fmin(box.x, saucer.x - half), std::fmin(box.y, saucer.y - half)};
    bt::Vector2 hi{std::fmax(box.x + box.width, saucer.x + half), std::fmax(box.y + box.height, saucer.y + half)};
    return bt::Rect::MinMax(lo, hi);
  }
  return {};
}

std::vector<bt::Rect> BonusUIIndicator::KeepClearRects(bt::Scene& scene, const bt::Camera* cam, const bt::UISystem& ui) {
  std::vector<bt::Rect> keepClear = ui.KeepClearRects();
  if (cam) {
    bt::Rect zone = PlayerZone(scene, *cam, ui);
    if (zone.width > 0.0f) keepClear.push_back(zone);
  }
  return keepClear;
}

void BonusUIIndicator::ArrangeAll() {
  const int64_t frame = GetEngine().GetTime().FrameCount();
  if (m_arrangedFrame == frame) return;
  const bt::Input& input = GetEngine().Service<bt::Input>();
  const bt::Vector2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
  const bt::UISystem& ui = GetEngine().Service<bt::UISystem>();
  std::vector<BonusUIIndicator*> pointers;
  std::vector<BoosterMarkerLayout::Request> requests;
  const float reach = Reach();
  const float margin = OffScreenRadius + reach;
  for (BonusUIIndicator* p : GetScene().FindObjectsOfType<BonusUIIndicator>()) {
    bt::Camera* cam = p->MainCamera.Get();
    p->m_arrangedFrame = frame;
    p->m_slot = {};
    if (!p->m_shown || !cam) continue;
    bt::Vector3 target = p->GetEntity().Position();
    p->m_placement = Place(cam->WorldToScreenPoint(target + p->Offset), screen, margin);
    p->m_distance = (target - cam->GetEntity().Position()).Flat().Magnitude();
    p->m_slot = {true, p->m_placement.edge, 1, p->m_distance};
    // The edge marker follows where the marker stood on the previous tick, as the marker does.
    if (!p->m_wasOffScreen || p->IsBeingLifted()) continue;
    pointers.push_back(p);
    requests.push_back({p->m_placement.edge, p->m_distance});
  }
  if (requests.empty()) return;
  std::vector<BoosterMarkerLayout::Slot> slots = BoosterMarkerLayout::Arrange(
      requests, screen, margin, reach, KeepClearRects(GetScene(), MainCamera.Get(), ui));
  for (std::size_t i = 0; i < pointers.size(); ++i) pointers[i]->m_slot = slots[i];
}

void BonusUIIndicator::SelfLateUpdate() {
  bt::Camera* cam = MainCamera.Get();
  if (!m_shown || !cam) return;
  // A pick-up on its way up a beam is taken: its pointer steps aside until it is gone.
  if (bt::Canvas* c = canvas.Get()) c->GetEntity().SetActive(!IsBeingLifted());
  ArrangeAll();
  const bt::Input& input = GetEngine().Service<bt::Input>();
  bt::Vector2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
  const Placement& p = m_placement;
  const bt::Vector2 edge = m_slot.position;
  if (bt::Entity* off = OffScreen.Get()) off->SetActive(m_wasOffScreen && m_slot.shown);
  if (bt::Entity* on = OnScreen.Get()) {
    on->SetActive(!m_wasOffScreen);
    PlaceAt(*on, p.onScreen);
  }
  m_wasOffScreen = p.behind || IsOutside(p.onScreen, screen);
  if (bt::Entity* off = OffScreen.Get()) PlaceAt(*off, edge);
  float arrow = bt::Mathf::Atan2(p.onScreen.y - edge.y, p.onScreen.x - edge.x) * kRadToDeg + (p.behind ? 180.0f : 0.0f);
  if (auto* image = OffScreenDirection.Get()) image->GetEntity().SetLocalEulerAngles({0.0f, 0.0f, arrow});
  if (bt::Entity* icon = Icon.Get()) icon->SetRotation(bt::Quaternion::Identity());
  if (auto* label = OffScreenDistance.Get()) label->SetText(DistanceText(m_slot.nearest));
  if (auto* count = OffScreenCount.Get()) {
    count->GetEntity().Parent()->SetActive(m_slot.count > 1);
    count->SetText(std::to_string(m_slot.count));
  }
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
  // A merged marker counts its boosters on a badge at the disc's upper right.
  bt::Entity* badge = &image(off, "CountBack", {38, 38}, {44, 44}, "icons/ui/circle", color)->GetEntity();
  pointer->OffScreenCount = ui.AddLabel(badge, "Count", {0.5f, 0.5f}, {}, {44, 44}, "2", 28);
  pointer->OffScreenCount->SetColor(kBacking);
  badge->SetActive(false);
  pointer->SetColor(color);
  return pointer;
}
