// The localisation table: rows split at commas, the language column chosen from line 2.
// Every key of the dictionary is the first field of some row; counting a text replaces its
// every # and changes no plain text.
#include "FuzzInput.h"
#include "platform/locale/Locale.h"
#include "ui/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Localization::CurrentDictionary.clear();
  Localization localization;
  localization._autoSet = false;
  // The first byte picks the language the table is read for.
  localization._systemLanguage = static_cast<bt::SystemLanguage>(data[0] % (static_cast<int>(bt::SystemLanguage::Unknown) + 1));
  std::string table = fuzz::Text(data + 1, size - 1);
  localization.Load(table);
  for (const auto& [key, text] : Localization::CurrentDictionary) {
    fuzz::Require(key.find(',') == std::string::npos && key.find('\n') == std::string::npos,
                  "keys are whole first fields");
    fuzz::Require(Localization::Get(key) == text, "every key reads its text");
    // Counted, every # takes the number; a text without a # or a group of forms stands as it is.
    for (long long n : {0LL, 1LL, 2LL, 5LL, 21LL}) {
      const std::string counted = Localization::GetCounted(key, n);
      fuzz::Require(counted.find('#') == std::string::npos, "every # takes the count");
      if (text.find_first_of("#{") == std::string::npos) fuzz::Require(counted == text, "a plain text is not changed");
    }
  }
  Localization::CurrentDictionary.clear();
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}
