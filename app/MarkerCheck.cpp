/*
 * Adds up, over repeated samples of the running game, how often shown edge markers overlap each
 * other or a rectangle to be kept clear. Each sample collects the markers' screen centres, tests
 * them against one another and then against the rectangles, logging every hit. The totals only
 * grow, so an overlap that lasts over several samples is counted in each.
 */
#include "MarkerCheck.h"

#include <algorithm>
#include <vector>

#include "boosters/BonusUIIndicator.h"
#include "boosters/BoosterMarkerLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

void MarkerCheck::Sample(bt::Engine& engine) {
  bt::Scene& scene = engine.GetScene();
  const bt::UISystem& ui = engine.Service<bt::UISystem>();
  std::vector<bt::Vector2> shown;
  float reach = 0.0f;
  for (BonusUIIndicator* pointer : scene.FindObjectsOfType<BonusUIIndicator>()) {
    if (!pointer->ShowsEdgeMarker()) continue;
    shown.push_back(ui.ScreenRect(*pointer->OffScreen->GetBehaviour<bt::RectTransform>()).Center());
    reach = pointer->Reach();
  }
  ++m_samples;
  // The sample is already counted, so the figures include those without a marker.
  if (shown.empty()) return;
  m_markers += static_cast<int>(shown.size());
  const std::vector<bt::Rect> clear = BonusUIIndicator::KeepClearRects(scene, bt::Camera::Main(scene), ui);
  // Keeps the largest number of boxes seen in one sample, not a sum.
  m_boxes = std::max(m_boxes, static_cast<int>(clear.size()));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Starting at i + 1 tests each pair once: three markers make three tests.
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (BoosterMarkerLayout::Overlap(shown[i], shown[j], reach)) {
        ++m_pairs;
        bt::Log::Warning("markers overlap at {},{} and {},{}", shown[i].x, shown[i].y, shown[j].x, shown[j].y);
      }
    for (const bt::Rect& r : clear)
      if (BoosterMarkerLayout::Overlaps(shown[i], reach, r)) {
        // A marker over a box goes into the same total as two markers.
        ++m_pairs;
        bt::Log::Warning("marker at {},{} covers {},{} {}x{}", shown[i].x, shown[i].y, r.x, r.y, r.width, r.height);
      }
  }
}

std::string MarkerCheck::Line() const {
  return "markers: " + std::to_string(m_samples) + " samples, " + std::to_string(m_markers) + " markers shown, " +
         std::to_string(m_pairs) + " overlapping pairs (up to " + std::to_string(m_boxes) + " boxes to keep clear)";
}
