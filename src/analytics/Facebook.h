// The shared device information provider, created on first access (the desktop's, with the
// package facts given to Configure at start).
#pragma once

#include <memory>

#include "analytics/DesktopInfoProvider.h"

namespace Lumet {

class Facebook {
 public:
  Facebook() = delete;
  /// The package facts of the provider made on first access; later calls change nothing once
  /// it exists.
  static void Configure(PackageFacts package);
  static IInfoProvider& infoProvider();

 private:
  static inline PackageFacts s_package;
  static inline std::unique_ptr<IInfoProvider> s_provider;
};

}  // namespace Lumet
