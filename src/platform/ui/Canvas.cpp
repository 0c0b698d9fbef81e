#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace bt {

// The canvas places itself at once, so that children positioned in screen points from now on
// land where they are put.
void Canvas::OnCreate() { GetRectTransform().SyncLayout(); }

RectTransform& Canvas::GetRectTransform() const { return RectTransformOf(GetEntity(), m_rect); }

void Canvas::OnEnable() {
  GetEngine().Service<UISystem>().AddCanvas(this);
  GetRectTransform().SyncLayout();
}
void Canvas::OnDisable() { GetEngine().Service<UISystem>().RemoveCanvas(this); }

void Canvas::SetRenderMode(RenderMode mode) {
  bool wasScreen = IsScreenSpace();
  m_renderMode = mode;
  if (wasScreen && !IsScreenSpace()) GetEntity().SetLocalScale(Vector3::One());
  else if (IsScreenSpace()) GetRectTransform().SyncLayout();
}

void Canvas::SetWorldCamera(Camera* camera) { m_worldCamera = camera; }

Camera* Canvas::EffectiveCamera() const {
  if (Camera* c = m_worldCamera.Get()) return c;
  return Camera::Main(GetScene());
}

Vector2 Canvas::ScreenSize() const {
  const Input& input = GetEngine().Service<Input>();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

void Canvas::SetReferenceResolution(Vector2 resolution, float match) {
  m_referenceResolution = resolution;
  m_match = Mathf::Clamp01(match);
}

float Canvas::ScaleFactor() const {
  if (m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f) return m_scaleFactor > 0.0f ? m_scaleFactor : 1.0f;
  // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for match 0.5.
  Vector2 screen = ScreenSize();
  float logW = Mathf::Log2(std::fmax(screen.x, 1.0f) / m_referenceResolution.x);
  float logH = Mathf::Log2(std::fmax(screen.y, 1.0f) / m_referenceResolution.y);
  return Mathf::Exp2(logW + (logH - logW) * m_match);
}

}  // namespace bt
