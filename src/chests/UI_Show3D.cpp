/*
 * Passes chest commands to the animator as triggers and swaps the won skin's model into the prize
 * view. Each reference may be unset, and the step that needs it is then skipped.
 */
#include "chests/UI_Show3D.h"

#include "chests/UI_PrizeReveal.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIModelView.h"
#include "ufo/UFO_SkinModels.h"

void UI_Show3D::Open() {
  if (animator) animator->SetTrigger("Open");
}

void UI_Show3D::Reset(float animOffset) {
  if (!animator) return;
  animator->SetTrigger("Reset");
  animator->SetFloat("Offset", animOffset);
}

void UI_Show3D::ShowSkin(const std::string& modelName) {
  bt::UIModelView* view = _prizeView.Get();
  if (!view) return;
  // The earlier prize goes first, so repeated wins don't pile up models under the view.
  if (bt::Entity* old = view->Model()) GetScene().Destroy(old);
  view->SetModel(GetScene().Instantiate(UFO_SkinModels::Preview(modelName), &view->GetEntity()));
  view->GetEntity().SetActive(true);
  if (_reveal) _reveal->Play();
}

bt::Entity* UI_Show3D::Prize() const { return _prizeView ? _prizeView->Model() : nullptr; }
