// A short list that keeps its first N items in place and uses the heap only beyond them: for
// the checked copies the engine walks while the lists they come from may change (an entity's
// behaviours during a report, its children during activation), which are almost always short.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace bt {

template <class T, size_t N>
class InlineList {
 public:
  void Add(T item) {
    if (m_count < N) m_inline[m_count] = std::move(item);
    else m_more.push_back(std::move(item));
    ++m_count;
  }
  size_t Size() const { return m_count; }
  T& operator[](size_t i) { return i < N ? m_inline[i] : m_more[i - N]; }

 private:
  std::array<T, N> m_inline{};
  std::vector<T> m_more;
  size_t m_count = 0;
};

}  // namespace bt
