#include "platform/physics/BroadPhase.h"

#include <algorithm>

namespace bt {

BroadPhase::BroadPhase(float cellSize, int bucketBits, int maxCellsPerEntry)
    : m_cellSize(cellSize > 0.0f ? cellSize : 8.0f),
      m_inverseCell(1.0f / m_cellSize),
      m_mask((1u << bucketBits) - 1u),
      m_maxCells(maxCellsPerEntry),
      m_buckets(static_cast<size_t>(1) << bucketBits) {}

void BroadPhase::Insert(uint32_t id, const Aabb& box, Handle& handle) {
  handle.x0 = CellOf(box.min.x);
  handle.x1 = CellOf(box.max.x);
  handle.z0 = CellOf(box.min.z);
  handle.z1 = CellOf(box.max.z);
  Place(id, handle);
  if (!m_hasContent) {
    m_content = box;
    m_hasContent = true;
  } else {
    m_content = {Vector3::Min(m_content.min, box.min), Vector3::Max(m_content.max, box.max)};
  }
}

void BroadPhase::Update(uint32_t id, const Aabb& box, Handle& handle) {
  if (!handle.inserted) {
    Insert(id, box, handle);
    return;
  }
  int x0 = CellOf(box.min.x), x1 = CellOf(box.max.x), z0 = CellOf(box.min.z), z1 = CellOf(box.max.z);
  m_content = {Vector3::Min(m_content.min, box.min), Vector3::Max(m_content.max, box.max)};
  if (x0 == handle.x0 && x1 == handle.x1 && z0 == handle.z0 && z1 == handle.z1) return;
  Unplace(id, handle);
  handle.x0 = x0;
  handle.x1 = x1;
  handle.z0 = z0;
  handle.z1 = z1;
  Place(id, handle);
}

void BroadPhase::Remove(uint32_t id, Handle& handle) {
  if (handle.inserted) Unplace(id, handle);
}

void BroadPhase::Place(uint32_t id, Handle& handle) {
  int64_t cells = static_cast<int64_t>(handle.x1 - handle.x0 + 1) * (handle.z1 - handle.z0 + 1);
  handle.inserted = true;
  handle.oversized = cells > m_maxCells;
  if (handle.oversized) {
    m_oversized.push_back(id);
    return;
  }
  for (int x = handle.x0; x <= handle.x1; ++x)
    for (int z = handle.z0; z <= handle.z1; ++z) m_buckets[Bucket(x, z)].push_back(id);
}

void BroadPhase::Unplace(uint32_t id, Handle& handle) {
  auto drop = [id](std::vector<uint32_t>& list) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (handle.oversized) {
    drop(m_oversized);
  } else {
    for (int x = handle.x0; x <= handle.x1; ++x)
      for (int z = handle.z0; z <= handle.z1; ++z) drop(m_buckets[Bucket(x, z)]);
  }
  handle.inserted = false;
}

}  // namespace bt
