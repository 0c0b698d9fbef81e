// One skin's plate in the shop: the skin turning in 3D over its name, a lock while it is locked
// (the plate then takes no press) and a mark while it is worn. A press wears the skin.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Text;
class UIImage;
class UIModelView;
}  // namespace bt

class ShopPanel;
class UI_ShopFiller;

class UI_ShopPlateButton : public bt::Behaviour {
 public:
  bt::Ref<bt::UIImage> _plateIcon, _blockIndicator, _selectIndicator;
  std::string _plateName;
  bt::Ref<::ShopPanel> ShopPanel;
  bt::Ref<UI_ShopFiller> UiShopFiller;
  bt::Ref<bt::Button> _button;
  /// The skin's name under its preview.
  bt::Ref<bt::Text> _nameText;
  /// The skin's 3D preview.
  bt::Ref<bt::UIModelView> _preview;

  void OnStart() override;

  /// `model`: the saucer model name of the skin, shown in the preview.
  void FillItem(const std::string& icon, const std::string& name, const std::string& model, bool isOpen,
                ::ShopPanel* shopPanel, UI_ShopFiller* filler);
  void SetSelect(bool isSelect);
  void SetOpen();
  void Tap();
};
