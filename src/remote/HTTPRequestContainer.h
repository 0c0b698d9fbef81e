// The sender's pending requests, in the order they were first sent, with their stored form
// {"Requests": [...]}.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "remote/HTTPRequest.h"

namespace Ravelin {

struct HTTPRequestContainer {
  std::vector<HTTPRequest> Requests;

  std::string ToText() const;
  /// The container of a stored text; nothing (and `error` says why) when any part is malformed.
  static std::optional<HTTPRequestContainer> FromText(const std::string& text, std::string* error);

  HTTPRequest* Find(uint64_t id);
  bool Remove(uint64_t id);
};

}  // namespace Ravelin
