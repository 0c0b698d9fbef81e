// A debug label showing the attribution id and the extinfo text of the device.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class LumetExample : public bt::Behaviour {
 public:
  bt::Ref<bt::Text> m_DebugLabel;

  void OnStart() override;
};
