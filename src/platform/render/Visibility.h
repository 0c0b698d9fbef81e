// The visibility pass: once per frame (headless runs too) it tests the world box of every
// enabled renderer whose entity listens (Behaviour::RequestVisibilityReports) against the view
// of every enabled camera and reports changes through Renderer::SetVisible (OnBecameVisible /
// OnBecameInvisible on the entity's behaviours). A renderer is visible while any camera sees
// it; nobody else's renderers are tested, since drawing culls on its own. The physics world creates this service;
// anything else that needs the reports can create it with engine.Service<Visibility>().
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"

namespace bt {

class Renderer;

class Visibility : public EngineService {
 public:
  explicit Visibility(Engine& engine) : EngineService(engine) {}
  /// Before drawing services, so that a frame draws what it has just reported.
  int Order() const override { return -50; }
  void OnRender() override { Update(); }

  /// Runs the pass now.
  void Update();

  /// A camera's view, the same test as Camera::IsVisible and the render queue's culling.
  struct Frustum {
    bt::Frustum view;
    bool Sees(const Bounds& b) const { return view.Intersects(b); }
  };
  static Frustum FrustumOf(const Camera& camera);

 private:
  std::vector<Frustum> m_frusta;
  std::vector<Renderer*> m_walk;
};

}  // namespace bt
