/*
 * Reads "key = value" text into a string map and converts values only when they are asked for.
 * LoadFile fetches the bytes and hands them to LoadText, which checks the whole text before
 * merging it. The typed getters return the caller's fallback when a key is absent or its text does
 * not convert.
 */
#include "platform/assets/Files.h"
#include "platform/config/Config.h"
#include "platform/core/TextParse.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace bt {

bool Config::LoadFile(const std::string& path, std::string* error) {
  std::string why;
  const std::optional<std::string> text = ReadFileBytes(path, &why, kMaxConfigBytes);
  if (!text) {
    if (error) *error = "cannot read configuration file " + path + ": " + why;
    return false;
  }
  return LoadText(*text, path, error);
}

bool Config::LoadText(const std::string& text, const std::string& sourceName, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // Entries gather here first, so a bad line halfway through leaves m_values and m_source as they
  // were.
  std::map<std::string, std::string> parsed;
  while (std::getline(lines, line)) {
    ++number;
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    size_t eq = t.find('=');
    // A line without '=' and one with nothing before it both end up with an empty key and fail
    // alike.
    std::string key = eq == std::string::npos ? "" : Trim(t.substr(0, eq));
    if (key.empty()) {
      if (error) *error = sourceName + ":" + std::to_string(number) + ": expected 'key = value'";
      return false;
    }
    // Only the first '=' splits: "a = b=c" stores "b=c" under "a". A repeated key keeps its last
    // value.
    parsed[key] = Trim(t.substr(eq + 1));
  }
  // Merges over earlier loads: keys the new text does not mention keep their old values.
  for (auto& [k, v] : parsed) m_values[k] = v;
  m_source = sourceName;
  return true;
}

std::string Config::Get(const std::string& key, const std::string& fallback) const {
  auto it = m_values.find(key);
  return it == m_values.end() ? fallback : it->second;
}

int Config::GetInt(const std::string& key, int fallback) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return fallback;
  int value = fallback;
  auto [ptr, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
  // The number must fill the whole value: "12" gives 12, while "12px" or an out-of-range number
  // gives the fallback.
  return ec == std::errc() && ptr == it->second.data() + it->second.size() ? value : fallback;
}

static float GetFloatImpl(const std::string& s, float fallback) {
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // strtof stops at the terminator for an empty string too, so emptiness needs its own test.
  return end && *end == '\0' && !s.empty() ? v : fallback;
}

float Config::GetFloat(const std::string& key, float fallback) const {
  auto it = m_values.find(key);
  return it == m_values.end() ? fallback : GetFloatImpl(it->second, fallback);
}

bool Config::GetBool(const std::string& key, bool fallback) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return fallback;
  // Matching is exact and case-sensitive, so "True" gives the fallback.
  if (it->second == "true" || it->second == "1" || it->second == "yes") return true;
  if (it->second == "false" || it->second == "0" || it->second == "no") return false;
  return fallback;
}

}  // namespace bt
