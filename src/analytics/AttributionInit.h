// Starts the install-attribution service when first started: developer key, application id,
// then the start naming this entity as the receiver of its callbacks.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class AttributionInit : public bt::Behaviour {
 public:
  /// The developer key (setting "attribution_dev_key"); never logged.
  std::string key;
  /// The application's package identifier (setting "app_id").
  std::string appId;

  void OnStart() override;
};
