// Clips the widgets below its entity to its rectangle, for drawing and for presses (the
// viewport of a paging list).
#pragma once

#include "platform/core/Behaviour.h"

namespace bt {

class RectMask : public Behaviour {
 public:
  std::string TypeName() const override { return "RectMask"; }
};

}  // namespace bt
