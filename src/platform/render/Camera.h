// A camera: field of view, clip planes and the projections between world and screen. Screen
// points are in pixels with the origin at the bottom left; the z of a screen point is its
// depth along the camera's forward (negative behind the camera). The screen size is the
// Input service's.
#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace bt {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half sizes
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  bool Contains(Vector3 p) const;
  bool Intersects(const Bounds& o) const;
  void Encapsulate(Vector3 p);
  /// The world box of a local box under a transform.
  static Bounds Transformed(const Bounds& local, const Matrix4x4& localToWorld);
};

class Camera : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  /// Vertical field of view [units: degrees, limit: (0, 180)].
  float FieldOfView() const { return m_fieldOfView; }
  void SetFieldOfView(float deg) { m_fieldOfView = deg; }
  float NearClip() const { return m_near; }
  float FarClip() const { return m_far; }
  void SetClipPlanes(float nearPlane, float farPlane) { m_near = nearPlane; m_far = farPlane; }
  Color BackgroundColor() const { return m_background; }
  void SetBackgroundColor(Color c) { m_background = c; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  Matrix4x4 ViewMatrix() const;
  Matrix4x4 ProjectionMatrix() const;
  Matrix4x4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const;
  /// Whether a world box is at least partly inside the view frustum.
  bool IsVisible(const Bounds& worldBounds) const;

  /// The camera tagged "MainCamera", else the first enabled camera; nullptr if there is none.
  static Camera* Main(Scene& scene);

  /// A camera that follows a body in frame logic is drawn with that body's interpolation
  /// between physics poses, so that the two stay together on screen; its pose stays exact.
  void SetDrawnWith(Entity* followed);
  Entity* DrawnWith() const { return m_drawnWith.Get(); }

 private:
  Ref<Entity> m_drawnWith;
  float m_fieldOfView = 60.0f;
  float m_near = 0.3f;
  float m_far = 1000.0f;
  Color m_background = Color::Hex(0x87b5e0);
};

}  // namespace bt
