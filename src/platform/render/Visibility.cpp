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
