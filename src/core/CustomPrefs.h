// Typed operations on the preference store: ints, floats and texts, a bool kept as the int 1 or
// 0, and a date-time kept as the decimal text of its 64-bit form. Every operation reads or
// writes bt::Preferences::Store(); a write is committed when it returns whether or not
// `saveImmediately` asks for the (then empty) save.
#pragma once

#include <string>

#include "core/PrefKeys.h"
#include "platform/clock/DateTime.h"

namespace Ravelin {

class CustomPrefs {
 public:
  static constexpr int DEFAULT_INT_VALUE = 0;
  static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
  static constexpr int TRUE_INT_VALUE = 1;
  static constexpr int FALSE_INT_VALUE = 0;
  static const std::string DefaultStringValue;

  static void SetInt(const std::string& key, int value, bool saveImmediately = true);
  static void SetFloat(const std::string& key, float value, bool saveImmediately = true);
  static void SetString(const std::string& key, const std::string& value, bool saveImmediately = true);
  static void SetBool(const std::string& key, bool value, bool saveImmediately = true);
  static void SetDateTime(const std::string& key, const bt::DateTime& value, bool saveImmediately = true);

  static int GetInt(const std::string& key) { return GetInt(key, DEFAULT_INT_VALUE); }
  static int GetInt(const std::string& key, int fallback);
  static float GetFloat(const std::string& key) { return GetFloat(key, DEFAULT_FLOAT_VALUE); }
  static float GetFloat(const std::string& key, float fallback);
  static std::string GetString(const std::string& key) { return GetString(key, DefaultStringValue); }
  static std::string GetString(const std::string& key, const std::string& fallback);
  /// −1 marks the key absent: the fallback; 1 is true; any other value false.
  static bool GetBool(const std::string& key, bool fallback);
  /// An absent or empty text gives the fallback; so does a text that is not a 64-bit number.
  static bt::DateTime GetDateTime(const std::string& key, const bt::DateTime& fallback);

  /// An enumeration kept as its integer value.
  template <class E>
  static void SetEnumValue(const std::string& key, E value, bool saveImmediately = true) {
    SetInt(key, static_cast<int>(value), saveImmediately);
  }
  template <class E>
  static E GetEnumValue(const std::string& key, E fallback) {
    return static_cast<E>(GetInt(key, static_cast<int>(fallback)));
  }

  /// Reads and writes by the key table: an absent key reads as the table's value, or as the
  /// fallback a caller gives with its reason.
  /// The stored int within the key's Min..Max; the fallback (or the absent value) as it is.
  static int Get(const PrefKeys::IntKey& key) { return Get(key, key.Absent); }
  static int Get(const PrefKeys::IntKey& key, int fallback);
  static void Set(const PrefKeys::IntKey& key, int value, bool saveImmediately = true) {
    SetInt(key.Name, value, saveImmediately);
  }
  static std::string Get(const PrefKeys::TextKey& key) { return GetString(key.Name, key.Absent); }
  static std::string Get(const PrefKeys::TextKey& key, const std::string& fallback) {
    return GetString(key.Name, fallback);
  }
  static void Set(const PrefKeys::TextKey& key, const std::string& value, bool saveImmediately = true) {
    SetString(key.Name, value, saveImmediately);
  }
  static bt::DateTime Get(const PrefKeys::DateTimeKey& key, const bt::DateTime& fallback) {
    return GetDateTime(key.Name, fallback);
  }
  static void Set(const PrefKeys::DateTimeKey& key, const bt::DateTime& value, bool saveImmediately = true) {
    SetDateTime(key.Name, value, saveImmediately);
  }
  template <class Key>
  static bool Has(const Key& key) {
    return HasKey(key.Name);
  }

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

}  // namespace Ravelin
