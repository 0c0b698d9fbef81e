// The physics world's broad phase: a spatial hash of square cells on the ground plane (x, z).
// Each entry is put in every cell its box covers; an entry that would cover too many cells is
// kept in a short list that every query visits. A query visits only the cells its box covers,
// so it costs what is near it. Entries are re-inserted only when the cells they cover change.
#pragma once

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
    bool oversized = false;
    bool inserted = false;
  };

  /// [cellSize: world units, limit: > 0]
  explicit BroadPhase(float cellSize = 8.0f, int bucketBits = 12, int maxCellsPerEntry = 256);

  void Insert(uint32_t id, const Aabb& box, Handle& handle);
  /// Moves an entry; touches the buckets only when its cell range changes.
  void Update(uint32_t id, const Aabb& box, Handle& handle);
  void Remove(uint32_t id, Handle& handle);

  float CellSize() const { return m_cellSize; }
  int CellOf(float v) const { return static_cast<int>(std::floor(v * m_inverseCell)); }
  /// Everything ever inserted lies inside this box (it only grows).
  const Aabb& ContentBounds() const { return m_content; }
  bool Empty() const { return !m_hasContent; }
  const std::vector<uint32_t>& Oversized() const { return m_oversized; }

  /// Calls fn(id) for every entry of the cell's bucket; entries of other cells sharing the
  /// bucket come too, so callers test boxes.
  template <class Fn>
  void ForEachInCell(int cx, int cz, Fn&& fn) const {
    for (uint32_t id : m_buckets[Bucket(cx, cz)]) fn(id);
  }
  /// Calls fn(id) for every entry whose cells meet the box, oversized ones included; an id
  /// may come more than once.
  template <class Fn>
  void Query(const Aabb& box, Fn&& fn) const {
    for (uint32_t id : m_oversized) fn(id);
    int x0 = CellOf(box.min.x), x1 = CellOf(box.max.x), z0 = CellOf(box.min.z), z1 = CellOf(box.max.z);
    if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<int64_t>(m_buckets.size())) {
      for (auto& bucket : m_buckets)
        for (uint32_t id : bucket) fn(id);
      return;
    }
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) ForEachInCell(x, z, fn);
  }

 private:
  size_t Bucket(int cx, int cz) const {
    uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
    return h & m_mask;
  }
  void Place(uint32_t id, Handle& handle);
  void Unplace(uint32_t id, Handle& handle);

  float m_cellSize;
  float m_inverseCell;
  uint32_t m_mask;
  int m_maxCells;
  std::vector<std::vector<uint32_t>> m_buckets;
  std::vector<uint32_t> m_oversized;
  Aabb m_content;
  bool m_hasContent = false;
};

}  // namespace bt
