// The "BotNames" text resource: every name is trimmed, not empty, and free of separators.
#include "FuzzInput.h"
#include "bots/SpawnPlayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const std::string& name : SpawnPlayers::SplitNames(fuzz::Text(data, size))) {
    fuzz::Require(!name.empty() && name.find_first_of(",\n") == std::string::npos, "names are whole pieces");
    fuzz::Require(name.find_first_of(" \t\r") != 0 && name.find_last_of(" \t\r") != name.size() - 1,
                  "names are trimmed");
  }
  return 0;
}
