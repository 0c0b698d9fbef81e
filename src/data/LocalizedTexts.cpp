#include "data/LocalizedTexts.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TextParse.h"

std::string LocalizedTexts::Get(const std::string& key) {
  auto found = CurrentDictionary.find(key);
  if (found != CurrentDictionary.end()) return found->second;
  bt::Log::Error("Localization: no row for the key \"{}\" in {}", key, kResource);
  return key;
}

std::set<std::string> LocalizedTexts::KeysOf(const std::string& table) {
  std::set<std::string> keys;
  for (std::string line : bt::Split(table, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields = bt::Split(line, ',');
    if (fields.size() >= 2) keys.insert(fields[0]);
  }
  return keys;
}
