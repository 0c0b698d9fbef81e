// std::bit_cast for every standard library the game is built with (libc++ 13, the browser
// build's, lacks it; the compilers' builtin does the same).
#pragma once

#include <type_traits>

namespace bt {

/// The bits of `from` read as a `To` of the same size.
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace bt
