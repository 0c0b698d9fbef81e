// Places the round's bot saucers.
// (So far no bots are placed: the spawner reports at once that it is done.)
#pragma once

#include <functional>

#include "platform/core/Behaviour.h"

class SpawnPlayers : public bt::Behaviour {
 public:
  /// Places the bots, then calls `callback` (which may be empty).
  virtual void SpawnBots(std::function<void()> callback) {
    if (callback) callback();
  }
};
