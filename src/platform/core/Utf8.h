// UTF-8 at the edges: outside text (the store, replays, remote values) is checked where it
// enters, and JSON is written so that a text which slipped through cannot stop the writer.
// Text is read one code point at a time with Utf8SequenceAt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bt {

/// Whether `text` is well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

/// The length of the UTF-8 sequence that starts at s[i] (its code point in `codePoint`), or 0
/// when the bytes there are none: a stray continuation byte, a cut sequence, an overlong form,
/// a surrogate or past U+10FFFF.
size_t Utf8SequenceAt(const std::string& s, size_t i, uint32_t* codePoint = nullptr);

/// Compact JSON (or indented by `indent`) in which every text is valid UTF-8: a malformed byte
/// sequence is written as U+FFFD instead of throwing. Either kind of document (field order kept
/// or sorted) is written as it is.
template <class Json>
std::string JsonText(const Json& value, int indent = -1) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace bt
