// Build-identifying settings (endpoints, store links, SDK keys, ad unit ids, leaderboard id,
// the debug unlock word) read from one configuration file of "key = value" lines; '#' starts a
// comment. The shipped file holds the defaults; `--config FILE` points a run at another.
// Values are never logged: a fault names the file, the line and the key only.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace bt {

class Config {
 public:
  /// Reads the file; on a fault returns false with `error` naming the file and the line.
  /// Largest settings file read [bytes].
  static constexpr size_t kMaxConfigBytes = 1u << 20;
  /// Reads a regular file of at most kMaxConfigBytes; anything else in its place is refused.
  bool LoadFile(const std::string& path, std::string* error);
  bool LoadText(const std::string& text, const std::string& sourceName, std::string* error);
  void Set(const std::string& key, const std::string& value) { m_values[key] = value; }

  bool Has(const std::string& key) const { return m_values.count(key) > 0; }
  std::string Get(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback) const;
  float GetFloat(const std::string& key, float fallback) const;
  bool GetBool(const std::string& key, bool fallback) const;
  const std::string& Source() const { return m_source; }

 private:
  std::map<std::string, std::string> m_values;
  std::string m_source;
};

}  // namespace bt
