// Small shop widgets used by authored shop layouts: an opener of a shop template, a numbered
// plate button, and a skin item panel with lock and frame marks.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace bt {
class Button;
class UIImage;
}  // namespace bt

class ShopPanel;

/// Opens a shop from its template beside the button; a second opener removes itself.
class UI_ShopButton : public bt::Behaviour {
 public:
  static UI_ShopButton* Instance() { return s_instance.Get(); }

  bt::Template m_shop;
  bt::Ref<bt::Entity> currentShop;
  /// Shown while something can be bought.
  bt::Ref<bt::Entity> ImgCanBuy;

  void OnCreate() override;
  void OnDestroy() override;
  void OpenShop();
  void ShowCanBuy();
  void HideCanBuy();

 private:
  static inline bt::Ref<UI_ShopButton> s_instance;
};

/// A plate button identified by its number ("PlayerSkin" marks the selected one).
class PlateSelectButton : public bt::Behaviour {
 public:
  int ButtonID = 0;
  bt::Ref<bt::UIImage> Icon;
  bt::Ref<bt::Entity> SelectIndicator, LockIndicator;
  bt::Ref<::ShopPanel> ShopPanel;
  bt::Ref<bt::Button> _button;

  void OnStart() override;
  void SetEnable(bool enable);
  void SetSelection(bool select);
};

/// A skin item with its picture, a lock while not owned and a frame while active.
class UI_ShopItemPanel : public bt::Behaviour {
 public:
  bt::Ref<bt::UIImage> m_promoImage;
  bt::Ref<bt::Entity> m_frameImage, m_lockImage;
  bt::Ref<bt::Button> m_selectButton;
  std::string skinID;
  int Cost = 0;

  bool isOwned() const { return _isOwned; }
  void isOwned(bool owned);
  bool isActive() const { return _isActive; }
  void isActive(bool active);

 private:
  bool _isOwned = false;
  bool _isActive = false;
};
