/*
 * Turns a comma-separated table into a dictionary from English key to text in one language. Load
 * splits the table into `parsed`, settles `_curLang`, and lets ChooseColumn and AddRow fill
 * CurrentDictionary. UseLanguage repeats only the last two steps on the kept rows, so a switch
 * reads no asset again. `_curLang` must be set before ChooseColumn, which searches for it.
 */
#include "ui/Localization.h"

#include <algorithm>

#include "core/CustomPrefs.h"
#include "core/PrefKeys.h"

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextParse.h"

void Localization::OnCreate() {
  if (!s_instance) s_instance = this;
  std::string error;
  auto table = GetEngine().Service<bt::Assets>().ReadText(kResource, &error);
  // Without the table the native names are not read either.
  if (!table) {
    bt::Log::Error("Localization: {}; texts stay in English", error);
    return;
  }
  Load(*table);
  if (auto names = GetEngine().Service<bt::Assets>().ReadText(kLanguages, &error)) LoadNativeNames(*names);
  else bt::Log::Warning("Localization: {}; languages are named in English", error);
}

void Localization::Load(const std::string& table) {
  if (!CurrentDictionary.empty()) {
    bt::Log::Warning("Localization: the texts are already loaded for this run; this second load of {} is skipped", kResource);
    return;
  }
  std::vector<std::string> lines = bt::Split(table, '\n');
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();  // tables saved with CR LF
  // Later sources win: the authored language, then the device's, then the stored choice, but only
  // if the table lists it. With a German device and "Russian" stored, Russian is used; a stored
  // name the table lacks leaves German.
  if (_autoSet) _systemLanguage = bt::DeviceLanguage();
  _curLang = bt::ToString(_systemLanguage);
  // A name's index in this line is also its column in the rows. For "English,Russian,German",
  // Russian is index 1, so its texts are each row's second field. A table of one line gives an
  // empty list and column 0.
  languageList = lines.size() > 1 ? bt::Split(lines[1], ',') : std::vector<std::string>{};
  const std::string chosen = Ravelin::CustomPrefs::Get(PrefKeys::Language);
  if (std::find(languageList.begin(), languageList.end(), chosen) != languageList.end()) _curLang = chosen;
  parsed.clear();
  for (const std::string& line : lines) parsed.push_back(bt::Split(line, ','));
  size_t column = ChooseColumn();
  for (size_t i = 0; i < parsed.size(); ++i) AddRow(i, parsed[i], column);
}

void Localization::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

// The name is checked before anything is written, so a refused language leaves the stored choice
// and the dictionary alone. Only the dictionary changes here; widgets already translated need
// AutoTranslate::Relocalize.
bool Localization::UseLanguage(const std::string& language) {
  if (std::find(languageList.begin(), languageList.end(), language) == languageList.end()) return false;
  Ravelin::CustomPrefs::Set(PrefKeys::Language, language);
  _curLang = language;
  // AddRow never overwrites an entry, so without this the old language's texts would stay and the
  // rows would be logged as repeats.
  CurrentDictionary.clear();
  size_t column = ChooseColumn();
  for (size_t i = 0; i < parsed.size(); ++i) AddRow(i, parsed[i], column);
  return true;
}

std::string Localization::NativeName(const std::string& language) const {
  auto found = m_nativeNames.find(language);
  return found == m_nativeNames.end() ? language : found->second;
}

// "text/languages": one line per language, its name in the table's line 2 and its name in itself.
void Localization::LoadNativeNames(const std::string& table) {
  std::vector<std::string> lines = bt::Split(table, '\n');
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields = bt::Split(line, ',');
    if (fields.size() != 2 || fields[0].empty() || fields[1].empty()) {
      bt::Log::Warning("Localization: {} line {} \"{}\" skipped: a line is a language and its own name", kLanguages,
                       i + 1, line);
      continue;
    }
    // A later line for the same language replaces the earlier one, unlike AddRow, where the first
    // row wins.
    m_nativeNames[fields[0]] = fields[1];
  }
}

// Falls back to column 0, the English keys themselves. `_curLang` is not changed by that, so
// DictionaryLanguage is what names the column really in use.
size_t Localization::ChooseColumn() {
  for (size_t i = 0; i < languageList.size(); ++i) {
    if (languageList[i] == _curLang) {
      bt::Log::Info("Current language: {}", _curLang);
      DictionaryLanguage = _curLang;
      return i;
    }
  }
  bt::Log::Info("Current language: English(default)");
  DictionaryLanguage = "English";
  return 0;
}

void Localization::AddRow(size_t line, const std::vector<std::string>& fields, size_t column) {
  if (fields.size() == 1 && fields[0].empty()) return;  // a blank line, such as the file's last
  std::string where = "Localization: " + std::string(kResource) + " line " + std::to_string(line + 1) + " \"" + fields[0] + "\"";
  if (fields.size() < 2) {
    bt::Log::Warning("{} skipped: it has one field, a row needs at least two", where);
    return;
  }
  // Columns count from 0: a row of three fields serves columns 0 to 2, and is skipped with its
  // field count logged when column 3 is wanted.
  if (fields.size() <= column) {
    bt::Log::Warning("{} skipped: it has {} fields, the {} text is field {}", where, fields.size(), _curLang, column + 1);
    return;
  }
  if (!CurrentDictionary.emplace(fields[0], fields[column]).second)
    bt::Log::Warning("{} skipped: the key is already an earlier row's", where);
}
