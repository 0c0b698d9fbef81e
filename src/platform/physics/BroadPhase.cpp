/*
 * Files boxes in hashed ground cells and keeps that filing current as they move. Update does as
 * little as the move allows: nothing while the box stays inside its loose footprint, a rewrite of
 * the stored entries while the cells stay the same, and otherwise Unplace followed by Place. The
 * caller's handle remembers the filed range, so it has to come back unchanged for an entry to be
 * found again.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>

namespace bt {

BroadPhase::BroadPhase(float cellSize, int bucketBits, int maxCellsPerEntry)
    : m_cellSize(cellSize > 0.0f ? cellSize : 8.0f),
      m_inverseCell(1.0f / m_cellSize),
      m_mask((1u << bucketBits) - 1u),
      m_maxCells(maxCellsPerEntry),
      m_buckets(static_cast<size_t>(1) << bucketBits) {
  // Every bucket has room from the start: a mover entering a cell no collider has used yet
  // then finds it ready instead of asking the heap in the middle of a round.
  for (auto& bucket : m_buckets) bucket.reserve(kBucketRoom);
}

// A side of 10 gives a margin of 1; a side of 1 is raised to 0.25 and one of 30 is held at 2.
float BroadPhase::MarginFor(const Aabb& box) {
  float side = std::max(box.max.x - box.min.x, box.max.z - box.min.z);
  return std::clamp(side * 0.1f, kMinMargin, kMaxMargin);
}

void BroadPhase::Update(uint32_t id, const Aabb& box, uint32_t tag, Handle& handle) {
  // Query reads m_seen by id without a range check, so it must cover each id before that entry is
  // filed.
  if (id >= m_seen.size()) m_seen.resize(static_cast<size_t>(id) + 1, 0u);
  const float* loose = handle.loose;
  if (handle.inserted && tag == handle.tag && loose[0] <= box.min.x && loose[1] <= box.min.z &&
      loose[2] >= box.max.x && loose[3] >= box.max.z) {
    Include(box);  // heights still count for the content box
    return;
  }
  float margin = MarginFor(box);
  Aabb wide{box.min - Vector3{margin, 0.0f, margin}, box.max + Vector3{margin, 0.0f, margin}};
  Include(wide);
  handle.loose[0] = wide.min.x;
  handle.loose[1] = wide.min.z;
  handle.loose[2] = wide.max.x;
  handle.loose[3] = wide.max.z;
  handle.tag = tag;
  int x0 = CellOf(wide.min.x), x1 = CellOf(wide.max.x), z0 = CellOf(wide.min.z), z1 = CellOf(wide.max.z);
  if (handle.inserted && x0 == handle.x0 && x1 == handle.x1 && z0 == handle.z0 && z1 == handle.z1) {
    Retag(EntryOf(id, handle), handle);
    return;
  }
  // Must come before the new range is stored: Unplace walks the old cells, which it reads from the
  // handle.
  if (handle.inserted) Unplace(id, handle);
  handle.x0 = x0;
  handle.x1 = x1;
  handle.z0 = z0;
  handle.z1 = z1;
  Place(EntryOf(id, handle), handle);
}

void BroadPhase::Include(const Aabb& box) {
  if (!m_hasContent) {
    m_content = box;
    m_hasContent = true;
  } else {
    m_content = {Vector3::Min(m_content.min, box.min), Vector3::Max(m_content.max, box.max)};
  }
}

BroadPhase::Entry BroadPhase::EntryOf(uint32_t id, const Handle& handle) const {
  const float* loose = handle.loose;
  return Entry{id, handle.tag, handle.x0, handle.z0, loose[0], loose[1], loose[2], loose[3]};
}

void BroadPhase::Remove(uint32_t id, Handle& handle) {
  if (handle.inserted) Unplace(id, handle);
}

void BroadPhase::Place(const Entry& entry, Handle& handle) {
  // Counted in 64 bits. With the default limit of 32, a range of 6 by 6 cells makes 36 and goes to
  // the short list.
  int64_t cells = static_cast<int64_t>(handle.x1 - handle.x0 + 1) * (handle.z1 - handle.z0 + 1);
  handle.inserted = true;
  handle.oversized = cells > m_maxCells;
  if (handle.oversized) {
    m_oversized.push_back(entry);
    return;
  }
  for (int x = handle.x0; x <= handle.x1; ++x)
    for (int z = handle.z0; z <= handle.z1; ++z) {
      m_buckets[Bucket(x, z)].push_back(entry);
    }
}

void BroadPhase::Retag(const Entry& entry, const Handle& handle) {
  auto set = [&entry](std::vector<Entry>& list) {
    for (Entry& e : list)
      if (e.id == entry.id) e = entry;  // a bucket may hold it for several cells
  };
  if (handle.oversized) {
    set(m_oversized);
    return;
  }
  for (int x = handle.x0; x <= handle.x1; ++x)
    for (int z = handle.z0; z <= handle.z1; ++z) set(m_buckets[Bucket(x, z)]);
}

// Removes one copy per covered cell, matching the one Place added for each, even where two cells
// share a bucket. The last entry fills the gap, so order within a bucket is not kept.
void BroadPhase::Unplace(uint32_t id, Handle& handle) {
  auto drop = [id](std::vector<Entry>& list) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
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
