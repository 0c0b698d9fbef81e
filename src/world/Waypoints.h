// Marks the parent of a waypoint path: its children, in child order, are the waypoints. The
// line that draws the path for designers is hidden in play.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class LineRenderer;
}

class Waypoints : public bt::Behaviour {
 public:
  bt::Ref<bt::LineRenderer> renderer;

  void OnStart() override;
};
