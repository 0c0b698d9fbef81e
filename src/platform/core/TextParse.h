// The text helpers every reader of authored files, stored values and command lines shares:
// trimming, splitting at a separator, and reading a whole text as one number. A number is read
// only when the whole text is it: no space around it, no sign '+', no hexadecimal, and for a
// fraction nothing but a finite value ("nan" and "inf" pass every range check, so they are refused).
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace bt {

/// `text` without the `spaces` at either end.
std::string Trim(std::string_view text, std::string_view spaces = " \t\r\n");

/// The parts of `text` between each `separator`; an empty text is one empty part, and a
/// separator at either end makes an empty part there.
std::vector<std::string> Split(std::string_view text, char separator);

/// Reads a fraction written in plain decimal (optionally with an exponent); false for anything
/// else and for a value that is not finite.
bool ParseFinite(std::string_view text, double& out);
bool ParseFinite(std::string_view text, float& out);

/// Reads the whole of `text` as a whole number of type T; false (out unchanged or partly
/// written) for an empty text, a value out of T's range, or anything after the digits.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  static_assert(std::is_integral_v<T>, "ParseWhole reads whole numbers; fractions use ParseFinite");
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

/// ParseWhole for a whole-number type, ParseFinite for a fraction.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) return ParseFinite(text, out);
  else return ParseWhole(text, out);
}

}  // namespace bt
