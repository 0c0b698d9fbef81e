/*
 * Keeps a request in a form that can be stored and read back: parameters and headers are split
 * into parallel lists of keys and values, and the accessors join them again by index. ToJson and
 * FromJson use the same seven member names, so a change in one needs the same change in the other.
 * FromJson hands out a request only after all its checks have passed.
 */
#include "remote/HTTPRequest.h"

#include <utility>

namespace Ravelin {

namespace {
// A repeated key keeps its last value and the result is sorted by key: a=1 followed by a=2 leaves
// only a=2.
std::map<std::string, std::string> ToMap(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  std::map<std::string, std::string> out;
  // Stops at the end of the shorter list, so a key or value without a partner is left out.
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) out[keys[i]] = values[i];
  return out;
}

// Keeps the order and the repeated keys that ToMap loses: a=1 followed by a=2 stays two fields.
bt::HttpFields ToFields(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  bt::HttpFields out;
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) out.emplace_back(keys[i], values[i]);
  return out;
}

// `error` must not be null; FromJson points it at a local string when its own caller passed none.
// After a failure `out` may hold the items read so far.
bool ReadStrings(const nlohmann::json& json, const char* name, std::vector<std::string>& out, std::string* error) {
  auto it = json.find(name);
  // A missing list is an error even for a request without parameters; ToJson writes an empty list
  // in that case.
  if (it == json.end() || !it->is_array()) {
    *error = std::string("\"") + name + "\" is not a list";
    return false;
  }
  for (const auto& item : *it) {
    if (!item.is_string()) {
      *error = std::string("\"") + name + "\" holds something other than text";
      return false;
    }
    out.push_back(item.get<std::string>());
  }
  return true;
}
}  // namespace

HTTPRequest::HTTPRequest(std::string uri, const bt::HttpFields& parameters, const bt::HttpFields& headers,
                         MethodType method, int32_t numberAttempts)
    : NumberAttempts(numberAttempts), Method(method), URI(std::move(uri)) {
  // Both lists grow in the same step, which keeps entry i of one matched to entry i of the other.
  for (const auto& [key, value] : parameters) {
    ParameterKeys.push_back(key);
    ParameterValues.push_back(value);
  }
  for (const auto& [key, value] : headers) {
    ParameterHeaderKeys.push_back(key);
    ParameterHeaderValues.push_back(value);
  }
}

std::map<std::string, std::string> HTTPRequest::GetParameters() const { return ToMap(ParameterKeys, ParameterValues); }
std::map<std::string, std::string> HTTPRequest::GetHeaders() const {
  return ToMap(ParameterHeaderKeys, ParameterHeaderValues);
}
bt::HttpFields HTTPRequest::ParameterFields() const { return ToFields(ParameterKeys, ParameterValues); }
bt::HttpFields HTTPRequest::HeaderFields() const { return ToFields(ParameterHeaderKeys, ParameterHeaderValues); }

// The ordered type keeps the members in the order assigned here, where the plain one would sort
// them by name.
nlohmann::ordered_json HTTPRequest::ToJson() const {
  nlohmann::ordered_json json;
  json["NumberAttempts"] = NumberAttempts;
  // Stored as a number, of which FromJson accepts 0 and 1 only, so the enum's values are part of
  // the stored form.
  json["Method"] = static_cast<int32_t>(Method);
  json["URI"] = URI;
  json["ParameterKeys"] = ParameterKeys;
  json["ParameterValues"] = ParameterValues;
  json["ParameterHeaderKeys"] = ParameterHeaderKeys;
  json["ParameterHeaderValues"] = ParameterHeaderValues;
  return json;
}

std::optional<HTTPRequest> HTTPRequest::FromJson(const nlohmann::json& json, std::string* error) {
  std::string why;
  if (!error) error = &why;
  if (!json.is_object()) {
    *error = "a request is not an object";
    return std::nullopt;
  }
  HTTPRequest request;
  // Lookups only; each iterator is compared with end() before it is read.
  auto attempts = json.find("NumberAttempts");
  auto method = json.find("Method");
  auto uri = json.find("URI");
  if (attempts == json.end() || !attempts->is_number_integer() || *attempts < INT32_MIN || *attempts > INT32_MAX) {
    *error = "\"NumberAttempts\" is not a 32-bit whole number";
    return std::nullopt;
  }
  // The type test matters here: 1.0 would compare equal to 1 but is a floating-point number and is
  // refused.
  if (method == json.end() || !method->is_number_integer() || (*method != 0 && *method != 1)) {
    *error = "\"Method\" is not 0 or 1";
    return std::nullopt;
  }
  if (uri == json.end() || !uri->is_string()) {
    *error = "\"URI\" is not text";
    return std::nullopt;
  }
  request.NumberAttempts = attempts->get<int32_t>();
  request.Method = method->get<int>() == 0 ? MethodType::GET : MethodType::POST;
  request.URI = uri->get<std::string>();
  if (!ReadStrings(json, "ParameterKeys", request.ParameterKeys, error) ||
      !ReadStrings(json, "ParameterValues", request.ParameterValues, error) ||
      !ReadStrings(json, "ParameterHeaderKeys", request.ParameterHeaderKeys, error) ||
      !ReadStrings(json, "ParameterHeaderValues", request.ParameterHeaderValues, error))
    return std::nullopt;
  // The joining helpers would shorten unequal lists without notice, so three keys with two values
  // are refused here instead of losing a parameter later.
  if (request.ParameterKeys.size() != request.ParameterValues.size() ||
      request.ParameterHeaderKeys.size() != request.ParameterHeaderValues.size()) {
    *error = "a list of keys and its list of values differ in length";
    return std::nullopt;
  }
  return request;
}

}  // namespace Ravelin
