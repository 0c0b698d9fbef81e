// A row of items moved sideways so the selected one is in view: Select(index) slides the
// container to index × OneItemSize, and OnChangePosEndEvent is raised when it arrives.
#pragma once

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {
class RectTransform;
}

namespace Ravelin::UI::Layout {

class HorizontalItemSelector : public bt::Behaviour {
 public:
  /// Progress of the move [limit: 0..1 as applied].
  float currentMovingPosition = 0.0f;
  /// Progress per second of frame time.
  float SelectorSpeed = 10.0f;
  /// Offset per item [units: canvas units].
  float OneItemSize = -225.0f;
  bt::BoundEvent<> OnChangePosEndEvent;
  bt::Ref<bt::RectTransform> ContentPanel;
  bt::Vector3 Destination, StartPosition;
  bool IsChangingViewItem = false;

  HorizontalItemSelector() { RequestTicks(bt::kTickUpdate); }
  void Update() override;
  void Select(int index);
};

}  // namespace Ravelin::UI::Layout
