/*
 * Reads the translation table and fills a static dictionary that lasts across scenes. OnCreate
 * fetches the text, and Load splits it into rows, lets ChooseColumn pick the language's column and
 * passes each row to AddRow. The language names must be read before the column is chosen, and the
 * column before any row is added. Until a load succeeds, Get hands back its key, which is the
 * English text.
 */
#include "ui/Localization.h"

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

std::vector<std::string> Localization::Split(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    // Empty parts are kept so that columns stay aligned: "a,,b" gives "a", "" and "b", and "a,"
    // gives "a" and "".
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

std::string Localization::Get(const std::string& key) {
  auto found = CurrentDictionary.find(key);
  if (found != CurrentDictionary.end()) return found->second;
  bt::Log::Error("Localization: no row for the key \"{}\" in {}", key, kResource);
  return key;
}

std::set<std::string> Localization::KeysOf(const std::string& table) {
  std::set<std::string> keys;
  for (std::string line : Split(table, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields = Split(line, ',');
    if (fields.size() >= 2) keys.insert(fields[0]);
  }
  return keys;
}

void Localization::OnCreate() {
  std::string error;
  auto table = GetEngine().Service<bt::Assets>().ReadText(kResource, &error);
  if (!table) {
    bt::Log::Error("Localization: {}; texts stay in English", error);
    return;
  }
  Load(*table);
}

void Localization::Load(const std::string& table) {
  // An empty dictionary is what marks the first load, so a load that added no rows does not block
  // a later one.
  if (!CurrentDictionary.empty()) {
    bt::Log::Warning("Localization: the texts are already loaded for this run; this second load of {} is skipped", kResource);
    return;
  }
  std::vector<std::string> lines = Split(table, '\n');
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();  // tables saved with CR LF
  if (_autoSet) _systemLanguage = bt::DeviceLanguage();
  _curLang = bt::ToString(_systemLanguage);
  languageList = lines.size() > 1 ? Split(lines[1], ',') : std::vector<std::string>{};
  parsed.clear();
  for (const std::string& line : lines) parsed.push_back(Split(line, ','));
  size_t column = ChooseColumn();
  for (size_t i = 0; i < parsed.size(); ++i) AddRow(i, parsed[i], column);
}

size_t Localization::ChooseColumn() {
  for (size_t i = 0; i < languageList.size(); ++i) {
    if (languageList[i] == _curLang) {
      bt::Log::Info("Current language: {}", _curLang);
      return i;
    }
  }
  bt::Log::Info("Current language: English(default)");
  return 0;
}

void Localization::AddRow(size_t line, const std::vector<std::string>& fields, size_t column) {
  if (fields.size() == 1 && fields[0].empty()) return;  // a blank line, such as the file's last
  // Split returns at least one part, so fields[0] exists. The line number is raised by one to
  // match what a text editor shows.
  std::string where = "Localization: " + std::string(kResource) + " line " + std::to_string(line + 1) + " \"" + fields[0] + "\"";
  if (fields.size() < 2) {
    bt::Log::Warning("{} skipped: it has one field, a row needs at least two", where);
    return;
  }
  if (fields.size() <= column) {
    bt::Log::Warning("{} skipped: it has {} fields, the {} text is field {}", where, fields.size(), _curLang, column + 1);
    return;
  }
  // emplace does not overwrite, so the first row with a key wins.
  if (!CurrentDictionary.emplace(fields[0], fields[column]).second)
    bt::Log::Warning("{} skipped: the key is already an earlier row's", where);
}
