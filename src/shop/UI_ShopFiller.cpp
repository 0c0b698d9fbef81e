/*
 * Builds the shop's pages from the skin catalogue and keeps the dots, the title and the hint area
 * in step with the page shown. OnStart builds the pages, then picks the starting page; later page
 * changes arrive through the paging list's listener. The worn mark moves through Select, which
 * remembers the marked plate so that it can be cleared later.
 */
#include "shop/UI_ShopFiller.h"

#include "core/CustomPrefs.h"
#include "data/StoreItemsDatabase.h"
#include "platform/core/Entity.h"
#include "platform/ui/PagingList.h"
#include "platform/ui/UIImage.h"
#include "shop/ShopPanel.h"
#include "shop/UI_ShopPlateButton.h"
#include "shop/UI_ShopScreenIndicator.h"
#include "ui/UIStyle.h"

void UI_ShopFiller::OnStart() {
  if (!ShopPanel) ShopPanel = GetEntity().GetBehaviourInParent<::ShopPanel>();
  // Built before the paging list gets its starting page, so that the page is there to start on.
  SetButtons();
  if (!_scrollSnap) _scrollSnap = GetEntity().GetBehaviourInChildren<bt::PagingList>();
  if (!_uiShopScreenIndicator) _uiShopScreenIndicator = GetEntity().GetBehaviourInChildren<UI_ShopScreenIndicator>();
  StoreItemsDatabase* catalogue = ShopPanel ? ShopPanel->_allPlates : nullptr;
  const int page = catalogue ? catalogue->PlayerPageForShop(Ravelin::CustomPrefs::Get(PrefKeys::SelectedUFO)) : 0;
  if (_scrollSnap) {
    _scrollSnap->OnPageChanged.AddListener(this, [this](int shown) {
      HighlightDot(shown);
      ShowCurrentPanel();
    });
    _scrollSnap->SetStartingPage(page);
  }
  // The first page gets its dot, title and hints here, without waiting for a page change.
  HighlightDot(page);
  if (_uiShopScreenIndicator) _uiShopScreenIndicator->ChangeValues(page);
}

void UI_ShopFiller::SetButtons() {
  StoreItemsDatabase* catalogue = ShopPanel ? ShopPanel->_allPlates : nullptr;
  // The pages are built once. A call that finds the catalogue, the container or a needed template
  // absent leaves m_built false, so a later call can still build them.
  if (m_built || !catalogue || !_contentPanel || !_platesPanel.build || !_plateButton.build) return;
  m_built = true;
  const std::string selected = Ravelin::CustomPrefs::Get(PrefKeys::SelectedUFO);
  for (const AllUFO& group : catalogue->AllUfos) {
    bt::Entity* page = GetScene().Instantiate(_platesPanel, _contentPanel.Get());
    // Pushed in the order the pages are made, so a page index also picks its title in
    // HighlightDot.
    m_groupNames.push_back(group.Name);
    if (_dotsPanel && _dotForShop.build) GetScene().Instantiate(_dotForShop, _dotsPanel.Get());
    bt::Entity* holder = page->Children().empty() ? page : page->Children().front();
    for (const StoreUFO& skin : group.StoreUfos) {
      bt::Entity* e = GetScene().Instantiate(_plateButton, holder);
      auto* plate = e->GetBehaviour<UI_ShopPlateButton>();
      if (!plate) continue;
      AllButtons.emplace_back(plate);
      plate->FillItem(skin.StoreIcon, skin.Name, skin.Template.name, skin.IsOpen, ShopPanel.Get(), this);
      // FillItem has just hidden the mark, so the worn plate can be marked only after it.
      if (skin.Name == selected) Select(plate);
    }
  }
}

void UI_ShopFiller::HighlightDot(int page) {
  if (ShopPanel && page >= 0 && page < static_cast<int>(m_groupNames.size()))
    ShopPanel->ShowPageTitle(m_groupNames[static_cast<size_t>(page)]);
  if (!_dotsPanel) return;
  // Counts only the children that have an image; others do not shift the dot numbers.
  int i = 0;
  for (bt::Entity* dot : _dotsPanel->Children())
    if (auto* image = dot->GetBehaviour<bt::UIImage>()) image->SetColor(i++ == page ? UIStyle::kBeam : UIStyle::kMuted);
}

void UI_ShopFiller::ShowCurrentPanel() {
  // Dropping the pending call restarts the delay, so paging quickly through several pages updates
  // the hints once, for the page current when the delay ends.
  CancelInvoke("SetPanelIndex");
  Invoke("SetPanelIndex", 0.1f, [this] { SetPanelIndex(); });
}

void UI_ShopFiller::SetPanelIndex() {
  if (_uiShopScreenIndicator && _scrollSnap) _uiShopScreenIndicator->ChangeValues(_scrollSnap->CurrentPage());
}

UI_ShopPlateButton* UI_ShopFiller::Plate(const std::string& plateName) const {
  for (const bt::Ref<UI_ShopPlateButton>& plate : AllButtons)
    if (plate && plate->_plateName == plateName) return plate.Get();
  return nullptr;
}

void UI_ShopFiller::SetOpen(const std::string& plateName) {
  UI_ShopPlateButton* plate = Plate(plateName);
  if (!plate) return;
  plate->SetOpen();
  Select(plate);
}

void UI_ShopFiller::Select(UI_ShopPlateButton* plate) {
  // Clearing comes before setting, so selecting the same plate again leaves it marked; null just
  // clears the mark.
  if (SelectedButton) SelectedButton->SetSelect(false);
  SelectedButton = plate;
  if (plate) plate->SetSelect(true);
}
