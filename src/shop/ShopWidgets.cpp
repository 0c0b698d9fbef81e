/*
 * Runs three small shop widgets: an opener that replaces its own earlier shop, a numbered plate
 * button and a skin item panel. Their marks are separate entities switched on and off, and an
 * unassigned mark is skipped.
 */
#include "shop/ShopWidgets.h"

#include "core/CustomPrefs.h"
#include "core/SingleInstance.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"

namespace {

void SetShown(const bt::Ref<bt::Entity>& e, bool shown) {
  if (e) e->SetActive(shown);
}

}  // namespace

void UI_ShopButton::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour)) return;
}

void UI_ShopButton::OnDestroy() {
  // Only the registered opener clears the shared reference, so destroying a duplicate leaves the
  // first one reachable.
  if (s_instance.Get() == this) s_instance.Reset();
}

void UI_ShopButton::OpenShop() {
  // The previous shop goes first, so repeated calls do not stack shops; with no build function in
  // the template, nothing replaces it.
  if (currentShop) GetScene().Destroy(currentShop.Get());
  currentShop.Reset();
  if (m_shop.build) currentShop = GetScene().Instantiate(m_shop, GetEntity().Parent());
}

void UI_ShopButton::ShowCanBuy() { SetShown(ImgCanBuy, true); }
void UI_ShopButton::HideCanBuy() { SetShown(ImgCanBuy, false); }

void PlateSelectButton::OnStart() {
  SetSelection(Ravelin::CustomPrefs::Get(PrefKeys::PlayerSkin) == ButtonID);
  if (!_button) _button = GetEntity().GetBehaviour<bt::Button>();
  if (_button) _button->OnClick.AddListener(this, [] {});
}

void PlateSelectButton::SetEnable(bool enable) {
  if (!_button) _button = GetEntity().GetBehaviour<bt::Button>();
  if (_button) _button->SetInteractable(enable);
  SetShown(LockIndicator, !enable);
}

void PlateSelectButton::SetSelection(bool select) { SetShown(SelectIndicator, select); }

void UI_ShopItemPanel::isOwned(bool owned) {
  _isOwned = owned;
  SetShown(m_lockImage, !owned);
}

void UI_ShopItemPanel::isActive(bool active) {
  _isActive = active;
  SetShown(m_frameImage, active);
}
