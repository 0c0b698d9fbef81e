// The remote configuration document: a set of tuning values and an optional list of A/B
// variants, each a full set of values named by its `ABTestVariant`. Parsing is strict: a
// member of the wrong type or out of range rejects the whole document, so nothing of a bad
// document is ever applied. Unknown members are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ravelin {

struct GameConfigUpdateNested {
  int32_t DelayBetweenAdsInSeconds = 0;
  int32_t StartAdsFromLevelStarts = 3;
  int32_t LevelForRateUs = 5;
  std::string ABTestVariant;
  std::string ChestPanel = "Three-Button";
  bool Revive = false;
};

struct GameConfigUpdate : GameConfigUpdateNested {
  /// None when the document has no "ABTestConfig" (or null): distinct from an empty list.
  std::optional<std::vector<GameConfigUpdateNested>> ABTestConfig;

  /// The document of a JSON text; nothing, with `error` naming the fault, when it is not one.
  static std::optional<GameConfigUpdate> Parse(const std::string& text, std::string* error);
};

}  // namespace Ravelin
