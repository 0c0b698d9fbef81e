#include "platform/core/TypeCast.h"

namespace bt {

void CastMemo::Remember(const std::type_info* type, std::ptrdiff_t offset) {
  // Kept at most half full, so a search ends at an empty slot soon.
  if ((m_used + 1) * 2 > m_slots.size()) {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    m_used = 0;
    for (const Slot& s : old)
      if (s.type) Put(s.type, s.offset);
  }
  Put(type, offset);
}

void CastMemo::Put(const std::type_info* type, std::ptrdiff_t offset) {
  const size_t mask = m_slots.size() - 1;
  size_t i = Hash(type) & mask;
  while (m_slots[i].type && m_slots[i].type != type) i = (i + 1) & mask;
  if (!m_slots[i].type) ++m_used;
  m_slots[i] = {type, offset};
}

}  // namespace bt
