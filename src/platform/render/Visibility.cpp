#include "platform/render/Visibility.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace bt {

Visibility::Frustum Visibility::FrustumOf(const Camera& camera) {
  // Clip space keeps -w <= x, y, z <= w; each bound is a plane made of the matrix rows.
  Matrix4x4 m = camera.ViewProjection();
  auto row = [&](int r) { return Vector4{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vector4 a, Vector4 b, float s) { return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w}; };
  Frustum f;
  f.planes[0] = add(r3, r0, 1);
  f.planes[1] = add(r3, r0, -1);
  f.planes[2] = add(r3, r1, 1);
  f.planes[3] = add(r3, r1, -1);
  f.planes[4] = add(r3, r2, 1);
  f.planes[5] = add(r3, r2, -1);
  return f;
}

bool Visibility::Frustum::Sees(const Bounds& b) const {
  for (const Vector4& p : planes) {
    float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
    if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + reach < 0.0f) return false;
  }
  return true;
}

void Visibility::Update() {
  Renderers& renderers = GetEngine().Service<Renderers>();
  m_frusta.clear();
  for (Camera* c : renderers.Cameras())
    if (c->IsActiveAndEnabled()) m_frusta.push_back(FrustumOf(*c));
  // Reports may enable or disable renderers: walk a checked copy.
  std::vector<Ref<Renderer>> all(renderers.All().begin(), renderers.All().end());
  for (auto& ref : all) {
    Renderer* r = ref.Get();
    if (!r || !r->IsActiveAndEnabled()) continue;
    bool seen = false;
    if (!m_frusta.empty()) {
      Bounds box = r->WorldBounds();
      for (const Frustum& f : m_frusta)
        if (f.Sees(box)) {
          seen = true;
          break;
        }
    }
    r->SetVisible(seen);
  }
}

}  // namespace bt
