/*
 * Holds a line's points and answers questions about its shape: width and colour at a fraction,
 * points in world space, and bounds. Both bounds grow the box around the points by half the larger
 * end width, since the ribbon reaches that far to each side. Reads and writes of a point outside
 * the current count are harmless: they give a zero vector or do nothing.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Entity.h"

namespace bt {

namespace {
Bounds BoundsOf(const std::vector<Vector3>& points, float pad) {
  if (points.empty()) return {};
  Bounds b{points[0], {0, 0, 0}};
  for (Vector3 p : points) b.Encapsulate(p);
  // Extents are half sizes, so the pad widens each side: widths 0.2 and 0.05 give 0.1.
  b.extents += Vector3{pad, pad, pad};
  return b;
}
}  // namespace

void LineRenderer::SetPositionCount(int count) { m_positions.resize(static_cast<size_t>(std::max(count, 0))); }

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < PositionCount() ? m_positions[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < PositionCount()) m_positions[static_cast<size_t>(index)] = position;
}

float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(m_startWidth, m_endWidth, t); }

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(m_startColor, m_endColor, t); }

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (m_useWorldSpace) return m_positions;
  std::vector<Vector3> out;
  out.reserve(m_positions.size());
  for (Vector3 p : m_positions) out.push_back(GetEntity().TransformPoint(p));
  return out;
}

Bounds LineRenderer::LocalBounds() const {
  return BoundsOf(m_positions, 0.5f * std::max(m_startWidth, m_endWidth));
}

Bounds LineRenderer::WorldBounds() const {
  return BoundsOf(WorldPositions(), 0.5f * std::max(m_startWidth, m_endWidth));
}

}  // namespace bt
