/*
 * Finds the first place where two JSON lines disagree by walking both trees together.
 * FirstDifference() measures nesting before it parses, then hands both documents to the recursive
 * Walk(), which returns at the first mismatch. An empty `field` means equality throughout.
 */
#include "replay/ReplayCompare.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace ReplayCompare {

namespace {

using Json = nlohmann::ordered_json;
const char* const kAbsent = "(absent)";

bool WallClock(const std::string& key) {
  const auto& fields = WallClockFields();
  return std::find(fields.begin(), fields.end(), key) != fields.end();
}

// Objects field by field (the recorded order first, then fields only the replay has), arrays
// item by item; anything else by value.
Difference Walk(const Json& a, const Json& b, const std::string& path) {
  // Builds paths such as "a.b"; at the top level there is no leading dot.
  auto at = [&](const std::string& key) { return path.empty() ? key : path + "." + key; };
  if (a.is_object() && b.is_object()) {
    for (const auto& [key, value] : a.items()) {
      // Wall-clock fields are skipped at the top level only; the same name inside a nested object
      // is compared.
      if (path.empty() && WallClock(key)) continue;
      if (!b.contains(key)) return {at(key), value.dump(), kAbsent};
      if (Difference d = Walk(value, b.at(key), at(key)); !d.field.empty()) return d;
    }
    // The first loop covers the recorded fields, so only extra ones are left to find. Field order
    // alone makes no difference.
    for (const auto& [key, value] : b.items())
      if (!a.contains(key) && !(path.empty() && WallClock(key))) return {at(key), kAbsent, value.dump()};
    return {};
  }
  if (a.is_array() && b.is_array()) {
    // Runs to the longer length: [1,2] against [1] under "a" gives field "a[1]", recorded "2",
    // replayed "(absent)".
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      const std::string item = path + "[" + std::to_string(i) + "]";
      if (i >= a.size()) return {item, kAbsent, b[i].dump()};
      if (i >= b.size()) return {item, a[i].dump(), kAbsent};
      if (Difference d = Walk(a[i], b[i], item); !d.field.empty()) return d;
    }
    return {};
  }
  // Reached for scalars and for values of different kinds. The library compares numbers by value,
  // so 1 equals 1.0.
  if (a != b) return {path.empty() ? "(the whole line)" : path, a.dump(), b.dump()};
  return {};
}

}  // namespace

const std::vector<std::string>& WallClockFields() {
  static const std::vector<std::string> fields = {"wall_time", "wall_seconds"};
  return fields;
}

// Tracks strings and escapes, so [{"a":"]"}] counts as 2. A closing bracket with nothing open is
// ignored, which keeps the unsigned depth from wrapping.
size_t NestingDepth(std::string_view json) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : json) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

Difference FirstDifference(const std::string& recorded, const std::string& replayed) {
  // If either line is too deep, neither is parsed; both become discarded values and take the text
  // comparison below.
  const bool parse = NestingDepth(recorded) <= kMaxDepth && NestingDepth(replayed) <= kMaxDepth;
  const Json a = parse ? Json::parse(recorded, nullptr, false) : Json(Json::value_t::discarded);
  const Json b = parse ? Json::parse(replayed, nullptr, false) : Json(Json::value_t::discarded);
  if (a.is_discarded() || b.is_discarded()) {
    if (recorded == replayed) return {};
    return {"(the whole line)", recorded, replayed};
  }
  return Walk(a, b, "");
}

}  // namespace ReplayCompare
