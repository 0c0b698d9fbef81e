/*
 * Slides the content panel from where it stands to the selected item's offset. Select records both
 * ends and starts the move, and Update advances it frame by frame until arrival.
 */
#include "ui/HorizontalItemSelector.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Ravelin::UI::Layout {

void HorizontalItemSelector::Select(int index) {
  if (!ContentPanel) return;
  const bt::Vector2 at = ContentPanel->AnchoredPosition();
  StartPosition = {at.x, at.y, 0.0f};
  // With the default size of -225, index 2 gives x = -450: the row moves left to show items
  // further right.
  Destination = {OneItemSize * static_cast<float>(index), 0.0f, 0.0f};
  // Every move slides from its start, not only the first.
  currentMovingPosition = 0.0f;
  IsChangingViewItem = true;
}

void HorizontalItemSelector::Update() {
  if (!IsChangingViewItem || !ContentPanel) return;
  const bt::Vector2 at = ContentPanel->AnchoredPosition();
  // Arrival means less than one unit away. The test comes before the step, so the event is raised
  // on a later frame than the last movement.
  if (bt::Vector3::Distance({at.x, at.y, 0.0f}, Destination) >= 1.0f) {
    bt::Vector3 p = bt::Vector3::Lerp(StartPosition, Destination, bt::Mathf::Clamp01(currentMovingPosition));
    ContentPanel->SetAnchoredPosition({p.x, p.y});
    currentMovingPosition += GetTime().DeltaTime() * SelectorSpeed;
    return;
  }
  OnChangePosEndEvent.Invoke();
  IsChangingViewItem = false;
}

}  // namespace Ravelin::UI::Layout
