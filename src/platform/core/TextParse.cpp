#include "platform/core/TextParse.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace bt {

std::string Trim(std::string_view text, std::string_view spaces) {
  const size_t first = text.find_first_not_of(spaces);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(spaces) - first + 1));
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

namespace {

// strtof and strtod, as libc++ 13 (the browser build's) has no floating-point from_chars; what
// from_chars refuses and they would take (leading space, '+', hexadecimal) is refused first.
// Each type is read by its own function, so a float is rounded once, from the text.
template <class T, class Read>
bool ParseFiniteWith(std::string_view text, T& out, Read read) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+') return false;
  const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  const std::string terminated(text);  // the C readers stop at a terminator
  char* stop = nullptr;
  const T value = read(terminated.c_str(), &stop);
  if (stop != terminated.c_str() + terminated.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseFinite(std::string_view text, double& out) {
  return ParseFiniteWith(text, out, [](const char* s, char** stop) { return std::strtod(s, stop); });
}

bool ParseFinite(std::string_view text, float& out) {
  return ParseFiniteWith(text, out, [](const char* s, char** stop) { return std::strtof(s, stop); });
}

}  // namespace bt
