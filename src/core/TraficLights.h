// The three lamps of the pre-round countdown; a lamp is on while its image is enabled.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"

namespace Orbitra {

struct TraficLights {
  bt::Ref<bt::UIImage> Red;
  bt::Ref<bt::UIImage> Yellow;
  bt::Ref<bt::UIImage> Green;

  void OffAll() { Set(false, false, false); }
  void SetRed() { Set(true, false, false); }
  void SetYellow() { Set(false, true, false); }
  void SetGreen() { Set(false, false, true); }

 private:
  void Set(bool red, bool yellow, bool green) {
    if (Red) Red->SetEnabled(red);
    if (Yellow) Yellow->SetEnabled(yellow);
    if (Green) Green->SetEnabled(green);
  }
};

}  // namespace Orbitra
