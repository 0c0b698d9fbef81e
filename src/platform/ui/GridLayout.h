// Lays the active children of its entity out in a grid of equal cells, row by row from the
// top, the rows centred in the entity's rectangle and each row centred on its own (a short
// last row sits in the middle); children made at run time take their place before the next
// frame is drawn.
//
//   auto* grid = plates->AddBehaviour<bt::GridLayout>();
//   grid->SetCellSize({160, 250});
//   grid->SetSpacing({10, 20});
//   grid->SetColumns(5);
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace bt {

class GridLayout : public Behaviour {
 public:
  GridLayout() { RequestTicks(kTickLateUpdate); }
  void LateUpdate() override { Arrange(); }

  /// Places every active child with a rectangle now.
  void Arrange();

  /// Size of one cell [units: canvas units, limit: >= 0].
  Vector2 CellSize() const { return m_cellSize; }
  void SetCellSize(Vector2 size) { m_cellSize = size; }
  /// Gap between cells [units: canvas units].
  Vector2 Spacing() const { return m_spacing; }
  void SetSpacing(Vector2 spacing) { m_spacing = spacing; }
  /// Cells per row [limit: >= 1].
  int Columns() const { return m_columns; }
  void SetColumns(int columns) { m_columns = columns < 1 ? 1 : columns; }

  std::string TypeName() const override { return "GridLayout"; }

 private:
  Vector2 m_cellSize{100, 100};
  Vector2 m_spacing{0, 0};
  int m_columns = 1;
};

}  // namespace bt
