#include "core/CustomPrefs.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace Ravelin {

namespace {
bt::PreferenceStore& Store() { return bt::Preferences::Store(); }

/// The stored counters and their valid ranges. A stored value outside its range (a damaged or
/// edited store) reads as the nearest bound, so no count the game adds to can start negative or
/// past what it counts to; the next write stores the bounded value.
struct CounterRange {
  std::string_view key;
  int min, max;
};
constexpr int kUnbounded = std::numeric_limits<int>::max();
constexpr CounterRange kCounterRanges[] = {
    {"Gems", 0, kUnbounded},       {"Keys", 0, 2},           {"LevelStarts", 0, kUnbounded},
    {"TournamentState", 0, 4},     {"TournamentProgress", 0, 5}, {"PlayerLevel", 0, kUnbounded},
    {"PlayerXP", 0, kUnbounded},   {"Difficulty", 0, kUnbounded}, {"TryCountOnMap", 0, kUnbounded},
};
}  // namespace

const std::string CustomPrefs::DefaultStringValue = "";

void CustomPrefs::SetInt(const std::string& key, int value, bool saveImmediately) {
  Store().SetInt(key, value);
  if (saveImmediately) Save();
}

void CustomPrefs::SetFloat(const std::string& key, float value, bool saveImmediately) {
  Store().SetFloat(key, value);
  if (saveImmediately) Save();
}

void CustomPrefs::SetString(const std::string& key, const std::string& value, bool saveImmediately) {
  Store().SetString(key, value);
  if (saveImmediately) Save();
}

void CustomPrefs::SetBool(const std::string& key, bool value, bool saveImmediately) {
  SetInt(key, value ? TRUE_INT_VALUE : FALSE_INT_VALUE, saveImmediately);
}

void CustomPrefs::SetDateTime(const std::string& key, const bt::DateTime& value, bool saveImmediately) {
  SetString(key, std::to_string(value.ToBinary()), saveImmediately);
}

int CustomPrefs::GetInt(const std::string& key, int fallback) {
  if (!Store().HasKey(key)) return fallback;
  const int value = Store().GetInt(key, fallback);
  for (const CounterRange& range : kCounterRanges)
    if (range.key == key) return std::clamp(value, range.min, range.max);
  return value;
}

float CustomPrefs::GetFloat(const std::string& key, float fallback) { return Store().GetFloat(key, fallback); }

std::string CustomPrefs::GetString(const std::string& key, const std::string& fallback) {
  return Store().GetString(key, fallback);
}

bool CustomPrefs::GetBool(const std::string& key, bool fallback) {
  int value = GetInt(key, -1);
  if (value == -1) return fallback;
  return value == TRUE_INT_VALUE;
}

bt::DateTime CustomPrefs::GetDateTime(const std::string& key, const bt::DateTime& fallback) {
  std::string text = GetString(key, DefaultStringValue);
  if (text.empty()) return fallback;
  int64_t binary = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  if (error != std::errc() || end != text.data() + text.size()) {
    bt::Log::Warning("Preference {} does not hold a date-time; using the default", key);
    return fallback;
  }
  return bt::DateTime::FromBinary(binary);
}

bool CustomPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }

void CustomPrefs::DeleteKey(const std::string& key) {
  Store().DeleteKey(key);
  Save();
}

void CustomPrefs::DeleteAll() {
  Store().DeleteAll();
  Save();
}

void CustomPrefs::Save() { Store().Save(); }

}  // namespace Ravelin
