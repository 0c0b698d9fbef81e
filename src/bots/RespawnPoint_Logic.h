// A respawn point of the map: free (Active) while no saucer stands in its trigger volume. So
// far what the revive of the player's saucer reads; the bot spawner's use comes with the bots.
#pragma once

#include "platform/core/Behaviour.h"

class RespawnPoint_Logic : public bt::Behaviour {
 public:
  bool Active = true;

  void OnCreate() override { Active = true; }
  void OnTriggerEnter(bt::Collider& other) override;
  void OnTriggerExit(bt::Collider& other) override;

 private:
  int m_inside = 0;
};
