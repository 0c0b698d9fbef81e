/*
 * Turns the environment's locale setting into a SystemLanguage and a language into its name.
 * DeviceLanguage picks the deciding variable and hands its first entry to LanguageOfLocale, which
 * lower-cases the name, cuts it into parts and looks the language code up in kCodes. Chinese is
 * decided apart, because there the region or modifier chooses the script. No state is kept, so
 * each call reads the environment again.
 */
#include "platform/locale/Locale.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace bt {

namespace {

// Indexed by the enum's value, so the order must match SystemLanguage exactly. The array's size
// follows from Unknown being last; a missing name would leave a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown",
};

// ISO 639-1 codes (and the few ISO 639-2 ones that locales use) of the languages above.
constexpr std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be in a plain char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

SystemLanguage Chinese(const std::string& region, const std::string& modifier) {
  if (modifier == "hant" || region == "tw" || region == "hk" || region == "mo") return SystemLanguage::ChineseTraditional;
  return SystemLanguage::ChineseSimplified;
}

}  // namespace

const char* ToString(SystemLanguage language) {
  size_t index = static_cast<size_t>(language);
  // The check covers values cast from numbers outside the enum.
  return index < kNames.size() ? kNames[index] : "Unknown";
}

// A locale name is language[_REGION][.codeset][@modifier].
SystemLanguage LanguageOfLocale(std::string_view locale) {
  std::string name = Lower(locale);
  if (name.empty() || name == "c" || name == "posix" || name.rfind("c.", 0) == 0) return SystemLanguage::English;
  std::string modifier;
  // The modifier comes off first, as cutting at the dot would drop it along with the codeset.
  // "sr_RS.UTF-8@latin" gives modifier "latin", then "sr_rs", then region "rs" and name "sr",
  // which is SerboCroatian.
  if (size_t at = name.find('@'); at != std::string::npos) {
    modifier = name.substr(at + 1);
    name.resize(at);
  }
  if (size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  std::string region;
  // Both separators are accepted, so "pt-BR" reads like "pt_BR".
  if (size_t cut = name.find_first_of("_-"); cut != std::string::npos) {
    region = name.substr(cut + 1);
    name.resize(cut);
  }
  // kCodes has no entry for "zh"; without this branch it would end as Unknown.
  if (name == "zh") return Chinese(region, modifier);
  for (const auto& [code, language] : kCodes)
    if (name == code) return language;
  return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage(const std::function<const char*(const char*)>& getenv) {
  auto read = [&](const char* variable) -> std::string {
    // The parameter hides the C function of the same name, hence the std:: on the fallback.
    const char* value = getenv ? getenv(variable) : std::getenv(variable);
    // An unset variable becomes an empty string, so the loop passes over unset and empty ones
    // alike.
    return value ? std::string(value) : std::string();
  };
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = read(variable);
    // The cut comes before the empty test: "de:en" gives German, while ":en" becomes empty and the
    // next variable is asked.
    if (size_t colon = value.find(':'); colon != std::string::npos) value.resize(colon);
    // The first non-empty value is final even if its language is Unknown; later variables are not
    // tried.
    if (!value.empty()) return LanguageOfLocale(value);
  }
  return SystemLanguage::English;
}

}  // namespace bt
