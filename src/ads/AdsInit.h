// Starts advertising when first started: hands the account key to the ad network, initialises
// the advertising manager and shows the banner. Create() makes both from the build settings.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace bt {
class Config;
class Scene;
}  // namespace bt

namespace Ravelin {

class AdsManager;

class AdsInit : public bt::Behaviour {
 public:
  /// The ad-mediation account key; never logged.
  std::string ADS_KEY;

  /// A persistent "AdsManager" entity with the manager and this starter, their fields taken
  /// from the settings (ads_sdk_key, ads_*_unit, ads_load_period, ads_failed_limit,
  /// ads_show_banner); nullptr if a manager exists already.
  static AdsManager* Create(bt::Scene& scene, const bt::Config& config);

  void OnStart() override;
};

}  // namespace Ravelin
