// A swipeable list of pages that snaps to whole pages (a scroll-snap view). The list sits on the
// viewport entity; its content entity (the first child with a RectTransform unless set) holds
// one child per page. Pages are laid side by side, each the size of the viewport. A swipe
// longer than SwipeThreshold of a page turns one page; a shorter drag snaps back.
//
//   auto* list = viewport->AddBehaviour<bt::PagingList>();
//   list->SetStartingPage(2);
//   list->OnPageChanged.AddListener(this, [this](int page) { ShowHints(page); });
//   list->GoToPage(0);     // slides there and invokes OnPageChanged(0)
#pragma once

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {

class RectTransform;

class PagingList : public Behaviour {
 public:
  enum class Direction { Horizontal, Vertical };

  /// Invoked with the new current page whenever it changes.
  BoundEvent<int> OnPageChanged;

  PagingList();
  void OnStart() override;
  void Update() override;

  RectTransform* Content() const;
  void SetContent(RectTransform* content);
  Direction GetDirection() const { return m_direction; }
  void SetDirection(Direction d) { m_direction = d; }
  /// Active pages below the content.
  int PageCount() const;
  int StartingPage() const { return m_startingPage; }
  /// The page shown first; after start it jumps there at once, without invoking OnPageChanged.
  void SetStartingPage(int page);
  int CurrentPage() const { return m_currentPage; }
  /// Slides to `page` (clamped); invokes OnPageChanged when the current page changes.
  void GoToPage(int page);
  void NextPage() { GoToPage(m_currentPage + 1); }
  void PreviousPage() { GoToPage(m_currentPage - 1); }
  /// Part of a page a drag must cover to turn it [limit: 0..1].
  float SwipeThreshold() const { return m_swipeThreshold; }
  void SetSwipeThreshold(float fraction) { m_swipeThreshold = fraction; }
  /// How fast the content slides to its page [units: 1/s of real time].
  float SnapSpeed() const { return m_snapSpeed; }
  void SetSnapSpeed(float speed) { m_snapSpeed = speed; }
  bool IsDragging() const { return m_dragging; }
  /// Whether the content is still sliding to its page.
  bool IsMoving() const;

  /// Places the pages side by side and the content at the current page.
  void LayoutPages();

  // Called by the UI service's pointer routing [units: screen pixels].
  void OnBeginDrag();
  void OnDrag(Vector2 screenDelta);
  void OnEndDrag();

  std::string TypeName() const override { return "PagingList"; }

 private:
  float PageSpan() const;
  float ContentOffset() const;
  void SetContentOffset(float offset);
  float PageOffset(int page) const { return static_cast<float>(page) * PageSpan(); }
  int ClampPage(int page) const;
  void SetCurrent(int page, bool notify);

  mutable Ref<RectTransform> m_content;
  mutable Ref<RectTransform> m_viewport;
  int m_laidOutCount = -1;
  float m_laidOutSpan = -1.0f;
  Direction m_direction = Direction::Horizontal;
  int m_startingPage = 0;
  int m_currentPage = 0;
  float m_swipeThreshold = 0.15f;
  float m_snapSpeed = 12.0f;
  bool m_started = false;
  bool m_dragging = false;
  float m_dragStartOffset = 0.0f;
};

}  // namespace bt
