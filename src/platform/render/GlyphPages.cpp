/*
 * Packs glyph rectangles into pages and remembers each slot by serial. Callers try Find first and
 * Allocate on a miss; both stamp the page with the current frame, which keeps Allocate from
 * evicting it during that frame. Pixels are the caller's task: clearPage says when old ones must
 * be wiped.
 */
#include "platform/render/GlyphPages.h"

#include <algorithm>

namespace bt {

namespace {
constexpr int kPad = 1;  // keeps linear filtering from reading a neighbour
}  // namespace

GlyphPages::GlyphPages(int size, int pageSize)
    : m_pageSize(pageSize), m_perRow(std::max(1, size / std::max(1, pageSize))) {
  m_pages.resize(static_cast<size_t>(m_perRow) * m_perRow);
}

bool GlyphPages::Find(uint64_t serial, Slot* out) {
  auto it = m_slots.find(serial);
  if (it == m_slots.end()) return false;
  m_pages[static_cast<size_t>(it->second.page)].lastUsedFrame = m_frame;
  *out = it->second;
  return true;
}

bool GlyphPages::Fit(Page& page, int width, int height, int* x, int* y) const {
  // Works on copies, so a failed fit leaves the page unchanged. On a 512 page, a glyph 100 wide at
  // shelfX 420 would need 521 and starts a new shelf.
  int shelfX = page.shelfX, shelfY = page.shelfY, shelfHeight = page.shelfHeight;
  if (shelfX + width + kPad > m_pageSize) {
    shelfX = 0;
    shelfY += shelfHeight;
    shelfHeight = 0;
  }
  if (shelfY + height + kPad > m_pageSize) return false;
  *x = shelfX;
  *y = shelfY;
  page.shelfX = shelfX + width + kPad;
  page.shelfY = shelfY;
  page.shelfHeight = std::max(shelfHeight, height + kPad);
  return true;
}

void GlyphPages::PageCorner(int page, int* x, int* y) const {
  *x = (page % m_perRow) * m_pageSize;
  *y = (page / m_perRow) * m_pageSize;
}

void GlyphPages::Empty(Page& page) {
  // Keeps an earlier mark, since a page emptied twice without being refilled still has its old
  // pixels.
  page.stale = page.stale || !page.serials.empty();
  for (uint64_t serial : page.serials) m_slots.erase(serial);
  page.serials.clear();
  page.shelfX = page.shelfY = page.shelfHeight = 0;
}

bool GlyphPages::Allocate(uint64_t serial, int width, int height, Slot* out) {
  // Tested first, so an oversized glyph never costs another page its contents.
  if (width + kPad > m_pageSize || height + kPad > m_pageSize) return false;
  int x = 0, y = 0;
  bool fitted = Fit(m_pages[static_cast<size_t>(m_current)], width, height, &x, &y);
  if (!fitted) {
    // Next an untouched page, else the one drawn from longest ago (not this frame).
    int pick = -1;
    for (int i = 0; i < PageCount() && pick < 0; ++i)
      if (m_pages[static_cast<size_t>(i)].serials.empty() && i != m_current) pick = i;
    if (pick < 0) {
      for (int i = 0; i < PageCount(); ++i) {
        const Page& p = m_pages[static_cast<size_t>(i)];
        if (p.lastUsedFrame == m_frame) continue;
        if (pick < 0 || p.lastUsedFrame < m_pages[static_cast<size_t>(pick)].lastUsedFrame) pick = i;
      }
      if (pick < 0) return false;
      Empty(m_pages[static_cast<size_t>(pick)]);
      ++m_evictions;
    }
    m_current = pick;
    fitted = Fit(m_pages[static_cast<size_t>(m_current)], width, height, &x, &y);
    if (!fitted) return false;
  }
  Page& page = m_pages[static_cast<size_t>(m_current)];
  Slot slot;
  PageCorner(m_current, &slot.x, &slot.y);
  slot.x += x;
  slot.y += y;
  slot.page = m_current;
  // Must be read before the serial is added, which makes the page count as occupied.
  slot.clearPage = page.serials.empty() && page.stale;
  page.stale = false;
  page.serials.push_back(serial);
  page.lastUsedFrame = m_frame;
  m_slots[serial] = slot;
  *out = slot;
  return true;
}

void GlyphPages::Clear() {
  // Frame stamps are ignored here, so even pages in use are emptied.
  for (Page& page : m_pages) Empty(page);
  m_current = 0;
}

}  // namespace bt
