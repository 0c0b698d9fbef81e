/*
 * Converts the pending request queue to its stored JSON text and back, and looks requests up by
 * id. Reading is all or nothing: one bad entry rejects the whole text.
 */
#include "platform/core/Utf8.h"
#include "remote/HTTPRequestContainer.h"

#include <algorithm>

namespace Ravelin {

std::string HTTPRequestContainer::ToText() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const HTTPRequest& request : Requests) list.push_back(request.ToJson());
  nlohmann::ordered_json json;
  json["Requests"] = std::move(list);
  return bt::JsonText(json);
}

std::optional<HTTPRequestContainer> HTTPRequestContainer::FromText(const std::string& text, std::string* error) {
  std::string ignored;
  // Callers may pass null; pointing at a local string spares each failure path a check.
  if (!error) error = &ignored;
  // With exceptions turned off, malformed text gives a discarded value, which is tested next.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    *error = "not JSON";
    return std::nullopt;
  }
  if (!json.is_object() || !json.contains("Requests") || !json["Requests"].is_array()) {
    *error = "no list \"Requests\"";
    return std::nullopt;
  }
  HTTPRequestContainer container;
  size_t index = 0;
  for (const auto& item : json["Requests"]) {
    std::string why;
    std::optional<HTTPRequest> request = HTTPRequest::FromJson(item, &why);
    if (!request) {
      *error = "request " + std::to_string(index) + ": " + why;
      return std::nullopt;
    }
    container.Requests.push_back(std::move(*request));
    ++index;
  }
  return container;
}

// The pointer leads into the vector, so adding or removing a request can invalidate it. Look it up
// again after such a change.
HTTPRequest* HTTPRequestContainer::Find(uint64_t id) {
  auto it = std::find_if(Requests.begin(), Requests.end(), [id](const HTTPRequest& r) { return r.Id == id; });
  return it == Requests.end() ? nullptr : &*it;
}

bool HTTPRequestContainer::Remove(uint64_t id) {
  auto it = std::find_if(Requests.begin(), Requests.end(), [id](const HTTPRequest& r) { return r.Id == id; });
  if (it == Requests.end()) return false;
  // Erasing in place keeps the remaining requests in order, which the sender relies on when it
  // drops the oldest from the front.
  Requests.erase(it);
  return true;
}

}  // namespace Ravelin
