#include "platform/render/Visibility.h"

#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace bt {

Visibility::Frustum Visibility::FrustumOf(const Camera& camera) { return Frustum{bt::Frustum(camera.ViewProjection())}; }

void Visibility::Update() {
  Renderers& renderers = GetEngine().Service<Renderers>();
  m_frusta.clear();
  for (Camera* c : renderers.Cameras())
    if (c->IsActiveAndEnabled()) m_frusta.push_back(FrustumOf(*c));
  // Reports may enable or disable renderers: walk a copy. A renderer destroyed by a report
  // stays in memory until the frame's end and reads as not alive.
  const std::vector<Renderer*>& listening = renderers.Listening();
  m_walk.assign(listening.begin(), listening.end());
  for (Renderer* r : m_walk) {
    if (!r->IsAlive() || !r->IsActiveAndEnabled()) continue;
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
