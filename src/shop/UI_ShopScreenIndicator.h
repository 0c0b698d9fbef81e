// The hint area under the shop's pages: for the page shown, how its locked skins are got (a buy
// button with the price, the chest hint, the next rank that grants a skin) or that all are open.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Text;
class UIImage;
}  // namespace bt

class UI_ShopScreenIndicator : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _forSellingButton;
  bt::Ref<bt::Text> _forSellingPriceText, _forInChestText, _forRanksText;
  bt::Ref<bt::UIImage> _forRanksIcon;
  bt::Ref<bt::Text> _forAllUnlockedText;
  /// Beside a buy button that cannot be pressed: why ("Not enough gems").
  bt::Ref<bt::Text> m_ShortOfGemsText;

  void OnStart() override;
  void OnDestroy() override;
  void ChangeValues(int screenIndex);
  /// The page whose hints are shown; -1 before the first.
  int ShownPage() const { return m_page; }

 private:
  void Buy();

  int m_page = -1;
  bool m_subscribed = false;
};
