// The main menu's random booster offer: once the player's rank has unlocked it, a button offers
// a start booster for `RandomBonusPrice` gems, or for a rewarded advertisement when the player
// has no more gems than that. A purchase spins the icon roller; the booster it lands on is
// placed next to the player's saucer for the next round. A gem purchase is paid at the press,
// before the menu is told to refresh, so the balance it shows is the one left. The offer can
// come back once a round has started.
#pragma once

#include <functional>

#include "data/BonusType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Entity;
class Text;
}  // namespace bt
class UI_MenuBonusIconRoller;

class UI_MenuRandomBonusButton : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _rollButton;
  bt::Ref<UI_MenuBonusIconRoller> _menuBonusIconRoller;
  bt::Ref<bt::Entity> _bonusForReward;
  bt::Ref<bt::Entity> _bonusForGems;
  bt::Ref<bt::Text> _gemPriceText;
  bt::Ref<bt::Text> _headerText;
  bool _isForReward = false;
  bool _isBought = false;
  /// Switches the button to its look for "no advertisement yet" (the menu's ads button mutator).
  std::function<void()> SetMutable;

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

  void ResetAndShowButton();
  void BuyForAds();
  void BuyForGems();
  void ChangeHeader(BonusType type);
  void ResetBought();
  /// The offer's entity is shown.
  bool IsOffered() const;

  /// Builds the offer (title, button with its two faces, the icon strip) under `parent`.
  static UI_MenuRandomBonusButton* Create(bt::Entity& parent);

 private:
  void Show(bool shown);
  int Price() const;

  bool m_subscribed = false;
};
