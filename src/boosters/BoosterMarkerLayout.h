// Lays out the edge markers of the boosters that are off screen, all at once: every marker sits
// on the screen's edge (its centre `margin` pixels in), none overlaps another marker or a
// keep-clear rectangle (the HUD's panels, the banner, the player's saucer and tag). Markers that
// would overlap where they point merge into one that counts them and shows the nearest distance;
// a marker with no free place left on the edge joins the nearest placed one the same way.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

class BoosterMarkerLayout {
 public:
  struct Request {
    bt::Vector2 edge;       // the marker's place towards its booster, on or inside the edge [pixels]
    float distance = 0.0f;  // to the booster [world units]
  };
  struct Slot {
    bool shown = false;      // this request's marker is drawn (it leads its group)
    bt::Vector2 position;    // where its group's marker stands [pixels]
    int count = 1;           // requests shown by that marker
    float nearest = 0.0f;    // the nearest distance among them
  };

  /// `reach`: half the side of the square a marker covers [pixels, limit: > 0].
  static std::vector<Slot> Arrange(const std::vector<Request>& requests, bt::Vector2 screen, float margin,
                                   float reach, const std::vector<bt::Rect>& keepClear);
  /// Whether the squares of half-side `reach` round `a` and `b` overlap.
  static bool Overlap(bt::Vector2 a, bt::Vector2 b, float reach);
  /// Whether the square of half-side `reach` round `p` overlaps `r`.
  static bool Overlaps(bt::Vector2 p, float reach, const bt::Rect& r);
};
