// Facts about the device and the installed application, and the 16-element "extinfo" list of
// the app-events format built from them.
#pragma once

#include <cstdint>
#include <string>

namespace Lumet {

class IInfoProvider {
 public:
  virtual ~IInfoProvider() = default;
  virtual std::string GetAttribution() = 0;
  virtual std::string GetAdvertiserId() = 0;
  virtual std::string GetAppPkgName() = 0;
  virtual std::string GetPkgVerCode() = 0;
  virtual std::string GetPkgInfoVerName() = 0;
  virtual std::string GetExtInfoVer() = 0;
  virtual std::string GetOsVersion() = 0;
  virtual std::string GetDevModelName() = 0;
  virtual std::string GetLocale() = 0;
  virtual std::string GetDevTimezoneAbv() = 0;
  virtual std::string GetCarrierName() = 0;
  virtual int64_t GetScreenWidth() = 0;
  virtual int64_t GetScreenHeight() = 0;
  virtual std::string GetScreenDensity() = 0;
  virtual int64_t GetCpuCores() = 0;
  virtual int64_t GetExtStorageSize() = 0;
  virtual int64_t GetAvlStorageSize() = 0;
  virtual std::string GetDevTimezone() = 0;
  virtual std::string GetExtinfo() = 0;
};

}  // namespace Lumet
