/*
 * Builds the configuration from JSON with small typed readers that share one convention: a missing
 * member keeps the struct's default and succeeds, while a wrong one fills `error` and returns
 * false. ReadValues chains them for the base values and again for each variant. Parse gives up at
 * the first failure, so its caller gets a complete result or none.
 */
#include "remote/GameConfigUpdate.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Ravelin {

namespace {

using Json = nlohmann::json;

/// A count or a number of seconds: a whole number from 0 to the 32-bit limit.
bool ReadCount(const Json& object, const char* name, int32_t& out, std::string& error) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  // The type is tested before the range, and both before the narrowing get, which would not report
  // an overflow. 3.0 is refused as a floating-point number, and so are -1 and 2147483648.
  if (!it->is_number_integer() || *it < 0 || *it > std::numeric_limits<int32_t>::max()) {
    error = std::string("\"") + name + "\" is not a whole number from 0 to 2147483647";
    return false;
  }
  out = it->get<int32_t>();
  return true;
}

bool ReadText(const Json& object, const char* name, std::string& out, std::string& error) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + name + "\" is not text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadFlag(const Json& object, const char* name, bool& out, std::string& error) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("\"") + name + "\" is not true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadValues(const Json& object, GameConfigUpdateNested& out, std::string& error) {
  if (!object.is_object()) {
    error = "not an object";
    return false;
  }
  // Stops at the first reader that fails, so `error` names that member. `out` may be partly filled
  // by then and has to be discarded.
  return ReadCount(object, "DelayBetweenAdsInSeconds", out.DelayBetweenAdsInSeconds, error) &&
         ReadCount(object, "StartAdsFromLevelStarts", out.StartAdsFromLevelStarts, error) &&
         ReadCount(object, "LevelForRateUs", out.LevelForRateUs, error) &&
         ReadText(object, "ABTestVariant", out.ABTestVariant, error) &&
         ReadText(object, "ChestPanel", out.ChestPanel, error) && ReadFlag(object, "Revive", out.Revive, error);
}

}  // namespace

std::optional<GameConfigUpdate> GameConfigUpdate::Parse(const std::string& text, std::string* error) {
  std::string why;
  if (!error) error = &why;
  // With exceptions switched off, a syntax error gives a discarded value instead of a throw.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    *error = "not JSON";
    return std::nullopt;
  }
  GameConfigUpdate update;
  if (!ReadValues(json, update, *error)) return std::nullopt;
  auto list = json.find("ABTestConfig");
  if (list == json.end() || list->is_null()) return update;
  if (!list->is_array()) {
    *error = "\"ABTestConfig\" is not a list";
    return std::nullopt;
  }
  // Created before the loop, so an empty array yields a present but empty list.
  update.ABTestConfig.emplace();
  for (size_t i = 0; i < list->size(); ++i) {
    GameConfigUpdateNested variant;
    // A failure gets the zero-based index put in front, as in "variant 1: not an object".
    if (!ReadValues((*list)[i], variant, *error)) {
      *error = "variant " + std::to_string(i) + ": " + *error;
      return std::nullopt;
    }
    update.ABTestConfig->push_back(std::move(variant));
  }
  return update;
}

}  // namespace Ravelin
