// One HTTP request of the sender's persisted queue: method, URI, parameters and headers as
// parallel lists, and the resends it still has. `Id` names the request for this run only (it
// is not stored), so routines find their request again after the queue was reloaded.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/Url.h"

namespace Ravelin {

struct HTTPRequest {
  enum class MethodType : int32_t { GET = 0, POST = 1 };

  static constexpr int32_t DEFAULT_NUMBER_ATTEMPS = 50;

  int32_t NumberAttempts = DEFAULT_NUMBER_ATTEMPS;
  MethodType Method = MethodType::GET;
  std::string URI;
  std::vector<std::string> ParameterKeys;
  std::vector<std::string> ParameterValues;
  std::vector<std::string> ParameterHeaderKeys;
  std::vector<std::string> ParameterHeaderValues;
  uint64_t Id = 0;

  HTTPRequest() = default;
  /// Copies the parameters and headers into the parallel lists, in their order.
  HTTPRequest(std::string uri, const bt::HttpFields& parameters, const bt::HttpFields& headers,
              MethodType method = MethodType::GET, int32_t numberAttempts = DEFAULT_NUMBER_ATTEMPS);

  /// The lists as a map; a later duplicate key overwrites an earlier one.
  std::map<std::string, std::string> GetParameters() const;
  std::map<std::string, std::string> GetHeaders() const;
  /// The lists as ordered pairs, as they are sent.
  bt::HttpFields ParameterFields() const;
  bt::HttpFields HeaderFields() const;

  nlohmann::ordered_json ToJson() const;
  /// Checks every member; on a fault returns nothing and says which in `error`.
  static std::optional<HTTPRequest> FromJson(const nlohmann::json& json, std::string* error);
};

}  // namespace Ravelin
