// The pointer of a booster pick-up (or of a key on the saucer that took it): a marker over
// the booster while it is on screen and, while it is off screen or behind the camera, an
// arrow at the screen's edge, `OffScreenRadius` pixels in, turned towards it, with the
// booster's icon and its distance ("### m"). The edge markers of all pointers are laid out
// together once a frame (BoosterMarkerLayout): on the edge, clear of the screen's keep-clear
// rectangles (the HUD's panels, a banner), of the player's saucer and tag, and of each other;
// markers pointing the same way merge into one with a count and the nearest distance. Its
// widgets live on a screen canvas of their own, drawn under the HUD, that the pointer owns;
// Show and Hide switch that canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boosters/BoosterMarkerLayout.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace bt {
class Camera;
class Canvas;
class Scene;
class UISystem;
class Entity;
class Text;
class UIImage;
}  // namespace bt

class BonusUIIndicator : public bt::Behaviour {
 public:
  bt::Ref<bt::Canvas> canvas;
  bt::Ref<bt::Entity> OnScreen;
  bt::Ref<bt::Entity> OffScreen;
  bt::Ref<bt::Entity> Icon;
  /// Margin between the edge marker's outline and the screen's border (the safe area's inset)
  /// [units: pixels].
  float OffScreenRadius = 12.0f;
  bt::Ref<bt::Text> OffScreenDistance;
  /// How many boosters a merged edge marker stands for; hidden on a marker of one.
  bt::Ref<bt::Text> OffScreenCount;
  bt::Ref<bt::UIImage> OffScreenDirection;
  /// Added to the booster's position before projecting [units: world units].
  bt::Vector3 Offset{0.0f, 3.0f, 0.0f};
  bt::Ref<bt::Camera> MainCamera;

  /// Where the pointer's pieces go for one screen point of the booster.
  struct Placement {
    bt::Vector2 onScreen;      // the screen point [pixels]
    bt::Vector2 edge;          // the edge marker [pixels]
    float arrowDegrees = 0.0f; // about the screen's z axis
    bool behind = false;       // the booster is behind the camera
  };
  /// `screenPoint` as the camera projects it (z < 0 behind), `screen` the size in pixels; the
  /// edge marker clamped `radius` pixels in from the border.
  static Placement Place(bt::Vector3 screenPoint, bt::Vector2 screen, float radius);
  /// Whether a screen position lies outside the screen (on the border counts as outside).
  static bool IsOutside(bt::Vector2 position, bt::Vector2 screen);
  /// The distance label: the whole number without leading zeros, then " m" (0.4 gives " m").
  static std::string DistanceText(float distance);

  /// Builds a pointer with its canvas on a child "Indicator" of `host`, showing `iconSprite`.
  static BonusUIIndicator* Create(bt::Entity& host, const std::string& iconSprite, bt::Color color);

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Show();
  void Hide();
  bool IsShown() const;
  /// Colours the distance label and the arrow.
  void SetColor(bt::Color color);
  /// Places the pointer, every late frame tick.
  void SelfLateUpdate();
  /// The square round the edge marker's centre it covers [pixels].
  float Reach() const;
  /// Where the layout put this pointer's edge marker on the last tick.
  const BoosterMarkerLayout::Slot& MarkerSlot() const { return m_slot; }
  /// Whether the edge marker is drawn (off screen and leading its group).
  bool ShowsEdgeMarker() const;
  /// The player's saucer with its tag under it, as one screen box; empty without a player [pixels].
  static bt::Rect PlayerZone(bt::Scene& scene, const bt::Camera& cam, const bt::UISystem& ui);
  /// What edge markers keep clear of: the screen's keep-clear rectangles and the player's zone.
  static std::vector<bt::Rect> KeepClearRects(bt::Scene& scene, const bt::Camera* cam, const bt::UISystem& ui);

 private:
  bool IsBeingLifted() const;
  void PlaceAt(bt::Entity& widget, bt::Vector2 pixels) const;
  /// Lays out the edge markers of every shown pointer of the scene, once per frame.
  void ArrangeAll();

  Placement m_placement;
  BoosterMarkerLayout::Slot m_slot;
  int64_t m_arrangedFrame = -1;
  float m_distance = 0.0f;

  bool m_subscribed = false;
  bool m_started = false;
  bool m_shown = false;
  bool m_wasOffScreen = false;
};
