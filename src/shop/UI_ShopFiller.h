// The paging shop view: one page of plates per skin group (shop, chest, rank) with a dot per
// page, starting on the page of the worn skin; the hint area follows the page shown, 0.1 s
// after a page change.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace bt {
class PagingList;
}

class ShopPanel;
class UI_ShopPlateButton;
class UI_ShopScreenIndicator;

class UI_ShopFiller : public bt::Behaviour {
 public:
  /// Container of the pages and of the page dots.
  bt::Ref<bt::Entity> _contentPanel, _dotsPanel;
  /// Page template (its first child holds the plates), plate template, page-dot template.
  bt::Template _platesPanel, _plateButton, _dotForShop;
  bt::Ref<::ShopPanel> ShopPanel;
  std::vector<bt::Ref<UI_ShopPlateButton>> AllButtons;
  /// The plate marked as worn.
  bt::Ref<UI_ShopPlateButton> SelectedButton;
  bt::Ref<UI_ShopScreenIndicator> _uiShopScreenIndicator;
  bt::Ref<bt::PagingList> _scrollSnap;

  void OnStart() override;

  /// Builds the pages from the catalogue.
  void SetButtons();
  void ShowCurrentPanel();
  void SetPanelIndex();
  /// The plate `plateName` is open now, and worn.
  void SetOpen(const std::string& plateName);
  /// Marks `plate` as the worn one.
  void Select(UI_ShopPlateButton* plate);
  UI_ShopPlateButton* Plate(const std::string& plateName) const;
  /// Lights the dot of `page` and titles the shop with its group's name.
  void HighlightDot(int page);

 private:
  bool m_built = false;
  /// The pages' skin group names, in page order.
  std::vector<std::string> m_groupNames;
};
