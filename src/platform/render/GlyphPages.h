// Where glyphs go in a square text atlas cut into equal square pages, each filled in shelves.
// A page remembers the last frame it was drawn from; when no page has room, the page drawn
// from longest ago is emptied and refilled, so glyphs drawn every frame (the HUD's labels)
// keep their places while a banner swelling through large sizes cycles the pages of its own
// old sizes. A page drawn from in the current frame is never emptied: quads batched earlier
// in the frame keep pointing at valid glyphs. Pure bookkeeping, no GPU.
//   bt::GlyphPages pages(2048, 512);
//   pages.BeginFrame();
//   bt::GlyphPages::Slot s;
//   if (pages.Find(serial, &s) || pages.Allocate(serial, w, h, &s)) upload(s.x, s.y);
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bt {

class GlyphPages {
 public:
  struct Slot {
    int x = 0, y = 0;  // top-left in the atlas [units: pixels]
    int page = 0;
    /// The glyph is the first on a page that held others: clear the page's pixels
    /// (PageRect) before uploading it, so that no old glyph shows at a new one's edge.
    bool clearPage = false;
  };
  /// An atlas `size` pixels wide and tall in pages of `pageSize` (both > 0, size a multiple).
  GlyphPages(int size, int pageSize);
  /// Starts a frame: pages drawn from from now on count as in use.
  void BeginFrame() { ++m_frame; }
  /// The slot of a glyph placed before (marking its page in use), else false.
  bool Find(uint64_t serial, Slot* out);
  /// A new slot of `width` x `height` for the glyph (kept apart from its neighbours by a
  /// pixel). False when the glyph is larger than a page or every page is full and in use
  /// this frame.
  bool Allocate(uint64_t serial, int width, int height, Slot* out);
  /// Empties every page.
  void Clear();
  /// Pages emptied to make room so far.
  uint64_t Evictions() const { return m_evictions; }
  int PageCount() const { return static_cast<int>(m_pages.size()); }
  int PageSize() const { return m_pageSize; }
  /// The top-left corner of a page in the atlas [units: pixels].
  void PageCorner(int page, int* x, int* y) const;

 private:
  struct Page {
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int lastUsedFrame = -1;
    bool stale = false;  // emptied, its old pixels still in the texture
    std::vector<uint64_t> serials;  // glyphs placed here
  };
  bool Fit(Page& page, int width, int height, int* x, int* y) const;
  void Empty(Page& page);

  int m_pageSize, m_perRow;
  std::vector<Page> m_pages;
  int m_current = 0;  // the page being filled
  int m_frame = 0;
  uint64_t m_evictions = 0;
  std::unordered_map<uint64_t, Slot> m_slots;  // not play: by glyph serial, looked up, never walked
};

}  // namespace bt
