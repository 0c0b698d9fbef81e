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
  /// The language CurrentDictionary holds (a name of the table's line 2); it picks plural forms.
  static inline std::string DictionaryLanguage = "English";

  /// The translation of `key`; a key missing from the table is a fault of the table, logged,
  /// and the key itself is shown.
  static std::string Get(const std::string& key);
  /// A counted text: the translation of `key` with every "#" replaced by `count` and every
  /// group of plural forms "{one|few|many}" replaced by the form the current language uses for
  /// `count` (see PluralForm) in DictionaryLanguage. A group with fewer forms uses its last for the forms it lacks.
  static std::string GetCounted(const std::string& key, long long count);
  /// `text` counted for `count` in `language`, as GetCounted does after the lookup.
  static std::string WithCount(const std::string& text, const std::string& language, long long count);
  /// Which plural form `language` uses for `count`: Russian 0 = one (1, 21, 101 ...), 1 = few
  /// (2-4, 22-24 ...), 2 = many (0, 5-20, 25 ...); French and Portuguese 0 = one (0 and 1),
  /// 1 = other; English, German, Spanish and any other 0 = one (1), 1 = other.
  static int PluralForm(const std::string& language, long long count);
  /// The keys (first fields) of a table's rows of at least two fields, header lines included.
  static std::set<std::string> KeysOf(const std::string& table);
};
