// The physics world's broad phase: a spatial hash of square cells on the ground plane (x, z).
// Each entry is put in every cell its footprint covers, with that footprint, its first cell and
// a filter tag (the layer bit) beside it so that most candidates are turned away without another
// lookup; an entry that would cover too many cells is kept in a short list that every query
// visits. A query visits only the cells its box covers, so it costs what is near it.
// The footprint kept is a loose one: the entry's box widened by a margin, so that an entry moving
// a little inside it changes nothing here. Queries therefore report a superset of what meets
// their box; callers test the exact box themselves (FootprintsMeet).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/ShapeMath.h"

namespace bt {

class BroadPhase {
 public:
  /// Where an entry sits; owned by the caller, passed back on update and removal.
  struct Handle {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    float loose[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // the loose footprint: x0, z0, x1, z1
    uint32_t tag = 0;
    bool oversized = false;
    bool inserted = false;
  };

  /// [cellSize: world units, limit: > 0]
  /// [maxCellsPerEntry: limit: > 0] An entry covering more cells goes to the short list: a
  /// large volume (a grown saucer's detection sphere) filed in every bucket it covers would be
  /// met, and turned away, once per bucket by every query over it, and re-filed in all of them
  /// as it moves; in the list it costs each query one look.
  explicit BroadPhase(float cellSize = 8.0f, int bucketBits = 12, int maxCellsPerEntry = 32);
  /// Entries every bucket has room for from the start: more than most cells ever hold.
  static constexpr size_t kBucketRoom = 16;

  /// What a bucket keeps of each entry: small, since scanning buckets is most of a query.
  struct Entry {
    uint32_t id;
    uint32_t tag;  // filter bits (the layer bit)
    int32_t cx0, cz0;  // first cell of the footprint
    float x0, z0, x1, z1;  // loose footprint on the ground plane
    bool Meets(const Aabb& b) const { return x0 <= b.max.x && x1 >= b.min.x && z0 <= b.max.z && z1 >= b.min.z; }
  };

  /// Whether two boxes' footprints on the ground plane meet: the exact test behind a query.
  static bool FootprintsMeet(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z;
  }
  /// How far the loose footprint reaches beyond the box on each side [units: world units]: a
  /// tenth of the box's larger side, within [kMinMargin, kMaxMargin].
  static float MarginFor(const Aabb& box);
  static constexpr float kMinMargin = 0.25f;
  static constexpr float kMaxMargin = 2.0f;

  /// Inserts, moves or re-tags an entry; nothing changes while the box stays inside the loose
  /// footprint with the same tag, and the buckets change only when the loose cell range does.
  void Update(uint32_t id, const Aabb& box, uint32_t tag, Handle& handle);
  void Remove(uint32_t id, Handle& handle);

  float CellSize() const { return m_cellSize; }
  int CellOf(float v) const { return static_cast<int>(std::floor(v * m_inverseCell)); }
  /// Everything ever inserted lies inside this box (it only grows).
  const Aabb& ContentBounds() const { return m_content; }
  bool Empty() const { return !m_hasContent; }

  /// Calls fn(id) for every entry of the cell's bucket whose tag meets the mask; entries of
  /// other cells sharing the bucket come too. Oversized entries are not included.
  template <class Fn>
  void ForEachInCell(int cx, int cz, uint32_t mask, Fn&& fn) const {
    for (const Entry& e : m_buckets[Bucket(cx, cz)])
      if (e.tag & mask) fn(e.id);
  }
  template <class Fn>
  void ForEachOversized(uint32_t mask, Fn&& fn) const {
    for (const Entry& e : m_oversized)
      if (e.tag & mask) fn(e.id);
  }
  /// Calls fn(entry) once for every entry whose tag meets the mask and whose loose footprint
  /// meets the box's; the exact footprint and heights are left to the caller. Not reentrant: fn
  /// must not query again.
  template <class Fn>
  void Query(const Aabb& box, uint32_t mask, Fn&& fn) const {
    // Two cells of one entry can share a bucket, so a bucket may hold an entry twice: a stamp
    // per query marks what was reported.
    uint32_t stamp = NextStamp();
    for (const Entry& e : m_oversized)
      if ((e.tag & mask) && e.Meets(box)) fn(e);
    if (!m_hasContent) return;
    // Everything lies inside the content box: no need to visit cells beyond it.
    int x0 = CellOf(std::fmax(box.min.x, m_content.min.x)), x1 = CellOf(std::fmin(box.max.x, m_content.max.x));
    int z0 = CellOf(std::fmax(box.min.z, m_content.min.z)), z1 = CellOf(std::fmin(box.max.z, m_content.max.z));
    // Ask for every bucket's entries before reading any: their cache misses then overlap.
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) __builtin_prefetch(m_buckets[Bucket(x, z)].data());
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z)
        for (const Entry& e : m_buckets[Bucket(x, z)]) {
          // An entry covering several cells is reported from the first of them the query visits;
          // this also skips most entries of other cells that share the bucket.
          if (!(e.tag & mask) || std::max(e.cx0, x0) != x || std::max(e.cz0, z0) != z) continue;
          if (!e.Meets(box) || m_seen[e.id] == stamp) continue;
          m_seen[e.id] = stamp;
          fn(e);
        }
  }

 private:
  size_t Bucket(int cx, int cz) const {
    uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
    return h & m_mask;
  }
  Entry EntryOf(uint32_t id, const Handle& handle) const;
  void Include(const Aabb& box);
  void Place(const Entry& entry, Handle& handle);
  void Unplace(uint32_t id, Handle& handle);
  void Retag(const Entry& entry, const Handle& handle);
  uint32_t NextStamp() const {
    if (++m_stamp == 0) {  // wrapped: old marks could match again
      std::fill(m_seen.begin(), m_seen.end(), 0u);
      m_stamp = 1;
    }
    return m_stamp;
  }

  float m_cellSize;
  float m_inverseCell;
  uint32_t m_mask;
  int m_maxCells;
  std::vector<std::vector<Entry>> m_buckets;
  std::vector<Entry> m_oversized;
  Aabb m_content;
  bool m_hasContent = false;
  mutable std::vector<uint32_t> m_seen;  // per id: the last query that reported it
  mutable uint32_t m_stamp = 0;
};

}  // namespace bt
