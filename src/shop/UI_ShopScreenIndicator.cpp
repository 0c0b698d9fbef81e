/*
 * Chooses the hints under the shop's pages. ChangeValues hides them all, then shows those that
 * suit the page and the state of the catalogue, the gems or the player's level. The filler calls
 * it for a new page, while the event hub and a purchase refresh it. The page is remembered, so a
 * balance event need not say which page is up.
 */
#include "shop/UI_ShopScreenIndicator.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/StoreItemsDatabase.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "shop/ShopPanel.h"
#include "ui/Localization.h"

namespace {

/// How far the buy button steps aside for the reason it cannot be pressed [canvas units].
constexpr float kReasonShift = 130.0f;

// A widget that is not assigned is skipped, so a layout may leave out a hint.
template <class T>
void SetShown(const bt::Ref<T>& widget, bool shown) {
  if (widget) widget->GetEntity().SetActive(shown);
}

}  // namespace

void UI_ShopScreenIndicator::OnStart() {
  if (_forSellingButton) _forSellingButton->OnClick.AddListener(this, [this] { Buy(); });
  // The balance changes (gems for a video, a purchase): the buy button follows it.
  if (EventManager* hub = EventManager::Instance()) {
    // An event that comes before the first page is set passes -1, which leaves the hints hidden.
    hub->OnUpdateUIAction.Subscribe(this, [this] { ChangeValues(m_page); });
    m_subscribed = true;
  }
}

void UI_ShopScreenIndicator::OnDestroy() {
  // The flag tells whether OnStart found the hub; the hub is fetched anew because it may be gone
  // by now.
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Unsubscribe(this);
}

void UI_ShopScreenIndicator::Buy() {
  if (auto* panel = GetEntity().GetBehaviourInParent<ShopPanel>()) panel->OpenRandom();
  // The buy button shows only on page 0, so that page is refreshed: the purchase may have changed
  // the price, the balance or whether a locked skin is left.
  ChangeValues(0);
}

void UI_ShopScreenIndicator::ChangeValues(int screenIndex) {
  m_page = screenIndex;
  // Hiding everything first means each case only has to show its own hints, and without a
  // catalogue the area stays empty.
  SetShown(_forSellingButton, false);
  SetShown(_forInChestText, false);
  SetShown(_forRanksText, false);
  SetShown(_forRanksIcon, false);
  SetShown(_forAllUnlockedText, false);
  SetShown(m_ShortOfGemsText, false);
  GameManager* manager = GameManager::Instance();
  StoreItemsDatabase* catalogue = manager ? manager->StoreItemsDatabase.get() : nullptr;
  if (!catalogue) return;
  switch (screenIndex) {
    case 0:
      if (catalogue->ClosedUFOExistForShop()) {
        SetShown(_forSellingButton, true);
        if (_forSellingPriceText) _forSellingPriceText->SetText(std::to_string(catalogue->OpenUFOPrice()));
        // Short of gems the button looks and acts disabled, and says why.
        Orbitra::Settings* settings = Orbitra::Settings::Instance();
        // A balance equal to the price is enough; without Settings the button stays disabled.
        const bool affordable = settings && settings->Gems() >= catalogue->OpenUFOPrice();
        if (_forSellingButton) {
          _forSellingButton->SetInteractable(affordable);
          // Centred, or moved aside for the reason beside it.
          if (auto* rect = _forSellingButton->GetEntity().GetBehaviour<bt::RectTransform>())
            rect->SetAnchoredPosition({affordable ? 0.0f : -kReasonShift, 0.0f});
        }
        SetShown(m_ShortOfGemsText, !affordable);
      } else {
        SetShown(_forAllUnlockedText, true);
      }
      break;
    case 1: SetShown(catalogue->ClosedUFOExistForChest() ? _forInChestText : _forAllUnlockedText, true); break;
    case 2: {
      // The manager cannot be null here, since the catalogue came from it. The rank table is
      // checked separately.
      const Rank* rank = manager->RanksDatabase ? manager->RanksDatabase->RankForUnlockUFO(manager->PlayerLevel) : nullptr;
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
    // Any other index, such as -1, leaves the area empty.
    default: break;
  }
}
