/*
 * Shows one skin as a plate and passes its press on. The filler calls FillItem, which sets the
 * first state of the lock and hides the worn mark; SetOpen and SetSelect change them afterwards. A
 * tap goes to the filler for the mark, then to the shop panel to wear the skin.
 */
#include "shop/UI_ShopPlateButton.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIModelView.h"
#include "shop/ShopPanel.h"
#include "shop/UI_ShopFiller.h"
#include "ufo/UFO_SkinModels.h"

void UI_ShopPlateButton::OnStart() {
  if (!_button) _button = GetEntity().GetBehaviour<bt::Button>();
  if (_button) _button->OnClick.AddListener(this, [this] { Tap(); });
}

void UI_ShopPlateButton::FillItem(const std::string& icon, const std::string& name, const std::string& model,
                                  bool isOpen, ::ShopPanel* shopPanel, UI_ShopFiller* filler) {
  if (_plateIcon) _plateIcon->SetSprite(icon);
  _plateName = name;
  if (_nameText) _nameText->SetText(name);
  ShopPanel = shopPanel;
  UiShopFiller = filler;
  // Looked up here as well, so filling the plate does not depend on OnStart having run.
  if (!_button) _button = GetEntity().GetBehaviour<bt::Button>();
  if (_button) _button->SetInteractable(isOpen);
  if (_blockIndicator) _blockIndicator->GetEntity().SetActive(!isOpen);
  if (_selectIndicator) _selectIndicator->GetEntity().SetActive(false);
  if (_preview && !model.empty()) {
    // The old model is destroyed first, so refilling a plate does not pile up previews; an empty
    // model name keeps the one in place.
    if (bt::Entity* old = _preview->Model()) GetScene().Destroy(old);
    _preview->SetModel(GetScene().Instantiate(UFO_SkinModels::Preview(model), &_preview->GetEntity()));
  }
}

void UI_ShopPlateButton::SetSelect(bool isSelect) {
  if (_selectIndicator) _selectIndicator->GetEntity().SetActive(isSelect);
}

void UI_ShopPlateButton::SetOpen() {
  // Undoes the locked state from FillItem; the worn mark is left to SetSelect.
  if (_button) _button->SetInteractable(true);
  if (_blockIndicator) _blockIndicator->GetEntity().SetActive(false);
}

void UI_ShopPlateButton::Tap() {
  // Wearing may close the shop and remove this plate: mark it first.
  if (UiShopFiller) UiShopFiller->Select(this);
  if (ShopPanel) ShopPanel->SetSelectedUFO(_plateName);
}
