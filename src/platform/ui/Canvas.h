// The root of a tree of UI widgets. A screen-space canvas covers the screen: its rectangle is
// the screen in pixels divided by its scale factor, so widget world positions are pixels. A
// world-space canvas is placed by its entity like any object and is seen through a camera.
//
//   Entity* root = scene.CreateEntity("MenuCanvas");
//   auto* canvas = root->AddBehaviour<bt::Canvas>();      // adds its RectTransform too
//   canvas->SetReferenceResolution({1080, 1920}, 0.5f);   // scale with the screen
//   Entity* button = scene.CreateEntity("Play", root);    // widgets are entities below it
//
// Canvases draw in ascending SortingOrder (then creation order); inside a canvas the widgets
// draw depth first in sibling order, so later siblings and children are on top.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  RenderMode GetRenderMode() const { return m_renderMode; }
  /// Switching to world space leaves the entity where it is, at scale 1.
  void SetRenderMode(RenderMode mode);
  bool IsScreenSpace() const { return m_renderMode != RenderMode::WorldSpace; }
  /// The camera a world-space canvas is seen through (the main camera when unset).
  Camera* WorldCamera() const { return m_worldCamera.Get(); }
  void SetWorldCamera(Camera* camera);
  /// The camera used to place this canvas on the screen: WorldCamera, else the main camera.
  Camera* EffectiveCamera() const;

  /// Whether presses on this canvas's widgets are taken from the world. Screen-space canvases
  /// always take them; a world-space canvas (name tags over saucers) only when set, so that
  /// steering is not lost to tags that drift under the finger.
  bool TakesPresses() const { return IsScreenSpace() || m_worldPresses; }
  void SetWorldPresses(bool on) { m_worldPresses = on; }

  int SortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  /// Screen pixels per canvas unit of a screen-space canvas [limit: > 0].
  float ScaleFactor() const;
  /// Fixed scale factor; clears any reference resolution.
  void SetScaleFactor(float scale) { m_scaleFactor = scale; m_referenceResolution = {}; }
  /// Scales with the screen: match 0 follows the width, 1 the height, between blends them.
  void SetReferenceResolution(Vector2 resolution, float match);
  /// Screen size in pixels (the Input service's).
  Vector2 ScreenSize() const;

  RectTransform& GetRectTransform() const;
  /// First-enable order, given by the UI service; keeps canvases of equal SortingOrder stable.
  uint64_t Serial() const { return m_serial; }
  void SetSerial(uint64_t serial) { m_serial = serial; }

  std::string TypeName() const override { return "Canvas"; }

 private:
  RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_worldCamera;
  int m_sortingOrder = 0;
  bool m_worldPresses = false;
  float m_scaleFactor = 1.0f;
  Vector2 m_referenceResolution;
  float m_match = 0.0f;
  mutable Ref<RectTransform> m_rect;
  uint64_t m_serial = 0;
};

}  // namespace bt
