/*
 * Puts typed reads and writes over a store of ints, floats and strings. Bools travel through the
 * int calls and date-times through the string calls, so their encoding lives here alone. Setters
 * save unless told otherwise, while the deletes always save.
 */
#include "core/CustomPrefs.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace Ravelin {

namespace {
bt::PreferenceStore& Store() { return bt::Preferences::Store(); }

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
  // Kept as text because SetInt takes an int, which is too narrow for the 64-bit form on common
  // platforms.
  SetString(key, std::to_string(value.ToBinary()), saveImmediately);
}

int CustomPrefs::GetInt(const std::string& key, int fallback) { return Store().GetInt(key, fallback); }

int CustomPrefs::Get(const PrefKeys::IntKey& key, int fallback) {
  // Checking for the key first lets the fallback through unclamped: with Min 0, a fallback of -1
  // still comes back as -1, while a stored -1 reads as 0.
  if (!Store().HasKey(key.Name)) return fallback;
  return std::clamp(Store().GetInt(key.Name, fallback), key.Min, key.Max);
}

float CustomPrefs::GetFloat(const std::string& key, float fallback) { return Store().GetFloat(key, fallback); }

std::string CustomPrefs::GetString(const std::string& key, const std::string& fallback) {
  return Store().GetString(key, fallback);
}

bool CustomPrefs::GetBool(const std::string& key, bool fallback) {
  // A stored -1 can't be told from an absent key, so it also yields the fallback.
  int value = GetInt(key, -1);
  if (value == -1) return fallback;
  return value == TRUE_INT_VALUE;
}

bt::DateTime CustomPrefs::GetDateTime(const std::string& key, const bt::DateTime& fallback) {
  std::string text = GetString(key, DefaultStringValue);
  if (text.empty()) return fallback;
  int64_t binary = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // from_chars stops at the first character that doesn't fit, so "12x" parses as 12 without an
  // error. Comparing end with the end of the text rejects it, and an overflowing number fails
  // through error.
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
