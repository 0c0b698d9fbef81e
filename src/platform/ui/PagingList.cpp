/*
 * Turns drags and page requests into a current page and slides the content to it. OnStart lays the
 * pages out; after that Update repeats the layout when the page count or the viewport's span
 * changes, then eases the offset towards the current page unless a drag is on. A drag moves the
 * content directly, and its end only picks the page, leaving the slide to Update.
 */
#include "platform/ui/PagingList.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

namespace bt {

// Content offset: how far the content has advanced along the list, in content units; page p
// is shown at offset p x PageSpan().

PagingList::PagingList() { RequestTicks(kTickUpdate); }

RectTransform* PagingList::Content() const {
  // The first child with a rectangle is kept once found; the search runs again only while the
  // reference is empty.
  if (!m_content)
    for (Entity* child : GetEntity().Children())
      if (auto* rt = child->GetBehaviour<RectTransform>()) {
        m_content = rt;
        break;
      }
  return m_content.Get();
}

void PagingList::SetContent(RectTransform* content) { m_content = content; }

int PagingList::PageCount() const {
  RectTransform* content = Content();
  if (!content) return 0;
  int n = 0;
  for (Entity* page : content->GetEntity().Children()) n += page->ActiveSelf() ? 1 : 0;
  return n;
}

int PagingList::ClampPage(int page) const {
  int count = PageCount();
  // An empty list gives page 0, which keeps the upper bound from becoming -1.
  return count <= 0 ? 0 : Mathf::Clamp(page, 0, count - 1);
}

void PagingList::OnStart() {
  m_started = true;
  m_currentPage = ClampPage(m_startingPage);
  LayoutPages();
}

void PagingList::SetStartingPage(int page) {
  m_startingPage = page;
  if (!m_started) return;
  SetCurrent(ClampPage(page), false);
  // Puts the content on its page at once, so Update finds nothing left to slide.
  SetContentOffset(PageOffset(m_currentPage));
}

void PagingList::GoToPage(int page) { SetCurrent(ClampPage(page), true); }

void PagingList::SetCurrent(int page, bool notify) {
  if (page == m_currentPage) return;
  // Stored before the event, so a listener that asks for CurrentPage gets the new page.
  m_currentPage = page;
  if (notify) OnPageChanged.Invoke(page);
}

float PagingList::PageSpan() const {
  Rect r = RectTransformOf(GetEntity(), m_viewport).GetRect();
  return m_direction == Direction::Horizontal ? r.width : r.height;
}

float PagingList::ContentOffset() const {
  RectTransform* content = Content();
  if (!content) return 0.0f;
  Vector2 p = content->AnchoredPosition();
  // The content moves left (negative x) or up (positive y) as pages advance; the signs make the
  // offset grow in both cases.
  return m_direction == Direction::Horizontal ? -p.x : p.y;
}

void PagingList::SetContentOffset(float offset) {
  if (RectTransform* content = Content())
    content->SetAnchoredPosition(m_direction == Direction::Horizontal ? Vector2{-offset, 0.0f} : Vector2{0.0f, offset});
}

void PagingList::LayoutPages() {
  RectTransform* content = Content();
  if (!content) return;
  bool horizontal = m_direction == Direction::Horizontal;
  float span = PageSpan();
  int count = PageCount();
  // Horizontal: pages run rightwards from the viewport's left edge; vertical: downwards from its top.
  if (horizontal) {
    // Stretched across the viewport's height, so the size delta is a real width along the list and
    // 0 across it.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({span * static_cast<float>(count), 0});
  } else {
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, span * static_cast<float>(count)});
  }
  int index = 0;
  for (Entity* page : content->GetEntity().Children()) {
    // Inactive pages take no slot, in step with PageCount: with the second of three pages inactive
    // and a span of 400, the third sits at 400 as page 1.
    if (!page->ActiveSelf()) continue;
    RectTransform* pageRect = page->GetBehaviour<RectTransform>();
    RectTransform& rt = pageRect ? *pageRect : *page->AddBehaviour<RectTransform>();
    float at = span * static_cast<float>(index++);
    if (horizontal) {
      rt.SetAnchors({0, 0}, {0, 1});
      rt.SetPivot({0, 0.5f});
      rt.SetSizeDelta({span, 0});
      rt.SetAnchoredPosition({at, 0});
    } else {
      rt.SetAnchors({0, 1}, {1, 1});
      rt.SetPivot({0.5f, 1});
      rt.SetSizeDelta({0, span});
      rt.SetAnchoredPosition({0, -at});
    }
  }
  m_laidOutCount = count;
  m_laidOutSpan = span;
  // The count may have shrunk: page 4 of five becomes page 2 when three remain.
  m_currentPage = ClampPage(m_currentPage);
  SetContentOffset(PageOffset(m_currentPage));
}

bool PagingList::IsMoving() const { return std::fabs(ContentOffset() - PageOffset(m_currentPage)) > 0.0f; }

void PagingList::Update() {
  if (!m_started) return;
  if (PageCount() != m_laidOutCount || PageSpan() != m_laidOutSpan) LayoutPages();
  if (m_dragging) return;
  float target = PageOffset(m_currentPage);
  float offset = ContentOffset();
  if (offset == target) return;
  // Eases towards the page in real time, so a paused round still slides its menus.
  float dt = GetTime().UnscaledDeltaTime();
  // The clamp stops a long frame from overshooting: at speed 12, a frame of 0.05 s covers 0.6 of
  // the remaining way, and one of 0.1 s lands on the page.
  offset += (target - offset) * Mathf::Clamp01(m_snapSpeed * dt);
  // Easing by a fraction only creeps closer, so the last half unit is skipped; this ends the slide
  // and lets IsMoving turn false.
  if (std::fabs(target - offset) < 0.5f) offset = target;
  SetContentOffset(offset);
}

void PagingList::OnBeginDrag() {
  m_dragging = true;
  m_dragStartOffset = ContentOffset();
}

void PagingList::OnDrag(Vector2 screenDelta) {
  if (!m_dragging) return;
  Vector3 scale = GetEntity().LossyScale();
  bool horizontal = m_direction == Direction::Horizontal;
  // Converts screen pixels to content units: at scale 1.5, a drag of 30 pixels to the left
  // advances the content by 20. A scale near zero is refused below, before the division.
  float pixelsPerUnit = std::fabs(horizontal ? scale.x : scale.y);
  if (pixelsPerUnit < kEpsilon) return;
  // Dragging left (horizontal) or up (vertical) brings later pages in.
  float advance = (horizontal ? -screenDelta.x : screenDelta.y) / pixelsPerUnit;
  // The content stops at the first and last page and cannot be pulled beyond them.
  float maxOffset = PageOffset(PageCount() > 0 ? PageCount() - 1 : 0);
  SetContentOffset(Mathf::Clamp(ContentOffset() + advance, 0.0f, maxOffset));
}

void PagingList::OnEndDrag() {
  if (!m_dragging) return;
  m_dragging = false;
  float span = PageSpan();
  if (span <= 0.0f) return;
  float moved = ContentOffset() - m_dragStartOffset;
  int target = m_currentPage;
  // A drag longer than a page settles on the nearest one: offset 900 at span 400 gives page 2. A
  // shorter drag turns one page once past the threshold, 60 units for 0.15 of 400, and otherwise
  // returns. GoToPage clamps a target beyond either end.
  if (std::fabs(moved) > span) target = static_cast<int>(std::lround(ContentOffset() / span));
  else if (moved > m_swipeThreshold * span) target = m_currentPage + 1;
  else if (moved < -m_swipeThreshold * span) target = m_currentPage - 1;
  GoToPage(target);
}

}  // namespace bt
