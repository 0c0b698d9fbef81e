// Sizes the shop view to the screen it is on: the pages take the room between the top bar
// (title, back, gems) and the bottom (dots, hints, banner), with the arrows beside them; each
// page's plates take the largest cells that fit that room in some count of columns, up to a
// readable maximum, so a landscape screen shows a page in one row of big cards and a phone
// held upright in a grid of two columns. Follows the screen when it turns or is resized.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {
class RectTransform;
}

class UI_ShopLayout : public bt::Behaviour {
 public:
  /// A plate's width over its height.
  static constexpr float kPlateAspect = 0.72f;
  /// The largest plate [units: canvas units].
  static constexpr float kMaxPlateWidth = 360.0f;
  /// Gap between plates [units: canvas units].
  static constexpr bt::Vector2 kSpacing{24, 24};
  /// Room kept above the pages for the title bar and below them for the dots, the hints and
  /// the banner [units: canvas units]. A screen narrower than kWide (a phone held upright)
  /// has no room for the title between the back button and the gems: it stands under them.
  static constexpr float kTop = 270.0f;
  static constexpr float kTopUpright = 420.0f;
  static constexpr float kBottom = 360.0f;
  static constexpr float kWide = 1400.0f;
  /// The title's height from the screen's top edge, beside or under the top bar [units: canvas units].
  static constexpr float kTitleY = -110.0f;
  static constexpr float kTitleYUpright = -330.0f;
  /// Room at each side of the pages for an arrow [units: canvas units].
  static constexpr float kSide = 120.0f;

  /// The cells of a page of `count` plates in `room`: their size and the columns.
  struct Cells {
    bt::Vector2 size;
    int columns = 1;
  };
  static Cells FitPlates(int count, bt::Vector2 room);

  /// The whole view (stretched over the screen), the paging viewport, the arrows; the shop's
  /// title (by default the owning panel's).
  bt::Ref<bt::RectTransform> Root, Viewport, Previous, Next, Title;

  UI_ShopLayout() { RequestTicks(bt::kTickLateUpdate); }
  void OnStart() override;
  void LateUpdate() override { Arrange(); }
  /// Lays the view out for the screen's size now.
  void Arrange();

 private:
  bt::Vector2 m_laidOutFor;
  int m_plates = -1;
};
