// A respawn point of the map: it registers with the round's spawner as its chunk is built,
// and is free (Active) while no saucer stands in its trigger volume. Saucers are counted, so
// the point stays taken until the last one leaves.
#pragma once

#include "platform/core/Behaviour.h"

class RespawnPoint_Logic : public bt::Behaviour {
 public:
  bool Active = true;

  void OnCreate() override;
  void OnTriggerEnter(bt::Collider& other) override;
  void OnTriggerExit(bt::Collider& other) override;

 private:
  int m_inside = 0;
};
