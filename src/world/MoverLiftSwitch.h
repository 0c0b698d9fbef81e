// Held by a street mover: switches it off once a beam starts lifting its inhabitant, so the
// mover no longer walks or turns what the saucer is pulling up.
#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "world/AbductedItem.h"

namespace bt {
class Behaviour;
}

class MoverLiftSwitch {
 public:
  MoverLiftSwitch() = default;
  MoverLiftSwitch(const MoverLiftSwitch&) = delete;
  MoverLiftSwitch& operator=(const MoverLiftSwitch&) = delete;
  ~MoverLiftSwitch() { Release(); }

  /// Listens to the abduction of the item on the mover's entity (or its nearest ancestor);
  /// `switchOff` runs when the abduction begins. Nothing happens without an item.
  void Listen(bt::Behaviour& mover, std::function<void()> switchOff);
  /// Stops listening (also done when the switch goes with its mover).
  void Release();

 private:
  bt::Ref<AbductedItem> m_item;
};
