// The loading screen's progress bar: its fill follows the loader's progress (the load's real
// steps as they complete), moving towards it at a steady rate of real time so that a step
// that lands at once still reads as the bar filling. With no loader the bar stays as it is.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class UIImage;
}

namespace Ravelin {

class LoadingBar : public bt::Behaviour {
 public:
  /// How fast the drawn fill catches up with the progress [units: bar lengths per second of
  /// real time, limit: > 0].
  static constexpr float kFillRate = 2.5f;

  /// The fill: a rounded bar pinned at its left end, as wide as the shown share of
  /// `fullWidth`, never narrower than `minWidth` (its round ends).
  bt::Ref<bt::UIImage> fill;
  /// [units: canvas units, limit: fullWidth >= minWidth >= 0]
  float fullWidth = 0.0f;
  float minWidth = 0.0f;

  LoadingBar() { RequestTicks(bt::kTickUpdate); }
  void Update() override;
  /// The fill drawn now, 0 to 1.
  float Shown() const { return m_shown; }

 private:
  float m_shown = 0.0f;
};

}  // namespace Ravelin
