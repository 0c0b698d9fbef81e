// Behaviour look-ups by type, as dynamic_cast answers them, remembered per dynamic type: the
// C++ runtime compares type names as strings on every cast, and look-ups by type run for
// every widget and entity every frame (a scene search tries thousands of behaviours).
//
//   if (auto* rt = bt::BehaviourCast<bt::RectTransform>(behaviour)) ...
//
// The answer for one dynamic type never changes: where T sits inside an object of that type
// (its offset from the Behaviour part), or that it is not there. Behaviour is a single,
// non-virtual base of every behaviour class, so the offset is one per dynamic type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/Behaviour.h"

namespace bt {

/// What casts to one target type gave, by dynamic type: an open-addressed table of pointers.
class CastMemo {
 public:
  static constexpr std::ptrdiff_t kAbsent = PTRDIFF_MIN;

  /// The offset remembered for `type`, or false when it was never asked.
  bool Find(const std::type_info* type, std::ptrdiff_t* offset) const {
    if (m_slots.empty()) return false;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
      const Slot& s = m_slots[i];
      if (s.type == type) {
        *offset = s.offset;
        return true;
      }
      if (!s.type) return false;
    }
  }
  void Remember(const std::type_info* type, std::ptrdiff_t offset);

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  static size_t Hash(const std::type_info* type) {
    auto bits = reinterpret_cast<std::uintptr_t>(type);
    return static_cast<size_t>((bits >> 4) ^ (bits >> 12));
  }
  void Put(const std::type_info* type, std::ptrdiff_t offset);
  std::vector<Slot> m_slots;
  size_t m_used = 0;
};

/// `dynamic_cast<T*>(b)` for a behaviour (null stays null).
template <class T>
T* BehaviourCast(Behaviour* b) {
  if (!b) return nullptr;
  // One table per target type and thread: engines on other threads never share it.
  thread_local CastMemo memo;
  const std::type_info* type = &typeid(*b);
  std::ptrdiff_t offset = 0;
  if (!memo.Find(type, &offset)) {
    T* cast = dynamic_cast<T*>(b);
    offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(b) : CastMemo::kAbsent;
    memo.Remember(type, offset);
    return cast;
  }
  return offset == CastMemo::kAbsent ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(b) + offset);
}

}  // namespace bt
