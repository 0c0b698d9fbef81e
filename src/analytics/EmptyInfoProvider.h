// Fixed placeholder facts, for platforms without a device helper; also the values the desktop
// provider falls back to when a fact cannot be read.
#pragma once

#include "analytics/BaseInfoProvider.h"

namespace Lumet {

class EmptyInfoProvider : public BaseInfoProvider {
 public:
  std::string GetAttribution() override { return "0000-00-0000-0000"; }
  std::string GetAdvertiserId() override { return "0000-00-0000-0000"; }
  std::string GetAppPkgName() override { return "lumet.info.provider"; }
  std::string GetPkgVerCode() override { return "100"; }
  std::string GetPkgInfoVerName() override { return "v1"; }
  std::string GetExtInfoVer() override { return "l0"; }
  std::string GetOsVersion() override { return "LumetOS"; }
  std::string GetDevModelName() override { return "lumet"; }
  std::string GetLocale() override { return "en_GB"; }
  std::string GetDevTimezoneAbv() override { return "GMT"; }
  std::string GetCarrierName() override { return "NoCarrier"; }
  int64_t GetScreenWidth() override { return 1020; }
  int64_t GetScreenHeight() override { return 1980; }
  std::string GetScreenDensity() override { return "2.0"; }
  int64_t GetCpuCores() override { return 8; }
  int64_t GetExtStorageSize() override { return 5; }
  int64_t GetAvlStorageSize() override { return 1; }
  std::string GetDevTimezone() override { return "0"; }
};

}  // namespace Lumet
