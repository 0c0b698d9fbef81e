/*
 * Converts points between world and pixels, and tests boxes for culling, from a camera's pose,
 * field of view and clip planes. Matrices are rebuilt on each call from the entity's pose and the
 * Input service's screen size, so nothing goes stale. Enabling adds the camera to the Renderers
 * list that Main searches.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace bt {

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 p) {
  // Both corners are read before center changes, since Min() and Max() derive from it. A box from
  // 0 to 2 given 5 becomes center 2.5, extents 2.5.
  Vector3 lo = Vector3::Min(Min(), p), hi = Vector3::Max(Max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

Bounds Bounds::Transformed(const Bounds& local, const Matrix4x4& m) {
  Vector3 c = m.MultiplyPoint3x4(local.center);
  Vector3 e;
  // Absolute entries give the farthest reach along each world axis, so the result encloses the
  // turned box. Half sizes of 1 turned 45 degrees about y reach 0.707 + 0.707 = 1.414 on x.
  for (int row = 0; row < 3; ++row) {
    float sum = 0.0f;
    for (int col = 0; col < 3; ++col) sum += std::fabs(m.m[col][row]) * local.extents[col];
    (row == 0 ? e.x : row == 1 ? e.y : e.z) = sum;
  }
  return {c, e};
}

void Camera::OnEnable() { GetEngine().Service<Renderers>().AddCamera(this); }
void Camera::OnDisable() { GetEngine().Service<Renderers>().RemoveCamera(this); }

int Camera::PixelWidth() const { return GetEngine().Service<Input>().ScreenWidth(); }
int Camera::PixelHeight() const { return GetEngine().Service<Input>().ScreenHeight(); }
float Camera::Aspect() const { return PixelHeight() > 0 ? static_cast<float>(PixelWidth()) / PixelHeight() : 1.0f; }

void Camera::SetDrawnWith(Entity* followed) { m_drawnWith = Ref<Entity>(followed); }

Matrix4x4 Camera::ViewMatrix() const { return Matrix4x4::View(GetEntity().Position(), GetEntity().Rotation()); }
Matrix4x4 Camera::ProjectionMatrix() const { return Matrix4x4::Perspective(m_fieldOfView, Aspect(), m_near, m_far); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 view = ViewMatrix().MultiplyPoint3x4(world);  // +z forward
  Vector4 clip = ProjectionMatrix().Multiply({view.x, view.y, view.z, 1.0f});
  // Keeps the division finite in the camera's own plane. Points behind the camera also get x and
  // y, so callers must check z.
  float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  float ndcX = clip.x / w, ndcY = clip.y / w;
  return {(ndcX * 0.5f + 0.5f) * PixelWidth(), (ndcY * 0.5f + 0.5f) * PixelHeight(), view.z};
}

// Inverts the projection without a matrix inverse: at 60 degrees and depth 10, the top edge lies
// tan(30) * 10 = 5.77 above the view axis.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float ndcX = screen.x / PixelWidth() * 2.0f - 1.0f;
  float ndcY = screen.y / PixelHeight() * 2.0f - 1.0f;
  float tanHalf = Mathf::Tan(m_fieldOfView * kDeg2Rad * 0.5f);
  Vector3 view{ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
  return GetEntity().Position() + GetEntity().Rotation() * view;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  Vector3 origin = GetEntity().Position();
  return {origin, (far - origin).Normalized()};
}

bool Camera::IsVisible(const Bounds& b) const {
  // Clip-space test of the eight corners against each frustum plane.
  Matrix4x4 vp = ViewProjection();
  Vector4 corners[8];
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    Vector3 p{(i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y, (i & 4) ? b.Max().z : b.Min().z};
    corners[n++] = vp.Multiply({p.x, p.y, p.z, 1.0f});
  }
  // Rejects a box only when all eight corners lie beyond the same plane, so one near a frustum
  // corner may pass unseen. Comparing with w undivided avoids the sign flip that dividing by a
  // negative w would bring.
  auto allOutside = [&](auto test) { return std::all_of(corners, corners + 8, test); };
  if (allOutside([](const Vector4& c) { return c.x < -c.w; })) return false;
  if (allOutside([](const Vector4& c) { return c.x > c.w; })) return false;
  if (allOutside([](const Vector4& c) { return c.y < -c.w; })) return false;
  if (allOutside([](const Vector4& c) { return c.y > c.w; })) return false;
  if (allOutside([](const Vector4& c) { return c.z < -c.w; })) return false;
  if (allOutside([](const Vector4& c) { return c.z > c.w; })) return false;
  return true;
}

Camera* Camera::Main(Scene& scene) {
  auto& cams = scene.GetEngine().Service<Renderers>().Cameras();
  for (Camera* c : cams)
    if (c->GetEntity().CompareTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams.front();
}

}  // namespace bt
