// A preference store held in memory only: for tests and as the fallback when no file can be
// written at all.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace bt {

/// One stored value; the alternative says its kind.
using PreferenceValue = std::variant<int, float, std::string>;

class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool HasKey(const std::string& key) const override { return m_values.count(key) > 0; }
  int GetInt(const std::string& key, int fallback) const override { return Read<int>(key, fallback); }
  float GetFloat(const std::string& key, float fallback) const override { return Read<float>(key, fallback); }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return Read<std::string>(key, fallback);
  }
  bool SetInt(const std::string& key, int value) override { return Write(key, value); }
  bool SetFloat(const std::string& key, float value) override { return Write(key, value); }
  bool SetString(const std::string& key, const std::string& value) override { return Write(key, value); }
  bool DeleteKey(const std::string& key) override {
    m_values.erase(key);
    return true;
  }
  bool DeleteAll() override {
    m_values.clear();
    return true;
  }
  void Save() override {}
  const std::string& Unkept() const override { return m_unkept; }
  /// Marks this run's values as kept in memory only, for `reason` (a store stand-in for a file
  /// that cannot be used).
  void SetUnkept(std::string reason) { m_unkept = std::move(reason); }

  const std::map<std::string, PreferenceValue>& Values() const { return m_values; }

  /// Takes a value read from `source` (a store file, a replay) without writing it anywhere. A
  /// key or text that is not valid UTF-8 is left out, so it reads as absent and its default
  /// applies; one log line names it. False when the value was left out.
  bool Load(const std::string& key, PreferenceValue value, const std::string& source);

 protected:
  // Assigning the variant replaces the old value together with its kind.
  virtual bool Write(const std::string& key, PreferenceValue value) {
    m_values[key] = std::move(value);
    return true;
  }
  // Lets a subclass fill the map directly, without the side effects of its own Write.
  std::map<std::string, PreferenceValue>& MutableValues() { return m_values; }

 private:
  template <class T>
  T Read(const std::string& key, const T& fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // get_if gives null on another kind instead of throwing or converting: a stored int 3 read as
    // a float gives the fallback, not 3.0.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
  }

  std::map<std::string, PreferenceValue> m_values;
  std::string m_unkept;
};

}  // namespace bt
