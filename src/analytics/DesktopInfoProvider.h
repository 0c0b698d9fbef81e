// The desktop's device facts: system name and version, machine model, locale, time zone,
// screen, CPU cores and the storage of the data folder, read once on first use; the package
// facts come from the settings; the advertising id is a random UUID made once per install and
// kept in the data folder. A fact that cannot be read gives the placeholder value and one
// warning. On the desktop there is no attribution service of its own: the attribution id is
// the advertising id.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "analytics/EmptyInfoProvider.h"
#include "platform/device/DeviceFacts.h"

namespace Lumet {

struct PackageFacts {
  std::string name;         // setting "app_id"
  std::string versionCode;  // setting "app_version_code"
  std::string versionName;  // the game's version (bt::GameVersion)
  std::string dataFolder;
};

class DesktopInfoProvider : public BaseInfoProvider {
 public:
  explicit DesktopInfoProvider(PackageFacts package) : m_package(std::move(package)) {}

  std::string GetAttribution() override { return GetAdvertiserId(); }
  std::string GetAdvertiserId() override;
  std::string GetAppPkgName() override;
  std::string GetPkgVerCode() override;
  std::string GetPkgInfoVerName() override;
  std::string GetExtInfoVer() override { return m_placeholder.GetExtInfoVer(); }
  std::string GetOsVersion() override;
  std::string GetDevModelName() override;
  std::string GetLocale() override;
  std::string GetDevTimezoneAbv() override;
  std::string GetCarrierName() override { return m_placeholder.GetCarrierName(); }  // no carrier here
  int64_t GetScreenWidth() override;
  int64_t GetScreenHeight() override;
  std::string GetScreenDensity() override;
  int64_t GetCpuCores() override;
  int64_t GetExtStorageSize() override;
  int64_t GetAvlStorageSize() override;
  std::string GetDevTimezone() override;

 private:
  /// The fact, or the placeholder with one warning per fact.
  template <class T>
  T Or(const std::optional<T>& fact, const char* what, T placeholder);

  PackageFacts m_package;
  EmptyInfoProvider m_placeholder;
  std::set<std::string> m_warned;
  std::optional<std::string> m_advertisingId;
  std::optional<std::optional<bt::DeviceFacts::Screen>> m_screen;
  std::optional<std::optional<bt::DeviceFacts::Storage>> m_storage;
};

}  // namespace Lumet
