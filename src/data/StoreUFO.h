// One saucer skin of the catalogue.
#pragma once

#include <string>

#include "platform/core/Scene.h"

struct StoreUFO {
  /// Unique key of the skin; stored in "SelectedUFO".
  std::string Name;
  /// The saucer model; `Template.name` is the model's name, its build comes from the saucer's
  /// skin models.
  bt::Template Template;
  /// Icon in the shop, on chest rewards and on the round-end reward.
  std::string StoreIcon;
  bool IsOpen = false;
};
