#include "platform/render/WorldText.h"

namespace bt {

Bounds WorldText::LocalBounds() const {
  // Without the raster the width is a guess: a glyph is about 0.6 lines wide.
  float halfWidth = 0.3f * m_lineHeight * static_cast<float>(m_text.size());
  return {{0, 0, 0}, {halfWidth, 0.5f * m_lineHeight, halfWidth}};
}

}  // namespace bt
