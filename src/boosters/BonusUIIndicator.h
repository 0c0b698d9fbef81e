// The pointer of a booster pick-up (or of a key on the saucer that took it): a marker over
// the booster while it is on screen and, while it is off screen or behind the camera, an
// arrow at the screen's edge, `OffScreenRadius` pixels in, turned towards it, with the
// booster's icon and its distance ("### m"). The edge marker keeps clear of the screen's
// keep-clear rectangles (the HUD's panels, a banner): it slides out of one to its nearest free
// side. Its widgets live on a screen canvas of their own, drawn under the HUD, that the
// pointer owns; Show and Hide switch that canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace bt {
class Camera;
class Canvas;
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
  /// Margin between the edge marker and the screen's border [units: pixels].
  /// Wide enough to keep the marker clear of the HUD's corner counters and a bottom banner.
  float OffScreenRadius = 130.0f;
  bt::Ref<bt::Text> OffScreenDistance;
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
  /// `screenPoint` as the camera projects it (z < 0 behind), `screen` the size in pixels.
  /// The edge marker, reaching `reach` pixels round its centre, is kept out of `keepClear`.
  static Placement Place(bt::Vector3 screenPoint, bt::Vector2 screen, float radius,
                         const std::vector<bt::Rect>& keepClear = {}, float reach = 0.0f);
  /// The point nearest `edge`, inside [radius, size - radius] on both axes, whose square of
  /// half-side `reach` overlaps none of `keepClear`; `edge` itself when none is free [pixels].
  static bt::Vector2 KeepClear(bt::Vector2 edge, bt::Vector2 screen, float radius,
                               const std::vector<bt::Rect>& keepClear, float reach);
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

 private:
  bool IsBeingLifted() const;
  void PlaceAt(bt::Entity& widget, bt::Vector2 pixels) const;

  bool m_subscribed = false;
  bool m_started = false;
  bool m_shown = false;
  bool m_wasOffScreen = false;
};
