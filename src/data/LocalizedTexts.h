// The run's translations of every player-visible text, and the table they come from: the
// comma-separated "text/localization", one row per line, fields split at commas (no quoting);
// line 2 names the language of every column; column 1 is English and is the key. The UI's
// Localization (ui/Localization) reads the table into CurrentDictionary in the chosen language;
// any folder that shows a text asks Get.
#pragma once

#include <map>
#include <set>
#include <string>

struct LocalizedTexts {
  static constexpr const char* kResource = "text/localization";
  /// Each language's name in itself.
  static constexpr const char* kLanguages = "text/languages";

  /// English key -> text in the current language; filled once and kept for the whole run.
  static inline std::map<std::string, std::string> CurrentDictionary;

  /// The translation of `key`; a key missing from the table is a fault of the table, logged,
  /// and the key itself is shown.
  static std::string Get(const std::string& key);
  /// The keys (first fields) of a table's rows of at least two fields, header lines included.
  static std::set<std::string> KeysOf(const std::string& table);
};
