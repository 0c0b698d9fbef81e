/*
 * Forwards texts to CustomPrefs, so keys used here share one key space with all its other
 * preferences.
 */
#include "core/DeviceStorage.h"

#include "core/CustomPrefs.h"

namespace Ravelin {

std::string DeviceStorage::GetString(const std::string& key, const std::string& defaultValue) {
  return CustomPrefs::GetString(key, defaultValue);
}

void DeviceStorage::SetString(const std::string& key, const std::string& value) {
  CustomPrefs::SetString(key, value, true);
}

}  // namespace Ravelin
