// Test button of the debug panel: opens the rating dialog of the scene.
#pragma once

#include "platform/core/Behaviour.h"

class ShowRatebox : public bt::Behaviour {
 public:
  /// False (with a log line) when the scene has no rating dialog.
  bool Show();
};
