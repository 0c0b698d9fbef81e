/*
 * Writes anchors, size and position of the active children on each pass, so values set on them by
 * hand do not last.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

namespace bt {

void GridLayout::Arrange() {
  std::vector<RectTransform*> cells;
  for (Entity* child : GetEntity().Children())
    if (child->ActiveSelf())
      if (auto* rt = child->GetBehaviour<RectTransform>()) cells.push_back(rt);
  if (cells.empty()) return;
  const int count = static_cast<int>(cells.size());
  // Rounds up: 7 cells in 5 columns make 2 rows.
  const int rows = (count + m_columns - 1) / m_columns;
  const Vector2 step = m_cellSize + m_spacing;
  for (int i = 0; i < count; ++i) {
    const int column = i % m_columns, row = i / m_columns;
    // The second of those rows holds 2 cells, so they sit half a step left and right of the
    // middle.
    const int columns = std::min(m_columns, count - row * m_columns);  // cells in this row
    RectTransform* rt = cells[static_cast<size_t>(i)];
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(m_cellSize);
    rt->SetAnchoredPosition({(static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * step.x,
                             (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * step.y});
  }
}

}  // namespace bt
