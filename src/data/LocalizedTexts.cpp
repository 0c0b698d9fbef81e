/*
 * Looks up translations and fits counted texts to a number. GetCounted finds the text and passes
 * it to WithCount, which asks PluralForm for the form and builds the result in one pass. KeysOf
 * reads a raw table without touching the shared dictionary.
 */
#include "data/LocalizedTexts.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TextParse.h"

std::string LocalizedTexts::Get(const std::string& key) {
  auto found = CurrentDictionary.find(key);
  if (found != CurrentDictionary.end()) return found->second;
  bt::Log::Error("Localization: no row for the key \"{}\" in {}", key, kResource);
  return key;
}

int LocalizedTexts::PluralForm(const std::string& language, long long count) {
  // The sign is dropped, so -1 takes the same form as 1.
  const long long n = count < 0 ? -count : count;
  if (language == "Russian") {
    const long long last = n % 10, lastTwo = n % 100;
    // 21 ends in 1 and gives form 0, while 11 is excluded here, fails the next test too and gives
    // form 2.
    if (last == 1 && lastTwo != 11) return 0;
    // 22 to 24 give form 1, but 12 to 14 and 112 to 114 fall through to form 2.
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return 1;
    return 2;
  }
  if (language == "French" || language == "Portuguese") return n <= 1 ? 0 : 1;
  return n == 1 ? 0 : 1;
}

std::string LocalizedTexts::WithCount(const std::string& text, const std::string& language, long long count) {
  const size_t form = static_cast<size_t>(PluralForm(language, count));
  const std::string number = std::to_string(count);
  std::string out;
  // Each branch moves the position forward itself, past one character or past a whole group.
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '#') {
      out += number;
      ++at;
      continue;
    }
    const size_t close = c == '{' ? text.find('}', at) : std::string::npos;
    if (close == std::string::npos) {  // a lone brace is shown as it stands
      out += c;
      ++at;
      continue;
    }
    // Form 2 in a group of two forms is cut to index 1, so the last form is used.
    std::vector<std::string> forms = bt::Split(text.substr(at + 1, close - at - 1), '|');
    // A form may carry the number itself ("{# time|# times}").
    if (!forms.empty())
      for (char f : forms[std::min(form, forms.size() - 1)]) out += f == '#' ? number : std::string(1, f);
    at = close + 1;
  }
  return out;
}

std::string LocalizedTexts::GetCounted(const std::string& key, long long count) {
  auto found = CurrentDictionary.find(key);
  // The plural rule must follow the language of the text found, hence DictionaryLanguage.
  if (found != CurrentDictionary.end()) return WithCount(found->second, DictionaryLanguage, count);
  return WithCount(Get(key), "English", count);  // the key shown is English
}

std::set<std::string> LocalizedTexts::KeysOf(const std::string& table) {
  std::set<std::string> keys;
  for (std::string line : bt::Split(table, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields = bt::Split(line, ',');
    // A line without a comma, such as a blank one, adds no key.
    if (fields.size() >= 2) keys.insert(fields[0]);
  }
  return keys;
}
