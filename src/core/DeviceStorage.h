// A thin text store over the preferences, used by the request sender and the configuration
// loader.
#pragma once

#include <string>

namespace Ravelin {

class DeviceStorage {
 public:
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  /// Written through CustomPrefs and saved at once.
  static void SetString(const std::string& key, const std::string& value);
};

}  // namespace Ravelin
