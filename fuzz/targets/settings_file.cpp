// The configuration file of "key = value" lines: what loads can be read back by every getter.
#include <sstream>

#include "FuzzInput.h"
#include "platform/config/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::Text(data, size);
  bt::Config config;
  std::string error;
  bool ok = config.LoadText(text, "fuzz.cfg", &error);
  fuzz::Require(ok == error.empty(), "an error exactly when the file is refused");
  // Every key-like word of the input, read as each type.
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    config.Get(word);
    config.GetInt(word, 7);
    config.GetFloat(word, 0.5f);
    config.GetBool(word, true);
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}
