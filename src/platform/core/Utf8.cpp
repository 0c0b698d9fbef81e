/*
 * Judges UTF-8 in two independent ways that keep no state. The whole-text check compares each byte
 * with the range allowed at its place and never builds a code point. The single-sequence reader
 * decodes first and then judges the number, so its caller can step through a string by the
 * returned length.
 */
#include "platform/core/Utf8.h"

namespace bt {

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    // Narrowing the second byte is enough to refuse overlong forms and surrogates: E0 80 80 fails
    // because 80 is below a0.
    unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead == 0xe0) length = 3, low = 0xa0;
    else if (lead == 0xed) length = 3, high = 0x9f;  // no surrogates
    else if (lead >= 0xe1 && lead <= 0xef) length = 3;
    else if (lead == 0xf0) length = 4, low = 0x90;
    else if (lead >= 0xf1 && lead <= 0xf3) length = 4;
    else if (lead == 0xf4) length = 4, high = 0x8f;  // nothing past U+10FFFF
    else return false;
    // Must come before the reads below, which would otherwise run past the end of a cut sequence.
    if (i + length > text.size()) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    for (size_t k = 2; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < 0x80 || next > 0xbf) return false;
    }
    i += length;
  }
  return true;
}

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

// `i` must lie inside the string. On 0 `codePoint` is left untouched, and the caller has to choose
// its own step or it would never advance.
size_t Utf8SequenceAt(const std::string& s, size_t i, uint32_t* codePoint) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    if (codePoint) *codePoint = lead;
    return 1;
  }
  size_t length;
  uint32_t cp;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if (!IsContinuation(s[i + k])) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 2, then 130, then 8364 (U+20AC).
    cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  }
  constexpr uint32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};  // below: an overlong form
  if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (codePoint) *codePoint = cp;
  return length;
}

}  // namespace bt
