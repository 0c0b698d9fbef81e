#include "analytics/BaseInfoProvider.h"
#include "platform/core/Utf8.h"

#include <nlohmann/json.hpp>

namespace Lumet {

BaseInfoProvider::Extinfo BaseInfoProvider::MakeExtinfo() {
  return Extinfo{{GetExtInfoVer(), GetAppPkgName(), GetPkgVerCode(), GetPkgInfoVerName(), GetOsVersion(),
                  GetDevModelName(), GetLocale(), GetDevTimezoneAbv(), GetCarrierName(),
                  std::to_string(GetScreenWidth()), std::to_string(GetScreenHeight()), GetScreenDensity(),
                  std::to_string(GetCpuCores()), std::to_string(GetExtStorageSize()),
                  std::to_string(GetAvlStorageSize()), GetDevTimezone()}};
}

std::string BaseInfoProvider::GetExtinfo() {
  // The array itself, serialised as it is: a value holding "}" or quotes keeps them (escaped).
  return bt::JsonText(nlohmann::json(MakeExtinfo().extinfo));
}

}  // namespace Lumet
