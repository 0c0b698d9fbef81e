/*
 * Fits the shop view to the size of its root. Arrange runs at start and at each late update,
 * places the viewport, title and arrows, and gives each page's grid the cells that FitPlates
 * finds. It remembers the last size and plate count, so an update without a change ends early.
 */
#include "shop/UI_ShopLayout.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/ShopPanel.h"

// Tries each column count and keeps the widest plate that fits both ways. Four plates in a room of
// 1680 by 450 get about 153 wide in two columns, but 324 in four, where the height sets the limit:
// 450 * 0.72.
UI_ShopLayout::Cells UI_ShopLayout::FitPlates(int count, bt::Vector2 room) {
  Cells best;
  if (count < 1) return best;
  for (int columns = 1; columns <= count; ++columns) {
    // Rounded up: 5 plates in 2 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const float byWidth = (room.x - kSpacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float byHeight = (room.y - kSpacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows) * kPlateAspect;
    const float width = std::min({byWidth, byHeight, kMaxPlateWidth});
    // Fewer columns win a tie: at the size cap, a page is a compact block, not a long row.
    if (width > best.size.x + 0.5f) best = {{width, width / kPlateAspect}, columns};
  }
  best.size = {std::max(best.size.x, 0.0f), std::max(best.size.y, 0.0f)};
  return best;
}

void UI_ShopLayout::OnStart() {
  if (!Title)
    if (auto* panel = GetEntity().GetBehaviourInParent<ShopPanel>(); panel && panel->_pageTitle)
      Title = &panel->_pageTitle->GetRectTransform();
  Arrange();
}

void UI_ShopLayout::Arrange() {
  if (!Root || !Viewport) return;
  const bt::Vector2 screen = Root->Size();
  // Pages gain plates only when they are built; count them along with the screen's size.
  std::vector<bt::GridLayout*> grids = Viewport->GetEntity().GetBehavioursInChildren<bt::GridLayout>();
  int plates = 0;
  for (bt::GridLayout* grid : grids) plates += static_cast<int>(grid->GetEntity().Children().size());
  // m_plates starts at -1, so the first pass is never skipped here.
  if (screen == m_laidOutFor && plates == m_plates) return;
  m_laidOutFor = screen;
  m_plates = plates;

  const bool upright = screen.x < kWide;
  const float top = upright ? kTopUpright : kTop;
  if (Title) Title->SetAnchoredPosition({0.0f, upright ? kTitleYUpright : kTitleY});
  const bt::Vector2 room{std::max(screen.x - 2.0f * kSide, 0.0f), std::max(screen.y - top - kBottom, 0.0f)};
  Viewport->SetSizeDelta(room);
  // Unequal margins move the middle of the room: 0.5 * (360 - 270) = 45 on a wide screen, -30 on
  // an upright one.
  Viewport->SetAnchoredPosition({0.0f, 0.5f * (kBottom - top)});
  // The middle of the side strip: a room 1680 wide gives 840 + 60 = 900.
  const float arrowX = 0.5f * room.x + 0.5f * kSide;
  if (Previous) Previous->SetAnchoredPosition({-arrowX, Viewport->AnchoredPosition().y});
  if (Next) Next->SetAnchoredPosition({arrowX, Viewport->AnchoredPosition().y});
  for (bt::GridLayout* grid : grids) {
    const Cells cells = FitPlates(static_cast<int>(grid->GetEntity().Children().size()), room);
    grid->SetCellSize(cells.size);
    grid->SetSpacing(kSpacing);
    grid->SetColumns(cells.columns);
    grid->Arrange();
  }
}
