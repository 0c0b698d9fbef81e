// The providers' common part: the "extinfo" text, a JSON array of 16 strings in the order of
// the app-events format.
#pragma once

#include <string>
#include <vector>

#include "analytics/IInfoProvider.h"

namespace Lumet {

class BaseInfoProvider : public IInfoProvider {
 public:
  struct Extinfo {
    std::vector<std::string> extinfo;
  };

  /// Extinfo version, package name, version code, version name, OS version, model, locale,
  /// time-zone abbreviation, carrier, screen width, height, density, CPU cores, external and
  /// available storage, device time zone; integers in decimal.
  std::string GetExtinfo() override;
  Extinfo MakeExtinfo();
};

}  // namespace Lumet
