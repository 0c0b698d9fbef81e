// The device's language: read from the POSIX locale variables (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, in that order) and named as language tables name their columns
// ("English", "Russian", "German", ...).
#pragma once

#include <functional>
#include <string_view>

namespace bt {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

/// The value's name, e.g. "Russian".
const char* ToString(SystemLanguage language);

/// The language of one locale name: "ru_RU.UTF-8", "pt_BR", "de", "zh_TW"; "C", "POSIX" and
/// empty names are English, names of no known language Unknown.
SystemLanguage LanguageOfLocale(std::string_view locale);

/// The device's language from the environment read through `getenv` (the process's own
/// environment when none is given). The first variable that is set and not empty decides;
/// LANGUAGE holds a list separated by ':' of which the first entry counts.
SystemLanguage DeviceLanguage(const std::function<const char*(const char*)>& getenv = {});

}  // namespace bt
