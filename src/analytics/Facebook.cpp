/*
 * Holds one provider for the process, built on demand from the package facts stored last.
 */
#include "analytics/Facebook.h"

namespace Lumet {

void Facebook::Configure(PackageFacts package) {
  if (!s_provider) s_package = std::move(package);
}

IInfoProvider& Facebook::infoProvider() {
  if (!s_provider) s_provider = std::make_unique<DesktopInfoProvider>(s_package);
  return *s_provider;
}

}  // namespace Lumet
