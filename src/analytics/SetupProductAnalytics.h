// Starts the product-analytics service when first started, with the key of this platform; a
// key left at the SDK's sample value is reported as an error (and used all the same).
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace TellvanePlatform::Examples {

class SetupProductAnalytics : public bt::Behaviour {
 public:
  /// Settings "analytics_key", "analytics_key_other", "analytics_test_key"; never logged.
  std::string androidKey;
  std::string otherPlatformKey;
  std::string TEST_KEY;

  void OnStart() override;
};

}  // namespace TellvanePlatform::Examples
