// A line through points, drawn as a ribbon facing the camera whose width and colour blend from
// the start to the end (the laser beam, designers' waypoint paths).
//   auto* lr = entity->AddBehaviour<bt::LineRenderer>();
//   lr->SetPositions({a, b}); lr->SetWidths(0.2f, 0.05f); lr->SetColors(Color::Red(), Color::Yellow());
// Points are in world space unless SetUseWorldSpace(false) makes them local to the entity.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace bt {

class LineRenderer : public Renderer {
 public:
  RendererKind Kind() const override { return RendererKind::Line; }
  int PositionCount() const { return static_cast<int>(m_positions.size()); }
  void SetPositionCount(int count);
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
  const std::vector<Vector3>& Positions() const { return m_positions; }

  /// [units: world units, limit: >= 0]
  float StartWidth() const { return m_startWidth; }
  float EndWidth() const { return m_endWidth; }
  void SetStartWidth(float w) { m_startWidth = w; }
  void SetEndWidth(float w) { m_endWidth = w; }
  void SetWidths(float start, float end) { m_startWidth = start; m_endWidth = end; }
  Color StartColor() const { return m_startColor; }
  Color EndColor() const { return m_endColor; }
  void SetColors(Color start, Color end) { m_startColor = start; m_endColor = end; }
  bool UseWorldSpace() const { return m_useWorldSpace; }
  void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

  /// Width and colour at a fraction of the line's length [t: 0 start .. 1 end].
  float WidthAt(float t) const;
  Color ColorAt(float t) const;
  /// The points in world space.
  std::vector<Vector3> WorldPositions() const;
  Bounds LocalBounds() const override;
  Bounds WorldBounds() const override;

 private:
  std::vector<Vector3> m_positions;
  float m_startWidth = 1.0f;
  float m_endWidth = 1.0f;
  Color m_startColor = Color::White();
  Color m_endColor = Color::White();
  bool m_useWorldSpace = true;
};

}  // namespace bt
