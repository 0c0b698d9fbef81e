// The shop screen's logic on its panel: it opens the paging shop view when the shop is asked
// for and removes it on back; wearing a skin changes the player's saucer at once; the buy
// button unlocks a random locked shop skin for gems; a rewarded advertisement grants gems.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "core/GameUIState.h"
#include "ufo/WornSaucerCover.h"

namespace bt {
class Button;
class Text;
}  // namespace bt

class StoreItemsDatabase;

class ShopPanel : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _backButton, _addgemsButoon;
  /// The add-gems button's label, "+N".
  bt::Ref<bt::Text> _gemCountForReward;
  /// The title over the pages: the name of the shown page's skin group.
  bt::Ref<bt::Text> _pageTitle;
  /// The gem balance shown over the shop.
  bt::Ref<bt::Text> _gemsCount;
  /// The skin catalogue (the progression manager's).
  StoreItemsDatabase* _allPlates = nullptr;
  /// The paging shop view's template, and its instance while the shop is open.
  bt::Template _shopScrollTemplate;
  bt::Ref<bt::Entity> _shopScroll;

  void OnStart() override;
  void OnDestroy() override;

  /// Wears the skin `name`; the skin already worn closes the shop instead.
  void SetSelectedUFO(const std::string& name);
  /// Unlocks and wears a random locked shop skin for its price; nothing without enough gems
  /// or a locked skin.
  void OpenRandom();
  void AddGemsForReward();
  void Back();
  /// Gems an add-gems advertisement grants now.
  int GemsForReward() const;
  /// Titles the shop with a skin group's name (a text key), in the player's language.
  void ShowPageTitle(const std::string& groupName);

 private:
  void OnUIState(GameUIState state);
  void Open();
  void RefreshLabels();
  void CloseScroll();

  bool m_subscribed = false;
  // The player's saucer waits in the menu behind the shop; its plates show the skins instead.
  WornSaucerCover m_wornSaucer;
};
