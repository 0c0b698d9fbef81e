/*
 * Chooses the hint for a page of the shop from the catalogue and the rank list held by the game
 * manager. ChangeValues does all the showing; the filler calls it with a page number, and a
 * purchase calls it again for page 0.
 */
#include "shop/UI_ShopScreenIndicator.h"

#include "core/GameManager.h"
#include "data/StoreItemsDatabase.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "shop/ShopPanel.h"
#include "ui/Localization.h"

namespace {

template <class T>
void SetShown(const bt::Ref<T>& widget, bool shown) {
  if (widget) widget->GetEntity().SetActive(shown);
}

}  // namespace

void UI_ShopScreenIndicator::OnStart() {
  if (_forSellingButton) _forSellingButton->OnClick.AddListener(this, [this] { Buy(); });
}

// The buy button shows only on page 0, so that page is evaluated again after the purchase: the
// price may differ now, or no locked skin may be left.
void UI_ShopScreenIndicator::Buy() {
  if (auto* panel = GetEntity().GetBehaviourInParent<ShopPanel>()) panel->OpenRandom();
  ChangeValues(0);
}

// Everything is hidden first and each case then shows its own widgets, so nothing from the
// previous page remains. Without a catalogue, or for a page number outside 0 to 2, the area stays
// empty.
void UI_ShopScreenIndicator::ChangeValues(int screenIndex) {
  m_page = screenIndex;
  SetShown(_forSellingButton, false);
  SetShown(_forInChestText, false);
  SetShown(_forRanksText, false);
  SetShown(_forRanksIcon, false);
  SetShown(_forAllUnlockedText, false);
  GameManager* manager = GameManager::Instance();
  StoreItemsDatabase* catalogue = manager ? manager->StoreItemsDatabase.get() : nullptr;
  if (!catalogue) return;
  switch (screenIndex) {
    case 0:
      if (catalogue->ClosedUFOExistForShop()) {
        SetShown(_forSellingButton, true);
        if (_forSellingPriceText) _forSellingPriceText->SetText(std::to_string(catalogue->OpenUFOPrice()));
      } else {
        SetShown(_forAllUnlockedText, true);
      }
      break;
    case 1: SetShown(catalogue->ClosedUFOExistForChest() ? _forInChestText : _forAllUnlockedText, true); break;
    case 2: {
      // A missing rank list is treated like having no further rank that unlocks a skin.
      const Rank* rank = manager->RanksDatabase ? manager->RanksDatabase->RankForUnlockUFO() : nullptr;
      if (!rank) {
        SetShown(_forAllUnlockedText, true);
        break;
      }
      SetShown(_forRanksText, true);
      if (_forRanksText) _forRanksText->SetText(Localization::Get("next on") + "\n" + rank->Name);
      SetShown(_forRanksIcon, true);
      if (_forRanksIcon) _forRanksIcon->SetSprite(rank->RankIcon);
      break;
    }
    default: break;
  }
}
