#include <gtest/gtest.h>

#include <vector>

#include "UIFixture.h"
#include "platform/ui/GridLayout.h"

namespace {

class GridLayoutTest : public UIFixture {};

// Seven cells in rows of five, centred: a full first row and a centred second row of two;
// inactive children and children made later take no cell until they are active.
TEST_F(GridLayoutTest, CentresRowsOfCellsAndPlacesChildrenMadeLater) {
  bt::Entity* holder = Widget("Grid", {500, 500}, {900, 600});
  auto* grid = holder->AddBehaviour<bt::GridLayout>();
  grid->SetCellSize({100, 200});
  grid->SetSpacing({20, 40});
  grid->SetColumns(5);
  std::vector<bt::RectTransform*> cells;
  for (int i = 0; i < 8; ++i) cells.push_back(Widget("Cell", {0, 0}, {1, 1}, holder)->GetBehaviour<bt::RectTransform>());
  cells[7]->GetEntity().SetActive(false);
  engine.Frame(0.02f);
  const struct {
    int cell;
    bt::Vector2 at;
  } expected[] = {{0, {-240, 120}}, {4, {240, 120}}, {5, {-60, -120}}, {6, {60, -120}}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.cell);
    EXPECT_EQ(cells[static_cast<size_t>(e.cell)]->AnchoredPosition(), e.at);
    EXPECT_EQ(cells[static_cast<size_t>(e.cell)]->SizeDelta(), (bt::Vector2{100, 200}));
  }
  cells[7]->GetEntity().SetActive(true);
  engine.Frame(0.02f);
  EXPECT_EQ(cells[7]->AnchoredPosition(), (bt::Vector2{120, -120}));
}

}  // namespace
