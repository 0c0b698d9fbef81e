// Sets a named trigger on the animation state machine of its own entity; bound to buttons
// that drive a window's own graph. UIGamePlay and UI are empty markers of the screens.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class UIMenu : public bt::Behaviour {
 public:
  void Change(const std::string& trigger);
};

class UIGamePlay : public bt::Behaviour {};
class UI : public bt::Behaviour {};
