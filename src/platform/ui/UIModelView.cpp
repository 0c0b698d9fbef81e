/*
 * Keeps a shown model on its own layer and turns it by real time.
 */
#include "platform/ui/UIModelView.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace bt {

namespace {

void SetLayerOfTree(Entity& e, int layer) {
  e.SetLayer(layer);
  for (Entity* child : e.Children()) SetLayerOfTree(*child, layer);
}

}  // namespace

UIModelView::UIModelView() : Graphic(false) { RequestTicks(kTickUpdate); }

void UIModelView::SetModel(Entity* model) {
  m_model = model;
  if (model) SetLayerOfTree(*model, kModelLayer);
}

void UIModelView::Update() {
  Entity* model = m_model.Get();
  if (!model || m_spinSpeed == 0.0f) return;
  float step = m_spinSpeed * GetTime().UnscaledDeltaTime();
  // The step multiplies from the left, so the turn is about the parent's y axis even when the
  // model itself is tilted.
  model->SetLocalRotation(Quaternion::Euler(0.0f, step, 0.0f) * model->LocalRotation());
}

}  // namespace bt
