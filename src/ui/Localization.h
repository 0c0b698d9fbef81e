// The translations of every player-visible text: at creation the table
// LocalizedTexts::kResource is read, the column of the device's language chosen (English when
// the table has none), and CurrentDictionary filled from English key to translated text, once
// per run; a language the player chose in settings (kept in the store) wins over the device's,
// and UseLanguage switches the dictionary at once. The dictionary and the table's format are
// LocalizedTexts (data/), which every folder below the UI reads too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/LocalizedTexts.h"
#include "platform/core/Behaviour.h"
#include "platform/locale/Locale.h"

class Localization : public bt::Behaviour, public LocalizedTexts {
 public:
  /// Authored: the language to use, replaced by the device's when _autoSet is on.
  bt::SystemLanguage _systemLanguage = bt::SystemLanguage::English;
  /// Authored: take the device's language at creation.
  bool _autoSet = true;

  /// Every line of the table split at commas.
  std::vector<std::vector<std::string>> parsed;
  /// The language names of the header line.
  std::vector<std::string> languageList;

  void OnCreate() override;
  /// Reads a table as at creation. A second load in the same run (a new scene's Localization)
  /// adds nothing. Rows with fewer than two fields, without a text in the chosen column, or
  /// repeating an earlier key are skipped with a log line naming the row.
  void Load(const std::string& table);
  /// The language in use, e.g. "Russian".
  const std::string& CurrentLanguage() const { return _curLang; }
  /// Fills the dictionary anew from the column of `language` (a name of line 2) and keeps the
  /// choice in the store; false, changing nothing, for a language the table does not have.
  bool UseLanguage(const std::string& language);
  /// The language's name in itself ("Deutsch" for "German", from kLanguages); the name as given
  /// when it has none.
  std::string NativeName(const std::string& language) const;
  void LoadNativeNames(const std::string& table);
  /// The Localization of the run, or nullptr before it is made.
  static Localization* Instance() { return s_instance; }
  void OnDestroy() override;

 private:
  size_t ChooseColumn();
  void AddRow(size_t line, const std::vector<std::string>& fields, size_t column);

  std::string _curLang;
  std::map<std::string, std::string> m_nativeNames;
  static inline Localization* s_instance = nullptr;
};
